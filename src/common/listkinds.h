#pragma once
// What the main window makes of the list chosen in its tree: which columns its grid shows and
// whether the list counts as a study list or a dialogue list for the menus and the piles.

#include <QString>

namespace brivola {

namespace ListKinds {
// The statement that fills the grid for `list`, which stands in `category`.
QString gridQuery(const QString &list, const QString &category);
// The columns of that statement ("id,chinesechars,..." or "*").
QString gridColumns(const QString &list, const QString &category);
// A list is a study list unless its category is "Radicals", "Dialogues" or "Texts".
bool isStudyCategory(const QString &category);
bool isDialogueCategory(const QString &category);
// Widths of the grid's first eight columns, in pixels.
inline constexpr int GridColumnWidths[8] = {50, 100, 100, 120, 50, 100, 50, 50};
// The current list's name as the main window's label shows it after a choice.
inline QString shortName(const QString &list) { return list.left(17); }
} // namespace ListKinds

} // namespace brivola
