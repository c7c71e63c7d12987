#include "platform/http.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QHostAddress>
#include <QNetworkProxy>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>
#include <memory>

namespace brivola {

QByteArray HttpRequest::header(const QByteArray &name) const
{
    for (const auto &h : headers)
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return h.second;
    return {};
}

namespace {
HttpTransport *g_transport = nullptr;
} // namespace

HttpTransport &HttpTransport::instance()
{
    if (g_transport)
        return *g_transport;
    static QtHttpTransport qtTransport;
    return qtTransport;
}

void HttpTransport::set(HttpTransport *transport)
{
    g_transport = transport;
}

HttpResponse QtHttpTransport::post(const HttpRequest &request, int timeoutMs)
{
    HttpResponse response;
    const QUrl url(request.url, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty()) {
        response.error = QStringLiteral("The address \"%1\" is not a valid web address.").arg(request.url);
        return response;
    }
    if (!QCoreApplication::instance()) {
        response.error = QStringLiteral("No application object for network access.");
        return response;
    }

    QNetworkAccessManager manager;
    manager.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    // A service on this machine is reached directly, whatever proxy the environment names.
    if (url.host() == QLatin1String("localhost") || QHostAddress(url.host()).isLoopback())
        manager.setProxy(QNetworkProxy::NoProxy);
    QNetworkRequest req(url);
    for (const auto &h : request.headers)
        req.setRawHeader(h.first, h.second);

    std::unique_ptr<QNetworkReply> reply(manager.post(req, request.body));
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    bool timedOut = false;
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        loop.quit();
    });
    if (timeoutMs > 0)
        timer.start(timeoutMs);
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);

    if (timedOut && !reply->isFinished()) {
        reply->abort();
        response.outcome = HttpResponse::Outcome::TimedOut;
        response.error = QStringLiteral("no answer within %1 seconds").arg(timeoutMs / 1000);
        return response;
    }
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid()) {
        // No HTTP answer at all: host not found, connection refused or broken.
        response.error = reply->errorString();
        return response;
    }
    response.outcome = HttpResponse::Outcome::Completed;
    response.status = status.toInt();
    response.body = reply->readAll();
    return response;
}

HttpResponse FakeHttpTransport::post(const HttpRequest &request, int timeoutMs)
{
    requests.append(request);
    timeouts.append(timeoutMs);
    if (handler)
        return handler(request);
    return failure(QStringLiteral("Connection refused"));
}

HttpResponse FakeHttpTransport::answer(const QByteArray &body, int status)
{
    HttpResponse r;
    r.outcome = HttpResponse::Outcome::Completed;
    r.status = status;
    r.body = body;
    return r;
}

HttpResponse FakeHttpTransport::failure(const QString &error)
{
    HttpResponse r;
    r.error = error;
    return r;
}

} // namespace brivola
