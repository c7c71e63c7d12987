#pragma once
// The dictionary window's result area without its widgets: the English and pinyin searches with
// their "Search more", and what they leave on show (result box, reading, tone-marked reading,
// meanings, radical columns, the characters recorded for saving and the text to speak).

#include "dictionary/wordsearch.h"
#include "platform/database.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>

namespace brivola {

namespace DictionaryTexts {
inline const QString NoMatchStart = QStringLiteral("Sorry, the word: '");
inline const QString NoMatchEnd = QStringLiteral("' could not be found in the database! Try another spelling.");
inline const QString NoMoreRecords = QStringLiteral("No more records found in the database.");
inline const QString FoundStart = QStringLiteral("Found: ");
inline const QString FoundEnd = QStringLiteral(" entries.");
} // namespace DictionaryTexts

// One column under the result: radical text ("85.5"), radical character, and the code whose
// stroke animation the "Strokes" button opens (empty: button hidden).
struct RadicalColumn {
    QString radnr;
    QString radical;
    QString strokesCode;
};

struct DictionaryOptions {
    bool exact = false;       // "Exact spelling"
    bool allResults = false;  // "View all results"
    bool simplified = false;  // "Simplified characters"
    bool withSpaces = false;  // "With spaces"
    bool radicals = true;     // "Radicals" against "No radicals"
    bool autoSpeak = false;   // "Auto Speak"
};

class DictionaryResults {
public:
    static constexpr int RadicalColumns = 11;

    // `words` is the word dictionary, `characters` the character database; either may be closed,
    // which leaves the affected parts of the display out.
    DictionaryResults(Database &words, Database &characters);

    DictionaryOptions options;

    // What is on show.
    QString resultText;   // the result box
    QString reading;      // tone-digit reading, or a message
    QString markedReading;
    QString translations;
    QString speechText;
    // nummer of every recorded character, in order; an empty entry for a character the character
    // database lacks, so that entry k is always the k-th character.
    QStringList infoCodes;
    std::array<RadicalColumn, RadicalColumns> columns;
    int nextRadicalBox = 0;
    bool startPictureVisible = true;

    int InfoCount() const { return static_cast<int>(infoCodes.size()) + 1; }
    // True when the finished search should be spoken (one-result view with "Auto Speak").
    bool wantsSpeech() const { return !options.allResults && options.autoSpeak; }

    // English search with the box text, and its "Search more".
    void searchEnglish(const QString &text);
    void searchMoreEnglish(const QString &text);
    // Pinyin search with the box text, and its "Search more".
    void searchPinyin(const QString &text);
    void searchMorePinyin(const QString &text);

    // The list view ("View all results"): one line per row found, written only when it is asked
    // for, so that a search of tens of thousands of entries reads no more than their rows at
    // once. The meanings and characters of a line are read with those of the lines after it, a
    // page at a time. The lines stay until the next search or clearShown().
    static constexpr int ListPageRows = 200;
    int listLineCount() const;
    // Line `line` without its end; empty outside the list.
    QString listLine(int line);
    // Every line, each ended by "\r\n": what the result box would hold.
    QString listText();

    // Empties the result box, the reading and meaning boxes and the radical columns (what
    // entering a search box does); the recorded characters and the rowset stay, but the word can
    // no longer be saved (its reading and meanings are gone).
    void clearShown();
    void clearRadicalColumns();

    // A word can be saved while a one-result view shows it, once.
    enum class SaveState { NothingShown, Ready, Saved };
    SaveState saveState() const { return m_saveState; }
    void markSaved() { m_saveState = SaveState::Saved; }

private:
    enum class Speech { None, Simplified, Shown };
    struct CharStep {
        bool blank;
        bool record;
        Speech speech;
    };

    // What the character database says of one code: its simplified form and number.
    struct CharacterInfo {
        QString simplified;
        QString number;
        bool found = false;
    };
    const CharacterInfo &character(const QString &group);
    // Read the meanings / characters of m_rows[first..end) in one statement each, for the list view.
    void prefetchMeanings(int first, int end);
    void prefetchCharacters(int first, int end);
    // The code a character of a result shows as: its simplified form with "Simplified characters".
    QString shownCode(const QString &group);
    // Records the character for "Info": its number, or an empty entry when the database lacks it.
    void recordCharacter(const QString &group);

    void startSearch();
    QString noMatch(const QString &text) const;
    QString addResultCharacter(const QString &group, const CharStep &step);
    void fillRadicalBox(const QString &code);
    void showResultReading(const WordRow &row);
    void appendMeanings(qint64 chinaid, QString &target, const QString &first, const QString &further);
    void showOne(const WordRow &row, const CharStep &step, const QString &first, const QString &further);
    CharStep englishOneStep() const;
    CharStep englishListStep() const;
    static CharStep pinyinOneStep() { return {false, true, Speech::Shown}; }
    static CharStep pinyinListStep() { return {false, false, Speech::None}; }
    void listFrom(int first, const CharStep &step, const QString &around, const QString &firstSep,
                  const QString &furtherSep, bool countMessage);
    void recordListCharacters();
    bool stepOn(const QString &boxText);
    SaveState m_saveState = SaveState::NothingShown;

    Database &m_words;
    Database &m_characters;
    // The rows m_rows[first..] listed in the list view, and how their lines are written.
    struct ListedRows {
        CharStep step{};
        QString around, firstSep, furtherSep;
        int first = 0;
        bool active = false;
    };
    QList<WordRow> m_rows;
    ListedRows m_list;
    bool m_open = false;
    int m_pos = 0; // m_rows.size() = at the end
    // Looked up during one search: characters by upper-case code, meanings by entry.
    QHash<QString, CharacterInfo> m_characterCache;
    QHash<qint64, QStringList> m_meaningCache;
};

// The characters of an entry key: its 6-character "&H" groups in order.
QStringList keyGroups(const QString &key);

} // namespace brivola
