// The annotated pages on the full reference databases as the build makes them: a press of each
// page button for a text of 20,000 characters, from opening the databases to the written file
// (goal: under 300 ms). The word dictionary's keys are read once per process and shared, as in
// the program; their first reading is measured by bench_translator's BM_ReadDictionaryKeys.
// Then the written page shown in the page view as the annotation window shows it, on the
// offscreen platform: a long page comes in parts, one per turn of the event loop. Goals: the first
// part readable within 1 s, no turn longer than 200 ms. Each turn is timed by the clock and by the
// window thread's own CPU time (the machine may be shared): longest_turn_ms and
// longest_turn_cpu_ms of each style, the status-line page's among them. Last, a whole press of a
// page button in the annotation window: writing the page, then showing it part by part. Run with
// QT_QPA_PLATFORM=xcb on a display for the figures on screen.
// Beside them, a page from another learner as long as a page may be: a stroke animation followed by
// one run of text of 8,000,000 characters (letters, words or blanks), shown to its end and
// closed; closed_ms is the window's closing, own_MB the memory the process holds with the page
// on show.

#include "../common/measures.h"
#include "../translator/benchdata.h"
#include "common/ui/htmlview.h"
#include "common/ui/windowhabits.h"
#include "texts/annotatedpage.h"
#include "texts/annotationlookup.h"
#include "texts/ui/annotationwindow.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QTextBrowser>
#include <benchmark/benchmark.h>

#include <optional>

using namespace brivola;
using bench::threadMs;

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

void ensureApplication()
{
    if (qApp)
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "bench_annotation";
    static char *argv[] = {name, nullptr};
    StartApplication(argc, argv).release(); // as the program starts; lives as long as the process
}

// The turns of the event loop until `done`: the longest by the clock and by CPU time.
struct Turns {
    double longest = 0;
    double longestCpu = 0;
    int count = 0;
    template <class Done> void runUntil(Done done)
    {
        while (!done()) {
            QElapsedTimer clock;
            clock.start();
            const double cpu = threadMs();
            QApplication::processEvents();
            add(double(clock.nsecsElapsed()) / 1e6, threadMs() - cpu);
        }
    }
    void add(double wall, double cpu)
    {
        longest = std::max(longest, wall);
        longestCpu = std::max(longestCpu, cpu);
        ++count;
    }
};

void BM_ShowAnnotatedPage(benchmark::State &state, AnnotatedPage::Style style)
{
    const std::optional<AnnotatedPage::Options> options = sampleOptions(state, int(state.range(0)));
    if (!options)
        return;
    ensureApplication();
    AnnotationLookup lookup;
    lookup.open();
    const QString page = AnnotatedPage::build(style, *options, lookup);
    double readable = 0;
    Turns turns;
    for (auto _ : state) {
        state.PauseTiming();
        HtmlView view;
        view.resize(704, 457);
        view.show();
        QApplication::processEvents();
        turns = {};
        state.ResumeTiming();
        QElapsedTimer clock;
        clock.start();
        const double cpu = threadMs();
        view.setHtml(page, AnnotatedPage::path());
        view.browser()->viewport()->repaint();
        readable = double(clock.nsecsElapsed()) / 1e6;
        turns.add(readable, threadMs() - cpu);
        turns.runUntil([&] { return !view.isLoading(); });
    }
    state.counters["readable_ms"] = readable;
    state.counters["longest_turn_ms"] = turns.longest;
    state.counters["longest_turn_cpu_ms"] = turns.longestCpu;
    state.counters["turns"] = turns.count;
    state.counters["page_chars"] = double(page.size());
}

// A stroke animation followed by one long run of text, as a character's stored page from another
// learner may be.
void BM_ShowLongRunOfText(benchmark::State &state, const char *unit)
{
    ensureApplication();
    const QString animation = QStringLiteral("<applet CODE= 'Tolvane.Tolvex.class' WIDTH=320 HEIGHT=355>"
                                             "<param NAME ='StrokeData' VALUE ='#1PO:1,1;'</applet>");
    const QString run = QString::fromUtf8(unit);
    const QString page = animation + run.repeated((state.range(0) - animation.size()) / run.size());
    double readable = 0, closed = 0, own = 0;
    Turns turns;
    for (auto _ : state) {
        auto *view = new HtmlView;
        view->resize(401, 401);
        view->show();
        QApplication::processEvents();
        turns = {};
        QElapsedTimer clock;
        clock.start();
        const double cpu = threadMs();
        view->setHtml(page, QStringLiteral("strokes.html"));
        view->browser()->viewport()->repaint();
        readable = double(clock.nsecsElapsed()) / 1e6;
        turns.add(readable, threadMs() - cpu);
        turns.runUntil([&] { return !view->isLoading(); });
        view->browser()->viewport()->repaint();
        own = bench::anonymousMB();
        clock.restart();
        view->close();
        delete view;
        QApplication::processEvents();
        closed = double(clock.nsecsElapsed()) / 1e6;
    }
    state.counters["readable_ms"] = readable;
    state.counters["longest_turn_ms"] = turns.longest;
    state.counters["longest_turn_cpu_ms"] = turns.longestCpu;
    state.counters["turns"] = turns.count;
    state.counters["closed_ms"] = closed;
    state.counters["own_MB"] = own;
}

