/*
 * Tests the service from the inside out: which SQL texts match a known statement shape, what its
 * database agrees to execute, how SOAP requests are answered, and how a client fares over
 * loopback. The later tests send requests through WebServiceClient to the fixture's server, to a
 * separately started program and to a socket that stays silent. The last two replace the shared
 * ServerIP, which must happen before the request is made.
 */
#include "service_fixture.h"
#include "proceedserver/statementshapes.h"
#include "webservice/serviceconfig.h"
#include "webservice/webserviceclient.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTcpServer>

using namespace brivola;
using namespace brivola::server;

TEST(StatementShapesTest, TheProgramsStatementsAreTheOnlyOnesRun)
{
    // One statement with the shape it should match and the values that should be pulled out of it,
    // in the order they stand in the text.
    struct Case {
        QString sql;
        const char *shape; // null: refused
        QVariantList values = {};
    };
    const QString temp = "~upload-0f3c";
    // Keyword case and spacing do not matter, but the kind of a literal does: tableid =12 yields
    // the number 12, while a quoted '1' or the fraction 1.5 is refused. Doubled quotes are undone,
    // so N'it''s' yields it's. Each literal is captured on its own, which is why the "download
    // after" row lists the same time twice before 12.
    const QList<Case> cases = {
        {"SELECT * from tablenames", "list names"},
        {"select  *  FROM TableNames", "list names"},
        {"SELECT * from tableentries where tableid =12", "list entries", {12}},
        {"insert into tablenames (tablename) values ('" + temp + "')", "upload: new list", {temp}},
        {"insert into tableentries (tableid,chinese,pinyin,translations,weight) select tableid,'20013:',N'zh\u014Dng',"
         "N'it''s',-3 from tablenames where tablename = '" + temp + "'",
         "upload: word", {"20013:", QStringLiteral("zh\u014Dng"), "it's", -3, temp}},
        {"update tablenames set tablename = 'Mine' where tablename = '" + temp + "'", "upload: publish", {"Mine", temp}},
        {"SELECT version from ChineseBrivolatrainer", "update check"},
        {"SELECT * from chinese where nummer=-27073", "animation: character", {-27073}},
        {"SELECT  top 1 * from chinese where nummer =20013", "animation: character row", {20013}},
        {"SELECT count(*),nummer from chinese where uploaded >'2024-01-01 10:00:00' group by nummer", "animation: new since",
         {"2024-01-01 10:00:00"}},
        {"UPDATE chinese set taken='2024-01-02', claimedby='Anna', claimant='0123456789abcdef' where chineseid=7",
         "animation: claim", {"2024-01-02", "Anna", "0123456789abcdef", 7}},
        {"SELECT * from chinese where uploaded >'2024-01-01 10:00:00' or (uploaded ='2024-01-01 10:00:00' and chineseid >12) "
         "order by uploaded, chineseid",
         "animation: download after", {"2024-01-01 10:00:00", "2024-01-01 10:00:00", 12}},
        // A claim names its claimant.
        {"update chinese set taken = '2024-01-02' where chineseid = 7", nullptr},
        {"update chinese set taken = '2024-01-02', claimedby = 'Anna' where chineseid = 7", nullptr},
        // Hostile or foreign statements.
        {"DELETE FROM tableentries", nullptr},
        {"delete from tablenames where tableid = 1", nullptr},
        {"update tablenames set tablename = 'x' where tableid = 1", nullptr},
        {"update ChineseBrivolatrainer set version = '99'", nullptr},
        {"insert into tableentries (tableid,chinese,pinyin,translations,weight) values (1,'1:','a','b',1)", nullptr},
        {"WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n+1 FROM r) SELECT count(*) FROM r", nullptr},
        {"SELECT * from tablenames; DELETE FROM tableentries", nullptr},
        {"SELECT * from tablenames -- x", nullptr},
        {"SELECT * from tableentries where tableid =1 or 1=1", nullptr},
        {"SELECT * from tableentries where tableid ='1'", nullptr},
        {"SELECT * from chinese where nummer=1.5", nullptr},
        {"select 'unterminated", nullptr},
        {"", nullptr},
    };
    for (const Case &c : cases) {
        const MatchedStatement m = matchStatement(c.sql);
        // A refused statement must give an error text as well as no shape, so the caller has
        // something to report.
        if (!c.shape) {
            EXPECT_EQ(m.shape, nullptr) << c.sql.toStdString();
            EXPECT_FALSE(m.error.isEmpty()) << c.sql.toStdString();
            continue;
        }
        // Has to be an ASSERT, because the next line dereferences the shape.
        ASSERT_NE(m.shape, nullptr) << c.sql.toStdString() << ": " << m.error.toStdString();
        EXPECT_STREQ(m.shape->name, c.shape);
        EXPECT_EQ(m.values, c.values) << c.sql.toStdString();
    }
}

