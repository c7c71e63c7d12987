// The recorder window, the download window and the pop-up together against the stand-in
// service: claim, three strokes clicked on the pad, preview, upload; then another program folder
// downloads the animation, its pop-up plays it and the statistics count it. And the ways a
// character reaches the recorder: a refused claim, the character picker and a stroke-order list.

#include "common/ui/htmlview.h"
#include "control.h"
#include "common/ui/windowregistry.h"
#include "common/referencedatabases.h"
#include "input/chartables.h"
#include "platform/programfolder.h"
#include "service_fixture.h"
#include "strokes/strokedata.h"
#include "strokes/strokeorderpage.h"
#include "strokes/strokesettings.h"
#include "strokes/strokelistpages.h"
#include "strokes/strokeservice.h"
#include "strokes/ui/animationdownloadwindow.h"
#include "strokes/ui/characterpickerwindow.h"
#include "strokes/ui/glyphcapturewindow.h"
#include "strokes/ui/strokeanimationview.h"
#include "strokes/ui/strokepad.h"
#include "strokes/ui/strokepopup.h"
#include "strokes/ui/strokerecorderwindow.h"
#include "strokes/ui/strokelistwindow.h"
#include "strokes/ui/strokeswindows.h"
#include "webservice/ui/animationstatisticswindow.h"
#include "pageview.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

