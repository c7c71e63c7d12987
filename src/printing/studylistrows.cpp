/*
 * Reads one whole study list from the word database into memory. readStudyListRows opens its own
 * Database for the call and goes from file to table to query, stopping at the first step that
 * fails with an empty result and a reason.
 */
#include "printing/studylistrows.h"

#include "common/worddatabase.h"
#include "platform/database.h"

#include <QFileInfo>
#include <QSqlRecord>

namespace brivola {

namespace {
bool fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}
} // namespace

std::optional<QList<ListRow>> readStudyListRows(const QString &listName, QString *error)
{
    Database db;
    if (!QFileInfo::exists(WordDatabase::path())) {
        fail(error, QStringLiteral("the word database %1 is missing").arg(WordDatabase::path()));
        return std::nullopt;
    }
    if (!db.open(WordDatabase::path())) {
        fail(error, db.error());
        return std::nullopt;
    }
    // A table name cannot be bound as a query value, so it goes into the SQL text quoted, and only
    // after a table of that name was found.
    if (listName.isEmpty() || !db.tableExists(listName)) {
        fail(error, QStringLiteral("there is no list of that name"));
        return std::nullopt;
    }
    auto q = db.query(QStringLiteral("SELECT * FROM ") + quoteIdentifier(listName));
    if (!q) {
        fail(error, db.error());
        return std::nullopt;
    }
    const QSqlRecord record = q->record();
    const int chinese = record.indexOf(QStringLiteral("Chinese"));
    const int pinyin = record.indexOf(QStringLiteral("Pinyin"));
    const int translations = record.indexOf(QStringLiteral("Translations"));
    QList<ListRow> rows;
    while (q->next()) {
        ListRow row;
        // indexOf gives -1 for a column the table lacks, and the field then stays a Null QVariant.
        if (chinese >= 0) row.chinese = q->value(chinese);
        if (pinyin >= 0) row.pinyin = q->value(pinyin);
        if (translations >= 0) row.translations = q->value(translations);
        rows.append(row);
    }
    return rows;
}

} // namespace brivola
