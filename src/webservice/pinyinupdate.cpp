/*
 * A run goes through the catalogue's lists and hands each usable one to updateList, which reads
 * the whole table, converts the texts with MarkTones and writes back just the rows that differ.
 * Counts flow back through the shared Outcome, and a failing list is noted by name while the run
 * goes on with the next. When the current list was changed, the listeners are told before the
 * closing message appears.
 */
#include "webservice/pinyinupdate.h"

#include "common/sharedstate.h"
#include "input/pinyintrans.h"
#include "platform/messages.h"
#include "webservice/listfiles.h"
#include "webservice/listfiletexts.h"

#include <QSqlError>
#include <QSqlQuery>

namespace brivola::PinyinUpdate {

using namespace ListFileTexts;

QString MarkTones(const QString &pinyin)
{
    PinyinTransOptions options;
    options.removeNeutralDigit = false;
    options.precomposed = true;
    return PinyinTrans(pinyin, options);
}

namespace {
// Rewrites the pinyin of one list; false when a statement failed (nothing is then changed).
bool updateList(Database &words, const QString &list, int &changed)
{
    Transaction tx(words);
    if (!tx.active())
        return false;
    const QString table = quoteIdentifier(list);
    // Changes are gathered first and written after the block below has ended, so the SELECT is
    // finished before the first UPDATE touches the same table.
    QList<QPair<QVariant, QString>> updates;
    {
        auto rows = words.query(QStringLiteral("SELECT ID, Pinyin FROM ") + table);
        if (!rows)
            return false;
        while (rows->next()) {
            const QString pinyin = rows->value(1).toString();
            const QString marked = MarkTones(pinyin);
            // Rows already marked compare equal and are not written, so a second run over the same
            // list changes 0 rows.
            if (marked != pinyin)
                updates.append({rows->value(0), marked});
        }
    }
    QSqlQuery update(words.handle());
    if (!update.prepare(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET Pinyin = ? WHERE ID = ?")))
        return false;
    for (const auto &u : updates) {
        update.bindValue(0, u.second);
        update.bindValue(1, u.first);
        if (!update.exec())
            return false;
    }
    if (!tx.commit())
        return false;
    // Counted after the commit, so a list that fails halfway adds nothing to the total.
    changed += int(updates.size());
    return true;
}
} // namespace

Outcome run(Database &words)
{
    Outcome outcome;
    const auto lists = ListFiles::lists(words);
    if (!lists) {
        Messages::show(QString::fromLatin1(CatalogueUnreadable).arg(words.error()));
        return outcome;
    }
    outcome.catalogueRead = true;
    bool currentChanged = false;
    for (const QString &list : *lists) {
        // The "@" row of an empty category and lists without pinyin have nothing to update.
        if (!words.tableExists(list))
            continue;
        const QStringList columns = words.columns(list);
        if (!columns.contains(QStringLiteral("ID"), Qt::CaseInsensitive)
            || !columns.contains(QStringLiteral("Pinyin"), Qt::CaseInsensitive))
            continue;
        // The counter runs across lists, so its earlier value shows whether this list changed: 12
        // before and 12 after means no change signal.
        const int before = outcome.rowsChanged;
        if (!updateList(words, list, outcome.rowsChanged))
            outcome.failedLists << list;
        else if (outcome.rowsChanged > before && list.compare(shared().CurrentList, Qt::CaseInsensitive) == 0)
            currentChanged = true;
    }
    // The main window (and every window following the current list) shows the marks at once.
    if (currentChanged)
        SharedState::currentListChanged();
    if (outcome.failedLists.isEmpty())
        Messages::show(QLatin1String(PinyinUpdateDone));
    else
        Messages::show(QString::fromLatin1(ListsNotUpdated).arg(outcome.failedLists.join(QStringLiteral(", "))));
    return outcome;
}

} // namespace brivola::PinyinUpdate
