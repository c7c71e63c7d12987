/*
 * Looks characters up by radical or stroke count and turns the rows into text lines for a result
 * box. The two radical searches differ in their WHERE clause and share one loop, which runs
 * further queries per character for reading and meanings. The strokes search has its own loop,
 * because it takes the reading from a join and stops at a line limit. A failed query gives the
 * same empty result as no match.
 */
#include "dictionary/charactersearch.h"

#include "dictionary/dictionaryresults.h"
#include "common/charcodelist.h"

namespace brivola::CharacterSearch {

namespace {

QString charOf(const QVariant &code)
{
    std::optional<char16_t> unit = CharCode::parseCode(code.toString());
    return unit ? QString(QChar(*unit)) : QString();
}

// A reading stored as "MA3" gives " ,ma3 ,". Without a reading the separators are left out too, so
// the meanings follow the character directly.
QString firstReading(Database &characters, qint64 id)
{
    std::optional<QSqlQuery> q = characters.query(QStringLiteral("SELECT pinyin FROM pinyin WHERE chineseid = ?"), {id});
    if (!q || !q->next())
        return QString();
    return QStringLiteral(" ,") + q->value(0).toString().toLower() + QStringLiteral(" ,");
}

QString meanings(Database &characters, qint64 id, const QString &after)
{
    QString out;
    if (std::optional<QSqlQuery> q = characters.query(QStringLiteral("SELECT transls FROM transl WHERE chineseid = ?"), {id})) {
        while (q->next())
            out += q->value(0).toString() + after;
    }
    return out;
}

// The statement must select teckenkod first and chineseid second, since the columns are read by
// position. A code that cannot be parsed still gives a counted line, without its character.
Result radicalLines(Database &characters, const QString &sql, const QVariant &value)
{
    Result r;
    std::optional<QSqlQuery> q = characters.query(sql, {value});
    while (q && q->next()) {
        const qint64 id = q->value(1).toLongLong();
        r.lines += charOf(q->value(0)) + firstReading(characters, id) + meanings(characters, id, QStringLiteral(", "))
                   + QStringLiteral("\r\n");
        ++r.count;
    }
    return r;
}

} // namespace

QString Result::countLine() const
{
    return DictionaryTexts::FoundStart + QString::number(count) + DictionaryTexts::FoundEnd;
}

Result byRadical(Database &characters, const QString &text)
{
    // The typed number is matched as it stands: wildcards in it are plain characters (a radical
    // number has no use for them, and "%" alone would list every character).
    QString pattern;
    for (QChar c : text) {
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\'))
            pattern += QLatin1Char('\\');
        pattern += c;
    }
    // The full stop ends the radical number: "8" becomes "8.%", which finds "8.3" but not "85.5".
    pattern += QStringLiteral(".%");
    return radicalLines(characters,
                        QStringLiteral("SELECT teckenkod, chineseid FROM chinese WHERE kinesisktradikal LIKE ? ESCAPE '\\'"),
                        pattern);
}

Result byRadicalAndStrokes(Database &characters, const QString &text)
{
    return radicalLines(characters, QStringLiteral("SELECT teckenkod, chineseid FROM chinese WHERE kinesisktradikal = ?"),
                        text.trimmed());
}

Result byStrokes(Database &characters, const QString &text)
{
    Result r;
    // The join gives a row per reading, so a character with two readings takes two lines and one
    // without a reading is absent.
    std::optional<QSqlQuery> q = characters.query(
        QStringLiteral("SELECT chinese.teckenkod, chinese.chineseid, pinyin.pinyin FROM chinese "
                       "INNER JOIN pinyin ON chinese.chineseid = pinyin.chineseid WHERE chinese.summa = ?"),
        {leadingNumber(text)});
    while (q && q->next()) {
        const qint64 id = q->value(1).toLongLong();
        r.lines += charOf(q->value(0)) + QStringLiteral(" ,") + q->value(2).toString().toLower() + QStringLiteral(" ,")
                   + meanings(characters, id, QStringLiteral(" ,")) + QStringLiteral("\r\n");
        if (++r.count == StrokesLineLimit) {
            r.complete = false;
            break;
        }
    }
    return r;
}

double leadingNumber(const QString &text)
{
    QString digits;
    bool point = false;
    for (QChar c : text) {
        if (c.isSpace())
            continue;
        // isDigit() also accepts digits of other scripts; the limit of 128 leaves 0 to 9.
        if (c.isDigit() && c.unicode() < 128)
            digits += c;
        else if (c == QLatin1Char('.') && !point) {
            point = true;
            digits += c;
        } else
            break;
    }
    // "1 2" gives 12 and "2.3.4" gives 2.3, as the second point ends the number. A lone "." fails
    // to convert and gives 0.
    return digits.toDouble();
}

} // namespace brivola::CharacterSearch
