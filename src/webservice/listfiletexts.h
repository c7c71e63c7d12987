#pragma once
// Texts and column orders shared by the list files: the text export, the import, the level files
// of the drill game and the tone-mark update.

#include <array>

namespace brivola {

namespace ListFileTexts {
// The three word columns, as the list tables name them.
inline constexpr const char *WordColumns[3] = {"ChineseChars", "Pinyin", "Translations"};

// The six column orders of the text files, by position; for each, the word column (index into
// WordColumns) of the first, second and third field.
inline constexpr const char *ColumnOrders[6] = {
    "Chinese Pinyin Translation", "Chinese Translation Pinyin", "Pinyin Chinese Translation",
    "Pinyin Translation Chinese", "Translation Chinese Pinyin", "Translation Pinyin Chinese",
};
inline constexpr std::array<int, 3> ColumnsOfOrder[6] = {
    {0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0},
};

inline constexpr const char *ExportCaption = "Export lists";
inline constexpr const char *ImportCaption = "Import lists";
inline constexpr const char *LevelFileCaption = "Create lvl files";
inline constexpr const char *PinyinUpdateCaption = "Update tone numbers to tone markers";

inline constexpr const char *ExportDone = "Done!";
inline constexpr const char *ImportDone = " I am done now!";
inline constexpr const char *LevelFileDone = "Done!";
inline constexpr const char *PinyinUpdateDone = "Done";

// Our own texts for what the learner must hear when a step cannot be done.
// %1 list name
inline constexpr const char *NoWordList =
    "There is no word list named \"%1\" (a list with the columns ChineseChars, Pinyin and Translations).";
inline constexpr const char *ChooseColumnOrder = "Choose one of the column orders.";
inline constexpr const char *ChooseTabCount = "Choose the number of tabs between each entry: a whole number from 1 to 5, or up to 100 typed.";
// %1 file name
inline constexpr const char *ReplaceFile = "%1 already exists.\nDo you want to replace it?";
inline constexpr const char *ReplaceTitle = "Confirm Save As";
// %1 file name, %2 reason
inline constexpr const char *CannotWrite = "The file %1 could not be written, nothing was saved: %2";
inline constexpr const char *CannotReadList = "The list %1 could not be read: %2";
// %1 file name, %2 reason
inline constexpr const char *CannotOpen = "The file %1 cannot be opened: %2";
// %1 file name, %2 size in MB, %3 largest size in MB
inline constexpr const char *FileTooLarge =
    "The file %1 is %2 MB large; a word list to import may be at most %3 MB. Nothing was imported.";
// %1 file name, %2 reason
inline constexpr const char *NotAText = "The file %1 cannot be imported: %2 Nothing was imported.";
inline constexpr const char *NoWords = "The file %1 holds no words. Nothing was imported.";
// %1 line number, %2 file name, %3 reason, %4 list name
inline constexpr const char *LineFailed =
    "Line %1 of %2 cannot be imported: %3\nThe import was stopped and no rows were added to %4 (0 rows added).";
// %1 list name, %2 reason
inline constexpr const char *ImportFailed = "The words could not be saved to %1, no rows were added: %2";
// %1 list name
inline constexpr const char *BadLevelName =
    "The list name \"%1\" cannot be used as a file name (it is empty, \".\" or \"..\", or holds \"/\").";
// %1 reason
inline constexpr const char *CatalogueUnreadable = "The list catalogue cannot be read, no pinyin was changed: %1";
// %1 list names
inline constexpr const char *ListsNotUpdated = "The pinyin of these lists could not be updated and was left as it was: %1";
} // namespace ListFileTexts

} // namespace brivola