using namespace brivola;
using brivola::test::control;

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
        // A claim is made for the nickname in the recorder.
        Database ownSettings;
        ASSERT_TRUE(StrokeSettings::open(ownSettings, &error)) << error.toStdString();
        ASSERT_TRUE(StrokeSettings::setNickname(ownSettings, QStringLiteral("Anna's")));
    }
    // 何, free like 人 but with more strokes: the claim after 人's.
    void addSecondFreeCharacter()
    {
        ASSERT_TRUE(serverSql(QStringLiteral("INSERT INTO chinese (chineseid, nummer, kinesisktradikal, summa) VALUES (6, 20799, '9.5', 7)")).ok);
        ASSERT_TRUE(serverSql(QStringLiteral("INSERT INTO transl VALUES (6, 'what')")).ok);
        ASSERT_TRUE(serverSql(QStringLiteral("INSERT INTO pinyin VALUES (6, 'he2')")).ok);
    }
    static void click(QWidget *w, const char *name, std::source_location at = std::source_location::current())
    {
        control<QAbstractButton>(*w, name, at)->click();
    }
    static void pressPad(StrokePad *pad, QPointF at)
    {
        QMouseEvent down(QEvent::MouseButtonPress, at, pad->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(pad, &down);
        QMouseEvent up(QEvent::MouseButtonRelease, at, pad->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(pad, &up);
    }
    // One stroke of one point, accepted.
    static void recordStroke(StrokeRecorderWindow *window, const char *direction, QPointF at)
    {
        click(window, direction);
        click(window, "Command3");
        pressPad(control<StrokePad>(*window, "PicMe"), at);
        click(window, "Command4");
        click(window, "Command10");
    }
    // A character database in the program folder now in BRIVOLA_HOME holding `nummer`.
    static void addLocalCharacter(Database &db, int nummer)
    {
        QString error;
        ASSERT_TRUE(db.open(ReferenceDatabases::path(ReferenceDatabases::Kind::Characters), true));
        ASSERT_TRUE(ReferenceDatabases::createSchema(db, ReferenceDatabases::Kind::Characters, &error));
        ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO chinese (nummer, teckenkod) VALUES (?, 'x')"), {nummer}));
    }
    static QString localAnimation(Database &db, int nummer)
    {
        auto q = db.query(QStringLiteral("SELECT strokeanimation FROM chinese WHERE nummer=?"), {nummer});
        return q && q->next() ? q->value(0).toString() : QStringLiteral("<none>");
    }
    Database characters;
};

TEST_F(StrokeRecorderWindowTest, ClaimRecordUploadDownloadAndPlay)
{
    QPointer<StrokeRecorderWindow> window = new StrokeRecorderWindow;
    window->show();
    EXPECT_FALSE(control<QPushButton>(*window, "Command3")->isEnabled());
    click(window, "Command3"); // disabled: nothing happens

    auto *pad = control<StrokePad>(*window, "PicMe");
    click(window, "Command1");
    EXPECT_EQ(window->windowTitle(), QStringLiteral("20154"));
    EXPECT_EQ(control<QLabel>(*window, "Label1")->text(), QStringLiteral("Translation =person"));
    EXPECT_TRUE(pad->hasPicture());
    EXPECT_TRUE(control<QPushButton>(*window, "Command3")->isEnabled());

    // Start without a direction: the message, nothing recorded.
    click(window, "Command3");
    EXPECT_EQ(messages.last(), QStringLiteral("You need to choose a stroke direction first"));
    // Titled as every window's messages are.
    EXPECT_EQ(messages.messages.last().title, Messages::applicationTitle());
    EXPECT_FALSE(pad->isEnabled());

    const char *const options[3] = {"Option1(1)", "Option1(3)", "Option1(4)"};
    for (int s = 0; s < 3; ++s) {
        click(window, options[s]);
        click(window, "Command3");
        ASSERT_TRUE(pad->isEnabled());
        pressPad(pad, QPointF(20 + 40 * s, 40));
        pressPad(pad, QPointF(20 + 40 * s, 300));
        // Each press leaves a dot of the red pen where it was.
        EXPECT_EQ(pad->traces().pixelColor(20 + 40 * s, 300), QColor(Qt::red));
        EXPECT_EQ(control<QListWidget>(*window, "ListBox1")->count(), 2);
        click(window, "Command4");
        EXPECT_EQ(control<QPushButton>(*window, "Command10")->styleSheet(), QStringLiteral("background-color: red"));
        click(window, "Command10");
    }
    EXPECT_EQ(window->recorder().strokeData(),
              QStringLiteral("#1PR:12,25;12,188;#3PR:38,25;38,188;#4PR:62,25;62,188;"));
    click(window, "Command2");
    auto *preview = control<StrokeAnimationView>(*window, "browser");
    EXPECT_TRUE(preview->isVisible());
    EXPECT_EQ(preview->animation().data().strokes.size(), 3);
    EXPECT_TRUE(control<QPushButton>(*window, "Command5")->isEnabled());

    control<QLineEdit>(*window, "Text1")->setText(QStringLiteral("Anna's"));
    click(window, "Command5");
    EXPECT_EQ(messages.last(), QStringLiteral("Your animations have ben delivered"));
    EXPECT_FALSE(control<QPushButton>(*window, "Command5")->isEnabled());
    EXPECT_EQ(serverCount(QStringLiteral("SELECT count(*) FROM chinese WHERE nummer=20154 AND madeby='Anna''s'")), 1);
    window->close();
    QApplication::processEvents();
    Database settings;
    ASSERT_TRUE(StrokeSettings::open(settings));
    EXPECT_EQ(StrokeSettings::nickname(settings), std::optional<QString>(QStringLiteral("Anna's")));
    settings.close();

    // The service's statistics count the new animation and its author.
    QPointer<AnimationStatisticsWindow> stats = new AnimationStatisticsWindow;
    stats->show();
    click(stats, "Command4");
    ASSERT_GE(control<QListWidget>(*stats, "list2")->count(), 3);
    EXPECT_EQ(control<QListWidget>(*stats, "list2")->item(0)->text(), QStringLiteral("Total Number of aninmations in database= 1 out of 21204 possible"));
    EXPECT_TRUE(control<QListWidget>(*stats, "list2")->item(2)->text().startsWith(QStringLiteral("#1 : Anna's"))) << control<QListWidget>(*stats, "list2")->item(2)->text().toStdString();
    stats->close();

    // Another learner's program folder downloads it into its character database (once the second
    // of its upload is over), and its pop-up plays the three strokes.
    waitForTheServicesSecond();
    QTemporaryDir other;
    ASSERT_TRUE(other.isValid());
    qputenv("BRIVOLA_HOME", other.path().toLocal8Bit());
    ASSERT_TRUE(ProgramFolder::ensure());
    Database otherCharacters;
    addLocalCharacter(otherCharacters, 20154);
    QPointer<AnimationDownloadWindow> download = new AnimationDownloadWindow;
    download->show();
    auto *downloadList = control<QListWidget>(*download, "list2");
    click(download, "Command4");
    ASSERT_EQ(downloadList->count(), 1);
    EXPECT_EQ(downloadList->item(0)->text(), QStringLiteral("人"));
    click(download, "Command2");
    ASSERT_EQ(downloadList->count(), 1);
    EXPECT_EQ(downloadList->item(0)->text(), QStringLiteral("Downloaded"));
    download->close();
    EXPECT_EQ(localAnimation(characters, 20154), QString()); // the recording learner's folder is untouched

    ASSERT_TRUE(StrokeOrderPage::Writehtml(QStringLiteral("20154")).written);
    QPointer<StrokeOrderPopup> popup = new StrokeOrderPopup;
    popup->show();
    QList<StrokeAnimationView *> players;
    for (QWidget *w : test::embeddedWidgets(*control<HtmlView>(*popup, "Browser")))
        if (auto *p = qobject_cast<StrokeAnimationView *>(w))
            players.append(p);
    ASSERT_EQ(players.size(), 1);
    EXPECT_EQ(players.first()->animation().data().strokes.size(), 3);
    popup->close();
    delete popup;
    otherCharacters.close();
}

// The name box is for recognition only: with no name typed "Download Character" still hands out a
// character, kept for this program folder; the name typed later credits the upload. With every
// character taken, the button says so.
TEST_F(StrokeRecorderWindowTest, ACharacterNeedsNoNameAndNoneFreeIsSaid)
{
    Database settings;
    ASSERT_TRUE(StrokeSettings::open(settings));
    ASSERT_TRUE(StrokeSettings::setNickname(settings, QString()));
    QPointer<StrokeRecorderWindow> window = new StrokeRecorderWindow;
    window->show();
    click(window, "Command1");
    EXPECT_EQ(window->windowTitle(), QStringLiteral("20154")) << messages.texts().join('|').toStdString();
    EXPECT_TRUE(messages.messages.isEmpty());
    const QString folder = StrokeSettings::clientId(settings);
    ASSERT_FALSE(folder.isEmpty());
    EXPECT_EQ(serverCount(QStringLiteral("SELECT count(*) FROM chinese WHERE nummer=20154 AND claimant='%1'").arg(folder)), 1);
    // The id is never shown.
    for (const QLineEdit *box : window->findChildren<QLineEdit *>())
        EXPECT_FALSE(box->text().contains(folder));

    recordStroke(window, "Option1(1)", QPointF(20, 40));
    click(window, "Command2");
    control<QLineEdit>(*window, "Text1")->setText(QStringLiteral("Anna"));
    click(window, "Command5");
    EXPECT_EQ(messages.last(), QStringLiteral("Your animations have ben delivered"));
    EXPECT_EQ(serverCount(QStringLiteral("SELECT count(*) FROM chinese WHERE nummer=20154 AND madeby='Anna' AND strokes <> ''")), 1);

    // Nothing is free now.
    messages.messages.clear();
    click(window, "Command1");
    EXPECT_EQ(messages.texts(), QStringList{QString::fromLatin1(StrokeServiceTexts::NoneFree)});
    EXPECT_FALSE(control<QPushButton>(*window, "Command3")->isEnabled());
    window->close();
}

TEST_F(StrokeRecorderWindowTest, EveryDirectionArrowOfTheStrokeChartStaysInItsOwnRow)
{
    // The chart beside the direction options: a header of 22 pixels, then seven rows of 41
    // divided by grey lines; the Direction column runs from x 55 to 110. A learner matches each
    // arrow to the option beside its row, so no arrow may reach into another row or column.
    QPointer<StrokeRecorderWindow> window = new StrokeRecorderWindow;
    window->show();
    const QImage chart = control<QWidget>(*window, "Image1")->grab().toImage();
    int arrowPixels = 0;
    for (int y = 0; y < chart.height(); ++y)
        for (int x = 0; x < chart.width(); ++x) {
            const QColor c = chart.pixelColor(x, y);
            if (c.blue() - c.red() <= 40)
                continue; // not the dark blue of an arrow
            ++arrowPixels;
            EXPECT_TRUE(x >= 55 && x < 110) << "arrow pixel outside the Direction column at " << x << "," << y;
            EXPECT_TRUE(y > 22 && (y - 22) % 41 != 0) << "arrow pixel on a row's edge at " << x << "," << y;
        }
    EXPECT_GT(arrowPixels, 0);
    window->close();
}

TEST_F(StrokeRecorderWindowTest, AFailedUploadKeepsTheRecording)
{
    QPointer<StrokeRecorderWindow> window = new StrokeRecorderWindow;
    window->show();
    click(window, "Command1");
    click(window, "Option1(2)");
    click(window, "Command3");
    pressPad(control<StrokePad>(*window, "PicMe"), QPointF(16, 16));
    click(window, "Command4");
    click(window, "Command10");
    click(window, "Command2");
    server->close(); // the service goes away
    click(window, "Command5");
    EXPECT_EQ(messages.last(), QStringLiteral(" Something went wrong and your animations is not send. Try again"));
    EXPECT_EQ(window->recorder().strokeData(), QStringLiteral("#2PR:10,10;"));
    EXPECT_EQ(window->recorder().character(), std::optional<std::int16_t>(20154));
    EXPECT_TRUE(control<QPushButton>(*window, "Command5")->isEnabled());
    window->close();
}

// A claim that gets no character (another learner reserves it first, none is free, the service
// is gone) tells why and leaves the pad as it was: the glyph, the strokes recorded for it, its
// labels, and the character an upload goes to.
TEST_F(StrokeRecorderWindowTest, ARefusedClaimTellsAndLeavesThePadAsItWas)
{
    addSecondFreeCharacter();
    QPointer<StrokeRecorderWindow> window = new StrokeRecorderWindow;
    window->show();
    click(window, "Command1");
    ASSERT_EQ(window->recorder().character(), std::optional<std::int16_t>(20154));
    recordStroke(window, "Option1(1)", QPointF(16, 16));
    auto *pad = control<StrokePad>(*window, "PicMe");
    const QImage traces = pad->traces();
    ASSERT_TRUE(pad->hasPicture());
    ASSERT_TRUE(QFile::exists(GlyphCaptureWindow::picturePath()));

    QtHttpTransport qt;
    struct Case {
        const char *what;
        std::function<void(test::ForwardingTransport &)> arrange;
        QString told;
    };
    const Case cases[] = {
        {"another learner reserves 20799 between the query and the claim",
         [this](test::ForwardingTransport &wire) {
             wire.before = [this](int number) {
                 if (number == 2) {
                     ASSERT_TRUE(serverSql(QStringLiteral("UPDATE chinese SET taken='2026-01-01', claimedby='Bo', "
                                                          "claimant='0123456789abcdef0123', claimedat=strftime('%s', 'now') "
                                                          "WHERE chineseid=6")).ok);
                 }
             };
         },
         QString::fromLatin1(StrokeServiceTexts::ClaimRefused) + QStringLiteral("\r\nThat character is taken already.")},
        {"none is free", [](test::ForwardingTransport &) {}, QString::fromLatin1(StrokeServiceTexts::NoneFree)},
        {"the service cannot be reached", [](test::ForwardingTransport &wire) { wire.failAt = {1}; }, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        test::ForwardingTransport wire(qt);
        c.arrange(wire);
        messages.messages.clear();
        HttpTransport::set(&wire);
        click(window, "Command1");
        HttpTransport::set(nullptr);
        ASSERT_FALSE(messages.messages.isEmpty());
        if (!c.told.isEmpty()) {
            EXPECT_EQ(messages.last(), c.told);
        }
        EXPECT_EQ(window->recorder().character(), std::optional<std::int16_t>(20154));
        EXPECT_EQ(window->recorder().strokeData(), QStringLiteral("#1PR:10,10;"));
        EXPECT_EQ(control<QLineEdit>(*window, "Text2")->text(), QStringLiteral("#1PR:10,10;"));
        EXPECT_EQ(window->windowTitle(), QStringLiteral("20154"));
        EXPECT_EQ(control<QLabel>(*window, "Label1")->text(), QStringLiteral("Translation =person"));
        EXPECT_TRUE(pad->hasPicture());
        EXPECT_EQ(pad->traces(), traces);
        EXPECT_TRUE(QFile::exists(GlyphCaptureWindow::picturePath()));
        EXPECT_TRUE(control<QPushButton>(*window, "Command3")->isEnabled());
        EXPECT_TRUE(control<QPushButton>(*window, "Command1")->isEnabled());
    }
    EXPECT_EQ(serverCount(QStringLiteral("SELECT count(*) FROM chinese WHERE nummer=20154 AND claimant IS NOT NULL")), 1);

    // The recording still goes to the learner's own character.
    click(window, "Command2");
    click(window, "Command5");
    EXPECT_EQ(messages.last(), QStringLiteral("Your animations have ben delivered"));
    EXPECT_EQ(serverCount(QStringLiteral("SELECT count(*) FROM chinese WHERE nummer=20154 AND strokes <> ''")), 1);
    EXPECT_EQ(serverCount(QStringLiteral("SELECT count(*) FROM chinese WHERE nummer=20799 AND strokes <> ''")), 0);
    window->close();
}

// A press on "Download Character" made while a slow line kept the window waiting is delivered
// once the claim is done; it must not claim, and so reserve for nobody, a second character.
TEST_F(StrokeRecorderWindowTest, APressMadeDuringAClaimClaimsNoSecondCharacter)
{
    addSecondFreeCharacter();
    QPointer<StrokeRecorderWindow> window = new StrokeRecorderWindow;
    window->show();
    QPointer<QAbstractButton> claimButton = control<QAbstractButton>(*window, "Command1");

    // The press waits in the queue while the answer to the reservation comes in.
    class PressDuringTheWait : public HttpTransport {
    public:
        PressDuringTheWait(HttpTransport &inner, QPointer<QAbstractButton> button) : m_inner(inner), m_button(button) {}
        HttpResponse post(const HttpRequest &request, int timeoutMs) override
        {
            const HttpResponse response = m_inner.post(request, timeoutMs);
            if (++requests == 2)
                QMetaObject::invokeMethod(m_button, [b = m_button] { b->click(); }, Qt::QueuedConnection);
            return response;
        }
        int requests = 0;

    private:
        HttpTransport &m_inner;
        QPointer<QAbstractButton> m_button;
    } wire(transport, claimButton);
    HttpTransport::set(&wire);
    claimButton->click();
    QCoreApplication::processEvents();
    HttpTransport::set(nullptr);

    EXPECT_EQ(wire.requests, 2); // the query and the reservation, once
    EXPECT_EQ(window->recorder().character(), std::optional<std::int16_t>(20154));
    EXPECT_EQ(serverCount(QStringLiteral("SELECT count(*) FROM chinese WHERE taken IS NOT NULL")), 1);
    EXPECT_TRUE(claimButton->isEnabled());
    window->close();
}

// The picker and the stroke-order lists hand characters to the recorder; a refused choice
// changes nothing of the recorder.
class CharacterPickerTest : public StrokeRecorderWindowTest {
protected:
    void SetUp() override
    {
        StrokeRecorderWindowTest::SetUp();
        loadCharacterSet(CharacterSet::Simplified);
        // 你 is animated already, 呢 is free.
        ASSERT_TRUE(serverSql(QStringLiteral("INSERT INTO chinese (chineseid, nummer, kinesisktradikal, summa, strokes) VALUES "
                                             "(7, 20320, '9.5', 7, 'done'), (8, 21602, '30.5', 8, NULL)")).ok);
        ASSERT_TRUE(serverSql(QStringLiteral("INSERT INTO transl VALUES (8, 'particle')")).ok);
        ASSERT_TRUE(serverSql(QStringLiteral("INSERT INTO pinyin VALUES (8, 'ne5')")).ok);
        recorder = new StrokeRecorderWindow;
        WindowRegistry::add(QStringLiteral("strokeanimations"), [this] { return recorder.data(); });
        recorder->show();
        click(recorder, "Command1");
        recordStroke(recorder, "Option1(1)", QPointF(16, 16));
    }
    void TearDown() override
    {
        delete recorder;
        registerStrokesWindows();
        StrokeRecorderWindowTest::TearDown();
    }
    CharacterPickerWindow *openPicker()
    {
        auto *picker = qobject_cast<CharacterPickerWindow *>(WindowRegistry::show(QStringLiteral("FindCharacter")));
        EXPECT_NE(picker, nullptr);
        return picker;
    }
    QPointer<StrokeRecorderWindow> recorder;
};

TEST_F(CharacterPickerTest, ARefusedChoiceKeepsThePageAndTheRecordersCharacter)
{
    QPointer<CharacterPickerWindow> picker = openPicker();
    auto *pinyin = control<QLineEdit>(*picker, "TextBox2");
    auto *candidateLine = control<QLabel>(*picker, "Label2");
    auto *output = control<QPlainTextEdit>(*picker, "TextBox3");
    QTest::keyClicks(pinyin, QStringLiteral("ni"));
    const QString page = candidateLine->text();
    ASSERT_TRUE(page.startsWith(QStringLiteral("  1 你 2 呢")));
    QTest::keyClicks(pinyin, QStringLiteral("1"));
    EXPECT_EQ(messages.last(), QStringLiteral("Sorry, that character is already done, choose another"));
    EXPECT_EQ(ChosenCharCode(), 0);
    EXPECT_EQ(recorder->recorder().character(), std::optional<std::int16_t>(20154));
    EXPECT_EQ(recorder->recorder().strokeData(), QStringLiteral("#1PR:10,10;"));
    EXPECT_EQ(recorder->windowTitle(), QStringLiteral("20154"));
    ASSERT_TRUE(picker);
    EXPECT_TRUE(picker->isVisible());
    EXPECT_EQ(candidateLine->text(), page);
    EXPECT_EQ(pinyin->text(), QStringLiteral("ni"));
    EXPECT_TRUE(output->toPlainText().isEmpty());

    // Another digit chooses again from the same page: 呢 is free and handed over, and the
    // strokes recorded for the old glyph go with it.
    QTest::keyClicks(pinyin, QStringLiteral("2"));
    EXPECT_EQ(ChosenCharCode(), 21602);
    EXPECT_EQ(recorder->recorder().character(), std::optional<std::int16_t>(21602));
    EXPECT_TRUE(recorder->recorder().strokeData().isEmpty());
    EXPECT_EQ(recorder->windowTitle(), QStringLiteral("21602"));
    EXPECT_EQ(control<QLabel>(*recorder, "Label1")->text(), QStringLiteral("Translation =particle"));
    EXPECT_TRUE(control<QPushButton>(*recorder, "Command3")->isEnabled());
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(picker); // the picker closed

    // An upload now writes the picked character's row.
    recordStroke(recorder, "Option1(3)", QPointF(16, 32));
    click(recorder, "Command2");
    click(recorder, "Command5");
    EXPECT_EQ(messages.last(), QStringLiteral("Your animations have ben delivered"));
    EXPECT_EQ(serverCount(QStringLiteral("SELECT count(*) FROM chinese WHERE nummer=21602 AND strokes <> ''")), 1);
    EXPECT_EQ(serverCount(QStringLiteral("SELECT count(*) FROM chinese WHERE strokes <> '' AND strokes <> 'done'")), 1);
}

TEST_F(CharacterPickerTest, KeysBeyondTheCandidatesChooseNothing)
{
    // A syllable whose candidates fill less than one page.
    QString syllable;
    int count = 0;
    for (const char *s : {"ou", "nu:", "ang", "en", "o", "ei", "a"}) {
        const SyllableIndexEntry range = FindSyllableRange(QString::fromLatin1(s));
        count = range.first < 0 ? 0 : range.last - range.first + 1;
        if (count > 0 && count < 10) {
            syllable = QString::fromLatin1(s);
            break;
        }
    }
    ASSERT_FALSE(syllable.isEmpty());
    QPointer<CharacterPickerWindow> picker = openPicker();
    auto *pinyin = control<QLineEdit>(*picker, "TextBox2");
    auto *candidateLine = control<QLabel>(*picker, "Label2");
    auto *output = control<QPlainTextEdit>(*picker, "TextBox3");
    QTest::keyClicks(pinyin, syllable);
    const QString page = candidateLine->text();
    const int before = static_cast<int>(messages.messages.size());
    QTest::keyClicks(pinyin, QString::number((count + 1) % 10));
    EXPECT_EQ(messages.messages.size(), before); // no request, no message
    EXPECT_EQ(ChosenCharCode(), 0);
    EXPECT_EQ(recorder->recorder().character(), std::optional<std::int16_t>(20154));
    EXPECT_EQ(candidateLine->text(), page);
    EXPECT_EQ(pinyin->text(), syllable);
    // A digit typed into the empty box is a full-width sign for the output box only.
    pinyin->clear();
    QTest::keyClicks(pinyin, QStringLiteral("3"));
    EXPECT_EQ(output->toPlainText(), QStringLiteral("３"));
    EXPECT_EQ(ChosenCharCode(), 0);
    EXPECT_EQ(recorder->recorder().character(), std::optional<std::int16_t>(20154));
    picker->close();
}

TEST_F(CharacterPickerTest, AListHandOverEmptiesThePickersLine)
{
    QPointer<CharacterPickerWindow> picker = openPicker();
    auto *pinyin = control<QLineEdit>(*picker, "TextBox2");
    auto *candidateLine = control<QLabel>(*picker, "Label2");
    QTest::keyClicks(pinyin, QStringLiteral("ni"));
    ASSERT_FALSE(candidateLine->text().isEmpty());
    shared().CurrentList = QStringLiteral("List1");
    QPointer<MissingStrokesListWindow> list = new MissingStrokesListWindow;
    list->show();
    // 以 is free on the service, which knows no meaning for it: it is handed over and claimed, and
    // nothing of the claimed 人 stays on show.
    ASSERT_TRUE(serverSql(QStringLiteral("INSERT INTO chinese (chineseid, nummer, summa) VALUES (9, 20197, 4)")).ok);
    ASSERT_EQ(control<QLabel>(*recorder, "Label1")->text(), QStringLiteral("Translation =person"));
    control<HtmlView>(*list, "Browser")->setHtml(QString(), StrokeListPages::folder() + QStringLiteral("/20197.html"));
    EXPECT_EQ(recorder->recorder().character(), std::optional<std::int16_t>(20197));
    EXPECT_EQ(recorder->windowTitle(), QStringLiteral("20197"));
    EXPECT_TRUE(control<QLabel>(*recorder, "Label1")->text().isEmpty());
    EXPECT_TRUE(control<QLabel>(*recorder, "Radicals(0)")->text().isEmpty());
    ASSERT_TRUE(picker);
    EXPECT_TRUE(candidateLine->text().isEmpty());
    EXPECT_TRUE(pinyin->text().isEmpty());
    EXPECT_EQ(ChosenCharCode(), 20197); // emptying the box keeps the list's choice
    EXPECT_EQ(serverCount(QStringLiteral("SELECT count(*) FROM chinese WHERE nummer = 20197 AND claimant IS NOT NULL")), 1);
    picker->close();
    delete list;
}

} // namespace
