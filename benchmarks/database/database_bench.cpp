// Word database layer: creating a list, filling it with 10,000 words in one transaction, and the
// pile count query the main window runs for its bars.
#include "platform/database.h"
#include "platform/messages.h"
#include "shell/listcatalogue.h"
#include "common/worddatabase.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace brivola;

namespace {
struct Fixture {
    QTemporaryDir dir;
    Database db;
    RecordingMessageSink sink;
    Fixture()
    {
        qputenv("BRIVOLA_HOME", dir.path().toLocal8Bit());
        Messages::setSink(&sink);
        WordDatabase::open(db);
    }
};

void fill(Database &db, const QString &table, int rows)
{
    Transaction tx(db);
    const QString sql = QStringLiteral("insert into %1 (Chinese, ChineseChars, Pinyin, Translations, Category, Testdate) "
                                       "values (?, ?, ?, ?, ?, ?)").arg(quoteIdentifier(table));
    for (int i = 0; i < rows; ++i)
        db.exec(sql, {QStringLiteral("20320:22909:"), QStringLiteral("你好"), QStringLiteral("nǐ hǎo"),
                      QStringLiteral("hello %1").arg(i), i % 5, QStringLiteral("2026-01-01")});
    tx.commit();
}
} // namespace

static void BM_CreateList(benchmark::State &state)
{
    Fixture f;
    ListCatalogue cat(f.db);
    int n = 0;
    for (auto _ : state) {
        const bool ok = cat.createList(QStringLiteral("L%1").arg(n++), QStringLiteral("System"));
        benchmark::DoNotOptimize(ok);
    }
}
BENCHMARK(BM_CreateList)->Unit(benchmark::kMicrosecond);

static void BM_Insert10000InOneTransaction(benchmark::State &state)
{
    Fixture f;
    ListCatalogue cat(f.db);
    int n = 0;
    for (auto _ : state) {
        const QString name = QStringLiteral("W%1").arg(n++);
        state.PauseTiming();
        cat.createList(name, QStringLiteral("System"));
        state.ResumeTiming();
        fill(f.db, name, 10000);
    }
}
BENCHMARK(BM_Insert10000InOneTransaction)->Unit(benchmark::kMillisecond);

static void BM_PileCountOver10000(benchmark::State &state)
{
    Fixture f;
    ListCatalogue cat(f.db);
    cat.createList(QStringLiteral("Big"), QStringLiteral("System"));
    fill(f.db, QStringLiteral("Big"), 10000);
    for (auto _ : state) {
        auto q = f.db.query(QStringLiteral("select category, count(*) from \"Big\" group by category"));
        int total = 0;
        while (q && q->next())
            total += q->value(1).toInt();
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_PileCountOver10000)->Unit(benchmark::kMicrosecond);
