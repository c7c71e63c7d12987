#pragma once
// The character data of the Unihan database (readings, meanings, radical and strokes, simplified
// and traditional variants), limited to the characters of the Basic Multilingual Plane: the
// program names a character by one UTF-16 code unit.

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace brivola::refdata {

struct UnihanChar {
    QString radicalStrokes;   // "31.8": Kangxi radical, ".", further strokes
    int totalStrokes = 0;     // 0 when unknown
    QStringList mandarin;     // tone-digit readings, the usual one first
    QStringList dictionaryReadings; // further readings of the dictionaries, merged by finish()
    QStringList definitions;  // English meanings
    QStringList cantonese, korean, japaneseOn, japaneseKun, tang;
    int frequency = 0;        // 1 (most used) to 5, 0 when unknown
    bool everyday = false;    // has a frequency count in a corpus of spoken Mandarin
    QHash<QString, int> readingCounts; // kHanyuPinlu: how often the corpus reads it so (tone
                                       // digits, 5 for the neutral tone, lower case)
    char16_t simplified = 0;  // simplified form when it differs, else 0
    char16_t traditional = 0; // traditional form when it differs, else 0
    QList<char16_t> traditionalVariants; // every traditional form the variants name, itself included
};

class Unihan {
public:
    // Reads Unihan_Readings, Unihan_IRGSources and Unihan_Variants (".txt" or ".txt.bz2") of `dir`,
    // and Unihan_DictionaryLikeData for the frequency classes when it is there.
    // Returns false with a message naming the missing file and its package. Malformed lines are
    // skipped and counted.
    bool load(const QString &dir, QString *error);

    const QMap<char16_t, UnihanChar> &chars() const { return m_chars; }
    bool contains(char16_t unit) const { return m_chars.contains(unit); }
    const UnihanChar *find(char16_t unit) const;
    // How common a character is, 1 (most used) to 6 (rare or unknown), for ordering words.
    int commonness(char16_t unit) const;
    int malformedLines() const { return m_malformed; }

    // Adds one "U+XXXX<TAB>field<TAB>value" line; false when the line is malformed.
    bool addLine(const QByteArray &line);
    // Drops entries that name no character of interest (no radical, reading or meaning).
    void finish();
    // A character with several traditional forms (了 as 了 and 瞭, 么 as 么, 幺, 麼 and 麽) takes
    // the one that the word list writes it with most often, itself included, where the word list
    // writes it at all: the word dictionary is keyed by traditional forms, and the character's
    // form decides which of its words a text can find. `uses` counts, per simplified character,
    // the traditional characters standing in its place in the word list's entries.
    void preferTraditionalForms(const QHash<char16_t, QHash<char16_t, int>> &uses);

private:
    QMap<char16_t, UnihanChar> m_chars;
    int m_malformed = 0;
};

// dir/name.txt when present, else dir/name.txt.bz2 when present, else empty.
QString findSourceFile(const QString &dir, const QString &name);

} // namespace brivola::refdata
