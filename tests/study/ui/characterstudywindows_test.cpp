// The character study and radical study windows, offscreen.

#include "common/compoundsviewer.h"
#include "common/speechcomponent.h"
#include "common/ui/htmlview.h"
#include "common/ui/windowregistry.h"
#include "control.h"
#include "input/ui/compoundsviewerwindow.h"
#include "platform/fakespeechengine.h"
#include "referencedata.h"
#include "strokes/strokeorderpage.h"
#include "study/ui/characterstudywindow.h"
#include "study/ui/radicalstudywindow.h"
#include "study/ui/studywindows.h"
#include "study_fixture.h"
#include "windowshot.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>

#include "hyperlink.h"

using namespace brivola;
using namespace brivola::test;

namespace {
// Gives the tests a list with the one word 学习, which makes two cards, and reference rows for the
// characters, a radical and two compounds. The tests go on from there with what the windows show
// for 学 first and 习 second.
class CharacterStudyWindowsTest : public StudyFixture {
protected:
    void SetUp() override
    {
        StudyFixture::SetUp();
        ASSERT_TRUE(data.create());
        // 39.5 means radical 39 with 5 strokes besides it; the 8 is the stroke count of the whole
        // character. The card test reads these back as 子, 5 and 8. The &H5B78 links 学 to its
        // traditional form 學.
        ASSERT_TRUE(data.addCharacter({23398, "&H5B66", {}, "&H5B78", "39.5", 8, {"xue2"}, {"learn", "study"},
                                       "<applet code=x></applet>"}));
        // Radical 5 gets no row of its own, so this card also covers a radical that can't be
        // looked up.
        ASSERT_TRUE(data.addCharacter({20064, "&H4E60", {}, "&H7FD2", "5.2", 3, {"xi2"}, {"practise"}}));
        // 學 has neither pinyin nor a meaning here, which gives the radical window a character line
        // without a translation.
        ASSERT_TRUE(data.addCharacter({23416, "&H5B78", "&H5B66", {}, "39.13", 16}));
        ASSERT_TRUE(data.addRadical(39, 23376, QStringLiteral("child")));
        // Both compounds are stored with the traditional 學 (&H5B78), while the card shows 学. They
        // can be found for the card just by way of the traditional code in its row.
        ASSERT_TRUE(data.addWord(1, "&H5B78&H7FD2", "xue2 xi2", {"to learn"}));
        ASSERT_TRUE(data.addWord(2, "&H5B78&H751F", "xue2 sheng5", {"student"}));
        addList(QStringLiteral("Words1"));
        addRow(QStringLiteral("Words1"), {.chinese = codes(QStringLiteral("学习")), .pinyin = QStringLiteral("xuéxí"),
                                          .translations = QStringLiteral("to learn")});
        shared().CurrentList = QStringLiteral("Words1");
        // The test keeps its own pointer to the fake engine so that it can make the voice fail
        // later through initError.
        speech = std::make_shared<FakeSpeechEngine>();
        SpeechEngine::setShared(speech);
        registerStudyWindows();
        WindowRegistry::add(QString::fromLatin1(CompoundsViewerKey), [] { return new CompoundsViewerWindow; });
    }
    void TearDown() override
    {
        // The windows are closed first, while the speech engine, the hooks and the database that
        // they may still use on closing exist.
        WindowRegistry::closeAll();
        SpeechEngine::setShared(nullptr);
        SpeechComponent::resetFailureReport();
        StudyFixture::TearDown();
    }

    ReferenceData data;
    std::shared_ptr<FakeSpeechEngine> speech;
};
} // namespace

