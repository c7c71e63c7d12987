/*
 * Checks how word lists are found and read for recording, and how stored character codes become
 * shown and spoken text. The fixture fills a word database with a study list, a text list and
 * catalogue rows, which the list tests query through SoundList. The remaining tests exercise
 * SimplifiedForms, with a character database, without one, and with no lookup at all.
 */
#include "common/referencedatabases.h"
#include "common/worddatabase.h"
#include "sound/simplifiedforms.h"
#include "sound/soundlist.h"
#include "sound_fixture.h"

using namespace brivola;
using namespace soundtest;

namespace {

class SoundListTest : public SoundTest {
protected:
    void SetUp() override
    {
        SoundTest::SetUp();
        ASSERT_TRUE(WordDatabase::open(words));
        ASSERT_TRUE(words.exec(WordDatabase::createStatement("Animals", ListKind::Study)));
        ASSERT_TRUE(words.exec("INSERT INTO Animals (Chinese, Translations) VALUES (?, ?)", {"29483:", "cat"}));
        // The empty QVariant stores NULL, which the row test expects to read back as an empty
        // string.
        ASSERT_TRUE(words.exec("INSERT INTO Animals (Chinese, Translations) VALUES (?, ?)", {"29399:", QVariant()}));
        ASSERT_TRUE(words.exec(WordDatabase::createStatement("Poems", ListKind::Text)));
        // The catalogue row for 'Empty' names '@', which must not turn up among the offered
        // tables.
        ASSERT_TRUE(words.exec("INSERT INTO categories (categoryname, listname) VALUES ('Pets', 'Animals'), "
                               "('Texts', 'Poems'), ('Empty', '@')"));
    }
    Database words;
};

TEST_F(SoundListTest, OnlyTheListsOfTheCatalogueAreOffered)
{
    const QStringList tables = SoundList::tables(words);
    // List1 is not created by this fixture, so it has to be present once the word database has
    // been opened.
    for (const char *name : {"Animals", "Poems", "List1"})
        EXPECT_TRUE(tables.contains(name)) << name;
    for (const char *name : {"categories", "countnr", "@"})
        EXPECT_FALSE(tables.contains(name)) << name;
}

TEST_F(SoundListTest, RowsInStoredOrder)
{
    QList<SoundRow> rows;
    ASSERT_TRUE(SoundList::readRows(words, "Animals", rows));
    ASSERT_EQ(rows.size(), 2);
    // 29483 was inserted before 29399, so sorting by code would swap the rows and fail here.
    EXPECT_EQ(rows.at(0).chinese, "29483:");
    EXPECT_EQ(rows.at(0).translations, "cat");
    EXPECT_EQ(rows.at(1).translations, ""); // no value counts as empty
}

TEST_F(SoundListTest, UnreadableListsAreRefused)
{
    QList<SoundRow> rows;
    QString error;
    // Poems exists but is a text list, Missing does not exist, and the last two are not plain
    // table names. The check after the loop proves that the embedded DROP was not carried out.
    for (const char *name : {"Poems", "Missing", "Animals; DROP TABLE Animals", "select"}) {
        EXPECT_FALSE(SoundList::readRows(words, name, rows, &error)) << name;
        EXPECT_FALSE(error.isEmpty());
    }
    EXPECT_TRUE(words.tableExists("Animals"));
}

TEST_F(SoundListTest, SimplifiedFormsComeFromTheCharacterDatabase)
{
    {
        // The inner block ends this connection's lifetime before SimplifiedForms is created. In
        // each row nummer is the decimal value of the hexadecimal teckenkod, for example 23416 for
        // 5B78.
        Database chars;
        ASSERT_TRUE(chars.open(ReferenceDatabases::path(ReferenceDatabases::Kind::Characters), true));
        ASSERT_TRUE(ReferenceDatabases::createSchema(chars, ReferenceDatabases::Kind::Characters));
        // 學 -> 学, 國 with a blank simplified form, 中 without one.
        ASSERT_TRUE(chars.exec("INSERT INTO chinese (nummer, teckenkod, forenklaform) VALUES (?, ?, ?)",
                               {23416, "&H5B78", "&H5B66"}));
        ASSERT_TRUE(chars.exec("INSERT INTO chinese (nummer, teckenkod, forenklaform) VALUES (?, ?, ?)",
                               {22283, "&H570B", "  "}));
        ASSERT_TRUE(chars.exec("INSERT INTO chinese (nummer, teckenkod, forenklaform) VALUES (?, ?, ?)",
                               {20013, "&H4E2D", QVariant()}));
    }
    SimplifiedForms forms;
    EXPECT_EQ(forms.spokenForm(u'\u5B78'), u'\u5B66');
    // A blank form, a NULL form and an absent row all fall back to the character itself.
    EXPECT_EQ(forms.spokenForm(u'\u570B'), u'\u570B');
    EXPECT_EQ(forms.spokenForm(u'\u4E2D'), u'\u4E2D');
    EXPECT_EQ(forms.spokenForm(u'\u4EBA'), u'\u4EBA'); // no row

    ChineseUtterance u;
    // Spaces around the code list are tolerated. The lookup affects only the spoken text: 23416 is
    // shown as stored but spoken as 5B66.
    ASSERT_TRUE(SimplifiedForms::scan(" 23416:22283:20013: ", forms.lookup(), u));
    EXPECT_EQ(u.shown, QString::fromUtf8("學國中"));
    EXPECT_EQ(u.spoken, QString::fromUtf8("学國中"));
}

TEST_F(SoundListTest, WithoutACharacterDatabaseCharactersAreSpokenAsStored)
{
    SimplifiedForms forms(path("missing.db"));
    EXPECT_EQ(forms.spokenForm(u'\u5B78'), u'\u5B78');
}

TEST_F(SoundListTest, ScanningCodeLists)
{
    struct Case {
        const char *codes;
        bool ok;
        const char16_t *shown;
    };
    // A code counts only once a colon closes it, so "20013:22269" yields just the first character.
    // Empty entries are skipped, lower-case hexadecimal is accepted, and a malformed code fails
    // the scan and is reported through the last argument.
    for (const Case &c : {Case{"20013:22269:", true, u"中国"}, Case{"20013:22269", true, u"中"}, Case{"", true, u""},
                          Case{"20013::22269:", true, u"中国"}, Case{"&h4e2d:", true, u"中"},
                          Case{"20013:x1:", false, u""}}) {
        ChineseUtterance u;
        QString bad;
        EXPECT_EQ(SimplifiedForms::scan(c.codes, {}, u, &bad), c.ok) << c.codes;
        if (c.ok)
            EXPECT_EQ(u.shown, QString::fromUtf16(c.shown)) << c.codes;
        else
            EXPECT_EQ(bad, "x1");
    }
}

} // namespace
