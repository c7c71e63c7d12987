/*
 * Tests the catalogue of word lists: how lists, categories and rows are made and deleted, and
 * which names they may have. A list is a table of the word database plus a row in "categories"
 * that ties it to its category. The catalogue tests look at the return value, the messages shown
 * and the tables together, since a refusal has to be explained and must change nothing. The name
 * rules are also tested directly through ListKinds, without a database.
 */
#include "common/listkinds.h"
#include "platform/messages.h"
#include "shell/listcatalogue.h"
#include "shell/shelltexts.h"
#include "common/worddatabase.h"
#include "testenv.h"

#include <QLocale>

using namespace brivola;

// Opens one database for each test and hands it to the catalogue, so the tests can look behind the
// catalogue with their own SQL. The inherited messages object records what would be shown and
// answers the questions: Yes, unless a test queues another answer.
class CatalogueTest : public test::TestEnv {
protected:
    void SetUp() override
    {
        TestEnv::SetUp();
        QString error;
        ASSERT_TRUE(WordDatabase::open(db, &error)) << error.toStdString();
    }
    // Counts the "@" row of an empty category as well, so 0 means that the category is gone
    // altogether.
    int rowsOf(const QString &category)
    {
        return db.scalar("select count(*) from categories where categoryname = ?", {category}).toInt();
    }
    // Sorted by the database's own plain comparison, not by the learner's alphabet that cat.rows()
    // follows. The "@" row is listed like any other.
    QStringList listsOf(const QString &category)
    {
        QStringList out;
        auto q = db.query("select listname from categories where categoryname = ? order by listname", {category});
        while (q && q->next())
            out << q->value(0).toString();
        return out;
    }
    Database db;
};

TEST_F(CatalogueTest, FreshDatabaseHasReservedCategoriesAndList1)
{
    ListCatalogue cat(db);
    EXPECT_TRUE(cat.isCategory("System"));
    EXPECT_TRUE(cat.isCategory("Dialogues"));
    EXPECT_TRUE(cat.isCategory("Texts"));
    EXPECT_EQ(cat.categoryOf("List1"), QString("System"));
    EXPECT_EQ(db.columns("List1"),
              (QStringList{"ID", "Chinese", "ChineseChars", "Pinyin", "Translations", "Weight", "Category", "Testdate",
                           "Correct", "Wrong"}));
    // Running the schema step again changes nothing.
    const int before = cat.rows().size();
    ASSERT_TRUE(WordDatabase::ensureSchema(db));
    EXPECT_EQ(cat.rows().size(), before);
}

TEST_F(CatalogueTest, CreateListReplacesPlaceholderAndPicksTableKind)
{
    ListCatalogue cat(db);
    ASSERT_TRUE(cat.createCategory("Food"));
    // A category exists only through its rows, so an empty one is held by a row with the list name
    // "@". The first real list takes its place instead of standing beside it.
    EXPECT_EQ(listsOf("Food"), QStringList{"@"});
    ASSERT_TRUE(cat.createList("Fruit", "Food"));
    EXPECT_EQ(listsOf("Food"), QStringList{"Fruit"});
    ASSERT_TRUE(cat.createList("Meat", "Food"));
    EXPECT_EQ(listsOf("Food"), (QStringList{"Fruit", "Meat"}));
    ASSERT_TRUE(cat.createList("Talk1", "Dialogues"));
    ASSERT_TRUE(cat.createList("Story", "Texts"));
    EXPECT_EQ(db.columns("Talk1"), (QStringList{"ID", "Chinese", "Pinyin", "Translations", "Person"}));
    EXPECT_EQ(db.columns("Story"), (QStringList{"ID", "Chinese"}));
    // Food is neither Dialogues nor Texts, so its lists get the ten columns that List1 has.
    EXPECT_EQ(db.columns("Fruit").size(), 10);
    // New rows get the defaults.
    ASSERT_TRUE(db.exec("insert into Fruit (Chinese) values ('20320:')"));
    // Joining with || gives null as soon as one part is null, so a single missing default would
    // turn the whole text empty.
    EXPECT_EQ(db.scalar("select Weight || '/' || Category || '/' || Correct || '/' || Wrong from Fruit").toString(),
              QString("1/0/0/0"));
    EXPECT_TRUE(messages.messages.isEmpty());
}

