// The recorder window, the download window and the pop-up together against the stand-in
// service: claim, three strokes clicked on the pad, preview, upload; then the download stores the
// animation and the pop-up plays it.

#include "common/ui/htmlview.h"
#include "dictionary/referencedatabases.h"
#include "service_fixture.h"
#include "strokes/strokedata.h"
#include "strokes/strokeorderpage.h"
#include "strokes/strokesettings.h"
#include "strokes/ui/animationdownloadwindow.h"
#include "strokes/ui/strokeanimationview.h"
#include "strokes/ui/strokepad.h"
#include "strokes/ui/strokepopup.h"
#include "strokes/ui/strokerecorderwindow.h"
#include "strokes/ui/strokeswindows.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

using namespace brivola;

namespace {

class StrokeRecorderWindowTest : public test::ServiceFixture {
protected:
    void SetUp() override
    {
        ServiceFixture::SetUp();
        registerStrokesWindows();
        QString error;
        ASSERT_TRUE(characters.open(ReferenceDatabases::path(ReferenceDatabases::Kind::Characters), true));
        ASSERT_TRUE(ReferenceDatabases::createSchema(characters, ReferenceDatabases::Kind::Characters, &error));
        ASSERT_TRUE(characters.exec(QStringLiteral("INSERT INTO chinese (nummer, teckenkod) VALUES (20154, '&H4EBA')")));
        ASSERT_TRUE(serverSql(QStringLiteral("INSERT INTO chinese (chineseid, nummer, kinesisktradikal, summa) VALUES (5, 20154, '9.0', 2)")).ok);
        ASSERT_TRUE(serverSql(QStringLiteral("INSERT INTO transl VALUES (5, 'person')")).ok);
        ASSERT_TRUE(serverSql(QStringLiteral("INSERT INTO pinyin VALUES (5, 'ren2')")).ok);
    }
    template <class T> static T *child(QWidget *w, const char *name)
    {
        T *c = w->findChild<T *>(QLatin1String(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    static void click(QWidget *w, const char *name) { child<QAbstractButton>(w, name)->click(); }
    static void pressPad(StrokePad *pad, QPointF at)
    {
        QMouseEvent down(QEvent::MouseButtonPress, at, pad->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(pad, &down);
        QMouseEvent up(QEvent::MouseButtonRelease, at, pad->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(pad, &up);
    }
    Database characters;
};

TEST_F(StrokeRecorderWindowTest, ClaimRecordUploadDownloadAndPlay)
{
    QPointer<StrokeRecorderWindow> window = new StrokeRecorderWindow;
    window->show();
    EXPECT_FALSE(child<QPushButton>(window, "Command3")->isEnabled());
    click(window, "Command3"); // disabled: nothing happens

    click(window, "Command1");
    EXPECT_EQ(window->windowTitle(), QStringLiteral("20154"));
    EXPECT_EQ(child<QLabel>(window, "Label1")->text(), QStringLiteral("Translation =person"));
    EXPECT_TRUE(window->pad()->hasPicture());
    EXPECT_TRUE(child<QPushButton>(window, "Command3")->isEnabled());

    // Start without a direction: the message, nothing recorded.
    click(window, "Command3");
    EXPECT_EQ(messages.last(), QStringLiteral("You need to choose a stroke direction first"));
    EXPECT_FALSE(window->pad()->isEnabled());

    const char *const options[3] = {"Option1(1)", "Option1(3)", "Option1(4)"};
    for (int s = 0; s < 3; ++s) {
        click(window, options[s]);
        click(window, "Command3");
        ASSERT_TRUE(window->pad()->isEnabled());
        pressPad(window->pad(), QPointF(20 + 40 * s, 40));
        pressPad(window->pad(), QPointF(20 + 40 * s, 300));
        EXPECT_EQ(child<QListWidget>(window, "ListBox1")->count(), 2);
        click(window, "Command4");
        EXPECT_EQ(child<QPushButton>(window, "Command10")->styleSheet(), QStringLiteral("background-color: red"));
        click(window, "Command10");
    }
    EXPECT_EQ(window->recorder().strokeData(),
              QStringLiteral("#1PR:12,25;12,188;#3PR:38,25;38,188;#4PR:62,25;62,188;"));
    click(window, "Command2");
    auto *preview = child<StrokeAnimationView>(window, "browser");
    EXPECT_TRUE(preview->isVisible());
    EXPECT_EQ(preview->animation().data().strokes.size(), 3);
    EXPECT_TRUE(child<QPushButton>(window, "Command5")->isEnabled());

    child<QLineEdit>(window, "Text1")->setText(QStringLiteral("Anna's"));
    click(window, "Command5");
    EXPECT_EQ(messages.last(), QStringLiteral("Your animations have ben delivered"));
    EXPECT_FALSE(child<QPushButton>(window, "Command5")->isEnabled());
    EXPECT_EQ(serverCount(QStringLiteral("SELECT count(*) FROM chinese WHERE nummer=20154 AND madeby='Anna''s'")), 1);
    window->close();
    QApplication::processEvents();
    Database settings;
    ASSERT_TRUE(StrokeSettings::open(settings));
    EXPECT_EQ(StrokeSettings::nickname(settings), std::optional<QString>(QStringLiteral("Anna's")));

    // The download brings it into the character database and the pop-up plays it.
    QPointer<AnimationDownloadWindow> download = new AnimationDownloadWindow;
    download->show();
    click(download, "Command4");
    ASSERT_EQ(download->list()->count(), 1);
    EXPECT_EQ(download->list()->item(0)->text(), QStringLiteral("人"));
    click(download, "Command2");
    ASSERT_EQ(download->list()->count(), 1);
    EXPECT_EQ(download->list()->item(0)->text(), QStringLiteral("Downloaded"));
    download->close();

    ASSERT_TRUE(StrokeOrderPage::Writehtml(QStringLiteral("20154")).written);
    QPointer<StrokeOrderPopup> popup = new StrokeOrderPopup;
    popup->show();
    QList<StrokeAnimationView *> players;
    for (QWidget *w : popup->Browser()->embeddedWidgets())
        if (auto *p = qobject_cast<StrokeAnimationView *>(w))
            players.append(p);
    ASSERT_EQ(players.size(), 1);
    EXPECT_EQ(players.first()->animation().data().strokes.size(), 3);
    popup->close();
}

TEST_F(StrokeRecorderWindowTest, AFailedUploadKeepsTheRecording)
{
    QPointer<StrokeRecorderWindow> window = new StrokeRecorderWindow;
    window->show();
    click(window, "Command1");
    click(window, "Option1(2)");
    click(window, "Command3");
    pressPad(window->pad(), QPointF(16, 16));
    click(window, "Command4");
    click(window, "Command10");
    click(window, "Command2");
    server->close(); // the service goes away
    click(window, "Command5");
    EXPECT_EQ(messages.last(), QStringLiteral(" Something went wrong and your animations is not send. Try again"));
    EXPECT_EQ(window->recorder().strokeData(), QStringLiteral("#2PR:10,10;"));
    EXPECT_EQ(window->recorder().character(), std::optional<std::int16_t>(20154));
    EXPECT_TRUE(child<QPushButton>(window, "Command5")->isEnabled());
    window->close();
}

} // namespace
