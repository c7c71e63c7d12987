/*
 * Changes the study lists of the database: copies words from one list to another, deletes a row
 * and writes back edited cells. Each change first passes usable(), because list names become part
 * of the SQL text. Copies and batches of edits run inside a transaction that is committed only
 * after the last statement has succeeded, and every earlier return leaves it uncommitted. Typed
 * cell values are converted to the form their column stores before they are written.
 */
#include "input/listeditor.h"

#include "common/charcodelist.h"
#include "common/listkinds.h"
#include "platform/clock.h"

#include <algorithm>
#include <optional>

namespace brivola {

QStringList ListEditor::listNames()
{
    return ListKinds::listsOfKind(m_db, ListKind::Study);
}

bool ListEditor::usable(const QString &list)
{
    return isPlainTableName(list) && listNames().contains(list) && m_db.tableExists(list);
}

// Returns the number of rows copied, which may be 0, or -1 on failure. The `where` text goes into
// the statement as it is, so it may hold only fixed SQL and question marks, with the values passed
// separately.
int ListEditor::copy(const QString &from, const QString &to, const QString &where, const QVariantList &values)
{
    if (!usable(from) || !usable(to))
        return -1;
    Transaction tx(m_db);
    if (!tx.active())
        return -1;
    // The date comes first because its question mark stands in the SELECT list, ahead of those in
    // the WHERE part.
    QVariantList bound{Clock::todayIso()};
    bound << values;
    // Category, Correct and Wrong start at 0 and the test date is today, so a copied word does not
    // carry over its results from the source list.
    const bool ok = m_db.exec(
        QStringLiteral("INSERT INTO %1 (Chinese, ChineseChars, Pinyin, Translations, Weight, Category, Testdate, Correct, Wrong) "
                       "SELECT Chinese, ChineseChars, Pinyin, Translations, Weight, 0, ?, 0, 0 FROM %2 %3 ORDER BY ID")
            .arg(quoteIdentifier(to), quoteIdentifier(from), where),
        bound);
    if (!ok)
        return -1;
    // changes() reports the latest INSERT, UPDATE or DELETE of the connection, so it is read
    // before anything else can write.
    const int copied = m_db.scalar(QStringLiteral("SELECT changes()")).toInt();
    return tx.commit() ? copied : -1;
}

int ListEditor::copyWholeList(const QString &from, const QString &to) { return copy(from, to, QString(), {}); }

int ListEditor::copyRows(const QString &from, const QString &to, const QList<qint64> &ids)
{
    // Returns early so that no empty "IN ()" is built. Three ids give "IN (?,?,?)"; an id listed
    // twice is still copied once, and rows are copied in ID order, not in the order of `ids`.
    if (ids.isEmpty())
        return 0;
    QStringList marks;
    QVariantList values;
    for (qint64 id : ids) {
        marks << QStringLiteral("?");
        values << id;
    }
    return copy(from, to, QStringLiteral("WHERE ID IN (%1)").arg(marks.join(QLatin1Char(','))), values);
}

// True means that the statement ran, even when no row had this id.
bool ListEditor::deleteRow(const QString &list, qint64 id)
{
    if (!usable(list))
        return false;
    return m_db.exec(QStringLiteral("DELETE FROM %1 WHERE ID = ?").arg(quoteIdentifier(list)), {id});
}

namespace {

// Declared as a whole number (SQLite's integer affinity).
bool isNumber(const Database::Column &column) { return column.type.contains(QLatin1String("INT"), Qt::CaseInsensitive); }

// What a number column stores for the text typed into its cell: the whole number, an empty
// cell as empty (not the key), and nothing for anything else.
std::optional<QVariant> numberValue(const Database::Column &column, const QVariant &typed)
{
    const QString text = typed.toString().trimmed();
    // Two kinds of empty are kept apart: nullopt rejects the input, while an optional holding a
    // null QVariant stores NULL. " 12 " gives 12 and "1.5" is rejected.
    if (text.isEmpty())
        return column.key ? std::nullopt : std::optional<QVariant>(QVariant());
    bool ok = false;
    const int n = text.toInt(&ok);
    return ok ? std::optional<QVariant>(n) : std::nullopt;
}

bool named(const Database::Column &column, const char *name)
{
    return column.name.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

// The test date is stored as yyyy-mm-dd, which the pile ageing and the mixed pile lists compare
// as dates: a date typed in another form is written in that one, an emptied cell is empty, and
// anything else is no date.
bool isTestDate(const Database::Column &column) { return named(column, "Testdate"); }

std::optional<QVariant> dateValue(const QVariant &typed)
{
    const QString text = typed.toString().trimmed();
    if (text.isEmpty())
        return QVariant();
    if (const auto date = Clock::readDate(text))
        return Clock::isoDate(*date);
    return std::nullopt;
}

} // namespace

// Edits are applied in order, so the later of two edits to one cell wins. The first one that fails
// ends the batch with its message.
EditsResult ListEditor::saveEdits(const QString &list, const QList<CellEdit> &edits)
{
    const auto failed = [](const QString &why) { return EditsResult{false, ListEditorTexts::SaveFailed + why}; };
    if (!usable(list))
        return failed(ListEditorTexts::NotOffered);
    const QList<Database::Column> columns = m_db.columnInfo(list);
    // A list without a Chinese column has no codes to update, and the second UPDATE below would
    // fail on it.
    const bool hasCodes =
        std::any_of(columns.begin(), columns.end(), [](const Database::Column &c) { return named(c, "Chinese"); });
    Transaction tx(m_db);
    if (!tx.active())
        return failed(m_db.error());
    for (const CellEdit &edit : edits) {
        const auto column = std::find_if(columns.begin(), columns.end(), [&](const Database::Column &c) {
            return c.name.compare(edit.column, Qt::CaseInsensitive) == 0;
        });
        if (column == columns.end())
            return failed(ListEditorTexts::UnknownColumn.arg(edit.column));
        QVariant value = edit.value;
        if (isNumber(*column)) {
            const auto number = numberValue(*column, edit.value);
            if (!number)
                return failed(ListEditorTexts::NotANumber.arg(column->name, edit.value.toString()));
            value = *number;
        } else if (isTestDate(*column)) {
            const auto date = dateValue(edit.value);
            if (!date)
                return failed(ListEditorTexts::NotADate.arg(column->name, edit.value.toString()));
            value = *date;
        }
        // The column name comes from the table's own description, not from the edit, so only an
        // existing column gets into the SQL text.
        if (!m_db.exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE ID = ?").arg(quoteIdentifier(list), quoteIdentifier(column->name)),
                       {value, edit.id}))
            return failed(m_db.error());
        // SQLite counts a matched row even when its value stays the same, so 0 means that the row
        // no longer exists. This must be read before the UPDATE of the codes replaces the count.
        if (m_db.scalar(QStringLiteral("SELECT changes()")).toInt() != 1)
            return failed(ListEditorTexts::RowGone.arg(edit.id));
        // Cards, tests and the word entry show a word by its character codes: corrected
        // characters get their codes with them.
        if (hasCodes && named(*column, "ChineseChars")
            && !m_db.exec(QStringLiteral("UPDATE %1 SET Chinese = ? WHERE ID = ?").arg(quoteIdentifier(list)),
                          {CharCode::storedCodes(value.toString()), edit.id}))
            return failed(m_db.error());
    }
    if (!tx.commit())
        return failed(m_db.error());
    return {true, QString()};
}

} // namespace brivola
