#pragma once
// The weighted study order of a list: every row id repeated as often as its Weight, shuffled,
// and walked by a cursor that wraps. Each window keeps its own order for the whole run.

#include "platform/database.h"

#include <QList>
#include <QString>
#include <optional>

namespace brivola {

class RandomSource;

class WeightedOrder {
public:
    // The highest weight one row is counted with.
    static constexpr int MaxWeight = 32767;

    // Sum of the weights of `table`; empty when the table cannot be read. Weights that are
    // empty, negative or not numbers count 0; larger than MaxWeight count MaxWeight.
    static std::optional<qint64> sumWeights(Database &db, const QString &table);
    // Fills the pool with every row id repeated by its weight, in table order. TotalWeight is the
    // number of ids pooled, so the pool and the total always agree. A table that cannot be read
    // leaves an empty pool.
    void buildPool(Database &db, const QString &table);
    // Moves the pool into a shuffled order by drawing positions until a filled one comes up.
    void shuffle(RandomSource &random);
    // Both, as the windows rebuild their order.
    void rebuild(Database &db, const QString &table, RandomSource &random);

    // One step: the id at the cursor (and the cursor moves on), or nothing when the pass is used
    // up, in which case the cursor goes back to 0.
    std::optional<qint64> WeightedStep();

    int TotalWeight() const { return m_total; }
    int OrderCursor() const { return m_cursor; }
    const QList<qint64> &WeightPool() const { return m_pool; }
    const QList<qint64> &ShuffledOrder() const { return m_order; }

private:
    int m_total = 0;
    int m_cursor = 0;
    QList<qint64> m_pool;  // as built; the shuffle marks moved entries in m_taken
    QList<qint64> m_order;
    QList<bool> m_taken;
};

} // namespace brivola
