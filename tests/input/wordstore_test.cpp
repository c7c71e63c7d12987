// Saving words of the word entry window into a study list.

#include "input/wordstore.h"
#include "platform/clock.h"
#include "common/charcodelist.h"
#include "common/worddatabase.h"
#include "testenv.h"

#include <gtest/gtest.h>

using namespace brivola;

namespace {

// Runs WordStore directly on an opened database, without the window. The clock is fixed, so the
// test date written with a new row is known in advance.
class WordStoreTest : public test::TestEnv {
protected:
    void SetUp() override
    {
        TestEnv::SetUp();
        Clock::setNow(QDateTime(QDate(2026, 3, 4), QTime(10, 0)));
        ASSERT_TRUE(WordDatabase::open(db));
    }
    void TearDown() override
    {
        // The clock is set for the whole program, so the fixed time must not outlast the test.
        Clock::setNow({});
        db.close();
        TestEnv::TearDown();
    }
    // A complete word that save() accepts. The tests change single fields of it, so a different
    // outcome can be put down to that change. The weight is text, as it comes from a box.
    WordToSave nihao()
    {
        WordToSave w;
        w.list = QStringLiteral("List1");
        w.codes = {QStringLiteral("20320"), QStringLiteral("22909")};
        w.chineseBox = QStringLiteral("你好");
        w.pinyin = QStringLiteral("ni\u030Cha\u030Co");
        w.translation = QStringLiteral("hello");
        w.weight = QStringLiteral("1");
        return w;
    }
    // Gives the nine columns in the order of the SELECT, or an empty list when no row has this ID.
    // Reading value(3) of an empty list gives an invalid QVariant, so a lost row shows up as a
    // failed comparison and not as a crash.
    QVariantList rowOf(qint64 id)
    {
        auto q = db.query(QStringLiteral("SELECT Chinese, ChineseChars, Pinyin, Translations, Weight, Category, "
                                         "Testdate, Correct, Wrong FROM List1 WHERE ID = ?"), {id});
        QVariantList out;
        if (q && q->next())
            for (int i = 0; i < 9; ++i)
                out << q->value(i);
        return out;
    }
    // A table name cannot be bound as a parameter the way a value can, so it is quoted and joined
    // into the statement.
    int rows(const QString &table) { return db.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + quoteIdentifier(table)).toInt(); }

    Database db;
};

TEST_F(WordStoreTest, SavesTheRowFromTheCodeList)
{
    WordStore store(db);
    const SaveResult r = store.save(nihao());
    ASSERT_TRUE(r.saved) << r.message.toStdString();
    // Every code is followed by a colon, the last one too.
    EXPECT_EQ(r.codeList, QStringLiteral("20320:22909:"));
    EXPECT_EQ(LastSavedCodes(), QStringLiteral("20320:22909:"));
    const QVariantList row = rowOf(r.newId);
    ASSERT_EQ(row.size(), 9);
    EXPECT_EQ(row[0].toString(), QStringLiteral("20320:22909:"));
    EXPECT_EQ(row[1].toString(), QStringLiteral("你好"));
    EXPECT_EQ(row[2].toString(), QStringLiteral("ni\u030Cha\u030Co"));
    EXPECT_EQ(row[3].toString(), QStringLiteral("hello"));
    EXPECT_EQ(row[4].toInt(), 1);
    // A new word starts in category 0, with the fixed day as its test date and no right or wrong
    // answers counted.
    EXPECT_EQ(row[5].toInt(), 0);
    EXPECT_EQ(row[6].toString(), QStringLiteral("2026-03-04"));
    EXPECT_EQ(row[7].toInt(), 0);
    EXPECT_EQ(row[8].toInt(), 0);
    EXPECT_EQ(store.count(QStringLiteral("List1")), 1);
}

