#pragma once
// How many characters have a recorded stroke animation on the web service, and who recorded
// them: the lines of the statistics window.

#include "platform/http.h"

#include <QString>
#include <QStringList>

namespace brivola {

namespace StatsTexts {
inline constexpr const char *Caption = "Stroke animation statistics";
inline constexpr const char *Connect = "Connect to server";
inline constexpr const char *Explanation =
    "Click the button to connect to Velmora's Pelloran server.This will give you some statistics about the Stroke "
    "animation project. You HAVE to be conected to Internet first!";
inline constexpr const char *CountQuery = "SELECT count(*) from chinese where madeby <> ''";
inline constexpr const char *RankingQuery =
    "SELECT count(*)as antal,madeby from chinese where madeby <> '' group by madeby order by antal desc";
} // namespace StatsTexts

class AnimationStatistics {
public:
    // The number of characters that could have an animation.
    static constexpr int StatsWordCount = 21204;

    // 100 * count / 21204 as "00.00": at least two digits before the point, two after.
    static QString share(qint64 count);
    // "Total Number of aninmations in database= " + total + " out of 21204 possible"
    static QString totalLine(const QString &total);
    // "#" + rank + " : " + madeby + five blanks + count + " = " + share + "%"
    static QString rankLine(int rank, const QString &madeby, qint64 count);

    // Runs both queries and gives the lines to show. Stops at the first request that fails
    // (after telling the learner why) and gives the lines made so far.
    static QStringList run(HttpTransport &transport = HttpTransport::instance());
};

} // namespace brivola
