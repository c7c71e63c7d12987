// A copied page of 5,000 characters on the full reference databases (build tree's
// share/brivola, or $BRIVOLA_DATA_DIR) until the translator window has drawn its strip: the
// paste with its character lookups, the layout and one repaint of the view (goal: under 200 ms).
// Before it, the first opening of the window in a session with a page on the clipboard.
// Runs on the offscreen platform.

#include "../common/measures.h"
#include "../translator/benchdata.h"
#include "common/ui/windowhabits.h"
#include "platform/clipboard.h"
#include "translator/ui/characterstripview.h"
#include "translator/ui/translatorwindow.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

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

// The first opening in a session, while the dictionary's keys are not in memory yet, with a copied
// page of 5,000 or 20,000 characters waiting on the clipboard: the window made and shown, then the
// event loop runs until the page is in the strip and its first word is shown. Meanwhile a timer
// on the window's thread ticks every 2 ms, as a learner's clicks would be answered; the longest
// gap between its ticks is the longest the window was held (goal: under 100 ms), and the window
// thread's own CPU time in the busiest gap tells it apart from a busy machine's waits. Each size reads
// the keys afresh (the dictionary looks changed to the shared index); one iteration, since later
// openings find the keys in memory.
void BM_FirstOpening(benchmark::State &state)
{
    Database words;
    if (!openWords(state, words))
        return;
    const QString text = bench::sampleText(words, int(state.range(0)));
    {
        QFile file(words.path());
        if (file.open(QIODevice::ReadWrite))
            file.setFileTime(QDateTime::currentDateTime().addSecs(state.range(0)), QFileDevice::FileModificationTime);
    }
    double openMs = 0, longestTurn = 0, longestTurnCpu = 0, shownMs = 0;
    for (auto _ : state) {
        FakeClipboard clipboard;
        clipboard.setText(text);
        Clipboard::setInstance(&clipboard);
        QElapsedTimer clock;
        clock.start();
        TranslatorWindow window;
        window.show();
        openMs = double(clock.nsecsElapsed()) / 1e6;
        auto *pinyin = window.findChild<QLineEdit *>(QStringLiteral("txtPinyin"));
        QEventLoop loop;
        QTimer probe;
        probe.setTimerType(Qt::PreciseTimer);
        probe.setInterval(2);
        QElapsedTimer sinceTick;
        sinceTick.start();
        double cpuAtTick = threadMs();
        QObject::connect(&probe, &QTimer::timeout, &loop, [&] {
            longestTurn = std::max(longestTurn, double(sinceTick.nsecsElapsed()) / 1e6);
            sinceTick.restart();
            const double cpu = threadMs();
            longestTurnCpu = std::max(longestTurnCpu, cpu - cpuAtTick);
            cpuAtTick = cpu;
            if ((window.session()->strip().count() > 0 && !pinyin->text().isEmpty()) || clock.elapsed() > 30000)
                loop.quit();
        });
        probe.start();
        loop.exec();
        shownMs = double(clock.nsecsElapsed()) / 1e6;
        Clipboard::setInstance(nullptr);
        if (pinyin->text().isEmpty())
            state.SkipWithError("the page's first word was not shown within 30 s");
    }
    state.counters["open_ms"] = openMs;
    state.counters["longest_turn_ms"] = longestTurn;
    state.counters["longest_turn_cpu_ms"] = longestTurnCpu;
    state.counters["first_word_shown_ms"] = shownMs;
}
BENCHMARK(BM_FirstOpening)->Arg(5000)->Arg(20000)->Iterations(1)->Unit(benchmark::kMillisecond);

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
    const std::unique_ptr<QApplication> app = StartApplication(argc, argv); // as the program starts
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
