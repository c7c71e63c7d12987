#pragma once
// Cuts a Chinese text into what an annotated page shows, position by position. Every character
// of the text is one position, also one outside the basic plane: the character database does not
// know those, so such a character is looked up by the traditional form that the word
// dictionary's entries pair it with. A position is annotated when the character database has a
// row for it; runs of annotated positions are cut into the longest words of the word dictionary
// (up to the window size), a character that starts no word falls back to the character
// database's translations.
//
// The steps, in text order:
//   Unannotated  a character the character database lacks, before the last annotated position
//   Word         a dictionary word: display characters, link codes, pinyin and translations
//   Character    a character that starts no word but has translations of its own
//   Empty        a character that starts no word and has no translation (the page shows nothing)
//   Closing      the characters after the last annotated position, handed over one by one

#include "texts/annotationlookup.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace brivola {

enum class CharacterForm { Simplified, Traditional };

struct AnnotationCell {
    char32_t character = 0;
    bool annotated = false;
    QString key;     // HexCharCode of the word dictionary (traditional form); empty when unannotated
    QString display; // HexCharCode of the form the page shows (one per code unit of a character
                     // outside the BMP); empty when unannotated
};

struct AnnotationStep {
    enum class Kind { Unannotated, Word, Character, Empty, Closing };
    Kind kind = Kind::Unannotated;
    int position = 0;          // first position of the step (0-based)
    int length = 1;            // positions covered
    char32_t character = 0;    // the text's own character at `position`
    QString display;           // Word: the display characters; Character: the character of its key
    QString linkCodes;         // Word and Character: four hexadecimal digits and ":" per character
    QString pinyin;            // Word: as stored (tone digits, trimmed); Character: its readings
    QStringList translations;  // Word and Character
    int entry = -1;            // Word: the dictionary entry shown first (`chinaid`)
    QList<int> told;           // Word: the entries told as the word, `entry` first (a click saves
                               // their meanings)

    // Unannotated characters that end a line: CR, LF and the ideographic space.
    bool isLineBreak() const { return character == 10 || character == 13 || character == 0x3000; }
    bool isSpace() const { return character == 32; }
};

class TextAnnotator {
public:
    explicit TextAnnotator(AnnotationLookup &lookup) : m_lookup(lookup) {}

    // One cell per position of `text`.
    QList<AnnotationCell> cells(const QString &text, CharacterForm form);
    // The steps of the whole text with words of at most `window` characters.
    QList<AnnotationStep> steps(const QString &text, CharacterForm form, int window);

    // The characters a run of HexCharCodes stands for; empty when it is none.
    static QString charactersOf(const QString &hexCharCodes);
    // The link codes of a run of HexCharCodes: the four hexadecimal digits of each, as stored,
    // each followed by ":".
    static QString linkCodesOf(const QString &hexCharCodes);

private:
    // The entries found for the positions `position` to `position + length - 1`, in the order the
    // learner is told them.
    QList<EntryOrder::Entry> entriesOf(const QList<AnnotationCell> &table, int position, int length, const QList<int> &ids);
    // Fills a word step from its entries: the first entry's reading and meanings, then those of the
    // entries told with it (a lone character's other traditional forms; a longer word's other
    // entries written and read as it is), and the word as that entry writes it (as the text writes
    // it when the entry is one a cross-reference of the text names).
    void showWord(AnnotationStep &step, const QList<AnnotationCell> &table, const QList<int> &ids, CharacterForm form);

    AnnotationLookup &m_lookup;
};

} // namespace brivola
