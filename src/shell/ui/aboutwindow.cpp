/*
 * Builds a fixed-size, non-modal window from hand-placed controls and ties its four buttons to
 * closing, an update check, an external system information program and a viewer of licence texts.
 * The update service comes from ProgramUpdates::instance() and may be null; the two links are then
 * hidden and the update button is disabled. The system information button starts the first listed
 * program that is installed, through a launcher shared by the whole process. The licence button
 * reads the texts from disk at each click and gives every text a tab in a second dialog.
 */
#include "shell/ui/aboutwindow.h"

#include "hyperlink.h"
#include "platform/messages.h"
#include "platform/programfolder.h"
#include "common/programupdates.h"
#include "common/ui/windowhabits.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QVBoxLayout>

namespace brivola {

namespace {
// Holds the one launcher that all about windows share. It is empty until setLauncher fills it, and
// StartSysInfo takes an empty one to mean QProcess.
AboutWindow::Launcher &launcher()
{
    static AboutWindow::Launcher l;
    return l;
}

// Makes one bold 12-point link as a child of parent, which then owns it. Only its position is set
// here, not its size.
HyperLink *link(QWidget *parent, const QString &caption, const QString &target, const QPoint &at)
{
    QFont f = QApplication::font();
    f.setPointSize(12);
    f.setBold(true);
    auto *h = new HyperLink(caption, f, parent);
    h->setForeColor(0x00FF0000);
    h->setHyperLink(target);
    h->move(at);
    return h;
}

// "Version major.minor.revision", missing numbers as 0.
QString versionText()
{
    QStringList numbers = QStringLiteral(BRIVOLA_VERSION).split(QLatin1Char('.'));
    while (numbers.size() < 3)
        numbers << QStringLiteral("0");
    return QStringLiteral("Version ") + numbers.mid(0, 3).join(QLatin1Char('.'));
}
} // namespace

AboutWindow::AboutWindow(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAbout"));
    // The window deletes itself when closed, so it must be created with new, and a pointer to it
    // must not be used after closing.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QLatin1String(AboutTexts::CaptionPrefix) + QLatin1String(AboutTexts::ProgramTitle));
    // Twips at 15 to the pixel: 9405 x 3555 becomes 627 x 237 pixels. The coordinates below are
    // plain pixels inside that area; the button column ends at 476 + 136 = 612, which leaves 15 at
    // the right edge.
    setFixedSize(9405 / 15, 3555 / 15);

    m_title = new QLabel(QLatin1String(AboutTexts::ProgramTitle), this);
    m_title->setObjectName(QStringLiteral("lblTitle"));
    QFont titleFont = m_title->font();
    titleFont.setPointSize(16);
    titleFont.setBold(true);
    m_title->setFont(titleFont);
    m_title->setGeometry(16, 10, 440, 32);

    m_version = new QLabel(versionText(), this);
    m_version->setObjectName(QStringLiteral("lblVersion"));
    m_version->setGeometry(16, 44, 440, 20);

    // The maker's pages and the update check come from the web service; without it they are not shown.
    ProgramUpdates *updates = ProgramUpdates::instance();
    m_homePageLink = link(this, QStringLiteral("Velmora homepage"), updates ? updates->homePage() : QString(), {16, 74});
    m_homePageLink->setObjectName(QStringLiteral("Hyperlink2"));
    m_forumLink = link(this, QStringLiteral("Chinese Forum/Help"), updates ? updates->forum() : QString(), {16, 102});
    m_forumLink->setObjectName(QStringLiteral("Hyperlink1"));
    m_homePageLink->setVisible(updates != nullptr);
    m_forumLink->setVisible(updates != nullptr);

    m_licences = new QLabel(QLatin1String(AboutTexts::Attribution), this);
    m_licences->setObjectName(QStringLiteral("lblLicences"));
    m_licences->setWordWrap(true);
    m_licences->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_licences->setGeometry(16, 140, 440, 80);

    const int x = 476, w = 136;
    m_okButton = new QPushButton(QStringLiteral("OK"), this);
    m_okButton->setObjectName(QStringLiteral("cmdOK"));
    m_okButton->setGeometry(x, 12, w, 30);
    m_okButton->setDefault(true);
    m_updateButton = new QPushButton(QStringLiteral("Check for updates"), this);
    m_updateButton->setObjectName(QStringLiteral("Command1"));
    m_updateButton->setGeometry(x, 52, w, 30);
    m_sysInfoButton = new QPushButton(QStringLiteral("&System Info..."), this);
    m_sysInfoButton->setObjectName(QStringLiteral("cmdSysInfo"));
    m_sysInfoButton->setGeometry(x, 92, w, 30);
    m_licencesButton = new QPushButton(QLatin1String(AboutTexts::Licences), this);
    m_licencesButton->setObjectName(QStringLiteral("cmdLicences"));
    m_licencesButton->setGeometry(x, 132, w, 30);
    m_updateButton->setEnabled(updates != nullptr);
    // Push buttons in a dialog are auto-default unless told otherwise, and would take over the
    // Enter key on getting the focus. With this off, Enter stays with OK.
    for (QPushButton *b : {m_updateButton, m_sysInfoButton, m_licencesButton})
        b->setAutoDefault(false);

    connect(m_okButton, &QPushButton::clicked, this, [this] { CloseWindow(this); });
    connect(m_updateButton, &QPushButton::clicked, this, &AboutWindow::checkForUpdates);
    connect(m_sysInfoButton, &QPushButton::clicked, this, &AboutWindow::StartSysInfo);
    connect(m_licencesButton, &QPushButton::clicked, this, &AboutWindow::showLicences);
}

// Fetches the service again instead of relying on the disabled button, because this method is
// public and can be called without it.
void AboutWindow::checkForUpdates()
{
    ProgramUpdates *updates = ProgramUpdates::instance();
    if (!updates)
        return;
    // Override cursors are stacked, so this one needs its matching restore. A return added between
    // the two would leave the wait cursor on the whole program.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    updates->check();
    QApplication::restoreOverrideCursor();
}

QStringList AboutWindow::sysInfoPrograms()
{
    return {QStringLiteral("hardinfo2"), QStringLiteral("hardinfo"), QStringLiteral("kinfocenter"),
            QStringLiteral("gnome-system-monitor"), QStringLiteral("plasma-systemmonitor"),
            QStringLiteral("xfce4-taskmanager")};
}

void AboutWindow::setLauncher(Launcher l)
{
    launcher() = std::move(l);
}

// Walks the list in order and passes over programs that are not installed. The message at the end
// serves two cases: none was found, or the one found did not start.
void AboutWindow::StartSysInfo()
{
    for (const QString &name : sysInfoPrograms()) {
        const QString path = QStandardPaths::findExecutable(name);
        if (path.isEmpty())
            continue;
        const bool started = launcher() ? launcher()(path) : QProcess::startDetached(path, {});
        if (started)
            return;
        // Only the first program found is tried; if it fails to start, the later names are not
        // looked at.
        break;
    }
    Messages::show(QLatin1String(AboutTexts::SysInfoUnavailable));
}

// Reads the program folder first and turns to the data folder only when the first gave no text, so
// the two are never mixed. A missing folder simply lists no files. Files are taken in name order,
// which becomes the order of the tabs.
QList<QPair<QString, QString>> AboutWindow::licenceTexts()
{
    QList<QPair<QString, QString>> out;
    for (const QString &folder : {ProgramFolder::path() + QStringLiteral("/licenses"),
                                  ProgramFolder::dataDir() + QStringLiteral("/licenses")}) {
        const QDir dir(folder);
        const QStringList files = dir.entryList(QDir::Files, QDir::Name);
        for (const QString &name : files) {
            QFile f(dir.filePath(name));
            // Files of 1 MiB (1,048,576 bytes) or more, and files that cannot be opened, are left
            // out without a message.
            if (f.size() < 1024 * 1024 && f.open(QIODevice::ReadOnly))
                out.append({name, QString::fromUtf8(f.readAll())});
        }
        if (!out.isEmpty())
            break;
    }
    return out;
}

void AboutWindow::showLicences()
{
    const auto texts = licenceTexts();
    if (texts.isEmpty()) {
        Messages::show(QLatin1String(AboutTexts::NoLicenceTexts));
        return;
    }
    // The viewer is a child of this window and goes with it, or earlier when it is closed itself.
    // It is shown without blocking, so a further click opens another one.
    auto *dialog = new QDialog(this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(QStringLiteral("Licences"));
    auto *layout = new QVBoxLayout(dialog);
    auto *tabs = new QTabWidget(dialog);
    for (const auto &t : texts) {
        auto *view = new QPlainTextEdit(t.second, tabs);
        view->setReadOnly(true);
        tabs->addTab(view, t.first);
    }
    layout->addWidget(tabs);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, dialog);
    // The Close button has the reject role, so its click arrives as rejected.
    connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::close);
    layout->addWidget(buttons);
    dialog->resize(640, 480);
    dialog->show();
}

} // namespace brivola
