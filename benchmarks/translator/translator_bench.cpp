// The translator on the full reference databases as the build makes them (build tree's
// share/brivola, or $BRIVOLA_DATA_DIR): longest-match segmentation of a long text (goal: at
// least 1,000,000 characters a second), reading the dictionary's keys into memory once, and
// pasting a page of 5,000 characters into the strip (goal, with drawing: under 200 ms). The keys
// held in memory: at most 10 MB (the index of a node per character took 23 MB by the same
// measure, the heap in use before and after building it from the keys, with free pages trimmed).

#include "benchdata.h"
#include "common/charcodelist.h"
#include "platform/clipboard.h"
#include "platform/database.h"
#include "translator/segmenter.h"
#include "translator/translatorsession.h"

#include <QCoreApplication>
#include <QDir>
#include <benchmark/benchmark.h>

#include <malloc.h>

using namespace brivola;

namespace {
using bench::sampleText;

bool openData(benchmark::State &state, Database &db, const char *name)
{
    const QString folder = bench::translatorFolder();
    if (folder.isEmpty() || !db.open(QDir(folder).filePath(QString::fromLatin1(name)))) {
        state.SkipWithError("the reference data is missing: build it first");
        return false;
    }
    return true;
}

// The cells' codes as the translator gives them to the segmenter.
QList<int> cellCodes(Database &characters, const QString &text)
{
    QHash<char16_t, int> known;
    if (auto q = characters.query(QStringLiteral("SELECT nummer, coalesce(traditionellform, teckenkod) FROM chinese")))
        while (q->next())
            known.insert(fromSigned16(q->value(0).toInt()), WordSegmenter::codeOf(q->value(1).toString()));
    QList<int> codes;
    for (QChar c : text)
        codes << known.value(c.unicode(), WordSegmenter::Unknown);
    return codes;
}

void BM_SegmentFullDictionary(benchmark::State &state)
{
    Database words;
    Database characters;
    if (!openData(state, words, "kinesiskbig5kod.db") || !openData(state, characters, "qrndata.db"))
        return;
    const QString text = sampleText(words, int(state.range(0)));
    const QList<int> codes = cellCodes(characters, text);
    const WordSegmenter segmenter(WordIndex::of(words, characters));
    qsizetype spans = 0;
    for (auto _ : state) {
        const QList<WordSpan> result = segmenter.segment(codes, 10, true);
        spans = result.size();
        benchmark::DoNotOptimize(result.data());
    }
    state.SetItemsProcessed(state.iterations() * codes.size());
    state.counters["words"] = double(spans);
    state.counters["characters_per_second"] =
        benchmark::Counter(double(codes.size()), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_SegmentFullDictionary)->Arg(100000)->Unit(benchmark::kMillisecond);

// The heap in use, with free pages given back first.
size_t heapInUse()
{
    malloc_trim(0);
    return mallinfo2().uordblks;
}

void BM_ReadDictionaryKeys(benchmark::State &state)
{
    Database words;
    Database characters;
    if (!openData(state, words, "kinesiskbig5kod.db") || !openData(state, characters, "qrndata.db"))
        return;
    size_t held = 0;
    size_t counted = 0;
    for (auto _ : state) {
        // A new index every time: the cache is keyed by the file, so touch nothing and rebuild.
        // Each word is also reached through its simplified characters, as the cells carry them.
        QList<WordIndex::Key> keys;
        if (auto q = words.query(QStringLiteral("SELECT chinese, chinaid, chineseunicodesimp FROM chinese")))
            while (q->next())
                keys.append({q->value(0).toString(), q->value(1).toInt(), true, q->value(2).toString()});
        WordIndex::CellUnits cells;
        if (auto q = characters.query(QStringLiteral("SELECT nummer, coalesce(traditionellform, teckenkod) FROM chinese")))
            while (q->next())
                if (const int code = WordSegmenter::codeOf(q->value(1).toString()); code >= 0)
                    cells.insert(fromSigned16(q->value(0).toInt()), char16_t(code));
        state.PauseTiming();
        const size_t before = heapInUse();
        state.ResumeTiming();
        const std::shared_ptr<const WordIndex> index = WordIndex::fromKeys(keys, {}, cells);
        benchmark::DoNotOptimize(index->wordCount());
        state.PauseTiming();
        held = heapInUse() - before;
        counted = index->memoryBytes();
        state.ResumeTiming();
    }
    state.counters["index_MB"] = double(held) / (1024.0 * 1024.0);
    state.counters["index_arrays_MB"] = double(counted) / (1024.0 * 1024.0);
}
BENCHMARK(BM_ReadDictionaryKeys)->Unit(benchmark::kMillisecond);

void BM_PastePage(benchmark::State &state)
{
    static int argc = 1;
    static char name[] = "bench";
    static char *argv[] = {name, nullptr};
    if (!QCoreApplication::instance())
        new QCoreApplication(argc, argv);
    Database words;
    if (!openData(state, words, "kinesiskbig5kod.db"))
        return;
    const QString page = sampleText(words, int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        TranslatorSession session({});
        session.load(QStringLiteral("List1"));
        FakeClipboard clipboard;
        clipboard.setText(page);
        state.ResumeTiming();
        session.PastePage(clipboard);
        benchmark::DoNotOptimize(session.strip().count());
    }
}
BENCHMARK(BM_PastePage)->Arg(5000)->Unit(benchmark::kMillisecond);
} // namespace
