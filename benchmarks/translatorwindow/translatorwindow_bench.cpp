// A copied page of 5,000 characters on the full reference databases (build tree's
// share/brivola, or $BRIVOLA_DATA_DIR) until the translator window has drawn its strip: the
// paste with its character lookups, the layout and one repaint of the view (goal: under 200 ms).
// Runs on the offscreen platform.

#include "../translator/benchdata.h"
#include "platform/clipboard.h"
#include "translator/ui/characterstripview.h"
#include "translator/ui/translatorwindow.h"

#include <QApplication>
#include <QDir>
#include <benchmark/benchmark.h>

using namespace brivola;

namespace {
void BM_PasteAndDrawPage(benchmark::State &state)
{
    Database words;
    const QString folder = bench::translatorFolder();
    if (folder.isEmpty() || !words.open(QDir(folder).filePath(QStringLiteral("kinesiskbig5kod.db")))) {
        state.SkipWithError("the reference data is missing: build it first");
        return;
    }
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
