#pragma once
// What an interrupted write leaves behind (a killed backup's temporary copy, the hidden file of an
// MP3 conversion that was stopped by a signal and the converted copy of its WAV file in the
// temporary folder): files of known name patterns that nothing else removes. They are removed at the next such write in their folder and at start once they are a
// minute old, so that a write still running in another brivola keeps its own file.

#include <QString>
#include <QStringList>

namespace brivola::LeftoverFiles {

// Seconds a leftover must have stood untouched before it is removed.
inline constexpr int MinimumAgeSeconds = 60;

// Removes the files of `folder` (hidden ones included) whose names match one of `patterns`
// (wildcards, case ignored) and that were last written more than MinimumAgeSeconds ago.
// Returns how many went.
int remove(const QString &folder, const QStringList &patterns);

} // namespace brivola::LeftoverFiles
