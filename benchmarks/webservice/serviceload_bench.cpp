// Load on the stand-in web service, on this machine only (127.0.0.0/8): 1,000 requests at once
// from learners browsing, copying and checking for updates, with a few hostile clients mixed in
// (slow trickles, bodies announced large and never sent, an oversized body, statements the
// service does not run). Every honest request must be answered; the counters report how fast.
// More attacks stand beside a few honest learners: hundreds of connections that send nothing,
// requests that hold nearly the service's whole budget of unread bytes half-sent, and a crowd of
// idle connections from another address (127.0.0.3) beside a learner's slow upload and quick
// requests from 127.0.0.2. Then an address that asks for large answers and never reads them, and
// one idle connection from each of many addresses, beside learners.
#include "proceedserver/servicedatabase.h"
#include "webservice/webserviceclient.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <functional>
#include <memory>
#include <vector>

using namespace brivola;

namespace {

QByteArray request(const QString &sql)
{
    const QByteArray body = WebServiceClient::requestText(sql).toUtf8();
    return "POST /chatt/proceed.asmx HTTP/1.1\r\nHost: 127.0.0.1\r\nSOAPAction: " + WebServiceClient::soapAction().toUtf8()
           + "\r\nContent-Type: text/xml;charset=utf-8\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

struct Service {
    QTemporaryDir dir;
    QProcess process;
    quint16 port = 0;
    QString database() const { return dir.path() + QStringLiteral("/load.db"); }
    bool start()
    {
        process.start(QCoreApplication::applicationDirPath() + QStringLiteral("/proceed-server"),
                      {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--database"),
                       database(), QStringLiteral("--demo")});
        if (!process.waitForStarted(5000))
            return false;
        process.setReadChannel(QProcess::StandardOutput);
        while (!process.canReadLine() && process.waitForReadyRead(10000)) {
        }
        const QString line = QString::fromUtf8(process.readLine()).trimmed();
        port = line.section(QLatin1Char(':'), 2).section(QLatin1Char('/'), 0, 0).toUShort();
        return port != 0;
    }
    ~Service()
    {
        process.terminate();
        process.waitForFinished(5000);
    }
};

struct Client {
    std::unique_ptr<QTcpSocket> socket;
    bool honest = true;
    QByteArray answer;
    qint64 startedMs = 0;
    qint64 doneMs = -1;
};

} // namespace

static void BM_ThousandConcurrentRequestsWithHostileOnes(benchmark::State &state)
{
    int argc = 1;
    char name[] = "bench";
    char *argv[] = {name, nullptr};
    static QCoreApplication *app = QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
    (void)app;
    Service service;
    if (!service.start()) {
        state.SkipWithError("the stand-in service did not start");
        return;
    }
    const QList<QByteArray> honest = {request(QStringLiteral("SELECT * from tablenames")),
                                      request(QStringLiteral("SELECT * from tableentries where tableid =1")),
                                      request(QStringLiteral("SELECT version from ChineseBrivolatrainer"))};
    const QList<QByteArray> hostile = {
        "POST /chatt/proceed.asmx HTTP/1.1\r\nContent-Length: 2000000\r\n\r\nnever finished",
        "POST /chatt/proceed.asmx HTTP/1.1\r\nContent-Length: 900000000\r\n\r\n",
        "POST /chatt/proceed.asmx HTTP/1.1\r\nContent-Le", // trickles no further
        request(QStringLiteral("DELETE FROM tableentries")),
        request(QStringLiteral("WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n+1 FROM r) SELECT count(*) FROM r")),
    };
    const int total = static_cast<int>(state.range(0));
    int answered = 0, honestCount = 0, refusedHostile = 0;
    qint64 slowestMs = 0, elapsedMs = 0;
    for (auto _ : state) {
        std::vector<Client> clients(static_cast<size_t>(total));
        QElapsedTimer clock;
        clock.start();
        QEventLoop loop;
        int open = 0;
        answered = honestCount = refusedHostile = 0;
        for (int i = 0; i < total; ++i) {
            Client &c = clients[static_cast<size_t>(i)];
            c.honest = i % 50 != 7; // 20 hostile among 1,000
            const QByteArray wire = c.honest ? honest.at(i % honest.size()) : hostile.at((i / 50) % hostile.size());
            honestCount += c.honest ? 1 : 0;
            c.socket = std::make_unique<QTcpSocket>();
            c.startedMs = clock.elapsed();
            QTcpSocket *s = c.socket.get();
            QObject::connect(s, &QTcpSocket::connected, s, [s, wire] { s->write(wire); });
            QObject::connect(s, &QTcpSocket::readyRead, s, [&c, s] { c.answer += s->readAll(); });
            QObject::connect(s, &QTcpSocket::disconnected, s, [&, s] {
                if (s->isOpen())
                    c.answer += s->readAll();
                c.doneMs = clock.elapsed();
                if (--open == 0)
                    loop.quit();
            });
            ++open;
            s->connectToHost(QHostAddress::LocalHost, service.port);
        }
        QTimer::singleShot(60000, &loop, &QEventLoop::quit);
        // The hostile clients are done when every honest one is: they only hold their slots.
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            for (const Client &c : clients)
                if (c.honest && c.doneMs < 0)
                    return;
            loop.quit();
        });
        poll.start(20);
        loop.exec();
        elapsedMs = clock.elapsed();
        for (const Client &c : clients) {
            if (c.honest && c.answer.startsWith("HTTP/1.1 200") && c.answer.contains("GetDataResult")) {
                ++answered;
                slowestMs = std::max(slowestMs, c.doneMs - c.startedMs);
            } else if (!c.honest && c.doneMs >= 0 && c.answer.contains("<faultstring>")) {
                ++refusedHostile;
            }
        }
        for (Client &c : clients)
            c.socket->abort();
    }
    state.counters["honest"] = honestCount;
    state.counters["answered"] = answered;
    state.counters["hostile_refused_in_time"] = refusedHostile;
    state.counters["slowest_ms"] = static_cast<double>(slowestMs);
    state.counters["all_honest_ms"] = static_cast<double>(elapsedMs);
    if (answered != honestCount)
        state.SkipWithError("an honest request was not answered");
}
BENCHMARK(BM_ThousandConcurrentRequestsWithHostileOnes)->Arg(1000)->Iterations(3)->Unit(benchmark::kMillisecond);

