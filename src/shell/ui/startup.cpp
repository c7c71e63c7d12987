#include "shell/ui/startup.h"

#include "platform/messages.h"
#include "platform/programfolder.h"
#include "platform/settingsstore.h"
#include "common/settingsdatabase.h"
#include "common/sharedstate.h"
#include "common/worddatabase.h"
#include "shell/backup.h"
#include "shell/ui/splashwindow.h"
#include "shell/ui/mainwindow.h"
#include "common/ui/audiooutput.h"
#include "common/ui/windowregistry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>
#include <cstdio>

namespace brivola {

namespace {
QPointer<MainWindow> g_main;

// Runs `then` once, just after the first paint pass of `window` (its children included).
class AfterFirstPaint : public QObject {
public:
    AfterFirstPaint(QWidget *window, std::function<void()> then) : QObject(window), m_then(std::move(then))
    {
        window->installEventFilter(this);
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, QCoreApplication::instance(), m_then);
            deleteLater();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_then;
};

void playStartSound()
{
    const QString file = ProgramFolder::file(QStringLiteral("music-1.wav"));
    if (!QFileInfo::exists(file))
        return;
    // Plays on its own; start-up does not wait for it.
    AudioOutput::playFile(file);
}
} // namespace

bool EnsureDirectory(const QString &path)
{
    if (QDir::setCurrent(path))
        return true;
    return QDir().mkpath(path) && QDir::setCurrent(path);
}

bool exitWhenShown()
{
    return qEnvironmentVariableIntValue("BRIVOLA_EXIT_WHEN_SHOWN") == 1;
}

bool showTipsAtStartup()
{
    bool ok = false;
    const int value =
        SettingsStore::get(QStringLiteral("Options"), QStringLiteral("Show Tips at Startup"), QStringLiteral("1"))
            .trimmed()
            .toInt(&ok);
    return ok && value == 1;
}

MainWindow *showMainWindow()
{
    if (!g_main) {
        g_main = new MainWindow;
        g_main->setAttribute(Qt::WA_DeleteOnClose);
    }
    g_main->show();
    if (showTipsAtStartup())
        if (QWidget *tip = WindowRegistry::show(QStringLiteral("tipofday")))
            tip->raise();
    return g_main;
}

bool Main(const std::function<void()> &beforeSplash)
{
    QString error;
    // A folder that was in use before (its settings are there) whose word database went missing
    // or empty gets the shipped one back, and the learner is told; a new folder is seeded below.
    if (QFileInfo::exists(SettingsDatabase::path()))
        WordDatabase::restoreShipped(WordDatabase::path());
    if (!ProgramFolder::ensure(&error)) {
        Messages::show(error);
        return false;
    }
    Backup::removeLeftovers();
    const QString folder = ProgramFolder::path();
    if (!EnsureDirectory(folder) || !EnsureDirectory(folder + QStringLiteral("/InKorg")) || !EnsureDirectory(folder)) {
        Messages::show(QStringLiteral("The program folder %1 could not be entered.").arg(folder));
        return false;
    }
    shared().CurrentList = QStringLiteral("List1");
    if (beforeSplash)
        beforeSplash();
    if (exitWhenShown()) {
        new AfterFirstPaint(showMainWindow(), [] {
            std::fputs("shown\n", stdout);
            std::fflush(stdout);
            QCoreApplication::quit();
        });
        return true;
    }
    auto *splash = new SplashWindow([] { showMainWindow(); });
    // The sound starts once the splash is on the screen, so loading the sound output never
    // keeps the first window from showing.
    new AfterFirstPaint(splash, playStartSound);
    splash->show();
    return true;
}

} // namespace brivola
