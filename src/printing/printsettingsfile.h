#pragma once
// The print settings file "brivola.ini" in the program folder: section "Main" with the print
// windows' "Window Position" (read) and "Last Path" (written).

#include <QString>

namespace brivola::PrintSettingsFile {

inline constexpr const char *MainSection = "Main";
inline constexpr const char *WindowPositionKey = "Window Position";
inline constexpr const char *LastPathKey = "Last Path";
// Values read back are cut to this many characters.
inline constexpr int MaxValueLength = 2047;

// The print settings file's path, built at the first use and kept for the process.
QString IniPath();
// Forget the kept path (tests that change the program folder).
void resetIniPath();

// An empty `file` means the print settings file. A missing file, section or key gives `defaultValue`.
QString ReadIniString(const QString &section, const QString &key, const QString &defaultValue,
                      const QString &file = QString());
// Key and value given: write the entry; key empty: delete the section; value empty: delete the
// key. Returns whether the file was written.
bool WriteIniString(const QString &section, const QString &key, const QString &value, const QString &file = QString());

} // namespace brivola::PrintSettingsFile
