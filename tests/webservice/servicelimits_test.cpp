// The stand-in service shared by many learners: hostile statements change nothing, published
// lists stay as they are, and no client can hold or crash the service while honest requests
// are answered. The service listens on 127.0.0.1; clients that stand for other learners connect
// from other addresses of this machine (127.0.0.2, 127.0.0.3: all of 127.0.0.0/8 is local).
#include "service_fixture.h"
#include "webservice/listexchange.h"
#include "webservice/serviceconfig.h"
#include "webservice/webserviceclient.h"
#include "common/worddatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <algorithm>
#include <csignal>
#include <functional>
#include <sys/resource.h>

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

// A connection to the service from `address`, as a learner on another machine reaches it.
std::unique_ptr<QTcpSocket> connectFrom(const char *address, quint16 port)
{
    auto socket = std::make_unique<QTcpSocket>();
    EXPECT_TRUE(socket->bind(QHostAddress(QString::fromLatin1(address))));
    socket->connectToHost(QHostAddress::LocalHost, port);
    return socket;
}

using Sockets = std::vector<std::unique_ptr<QTcpSocket>>;

// How many of the sockets were answered "busy".
qsizetype busyCount(const Sockets &sockets)
{
    return std::count_if(sockets.cbegin(), sockets.cend(), [](const auto &s) { return s->peek(12) == "HTTP/1.1 503"; });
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
    // A learner at 127.0.0.2 who sends a request slowly: so far the header and half the body.
    struct SlowRequest {
        std::unique_ptr<QTcpSocket> socket;
        QByteArray request;
        qsizetype half = 0;
        // Sends the rest and waits for the answer.
        QByteArray finish()
        {
            socket->write(request.mid(half));
            EXPECT_TRUE(waitFor([this] { return socket->state() == QAbstractSocket::UnconnectedState; }));
            return socket->readAll();
        }
    };
    // On a service that serves `maxConnections` at once, with a grace of `graceMs`, and a deadline
    // longer than any test waits.
    SlowRequest startSlowRequest(int maxConnections, int graceMs)
    {
        ProceedServer::Limits limits;
        limits.maxConnections = maxConnections;
        limits.graceMs = graceMs;
        limits.requestDeadlineMs = 60000;
        restartWith(limits);
        SlowRequest slow;
        slow.request = getDataRequest("SELECT * from tableentries where tableid =12");
        const qsizetype head = slow.request.indexOf("\r\n\r\n");
        slow.half = head + (slow.request.size() - head) / 2;
        slow.socket = connectFrom("127.0.0.2", server->port());
        slow.socket->write(slow.request.left(slow.half));
        EXPECT_TRUE(waitFor([&] { return server->bufferedBytes() == slow.half; }));
        return slow;
    }
    // A list whose copy is an answer of about 4 MB (8,000 words of 500 letters), which takes the
    // service a while to write.
    static constexpr int LongListId = 13;
    void addLongList()
    {
        ASSERT_TRUE(serverSql("insert into tablenames(tableid, tablename) values (13, 'Long')").ok);
        ASSERT_TRUE(serverSql("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 8000) "
                              "INSERT INTO tableentries(tableid, chinese, pinyin, translations, weight) "
                              "SELECT 13, i || ':', 'p', replace(hex(zeroblob(250)), '0', 'w'), 1 FROM n")
                        .ok);
    }
    ServiceOutcome ask(const QString &sql, Recordset *rows = nullptr)
    {
        QString answer;
        return WebServiceClient(transport, 10000).request(sql, answer, rows);
    }
    // A statement as a client at `address` sends it.
    StatementResult sendFrom(const QString &address, const QString &sql)
    {
        return serviceDb.execute(sql, nullptr, ProceedServer::clientOf(QHostAddress(address)));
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
    them.otherSharedName = [&renamed](const QString &, const QString &) { return QStringLiteral("Mine %1").arg(++renamed); };
    wire.other = [&] { theirIds << them.uploadList("Mine "); };
    ListExchange me(words, wire);
    me.otherSharedName = [](const QString &, const QString &) { return QStringLiteral("Mine at last"); };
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
    EXPECT_TRUE(waitFor([&] {
        return std::all_of(crowd.cbegin(), crowd.cend(), [](const auto &s) { return s->state() == QAbstractSocket::UnconnectedState; });
    }, 15000));
    drip.stop();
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

    // A byte every 20 ms: the whole request would take about ten seconds.
    QTcpSocket slow;
    slow.connectToHost(QHostAddress::LocalHost, server->port());
    const QByteArray request = getDataRequest("SELECT * from tablenames");
    ASSERT_GT(request.size(), 400);
    qsizetype sent = 0;
    QTimer drip;
    QObject::connect(&drip, &QTimer::timeout, &slow, [&] {
        if (sent < request.size() && slow.state() == QAbstractSocket::ConnectedState)
            slow.write(request.mid(sent++, 1));
    });
    drip.start(20);
    ASSERT_TRUE(waitFor([&] { return slow.state() == QAbstractSocket::UnconnectedState; }, 5000));
    drip.stop();
    const QByteArray answer = slow.readAll();
    EXPECT_TRUE(answer.startsWith("HTTP/1.1 408")) << answer.toStdString();
    EXPECT_TRUE(answer.contains("The request did not arrive within 0.3 seconds.")) << answer.toStdString();
    // It was told so while its bytes were still coming.
    EXPECT_LT(sent, request.size() / 2) << sent;

    // The same request sent at once is answered, and an oversized one is refused by its size.
    QTcpSocket quick;
    quick.connectToHost(QHostAddress::LocalHost, server->port());
    quick.write(request);
    QTcpSocket huge;
    huge.connectToHost(QHostAddress::LocalHost, server->port());
    huge.write("POST /chatt/proceed.asmx HTTP/1.1\r\nContent-Length: 999999999\r\n\r\n");
    ASSERT_TRUE(waitFor([&] {
        return quick.state() == QAbstractSocket::UnconnectedState && huge.state() == QAbstractSocket::UnconnectedState;
    }, 5000));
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

TEST_F(ServiceLimitsTest, TheAddressThatCrowdsTheServiceGivesWayWhateverTheAgeOfItsConnections)
{
    // A learner at 127.0.0.2 uploads slowly: the header and half the body, then a pause. No
    // grace: every connection may give way as soon as it is taken, the learner's older one too.
    SlowRequest learner = startSlowRequest(4, 0);
    // Meanwhile six idle connections arrive from 127.0.0.3, more than the service serves at once:
    // the newer ones give way, each as it comes.
    Sockets crowd;
    for (int i = 0; i < 6; ++i)
        crowd.push_back(connectFrom("127.0.0.3", server->port()));
    ASSERT_TRUE(waitFor([&] { return busyCount(crowd) == 3; })) << busyCount(crowd);
    const QByteArray answer = learner.finish();
    EXPECT_TRUE(answer.startsWith("HTTP/1.1 200") && answer.contains("GetDataResult")) << answer.left(300).toStdString();
    // The crowd gave way, down to the four connections the service serves at once.
    EXPECT_TRUE(waitFor([&] { return busyCount(crowd) == 3; })) << busyCount(crowd);
}

// Two addresses that hold as many connections give way in the same order every time: the one
// whose connection has been idle longest first, whichever address that is, never a newcomer.
TEST_F(ServiceLimitsTest, AddressesHoldingAsManyGiveWayInAFixedOrder)
{
    ProceedServer::Limits limits;
    limits.maxConnections = 5;
    limits.graceMs = 0;
    limits.requestDeadlineMs = 60000;
    for (const auto &[first, second] : {std::pair("127.0.0.2", "127.0.0.3"), std::pair("127.0.0.3", "127.0.0.2")}) {
        restartWith(limits);
        QStringList refused; // the address of each connection turned away, in order
        server->setLog([&refused](const QString &line) {
            if (line.section(' ', 2, 3) == "refused (503):")
                refused << line.section(' ', 1, 1);
        });
        Sockets early, late;
        for (int i = 0; i < 3; ++i)
            early.push_back(connectFrom(first, server->port()));
        ASSERT_TRUE(waitFor([&] { return server->openConnections() == 3; }));
        for (int i = 0; i < 3; ++i)
            late.push_back(connectFrom(second, server->port()));
        ASSERT_TRUE(waitFor([&] { return busyCount(late) + busyCount(early) == 1; })) << first;
        // The service has done all it does about that connection once it is closed: room is made
        // as a connection is taken and as an answer goes out, and nothing else comes.
        const auto &gone = busyCount(early) == 1 ? early : late;
        ASSERT_TRUE(waitFor([&] {
            return std::any_of(gone.cbegin(), gone.cend(), [](const auto &s) { return s->state() == QAbstractSocket::UnconnectedState; });
        }));
        EXPECT_EQ(refused, QStringList{first}) << first;
        EXPECT_EQ(busyCount(early), 1) << first;
        EXPECT_EQ(busyCount(late), 0) << second;
    }
}

// A crowd of one idle connection from each of many addresses: each holds as many connections as
// a learner, but a connection that has sent nothing gives way before one that is sending, so the
// learner's slow upload and quick requests are answered and the crowd is turned away.
TEST_F(ServiceLimitsTest, IdleConnectionsFromManyAddressesGiveWayToOnesThatSend)
{
    // The learner at 127.0.0.2 sends the header and half the body, then pauses.
    constexpr int MaxConnections = 8;
    SlowRequest learner = startSlowRequest(MaxConnections, 200);
    // One idle connection from each of 24 addresses, 127.0.0.10 to 127.0.0.33.
    Sockets crowd;
    for (int i = 10; i < 34; ++i)
        crowd.push_back(connectFrom(QStringLiteral("127.0.0.%1").arg(i).toLatin1().constData(), server->port()));
    ASSERT_TRUE(waitFor([&] {
        return std::none_of(crowd.cbegin(), crowd.cend(), [](const auto &s) { return s->state() == QAbstractSocket::ConnectingState; });
    }));
    // Past the grace the crowd gives way, down to what the service serves at once.
    const qsizetype crowdLeft = MaxConnections - 1;
    EXPECT_TRUE(waitFor([&] { return busyCount(crowd) == static_cast<qsizetype>(crowd.size()) - crowdLeft; })) << busyCount(crowd);
    // Quick requests from 127.0.0.3 are answered beside it, each in place of one of the crowd.
    test::FromAddressTransport quick(QHostAddress("127.0.0.3"), server->port());
    for (int i = 0; i < 3; ++i) {
        QString answer;
        Recordset rows;
        const ServiceOutcome out = WebServiceClient(quick, 10000).request("SELECT * from tableentries where tableid =12", answer, &rows);
        ASSERT_TRUE(out.ok()) << out.message.toStdString();
        EXPECT_EQ(rows.rowCount(), 3);
    }
    const QByteArray answer = learner.finish();
    EXPECT_TRUE(answer.startsWith("HTTP/1.1 200") && answer.contains("GetDataResult")) << answer.left(300).toStdString();
    EXPECT_GE(busyCount(crowd), static_cast<qsizetype>(crowd.size()) - crowdLeft);
}

TEST_F(ServiceLimitsTest, AnIPv6ClientCountsByItsNetwork)
{
    EXPECT_EQ(ProceedServer::clientOf(QHostAddress("127.0.0.2")), "127.0.0.2");
    EXPECT_EQ(ProceedServer::clientOf(QHostAddress("::ffff:127.0.0.2")), "127.0.0.2");
    EXPECT_EQ(ProceedServer::clientOf(QHostAddress("2001:db8:1:2:3:4:5:6")), "2001:db8:1:2::/64");
    EXPECT_EQ(ProceedServer::clientOf(QHostAddress("2001:db8:1:2:ffff::1")), "2001:db8:1:2::/64");
}

// One address publishes a bounded number of lists a day and has a bounded number of uploads under
// way; one that stopped makes room after a few minutes. The service's clock is moved on by hand.
TEST_F(ServiceLimitsTest, OneAddressSharesABoundedNumberOfListsADay)
{
    qint64 clock = 1'800'000'000;
    serviceDb.setClock([&clock] { return clock; });
    ServiceDatabase::Limits limits;
    limits.listsPerAddress = 3;
    limits.uploadsPerAddress = 2;
    limits.sharedLists = 8; // Animals, and seven more
    serviceDb.setLimits(limits);
    int made = 0;
    const auto newList = [&](const QString &address) {
        return sendFrom(address, QStringLiteral("insert into tablenames (tablename) values ('~upload-%1-%2')").arg(address).arg(++made));
    };
    const auto publish = [&](const QString &address, const QString &name) {
        return sendFrom(address, QStringLiteral("update tablenames set tablename = '%1' where tablename = '~upload-%2-%3'")
                                     .arg(name, address)
                                     .arg(made));
    };
    // Bare "new list" requests hold only the uploads under way, not the day's lists.
    ASSERT_TRUE(newList("127.0.0.2").ok);
    ASSERT_TRUE(newList("127.0.0.2").ok);
    const StatementResult third = newList("127.0.0.2");
    EXPECT_EQ(third.error, "2 uploads from your address are under way already; try again when one of them is done (an "
                           "upload that receives nothing for 5 minutes is dropped).");
    // Five minutes without a word, and they are dropped.
    clock += ServiceDatabase::UploadLifetimeSeconds + 1;
    for (int n = 0; n < 3; ++n) {
        ASSERT_TRUE(newList("127.0.0.2").ok) << n;
        ASSERT_TRUE(publish("127.0.0.2", QStringLiteral("Day one %1").arg(n)).ok) << n;
        clock += 600;
    }
    EXPECT_EQ(serverCount("select count(*) from tablenames where substr(tablename, 1, 1) = '~'"), 0);
    // The fourth of the day is refused, with when sharing works again: a day after the first.
    const StatementResult fourth = newList("127.0.0.2");
    EXPECT_EQ(fourth.error, "The service takes at most 3 lists a day from one address, and 3 were shared from yours in the "
                            "last 24 hours: sharing from it works again in 23 hours and 30 minutes.");
    // Another address shares on, until the service holds as many shared lists as it keeps.
    for (int n = 0; n < 3; ++n) {
        ASSERT_TRUE(newList("127.0.0.3").ok) << n;
        ASSERT_TRUE(publish("127.0.0.3", QStringLiteral("Theirs %1").arg(n)).ok) << n;
    }
    ASSERT_TRUE(newList("127.0.0.4").ok);
    ASSERT_TRUE(publish("127.0.0.4", "The eighth").ok);
    EXPECT_EQ(newList("127.0.0.4").error,
              "The service keeps at most 8 shared lists and holds that many already: no more can be shared.");
    // A day after the first list, the first address shares again.
    limits.sharedLists = 100;
    serviceDb.setLimits(limits);
    clock += 23 * 3600 + 30 * 60 - 1;
    EXPECT_FALSE(newList("127.0.0.2").ok);
    clock += 1;
    EXPECT_TRUE(newList("127.0.0.2").ok) << made;

    // brivola names the list and gives the service's reason.
    serviceDb.setClock({});
    limits.listsPerAddress = 2;
    serviceDb.setLimits(limits);
    Database words;
    QString error;
    ASSERT_TRUE(WordDatabase::open(words, &error)) << error.toStdString();
    ASSERT_TRUE(words.exec(WordDatabase::createStatement("Fruit", ListKind::Study)));
    ASSERT_TRUE(words.exec("insert into Fruit (Chinese, Pinyin, Translations, Weight) values ('1:', 'a', 'apple', 1)"));
    ListExchange exchange(words, transport);
    int renamed = 0;
    exchange.otherSharedName = [&renamed](const QString &, const QString &) {
        return ++renamed < 5 ? QStringLiteral("More fruit %1").arg(renamed) : QString();
    };
    EXPECT_FALSE(exchange.uploadList("Fruit").isEmpty()) << messages.last().toStdString();
    EXPECT_FALSE(exchange.uploadList("Fruit").isEmpty()) << messages.last().toStdString();
    EXPECT_TRUE(exchange.uploadList("Fruit").isEmpty());
    EXPECT_TRUE(messages.last().startsWith(QString::fromLatin1(ExchangeTexts::UploadRefused)
                                               .arg("Fruit", "The service takes at most 2 lists a day from one address, "
                                                             "and 2 were shared from yours in the last 24 hours: sharing "
                                                             "from it works again in 24 hours")))
        << messages.last().toStdString();
    EXPECT_EQ(serverCount("select count(*) from tablenames where publishedby = '127.0.0.1'"), 2);
}

// The service as it runs (its limits as it opens its database) takes 100 lists a day from one
// address: the hundredth is published, the next is refused with the day's count and when sharing
// works again, and another address shares on.
TEST_F(ServiceLimitsTest, TheServiceTakesAHundredListsADayFromOneAddress)
{
    qint64 clock = 1'800'000'000;
    serviceDb.setClock([&clock] { return clock; });
    const auto share = [&](const QString &address, const QString &name) {
        const QString temporary = "~upload-" + name;
        const StatementResult made = sendFrom(address, "insert into tablenames (tablename) values ('" + temporary + "')");
        if (!made.ok)
            return made;
        return sendFrom(address, "update tablenames set tablename = '" + name + "' where tablename = '" + temporary + "'");
    };
    for (int n = 1; n <= 95; ++n) {
        ASSERT_TRUE(share("127.0.0.2", QStringLiteral("Day list %1").arg(n)).ok) << n;
        clock += 60;
    }
    // Uploads under way count toward the day's lists as they start: five more may start, not six.
    for (int n = 96; n <= 100; ++n)
        ASSERT_TRUE(sendFrom("127.0.0.2", QStringLiteral("insert into tablenames (tablename) values ('~upload-Day list %1')").arg(n)).ok) << n;
    EXPECT_EQ(sendFrom("127.0.0.2", "insert into tablenames (tablename) values ('~upload-Day list 101')").error,
              "The service takes at most 100 lists a day from one address, and the uploads from yours would make more: 95 "
              "shared in the last 24 hours and 5 under way. Try again when those under way are done.");
    for (int n = 96; n <= 100; ++n) {
        ASSERT_TRUE(sendFrom("127.0.0.2", QStringLiteral("update tablenames set tablename = 'Day list %1' where tablename = "
                                                         "'~upload-Day list %1'").arg(n)).ok) << n;
        clock += 60;
    }
    EXPECT_EQ(share("127.0.0.2", "Day list 101").error,
              "The service takes at most 100 lists a day from one address, and 100 were shared from yours in the last 24 "
              "hours: sharing from it works again in 22 hours and 20 minutes.");
    EXPECT_TRUE(share("127.0.0.3", "Their list").ok);
    EXPECT_EQ(serverCount("select count(*) from tablenames where publishedby = '127.0.0.2'"), 100);
}

// Uploads under way do not fill the service for everybody: a crowd of addresses that each start as
// many uploads as they may and send nothing more leaves a learner beside them sharing. They count
// toward their own address's day as they start, and room is looked at again as a list is
// published, so neither bound is passed by uploads started side by side.
TEST_F(ServiceLimitsTest, UploadsUnderWayNeitherFillTheServiceNorPassTheDaysLists)
{
    ServiceDatabase::Limits limits;
    limits.sharedLists = 4; // Animals and three more
    limits.uploadsPerAddress = 3;
    limits.listsPerAddress = 3;
    serviceDb.setLimits(limits);
    for (int a = 2; a <= 6; ++a)
        for (int n = 0; n < limits.uploadsPerAddress; ++n)
            ASSERT_TRUE(sendFrom(QStringLiteral("127.0.0.%1").arg(a),
                                 QStringLiteral("insert into tablenames (tablename) values ('~upload-crowd-%1-%2')").arg(a).arg(n))
                            .ok)
                << a << ' ' << n;
    // A learner at 127.0.0.9 uploads through brivola beside them.
    test::FromAddressTransport learner(QHostAddress("127.0.0.9"), server->port());
    Database words;
    QString error;
    ASSERT_TRUE(WordDatabase::open(words, &error)) << error.toStdString();
    ASSERT_TRUE(words.exec(WordDatabase::createStatement("Fruit", ListKind::Study)));
    ASSERT_TRUE(words.exec("insert into Fruit (Chinese, Pinyin, Translations, Weight) values ('1:', 'a', 'apple', 1)"));
    ListExchange exchange(words, learner);
    EXPECT_FALSE(exchange.uploadList("Fruit").isEmpty()) << messages.last().toStdString();
    EXPECT_EQ(serverCount("select count(*) from tablenames where tablename = 'Fruit' and publishedby = '127.0.0.9'"), 1);

    // One shared today and two under way make the day's three: a third upload does not start.
    const auto start = [&](const QString &temporary) {
        return sendFrom("127.0.0.9", "insert into tablenames (tablename) values ('" + temporary + "')");
    };
    const auto publish = [&](const QString &address, const QString &temporary, const QString &name) {
        return sendFrom(address, "update tablenames set tablename = '" + name + "' where tablename = '" + temporary + "'");
    };
    ASSERT_TRUE(start("~upload-a").ok);
    ASSERT_TRUE(start("~upload-b").ok);
    EXPECT_EQ(start("~upload-c").error,
              "The service takes at most 3 lists a day from one address, and the uploads from yours would make more: 1 "
              "shared in the last 24 hours and 2 under way. Try again when those under way are done.");
    // Publishing looks again: the service opened with a lower bound for the day refuses the
    // second, and a full service refuses a crowd's upload.
    ASSERT_TRUE(publish("127.0.0.9", "~upload-a", "Fruit 2").ok);
    limits.listsPerAddress = 2;
    serviceDb.setLimits(limits);
    EXPECT_TRUE(publish("127.0.0.9", "~upload-b", "Fruit 3").error.startsWith(
        "The service takes at most 2 lists a day from one address, and 2 were shared from yours in the last 24 hours"));
    ASSERT_TRUE(publish("127.0.0.2", "~upload-crowd-2-0", "Crowd 2").ok);
    EXPECT_EQ(publish("127.0.0.3", "~upload-crowd-3-0", "Crowd 3").error,
              "The service keeps at most 4 shared lists and holds that many already: no more can be shared.");
    EXPECT_EQ(serverCount("select count(*) from tablenames where substr(tablename, 1, 1) <> '~'"), 4);
}

// The longest list the service takes, every column full of characters that are escaped, is copied
// whole: the statement's time limit is not spent on writing its answer, so a busy machine copies
// it too. Here answers hold 8 MB (a quarter of the service's own limit; its own longest copy,
// 4,386 words and 30.5 MB, is timed by hand) and a statement may run 100 ms, much less than
// writing such an answer takes.
TEST_F(ServiceLimitsTest, TheLongestListTheServiceTakesIsCopied)
{
    ServiceDatabase::Limits limits;
    limits.answerBytes = 8 * 1024 * 1024;
    limits.statementMs = 100;
    serviceDb.setLimits(limits);
    const int most = serviceDb.wordsPerList();
    ASSERT_EQ(most, 1096);
    ASSERT_TRUE(serverSql("insert into tablenames(tableid, tablename) values (20, 'Longest')").ok);
    ASSERT_TRUE(serverSql(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                         "INSERT INTO tableentries(tableid, chinese, pinyin, translations, weight) "
                                         "SELECT 20, r, r, r, 1 FROM n, (SELECT substr(replace(hex(zeroblob(128)), '0', "
                                         "'&'), 1, 255) AS r)")
                              .arg(most))
                    .ok);
    const ProceedServer::Answer copied =
        server->answerSoap(WebServiceClient::soapAction().toUtf8(),
                           WebServiceClient::requestText("SELECT * from tableentries where tableid =20").toUtf8());
    ASSERT_EQ(copied.status, 200) << copied.body.left(600).toStdString();
    // Each character of the columns comes as "&amp;amp;" (escaped in the row, and the row in the answer).
    EXPECT_GT(copied.body.size(), qsizetype(most) * 3 * 255 * 9);
    EXPECT_LE(copied.body.size(), limits.answerBytes);
}

// What one address stores is bounded before it is stored: a word's columns, the words of a list
// (a copy of the list fits one answer) and the text its lists keep in all.
TEST_F(ServiceLimitsTest, WhatOneAddressStoresIsBounded)
{
    ServiceDatabase::Limits limits;
    limits.answerBytes = 100'000;
    limits.bytesPerAddress = 15'000;
    serviceDb.setLimits(limits);
    const int most = serviceDb.wordsPerList();
    ASSERT_EQ(most, 13);
    const auto word = [&](const QString &address, const QString &upload, const QString &chinese, const QString &translations) {
        return sendFrom(address, "insert into tableentries (tableid,chinese,pinyin,translations,weight) select tableid,'"
                                     + chinese + "',N'" + QString(255, 'p') + "',N'" + translations
                                     + "',1 from tablenames where tablename = '" + upload + "'");
    };
    ASSERT_TRUE(sendFrom("127.0.0.2", "insert into tablenames (tablename) values ('~upload-full')").ok);
    // A word's column holds 255 characters at most: longer is refused, and nothing is stored.
    const struct {
        QString chinese, translations;
        const char *refusal;
    } columns[] = {
        {QString(256, '1'), "x", "The service keeps at most 255 characters in a word's characters, as a column of a list "
                                 "holds; this word's characters have 256."},
        {"1:", QString(1'900'000, '&'), "The service keeps at most 255 characters in a word's translations, as a column of "
                                        "a list holds; this word's translations have 1900000."},
    };
    for (const auto &c : columns)
        EXPECT_EQ(word("127.0.0.2", "~upload-full", c.chinese, c.translations).error, c.refusal);
    EXPECT_EQ(serverCount("select count(*) from tableentries where tableid <> 12"), 0);
    // Characters beyond the basic plane count once, as a column of the program's lists counts them.
    ASSERT_TRUE(sendFrom("127.0.0.4", "insert into tablenames (tablename) values ('~upload-wide')").ok);
    const char32_t beyond = 0x20000;
    EXPECT_TRUE(word("127.0.0.4", "~upload-wide", "1:", QString::fromUcs4(&beyond, 1).repeated(255)).ok);
    EXPECT_FALSE(word("127.0.0.4", "~upload-wide", "1:", QString::fromUcs4(&beyond, 1).repeated(256)).ok);
    // A list takes as many words as one answer holds, every column full and every character escaped.
    for (int n = 0; n < most; ++n)
        ASSERT_TRUE(word("127.0.0.2", "~upload-full", QString(255, '1'), QString(255, '&')).ok) << n;
    EXPECT_EQ(word("127.0.0.2", "~upload-full", "1:", "one more").error,
              "The service keeps at most 13 words in a list (as many as a copy of it gets in one answer); share the other "
              "words as another list.");
    ASSERT_TRUE(sendFrom("127.0.0.2", "update tablenames set tablename = 'Full' where tablename = '~upload-full'").ok);
    const qint64 id = serverCount("select tableid from tablenames where tablename = 'Full'");
    Recordset rows;
    ASSERT_TRUE(ask("SELECT * from tableentries where tableid =" + QString::number(id), &rows).ok());
    EXPECT_EQ(rows.rowCount(), most);
    // The address keeps 15,000 bytes of words in all: 13 words of 765 bytes are kept, the rest of
    // the room takes six more, and then no word and no new list is taken.
    ASSERT_TRUE(sendFrom("127.0.0.2", "insert into tablenames (tablename) values ('~upload-more')").ok);
    int more = 0;
    StatementResult refused;
    while (more < most && (refused = word("127.0.0.2", "~upload-more", QString(255, '1'), QString(255, 'x'))).ok)
        ++more;
    EXPECT_EQ(more, 6);
    EXPECT_EQ(refused.error, "The service keeps at most 15000 bytes of words from one address in all; the lists from yours "
                             "hold 14535 bytes, and this word's 765 bytes would take them past that.");
    ASSERT_TRUE(sendFrom("127.0.0.2", "update tablenames set tablename = 'More' where tablename = '~upload-more'").ok);
    limits.bytesPerAddress = serverCount("select sum(bytes) from tablenames where publishedby = '127.0.0.2'");
    serviceDb.setLimits(limits);
    EXPECT_TRUE(sendFrom("127.0.0.2", "insert into tablenames (tablename) values ('~upload-again')").error.startsWith(
        "The service keeps at most"));
    // Another address stores on; a temporary name is no longer than a list's name.
    EXPECT_TRUE(sendFrom("127.0.0.3", "insert into tablenames (tablename) values ('~upload-theirs')").ok);
    EXPECT_FALSE(sendFrom("127.0.0.3", "insert into tablenames (tablename) values ('~" + QString(64, 'u') + "')").ok);
    // At the service's own bound the refusal gives it in MB and in bytes, beside what the lists
    // from the address hold: less than the bound, with the word that would take them past it.
    limits.bytesPerAddress = 16 * 1024 * 1024;
    serviceDb.setLimits(limits);
    ASSERT_TRUE(sendFrom("127.0.0.5", "insert into tablenames (tablename) values ('~upload-big')").ok);
    ASSERT_TRUE(serverSql("update tablenames set bytes = 16776800 where tablename = '~upload-big'").ok);
    EXPECT_EQ(word("127.0.0.5", "~upload-big", QString(255, '1'), QString(255, 'x')).error,
              "The service keeps at most 16 MB (16777216 bytes) of words from one address in all; the lists from yours hold "
              "16776800 bytes, and this word's 765 bytes would take them past that.");
    // The counts of lists kept before the service counted them are taken when it opens.
    serverSql("update tablenames set words = null, bytes = null");
    serviceDb.close();
    QString error;
    ASSERT_TRUE(serviceDb.open(home() + "/service.db", "1.0.0", &error)) << error.toStdString();
    EXPECT_EQ(serverCount("select words from tablenames where tablename = 'Full'"), most);
    EXPECT_EQ(serverCount("select bytes from tablenames where tablename = 'Full'"), most * 765);
}

// An upload under way is its sender's: another address can neither read its id, add to it,
// publish it nor take it back.
TEST_F(ServiceLimitsTest, AnUploadUnderWayBelongsToTheAddressThatStartedIt)
{
    ASSERT_TRUE(sendFrom("127.0.0.2", "insert into tablenames (tablename) values ('~upload-mine')").ok);
    const QString word = "insert into tableentries (tableid,chinese,pinyin,translations,weight) select tableid,'1:',N'a',N'%1',1 "
                         "from tablenames where tablename = '~upload-mine'";
    ASSERT_TRUE(sendFrom("127.0.0.2", word.arg("mine")).ok);
    const QString before = serverState();
    const StatementResult id = sendFrom("127.0.0.3", "select tableid from tablenames where tablename = '~upload-mine'");
    ASSERT_TRUE(id.ok);
    EXPECT_TRUE(id.rows.isEmpty());
    const struct {
        QString sql;
        const char *refusal;
    } others[] = {
        {word.arg("theirs"), "Words are added only to a list that is being uploaded from your address"},
        {"update tablenames set tablename = 'Stolen' where tablename = '~upload-mine'",
         "Only a list that is being uploaded from your address can be given its name"},
        {"delete from tableentries where tableid in (select tableid from tablenames where tablename = '~upload-mine')", ""},
        {"delete from tablenames where tablename = '~upload-mine'", ""},
    };
    for (const auto &o : others) {
        const StatementResult r = sendFrom("127.0.0.3", o.sql);
        if (*o.refusal) {
            EXPECT_TRUE(r.error.startsWith(o.refusal)) << r.error.toStdString();
        }
    }
    EXPECT_EQ(serverState(), before);
    EXPECT_EQ(serverCount("select count(*) from tableentries where translations = 'mine'"), 1);
    // The address that started it publishes it.
    EXPECT_EQ(sendFrom("127.0.0.2", "select tableid from tablenames where tablename = '~upload-mine'").rows.size(), 1);
    ASSERT_TRUE(sendFrom("127.0.0.2", "update tablenames set tablename = 'Mine' where tablename = '~upload-mine'").ok);
    EXPECT_EQ(serverCount("select count(*) from tablenames where tablename = 'Mine'"), 1);
}

// An upload that receives nothing for a few minutes is dropped; one that keeps receiving words is
// kept however long it takes.
TEST_F(ServiceLimitsTest, AnUploadIsDroppedWhenItReceivesNothingForAFewMinutes)
{
    qint64 clock = 1'800'000'000;
    serviceDb.setClock([&clock] { return clock; });
    ASSERT_TRUE(sendFrom("127.0.0.2", "insert into tablenames (tablename) values ('~upload-slow')").ok);
    ASSERT_TRUE(sendFrom("127.0.0.2", "insert into tablenames (tablename) values ('~upload-gone')").ok);
    for (int n = 0; n < 4; ++n) {
        clock += ServiceDatabase::UploadLifetimeSeconds - 10;
        ASSERT_TRUE(sendFrom("127.0.0.2", "insert into tableentries (tableid,chinese,pinyin,translations,weight) select "
                                          "tableid,'1:',N'a',N'b',1 from tablenames where tablename = '~upload-slow'")
                        .ok)
            << n;
        EXPECT_EQ(serviceDb.dropUnfinishedUploads(ServiceDatabase::UploadLifetimeSeconds), n == 1 ? 1 : 0) << n;
    }
    EXPECT_EQ(serverCount("select words from tablenames where tablename = '~upload-slow'"), 4);
}

TEST_F(ServiceLimitsTest, BrowsingStaysWithinTheAnswerLimitWhateverWasPublished)
{
    // More lists than the service keeps (published before it counted them), each with a name that
    // takes the most room in an answer: 64 characters, most of them escaped twice over.
    const int kept = serviceDb.limits().sharedLists;
    ASSERT_TRUE(serverSql("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + QString::number(kept + 50)
                          + ") INSERT INTO tablenames(tablename) "
                            "SELECT replace(hex(zeroblob(29)), '0', '&') || printf('%06d', i) FROM n")
                    .ok);
    const auto answer = server->answerSoap(WebServiceClient::soapAction().toUtf8(),
                                           WebServiceClient::requestText("SELECT * from tablenames").toUtf8());
    ASSERT_EQ(answer.status, 200) << answer.body.left(500).toStdString();
    EXPECT_LT(answer.body.size(), serviceDb.limits().answerBytes);
    Recordset rows;
    ASSERT_TRUE(ask("SELECT * from tablenames", &rows).ok());
    EXPECT_EQ(rows.rowCount(), kept);
    rows.moveFirst();
    EXPECT_EQ(rows.text(1), "Animals"); // the oldest are shown
    // No more lists are made.
    EXPECT_FALSE(ask("insert into tablenames (tablename) values ('~upload-one-more')").ok());
}

// Names are one name when they are the same after Unicode normalisation with letter case ignored
// (full case folding), and names that look alike as a spoof checker compares them cannot both be
// shared: the refusal names the letters that make the look-alike. A name is written in one
// script, or in one script beside Chinese; invisible formatting characters are refused with
// their own reason.
TEST_F(ServiceLimitsTest, LookalikeNamesAreOneNameOrRefusedWithTheirReason)
{
    serverSql(QString::fromUtf8("insert into tablenames(tablename) values ('Caf\u00e9'), ('Greetings'), ('\u4f60\u597d HSK1'), "
                                "('TAXI'), ('Stra\u00dfe'), ('Turn'), ('Lesson 1'), ('Modern words')"));
    const auto taken = [](const QString &name) { return QString::fromUtf8(ServiceConfig::SharedNameTaken).arg(name); };
    const auto refused = [](const QString &name) { return QString::fromUtf8(ServiceConfig::SharedNameRefused).arg(name, QString()); };
    struct Case {
        QString name;
        QString refusal;      // empty: taken
        QStringList mentions; // what else the refusal says
    };
    const QString greetings = QString::fromUtf8("Gr\u0435etings"); // a Cyrillic "е"
    const QString taxi = QString::fromUtf8("\u0422\u0410\u0425\u0406"); // all Cyrillic
    const QString wide = QString::fromUtf8("\uff27reetings");           // a full-width G
    const QString dotted = QString::fromUtf8("Greeting\u00b7\u0455");   // a middle dot and a Cyrillic "ѕ"
    const QList<Case> cases = {
        {QString::fromUtf8("Cafe\u0301"), taken(QString::fromUtf8("Cafe\u0301")), {}},
        {QString::fromUtf8("CAF\u00c9"), taken(QString::fromUtf8("CAF\u00c9")), {}},
        {QString::fromUtf8("\u4f60\u597d hsk1"), taken(QString::fromUtf8("\u4f60\u597d hsk1")), {}},
        {"STRASSE", taken("STRASSE"), {}},
        {taxi, refused(taxi),
         {"looks like the name of the shared list TAXI", "U+0422 CYRILLIC CAPITAL LETTER TE",
          "(U+0406 CYRILLIC CAPITAL LETTER BYELORUSSIAN-UKRAINIAN I) look like \"TAXI\" there"}},
        {wide, refused(wide),
         {"looks like the name of the shared list Greetings", "(U+FF27 FULLWIDTH LATIN CAPITAL LETTER G) looks like \"G\" there"}},
        {"Tum", refused("Tum"), {"looks like the name of the shared list Turn", "m (U+006D LATIN SMALL LETTER M) looks like \"rn\" there"}},
        {"Lesson l", refused("Lesson l"),
         {"looks like the name of the shared list Lesson 1", "l (U+006C LATIN SMALL LETTER L) looks like \"1\" there"}},
        {"Modem words", refused("Modem words"),
         {"looks like the name of the shared list Modern words", "m (U+006D LATIN SMALL LETTER M) looks like \"rn\" there"}},
        {greetings, refused(greetings), {"mixes Latin and Cyrillic letters", "U+0435 CYRILLIC SMALL LETTER IE"}},
        {dotted, refused(dotted), {"mixes Latin and Cyrillic letters", "U+0455 CYRILLIC SMALL LETTER DZE"}},
        {QString::fromUtf8("My \u0391lpha list"), refused(QString::fromUtf8("My \u0391lpha list")), {"Latin and Greek"}},
        {QString::fromUtf8("Gree\u200dtings"), "A shared list needs a name",
         {"invisible formatting character (U+200D ZERO WIDTH JOINER)"}},
        {QString::fromUtf8("Greetings\u200f 2"), "A shared list needs a name",
         {"invisible formatting character (U+200F RIGHT-TO-LEFT MARK)"}},
        {QString::fromUtf8("Caf\u00e9 au lait"), "", {}},
        {QString::fromUtf8("\u041c\u043e\u0441\u043a\u0432\u0430 2024"), "", {}},          // Cyrillic
        {QString::fromUtf8("\u0441\u043b\u043e\u0432\u0430\u7b2c\u4e00\u8bfe"), "", {}}, // Russian beside Chinese
        {QString::fromUtf8("HSK3\u7ea7 \u8bcd\u6c47"), "", {}},                           // Latin beside Chinese
        {QString::fromUtf8("\u65e5\u672c\u8a9e\u306e\u30c6\u30b9\u30c8"), "", {}},        // Japanese
        {QString::fromUtf8("Cafe\u0301s"), "", {}},
        {"Greetings 2", "", {}},
    };
    int upload = 0;
    for (const Case &c : cases) {
        const QString temporary = "~upload-alike" + QString::number(++upload);
        ASSERT_TRUE(serviceDb.execute("insert into tablenames (tablename) values ('" + temporary + "')").ok);
        const StatementResult r =
            serviceDb.execute("update tablenames set tablename = '" + c.name + "' where tablename = '" + temporary + "'");
        if (c.refusal.isEmpty()) {
            EXPECT_TRUE(r.ok) << c.name.toStdString() << ": " << r.error.toStdString();
            continue;
        }
        EXPECT_TRUE(r.error.startsWith(c.refusal)) << c.name.toStdString() << ": " << r.error.toStdString();
        for (const QString &part : c.mentions)
            EXPECT_TRUE(r.error.contains(part)) << c.name.toStdString() << ": " << r.error.toStdString();
    }
}

// Whole requests wait for their address's turn, and the turns go address by address: one request
// of another address is served before the second of an address that sent many at once.
TEST_F(ServiceLimitsTest, AnAddressWithManyRequestsWaitsBehindOneOfEachOther)
{
    addLongList();
    QStringList served; // the address of each answered request, in order
    server->setLog([&served](const QString &line) {
        if (line.section(' ', 2, 2) == "200")
            served << line.section(' ', 1, 1);
    });
    Sockets many;
    for (int i = 0; i < 6; ++i) {
        many.push_back(connectFrom("127.0.0.2", server->port()));
        many.back()->write(getDataRequest(QStringLiteral("SELECT * from tableentries where tableid =%1").arg(LongListId)));
    }
    auto other = connectFrom("127.0.0.3", server->port());
    other->write(getDataRequest("SELECT * from tableentries where tableid =12"));
    ASSERT_TRUE(waitFor([&] { return served.size() == 7; })) << served.join(' ').toStdString();
    EXPECT_LE(served.indexOf("127.0.0.3"), 1) << served.join(' ').toStdString();
    EXPECT_TRUE(waitFor([&] { return other->state() == QAbstractSocket::UnconnectedState; }));
    EXPECT_TRUE(other->readAll().contains("GetDataResult"));
}

// An address that does not read its answers is not served on until it does, and only so many of
// its requests are read and kept waiting; what waits past its deadline is told the service is
// busy. Other addresses are served meanwhile.
TEST_F(ServiceLimitsTest, WhatOneAddressMayHaveWaitingIsBounded)
{
    addLongList();
    ProceedServer::Limits limits;
    limits.maxUnreadAnswerBytes = 256 * 1024;
    limits.maxWaitingPerAddress = 3;
    limits.requestDeadlineMs = 1500;
    restartWith(limits);
    int servedToHoarder = 0;
    server->setLog([&servedToHoarder](const QString &line) {
        if (line.section(' ', 1, 2) == "127.0.0.2 200")
            ++servedToHoarder;
    });
    // Six requests for the long list from 127.0.0.2, whose answers it never reads.
    const QByteArray copy = getDataRequest(QStringLiteral("SELECT * from tableentries where tableid =%1").arg(LongListId));
    Sockets hoarder;
    for (int i = 0; i < 6; ++i) {
        hoarder.push_back(connectFrom("127.0.0.2", server->port()));
        hoarder.back()->setReadBufferSize(1024);
        hoarder.back()->write(copy);
    }
    // One is answered; of the five left, three are read and wait.
    ASSERT_TRUE(waitFor([&] { return servedToHoarder == 1 && server->bufferedBytes() == 3 * copy.size(); }))
        << servedToHoarder << " " << server->bufferedBytes();

    // Another learner is served at once, again and again.
    test::FromAddressTransport fromOther(QHostAddress("127.0.0.3"), server->port());
    for (int i = 0; i < 3; ++i) {
        QString answer;
        Recordset rows;
        QElapsedTimer clock;
        clock.start();
        const ServiceOutcome out = WebServiceClient(fromOther, 10000).request("SELECT * from tableentries where tableid =12", answer, &rows);
        ASSERT_TRUE(out.ok()) << out.message.toStdString();
        EXPECT_EQ(rows.rowCount(), 3);
        EXPECT_LT(clock.elapsed(), 1000);
    }
    EXPECT_EQ(servedToHoarder, 1);
    EXPECT_EQ(server->bufferedBytes(), 3 * copy.size());

    // Every other request of the hoarder was told the service is busy at its deadline.
    const auto answered = [](const auto &s) { return s->bytesAvailable() > 0 || s->state() == QAbstractSocket::UnconnectedState; };
    ASSERT_TRUE(waitFor([&] { return std::all_of(hoarder.cbegin(), hoarder.cend(), answered); }));
    EXPECT_EQ(servedToHoarder, 1);
    int busyAnswers = 0;
    for (const auto &s : hoarder) {
        s->setReadBufferSize(0);
        const QByteArray head = s->read(64 * 1024);
        if (head.startsWith("HTTP/1.1 503")) {
            ++busyAnswers;
            EXPECT_TRUE(head.contains("could not take the request in time")) << head.toStdString();
        } else {
            EXPECT_TRUE(head.startsWith("HTTP/1.1 200")) << head.left(100).toStdString();
        }
    }
    EXPECT_EQ(busyAnswers, 5);
}

// The bound on unread answers is each address's own: 127.0.0.2 reads nothing, and its next
// request waits; 127.0.0.3 reads what it gets, and copies the long list twice at once, though
// each copy alone is larger than the bound. Once 127.0.0.2 reads, its request goes on.
TEST_F(ServiceLimitsTest, UnreadAnswersHoldOnlyTheAddressThatLeavesThemUnread)
{
    addLongList();
    ProceedServer::Limits limits;
    limits.maxUnreadAnswerBytes = 256 * 1024;
    limits.requestDeadlineMs = 60000; // no connection is let go by its deadline meanwhile
    restartWith(limits);
    QStringList served; // the address of each answered request, in order
    server->setLog([&served](const QString &line) {
        if (line.section(' ', 2, 2) == "200")
            served << line.section(' ', 1, 1);
    });
    const QString copy = QStringLiteral("SELECT * from tableentries where tableid =%1").arg(LongListId);
    Sockets unreading;
    for (int i = 0; i < 2; ++i) {
        unreading.push_back(connectFrom("127.0.0.2", server->port()));
        unreading.back()->setReadBufferSize(1024);
        unreading.back()->write(getDataRequest(copy));
    }
    // The first is answered; the second has come whole and waits.
    ASSERT_TRUE(waitFor([&] { return served.size() == 1 && server->bufferedBytes() == getDataRequest(copy).size(); }, 5000))
        << served.join(' ').toStdString() << " " << server->bufferedBytes();

    // Turns go address by address, so 127.0.0.2's second request would come between these two.
    test::FromAddressTransport honest(QHostAddress("127.0.0.3"), server->port());
    for (int i = 0; i < 2; ++i) {
        QString answer;
        Recordset rows;
        const ServiceOutcome out = WebServiceClient(honest, 5000).request(copy, answer, &rows);
        ASSERT_TRUE(out.ok()) << i << ": " << out.message.toStdString();
        EXPECT_EQ(rows.rowCount(), 8000);
    }
    EXPECT_EQ(served, (QStringList{"127.0.0.2", "127.0.0.3", "127.0.0.3"}));

    // 127.0.0.2 reads its answer, and its second request is served.
    QTcpSocket &first = *unreading.front();
    first.setReadBufferSize(0);
    QByteArray answer;
    EXPECT_TRUE(waitFor([&] {
        answer += first.readAll();
        return served.size() == 4;
    }, 5000));
    EXPECT_EQ(served.last(), "127.0.0.2");
    EXPECT_TRUE(answer.startsWith("HTTP/1.1 200")) << answer.left(100).toStdString();
}

// brivola tells a service that says it is busy from one that takes the request and stays silent.
TEST_F(ServiceLimitsTest, ABusyServiceIsToldFromOneThatDoesNotAnswer)
{
    // The service's budget of unread bytes is smaller than the request: it gives way at once.
    ProceedServer::Limits limits;
    limits.maxBufferedBytes = 4096;
    restartWith(limits);
    QString answer;
    const ServiceOutcome busy = WebServiceClient(transport, 10000)
                                    .request("SELECT * from tableentries where tableid =" + QString(5000, '1'), answer);
    EXPECT_EQ(busy.status, ServiceOutcome::Status::Busy);
    EXPECT_EQ(busy.message, QString::fromLatin1(WebServiceTexts::Busy).arg(shared().ServerIP, "The service is busy; try again in a moment."));
    // It says how long to wait before the request comes again.
    EXPECT_EQ(busy.retryAfterSeconds, ProceedServer::BusyRetrySeconds);

    // A listener that takes the request and never answers.
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    shared().ServerIP = QStringLiteral("127.0.0.1:%1").arg(silent.serverPort());
    const ServiceOutcome quiet = WebServiceClient(transport, 1000).request("SELECT * from tablenames", answer);
    EXPECT_EQ(quiet.status, ServiceOutcome::Status::TimedOut);
    EXPECT_EQ(quiet.message, QString::fromLatin1(WebServiceTexts::TimedOut).arg(shared().ServerIP).arg(1));
}

// Every connection takes an open file. The service serves as many connections at once as its
// limit on open files leaves room for, and beside more idle connections than that (one from each
// of many addresses) it goes on taking and answering learners instead of stopping.
TEST_F(ServiceLimitsTest, TheServiceStaysWithinItsOpenFiles)
{
    EXPECT_EQ(ProceedServer::withinOpenFiles(1 << 20).maxConnections, ProceedServer::Limits().maxConnections);
    EXPECT_EQ(ProceedServer::withinOpenFiles(1024).maxConnections, (1024 - ProceedServer::OwnFiles) / 5);
    EXPECT_EQ(ProceedServer::withinOpenFiles(10).maxConnections, 1);

    constexpr int Files = 160;
    QProcess process;
    process.setChildProcessModifier([] {
        const struct rlimit files = {Files, Files};
        ::setrlimit(RLIMIT_NOFILE, &files);
    });
    process.start(QCoreApplication::applicationDirPath() + "/proceed-server",
                  {"--port", "0", "--database", home() + "/files.db", "--demo"});
    ASSERT_TRUE(process.waitForStarted(5000));
    process.setReadChannel(QProcess::StandardOutput);
    QString line;
    while (!line.startsWith("Listening on") && (process.canReadLine() || process.waitForReadyRead(10000)))
        line = QString::fromUtf8(process.readLine()).trimmed();
    ASSERT_TRUE(line.startsWith("Listening on http://127.0.0.1:")) << line.toStdString();
    const quint16 port = line.section(':', 2).section('/', 0, 0).toUShort();
    EXPECT_TRUE(process.readAllStandardError().startsWith(
        QStringLiteral("Warning: this service may open %1 files: it serves %2 requests at once")
            .arg(Files)
            .arg((Files - ProceedServer::OwnFiles) / 5)
            .toUtf8()));

    // Twice as many idle connections as it may open files, from 127.0.1.1 on.
    Sockets crowd;
    for (quint32 i = 0; i < 2 * Files; ++i) {
        crowd.push_back(std::make_unique<QTcpSocket>());
        crowd.back()->bind(QHostAddress((127u << 24 | 1u << 8 | 1u) + i / 250 * 256 + i % 250));
        crowd.back()->connectToHost(QHostAddress::LocalHost, port);
    }
    ASSERT_TRUE(waitFor([&] {
        return std::none_of(crowd.cbegin(), crowd.cend(), [](const auto &s) { return s->state() == QAbstractSocket::ConnectingState; });
    }));
    shared().ServerIP = QStringLiteral("127.0.0.1:%1").arg(port);
    for (int i = 0; i < 3; ++i) {
        Recordset rows;
        const ServiceOutcome out = ask("SELECT * from tablenames", &rows);
        ASSERT_TRUE(out.ok()) << i << ": " << out.message.toStdString();
        EXPECT_GT(rows.rowCount(), 0);
    }
    crowd.clear();
    process.terminate();
    EXPECT_TRUE(process.waitForFinished(5000));
}
