#pragma once
// Today's date and the current time, replaceable in tests.

#include <QDate>
#include <QDateTime>
#include <optional>

namespace brivola {

namespace Clock {
QDate today();
QDateTime now();
// Fixes the clock (tests); an invalid value returns to the real clock.
void setNow(const QDateTime &fixed);
// Dates are stored as ISO text (YYYY-MM-DD).
inline QString isoDate(const QDate &d) { return d.toString(Qt::ISODate); }
inline QString todayIso() { return isoDate(today()); }
// A date the learner typed: yyyy-mm-dd, the desktop's short form (days and months with one or two
// digits, the year with four or two; two-digit years fall in 2000 to 2099), d/M/yyyy or d.M.yyyy,
// blanks around it ignored. Empty when the text is no date.
std::optional<QDate> readDate(const QString &text);
} // namespace Clock

} // namespace brivola
