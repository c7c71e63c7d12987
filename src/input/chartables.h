#pragma once
// The character tables of the pinyin input method: the characters of one set ordered by
// syllable (PinyinCharacterList), the syllable index (SyllableIndex) and, parallel to the
// characters, their code numbers (CodeNumberList). One set is loaded at a time and every window
// shares it for the life of the process.
//
// Set         slots of the lists   filled entries   index slots   filled records
// Simplified  0..7335              0..7333          0..411        1..410
// Traditional 0..14300             0..13700         0..440        1..434
//
// The character list and the code list are loaded separately: the dictionary switches only the
// characters, so the two may belong to different sets for a while. Readers that need the code of
// a chosen character therefore take it from the character itself (CharCode::charNumber).

#include <QString>
#include <QStringView>
#include <vector>

namespace brivola {

struct SyllableIndexEntry {
    QString syllable;
    int first = 0;
    int last = 0;
    bool found() const { return first >= 0; }
};

enum class CharacterSet { Simplified, Traditional };

class CharacterTables {
public:
    static CharacterTables &instance();

    // Slots of the character list (filled or empty) and the text of one slot: one character, or
    // empty for an empty slot or an index outside the list.
    int characterSlots() const { return static_cast<int>(m_chars.size()); }
    QString character(int entry) const;
    char16_t characterUnit(int entry) const; // 0 when empty
    CharacterSet characterSet() const { return m_charSet; }

    int codeSlots() const { return static_cast<int>(m_codes.size()); }
    QString codeNumber(int entry) const; // CharNumber text, or empty
    CharacterSet codeSet() const { return m_codeSet; }

    int indexSlots() const { return static_cast<int>(m_index.size()); }
    const SyllableIndexEntry &indexRecord(int record) const;

    void loadCharacters(CharacterSet set);
    void loadCodeNumbers(CharacterSet set);

    // The first and last entry of all syllables that begin with the typed text; first is -1 and
    // last 0 when none does (an empty text finds nothing).
    SyllableIndexEntry findSyllableRange(QStringView text) const;

private:
    CharacterTables();
    std::vector<char16_t> m_chars;
    std::vector<char16_t> m_codes;
    std::vector<SyllableIndexEntry> m_index;
    CharacterSet m_charSet = CharacterSet::Simplified;
    CharacterSet m_codeSet = CharacterSet::Simplified;
};

// The loaders under the names the rest of the program knows them by. Loading a traditional list
// sets shared().ExtendedSetLoaded; nothing clears it again.
void LoadCharTablesSimplified();
void LoadCharTablesTraditional();
void LoadCodeNumbersSimplified();
void LoadCodeNumbersTraditional();
// Both lists of one set.
void loadCharacterSet(CharacterSet set);
SyllableIndexEntry FindSyllableRange(QStringView text);

} // namespace brivola
