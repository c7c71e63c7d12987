/*
 * Chooses the transport for web requests and implements the real and the fake one. instance()
 * returns the installed transport or a default made on first use; the default passes its posts to
 * a function in a separately loaded module.
 */
#include "platform/http.h"

#include "platform/dynamiclibrary.h"

namespace brivola {

// The first field with this name wins; a missing field and an empty one look the same.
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
    // Shared by the instances, so the module is looked up once; the size limit still goes with
    // each call.
    static ModuleEntry<HttpModule::Post> modulePost(HttpModule::FileName, HttpModule::PostSymbol);
    QString error;
    if (const HttpModule::Post post = modulePost.get(&error))
        return post(request, timeoutMs, m_maxAnswerBytes);
    HttpResponse response;
    // The outcome keeps its initial Failed, so a missing module looks like a failed transport to
    // the caller.
    response.error = error;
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
