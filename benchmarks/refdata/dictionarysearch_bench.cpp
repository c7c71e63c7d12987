// The dictionary's searches on the full word dictionary: "contains" searches through the
// substring index against the scan of the tables (the peer, same rows), and the list view of a
// large result ("View all results", pinyin "a") against one statement that reads the same
// entries with their meanings joined in SQL.

#include "dictionary/dictionaryresults.h"
#include "common/referenceschema.h"
#include "dictionary/wordsearch.h"
#include "referencefiles.h"

#include <benchmark/benchmark.h>

using namespace brivola;

namespace {

using Search = std::optional<QList<WordRow>> (*)(Database &, const QString &);

// Fixes the third argument so that the search fits the two-parameter Search pointer; the same
// holds for the pinyin wrapper below.
std::optional<QList<WordRow>> englishIndexed(Database &db, const QString &text) { return WordSearch::english(db, text, false); }
std::optional<QList<WordRow>> pinyinIndexed(Database &db, const QString &text) { return WordSearch::pinyin(db, text, false); }

// Shared body of the four "contains" benchmarks. The search comes in as a plain function pointer,
// so the indexed way and the scan run through exactly the same loop and differ only in the call.
void contains(benchmark::State &state, Search search, const char *text)
{
    Database db;
    // openData has already marked the state as skipped when it returns false, so leaving is
    // enough.
    if (!bench::openData(state, db, ReferenceSchema::WordFileName))
        return;
    const QString typed = QString::fromUtf8(text);
    qsizetype rows = 0;
    for (auto _ : state) {
        // A search that returns no value counts as an empty list, so a "rows" counter of 0 can
        // mean a failed search as well as one without hits.
        rows = search(db, typed).value_or(QList<WordRow>{}).size();
        benchmark::DoNotOptimize(rows);
    }
    // Taken from the last iteration. Compare it between an Indexed benchmark and its Scan partner:
    // the times are only comparable when both find the same rows.
    state.counters["rows"] = double(rows);
}

void BM_EnglishContainsIndexed(benchmark::State &state, const char *text) { contains(state, englishIndexed, text); }
// The lambda captures nothing, which is what lets it convert to the Search function pointer.
void BM_EnglishContainsScan(benchmark::State &state, const char *text) { contains(state, [](Database &db, const QString &t) { return WordSearch::englishScan(db, t); }, text); }
void BM_PinyinContainsIndexed(benchmark::State &state, const char *text) { contains(state, pinyinIndexed, text); }
void BM_PinyinContainsScan(benchmark::State &state, const char *text) { contains(state, [](Database &db, const QString &t) { return WordSearch::pinyinScan(db, t); }, text); }

// The second macro argument only names the case, giving BM_EnglishContainsIndexed/water; the third
// is the text searched for. Keep both alike within an Indexed and Scan pair.
BENCHMARK_CAPTURE(BM_EnglishContainsIndexed, water, "water")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_EnglishContainsScan, water, "water")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_EnglishContainsIndexed, to_eat, "to eat")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_EnglishContainsScan, to_eat, "to eat")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_EnglishContainsIndexed, no_hit, "xyzzy")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_EnglishContainsScan, no_hit, "xyzzy")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_EnglishContainsIndexed, the, "the")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_EnglishContainsScan, the, "the")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PinyinContainsIndexed, zhong, "zhong")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PinyinContainsScan, zhong, "zhong")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PinyinContainsIndexed, shi, "shi")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PinyinContainsScan, shi, "shi")->Unit(benchmark::kMillisecond);

// The search and the list view's text for every entry found (what copying the whole list writes).
void allResults(benchmark::State &state, bool english, const char *text)
{
    // Both databases are declared before the results object built on them, so they are destroyed
    // after it.
    Database words;
    Database characters;
    if (!bench::openData(state, words, ReferenceSchema::WordFileName)
        || !bench::openData(state, characters, ReferenceSchema::CharacterFileName))
        return;
    DictionaryResults results(words, characters);
    results.options.allResults = true;
    for (auto _ : state) {
        if (english)
            results.searchEnglish(QString::fromUtf8(text));
        else
            results.searchPinyin(QString::fromUtf8(text));
        // Building the text is part of the timed work, as it is in joinedPeer.
        benchmark::DoNotOptimize(results.listText().size());
    }
    state.counters["lines"] = double(results.listLineCount());
}

// Peer: the same entries with their meanings in one statement, text built from the rows.
void joinedPeer(benchmark::State &state, bool english, const char *text)
{
    Database words;
    if (!bench::openData(state, words, ReferenceSchema::WordFileName))
        return;
    // The English statement finds entries through t, while the subselect over m collects all
    // meanings of the entry, not just the matching one. An entry with two matching meanings
    // therefore comes back twice, each time with its full list. The pinyin statement has no such
    // join and returns an entry at most once.
    const QString sql = english
        ? QStringLiteral("SELECT c.chineseunicode, c.pinyin, (SELECT group_concat(transls, ' ,') FROM transl m "
                         "WHERE m.chinaid = c.chinaid) FROM chinese c JOIN transl t ON t.chinaid = c.chinaid "
                         "WHERE t.transls LIKE ?")
        : QStringLiteral("SELECT c.chineseunicode, c.pinyin, (SELECT group_concat(transls, ' ,') FROM transl m "
                         "WHERE m.chinaid = c.chinaid) FROM chinese c WHERE c.pinyin LIKE ?");
    qsizetype lines = 0;
    for (auto _ : state) {
        QString out;
        // Reset for each iteration, so the counter holds the lines of one run and not their sum.
        lines = 0;
        // Only %1 is a place marker, the outer percent signs stay as LIKE wildcards: "the" becomes
        // "%the%". A percent sign or underscore in the text itself would also act as a wildcard.
        // If the query fails, the text stays empty and the line count 0.
        if (auto q = words.query(sql, {QStringLiteral("%%1%").arg(QString::fromUtf8(text))}))
            while (q->next()) {
                // Every field ends in " ,", the separator group_concat also puts between meanings:
                // reading "shi4" with meanings "to be" and "yes" ends the line as "shi4 ,to be
                // ,yes ,".
                out += q->value(0).toString() + QStringLiteral(" ,") + q->value(1).toString() + QStringLiteral(" ,")
                       + q->value(2).toString() + QStringLiteral(" ,\r\n");
                ++lines;
            }
        benchmark::DoNotOptimize(out.size());
    }
    state.counters["lines"] = double(lines);
}

// BENCHMARK_CAPTURE builds the reported name from the function's name, so these two wrappers give
// the pair distinct names over the shared bodies.
void BM_AllResults(benchmark::State &state, bool english, const char *text) { allResults(state, english, text); }
void BM_AllResultsJoinedPeer(benchmark::State &state, bool english, const char *text) { joinedPeer(state, english, text); }

// The flag after the case name chooses the search: false for pinyin, true for English. In the
// peer, "a" matches every reading with that letter anywhere in it, hence the large result.
BENCHMARK_CAPTURE(BM_AllResults, pinyin_a, false, "a")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AllResultsJoinedPeer, pinyin_a, false, "a")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AllResults, english_the, true, "the")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AllResultsJoinedPeer, english_the, true, "the")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AllResults, pinyin_shi, false, "shi")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AllResultsJoinedPeer, pinyin_shi, false, "shi")->Unit(benchmark::kMillisecond);

} // namespace