// The code list records what was entered, the box what the learner kept. The stored row must hold
// just the codes whose characters are still in the box.
TEST_F(WordStoreTest, CharactersDeletedFromTheChineseBoxAreNotStored)
{
    // 阿姨喜欢喝茶 came in by a clipboard paste; the learner kept 阿 and 欢 in the box.
    const QString pasted = QStringLiteral("阿姨喜欢喝茶");
    const struct {
        const char *name;
        QString box;
        QString chars;
    } cases[] = {
        {"the end deleted", QStringLiteral("阿姨"), QStringLiteral("阿姨")},
        {"the middle deleted", QStringLiteral("阿欢"), QStringLiteral("阿欢")},
        {"punctuation without a code stays out", QStringLiteral("阿姨，"), QStringLiteral("阿姨")},
        {"nothing deleted", pasted, pasted},
    };
    WordStore store(db);
    for (const auto &c : cases) {
        WordToSave w = nihao();
        w.codes.clear();
        // The codes are always those of all six pasted characters, whatever the box holds. For the
        // box 阿欢 the store has to drop codes from the middle and the end, so cutting the list to
        // the length of the box would not do.
        for (QChar ch : pasted)
            w.codes << CharCode::charNumber(ch);
        w.chineseBox = c.box;
        const SaveResult r = store.save(w);
        ASSERT_TRUE(r.saved) << c.name;
        const QVariantList row = rowOf(r.newId);
        EXPECT_EQ(row[1].toString(), c.chars) << c.name;
        EXPECT_EQ(row[0].toString(), CharCodeList::fromText(c.chars).toDecimalText()) << c.name;
    }
    // Every character of the code list deleted: nothing to save.
    WordToSave w = nihao();
    // The box is not empty, but none of its letters belongs to a code, so nothing is left to store
    // and the word counts as incomplete.
    w.chineseBox = QStringLiteral("abc");
    EXPECT_EQ(store.save(w).message, WordEntryTexts::MissingParts);
}

TEST_F(WordStoreTest, RefusesIncompleteOrBadWords)
{
    struct Case { const char *name; std::function<void(WordToSave &)> change; QString message; };
    // Each case spoils a valid word in one respect and names the message expected for it. The
    // weight must be a whole number, so "1.5" is refused just as "heavy" is.
    const Case cases[] = {
        {"no translation", [](WordToSave &w) { w.translation.clear(); }, WordEntryTexts::MissingParts},
        {"no pinyin", [](WordToSave &w) { w.pinyin.clear(); }, WordEntryTexts::MissingParts},
        {"empty Chinese box", [](WordToSave &w) { w.chineseBox.clear(); }, WordEntryTexts::MissingParts},
        {"only punctuation, no codes", [](WordToSave &w) { w.codes.clear(); w.chineseBox = QStringLiteral("，"); }, WordEntryTexts::MissingParts},
        {"long translation", [](WordToSave &w) { w.translation = QString(256, u'x'); }, WordEntryTexts::TooLong},
        {"long pinyin", [](WordToSave &w) { w.pinyin = QString(256, u'a'); }, WordEntryTexts::TooLong},
        {"weight text", [](WordToSave &w) { w.weight = QStringLiteral("heavy"); }, WordEntryTexts::BadWeight},
        {"weight fraction", [](WordToSave &w) { w.weight = QStringLiteral("1.5"); }, WordEntryTexts::BadWeight},
        {"list is no table", [](WordToSave &w) { w.list = QStringLiteral("Nowhere"); }, WordEntryTexts::NotAList},
        {"list name unsafe", [](WordToSave &w) { w.list = QStringLiteral("List1; DROP TABLE categories"); }, WordEntryTexts::NotAList}};
    WordStore store(db);
    for (const Case &c : cases) {
        WordToSave w = nihao();
        c.change(w);
        const SaveResult r = store.save(w);
        EXPECT_FALSE(r.saved) << c.name;
        EXPECT_EQ(r.message, c.message) << c.name;
    }
    // Ten refused saves must leave no trace: List1 has no row, and categories still exists after
    // the list name that contains DROP TABLE.
    EXPECT_EQ(rows(QStringLiteral("List1")), 0);
    EXPECT_TRUE(db.tableExists(QStringLiteral("categories")));
}

