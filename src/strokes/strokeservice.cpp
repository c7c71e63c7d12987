#include "strokes/strokeservice.h"

#include "platform/clock.h"
#include "platform/messages.h"
#include "strokes/strokedata.h"
#include "webservice/recordset.h"
#include "webservice/webserviceclient.h"

namespace brivola {

namespace {

// Passes requests on and turns an answer with an HTTP error status into a failed request.
class StatusCheckingTransport : public HttpTransport {
public:
    explicit StatusCheckingTransport(HttpTransport &inner) : m_inner(inner) {}
    HttpResponse post(const HttpRequest &request, int timeoutMs) override
    {
        HttpResponse response = m_inner.post(request, timeoutMs);
        if (response.completed() && (response.status < 200 || response.status > 299)) {
            response.outcome = HttpResponse::Outcome::Failed;
            response.error = QStringLiteral("HTTP status %1").arg(response.status);
        }
        return response;
    }

private:
    HttpTransport &m_inner;
};

QString stamp(const QDateTime &now)
{
    return now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

} // namespace

QString StrokeService::quoted(const QString &text)
{
    QString doubled = text;
    doubled.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + doubled + QLatin1Char('\'');
}

QString StrokeService::reservationSql(qint64 chineseid, const QDateTime &now)
{
    return QStringLiteral("UPDATE chinese set taken=") + quoted(now.date().toString(QStringLiteral("yyyy-MM-dd")))
           + QStringLiteral(" where chineseid=") + QString::number(chineseid);
}

QString StrokeService::uploadSql(std::int16_t number, const QString &animationPage, const QString &nickname,
                                 const QDateTime &now)
{
    return QStringLiteral("UPDATE chinese set taken=") + quoted(now.date().toString(QStringLiteral("yyyy-MM-dd")))
           + QStringLiteral(", madeby=") + quoted(nickname) + QStringLiteral(", uploaded=") + quoted(stamp(now))
           + QStringLiteral(", strokes=") + quoted(animationPage) + QStringLiteral(" where nummer=")
           + QString::number(number);
}

std::optional<ClaimedCharacter> StrokeService::claim()
{
    WebServiceClient client(m_transport);
    QString answer;
    Recordset rows;
    const ServiceOutcome outcome = client.request(QString::fromLatin1(StrokeServiceTexts::ClaimQuery), answer, &rows);
    if (!outcome.ok()) {
        WebServiceClient::report(outcome);
        return std::nullopt;
    }
    rows.moveFirst();
    if (rows.eof())
        return std::nullopt;
    bool numberOk = false;
    const int number = rows.field(QStringLiteral("nummer")).toInt(&numberOk);
    bool idOk = false;
    const qint64 id = rows.field(QStringLiteral("chineseid")).toLongLong(&idOk);
    if (!numberOk || !idOk || number < -32768 || number > 32767)
        return std::nullopt;
    ClaimedCharacter claimed;
    claimed.number = static_cast<std::int16_t>(number);
    claimed.chineseid = id;
    claimed.radicalText = rows.text(QStringLiteral("kinesisktradikal"));
    claimed.translation = rows.text(QStringLiteral("transls"));
    claimed.pinyin = rows.text(QStringLiteral("pinyin"));
    // The reservation's answer tells nothing the learner could act on.
    client.request(reservationSql(id, Clock::now()), answer);
    return claimed;
}

StrokeService::Upload StrokeService::upload(std::optional<std::int16_t> number, const QString &strokeData,
                                            const QString &nickname)
{
    if (!number) {
        Messages::show(QString::fromLatin1(StrokeServiceTexts::NoCharacter));
        return Upload::NoCharacter;
    }
    StatusCheckingTransport checked(m_transport);
    WebServiceClient client(checked);
    QString answer;
    const ServiceOutcome outcome =
        client.request(uploadSql(*number, AnimationPage::build(strokeData), nickname, Clock::now()), answer);
    if (!outcome.ok()) {
        Messages::show(QString::fromLatin1(StrokeServiceTexts::NotSent));
        return Upload::Failed;
    }
    Messages::show(QString::fromLatin1(StrokeServiceTexts::Delivered));
    return Upload::Delivered;
}

} // namespace brivola
