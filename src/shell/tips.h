#pragma once
// Tip of the day: the hints of "TIPOFDAY.TXT" (one per line, blank lines included), one of them
// drawn at random, and the start-up's reading of the per-user switch "Show Tips at Startup".

#include <QString>
#include <QStringList>

namespace brivola {

class Tips {
public:
    static constexpr const char *FileName = "TIPOFDAY.TXT";

    // The text shown instead of a tip when the tip file is missing.
    static QString missingFileText();
    // The tip file of the program folder.
    static QString filePath();

    // Reads the tips of a file and draws one at random. False when the name is empty or the
    // file does not exist.
    bool LoadTips(const QString &fileName);
    // Draws the current tip: every tip from 1 to the count is equally likely.
    void ShowRandomTip();
    // The tip with the current number; empty while there are no tips.
    QString currentTip() const;
    int currentNumber() const { return m_current; }
    int count() const { return int(m_tips.size()); }
    const QStringList &tips() const { return m_tips; }

    // Whether the start-up shows the tip window: "Show Tips at Startup" (see TipsAtStartup)
    // taken as a number equals 1; a missing value counts as 1.
    static bool showAtStartup();

private:
    QStringList m_tips;
    int m_current = 0;
};

} // namespace brivola