TEST_F(CatalogueTest, BadNamesAreRefusedWithTheReasonAndChangeNothing)
{
    ListCatalogue cat(db);
    ASSERT_TRUE(cat.createCategory("Food"));
    const int rows = cat.rows().size();
    const QStringList tables = db.tables();
    // Each name is paired with the one reason it must be refused for. "list1" and "SYSTEM" show
    // that case does not help, " Food " that blanks are cut before the comparison, and
    // "categories" that a table counts as taken even when it is no list. The last name has 65
    // characters, one more than allowed.
    const struct {
        const char *name;
        const char *problem;
    } cases[] = {
        {"x\"; drop table categories; --", texts::NameBadCharacter},
        {"", texts::NameEmpty},
        {"   ", texts::NameEmpty},
        {"List1", texts::NameReserved},
        {"list1", texts::NameReserved},
        {"categories", texts::NameTaken},
        {"PileCombinations", texts::NameReserved},
        {"a'b", texts::NameBadCharacter},
        {"a/b", texts::NameBadCharacter},
        {"back\\slash", texts::NameBadCharacter},
        {"tab\tname", texts::NameBadCharacter},
        {"sqlite_stat9", texts::NameSqlitePrefix},
        {"food", texts::NameTaken},
        {" Food ", texts::NameTaken},
        {"SYSTEM", texts::NameReserved},
        {"texts", texts::NameReserved},
        {"abcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcde", texts::NameTooLong},
    };
    for (const auto &c : cases) {
        const QString typed = QString::fromUtf8(c.name);
        // The refusal quotes the name without its outer blanks, so the expected text is built from
        // the trimmed form.
        const QString refusal = ListKinds::nameRefusal(typed.trimmed(), QString::fromUtf8(c.problem));
        messages.messages.clear();
        EXPECT_FALSE(cat.createList(typed, "Food")) << c.name;
        EXPECT_EQ(messages.last(), refusal) << c.name;
        EXPECT_TRUE(messages.last().startsWith(QString(texts::NameNotAccepted) + "\n")) << c.name;
        messages.messages.clear();
        // An empty category name is turned down without a message, so it has no text to compare.
        // The name made of blanks is not skipped here: it is reported as empty.
        if (!typed.isEmpty()) {
            EXPECT_FALSE(cat.createCategory(typed)) << c.name;
            EXPECT_EQ(messages.last(), refusal) << c.name;
        }
    }
    // Compared once after all the cases, so a row or table left by any one of them would show.
    EXPECT_EQ(cat.rows().size(), rows);
    EXPECT_EQ(db.tables(), tables);
}

// The refusal says why the name was refused and the rule that was applied, not a rule that
// names would have to follow but do not.
TEST(ListNameRule, TheRefusalSaysWhyAndTheRuleApplied)
{
    const QString refusal = ListKinds::nameRefusal("food", texts::NameTaken);
    EXPECT_EQ(refusal.section('\n', 0, 0), texts::NameNotAccepted);
    EXPECT_EQ(refusal.section('\n', 1, 1), "\"food\" cannot be used: a list, category or table of that name exists.");
    // The message has a heading, a line with the reason, and the rule from the third line on,
    // which may itself span several lines.
    const QString rule = refusal.section('\n', 2);
    for (const char *part : {"signs", "up to 64 characters", "blanks before and after it are left out", "sqlite_",
                             "System, Dialogues, Texts, Radicals, Categorylist, List1, Radicallist, Measure_words, "
                             "PileCombinations"})
        EXPECT_TRUE(rule.contains(part)) << part;
    // A percent sign would mean that a placeholder such as %1 was never filled in.
    EXPECT_FALSE(rule.contains("%")) << rule.toStdString();
}

