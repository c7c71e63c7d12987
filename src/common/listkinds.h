#pragma once
// What a list is, decided in one place from its category (and, for the shipped tables, its
// name): a study list, a dialogue, a text, the radical table or a reserved table. The main
// window's grid and menus, the piles' ageing, the reset tools, the statistics and every list
// chooser ask here. Also the rule for names of new lists and categories.

#include <QString>
#include <QStringList>

namespace brivola {

class Database;

enum class ListKind { Study, Dialogue, Text, Radical, Reserved };

namespace ListKinds {
// The kind of `list` filed under `category`; names are compared without regard to case, as the
// catalogue compares them. "Measure_words", "PileCombinations" and "Categorylist" are reserved
// wherever they are filed, "Radicallist" is the radical table.
ListKind kindOf(const QString &category, const QString &list = QString());
// The columns the main window's grid shows for `list`, which stands in `category`
// ("id,chinesechars,..." or "*").
QString gridColumns(const QString &list, const QString &category);
bool isStudyCategory(const QString &category);
bool isDialogueCategory(const QString &category);
// Widths of the grid's first eight columns, in pixels.
inline constexpr int GridColumnWidths[8] = {50, 100, 100, 120, 50, 100, 50, 50};
// The current list's name as the main window's label shows it after a choice.
inline QString shortName(const QString &list) { return list.left(17); }

// Lists of the catalogue in `db` (catalogue order, without the "@" placeholder of an empty
// category), all of them or those of one kind.
QStringList catalogueLists(Database &db);
QStringList listsOfKind(Database &db, ListKind kind);
// A list's compounds table: the words the compound finder saved for `list`, a table filed under
// "System" and named after the list.
inline const QString CompoundsSuffix = QStringLiteral("_Compounds");
inline QString compoundsTableName(const QString &list) { return list + CompoundsSuffix; }
bool isCompoundsTable(const QString &category, const QString &list);
// The study lists the statistics count and the mixed pile list draws from: every study list,
// "List1" and those the learner filed under "System" included, but not the compounds tables.
QStringList countedStudyLists(Database &db);
// The lists whose words sit in piles: the study lists and the mixed pile list "PileCombinations"
// (what the ageing and the reset tools change).
QStringList listsWithPiles(Database &db);

// The name a typed name gives: the text without the blanks before and after it.
QString newName(const QString &typed);
// Why `name` cannot name a new list or category in `db` (one of the texts::Name... reasons), or
// an empty string when it can: it must not be empty, start or end with a blank, be longer than
// 64 characters, start with "sqlite_", hold quotes, slashes, backslashes or control characters,
// be reserved, or already name a table, a list or a category (letter case ignored). Invisible
// formatting characters (a zero-width joiner, a direction mark) are refused with their own reason.
QString newNameProblem(Database &db, const QString &name);
// The part of that rule that looks at the name alone (empty, blanks at its ends, characters that
// are not allowed, more than 64 characters), for names that are not checked against one database.
QString nameFormProblem(const QString &name);
// Whether a table, list or category of that name (nameKey) exists already.
bool nameTaken(Database &db, const QString &name);
// What two names that are the same name have in common: the name after Unicode normalisation
// (NFC), letter case ignored with full case folding, so "Café" typed as one character or as "e"
// and an accent, "CAFÉ", and "STRASSE" beside "Straße", are one name.
QString nameKey(const QString &name);
// What two names that look alike have in common, as ICU's spoof checker compares them: the
// confusable skeleton of the name after NFKC as it is written, and of the name after NFKC with
// full case folding. Two names look alike when they share one of these keys: "ТАХІ" (Cyrillic)
// and "TAXI", "Ｇreetings" (a full-width G) and "Greetings", "Tum" and "Turn".
QStringList lookalikeKeys(const QString &name);
// The letters of `name` that make it look like `other`: where the two names differ, letter case
// ignored, when they are set side by side ("l" of "Lesson l" beside "Lesson 1", "m" of "Modem"
// beside "Modern"), each described by describeLetter; and the letters of `other` at those places,
// as it writes them ("1", "rn").
struct LookalikeLetters {
    QStringList letters;
    QStringList theirs;
};
LookalikeLetters lookalikeLetters(const QString &name, const QString &other);
// Whether the letters of `name` come from scripts that are not written together, and so could
// pass for another name: a name is written in one script, or in one script beside Chinese (and
// Japanese or Korean writing may hold Latin letters). Empty when they do not; else the names of
// the scripts (the name's main script first) and the letters of the others, described.
struct ScriptMix {
    QStringList scripts;
    QStringList letters;
};
ScriptMix scriptMix(const QString &name);
// A character as a refusal names it: the character itself, its code point and its Unicode name
// ("Т (U+0422 CYRILLIC CAPITAL LETTER TE)").
QString describeLetter(char32_t c);
// The refusal shown for a name that cannot be used: the usual message, why `name` was refused
// (when `problem` is given) and the rule every name is checked by.
QString nameRefusal(const QString &name = QString(), const QString &problem = QString());
} // namespace ListKinds

} // namespace brivola
