#pragma once
// The font in which the whole program shows Chinese characters.

#include <QString>

namespace brivola {

namespace ChineseFont {
inline constexpr const char *SettingsColumn = "Chinesefontname";
// Takes a newly chosen font: the shared value first, then the settings row, then the main
// window's grid. Stops silently at the first step that fails (what was done stays done) and
// returns whether every step was done.
bool apply(const QString &fontName);
} // namespace ChineseFont

} // namespace brivola
