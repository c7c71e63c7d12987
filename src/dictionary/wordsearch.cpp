#include "dictionary/wordsearch.h"

#include "dictionary/referenceschema.h"

namespace brivola::WordSearch {

namespace {

// A search statement in its pieces, so that it can also be read joined with every meaning of
// the rows it finds. `row` names what tells two found rows apart (an entry is found once per
// matching meaning in the English searches).
struct Search {
    QString from;
    QString where;
    QString order;
    QString row;
};

const QString EnglishFrom = QStringLiteral("chinese INNER JOIN transl ON chinese.chinaid = transl.chinaid");
const QString Columns = QStringLiteral("chinese.chinese, chinese.pinyin, chinese.chinaid, chinese.pinyin3");

std::optional<QList<WordRow>> run(Database &words, const Search &search, const QVariantList &values,
                                  QHash<qint64, QStringList> *meanings)
{
    QString sql = QStringLiteral("SELECT ") + Columns;
    if (meanings)
        sql += QStringLiteral(", ") + search.row + QStringLiteral(", meaning.transls");
    sql += QStringLiteral(" FROM ") + search.from;
    if (meanings)
        sql += QStringLiteral(" LEFT JOIN transl AS meaning ON meaning.chinaid = chinese.chinaid");
    sql += QStringLiteral(" WHERE ") + search.where;
    if (meanings)
        sql += QStringLiteral(" ORDER BY ") + search.order + QStringLiteral(", meaning.rowid");
    else if (!search.order.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + search.order;
    std::optional<QSqlQuery> q = words.query(sql, values);
    if (!q)
        return std::nullopt;
    QList<WordRow> rows;
    qint64 lastRow = 0;
    QStringList *collecting = nullptr;
    while (q->next()) {
        const qint64 chinaid = q->value(2).toLongLong();
        // Joined with the meanings, a found row comes once per meaning of its entry.
        const qint64 row = meanings ? q->value(4).toLongLong() : 0;
        if (!meanings || rows.isEmpty() || row != lastRow) {
            rows.append({q->value(0).toString(), q->value(1).toString(), chinaid, q->value(3).toString()});
            lastRow = row;
            // An entry found again (through another of its meanings) has its meanings already.
            collecting = meanings && !meanings->contains(chinaid) ? &(*meanings)[chinaid] : nullptr;
        }
        if (collecting && !q->isNull(5))
            collecting->append(q->value(5).toString());
    }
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

std::optional<QList<WordRow>> english(Database &words, const QString &text, bool exact, QHash<qint64, QStringList> *meanings)
{
    // The index of the meanings orders equal meanings by their row.
    if (exact)
        return run(words, {EnglishFrom, QStringLiteral("transl.transls = ?"), QStringLiteral("transl.transls, transl.rowid"),
                           QStringLiteral("transl.rowid")},
                   {text.trimmed()}, meanings);
    if (indexServes(words, QStringLiteral("transl_search"), text))
        return run(words,
                   {QStringLiteral("transl_search INNER JOIN transl ON transl.rowid = transl_search.rowid "
                                   "INNER JOIN chinese ON chinese.chinaid = transl.chinaid"),
                    QStringLiteral("transl_search MATCH ? AND transl.transls LIKE ?"), QStringLiteral("transl_search.rowid"),
                    QStringLiteral("transl.rowid")},
                   {phrase(text), containsPattern(text)}, meanings);
    return englishScan(words, text, meanings);
}

std::optional<QList<WordRow>> pinyin(Database &words, const QString &text, bool exact, QHash<qint64, QStringList> *meanings)
{
    // The index of the readings orders equal readings by their entry.
    if (exact)
        return run(words, {QStringLiteral("chinese"), QStringLiteral("chinese.pinyin = ?"),
                           QStringLiteral("chinese.pinyin, chinese.chinaid"), QStringLiteral("chinese.chinaid")},
                   {text.trimmed()}, meanings);
    if (!indexServes(words, QStringLiteral("pinyin_search"), text))
        return pinyinScan(words, text, meanings);
    return run(words,
               {QStringLiteral("pinyin_search INNER JOIN chinese ON chinese.chinaid = pinyin_search.rowid"),
                QStringLiteral("pinyin_search MATCH ? AND chinese.pinyin LIKE ?"), QStringLiteral("pinyin_search.rowid"),
                QStringLiteral("chinese.chinaid")},
               {phrase(text), containsPattern(text)}, meanings);
}

std::optional<QList<WordRow>> englishScan(Database &words, const QString &text, QHash<qint64, QStringList> *meanings)
{
    return run(words, {EnglishFrom, QStringLiteral("transl.transls LIKE ?"), QStringLiteral("transl.rowid"), QStringLiteral("transl.rowid")},
               {containsPattern(text)}, meanings);
}

std::optional<QList<WordRow>> pinyinScan(Database &words, const QString &text, QHash<qint64, QStringList> *meanings)
{
    return run(words, {QStringLiteral("chinese"), QStringLiteral("chinese.pinyin LIKE ?"), QStringLiteral("chinese.chinaid"),
                       QStringLiteral("chinese.chinaid")},
               {containsPattern(text)}, meanings);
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
