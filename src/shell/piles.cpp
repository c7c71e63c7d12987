/*
 * Counts the words of a list by pile, turns the counts into bar widths and labels, and moves words
 * not tested lately to weaker piles. For display, count() or noList() supplies a PileCounts that
 * bars() scales. Ageing is separate: ageAtStart() checks the settings and age() updates the
 * tables. The pile number is the index throughout, into the texts, the counts and the bars alike.
 */
#include "shell/piles.h"

#include "common/listkinds.h"
#include "platform/clock.h"

#include <QSqlQuery>

namespace brivola {

namespace {
struct PileText {
    const char *text;
    const char *frameText;
    ColorRef color;
};
// The position in this array is the pile number stored in Category, so the rows must not be
// reordered; the order on screen is DisplayOrder's business.
const PileText kPiles[5] = {
    {"Unmarked(neutral) words/characters", "Unmarked(neutral) words/characters", 0x00FFFFD0},
    {"Well known words/characters", "Well known words/characters", 0x00FFFF00},
    {"Known words/characters", "Known  words/characters", 0x0000FF00},
    {"Almost unknown words/characters", "Almost unknown words/characters", 0x004080FF},
    {"Unknown words/characters", "Unknown words/characters", 0x00800080},
};
bool validPile(int pile) { return pile >= 0 && pile < 5; }
} // namespace

QString Piles::text(int pile) { return validPile(pile) ? QString::fromLatin1(kPiles[pile].text) : QString(); }
QString Piles::frameText(int pile) { return validPile(pile) ? QString::fromLatin1(kPiles[pile].frameText) : QString(); }
ColorRef Piles::color(int pile) { return validPile(pile) ? kPiles[pile].color : 0; }

std::optional<PileCounts> Piles::count(Database &db, const QString &list)
{
    if (list.isEmpty() || !db.tableExists(list))
        return std::nullopt;
    // A table name cannot be bound as a parameter, so it is quoted into the statement.
    auto q = db.query(QStringLiteral(" Select count(category)as antal,category from ") + quoteIdentifier(list)
                      + QStringLiteral(" group by category order by category"));
    if (!q)
        return std::nullopt;
    // A pile without words yields no group in the result, so all five start at 0 rather than
    // empty.
    PileCounts counts{0, 0, 0, 0, 0};
    while (q->next()) {
        const int antal = q->value(0).toInt();
        const QVariant cat = q->value(1);
        if (cat.isNull() || antal <= 0)
            continue;
        bool ok = false;
        const int pile = cat.toInt(&ok);
        // The comparison as a double keeps fractions out: 2.5 converts to some whole number, which
        // then differs from 2.5, and the group is not counted.
        if (ok && validPile(pile) && cat.toDouble() == pile)
            counts[pile] = antal;
    }
    return counts;
}

PileCounts Piles::noList() { return PileCounts{std::nullopt, std::nullopt, std::nullopt, std::nullopt, 0}; }

// The longest possible bar is TotalWidth, reached when one pile holds every word. Counts of 10,
// 20, 30, 40 and 0 add up to 100, so the scale is 2.5 and the widths are 25, 50, 75, 100 and 0. An
// empty count adds nothing to the total and leaves its brackets blank, "1" over "()", whereas a
// known zero shows "(0)".
std::array<PileBar, 5> Piles::bars(const PileCounts &counts)
{
    int total = 0;
    for (const auto &c : counts)
        total += c.value_or(0);
    const double scale = total > 0 ? double(TotalWidth) / total : 0.0;
    std::array<PileBar, 5> out;
    for (int i = 0; i < 5; ++i) {
        const int c = counts[i].value_or(0);
        out[i].visible = c != 0;
        out[i].width = out[i].visible ? float(scale * c) : 0.0f;
        out[i].label = QString::number(i) + QStringLiteral("\r\n(")
                       + (counts[i] ? QString::number(*counts[i]) : QString()) + QLatin1Char(')');
    }
    return out;
}

int Piles::age(Database &db, const QDate &today, std::optional<int> days1, std::optional<int> days2)
{
    if (!days1 && !days2)
        return 0;
    const QStringList lists = ListKinds::listsWithPiles(db);
    Transaction tx(db);
    if (!tx.active())
        return 0;
    int moved = 0;
    for (const QString &list : lists) {
        if (!db.tableExists(list))
            continue;
        const QString table = quoteIdentifier(list);
        const QStringList columns = db.columns(list);
        if (!columns.contains(QStringLiteral("Category"), Qt::CaseInsensitive)
            || !columns.contains(QStringLiteral("Testdate"), Qt::CaseInsensitive))
            continue;
        // Each statement on its own: one that fails is skipped. Test dates are compared as
        // yyyy-mm-dd text; a row whose test date is no such date (typed in another form in an
        // older list) cannot be placed before or after the cut-off and is left where it is.
        auto run = [&](const QString &sql, const QDate &cutoff) {
            auto q = db.query(sql, {Clock::isoDate(cutoff)});
            if (q)
                moved += q->numRowsAffected();
        };
        // The order matters: with 30 and 90 days, a pile 1 word tested 100 days ago goes to pile 2
        // here and on to pile 3 in the next update. The comparison is strict, so a word tested
        // exactly 30 days ago stays.
        if (days1)
            run(QStringLiteral("update ") + table + QStringLiteral(" set Category = 2 where Category = 1 and Testdate < ? and date(Testdate) is not null"),
                today.addDays(-*days1));
        if (days2)
            run(QStringLiteral("update ") + table
                    + QStringLiteral(" set Category = 3 where Category > 0 and Category < 3 and Testdate < ? "
                                   "and date(Testdate) is not null"),
                today.addDays(-*days2));
    }
    tx.commit();
    return moved;
}

// The switch is inverted: 0 lets the ageing run and any other number stops it. Unlike age(), which
// can work with one day count, this needs both.
int Piles::ageAtStart(Database &db, const QDate &today, std::optional<int> noDowngrade, std::optional<int> days1,
                      std::optional<int> days2)
{
    // Without a readable settings row nothing is aged: unknown days must not count as 0, which
    // would move every word down.
    if (!noDowngrade || *noDowngrade != 0 || !days1 || !days2)
        return 0;
    return age(db, today, days1, days2);
}

} // namespace brivola
