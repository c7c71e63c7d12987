#include "strokes/animationdownload.h"

#include "platform/clock.h"
#include "platform/messages.h"
#include "strokes/strokedata.h"
#include "strokes/strokeservice.h"
#include "strokes/strokesettings.h"
#include "webservice/recordset.h"
#include "webservice/webserviceclient.h"

#include <algorithm>

namespace brivola {

namespace {
const QString kStampFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// Whether an upload time read from the service can be where the next download goes on from:
// a time in the stamps' form and not in the future by this machine's clock (give or take the
// tolerance for clocks that run a little ahead). Stamps are written by other learners; one in
// the year 9999 would otherwise make every later upload look old.
bool plausibleStamp(const QString &stamp)
{
    const QDateTime time = QDateTime::fromString(stamp, kStampFormat);
    return time.isValid() && time.toString(kStampFormat) == stamp
           && time <= Clock::now().addSecs(AnimationDownload::FutureToleranceSeconds);
}

std::optional<std::int16_t> charNumber(const QVariant &value)
{
    bool ok = false;
    const int n = value.toInt(&ok);
    if (!ok || n < -32768 || n > 32767)
        return std::nullopt;
    return static_cast<std::int16_t>(n);
}
} // namespace

QString AnimationDownload::listSql(const QString &stamp)
{
    return QStringLiteral("SELECT count(*),nummer from chinese where uploaded >") + StrokeService::quoted(stamp)
           + QStringLiteral(" group by nummer");
}

QString AnimationDownload::rowsSql(const QString &stamp)
{
    return QStringLiteral("SELECT * from chinese where uploaded >") + StrokeService::quoted(stamp)
           + QStringLiteral(" order by uploaded");
}

std::optional<QList<std::int16_t>> AnimationDownload::connectToServer(Database &ownSettings)
{
    m_stored = StrokeSettings::lastPost(ownSettings).value_or(QString());
    // A stored time in the future (left by a download before upload times were checked) would
    // hide every upload until then: everything is asked for again, and the download stores a
    // sound time in its place.
    m_stamp = m_stored.isEmpty() || plausibleStamp(m_stored) ? m_stored : QString();
    WebServiceClient client(m_transport);
    QString answer;
    Recordset rows;
    const ServiceOutcome outcome = client.request(listSql(m_stamp), answer, &rows);
    if (!outcome.ok()) {
        WebServiceClient::report(outcome);
        return std::nullopt;
    }
    QList<std::int16_t> numbers;
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        const auto number = charNumber(rows.field(1));
        if (number && !numbers.contains(*number))
            numbers.append(*number);
    }
    if (numbers.isEmpty())
        Messages::show(QString::fromLatin1(DownloadTexts::NoNew));
    return numbers;
}

AnimationDownload::Result AnimationDownload::download(Database &ownSettings, Database &characters)
{
    Result result;
    WebServiceClient client(m_transport);
    QString answer;
    Recordset rows;
    const ServiceOutcome outcome = client.request(rowsSql(m_stamp), answer, &rows);
    if (!outcome.ok()) {
        WebServiceClient::report(outcome);
        return result;
    }
    Transaction t(characters);
    bool ok = t.active();
    // The next download goes on from the newest upload read here, in the uploads' own times: an
    // animation uploaded while this answer was on its way, or stamped by a clock behind this
    // one, is still newer than that and comes the next time. A time in the future or not in
    // the stamps' form never moves it (its animation is stored, and offered again).
    QString newest = m_stamp;
    for (rows.moveFirst(); ok && !rows.eof(); rows.moveNext()) {
        if (const QString uploaded = rows.text(QStringLiteral("uploaded")); plausibleStamp(uploaded))
            newest = std::max(newest, uploaded);
        const QString page = rows.text(QStringLiteral("strokes"));
        const auto number = charNumber(rows.field(QStringLiteral("nummer")));
        if (page.isEmpty() || !number)
            continue;
        // Pages come from other learners: only a stroke animation takes the shipped one's place.
        if (const QString fault = AnimationPage::fault(page); !fault.isEmpty()) {
            if (result.refused++ == 0)
                result.refusal = fault;
            continue;
        }
        auto q = characters.query(QStringLiteral("UPDATE chinese SET strokeanimation=? WHERE nummer=?"),
                                  {page, static_cast<int>(*number)});
        if (!q) {
            ok = false;
            break;
        }
        if (q->numRowsAffected() > 0)
            ++result.written;
        else
            ++result.skipped;
    }
    if (!ok || !t.commit()) {
        Messages::show(QString::fromLatin1(DownloadTexts::StoreFailed).arg(characters.error()));
        return Result{};
    }
    if (newest != m_stored && !StrokeSettings::setLastPost(ownSettings, newest))
        Messages::show(QString::fromLatin1(DownloadTexts::SettingsFailed).arg(ownSettings.error()));
    if (result.skipped > 0)
        Messages::show(QString::fromLatin1(DownloadTexts::Skipped).arg(result.skipped));
    if (result.refused > 0)
        Messages::show(QString::fromLatin1(DownloadTexts::Refused).arg(result.refused).arg(result.refusal));
    result.ok = true;
    return result;
}

} // namespace brivola
