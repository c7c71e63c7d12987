// Character study cards: the cards of a list, what a card shows, its page and the two orders.

#include "common/charcodelist.h"
#include "platform/programfolder.h"
#include "platform/randomsource.h"
#include "referencedata.h"
#include "study/characterstudy.h"
#include "study_fixture.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace brivola;

namespace {

// Checks character study against a list table and small reference tables, with a front end that
// records calls instead of drawing. CharacterCards turns a list into 16-bit codes and a code into
// a card; CharacterStudy steps through the codes and hands the front end a card, its page path and
// a status line. open() shows the first card and next() moves on, while setRandomOrder() starts a
// new round whose first card waits for next(). The page file belongs to the current card and is
// removed when the study moves on or closes.
class RecordingCards : public CharacterStudyFrontEnd {
public:
    void showCard(const CharacterCard &card, const QString &pagePath) override
    {
        shown << card.character;
        pages << pagePath;
    }
    void showStatus(const QString &text) override { status = text; }
    // Both lists grow by one in each showCard call, so equal indexes belong together. The status
    // below keeps just the latest text.
    QStringList shown, pages;
    QString status;
};

class CharacterStudyTest : public test::StudyFixture {
protected:
    void SetUp() override
    {
        StudyFixture::SetUp();
        ASSERT_TRUE(data.create());
        // "9.5" is radical 9 plus 5 further strokes, beside the total of 7. Of the two readings,
        // the card shows the first.
        test::CharacterRow ni{20320, "&H4F60", {}, {}, "9.5", 7, {"ni3", "ni2"}, {"you", "thou"}, "<applet code=x></applet>"};
        test::CharacterRow hao{22909, "&H597D", {}, {}, "38.3", 6, {"hao3"}, {"good"}};
        // Radical 999 has no row below and the meanings are empty, so this card has strokes but
        // neither radical nor meaning.
        test::CharacterRow men{20204, "&H4EEC", {}, {}, "999.3", 5, {"men5"}, {}};
        for (const auto &r : {ni, hao, men})
            ASSERT_TRUE(data.addCharacter(r));
        // 20154 is 人 and 20155 its other form 亻. The second radical is stored without another
        // form.
        ASSERT_TRUE(data.addRadical(9, 20154, QStringLiteral("man"), 20155));
        ASSERT_TRUE(data.addRadical(38, 22899, QStringLiteral("woman")));
        addList(QStringLiteral("Words"));
    }

    // No value means the list could not be read. Codes are signed 16-bit numbers, so a character
    // above 32767 would be negative; those used here lie below that.
    std::optional<QList<std::int16_t>> cards(const QString &list = QStringLiteral("Words"))
    {
        return CharacterCards::cardCodes(db, list);
    }

