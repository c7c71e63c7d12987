#include "service_fixture.h"
#include "webservice/server/sqldialect.h"
#include "webservice/serviceconfig.h"
#include "webservice/webserviceclient.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTcpServer>

using namespace brivola;
using namespace brivola::server;

TEST(SqlDialectTest, TranslatesTheClientsStatements)
{
    struct Case {
        QString in;
        QString out; // empty: refused
    };
    const QList<Case> cases = {
        {"select top 1 tableid from tablenames order by tableid desc", "select tableid from tablenames order by tableid desc LIMIT 1"},
        {"SELECT DISTINCT TOP 5 a from t", "SELECT DISTINCT a from t LIMIT 5"},
        {"insert into t values (1,'it''s',N'n\u01D0',n'x')", "insert into t values (1,'it''s','n\u01D0','x')"},
        {"SELECT [Chinese].[nummer] FROM [Chinese] where a='top 3; N''x'''", "SELECT [Chinese].[nummer] FROM [Chinese] where a='top 3; N''x'''"},
        {"SELECT count(*)as antal from chinese;  ", "SELECT count(*)as antal from chinese"},
        {"select 'a'; select 'b'", ""},
        {"select 1; -- trailing", ""},
        {"ATTACH DATABASE '/tmp/x.db' AS x", ""},
        {"PRAGMA writable_schema=1", ""},
        {"drop table tablenames", ""},
        {"VACUUM INTO '/tmp/copy.db'", ""},
        {"select 'unterminated", ""},
        {"", ""},
    };
    for (const Case &c : cases) {
        const DialectResult r = SqlDialect::toSqlite(c.in);
        EXPECT_EQ(r.ok, !c.out.isEmpty()) << c.in.toStdString() << " -> " << r.sql.toStdString();
        if (r.ok)
            EXPECT_EQ(r.sql.trimmed(), c.out) << c.in.toStdString();
        else
            EXPECT_FALSE(r.error.isEmpty());
    }
}

class ProceedServerTest : public test::ServiceFixture {};

TEST_F(ProceedServerTest, DatabaseRunsOnlyOneDataStatementOnItsOwnFile)
{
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
    EXPECT_TRUE(serviceDb.execute("insert into tablenames(tablename) values ('a')").ok);
    EXPECT_EQ(serverCount("select count(*) from tablenames"), 1);
}

TEST_F(ProceedServerTest, AnswersGetDataOverLoopback)
{
    serverSql("insert into tablenames(tablename) values ('Animals')");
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

    // A statement without rows answers with an empty result; an error with a SOAP fault.
    EXPECT_TRUE(client.request("insert into tablenames(tablename) values ('B')", answer).ok());
    EXPECT_TRUE(answer.isEmpty());
    const ServiceOutcome bad = client.request("SELECT * from nosuchtable", answer, &rows);
    EXPECT_EQ(bad.status, ServiceOutcome::Status::NoResult);
    EXPECT_TRUE(bad.message.contains("no such table")) << bad.message.toStdString();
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
    const QByteArray goodAction = '"' + QByteArray(ServiceConfig::Namespace) + "GetData\"";
    const QList<Case> cases = {
        {"\"urn:other#Do\"", "<x/>", 500, "Unknown SOAPAction"},
        {goodAction, "<GetData xmlns='urn:wrong'><select_sql>select 1</select_sql></GetData>", 500, "no GetData"},
        {goodAction, "<broken", 500, "not well-formed"},
        {goodAction, "<GetData xmlns='" + QByteArray(ServiceConfig::Namespace) + "'><select_sql>select 1 as one</select_sql></GetData>",
         200, ""},
    };
    for (const Case &c : cases) {
        const auto answer = server->answerSoap(c.action, c.body);
        EXPECT_EQ(answer.status, c.status) << c.body.toStdString();
        if (*c.fault)
            EXPECT_TRUE(answer.body.contains(c.fault)) << answer.body.toStdString();
        else
            EXPECT_TRUE(answer.body.contains("GetDataResult")) << answer.body.toStdString();
    }
}

TEST_F(ProceedServerTest, ProgramStartsOnAChosenPortAndAnswers)
{
    const QString program = QCoreApplication::applicationDirPath() + "/proceed-server";
    ASSERT_TRUE(QFile::exists(program)) << program.toStdString();
    QProcess process;
    process.start(program, {"--port", "0", "--database", home() + "/standalone.db", "--demo"});
    ASSERT_TRUE(process.waitForStarted(5000));
    process.setReadChannel(QProcess::StandardOutput);
    while (!process.canReadLine() && process.waitForReadyRead(10000)) {
    }
    const QString line = QString::fromUtf8(process.readLine()).trimmed();
    ASSERT_TRUE(line.startsWith("Listening on http://127.0.0.1:")) << line.toStdString();
    const QString port = line.section(':', 2).section('/', 0, 0);
    shared().ServerIP = "127.0.0.1:" + port;

    QString answer;
    Recordset rows;
    const ServiceOutcome out = WebServiceClient(transport).request("SELECT * from tablenames", answer, &rows);
    EXPECT_TRUE(out.ok()) << out.message.toStdString();
    EXPECT_EQ(rows.rowCount(), 2);
    process.kill();
    process.waitForFinished(5000);
}

TEST_F(ProceedServerTest, SilentServiceTimesOutWithAClearMessage)
{
    QTcpServer silent; // takes the connection and never answers
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
    shared().ServerIP = QStringLiteral("127.0.0.1:%1").arg(silent.serverPort());
    QString answer = "before";
    Recordset rows;
    const ServiceOutcome out = WebServiceClient(transport, 1000).request("SELECT * from tablenames", answer, &rows);
    EXPECT_EQ(out.status, ServiceOutcome::Status::TimedOut);
    EXPECT_EQ(out.message, QString::fromLatin1(WebServiceTexts::TimedOut).arg(shared().ServerIP).arg(1));
    EXPECT_TRUE(answer.isEmpty());
    EXPECT_FALSE(rows.isOpen());
}
