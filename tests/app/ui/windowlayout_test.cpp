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
#include <QFont>
#include <QIcon>
#include <QPixmap>
#include <QLabel>
#include <QMessageBox>
#include <QPalette>
#include <QPointer>
#include <QScreen>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cmath>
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

// What a dark desktop colour scheme hands the program: light text on dark grounds.
QPalette darkDesktopPalette()
{
    QPalette dark(QColor(0xE0, 0xE0, 0xE0), QColor(0x35, 0x35, 0x35));
    for (auto role : {QPalette::Base, QPalette::AlternateBase, QPalette::Button})
        dark.setColor(role, QColor(0x2A, 0x2A, 0x2A));
    for (auto role : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText, QPalette::BrightText})
        dark.setColor(role, QColor(0xF0, 0xF0, 0xF0));
    return dark;
}

double relativeLuminance(QColor c)
{
    auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

// The median luminance of what a label shows: its ground, since text covers a small part of it.
double groundLuminance(const QImage &shot, const QRect &place)
{
    std::vector<double> values;
    const QRect inside = place & shot.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            values.push_back(relativeLuminance(shot.pixelColor(x, y)));
    if (values.empty())
        return -1;
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

// The desktop's look as the program finds it at start, put back after each test.
class DesktopLook {
public:
    DesktopLook(const QPalette &palette, const QFont &font)
        : m_palette(QApplication::palette()), m_font(QApplication::font())
    {
        QApplication::setPalette(palette);
        QApplication::setFont(font);
    }
    ~DesktopLook()
    {
        QApplication::setPalette(m_palette);
        QApplication::setFont(m_font);
    }

private:
    QPalette m_palette;
    QFont m_font;
};

TEST_P(WindowLayoutTest, CaptionsStayReadableUnderADarkDesktopScheme)
{
    DesktopLook desktop(darkDesktopPalette(), QApplication::font());
    UseStandardLook();
    QWidget *window = open(GetParam());
    ASSERT_TRUE(window) << GetParam().toStdString();
    const QImage shot = window->grab().toImage();
    QStringList unreadable;
    for (QLabel *label : window->findChildren<QLabel *>()) {
        // Disabled captions are faint on purpose.
        if (!label->isVisibleTo(window) || !label->isEnabledTo(window) || label->text().trimmed().isEmpty() ||
            label->width() < 4 || label->height() < 4)
            continue;
        const QRect place(label->mapTo(window, QPoint()), label->size());
        const double ground = groundLuminance(shot, place);
        if (ground < 0)
            continue;
        const double text = relativeLuminance(label->palette().color(label->foregroundRole()));
        const double contrast = (std::max(ground, text) + 0.05) / (std::min(ground, text) + 0.05);
        // Light text on the light pictures comes to 1.0-1.4; the windows' own colours stay above
        // 1.9 (the green "Correct:" on the test windows' blue).
        if (contrast < 1.9)
            unreadable << QStringLiteral("%1 \"%2\" (contrast %3)")
                              .arg(label->objectName(), label->text().left(40))
                              .arg(contrast, 0, 'f', 2);
    }
    EXPECT_TRUE(unreadable.isEmpty()) << GetParam().toStdString() << ":\n  "
                                      << unreadable.join(QStringLiteral("\n  ")).toStdString();
}

TEST_P(WindowLayoutTest, LooksFinishedUnderALargerDesktopFont)
{
    QFont large = QApplication::font();
    large.setPointSizeF(12);
    DesktopLook desktop(QApplication::palette(), large);
    UseStandardLook();
    QWidget *window = open(GetParam());
    ASSERT_TRUE(window) << GetParam().toStdString();
    const QStringList problems = test::layoutProblems(window);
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

TEST(MessageBoxLayout, LooksTheSameFromEveryWindow)
{
    // Every window and message shows the program's icon; a window that set one of its own
    // would otherwise lend it to the messages it shows, and the window manager shows a message
    // without an icon of its own with its window's.
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QByteArray homeBefore = qgetenv("BRIVOLA_HOME");
    const QByteArray dataBefore = qgetenv("BRIVOLA_DATA_DIR");
    qputenv("BRIVOLA_HOME", home.path().toLocal8Bit());
    qputenv("BRIVOLA_DATA_DIR", QByteArrayLiteral(BRIVOLA_BUILD_DATA_DIR));
    ASSERT_TRUE(ProgramFolder::ensure());
    const QIcon before = QApplication::windowIcon();
    UseProgramIcon();
    qputenv("BRIVOLA_HOME", homeBefore);
    qputenv("BRIVOLA_DATA_DIR", dataBefore);
    const QIcon program = QApplication::windowIcon();
    ASSERT_FALSE(program.isNull());
    EXPECT_FALSE(program.pixmap(16, 16).isNull()) << "face03.ico of the program folder could not be read";
    QWidget plain;
    QWidget withIcon;
    QPixmap face(16, 16);
    face.fill(Qt::yellow);
    withIcon.setWindowIcon(QIcon(face));
    Message message;
    message.title = Messages::applicationTitle();
    message.text = QStringLiteral("Please choose a name for your text before saving it");
    QMessageBox fromPlain(&plain);
    QMessageBox fromIcon(&withIcon);
    QtMessageSink::prepare(fromPlain, message);
    QtMessageSink::prepare(fromIcon, message);
    EXPECT_EQ(plain.windowIcon().cacheKey(), program.cacheKey());
    EXPECT_EQ(fromIcon.windowTitle(), fromPlain.windowTitle());
    EXPECT_EQ(fromPlain.windowIcon().cacheKey(), program.cacheKey());
    EXPECT_EQ(fromIcon.windowIcon().cacheKey(), program.cacheKey());
    QApplication::setWindowIcon(before);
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
