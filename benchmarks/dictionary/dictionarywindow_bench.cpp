// The dictionary window's list view ("View all results") on the full word dictionary: the time
// from the search to the painted first page, the longest the window is kept busy while the rest
// fills in, and the whole fill; beside it the peer that puts the same text in the box at once.
// Then the search of a long pasted text.

#include "dictionary/referencedatabases.h"
#include "dictionary/ui/dictionarywindow.h"
#include "dictionary/wordsearch.h"
#include "platform/programfolder.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace brivola;

namespace {
QApplication &app()
{
    static int argc = 1;
    static char name[] = "bench_dictionary";
    static char *argv[] = {name, nullptr};
    static QApplication *a = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QApplication(argc, argv);
    }();
    return *a;
}

// A program folder seeded from the build's reference data.
bool home(benchmark::State &state)
{
    static QTemporaryDir *dir = [] {
        app();
        auto *d = new QTemporaryDir;
        qputenv("BRIVOLA_HOME", d->path().toLocal8Bit());
        ProgramFolder::ensure();
        return d;
    }();
    if (!QFileInfo::exists(ProgramFolder::file(QStringLiteral("kinesiskbig5kod.db")))) {
        state.SkipWithError("the word dictionary is missing: build the reference data first");
        return false;
    }
    return dir != nullptr;
}

DictionaryWindow *listWindow()
{
    auto *w = new DictionaryWindow;
    w->findChild<QCheckBox *>(QStringLiteral("Check3"))->setChecked(false);
    w->findChild<QCheckBox *>(QStringLiteral("Check2"))->setChecked(true);
    w->findChild<QCheckBox *>(QStringLiteral("AutoSpeak"))->setChecked(false);
    w->show();
    QApplication::processEvents();
    return w;
}

// The window's result box, found by its layout name.
QPlainTextEdit *resultBox(DictionaryWindow *w) { return w->findChild<QPlainTextEdit *>(QStringLiteral("TextBox1")); }

double ms(qint64 ns) { return double(ns) / 1e6; }
} // namespace

// Search to the first page painted; then the rest fills in from the event loop.
static void BM_ListViewPinyin(benchmark::State &state, const char *text)
{
    if (!home(state))
        return;
    DictionaryWindow *w = listWindow();
    w->findChild<QLineEdit *>(QStringLiteral("Text8"))->setText(QString::fromUtf8(text));
    QPlainTextEdit *results = resultBox(w);
    qint64 longest = 0;
    qint64 filled = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        w->searchPinyin();
        results->viewport()->repaint();
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        state.PauseTiming();
        QElapsedTimer all;
        all.start();
        while (w->results().listPending()) {
            QElapsedTimer slice;
            slice.start();
            QApplication::processEvents();
            longest = std::max(longest, slice.nsecsElapsed());
        }
        filled = all.nsecsElapsed() + clock.nsecsElapsed();
        state.ResumeTiming();
    }
    state.counters["longest_block_ms"] = ms(longest);
    state.counters["full_fill_ms"] = ms(filled);
    state.counters["lines"] = double(results->blockCount() - 1);
    delete w;
}
BENCHMARK_CAPTURE(BM_ListViewPinyin, a, "a")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ListViewPinyin, shi, "shi")->UseManualTime()->Unit(benchmark::kMillisecond);

// Peer: the same full text handed to the result box in one go.
static void BM_ListViewPeerWholeText(benchmark::State &state, const char *text)
{
    if (!home(state))
        return;
    DictionaryWindow *w = listWindow();
    w->findChild<QLineEdit *>(QStringLiteral("Text8"))->setText(QString::fromUtf8(text));
    w->searchPinyin();
    while (w->results().listPending())
        QApplication::processEvents();
    const QString whole = resultBox(w)->toPlainText();
    QPlainTextEdit box;
    box.resize(resultBox(w)->size());
    box.setFont(resultBox(w)->font());
    box.show();
    for (auto _ : state) {
        box.setPlainText(whole);
        box.viewport()->repaint();
    }
    delete w;
}
BENCHMARK_CAPTURE(BM_ListViewPeerWholeText, a, "a")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ListViewPeerWholeText, shi, "shi")->Unit(benchmark::kMillisecond);

// A long paste in the English search box: a text of common words, which the substring index
// looks up by its beginning (goal: under 100 ms, as for a short text).
static void BM_LongEnglishQuery(benchmark::State &state)
{
    if (!home(state))
        return;
    Database words;
    if (!ReferenceDatabases::open(words, ReferenceDatabases::Kind::Words)) {
        state.SkipWithError("the word dictionary cannot be opened");
        return;
    }
    const QString text = QStringLiteral("to be ").repeated(int(state.range(0)) / 6);
    for (auto _ : state)
        benchmark::DoNotOptimize(WordSearch::english(words, text, false));
}
BENCHMARK(BM_LongEnglishQuery)->Arg(6000)->Arg(32000)->Unit(benchmark::kMillisecond);
