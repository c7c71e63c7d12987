#include "translator/segmenter.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QMutex>

#include <algorithm>

namespace brivola {

namespace {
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
    if (at + 6 > s.size() || s.at(at) != u'&' || (s.at(at + 1) != u'H' && s.at(at + 1) != u'h'))
        return -1;
    int value = 0;
    for (qsizetype i = at + 2; i < at + 6; ++i) {
        const int d = hexDigit(s.at(i).unicode());
        if (d < 0)
            return -1;
        value = value * 16 + d;
    }
    return value;
}
} // namespace

bool WordIndex::parseKey(QStringView key, std::u16string &units)
{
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

WordIndex::WordIndex() : m_entryOfNode{-1} {}

size_t WordIndex::slotOf(quint64 key) const
{
    return size_t((key * 0x9E3779B97F4A7C15ULL) >> (64 - m_slotBits));
}

WordIndex::Node WordIndex::child(Node node, char16_t unit) const
{
    if (m_slotKeys.empty() || node < 0)
        return NoNode;
    const quint64 key = (quint64(node) + 1) << 16 | unit;
    const size_t mask = m_slotKeys.size() - 1;
    for (size_t slot = slotOf(key);; slot = (slot + 1) & mask) {
        const quint64 k = m_slotKeys[slot];
        if (k == key)
            return m_slotChildren[slot];
        if (k == 0)
            return NoNode;
    }
}

void WordIndex::insertChild(Node node, char16_t unit, Node childNode)
{
    if ((m_slotsUsed + 1) * 2 > m_slotKeys.size()) {
        // Grow to twice the size and place every pair again.
        std::vector<quint64> keys = std::move(m_slotKeys);
        std::vector<Node> children = std::move(m_slotChildren);
        m_slotBits = std::max(10, m_slotBits + 1);
        m_slotKeys.assign(size_t(1) << m_slotBits, 0);
        m_slotChildren.assign(size_t(1) << m_slotBits, NoNode);
        m_slotsUsed = 0;
        for (size_t i = 0; i < keys.size(); ++i)
            if (keys[i]) {
                size_t slot = slotOf(keys[i]);
                while (m_slotKeys[slot])
                    slot = (slot + 1) & (m_slotKeys.size() - 1);
                m_slotKeys[slot] = keys[i];
                m_slotChildren[slot] = children[i];
                ++m_slotsUsed;
            }
    }
    const quint64 key = (quint64(node) + 1) << 16 | unit;
    size_t slot = slotOf(key);
    while (m_slotKeys[slot])
        slot = (slot + 1) & (m_slotKeys.size() - 1);
    m_slotKeys[slot] = key;
    m_slotChildren[slot] = childNode;
    ++m_slotsUsed;
}

void WordIndex::add(const std::u16string &units, int id, bool translated)
{
    Node node = Root;
    for (char16_t unit : units) {
        Node next = child(node, unit);
        if (next == NoNode) {
            next = Node(m_entryOfNode.size());
            m_entryOfNode.push_back(-1);
            insertChild(node, unit, next);
        }
        node = next;
    }
    int &entry = m_entryOfNode[size_t(node)];
    if (entry < 0) {
        entry = int(m_entries.size());
        m_entries.emplace_back();
    }
    m_entries[size_t(entry)].ids.append(id);
    if (translated)
        m_entries[size_t(entry)].translatedIds.append(id);
}

const QList<int> *WordIndex::idsAt(Node node, bool translatedOnly) const
{
    if (node < 0 || size_t(node) >= m_entryOfNode.size() || m_entryOfNode[size_t(node)] < 0)
        return nullptr;
    const Entry &e = m_entries[size_t(m_entryOfNode[size_t(node)])];
    const QList<int> &ids = translatedOnly ? e.translatedIds : e.ids;
    return ids.isEmpty() ? nullptr : &ids;
}

WordIndex::Node WordIndex::walk(std::u16string_view units) const
{
    Node node = Root;
    for (char16_t unit : units)
        if ((node = child(node, unit)) == NoNode)
            break;
    return node;
}

const QList<int> *WordIndex::find(std::u16string_view units, bool translatedOnly) const
{
    return units.empty() ? nullptr : idsAt(walk(units), translatedOnly);
}

bool WordIndex::hasPrefix(std::u16string_view units) const { return walk(units) != NoNode; }

std::shared_ptr<const WordIndex> WordIndex::fromKeys(const QList<Key> &keys, const QList<Forms> &forms)
{
    auto index = std::make_shared<WordIndex>();
    std::u16string units;
    for (const Key &key : keys)
        if (parseKey(key.text, units))
            index->add(units, key.id, key.translated);
    for (Entry &entry : index->m_entries) {
        std::sort(entry.ids.begin(), entry.ids.end());
        std::sort(entry.translatedIds.begin(), entry.translatedIds.end());
    }
    // The two forms of an entry stand character for character; the first entry to pair a
    // character outside the BMP with one inside it decides.
    for (const Forms &f : forms) {
        const QList<uint> simplified = f.simplified.toUcs4();
        const QList<uint> traditional = f.traditional.toUcs4();
        if (simplified.size() != traditional.size())
            continue;
        for (qsizetype i = 0; i < simplified.size(); ++i)
            if (simplified.at(i) > 0xFFFF && traditional.at(i) <= 0xFFFF && !index->m_traditionalOf.contains(simplified.at(i)))
                index->m_traditionalOf.insert(simplified.at(i), char16_t(traditional.at(i)));
    }
    return index;
}

std::shared_ptr<const WordIndex> WordIndex::of(Database &words)
{
    static QMutex lock;
    static QHash<QString, std::shared_ptr<const WordIndex>> cache;
    // The file and its write-ahead log, as they are now: a changed dictionary is read again. An
    // empty log holds no change; every new connection makes one afresh, so only its contents count.
    QString id;
    if (words.isOpen())
        for (const QString &path : {words.path(), words.path() + QStringLiteral("-wal")}) {
            const QFileInfo file(path);
            if (file.size() > 0 || path == words.path())
                id += QStringLiteral("%1|%2|%3|").arg(file.absoluteFilePath()).arg(file.size()).arg(file.lastModified().toMSecsSinceEpoch());
        }
    {
        QMutexLocker locker(&lock);
        if (const auto it = cache.constFind(id); !id.isEmpty() && it != cache.constEnd())
            return *it;
    }
    QList<Key> keys;
    QList<Forms> forms;
    if (words.isOpen()) {
        if (auto q = words.query(QStringLiteral(
                "SELECT c.chinese, c.chinaid, EXISTS (SELECT 1 FROM transl t WHERE t.chinaid = c.chinaid) FROM chinese c"))) {
            while (q->next())
                keys.append({q->value(0).toString(), q->value(1).toInt(), q->value(2).toInt() != 0});
        }
        // The few entries whose simplified characters hold one outside the BMP.
        const QString outsideBmp = QStringLiteral("*[") + QString::fromUcs4(U"\U00010000") + QLatin1Char('-')
                                   + QString::fromUcs4(U"\U0010FFFF") + QStringLiteral("]*");
        if (auto q = words.query(QStringLiteral("SELECT chineseunicodesimp, chineseunicode FROM chinese "
                                                "WHERE chineseunicodesimp GLOB ? ORDER BY chinaid"),
                                 {outsideBmp})) {
            while (q->next())
                forms.append({q->value(0).toString(), q->value(1).toString()});
        }
    }
    std::shared_ptr<const WordIndex> index = fromKeys(keys, forms);
    if (!id.isEmpty()) {
        QMutexLocker locker(&lock);
        cache.insert(id, index);
    }
    return index;
}

WordSegmenter::WordSegmenter(std::shared_ptr<const WordIndex> index)
    : m_index(index ? std::move(index) : WordIndex::fromKeys({}))
{
}

int WordSegmenter::codeOf(QStringView hexCharCode)
{
    if (hexCharCode.isEmpty())
        return Empty;
    const int v = hexCharCode.size() == 6 ? groupAt(hexCharCode, 0) : -1;
    return v < 0 ? Unknown : v;
}

WordSpan WordSegmenter::longestAt(std::span<const int> codes, int start, int maxCells, int minCells,
                                  bool translatedOnly) const
{
    WordSpan best{start, 0, {}};
    if (start < 0 || start >= int(codes.size()))
        return best;
    const int limit = std::min<int>(maxCells, int(codes.size()) - start);
    WordIndex::Node node = WordIndex::Root;
    for (int n = 1; n <= limit; ++n) {
        const int c = codes[size_t(start + n - 1)];
        if (c == Unknown || c < Empty || c > 0xFFFF)
            break;
        if (c != Empty)
            node = m_index->child(node, char16_t(c));
        if (node == WordIndex::NoNode)
            break;
        if (node == WordIndex::Root)
            continue; // only empty cells so far: no key yet
        if (n >= minCells)
            if (const QList<int> *ids = m_index->idsAt(node, translatedOnly))
                best = {start, n, *ids};
    }
    return best;
}

QList<WordSpan> WordSegmenter::segment(std::span<const int> codes, int maxCells, bool translatedOnly) const
{
    QList<WordSpan> spans;
    const int count = int(codes.size());
    for (int p = 0; p < count;) {
        WordSpan w = longestAt(codes, p, maxCells, 1, translatedOnly);
        if (w.length == 0)
            w = {p, 1, {}};
        p += w.length;
        spans.append(std::move(w));
    }
    return spans;
}

} // namespace brivola
