/*
 * Carries what the print windows share: menus, thumbnail strip, progress bar, deleting pictures
 * and printing. A subclass supplies a Design and its buttons, and the base calls its overrides to
 * open the font window, to learn whether there are pictures, to print and to pass on the thumbnail
 * count. The first show runs PrintFormLoad, and closing clears m_loaded so that the next show
 * loads again. Printing goes through a function fetched from a separate module at run time, which
 * calls back into printOn with the chosen device.
 */
#include "printing/ui/printwindow.h"

#include "common/sharedstate.h"
#include "common/ui/twips.h"
#include "common/ui/windowhabits.h"
#include "platform/dynamiclibrary.h"
#include "platform/messages.h"
#include "printing/capturefolder.h"
#include "printing/printruns.h"
#include "printing/printsettingsfile.h"
#include "printing/printtexts.h"
#include "printing/thumbnails.h"
#include "printing/ui/thumbnailbrowser.h"
#include "printmodule/printmodule.h"

#include <QCloseEvent>
#include <QDir>
#include <QCoreApplication>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <algorithm>

namespace brivola {

namespace {
// The chooser tests install; empty for the system's print dialog.
PrintWindow::PrinterChooser &chooser()
{
    static PrintWindow::PrinterChooser c;
    return c;
}


// A button whose caption wraps onto more lines when the button is too narrow for it, as the
// tall buttons of the card windows need.
class WrappingButton : public QPushButton {
public:
    WrappingButton(const QString &caption, QWidget *parent) : QPushButton(caption, parent)
    {
        // Says so to anyone measuring whether the caption fits.
        setProperty("wordWrap", true);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QStylePainter painter(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        const QString caption = option.text;
        // The caption is taken out so that the style draws only the button itself; drawn by the
        // style as well, it would appear a second time on one line. The text is then painted with
        // word wrap inside a small margin.
        option.text.clear();
        painter.drawControl(QStyle::CE_PushButton, option);
        painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
        painter.drawText(rect().adjusted(4, 2, -4, -2), Qt::AlignCenter | Qt::TextWordWrap, caption);
    }
};

// The button colour of the print windows (&H00FFC0C0 in the window system's blue-green-red order).
const QColor kButtonColour(0xC0, 0xC0, 0xFF);
} // namespace

void PrintWindow::setPrinterChooser(PrinterChooser c)
{
    chooser() = std::move(c);
}

PrintWindow::PrintWindow(const Design &design, QWidget *parent) : QMainWindow(parent), m_design(design)
{
    setObjectName(QString::fromLatin1(design.objectName));
    setWindowTitle(QString::fromLatin1(design.caption));
    m_central = new QWidget(this);
    // The fixed inner size is what adjustSize later builds the window's size from, with the menu
    // bar added.
    m_central->setFixedSize(design.inner);
    m_central->setFont(designFont("MS Sans Serif", 8));
    setCentralWidget(m_central);
    m_browser = new ThumbnailBrowser(design.thumbButton, design.thumbCanvas, m_central);
    m_browser->setGeometry(design.frame);
    m_progress = new QProgressBar(m_central);
    m_progress->setObjectName(QStringLiteral("picProgress"));
    m_progress->setGeometry(design.progress);
    m_progress->setTextVisible(true);
    m_progress->hide();
    // The strip and the runs share this one bar; setRunning shows it for a run and hides it again
    // afterwards.
    m_browser->setProgressBar(m_progress);
    m_count = new QLabel(QString::fromLatin1(design.countStart), m_central);
    m_count->setObjectName(QStringLiteral("LblCount"));
    buildMenus();
    setWindowFlags(windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
}

void PrintWindow::buildMenus()
{
    QMenu *file = menuBar()->addMenu(QString::fromLatin1(PrintTexts::FileMenu));
    file->setObjectName(QStringLiteral("file"));
    // buildMenus runs in the constructor, when the subclass does not exist yet. The lambda puts
    // off the call of the virtual openFontWindow until the item is chosen.
    QAction *font = file->addAction(QString::fromLatin1(m_design.fontItem), this, [this] { openFontWindow(); });
    font->setObjectName(QString::fromLatin1(m_design.fontItemName));
    // Closing shows the main window again (closeEvent).
    QAction *exit = file->addAction(QString::fromLatin1(PrintTexts::ReturnItem), this, [this] { close(); });
    exit->setObjectName(QStringLiteral("Exit"));
    QMenu *help = menuBar()->addMenu(QString::fromLatin1(PrintTexts::HelpMenu));
    QAction *helpItem = help->addAction(QString::fromLatin1(PrintTexts::HelpItem), this,
                                        [this] { ShowHelpFile(QString::fromLatin1(m_design.helpFile)); });
    helpItem->setObjectName(QStringLiteral("Help"));
}

// Creates a button and enters it in m_runButtons, so setRunning disables it during a run. A button
// made in another way would stay clickable while pictures are being made.
QPushButton *PrintWindow::addButton(const char *objectName, const char *caption, QRect place)
{
    auto *b = new WrappingButton(QString::fromLatin1(caption), m_central);
    b->setObjectName(QString::fromLatin1(objectName));
    b->setGeometry(place);
    QPalette pal = b->palette();
    pal.setColor(QPalette::Button, kButtonColour);
    b->setPalette(pal);
    b->setAutoFillBackground(true);
    m_runButtons.append(b);
    return b;
}

void PrintWindow::setCountPlace(QRect place)
{
    m_count->setGeometry(place);
}

void PrintWindow::PrintFormLoad()
{
    TileBackground(this);
    setWindowTitle(QString::fromLatin1(m_design.caption) + QString::fromLatin1(PrintTexts::CaptionSeparator)
                   + shared().CurrentList);
    // The capture number starts at 1 and the window's font becomes the print font; a font column
    // that cannot be read keeps the value it had.
    PrintRuns::startWindow(m_design.font);
    m_browser->clear();
    m_count->setText(QString::fromLatin1(m_design.countStart));

    // The window first takes the size its content needs and is then fixed at it; the placing below
    // relies on this final size.
    adjustSize();
    setFixedSize(size());
    // Centred first, so that a left or top missing from the stored position keeps its centred
    // value.
    if (const QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    const WindowPlacement p = parseWindowPosition(PrintSettingsFile::ReadIniString(
        QString::fromLatin1(PrintSettingsFile::MainSection), QString::fromLatin1(PrintSettingsFile::WindowPositionKey), QString()));
    // Stored values are twips and are turned into pixels by px. Only left and top are used, since
    // the window's size is fixed.
    QRect g = frameGeometry();
    if (p.left) g.moveLeft(px(*p.left));
    if (p.top) g.moveTop(px(*p.top));
    if (const QScreen *screen = this->screen()) {
        // Wholly on the screen, wherever the stored position would put it.
        const QRect avail = screen->availableGeometry();
        // On a screen 1920 wide, right() is 1919, so a window 800 wide may start at 1119 at most.
        // The inner max covers a window wider than the screen: the upper bound would fall below
        // the lower one, which std::clamp does not allow, and the window is put at the left edge
        // instead.
        g.moveLeft(std::clamp(g.left(), avail.left(), std::max(avail.left(), avail.right() - g.width())));
        g.moveTop(std::clamp(g.top(), avail.top(), std::max(avail.top(), avail.bottom() - g.height())));
    }
    move(g.topLeft());
}

// Reloads the strip and passes the number of thumbnails to the label and the subclass. Without a
// capture folder it returns early, leaving strip, count and stored path unchanged.
void PrintWindow::RefreshThumbnails()
{
    const QString folder = CaptureFolder::path();
    if (!QDir(folder).exists())
        return;
    const int made = m_browser->LoadThumbnails();
    m_count->setText(Thumbnails::countCaption(made));
    thumbnailsLoaded(made);
    PrintSettingsFile::WriteIniString(QString::fromLatin1(PrintSettingsFile::MainSection),
                                      QString::fromLatin1(PrintSettingsFile::LastPathKey), folder + QLatin1Char('/'));
}

void PrintWindow::DeleteCaptures()
{
    const QString name = m_browser->tag(m_browser->SelectedThumbnail());
    // An empty tag means that there is no picture to delete.
    if (name.isEmpty())
        return;
    CaptureFolder::deleteFile(name);
    // The strip is read again from the folder, so the count and the subclass's number follow the
    // deletion.
    RefreshThumbnails();
}

void PrintWindow::print()
{
    if (!hasPictures()) {
        Messages::show(QString::fromLatin1(PrintTexts::NothingToPrint));
        return;
    }
    // Static, so all print windows share one entry and it lasts from one print to the next. When
    // the function cannot be had, get returns null and error holds the text to show.
    static ModuleEntry<PrintModule::Print> modulePrint(PrintModule::FileName, PrintModule::PrintSymbol);
    QString error;
    const PrintModule::Print print = modulePrint.get(&error);
    if (!print) {
        Messages::show(error);
        return;
    }
    // A cancelled choice prints nothing.
    QString failure;
    // The module receives the window, the dialog title, the installed chooser and a callback that
    // draws on the device through the subclass's printOn. A false result with no failure text is
    // passed over silently; one with text is reported.
    if (!print(this, QString::fromLatin1(PrintTexts::PrinterDialogTitle), chooser(),
               [this](QPagedPaintDevice *device) { return printOn(device); }, &failure)
        && !failure.isEmpty())
        Messages::show(QString::fromLatin1(PrintTexts::PrintFailed).arg(failure));
}

// Switches the window between idle and running: buttons off and an empty bar shown for a run, the
// reverse after it.
void PrintWindow::setRunning(bool running)
{
    for (QPushButton *b : m_runButtons)
        b->setEnabled(!running);
    if (running) {
        m_progress->setRange(0, 100);
        m_progress->setValue(0);
        m_progress->setFormat(QStringLiteral("%p%"));
        m_progress->show();
    } else {
        m_progress->hide();
    }
    // Lets the window repaint although the run keeps the thread busy. Clicks and keys are held
    // back, so they cannot start something else in the middle of it.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void PrintWindow::showRunProgress(int done, int total)
{
    // Three of eight sets the bar to 37, cut down from 37.5, with the text "3 / 8". A total of
    // zero counts as finished and avoids a division by zero.
    m_progress->setValue(total > 0 ? done * 100 / total : 100);
    m_progress->setFormat(QStringLiteral("%1 / %2").arg(done).arg(total));
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void PrintWindow::showEvent(QShowEvent *event)
{
    // Loading happens before the window appears and only once until it is closed; being shown
    // again without a close keeps the strip, the count and the position.
    if (!m_loaded) {
        m_loaded = true;
        PrintFormLoad();
    }
    QMainWindow::showEvent(event);
}

void PrintWindow::closeEvent(QCloseEvent *event)
{
    m_loaded = false;
    event->accept();
    // There may be no hooks installed, and then the window just closes without bringing up the
    // main window.
    if (auto *hooks = MainWindowHooks::instance())
        hooks->showMain();
}

} // namespace brivola
