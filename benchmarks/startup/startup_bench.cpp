// Start-up to the main window (splash skipped) on a word database whose current list holds
// 10,000 words, and the pieces of it: ageing, choosing the list, drawing the pile bars.
#include "platform/clock.h"
#include "platform/database.h"
#include "shell/gradient.h"
#include "shell/piles.h"
#include "common/sharedstate.h"
#include "common/worddatabase.h"
#include "shell/ui/mainwindow.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <benchmark/benchmark.h>

using namespace brivola;

namespace {
QApplication &app()
{
    static int argc = 1;
    static char name[] = "bench_startup";
    static char *argv[] = {name, nullptr};
    static QApplication *a = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QApplication(argc, argv);
    }();
    return *a;
}

// A program folder with 10,000 words in List1, a tenth of them stale.
QTemporaryDir &home()
{
    static QTemporaryDir *dir = [] {
        app();
        auto *d = new QTemporaryDir;
        qputenv("BRIVOLA_HOME", d->path().toLocal8Bit());
        qputenv("BRIVOLA_DATA_DIR", (d->path() + "/no-data").toLocal8Bit());
        Database db;
        WordDatabase::open(db);
        Transaction tx(db);
        const QDate today = Clock::today();
        for (int i = 0; i < 10000; ++i)
            db.exec("insert into List1 (Chinese, ChineseChars, Pinyin, Translations, Category, Testdate) "
                    "values ('20320:22909:', ?, 'ni3 hao3', ?, ?, ?)",
                    {QString::fromUtf8("你好"), QStringLiteral("hello %1").arg(i), i % 5,
                     Clock::isoDate(today.addDays(i % 10 == 0 ? -400 : -1))});
        tx.commit();
        return d;
    }();
    return *dir;
}
} // namespace

static void BM_StartupToMainWindow(benchmark::State &state)
{
    home();
    for (auto _ : state) {
        shared().CurrentList = "List1";
        auto *w = new MainWindow;
        w->show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(w->tree()->topLevelItemCount());
        delete w;
    }
}
BENCHMARK(BM_StartupToMainWindow)->Unit(benchmark::kMillisecond);

static void BM_ReadTablesOn10000Words(benchmark::State &state)
{
    home();
    shared().CurrentList = "List1";
    MainWindow w;
    for (auto _ : state)
        w.ReadTables();
}
BENCHMARK(BM_ReadTablesOn10000Words)->Unit(benchmark::kMillisecond);

static void BM_AgeingOn10000Words(benchmark::State &state)
{
    home();
    Database db;
    WordDatabase::open(db);
    for (auto _ : state)
        benchmark::DoNotOptimize(Piles::age(db, Clock::today(), 30, 90));
}
BENCHMARK(BM_AgeingOn10000Words)->Unit(benchmark::kMillisecond);

static void BM_DrawPileBar(benchmark::State &state)
{
    Gradient g;
    QImage bar(250, 57, QImage::Format_RGB32);
    for (auto _ : state)
        benchmark::DoNotOptimize(g.Draw(bar));
}
BENCHMARK(BM_DrawPileBar)->Unit(benchmark::kMicrosecond);
