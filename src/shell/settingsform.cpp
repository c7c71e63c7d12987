#include "shell/settingsform.h"

#include "platform/messages.h"
#include "common/settingsdatabase.h"
#include "common/sharedstate.h"

#include <QVariant>

namespace brivola::SettingsForm {

SettingsFormValues load()
{
    const SharedState &s = shared();
    SettingsFormValues v;
    v.ip = s.ServerIP;
    v.d1Text = QString::number(s.DowngradeDays1.value_or(0));
    v.d2Text = QString::number(s.DowngradeDays2.value_or(0));
    v.noDowngrade = s.NoDowngrade.value_or(0) != 0;
    v.rate = s.SpeakRate;
    v.volume = s.SpeakVolume;
    return v;
}

bool parseDays(const QString &text, int *days)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    if (!ok || n < 0 || n > 32767)
        return false;
    if (days)
        *days = n;
    return true;
}

bool save(const SettingsFormValues &values)
{
    const QString ip = values.ip.trimmed();
    int d1 = 0;
    int d2 = 0;
    const bool d1ok = parseDays(values.d1Text, &d1);
    const bool d2ok = parseDays(values.d2Text, &d2);

    QList<QPair<QString, QVariant>> columns{{QStringLiteral("Usedowngrade"), values.noDowngrade ? 1 : 0}};
    if (d2ok)
        columns.append({QStringLiteral("d2"), d2});
    if (d1ok)
        columns.append({QStringLiteral("d1"), d1});
    columns.append({QStringLiteral("ip"), ip});
    columns.append({QStringLiteral("viewspeed"), values.rate});
    columns.append({QStringLiteral("voicevolume"), values.volume});
    // Every column settings.db has is stored; what it cannot keep is said, never dropped silently.
    const SettingsDatabase::StoreResult stored = SettingsDatabase::store(columns);

    SharedState &s = shared();
    s.ServerIP = ip;
    if (d1ok)
        s.DowngradeDays1 = d1;
    if (d2ok)
        s.DowngradeDays2 = d2;
    s.NoDowngrade = values.noDowngrade ? 1 : 0;

    if (!d1ok || !d2ok) {
        // The message names the numbers that stay in force, not the text that was refused.
        QStringList kept;
        if (!d1ok)
            kept << QString::number(s.DowngradeDays1.value_or(0));
        if (!d2ok)
            kept << QString::number(s.DowngradeDays2.value_or(0));
        Messages::show(QString::fromLatin1(BadDaysMessage) + kept.join(QStringLiteral(", ")));
    }
    if (!stored.complete())
        Messages::show(stored.message());
    return stored.complete() && d1ok && d2ok;
}

} // namespace brivola::SettingsForm
