#include "strokes/animationdownload.h"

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

// The time of an upload time, in UTC; invalid when the text is not in the stamps' form.
QDateTime stampTime(const QString &stamp)
{
    const qsizetype blank = stamp.indexOf(QLatin1Char(' '));
    const QDateTime time(QDate::fromString(stamp.left(blank), QStringLiteral("yyyy-MM-dd")),
                         QTime::fromString(stamp.mid(blank + 1), QStringLiteral("HH:mm:ss")), Qt::UTC);
    return time.isValid() && time.toString(kStampFormat) == stamp ? time : QDateTime();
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

QString AnimationDownload::moreRowsSql(const QString &stamp, qint64 after)
{
    return QStringLiteral("SELECT * from chinese where uploaded >") + StrokeService::quoted(stamp)
           + QStringLiteral(" or (uploaded =") + StrokeService::quoted(stamp) + QStringLiteral(" and chineseid >")
           + QString::number(after) + QStringLiteral(") order by uploaded, chineseid");
}

std::optional<QList<std::int16_t>> AnimationDownload::connectToServer(Database &ownSettings)
{
    m_stored = StrokeSettings::lastPost(ownSettings).value_or(QString());
    // A stored mark that is no time asks for everything again, and the download stores a sound
    // time in its place.
    m_stamp = stampTime(m_stored).isValid() ? m_stored : QString();
    WebServiceClient client(m_transport);
    QString answer;
    Recordset rows;
    ServiceOutcome outcome = client.request(listSql(m_stamp), answer, &rows);
    // The mark is an upload time of the service: one past the service's clock (left by a version
    // that counted in local time, or by a service whose clock was set back) would hide every
    // upload until then, so everything is asked for again. The learner's clock plays no part.
    if (outcome.ok() && !m_stamp.isEmpty() && outcome.serviceTime.isValid()
        && stampTime(m_stamp) > outcome.serviceTime) {
        m_stamp.clear();
        outcome = client.request(listSql(m_stamp), answer, &rows);
    }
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

namespace {

// Where a download stands between its pieces. The next piece starts after the row uploaded at
// `stamp` whose chineseid is `after` (none: after every row of `stamp`). `complete` is the newest
// upload time all of whose rows are stored; lastpost2 follows it piece by piece.
struct DownloadPlace {
    QString stamp;
    std::optional<qint64> after;
    QString complete;

    QString nextPieceSql() const
    {
        return after ? AnimationDownload::moreRowsSql(stamp, *after) : AnimationDownload::rowsSql(stamp);
    }

    // Moves on to the row uploaded at `uploaded` with the chineseid `id`. Each row comes after the
    // one before, or the download could go round for ever: false, and the place stays, when it
    // does not.
    bool moveTo(const QString &uploaded, std::optional<qint64> id)
    {
        if (!id || uploaded < stamp || (uploaded == stamp && (!after || *id <= *after)))
            return false;
        if (uploaded != stamp)
            complete = stamp;
        stamp = uploaded;
        after = id;
        return true;
    }
};

std::optional<qint64> chineseId(const Recordset &rows)
{
    bool ok = false;
    const qint64 id = rows.field(QStringLiteral("chineseid")).toLongLong(&ok);
    return ok ? std::optional<qint64>(id) : std::nullopt;
}

// Stores the animation `page` of the character `number`, or counts why it is not stored. False
// when the database failed.
bool storeAnimation(Database &characters, std::int16_t number, const QString &page, AnimationDownload::Result &result)
{
    // The service hands a page longer than a piece may carry out without it.
    if (page.isEmpty()) {
        ++result.withoutPage;
        return true;
    }
    // Pages come from other learners: only a stroke animation takes the shipped one's place.
    if (const QString fault = AnimationPage::fault(page); !fault.isEmpty()) {
        if (result.refused++ == 0)
            result.refusal = fault;
        return true;
    }
    const int nummer = number;
    // The characters whose animation a download brought: only those, and characters without one,
    // take another learner's animation; the ones the program ships stay.
    auto q = characters.query(QStringLiteral("UPDATE chinese SET strokeanimation = ? WHERE nummer = ? AND "
                                             "(strokeanimation IS NULL OR strokeanimation = '' OR nummer IN "
                                             "(SELECT nummer FROM downloadedanimations))"),
                              {page, nummer});
    if (!q)
        return false;
    if (q->numRowsAffected() > 0) {
        ++result.written;
        return characters.query(QStringLiteral("INSERT OR IGNORE INTO downloadedanimations(nummer) VALUES (?)"), {nummer})
            .has_value();
    }
    auto known = characters.query(QStringLiteral("SELECT count(*) FROM chinese WHERE nummer = ?"), {nummer});
    if (!known || !known->next())
        return false;
    if (known->value(0).toInt() > 0)
        ++result.shippedKept;
    else
        ++result.skipped;
    return true;
}

enum class PieceStored { Whole, UpToARowOutOfOrder, Not };

// Stores the rows of one piece in one transaction, moving `place` on row by row; stops before a
// row out of order and keeps the rows before it.
PieceStored storePiece(Recordset &rows, DownloadPlace &place, Database &characters, AnimationDownload::Result &result)
{
    Transaction t(characters);
    bool ok = t.active()
              && characters.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS downloadedanimations "
                                                "(nummer INTEGER PRIMARY KEY)"));
    bool inOrder = true;
    for (; ok && !rows.eof(); rows.moveNext()) {
        if (!place.moveTo(rows.text(QStringLiteral("uploaded")), chineseId(rows))) {
            inOrder = false;
            break;
        }
        if (const auto number = charNumber(rows.field(QStringLiteral("nummer"))))
            ok = storeAnimation(characters, *number, rows.text(QStringLiteral("strokes")), result);
    }
    if (!ok || !t.commit())
        return PieceStored::Not;
    return inOrder ? PieceStored::Whole : PieceStored::UpToARowOutOfOrder;
}

// Tells the learner how many rows were not stored and why, and gives the result back.
AnimationDownload::Result tellWhatWasNotStored(AnimationDownload::Result result, bool ok)
{
    if (result.skipped > 0)
        Messages::show(DownloadTexts::Skipped.arg(result.skipped));
    if (result.shippedKept > 0)
        Messages::show(DownloadTexts::ShippedKept.arg(result.shippedKept));
    if (result.withoutPage > 0)
        Messages::show(DownloadTexts::WithoutPage.arg(result.withoutPage));
    if (result.refused > 0)
        Messages::show(DownloadTexts::Refused.arg(result.refused).arg(result.refusal));
    result.ok = ok;
    return result;
}

} // namespace