namespace {

QCoreApplication *application()
{
    static int argc = 1;
    static char name[] = "bench";
    static char *argv[] = {name, nullptr};
    return QCoreApplication::instance() ? QCoreApplication::instance() : new QCoreApplication(argc, argv);
}

void runEventsUntil(const std::function<bool()> &done, int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms) {
        QEventLoop loop;
        QTimer::singleShot(5, &loop, &QEventLoop::quit);
        loop.exec();
    }
}

// Sends `count` honest requests at once (from `source`); how many were answered and the slowest
// answer in ms.
std::pair<int, qint64> honestRound(quint16 port, int count, const QHostAddress &source = QHostAddress())
{
    std::vector<Client> clients(static_cast<size_t>(count));
    QElapsedTimer clock;
    clock.start();
    const QByteArray wire = request(QStringLiteral("SELECT * from tablenames"));
    for (Client &c : clients) {
        c.socket = std::make_unique<QTcpSocket>();
        QTcpSocket *s = c.socket.get();
        c.startedMs = clock.elapsed();
        QObject::connect(s, &QTcpSocket::connected, s, [s, wire] { s->write(wire); });
        QObject::connect(s, &QTcpSocket::readyRead, s, [&c, s] { c.answer += s->readAll(); });
        QObject::connect(s, &QTcpSocket::disconnected, s, [&c, s, &clock] {
            if (s->isOpen())
                c.answer += s->readAll();
            c.doneMs = clock.elapsed();
        });
        if (!source.isNull())
            s->bind(source);
        s->connectToHost(QHostAddress::LocalHost, port);
    }
    runEventsUntil([&] { return std::all_of(clients.cbegin(), clients.cend(), [](const Client &c) { return c.doneMs >= 0; }); },
                   60000);
    int answered = 0;
    qint64 slowest = 0;
    for (Client &c : clients) {
        if (c.answer.startsWith("HTTP/1.1 200") && c.answer.contains("GetDataResult")) {
            ++answered;
            slowest = std::max(slowest, c.doneMs - c.startedMs);
        }
        c.socket->abort();
    }
    return {answered, slowest};
}

constexpr int HonestPerRound = 5;
using Sockets = std::vector<std::unique_ptr<QTcpSocket>>;

// Runs events until everything the sockets were to send has left this side (or they closed).
void untilAllSent(const Sockets &sockets)
{
    runEventsUntil([&] {
        return std::all_of(sockets.cbegin(), sockets.cend(), [](const auto &s) {
            return s->state() == QAbstractSocket::UnconnectedState
                   || (s->state() == QAbstractSocket::ConnectedState && s->bytesToWrite() == 0);
        });
    }, 30000);
}

