#include "platform/clock.h"

#include <QLocale>
#include <QRegularExpression>

namespace brivola::Clock {
namespace {
QDateTime g_fixed;

// The learner's short date form with one- or two-digit days and months and the year written
// with four digits or with two.
QString relaxedForm(QString form, bool fourDigitYear)
{
    static const QRegularExpression day(QStringLiteral("(?<!d)dd(?!d)"));
    static const QRegularExpression month(QStringLiteral("(?<!M)MM(?!M)"));
    static const QRegularExpression year(QStringLiteral("y+"));
    return form.replace(day, QStringLiteral("d"))
        .replace(month, QStringLiteral("M"))
        .replace(year, fourDigitYear ? QStringLiteral("yyyy") : QStringLiteral("yy"));
}
} // namespace
QDate today() { return now().date(); }
QDateTime now() { return g_fixed.isValid() ? g_fixed : QDateTime::currentDateTime(); }
void setNow(const QDateTime &fixed) { g_fixed = fixed; }

std::optional<QDate> readDate(const QString &text)
{
    const QString t = text.trimmed();
    QDate d = QDate::fromString(t, Qt::ISODate);
    const QLocale locale;
    const QString form = locale.dateFormat(QLocale::ShortFormat);
    if (!d.isValid())
        d = locale.toDate(t, relaxedForm(form, true));
    if (!d.isValid()) {
        // Two-digit years are this century's: 17.12.26 is 2026-12-17, not 1926.
        d = locale.toDate(t, relaxedForm(form, false));
        if (d.isValid())
            d = QDate(d.year() % 100 + 2000, d.month(), d.day());
    }
    if (!d.isValid())
        d = locale.toDate(t, form);
    for (const char *fallback : {"d/M/yyyy", "d.M.yyyy"})
        if (!d.isValid())
            d = QLocale::c().toDate(t, QString::fromLatin1(fallback));
    if (!d.isValid())
        return std::nullopt;
    return d;
}
} // namespace brivola::Clock
