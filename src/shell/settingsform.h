#pragma once
// What the settings window shows and stores: the web-service host, the pile-ageing days and
// switch and the voice's rate and volume. The window fills its boxes from load() and hands them
// back to save() when it closes.

#include <QString>

namespace brivola {

struct SettingsFormValues {
    QString ip;
    QString d1Text = QStringLiteral("30");
    QString d2Text = QStringLiteral("90");
    bool noDowngrade = false;
    int rate = 0;    // -10..10
    int volume = 100; // 0..100
};

namespace SettingsForm {

inline constexpr const char *BadDaysMessage =
    "The number of days for a pile downgrade must be a whole number from 0 to 32767. The old number is kept: ";

// The values from the shared state ("0" for days that are unknown).
SettingsFormValues load();

// A day box as a number of days: a whole number from 0 to 32767, blanks around it allowed.
bool parseDays(const QString &text, int *days);

// Stores the values: one update of the settings row with every valid value that settings.db has
// a column for, then the shared state (host trimmed of blanks, days, switch). A day box that
// holds no valid number is named in a message and keeps its old value; the other values are
// still stored. Columns settings.db lacks, and a settings.db that cannot be written, are named
// in a message too. Returns false when something was not stored.
// With `loaded` (what load() gave the window) only the values that differ from it are stored,
// so a box left alone does not undo what another brivola stored meanwhile.
bool save(const SettingsFormValues &values, const SettingsFormValues *loaded = nullptr);

} // namespace SettingsForm
} // namespace brivola
