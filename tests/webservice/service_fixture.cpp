#include "service_fixture.h"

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
    shared().ServerIP = QStringLiteral("127.0.0.1:%1").arg(server->port());
}

void ServiceFixture::TearDown()
{
    if (server)
        server->close();
    server.reset();
    serviceDb.close();
    TestEnv::TearDown();
}

qint64 ServiceFixture::serverCount(const QString &sql)
{
    const auto r = serverSql(sql);
    return r.ok && !r.rows.isEmpty() ? r.rows.first().first().toLongLong() : -1;
}

} // namespace brivola::test

#include <QXmlStreamReader>

namespace brivola::test {

HttpResponse ForwardingTransport::post(const HttpRequest &request, int timeoutMs)
{
    requests.append(request);
    if (failAt.contains(static_cast<int>(requests.size())))
        return FakeHttpTransport::failure(QStringLiteral("Connection reset by peer"));
    if (before)
        before(static_cast<int>(requests.size()));
    const HttpResponse response = m_inner.post(request, timeoutMs);
    if (loseAnswerAt.contains(static_cast<int>(requests.size())))
        return FakeHttpTransport::failure(QStringLiteral("the connection was closed before the answer was complete"));
    return response;
}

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

} // namespace brivola::test
