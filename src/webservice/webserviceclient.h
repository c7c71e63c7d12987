#pragma once
// One GetData request from start to end: a new SOAPSender with one GetData part holding the SQL
// text, sent to "http://" + host + the service path, the answer's GetDataResult kept as the
// caller's answer text and, for a reading request, opened as a recordset.
//
//   QString answer;
//   Recordset rows;
//   WebServiceClient client;
//   const ServiceOutcome out = client.request("SELECT * from tablenames", answer, &rows);
//   if (!out.ok()) WebServiceClient::report(out);
//   for (rows.moveFirst(); !rows.eof(); rows.moveNext()) use(rows.text(0), rows.text("tablename"));

#include "platform/http.h"
#include "webservice/recordset.h"
#include "webservice/serviceconfig.h"

#include <QDateTime>
#include <QString>
#include <functional>

namespace brivola {

namespace WebServiceTexts {
inline constexpr const char *NoHost = "No web-service host is set. Enter the host in Settings first.";
// %1 host, %2 reason
inline constexpr const char *Unreachable = "Could not reach the web service at %1: %2";
// %1 host, %2 seconds
inline constexpr const char *TimedOut = "The web service at %1 did not answer within %2 seconds. "
                                        "Check the host in Settings and your Internet connection, then try again.";
inline constexpr const char *NoResult = "The web service did not return a result.";
// The service answered that it is too busy to run the request now (nothing was run); %1 host,
// %2 the service's reason.
inline constexpr const char *Busy = "The web service at %1 is busy and did not run the request: %2";
// The reason when a busy service gives none.
inline constexpr const char *BusyNoReason = "Try again in a moment.";
// %1 host, %2 reason
inline constexpr const char *TooLarge = "The answer of the web service at %1 was not read: %2.";
} // namespace WebServiceTexts

struct ServiceOutcome {
    // Busy: the service answered 503 (busy) and ran nothing; try again later.
    enum class Status { Ok, NoHost, TransportFailed, TimedOut, TooLarge, NotXml, NoResult, BadRowset, Busy };
    Status status = Status::Ok;
    // What to tell the learner; empty when all went well or the message was shown already.
    QString message;
    // The service's own reason when it answered with a SOAP fault (it refused the statement).
    QString fault;
    // The service's clock when it answered, in UTC; invalid when the answer did not say.
    QDateTime serviceTime;
    // Busy: the seconds the service asked to wait before the request comes again; -1 when it named none.
    int retryAfterSeconds = -1;
    bool ok() const { return status == Status::Ok; }
};

class WebServiceClient {
public:
    explicit WebServiceClient(HttpTransport &transport = HttpTransport::instance(),
                              int timeoutMs = ServiceConfig::TimeoutMs)
        : m_transport(transport), m_timeoutMs(timeoutMs) {}

    // "http://" + host + "/chatt/proceed.asmx"
    static QString serviceUrl(const QString &host);
    // The namespace and "GetData" in double quotes.
    static QString soapAction();
    // The request document for an SQL text (what travels as the body).
    static QString requestText(const QString &sql);

    // Sends `sql` to the host in shared().ServerIP (read anew for every request). The answer's
    // GetDataResult text replaces `answerText` after it was emptied. With `rowset`, the rowset
    // is closed first and the answer text opened into it (a reading request).
    ServiceOutcome request(const QString &sql, QString &answerText, Recordset *rowset = nullptr);
    // As request, but a busy answer (the service ran nothing) brings the same request again after
    // the wait the service asks for (BusyWaitMs when it names none, at most MaxBusyWaitMs), up to
    // BusyTries requests in all; the last outcome is returned.
    ServiceOutcome requestPatiently(const QString &sql, QString &answerText, Recordset *rowset = nullptr);
    static constexpr int BusyTries = 4;
    static constexpr int BusyWaitMs = 2000;
    static constexpr int MaxBusyWaitMs = 10000;
    // How a wait between two tries is spent; by default the thread goes on handling its events
    // (the windows are painted) until it is over. Tests count the waits instead.
    void setPause(std::function<void(int ms)> pause) { m_pause = std::move(pause); }

    HttpTransport &transport() const { return m_transport; }

    // Shows the outcome's message, if it has one.
    static void report(const ServiceOutcome &outcome);

private:
    HttpTransport &m_transport;
    int m_timeoutMs;
    std::function<void(int ms)> m_pause;
};

} // namespace brivola
