/*
 * Turns the word on show into one INSERT on a list table. save() drives the work: wordOf()
 * resolves the character codes to the chosen script, fitMeanings() shortens the meanings, and the
 * values are bound to four columns that are first looked up in the table. The checks come before
 * the INSERT and return early, so a refused save changes nothing. An Outcome starts as Failed, and
 * only the last step makes it Saved.
 */
#include "dictionary/studylistsaver.h"

#include "common/charcodelist.h"
#include "common/commontexts.h"

#include <algorithm>
#include <limits>

namespace brivola::StudyListSaver {

namespace {

// Takes decimal text from -32768 to 32767. Codes above 32767 are kept as negative numbers: U+963F
// is 38463, stored as 38463 - 65536 = -27073. Empty or non-numeric text gives nullopt.
std::optional<int> charNumber(const QVariant &value)
{
    bool ok = false;
    const int n = value.toString().trimmed().toInt(&ok);
    if (!ok || n < std::numeric_limits<qint16>::min() || n > std::numeric_limits<qint16>::max())
        return std::nullopt;
    return n;
}

} // namespace

Word wordOf(Database &characters, const QStringList &infoCodes, bool simplified)
{
    CharCodeList list;
    for (const QString &entry : infoCodes) {
        const std::optional<int> code = charNumber(entry);
        if (!code)
            continue;
        std::optional<QSqlQuery> q = characters.query(
            QStringLiteral("SELECT forenklaform, traditionellform, nummer FROM chinese WHERE nummer = ?"), {*code});
        if (!q || !q->next())
            continue;
        // Column 0 is the simplified form and column 1 the traditional one, as ordered in the
        // SELECT.
        const QString form = q->value(simplified ? 0 : 1).toString().trimmed();
        std::optional<int> number = charNumber(q->value(2));
        // A form replaces the number by that of the row holding this form. If no row has it, the
        // number becomes empty and the character is dropped; there is no return to the original.
        // Without a form the character keeps its own number.
        if (!form.isEmpty())
            number = charNumber(characters.scalar(QStringLiteral("SELECT nummer FROM chinese WHERE teckenkod = ?"), {form}));
        if (number)
            list.append(QChar(fromSigned16(*number)));
    }
    return {list.toDecimalText(), list.toText()};
}

QString fitMeanings(const QString &meanings, int limit, bool *cut)
{
    if (cut)
        *cut = meanings.size() > limit;
    if (meanings.size() <= limit)
        return meanings;
    // The last boundary within the limit: after a separator and the blanks that follow it (as
    // many as fit). The
    // windows put " ," or ",  " between meanings; a comma followed by one blank (or by a letter)
    // belongs to a meaning's own text ("family, household", "1,2-benzoquinone").
    qsizetype boundary = 0;
    // With limit 11, "big ,large ,huge" has commas at 4 and 11. The second is out of reach, so the
    // boundary stays 5 and "big ," is kept.
    for (qsizetype i = 0; i < limit; ++i) {
        if (meanings.at(i) != QLatin1Char(','))
            continue;
        qsizetype end = i + 1;
        while (end < meanings.size() && meanings.at(end) == QLatin1Char(' '))
            ++end;
        const bool blankBefore = i > 0 && meanings.at(i - 1) == QLatin1Char(' ');
        const bool separates = blankBefore ? end == i + 1 || end == meanings.size() : end - i > 2 || end == meanings.size();
        // The blanks may run past the limit: "cat,  dog" with limit 5 ends its separator at 6,
        // which is clamped to 5.
        if (separates)
            boundary = std::min(end, qsizetype(limit));
    }
    return meanings.left(boundary > 0 ? boundary : limit);
}

QString fitMeanings(const QStringList &meanings, const QString &after, int limit, bool *cut)
{
    QString kept;
    for (const QString &meaning : meanings) {
        const QString next = meaning + after;
        // Stops at the first meaning that does not fit, even if a later one is shorter, so the
        // order has no gaps.
        if (kept.size() + next.size() > limit) {
            if (cut)
                *cut = true;
            return kept.isEmpty() ? next.left(limit) : kept;
        }
        kept += next;
    }
    if (cut)
        *cut = false;
    return kept;
}

QString Outcome::message(const QString &table) const
{
    switch (status) {
    case Status::NothingToSave:
        return Texts::NothingToSave;
    case Status::NotStudyList:
        return QString::fromUtf8(texts::NotStudyList);
    case Status::Failed:
        return Texts::NotSavedStart + table + QStringLiteral(": ") + error;
    case Status::Saved:
        break;
    }
    return meaningsCut ? Texts::MeaningsCut : QString();
}

Outcome save(Database &wordDatabase, const QString &table, Database &characters, const QStringList &infoCodes,
             bool simplified, const QString &pinyin, const QString &translations)
{
    Outcome out;
    const Word word = wordOf(characters, infoCodes, simplified);
    if (word.codes.isEmpty()) {
        out.status = Outcome::Status::NothingToSave;
        return out;
    }
    if (!wordDatabase.isOpen()) {
        out.error = wordDatabase.error().isEmpty() ? QStringLiteral("the word database cannot be opened.") : wordDatabase.error();
        return out;
    }
    // A table name cannot be bound as a parameter and goes into the SQL text, so it is checked
    // here and quoted below.
    if (!isPlainTableName(table) || !wordDatabase.tableExists(table)) {
        out.error = QStringLiteral("there is no such list.");
        return out;
    }
    const QString meanings = fitMeanings(translations, ColumnLimit, &out.meaningsCut);
    const QStringList present = wordDatabase.columns(table);
    const std::pair<QString, QString> values[] = {
        {QStringLiteral("Chinese"), word.codes},
        {QStringLiteral("Pinyin"), pinyin},
        {QStringLiteral("Translations"), meanings},
        {QStringLiteral("ChineseChars"), word.chars},
    };
    QStringList names;
    QVariantList bound;
    for (const auto &[column, value] : values) {
        if (!present.contains(column, Qt::CaseInsensitive)) {
            out.status = Outcome::Status::NotStudyList;
            return out;
        }
        names.append(quoteIdentifier(column));
        bound.append(value);
    }
    // The four placeholders match the four entries of `values`; a new column needs another one.
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (?, ?, ?, ?)")
                            .arg(quoteIdentifier(table), names.join(QStringLiteral(", ")));
    if (!wordDatabase.exec(sql, bound)) {
        out.error = wordDatabase.error();
        return out;
    }
    out.status = Outcome::Status::Saved;
    return out;
}

} // namespace brivola::StudyListSaver