// Each iteration opens the attack's connections (and waits until they have done their part),
// then sends the honest requests beside them (from `source`); every honest one must be answered.
// With `oneByOne`, the honest requests go one after another, as brivola sends them.
void besideAttack(benchmark::State &state, const std::function<Sockets(quint16 port)> &attack,
                  const QHostAddress &source = QHostAddress(), const std::function<bool(const QString &)> &prepare = {},
                  bool oneByOne = false)
{
    application();
    Service service;
    if (prepare && !prepare(service.database())) {
        state.SkipWithError("the service's database could not be prepared");
        return;
    }
    if (!service.start()) {
        state.SkipWithError("the stand-in service did not start");
        return;
    }
    int answered = 0, honest = 0;
    qint64 slowestMs = 0;
    for (auto _ : state) {
        Sockets attackers = attack(service.port);
        for (int sent = 0; sent < HonestPerRound;) {
            const int count = oneByOne ? 1 : HonestPerRound;
            const auto [got, slowest] = honestRound(service.port, count, source);
            sent += count;
            honest += count;
            answered += got;
            slowestMs = std::max(slowestMs, slowest);
        }
        for (auto &s : attackers)
            s->abort();
    }
    state.counters["honest"] = honest;
    state.counters["answered"] = answered;
    state.counters["slowest_ms"] = static_cast<double>(slowestMs);
    if (answered != honest)
        state.SkipWithError("an honest request was not answered");
}

} // namespace

// Connections that are opened and then send nothing, while learners browse.
static void BM_HonestBesideIdleConnections(benchmark::State &state)
{
    const int idleCount = static_cast<int>(state.range(0));
    besideAttack(state, [idleCount](quint16 port) {
        Sockets idle;
        for (int i = 0; i < idleCount; ++i) {
            idle.push_back(std::make_unique<QTcpSocket>());
            idle.back()->connectToHost(QHostAddress::LocalHost, port);
        }
        runEventsUntil([&] {
            return std::all_of(idle.cbegin(), idle.cend(),
                               [](const auto &s) { return s->state() != QAbstractSocket::ConnectingState; });
        }, 30000);
        return idle;
    });
}
BENCHMARK(BM_HonestBesideIdleConnections)->Arg(600)->Arg(1300)->Iterations(3)->Unit(benchmark::kMillisecond);

// Requests announced just under the body limit and sent all but their last bytes, together just
// under the service's 64 MB budget of unread bytes, while learners browse.
static void BM_HonestBesideHalfSentRequests(benchmark::State &state)
{
    const int halfSentCount = static_cast<int>(state.range(0));
    const QByteArray wire = "POST /chatt/proceed.asmx HTTP/1.1\r\nContent-Length: 2097000\r\n\r\n" + QByteArray(2000000, 'x');
    besideAttack(state, [halfSentCount, &wire](quint16 port) {
        Sockets halfSent;
        for (int i = 0; i < halfSentCount; ++i) {
            halfSent.push_back(std::make_unique<QTcpSocket>());
            QTcpSocket *s = halfSent.back().get();
            QObject::connect(s, &QTcpSocket::connected, s, [s, &wire] { s->write(wire); });
            s->connectToHost(QHostAddress::LocalHost, port);
        }
        // Every half-sent request has left this side.
        untilAllSent(halfSent);
        return halfSent;
    });
}
BENCHMARK(BM_HonestBesideHalfSentRequests)->Arg(33)->Iterations(3)->Unit(benchmark::kMillisecond);

