// The program's HTTP transport against small scripted servers on 127.0.0.1: answers of every
// framing are read, answers over the size cap are refused, and a request is never sent twice.
#include "common/sharedstate.h"
#include "platform/http.h"
#include "platform/messages.h"
#include "testenv.h"
#include "webservice/webserviceclient.h"
#include "webservice/xmltranslations.h"

#include <QSet>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QtCore/qtestsupport_core.h>
#include <functional>

using namespace brivola;

namespace {

// Answers each complete request (head and announced body) with `reply`.
class ScriptedServer : public QObject {
public:
    explicit ScriptedServer(std::function<void(QTcpSocket *)> reply) : m_reply(std::move(reply))
    {
        QObject::connect(&server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = server.nextPendingConnection()) {
                ++connections;
                ++open;
                QObject::connect(s, &QTcpSocket::disconnected, this, [this] { --open; });
                QObject::connect(s, &QTcpSocket::readyRead, this, [this, s] {
                    QByteArray &b = m_buffers[s];
                    b += s->readAll();
                    const qsizetype end = b.indexOf("\r\n\r\n");
                    if (end < 0)
                        return;
                    const qsizetype at = b.toLower().indexOf("content-length:");
                    const qsizetype length = at < 0 ? 0 : b.mid(at + 15, b.indexOf('\r', at) - at - 15).trimmed().toLongLong();
                    if (b.size() - end - 4 < length || m_answered.contains(s))
                        return;
                    m_answered.insert(s);
                    requests << b;
                    m_reply(s);
                });
            }
        });
        server.listen(QHostAddress::LocalHost, 0);
    }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1/chatt/proceed.asmx").arg(server.serverPort()); }
    QString host() const { return QStringLiteral("127.0.0.1:%1").arg(server.serverPort()); }

    QTcpServer server;
    int connections = 0;
    int open = 0; // connections not yet closed by either side
    QList<QByteArray> requests;

private:
    std::function<void(QTcpSocket *)> m_reply;
    QHash<QTcpSocket *, QByteArray> m_buffers;
    QSet<QTcpSocket *> m_answered;
};

HttpRequest postTo(const QString &url)
{
    HttpRequest r;
    r.url = url;
    r.headers = {{"SOAPAction", "\"x\""}, {"Content-Type", "text/xml;charset=utf-8"}};
    r.body = "<a>insert</a>";
    return r;
}

} // namespace

class TransportTest : public test::TestEnv {
protected:
    void SetUp() override
    {
        TestEnv::SetUp();
        test::ensureCoreApplication();
    }
};

TEST_F(TransportTest, ReadsAnswersOfEveryFraming)
{
    struct Case {
        QByteArray wire;
        int status;
        QByteArray body;
    };
    const QList<Case> cases = {
        {"HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello", 200, "hello"},
        {"HTTP/1.1 500 Internal Server Error\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n4;x=1\r\ndefg\r\n0\r\n\r\n", 500,
         "abcdefg"},
        {"HTTP/1.0 200 OK\r\n\r\nuntil the end", 200, "until the end"},
        {"HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok", 200, "ok"},
    };
    for (const Case &c : cases) {
        ScriptedServer server([&](QTcpSocket *s) {
            s->write(c.wire);
            s->disconnectFromHost();
        });
        QtHttpTransport transport;
        const HttpResponse r = transport.post(postTo(server.url()), 5000);
        ASSERT_TRUE(r.completed()) << c.wire.toStdString() << ": " << r.error.toStdString();
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.body, c.body);
        ASSERT_EQ(server.requests.size(), 1);
        EXPECT_TRUE(server.requests.first().startsWith("POST /chatt/proceed.asmx HTTP/1.1\r\n"));
        EXPECT_TRUE(server.requests.first().contains("\r\nSOAPAction: \"x\"\r\n"));
        EXPECT_TRUE(server.requests.first().endsWith("\r\n\r\n<a>insert</a>"));
    }
}

