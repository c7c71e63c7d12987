// The stand-in service shared by many learners: hostile statements change nothing, published
// lists stay as they are, and no client can hold or crash the service while honest requests
// are answered. Everything runs on 127.0.0.1.
#include "service_fixture.h"
#include "webservice/listexchange.h"
#include "webservice/serviceconfig.h"
#include "webservice/webserviceclient.h"
#include "common/worddatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTcpSocket>
#include <QTimer>
#include <algorithm>
#include <csignal>
#include <functional>

using namespace brivola;
using namespace brivola::server;

namespace {

void waitMs(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Runs the event loop until `done` holds or `ms` have passed; whether it holds.
bool waitFor(const std::function<bool()> &done, int ms = 10000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms)
        waitMs(10);
    return done();
}

QByteArray getDataRequest(const QString &sql)
{
    const QByteArray body = WebServiceClient::requestText(sql).toUtf8();
    return "POST /chatt/proceed.asmx HTTP/1.1\r\nHost: 127.0.0.1\r\nSOAPAction: " + WebServiceClient::soapAction().toUtf8()
           + "\r\nContent-Type: text/xml;charset=utf-8\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

} // namespace

class ServiceLimitsTest : public test::ServiceFixture {
protected:
    void SetUp() override
    {
        ServiceFixture::SetUp();
        serverSql("insert into tablenames(tableid, tablename) values (12, 'Animals')");
        serverSql("insert into tableentries values (12, '29483:', 'mao1', 'cat', 2)");
        serverSql("insert into tableentries values (12, '29399:', 'gou3', 'dog', 1)");
        serverSql("insert into tableentries values (12, '20013:', 'zhong1', 'middle', 1)");
        serverSql("delete from ChineseBrivolatrainer");
        serverSql("insert into ChineseBrivolatrainer values ('3.3.5')");
    }
    // Everything a learner can see of the service, to compare before and after an attack.
    QString serverState()
    {
        QString out;
        for (const char *sql : {"select tableid || ':' || tablename from tablenames order by tableid",
                                "select tableid || ':' || chinese || ':' || translations from tableentries order by rowid",
                                "select version from ChineseBrivolatrainer"}) {
            for (const QVariantList &row : serverSql(sql).rows)
                out += row.first().toString() + '\n';
        }
        return out;
    }
    // The service again, with other limits.
    void restartWith(const ProceedServer::Limits &limits)
    {
        server->close();
        server = std::make_unique<ProceedServer>(serviceDb, limits);
        ASSERT_TRUE(server->listen(QHostAddress::LocalHost, 0));
        shared().ServerIP = QStringLiteral("127.0.0.1:%1").arg(server->port());
    }
    ServiceOutcome ask(const QString &sql, Recordset *rows = nullptr)
    {
        QString answer;
        return WebServiceClient(transport, 10000).request(sql, answer, rows);
    }
};

TEST_F(ServiceLimitsTest, HostileStatementsChangeNothing)
{
    const QString before = serverState();
    const QStringList hostile = {
        "DELETE FROM tableentries",
        "delete from tablenames where tablename = 'Animals'",
        "delete from tableentries where tableid in (select tableid from tablenames where tablename = 'Animals')",
        "update tablenames set tablename = 'Mine now' where tablename = 'Animals'",
        "update tablenames set tablename = 'Mine now' where tableid = 12",
        "insert into tableentries (tableid,chinese,pinyin,translations,weight) select tableid,'1:',N'x',N'poison',1 "
        "from tablenames where tablename = 'Animals'",
        "insert into tableentries (tableid,chinese,pinyin,translations,weight) values (12,'1:',N'x',N'poison',1)",
        "update ChineseBrivolatrainer set version = '99.0'",
        "insert into tablenames (tablename) values ('Animals')",
        "WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n+1 FROM r) SELECT count(*) FROM r",
        "SELECT * from tableentries a, tableentries b, tableentries c, tableentries d",
    };
    for (const QString &sql : hostile) {
        const ServiceOutcome out = ask(sql);
        if (sql.startsWith("delete from table")) // the take-back of an upload: it finds no list of its own
            continue;
        EXPECT_EQ(out.status, ServiceOutcome::Status::NoResult) << sql.toStdString();
    }
    EXPECT_EQ(serverState(), before);
    Recordset rows;
    EXPECT_TRUE(ask("SELECT * from tableentries where tableid =12", &rows).ok());
    EXPECT_EQ(rows.rowCount(), 3);
}

TEST_F(ServiceLimitsTest, StatementTimeAndAnswerSizeAreLimited)
{
    ServiceDatabase::Limits limits;
    limits.statementMs = 200;
    limits.answerRows = 2;
    serviceDb.setLimits(limits);
    QElapsedTimer clock;
    clock.start();
    const StatementResult slow = serviceDb.executeTrusted(
        "WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n+1 FROM r) SELECT count(*) FROM r");
    EXPECT_FALSE(slow.ok);
    EXPECT_EQ(slow.error, "The statement ran longer than 200 ms and was stopped.");
    EXPECT_LT(clock.elapsed(), 5000);

    Recordset rows;
    const ServiceOutcome big = ask("SELECT * from tableentries where tableid =12", &rows);
    EXPECT_EQ(big.status, ServiceOutcome::Status::NoResult);
    EXPECT_TRUE(big.message.contains("larger than the service gives")) << big.message.toStdString();
    limits.answerRows = 100;
    limits.answerBytes = 10;
    serviceDb.setLimits(limits);
    EXPECT_EQ(ask("SELECT * from tableentries where tableid =12", &rows).status, ServiceOutcome::Status::NoResult);
    serviceDb.setLimits({});
    EXPECT_TRUE(ask("SELECT * from tableentries where tableid =12", &rows).ok());
}

TEST_F(ServiceLimitsTest, UnfinishedUploadsAreHiddenAndDropped)
{
    EXPECT_TRUE(ask("insert into tablenames (tablename) values ('~upload-aaaa1111')").ok());
    EXPECT_TRUE(ask("insert into tableentries (tableid,chinese,pinyin,translations,weight) select tableid,'1:',N'a',N'half',1 "
                    "from tablenames where tablename = '~upload-aaaa1111'").ok());
    // The same temporary name twice, or one that is not temporary, is refused.
    EXPECT_EQ(ask("insert into tablenames (tablename) values ('~upload-aaaa1111')").status, ServiceOutcome::Status::NoResult);
    EXPECT_EQ(ask("insert into tablenames (tablename) values ('Plain')").status, ServiceOutcome::Status::NoResult);
    const qint64 id = serverCount("select tableid from tablenames where tablename = '~upload-aaaa1111'");
    Recordset rows;
    ASSERT_TRUE(ask("SELECT * from tablenames", &rows).ok());
    EXPECT_EQ(rows.rowCount(), 1); // Animals only
    ASSERT_TRUE(ask("SELECT * from tableentries where tableid =" + QString::number(id), &rows).ok());
    EXPECT_EQ(rows.rowCount(), 0);

    EXPECT_EQ(serviceDb.dropUnfinishedUploads(ServiceDatabase::UploadLifetimeSeconds), 0); // still fresh
    EXPECT_EQ(serviceDb.dropUnfinishedUploads(-10), 1);
    EXPECT_EQ(serverCount("select count(*) from tableentries where translations = 'half'"), 0);
    EXPECT_EQ(serverCount("select count(*) from tablenames"), 1);
}

TEST_F(ServiceLimitsTest, SameNameUploadsAtTheSameMomentNeverMix)
{
    Database words;
    QString error;
    ASSERT_TRUE(WordDatabase::open(words, &error)) << error.toStdString();
    for (const QString &name : {QStringLiteral("Mine"), QStringLiteral("Theirs")}) {
        ASSERT_TRUE(words.exec(WordDatabase::createStatement(name, ListKind::Study)));
        for (int i = 0; i < 3; ++i)
            ASSERT_TRUE(words.exec("insert into " + name + "(Chinese, Pinyin, Translations, Weight) values (?,?,?,1)",
                                   {QString::number(i) + ":", "p", name + QString::number(i)}));
    }
    ASSERT_TRUE(words.exec("ALTER TABLE Theirs RENAME TO \"Mine \"")); // uploads as "Mine" too

    // The second learner's whole upload runs between each two requests of the first.
    class Interleaving : public HttpTransport {
    public:
        explicit Interleaving(HttpTransport &inner) : m_inner(inner) {}
        HttpResponse post(const HttpRequest &request, int timeoutMs) override
        {
            if (other && ++m_count >= 1 && !m_inside) {
                m_inside = true;
                other();
                m_inside = false;
            }
            return m_inner.post(request, timeoutMs);
        }
        std::function<void()> other;

    private:
        HttpTransport &m_inner;
        int m_count = 0;
        bool m_inside = false;
    } wire(transport);
    QStringList theirIds;
    ListExchange them(words, transport);
    // Only the first to publish gets the name; the others name their lists anew.
    int renamed = 0;
    them.otherSharedName = [&renamed](const QString &) { return QStringLiteral("Mine %1").arg(++renamed); };
    wire.other = [&] { theirIds << them.uploadList("Mine "); };
    ListExchange me(words, wire);
    me.otherSharedName = [](const QString &) { return QStringLiteral("Mine at last"); };
    const QString myId = me.uploadList("Mine");
    ASSERT_FALSE(myId.isEmpty());
    ASSERT_FALSE(theirIds.contains(QString()));
    EXPECT_FALSE(theirIds.contains(myId));
    // Every list called Mine holds the words of exactly one local list, and no two share a name.
    const auto lists = serverSql("select tableid from tablenames where tablename like 'Mine%'").rows;
    EXPECT_EQ(lists.size(), theirIds.size() + 1);
    EXPECT_EQ(serverCount("select count(distinct tablename) from tablenames where tablename like 'Mine%'"), lists.size());
    for (const QVariantList &list : lists) {
        const auto entries = serverSql("select translations from tableentries where tableid = " + list.first().toString()
                                       + " order by rowid").rows;
        ASSERT_EQ(entries.size(), 3);
        const QString owner = list.first().toString() == myId ? "Mine" : "Theirs";
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(entries.at(i).first().toString(), owner + QString::number(i));
    }
    EXPECT_EQ(serverCount("select count(*) from tablenames where substr(tablename, 1, 1) = '~'"), 0);
}

TEST_F(ServiceLimitsTest, NoClientCanHoldTheServiceFromOthers)
{
    // A service with small limits, and a crowd of connections that announce large bodies and
    // send them slowly, one that trickles its header, and one body over the cap.
    ProceedServer::Limits limits;
    limits.maxConnections = 16;
    limits.maxBodyBytes = 64 * 1024;
    limits.maxBufferedBytes = 256 * 1024;
    limits.requestDeadlineMs = 400;
    restartWith(limits);

    std::vector<std::unique_ptr<QTcpSocket>> crowd;
    auto open = [&](const QByteArray &first) {
        auto s = std::make_unique<QTcpSocket>();
        s->connectToHost(QHostAddress::LocalHost, server->port());
        s->write(first);
        crowd.push_back(std::move(s));
        return crowd.back().get();
    };
    for (int i = 0; i < 100; ++i)
        open("POST /chatt/proceed.asmx HTTP/1.1\r\nContent-Length: 60000\r\n\r\n" + QByteArray(30000, 'x'));
    QTcpSocket *oversized = open("POST /chatt/proceed.asmx HTTP/1.1\r\nContent-Length: 100000000\r\n\r\n");
    QTcpSocket *trickle = open("POST /chatt/proceed.asmx HTTP/1.1\r\n");
    QTimer drip;
    QObject::connect(&drip, &QTimer::timeout, trickle, [trickle] { trickle->write("X"); });
    drip.start(50);

    // Honest learners are answered meanwhile.
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < 3; ++i) {
        Recordset rows;
        const ServiceOutcome out = ask("SELECT * from tableentries where tableid =12", &rows);
        ASSERT_TRUE(out.ok()) << out.message.toStdString();
        EXPECT_EQ(rows.rowCount(), 3);
    }
    EXPECT_LT(clock.elapsed(), 10000);

