// Start-up to the main window (splash skipped) on a word database whose current list holds
// 10,000 words, beside a bare Qt window over the same table (the peer): first as whole processes
// (the brivola program and bench_startup_peer, both run with BRIVOLA_EXIT_WHEN_SHOWN=1, timed
// from start until they report their window painted), then inside this process, with the pieces
// of it: ageing, choosing the list, drawing the pile bars. Then the grid on a list of 100,000
// words: Ctrl+End to the last row, beside the plain query model that reads rows as it scrolls.
// The whole-process runs use the offscreen platform unless BENCH_QPA_PLATFORM names another.
#include "platform/clock.h"
#include "platform/database.h"
#include "shell/gradient.h"
#include "shell/piles.h"
#include "common/sharedstate.h"
#include "common/worddatabase.h"
#include "shell/listcatalogue.h"
#include "shell/ui/mainwindow.h"
#include "platform/settingsstore.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QSqlQueryModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QKeyEvent>
#include <QTreeWidget>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <vector>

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

void fillList1(Database &db)
{
    Transaction tx(db);
    const QDate today = Clock::today();
    for (int i = 0; i < 10000; ++i)
        db.exec("insert into List1 (Chinese, ChineseChars, Pinyin, Translations, Category, Testdate) "
                "values ('20320:22909:', ?, 'ni3 hao3', ?, ?, ?)",
                {QString::fromUtf8("你好"), QStringLiteral("hello %1").arg(i), i % 5,
                 Clock::isoDate(today.addDays(i % 10 == 0 ? -400 : -1))});
    tx.commit();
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
        fillList1(db);
        return d;
    }();
    return *dir;
}

// How a whole program is started: its file, its arguments, its environment.
struct Program {
    QString file;
    QStringList arguments;
    QProcessEnvironment environment;
};

// Milliseconds from starting `program` until it prints "shown"; negative when it never does.
double millisecondsToShown(const Program &program)
{
    QProcess process;
    process.setProcessEnvironment(program.environment);
    process.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer clock;
    clock.start();
    process.start(program.file, program.arguments);
    QByteArray out;
    while (!out.contains("shown\n")) {
        if (!process.waitForReadyRead(20000))
            return -1;
        out += process.readAllStandardOutput();
    }
    const double ms = clock.nsecsElapsed() / 1e6;
    process.waitForFinished(20000);
    return ms;
}

// The brivola program and its peer over a program folder of their own: seeded by a first run
// of the program, List1 then filled with 10,000 words (a tenth of them stale), no tip window.
struct ProcessFixture {
    QTemporaryDir dir;
    Program brivola;
    Program peer;
};

ProcessFixture &processes()
{
    static ProcessFixture fixture;
    static ProcessFixture *f = [] {
        app();
        ProcessFixture *f = &fixture;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("BRIVOLA_DATA_DIR"));
        env.insert(QStringLiteral("BRIVOLA_HOME"), f->dir.path());
        env.insert(QStringLiteral("BRIVOLA_EXIT_WHEN_SHOWN"), QStringLiteral("1"));
        const QByteArray platform = qgetenv("BENCH_QPA_PLATFORM");
        env.insert(QStringLiteral("QT_QPA_PLATFORM"),
                   platform.isEmpty() ? QStringLiteral("offscreen") : QString::fromLocal8Bit(platform));
        const QString bin = QCoreApplication::applicationDirPath();
        f->brivola = {bin + QStringLiteral("/brivola"), {}, env};
        if (millisecondsToShown(f->brivola) < 0)
            qFatal("brivola did not start in %s", qPrintable(f->dir.path()));
        // This process works in the same folder while it fills it (the in-process benchmarks
        // move to their own folder).
        qputenv("BRIVOLA_HOME", f->dir.path().toLocal8Bit());
        {
            Database db;
            WordDatabase::open(db);
            db.exec("delete from List1");
            fillList1(db);
        }
        SettingsStore::save(QStringLiteral("Options"), QStringLiteral("Show Tips at Startup"), QStringLiteral("0"));
        f->peer = {bin + QStringLiteral("/bench_startup_peer"), {WordDatabase::path()}, env};
        return f;
    }();
    return *f;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void runProcess(benchmark::State &state, const Program &program)
{
    for (auto _ : state) {
        const double ms = millisecondsToShown(program);
        if (ms < 0) {
            state.SkipWithError("the program did not report its window shown");
            break;
        }
        state.SetIterationTime(ms / 1000);
    }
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

// Whole processes, each timed from start until its window is painted.
static void BM_ProcessBareWindowOverTheList(benchmark::State &state) { runProcess(state, processes().peer); }
BENCHMARK(BM_ProcessBareWindowOverTheList)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

static void BM_ProcessStartupToMainWindow(benchmark::State &state) { runProcess(state, processes().brivola); }
BENCHMARK(BM_ProcessStartupToMainWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

// The two in turn, so that both see the same machine: medians and their ratio as counters.
static void BM_ProcessStartupBesidePeer(benchmark::State &state)
{
    ProcessFixture &f = processes();
    std::vector<double> brivola, peer;
    for (auto _ : state) {
        for (int i = 0; i < 15; ++i) {
            peer.push_back(millisecondsToShown(f.peer));
            brivola.push_back(millisecondsToShown(f.brivola));
        }
    }
    const double b = median(brivola), p = median(peer);
    if (*std::min_element(brivola.begin(), brivola.end()) < 0 || *std::min_element(peer.begin(), peer.end()) < 0)
        state.SkipWithError("a program did not report its window shown");
    state.counters["brivola_ms"] = b;
    state.counters["peer_ms"] = p;
    state.counters["ratio"] = p > 0 ? b / p : 0;
}
BENCHMARK(BM_ProcessStartupBesidePeer)->Unit(benchmark::kMillisecond)->Iterations(1);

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
        benchmark::DoNotOptimize(w->findChild<QTreeWidget *>(QStringLiteral("tvwTables"))->topLevelItemCount());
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
    auto *grid = w.findChild<QTableView *>(QStringLiteral("DataGrid1"));
    for (auto _ : state) {
        state.PauseTiming();
        w.ReadTables();
        grid->setCurrentIndex(grid->model()->index(0, 1));
        QApplication::processEvents();
        state.ResumeTiming();
        ctrlEnd(grid);
        QApplication::processEvents();
        if (grid->currentIndex().row() != 99999)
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
