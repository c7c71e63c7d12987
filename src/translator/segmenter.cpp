/*
 * Builds a prefix tree of dictionary keys in flat arrays and uses it to cut rows of cell codes
 * into words. Keys come from lists or from the two databases, become ParsedKey entries in addKeys,
 * and are sorted and laid out by buildTree. The order matters: learnTraditionalForms has to run
 * before addKeys, which looks up characters outside the BMP in its result, and buildTree comes
 * last. Callers then get the index as a shared pointer to const, and WordSegmenter walks its nodes
 * one cell at a time, remembering the longest run that ended at an entry.
 */
#include "translator/segmenter.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QMutex>

#include <algorithm>

namespace brivola {

namespace {
// Both letter cases give the same value, so keys that differ only in the case of their hex digits
// parse to the same units.
int hexDigit(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

// One "&H" group at `s[at]`, or -1.
int groupAt(QStringView s, qsizetype at)
{
    // The length test stands first: the reads that follow, up to at + 5, rely on it.
    if (at + 6 > s.size() || s.at(at) != u'&' || (s.at(at + 1) != u'H' && s.at(at + 1) != u'h'))
        return -1;
    int value = 0;
    for (qsizetype i = at + 2; i < at + 6; ++i) {
        const int d = hexDigit(s.at(i).unicode());
        if (d < 0)
            return -1;
        // Four digits reach 0xFFFF at most, so the result fits a char16_t and cannot be confused
        // with -1. "&H4E2D" runs 4, 78, 1250, 20013.
        value = value * 16 + d;
    }
    return value;
}
} // namespace

bool WordIndex::parseKey(QStringView key, std::u16string &units)
{
    // Cleared first so that callers can reuse one buffer across rows. After a false return it may
    // still hold the groups read before the bad one, so it counts only when the result is true.
    units.clear();
    if (key.isEmpty() || key.size() % 6 != 0)
        return false;
    for (qsizetype at = 0; at < key.size(); at += 6) {
        const int v = groupAt(key, at);
        if (v < 0)
            return false;
        units.push_back(char16_t(v));
    }
    return true;
}

// A lone root without children. As m_rootChildren is empty and idsAt refuses the root, lookups
// find nothing until buildTree has run.
WordIndex::WordIndex() : m_firstChild{0, 1}, m_units{0}, m_firstId{0, 0}, m_firstTranslated{0} {}

WordIndex::Node WordIndex::walk(std::u16string_view units) const
{
    Node node = Root;
    for (char16_t unit : units)
        if ((node = child(node, unit)) == NoNode)
            break;
    // No units at all leave the root, a missing path gives NoNode; idsAt answers both with an
    // empty span, so neither needs a check of its own.
    return node;
}

std::span<const int> WordIndex::find(std::u16string_view units, bool translatedOnly) const
{
    return units.empty() ? std::span<const int>() : idsAt(walk(units), translatedOnly);
}

size_t WordIndex::memoryBytes() const
{
    // Capacities are counted rather than sizes, since reserved space is held too. Once there are
    // keys, the root's table alone takes 65536 × 4 bytes, 256 KiB.
    return sizeof(*this) + m_rootChildren.capacity() * sizeof(Node) + m_firstChild.capacity() * sizeof(quint32)
           + m_units.capacity() * sizeof(char16_t) + m_firstId.capacity() * sizeof(quint32)
           + m_firstTranslated.capacity() * sizeof(quint32) + m_ids.capacity() * sizeof(int);
}

std::shared_ptr<const WordIndex> WordIndex::fromKeys(const QList<Key> &keys, const QList<Forms> &forms, const CellUnits &cells)
{
    auto index = std::make_shared<WordIndex>();
    index->learnTraditionalForms(forms);
    std::vector<ParsedKey> parsed;
    parsed.reserve(size_t(keys.size()));
    for (const Key &key : keys)
        index->addKeys(parsed, key, cells);
    index->buildTree(std::move(parsed));
    return index;
}

void WordIndex::addKeys(std::vector<ParsedKey> &keys, const Key &key, const CellUnits &cells) const
{
    std::u16string units;
    // A key that does not parse drops the entry altogether, its simplified characters included.
    if (!parseKey(key.text, units))
        return;
    if (!cells.isEmpty() && !key.simplified.isEmpty()) {
        // The units the cells of the simplified characters carry; a character no cell knows
        // leaves the word without a second key.
        std::u16string through;
        through.reserve(units.size());
        bool complete = true;
        for (const char32_t c : key.simplified.toUcs4()) {
            char16_t unit = 0;
            if (c > 0xFFFF)
                unit = traditionalOf(c);
            else if (const auto found = cells.constFind(char16_t(c)); found != cells.constEnd())
                unit = *found;
            // Zero stands for "no unit", which is also what traditionalOf returns for a character
            // it has not learnt.
            if (unit == 0 || QChar::isSurrogate(c)) {
                complete = false;
                break;
            }
            through.push_back(unit);
        }
        // Equal keys would put the same id twice at one node, so the second is added only when it
        // differs.
        if (complete && through != units)
            keys.push_back({std::move(through), key.id, key.translated, true});
    }
    keys.push_back({std::move(units), key.id, key.translated});
}

void WordIndex::learnTraditionalForms(const QList<Forms> &forms)
{
    // The two forms of an entry stand character for character; the first entry to pair a
    // character outside the BMP with one inside it decides.
    for (const Forms &f : forms) {
        // Compared as whole code points: in UTF-16 a character outside the BMP takes two places,
        // and the positions of the two forms would drift apart.
        const QList<uint> simplified = f.simplified.toUcs4();
        const QList<uint> traditional = f.traditional.toUcs4();
        if (simplified.size() != traditional.size())
            continue;
        for (qsizetype i = 0; i < simplified.size(); ++i)
            if (simplified.at(i) > 0xFFFF && traditional.at(i) <= 0xFFFF && !m_traditionalOf.contains(simplified.at(i)))
                m_traditionalOf.insert(simplified.at(i), char16_t(traditional.at(i)));
    }
}

void WordIndex::buildTree(std::vector<ParsedKey> parsed)
{
    // Within a key, its own entries before those reached through simplified characters.
    std::sort(parsed.begin(), parsed.end(), [](const ParsedKey &a, const ParsedKey &b) {
        // Ordering by units makes the keys that share a prefix one unbroken run, with a key ahead
        // of the longer ones that extend it. The node loop below depends on both.
        if (a.units != b.units)
            return a.units < b.units;
        return a.throughSimplified != b.throughSimplified ? b.throughSimplified : a.id < b.id;
    });

    WordIndex &x = *this;
    // Breadth first: each node knows the run of sorted keys that start with its prefix; its
    // children are made together, in unit order, when it is its turn.
    struct Pending {
        size_t begin, end; // the keys under the node
        size_t depth;      // the length of its prefix
    };
    std::vector<Pending> nodes{{0, parsed.size(), 0}};
    // Drops the constructor's placeholders. m_units keeps one unused place for the root so that
    // its positions equal node numbers. m_ids and m_keyCount are not reset, so this has to run on
    // a fresh index.
    x.m_firstChild.clear();
    x.m_units.assign(1, 0);
    x.m_firstId.clear();
    x.m_firstTranslated.clear();
    for (size_t n = 0; n < nodes.size(); ++n) {
        // Copied out, not held by reference: the push_back on nodes further down may move the
        // whole vector.
        const size_t depth = nodes[n].depth;
        size_t k = nodes[n].begin;
        const size_t end = nodes[n].end;
        // The keys that end here come first; every entry, then the translated ones.
        x.m_firstId.push_back(quint32(x.m_ids.size()));
        size_t ending = k;
        while (ending < end && parsed[ending].units.size() == depth)
            ++ending;
        for (size_t i = k; i < ending; ++i)
            x.m_ids.push_back(parsed[i].id);
        x.m_firstTranslated.push_back(quint32(x.m_ids.size()));
        for (size_t i = k; i < ending; ++i)
            if (parsed[i].translated)
                x.m_ids.push_back(parsed[i].id);
        // Counts distinct keys, not entries: several entries that end at one node add one.
        if (ending > k && n != 0)
            ++x.m_keyCount;
        // The next free number is where this node's children will start; a node without children
        // gets an empty range. Keys A, AB and C number the nodes root 0, A 1, C 2, AB 3, and
        // m_firstChild becomes 1, 3, 4, 4 with a closing 4.
        x.m_firstChild.push_back(quint32(nodes.size()));
        for (k = ending; k < end;) {
            // The keys left here are longer than depth, so this position exists in each of them.
            const char16_t unit = parsed[k].units[depth];
            size_t next = k;
            while (next < end && parsed[next].units[depth] == unit)
                ++next;
            nodes.push_back({k, next, depth + 1});
            x.m_units.push_back(unit);
            k = next;
        }
    }
    // Closing entries: the range of node n ends where that of n + 1 begins, and the last node
    // needs such an end too.
    x.m_firstChild.push_back(quint32(nodes.size()));
    x.m_firstId.push_back(quint32(x.m_ids.size()));
    if (nodes.size() > 1) {
        x.m_rootChildren.assign(size_t(1) << 16, NoNode);
        for (quint32 c = x.m_firstChild[0]; c < x.m_firstChild[1]; ++c)
            x.m_rootChildren[x.m_units[c]] = Node(c);
    }
    x.m_firstChild.shrink_to_fit();
    x.m_units.shrink_to_fit();
    x.m_firstId.shrink_to_fit();
    x.m_firstTranslated.shrink_to_fit();
    x.m_ids.shrink_to_fit();
}

std::shared_ptr<const WordIndex> WordIndex::of(Database &words, Database &characters)
{
    static QMutex lock;
    static QHash<QString, std::shared_ptr<const WordIndex>> cache;
    // The files and their write-ahead logs, as they are now: a changed dictionary is read again.
    // An empty log holds no change; every new connection makes one afresh, so only its contents
    // count.
    QString id;
    // A closed database adds nothing to the id, so an index built without the characters is not
    // handed out once they can be read.
    for (Database *db : {&words, &characters}) {
        if (!db->isOpen())
            continue;
        for (const QString &path : {db->path(), db->path() + QStringLiteral("-wal")}) {
            const QFileInfo file(path);
            if (file.size() > 0 || path == db->path())
                id += QStringLiteral("%1|%2|%3|").arg(file.absoluteFilePath()).arg(file.size()).arg(file.lastModified().toMSecsSinceEpoch());
        }
        id += QLatin1Char('#');
    }
    // An empty id means "do not cache": it is neither looked up nor stored, so a dictionary opened
    // later is still read.
    if (!words.isOpen())
        id.clear();
    {
        // Held only around the cache, not during the reading. Two callers may therefore build the
        // same index at once; the later insert replaces the earlier, and each keeps its own
        // through the shared pointer.
        QMutexLocker locker(&lock);
        if (const auto it = cache.constFind(id); !id.isEmpty() && it != cache.constEnd())
            return *it;
    }
    auto index = std::make_shared<WordIndex>();
    std::vector<ParsedKey> keys;
    if (words.isOpen()) {
        // The few entries whose simplified characters hold one outside the BMP.
        QList<Forms> forms;
        // A GLOB character range from the first code point beyond the BMP to the last of Unicode,
        // with anything before and after it.
        const QString outsideBmp = QStringLiteral("*[") + QString::fromUcs4(U"\U00010000") + QLatin1Char('-')
                                   + QString::fromUcs4(U"\U0010FFFF") + QStringLiteral("]*");
        // The order by id makes the entry with the lowest id the one that decides a pairing.
        if (auto q = words.query(QStringLiteral("SELECT chineseunicodesimp, chineseunicode FROM chinese "
                                                "WHERE chineseunicodesimp GLOB ? ORDER BY chinaid"),
                                 {outsideBmp})) {
            while (q->next())
                forms.append({q->value(0).toString(), q->value(1).toString()});
        }
        index->learnTraditionalForms(forms);
        // Each character's cell unit, as the cells take it from the character database.
        CellUnits cells;
        if (characters.isOpen())
            if (auto q = characters.query(QStringLiteral("SELECT nummer, traditionellform, teckenkod FROM chinese"))) {
                std::u16string unit;
                while (q->next()) {
                    const QString traditional = q->value(1).toString();
                    // The character's own code serves when it has no traditional form. Rows that
                    // do not give exactly one unit are passed over. The cast wraps a negative
                    // number into a code unit: -26782 becomes 38754, 面.
                    if (parseKey(traditional.isEmpty() ? q->value(2).toString() : traditional, unit) && unit.size() == 1)
                        cells.insert(char16_t(quint16(q->value(0).toInt())), unit.front());
                }
            }
        // No ORDER BY is needed, as buildTree sorts. Entries without translations are read too and
        // only flagged, so that both kinds of lookup can be served.
        if (auto q = words.query(QStringLiteral(
                "SELECT c.chinese, c.chinaid, EXISTS (SELECT 1 FROM transl t WHERE t.chinaid = c.chinaid), "
                "c.chineseunicodesimp FROM chinese c"))) {
            Key key;
            while (q->next()) {
                key.text = q->value(0).toString();
                key.id = q->value(1).toInt();
                key.translated = q->value(2).toInt() != 0;
                key.simplified = q->value(3).toString();
                index->addKeys(keys, key, cells);
            }
        }
    }
    index->buildTree(std::move(keys));
    if (!id.isEmpty()) {
        QMutexLocker locker(&lock);
        cache.insert(id, index);
    }
    return index;
}

// A null index is replaced by an empty one, so the other methods can use m_index without a test.
WordSegmenter::WordSegmenter(std::shared_ptr<const WordIndex> index)
    : m_index(index ? std::move(index) : WordIndex::fromKeys({}))
{
}

int WordSegmenter::codeOf(QStringView hexCharCode)
{
    if (hexCharCode.isEmpty())
        return Empty;
    // The exact size is checked here because groupAt reads one group and would accept longer text.
    const int v = hexCharCode.size() == 6 ? groupAt(hexCharCode, 0) : -1;
    return v < 0 ? Unknown : v;
}

WordSpan WordSegmenter::longestAt(std::span<const int> codes, int start, int maxCells, int minCells,
                                  bool translatedOnly) const
{
    WordSpan best{start, 0, {}};
    if (start < 0 || start >= int(codes.size()))
        return best;
    // A maxCells of zero or less leaves no candidate, and the result keeps length 0.
    const int limit = std::min<int>(maxCells, int(codes.size()) - start);
    WordIndex::Node node = WordIndex::Root;
    std::span<const int> bestIds;
    for (int n = 1; n <= limit; ++n) {
        const int c = codes[size_t(start + n - 1)];
        // A longer run would hold this cell as well, so the search ends and the best run so far
        // stands.
        if (c == Unknown || c < Empty || c > 0xFFFF)
            break;
        // An empty cell lengthens the run without moving in the tree. With 中 as a key, the codes
        // 20013, -1 give a word of length 2, and so do -1, 20013.
        if (c != Empty)
            node = m_index->child(node, char16_t(c));
        if (node == WordIndex::NoNode)
            break;
        if (node == WordIndex::Root)
            continue; // only empty cells so far: no key yet
        // Shorter runs are walked but not recorded. A later hit overwrites an earlier one, which
        // leaves the longest.
        if (n >= minCells)
            if (const std::span<const int> ids = m_index->idsAt(node, translatedOnly); !ids.empty()) {
                best.length = n;
                bestIds = ids;
            }
    }
    // Copied, so the span does not depend on the index staying alive.
    best.ids = QList<int>(bestIds.begin(), bestIds.end());
    return best;
}

QList<WordSpan> WordSegmenter::segment(std::span<const int> codes, int maxCells, bool translatedOnly) const
{
    QList<WordSpan> spans;
    const int count = int(codes.size());
    for (int p = 0; p < count;) {
        WordSpan w = longestAt(codes, p, maxCells, 1, translatedOnly);
        // One cell without ids keeps the loop moving, so the spans lie end to end and their
        // lengths add up to the number of codes.
        if (w.length == 0)
            w = {p, 1, {}};
        p += w.length;
        spans.append(std::move(w));
    }
    return spans;
}

} // namespace brivola
