// Loading the built-in character sets and looking syllables up.

#include "input/chartables.h"

#include <benchmark/benchmark.h>

using namespace brivola;

static void LoadSimplifiedSet(benchmark::State &state)
{
    for (auto _ : state) {
        loadCharacterSet(CharacterSet::Simplified);
        // Reading a unit back from the shared tables keeps the load's result in use.
        benchmark::DoNotOptimize(CharacterTables::instance().characterUnit(0));
    }
}
BENCHMARK(LoadSimplifiedSet)->Unit(benchmark::kMicrosecond);

static void LoadTraditionalSet(benchmark::State &state)
{
    for (auto _ : state) {
        loadCharacterSet(CharacterSet::Traditional);
        benchmark::DoNotOptimize(CharacterTables::instance().characterUnit(0));
    }
    // The tables are shared by the whole process, so the simplified set is put back for whatever
    // runs next; outside the loop, this is not timed.
    loadCharacterSet(CharacterSet::Simplified);
}
BENCHMARK(LoadTraditionalSet)->Unit(benchmark::kMicrosecond);

static void FindRange(benchmark::State &state, CharacterSet set, const char *text)
{
    // The lookup takes no set and works on the one loaded last, so each case loads its own first
    // and does not depend on the order of the benchmarks.
    loadCharacterSet(set);
    const QString typed = QString::fromLatin1(text);
    for (auto _ : state)
        benchmark::DoNotOptimize(FindSyllableRange(typed));
}
// The second argument only names the case; those after it are passed to FindRange.
BENCHMARK_CAPTURE(FindRange, simplified_a, CharacterSet::Simplified, "a");
BENCHMARK_CAPTURE(FindRange, simplified_zhuang, CharacterSet::Simplified, "zhuang");
BENCHMARK_CAPTURE(FindRange, simplified_none, CharacterSet::Simplified, "zx");
BENCHMARK_CAPTURE(FindRange, traditional_z, CharacterSet::Traditional, "z");
BENCHMARK_CAPTURE(FindRange, traditional_zhuang, CharacterSet::Traditional, "zhuang");
