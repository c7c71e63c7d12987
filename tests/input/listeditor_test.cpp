// Copying rows between lists in the list editor.

#include "input/listeditor.h"
#include "input/wordstore.h"
#include "platform/clock.h"
#include "common/worddatabase.h"
#include "testenv.h"

#include <gtest/gtest.h>

using namespace brivola;

namespace {

// Runs ListEditor against a real database that is built anew for each test and read back with
// plain SQL, so that the stored rows are checked as well as the return values. The fixture opens
// the database, adds a list "Food" with three rows and leaves List1, which comes with the opened
// database, empty as the usual target of copies. The tests go from the names the editor offers
// through copying and deleting to saveEdits, where a save is kept whole or not at all. To show
// that, a failing save puts a valid edit before the bad one and then looks for the old value.
class ListEditorTest : public test::TestEnv {
protected:
    void SetUp() override
    {
        TestEnv::SetUp();
        // Copied rows take the current day as their test date, so the day is fixed here;
        // CopyWholeListStartsTheCopiesAfresh expects exactly 2026-05-06.
        Clock::setNow(QDateTime(QDate(2026, 5, 6), QTime(9, 0)));
        ASSERT_TRUE(WordDatabase::open(db));
        ASSERT_TRUE(db.exec(WordDatabase::createStatement(QStringLiteral("Food"), ListKind::Study)));
        // Creating the table does not register it: this row does, under "Mine", which is none of
        // the special categories whose lists the first test expects to be left out.
        ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO categories (categoryname, listname) VALUES ('Mine', 'Food')")));
        // Each string is the inside of a VALUES clause. The codes column holds the decimal UTF-16
        // value of a character followed by a colon: 你 is U+4F60, thus "20320:". Weights (2, 1, 5)
        // and categories (3, 4, 1) differ from row to row, so a value taken from the wrong row
        // shows. The insertion order also gives 你 the lowest ID, on which the tests rely when they
        // select MIN(ID).
        for (const char *row : {"'20320:', '你', 'ni3', 'you', 2, 3", "'22909:', '好', 'hao3', 'good', 1, 4",
                                "'20013:', '中', 'zhong1', 'middle', 5, 1"})
            ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO Food (Chinese, ChineseChars, Pinyin, Translations, Weight, Category) VALUES (%1)")
                                    .arg(QString::fromUtf8(row))));
    }
    void TearDown() override
    {
        // An empty time replaces the fixed one, so that 6 May 2026 does not stay set for a test
        // that runs later in the same process.
        Clock::setNow({});
        db.close();
        TestEnv::TearDown();
    }
    // A table name cannot be bound as a parameter, so it is quoted and joined into the statement.
    int count(const QString &t) { return db.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + quoteIdentifier(t)).toInt(); }
    Database db;
};

TEST_F(ListEditorTest, OffersStudyListsAndCompoundsButNotDialoguesTextsRadicalsOrMeasureWords)
{
    // Only names are registered here; no tables are created. "System" holds both a name that must
    // be hidden (Measure_words) and one that must be offered (List1_Compounds), so the category
    // alone cannot decide.
    ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO categories (categoryname, listname) VALUES "
                                       "('Dialogues', 'Talk'), ('texts', 'Story'), ('Radicals', 'Radicallist'), "
                                       "('System', 'Measure_words'), ('System', 'List1_Compounds'), ('Empty', '@')")));
    const QStringList names = ListEditor(db).listNames();
    EXPECT_TRUE(names.contains(QStringLiteral("List1")));
    EXPECT_TRUE(names.contains(QStringLiteral("Food")));
    EXPECT_TRUE(names.contains(QStringLiteral("List1_Compounds")));
    // PileCombinations has no row among those inserted above: it must stay hidden without this
    // test registering it.
    for (const char *hidden : {"Talk", "Story", "Radicallist", "Measure_words", "PileCombinations", "@"})
        EXPECT_FALSE(names.contains(QLatin1String(hidden))) << hidden;
}

