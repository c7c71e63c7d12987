/*
 * Checks how the weights of a list's rows become the order in which its ids are drawn. Each test
 * fills tables through the fixture, has rebuild() read one of them, and then compares totals and
 * orders or draws ids with WeightedStep(). An order shows the list of its latest rebuild(), but
 * its cursor carries over from one rebuild to the next.
 */
#include "platform/randomsource.h"
#include "study/weightedorder.h"
#include "study_fixture.h"

#include <algorithm>

using namespace brivola;
using namespace brivola::test;

namespace {
class WeightedOrderTest : public StudyFixture {};

// Works on a copy and keeps duplicates, so a shuffled order is compared by content alone and an id
// of weight 2 must still appear twice.
QList<qint64> sorted(QList<qint64> v)
{
    std::sort(v.begin(), v.end());
    return v;
}
} // namespace

TEST_F(WeightedOrderTest, PoolRepeatsEachIdByItsWeight)
{
    addList(QStringLiteral("Words1"));
    const qint64 a = addRow(QStringLiteral("Words1"), {.chinese = codes(QStringLiteral("你")), .weight = 1});
    const qint64 b = addRow(QStringLiteral("Words1"), {.chinese = codes(QStringLiteral("好")), .weight = 2});
    // Weight 0 keeps this row out of the pool: 1 + 2 + 0 gives the total of 3.
    addRow(QStringLiteral("Words1"), {.chinese = codes(QStringLiteral("吗")), .weight = 0});
    SequenceRandom random({0.9, 0.1, 0.5, 0.0, 0.7});
    WeightedOrder order;
    order.rebuild(db, QStringLiteral("Words1"), random);
    EXPECT_EQ(order.TotalWeight(), 3);
    EXPECT_EQ(order.WeightPool(), (QList<qint64>{a, b, b}));
    EXPECT_EQ(sorted(order.ShuffledOrder()), (QList<qint64>{a, b, b}));
    // One pass shows three cards, then one step only resets the cursor, then the same order again.
    QList<qint64> pass;
    for (int i = 0; i < 3; ++i)
        pass << *order.WeightedStep();
    EXPECT_EQ(pass, order.ShuffledOrder());
    EXPECT_FALSE(order.WeightedStep().has_value());
    EXPECT_EQ(order.OrderCursor(), 0);
    EXPECT_EQ(*order.WeightedStep(), order.ShuffledOrder().first());
}

TEST_F(WeightedOrderTest, BadWeightsAreClampedAndTheTotalMatchesThePool)
{
    addList(QStringLiteral("Odd"));
    const qint64 a = addRow(QStringLiteral("Odd"), {.weight = -3});
    const qint64 b = addRow(QStringLiteral("Odd"), {.weight = QStringLiteral("many")});
    const qint64 c = addRow(QStringLiteral("Odd"), {.weight = QVariant()});
    const qint64 d = addRow(QStringLiteral("Odd"), {.weight = 2});
    Q_UNUSED(a) Q_UNUSED(b) Q_UNUSED(c)
    // A random source stuck on one value still ends the shuffle.
    SequenceRandom random({0.0});
    WeightedOrder order;
    order.rebuild(db, QStringLiteral("Odd"), random);
    EXPECT_EQ(order.TotalWeight(), 2);
    // Both entries are the same id, so every shuffle looks alike and the order can be compared
    // unsorted.
    EXPECT_EQ(order.ShuffledOrder(), (QList<qint64>{d, d}));
    EXPECT_EQ(WeightedOrder::sumWeights(db, QStringLiteral("Odd")), 2);
}

TEST_F(WeightedOrderTest, EmptyOrMissingListGivesNoSteps)
{
    addList(QStringLiteral("Filled"));
    addRow(QStringLiteral("Filled"), {});
    addList(QStringLiteral("Empty"));
    MersenneRandom random;
    WeightedOrder order;
    order.rebuild(db, QStringLiteral("Filled"), random);
    EXPECT_EQ(order.TotalWeight(), 1);
    // The same object is rebuilt on purpose: entries left from the filled list would show here as
    // a total of 1.
    order.rebuild(db, QStringLiteral("Empty"), random);
    EXPECT_EQ(order.TotalWeight(), 0);
    EXPECT_FALSE(order.WeightedStep().has_value());
    order.rebuild(db, QStringLiteral("Gone"), random);
    EXPECT_EQ(order.TotalWeight(), 0);
    EXPECT_FALSE(order.WeightedStep().has_value());
    // A missing table gives no sum at all, while rebuild() on it gives a total of 0.
    EXPECT_FALSE(WeightedOrder::sumWeights(db, QStringLiteral("Gone")).has_value());
}

TEST_F(WeightedOrderTest, RebuildKeepsTheCursorAndWideIdsSurvive)
{
    addList(QStringLiteral("Wide"));
    // Above the 32-bit range: cut to 32 bits it would come back as 705032704.
    const qint64 big = 5000000000LL;
    ASSERT_TRUE(db.exec(QStringLiteral("insert into Wide (ID, Weight) values (?, 1)"), {big}));
    ASSERT_TRUE(db.exec(QStringLiteral("insert into Wide (ID, Weight) values (?, 1)"), {big + 1}));
    MersenneRandom random;
    WeightedOrder order;
    order.rebuild(db, QStringLiteral("Wide"), random);
    EXPECT_EQ(sorted(order.ShuffledOrder()), (QList<qint64>{big, big + 1}));
    order.WeightedStep();
    order.rebuild(db, QStringLiteral("Wide"), random);
    EXPECT_EQ(order.OrderCursor(), 1);
    // The second rebuild may shuffle differently, so the step is compared with the new order, at
    // the kept position 1.
    EXPECT_EQ(*order.WeightedStep(), order.ShuffledOrder().at(1));
}