// Invisible formatting characters are refused with their own reason, which names the character.
TEST(ListNameRule, InvisibleCharactersAreRefusedWithTheirOwnReason)
{
    // The characters stand inside a name as well as at its start, so a check of the ends alone
    // would not do.
    const struct {
        const char *name;
        const char *character;
    } cases[] = {
        {"Gree\u200dtings", "(U+200D ZERO WIDTH JOINER)"},
        {"Greetings\u200f2", "(U+200F RIGHT-TO-LEFT MARK)"},
        {"\u202eabc", "(U+202E RIGHT-TO-LEFT OVERRIDE)"},
        {"soft\u00adhyphen", "(U+00AD SOFT HYPHEN)"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ListKinds::nameFormProblem(QString::fromUtf8(c.name)),
                  QString::fromUtf8(texts::NameInvisible).arg(QString::fromUtf8(c.character)))
            << c.name;
    // The letter carries the same accent twice, which looks like a single one on many screens and
    // gets a reason of its own. The tab in the next line counts as a bad character, not as an
    // invisible one.
    EXPECT_EQ(ListKinds::nameFormProblem(QString::fromUtf8("a\u0301\u0301")), QString::fromUtf8(texts::NameRepeatedMark));
    EXPECT_EQ(ListKinds::nameFormProblem("tab\tname"), QString::fromUtf8(texts::NameBadCharacter));
    // U+FE0F is invisible too, but it belongs to the heart before it. An empty result means that
    // the form of the name is accepted.
    EXPECT_EQ(ListKinds::nameFormProblem(QString::fromUtf8("\u2764\ufe0f words")), QString()); // an emoji's colour form
}

// Names are compared with full case folding; look-alikes share a key of the spoof checker.
TEST(ListNameRule, NamesAreComparedAsASpoofCheckerComparesThem)
{
    // Full case folding turns ß into ss, which plain lowercasing would not do.
    EXPECT_EQ(ListKinds::nameKey("STRASSE"), ListKinds::nameKey(QString::fromUtf8("Stra\u00dfe")));
    // An e followed by a combining accent must give the same key as the single letter É, so the
    // key also evens out how a letter is composed.
    EXPECT_EQ(ListKinds::nameKey(QString::fromUtf8("Cafe\u0301")), ListKinds::nameKey(QString::fromUtf8("CAF\u00c9")));
    // Each name has two keys, and two names are alike if either key agrees with its counterpart at
    // the same place. Both lists therefore need at least two entries, as at() does not allow an
    // index beyond the end.
    const auto alike = [](const char *a, const char *b) {
        const QStringList x = ListKinds::lookalikeKeys(QString::fromUtf8(a)), y = ListKinds::lookalikeKeys(QString::fromUtf8(b));
        return x.at(0) == y.at(0) || x.at(1) == y.at(1);
    };
    // These letters are all Cyrillic, so no character of the two names is equal although they look
    // the same.
    EXPECT_TRUE(alike("TAXI", "\u0422\u0410\u0425\u0406"));
    EXPECT_TRUE(alike("Greetings", "\uff27reetings"));
    // This pair needs both steps: "rn" looks like "m", and the case has to be ignored as well.
    EXPECT_TRUE(alike("Turn", "TUM"));
    // A missing letter makes another name, not a look-alike. The same goes for the next pair, two
    // different characters for "you" before the same second one.
    EXPECT_FALSE(alike("Greetings", "Greeting"));
    EXPECT_FALSE(alike("\u4f60\u597d", "\u60a8\u597d"));
    // The letters that differ where the names are set side by side, even a letter the other name
    // holds elsewhere, with the other name's letters at those places.
    const struct {
        // One letter may stand against two: "Modem" and "Modern" give "m" against "rn", and the
        // capital M that both share is not named. Names that differ only in case give two empty
        // lists.
        const char *name, *other;
        QStringList letters, theirs;
    } differ[] = {
        {"\u0422AXI", "TAXI", {QString::fromUtf8("\u0422 (U+0422 CYRILLIC CAPITAL LETTER TE)")}, {"T"}},
        {"Lesson l", "Lesson 1", {"l (U+006C LATIN SMALL LETTER L)"}, {"1"}},
        {"Modem words", "Modern words", {"m (U+006D LATIN SMALL LETTER M)"}, {"rn"}},
        {"Tum", "Turn", {"m (U+006D LATIN SMALL LETTER M)"}, {"rn"}},
        {"\uff27reetings", "Greetings", {QString::fromUtf8("\uff27 (U+FF27 FULLWIDTH LATIN CAPITAL LETTER G)")}, {"G"}},
        {"GREETINGS", "Greetings", {}, {}},
    };
    for (const auto &d : differ) {
        const ListKinds::LookalikeLetters found = ListKinds::lookalikeLetters(QString::fromUtf8(d.name), QString::fromUtf8(d.other));
        EXPECT_EQ(found.letters, d.letters) << d.name;
        EXPECT_EQ(found.theirs, d.theirs) << d.name;
    }
    // Cyrillic beside Chinese characters is not reported as a mix, but Latin beside Cyrillic is.
    // In the second name the middle dot belongs to no script of its own, and only the one Cyrillic
    // letter is named.
    EXPECT_TRUE(ListKinds::scriptMix(QString::fromUtf8("\u0441\u043b\u043e\u0432\u0430\u7b2c\u4e00")).scripts.isEmpty());
    const ListKinds::ScriptMix mix = ListKinds::scriptMix(QString::fromUtf8("Greeting\u00b7\u0455"));
    EXPECT_EQ(mix.scripts, (QStringList{"Latin", "Cyrillic"}));
    EXPECT_EQ(mix.letters, QStringList{QString::fromUtf8("\u0455 (U+0455 CYRILLIC SMALL LETTER DZE)")});
}

TEST_F(CatalogueTest, NamesLearnersWriteAreAccepted)
{
    ListCatalogue cat(db);
    ASSERT_TRUE(cat.createCategory("HSK"));
    // The names include a leading digit, an SQL keyword, blanks, a hyphen and Chinese characters
    // written as UTF-8 bytes.
    const char *names[] = {"HSK 1", "\xe5\x8a\xa8\xe7\x89\xa9", "1st", "select", "two words", "Lesson-2"};
    for (const char *n : names) {
        EXPECT_TRUE(cat.createList(QString::fromUtf8(n), "HSK")) << n;
        EXPECT_TRUE(db.tableExists(QString::fromUtf8(n))) << n;
        // Names like "select" or "two words" work as table names only when quoted, so every
        // statement built from a list name has to go through quoteIdentifier().
        ASSERT_TRUE(db.exec("insert into " + quoteIdentifier(QString::fromUtf8(n)) + " (Chinese) values ('20320:')"));
    }
    EXPECT_TRUE(messages.messages.isEmpty()) << messages.last().toStdString();
    // Blanks typed before and after a name are left out.
    EXPECT_TRUE(cat.createList(QString::fromUtf8("  第二课  "), "HSK"));
    EXPECT_TRUE(db.tableExists(QString::fromUtf8("第二课")));
    EXPECT_EQ(cat.categoryOf(QString::fromUtf8("第二课")), QString("HSK"));
    EXPECT_TRUE(cat.createCategory(QString::fromUtf8(" 课本\t")));
    EXPECT_TRUE(cat.isCategory(QString::fromUtf8("课本")));
    EXPECT_TRUE(messages.messages.isEmpty()) << messages.last().toStdString();
    // A list or a category never takes a name the other already has: the tree would mix them up,
    // and a refused category leaves no "@" row behind.
    EXPECT_FALSE(cat.createCategory("hsk 1"));
    EXPECT_FALSE(cat.createCategory("HSK"));
    EXPECT_FALSE(cat.createList("hsk", "HSK"));
    // The "@" row of HSK went when its first list was made, so a row found here could only come
    // from one of the refused calls. The database's lower() folds ASCII only, which is enough for
    // these names.
    EXPECT_EQ(db.scalar("select count(*) from categories where lower(categoryname) = 'hsk 1' "
                        "or (lower(categoryname) = 'hsk' and listname = '@')").toInt(), 0);
}

TEST_F(CatalogueTest, NamesThatDifferOnlyInTheCaseOfLettersBeyondAsciiAreTaken)
{
    // The database folds ASCII letters only, so ärzte passed as a new name beside Ärzte and the
    // tree showed two categories a learner cannot tell apart by name.
    ListCatalogue cat(db);
    ASSERT_TRUE(cat.createCategory(QString::fromUtf8("Ärzte")));
    ASSERT_TRUE(cat.createList(QString::fromUtf8("Übung ö"), QString::fromUtf8("Ärzte")));
    ASSERT_TRUE(cat.createList(QString::fromUtf8("Слова"), QString::fromUtf8("Ärzte")));
    const int rows = cat.rows().size();
    const QStringList tables = db.tables();
    // Two spellings of the category, two of the list Übung ö and one of Слова. Each is tried both
    // as a category and as a list, because the two kinds share one set of names.
    for (const char *n : {"ärzte", "ÄRZTE", "übung ö", "ÜBUNG Ö", "слова"}) {
        EXPECT_FALSE(cat.createCategory(QString::fromUtf8(n))) << n;
        EXPECT_FALSE(cat.createList(QString::fromUtf8(n), QString::fromUtf8("Ärzte"))) << n;
    }
    EXPECT_EQ(cat.rows().size(), rows);
    EXPECT_EQ(db.tables(), tables);
    // Other letters are other names.
    EXPECT_TRUE(cat.createList(QString::fromUtf8("Übung o"), QString::fromUtf8("Ärzte")));
}

TEST_F(CatalogueTest, NamesBeyondAsciiStandInTheLearnersAlphabet)
{
    // The database put Ärzte after Texts and Übung after Vokabeln, whatever the alphabet.
    ListCatalogue cat(db);
    for (const char *category : {"Ärzte", "Zoo", "texte"})
        ASSERT_TRUE(cat.createCategory(QString::fromUtf8(category)));
    for (const char *list : {"Vokabeln", "Übung", "Tiere"})
        ASSERT_TRUE(cat.createList(QString::fromUtf8(list), QString::fromUtf8("Ärzte")));
    // Gives the category names in the order of cat.rows(), then the lists of Ärzte. A name is
    // added whenever it differs from the one before, so a category whose rows did not stand
    // together would appear twice and fail the comparison.
    const auto order = [&] {
        QStringList out;
        for (const CatalogueRow &row : cat.rows())
            if (out.isEmpty() || out.constLast() != row.categoryname)
                out << row.categoryname;
        for (const CatalogueRow &row : cat.rows())
            if (row.categoryname == QString::fromUtf8("Ärzte"))
                out << row.listname;
        return out.join(QLatin1Char(' '));
    };
    // A default-made QLocale is a copy of the current default. That default holds for the whole
    // process, so it has to be put back or later tests would sort by Swedish rules.
    const QLocale saved;
    QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
    const QString german = order();
    // The same catalogue object is asked again, so the order has to follow the default locale at
    // the time of the call.
    QLocale::setDefault(QLocale(QStringLiteral("sv_SE")));
    const QString swedish = order();
    QLocale::setDefault(saved);
    // German sorts Ä with A and Ü with U. Swedish puts Ä after Z and Ü with Y, so Ärzte moves to
    // the end of the categories and Übung behind Vokabeln. In both, "texte" stands before "Texts"
    // despite its small letter.
    EXPECT_EQ(german, QString::fromUtf8("Ärzte Dialogues Radicals System texte Texts Zoo Tiere Übung Vokabeln"));
    EXPECT_EQ(swedish, QString::fromUtf8("Dialogues Radicals System texte Texts Zoo Ärzte Tiere Vokabeln Übung"));
}

TEST_F(CatalogueTest, NoCategoryOrNoNameDoesNothing)
{
    ListCatalogue cat(db);
    messages.messages.clear();
    EXPECT_FALSE(cat.createList("Good", ""));
    EXPECT_EQ(messages.texts(), QStringList{texts::SelectCategoryFirst});
    // The refusal has to come before the table is made, or a table without a catalogue row would
    // remain.
    EXPECT_FALSE(db.tableExists("Good"));
    // An empty category name does nothing at all.
    messages.messages.clear();
    EXPECT_FALSE(cat.createCategory(""));
    EXPECT_TRUE(messages.messages.isEmpty());
}

TEST_F(CatalogueTest, DeleteListKeepsEmptyCategoryAndResetsCurrentList)
{
    ListCatalogue cat(db);
    cat.createCategory("Food");
    cat.createList("Fruit", "Food");
    cat.createList("Meat", "Food");

    // The argument works both ways: it names the list to delete, and after a success it holds
    // "List1", so the caller is not left with a list that no longer exists.
    QString current = "Meat";
    ASSERT_TRUE(cat.deleteList(current));
    EXPECT_EQ(current, QString("List1"));
    EXPECT_FALSE(db.tableExists("Meat"));
    EXPECT_EQ(listsOf("Food"), QStringList{"Fruit"});
    EXPECT_EQ(messages.messages.last().title, QString(texts::RemoveListTitle));

    current = "Fruit";
    // Fruit is the last list of Food, so its deletion has to put the "@" row back; otherwise the
    // category would vanish with it.
    ASSERT_TRUE(cat.deleteList(current));
    EXPECT_EQ(listsOf("Food"), QStringList{"@"});

    // Reserved lists are refused before any question.
    messages.messages.clear();
    for (const char *reserved : {"List1", "PileCombinations"}) {
        current = reserved;
        EXPECT_FALSE(cat.deleteList(current));
        EXPECT_EQ(messages.last(), QString(texts::CannotDeleteSystemList));
    }
    EXPECT_TRUE(db.tableExists("List1"));

    // Answering No keeps the list.
    cat.createList("Keep", "Food");
    // The queued No is used for the next question in place of the usual Yes.
    messages.answers = {MessageAnswer::No};
    current = "Keep";
    EXPECT_FALSE(cat.deleteList(current));
    EXPECT_EQ(current, QString("Keep"));
    EXPECT_TRUE(db.tableExists("Keep"));
}

TEST_F(CatalogueTest, DeleteCategoryDropsAllItsLists)
{
    ListCatalogue cat(db);
    cat.createCategory("Food");
    cat.createList("Fruit", "Food");
    cat.createList("Meat", "Food");
    QString current = "Fruit";
    // The current list belongs to the deleted category, so it is reset to List1 as well.
    ASSERT_TRUE(cat.deleteCategory("Food", current));
    EXPECT_EQ(current, QString("List1"));
    EXPECT_FALSE(db.tableExists("Fruit"));
    EXPECT_FALSE(db.tableExists("Meat"));
    // Unlike the deletion of a last list, this leaves no "@" row either.
    EXPECT_EQ(rowsOf("Food"), 0);

    const int systemRows = rowsOf("System");
    // For each of these names the one message is the refusal, which shows that no question was
    // asked first.
    for (const char *bad : {"", "System", "Dialogues", "Texts", "Radicals"}) {
        messages.messages.clear();
        EXPECT_FALSE(cat.deleteCategory(bad, current));
        EXPECT_EQ(messages.texts(), QStringList{texts::NoValidCategory}) << bad;
    }
    EXPECT_EQ(rowsOf("System"), systemRows);
    EXPECT_TRUE(db.tableExists("List1"));
}

TEST_F(CatalogueTest, FullDiskIsNamedAsSuchNotAsABadName)
{
    ListCatalogue cat(db);
    const QStringList tables = db.tables();
    // A database that may not grow stands in for a full disk.
    ASSERT_TRUE(db.exec("pragma max_page_count = " + db.scalar("pragma page_count").toString()));
    // A new table needs a page of its own, so this fails at once, even while the existing pages
    // still have room for a short row.
    EXPECT_FALSE(cat.createList("Fruit", "System"));
    EXPECT_TRUE(messages.last().startsWith("The disk is full: dralmen.db could not be written.")) << messages.last().toStdString();
    EXPECT_EQ(db.tables(), tables);
    // Fill what room the last page has left, so that even a short category row cannot be written.
    for (int i = 0; i < 10000 && db.exec("insert into categories (listname, categoryname) values ('@', ?)",
                                             {QString("filler%1").arg(i)});
         ++i) {
    }
    EXPECT_FALSE(cat.createCategory("Animals"));
    EXPECT_TRUE(messages.last().startsWith("The disk is full")) << messages.last().toStdString();
}

TEST_F(CatalogueTest, DeletingWhileAnotherBrivolaWritesSaysSoAndKeepsEverything)
{
    ListCatalogue cat(db);
    cat.createCategory("Food");
    cat.createList("Fruit", "Food");
    ASSERT_TRUE(db.exec("insert into Fruit (Chinese, Pinyin, Translations) values ('26524:', 'táo', 'peach')"));
    const qint64 row = db.scalar("select max(ID) from Fruit").toLongLong();
    // The other program's write outlasts the wait (kept short here).
    ASSERT_TRUE(db.exec("pragma busy_timeout = 0"));
    Database other;
    ASSERT_TRUE(other.open(db.path()));
    ASSERT_TRUE(other.begin());
    // SQLite lets one connection write at a time. This insert is not committed, so the other
    // connection keeps the write lock until its rollback() below.
    ASSERT_TRUE(other.exec("insert into List1 (Chinese) values ('20013:')"));

    const QString busy = "dralmen.db is being written by another program (another brivola?); try again when it has finished.";
    // The failure texts of the catalogue hold one placeholder, which takes the reason, here the
    // one for a busy database.
    const auto told = [&](const char *text) { return QString::fromLatin1(text).arg(busy); };
    QString current = "Fruit";
    messages.messages.clear();
    EXPECT_FALSE(cat.deleteList(current)); // the learner answers Yes to the question
    // The question comes first and the failure after it. The name in current must stay, because
    // the list is still there.
    EXPECT_EQ(messages.texts(), (QStringList{texts::AskDeleteList, told(ListCatalogue::ListNotDeleted)}));
    EXPECT_EQ(current, QString("Fruit"));
    messages.messages.clear();
    EXPECT_FALSE(cat.deleteCategory("Food", current));
    EXPECT_EQ(messages.texts(), (QStringList{texts::AskDeleteCategory, told(ListCatalogue::CategoryNotDeleted)}));
    messages.messages.clear();
    // Deleting a row asks no question, so the failure is the only text recorded.
    EXPECT_FALSE(cat.deleteRow("Fruit", row));
    EXPECT_EQ(messages.texts(), QStringList{told(ListCatalogue::RowNotDeleted)});

    other.rollback();
    // The table and its catalogue row must both have survived the attempts: a drop that undid only
    // one of them would leave a list without a category or a category row without a table.
    EXPECT_TRUE(db.tableExists("Fruit"));
    EXPECT_EQ(listsOf("Food"), QStringList{"Fruit"});
    EXPECT_EQ(db.scalar("select count(*) from Fruit").toInt(), 1);
}
