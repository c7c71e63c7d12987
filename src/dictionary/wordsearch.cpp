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
        rows.append({q->value(0).toString(), q->value(1).toString(), q->value(2).toLongLong()});
    return rows;
}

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
    static const QString select = QStringLiteral(
        "SELECT chinese.chinese, chinese.pinyin, chinese.chinaid FROM chinese "
        "INNER JOIN transl ON chinese.chinaid = transl.chinaid WHERE ");
    if (exact)
        return run(words, select + QStringLiteral("transl.transls = ?"), text.trimmed());
    return run(words, select + QStringLiteral("transl.transls LIKE ? ESCAPE '\\'"), containsPattern(text));
}

std::optional<QList<WordRow>> pinyin(Database &words, const QString &text, bool exact)
{
    static const QString select = QStringLiteral("SELECT chinese, pinyin, chinaid FROM chinese WHERE ");
    if (exact)
        return run(words, select + QStringLiteral("pinyin = ?"), text.trimmed());
    return run(words, select + QStringLiteral("pinyin LIKE ? ESCAPE '\\'"), containsPattern(text));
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