// A press of a page button in the annotation window, to the last part shown.
void BM_AnnotationPress(benchmark::State &state, void (AnnotationWindow::*press)())
{
    const std::optional<AnnotatedPage::Options> options = sampleOptions(state, int(state.range(0)));
    if (!options)
        return;
    ensureApplication();
    {
        AnnotationLookup warm; // the keys in memory, as after the program's first press
        warm.open();
        warm.segmenter();
    }
    auto *window = new AnnotationWindow;
    window->show();
    window->findChild<QPlainTextEdit *>(QStringLiteral("TxtChineseText"))->setPlainText(options->text);
    QApplication::processEvents();
    auto *browser = window->findChild<HtmlView *>(QStringLiteral("Browser"));
    double readable = 0;
    double pressMs = 0;
    Turns turns;
    for (auto _ : state) {
        turns = {};
        bool shown = false;
        QElapsedTimer clock;
        const QMetaObject::Connection onShow = QObject::connect(browser, &HtmlView::navigated, [&] {
            browser->browser()->viewport()->repaint();
            readable = double(clock.nsecsElapsed()) / 1e6;
            shown = true;
        });
        clock.start();
        const double cpu = threadMs();
        (window->*press)();
        pressMs = double(clock.nsecsElapsed()) / 1e6;
        turns.add(pressMs, threadMs() - cpu);
        turns.runUntil([&] { return shown && !browser->isLoading(); });
        QObject::disconnect(onShow);
    }
    state.counters["press_ms"] = pressMs;
    state.counters["readable_ms"] = readable;
    state.counters["longest_turn_ms"] = turns.longest;
    state.counters["longest_turn_cpu_ms"] = turns.longestCpu;
    state.counters["turns"] = turns.count;
    window->close();
    delete window;
}

// Memory: before the window first opens (after one window has been opened and closed, and with
// the dictionary's keys in memory, as the program keeps them), after the four page styles of the
// text, and after the window has closed, at the last of a few openings (goal: within 10 MB of
// before).
void BM_AnnotationWindowMemory(benchmark::State &state)
{
    const std::optional<AnnotatedPage::Options> options = sampleOptions(state, int(state.range(0)));
    if (!options)
        return;
    ensureApplication();
    {
        AnnotationLookup warm;
        warm.open();
        warm.segmenter();
    }
    const auto closeWindow = [](AnnotationWindow *window) {
        window->close(); // the window deletes itself on closing
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    };
    auto *first = new AnnotationWindow;
    first->show();
    QApplication::processEvents();
    closeWindow(first);
    const double before = bench::residentMB();
    const double anonymousBefore = bench::anonymousMB();
    double shown = 0, after = 0, anonymousAfter = 0;
    for (auto _ : state) {
        auto *window = new AnnotationWindow;
        window->show();
        window->findChild<QPlainTextEdit *>(QStringLiteral("TxtChineseText"))->setPlainText(options->text);
        QApplication::processEvents();
        auto *browser = window->findChild<HtmlView *>(QStringLiteral("Browser"));
        for (void (AnnotationWindow::*press)() : {&AnnotationWindow::WriteBalloonPage, &AnnotationWindow::WritePinyinTablePage,
                                                  &AnnotationWindow::WriteStatusLinePage, &AnnotationWindow::WritePlainTextPage}) {
            bool pageShown = false;
            const QMetaObject::Connection onShow =
                QObject::connect(browser, &HtmlView::navigated, [&pageShown] { pageShown = true; });
            (window->*press)();
            Turns().runUntil([&] { return pageShown && !browser->isLoading(); });
            QObject::disconnect(onShow);
        }
        shown = bench::residentMB();
        closeWindow(window);
        after = bench::residentMB();
        anonymousAfter = bench::anonymousMB();
    }
    state.counters["before_MB"] = before;
    state.counters["shown_MB"] = shown;
    state.counters["after_close_MB"] = after;
    state.counters["kept_MB"] = after - before;
    // Of that, what the program holds itself, beside the font files it mapped to draw the text.
    state.counters["kept_own_MB"] = anonymousAfter - anonymousBefore;
}

} // namespace

BENCHMARK_CAPTURE(BM_AnnotatePage, Balloon, AnnotatedPage::Style::Balloon)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AnnotatePage, PinyinTable, AnnotatedPage::Style::PinyinTable)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AnnotatePage, StatusLine, AnnotatedPage::Style::StatusLine)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AnnotatePage, PlainText, AnnotatedPage::Style::PlainText)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ShowAnnotatedPage, Balloon, AnnotatedPage::Style::Balloon)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ShowAnnotatedPage, StatusLine, AnnotatedPage::Style::StatusLine)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ShowAnnotatedPage, PinyinTable, AnnotatedPage::Style::PinyinTable)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ShowAnnotatedPage, PlainText, AnnotatedPage::Style::PlainText)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AnnotationPress, Balloon, &AnnotationWindow::WriteBalloonPage)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AnnotationPress, PinyinTable, &AnnotationWindow::WritePinyinTablePage)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AnnotationPress, StatusLine, &AnnotationWindow::WriteStatusLinePage)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AnnotationPress, PlainText, &AnnotationWindow::WritePlainTextPage)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ShowLongRunOfText, Letters, "x")->Arg(8000000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ShowLongRunOfText, Words, "words of a text ")->Arg(8000000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ShowLongRunOfText, Blanks, " ")->Arg(8000000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AnnotationWindowMemory)->Arg(20000)->Iterations(3)->Unit(benchmark::kMillisecond);
