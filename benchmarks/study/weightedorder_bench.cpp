// Building and shuffling the weighted order of a large list: the rejection-sampling shuffle
// must stay quick at the design limit of 32,767 occurrences.
#include "platform/randomsource.h"
#include "common/worddatabase.h"
#include "study/weightedorder.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace brivola;

static void BM_WeightedOrderRebuild(benchmark::State &state)
{
    QTemporaryDir dir;
    Database db;
    db.open(dir.path() + QStringLiteral("/bench.db"), true);
    db.exec(WordDatabase::createStatement(QStringLiteral("Words"), ListKind::Study));
    const int rows = static_cast<int>(state.range(0));
    db.begin();
    for (int i = 0; i < rows; ++i)
        db.exec(QStringLiteral("insert into Words (Chinese, Weight) values ('20320:', ?)"), {1 + i % 3});
    db.commit();
    MersenneRandom random;
    WeightedOrder order;
    for (auto _ : state) {
        order.rebuild(db, QStringLiteral("Words"), random);
        benchmark::DoNotOptimize(order.TotalWeight());
    }
    state.SetItemsProcessed(state.iterations() * order.TotalWeight());
}
BENCHMARK(BM_WeightedOrderRebuild)->Arg(100)->Arg(16383)->Unit(benchmark::kMillisecond);
