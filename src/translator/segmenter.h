#pragma once
// Longest-match segmentation over the word dictionary. The keys of the dictionary's `chinese`
// table (the HexCharCodes of a word's traditional characters run together, "&H4E2D&H570B") are
// read once into memory; a lookup then tries the runs of cells from a position, longest first,
// exactly as a query "where chinese.chinese = <key>" per candidate would (letter case ignored,
// a cell without a code adding nothing to the key), but without a query per candidate.
//
// A cell's code is its character's one traditional form in the character database, but a
// simplified character may stand for several (发 for 發 and 髮, 面 for 面 and 麵): 头发 gives the
// cells 頭發 while the dictionary knows the word as 頭髮. So each word is also reached through its
// simplified characters: a second key made of the codes those characters' cells carry, leading to
// the same entry. At a key, the entries of the key itself come first.
//
// Cells are given as codes: a UTF-16 code unit (0 to 65535), Empty (the cell adds nothing to a
// key) or Unknown (no key holding this cell can match: a character the character database lacks
// or a code that is no HexCharCode).

#include "platform/database.h"

#include <QHash>
#include <QList>
#include <QString>
#include <algorithm>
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
    // `characters` is the character database the cells' codes come from: a word's key through
    // its simplified characters is made of them (without it, words have only their own keys).
    static std::shared_ptr<const WordIndex> of(Database &words, Database &characters);
    struct Key {
        QString text;           // the `chinese` column
        int id = 0;             // `chinaid`
        bool translated = true; // the entry has rows in `transl`
        QString simplified;     // `chineseunicodesimp`: the word's simplified characters, if known
    };
    // The code unit a character's cell carries (its traditional form in the character database,
    // else the character itself), for each character the database knows.
    using CellUnits = QHash<char16_t, char16_t>;
    // A word's simplified and traditional characters, as the dictionary's entry gives them.
    struct Forms {
        QString simplified;
        QString traditional;
    };
    // An index of the given keys (tests, small dictionaries); `forms` are the entries whose
    // simplified characters hold one outside the BMP (see traditionalOf). With `cells`, each key
    // whose simplified characters all have a cell unit (or, outside the BMP, a traditional form)
    // is also reached through them.
    static std::shared_ptr<const WordIndex> fromKeys(const QList<Key> &keys, const QList<Forms> &forms = {},
                                                     const CellUnits &cells = {});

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
    Node child(Node node, char16_t unit) const
    {
        if (node == Root)
            return m_rootChildren.empty() ? NoNode : m_rootChildren[unit];
        if (node < 0 || size_t(node) + 1 >= m_firstChild.size())
            return NoNode;
        const char16_t *first = m_units.data() + m_firstChild[size_t(node)];
        const char16_t *last = m_units.data() + m_firstChild[size_t(node) + 1];
        // Most nodes have a few children: a short scan beats a binary search there.
        if (last - first <= 8) {
            for (const char16_t *u = first; u != last; ++u)
                if (*u >= unit)
                    return *u == unit ? Node(u - m_units.data()) : NoNode;
            return NoNode;
        }
        const char16_t *u = std::lower_bound(first, last, unit);
        return u != last && *u == unit ? Node(u - m_units.data()) : NoNode;
    }
    // The ids of the entries whose key ends at `node`: those of the key itself in id order, then
    // those reached through their simplified characters in id order; empty when none. With
    // `translatedOnly` only entries that have translations count (what a query joined with
    // `transl` finds).
    std::span<const int> idsAt(Node node, bool translatedOnly = false) const
    {
        if (node <= Root || size_t(node) + 1 >= m_firstId.size())
            return {};
        const size_t begin = translatedOnly ? m_firstTranslated[size_t(node)] : m_firstId[size_t(node)];
        const size_t end = translatedOnly ? m_firstId[size_t(node) + 1] : m_firstTranslated[size_t(node)];
        return {m_ids.data() + begin, end - begin};
    }

    // The ids of the entries whose key is exactly `units`; empty when none.
    std::span<const int> find(std::u16string_view units, bool translatedOnly = false) const;
    qsizetype wordCount() const { return m_keyCount; }
    // The bytes the index holds.
    size_t memoryBytes() const;

    // "&H4E2D&H570B" as code units; false when the text is not a run of HexCharCodes.
    static bool parseKey(QStringView key, std::u16string &units);

    WordIndex();

private:
    struct ParsedKey {
        std::u16string units;
        int id;
        bool translated;
        bool throughSimplified = false; // the second key of a word, made from its simplified characters
    };
    // The word's own key and, when it differs, its key through its simplified characters.
    void addKeys(std::vector<ParsedKey> &keys, const Key &key, const CellUnits &cells) const;
    void learnTraditionalForms(const QList<Forms> &forms);
    void buildTree(std::vector<ParsedKey> parsed);
    Node walk(std::u16string_view units) const;

    // The tree in arrays, nodes numbered breadth first so that the children of a node are
    // neighbours, sorted by their unit: node n's children are the nodes m_firstChild[n] to
    // m_firstChild[n + 1] - 1, and m_units[c] is the unit that leads to node c. The root's
    // children are also found directly by their unit. Node n's entries are m_ids[m_firstId[n]]
    // up to m_ids[m_firstTranslated[n]] (every entry), followed by the translated ones up to
    // m_firstId[n + 1].
    std::vector<Node> m_rootChildren; // 65536 units, or empty when there are no keys
    std::vector<quint32> m_firstChild;
    std::vector<char16_t> m_units;
    std::vector<quint32> m_firstId;
    std::vector<quint32> m_firstTranslated;
    std::vector<int> m_ids;
    qsizetype m_keyCount = 0;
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
