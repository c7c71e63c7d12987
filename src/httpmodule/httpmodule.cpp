// The HTTP module (libbrivola_http.so): the web-service client's own small HTTP/1.1 client on a
// Qt socket. Loaded when the first request is posted, so that the program starts without
// mapping Qt Network and the libraries it brings (Kerberos, proxy look-up).
#include "platform/http.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QHostAddress>
#include <QNetworkProxy>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <type_traits>

namespace brivola {

namespace {

// Reads one HTTP/1.1 answer as it arrives: status line, headers, then a body delimited by
// Content-Length, chunked transfer coding or the end of the connection.
class AnswerReader {
public:
    enum class State { Head, Body, Done, Bad };
    explicit AnswerReader(qint64 maxBytes) : m_max(maxBytes) {}

    // Feeds more bytes; false when the answer is over the size cap.
    bool feed(const QByteArray &bytes)
    {
        m_data += bytes;
        if (m_state == State::Head) {
            const qsizetype end = m_data.indexOf("\r\n\r\n");
            if (end < 0)
                return m_data.size() <= 64 * 1024 || bad();
            readHead(m_data.left(end));
            m_data.remove(0, end + 4);
            if (m_state == State::Bad)
                return true;
            // An interim answer (100 Continue) is followed by the real one.
            if (status / 100 == 1) {
                m_state = State::Head;
                return feed({});
            }
            m_state = State::Body;
        }
        if (m_state == State::Body)
            readBody();
        return !m_tooLarge;
    }
    // The connection ended: an answer delimited by the end is complete now.
    void ended()
    {
        if (m_state == State::Body && !m_chunked && m_length < 0) {
            m_body += m_data;
            m_data.clear();
            m_state = State::Done;
        }
    }
    State state() const { return m_state; }
    bool tooLarge() const { return m_tooLarge; }
    QByteArray body() const { return m_body; }
    int status = 0;
    QByteArray date;
    QByteArray retryAfter;

private:
    bool bad()
    {
        m_state = State::Bad;
        return true;
    }
    void readHead(const QByteArray &head)
    {
        const QList<QByteArray> lines = head.split('\n');
        const QList<QByteArray> first = lines.first().trimmed().split(' ');
        bool ok = false;
        status = first.size() >= 2 && first.at(0).startsWith("HTTP/") ? first.at(1).toInt(&ok) : 0;
        if (!ok) {
            bad();
            return;
        }
        m_length = -1;
        m_chunked = false;
        for (const auto &[name, value] : httpHeaderFields(lines)) {
            if (name == "content-length")
                m_length = value.toLongLong(&ok) >= 0 && ok ? value.toLongLong() : -1;
            else if (name == "transfer-encoding")
                m_chunked = value.toLower().contains("chunked");
            else if (name == "date")
                date = value;
            else if (name == "retry-after")
                retryAfter = value;
        }
        if (m_length > m_max)
            m_tooLarge = true;
        if (status == 204 || status == 304)
            m_length = 0;
    }
    void readBody()
    {
        if (m_chunked) {
            while (m_state == State::Body) {
                if (m_chunkLeft == 0) {
                    const qsizetype eol = m_data.indexOf("\r\n");
                    if (eol < 0)
                        return;
                    bool ok = false;
                    const qint64 size = m_data.left(eol).split(';').first().trimmed().toLongLong(&ok, 16);
                    if (!ok || size < 0) {
                        bad();
                        return;
                    }
                    if (size == 0) {
                        m_state = State::Done; // trailers are not looked at
                        return;
                    }
                    m_data.remove(0, eol + 2);
                    m_chunkLeft = size + 2; // the chunk and its CRLF
                }
                const qint64 take = std::min<qint64>(m_chunkLeft, m_data.size());
                if (take == 0)
                    return;
                m_body += m_data.left(std::min<qint64>(take, std::max<qint64>(m_chunkLeft - 2, 0)));
                m_data.remove(0, take);
                m_chunkLeft -= take;
                if (m_body.size() > m_max) {
                    m_tooLarge = true;
                    return;
                }
            }
            return;
        }
        m_body += m_data;
        m_data.clear();
        if (m_body.size() > m_max) {
            m_tooLarge = true;
            return;
        }
        if (m_length >= 0 && m_body.size() >= m_length) {
            m_body.truncate(m_length);
            m_state = State::Done;
        }
    }

