// Opens every window of the program as a learner meets it (a seeded program folder, the default
// fonts) and looks for clipped captions, overlapping controls and controls outside the window.
// Windows registered later are covered by the same test without a change here.

#include "platform/messages.h"
#include "platform/programfolder.h"
#include "common/sharedstate.h"
#include "common/ui/helpwindow.h"
#include "common/ui/qtmessagesink.h"
#include "common/ui/windowhabits.h"
#include "common/ui/windowregistry.h"
#include "dictionary/ui/characterinfowindow.h"
#include "shell/ui/mainwindow.h"
#include "shell/ui/splashwindow.h"
#include "sound/ui/id3tagwindow.h"
#include "strokes/ui/glyphcapturewindow.h"
#include "src/app/windows.h"
#include "layoutcheck.h"
#include "testenv.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>

using namespace brivola;

namespace {

// Windows that the program opens without the registry.
std::map<QString, std::function<QWidget *()>> &directWindows()
{
    static std::map<QString, std::function<QWidget *()>> windows{
        {QStringLiteral("main"), [] { return new MainWindow; }},
        {QStringLiteral("splash"), [] { return new SplashWindow([] {}); }},
        {QStringLiteral("help"), [] { return new HelpWindow; }},
        {QStringLiteral("characterinfo"), [] { return new CharacterInfoWindow; }},
        {QStringLiteral("glyphcapture"), [] { return new GlyphCaptureWindow; }},
        {QStringLiteral("id3tag"), [] { return new Id3TagWindow; }},
    };
    return windows;
}

QStringList allWindows()
{
    registerAllWindows();
    QStringList names = WindowRegistry::items();
    for (const auto &[name, factory] : directWindows())
        names << name;
    return names;
}

class WindowLayoutTest : public ::testing::TestWithParam<QString> {
protected:
    static void SetUpTestSuite()
    {
        s_home = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(s_home->isValid());
        qputenv("BRIVOLA_HOME", s_home->path().toLocal8Bit());
        qputenv("BRIVOLA_DATA_DIR", QByteArrayLiteral(BRIVOLA_BUILD_DATA_DIR));
        ASSERT_TRUE(ProgramFolder::ensure());
        if (!qEnvironmentVariableIsEmpty("BRIVOLA_LAYOUT_SHOTS"))
            InstallWindowPlacement();
    }
    static void TearDownTestSuite() { s_home.reset(); }
    void SetUp() override
    {
        qputenv("BRIVOLA_HOME", s_home->path().toLocal8Bit());
        SharedState::reset();
        shared().CurrentList = QStringLiteral("List1");
        Messages::setSink(&m_messages);
        registerAllWindows();
    }
    void TearDown() override
    {
        WindowRegistry::closeAll();
        delete m_window.data();
        Messages::setSink(nullptr);
    }
    QWidget *open(const QString &name)
    {
        auto direct = directWindows().find(name);
        if (direct != directWindows().end()) {
            m_window = direct->second();
            m_window->show();
        } else {
            m_window = WindowRegistry::show(name);
        }
        QApplication::processEvents();
        return m_window;
    }

    static std::unique_ptr<QTemporaryDir> s_home;
    RecordingMessageSink m_messages;
    QPointer<QWidget> m_window;
};
std::unique_ptr<QTemporaryDir> WindowLayoutTest::s_home;

TEST_P(WindowLayoutTest, LooksFinished)
{
    QWidget *window = open(GetParam());
    ASSERT_TRUE(window) << GetParam().toStdString();
    const QStringList problems = test::layoutProblems(window);
    // For looking at the windows on a real display: BRIVOLA_LAYOUT_SHOTS=<folder> keeps a
    // picture of the whole screen with each window.
    const QString shots = qEnvironmentVariable("BRIVOLA_LAYOUT_SHOTS");
    if (!shots.isEmpty() && window->screen()) {
        for (int i = 0; i < 8; ++i) {
            QApplication::processEvents();
            QThread::msleep(100);
        }
        window->screen()->grabWindow(0).save(shots + QLatin1Char('/') + GetParam() + QStringLiteral(".png"));
    }
    EXPECT_TRUE(problems.isEmpty()) << GetParam().toStdString() << ":\n  "
                                    << problems.join(QStringLiteral("\n  ")).toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, WindowLayoutTest, ::testing::ValuesIn(allWindows()),
                         [](const ::testing::TestParamInfo<QString> &info) {
                             QString name = info.param;
                             for (QChar &c : name)
                                 if (!c.isLetterOrNumber())
                                     c = QLatin1Char('_');
                             return name.toStdString();
                         });

} // namespace

namespace {

TEST(MessageBoxLayout, ShowsItsWholeTitleAndText)
{
    Message message;
    message.title = QStringLiteral("Frequency of the characters in your list");
    message.text = QStringLiteral("Ok");
    message.buttons = MessageButtons::YesNo;
    message.icon = MessageIcon::Question;
    QMessageBox box;
    QtMessageSink::prepare(box, message);
    box.show();
    QApplication::processEvents();
    EXPECT_GE(box.width(), QtMessageSink::titleBarWidth(message.title));
    const QStringList problems = test::layoutProblems(&box);
    EXPECT_TRUE(problems.isEmpty()) << problems.join(QStringLiteral("\n  ")).toStdString();
}

TEST(MessageBoxLayout, KeepsALongUnbrokenRunInsideTheBox)
{
    // A service that answers binary junk: the answer is shown as it came, and a run of
    // characters without a place to break must still wrap inside the box.
    Message message;
    message.text = QStringLiteral("Failed to load the response text: \r\n") + QString(400, QChar(0xFFFD)) +
                   QStringLiteral(" ") + QString(300, QLatin1Char('x'));
    QMessageBox box;
    QtMessageSink::prepare(box, message);
    box.show();
    QApplication::processEvents();
    const QStringList problems = test::layoutProblems(&box);
    EXPECT_TRUE(problems.isEmpty()) << problems.join(QStringLiteral("\n  ")).toStdString();
    auto *label = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    ASSERT_NE(label, nullptr);
    EXPECT_LE(label->minimumSizeHint().width(), label->width());
    EXPECT_LE(box.width(), box.screen()->availableGeometry().width());
    QString shown = label->text();
    shown.remove(QChar(0x200B));
    EXPECT_EQ(shown, message.text);
}

} // namespace
