// The annotated pages on the full reference databases as the build makes them: a press of each
// page button for a text of 20,000 characters, from opening the databases to the written file
// (goal: under 300 ms). The word dictionary's keys are read once per process and shared, as in
// the program; their first reading is measured by bench_translator's BM_ReadDictionaryKeys.

#include "../translator/benchdata.h"
#include "texts/annotatedpage.h"
#include "texts/annotationlookup.h"

#include <QDir>
#include <benchmark/benchmark.h>

using namespace brivola;

namespace {

void BM_AnnotatePage(benchmark::State &state, AnnotatedPage::Style style)
{
    const QString folder = bench::translatorFolder();
    Database words;
    if (folder.isEmpty() || !words.open(QDir(folder).filePath(QStringLiteral("kinesiskbig5kod.db")))) {
        state.SkipWithError("the reference data is missing: build it first");
        return;
    }
    AnnotatedPage::Options options;
    options.text = bench::sampleText(words, int(state.range(0)));
    words.close();
    {
        AnnotationLookup warm; // the keys in memory, as after the program's first press
        warm.open();
        warm.segmenter();
    }
    qsizetype bytes = 0;
    for (auto _ : state) {
        AnnotationLookup lookup;
        lookup.open();
        const QString page = AnnotatedPage::build(style, options, lookup);
        if (!AnnotatedPage::write(page)) {
            state.SkipWithError("the page could not be written");
            return;
        }
        bytes = page.size() * 2;
    }
    state.counters["page_bytes"] = double(bytes);
}

} // namespace

BENCHMARK_CAPTURE(BM_AnnotatePage, Balloon, AnnotatedPage::Style::Balloon)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AnnotatePage, PinyinTable, AnnotatedPage::Style::PinyinTable)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AnnotatePage, StatusLine, AnnotatedPage::Style::StatusLine)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AnnotatePage, PlainText, AnnotatedPage::Style::PlainText)->Arg(20000)->Unit(benchmark::kMillisecond);
