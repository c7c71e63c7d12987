#pragma once
// A stand-in web service on 127.0.0.1 with its own database in the test's folder, and the
// program's shared host pointing at it. Requests go through the real Qt Network transport.

#include "platform/http.h"
#include "common/sharedstate.h"
#include "testenv.h"
#include "proceedserver/proceedserver.h"
#include "proceedserver/servicedatabase.h"

#include <functional>
#include <memory>

namespace brivola::test {

class ServiceFixture : public TestEnv {
protected:
    void SetUp() override;
    void TearDown() override;
    // Runs a statement on the service database directly (setting up and checking its rows).
    server::StatementResult serverSql(const QString &sql) { return serviceDb.executeTrusted(sql); }
    qint64 serverCount(const QString &sql);
    // Waits until the service's clock has passed the second of the newest upload, which it hands
    // out only then.
    void waitForTheServicesSecond();

    server::ServiceDatabase serviceDb;
    std::unique_ptr<server::ProceedServer> server;
    QtHttpTransport transport;
};

} // namespace brivola::test

namespace brivola::test {

// Passes requests on to another transport, records them and can fail chosen ones.
class ForwardingTransport : public HttpTransport {
public:
    explicit ForwardingTransport(HttpTransport &inner) : m_inner(inner) {}
    HttpResponse post(const HttpRequest &request, int timeoutMs) override;
    // The SQL text of each request, in order.
    QStringList sqlTexts() const;
    QList<HttpRequest> requests;
    // Requests whose 1-based number is listed fail in transport.
    QList<int> failAt;
    // Requests whose 1-based number is listed are answered "busy" (503, wait a second) and do not
    // reach the service.
    QList<int> busyAt;
    // Requests whose 1-based number is listed reach the service, but their answer is lost.
    QList<int> loseAnswerAt;
    // Runs before each request is passed on, with its 1-based number (another learner acting
    // between two requests of one operation).
    std::function<void(int number)> before;

private:
    HttpTransport &m_inner;
};

// Posts to the stand-in service on 127.0.0.1 from another loopback address (127.0.0.2, ...),
// so that the service sees a learner at that address.
class FromAddressTransport : public HttpTransport {
public:
    FromAddressTransport(const QHostAddress &from, quint16 port) : m_from(from), m_port(port) {}
    HttpResponse post(const HttpRequest &request, int timeoutMs) override;

private:
    QHostAddress m_from;
    quint16 m_port;
};

// Counts the main window's ReadTables calls.
class CountingHooks : public MainWindowHooks {
public:
    void ReadTables() override { ++readTables; }
    void CreatePiles() override {}
    void showMain() override { ++shown; }
    int readTables = 0;
    int shown = 0;
};

} // namespace brivola::test
