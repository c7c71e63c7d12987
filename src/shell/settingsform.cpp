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

bool save(const SettingsFormValues &values, const SettingsFormValues *loaded)
{
    // Without the values the window loaded every value counts as changed.
    const auto changed = [&](auto member) { return !loaded || values.*member != loaded->*member; };
    const auto changedText = [&](QString SettingsFormValues::*member) {
        return !loaded || (values.*member).trimmed() != (loaded->*member).trimmed();
    };
    const QString ip = values.ip.trimmed();
    const bool ipChanged = changedText(&SettingsFormValues::ip);
    const bool d1Changed = changedText(&SettingsFormValues::d1Text);
    const bool d2Changed = changedText(&SettingsFormValues::d2Text);
    const bool switchChanged = changed(&SettingsFormValues::noDowngrade);
    int d1 = 0;
    int d2 = 0;
    const bool d1ok = !d1Changed || parseDays(values.d1Text, &d1);
    const bool d2ok = !d2Changed || parseDays(values.d2Text, &d2);

    // Only what the learner changed is written: a value left alone keeps what settings.db holds,
    // which another brivola on the same program folder may have stored while this window was open.
    QList<QPair<QString, QVariant>> columns;
    if (switchChanged)
        columns.append({QStringLiteral("Usedowngrade"), values.noDowngrade ? 1 : 0});
    if (d2Changed && d2ok)
        columns.append({QStringLiteral("d2"), d2});
    if (d1Changed && d1ok)
        columns.append({QStringLiteral("d1"), d1});
    if (ipChanged)
        columns.append({QStringLiteral("ip"), ip});
    if (changed(&SettingsFormValues::rate))
        columns.append({QStringLiteral("viewspeed"), values.rate});
    if (changed(&SettingsFormValues::volume))
        columns.append({QStringLiteral("voicevolume"), values.volume});
    // Every column settings.db has is stored; what it cannot keep is said, never dropped silently.
    const SettingsDatabase::StoreResult stored =
        columns.isEmpty() ? SettingsDatabase::StoreResult{} : SettingsDatabase::store(columns);

    SharedState &s = shared();
    if (ipChanged)
        s.ServerIP = ip;
    if (d1Changed && d1ok)
        s.DowngradeDays1 = d1;
    if (d2Changed && d2ok)
        s.DowngradeDays2 = d2;
    if (switchChanged)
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
