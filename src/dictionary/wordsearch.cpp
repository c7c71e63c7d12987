#include "dictionary/wordsearch.h"

namespace brivola::WordSearch {

namespace {

std::optional<QList<WordRow>> run(Database &words, const QString &sql, const QString &value)
{
    std::optional<QSqlQuery> q = words.query(sql, {value});
    if (!q)
        return std::nullopt;
    QList<WordRow> rows;
    while (q->next())
        rows.append({q->value(0).toString(), q->value(1).toString(), q->value(2).toLongLong(), q->value(3).toString()});
    return rows;
}

} // namespace

QString containsPattern(const QString &text)
{
    return QLatin1Char('%') + text + QLatin1Char('%');
}

std::optional<QList<WordRow>> english(Database &words, const QString &text, bool exact)
{
    static const QString select = QStringLiteral(
        "SELECT chinese.chinese, chinese.pinyin, chinese.chinaid, chinese.pinyin3 FROM chinese "
        "INNER JOIN transl ON chinese.chinaid = transl.chinaid WHERE ");
    if (exact)
        return run(words, select + QStringLiteral("transl.transls = ?"), text.trimmed());
    return run(words, select + QStringLiteral("transl.transls LIKE ?"), containsPattern(text));
}

std::optional<QList<WordRow>> pinyin(Database &words, const QString &text, bool exact)
{
    static const QString select = QStringLiteral("SELECT chinese, pinyin, chinaid, pinyin3 FROM chinese WHERE ");
    if (exact)
        return run(words, select + QStringLiteral("pinyin = ?"), text.trimmed());
    return run(words, select + QStringLiteral("pinyin LIKE ?"), containsPattern(text));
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

} // namespace brivola::WordSearch
