#pragma once
// What the annotated pages read of the reference databases: each character's codes in the
// character database (by `nummer`), the word dictionary's keys for the longest match (the shared
// in-memory index), a word entry's pinyin and translations (by `chinaid`) and a single
// character's translations and readings (by `teckenkod`). Lookups are made in batches, one
// statement for all the keys of a kind, and kept for the life of the object; a database that is missing or
// unreadable finds nothing, so every character of a text passes through unannotated.

#include "platform/database.h"
#include "translator/entryorder.h"
#include "translator/segmenter.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

namespace brivola {

class AnnotationLookup {
public:
    // The codes of one character as the character database knows it.
    struct Character {
        bool found = false;
        QString key;         // HexCharCode the word dictionary knows it by (its traditional form)
        QString simplified;  // HexCharCode shown in simplified pages
        QString traditional; // HexCharCode shown in traditional pages
    };
    // A word entry or a single character: its pinyin (tone digits, trimmed) and translations
    // (each trimmed, in the order of the rows).
    struct Entry {
        QString pinyin;
        QStringList translations;
    };

    AnnotationLookup() = default;
    AnnotationLookup(const AnnotationLookup &) = delete;
    AnnotationLookup &operator=(const AnnotationLookup &) = delete;

    // Opens the program folder's character database and word dictionary; false (with the
    // reasons in error()) when either cannot be opened.
    bool open();
    QString error() const { return m_error; }

    // Reads the rows of every unit of `units` that is not known yet.
    void prefetchCharacters(const QList<char16_t> &units);
    Character character(char16_t unit);

    const WordSegmenter &segmenter();

    // A word entry: what the order of entries looks at (pinyin and meanings trimmed) and its
    // tone-marked pinyin (`pinyin3`).
    struct WordEntry : EntryOrder::Entry {
        QString markedPinyin;
    };
    // Reads the entries of every id that is not known yet.
    void prefetchWords(const QList<int> &chinaids);
    WordEntry word(int chinaid);

    // Reads the translations and readings of every code that is not known yet.
    void prefetchCharacterEntries(const QStringList &hexCharCodes);
    Entry characterEntry(const QString &hexCharCode);

private:
    Database m_characters;
    Database m_words;
    QString m_error;
    QHash<char16_t, Character> m_characterRows;
    QHash<int, WordEntry> m_wordEntries;
    QHash<QString, Entry> m_characterEntries;
    std::unique_ptr<WordSegmenter> m_segmenter;
};

} // namespace brivola
