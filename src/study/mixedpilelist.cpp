/*
 * Rebuilds the table pilecombinations from rows of other study lists. A build first turns the
 * request into a date condition, a set of piles and a list of sources, then empties the table and
 * copies the matching rows in one transaction. Each copy carries the name of its source list and
 * its row id there, so that a mark given to the copy can be led back to the original row. Every
 * failure on the way shows a message and returns no value, which differs from a successful build
 * of 0 rows.
 */
#include "study/mixedpilelist.h"

#include "common/listkinds.h"
#include "platform/clock.h"
#include "platform/messages.h"
#include "study/studyrows.h"
#include "study/studytexts.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace brivola {

namespace {
// Columns a source must have besides ID. The select in build names them again in this order, and
// the insert relies on it.
const char *const kCopied[] = {"ChineseChars", "Chinese", "Pinyin", "Translations", "Weight",
                               "Category",     "Testdate", "Correct", "Wrong"};
} // namespace

QStringList MixedPileList::sourceLists()
{
    return ListKinds::countedStudyLists(m_db);
}

std::optional<QDate> MixedPileList::parseDate(const QString &text) { return Clock::readDate(text); }

std::optional<int> MixedPileList::build(const MixedPileRequest &request)
{
    // The dates are read before anything changes.
    std::optional<QDate> first, second;
    // Pairs each box's text with the variable it fills; an empty box leaves its date unset, which
    // means no limit on that side.
    for (const auto &[text, out] : {std::pair{request.firstDate, &first}, std::pair{request.secondDate, &second}}) {
        if (text.trimmed().isEmpty())
            continue;
        *out = parseDate(text);
        if (!*out) {
            Messages::show(QString::fromUtf8(studytexts::NotADate).arg(text));
            return std::nullopt;
        }
    }
    QString dateCondition;
    QVariantList dateValues;
    // With both dates given the option is not consulted. Both ends are included, and date() drops
    // a time of day, so a row tested during the last day still matches. A row without a test date
    // fails any comparison and is left out as soon as one date is given.
    if (first && second) {
        dateCondition = QStringLiteral(" and date(Testdate) >= ? and date(Testdate) <= ?");
        dateValues = {Clock::isoDate(*first), Clock::isoDate(*second)};
    } else if (first) {
        // Between with only the first date acts like After.
        dateCondition = request.option == DateOption::Before ? QStringLiteral(" and date(Testdate) <= ?")
                                                             : QStringLiteral(" and date(Testdate) >= ?");
        dateValues = {Clock::isoDate(*first)};
    } else if (second) {
        // Only the second box given: the rows tested on or before it.
        dateCondition = QStringLiteral(" and date(Testdate) <= ?");
        dateValues = {Clock::isoDate(*second)};
    }

    QStringList piles;
    for (int i = 0; i < 5; ++i)
        if (request.piles[i])
            piles << QString::number(i);

    QStringList sources;
    for (const QString &name : sourceLists())
        if (request.selectedLists.isEmpty() || request.selectedLists.contains(name))
            if (!sources.contains(name))
                sources << name;

    auto fail = [&](const QString &why) -> std::optional<int> {
        Messages::show(QString::fromUtf8(studytexts::PileListFailed).arg(why));
        return std::nullopt;
    };
    if (!StudyRows::ensureStudyTables(m_db))
        return fail(m_db.error());
    Transaction tx(m_db);
    if (!tx.active())
        return fail(m_db.error());
    // The old rows go inside the transaction, so they are given up only if the whole copy is
    // committed.
    if (!m_db.exec(QStringLiteral("delete from pilecombinations")))
        return fail(m_db.error());
    int count = 0;
    const QString insert = QStringLiteral(
        "insert into pilecombinations (chinesechars, chinese, pinyin, translations, weight, category, testdate, "
        "correct, wrong, list, listid) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // With no pile ticked every source is skipped, which also keeps an empty "in ()" out of the
    // query; the build then commits an empty list and returns 0.
    for (const QString &source : std::as_const(sources)) {
        // Placeholders of empty categories, names without a table and the mixed list itself are
        // no sources.
        if (piles.isEmpty() || source == QLatin1String("@") || StudyRows::isMixedList(source)
            || !StudyRows::isReadableList(m_db, source))
            continue;
        const QStringList columns = m_db.columns(source);
        bool complete = columns.contains(QStringLiteral("ID"), Qt::CaseInsensitive);
        for (const char *c : kCopied)
            complete = complete && columns.contains(QString::fromLatin1(c), Qt::CaseInsensitive);
        // A table lacking one of the columns is passed over, so that it does not make the select
        // fail and end the build for the other lists.
        if (!complete)
            continue;
        auto q = m_db.query(QStringLiteral("select ID, ChineseChars, Chinese, Pinyin, Translations, Weight, Category, "
                                           "Testdate, Correct, Wrong from ")
                                + quoteIdentifier(source) + QStringLiteral(" where category in (")
                                + piles.join(QLatin1Char(',')) + QLatin1Char(')') + dateCondition,
                            dateValues);
        if (!q)
            return fail(m_db.error());
        while (q->next()) {
            QVariantList values;
            // Column 0 is the row's ID and goes last as listid; columns 1 to 9 fill the first nine
            // placeholders.
            for (int i = 1; i <= 9; ++i)
                values << q->value(i);
            values << source << q->value(0);
            if (!m_db.exec(insert, values))
                return fail(m_db.error());
            ++count;
        }
    }
    if (!tx.commit())
        return fail(m_db.error());
    return count;
}

} // namespace brivola