TEST_F(ListEditorTest, CopyWholeListStartsTheCopiesAfresh)
{
    ListEditor editor(db);
    EXPECT_EQ(editor.copyWholeList(QStringLiteral("Food"), QStringLiteral("List1")), 3);
    // Ordered by ID, the first row of List1 is the copy of the first row of Food, so the values
    // below can be compared with those of 你.
    auto q = db.query(QStringLiteral("SELECT Chinese, ChineseChars, Pinyin, Translations, Weight, Category, Testdate, Correct, Wrong FROM List1 ORDER BY ID"));
    ASSERT_TRUE(q && q->next());
    EXPECT_EQ(q->value(0).toString(), QStringLiteral("20320:"));
    EXPECT_EQ(q->value(1).toString(), QStringLiteral("你"));
    EXPECT_EQ(q->value(3).toString(), QStringLiteral("you"));
    EXPECT_EQ(q->value(4).toInt(), 2);
    // The weight 2 travels with the word, but the category goes from 3 to 0 and the test date
    // becomes the fixed day: a copy does not inherit how far the original had been learnt.
    EXPECT_EQ(q->value(5).toInt(), 0);
    EXPECT_EQ(q->value(6).toString(), QStringLiteral("2026-05-06"));
    EXPECT_EQ(count(QStringLiteral("List1")), 3);
    // Into itself: a second copy of every row.
    EXPECT_EQ(editor.copyWholeList(QStringLiteral("Food"), QStringLiteral("Food")), 3);
    EXPECT_EQ(count(QStringLiteral("Food")), 6);
}

TEST_F(ListEditorTest, CopyRowsFromACompoundsTable)
{
    // This creates Food_Compounds, so it has to come before the INSERT. That statement spells the
    // characters column in lower case, while List1 is read with ChineseChars.
    WordStore(db).createCompoundsTable(QStringLiteral("Food"));
    ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO Food_Compounds (Chinese, Pinyin, Translations, Weight, chinesechars) "
                                       "VALUES ('20320:22909:', 'nihao ', 'hello', 2, '你好'), ('20013:', 'zhong', 'mid', 1, '中')")));
    const qint64 first = db.scalar(QStringLiteral("SELECT MIN(ID) FROM Food_Compounds")).toLongLong();
    // Two compounds are stored but only the ID of the first is passed. The result 1, and the
    // missing second row at the end, show that the other one stays behind.
    EXPECT_EQ(ListEditor(db).copyRows(QStringLiteral("Food_Compounds"), QStringLiteral("List1"), {first}), 1);
    auto q = db.query(QStringLiteral("SELECT Chinese, ChineseChars, Pinyin, Translations, Weight FROM List1"));
    ASSERT_TRUE(q && q->next());
    EXPECT_EQ(q->value(0).toString(), QStringLiteral("20320:22909:"));
    EXPECT_EQ(q->value(1).toString(), QStringLiteral("你好"));
    // The blank at the end of the reading is part of the stored value and must survive the copy.
    EXPECT_EQ(q->value(2).toString(), QStringLiteral("nihao "));
    EXPECT_EQ(q->value(4).toInt(), 2);
    EXPECT_FALSE(q->next());
}

TEST_F(ListEditorTest, RefusesNamesItDoesNotOffer)
{
    ListEditor editor(db);
    // "categories" is an existing table, so being in the database is not enough: a name must be
    // one the editor offers. The refusal is -1, which cannot be mistaken for a number of copied
    // rows.
    EXPECT_EQ(editor.copyWholeList(QStringLiteral("Food"), QStringLiteral("categories")), -1);
    EXPECT_EQ(editor.copyWholeList(QStringLiteral("Food; DROP TABLE List1"), QStringLiteral("List1")), -1);
    EXPECT_EQ(editor.copyWholeList(QStringLiteral("Nowhere"), QStringLiteral("List1")), -1);
    EXPECT_FALSE(editor.deleteRow(QStringLiteral("categories"), 1));
    // Two of the refused copies had List1 as their target; it still exists and is still empty.
    EXPECT_EQ(count(QStringLiteral("List1")), 0);
    const qint64 id = db.scalar(QStringLiteral("SELECT MIN(ID) FROM Food")).toLongLong();
    // The counterpart of the refused deletion: the same call with an offered list removes one row,
    // 3 - 1 = 2.
    EXPECT_TRUE(editor.deleteRow(QStringLiteral("Food"), id));
    EXPECT_EQ(count(QStringLiteral("Food")), 2);
}

