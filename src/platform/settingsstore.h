#pragma once
// Per-user program settings (the few values kept outside the databases, such as
// "Show Tips at Startup"). Stored with QSettings under application "brivola"; when $BRIVOLA_HOME
// is set the store is the file brivola.conf inside it, so tests never touch the user's settings.

#include <QString>
#include <QVariant>

namespace brivola {

namespace SettingsStore {
// One value of application "brivola", found by a section and a key.
QString get(const QString &section, const QString &key, const QString &fallback = QString());
void save(const QString &section, const QString &key, const QString &value);
} // namespace SettingsStore

} // namespace brivola