// On a slow line a long answer takes longer than the time-out as a whole: it is waited for while
// it keeps coming, and only a line that goes quiet for the time-out ends the wait.
TEST_F(TransportTest, ASlowAnswerThatKeepsComingIsWaitedFor)
{
    const QByteArray body(12, 'x');
    for (const bool stalls : {false, true}) {
        ScriptedServer server([&](QTcpSocket *s) {
            s->write("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n");
            auto *drip = new QTimer(s);
            QObject::connect(drip, &QTimer::timeout, s, [s, drip, &body, stalls, sent = qsizetype(0)]() mutable {
                if (stalls && sent == body.size() / 2)
                    return; // nothing more comes
                s->write(body.mid(sent++, 1));
                if (sent == body.size())
                    drip->stop();
            });
            drip->start(100);
        });
        QtHttpTransport transport;
        const HttpResponse r = transport.post(postTo(server.url()), 400); // the whole answer takes 1.2 s
        if (stalls) {
            EXPECT_EQ(r.outcome, HttpResponse::Outcome::TimedOut);
        } else {
            ASSERT_TRUE(r.completed()) << r.error.toStdString();
            EXPECT_EQ(r.body, body);
        }
    }
}

TEST_F(TransportTest, AnswerOverTheCapIsRefusedNotKept)
{
    const QByteArray megabyte(1024 * 1024, 'x');
    const QList<std::function<void(QTcpSocket *)>> replies = {
        // Announced too large.
        [](QTcpSocket *s) { s->write("HTTP/1.1 200 OK\r\nContent-Length: 5000000000\r\n\r\nxx"); },
        // Chunked, growing past the cap.
        [&](QTcpSocket *s) {
            s->write("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n");
            for (int i = 0; i < 3; ++i)
                s->write("100000\r\n" + megabyte + "\r\n");
        },
        // Delimited by the end of the connection.
        [&](QTcpSocket *s) {
            s->write("HTTP/1.0 200 OK\r\n\r\n");
            for (int i = 0; i < 3; ++i)
                s->write(megabyte);
        },
    };
    for (const auto &reply : replies) {
        ScriptedServer server(reply);
        QtHttpTransport transport(2 * 1024 * 1024);
        const HttpResponse r = transport.post(postTo(server.url()), 10000);
        EXPECT_EQ(r.outcome, HttpResponse::Outcome::TooLarge) << r.error.toStdString();
        EXPECT_TRUE(r.body.isEmpty());
        EXPECT_EQ(r.error, "the answer is larger than 2 MB");
    }

    // The learner is told in words, through the client.
    ScriptedServer server(replies.first());
    shared().ServerIP = server.host();
    QtHttpTransport transport;
    QString answer;
    const ServiceOutcome out = WebServiceClient(transport, 10000).request("SELECT * from tablenames", answer);
    EXPECT_EQ(out.status, ServiceOutcome::Status::TooLarge);
    EXPECT_EQ(out.message, "The answer of the web service at " + server.host() + " was not read: the answer is larger than 64 MB.");
}

TEST_F(TransportTest, RequestIsNeverSentAgainWhenTheConnectionBreaks)
{
    // The server takes the whole request (an insert runs) and drops the connection unanswered.
    ScriptedServer server([](QTcpSocket *s) { s->close(); });
    QtHttpTransport transport;
    const HttpResponse r = transport.post(postTo(server.url()), 5000);
    EXPECT_EQ(r.outcome, HttpResponse::Outcome::Failed);
    EXPECT_FALSE(r.error.isEmpty());
    // The transport's socket is gone once post() returns, so a resend would already stand in the
    // server's queue: take every connection there is and read each to its end.
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.open == 0 && !server.server.waitForNewConnection(0); }, 10000));
    EXPECT_EQ(server.connections, 1);
    EXPECT_EQ(server.requests.size(), 1);
}

TEST_F(TransportTest, LongTextsAreCutBeforeTheyReachAMessageBox)
{
    const QString page = "<html>" + QString(100000, 'e');
    QString answer = "kept";
    EXPECT_EQ(LoadResponseText(page, answer), LoadResult::NotXml);
    EXPECT_EQ(answer, "kept");
    const QString shown = messages.last();
    EXPECT_TRUE(shown.startsWith("Failed to load the response text: \r\n<html>eee"));
    EXPECT_LE(shown.size(), Messages::MaxTextLength + 60);
    EXPECT_TRUE(shown.endsWith(QStringLiteral("(the first 2000 of %1 characters are shown)").arg(page.size() + 36)))
        << shown.right(80).toStdString();
    // One character over reads as well as many.
    Messages::show(QString(Messages::MaxTextLength + 1, 'x'));
    EXPECT_TRUE(messages.last().endsWith("\r\n... (the first 2000 of 2001 characters are shown)")) << messages.last().right(60).toStdString();
    Messages::show("short");
    EXPECT_EQ(messages.last(), "short");
}