TEST_F(ListEditorTest, SaveEditsWritesEveryEditOrNone)
{
    // The lambda is called on the spot, so ids is the finished list. A failed query leaves it
    // empty, and the size check below then ends the test before ids[0] is used.
    const auto ids = [&] {
        QList<qint64> out;
        auto q = db.query(QStringLiteral("SELECT ID FROM Food ORDER BY ID"));
        while (q && q->next())
            out << q->value(0).toLongLong();
        return out;
    }();
    ASSERT_EQ(ids.size(), 3);
    // Kept as a lambda, unlike ids, because the column is read again after each save and compared
    // with the first reading.
    const auto translations = [&] {
        QStringList out;
        auto q = db.query(QStringLiteral("SELECT Translations FROM Food ORDER BY ID"));
        while (q && q->next())
            out << q->value(0).toString();
        return out;
    };
    const QStringList before = translations();
    ListEditor editor(db);

    // The second row's new text is over the 255 characters the column allows: the first row's
    // edit, written before it, is undone too.
    const QList<CellEdit> tooLong{{ids[0], QStringLiteral("Translations"), QStringLiteral("you (polite: nin)")},
                                  {ids[1], QStringLiteral("translations"), QString(256, QLatin1Char('x'))},
                                  {ids[2], QStringLiteral("Weight"), 7}};
    EditsResult result = editor.saveEdits(QStringLiteral("Food"), tooLong);
    EXPECT_FALSE(result.saved);
    EXPECT_TRUE(result.message.startsWith(ListEditorTexts::SaveFailed)) << result.message.toStdString();
    EXPECT_EQ(translations(), before);
    // The third edit is valid but stands after the failing one; the weight is still 5, so it was
    // not written either.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Weight FROM Food WHERE ID = ?"), {ids[2]}).toInt(), 5);

    // A column or a row that is not there, or a list the editor does not offer, changes nothing either.
    const struct { QString list; qint64 id; QString column; QString why; } refused[] = {
        {QStringLiteral("Food"), ids[0], QStringLiteral("Nonsense"), ListEditorTexts::UnknownColumn.arg(QStringLiteral("Nonsense"))},
        {QStringLiteral("Food"), 999, QStringLiteral("Pinyin"), ListEditorTexts::RowGone.arg(999)},
        {QStringLiteral("categories"), ids[0], QStringLiteral("listname"), ListEditorTexts::NotOffered}};
    for (const auto &r : refused) {
        // Each refused edit follows a valid one on the first row. If that were kept, Pinyin would
        // read "ni" instead of "ni3". The ID 999 belongs to no row of Food.
        result = editor.saveEdits(r.list, {{ids[0], QStringLiteral("Pinyin"), QStringLiteral("ni")}, {r.id, r.column, QStringLiteral("x")}});
        EXPECT_FALSE(result.saved) << r.why.toStdString();
        EXPECT_EQ(result.message, ListEditorTexts::SaveFailed + r.why);
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT Pinyin FROM Food WHERE ID = ?"), {ids[0]}).toString(), QStringLiteral("ni3"));
    }

    // Without a failing edit all of them are written.
    result = editor.saveEdits(QStringLiteral("Food"), {tooLong[0], tooLong[2]});
    // These are the first and third edits of the failed save, unchanged, so the overlong text
    // alone had stopped them.
    EXPECT_TRUE(result.saved) << result.message.toStdString();
    EXPECT_EQ(translations(), (QStringList{"you (polite: nin)", "good", "middle"}));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Weight FROM Food WHERE ID = ?"), {ids[2]}).toInt(), 7);
}