    // Every hostile connection was answered with a clear fault and let go.
    QElapsedTimer wait;
    wait.start();
    auto allClosed = [&] {
        for (const auto &s : crowd)
            if (s->state() != QAbstractSocket::UnconnectedState)
                return false;
        return true;
    };
    while (!allClosed() && wait.elapsed() < 15000)
        waitMs(50);
    drip.stop();
    EXPECT_TRUE(allClosed());
    QMap<QByteArray, int> statuses;
    for (const auto &s : crowd) {
        const QByteArray answer = s->readAll();
        statuses[answer.left(12)]++;
        EXPECT_TRUE(answer.contains("<faultstring>")) << answer.left(200).toStdString();
    }
    EXPECT_GT(statuses.value("HTTP/1.1 408"), 0);
    EXPECT_GT(statuses.value("HTTP/1.1 503"), 0);
    EXPECT_TRUE(oversized->readAll().isEmpty()); // read above already
    // The service lets each connection go once its client has closed it.
    EXPECT_TRUE(waitFor([&] { return server->openConnections() == 0; }));
}

TEST_F(ServiceLimitsTest, DeadlineIsNotExtendedByTricklingBytes)
{
    ProceedServer::Limits limits;
    limits.requestDeadlineMs = 300;
    restartWith(limits);

    QTcpSocket slow;
    slow.connectToHost(QHostAddress::LocalHost, server->port());
    const QByteArray request = getDataRequest("SELECT * from tablenames");
    QElapsedTimer clock;
    clock.start();
    qsizetype sent = 0;
    while (slow.state() != QAbstractSocket::UnconnectedState && clock.elapsed() < 5000) {
        if (sent < request.size() && slow.state() == QAbstractSocket::ConnectedState)
            slow.write(request.mid(sent++, 1));
        waitMs(20);
    }
    const QByteArray answer = slow.readAll();
    EXPECT_TRUE(answer.startsWith("HTTP/1.1 408")) << answer.toStdString();
    EXPECT_TRUE(answer.contains("The request did not arrive within 0.3 seconds.")) << answer.toStdString();
    EXPECT_LT(clock.elapsed(), 2000);

    // The same request sent at once is answered, and an oversized one is refused by its size.
    QTcpSocket quick;
    quick.connectToHost(QHostAddress::LocalHost, server->port());
    quick.write(request);
    QTcpSocket huge;
    huge.connectToHost(QHostAddress::LocalHost, server->port());
    huge.write("POST /chatt/proceed.asmx HTTP/1.1\r\nContent-Length: 999999999\r\n\r\n");
    clock.restart();
    while ((quick.state() != QAbstractSocket::UnconnectedState || huge.state() != QAbstractSocket::UnconnectedState)
           && clock.elapsed() < 5000)
        waitMs(20);
    EXPECT_TRUE(quick.readAll().contains("GetDataResult"));
    const QByteArray refused = huge.readAll();
    EXPECT_TRUE(refused.startsWith("HTTP/1.1 413")) << refused.toStdString();
    EXPECT_TRUE(refused.contains("The request is larger than the service takes (2048 KB)."));
}

