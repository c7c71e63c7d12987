/*
 * Reads measure words and their examples from the word database, stores new examples and steps a
 * cursor through a list of known length. Stored Chinese is a list of character codes, which
 * characters() turns into text for both reading functions, while saveExample builds it with
 * joinCodes. An example belongs to a measure word through its `mid` column. The cursor holds only
 * a count and a position, so its user must pair the indexes it returns with the list.
 */
#include "texts/measurewords.h"

#include "common/charcodelist.h"
#include "common/shippedtables.h"
#include "input/wordstore.h"

#include <QSqlRecord>

namespace brivola {

namespace {
QVariant column(const QSqlQuery &q, const char *name)
{
    // An absent column has index -1 and is treated like a Null one, so the callers get an empty
    // string or 0 from the conversion.
    const int i = q.record().indexOf(QLatin1String(name));
    return i < 0 || q.isNull(i) ? QVariant() : q.value(i);
}
const QString ExampleTable = QString::fromLatin1(ShippedTables::Example.name);
} // namespace

namespace MeasureWords {

QString characters(const QString &codeList)
{
    QString text;
    // Codes end with ":", so "20320:22909:" splits into two codes and an empty piece, which
    // SkipEmptyParts drops.
    for (const QString &piece : codeList.split(QLatin1Char(':'), Qt::SkipEmptyParts))
        if (const auto unit = CharCode::parseCode(piece))
            text += QChar(*unit);
    return text;
}

QList<MeasureWord> all(Database &db)
{
    QList<MeasureWord> words;
    auto q = db.query(QStringLiteral("SELECT * FROM %1").arg(quoteIdentifier(QString::fromLatin1(ShippedTables::MeasureWords.name))));
    while (q && q->next()) {
        MeasureWord w;
        w.id = column(*q, "id").toLongLong();
        // Only the first readable character is kept, even when the stored list holds several
        // codes.
        w.character = characters(column(*q, "chinese").toString()).left(1);
        w.pinyin = column(*q, "pinyin").toString();
        w.translations = column(*q, "translations").toString();
        words << w;
    }
    return words;
}

QString exampleLines(Database &db, qint64 id)
{
    QString lines;
    // Ordering by rowid gives the lines a fixed order, which the table alone does not promise.
    auto q = db.query(QStringLiteral("SELECT * FROM %1 WHERE mid = ? ORDER BY rowid").arg(quoteIdentifier(ExampleTable)), {id});
    while (q && q->next())
        lines += characters(column(*q, "word").toString()) + QStringLiteral("\t\t") + column(*q, "pinyin").toString() +
                 QStringLiteral(",\t") + column(*q, "meaning").toString() + QStringLiteral("\r\n");
    return lines;
}

EntrySaveResult saveExample(Database &db, const ExampleToSave &example)
{
    EntrySaveResult result;
    if (example.codes.isEmpty()) {
        result.message = MeasureWordTexts::NoCharacters;
        return result;
    }
    // The checks run before anything is written, and the first that fails decides the message.
    const auto mid = wholeNumber(example.mid);
    if (!mid) {
        result.message = MeasureWordTexts::BadId;
        return result;
    }
    if (!db.tableExists(ExampleTable)) {
        result.message = MeasureWordTexts::NoTable;
        return result;
    }
    result.codeList = joinCodes(example.codes);
    if (!db.exec(QStringLiteral("INSERT INTO %1 (mid, word, pinyin, meaning) VALUES (?, ?, ?, ?)").arg(quoteIdentifier(ExampleTable)),
                 {*mid, result.codeList, example.pinyin, example.meaning})) {
        result.message = MeasureWordTexts::NotSaved + db.failureText();
        return result;
    }
    // Reached only when the insert succeeded, so a failure keeps the codes of the last successful
    // save.
    LastSavedCodes() = result.codeList;
    result.saved = true;
    return result;
}

} // namespace MeasureWords

std::optional<int> MeasureWordCursor::next()
{
    if (m_count == 0)
        return std::nullopt;
    // With three words, repeated calls from the start give 0, 1, 2, 2: the position stops at count
    // - 1, so the result is a valid index.
    if (m_pos < m_count - 1)
        ++m_pos;
    return m_pos;
}

std::optional<int> MeasureWordCursor::previous()
{
    if (m_pos < 0)
        return std::nullopt;
    // The old position is returned and the cursor then drops by one. From 2, the calls give 2, 1,
    // 0 and then nothing, with the cursor resting at -1, from where next() gives 0 again.
    return m_pos--;
}

} // namespace brivola
