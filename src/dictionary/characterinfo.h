#pragma once
// What the character information pop-up shows of one character of the word on show: its
// translations, readings, radical and stroke counts from the character database, one line each,
// every value followed by ",". The characters come as their `nummer` (decimal text); a text that
// is no 16-bit number stands for an unknown character.

#include "platform/database.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace brivola::CharacterInfo {

// The rows, top to bottom as the pop-up shows them.
enum Row { Translation, Pinyin, RadicalNumber, StrokesBesideRadical, TotalStrokes, Korean, JapaneseOn,
           JapaneseKun, Cantonese, Tang, RowCount };

// The captions of the rows, in Row order.
const std::array<QString, RowCount> &captions();

using Details = std::array<QString, RowCount>;

// A `nummer` text as a CharNumber; nullopt for empty text or anything but a 16-bit integer.
std::optional<int> codeNumber(const QString &code);

// The character a label shows for `code`: its simplified form when `simplified` and the character
// database names one, else the character itself; empty for an unknown character.
QString labelText(Database &characters, const QString &code, bool simplified);
// One label text per entry, empty ones included, so that label k always stands for entry k.
QStringList labelTexts(Database &characters, const QStringList &codes, bool simplified);

// The rows of one character; all empty for an unknown character or a closed database.
Details details(Database &characters, const QString &code);

} // namespace brivola::CharacterInfo