TEST_F(ListEditorTest, NumberColumnsTakeWholeNumbersOnly)
{
    const qint64 id = db.scalar(QStringLiteral("SELECT MIN(ID) FROM Food")).toLongLong();
    ListEditor editor(db);
    // Returns the QVariant rather than an int, because toInt would make an empty cell and a stored
    // 0 look alike.
    const auto weight = [&] { return db.scalar(QStringLiteral("SELECT Weight FROM Food WHERE ID = ?"), {id}); };

    // Typed into the grid as text: a number column keeps its number and the learner is told why.
    const struct { const char *column; QString value; } refused[] = {
        {"Weight", QStringLiteral("abc")}, {"Weight", QStringLiteral("2.5")}, {"Category", QStringLiteral("1x")},
        {"Correct", QStringLiteral("99999999999")}, {"ID", QString()}};
    // The values fail in different ways: no digits, a fraction, a trailing letter, and a number
    // beyond the 32-bit limit of 2147483647. The last case is an emptied ID, which is refused
    // although an emptied Weight is accepted further down.
    for (const auto &r : refused) {
        const QString column = QString::fromLatin1(r.column);
        const EditsResult result = editor.saveEdits(QStringLiteral("Food"), {{id, QStringLiteral("Pinyin"), QStringLiteral("ni")}, {id, column, r.value}});
        EXPECT_FALSE(result.saved) << r.column << " " << r.value.toStdString();
        EXPECT_EQ(result.message, ListEditorTexts::SaveFailed + ListEditorTexts::NotANumber.arg(column, r.value));
    }
    EXPECT_EQ(weight().toInt(), 2);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Pinyin FROM Food WHERE ID = ?"), {id}).toString(), QStringLiteral("ni3"));

    // Whole numbers are stored as numbers, blanks around them ignored; an emptied cell is empty.
    EXPECT_TRUE(editor.saveEdits(QStringLiteral("Food"), {{id, QStringLiteral("Weight"), QStringLiteral(" 7 ")}}).saved);
    // typeof gives SQLite's storage class, joined here to the value: "integer7" proves a number,
    // where the same digit kept as text would give "text7".
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT typeof(Weight) || Weight FROM Food WHERE ID = ?"), {id}).toString(), QStringLiteral("integer7"));
    EXPECT_TRUE(editor.saveEdits(QStringLiteral("Food"), {{id, QStringLiteral("Weight"), QString()}}).saved);
    EXPECT_TRUE(weight().isNull());
}