TEST_F(CharacterStudyWindowsTest, CardsShowTheCharactersOfTheList)
{
    auto *cards = qobject_cast<CharacterStudyWindow *>(WindowRegistry::show(QStringLiteral("Studylist")));
    ASSERT_NE(cards, nullptr);
    EXPECT_EQ(cards->windowTitle(), QStringLiteral("Study characters"));
    EXPECT_EQ(control<QLineEdit>(*cards, "txtChinese")->text(), QStringLiteral("学"));
    // The stored tone digit becomes a combining mark after the vowel: xue2 turns into xue followed
    // by U+0301.
    EXPECT_EQ(control<QLineEdit>(*cards, "txtPinyin")->text(), QStringLiteral("xue\u0301")); // stored "xue2"
    EXPECT_EQ(control<QTextEdit>(*cards, "txtTranslation")->toPlainText(), QStringLiteral("learn , study , "));
    EXPECT_EQ(control<QLineEdit>(*cards, "txtRad1")->text(), QStringLiteral("子"));
    EXPECT_EQ(control<QLineEdit>(*cards, "txtradtext")->text(), QStringLiteral("child"));
    EXPECT_EQ(control<QLineEdit>(*cards, "Txtstrokes")->text(), QStringLiteral("8"));
    EXPECT_EQ(control<QLineEdit>(*cards, "txtrest")->text(), QStringLiteral("5"));
    // The page is named after the decimal code of the character, 23398 for 学.
    EXPECT_TRUE(control<HtmlView>(*cards, "Browser")->location().endsWith(QStringLiteral("html/23398.html")));
    EXPECT_TRUE(control<QRadioButton>(*cards, "RVersion0")->isChecked());
    shot(cards, QStringLiteral("characterstudywindow"));

    control<QPushButton>(*cards, "cmd6")->click();
    EXPECT_EQ(control<QLineEdit>(*cards, "txtChinese")->text(), QStringLiteral("习"));
    EXPECT_EQ(control<QLineEdit>(*cards, "txtRad1")->text(), QString()); // radical 5 has no row
    EXPECT_EQ(control<QLabel>(*cards, "status")->text(), QStringLiteral("Card 2 of 2"));

    // The stroke link writes the pop-up's page for the card's character.
    QFile::remove(StrokeOrderPage::path());
    // The page was deleted just above, so if it exists after this call, this call wrote it.
    cards->showStrokeOrder();
    EXPECT_TRUE(QFile::exists(StrokeOrderPage::path()));

    // Closing has to clear away the page of the card on show, which is 习 with code 20064.
    cards->close();
    EXPECT_FALSE(QFile::exists(CharacterCards::pagePath(20064)));
}

TEST_F(CharacterStudyWindowsTest, ViewCompoundsListsTheWordsOfTheCardOnShow)
{
    auto *cards = qobject_cast<CharacterStudyWindow *>(WindowRegistry::show(QStringLiteral("Studylist")));
    ASSERT_NE(cards, nullptr);
    control<QPushButton>(*cards, "CMD5")->click();
    // The viewer is fetched with get, which does not show it, so the visibility check below proves
    // that the click did.
    auto *viewer = qobject_cast<CompoundsViewerWindow *>(WindowRegistry::get(QString::fromLatin1(CompoundsViewerKey)));
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    // Each word is one line followed by an empty one. Tone 5 is the neutral tone and gets no mark,
    // so sheng5 comes out as plain sheng.
    EXPECT_EQ(control<QTextEdit>(*viewer, "txtChinese")->toPlainText(),
              QStringLiteral("學習 | xue\u0301 xi\u0301 | to learn\n\n學生 | xue\u0301 sheng | student\n\n"));
    shot(viewer, QStringLiteral("compoundsviewer"));
}

TEST_F(CharacterStudyWindowsTest, ViewCompoundsDoesNothingPastTheLastCardOrAfterAnOrderChange)
{
    auto *cards = qobject_cast<CharacterStudyWindow *>(WindowRegistry::show(QStringLiteral("Studylist")));
    ASSERT_NE(cards, nullptr);
    auto *next = control<QPushButton>(*cards, "cmd6");
    auto *compounds = control<QPushButton>(*cards, "CMD5");
    const QString viewerKey = QString::fromLatin1(CompoundsViewerKey);
    // WindowRegistry::get hands over a window even if nothing has shown it yet, so a pointer that
    // isn't null says nothing; isVisible decides.
    auto viewerShown = [&] {
        QWidget *viewer = WindowRegistry::get(viewerKey);
        return viewer && viewer->isVisible();
    };
    next->click();
    // The list has two cards, so the second click runs off the end. The text of the last card
    // stays in the box although there is no current card, and that is why the compounds button
    // must not go by the text.
    next->click(); // past the last card: 习 stays on show
    EXPECT_EQ(control<QLineEdit>(*cards, "txtChinese")->text(), QStringLiteral("习"));
    compounds->click();
    EXPECT_FALSE(viewerShown());

    control<QRadioButton>(*cards, "RVersion1")->click(); // a new order: no card of it shown yet
    compounds->click();
    EXPECT_FALSE(viewerShown());
    // This brings up the first card of the new order, and from here on the compounds button has a
    // character to work with again.
    next->click();
    compounds->click();
    EXPECT_TRUE(viewerShown());
}

