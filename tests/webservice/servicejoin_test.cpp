// The stand-in service names each column of an answer once, also for "*" over a join, so that the
// answer opens as a rowset.

#include "service_fixture.h"
#include "webservice/webserviceclient.h"

using namespace brivola;

namespace {

class ServiceJoinTest : public test::ServiceFixture {};

// Each of the three joined tables has a chineseid column, so "*" yields it three times: one keeps
// the plain name, the others become chineseid1 and chineseid2.
TEST_F(ServiceJoinTest, AJoinsRepeatedColumnsGetNamesOfTheirOwn)
{
    // The three rows share chineseid 7 and nummer is the 20013 asked for; without any one of them
    // the join is empty and the eof check fails.
    ASSERT_TRUE(serverSql(QStringLiteral("INSERT INTO chinese (chineseid, nummer, kinesisktradikal) VALUES (7, 20013, '2.3')")).ok);
    ASSERT_TRUE(serverSql(QStringLiteral("INSERT INTO transl VALUES (7, 'middle')")).ok);
    ASSERT_TRUE(serverSql(QStringLiteral("INSERT INTO pinyin VALUES (7, 'zhong1')")).ok);
    QString answer;
    Recordset rows;
    const ServiceOutcome out = WebServiceClient(transport).request(
        QStringLiteral("SELECT  top 1 * from chinese,transl,pinyin where chinese.chineseid=pinyin.chineseid and "
                       "transl.chineseid=chinese.chineseid and chinese.nummer =20013"),
        answer, &rows);
    ASSERT_TRUE(out.ok()) << out.message.toStdString();
    ASSERT_FALSE(rows.eof());
    // The join makes all three ids equal, so this holds whichever table the plain name stands for.
    EXPECT_EQ(rows.text(QStringLiteral("chineseid")), QStringLiteral("7"));
    EXPECT_EQ(rows.text(QStringLiteral("transls")), QStringLiteral("middle"));
    EXPECT_EQ(rows.text(QStringLiteral("pinyin")), QStringLiteral("zhong1"));
    // Lower-cased, so the checks below don't depend on the case of the names.
    QStringList names;
    for (const RecordsetColumn &c : rows.columns())
        names << c.name.toLower();
    // Counted, because contains() would also pass with the name repeated.
    EXPECT_EQ(names.count(QStringLiteral("chineseid")), 1);
    EXPECT_TRUE(names.contains(QStringLiteral("chineseid1")));
    EXPECT_TRUE(names.contains(QStringLiteral("chineseid2")));
}

} // namespace
