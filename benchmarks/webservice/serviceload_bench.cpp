// Load on the stand-in web service, on this machine only (127.0.0.0/8): 1,000 requests at once
// from learners browsing, copying and checking for updates, with a few hostile clients mixed in
// (slow trickles, bodies announced large and never sent, an oversized body, statements the
// service does not run). Every honest request must be answered; the counters report how fast.
// More attacks stand beside a few honest learners: hundreds of connections that send nothing,
// requests that hold nearly the service's whole budget of unread bytes half-sent, and a crowd of
// idle connections from another address (127.0.0.3) beside a learner's slow upload and quick
// requests from 127.0.0.2.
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
    bool start()
    {
        process.start(QCoreApplication::applicationDirPath() + QStringLiteral("/proceed-server"),
                      {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--database"),
                       dir.path() + QStringLiteral("/load.db"), QStringLiteral("--demo")});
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

// Each iteration opens the attack's connections (and waits until they have done their part),
// then sends the honest requests beside them (from `source`); every honest one must be answered.
void besideAttack(benchmark::State &state, const std::function<Sockets(quint16 port)> &attack,
                  const QHostAddress &source = QHostAddress())
{
    application();
    Service service;
    if (!service.start()) {
        state.SkipWithError("the stand-in service did not start");
        return;
    }
    int answered = 0, honest = 0;
    qint64 slowestMs = 0;
    for (auto _ : state) {
        Sockets attackers = attack(service.port);
        const auto [got, slowest] = honestRound(service.port, HonestPerRound, source);
        honest += HonestPerRound;
        answered += got;
        slowestMs = std::max(slowestMs, slowest);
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
        runEventsUntil([&] {
            return std::all_of(halfSent.cbegin(), halfSent.cend(), [](const auto &s) {
                return s->state() == QAbstractSocket::UnconnectedState
                       || (s->state() == QAbstractSocket::ConnectedState && s->bytesToWrite() == 0);
            });
        }, 30000);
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