    qint64 m_max;
    State m_state = State::Head;
    QByteArray m_data;
    QByteArray m_body;
    qint64 m_length = -1;
    bool m_chunked = false;
    qint64 m_chunkLeft = 0;
    bool m_tooLarge = false;
};

HttpResponse post(const HttpRequest &request, int timeoutMs, qint64 maxAnswerBytes)
{
    HttpResponse response;
    const QUrl url(request.url, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() || url.scheme().compare(QLatin1String("http"), Qt::CaseInsensitive) != 0) {
        response.error = QStringLiteral("The address \"%1\" is not a valid web address.").arg(request.url);
        return response;
    }
    if (!QCoreApplication::instance()) {
        response.error = QStringLiteral("No application object for network access.");
        return response;
    }

    QTcpSocket socket;
    // A service on this machine is reached directly, whatever proxy the environment names.
    if (url.host() == QLatin1String("localhost") || QHostAddress(url.host()).isLoopback())
        socket.setProxy(QNetworkProxy::NoProxy);
    const quint16 port = static_cast<quint16>(url.port(80));
    QByteArray head = "POST " + url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::RemoveFragment)
                      + " HTTP/1.1\r\nHost: " + url.host(QUrl::FullyEncoded).toUtf8();
    if (url.port() > 0)
        head += ':' + QByteArray::number(url.port());
    head += "\r\n";
    if (!head.contains("POST /"))
        head.replace("POST  HTTP", "POST / HTTP");
    for (const auto &h : request.headers)
        head += h.first + ": " + h.second + "\r\n";
    head += "Content-Length: " + QByteArray::number(request.body.size()) + "\r\nConnection: close\r\n\r\n";

    AnswerReader answer(maxAnswerBytes);
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    bool timedOut = false;
    QString failure;
    QObject::connect(&socket, &QTcpSocket::connected, &loop, [&] { socket.write(head + request.body); });
    // The time-out runs from the last byte that came or went: a slow line that keeps delivering a
    // long answer is waited for, one that has gone quiet is not.
    auto stillMoving = [&] {
        if (timeoutMs > 0)
            timer.start(timeoutMs);
    };
    QObject::connect(&socket, &QTcpSocket::bytesWritten, &loop, stillMoving);
    QObject::connect(&socket, &QTcpSocket::readyRead, &loop, [&] {
        stillMoving();
        if (!answer.feed(socket.readAll()) || answer.state() == AnswerReader::State::Done
            || answer.state() == AnswerReader::State::Bad)
            loop.quit();
    });
    auto unread = [&socket] { return socket.isOpen() ? socket.readAll() : QByteArray(); };
    QObject::connect(&socket, &QTcpSocket::disconnected, &loop, [&] {
        answer.feed(unread());
        answer.ended();
        loop.quit();
    });
    QObject::connect(&socket, &QTcpSocket::errorOccurred, &loop, [&](QAbstractSocket::SocketError error) {
        if (error == QAbstractSocket::RemoteHostClosedError)
            return; // the end of an answer delimited by the connection; `disconnected` follows
        failure = socket.errorString();
        loop.quit();
    });
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        loop.quit();
    });
    if (timeoutMs > 0)
        timer.start(timeoutMs);
    socket.connectToHost(url.host(), port);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    // Whatever came in last (an answer and the close can arrive together).
    if (answer.state() == AnswerReader::State::Body || answer.state() == AnswerReader::State::Head) {
        answer.feed(unread());
        if (socket.state() == QAbstractSocket::UnconnectedState)
            answer.ended();
    }
    socket.abort();

    if (answer.tooLarge()) {
        response.outcome = HttpResponse::Outcome::TooLarge;
        response.error = QStringLiteral("the answer is larger than %1 MB").arg(maxAnswerBytes / (1024 * 1024));
        return response;
    }
    if (answer.state() == AnswerReader::State::Done) {
        response.outcome = HttpResponse::Outcome::Completed;
        response.status = answer.status;
        response.date = answer.date;
        response.retryAfter = answer.retryAfter;
        response.body = answer.body();
        return response;
    }
    if (timedOut) {
        response.outcome = HttpResponse::Outcome::TimedOut;
        response.error = QStringLiteral("no answer within %1 seconds").arg(timeoutMs / 1000);
        return response;
    }
    // No complete HTTP answer: host not found, connection refused, or broken off.
    response.error = !failure.isEmpty() ? failure
                     : answer.state() == AnswerReader::State::Bad
                         ? QStringLiteral("the answer is not HTTP")
                         : QStringLiteral("the connection was closed before the answer was complete");
    return response;
}

} // namespace

} // namespace brivola

extern "C" Q_DECL_EXPORT brivola::HttpResponse brivola_http_post(const brivola::HttpRequest &request, int timeoutMs,
                                                                  qint64 maxAnswerBytes)
{
    return brivola::post(request, timeoutMs, maxAnswerBytes);
}

// The entry point matches the type the program resolves it as.
static_assert(std::is_same_v<decltype(&brivola_http_post), brivola::HttpModule::Post>);