// Idle connections from one address (127.0.0.3), more than the service serves at once, arrive
// while a learner at 127.0.0.2 uploads slowly: the header and half the body, a pause past the
// service's grace of a second, then (once the crowd has waited as long) the rest. The crowd
// gives way, never the learner; then learners at 127.0.0.2 browse beside what is left of it.
static void BM_HonestBesideACrowdFromAnotherAddress(benchmark::State &state)
{
    const int crowdCount = static_cast<int>(state.range(0));
    const QHostAddress learnerAddress(QStringLiteral("127.0.0.2"));
    int uploads = 0, uploadsAnswered = 0, crowdBusy = 0;
    besideAttack(
        state,
        [&](quint16 port) {
            const QByteArray wire = request(QStringLiteral("SELECT * from tableentries where tableid =1"));
            const qsizetype half = wire.indexOf("\r\n\r\n") + (wire.size() - wire.indexOf("\r\n\r\n")) / 2;
            QTcpSocket upload;
            upload.bind(learnerAddress);
            upload.connectToHost(QHostAddress::LocalHost, port);
            QObject::connect(&upload, &QTcpSocket::connected, &upload, [&] { upload.write(wire.left(half)); });
            runEventsUntil([&] { return upload.state() == QAbstractSocket::ConnectedState && upload.bytesToWrite() == 0; },
                           10000);
            runEventsUntil([] { return false; }, 1200);
            Sockets crowd;
            for (int i = 0; i < crowdCount; ++i) {
                crowd.push_back(std::make_unique<QTcpSocket>());
                crowd.back()->bind(QHostAddress(QStringLiteral("127.0.0.3")));
                crowd.back()->connectToHost(QHostAddress::LocalHost, port);
            }
            runEventsUntil([&] {
                return std::all_of(crowd.cbegin(), crowd.cend(),
                                   [](const auto &s) { return s->state() != QAbstractSocket::ConnectingState; });
            }, 30000);
            // The crowd passes the grace too, and gives way down to what the service serves at once.
            runEventsUntil([] { return false; }, 1200);
            upload.write(wire.mid(half));
            QByteArray answer;
            runEventsUntil([&] {
                if (upload.isOpen())
                    answer += upload.readAll();
                return upload.state() == QAbstractSocket::UnconnectedState;
            }, 30000);
            if (upload.isOpen())
                answer += upload.readAll();
            ++uploads;
            uploadsAnswered += answer.startsWith("HTTP/1.1 200") && answer.contains("GetDataResult") ? 1 : 0;
            crowdBusy += static_cast<int>(std::count_if(crowd.cbegin(), crowd.cend(), [](const auto &s) {
                return s->isOpen() && s->peek(12) == "HTTP/1.1 503";
            }));
            return crowd;
        },
        learnerAddress);
    state.counters["slow_uploads"] = uploads;
    state.counters["slow_uploads_answered"] = uploadsAnswered;
    state.counters["crowd_told_busy"] = crowdBusy;
    if (uploadsAnswered != uploads)
        state.SkipWithError("the learner's slow upload was turned away beside a crowd from another address");
}
BENCHMARK(BM_HonestBesideACrowdFromAnotherAddress)->Arg(600)->Iterations(3)->Unit(benchmark::kMillisecond);

namespace {

// Many shared lists, and one long list (id 1000001) whose copy is a large answer: lists and words
// as the service's own statements would have stored them, written straight into its database.
bool prepareLargeAnswers(const QString &file, int lists, int longListWords)
{
    server::ServiceDatabase db;
    if (!db.open(file, QStringLiteral("1.0.0")))
        return false;
    const QString count = QString::number(lists);
    const bool ok =
        db.executeTrusted(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                         "INSERT INTO tablenames(tablename) SELECT printf('Shared list %06d', i) FROM n")
                              .arg(count))
            .ok
        && db.executeTrusted(QStringLiteral("INSERT INTO tablenames(tableid, tablename) VALUES (1000001, 'Long list')")).ok
        && db.executeTrusted(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                            "INSERT INTO tableentries(tableid, chinese, pinyin, translations, weight) "
                                            "SELECT 1000001, '20013:', 'zhong1', printf('%0255d', i), 1 FROM n")
                                 .arg(longListWords))
               .ok;
    db.close();
    return ok;
}

} // namespace

// One address (127.0.0.3) asks for the long list (about 7.7 MB an answer) on 40 connections and
// browses 10,000 lists on 100 more, never reading an answer, while a learner at 127.0.0.2 browses
// five times, one request after another. The service takes turns address by address and serves
// an address on only as it reads, so the learner waits for about one of the crowd's requests, not
// for all of them.
static void BM_HonestBesideAnswersNobodyReads(benchmark::State &state)
{
    const int copies = static_cast<int>(state.range(0));
    const int browses = static_cast<int>(state.range(1));
    const QByteArray copy = request(QStringLiteral("SELECT * from tableentries where tableid =1000001"));
    const QByteArray browse = request(QStringLiteral("SELECT * from tablenames"));
    besideAttack(
        state,
        [&](quint16 port) {
            Sockets hoard;
            for (int i = 0; i < copies + browses; ++i) {
                hoard.push_back(std::make_unique<QTcpSocket>());
                QTcpSocket *s = hoard.back().get();
                s->setReadBufferSize(1024); // reads no further
                s->bind(QHostAddress(QStringLiteral("127.0.0.3")));
                const QByteArray &wire = i < copies ? copy : browse;
                QObject::connect(s, &QTcpSocket::connected, s, [s, &wire] { s->write(wire); });
                s->connectToHost(QHostAddress::LocalHost, port);
            }
            untilAllSent(hoard);
            return hoard;
        },
        QHostAddress(QStringLiteral("127.0.0.2")), [](const QString &file) { return prepareLargeAnswers(file, 10000, 30000); },
        true);
}
BENCHMARK(BM_HonestBesideAnswersNobodyReads)->Args({40, 100})->Iterations(3)->Unit(benchmark::kMillisecond);