void AnimationDownload::storeLastPost(Database &ownSettings, const QString &complete)
{
    if (complete == m_stored || !stampTime(complete).isValid())
        return;
    if (StrokeSettings::setLastPost(ownSettings, complete))
        m_stored = complete;
    else
        Messages::show(QString::fromLatin1(DownloadTexts::SettingsFailed).arg(ownSettings.error()));
}

AnimationDownload::Result AnimationDownload::download(Database &ownSettings, Database &characters)
{
    Result result;
    WebServiceClient client(m_transport);
    DownloadPlace place{m_stamp, std::nullopt, m_stamp};
    while (true) {
        QString answer;
        Recordset rows;
        const ServiceOutcome outcome = client.request(place.nextPieceSql(), answer, &rows);
        if (!outcome.ok()) {
            WebServiceClient::report(outcome);
            return tellWhatWasNotStored(result, false);
        }
        rows.moveFirst();
        if (rows.eof()) {
            // Every row up to the last one read is stored, and the service hands out no time
            // before it is over, so no later upload has that time.
            storeLastPost(ownSettings, place.stamp);
            m_stamp = place.stamp;
            return tellWhatWasNotStored(result, true);
        }
        const PieceStored stored = storePiece(rows, place, characters, result);
        if (stored == PieceStored::Not) {
            Messages::show(QString::fromLatin1(DownloadTexts::StoreFailed).arg(characters.error()));
            return Result{};
        }
        storeLastPost(ownSettings, place.complete);
        if (stored == PieceStored::UpToARowOutOfOrder) {
            Messages::show(QString::fromLatin1(DownloadTexts::OutOfOrder));
            return tellWhatWasNotStored(result, false);
        }
    }
}

} // namespace brivola
