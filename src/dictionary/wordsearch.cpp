#include "dictionary/wordsearch.h"

#include "common/referenceschema.h"

namespace brivola::WordSearch {

namespace {

// A search statement in its pieces.
struct Search {
    QString from;
    QString where;
    QString order;
};

const QString EnglishFrom = QStringLiteral("chinese INNER JOIN transl ON chinese.chinaid = transl.chinaid");

std::optional<QList<WordRow>> run(Database &words, const Search &search, const QVariantList &values)
{
    QString sql = QStringLiteral("SELECT chinese.chinese, chinese.pinyin, chinese.chinaid, chinese.pinyin3 FROM ")
                  + search.from + QStringLiteral(" WHERE ") + search.where;
    if (!search.order.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + search.order;
    std::optional<QSqlQuery> q = words.query(sql, values);
    if (!q)
        return std::nullopt;
    QList<WordRow> rows;
    while (q->next())
        rows.emplaceBack(WordRow{q->value(0).toString(), q->value(1).toString(), q->value(2).toLongLong(), q->value(3).toString()});
    return rows;
}

// The substring index finds the rows whose text holds every trigram of the typed text in a row
// (letter case folded, also beyond ASCII): a few more rows than "contains" may, never fewer.
// The same LIKE as the scan then keeps exactly the scan's rows. Text needs three characters and
// no LIKE wildcard (the index knows no wildcards).
bool indexServes(Database &words, const QString &index, const QString &text)
{
    if (text.toUcs4().size() < ReferenceSchema::SearchIndexMinimumLength || text.contains(QLatin1Char('%'))
        || text.contains(QLatin1Char('_')))
        return false;
    return words.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?"), {index})
               .toInt()
           > 0;
}

// The typed text as one phrase of the index's query language: its first characters only. A row
// that holds the whole text holds them too, and the LIKE after the index keeps exactly the rows
// that hold the whole text; a phrase of every trigram of a long paste ("the the the ...") keeps
// the index busy for minutes.
QString phrase(const QString &text)
{
    constexpr qsizetype Longest = 64;
    QString head = text.left(Longest);
    if (head.size() < text.size() && head.back().isHighSurrogate())
        head.chop(1);
    return QLatin1Char('"') + head.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

} // namespace

QString containsPattern(const QString &text) { return QLatin1Char('%') + text + QLatin1Char('%'); }

std::optional<QList<WordRow>> english(Database &words, const QString &text, bool exact)
{
    // The index of the meanings orders equal meanings by their row.
    if (exact)
        return run(words, {EnglishFrom, QStringLiteral("transl.transls = ?"), QStringLiteral("transl.transls, transl.rowid")},
                   {text.trimmed()});
    if (indexServes(words, QStringLiteral("transl_search"), text))
        return run(words,
                   {QStringLiteral("transl_search INNER JOIN transl ON transl.rowid = transl_search.rowid "
                                   "INNER JOIN chinese ON chinese.chinaid = transl.chinaid"),
                    QStringLiteral("transl_search MATCH ? AND transl.transls LIKE ?"), QStringLiteral("transl_search.rowid")},
                   {phrase(text), containsPattern(text)});
    return englishScan(words, text);
}

std::optional<QList<WordRow>> pinyin(Database &words, const QString &text, bool exact)
{
    // The index of the readings orders equal readings by their entry.
    if (exact)
        return run(words, {QStringLiteral("chinese"), QStringLiteral("chinese.pinyin = ?"),
                           QStringLiteral("chinese.pinyin, chinese.chinaid")},
                   {text.trimmed()});
    if (!indexServes(words, QStringLiteral("pinyin_search"), text))
        return pinyinScan(words, text);
    return run(words,
               {QStringLiteral("pinyin_search INNER JOIN chinese ON chinese.chinaid = pinyin_search.rowid"),
                QStringLiteral("pinyin_search MATCH ? AND chinese.pinyin LIKE ?"), QStringLiteral("pinyin_search.rowid")},
               {phrase(text), containsPattern(text)});
}

std::optional<QList<WordRow>> englishScan(Database &words, const QString &text)
{
    return run(words, {EnglishFrom, QStringLiteral("transl.transls LIKE ?"), QStringLiteral("transl.rowid")},
               {containsPattern(text)});
}

std::optional<QList<WordRow>> pinyinScan(Database &words, const QString &text)
{
    return run(words, {QStringLiteral("chinese"), QStringLiteral("chinese.pinyin LIKE ?"), QStringLiteral("chinese.chinaid")},
               {containsPattern(text)});
}

QStringList meanings(Database &words, qint64 chinaid)
{
    QStringList out;
    std::optional<QSqlQuery> q = words.query(QStringLiteral("SELECT transls FROM transl WHERE chinaid = ?"), {chinaid});
    if (!q)
        return out;
    while (q->next())
        out.append(q->value(0).toString());
    return out;
}

QString idArray(const QList<qint64> &ids)
{
    QString out;
    out.reserve(ids.size() * 7 + 2);
    out += QLatin1Char('[');
    for (qsizetype i = 0; i < ids.size(); ++i) {
        if (i > 0)
            out += QLatin1Char(',');
        out += QString::number(ids[i]);
    }
    out += QLatin1Char(']');
    return out;
}

QHash<qint64, QStringList> meaningsOf(Database &words, const QList<qint64> &chinaids)
{
    QHash<qint64, QStringList> out;
    if (chinaids.isEmpty())
        return out;
    std::optional<QSqlQuery> q = words.query(
        QStringLiteral("SELECT chinaid, transls FROM transl WHERE chinaid IN (SELECT value FROM json_each(?)) "
                       "ORDER BY chinaid, rowid"),
        {idArray(chinaids)});
    if (!q)
        return out;
    while (q->next())
        out[q->value(0).toLongLong()].append(q->value(1).toString());
    return out;
}

} // namespace brivola::WordSearch
