/*
 * Reads the catalogue's list names and the rows of one list. readRows() empties `rows` first, so a
 * refused list leaves none of the earlier rows behind.
 */
#include "sound/soundlist.h"

#include "common/listkinds.h"
#include "sound/soundtexts.h"

namespace brivola::SoundList {

QStringList tables(Database &words)
{
    return ListKinds::catalogueLists(words);
}

bool readRows(Database &words, const QString &table, QList<SoundRow> &rows, QString *error)
{
    rows.clear();
    const QString refused = QString::fromLatin1(soundtexts::ListNotReadable).arg(table);
    if (!isPlainTableName(table) || !words.tableExists(table)) {
        if (error)
            *error = refused;
        return false;
    }
    // A table name cannot be bound as a parameter, so it goes into the statement text, after the
    // checks above.
    auto q = words.query(QStringLiteral("SELECT Chinese, Translations FROM %1 ORDER BY rowid").arg(quoteIdentifier(table)));
    if (!q) {
        if (error)
            *error = refused;
        return false;
    }
    while (q->next())
        rows.append({q->value(0).toString(), q->value(1).toString()});
    return true;
}

} // namespace brivola::SoundList
