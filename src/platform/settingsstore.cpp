/*
 * Reads and writes single text values by section and key, opening the store anew on each call so
 * that a changed BRIVOLA_HOME counts from the next one.
 */
#include "platform/settingsstore.h"

#include <QSettings>
#include <memory>

namespace brivola {
namespace SettingsStore {
namespace {
std::unique_ptr<QSettings> open()
{
    const QByteArray home = qgetenv("BRIVOLA_HOME");
    if (!home.isEmpty())
        return std::make_unique<QSettings>(QString::fromLocal8Bit(home) + QStringLiteral("/brivola.conf"),
                                           QSettings::IniFormat);
    return std::make_unique<QSettings>(QStringLiteral("brivola"), QStringLiteral("brivola"));
}
} // namespace

QString get(const QString &section, const QString &key, const QString &fallback)
{
    auto s = open();
    return s->value(section + QLatin1Char('/') + key, fallback).toString();
}

void save(const QString &section, const QString &key, const QString &value)
{
    auto s = open();
    s->setValue(section + QLatin1Char('/') + key, value);
    // Writes the value to permanent storage before the function returns, not at some later point.
    s->sync();
}
} // namespace SettingsStore
} // namespace brivola
