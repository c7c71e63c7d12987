#pragma once
// HTTP transport for the web-service client: one synchronous POST that hands back the answer's
// body whatever its status. The program uses its own small HTTP/1.1 client on a Qt socket;
// tests install a fake or talk to the stand-in service on the loopback address.

#include <QByteArray>
#include <QDateTime>
#include <QLocale>
#include <QTimeZone>
#include <QList>
#include <QPair>
#include <QString>
#include <functional>

namespace brivola {

struct HttpRequest {
    QString url;
    QList<QPair<QByteArray, QByteArray>> headers; // in the order they are sent
    QByteArray body;

    QByteArray header(const QByteArray &name) const;
};

// The header fields of an HTTP head split into lines (the request or status line first, then
// one field a line): each name trimmed and in small letters, each value trimmed, in their order;
// a line without a name before its colon is passed over.
inline QList<QPair<QByteArray, QByteArray>> httpHeaderFields(const QList<QByteArray> &headLines)
{
    QList<QPair<QByteArray, QByteArray>> fields;
    for (qsizetype i = 1; i < headLines.size(); ++i) {
        const QByteArray line = headLines.at(i).trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon > 0)
            fields.append({line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed()});
    }
    return fields;
}

// A time as an HTTP Date field gives it ("Sun, 06 Nov 1994 08:49:37 GMT"), and back; an invalid
// time for a field that is not of that form.
inline QByteArray httpDate(const QDateTime &time)
{
    return QLocale::c().toString(time.toUTC(), QStringLiteral("ddd, dd MMM yyyy HH:mm:ss 'GMT'")).toLatin1();
}
inline QDateTime parseHttpDate(const QByteArray &field)
{
    // "ddd, dd MMM yyyy", "HH:mm:ss" and "GMT", read as parts so that no local time comes between.
    const QList<QByteArray> parts = field.trimmed().split(' ');
    if (parts.size() != 6 || parts.at(5) != "GMT")
        return QDateTime();
    const QDate date = QLocale::c().toDate(QString::fromLatin1(parts.mid(0, 4).join(' ')), QStringLiteral("ddd, dd MMM yyyy"));
    const QTime time = QTime::fromString(QString::fromLatin1(parts.at(4)), QStringLiteral("HH:mm:ss"));
    const QDateTime at(date, time, QTimeZone::utc());
    return at.isValid() && httpDate(at) == field.trimmed() ? at : QDateTime();
}

struct HttpResponse {
    enum class Outcome { Completed, Failed, TimedOut, TooLarge };
    Outcome outcome = Outcome::Failed;
    int status = 0;      // HTTP status when completed
    QByteArray body;     // the answer's body when completed (an error page included)
    QByteArray date;     // the answer's Date field as sent (the server's clock); empty without one
    QByteArray retryAfter; // the answer's Retry-After field as sent (a busy server's wait); empty without one
    QString error;       // reason when failed

    bool completed() const { return outcome == Outcome::Completed; }
};

class HttpTransport {
public:
    virtual ~HttpTransport() = default;
    // Posts the request and waits until the answer is complete, the transport fails or
    // `timeoutMs` milliseconds have passed without a byte coming or going.
    virtual HttpResponse post(const HttpRequest &request, int timeoutMs) = 0;

    // The transport the program uses (the Qt Network one unless a test installed another).
    static HttpTransport &instance();
    static void set(HttpTransport *transport); // not owned; nullptr restores the Qt transport
};

// Plain HTTP/1.1 over a QTcpSocket with a local event loop for the synchronous post. While it
// waits the calling thread keeps handling its other events (repaints, and in tests the loopback
// server living on the same thread). A request goes out once: it is never sent again on its own
// when the connection breaks (an insert must not run twice). An answer larger than
// `maxAnswerBytes` is refused without being kept.
class QtHttpTransport : public HttpTransport {
public:
    static constexpr qint64 DefaultMaxAnswerBytes = 64 * 1024 * 1024;
    explicit QtHttpTransport(qint64 maxAnswerBytes = DefaultMaxAnswerBytes) : m_maxAnswerBytes(maxAnswerBytes) {}
    HttpResponse post(const HttpRequest &request, int timeoutMs) override;

private:
    qint64 m_maxAnswerBytes;
};

// Records the requests and answers from a handler (default: a failed transport).
class FakeHttpTransport : public HttpTransport {
public:
    HttpResponse post(const HttpRequest &request, int timeoutMs) override;
    QList<HttpRequest> requests;
    QList<int> timeouts;
    std::function<HttpResponse(const HttpRequest &)> handler;

    static HttpResponse answer(const QByteArray &body, int status = 200);
    static HttpResponse failure(const QString &error);
};

// What the HTTP module (libbrivola_http.so) exports: one synchronous POST over Qt Network, as
// QtHttpTransport describes it. The program loads the module when it first posts a request, so it
// starts without mapping Qt Network; the module builds on this header, never the other way.
namespace HttpModule {
inline constexpr const char *FileName = "libbrivola_http.so";

// Posts `request` and waits for the whole answer, a failure, or `timeoutMs` milliseconds; an
// answer larger than `maxAnswerBytes` is refused without being kept.
using Post = HttpResponse (*)(const HttpRequest &request, int timeoutMs, qint64 maxAnswerBytes);
inline constexpr const char *PostSymbol = "brivola_http_post";
} // namespace HttpModule

} // namespace brivola
