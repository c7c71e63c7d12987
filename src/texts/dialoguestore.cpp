/*
 * Writes and reads the rows of a dialogue list, a table whose name comes from the caller. Saving,
 * loading one row and loading all rows first pass through usableList, and only then is the name
 * quoted and put into the SQL text, since a table name cannot be a bound value. A save checks its
 * input, joins the codes into one string and writes inside a transaction. Both loading methods
 * turn records into DialogueRow through rowFrom.
 */
#include "texts/dialoguestore.h"

#include "input/wordstore.h"

#include <QSqlRecord>

namespace brivola {

QString joinCodes(const QStringList &codes)
{
    QString joined;
    for (const QString &c : codes)
        joined += c + QLatin1Char(':');
    return joined;
}

std::optional<int> wholeNumber(const QString &text)
{
    bool ok = false;
    // Blanks are cut first, so " 3 " gives 3; an empty box, "2.5" or a number too large for int
    // leaves ok false and gives nothing.
    const int n = text.trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    return n;
}

bool DialogueStore::usableList(const QString &list)
{
    if (!isPlainTableName(list) || !m_db.tableExists(list))
        return false;
    const QStringList cols = m_db.columns(list);
    // Letter case is ignored here, so a column named "id" satisfies "ID". One absent column is
    // enough to refuse the table, for reading as well as for writing.
    for (const char *need : {"ID", "Chinese", "Pinyin", "Translations", "Person"})
        if (!cols.contains(QLatin1String(need), Qt::CaseInsensitive))
            return false;
    return true;
}

EntrySaveResult DialogueStore::save(const DialogueLineToSave &line)
{
    EntrySaveResult result;
    if (line.codes.isEmpty()) {
        result.message = DialogueTexts::NoCharacters;
        return result;
    }
    const auto person = wholeNumber(line.person);
    if (!person) {
        result.message = DialogueTexts::BadPerson;
        return result;
    }
    if (!usableList(line.list)) {
        result.message = DialogueTexts::NoList;
        return result;
    }
    const QString table = quoteIdentifier(line.list);
    // Filled before the write, so it is also set when the write fails; only `saved` tells whether
    // the row was stored.
    result.codeList = joinCodes(line.codes);
    Transaction tx(m_db);
    bool ok = tx.active();
    // The ok flag chains the steps: after one fails, the later ones are skipped and commit is not
    // reached. Delete and insert share the transaction, so a replacement is committed as a whole.
    if (ok && line.replaceId)
        ok = m_db.exec(QStringLiteral("DELETE FROM %1 WHERE ID = ?").arg(table), {*line.replaceId});
    if (ok)
        ok = m_db.exec(QStringLiteral("INSERT INTO %1 (Chinese, Pinyin, Translations, Person) VALUES (?, ?, ?, ?)").arg(table),
                       {result.codeList, line.pinyin, line.translations, *person});
    if (ok)
        ok = tx.commit();
    if (!ok) {
        result.message = DialogueTexts::NotSaved + m_db.failureText();
        return result;
    }
    // Set only after the commit, so a refused or failed save leaves the previously remembered
    // codes in place.
    LastSavedCodes() = result.codeList;
    result.saved = true;
    return result;
}

namespace {
DialogueRow rowFrom(const QSqlQuery &q)
{
    const QSqlRecord rec = q.record();
    auto value = [&](const char *name) {
        const int i = rec.indexOf(QLatin1String(name));
        // A column that is absent and one that is Null both give an invalid QVariant, which
        // becomes 0 or an empty string in the typed fields, while chinese and person keep the
        // difference between Null and empty.
        return i < 0 || q.isNull(i) ? QVariant() : q.value(i);
    };
    DialogueRow row;
    row.id = value("ID").toLongLong();
    row.chinese = value("Chinese");
    row.pinyin = value("Pinyin").toString();
    row.translations = value("Translations").toString();
    row.person = value("Person");
    return row;
}
} // namespace

std::optional<DialogueRow> DialogueStore::row(const QString &list, qint64 id)
{
    if (!usableList(list))
        return std::nullopt;
    auto q = m_db.query(QStringLiteral("SELECT * FROM %1 WHERE ID = ?").arg(quoteIdentifier(list)), {id});
    if (!q || !q->next())
        return std::nullopt;
    return rowFrom(*q);
}

QList<DialogueRow> DialogueStore::lines(const QString &list)
{
    QList<DialogueRow> rows;
    if (!usableList(list))
        return rows;
    auto q = m_db.query(QStringLiteral("SELECT * FROM %1 ORDER BY ID").arg(quoteIdentifier(list)));
    // A failed query skips the loop, so the caller gets the same empty list as for a table without
    // rows.
    while (q && q->next())
        rows << rowFrom(*q);
    return rows;
}

} // namespace brivola
