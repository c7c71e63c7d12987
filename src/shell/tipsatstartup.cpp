/*
 * Keeps the tip switch as text in the settings store, written as "1" or "0" but read back as a
 * number.
 */
#include "shell/tipsatstartup.h"

#include "platform/settingsstore.h"

#include <QString>

namespace brivola::TipsAtStartup {

bool enabled()
{
    const QString v = SettingsStore::get(QString::fromLatin1(Section), QString::fromLatin1(Key), QStringLiteral("1"));
    bool ok = false;
    const double n = v.trimmed().toDouble(&ok);
    // Only a readable zero turns it off: "0.0" gives false, "no" gives true.
    return !(ok && n == 0.0);
}

void setEnabled(bool on)
{
    SettingsStore::save(QString::fromLatin1(Section), QString::fromLatin1(Key), on ? QStringLiteral("1") : QStringLiteral("0"));
}

} // namespace brivola::TipsAtStartup
