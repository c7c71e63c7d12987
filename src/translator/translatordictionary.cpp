/*
 * Answers word and character lookups from two databases and keeps the costly parts in memory:
 * character codes in m_codes, word keys in m_segmenter. A page's characters go through readCodes
 * first, after which codesOf answers from the cache. Word ids found through segmenter() go to
 * entries, which reads and sorts them, and rowsOf condenses those for display. The keys may come
 * from the thread of readKeysAside; segmenter(), open() and the destructor wait for it to end
 * before they use or drop its result.
 */
#include "translator/translatordictionary.h"

#include "common/charcodelist.h"
#include "common/referencedatabases.h"
#include "dictionary/wordsearch.h"

#include <algorithm>

namespace brivola {

namespace {
// Expects the translation in column 0 and the reading in column 1. A failed statement (no query)
// gives the same empty rows as one without results.
LookupRows rowsOfQuery(std::optional<QSqlQuery> q)
{
    LookupRows rows;
    if (!q)
        return rows;
    while (q->next()) {
        if (rows.translations.isEmpty())
            rows.pinyin = q->value(1).toString();
        rows.translations.append(q->value(0).toString());
    }
    return rows;
}
} // namespace

TranslatorDictionary::~TranslatorDictionary()
{
    // Destroying a QThread that is still running aborts the program, so the reader has to end
    // first.
    finishKeyReader();
}

bool TranslatorDictionary::open()
{
    // Ends an earlier reading, so that its result can be dropped below and readKeysAside can start
    // a new one.
    finishKeyReader();
    using Kind = ReferenceDatabases::Kind;
    QStringList errors;
    QString e;
    if (!ReferenceDatabases::open(m_words, Kind::Words, &e))
        errors << e;
    // Tried even when the word dictionary failed: one call then reports both errors, and either
    // database is usable without the other.
    if (!ReferenceDatabases::open(m_characters, Kind::Characters, &e))
        errors << e;
    m_error = errors.join(QLatin1Char('\n'));
    // Codes cached before this call include "not found" answers given while the database was
    // closed; kept, they would hide characters that can be read now.
    m_codes.clear();
    m_segmenter.reset();
    m_keysRead.reset();
    return errors.isEmpty();
}

CharacterCodes TranslatorDictionary::codesOf(char16_t unit)
{
    if (const auto it = m_codes.constFind(unit); it != m_codes.constEnd())
        return *it;
    CharacterCodes codes;
    // 面 is U+9762, or 38754, and is therefore looked up as 38754 - 65536 = -26782.
    if (m_characters.isOpen())
        if (auto q = m_characters.query(
                QStringLiteral("SELECT teckenkod, forenklaform, nummer, traditionellform FROM chinese WHERE nummer = ?"),
                {int(toSigned16(unit))});
            q && q->next()) {
            const QString own = q->value(0).toString();
            codes.found = true;
            codes.traditional = q->value(3).isNull() ? own : q->value(3).toString();
            codes.simplified = q->value(1).isNull() ? own : q->value(1).toString();
            codes.number = q->value(2).toString();
        }
    // Misses are stored too, with `found` false, so an unknown character is not queried again
    // until open() clears the cache.
    m_codes.insert(unit, codes);
    return codes;
}

void TranslatorDictionary::readCodes(const QList<char16_t> &units)
{
    QList<qint64> numbers;
    QList<char16_t> missing;
    // Inserting at once also drops duplicates: a unit that occurs twice in the list is asked for
    // once.
    for (const char16_t unit : units)
        if (!m_codes.contains(unit)) {
            m_codes.insert(unit, CharacterCodes()); // not found, unless the statement finds it
            missing.append(unit);
            numbers.append(toSigned16(unit));
        }
    if (numbers.isEmpty() || !m_characters.isOpen())
        return;
    // A number's first row, as codesOf reads it.
    auto q = m_characters.query(QStringLiteral("SELECT nummer, teckenkod, forenklaform, traditionellform FROM chinese "
                                               "WHERE nummer IN (SELECT value FROM json_each(?)) ORDER BY nummer, rowid"),
                                {WordSearch::idArray(numbers)});
    if (!q) {
        // Placeholders left here would make codesOf answer "not found" without ever asking the
        // database.
        for (const char16_t unit : missing) // read one by one after all
            m_codes.remove(unit);
        return;
    }
    while (q->next()) {
        // The cast undoes toSigned16: -26782 becomes 0x9762 again, the key of the placeholder
        // inserted above.
        CharacterCodes &codes = m_codes[char16_t(q->value(0).toInt())];
        if (codes.found)
            continue;
        const QString own = q->value(1).toString();
        codes.found = true;
        codes.traditional = q->value(3).isNull() ? own : q->value(3).toString();
        codes.simplified = q->value(2).isNull() ? own : q->value(2).toString();
        codes.number = q->value(0).toString();
    }
}

bool TranslatorDictionary::readKeysAside(QObject *context, std::function<void()> whenRead)
{
    // A reader that has ended stays in m_keyReader until segmenter() or open() collects it, so a
    // second call before that starts nothing.
    if (m_segmenter || m_keyReader || !m_words.isOpen())
        return false;
    // The thread keeps its own share of this holder and writes into it; this object looks inside
    // only after wait(), so no lock is needed.
    auto read = std::make_shared<std::shared_ptr<const WordIndex>>();
    m_keysRead = read;
    m_keyReader.reset(QThread::create([read] {
        Database words;
        Database characters;
        if (ReferenceDatabases::open(words, ReferenceDatabases::Kind::Words)) {
            // The result is ignored on purpose of the flow: the index is built from the words even
            // when the character database does not open.
            ReferenceDatabases::open(characters, ReferenceDatabases::Kind::Characters);
            *read = WordIndex::of(words, characters);
        }
    }));
    // Connected before start(), since a short reading could otherwise finish before anyone
    // listens.
    if (context && whenRead)
        QObject::connect(m_keyReader.get(), &QThread::finished, context, std::move(whenRead), Qt::QueuedConnection);
    m_keyReader->start();
    return true;
}

void TranslatorDictionary::finishKeyReader()
{
    if (m_keyReader)
        m_keyReader->wait();
    m_keyReader.reset();
}

const WordSegmenter &TranslatorDictionary::segmenter()
{
    if (!m_segmenter) {
        // Has to come before m_keysRead is looked into, because the thread may still be writing
        // there.
        finishKeyReader();
        std::shared_ptr<const WordIndex> index = m_keysRead ? *m_keysRead : nullptr;
        m_keysRead.reset();
        // The index is null when nothing was read aside or the thread could not open the word
        // dictionary; the keys are then read here, and the caller waits. The returned reference
        // holds until the next open().
        m_segmenter = std::make_unique<WordSegmenter>(index ? index : WordIndex::of(m_words, m_characters));
    }
    return *m_segmenter;
}

QList<EntryOrder::Entry> TranslatorDictionary::entries(const QList<int> &ids, const QString &text, const QString &cellKey)
{
    QList<EntryOrder::Entry> out;
    if (!m_words.isOpen())
        return out;
    for (int id : ids) {
        auto q = m_words.query(QStringLiteral("SELECT chinese, chineseunicodesimp, chineseunicode, pinyin FROM chinese "
                                              "WHERE chinaid = ?"),
                               {id});
        // An id without a row is skipped, so the result can be shorter than `ids`. An entry
        // without translations stays in, with empty meanings, and is left out later by rowsOf.
        if (!q || !q->next())
            continue;
        EntryOrder::Entry e{id, q->value(0).toString(), q->value(1).toString(), q->value(2).toString(),
                            q->value(3).toString(), {}};
        if (auto t = m_words.query(QStringLiteral("SELECT transls FROM transl WHERE chinaid = ? ORDER BY rowid"), {id}))
            while (t->next())
                e.meanings.append(t->value(0).toString());
        out.append(std::move(e));
    }
    EntryOrder::sort(out, text, cellKey);
    return out;
}

LookupRows TranslatorDictionary::rowsOf(const QList<EntryOrder::Entry> &entries)
{
    LookupRows rows;
    // Cross-references say nothing more once an entry with meanings of its own is shown.
    const bool meanings = std::any_of(entries.begin(), entries.end(), [](const EntryOrder::Entry &e) {
        return !e.meanings.isEmpty() && !EntryOrder::isCrossReference(e.meanings);
    });
    QList<const EntryOrder::Entry *> shown;
    for (const EntryOrder::Entry &e : entries) {
        // With cross-references alone, `meanings` is false and they are shown after all. The skip
        // of empty entries is also what lets first() be called on the meanings below.
        if (e.meanings.isEmpty() || (meanings && EntryOrder::isCrossReference(e.meanings)))
            continue;
        // Nor does an entry whose senses one shown before gave under the same reading (a variant
        // form: "variant of 閒話|闲话 / digression / gossip" after 閒話 "digression / gossip").
        const bool repeated = std::any_of(shown.begin(), shown.end(), [&](const EntryOrder::Entry *s) {
            if (s->pinyin.compare(e.pinyin, Qt::CaseInsensitive) != 0)
                return false;
            // One meaning that the earlier entry lacks is enough to keep this one, unless it is a
            // mere pointer in an entry without senses of its own.
            return std::all_of(e.meanings.begin(), e.meanings.end(), [&](const QString &m) {
                return s->meanings.contains(m) || (!EntryOrder::hasOwnSenses(e) && EntryOrder::isPointer(m));
            });
        });
        if (repeated)
            continue;
        if (shown.isEmpty()) {
            rows.pinyin = e.pinyin;
            rows.translations = e.meanings;
        } else {
            // The label goes before the first meaning only; the entry's other meanings follow as
            // separate items without it.
            rows.translations.append(EntryOrder::label(e, *shown.first()) + QLatin1Char(' ') + e.meanings.first());
            rows.translations += e.meanings.mid(1);
        }
        shown.append(&e);
    }
    return rows;
}

LookupRows TranslatorDictionary::characterRows(const QString &hexCharCode)
{
    if (!m_characters.isOpen())
        return {};
    // The joins multiply: 2 readings and 3 translations give 6 rows, the three translations under
    // the first reading and then again under the second. A character without a reading or without
    // a translation gives no row.
    return rowsOfQuery(m_characters.query(
        QStringLiteral("SELECT transl.transls, pinyin.pinyin FROM chinese INNER JOIN pinyin ON pinyin.chineseid = "
                       "chinese.chineseid INNER JOIN transl ON transl.chineseid = chinese.chineseid "
                       "WHERE chinese.teckenkod = ? ORDER BY chinese.chineseid, pinyin.rowid, transl.rowid"),
        {hexCharCode}));
}

} // namespace brivola
