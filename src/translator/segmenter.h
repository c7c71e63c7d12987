#pragma once
// Longest-match segmentation over the word dictionary. The keys of the dictionary's `chinese`
// table (the HexCharCodes of a word's traditional characters run together, "&H4E2D&H570B") are
// read once into memory; a lookup then tries the runs of cells from a position, longest first,
// exactly as a query "where chinese.chinese = <key>" per candidate would (letter case ignored,
// a cell without a code adding nothing to the key), but without a query per candidate.
//
// Cells are given as codes: a UTF-16 code unit (0 to 65535), Empty (the cell adds nothing to a
// key) or Unknown (no key holding this cell can match: a character the character database lacks
// or a code that is no HexCharCode).

#include "platform/database.h"

#include <QHash>
#include <QList>
#include <QString>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace brivola {

class WordIndex {
public:
    // The index of a word dictionary, read on first use and shared while the file is unchanged.
    // An unreadable dictionary gives an empty index.
    static std::shared_ptr<const WordIndex> of(Database &words);
    struct Key {
        QString text;           // the `chinese` column
        int id = 0;             // `chinaid`
        bool translated = true; // the entry has rows in `transl`
    };
    // A word's simplified and traditional characters, as the dictionary's entry gives them.
    struct Forms {
        QString simplified;
        QString traditional;
    };
    // An index of the given keys (tests, small dictionaries); `forms` are the entries whose
    // simplified characters hold one outside the BMP (see traditionalOf).
    static std::shared_ptr<const WordIndex> fromKeys(const QList<Key> &keys, const QList<Forms> &forms = {});

    // The traditional form, as a code unit the keys can hold, of a simplified character outside
    // the BMP (𫫇 of 二𫫇英 is 噁 of 二噁英), learnt from the entries that pair the two; 0 when no
    // entry does. The character database knows only characters of the BMP, so this is how a
    // text's character outside it finds its words.
    char16_t traditionalOf(char32_t character) const { return m_traditionalOf.value(character, 0); }

    // The keys form a tree of nodes, one per key prefix; a lookup walks it one unit at a time.
    using Node = int;
    static constexpr Node Root = 0;
    static constexpr Node NoNode = -1;
    // The node of the prefix `node` followed by `unit`, or NoNode when no key goes on that way.
    Node child(Node node, char16_t unit) const;
    // The ids of the entries whose key ends at `node`, in id order; nullptr when none. With
    // `translatedOnly` only entries that have translations count (what a query joined with
    // `transl` finds).
    const QList<int> *idsAt(Node node, bool translatedOnly = false) const;

    // The ids of the entries whose key is exactly `units`; nullptr when none.
    const QList<int> *find(std::u16string_view units, bool translatedOnly = false) const;
    // True when some key starts with `units` (or is `units`).
    bool hasPrefix(std::u16string_view units) const;
    qsizetype wordCount() const { return qsizetype(m_entries.size()); }

    // "&H4E2D&H570B" as code units; false when the text is not a run of HexCharCodes.
    static bool parseKey(QStringView key, std::u16string &units);

    WordIndex();

private:
    struct Entry {
        QList<int> ids;
        QList<int> translatedIds;
    };
    Node walk(std::u16string_view units) const;
    void add(const std::u16string &units, int id, bool translated);
    void insertChild(Node node, char16_t unit, Node child);
    size_t slotOf(quint64 key) const;

    // An open-addressing table from (node, unit) to the child node: one probe per step.
    std::vector<quint64> m_slotKeys; // 0: free
    std::vector<Node> m_slotChildren;
    size_t m_slotsUsed = 0;
    int m_slotBits = 0;
    std::vector<int> m_entryOfNode;  // per node: index in m_entries, or -1
    std::vector<Entry> m_entries;
    QHash<char32_t, char16_t> m_traditionalOf;
};

struct WordSpan {
    int start = 0;
    int length = 0;   // cells; 0 when no word was found
    QList<int> ids;   // the dictionary entries of the word; empty for a cell that starts no word
    bool isWord() const { return !ids.isEmpty(); }
};

class WordSegmenter {
public:
    static constexpr int Empty = -1;
    static constexpr int Unknown = -2;

    explicit WordSegmenter(std::shared_ptr<const WordIndex> index);

    // A cell's code from its HexCharCode: Empty for an empty text, Unknown for anything that is
    // not "&H" and four hexadecimal digits.
    static int codeOf(QStringView hexCharCode);

    // The longest run from `start` of at least `minCells` and at most `maxCells` cells (and no
    // further than the end of `codes`) whose codes form a key; length 0 when there is none.
    WordSpan longestAt(std::span<const int> codes, int start, int maxCells, int minCells = 2,
                       bool translatedOnly = false) const;

    // The whole text, left to right: the longest word of at most `maxCells` cells at each
    // position, or a one-cell span without ids where no word begins.
    QList<WordSpan> segment(std::span<const int> codes, int maxCells, bool translatedOnly = false) const;

    const WordIndex &index() const { return *m_index; }

private:
    std::shared_ptr<const WordIndex> m_index;
};

} // namespace brivola
