// Making the pictures of 100 flash cards (fronts and backs) and printing them into a PDF file:
// the whole of a card job must stay well under 5 seconds.
#include "common/settingsdatabase.h"
#include "common/sharedstate.h"
#include "common/worddatabase.h"
#include "platform/messages.h"
#include "printing/capturefolder.h"
#include "printing/printfont.h"
#include "printing/printruns.h"

#include <QDir>
#include <QGuiApplication>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace brivola;

namespace {

// Creates the one QGuiApplication of the process: whichever benchmark runs first makes it, and
// later calls find the instance and do nothing. It is never deleted, so it lives until the process
// ends.
void ensureApplication()
{
    if (!QCoreApplication::instance()) {
        // Qt picks its platform plugin while the application object is constructed, so this has to
        // be set first; with offscreen no display is needed.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // QGuiApplication keeps references to argc and argv, so they must outlive this function;
        // static storage gives them that.
        static int argc = 1;
        static char name[] = "bench_printing";
        static char *argv[] = {name, nullptr};
        new QGuiApplication(argc, argv);
    }
}

// A program folder with a settings row and a study list of `count` words.
void prepareFolder(const QTemporaryDir &dir, int count)
{
    qputenv("BRIVOLA_HOME", dir.path().toLocal8Bit());
    qputenv("BRIVOLA_DATA_DIR", (dir.path() + QStringLiteral("/no-data")).toLocal8Bit());
    QDir().mkpath(CaptureFolder::path());
    SettingsDatabase::ensure();
    Database words;
    WordDatabase::open(words);
    words.exec(WordDatabase::createStatement(QStringLiteral("Cards"), ListKind::Study));
    // One transaction holds all the inserts; without it SQLite would commit, and sync, after each
    // word.
    Transaction tx(words);
    // The key is two decimal numbers, each followed by a colon: i = 0 gives "19968:20480:" and i =
    // 99 gives "20067:20579:", so no two words share one.
    for (int i = 0; i < count; ++i)
        words.exec(QStringLiteral("INSERT INTO Cards (Chinese, Pinyin, Translations) VALUES (?, ?, ?)"),
                   {QStringLiteral("%1:%2:").arg(0x4E00 + i).arg(0x5000 + i), QStringLiteral("pīn yīn %1").arg(i),
                    QStringLiteral("meaning number %1, and a second one").arg(i)});
    tx.commit();
    shared().CurrentList = QStringLiteral("Cards");
    PrintRuns::startWindow(PrintFontKind::Card);
}

// The writer is local, so the PDF is finished when this function returns, inside the caller's
// timed loop. The file name is fixed, so each call overwrites the previous cards.pdf.
void printCards(const QTemporaryDir &dir, CardKind kind, int count)
{
    QPdfWriter writer(dir.path() + QStringLiteral("/cards.pdf"));
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setResolution(300);
    PrintRuns::session(kind).cardCount = count;
    PrintRuns::printCards(&writer, kind);
}

} // namespace

static void BM_CardJob(benchmark::State &state)
{
    ensureApplication();
    QTemporaryDir dir;
    const int count = static_cast<int>(state.range(0));
    prepareFolder(dir, count);
    // One iteration is a whole job in the order fronts made, fronts printed, backs made, backs
    // printed. Preparing the folder stays outside the loop and is not timed.
    for (auto _ : state) {
        PrintRuns::makeCardFronts(CardKind::Character);
        printCards(dir, CardKind::Character, count);
        PrintRuns::makeCardBacks(CardKind::Character);
        printCards(dir, CardKind::Character, count);
    }
    // A card counts once although both its sides are made and printed: 3 iterations of 100 words
    // give 300 items.
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_CardJob)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(3);

static void BM_SheetJob(benchmark::State &state)
{
    ensureApplication();
    QTemporaryDir dir;
    const int count = static_cast<int>(state.range(0));
    prepareFolder(dir, count);
    for (auto _ : state) {
        PrintRuns::makeSheetRows(SheetKind::Practice);
        // Declared inside the loop so that each iteration also pays for finishing its PDF.
        QPdfWriter writer(dir.path() + QStringLiteral("/sheet.pdf"));
        writer.setResolution(300);
        PrintRuns::printSheets(&writer);
    }
    // Each word counts as two items here: 3 iterations of 100 words give 600.
    state.SetItemsProcessed(state.iterations() * count * 2);
}
BENCHMARK(BM_SheetJob)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(3);