class ProceedServerTest : public test::ServiceFixture {};

TEST_F(ProceedServerTest, DatabaseRunsOnlyOneDataStatementOnItsOwnFile)
{
    // An ATTACH that ran would name this path, so the file's absence after each loop shows that no
    // refused statement reached outside the service's own database.
    const QString outside = home() + "/outside.db";
    const QStringList refused = {
        "ATTACH DATABASE '" + outside + "' AS x",
        "select * from tablenames; ATTACH DATABASE '" + outside + "' AS x",
        "select load_extension('/tmp/evil.so')",
        "with x as (select 1) select * from pragma_table_info('tablenames')",
        "delete from tablenames; delete from tableentries",
        "insert into tablenames(tablename) select sql from sqlite_master; create table z(a)",
    };
    for (const QString &sql : refused) {
        const StatementResult r = serviceDb.execute(sql);
        EXPECT_FALSE(r.ok) << sql.toStdString();
    }
    EXPECT_FALSE(QFile::exists(outside));
    // The same statements go through executeTrusted, which must keep these limits too.
    for (const QString &sql : refused)
        EXPECT_FALSE(serviceDb.executeTrusted(sql).ok) << sql.toStdString();
    EXPECT_FALSE(QFile::exists(outside));
    // A plain insert still works, so the refusals above are not a blanket failure. The count of
    // exactly one also shows that the refused insert from sqlite_master added no rows before its
    // second statement was rejected.
    EXPECT_TRUE(serviceDb.executeTrusted("insert into tablenames(tablename) values ('a')").ok);
    EXPECT_EQ(serverCount("select count(*) from tablenames"), 1);
}

TEST_F(ProceedServerTest, AnswersGetDataOverLoopback)
{
    serverSql("insert into tablenames(tablename) values ('Animals')");
    // The apostrophe, angle brackets and ampersand have to survive SQL quoting and then XML
    // escaping in the answer, so a mismatch at either end changes the Translations value read
    // below.
    serverSql("insert into tableentries values (1, '20013:-27073:', 'zhong1', 'it''s <middle> & more', 3)");
    WebServiceClient client(transport);
    QString answer;
    Recordset rows;
    const ServiceOutcome out = client.request("SELECT * from tableentries where tableid =1", answer, &rows);
    ASSERT_TRUE(out.ok()) << out.message.toStdString();
    ASSERT_EQ(rows.rowCount(), 1);
    EXPECT_EQ(rows.field("Chinese").toString(), "20013:-27073:");
    EXPECT_EQ(rows.field("Translations").toString(), "it's <middle> & more");
    EXPECT_EQ(rows.field("Weight").toLongLong(), 3);
    EXPECT_EQ(rows.field(0).toLongLong(), 1);

    // A statement without rows answers with an empty result; a refused one with a SOAP fault.
    EXPECT_TRUE(client.request("insert into tablenames (tablename) values ('~upload-b1')", answer).ok());
    EXPECT_TRUE(answer.isEmpty());
    // rows is still open from the first request. The refused request must close it, or a caller
    // could take the old rows for the new answer.
    const ServiceOutcome bad = client.request("SELECT * from nosuchtable", answer, &rows);
    EXPECT_EQ(bad.status, ServiceOutcome::Status::NoResult);
    EXPECT_TRUE(bad.message.contains("does not run this statement")) << bad.message.toStdString();
    EXPECT_FALSE(rows.isOpen());
}