TEST_F(WordStoreTest, EditingReplacesTheRow)
{
    WordStore store(db);
    const qint64 old = store.save(nihao()).newId;
    // The category is set to 3 so that the last check can tell a fresh row, which has 0, from one
    // that took over the old values.
    ASSERT_TRUE(db.exec(QStringLiteral("UPDATE List1 SET Category = 3 WHERE ID = ?"), {old}));
    WordToSave w = nihao();
    w.translation = QStringLiteral("hi");
    w.replaceId = old;
    const SaveResult r = store.save(w);
    ASSERT_TRUE(r.saved);
    // Replacing gives the word a new ID, so whoever keeps the old one must go on with newId.
    EXPECT_NE(r.newId, old);
    EXPECT_EQ(rows(QStringLiteral("List1")), 1);
    EXPECT_EQ(rowOf(r.newId).value(3).toString(), QStringLiteral("hi"));
    EXPECT_EQ(rowOf(r.newId).value(5).toInt(), 0);
}

TEST_F(WordStoreTest, AFailedInsertKeepsTheEditedRow)
{
    WordStore store(db);
    const qint64 old = store.save(nihao()).newId;
    // The trigger makes every insert into List1 fail. Replacing must therefore not lose the old
    // row when the new one cannot be written.
    ASSERT_TRUE(db.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON List1 BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    WordToSave w = nihao();
    w.replaceId = old;
    const SaveResult r = store.save(w);
    EXPECT_FALSE(r.saved);
    // Only the beginning is compared, which leaves room for a reason after it.
    EXPECT_TRUE(r.message.startsWith(WordEntryTexts::SaveFailed));
    EXPECT_EQ(rowOf(old).value(3).toString(), QStringLiteral("hello"));
}

TEST_F(WordStoreTest, ReadsARowBack)
{
    WordStore store(db);
    const qint64 id = store.save(nihao()).newId;
    // The codes can be stored in other notations: &H4F60 is hexadecimal for 20320, and -27073 is a
    // 16-bit number read as signed, 65536 - 27073 = 38463, which is 阿. ChineseChars still says 你好,
    // so the result 你阿 proves that the characters come from the codes.
    ASSERT_TRUE(db.exec(QStringLiteral("UPDATE List1 SET Chinese = '&H4F60:-27073:', Weight = 4 WHERE ID = ?"), {id}));
    const auto row = store.row(QStringLiteral("List1"), id);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->chars, QStringLiteral("你阿"));
    // The hexadecimal code comes back in decimal, while the negative one keeps its sign.
    EXPECT_EQ(row->codes, (QStringList{"20320", "-27073"}));
    EXPECT_EQ(row->weight, 4);
    EXPECT_FALSE(store.row(QStringLiteral("List1"), id + 100));
}

TEST_F(WordStoreTest, CompoundsTableGetsTheWordWithABlankAfterItsPinyin)
{
    WordStore store(db);
    EXPECT_TRUE(store.createCompoundsTable(QStringLiteral("List1")));
    EXPECT_FALSE(store.createCompoundsTable(QStringLiteral("List1"))) << "exists already";
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM categories WHERE listname = ? AND categoryname = ?"),
                        {QStringLiteral("List1_Compounds"), QStringLiteral("System")}).toInt(), 1);
    WordToSave w = nihao();
    // The list is still List1; this flag alone sends the word to List1_Compounds.
    w.compounds = true;
    ASSERT_TRUE(store.save(w).saved);
    auto q = db.query(QStringLiteral("SELECT Chinese, Pinyin, Translations, Weight, chinesechars, Category FROM List1_Compounds"));
    ASSERT_TRUE(q && q->next());
    EXPECT_EQ(q->value(0).toString(), QStringLiteral("20320:22909:"));
    EXPECT_EQ(q->value(1).toString(), QStringLiteral("ni\u030Cha\u030Co "));
    EXPECT_EQ(q->value(2).toString(), QStringLiteral("hello"));
    EXPECT_EQ(q->value(3).toInt(), 1);
    EXPECT_EQ(q->value(4).toString(), QStringLiteral("你好"));
    EXPECT_EQ(q->value(5).toInt(), 0);
}

} // namespace
