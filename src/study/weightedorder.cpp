/*
 * Turns a list's Weight column into a shuffled study order. rebuild fills m_pool from the table,
 * shuffle draws pool positions into m_order, and WeightedStep walks that order with m_cursor. The
 * cursor survives a rebuild, so each step checks it against the order's present size.
 */
#include "study/weightedorder.h"

#include "platform/randomsource.h"
#include "study/studyrows.h"

#include <QSqlQuery>
#include <algorithm>

namespace brivola {

namespace {
int clampedWeight(const QVariant &value)
{
    bool ok = false;
    // Reading 64 bits before clamping keeps the cast to int in range: 40000 becomes 32767, while
    // "abc" and -3 become 0.
    const qlonglong w = value.toString().trimmed().toLongLong(&ok);
    if (!ok || w < 0)
        return 0;
    return static_cast<int>(std::min<qlonglong>(w, WeightedOrder::MaxWeight));
}

// The pool never grows beyond what a signed 32-bit count can address.
constexpr qint64 kMaxPool = 0x7fffffff;
} // namespace

std::optional<qint64> WeightedOrder::sumWeights(Database &db, const QString &table)
{
    if (!StudyRows::isReadableList(db, table))
        return std::nullopt;
    auto q = db.query(QStringLiteral("select Weight from ") + quoteIdentifier(table));
    if (!q)
        return std::nullopt;
    qint64 sum = 0;
    while (q->next())
        sum += clampedWeight(q->value(0));
    return sum;
}

void WeightedOrder::buildPool(Database &db, const QString &table)
{
    // Emptied before the readability check, so a failed read cannot leave ids of an earlier list
    // behind.
    m_pool.clear();
    m_order.clear();
    m_taken.clear();
    m_total = 0;
    if (!StudyRows::isReadableList(db, table))
        return;
    auto q = db.query(QStringLiteral("select ID, Weight from ") + quoteIdentifier(table));
    if (!q)
        return;
    while (q->next()) {
        const qint64 id = q->value(0).toLongLong();
        const int weight = clampedWeight(q->value(1));
        // Weights 2, 0 and 1 for ids 5, 6 and 7 pool as 5, 5, 7; weight 0 drops the row.
        for (int i = 0; i < weight && m_pool.size() < kMaxPool; ++i)
            m_pool.append(id);
    }
    m_total = static_cast<int>(m_pool.size());
}

void WeightedOrder::shuffle(RandomSource &random)
{
    m_order.clear();
    m_taken = QList<bool>(m_pool.size(), false);
    // Positions already moved are marked taken, so an id of 0 is carried like any other.
    for (int i = 0; i < m_total; ++i) {
        const int p = StudyRows::drawFreeSlot(random, m_total, [this](int slot) { return !m_taken.at(slot); });
        if (p < 0)
            break;
        m_order.append(m_pool.at(p));
        m_taken[p] = true;
    }
}

void WeightedOrder::rebuild(Database &db, const QString &table, RandomSource &random)
{
    buildPool(db, table);
    shuffle(random);
}

std::optional<qint64> WeightedOrder::WeightedStep()
{
    // With three ids the fourth call returns nothing and rewinds; the fifth repeats the first id
    // unless the order was rebuilt.
    if (m_cursor > m_total - 1 || m_cursor >= m_order.size()) {
        m_cursor = 0;
        return std::nullopt;
    }
    return m_order.at(m_cursor++);
}

} // namespace brivola
