#pragma once
// Character lookups of the dictionary: by radical, by radical and further strokes ("2.3") and by
// the total number of strokes. Each gives the lines of the result box and, when complete, the
// count line.

#include "platform/database.h"

#include <QString>

namespace brivola::CharacterSearch {

// The strokes search ends after this many lines and then writes no count line.
inline constexpr int StrokesLineLimit = 49;

struct Result {
    QString lines;   // one line per character (or per reading in the strokes search), CR LF ended
    int count = 0;
    bool complete = true; // false when the strokes search stopped at its line limit
    QString countLine() const;
};

// Characters whose radical text begins with `text` as typed and a full stop.
Result byRadical(Database &characters, const QString &text);
// Characters whose radical text equals `text` without surrounding blanks.
Result byRadicalAndStrokes(Database &characters, const QString &text);
// Every reading of the characters with the total stroke count at the start of `text`.
Result byStrokes(Database &characters, const QString &text);

// The number at the start of `text`, blanks skipped, a point as decimal separator; 0 when the
// text does not begin with a number.
double leadingNumber(const QString &text);

} // namespace brivola::CharacterSearch
