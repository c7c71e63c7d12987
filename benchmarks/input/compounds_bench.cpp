// The compound search over the full word dictionary as the build makes it (build tree's
// share/brivola, or $BRIVOLA_DATA_DIR): the finder's words of one character and the viewer's
// listing of a common character. Each should stay under 50 ms.

#include "input/compoundsearch.h"
#include "platform/database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace brivola;

namespace {
// A private copy of a built file (opening a database must not touch the build's own files).
bool openCopy(benchmark::State &state, Database &db, const char *name)
{
    static QTemporaryDir copies;
    const QByteArray env = qgetenv("BRIVOLA_DATA_DIR");
    const QString dir = env.isEmpty() ? QStringLiteral(BRIVOLA_BUILD_DATA_DIR) : QString::fromLocal8Bit(env);
    const QString source = QDir(dir).filePath(QString::fromLatin1(name));
    const QString copy = QDir(copies.path()).filePath(QString::fromLatin1(name));
    if (!QFileInfo::exists(copy))
        QFile::copy(source, copy);
    if (!QFileInfo::exists(copy) || !db.open(copy)) {
        state.SkipWithError(qPrintable(QStringLiteral("%1 is missing: build the reference data first").arg(source)));
        return false;
    }
    return true;
}

struct Reference {
    Database characters, words;
    bool open(benchmark::State &state)
    {
        return openCopy(state, characters, "qrndata.db") && openCopy(state, words, "kinesiskbig5kod.db");
    }
};

// 学: its traditional form 學 looked up, then every word that contains it.
void BM_FinderWordsOfOneCharacter(benchmark::State &state)
{
    Reference ref;
    if (!ref.open(state))
        return;
    CompoundSearch search(ref.characters, ref.words);
    qint64 found = 0;
    for (auto _ : state) {
        const auto key = search.searchKey(u'\u5B66', true);
        found = search.wordsContaining(*key).size();
        benchmark::DoNotOptimize(found);
    }
    state.counters["words"] = static_cast<double>(found);
}
BENCHMARK(BM_FinderWordsOfOneCharacter)->Unit(benchmark::kMillisecond);

// The finder opening on 学习: the first word shown, with its simplified forms.
void BM_FinderOpening(benchmark::State &state)
{
    Reference ref;
    if (!ref.open(state))
        return;
    CompoundSearch search(ref.characters, ref.words);
    CompoundFinder finder(search);
    for (auto _ : state) {
        finder.Findwords(QStringLiteral("23398:20064:"), true);
        benchmark::DoNotOptimize(finder.current());
    }
}
BENCHMARK(BM_FinderOpening)->Unit(benchmark::kMillisecond);

// The viewer's listing of 人, one of the characters with the most words.
void BM_ViewerListing(benchmark::State &state)
{
    Reference ref;
    if (!ref.open(state))
        return;
    CompoundSearch search(ref.characters, ref.words);
    qint64 listed = 0;
    for (auto _ : state) {
        const QString text = CompoundSearch::listingText(search.listing(u'\u4EBA'));
        listed = text.size();
        benchmark::DoNotOptimize(listed);
    }
    state.counters["chars"] = static_cast<double>(listed);
}
BENCHMARK(BM_ViewerListing)->Unit(benchmark::kMillisecond);
} // namespace