TEST_F(ServiceLimitsTest, ProgramWarnsBeyondThisMachineLogsAndStopsOnSignals)
{
    const QString program = QCoreApplication::applicationDirPath() + "/proceed-server";
    // An address beyond this machine is warned about before anything else (this one, from the
    // documentation range, is on no interface here, so nothing is opened to the network).
    {
        QProcess process;
        process.start(program, {"--port", "0", "--listen", "192.0.2.1", "--database", home() + "/standalone.db"});
        ASSERT_TRUE(process.waitForFinished(10000));
        EXPECT_TRUE(process.readAllStandardError().startsWith("Warning: listening on 192.0.2.1, beyond this machine"));
    }
    for (const int signal : {SIGTERM, SIGINT}) {
        QProcess process;
        process.start(program, {"--port", "0", "--database", home() + "/standalone.db", "--newest-version", "4.0.1"});
        ASSERT_TRUE(process.waitForStarted(5000));
        process.setReadChannel(QProcess::StandardOutput);
        while (!process.canReadLine() && process.waitForReadyRead(10000)) {
        }
        const QString line = QString::fromUtf8(process.readLine()).trimmed();
        ASSERT_TRUE(line.startsWith("Listening on http://127.0.0.1:")) << line.toStdString();
        EXPECT_TRUE(process.readAllStandardError().isEmpty());
        shared().ServerIP = "127.0.0.1:" + line.section(':', 2).section('/', 0, 0);

        Recordset rows;
        ASSERT_TRUE(ask("SELECT version from ChineseBrivolatrainer", &rows).ok());
        rows.moveFirst();
        EXPECT_EQ(rows.text(0), "4.0.1");
        // The log line of that request is there while the service runs.
        while (!process.canReadLine() && process.waitForReadyRead(5000)) {
        }
        EXPECT_TRUE(process.readLine().contains("127.0.0.1 200 update check"));

        ::kill(static_cast<pid_t>(process.processId()), signal);
        ASSERT_TRUE(process.waitForFinished(5000));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 0);
        EXPECT_TRUE(process.readAllStandardOutput().contains("Stopped."));
    }
}

