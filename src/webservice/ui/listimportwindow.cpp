/*
 * Reads a chosen file of words into a word list. The constructor opens the word database, fills
 * the list, order and delimiter boxes and sets the default file dialog. A press of Import runs
 * importFile, which first makes sure the list can take words, then asks for the file and passes
 * path, list and the two chosen positions to ListImport. If words were added to the list in use,
 * the shared state is told so that other windows can follow.
 */
#include "webservice/ui/listimportwindow.h"

#include "common/sharedstate.h"
#include "common/ui/filedialogs.h"
#include "common/ui/twips.h"
#include "common/ui/windowhabits.h"
#include "platform/messages.h"
#include "platform/programfolder.h"
#include "webservice/listfiles.h"
#include "webservice/listfiletexts.h"
#include "webservice/listimport.h"
#include "webservice/ui/widgetplaces.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QAbstractItemView>
#include <QPushButton>

namespace brivola {

using namespace ListFileWindows;

ListImportWindow::ListImportWindow(QWidget *parent) : QMainWindow(parent)
{
    QWidget *central = setUp(this, "FrmImport", ListFileTexts::ImportCaption, m_words, QSize(420, 250));
    QAction *ret = addMenus(this, "Return", "Help", "Help", "Import.rtf");
    connect(ret, &QAction::triggered, this, [this] { CloseWindow(this); });

    label(central, "Label1", "Choose list to Import to", QRect(20, 14, 380, 20));
    m_list = comboBox(central, "Combo2", QRect(20, 36, 380, 26));
    label(central, "Label3", "Choose source list order", QRect(20, 74, 380, 20));
    m_order = comboBox(central, "Combo3", QRect(20, 96, 260, 26));
    label(central, "Label2", "Chose dilimiter", QRect(20, 134, 380, 20));
    m_delimiter = comboBox(central, "Combo1", QRect(20, 156, 100, 30));
    m_delimiter->setFont(designFont("MS Sans Serif", 13.5));
    // The drop-down part is a separate view with its own font, so it is given the box's font to
    // show the delimiters at the same size.
    m_delimiter->view()->setFont(m_delimiter->font());
    m_import = ui::captionButton(central, QStringLiteral("Import"), QRect(20, 198, 120, 40));
    m_import->setObjectName(QStringLiteral("Button1"));
    connect(m_import, &QPushButton::clicked, this, &ListImportWindow::importFile);

    // Load: the lists and the current list; the order and delimiter boxes show their first item
    // without one being chosen (which reads as the first).
    fillLists(m_list, m_words);
    for (const char *item : ListImportFormat::DelimiterItems)
        m_delimiter->addItem(QLatin1String(item));
    // Adding the first item to an empty box can select it, so the selection is cleared before the
    // text is set. chosenPosition turns the resulting -1 into 0, the very item whose text is
    // shown.
    m_delimiter->setCurrentIndex(-1);
    m_delimiter->setEditText(QLatin1String(ListImportFormat::DelimiterItems[0]));
    for (const char *order : ListFileTexts::ColumnOrders)
        m_order->addItem(QLatin1String(order));
    m_order->setCurrentIndex(-1);
    m_order->setEditText(QLatin1String(ListFileTexts::ColumnOrders[0]));

    // Set as a default that setFileNameChooser can replace; importFile relies on it returning an
    // empty string for Cancel.
    m_chooseFile = [this](const QString &suggested) {
        return FileDialogs::openFileName(this, QString(), suggested);
    };

    finish(this);
}

void ListImportWindow::importFile()
{
    const QString list = m_list->currentText();
    // The box accepts typed names, so the list is checked before the learner is asked for a file
    // that could not be imported anyway.
    if (!ListFiles::hasWordColumns(m_words, list)) {
        Messages::show(QString::fromLatin1(ListFileTexts::NoWordList).arg(list));
        return;
    }
    const QString path = m_chooseFile(QDir(ProgramFolder::path()).filePath(list));
    if (path.isEmpty())
        return;
    // Delimiter and order travel as positions in DelimiterItems and ColumnOrders, so the order of
    // those arrays carries meaning. A typed text that is not the selected item counts as position
    // 0.
    const int added = ListImport::run(m_words, path, list, chosenPosition(m_delimiter), chosenPosition(m_order));
    // The main window beside this one shows the words at once.
    if (added > 0 && list == shared().CurrentList)
        SharedState::currentListChanged();
}

} // namespace brivola
