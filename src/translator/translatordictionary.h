#pragma once
// What the translator reads of the reference databases: the codes of each pasted character
// (character database, by `nummer`), the word keys for the longest match (word dictionary, held
// in memory by WordSegmenter) and the pinyin and translations of a word or a single character.
// A database that is missing or unreadable answers every question with "nothing found".

#include "platform/database.h"
#include "translator/entryorder.h"
#include "translator/segmenter.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QThread>
#include <functional>
#include <memory>

namespace brivola {

// The codes of one character, as the character database knows it.
struct CharacterCodes {
    bool found = false;
    QString traditional; // HexCharCode of the traditional form (the character's own when none)
    QString simplified;  // HexCharCode of the simplified form (the character's own when none)
    QString number;      // CharNumber as decimal text
};

// Rows of a lookup: the translations in the order the rows come, the pinyin of the first row.
struct LookupRows {
    QStringList translations;
    QString pinyin;
    bool found() const { return !translations.isEmpty(); }
};

class TranslatorDictionary {
public:
    TranslatorDictionary() = default;
    ~TranslatorDictionary();
    TranslatorDictionary(const TranslatorDictionary &) = delete;
    TranslatorDictionary &operator=(const TranslatorDictionary &) = delete;

    // Opens the program folder's word dictionary and character database. False (with the
    // reasons in error()) when either is missing; lookups in it then find nothing.
    bool open();
    QString error() const { return m_error; }
    bool hasWords() const { return m_words.isOpen(); }

    // The codes of the character with this code unit (`nummer` is its signed 16-bit value).
    CharacterCodes codesOf(char16_t unit);
    // Reads the codes of all these characters that were not read yet in one statement, so that
    // codesOf finds them in memory (a copied page holds thousands of characters).
    void readCodes(const QList<char16_t> &units);

    // Starts reading the word dictionary's keys on a thread of its own, with a connection of its
    // own (as the annotated pages are written), so that the window stays free while a session's
    // first reading lasts; the index it reads is the shared one of WordIndex::of. `whenRead` then
    // runs on the thread of `context` (unless it is gone). False when nothing is read aside (the
    // keys are in memory already, or there is no word dictionary).
    bool readKeysAside(QObject *context = nullptr, std::function<void()> whenRead = {});
    // The word dictionary's keys in memory: those read aside (waiting for them while they are
    // still being read), or read here on first use.
    const WordSegmenter &segmenter();

    // The word entries `ids` (found by the segmenter for cells whose key is `cellKey`), in the
    // order the learner is told them for the word written `text` (EntryOrder).
    QList<EntryOrder::Entry> entries(const QList<int> &ids, const QString &text, const QString &cellKey);
    // What the translator shows of them: the first entry's pinyin and meanings, then each further
    // entry's meanings after its label ("[jǐn liàng] as much as possible"); an entry whose reading
    // and senses one shown before gave adds nothing, nor does a cross-reference beside an entry
    // with meanings of its own.
    static LookupRows rowsOf(const QList<EntryOrder::Entry> &entries);
    // A single character in the character database: one row for each pair of a reading and a
    // translation of the character whose `teckenkod` is the code.
    LookupRows characterRows(const QString &hexCharCode);

    Database &words() { return m_words; }
    Database &characters() { return m_characters; }

private:
    Database m_words;
    Database m_characters;
    QString m_error;
    QHash<char16_t, CharacterCodes> m_codes;
    std::unique_ptr<WordSegmenter> m_segmenter;
    void finishKeyReader();
    std::unique_ptr<QThread> m_keyReader;                       // reading the keys aside
    std::shared_ptr<std::shared_ptr<const WordIndex>> m_keysRead; // what it read
};

} // namespace brivola
