// Pages from other learners nested deeper than the page view can lay out: shown up to where they
// get too deep, with a notice, on every way a page reaches the view (a page, a long page in parts,
// a link's balloon), never with the window crashing or freezing.

#include "../../../benchmarks/common/measures.h"
#include "common/pagenesting.h"
#include "common/ui/htmlview.h"
#include "testenv.h"
#include "watchdog.h"
#include "pageview.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

using namespace brivola;

namespace {

const QString kApplet = QStringLiteral(
    "<applet CODEBASE = '.' CODE= 'Tolvane.Tolvex.class' NAME= 'Tolvane' WIDTH=320 HEIGHT=355 HSPACE=0 VSPACE=0 "
    "ALIGN=middle><param NAME ='StrokeData' VALUE ='#3PO:140,20;140,260;'</applet>");

// How deeply the frames (tables) of a document nest.
int frameDepth(const QTextFrame *frame)
{
    int deepest = 0;
    for (const QTextFrame *child : frame->childFrames())
        deepest = std::max(deepest, 1 + frameDepth(child));
    return deepest;
}

void showWhole(HtmlView &view)
{
    for (QDeadlineTimer limit(30000); view.isLoading() && !limit.hasExpired();)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_FALSE(view.isLoading());
    // The whole page laid out, as the window paints it.
    EXPECT_GT(view.browser()->document()->documentLayout()->documentSize().height(), 0);
    QApplication::processEvents();
}

// Shows `shape` inside itself one level deeper at a time, up to one level past `bound`, and
// expects each page laid out whole within a second (stretched by BRIVOLA_TEST_TIME_SCALE). Each
// level of tables inside tables doubles the view's time: with a bound loosened by a few levels, a
// test page of thousands of levels would keep the view busy for hours; here the first level that
// takes too long fails, in seconds.
void expectEachLevelLaidOutInAMoment(const QString &shape, int bound)
{
    const double moment = double(test::scaled(std::chrono::milliseconds(1000)).count());
    for (int level = 1; level <= bound + 1; ++level) {
        const double started = bench::threadMs(); // the window thread's own time: a busy machine does not stretch it
        HtmlView view;
        view.resize(640, 600);
        view.show(); // a view not on show lays nothing out
        view.setHtml(shape.repeated(level) + QStringLiteral("x"));
        view.browser()->document()->documentLayout()->documentSize();
        const double spent = bench::threadMs() - started;
        ASSERT_LT(spent, moment) << shape.toStdString() << " " << level << " times inside itself took " << spent
                                 << " ms to lay out; the bound lets " << bound << " through";
    }
}

} // namespace

class HtmlViewNestingTest : public test::TestEnv {
protected:
    QString write(const QString &html, const QString &name = QStringLiteral("strokes.html"))
    {
        const QString path = home() + QLatin1Char('/') + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(html.toUtf8());
        return path;
    }
    const QString notice = QStringLiteral("The rest of this page is not shown");
};

TEST_F(HtmlViewNestingTest, TheBoundLetsThroughOnlyWhatTheViewLaysOutInAMoment)
{
    // What the tests below rely on before a page of thousands of levels reaches a view.
    expectEachLevelLaidOutInAMoment(QStringLiteral("<table><tr><td>"), PageNesting::MaxTableDepth);
}

TEST_F(HtmlViewNestingTest, TheAppletFollowedByThousandsOfNestedTablesIsShownCut)
{
    struct Case {
        const char *what;
        QString tail;
    };
    const Case cases[] = {
        {"nested tables", QStringLiteral("<table><tr><td>").repeated(5000)},
        {"nested tables, closed", QStringLiteral("<table border=1><tr><td>x").repeated(5000) + QStringLiteral("</td></tr></table>").repeated(5000)},
        {"unclosed bold", QStringLiteral("<b>x").repeated(5000)},
        {"blanks in the tags", QStringLiteral("< table>< tr>< td>").repeated(5000)},
        {"divs and lists", QStringLiteral("<div><ul><li><blockquote>").repeated(5000)},
    };
    for (const Case &c : cases) {
        HtmlView view;
        view.resize(640, 600);
        view.show();
        const QString page = write(kApplet + c.tail);
        ASSERT_TRUE(view.navigate(page)) << c.what;
        showWhole(view);
        QTextDocument *doc = view.browser()->document();
        EXPECT_LE(frameDepth(doc->rootFrame()), PageNesting::MaxTableDepth) << c.what;
        EXPECT_TRUE(doc->toPlainText().contains(notice)) << c.what;
        EXPECT_EQ(test::embeddedWidgets(view).size(), 1) << c.what; // the animation before the tables stays
    }
}

TEST_F(HtmlViewNestingTest, ALongPageThatNestsTooDeeplyLateIsShownUpToThere)
{
    // Well over one part of honest rows, then the nested tables.
    QString page = QStringLiteral("<html><body>");
    for (int r = 0; r < 4000; ++r)
        page += QStringLiteral("row %1 of the honest part<br>").arg(r);
    page += QStringLiteral("<p>last honest line</p>") + QStringLiteral("<table><tr><td>deep").repeated(5000);
    ASSERT_GT(page.size(), 2 * HtmlView::LongPage);
    HtmlView view;
    view.resize(640, 600);
    view.show();
    view.setHtml(page);
    showWhole(view);
    const QString text = view.browser()->document()->toPlainText();
    EXPECT_TRUE(text.contains(QStringLiteral("row 3999 of the honest part")));
    EXPECT_TRUE(text.contains(QStringLiteral("last honest line")));
    EXPECT_TRUE(text.contains(notice));
    EXPECT_LE(frameDepth(view.browser()->document()->rootFrame()), PageNesting::MaxTableDepth);
}