TEST_F(ProceedServerTest, RefusesWhatIsNotAGetDataRequest)
{
    struct Case {
        QByteArray action;
        QByteArray body;
        int status;
        const char *fault;
    };
    // The double quotes are part of the SOAPAction value itself.
    const QByteArray goodAction = '"' + QByteArray(ServiceConfig::Namespace) + "GetData\"";
    // Each row gets one stage further than the idea before it: the action, the XML and its
    // namespace, then the statement shape. The third body is cut off, and the fourth is a valid
    // request whose SQL matches no shape. The last row passes them all and has an empty fault
    // text.
    const QList<Case> cases = {
        {"\"urn:other#Do\"", "<x/>", 500, "Unknown SOAPAction"},
        {goodAction, "<GetData xmlns='urn:wrong'><select_sql>select 1</select_sql></GetData>", 500, "no GetData"},
        {goodAction, "<broken", 500, "not well-formed"},
        {goodAction, "<GetData xmlns='" + QByteArray(ServiceConfig::Namespace) + "'><select_sql>select 1 as one</select_sql></GetData>",
         500, "does not run this statement"},
        {goodAction, "<GetData xmlns='" + QByteArray(ServiceConfig::Namespace) + "'><select_sql>SELECT * from tablenames</select_sql></GetData>",
         200, ""},
    };
    for (const Case &c : cases) {
        const auto answer = server->answerSoap(c.action, c.body);
        EXPECT_EQ(answer.status, c.status) << c.body.toStdString();
        // An empty fault text marks the row that should succeed, so a result element is looked for
        // instead.
        if (*c.fault)
            EXPECT_TRUE(answer.body.contains(c.fault)) << answer.body.toStdString();
        else
            EXPECT_TRUE(answer.body.contains("GetDataResult")) << answer.body.toStdString();
    }
}

TEST_F(ProceedServerTest, ProgramStartsOnAChosenPortAndAnswers)
{
    // The server program has to be built into the same directory as the test binary.
    const QString program = QCoreApplication::applicationDirPath() + "/proceed-server";
    ASSERT_TRUE(QFile::exists(program)) << program.toStdString();
    QProcess process;
    // Port 0 lets the system pick a free port, so the real number is known only from the line the
    // program prints.
    process.start(program, {"--port", "0", "--database", home() + "/standalone.db", "--demo"});
    ASSERT_TRUE(process.waitForStarted(5000));
    process.setReadChannel(QProcess::StandardOutput);
    // Output can arrive in pieces, so this waits for a whole line. It also stops when ten seconds
    // pass without output or the program ends, and the check on the line then fails.
    while (!process.canReadLine() && process.waitForReadyRead(10000)) {
    }
    const QString line = QString::fromUtf8(process.readLine()).trimmed();
    ASSERT_TRUE(line.startsWith("Listening on http://127.0.0.1:")) << line.toStdString();
    const QString port = line.section(':', 2).section('/', 0, 0);
    // Turns the client away from the fixture's own server, which is still listening on another
    // port.
    shared().ServerIP = "127.0.0.1:" + port;

    QString answer;
    Recordset rows;
    const ServiceOutcome out = WebServiceClient(transport).request("SELECT * from tablenames", answer, &rows);
    EXPECT_TRUE(out.ok()) << out.message.toStdString();
    // Nothing is inserted here; both lists come from starting the program with --demo.
    EXPECT_EQ(rows.rowCount(), 2);
    // The program runs until it is stopped. The wait gives it up to five seconds to end before the
    // fixture is torn down.
    process.kill();
    process.waitForFinished(5000);
}

TEST_F(ProceedServerTest, SilentServiceTimesOutWithAClearMessage)
{
    QTcpServer silent; // takes the connection and never answers
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
    shared().ServerIP = QStringLiteral("127.0.0.1:%1").arg(silent.serverPort());
    // Starts non-empty, so the later check proves that a timed-out request clears the answer.
    QString answer = "before";
    Recordset rows;
    // The limit is given in milliseconds, while the message states seconds: 1000 here becomes the
    // 1 in the expected text.
    const ServiceOutcome out = WebServiceClient(transport, 1000).request("SELECT * from tablenames", answer, &rows);
    EXPECT_EQ(out.status, ServiceOutcome::Status::TimedOut);
    EXPECT_EQ(out.message, QString::fromLatin1(WebServiceTexts::TimedOut).arg(shared().ServerIP).arg(1));
    EXPECT_TRUE(answer.isEmpty());
    EXPECT_FALSE(rows.isOpen());
}
