/*
 * Answers lookups by character, word id and character code from two reference databases, through
 * three caches filled in batches. A prefetch picks out the keys its cache lacks, sends them
 * through forEachRow and leaves an entry for every one of them, found or not, so a key is not
 * queried again before the next open(). The single lookups fall back on a prefetch of one key, so
 * prefetching a whole text first saves a round of statements per key. While a database is closed
 * its lookups give empty entries, and these stay until open() clears them.
 */
#include "texts/annotationlookup.h"

#include "common/charcodelist.h"
#include "common/referencedatabases.h"

#include <QSet>

#include <algorithm>
#include <functional>

namespace brivola {

namespace {

// The keys as a JSON array: numbers as they are, texts quoted.
QString jsonArray(const QVariantList &keys)
{
    QString out = QStringLiteral("[");
    for (const QVariant &key : keys) {
        // The opening bracket already counts as one character, so a comma is due only once a key
        // has been written: 5 and 7 give [5,7].
        if (out.size() > 1)
            out += QLatin1Char(',');
        if (key.typeId() == QMetaType::Int) {
            out += QString::number(key.toInt());
            continue;
        }
        out += QLatin1Char('"');
        for (QChar c : key.toString()) {
            if (c == u'"' || c == u'\\')
                out += QLatin1Char('\\');
            if (c.unicode() < 0x20)
                out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                out += c;
        }
        out += QLatin1Char('"');
    }
    return out + QLatin1Char(']');
}

// Runs `sql` for all the keys at once and hands every row to `row`. "%1" in `sql` becomes a
// list of the keys, bound as one JSON array: one statement to parse whatever the number of keys.
void forEachRow(Database &db, const QString &sql, const QVariantList &keys, const std::function<void(const QSqlQuery &)> &row)
{
    // A closed database, an empty key list and a failed statement all end without a call of `row`
    // and without a report. The callers therefore have to put entries in their caches for the keys
    // that got no row.
    if (!db.isOpen() || keys.isEmpty())
        return;
    std::optional<QSqlQuery> q = db.query(sql.arg(QStringLiteral("SELECT value FROM json_each(?)")), {jsonArray(keys)});
    if (!q)
        return;
    while (q->next())
        row(*q);
}

// One spelling per code, for the cache and the query alike: " 4e2d" and "4E2D" share an entry.
QString upperCode(const QString &code) { return code.trimmed().toUpper(); }

} // namespace

bool AnnotationLookup::open()
{
    using Kind = ReferenceDatabases::Kind;
    QStringList errors;
    QString e;
    // The second database is tried even when the first fails, so that error() can give both
    // reasons, one per line.
    if (!ReferenceDatabases::open(m_characters, Kind::Characters, &e))
        errors << e;
    if (!ReferenceDatabases::open(m_words, Kind::Words, &e))
        errors << e;
    m_error = errors.join(QLatin1Char('\n'));
    // The cached answers, misses included, belong to the databases opened before. Resetting the
    // segmenter also ends the life of any reference that segmenter() has handed out.
    m_characterRows.clear();
    m_wordEntries.clear();
    m_characterEntries.clear();
    m_segmenter.reset();
    return errors.isEmpty();
}

void AnnotationLookup::prefetchCharacters(const QList<char16_t> &units)
{
    QSet<char16_t> wanted;
    QVariantList keys;
    for (char16_t unit : units)
        if (!m_characterRows.contains(unit) && !wanted.contains(unit)) {
            wanted.insert(unit);
            // The query uses the signed form of the unit and the row's number is turned back
            // below, so the cache itself is keyed by the plain unit.
            keys.append(int(toSigned16(unit)));
        }
    if (keys.isEmpty())
        return;
    // The order by rowid decides which of several rows with one number is kept: the earliest, as
    // later ones are skipped.
    forEachRow(m_characters,
               QStringLiteral("SELECT nummer, teckenkod, forenklaform, traditionellform FROM chinese WHERE nummer IN (%1) "
                              "ORDER BY nummer, rowid"),
               keys, [this](const QSqlQuery &q) {
                   const char16_t unit = fromSigned16(q.value(0).toInt());
                   if (m_characterRows.contains(unit))
                       return; // only the first row of a number counts
                   Character c;
                   c.found = true;
                   const QString own = q.value(1).toString().trimmed();
                   const QString simplified = q.value(2).toString().trimmed();
                   const QString traditional = q.value(3).toString().trimmed();
                   // An empty form falls back on the character's own code. With own code 4E2D and
                   // both other columns empty, all three fields become 4E2D; a filled traditional
                   // column replaces the own code as the dictionary key too.
                   c.key = traditional.isEmpty() ? own : traditional;
                   c.simplified = simplified.isEmpty() ? own : simplified;
                   c.traditional = c.key;
                   m_characterRows.insert(unit, c);
               });
    // Numbers without a row are remembered as not found.
    for (char16_t unit : std::as_const(wanted))
        if (!m_characterRows.contains(unit))
            m_characterRows.insert(unit, Character{});
}

AnnotationLookup::Character AnnotationLookup::character(char16_t unit)
{
    if (!m_characterRows.contains(unit))
        prefetchCharacters({unit});
    return m_characterRows.value(unit);
}

const WordSegmenter &AnnotationLookup::segmenter()
{
    // Built on first use, because the index needs both databases; call open() before this, or the
    // segmenter is made from closed ones and kept until the next open().
    if (!m_segmenter)
        m_segmenter = std::make_unique<WordSegmenter>(WordIndex::of(m_words, m_characters));
    return *m_segmenter;
}

void AnnotationLookup::prefetchWords(const QList<int> &chinaids)
{
    QSet<int> wanted;
    QVariantList keys;
    for (int id : chinaids)
        if (!m_wordEntries.contains(id) && !wanted.contains(id)) {
            wanted.insert(id);
            keys.append(id);
        }
    if (keys.isEmpty())
        return;
    // Every id gets an entry before the queries run, so an id without a row still comes back with
    // its id set and the rest empty.
    for (int id : std::as_const(wanted)) {
        WordEntry e;
        e.id = id;
        m_wordEntries.insert(id, e);
    }
    forEachRow(m_words,
               QStringLiteral("SELECT chinaid, pinyin, chinese, chineseunicodesimp, chineseunicode, pinyin3 FROM chinese "
                              "WHERE chinaid IN (%1)"),
               keys, [this](const QSqlQuery &q) {
                   WordEntry &e = m_wordEntries[q.value(0).toInt()];
                   e.pinyin = q.value(1).toString().trimmed();
                   e.key = q.value(2).toString().trimmed();
                   e.simplified = q.value(3).toString();
                   e.traditional = q.value(4).toString();
                   e.markedPinyin = q.value(5).toString();
               });
    // Meanings are appended, not replaced. This works because `keys` holds only ids that were new
    // to the cache; reading a known id again would double its meanings.
    forEachRow(m_words, QStringLiteral("SELECT chinaid, transls FROM transl WHERE chinaid IN (%1) ORDER BY chinaid, rowid"), keys,
               [this](const QSqlQuery &q) {
                   m_wordEntries[q.value(0).toInt()].meanings.append(q.value(1).toString().trimmed());
               });
}

AnnotationLookup::WordEntry AnnotationLookup::word(int chinaid)
{
    if (!m_wordEntries.contains(chinaid))
        prefetchWords({chinaid});
    return m_wordEntries.value(chinaid);
}

void AnnotationLookup::prefetchCharacterEntries(const QStringList &hexCharCodes)
{
    QSet<QString> wanted;
    QVariantList keys;
    for (const QString &code : hexCharCodes) {
        const QString key = upperCode(code);
        if (!m_characterEntries.contains(key) && !wanted.contains(key)) {
            wanted.insert(key);
            keys.append(key);
        }
    }
    if (keys.isEmpty())
        return;
    // Empty entries go in first: they record the misses and give the two queries below, which run
    // independently, something to add to.
    for (const QString &key : std::as_const(wanted))
        m_characterEntries.insert(key, Entry{});
    forEachRow(m_characters,
               QStringLiteral("SELECT chinese.teckenkod, transl.transls FROM transl, chinese WHERE transl.chineseid = "
                              "chinese.chineseid AND chinese.teckenkod IN (%1) ORDER BY transl.rowid"),
               keys, [this](const QSqlQuery &q) {
                   const auto it = m_characterEntries.find(upperCode(q.value(0).toString()));
                   if (it != m_characterEntries.end())
                       it->translations.append(q.value(1).toString().trimmed());
               });
    forEachRow(m_characters,
               QStringLiteral("SELECT chinese.teckenkod, pinyin.pinyin FROM pinyin, chinese WHERE pinyin.chineseid = "
                              "chinese.chineseid AND chinese.teckenkod IN (%1) ORDER BY pinyin.rowid"),
               keys, [this](const QSqlQuery &q) {
                   const auto it = m_characterEntries.find(upperCode(q.value(0).toString()));
                   const QString reading = q.value(1).toString().trimmed();
                   if (it == m_characterEntries.end() || reading.isEmpty())
                       return;
                   // Several readings become one text in row order, parted by single spaces:
                   // "zhong1" and "zhong4" give "zhong1 zhong4". Blank readings are dropped above
                   // so that no double space arises.
                   if (!it->pinyin.isEmpty())
                       it->pinyin += QLatin1Char(' ');
                   it->pinyin += reading;
               });
}

AnnotationLookup::Entry AnnotationLookup::characterEntry(const QString &hexCharCode)
{
    const QString key = upperCode(hexCharCode);
    if (!m_characterEntries.contains(key))
        prefetchCharacterEntries({key});
    return m_characterEntries.value(key);
}

} // namespace brivola
