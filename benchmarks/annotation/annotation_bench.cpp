// The annotated pages on the full reference databases as the build makes them: a press of each
// page button for a text of 20,000 characters, from opening the databases to the written file
// (goal: under 300 ms). The word dictionary's keys are read once per process and shared, as in
// the program; their first reading is measured by bench_translator's BM_ReadDictionaryKeys.
// Then the written page shown in the page view as the annotation window shows it: the view
// reads the page's links and lays the page out (goal: balloon and status line under 1 s; the
// pinyin table's rows are laid out by Qt's table layout, some 2 s), on the offscreen platform.

#include "../translator/benchdata.h"
#include "common/ui/htmlview.h"
#include "texts/annotatedpage.h"
#include "texts/annotationlookup.h"

#include <QApplication>
#include <QDir>
#include <benchmark/benchmark.h>

#include <optional>

using namespace brivola;

namespace {

// The page options for a sample text of `length` characters; nothing when the reference data
// is missing.
std::optional<AnnotatedPage::Options> sampleOptions(benchmark::State &state, int length)
{
    const QString folder = bench::translatorFolder();
    Database words;
    if (folder.isEmpty() || !words.open(QDir(folder).filePath(QStringLiteral("kinesiskbig5kod.db")))) {
        state.SkipWithError("the reference data is missing: build it first");
        return std::nullopt;
    }
    AnnotatedPage::Options options;
    options.text = bench::sampleText(words, length);
    return options;
}

void BM_AnnotatePage(benchmark::State &state, AnnotatedPage::Style style)
{
    const std::optional<AnnotatedPage::Options> options = sampleOptions(state, int(state.range(0)));
    if (!options)
        return;
    {
        AnnotationLookup warm; // the keys in memory, as after the program's first press
        warm.open();
        warm.segmenter();
    }
    qsizetype bytes = 0;
    for (auto _ : state) {
        AnnotationLookup lookup;
        lookup.open();
        const QString page = AnnotatedPage::build(style, *options, lookup);
        if (!AnnotatedPage::write(page)) {
            state.SkipWithError("the page could not be written");
            return;
        }
        bytes = page.size() * 2;
    }
    state.counters["page_bytes"] = double(bytes);
}

void BM_ShowAnnotatedPage(benchmark::State &state, AnnotatedPage::Style style)
{
    const std::optional<AnnotatedPage::Options> options = sampleOptions(state, int(state.range(0)));
    if (!options)
        return;
    if (!qApp) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "bench_annotation";
        static char *argv[] = {name, nullptr};
        new QApplication(argc, argv); // lives as long as the process
    }
    AnnotationLookup lookup;
    lookup.open();
    const QString page = AnnotatedPage::build(style, *options, lookup);
    for (auto _ : state) {
        state.PauseTiming();
        HtmlView view;
        view.resize(700, 460);
        view.show();
        state.ResumeTiming();
        view.setHtml(page, AnnotatedPage::path());
        QApplication::processEvents();
    }
    state.counters["page_chars"] = double(page.size());
}

} // namespace

BENCHMARK_CAPTURE(BM_AnnotatePage, Balloon, AnnotatedPage::Style::Balloon)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AnnotatePage, PinyinTable, AnnotatedPage::Style::PinyinTable)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AnnotatePage, StatusLine, AnnotatedPage::Style::StatusLine)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AnnotatePage, PlainText, AnnotatedPage::Style::PlainText)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ShowAnnotatedPage, Balloon, AnnotatedPage::Style::Balloon)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ShowAnnotatedPage, StatusLine, AnnotatedPage::Style::StatusLine)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ShowAnnotatedPage, PinyinTable, AnnotatedPage::Style::PinyinTable)->Arg(20000)->Unit(benchmark::kMillisecond);