    test::ReferenceData data;
    RecordingCards front;
};

TEST_F(CharacterStudyTest, EachCharacterOfTheListIsOneCardInListOrder)
{
    addRow(QStringLiteral("Words"), {test::codes(QStringLiteral("你好"))});
    addRow(QStringLiteral("Words"), {test::codes(QStringLiteral("你们"))});
    // &H597D is 22909, which is already in the list; &H5B66 is 23398 and adds a card.
    addRow(QStringLiteral("Words"), {QStringLiteral("&H597D:&H5B66:")}); // the finder's form
    addRow(QStringLiteral("Words"), {test::codes(QStringLiteral("，。 ！"))}); // punctuation: no cards
    addRow(QStringLiteral("Words"), {QString()});
    ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO Words (Chinese) VALUES (NULL)")));
    // Neither part gives a card: x is no number and 99999 does not fit in 16 bits.
    ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO Words (Chinese) VALUES ('x:99999:')")));
    const auto codes = cards();
    ASSERT_TRUE(codes);
    // Codes stand in order of first appearance. The second 你 and the second 好 are dropped, so
    // seven rows give four cards.
    EXPECT_EQ(*codes, (QList<std::int16_t>{20320, 22909, 20204, 23398}));

    QString error;
    EXPECT_FALSE(CharacterCards::cardCodes(db, QStringLiteral("Missing"), &error));
    EXPECT_FALSE(error.isEmpty());
    // A name carrying SQL must be refused as a list name; the next check shows that the table is
    // still there.
    EXPECT_FALSE(CharacterCards::cardCodes(db, QStringLiteral("Words; DROP TABLE Words"), &error));
    EXPECT_TRUE(db.tableExists(QStringLiteral("Words")));
}

TEST_F(CharacterStudyTest, ACardShowsReadingMeaningsStrokesAndRadical)
{
    const CharacterCard ni = CharacterCards::lookUp(data.characters, data.radicals, 20320);
    EXPECT_TRUE(ni.known);
    EXPECT_EQ(ni.character, QStringLiteral("你"));
    // The mark is a separate combining character after the i, so a precomposed letter would not
    // compare equal.
    EXPECT_EQ(ni.pinyin, QStringLiteral("ni\u030C")); // the stored "ni3" with its tone mark
    // The separator follows each meaning, the last one included.
    EXPECT_EQ(ni.meanings, QStringLiteral("you , thou , "));
    EXPECT_EQ(ni.strokes, QStringLiteral("7"));
    EXPECT_EQ(ni.additionalStrokes, QStringLiteral("5"));
    EXPECT_EQ(ni.radical, QStringLiteral("人"));
    EXPECT_EQ(ni.altForm1, QStringLiteral("亻"));
    EXPECT_EQ(ni.altForm2, QString()); // Null
    EXPECT_EQ(ni.radicalMeaning, QStringLiteral("man"));
    EXPECT_EQ(ni.radicalNumber, QStringLiteral("9"));

    // A radical number without a row: strokes, no radical.
    const CharacterCard men = CharacterCards::lookUp(data.characters, data.radicals, 20204);
    EXPECT_EQ(men.strokes, QStringLiteral("5"));
    EXPECT_EQ(men.meanings, QString());
    // Joining the fields lets one comparison prove that all three are empty.
    EXPECT_EQ(men.radical + men.radicalNumber + men.radicalMeaning, QString());
    // Not in the character database: the character alone.
    const CharacterCard missing = CharacterCards::lookUp(data.characters, data.radicals, 23398);
    EXPECT_FALSE(missing.known);
    EXPECT_EQ(missing.character, QStringLiteral("学"));
    EXPECT_EQ(missing.pinyin + missing.meanings + missing.strokes + missing.radical, QString());
    // The page still has its opening tags, but nothing follows them because there is no stored
    // animation.
    EXPECT_TRUE(CharacterCards::pageText(missing).endsWith(QStringLiteral("<body bgcolor=gray><font size =+3>")));
}

TEST_F(CharacterStudyTest, CardsPageThroughWithOnePageInTheHtmlFolder)
{
    // 学 has no row in the reference data, so the fourth card is an unknown character.
    addRow(QStringLiteral("Words"), {test::codes(QStringLiteral("你好们学"))});
    QDir html(QDir(ProgramFolder::path()).filePath(QStringLiteral("html")));
    ASSERT_FALSE(html.exists()); // made when the first page is written
    CharacterStudy study(front, RandomSource::instance());
    study.open(db, data.characters, data.radicals, QStringLiteral("Words"));
    EXPECT_EQ(front.shown, QStringList{QStringLiteral("你")});
    ASSERT_TRUE(html.exists());
    EXPECT_EQ(front.pages.last(), html.filePath(QStringLiteral("20320.html")));
    QFile page(front.pages.last());
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QByteArray bytes = page.readAll();
    // FF FE is the byte-order mark of little-endian UTF-16. The next check skips these two bytes
    // and halves the rest to get the number of 16-bit units.
    EXPECT_TRUE(bytes.startsWith("\xFF\xFE"));
    EXPECT_TRUE(QString::fromUtf16(reinterpret_cast<const char16_t *>(bytes.constData() + 2), (bytes.size() - 2) / 2)
                    .endsWith(QStringLiteral("<font size =+3><applet code=x></applet>")));
    EXPECT_EQ(front.status, QStringLiteral("Card 1 of 4"));
    ASSERT_TRUE(study.cardCharacter());
    EXPECT_EQ(*study.cardCharacter(), 20320);

    QFile other(html.filePath(QStringLiteral("list_Words.html"))); // another window's page stays
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.close();
    study.next();
    study.next();
    study.next();
    EXPECT_EQ(front.shown, (QStringList{"你", "好", "们", "学"}));
    // For an unknown character this text takes the place of "Card 4 of 4".
    EXPECT_EQ(front.status, QStringLiteral("学 is not in the character database."));
    // Three steps have removed the pages of 20320, 22909 and 20204, leaving the current one and
    // the foreign file.
    EXPECT_EQ(html.entryList({QStringLiteral("*.html")}, QDir::Files),
              (QStringList{QStringLiteral("23398.html"), QStringLiteral("list_Words.html")}));
    EXPECT_EQ(*study.cardCharacter(), 23398);
    study.next(); // past the last card: the last card stays, but "View compounds" has no card
    EXPECT_EQ(front.shown.size(), 4);
    EXPECT_EQ(front.status, QString::fromLatin1(CharacterStudyTexts::AfterLast));
    EXPECT_FALSE(study.cardCharacter());
    // Stepping past the end again changes nothing. shown() still gives the last card while
    // cardCharacter() is empty, so the two must not be swapped.
    study.next();
    EXPECT_FALSE(study.cardCharacter());
    ASSERT_TRUE(study.shown());
    EXPECT_EQ(study.shown()->number, 23398);

    // List order was already in use, yet the call still starts a new round.
    study.setRandomOrder(false); // the next Next starts again
    study.next();
    EXPECT_EQ(front.shown.last(), QStringLiteral("你"));
    EXPECT_EQ(*study.cardCharacter(), 20320);
    // A new choice of order: no card of it shown yet.
    study.setRandomOrder(true);
    EXPECT_FALSE(study.cardCharacter());
    study.next();
    ASSERT_TRUE(study.cardCharacter());
    // The order is random here, so the code is compared with what the front end got. fromSigned16
    // makes the value unsigned again for QChar.
    EXPECT_EQ(QString(QChar(fromSigned16(*study.cardCharacter()))), front.shown.last());
    study.setRandomOrder(false);
    EXPECT_FALSE(study.cardCharacter());
    study.close();
    EXPECT_EQ(html.entryList({QStringLiteral("*.html")}, QDir::Files), QStringList{QStringLiteral("list_Words.html")});
}

TEST_F(CharacterStudyTest, RandomOrderShowsEveryCardOnce)
{
    addRow(QStringLiteral("Words"), {test::codes(QStringLiteral("你好们学"))});
    // Fixed draws make the order repeatable. Of four slots, 0.9 falls in the last (3.6) and 0.1 in
    // the first (0.4), which fits the note at the final check.
    SequenceRandom random({0.9, 0.9, 0.1, 0.6, 0.3});
    CharacterStudy study(front, random);
    study.open(db, data.characters, data.radicals, QStringLiteral("Words"));
    study.setRandomOrder(true);
    // open() has already shown a card, so the record is emptied to count just the random round.
    front.shown.clear();
    for (int i = 0; i < 4; ++i)
        study.next();
    // Four steps whose sorted result equals the sorted list prove that no card is repeated or left
    // out.
    QStringList sorted = front.shown;
    sorted.sort();
    QStringList all{QStringLiteral("你"), QStringLiteral("好"), QStringLiteral("们"), QStringLiteral("学")};
    all.sort();
    EXPECT_EQ(sorted, all);
    EXPECT_EQ(front.shown.first(), QStringLiteral("好")); // 你 drew the last slot, 好 the first
}

TEST_F(CharacterStudyTest, AnEmptyListHasNoCards)
{
    // The empty string leaves the table without rows; the punctuation gives a row that yields no
    // card.
    for (const QString &word : {QString(), test::codes(QStringLiteral("，。"))}) {
        ASSERT_TRUE(db.exec(QStringLiteral("DELETE FROM Words")));
        if (!word.isEmpty())
            addRow(QStringLiteral("Words"), {word});
        CharacterStudy study(front, RandomSource::instance());
        study.open(db, data.characters, data.radicals, QStringLiteral("Words"));
        // Neither stepping nor a change of order may show a card or fail when there is none, and
        // the status must still say so at the end.
        study.next();
        study.setRandomOrder(true);
        study.next();
        EXPECT_TRUE(front.shown.isEmpty());
        EXPECT_FALSE(study.cardCharacter());
        EXPECT_EQ(front.status, QString::fromLatin1(CharacterStudyTexts::NoCards));
    }
}

} // namespace
