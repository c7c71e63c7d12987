#include "shell/ui/aboutwindow.h"

#include "hyperlink.h"
#include "platform/messages.h"
#include "platform/programfolder.h"
#include "common/ui/windowhabits.h"
#include "webservice/serviceconfig.h"
#include "webservice/updatecheck.h"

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
frmAbout::Launcher &launcher()
{
    static frmAbout::Launcher l;
    return l;
}

HyperLink *link(QWidget *parent, const QString &caption, const QString &target, const QPoint &at)
{
    auto *h = new HyperLink(parent);
    QFont f = QApplication::font();
    f.setPointSize(12);
    f.setBold(true);
    h->setFont(f);
    h->setForeColor(0x00FF0000);
    h->setCaption(caption);
    h->setHyperLink(target);
    h->move(at);
    return h;
}
} // namespace

frmAbout::frmAbout(QWidget *parent, HttpTransport &transport) : QDialog(parent), m_transport(transport)
{
    setObjectName(QStringLiteral("frmAbout"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QLatin1String(AboutTexts::CaptionPrefix) + QLatin1String(AboutTexts::ProgramTitle));
    setFixedSize(9405 / 15, 3555 / 15);

    lblTitle = new QLabel(QLatin1String(AboutTexts::ProgramTitle), this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    QFont titleFont = lblTitle->font();
    titleFont.setPointSize(16);
    titleFont.setBold(true);
    lblTitle->setFont(titleFont);
    lblTitle->setGeometry(16, 10, 440, 32);

    QString version = QStringLiteral("Version ");
    if (const auto parts = UpdateCheck::components(UpdateCheck::programVersion())) {
        QStringList numbers;
        for (int i = 0; i < 3; ++i)
            numbers << QString::number(i < parts->size() ? parts->at(i) : 0);
        version += numbers.join(QLatin1Char('.'));
    }
    lblVersion = new QLabel(version, this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    lblVersion->setGeometry(16, 44, 440, 20);

    Hyperlink2 = link(this, QStringLiteral("Velmora homepage"), QLatin1String(ServiceConfig::HomePageUrl), {16, 74});
    Hyperlink2->setObjectName(QStringLiteral("Hyperlink2"));
    Hyperlink1 = link(this, QStringLiteral("Chinese Forum/Help"), QLatin1String(ServiceConfig::ForumUrl), {16, 102});
    Hyperlink1->setObjectName(QStringLiteral("Hyperlink1"));

    lblLicences = new QLabel(QLatin1String(AboutTexts::Attribution), this);
    lblLicences->setObjectName(QStringLiteral("lblLicences"));
    lblLicences->setWordWrap(true);
    lblLicences->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblLicences->setGeometry(16, 140, 440, 80);

    const int x = 476, w = 136;
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(x, 12, w, 30);
    cmdOK->setDefault(true);
    Command1 = new QPushButton(QStringLiteral("Check for updates"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(x, 52, w, 30);
    cmdSysInfo = new QPushButton(QStringLiteral("&System Info..."), this);
    cmdSysInfo->setObjectName(QStringLiteral("cmdSysInfo"));
    cmdSysInfo->setGeometry(x, 92, w, 30);
    cmdLicences = new QPushButton(QLatin1String(AboutTexts::Licences), this);
    cmdLicences->setObjectName(QStringLiteral("cmdLicences"));
    cmdLicences->setGeometry(x, 132, w, 30);
    for (QPushButton *b : {Command1, cmdSysInfo, cmdLicences})
        b->setAutoDefault(false);

    connect(cmdOK, &QPushButton::clicked, this, [this] { CloseWindow(this); });
    connect(Command1, &QPushButton::clicked, this, &frmAbout::Command1_Click);
    connect(cmdSysInfo, &QPushButton::clicked, this, &frmAbout::StartSysInfo);
    connect(cmdLicences, &QPushButton::clicked, this, &frmAbout::showLicences);
}

void frmAbout::Command1_Click()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    UpdateCheck::run(m_transport);
    QApplication::restoreOverrideCursor();
}

QStringList frmAbout::sysInfoPrograms()
{
    return {QStringLiteral("hardinfo2"), QStringLiteral("hardinfo"), QStringLiteral("kinfocenter"),
            QStringLiteral("gnome-system-monitor"), QStringLiteral("plasma-systemmonitor"),
            QStringLiteral("xfce4-taskmanager")};
}

void frmAbout::setLauncher(Launcher l)
{
    launcher() = std::move(l);
}

void frmAbout::StartSysInfo()
{
    for (const QString &name : sysInfoPrograms()) {
        const QString path = QStandardPaths::findExecutable(name);
        if (path.isEmpty())
            continue;
        const bool started = launcher() ? launcher()(path) : QProcess::startDetached(path, {});
        if (started)
            return;
        break;
    }
    Messages::show(QLatin1String(AboutTexts::SysInfoUnavailable));
}

QList<QPair<QString, QString>> frmAbout::licenceTexts()
{
    QList<QPair<QString, QString>> out;
    for (const QString &folder : {ProgramFolder::path() + QStringLiteral("/licenses"),
                                  ProgramFolder::dataDir() + QStringLiteral("/licenses")}) {
        const QDir dir(folder);
        const QStringList files = dir.entryList(QDir::Files, QDir::Name);
        for (const QString &name : files) {
            QFile f(dir.filePath(name));
            if (f.size() < 1024 * 1024 && f.open(QIODevice::ReadOnly))
                out.append({name, QString::fromUtf8(f.readAll())});
        }
        if (!out.isEmpty())
            break;
    }
    return out;
}

void frmAbout::showLicences()
{
    const auto texts = licenceTexts();
    if (texts.isEmpty()) {
        Messages::show(QLatin1String(AboutTexts::NoLicenceTexts));
        return;
    }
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
    connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::close);
    layout->addWidget(buttons);
    dialog->resize(640, 480);
    dialog->show();
}

} // namespace brivola
