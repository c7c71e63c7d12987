#pragma once
// What every window of the program shares for the life of the process.

#include <QString>
#include <functional>
#include <optional>

class QObject;

namespace brivola {

struct SharedState {
    QString CurrentList = QStringLiteral("List1");
    QString ChineseDisplayFont;
    QString ServerIP;
    int SpeakRate = 0;
    int SpeakVolume = 100; // the voice's designed volume until the settings are read
    int SpeakFlags = 11;
    bool Speaking = false;
    bool Paused = false;
    bool ExtendedSetLoaded = false;
    QString PrintFontName;
    int PrintFontSize = 0;
    int CaptureNumber = 0;
    QString InfoCodes;
    // 1 once the tip window was opened from the Help menu (its start-up box then stays unticked).
    int TipFromMenu = 0;
    // Pile ageing: empty when the settings row could not be read, so that ageing can be skipped
    // instead of treating the days as 0 (which would demote every word).
    std::optional<int> DowngradeDays1;
    std::optional<int> DowngradeDays2;
    std::optional<int> NoDowngrade;

    static SharedState &instance();
    // Back to the values at program start (tests).
    static void reset();
    // Call after changing which list is current, or the words, piles or counters of the current
    // list: the main window shows the list again (tree, grid, pile bars), then every window that
    // follows the list (followCurrentList) is told.
    static void currentListChanged();
    // `onChange` runs after every currentListChanged() until `window` is destroyed; for windows
    // besides the main one that show the current list (the list editor).
    static void followCurrentList(QObject *window, std::function<void()> onChange);
};

inline SharedState &shared() { return SharedState::instance(); }

// The main window's public operations, which other windows call after changing lists or piles.
// The main window registers itself; without one (tests, early start-up) the calls do nothing.
class MainWindowHooks {
public:
    virtual ~MainWindowHooks() = default;
    virtual void ReadTables() = 0;
    virtual void CreatePiles() = 0;
    virtual void showMain() = 0;
    // The Chinese screen font was changed: the grid of the current list takes it at once.
    virtual void ChineseFontChanged(const QString &fontName) { (void)fontName; }
    // The current list, or its contents, changed (SharedState::currentListChanged()).
    virtual void currentListChanged() { ReadTables(); }

    static MainWindowHooks *instance();
    static void set(MainWindowHooks *hooks);
};

} // namespace brivola
