#pragma once
// The rows of the practice and info sheets: the distinct characters of a list, and the text of
// each character's row with what the character database tells about it.

#include "platform/database.h"

#include <QChar>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace brivola {

// The code pieces of the words' `Chinese` values (CharCodeLists), trimmed, one for each distinct
// character in the order of its first appearance (a character written again in another form of
// code counts once); the two pieces of a character beyond the first plane make one entry
// "high:low". Empty pieces, Null values, pieces that are no character code and surrogate halves
// without their partner are passed over.
QStringList collectCharacterSequence(const QVariantList &chineseValues);
// The character of an entry ("20013", "&H4E2D", or "55360:56320" for a pair of halves).
QString characterOf(const QString &entry);

// What the character database holds about one character.
struct CharacterFacts {
    std::optional<int> radicalNumber; // 1 to 214, from `kinesisktradikal` "radical.strokes"
    bool traditionalBlank = true;     // `traditionellform` Null or blank
    QChar traditional;                // the traditional form when not blank
    QStringList meanings;             // `transls` of the character, in the database's order
};

// The radical number of a `kinesisktradikal` value: the text before its first "." as a whole
// number from 1 to 214; none otherwise.
std::optional<int> radicalNumberOf(const QVariant &kinesisktradikal);

class CharacterFactsSource {
public:
    // Opens the program folder's character database; false with the reason when it cannot.
    bool open(QString *error = nullptr);
    bool isOpen() const { return m_db.isOpen(); }
    // Facts of the character of a code piece; none when the database lacks it or is not open.
    std::optional<CharacterFacts> lookup(const QString &entry, bool withMeanings);

private:
    Database m_db;
};

enum class RadicalForm { None, Simplified, Traditional };

// Practice-cell glyphs: BALLOT BOX, UPPER RIGHT SHADOWED WHITE SQUARE and the two ideographic
// description characters left-to-right and above-to-below (option 0 to 3).
QChar practiceGlyph(int option);
inline constexpr int PracticeGlyphCount = 4;
inline constexpr int DefaultPracticeGlyph = 3;

// The character, "(" radical form ")" when a form is asked for and known, then the glyph eight
// times when a form is asked for and ten times otherwise.
QString practiceRow(const QString &entry, QChar glyph, RadicalForm form, const std::optional<CharacterFacts> &facts);
// The character, "(" simplified radical ")", the traditional form with "(" traditional radical ")"
// (or U+2FF1 "(" U+2FF1 ")" when it has none) and the meanings joined by ","; every part after the
// character left out where the facts lack it.
QString infoRow(const QString &entry, const std::optional<CharacterFacts> &facts);

} // namespace brivola
