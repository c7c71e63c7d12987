/*
 * Sets the pile or the two counters to 0 in all rows of each list that ListKinds::listsWithPiles
 * names. runAndReport() opens the database, hands it to run() and shows one message from the
 * Result. A list that cannot be changed does not stop the others or make the result a failure; it
 * is only noted in passedOver.
 */
#include "shell/studylistreset.h"

#include "platform/database.h"
#include "platform/messages.h"
#include "common/listkinds.h"
#include "common/worddatabase.h"

namespace brivola::StudyListReset {


Result run(Database &db, Change change)
{
    Result r;
    const QStringList needed = change == Change::Piles ? QStringList{QStringLiteral("Category")}
                                                       : QStringList{QStringLiteral("Wrong"), QStringLiteral("Correct")};
    const QString assignment = change == Change::Piles ? QStringLiteral("Category = 0")
                                                       : QStringLiteral("Wrong = 0, Correct = 0");
    const QStringList lists = ListKinds::listsWithPiles(db);
    Transaction tx(db);
    if (!tx.active()) {
        r.error = db.error();
        return r;
    }
    for (const QString &table : lists) {
        bool usable = isPlainTableName(table) && db.tableExists(table);
        if (usable) {
            const QStringList columns = db.columns(table);
            // Every needed column must be there: a table with Wrong but no Correct is passed over
            // whole.
            for (const QString &c : needed)
                usable = usable && columns.contains(c, Qt::CaseInsensitive);
        }
        if (!usable || !db.exec(QStringLiteral("UPDATE ") + quoteIdentifier(table) + QStringLiteral(" SET ") + assignment)) {
            r.passedOver << table;
            continue;
        }
        r.changed << table;
    }
    if (!tx.commit()) {
        r.error = db.error();
        // Without a commit no reset lasts, so no table may be reported as changed; passedOver
        // keeps its entries.
        r.changed.clear();
        return r;
    }
    r.ok = true;
    return r;
}

Result runAndReport(Change change)
{
    Database db;
    QString error;
    Result r;
    // If opening fails, run() is never called and r.ok keeps its default of false, which leads to
    // the warning below.
    if (!WordDatabase::open(db, &error)) {
        r.error = error;
    } else {
        r = run(db, change);
    }
    if (r.ok)
        Messages::show(QString::fromLatin1(DoneMessage));
    else
        Messages::show(QString::fromLatin1(FailedMessage) + r.error, QString(), MessageButtons::Ok, MessageIcon::Warning);
    return r;
}

} // namespace brivola::StudyListReset
