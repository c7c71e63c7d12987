/*
 * Asks the web service for the total and then the ranking through one client, and turns each
 * answer into display lines. Both requests fill the same rowset, so the total is read out before
 * the second one is sent.
 */
#include "webservice/animationstatistics.h"

#include "webservice/webserviceclient.h"

namespace brivola {

QString AnimationStatistics::share(qint64 count)
{
    const double value = 100.0 * static_cast<double>(count) / StatsWordCount;
    QString text = QString::number(value, 'f', 2);
    // At least two digits before the decimal point.
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    const bool negative = text.startsWith(QLatin1Char('-'));
    const qsizetype digits = point - (negative ? 1 : 0);
    // A count of 212 formats as "1.00": the point is at index 1, so one zero goes in front and
    // gives "01.00". The full 21204 gives "100.00" and stays as it is.
    if (digits < 2)
        text.insert(negative ? 1 : 0, QString(2 - digits, QLatin1Char('0')));
    return text;
}

QString AnimationStatistics::totalLine(const QString &total)
{
    return QStringLiteral("Total Number of aninmations in database= ") + total + QStringLiteral(" out of ")
           + QString::number(StatsWordCount) + QStringLiteral(" possible");
}

QString AnimationStatistics::rankLine(int rank, const QString &madeby, qint64 count)
{
    return QLatin1Char('#') + QString::number(rank) + QStringLiteral(" : ") + madeby + QStringLiteral("     ")
           + QString::number(count) + QStringLiteral(" = ") + share(count) + QLatin1Char('%');
}

QStringList AnimationStatistics::run(HttpTransport &transport)
{
    QStringList lines;
    WebServiceClient client(transport);
    QString answer;
    Recordset rows;
    ServiceOutcome out = client.request(QLatin1String(StatsTexts::CountQuery), answer, &rows);
    if (!out.ok()) {
        WebServiceClient::report(out);
        return lines;
    }
    rows.moveFirst();
    // The query gives the count no column name, so it is read by position.
    lines << totalLine(rows.text(0)) << QStringLiteral(" ");

    out = client.request(QLatin1String(StatsTexts::RankingQuery), answer, &rows);
    if (!out.ok()) {
        WebServiceClient::report(out);
        return lines;
    }
    int rank = 1;
    // The rank is the row's place in the answer, which the query sorts by count; equal counts
    // still get different ranks.
    for (rows.moveFirst(); !rows.eof(); rows.moveNext())
        lines << rankLine(rank++, rows.text(QStringLiteral("madeby")), rows.field(QStringLiteral("antal")).toLongLong());
    return lines;
}

} // namespace brivola
