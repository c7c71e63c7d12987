/*
 * Turns the study lists into the text lines of a statistics report. The chosen lists are walked
 * once, adding their words to five pile counters and the character codes of piles 1 and 2 to the
 * scratch table countnr. That table does the work of a set: a code met in several words or lists
 * is to count once, so the number of known characters is read from it only after the last list.
 * The table is emptied before and after each run, since leftover rows would raise the next count.
 */
#include "study/liststatistics.h"

#include "common/listkinds.h"
#include "study/studyrows.h"
#include "study/studytexts.h"

#include <QSqlQuery>
#include <array>

namespace brivola {

QStringList ListStatistics::offeredLists()
{
    return ListKinds::countedStudyLists(m_db);
}

QStringList ListStatistics::CalculateStats(const QStringList &selection)
{
    using namespace studytexts;
    QStringList lines;
    std::array<qint64, 5> piles{};
    StudyRows::ensureStudyTables(m_db);
    // A run starts and ends with an empty scratch table, also after an earlier run was cut short.
    m_db.exec(QStringLiteral("delete from countnr"));

    QStringList chosen;
    for (const QString &list : offeredLists())
        if (selection.isEmpty() || selection.contains(list, Qt::CaseInsensitive))
            chosen << list;
    // Counts the chosen names, including those the loop below passes over as unreadable.
    lines << QString::fromUtf8(StatLists) + QString::number(chosen.size());

    Transaction tx(m_db);
    for (const QString &list : std::as_const(chosen)) {
        if (!StudyRows::isReadableList(m_db, list))
            continue;
        const QString table = quoteIdentifier(list);
        if (auto q = m_db.query(QStringLiteral("select category, count(*) from ") + table
                                + QStringLiteral(" group by category order by category"))) {
            while (q->next()) {
                // Words without a category enter neither a pile nor the total, which is summed
                // from the five piles.
                if (q->value(0).isNull())
                    continue;
                bool ok = false;
                const int pile = q->value(0).toString().toInt(&ok);
                if (ok && pile >= 0 && pile <= 4)
                    piles[pile] += q->value(1).toLongLong();
            }
        }
        if (auto q = m_db.query(QStringLiteral("select Chinese from ") + table
                                + QStringLiteral(" where category = 1 or category = 2"))) {
            while (q->next()) {
                const QStringList pieces = q->value(0).toString().split(QLatin1Char(':'));
                // Each code ends with a colon, so the split leaves an empty last piece that the
                // loop stops short of: "4F60:597D:" gives "4F60", "597D" and "", and the first two
                // are stored.
                for (int i = 0; i + 1 < pieces.size(); ++i) {
                    const QString code = pieces.at(i).trimmed();
                    if (code.size() > 1)
                        m_db.exec(QStringLiteral("insert or ignore into countnr (countcode) values (?)"), {code});
                }
            }
        }
    }

    const qint64 total = piles[0] + piles[1] + piles[2] + piles[3] + piles[4];
    lines << QString() << QString::fromUtf8(StatWords) + QString::number(total);
    for (int i = 0; i < 5; ++i)
        lines << QString() << QString::fromUtf8(StatPileBefore) + QString::number(i) + QString::fromUtf8(StatPileAfter)
                                  + QString::number(piles[i]);
    lines << QString();
    const QVariant known = m_db.scalar(QStringLiteral("select count(*) from countnr"));
    if (known.isValid())
        lines << QString::fromUtf8(StatKnown) + QString::number(known.toLongLong());
    // The count has to be read before this delete.
    m_db.exec(QStringLiteral("delete from countnr"));
    tx.commit();
    return lines;
}

} // namespace brivola
