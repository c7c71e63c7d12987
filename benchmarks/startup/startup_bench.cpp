// Start-up to the main window (splash skipped) on a word database whose current list holds
// 10,000 words, beside a bare Qt window over the same table (the peer), and the pieces of it:
// ageing, choosing the list, drawing the pile bars. Then the grid on a list of 100,000 words:
// Ctrl+End to the last row, beside the plain query model that reads rows as it scrolls.
#include "platform/clock.h"
#include "platform/database.h"
#include "shell/gradient.h"
#include "shell/piles.h"
#include "common/sharedstate.h"
#include "common/worddatabase.h"
#include "shell/listcatalogue.h"
#include "shell/ui/mainwindow.h"

#include <QApplication>
#include <QSqlQueryModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QKeyEvent>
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

void ctrlEnd(QWidget *grid)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
    QApplication::sendEvent(grid, &press);
}

// A study list "Big" of 100,000 words beside List1.
void bigList()
{
    home();
    static const bool made = [] {
        Database db;
        WordDatabase::open(db);
        ListCatalogue(db).createList(QStringLiteral("Big"), QStringLiteral("System"));
        Transaction tx(db);
        for (int i = 0; i < 100000; ++i)
            db.exec("insert into Big (Chinese, ChineseChars, Pinyin, Translations, Category, Testdate) "
                    "values ('20320:22909:', ?, 'ni3 hao3', ?, ?, '2026-01-01')",
                    {QString::number(i), QStringLiteral("hello %1").arg(i), i % 5});
        return tx.commit();
    }();
    benchmark::DoNotOptimize(made);
}
} // namespace

// Peer: a plain window holding only a grid over the same list.
static void BM_BareWindowOverTheList(benchmark::State &state)
{
    home();
    for (auto _ : state) {
        Database db;
        WordDatabase::open(db);
        auto *w = new QTableView;
        auto *model = new QSqlQueryModel(w);
        model->setQuery(QStringLiteral("select id,chinesechars,pinyin,translations,category,testdate,correct,wrong "
                                       "from List1"),
                        db.handle());
        w->setModel(model);
        w->show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(model->rowCount());
        delete w;
    }
}
BENCHMARK(BM_BareWindowOverTheList)->Unit(benchmark::kMillisecond);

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

static void BM_GridCtrlEndOn100000Words(benchmark::State &state)
{
    bigList();
    shared().CurrentList = "Big";
    MainWindow w;
    w.show();
    QApplication::processEvents();
    for (auto _ : state) {
        state.PauseTiming();
        w.ReadTables();
        w.grid()->setCurrentIndex(w.grid()->model()->index(0, 1));
        QApplication::processEvents();
        state.ResumeTiming();
        ctrlEnd(w.grid());
        QApplication::processEvents();
        if (w.grid()->currentIndex().row() != 99999)
            state.SkipWithError("Ctrl+End did not reach the last row");
    }
}
BENCHMARK(BM_GridCtrlEndOn100000Words)->Unit(benchmark::kMillisecond);

// Peer: the plain query model, which reads rows in batches as the view asks for them.
static void BM_QueryModelCtrlEndOn100000Words(benchmark::State &state)
{
    bigList();
    Database db;
    WordDatabase::open(db);
    QTableView view;
    QSqlQueryModel model;
    view.setModel(&model);
    view.show();
    for (auto _ : state) {
        state.PauseTiming();
        model.setQuery(QStringLiteral("select id,chinesechars,pinyin,translations,category,testdate,correct,wrong "
                                      "from Big"),
                       db.handle());
        view.setCurrentIndex(model.index(0, 1));
        QApplication::processEvents();
        state.ResumeTiming();
        ctrlEnd(&view);
        QApplication::processEvents();
        state.counters["row"] = view.currentIndex().row();
    }
}
BENCHMARK(BM_QueryModelCtrlEndOn100000Words)->Unit(benchmark::kMillisecond);
