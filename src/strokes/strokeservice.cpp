/*
 * Requests go out as SQL text over the given transport, and an answer is judged before its change
 * counts as done. A claim reads one free row, then reserve() marks it for the client id; upload()
 * builds the page, sends it, and may renew the claim or read the row back before it settles on one
 * outcome. Changes pass through sendChange(), which sorts the answers into three kinds, while
 * plain reads use WebServiceClient directly. Nothing but the transport reference is kept between
 * calls, so number, nickname and client id come with each call.
 */
#include "strokes/strokeservice.h"

#include "platform/clock.h"
#include "platform/messages.h"
#include "strokes/strokedata.h"
#include "webservice/recordset.h"
#include "webservice/webserviceclient.h"

namespace brivola {

namespace {

// Passes requests on and remembers whether the last answer came with a success status.
class StatusRecordingTransport : public HttpTransport {
public:
    // Only a reference is kept, so the inner transport must outlive this wrapper.
    explicit StatusRecordingTransport(HttpTransport &inner) : m_inner(inner) {}
    HttpResponse post(const HttpRequest &request, int timeoutMs) override
    {
        HttpResponse response = m_inner.post(request, timeoutMs);
        // Each post overwrites the flag, so it speaks for the latest one only; it is false until a
        // post has completed with a status from 200 to 299.
        m_succeeded = response.completed() && response.status >= 200 && response.status <= 299;
        return response;
    }
    bool succeeded() const { return m_succeeded; }

private:
    HttpTransport &m_inner;
    bool m_succeeded = false;
};

// A statement that changes the service's rows.
struct Change {
    // Failed is the starting value, so a change becomes Done or Refused only on evidence found in
    // the answer.
    enum class Kind { Done, Refused, Failed } kind = Kind::Failed;
    ServiceOutcome outcome;
};

Change sendChange(HttpTransport &transport, const QString &sql)
{
    // A fresh wrapper for each change keeps the status of an earlier request from counting for
    // this one.
    StatusRecordingTransport recorded(transport);
    WebServiceClient client(recorded);
    QString answer;
    Change change;
    change.outcome = client.request(sql, answer);
    // The client's verdict and the HTTP status must both be good: an outcome that is ok but came
    // with status 500 is not Done, and with an empty fault it stays Failed. A fault text marks a
    // refusal, which callers treat differently from an answer that was lost.
    if (change.outcome.ok() && recorded.succeeded())
        change.kind = Change::Kind::Done;
    else if (!change.outcome.fault.isEmpty())
        change.kind = Change::Kind::Refused;
    return change;
}

QString stamp(const QDateTime &now)
{
    return now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

} // namespace

QString StrokeService::quoted(const QString &text)
{
    QString doubled = text;
    // The quotes are doubled before the outer pair is added, so the text it's becomes 'it''s' and
    // the outer quotes stay single.
    doubled.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + doubled + QLatin1Char('\'');
}

// The claimant written here is what uploadSql() tests in its where clause, so the reservation and
// the upload must be given the same clientId.
QString StrokeService::reservationSql(qint64 chineseid, const QString &nickname, const QString &clientId,
                                      const QDateTime &now)
{
    return QStringLiteral("UPDATE chinese set taken=") + quoted(now.date().toString(QStringLiteral("yyyy-MM-dd")))
           + QStringLiteral(", claimedby=") + quoted(nickname) + QStringLiteral(", claimant=") + quoted(clientId)
           + QStringLiteral(" where chineseid=") + QString::number(chineseid);
}

// The where clause needs both the number and the claimant to match, so a row claimed under another
// id is left as it is. The day in taken is that of `now` as given, while uploaded is converted to
// UTC, so around midnight the two can name different days.
QString StrokeService::uploadSql(std::int16_t number, const QString &animationPage, const QString &nickname,
                                 const QString &clientId, const QDateTime &now)
{
    // The service stamps the upload with its own clock; the time named here is in UTC all the same.
    return QStringLiteral("UPDATE chinese set taken=") + quoted(now.date().toString(QStringLiteral("yyyy-MM-dd")))
           + QStringLiteral(", madeby=") + quoted(nickname) + QStringLiteral(", uploaded=") + quoted(stamp(now.toUTC()))
           + QStringLiteral(", strokes=") + quoted(animationPage) + QStringLiteral(" where nummer=")
           + QString::number(number) + QStringLiteral(" and claimant=") + quoted(clientId);
}

std::optional<ClaimedCharacter> StrokeService::claim(const QString &nickname, const QString &clientId)
{
    WebServiceClient client(m_transport);
    QString answer;
    Recordset rows;
    const ServiceOutcome outcome = client.request(QString::fromLatin1(StrokeServiceTexts::ClaimQuery), answer, &rows);
    if (!outcome.ok()) {
        WebServiceClient::report(outcome);
        return std::nullopt;
    }
    // An empty result is a valid answer, not a failed request, and gets its own message.
    rows.moveFirst();
    if (rows.eof()) {
        Messages::show(QString::fromLatin1(StrokeServiceTexts::NoneFree));
        return std::nullopt;
    }
    bool numberOk = false;
    const int number = rows.field(QStringLiteral("nummer")).toInt(&numberOk);
    bool idOk = false;
    const qint64 id = rows.field(QStringLiteral("chineseid")).toLongLong(&idOk);
    // The range is checked before the cast because a larger value would turn into another
    // character's number: 40000 would become -25536. This also comes before reserve(), so a row
    // whose numbers can't be read is never reserved.
    if (!numberOk || !idOk || number < -32768 || number > 32767)
        return std::nullopt;
    ClaimedCharacter claimed;
    claimed.number = static_cast<std::int16_t>(number);
    claimed.chineseid = id;
    claimed.radicalText = rows.text(QStringLiteral("kinesisktradikal"));
    claimed.translation = rows.text(QStringLiteral("transls"));
    claimed.pinyin = rows.text(QStringLiteral("pinyin"));
    // The character is handed out only once the reservation went through; until then the row is
    // merely a candidate that another learner may take. reserve() shows its own message when it
    // fails.
    if (!reserve(id, nickname, clientId))
        return std::nullopt;
    return claimed;
}

bool StrokeService::reserve(qint64 chineseid, const QString &nickname, const QString &clientId)
{
    // The service refuses the reservation when somebody else took the character since the query,
    // or when the program or its address holds as many characters as it may.
    const Change reserved = sendChange(m_transport, reservationSql(chineseid, nickname, clientId, Clock::now()));
    // A refusal is shown with the service's fault text; a failure has no such text and goes on to
    // the message below the switch.
    switch (reserved.kind) {
    case Change::Kind::Done:
        return true;
    case Change::Kind::Refused:
        Messages::show(QString::fromLatin1(StrokeServiceTexts::ClaimRefused) + QLatin1String("\r\n") + reserved.outcome.fault);
        return false;
    case Change::Kind::Failed:
        break;
    }
    // The transport's reason first (an unreadable answer was reported already).
    const QString notReserved = QString::fromLatin1(StrokeServiceTexts::ClaimNotReserved);
    Messages::show(reserved.outcome.message.isEmpty() ? notReserved
                                                      : reserved.outcome.message + QLatin1String("\r\n") + notReserved);
    return false;
}

StrokeService::Upload StrokeService::upload(std::optional<std::int16_t> number, const QString &strokeData,
                                            const QString &nickname, const QString &clientId)
{
    if (!number) {
        Messages::show(QString::fromLatin1(StrokeServiceTexts::NoCharacter));
        return Upload::NoCharacter;
    }
    // The page is built once and used for the first send, the second one and the comparison in
    // holds(), which needs exactly the text that was sent.
    const QString page = AnimationPage::build(strokeData);
    Change sent = sendChange(m_transport, uploadSql(*number, page, nickname, clientId, Clock::now()));
    // A claim that ended while the learner recorded (it lasts two hours) is renewed when the
    // character is still free, and the upload sent once more.
    if (sent.kind == Change::Kind::Refused && AnimationPage::fault(page).isEmpty() && renewClaim(*number, nickname, clientId))
        sent = sendChange(m_transport, uploadSql(*number, page, nickname, clientId, Clock::now()));
    // This is read after the possible second send, so it describes the last attempt, as does the
    // fault shown below.
    const ServiceOutcome::Status lostOnTheWay = sent.outcome.status;
    // When the answer was lost on a poor line the animation may have arrived all the same: the
    // service's row tells (a second upload would only be refused, the character having one now).
    const bool arrived = sent.kind == Change::Kind::Failed
                         && (lostOnTheWay == ServiceOutcome::Status::TransportFailed
                             || lostOnTheWay == ServiceOutcome::Status::TimedOut)
                         && holds(*number, page);
    // A lost answer whose page was found in the row counts as delivered. If holds() can't read the
    // row either, the upload is reported as not sent.
    if (sent.kind != Change::Kind::Done && !arrived) {
        QString message = QString::fromLatin1(StrokeServiceTexts::NotSent);
        if (sent.kind == Change::Kind::Refused)
            message += QLatin1String("\r\n") + sent.outcome.fault;
        Messages::show(message);
        return Upload::Failed;
    }
    Messages::show(QString::fromLatin1(StrokeServiceTexts::Delivered));
    return Upload::Delivered;
}

// The row is looked up by number because an upload knows only that, while reservationSql() needs
// the chineseid.
bool StrokeService::renewClaim(std::int16_t number, const QString &nickname, const QString &clientId)
{
    WebServiceClient client(m_transport);
    QString answer;
    Recordset rows;
    if (!client.request(QStringLiteral("SELECT * from chinese where nummer=") + QString::number(number), answer, &rows).ok())
        return false;
    rows.moveFirst();
    bool idOk = false;
    // With no row, idOk keeps its false from above, so the test below covers a missing row and an
    // unreadable id alike. A row that already has strokes is not claimed again.
    const qint64 id = rows.eof() ? 0 : rows.field(QStringLiteral("chineseid")).toLongLong(&idOk);
    if (!idOk || !rows.text(QStringLiteral("strokes")).isEmpty())
        return false;
    // sendChange() is called directly instead of reserve(), which would show a message of its own
    // before upload() shows the final one.
    return sendChange(m_transport, reservationSql(id, nickname, clientId, Clock::now())).kind == Change::Kind::Done;
}

// False means either that the page is not there or that the row could not be read; upload() treats
// both as not arrived.
bool StrokeService::holds(std::int16_t number, const QString &page)
{
    WebServiceClient client(m_transport);
    QString answer;
    Recordset rows;
    if (!client.request(QStringLiteral("SELECT * from chinese where nummer=") + QString::number(number), answer, &rows).ok())
        return false;
    // The texts must be equal in full, so another learner's animation for the same character does
    // not pass for this one.
    for (rows.moveFirst(); !rows.eof(); rows.moveNext())
        if (rows.text(QStringLiteral("strokes")) == page)
            return true;
    return false;
}

} // namespace brivola