TEST_F(ServiceLimitsTest, APublishedNameFollowsTheRuleForListNames)
{
    struct Case {
        QString name;
        bool taken;
    };
    const QList<Case> cases = {
        {QString(64, 'n'), true},
        {QString(65, 'n'), false},
        {QString(1900000, '&'), false},
        {"tab\there", false},
        {"line\nbreak", false},
        {" blank before", false},
        {"", false},
        {"Words & more", true},
    };
    int upload = 0;
    for (const Case &c : cases) {
        const QString temporary = "~upload-name" + QString::number(++upload);
        ASSERT_TRUE(serviceDb.execute("insert into tablenames (tablename) values ('" + temporary + "')").ok);
        QString doubled = c.name;
        doubled.replace('\'', "''");
        const StatementResult r =
            serviceDb.execute("update tablenames set tablename = '" + doubled + "' where tablename = '" + temporary + "'");
        EXPECT_EQ(r.ok, c.taken) << c.name.left(70).toStdString();
        if (!c.taken) {
            EXPECT_TRUE(r.error.startsWith("A shared list needs a name that a list can have")) << r.error.toStdString();
        }
    }
}

TEST_F(ServiceLimitsTest, BrowsingStaysSmallAndFastWhateverWasPublished)
{
    // Lists published before names were looked at: four huge names and one with a line break.
    for (int i = 0; i < 4; ++i) {
        serverSql(QStringLiteral("insert into tablenames(tablename) values ('%1')").arg(QString(1900000, '&')));
        serverSql("insert into tableentries values (last_insert_rowid(), '1:', 'a', 'poison', 1)");
    }
    serverSql("insert into tablenames(tablename) values ('two' || char(10) || 'lines')");
    const auto answer = server->answerSoap(WebServiceClient::soapAction().toUtf8(),
                                           WebServiceClient::requestText("SELECT * from tablenames").toUtf8());
    EXPECT_EQ(answer.status, 200);
    EXPECT_LT(answer.body.size(), 4096);
    Recordset rows;
    ASSERT_TRUE(ask("SELECT * from tablenames", &rows).ok());
    EXPECT_EQ(rows.rowCount(), 2); // Animals, and the one with a line break

    // The service drops them on start-up: no learner can copy them.
    EXPECT_EQ(serviceDb.dropUnusableLists(), 5);
    EXPECT_EQ(serverCount("select count(*) from tablenames"), 1);
    EXPECT_EQ(serverCount("select count(*) from tableentries where translations = 'poison'"), 0);
    EXPECT_EQ(serviceDb.dropUnusableLists(), 0);
}

