// Dialogue lines: saving and replacing them, and how the reader shows, steps and highlights them.

#include "common/worddatabase.h"
#include "input/wordstore.h"
#include "texts/dialoguereader.h"
#include "texts/dialoguestore.h"
#include "testenv.h"

#include <gtest/gtest.h>

using namespace brivola;

namespace {

// Tests run against an open word database to which a dialogue table named Talk has been added.
// They start from a valid line() and change what they want refused.
class DialogueStoreTest : public test::TestEnv {
protected:
    void SetUp() override
    {
        TestEnv::SetUp();
        ASSERT_TRUE(WordDatabase::open(db));
        ASSERT_TRUE(db.exec(WordDatabase::createStatement(QStringLiteral("Talk"), ListKind::Dialogue)));
    }
    void TearDown() override
    {
        // The database is closed before the base tear-down, the reverse of SetUp, where it is
        // opened after the base set-up.
        db.close();
        TestEnv::TearDown();
    }
    // With at least one code and a whole number as person, the result is a line that save()
    // accepts for Talk. The person is text because save() itself has to parse it.
    DialogueLineToSave line(QStringList codes, QString person = QStringLiteral("1"))
    {
        DialogueLineToSave l;
        l.list = QStringLiteral("Talk");
        l.codes = std::move(codes);
        // The caron is a separate combining character after the i, so reading it back shows that
        // the text is stored without being composed.
        l.pinyin = QStringLiteral("ni\u030C");
        l.translations = QStringLiteral("you");
        l.person = std::move(person);
        return l;
    }
    Database db;
};

TEST_F(DialogueStoreTest, SavedLinesComeBackInOrderWithTheirSpeakers)
{
    DialogueStore store(db);
    // The spaces around the 2 must not cause a refusal; the row below reads back as person 2.
    auto r = store.save(line({QStringLiteral("20320"), QStringLiteral("22909")}, QStringLiteral(" 2 ")));
    ASSERT_TRUE(r.saved) << r.message.toStdString();
    // Every code is followed by a colon, the last one included, so two codes give two colons.
    EXPECT_EQ(r.codeList, QStringLiteral("20320:22909:"));
    // This is a free function outside the store, so it is checked while the first line is still
    // the latest one saved.
    EXPECT_EQ(LastSavedCodes(), QStringLiteral("20320:22909:"));
    ASSERT_TRUE(store.save(line({QStringLiteral("20013")})).saved);
    const auto rows = store.lines(QStringLiteral("Talk"));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].chinese.toString(), QStringLiteral("20320:22909:"));
    EXPECT_EQ(rows[0].person.toInt(), 2);
    EXPECT_EQ(rows[0].pinyin, QStringLiteral("ni\u030C"));
    EXPECT_EQ(rows[1].chinese.toString(), QStringLiteral("20013:"));
    // Rising IDs show that the rows come back in the order they were saved.
    EXPECT_LT(rows[0].id, rows[1].id);
}

// Each case spoils one thing in an otherwise valid line, so the expected message does not depend
// on the order in which save() checks its input.
TEST_F(DialogueStoreTest, RefusedSavesWriteNothingAndSayWhy)
{
    DialogueStore store(db);
    struct Case {
        DialogueLineToSave line;
        QString message;
    };
    DialogueLineToSave noList = line({QStringLiteral("20013")});
    noList.list = QStringLiteral("Missing");
    DialogueLineToSave studyList = line({QStringLiteral("20013")});
    studyList.list = QStringLiteral("List1");
    // SQL cannot bind a table name as a parameter, so a name that carries further SQL has to be
    // refused as no list. The check for Talk at the end belongs to this case.
    DialogueLineToSave injected = line({QStringLiteral("20013")});
    injected.list = QStringLiteral("Talk; DROP TABLE Talk");
    const Case cases[] = {
        {line({}), DialogueTexts::NoCharacters},
        {line({QStringLiteral("20013")}, QStringLiteral("two")), DialogueTexts::BadPerson},
        {line({QStringLiteral("20013")}, QString()), DialogueTexts::BadPerson},
        {line({QStringLiteral("20013")}, QStringLiteral("1.5")), DialogueTexts::BadPerson},
        {noList, DialogueTexts::NoList},
        {studyList, DialogueTexts::NoList},
        {injected, DialogueTexts::NoList},
    };
    for (const Case &c : cases) {
        const auto r = store.save(c.line);
        EXPECT_FALSE(r.saved);
        EXPECT_EQ(r.message, c.message);
    }
    EXPECT_TRUE(store.lines(QStringLiteral("Talk")).isEmpty());
    EXPECT_TRUE(db.tableExists(QStringLiteral("Talk")));
}

