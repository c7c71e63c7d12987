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

void WordIndex::add(const std::u16string &units, int id, bool translated)
{
    for (size_t n = 1; n < units.size(); ++n)
        m_entries.try_emplace(units.substr(0, n));
    Entry &e = m_entries[units];
    if (e.ids.isEmpty())
        ++m_words;
    e.ids.append(id);
    if (translated)
        e.translatedIds.append(id);
}

const QList<int> *WordIndex::find(std::u16string_view units, bool translatedOnly) const
{
    const auto it = m_entries.find(units);
    if (it == m_entries.end())
        return nullptr;
    const QList<int> &ids = translatedOnly ? it->second.translatedIds : it->second.ids;
    return ids.isEmpty() ? nullptr : &ids;
}

bool WordIndex::hasPrefix(std::u16string_view units) const { return m_entries.find(units) != m_entries.end(); }

std::shared_ptr<const WordIndex> WordIndex::fromKeys(const QList<Key> &keys)
{
    auto index = std::make_shared<WordIndex>();
    std::u16string units;
    for (const Key &key : keys)
        if (parseKey(key.text, units))
            index->add(units, key.id, key.translated);
    for (auto &[units, entry] : index->m_entries) {
        std::sort(entry.ids.begin(), entry.ids.end());
        std::sort(entry.translatedIds.begin(), entry.translatedIds.end());
    }
    return index;
}

std::shared_ptr<const WordIndex> WordIndex::of(Database &words)
{
    static QMutex lock;
    static QHash<QString, std::shared_ptr<const WordIndex>> cache;
    // The file and its write-ahead log, as they are now: a changed dictionary is read again.
    QString id;
    if (words.isOpen())
        for (const QString &path : {words.path(), words.path() + QStringLiteral("-wal")}) {
            const QFileInfo file(path);
            id += QStringLiteral("%1|%2|%3|").arg(file.absoluteFilePath()).arg(file.size()).arg(file.lastModified().toMSecsSinceEpoch());
        }
    {
        QMutexLocker locker(&lock);
        if (const auto it = cache.constFind(id); !id.isEmpty() && it != cache.constEnd())
            return *it;
    }
    QList<Key> keys;
    if (words.isOpen())
        if (auto q = words.query(QStringLiteral(
                "SELECT c.chinese, c.chinaid, EXISTS (SELECT 1 FROM transl t WHERE t.chinaid = c.chinaid) FROM chinese c"))) {
            while (q->next())
                keys.append({q->value(0).toString(), q->value(1).toInt(), q->value(2).toInt() != 0});
        }
    std::shared_ptr<const WordIndex> index = fromKeys(keys);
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
    char16_t buffer[64];
    size_t used = 0;
    for (int n = 1; n <= limit && used < std::size(buffer); ++n) {
        const int c = codes[size_t(start + n - 1)];
        if (c == Unknown || c < Empty || c > 0xFFFF)
            break;
        if (c != Empty)
            buffer[used++] = char16_t(c);
        if (used == 0)
            continue;
        const std::u16string_view key(buffer, used);
        if (!m_index->hasPrefix(key))
            break;
        if (n >= minCells)
            if (const QList<int> *ids = m_index->find(key, translatedOnly))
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
