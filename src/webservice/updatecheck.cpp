/*
 * Fetches the newest version number from the web service and tells the learner how this program
 * compares. run sends the query through WebServiceClient, splits both version texts into numbers
 * with components and lets compare decide. Its paths end in a Result, and whichever message
 * belongs to it has been dealt with by then.
 */
#include "webservice/updatecheck.h"

#include "platform/messages.h"
#include "webservice/webserviceclient.h"

#include <QStringList>

namespace brivola {

QString UpdateCheck::programVersion()
{
    return QStringLiteral(BRIVOLA_VERSION);
}

std::optional<QList<qint64>> UpdateCheck::components(const QString &version)
{
    const QString text = version.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    QList<qint64> out;
    for (const QString &part : text.split(QLatin1Char('.'))) {
        bool ok = false;
        const qint64 v = part.toLongLong(&ok);
        // toLongLong also accepts a leading sign or blank, so the first character must be a digit:
        // "3.+1" is refused. Empty parts, as in "3..1", and numbers too large for qint64 are
        // refused too. The isEmpty test must stay ahead of at(0).
        if (!ok || v < 0 || part.isEmpty() || !part.at(0).isDigit())
            return std::nullopt;
        out.append(v);
    }
    return out;
}

int UpdateCheck::compare(const QList<qint64> &a, const QList<qint64> &b)
{
    // Running to the longer length makes 3.1 equal to 3.1.0. Parts compare as numbers, so 3.10 is
    // above 3.9 (10 against 9), which a text comparison would reverse.
    const qsizetype n = std::max(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const qint64 x = i < a.size() ? a.at(i) : 0;
        const qint64 y = i < b.size() ? b.at(i) : 0;
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

UpdateCheck::Result UpdateCheck::run(HttpTransport &transport, const QString &ownVersion)
{
    WebServiceClient client(transport);
    QString answer;
    Recordset rows;
    const ServiceOutcome out = client.request(QLatin1String(UpdateTexts::Query), answer, &rows);
    if (!out.ok()) {
        WebServiceClient::report(out);
        return Result::Failed;
    }
    rows.moveFirst();
    // An answer without rows becomes an empty text, which components refuses, so it ends in the
    // NoVersion message like an unreadable version.
    const auto server = components(rows.eof() ? QString() : rows.text(0));
    const auto own = components(ownVersion);
    if (!server || !own) {
        Messages::show(QLatin1String(UpdateTexts::NoVersion));
        return Result::Failed;
    }
    // A program newer than the service's version also counts as the latest.
    if (compare(*own, *server) >= 0) {
        Messages::show(QLatin1String(UpdateTexts::Latest));
        return Result::Latest;
    }
    Messages::show(QLatin1String(UpdateTexts::NewVersion));
    return Result::NewVersion;
}

} // namespace brivola