TEST_F(ListEditorTest, TestDatesAreStoredAsDatesWhateverFormTheyAreTypedIn)
{
    // The ageing at start and the mixed pile lists compare test dates as yyyy-mm-dd: a date typed
    // in another form, stored as typed, made a word tested yesterday fall to pile 3 at the next
    // start.
    const qint64 id = db.scalar(QStringLiteral("SELECT MIN(ID) FROM Food")).toLongLong();
    ListEditor editor(db);
    const auto testdate = [&] { return db.scalar(QStringLiteral("SELECT Testdate FROM Food WHERE ID = ?"), {id}); };
    // Dotted dates are read day first: "5.1.2027" is 5 January, not 1 May, and gains its leading
    // zeros when stored.
    const struct { QString typed; const char *stored; } taken[] = {
        {QStringLiteral(" 2027-01-20 "), "2027-01-20"}, {QStringLiteral("20.01.2027"), "2027-01-20"},
        {QStringLiteral("5.1.2027"), "2027-01-05"}};
    for (const auto &t : taken) {
        ASSERT_TRUE(editor.saveEdits(QStringLiteral("Food"), {{id, QStringLiteral("Testdate"), t.typed}}).saved) << t.typed.toStdString();
        EXPECT_EQ(testdate().toString(), QString::fromLatin1(t.stored));
    }
    // An emptied test date is empty.
    EXPECT_TRUE(editor.saveEdits(QStringLiteral("Food"), {{id, QStringLiteral("testdate"), QString()}}).saved);
    EXPECT_TRUE(testdate().isNull());

    // What is no date is refused with the reason, and the other edits of the save are not kept.
    ASSERT_TRUE(editor.saveEdits(QStringLiteral("Food"), {{id, QStringLiteral("Testdate"), QStringLiteral("2027-01-05")}}).saved);
    // The last two have a valid form but name days that do not exist. They must be refused, not
    // carried over into the next month, as 30 February to 2 March.
    for (const QString &typed : {QStringLiteral("yesterday"), QStringLiteral("2027-02-30"), QStringLiteral("32.01.2027")}) {
        const EditsResult result =
            editor.saveEdits(QStringLiteral("Food"), {{id, QStringLiteral("Pinyin"), QStringLiteral("ni")}, {id, QStringLiteral("Testdate"), typed}});
        EXPECT_FALSE(result.saved) << typed.toStdString();
        EXPECT_EQ(result.message, ListEditorTexts::SaveFailed + ListEditorTexts::NotADate.arg(QStringLiteral("Testdate"), typed));
    }
    // The date saved before the loop is still there, so a refused date neither replaces nor clears
    // the old one.
    EXPECT_EQ(testdate().toString(), QStringLiteral("2027-01-05"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Pinyin FROM Food WHERE ID = ?"), {id}).toString(), QStringLiteral("ni3"));
}

TEST_F(ListEditorTest, CorrectedCharactersTakeTheirCodesAlong)
{
    // Cards, tests and "Edit Row" show a word by its codes: characters corrected in the grid
    // kept the old codes, so the word entry brought back the characters just corrected away.
    WordStore(db).createCompoundsTable(QStringLiteral("Food"));
    ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO Food_Compounds (Chinese, Pinyin, Translations, chinesechars) "
                                       "VALUES ('20320:22909:', 'nihao ', 'hello', '你好')")));
    const qint64 id = db.scalar(QStringLiteral("SELECT MIN(ID) FROM Food")).toLongLong();
    const qint64 compound = db.scalar(QStringLiteral("SELECT MIN(ID) FROM Food_Compounds")).toLongLong();
    // The list name goes in through arg because a table name cannot be bound; the row ID is bound
    // as usual.
    const auto codes = [&](const char *list, qint64 row) {
        return db.scalar(QStringLiteral("SELECT Chinese FROM %1 WHERE ID = ?").arg(QLatin1String(list)), {row});
    };
    ListEditor editor(db);
    // Codes are written per UTF-16 unit as signed 16-bit numbers. 𠮷 lies outside the basic plane
    // and takes two units, 0xD842 and 0xDFB7: 55362 - 65536 = -10174 and 57271 - 65536 = -8265. In
    // the last case each of the 100 characters would need the six signs "19968:", 600 in all.
    const struct { const char *list; qint64 id; const char *column; QString typed; QVariant stored; } cases[] = {
        {"Food", id, "ChineseChars", QStringLiteral("您"), QStringLiteral("24744:")},
        {"Food", id, "chinesechars", QStringLiteral("𠮷你"), QStringLiteral("-10174:-8265:20320:")},
        {"Food_Compounds", compound, "chinesechars", QStringLiteral("您好"), QStringLiteral("24744:22909:")},
        // Emptied characters, or more than the codes column holds, leave the word without codes.
        {"Food", id, "ChineseChars", QString(), QVariant()},
        {"Food", id, "ChineseChars", QString(100, QChar(0x4E00)), QVariant()},
    };
    for (const auto &c : cases) {
        ASSERT_TRUE(editor.saveEdits(QLatin1String(c.list), {{c.id, QLatin1String(c.column), c.typed}}).saved) << c.list;
        // Compared apart from the text, because toString gives an empty string for NULL as well as
        // for an empty text.
        EXPECT_EQ(codes(c.list, c.id).isNull(), c.stored.isNull()) << c.typed.toStdString();
        EXPECT_EQ(codes(c.list, c.id).toString(), c.stored.toString()) << c.typed.toStdString();
    }
    // Editing another column leaves the codes as they are.
    ASSERT_TRUE(editor.saveEdits(QStringLiteral("Food_Compounds"), {{compound, QStringLiteral("Pinyin"), QStringLiteral("ninhao")}}).saved);
    // The expected codes are those the loop above stored for 您好, so this check depends on the loop
    // having run.
    EXPECT_EQ(codes("Food_Compounds", compound).toString(), QStringLiteral("24744:22909:"));
}

} // namespace
