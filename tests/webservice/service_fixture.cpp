/*
 * Runs the service inside the test process on a free loopback port and points the shared settings
 * at it. It also implements two transports to put between a client and that service: one records
 * requests and can disturb chosen ones, the other speaks plain HTTP from a chosen local address.
 * Server and test share a thread, so an answer can arrive only while events are being processed.
 */
#include "service_fixture.h"

#include <QDeadlineTimer>
#include <QThread>

namespace brivola::test {

void ServiceFixture::SetUp()
{
    TestEnv::SetUp();
    ensureCoreApplication();
    QString error;
    ASSERT_TRUE(serviceDb.open(home() + QStringLiteral("/service.db"), QStringLiteral("1.0.0"), &error))
        << error.toStdString();
    server = std::make_unique<server::ProceedServer>(serviceDb);
    ASSERT_TRUE(server->listen(QHostAddress::LocalHost, 0)) << server->errorString().toStdString();
    // The port was left to the system, so it can be read only after listen has succeeded.
    shared().ServerIP = QStringLiteral("127.0.0.1:%1").arg(server->port());
}

void ServiceFixture::TearDown()
{
    // TearDown also runs when an assertion stopped SetUp early, and then there may be no server.
    // The server goes before the database it was built on.
    if (server)
        server->close();
    server.reset();
    serviceDb.close();
    TestEnv::TearDown();
}

// Waits until no upload has a stamp equal to or later than the service's present time, so that a
// following upload gets a later one. It gives up silently after five seconds. A failed count is
// -1, which ends the wait as well.
void ServiceFixture::waitForTheServicesSecond()
{
    const QDeadlineTimer deadline(5000);
    while (serverCount(QStringLiteral("SELECT count(*) FROM chinese WHERE uploaded >= " BRIVOLA_UPLOAD_STAMP_NOW)) > 0
           && !deadline.hasExpired())
        QThread::msleep(50);
}

// Returns the first column of the first row. A failed statement or an empty result gives -1, which
// a test can tell from a real count of 0.
qint64 ServiceFixture::serverCount(const QString &sql)
{
    const auto r = serverSql(sql);
    return r.ok && !r.rows.isEmpty() ? r.rows.first().first().toLongLong() : -1;
}

} // namespace brivola::test

#include <QCoreApplication>
#include <QUrl>
#include <QDeadlineTimer>
#include <QTcpSocket>
#include <QXmlStreamReader>

namespace brivola::test {

HttpResponse ForwardingTransport::post(const HttpRequest &request, int timeoutMs)
{
    // Recording comes first, so the size is the number of the current request counting from 1:
    // failAt holding 3 hits the third one. Requests failed or answered as busy are recorded too.
    requests.append(request);
    if (failAt.contains(static_cast<int>(requests.size())))
        return FakeHttpTransport::failure(QStringLiteral("Connection reset by peer"));
    if (busyAt.contains(static_cast<int>(requests.size()))) {
        // As the service answers when it is too busy to take a request: nothing is run.
        HttpResponse busy = FakeHttpTransport::answer(
            "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">"
            "<soap:Body><soap:Fault><faultcode>soap:Server</faultcode><faultstring>The service is busy; try again in a "
            "moment.</faultstring></soap:Fault></soap:Body></soap:Envelope>",
            503);
        busy.retryAfter = "1";
        return busy;
    }
    // Runs just before the request goes on, so a test can change the service's state between two
    // requests.
    if (before)
        before(static_cast<int>(requests.size()));
    const HttpResponse response = m_inner.post(request, timeoutMs);
    // Unlike failAt, this comes after forwarding: the service has already handled the request, and
    // only its answer is lost to the client.
    if (loseAnswerAt.contains(static_cast<int>(requests.size())))
        return FakeHttpTransport::failure(QStringLiteral("the connection was closed before the answer was complete"));
    return response;
}

// Gives the statements in sending order with XML escapes undone. A body without a select_sql
// element adds nothing.
QStringList ForwardingTransport::sqlTexts() const
{
    QStringList out;
    for (const HttpRequest &r : requests) {
        QXmlStreamReader reader(r.body);
        while (!reader.atEnd()) {
            reader.readNext();
            if (reader.isStartElement() && reader.name() == QLatin1String("select_sql")) {
                out << reader.readElementText();
                break;
            }
        }
    }
    return out;
}

HttpResponse FromAddressTransport::post(const HttpRequest &request, int timeoutMs)
{
    QTcpSocket socket;
    // Binding before connecting fixes the source address that the service sees for this client.
    if (!socket.bind(m_from))
        return FakeHttpTransport::failure(QStringLiteral("cannot bind to ") + m_from.toString());
    socket.connectToHost(QHostAddress::LocalHost, m_port);
    QByteArray head = "POST " + QUrl(request.url).path().toUtf8() + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    for (const auto &[name, value] : request.headers)
        if (name.compare("content-length", Qt::CaseInsensitive) != 0)
            head += name + ": " + value + "\r\n";
    head += "Content-Length: " + QByteArray::number(request.body.size()) + "\r\n\r\n";
    socket.write(head + request.body);
    // The service answers on this thread: events run while the answer is awaited.
    QByteArray answer;
    const QDeadlineTimer deadline(timeoutMs);
    // The answer is whole once the bytes after the blank line reach Content-Length. With the blank
    // line at 100 and a length of 20, that takes 124 bytes, 4 of them the separator. Without that
    // header, only a closed connection or the deadline ends the wait.
    const auto complete = [&answer] {
        const qsizetype end = answer.indexOf("\r\n\r\n");
        if (end < 0)
            return false;
        for (const auto &[name, value] : httpHeaderFields(answer.left(end).split('\n')))
            if (name == "content-length")
                return answer.size() - end - 4 >= value.toLongLong();
        return false;
    };
    while (socket.state() != QAbstractSocket::UnconnectedState && !complete() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        answer += socket.readAll();
    }
    answer += socket.readAll();
    const qsizetype bodyStart = answer.indexOf("\r\n\r\n");
    if (bodyStart < 0)
        return FakeHttpTransport::failure(QStringLiteral("no answer"));
    // "HTTP/1.1 503 Busy" splits into parts of which the second is the status, 503. If it is
    // missing, the status becomes 0.
    const QList<QByteArray> status = answer.left(answer.indexOf("\r\n")).split(' ');
    HttpResponse response = FakeHttpTransport::answer(answer.mid(bodyStart + 4), status.value(1).toInt());
    for (const auto &[name, value] : httpHeaderFields(answer.left(bodyStart).split('\n')))
        if (name == "retry-after")
            response.retryAfter = value;
    return response;
}

} // namespace brivola::test