// Replacing a line is a delete plus an insert that must succeed or fail together. The trigger
// forces the insert to fail; once it is dropped, the same edit goes through.
TEST_F(DialogueStoreTest, EditedLineIsReplacedAndARefusedInsertKeepsTheOldRow)
{
    DialogueStore store(db);
    ASSERT_TRUE(store.save(line({QStringLiteral("20013")})).saved);
    const qint64 id = store.lines(QStringLiteral("Talk")).at(0).id;
    const auto loaded = store.row(QStringLiteral("Talk"), id);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->chinese.toString(), QStringLiteral("20013:"));
    // Talk holds a single row here, so an ID seven higher matches nothing and the result must be
    // empty.
    EXPECT_FALSE(store.row(QStringLiteral("Talk"), id + 7));

    // The insert is refused by the database: the delete is rolled back with it.
    ASSERT_TRUE(db.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON Talk BEGIN SELECT RAISE(ABORT, 'no'); END")));
    auto edit = line({QStringLiteral("22909")}, QStringLiteral("3"));
    // Setting replaceId turns the save into a replacement of that row.
    edit.replaceId = id;
    auto r = store.save(edit);
    EXPECT_FALSE(r.saved);
    // Just the beginning is compared, which leaves room for further text after the fixed message.
    EXPECT_TRUE(r.message.startsWith(DialogueTexts::NotSaved));
    auto rows = store.lines(QStringLiteral("Talk"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].id, id);

    ASSERT_TRUE(db.exec(QStringLiteral("DROP TRIGGER refuse")));
    ASSERT_TRUE(store.save(edit).saved);
    rows = store.lines(QStringLiteral("Talk"));
    ASSERT_EQ(rows.size(), 1);
    // The deleted row had the highest ID, which a plain SQLite integer key could hand out again.
    // The test demands a greater one, so an ID remembered from before the edit no longer finds a
    // line.
    EXPECT_GT(rows[0].id, id);
    EXPECT_EQ(rows[0].chinese.toString(), QStringLiteral("22909:"));
    EXPECT_EQ(rows[0].person.toInt(), 3);
}

TEST_F(DialogueStoreTest, ColumnsAreReadByNameWhateverTheirOrder)
{
    ASSERT_TRUE(db.exec(QStringLiteral("CREATE TABLE Shuffled (Person INTEGER, Translations TEXT, ID INTEGER PRIMARY KEY, "
                                       "Pinyin TEXT, Chinese TEXT)")));
    ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO Shuffled (Person, Translations, Pinyin, Chinese) VALUES (4, 't', 'p', NULL)")));
    const auto rows = DialogueStore(db).lines(QStringLiteral("Shuffled"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].person.toInt(), 4);
    EXPECT_EQ(rows[0].translations, QStringLiteral("t"));
    // NULL must arrive as an invalid QVariant, not as an empty string: DialogueLines::view gives
    // no cells for the first and one empty cell for the second.
    EXPECT_FALSE(rows[0].chinese.isValid());
}

TEST(DialogueLines, PiecesBecomeCellsAndSpokenText)
{
    struct Case {
        QVariant chinese;
        QStringList cells;
        QString spoken;
    };
    // The text is split at the colons, and the piece after the last colon counts too, hence the
    // empty final cell. Negative codes are signed 16-bit values: -27073 + 65536 = 38463, which is
    // 阿, and -244 gives 65292, the full-width comma. The code 65 stays as digits. An unreadable
    // piece such as abcd, or 99999, which exceeds 16 bits, keeps its cell but adds nothing to the
    // spoken text.
    const Case cases[] = {
        {QStringLiteral("20013:-27073:"), {QStringLiteral("中"), QStringLiteral("阿"), QString()}, QStringLiteral("中阿")},
        {QStringLiteral("-244:65:"), {QStringLiteral("，"), QStringLiteral("65"), QString()}, QStringLiteral("，65")},
        {QStringLiteral("&H4E2D:"), {QStringLiteral("中"), QString()}, QStringLiteral("中")},
        {QStringLiteral("20013:abcd:22909:"), {QStringLiteral("中"), QString(), QStringLiteral("好"), QString()}, QStringLiteral("中好")},
        {QStringLiteral("99999:"), {QString(), QString()}, QString()},
        {QString(), {QString()}, QString()},
        {QVariant(), {}, QString()},
    };
    for (const Case &c : cases) {
        const auto v = DialogueLines::view(c.chinese);
        EXPECT_EQ(v.cells, c.cells);
        EXPECT_EQ(v.spoken, c.spoken);
    }
}

