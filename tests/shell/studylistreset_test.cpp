/*
 * Resets learning progress over the lists in the catalogue and checks which tables change. SetUp()
 * builds a catalogue that mixes study lists with protected and unusable entries and gives each
 * filled table the same row, 3 2 1, so values() shows whether a table was touched. The last test
 * makes the database impossible to open and expects a failure message in place of "Done!".
 */
#include "shell/studylistreset.h"
#include "common/worddatabase.h"
#include "platform/programfolder.h"
#include "testenv.h"

#include <QDir>

using namespace brivola;

class StudyListResetTest : public test::TestEnv {
protected:
    void SetUp() override
    {
        TestEnv::SetUp();
        Database db;
        ASSERT_TRUE(WordDatabase::open(db));
        // "Ghost" gets no table, the name with the quote is no plain table name, and "NoCols"
        // lacks the study columns; these three are passed over. "radicals" is written in small
        // letters, so its protection must not depend on case.
        const QList<QPair<QString, QString>> lists{
            {"Mine", "Food"},         {"Dialogues", "Dlg"},  {"radicals", "Rad"},   {"System", "measure_words"},
            {"Mine", "Ghost"},        {"Empty", "@"},        {"Mine", "x\"; drop table List1; --"},
            {"Mine", "NoCols"},
        };
        for (const auto &l : lists)
            ASSERT_TRUE(db.exec("insert into categories (categoryname, listname) values (?, ?)", {l.first, l.second}));
        // The shipped measure-word table, with study-list columns so that only its name protects it.
        ASSERT_TRUE(db.exec("drop table measure_words"));
        // Dlg and Rad get full study columns as well, so a reset could change them and only their
        // category holds it back.
        for (const char *t : {"Food", "Dlg", "Rad", "measure_words"})
            ASSERT_TRUE(db.exec(WordDatabase::createStatement(t, ListKind::Study)));
        ASSERT_TRUE(db.exec(WordDatabase::createStatement("NoCols", ListKind::Text)));
        for (const char *t : {"List1", "Food", "Dlg", "Rad", "measure_words"})
            ASSERT_TRUE(db.exec(QString("insert into %1 (Chinese, Category, Correct, Wrong) values ('1:', 3, 2, 1)").arg(t)));
    }
    static QString values(const char *table)
    {
        Database db;
        WordDatabase::open(db);
        auto q = db.query(QString("select Category, Correct, Wrong from %1").arg(table));
        // A missing table or row gives "none", which matches no expected value, so a lost table
        // fails the test.
        if (!q || !q->next())
            return "none";
        return QString("%1 %2 %3").arg(q->value(0).toInt()).arg(q->value(1).toInt()).arg(q->value(2).toInt());
    }
};

TEST_F(StudyListResetTest, ResetsStudyListsAndLeavesTheOthers)
{
    struct Case {
        StudyListReset::Change change;
        const char *reset;
    };
    // The order matters: the second change starts from the result of the first, so the 0 for the
    // pile in "0 0 0" is already there when the counters are cleared.
    const Case cases[] = {{StudyListReset::Change::Piles, "0 2 1"}, {StudyListReset::Change::Counters, "0 0 0"}};
    for (const Case &c : cases) {
        messages.messages.clear();
        const auto r = StudyListReset::runAndReport(c.change);
        EXPECT_TRUE(r.ok);
        EXPECT_EQ(messages.texts(), QStringList{"Done!"});
        EXPECT_EQ(values("List1"), c.reset);
        EXPECT_EQ(values("Food"), c.reset);
        for (const char *kept : {"Dlg", "Rad", "measure_words"})
            EXPECT_EQ(values(kept), "3 2 1") << kept;
        EXPECT_EQ(r.changed.join(","), "Food,List1,PileCombinations"); // catalogue order; the mixed pile list is in "System"
        EXPECT_EQ(r.passedOver.size(), 3); // the missing table, the bad name, no columns
    }
    EXPECT_EQ(values("List1"), "0 0 0"); // the odd name was never run as SQL
}

TEST_F(StudyListResetTest, UnopenableDatabaseIsReportedNotDone)
{
    const QString file = ProgramFolder::file("dralmen.db");
    // The file must go first, because mkpath cannot make a folder where a file of that name
    // exists.
    ASSERT_TRUE(QFile::remove(file));
    ASSERT_TRUE(QDir().mkpath(file)); // a folder where the file should be
    const auto r = StudyListReset::runAndReport(StudyListReset::Change::Piles);
    EXPECT_FALSE(r.ok);
    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_TRUE(messages.last().startsWith(StudyListReset::FailedMessage));
    EXPECT_NE(messages.last(), "Done!");
}
