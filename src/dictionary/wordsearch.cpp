#include "dictionary/wordsearch.h"

#include "dictionary/referenceschema.h"

namespace brivola::WordSearch {

namespace {

const QString EnglishSelect = QStringLiteral(
    "SELECT chinese.chinese, chinese.pinyin, chinese.chinaid FROM chinese "
    "INNER JOIN transl ON chinese.chinaid = transl.chinaid WHERE ");
const QString PinyinSelect = QStringLiteral("SELECT chinese, pinyin, chinaid FROM chinese WHERE ");

std::optional<QList<WordRow>> run(Database &words, const QString &sql, const QString &value)
{
    std::optional<QSqlQuery> q = words.query(sql, {value});
    if (!q)
        return std::nullopt;
    QList<WordRow> rows;
    while (q->next())
        rows.append({q->value(0).toString(), q->value(1).toString(), q->value(2).toLongLong()});
    return rows;
}

// The substring index answers a plain "%text%" (no escape clause reaches it): text without LIKE
// wildcards, long enough to hold a trigram, in a dictionary built with the index.
bool indexServes(Database &words, const QString &index, const QString &text)
{
    if (text.size() < ReferenceSchema::SearchIndexMinimumLength || text.contains(QLatin1Char('%'))
        || text.contains(QLatin1Char('_')) || text.contains(QLatin1Char('\\')))
        return false;
    return words.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?"), {index})
               .toInt()
           > 0;
}

QString plainPattern(const QString &text) { return QLatin1Char('%') + text + QLatin1Char('%'); }

} // namespace

QString containsPattern(const QString &text)
{
    QString escaped;
    escaped.reserve(text.size() + 2);
    for (QChar c : text) {
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\'))
            escaped += QLatin1Char('\\');
        escaped += c;
    }
    return QLatin1Char('%') + escaped + QLatin1Char('%');
}

std::optional<QList<WordRow>> english(Database &words, const QString &text, bool exact)
{
    if (exact)
        return run(words, EnglishSelect + QStringLiteral("transl.transls = ?"), text.trimmed());
    if (indexServes(words, QStringLiteral("transl_search"), text))
        return run(words,
                   EnglishSelect
                       + QStringLiteral("transl.rowid IN (SELECT rowid FROM transl_search WHERE transls LIKE ?) "
                                        "ORDER BY transl.rowid"),
                   plainPattern(text));
    return englishScan(words, text);
}

std::optional<QList<WordRow>> pinyin(Database &words, const QString &text, bool exact)
{
    if (exact)
        return run(words, PinyinSelect + QStringLiteral("pinyin = ?"), text.trimmed());
    if (!indexServes(words, QStringLiteral("pinyin_search"), text))
        return pinyinScan(words, text);
    return run(words,
               PinyinSelect
                   + QStringLiteral("chinaid IN (SELECT rowid FROM pinyin_search WHERE pinyin LIKE ?) ORDER BY chinaid"),
               plainPattern(text));
}

std::optional<QList<WordRow>> englishScan(Database &words, const QString &text)
{
    return run(words, EnglishSelect + QStringLiteral("transl.transls LIKE ? ESCAPE '\\' ORDER BY transl.rowid"),
               containsPattern(text));
}

std::optional<QList<WordRow>> pinyinScan(Database &words, const QString &text)
{
    return run(words, PinyinSelect + QStringLiteral("pinyin LIKE ? ESCAPE '\\' ORDER BY chinaid"), containsPattern(text));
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