TEST_F(CharacterStudyWindowsTest, AnEmptyListAndAVoiceFailureLeaveTheWindowUsable)
{
    // The list is emptied before the window opens, so the window never has a card to show.
    ASSERT_TRUE(db.exec(QStringLiteral("DELETE FROM Words1")));
    speech->initError = QStringLiteral("no voice");
    auto *cards = qobject_cast<CharacterStudyWindow *>(WindowRegistry::show(QStringLiteral("Studylist")));
    ASSERT_NE(cards, nullptr);
    EXPECT_EQ(control<QLineEdit>(*cards, "txtChinese")->text(), QString());
    EXPECT_EQ(control<QLabel>(*cards, "status")->text(), QString::fromLatin1(CharacterStudyTexts::NoCards));
    // Each of these calls runs without a current card, and listen also meets an engine that fails
    // to start. Changing the order and going on once more must not bring up a card either.
    cards->next();
    cards->viewCompounds();
    cards->listen();
    control<QRadioButton>(*cards, "RVersion1")->click();
    cards->next();
    EXPECT_EQ(control<QLineEdit>(*cards, "txtChinese")->text(), QString());
    EXPECT_TRUE(cards->isVisible());
}

TEST_F(CharacterStudyWindowsTest, RadicalStudyPagesThroughTheRadicals)
{
    // The radical from SetUp is replaced by two complete rows, so that there is a first and a last
    // one to page between.
    ASSERT_TRUE(db.exec(QStringLiteral("DELETE FROM radicallist")));
    ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO radicallist (id, radical, radicalcode, radicalpinyin, radicalmeaning) "
                                       "VALUES (39, 23376, '&H5B50', 'zi3', 'child'), (40, 23424, '&H5B80', 'mian2', 'roof')")));
    // 子 is its own radical, hence 39.0: no strokes besides the radical.
    ASSERT_TRUE(data.addCharacter({23376, "&H5B50", {}, {}, "39.0", 3, {}, {"Child"}}));
    auto *radicals = qobject_cast<RadicalStudyWindow *>(WindowRegistry::show(QStringLiteral("mnuradicals")));
    ASSERT_NE(radicals, nullptr);
    EXPECT_EQ(radicals->windowTitle(), QStringLiteral("Study Radicals"));
    EXPECT_EQ(control<QLineEdit>(*radicals, "txtChinese")->text(), QStringLiteral("子"));
    EXPECT_EQ(control<QLineEdit>(*radicals, "txtPinyin")->text(), QStringLiteral("zi\u030C"));
    EXPECT_EQ(control<QLineEdit>(*radicals, "TxtradNr")->text(), QStringLiteral("39"));
    // The characters of radical 39 come with 0, 5 and 13 further strokes. Compared as text, 39.13
    // would sort before 39.5 and put 學 ahead of 学. 學 has no meaning, so its line has no tab.
    EXPECT_EQ(control<QTextEdit>(*radicals, "TxtChar")->toPlainText(), QStringLiteral("子\tchild\n学\tlearn\n學\n"));
    // There is nothing before the first radical, so the button back is disabled here, just as cmd6
    // is at the last one.
    EXPECT_FALSE(control<QPushButton>(*radicals, "CMD5")->isEnabled());
    shot(radicals, QStringLiteral("radicalstudywindow"));
    control<QPushButton>(*radicals, "cmd6")->click();
    EXPECT_EQ(control<QLineEdit>(*radicals, "txtChinese")->text(), QStringLiteral("宀"));
    // No character row in this test belongs to radical 40, and the number box is empty for it.
    EXPECT_EQ(control<QLineEdit>(*radicals, "TxtradNr")->text(), QString());
    EXPECT_FALSE(control<QPushButton>(*radicals, "cmd6")->isEnabled());
    // A click on a disabled button does nothing in Qt, so the return to 子 also shows that the
    // button was enabled again.
    control<QPushButton>(*radicals, "CMD5")->click();
    EXPECT_EQ(control<QLineEdit>(*radicals, "txtChinese")->text(), QStringLiteral("子"));
}

TEST_F(CharacterStudyWindowsTest, LargeCharactersFitTheirBoxes)
{
    // A box lower than its font's line cuts the top off a large character.
    for (const char *name : {"Studylist", "mnuradicals"}) {
        QWidget *window = WindowRegistry::show(QString::fromLatin1(name));
        ASSERT_NE(window, nullptr) << name;
        for (QLineEdit *box : window->findChildren<QLineEdit *>()) {
            // Boxes that the window itself hides are left out, since their height is never seen.
            if (box->isVisibleTo(window)) {
                // The size hint follows from the font of the box, so it grows with the large
                // characters while a fixed height does not.
                EXPECT_GE(box->height(), box->sizeHint().height()) << name << " " << box->objectName().toStdString();
            }
        }
    }
}