TEST_F(ServiceLimitsTest, AnAnswerCountsItsEscapedSizeAgainstTheLimit)
{
    // 2,000 characters of text that take ten times as many bytes once escaped twice over.
    serverSql(QStringLiteral("insert into tableentries values (12, '1:', 'a', '%1', 1)").arg(QString(2000, '&')));
    ServiceDatabase::Limits limits;
    limits.answerBytes = 10000;
    serviceDb.setLimits(limits);
    Recordset rows;
    const ServiceOutcome big = ask("SELECT * from tableentries where tableid =12", &rows);
    EXPECT_EQ(big.status, ServiceOutcome::Status::NoResult);
    EXPECT_TRUE(big.message.contains("larger than the service gives")) << big.message.toStdString();
    limits.answerBytes = 30000;
    serviceDb.setLimits(limits);
    EXPECT_TRUE(ask("SELECT * from tableentries where tableid =12", &rows).ok());
}

TEST_F(ServiceLimitsTest, ANameThatIsSharedAlreadyIsRefusedWithItsReason)
{
    for (const QString &name : {QStringLiteral("Animals"), QStringLiteral("ANIMALS"), QStringLiteral("animals")}) {
        ASSERT_TRUE(ask("insert into tablenames (tablename) values ('~upload-same1')").ok());
        const ServiceOutcome out = ask("update tablenames set tablename = '" + name + "' where tablename = '~upload-same1'");
        EXPECT_EQ(out.status, ServiceOutcome::Status::NoResult) << name.toStdString();
        EXPECT_EQ(out.fault, QString::fromUtf8(ServiceConfig::SharedNameTaken).arg(name));
        ASSERT_TRUE(ask("delete from tablenames where tablename = '~upload-same1'").ok());
    }
    EXPECT_EQ(serverCount("select count(*) from tablenames"), 1);
}

