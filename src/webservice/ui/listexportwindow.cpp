/*
 * Lets the learner pick a word list, a tab count, a column order and text or XML output, and hands
 * these choices to ListExport, which does the writing. The constructor opens the word database
 * through setUp, builds the controls and fills the boxes. A press of Export runs exportList, which
 * gathers the choices, has them checked, asks for a file name and only then starts the export.
 * Check and export both work on the window's own m_words.
 */
#include "webservice/ui/listexportwindow.h"

#include "common/ui/filedialogs.h"
#include "common/ui/windowhabits.h"
#include "platform/programfolder.h"
#include "webservice/listexport.h"
#include "webservice/listfiletexts.h"
#include "webservice/ui/widgetplaces.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QRadioButton>

namespace brivola {

using namespace ListFileWindows;

ListExportWindow::ListExportWindow(QWidget *parent) : QMainWindow(parent)
{
    QWidget *central = setUp(this, "FrmExport", ListFileTexts::ExportCaption, m_words, QSize(420, 290));
    QAction *ret = addMenus(this, "Returnback", "Help", "help", "export.rtf");
    connect(ret, &QAction::triggered, this, [this] { CloseWindow(this); });

    label(central, "Label1", "Choose list to export", QRect(20, 14, 380, 20));
    m_list = comboBox(central, "Combo2", QRect(20, 36, 380, 26));
    label(central, "Label2", "Choose the number of tabs between each entry", QRect(20, 74, 380, 20));
    m_tabs = comboBox(central, "Combo1", QRect(20, 96, 80, 26));
    label(central, "Label3", "Choose column order", QRect(20, 134, 380, 20));
    m_order = comboBox(central, "Combo3", QRect(20, 156, 260, 26));
    // Both radio buttons share one parent, so Qt keeps only one of them checked; exportList can
    // therefore decide the format from m_xmlOutput alone.
    m_textOutput = new QRadioButton(QStringLiteral("Text output"), central);
    m_textOutput->setObjectName(QStringLiteral("OptionButton1_0"));
    m_textOutput->setGeometry(20, 196, 130, 24);
    m_textOutput->setChecked(true);
    m_xmlOutput = new QRadioButton(QStringLiteral("XML output"), central);
    m_xmlOutput->setObjectName(QStringLiteral("OptionButton1_1"));
    m_xmlOutput->setGeometry(160, 196, 130, 24);
    m_export = ui::captionButton(central, QStringLiteral("Export"), QRect(20, 232, 120, 40));
    m_export->setObjectName(QStringLiteral("Button1"));
    connect(m_export, &QPushButton::clicked, this, &ListExportWindow::exportList);

    // Load: the lists, the current list, the tab counts and the column orders.
    fillLists(m_list, m_words);
    for (int n = 1; n <= 5; ++n)
        m_tabs->addItem(QString::number(n));
    m_tabs->setCurrentIndex(0);
    for (const char *order : ListFileTexts::ColumnOrders)
        m_order->addItem(QLatin1String(order));
    m_order->setCurrentIndex(0);

    m_chooseFile = [this](const QString &suggested) {
        return FileDialogs::saveFileName(this, QString(), suggested, QStringLiteral("Text (*.txt *.XML)"),
                                         QFileDialog::DontConfirmOverwrite);
    };

    // Needs the menu bar and the central area in place, because it freezes the window at the size
    // they give it.
    finish(this);
}

// The request is a snapshot of the controls, so the values that were checked are the ones
// exported. A refused request or a cancelled dialog ends the method before anything is run.
void ListExportWindow::exportList()
{
    // The boxes are editable, so their texts go into the request and may match none of the items;
    // that is why check comes before the file question.
    const ListExport::Request request{m_list->currentText(),
                                      m_xmlOutput->isChecked() ? ListExport::Output::Xml : ListExport::Output::Text,
                                      m_tabs->currentText(), m_order->currentText()};
    if (!ListExport::check(m_words, request))
        return;
    // The overwrite question is asked by the export about the file it writes (name plus extension).
    const QString chosen = m_chooseFile(QDir(ProgramFolder::path()).filePath(request.list));
    if (!chosen.isEmpty())
        ListExport::run(m_words, request, chosen);
}

} // namespace brivola
