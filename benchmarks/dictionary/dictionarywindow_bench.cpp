// The dictionary window's list view ("View all results") on the full word dictionary: the time
// from the search to the whole list painted (goal: 300 ms), beside the peer that puts the same
// text in a plain text box at once; the memory the list takes and what is left of it once the
// window has closed (goal: within 10 MB of before). Then the search of a long pasted text.

#include "../common/measures.h"
#include "common/ui/windowhabits.h"
#include "common/referencedatabases.h"
#include "dictionary/ui/dictionarywindow.h"
#include "dictionary/ui/resultlistview.h"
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
using bench::residentMB;
using bench::threadMs;

namespace {

QApplication &app()
{
    static int argc = 1;
    static char name[] = "bench_dictionary";
    static char *argv[] = {name, nullptr};
    static QApplication *a = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return StartApplication(argc, argv).release(); // as the program starts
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

} // namespace

// Search to the whole list painted.
static void BM_ListViewPinyin(benchmark::State &state, const char *text)
{
    if (!home(state))
        return;
    DictionaryWindow *w = listWindow();
    w->findChild<QLineEdit *>(QStringLiteral("Text8"))->setText(QString::fromUtf8(text));
    auto *list = w->findChild<ResultListView *>(QStringLiteral("ResultList"));
    double cpu = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        const double start = threadMs();
        w->searchPinyin();
        list->viewport()->repaint();
        cpu = threadMs() - start;
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    }
    state.counters["thread_cpu_ms"] = cpu;
    state.counters["lines"] = double(list->lineCount());
    delete w;
}
BENCHMARK_CAPTURE(BM_ListViewPinyin, a, "a")->UseManualTime()->Iterations(4)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ListViewPinyin, shi, "shi")->UseManualTime()->Unit(benchmark::kMillisecond);

// Peer: the same full text handed to the result box in one go.
static void BM_ListViewPeerWholeText(benchmark::State &state, const char *text)
{
    if (!home(state))
        return;
    DictionaryWindow *w = listWindow();
    w->findChild<QLineEdit *>(QStringLiteral("Text8"))->setText(QString::fromUtf8(text));
    w->searchPinyin();
    const QString whole = w->findChild<ResultListView *>(QStringLiteral("ResultList"))->toPlainText();
    QPlainTextEdit box;
    box.resize(w->findChild<QPlainTextEdit *>(QStringLiteral("TextBox1"))->size());
    box.setFont(w->findChild<QPlainTextEdit *>(QStringLiteral("TextBox1"))->font());
    box.show();
    for (auto _ : state) {
        box.setPlainText(whole);
        box.viewport()->repaint();
    }
    delete w;
}
BENCHMARK_CAPTURE(BM_ListViewPeerWholeText, a, "a")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ListViewPeerWholeText, shi, "shi")->Unit(benchmark::kMillisecond);

// Memory: before the window opens (after one window has been opened and closed, so that what Qt
// keeps for every window is there already), with the list of every entry on show, and after
// the window has closed.
static void BM_ListViewMemory(benchmark::State &state, const char *text)
{
    if (!home(state))
        return;
    delete listWindow();
    QApplication::processEvents();
    double before = 0, shown = 0, after = 0;
    for (auto _ : state) {
        before = residentMB();
        DictionaryWindow *w = listWindow();
        w->findChild<QLineEdit *>(QStringLiteral("Text8"))->setText(QString::fromUtf8(text));
        w->searchPinyin();
        w->findChild<ResultListView *>(QStringLiteral("ResultList"))->viewport()->repaint();
        shown = residentMB();
        w->close(); // the window deletes itself on closing
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        after = residentMB();
    }
    state.counters["before_MB"] = before;
    state.counters["shown_MB"] = shown;
    state.counters["after_close_MB"] = after;
    state.counters["kept_MB"] = after - before;
}
BENCHMARK_CAPTURE(BM_ListViewMemory, a, "a")->Iterations(3)->Unit(benchmark::kMillisecond);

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