// One idle connection from each of many addresses (127.0.1.1 on), each opened again whenever the
// service turns it away, while a learner at 127.0.0.2 uploads slowly (half the request, a pause
// past the grace, the rest) and then sends quick requests. Every address holds one connection, as
// the learner does; the ones that send nothing give way.
static void BM_HonestBesideOneIdleConnectionFromEachOfManyAddresses(benchmark::State &state)
{
    application();
    Service service;
    if (!service.start()) {
        state.SkipWithError("the stand-in service did not start");
        return;
    }
    const int addresses = static_cast<int>(state.range(0));
    constexpr int SlowUploads = 2;
    constexpr int Quick = 20;
    const QHostAddress learner(QStringLiteral("127.0.0.2"));
    const QByteArray upload = request(QStringLiteral("SELECT * from tableentries where tableid =1"));
    const qsizetype half = upload.indexOf("\r\n\r\n") + (upload.size() - upload.indexOf("\r\n\r\n")) / 2;
    int slowAnswered = 0, slowSent = 0, quickAnswered = 0, quickSent = 0, turnedAway = 0;
    qint64 slowestMs = 0;
    for (auto _ : state) {
        bool reconnect = true;
        Sockets crowd;
        const std::function<void(size_t)> open = [&](size_t i) {
            QTcpSocket *s = crowd[i].get();
            s->bind(QHostAddress(quint32((127u << 24) | (1u << 8) | 1u) + quint32(i / 250 * 256 + i % 250)));
            s->connectToHost(QHostAddress::LocalHost, service.port);
        };
        for (int i = 0; i < addresses; ++i) {
            crowd.push_back(std::make_unique<QTcpSocket>());
            QTcpSocket *s = crowd.back().get();
            QObject::connect(s, &QTcpSocket::disconnected, s, [&, s, i] {
                if (s->isOpen() && s->peek(12) == "HTTP/1.1 503")
                    ++turnedAway;
                s->abort();
                if (reconnect) // once more, from the same address
                    QTimer::singleShot(0, s, [&, i] {
                        if (reconnect)
                            open(static_cast<size_t>(i));
                    });
            });
            open(static_cast<size_t>(i));
        }
        runEventsUntil([&] {
            return std::all_of(crowd.cbegin(), crowd.cend(), [](const auto &s) { return s->state() != QAbstractSocket::ConnectingState; });
        }, 30000);
        Sockets slow;
        for (int i = 0; i < SlowUploads; ++i) {
            slow.push_back(std::make_unique<QTcpSocket>());
            QTcpSocket *s = slow.back().get();
            s->bind(learner);
            QObject::connect(s, &QTcpSocket::connected, s, [s, &upload, half] { s->write(upload.left(half)); });
            s->connectToHost(QHostAddress::LocalHost, service.port);
        }
        runEventsUntil([] { return false; }, 1200); // past the service's grace
        for (auto &s : slow)
            if (s->state() == QAbstractSocket::ConnectedState)
                s->write(upload.mid(half));
        runEventsUntil([&] {
            return std::all_of(slow.cbegin(), slow.cend(), [](const auto &s) { return s->state() == QAbstractSocket::UnconnectedState; });
        }, 30000);
        for (auto &s : slow) {
            ++slowSent;
            const QByteArray answer = s->isOpen() ? s->readAll() : QByteArray();
            slowAnswered += answer.startsWith("HTTP/1.1 200") && answer.contains("GetDataResult") ? 1 : 0;
        }
        const auto [got, slowest] = honestRound(service.port, Quick, learner);
        quickSent += Quick;
        quickAnswered += got;
        slowestMs = std::max(slowestMs, slowest);
        reconnect = false;
        for (auto &s : crowd) {
            s->disconnect();
            s->abort();
        }
    }
    state.counters["slow_uploads"] = slowSent;
    state.counters["slow_uploads_answered"] = slowAnswered;
    state.counters["quick"] = quickSent;
    state.counters["quick_answered"] = quickAnswered;
    state.counters["slowest_ms"] = static_cast<double>(slowestMs);
    state.counters["crowd_told_busy"] = turnedAway;
    if (slowAnswered != slowSent || quickAnswered != quickSent)
        state.SkipWithError("a learner was turned away beside one connection from each of many addresses");
}
BENCHMARK(BM_HonestBesideOneIdleConnectionFromEachOfManyAddresses)->Arg(600)->Arg(1100)->Iterations(2)->Unit(benchmark::kMillisecond);
