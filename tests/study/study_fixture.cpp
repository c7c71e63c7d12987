/*
 * Opens a word database before a test, installs the hooks that count calls to the main window, and
 * gives tests helpers that write study lists and read values back. A test calls addList before
 * addRow, because addRow inserts into the table of that name, and hands the id from addRow to
 * value to see what a window changed in the row.
 */
#include "study_fixture.h"

#include "common/charcodelist.h"
#include "common/worddatabase.h"

namespace brivola::test {

void StudyFixture::SetUp()
{
    TestEnv::SetUp();
    QString error;
    ASSERT_TRUE(WordDatabase::open(db, &error)) << error.toStdString();
    MainWindowHooks::set(&hooks);
}

void StudyFixture::TearDown()
{
    // The hooks object is a member of the fixture, so the pointer to it has to go before the
    // fixture is destroyed.
    MainWindowHooks::set(nullptr);
    db.close();
    TestEnv::TearDown();
}

void StudyFixture::addList(const QString &name, const QString &category)
{
    ASSERT_TRUE(db.exec(WordDatabase::createStatement(name, ListKind::Study))) << db.error().toStdString();
    ASSERT_TRUE(db.exec(QStringLiteral("insert into categories (categoryname, listname) values (?, ?)"), {category, name}));
}

qint64 StudyFixture::addRow(const QString &list, const WordRow &row)
{
    // ChineseChars is worked out from the stored codes, so a caller gives just the codes:
    // "20320:22909:" is saved with 你好 beside it.
    auto q = db.query(QStringLiteral("insert into ") + quoteIdentifier(list)
                          + QStringLiteral(" (Chinese, ChineseChars, Pinyin, Translations, Weight, Category, Testdate, "
                                           "Correct, Wrong) values (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      {row.chinese, CharCodeList::parse(row.chinese).toText(), row.pinyin, row.translations, row.weight,
                       row.category, row.testdate, row.correct, row.wrong});
    EXPECT_TRUE(q.has_value()) << db.error().toStdString();
    // EXPECT lets the test run on after a failed insert, so -1 stands in for the missing id.
    return q ? q->lastInsertId().toLongLong() : -1;
}

QVariant StudyFixture::value(const QString &list, qint64 id, const QString &column)
{
    return db.scalar(QStringLiteral("select ") + quoteIdentifier(column) + QStringLiteral(" from ")
                         + quoteIdentifier(list) + QStringLiteral(" where ID = ?"),
                     {id});
}

int StudyFixture::count(const QString &sql) { return db.scalar(sql).toInt(); }

QString codes(const QString &characters) { return CharCodeList::fromText(characters).toDecimalText(); }

} // namespace brivola::test