TEST(DialogueLines, ALineLongerThanTheGridIsSpokenWhole)
{
    QString chinese;
    // Ninety codes make 91 pieces with the empty last one. The count must stay above GridCells, or
    // the cut would not be tested.
    for (int i = 0; i < 90; ++i)
        chinese += QStringLiteral("20013:");
    const auto v = DialogueLines::view(chinese);
    EXPECT_EQ(v.cells.size(), DialogueLineView::GridCells);
    EXPECT_EQ(v.spoken.size(), 90);
}

TEST(DialogueLines, OnlySpeakersOneToFourPoint)
{
    EXPECT_EQ(DialogueLines::speaker(1), 1);
    EXPECT_EQ(DialogueLines::speaker(QStringLiteral("4")), 4);
    // Zero, numbers past 4, a missing value and text that is no number all give an empty result,
    // not a default speaker.
    for (const QVariant &v : {QVariant(0), QVariant(5), QVariant(), QVariant(QStringLiteral("x")), QVariant(-1)})
        EXPECT_FALSE(DialogueLines::speaker(v));
}

// The results fit a position that lies between rows: next() returns the row after it and
// previous() the row before it, so changing direction repeats a row.
TEST(DialogueCursor, StepsLikeTheReaderButtons)
{
    // Three default rows are enough, because the cursor returns indexes and the test never looks
    // at the contents.
    DialogueCursor cursor(QList<DialogueRow>(3));
    EXPECT_EQ(cursor.next(), 0); // shown when the window opens
    EXPECT_EQ(cursor.next(), 1);
    EXPECT_EQ(cursor.previous(), 1); // Previous right after Next: the same line
    EXPECT_EQ(cursor.previous(), 0);
    EXPECT_EQ(cursor.previous(), 0); // on the first row it stays there
    EXPECT_EQ(cursor.next(), 0);
    EXPECT_EQ(cursor.next(), 1);
    EXPECT_EQ(cursor.next(), 2);
    EXPECT_FALSE(cursor.next()); // "That was the last"
    // Once next() has run past the last row, previous() has no answer either; beginning() leads
    // back to row 0.
    EXPECT_FALSE(cursor.previous());
    EXPECT_EQ(cursor.beginning(), 0);

    DialogueCursor empty;
    EXPECT_FALSE(empty.next());
    EXPECT_FALSE(empty.beginning());
    EXPECT_FALSE(empty.previous());
}

// A step lists the reached cell as red first, then as black the two cells before it and the cell
// that was red. Going from 1 to 5 therefore gives 4, 3 and 1. Cells below 0 are dropped and none
// is listed twice, so going from 0 to 1 lists 0 once.
TEST(SpokenHighlight, RedFollowsTheVoiceAndTurnsBlackBehindIt)
{
    using C = SpokenHighlight::Change;
    SpokenHighlight h;
    EXPECT_EQ(h.wordReached(0), (QList<C>{{0, true}}));
    EXPECT_EQ(h.wordReached(1), (QList<C>{{1, true}, {0, false}}));
    // A voice that reports words of several characters: the cell it left turns black too, so
    // one cell is red at a time, and none once the line is spoken.
    EXPECT_EQ(h.wordReached(5), (QList<C>{{5, true}, {4, false}, {3, false}, {1, false}}));
    // The end of the stream blackens the red cell but does not forget it, which is why the next
    // line's first word reports 5 as black again.
    EXPECT_EQ(h.streamEnded(), (QList<C>{{5, false}}));
    // The next line starts at its beginning again.
    EXPECT_EQ(h.wordReached(0), (QList<C>{{0, true}, {5, false}}));
    EXPECT_EQ(h.wordReached(5), (QList<C>{{5, true}, {4, false}, {3, false}, {0, false}}));
    // Positions outside the grid change nothing, so last() still gives 5 afterwards.
    EXPECT_TRUE(h.wordReached(85).isEmpty());
    EXPECT_TRUE(h.wordReached(-1).isEmpty());
    EXPECT_EQ(h.last(), 5);
}

} // namespace
