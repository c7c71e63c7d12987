// A copied page of 5,000 characters on the full reference databases (build tree's
// share/brivola, or $BRIVOLA_DATA_DIR) until the translator window has drawn its strip: the
// paste with its character lookups, the layout and one repaint of the view (goal: under 200 ms).
// Before it, the first opening of the window in a session.
// Runs on the offscreen platform.

#include "../common/measures.h"
#include "../translator/benchdata.h"
#include "platform/clipboard.h"
#include "translator/ui/characterstripview.h"
#include "translator/ui/translatorwindow.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>

#include <algorithm>

using namespace brivola;
using bench::threadMs;

namespace {
// The full word dictionary in the benchmarks' program folder; false, with the benchmark skipped,
// when the reference data is missing.
bool openWords(benchmark::State &state, Database &words)
{
    const QString folder = bench::translatorFolder();
    if (folder.isEmpty() || !words.open(QDir(folder).filePath(QStringLiteral("kinesiskbig5kod.db")))) {
        state.SkipWithError("the reference data is missing: build it first");
        return false;
    }
    return true;
}

// The first opening in a session, while the dictionary's keys are not in memory yet: the window
// made and shown, then its first turns of the event loop, each timed by the clock and by the
// window thread's own CPU time (goal: no turn holds the window while the keys are read). One
// iteration: later openings find the keys in memory.
void BM_FirstOpening(benchmark::State &state)
{
    Database words;
    if (!openWords(state, words))
        return;
    double openMs = 0, longestTurn = 0, longestTurnCpu = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        TranslatorWindow window;
        window.show();
        openMs = double(clock.nsecsElapsed()) / 1e6;
        for (int turn = 0; turn < 20; ++turn) {
            clock.restart();
            const double cpu = threadMs();
            QApplication::processEvents();
            longestTurn = std::max(longestTurn, double(clock.nsecsElapsed()) / 1e6);
            longestTurnCpu = std::max(longestTurnCpu, threadMs() - cpu);
        }
        state.PauseTiming();
        benchmark::DoNotOptimize(&window.session()->dictionary().segmenter());
        state.ResumeTiming();
    }
    state.counters["open_ms"] = openMs;
    state.counters["longest_turn_ms"] = longestTurn;
    state.counters["longest_turn_cpu_ms"] = longestTurnCpu;
}
BENCHMARK(BM_FirstOpening)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_PasteAndDrawPage(benchmark::State &state)
{
    Database words;
    if (!openWords(state, words))
        return;
    const QString text = bench::sampleText(words, int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        TranslatorWindow window;
        window.show();
        FakeClipboard clipboard;
        clipboard.setText(text);
        auto *view = window.findChild<CharacterStripView *>(QStringLiteral("OuterPict"));
        state.ResumeTiming();
        window.session()->PastePage(clipboard);
        view->repaint();
        benchmark::DoNotOptimize(window.session()->strip().count());
    }
}
BENCHMARK(BM_PasteAndDrawPage)->Arg(5000)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