TEST_F(HtmlViewNestingTest, ABalloonOfNestedTablesIsShownCut)
{
    HtmlView view;
    view.resize(640, 600);
    view.show();
    view.setHtml(QStringLiteral("<p><a href=\"#x\" ONMOUSEOVER=\"popup('%1deep')\">word</a></p>")
                     .arg(QStringLiteral("<table><tr><td>").repeated(5000)));
    QString target;
    for (QTextBlock b = view.browser()->document()->begin(); b.isValid() && target.isEmpty(); b = b.next())
        for (auto f = b.begin(); !f.atEnd(); ++f)
            if (f.fragment().charFormat().isAnchor())
                target = f.fragment().charFormat().anchorHref();
    ASSERT_FALSE(target.isEmpty());
    emit view.browser()->highlighted(QUrl(target));
    ASSERT_TRUE(view.balloonShown());
    auto *balloon = test::balloon(view);
    ASSERT_NE(balloon, nullptr);
    EXPECT_LE(frameDepth(balloon->document()->rootFrame()), PageNesting::MaxTableDepth);
    EXPECT_TRUE(balloon->document()->toPlainText().contains(notice));
}

// Pages in the character database that are shallow but large as a whole (an older download, a
// restored backup): shown up to where they pass a bound of the whole page, with the notice and
// its reason, in bounded memory, and "Back" shows the page before.
TEST_F(HtmlViewNestingTest, APageTooLargeAsAWholeIsShownCut)
{
    struct Case {
        const char *what;
        QString page;
        QString notice;
        qsizetype mostEmbedded;
    };
    const QString pictures = QStringLiteral("more animations or pictures, or larger ones, than a page may hold");
    const Case cases[] = {
        {"3,000 large players side by side", QStringLiteral("<applet width=2000 height=2000></applet>").repeated(3000), pictures,
         PageNesting::MaxPictureArea / (2000 * 2000)},
        {"20,000 bare players", QStringLiteral("<applet></applet>").repeated(20000), pictures, PageNesting::MaxEmbedded},
        {"large pictures", kApplet + QStringLiteral("<img src=x width=2000 height=2000>").repeated(3000), pictures, 1},
        {"a valid page and 699,000 blocks", kApplet + QStringLiteral("<div>x</div>").repeated(699000),
         QStringLiteral("more elements than a page may hold"), 1},
    };
    for (const Case &c : cases) {
        HtmlView view;
        view.resize(640, 600);
        view.show();
        ASSERT_TRUE(view.navigate(write(QStringLiteral("<p>the page before</p>"), QStringLiteral("before.html"))));
        ASSERT_TRUE(view.navigate(write(c.page))) << c.what;
        showWhole(view);
        QTextDocument *doc = view.browser()->document();
        EXPECT_TRUE(doc->toPlainText().contains(c.notice)) << c.what;
        EXPECT_LE(test::embeddedWidgets(view).size(), c.mostEmbedded) << c.what;
        EXPECT_LE(doc->blockCount(), PageNesting::MaxElements + 10) << c.what;
        ASSERT_TRUE(view.back()) << c.what;
        EXPECT_TRUE(view.browser()->toPlainText().contains(QStringLiteral("the page before"))) << c.what;
    }
}

// A page file far longer than any page shown is read only as far as it can be shown, and what is
// read ends with a whole character, so that it is still read as the UTF-8 text it is.
TEST_F(HtmlViewNestingTest, APageFileIsReadOnlyAsFarAsItCanBeShown)
{
    const QString page = write(QString::fromUtf8("中").repeated(PageNesting::MaxLength * 2));
    QFile file(page);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = HtmlView::readPage(file);
    EXPECT_LE(bytes.size(), PageNesting::MaxLength * 4 + 4);
    EXPECT_EQ(bytes.size() % 3, 0);
    const QString text = HtmlView::decode(bytes);
    EXPECT_TRUE(text.startsWith(QString::fromUtf8("中中")));
    EXPECT_EQ(text.count(QString::fromUtf8("中")), text.size());
}

// One picture of the program folder named under many names is loaded once per name: the pictures
// of one page take a bounded memory together, and a picture past that stays blank.
TEST_F(HtmlViewNestingTest, ThePicturesOfAPageTakeABoundedMemory)
{
    QImage large(4000, 4000, QImage::Format_RGB32); // 64 MB once decoded, a few kilobytes as a file
    large.fill(Qt::white);
    ASSERT_TRUE(large.save(home() + QStringLiteral("/large.png")));
    QString page;
    for (int i = 0; i < 6; ++i)
        page += QStringLiteral("<img src=\"large.png?%1\">").arg(i);
    HtmlView view;
    view.resize(640, 600);
    view.show();
    ASSERT_TRUE(view.navigate(write(page)));
    showWhole(view);
    QTextDocument *doc = view.browser()->document();
    int loaded = 0;
    for (int i = 0; i < 6; ++i) {
        const QImage picture = doc->resource(QTextDocument::ImageResource, QUrl(QStringLiteral("large.png?%1").arg(i))).value<QImage>();
        loaded += picture.width() == 4000;
    }
    EXPECT_GE(loaded, 1);
    EXPECT_LE(loaded, 4);
}