TEST_F(ServiceLimitsTest, AnHonestRequestIsAnsweredBesideIdleConnections)
{
    // Far more idle connections than the service serves at once, and a deadline that would keep
    // them for longer than the learner waits.
    ProceedServer::Limits limits;
    limits.maxConnections = 8;
    limits.requestDeadlineMs = 60000;
    restartWith(limits);
    std::vector<std::unique_ptr<QTcpSocket>> idle;
    for (int i = 0; i < 40; ++i) {
        idle.push_back(std::make_unique<QTcpSocket>());
        idle.back()->connectToHost(QHostAddress::LocalHost, server->port());
    }
    // Every idle connection is through (those that made room for later ones are closed again).
    ASSERT_TRUE(waitFor([&] {
        return std::none_of(idle.cbegin(), idle.cend(), [](const auto &s) {
            return s->state() == QAbstractSocket::HostLookupState || s->state() == QAbstractSocket::ConnectingState;
        });
    }));
    ASSERT_TRUE(waitFor([&] { return server->openConnections() >= limits.maxConnections; }));

    for (int i = 0; i < 3; ++i) {
        Recordset rows;
        const ServiceOutcome out = ask("SELECT * from tableentries where tableid =12", &rows);
        ASSERT_TRUE(out.ok()) << out.message.toStdString();
        EXPECT_EQ(rows.rowCount(), 3);
    }
    // The idle ones that made room (beyond four times the requests served at once, even young
    // ones) were told the service is busy.
    const auto crowdedOut = static_cast<qsizetype>(idle.size()) - 4 * limits.maxConnections;
    EXPECT_TRUE(waitFor([&] {
        return std::count_if(idle.cbegin(), idle.cend(), [](const auto &s) { return s->bytesAvailable() > 0; }) >= crowdedOut;
    }));
    for (const auto &s : idle)
        if (s->bytesAvailable() > 0) {
            EXPECT_TRUE(s->readAll().startsWith("HTTP/1.1 503"));
        }
}

