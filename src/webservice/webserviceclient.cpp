/*
 * Carries one SQL text to the web service and turns whatever happens into a ServiceOutcome.
 * request builds the SOAP message, sends it, sorts out transport failures and busy answers,
 * extracts the result text and, if asked, opens it as a recordset. requestPatiently wraps request
 * and repeats it while the service is busy. Neither shows the outcome's message; callers pass the
 * outcome to report for that.
 */
#include "webservice/webserviceclient.h"

#include "platform/messages.h"
#include "common/sharedstate.h"
#include "webservice/soapsender.h"
#include "webservice/xmltranslations.h"

#include <QEventLoop>
#include <QTimer>
#include <algorithm>

namespace brivola {

namespace {
// Used by both requestText and request, so the text the former returns is built by the same steps
// as the message that is sent. Each Begin call needs its matching End, innermost first.
void buildRequest(SOAPSender &sender, const QString &sql)
{
    const QString ns = QLatin1String(ServiceConfig::Namespace);
    sender.BeginBodyPart(QLatin1String(ServiceConfig::OperationName), ns);
    sender.BeginElement(QLatin1String(ServiceConfig::SqlElementName), ns);
    sender.WriteText(sql);
    sender.EndElement();
    sender.EndBodyPart();
}
} // namespace

QString WebServiceClient::serviceUrl(const QString &host)
{
    return QStringLiteral("http://") + host + QLatin1String(ServiceConfig::ServicePath);
}

// Namespace and operation name are joined with nothing between them, so any separator has to be
// part of the namespace constant.
QString WebServiceClient::soapAction()
{
    return QLatin1Char('"') + QLatin1String(ServiceConfig::Namespace) + QLatin1String(ServiceConfig::OperationName)
           + QLatin1Char('"');
}

QString WebServiceClient::requestText(const QString &sql)
{
    SOAPSender sender;
    buildRequest(sender, sql);
    return sender.GetRequestString();
}

// Each failure returns at once with its own status; a status left untouched means Ok.
ServiceOutcome WebServiceClient::request(const QString &sql, QString &answerText, Recordset *rowset)
{
    ServiceOutcome out;
    // Emptied before the first possible return, so a failed request cannot leave the previous
    // answer or rows looking like new ones.
    answerText.clear();
    if (rowset && rowset->isOpen())
        rowset->close();

    const QString host = shared().ServerIP.trimmed();
    if (host.isEmpty()) {
        out.status = ServiceOutcome::Status::NoHost;
        out.message = QLatin1String(WebServiceTexts::NoHost);
        return out;
    }

    SOAPSender sender;
    buildRequest(sender, sql);
    sender.SoapAction(soapAction());
    sender.ServiceUrl(serviceUrl(shared().ServerIP));
    QString error;
    HttpResponse::Outcome sent = HttpResponse::Outcome::Failed;
    int httpStatus = 0;
    if (!sender.Send(m_transport, m_timeoutMs, &error, &sent, &httpStatus)) {
        switch (sent) {
        case HttpResponse::Outcome::TimedOut:
            out.status = ServiceOutcome::Status::TimedOut;
            // Whole seconds only: a timeout of 2500 ms is reported as 2.
            out.message = QString::fromLatin1(WebServiceTexts::TimedOut).arg(host).arg(m_timeoutMs / 1000);
            break;
        case HttpResponse::Outcome::TooLarge:
            out.status = ServiceOutcome::Status::TooLarge;
            out.message = QString::fromLatin1(WebServiceTexts::TooLarge).arg(host, error);
            break;
        default:
            out.status = ServiceOutcome::Status::TransportFailed;
            out.message = QString::fromLatin1(WebServiceTexts::Unreachable).arg(host, error);
            break;
        }
        return out;
    }

    const QString response = sender.GetResponseString();
    out.serviceTime = sender.responseTime();
    // Tested before the body is examined as a result. Otherwise a busy answer would be judged by
    // its body alone, and requestPatiently, which repeats only on Busy, would not try again.
    if (httpStatus == 503) {
        // The service is there and says it is busy: not a matter of the learner's connection.
        const QString reason = soapFaultText(response).trimmed();
        out.status = ServiceOutcome::Status::Busy;
        out.retryAfterSeconds = sender.retryAfterSeconds();
        out.message = QString::fromLatin1(WebServiceTexts::Busy)
                          .arg(host, reason.isEmpty() ? QLatin1String(WebServiceTexts::BusyNoReason) : reason);
        return out;
    }
    switch (LoadResponseText(response, answerText)) {
    case LoadResult::Loaded:
        break;
    case LoadResult::NotXml:
        // The message stays empty, so report shows nothing and the learner is not told twice.
        out.status = ServiceOutcome::Status::NotXml; // the message was shown
        return out;
    case LoadResult::NoResult: {
        out.status = ServiceOutcome::Status::NoResult;
        out.fault = soapFaultText(response);
        out.message = QLatin1String(WebServiceTexts::NoResult);
        if (!out.fault.isEmpty())
            out.message += QLatin1String("\r\n") + out.fault;
        return out;
    }
    }

    // Without a rowset the text is not examined further. When it cannot be opened as one, the
    // status becomes BadRowset but answerText keeps the text.
    if (rowset && !XML2Vnt(answerText, VntRecordset, *rowset, &error)) {
        out.status = ServiceOutcome::Status::BadRowset;
        out.message = error;
    }
    return out;
}

ServiceOutcome WebServiceClient::requestPatiently(const QString &sql, QString &answerText, Recordset *rowset)
{
    ServiceOutcome out = request(sql, answerText, rowset);
    // tries counts the requests already sent, so with BusyTries at 4 there are at most three waits
    // and three repeats. A success or any failure other than Busy ends the loop at once.
    for (int tries = 1; out.status == ServiceOutcome::Status::Busy && tries < BusyTries; ++tries) {
        // No wait named (-1) gives 2000 ms, 5 seconds give 5000, and 60 seconds are cut from 60000
        // to 10000. The product is formed in qint64 because a large number of seconds times 1000
        // would overflow an int before clamp could limit it.
        const int waitMs = out.retryAfterSeconds < 0
                               ? BusyWaitMs
                               : static_cast<int>(std::clamp<qint64>(qint64(out.retryAfterSeconds) * 1000, 0, MaxBusyWaitMs));
        if (m_pause) {
            m_pause(waitMs);
        } else {
            QEventLoop loop;
            QTimer::singleShot(waitMs, &loop, &QEventLoop::quit);
            // Clicks and keys are held back until the wait is over, but timers and other events
            // still run. The client and the caller's answerText and rowset must therefore stay
            // alive throughout.
            loop.exec(QEventLoop::ExcludeUserInputEvents); // as the transport waits for an answer
        }
        out = request(sql, answerText, rowset);
    }
    return out;
}

void WebServiceClient::report(const ServiceOutcome &outcome)
{
    if (!outcome.message.isEmpty())
        Messages::show(outcome.message);
}

} // namespace brivola
