#include "platform/clock.h"

#include <QLocale>

namespace brivola::Clock {
namespace {
QDateTime g_fixed;
}
QDate today() { return now().date(); }
QDateTime now() { return g_fixed.isValid() ? g_fixed : QDateTime::currentDateTime(); }
void setNow(const QDateTime &fixed) { g_fixed = fixed; }

std::optional<QDate> readDate(const QString &text)
{
    const QString t = text.trimmed();
    QDate d = QDate::fromString(t, Qt::ISODate);
    if (!d.isValid())
        d = QLocale::system().toDate(t, QLocale::ShortFormat);
    for (const char *form : {"d/M/yyyy", "d.M.yyyy"})
        if (!d.isValid())
            d = QLocale::c().toDate(t, QString::fromLatin1(form));
    if (!d.isValid())
        return std::nullopt;
    return d;
}
} // namespace brivola::Clock
