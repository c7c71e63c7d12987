#pragma once
// Compound words: the words of the word dictionary that contain a character. The compound finder
// walks them character by character for the word saved last and copies chosen ones into the
// list's "<list>_Compounds" table; the compounds viewer lists them all for one character.
//
// A character is searched by its code in the character database, the traditional form for a
// simplified character (the dictionary keys its words by traditional characters). A character
// the character database does not know finds no words.

#include "platform/database.h"

#include <QHash>
#include <QList>
#include <QString>
#include <optional>

namespace brivola {

namespace CompoundTexts {
inline const QString Caption = QStringLiteral("Compounds");
inline const QString WordWeight = QStringLiteral("Word Weight");
inline const QString SaveEntry = QStringLiteral("Save entry to list");
inline const QString NextEntry = QStringLiteral("Next entry in database");
inline const QString NextCharacter = QStringLiteral("Next character");
inline const QString Return = QStringLiteral("Return");
// %1 character, %2 and %3 its place in the word, %4 and %5 the word's place among the found words
inline const QString Position = QStringLiteral("%1: character %2 of %3, word %4 of %5");
inline const QString NoWords = QStringLiteral("%1: character %2 of %3, no dictionary word contains it");
inline const QString UnknownCharacter = QStringLiteral("%1: character %2 of %3 is not in the character database");
inline const QString NoMoreWords = QStringLiteral("%1: no further words; go on with \"Next character\"");
inline const QString NoMoreCharacters = QStringLiteral("No further characters in the saved word");
inline const QString NothingSaved = QStringLiteral("No saved word to look up");
inline const QString ViewerEmpty = QStringLiteral("No dictionary word contains this character.");
inline const QString NoEntry = QStringLiteral("There is no dictionary word on show to save.");
inline const QString NoWeight = QStringLiteral("Enter a word weight (a whole number up to 32767) first.");
inline const QString NoCompoundsTable = QStringLiteral("The list %1 has no compounds table: tick \"Compounds\" in the word entry window first.");
inline const QString SaveFailed = QStringLiteral("The entry could not be saved: %1");
} // namespace CompoundTexts

// "&H" and four hexadecimal digits.
bool isHexCharCode(const QString &code);

// A word of the dictionary as the finder walks it.
struct CompoundWord {
    qint64 chinaid = 0;
    QString key;       // `chinese`: the traditional codes run together
    QString keyCodes;  // `chinesecode`: read position by position alongside the key
    QString pinyin;    // tone digits
};

// A dictionary word on show in the finder, and what a save stores.
struct CompoundEntry {
    QString characters;   // as shown
    QString pinyin;       // tone marks
    QString translations; // joined by ", "
    QString codeList;     // HexCharCodes of the characters shown ("&H4E2D:&H6587:")
};

// One word of the viewer's listing.
struct ListedCompound {
    QString characters, pinyin, translation;
};

class CompoundSearch {
public:
    CompoundSearch(Database &characters, Database &words) : m_characters(characters), m_words(words) {}

    // The code to search the dictionary for: the character's `teckenkod`, or its traditional form
    // when `traditionalForm` is set and it has one. Nothing when the character has no row.
    std::optional<QString> searchKey(char16_t unit, bool traditionalForm);

    // The dictionary words whose key contains `key`, in dictionary order; none for a key that is
    // not a HexCharCode.
    QList<CompoundWord> wordsContaining(const QString &key);
    // A word as the finder shows it: in simplified characters where the character database knows
    // a simplified form (when `simplified`), else in the dictionary's characters.
    CompoundEntry entry(const CompoundWord &word, bool simplified);
    QStringList translations(qint64 chinaid);

    // Every dictionary word that contains the character, each once with its first translation.
    QList<ListedCompound> listing(char16_t unit);
    // "characters | pinyin | translation", entries separated by an empty line (CR LF).
    static QString listingText(const QList<ListedCompound> &words);

private:
    QString simplifiedForm(const QString &code);

    Database &m_characters;
    Database &m_words;
    QHash<QString, QString> m_simplified; // code -> simplified code (empty: none)
};

// The compound finder's walk over the characters of a saved word and the words of each.
class CompoundFinder {
public:
    explicit CompoundFinder(CompoundSearch &search) : m_search(search) {}

    // Starts at the first character of the CharCodeList `codes` and its first word.
    void Findwords(const QString &codes, bool simplified);
    // "Next entry in database": the next word of the character; after the last nothing is on show.
    void nextEntry();
    // "Next character": the first word of the next character; at the last character nothing is on
    // show and the character stays.
    void nextCharacter();

    const std::optional<CompoundEntry> &current() const { return m_current; }
    int characterIndex() const { return m_index; }
    int characterCount() const { return static_cast<int>(m_units.size()); }
    int wordCount() const { return static_cast<int>(m_rows.size()); }
    // What the finder is on, for the learner.
    QString status() const;

private:
    void lookUp();
    void showRow();

    CompoundSearch &m_search;
    QList<std::optional<char16_t>> m_units; // the saved word's characters (unreadable entries empty)
    bool m_simplified = true;
    bool m_known = false;      // the current character is in the character database
    bool m_pastLastCharacter = false;
    int m_index = 0;
    QList<CompoundWord> m_rows;
    int m_row = 0;
    std::optional<CompoundEntry> m_current;
};

// Stores an entry in the CompoundsTable of `list` with the pinyin (plus one blank), translations
// and weight as shown. An empty text when stored, else what to tell the learner.
QString saveCompound(Database &wordDb, const QString &list, const CompoundEntry &entry, const QString &pinyin,
                     const QString &translations, const QString &weight);

} // namespace brivola
