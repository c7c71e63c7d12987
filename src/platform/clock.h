#pragma once
// Today's date and the current time, replaceable in tests.

#include <QDate>
#include <QDateTime>

namespace brivola {

namespace Clock {
QDate today();
QDateTime now();
// Fixes the clock (tests); an invalid value returns to the real clock.
void setNow(const QDateTime &fixed);
// Dates are stored as ISO text (YYYY-MM-DD).
inline QString isoDate(const QDate &d) { return d.toString(Qt::ISODate); }
inline QString todayIso() { return isoDate(today()); }
} // namespace Clock

} // namespace brivola
