/*
 * Turns a character's decimal code text into display strings by querying the character database.
 * Both the label and the detail lookups first pass the text through one range check, and a text
 * that fails it gives empty results without a query. Details are then gathered from side tables
 * joined to the main character table, plus one direct query for radical and strokes. Nothing is
 * kept between calls except the fixed captions.
 */
#include "dictionary/characterinfo.h"

#include "common/charcodelist.h"

#include <limits>

namespace brivola::CharacterInfo {

namespace {

QString charOfNumber(int number) { return QString(QChar(fromSigned16(number))); }

// Appends every value of the first column, each followed by ",".
void appendValues(Database &characters, const QString &sql, int number, QString &target)
{
    // A failed query leaves the target as it was, so one failing table does not stop the other
    // rows from being filled.
    std::optional<QSqlQuery> q = characters.query(sql, {number});
    if (!q)
        return;
    // An empty value still adds its comma.
    while (q->next())
        target += q->value(0).toString() + QLatin1Char(',');
}

// The values of a side table for the character with a given `nummer`.
QString sideTableQuery(const char *table, const char *column)
{
    // The names are quoted because one table and its column are called "on", an SQL keyword.
    return QStringLiteral("SELECT %1.%2 FROM %1 INNER JOIN chinese ON %1.chineseid = chinese.chineseid "
                          "WHERE chinese.nummer = ?")
        .arg(quoteIdentifier(QString::fromLatin1(table)), quoteIdentifier(QString::fromLatin1(column)));
}

} // namespace

const std::array<QString, RowCount> &captions()
{
    // The order must follow Row, since callers pair the two by index.
    static const std::array<QString, RowCount> texts = {
        QStringLiteral("Translation"), QStringLiteral("Pinyin"),       QStringLiteral("Radical Nr"),
        QStringLiteral("Strokes(trad) exl. radical"), QStringLiteral("Strokes(trad)"),
        QStringLiteral("Korean"),      QStringLiteral("Japanese on"),  QStringLiteral("Japanese kun"),
        QStringLiteral("Cantonese"),   QStringLiteral("Tang"),
    };
    return texts;
}

std::optional<int> codeNumber(const QString &code)
{
    bool ok = false;
    const int n = code.trimmed().toInt(&ok);
    // The range is signed: "-5" passes, while "40000" is refused although it would fit in 16
    // unsigned bits.
    if (!ok || n < std::numeric_limits<qint16>::min() || n > std::numeric_limits<qint16>::max())
        return std::nullopt;
    return n;
}

QString labelText(Database &characters, const QString &code, bool simplified)
{
    const std::optional<int> number = codeNumber(code);
    if (!number)
        return {};
    if (simplified) {
        const QString form =
            characters.scalar(QStringLiteral("SELECT forenklaform FROM chinese WHERE nummer = ?"), {*number}).toString();
        // A simplified form that does not parse falls through to the character itself.
        if (std::optional<char16_t> unit = CharCode::parseCode(form.trimmed()))
            return QString(QChar(*unit));
    }
    return charOfNumber(*number);
}

QStringList labelTexts(Database &characters, const QStringList &codes, bool simplified)
{
    QStringList texts;
    for (const QString &code : codes)
        texts.append(labelText(characters, code, simplified));
    return texts;
}

Details details(Database &characters, const QString &code)
{
    Details rows;
    const std::optional<int> number = codeNumber(code);
    if (!number)
        return rows;
    appendValues(characters, sideTableQuery("transl", "transls"), *number, rows[Translation]);
    appendValues(characters, sideTableQuery("pinyin", "pinyin"), *number, rows[Pinyin]);
    if (std::optional<QSqlQuery> q = characters.query(
            QStringLiteral("SELECT kinesisktradikal, summa FROM chinese WHERE nummer = ?"), {*number});
        q && q->next()) {
        const QString radical = q->value(0).toString();
        // Radical numbers run to 214, so the full stop may stand after three digits.
        const qsizetype dot = radical.indexOf(QLatin1Char('.'));
        // "85.12" gives "85," and "12,". Without a dot, or with one in first place, both rows stay
        // empty, but the total is still filled.
        if (dot > 0) {
            rows[RadicalNumber] = radical.left(dot) + QLatin1Char(',');
            rows[StrokesBesideRadical] = radical.mid(dot + 1) + QLatin1Char(',');
        }
        rows[TotalStrokes] = q->value(1).toString() + QLatin1Char(',');
    }
    // Each of these tables names its value column after itself, so one name serves as both
    // arguments.
    const std::pair<Row, const char *> readings[] = {
        {Korean, "korean"}, {JapaneseOn, "on"}, {JapaneseKun, "kun"}, {Cantonese, "cantonese"}, {Tang, "tang"}};
    for (const auto &[row, table] : readings)
        appendValues(characters, sideTableQuery(table, table), *number, rows[row]);
    return rows;
}

} // namespace brivola::CharacterInfo
