/*
 * Shows help texts in one read-only view that is filled anew for each file. instance() hands out
 * the shared window, loadFile() finds the file in the program folder and picks how to show it, and
 * each resize fits the view to the window.
 */
#include "common/ui/helpwindow.h"

#include "platform/programfolder.h"
#include "common/rtfreader.h"
#include "common/ui/twips.h"
#include "common/ui/windowhabits.h"

#include <QFile>
#include <QFileInfo>
#include <QMenuBar>
#include <QTextBrowser>

namespace brivola {

namespace {
// Becomes null by itself when the window is destroyed, so that instance() then makes a new one
// instead of returning a dangling pointer.
QPointer<HelpWindow> g_help;
} // namespace

HelpWindow::HelpWindow(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("FrmHelp"));
    setWindowTitle(QStringLiteral("Help"));
    // Closing only hides the window, which keeps its text for the next showing.
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto *file = menuBar()->addMenu(QStringLiteral("File"));
    file->setObjectName(QStringLiteral("f"));
    QAction *exit = file->addAction(QStringLiteral("Return"));
    exit->setObjectName(QStringLiteral("Exit"));
    connect(exit, &QAction::triggered, this, [this] { CloseWindow(this); });
    auto *central = new QWidget(this);
    setCentralWidget(central);
    m_text = new QTextBrowser(central);
    m_text->setObjectName(QStringLiteral("r1"));
    m_text->setReadOnly(true);
    m_text->setOpenExternalLinks(true);
    m_text->setGeometry(0, 0, px(9855), px(8175));
    resize(px(10035), px(8430));
    CentreWindow(this);
}

HelpWindow *HelpWindow::instance()
{
    if (!g_help)
        g_help = new HelpWindow;
    return g_help;
}

void HelpWindow::loadFile(const QString &fileName)
{
    // Set before the file is found, so currentFile() gives the name asked for even when only the
    // message below is shown.
    m_file = fileName;
    QString path = ProgramFolder::file(fileName);
    if (!QFileInfo::exists(path)) {
        // Only the last suffix is replaced: "a.b.rtf" leads to "a.b.html". When that is absent
        // too, the path stays as it was and opening it fails below.
        const QString html = ProgramFolder::file(QFileInfo(fileName).completeBaseName() + QStringLiteral(".html"));
        if (QFileInfo::exists(html))
            path = html;
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        m_text->setPlainText(QStringLiteral("There is no help file \"%1\" in the program folder %2.")
                               .arg(fileName, ProgramFolder::path()));
        return;
    }
    const QByteArray data = f.readAll();
    // The content is asked first, so rich text is recognised under any file name; the name only
    // decides between HTML and plain text.
    if (RtfReader::isRtf(data))
        m_text->setHtml(RtfReader::toHtml(data));
    else if (path.endsWith(QStringLiteral(".html"), Qt::CaseInsensitive))
        m_text->setHtml(QString::fromUtf8(data));
    else
        m_text->setPlainText(QString::fromUtf8(data));
}

void HelpWindow::resizeEvent(QResizeEvent *e)
{
    QMainWindow::resizeEvent(e);
    // No layout manages the text view, so it has to be fitted by hand after each change of size.
    layoutText();
}

void HelpWindow::layoutText()
{
    // The text fills the window below its menu; a window smaller than that (minimised) gives
    // an empty text box, never a negative size.
    const QSize inner = centralWidget()->size();
    m_text->setGeometry(0, 0, std::max(0, inner.width()), std::max(0, inner.height()));
}

} // namespace brivola