TEST_F(ServiceLimitsTest, AnHonestRequestIsAnsweredBesideHalfSentRequests)
{
    // Five requests hold just under the service's budget of unread bytes between them.
    ProceedServer::Limits limits;
    limits.maxBodyBytes = 64 * 1024;
    limits.maxBufferedBytes = 256 * 1024;
    limits.requestDeadlineMs = 60000;
    restartWith(limits);
    std::vector<std::unique_ptr<QTcpSocket>> halfSent;
    const QByteArray head = "POST /chatt/proceed.asmx HTTP/1.1\r\nContent-Length: 65000\r\n\r\n";
    const qsizetype each = (limits.maxBufferedBytes - 200) / 5; // an honest request is larger than 200 bytes
    for (int i = 0; i < 5; ++i) {
        halfSent.push_back(std::make_unique<QTcpSocket>());
        halfSent.back()->connectToHost(QHostAddress::LocalHost, server->port());
        halfSent.back()->write(head + QByteArray(each - head.size(), 'x'));
    }
    ASSERT_TRUE(waitFor([&] { return server->bufferedBytes() == 5 * each; }));

    for (int i = 0; i < 5; ++i) {
        Recordset rows;
        const ServiceOutcome out = ask("SELECT * from tableentries where tableid =12", &rows);
        ASSERT_TRUE(out.ok()) << i << ": " << out.message.toStdString();
    }
    // The largest half-sent request made room, and was told so.
    EXPECT_TRUE(waitFor([&] {
        return std::any_of(halfSent.cbegin(), halfSent.cend(), [](const auto &s) { return s->bytesAvailable() > 0; });
    }));
    for (const auto &s : halfSent)
        if (s->bytesAvailable() > 0) {
            EXPECT_TRUE(s->readAll().startsWith("HTTP/1.1 503"));
        }
}

TEST_F(ServiceLimitsTest, ARequestOverTheBodyLimitReadsItsFault)
{
    // The whole oversized body goes out at once, as a learner's program sends it.
    Recordset rows;
    const QString sql = "SELECT * from tableentries where tableid =" + QString(3 * 1024 * 1024, '1');
    const ServiceOutcome out = ask(sql, &rows);
    EXPECT_EQ(out.status, ServiceOutcome::Status::NoResult) << out.message.toStdString();
    EXPECT_EQ(out.fault, "The request is larger than the service takes (2048 KB).") << out.message.toStdString();

    // And over a plain connection that keeps sending after the answer.
    QTcpSocket raw;
    raw.connectToHost(QHostAddress::LocalHost, server->port());
    raw.write("POST /chatt/proceed.asmx HTTP/1.1\r\nContent-Length: 4000000\r\n\r\n" + QByteArray(4000000, 'x'));
    QByteArray answer;
    QObject::connect(&raw, &QTcpSocket::readyRead, [&] { answer += raw.readAll(); });
    EXPECT_TRUE(waitFor([&] { return raw.state() == QAbstractSocket::UnconnectedState || answer.contains("</soap:Envelope>"); }));
    EXPECT_TRUE(answer.startsWith("HTTP/1.1 413")) << answer.left(200).toStdString();
}
