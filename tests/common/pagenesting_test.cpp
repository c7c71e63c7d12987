// Pages as deeply nested as the page view can lay out: markup from other learners that nests
// deeper, whatever its shape, is cut where it gets too deep; honest pages, however long, are not.

#include "common/pagenesting.h"

#include <gtest/gtest.h>

using namespace brivola;

namespace {

QString repeated(const char *piece, int times) { return QString::fromUtf8(piece).repeated(times); }

qsizetype count(const QString &text, const char *what) { return text.count(QString::fromUtf8(what), Qt::CaseInsensitive); }

} // namespace

TEST(PageNesting, DeepMarkupOfEveryShapeIsCut)
{
    const QString applet = QStringLiteral("<applet CODE='x' WIDTH=320 HEIGHT=355><param NAME ='StrokeData' VALUE ='#1PR:1,1;'></applet>");
    struct Case {
        const char *what;
        QString page;
    };
    const Case cases[] = {
        {"nested tables after the applet", applet + repeated("<table><tr><td>", 5000)},
        {"nested tables, closed", repeated("<table><tr><td>x", 5000) + repeated("</td></tr></table>", 5000)},
        {"tables in rows without cells", repeated("<table><tr>", 5000)},
        {"divs", repeated("<div>", 5000)},
        {"unclosed bold", repeated("<b>x", 5000)},
        {"lists", repeated("<ul><li>", 5000)},
        {"block quotes", repeated("<blockquote>", 5000)},
        {"tags the view does not know", repeated("<x-1>", 5000)},
        {"blanks after the tag's opening", repeated("< table >< tr >< td >", 5000)},
        {"a quoted tag name", repeated("<\"div\">", 5000)},
        {"items in bold", repeated("<li><b>", 5000)},
        {"end tags of other elements", repeated("<div></span></p>", 5000)},
        {"tables in a style block", QStringLiteral("<style>") + repeated("<table><tr><td>", 5000) + QStringLiteral("</style>")},
        {"a comment that never ends after the tables", repeated("<table><tr><td>", 50) + QStringLiteral("<!-- x")},
    };
    for (const Case &c : cases) {
        const PageNesting::Bounded bounded = PageNesting::bound(c.page);
        EXPECT_TRUE(bounded.cut) << c.what;
        EXPECT_LE(count(bounded.html, "<table"), PageNesting::MaxTableDepth) << c.what;
        // What is left is within the bounds: bounding it again cuts nothing.
        EXPECT_FALSE(PageNesting::bound(bounded.html).cut) << c.what;
    }
    // The applet before the tables stays, and so does the page up to where it nests too deeply.
    const PageNesting::Bounded tables = PageNesting::bound(cases[0].page);
    EXPECT_TRUE(tables.html.startsWith(applet));
    EXPECT_EQ(count(tables.html, "<table><tr><td>"), PageNesting::MaxTableDepth);
    EXPECT_TRUE(tables.html.endsWith(repeated("</td></tr></table>", PageNesting::MaxTableDepth)));
}

TEST(PageNesting, ElementsTheViewClosesOrNeverOpensDoNotNest)
{
    const QString cells = QStringLiteral("<table>") + repeated("<tr><td>a<td>b<th>c", 3000) + QStringLiteral("</table>");
    const char *const flat[] = {
        "<p>a", "<li>a", "<br>", "<hr>", "<meta name=x>", "<div/>", "<span />", "<!-- <div> -->",
        "<!doctype html>", "<div></div>", "<b><i><u>x</u></i></b>", "<a title=\"<div><div>\">x</a>",
        "<dl><dt>a<dd>b</dl>", "<table><tr><td>x</td></tr></table>", "<div><td>", "<div><tr>",
    };
    for (const char *piece : flat) {
        const QString page = QStringLiteral("<html><body>") + repeated(piece, 5000) + QStringLiteral("</body></html>");
        const PageNesting::Bounded bounded = PageNesting::bound(page);
        EXPECT_FALSE(bounded.cut) << piece;
        EXPECT_EQ(bounded.html, page) << piece;
    }
    EXPECT_FALSE(PageNesting::bound(cells).cut);
    EXPECT_FALSE(PageNesting::bound(repeated("<img src=x>", PageNesting::MaxPictures)).cut);
    // Nesting up to the bounds is shown whole.
    const QString deepest = repeated("<div>", PageNesting::MaxDepth) + QStringLiteral("x") + repeated("</div>", PageNesting::MaxDepth);
    EXPECT_FALSE(PageNesting::bound(deepest).cut);
    EXPECT_TRUE(PageNesting::bound(repeated("<div>", PageNesting::MaxDepth + 1)).cut);
    const QString tables = repeated("<table><tr><td>", PageNesting::MaxTableDepth);
    EXPECT_FALSE(PageNesting::bound(tables).cut);
    EXPECT_TRUE(PageNesting::bound(tables + QStringLiteral("<table>")).cut);
    // The bounds the learner is told of: 64 elements inside each other, 6 tables (each level of
    // tables more doubles the time the view takes).
    EXPECT_TRUE(PageNesting::bound(repeated("<div>", 65)).cut);
    EXPECT_TRUE(PageNesting::bound(repeated("<table><tr><td>", 7)).cut);
}

TEST(PageNesting, ACutPageEndsWithEveryOpenElementClosed)
{
    const PageNesting::Bounded bounded = PageNesting::bound(QStringLiteral("<div class=a><p>one<td>two<b>three<i>four"), {.maxDepth = 6, .maxTableDepth = 6});
    EXPECT_TRUE(bounded.cut);
    // The cell opened a table and a row in the paragraph; the italic would be the sixth element.
    EXPECT_EQ(bounded.html, QStringLiteral("<div class=a><p>one<td>two<b>three</b></td></tr></table></p></div>"));
}

// Pages from other learners that are shallow but large as a whole (an older download, a restored
// backup): cut where they pass a bound of the page as a whole, with the reason, and what is left
// is within every bound.
TEST(PageNesting, APageIsBoundedAsAWhole)
{
    const QString valid = QStringLiteral("<applet CODEBASE = '.' CODE= 'Tolvane.Tolvex.class' NAME= 'Tolvane' WIDTH=320 HEIGHT=355 "
                                         "HSPACE=0 VSPACE=0 ALIGN=middle><param NAME ='StrokeData' VALUE ='#3PO:140,20;140,260;'</applet>");
    const QString text = QStringLiteral("x").repeated(PageNesting::MaxLength - 10);
    struct Case {
        const char *what;
        QString page;
        PageNesting::Cut why;
        const char *counted; // what is left of it is at most `most` times in the cut page
        qsizetype most;
    };
    const Case cases[] = {
        {"3,000 large players side by side", repeated("<applet width=2000 height=2000></applet>", 3000), PageNesting::Cut::Pictures,
         "<applet", PageNesting::MaxPictureArea / (2000 * 2000)},
        {"20,000 bare players", repeated("<applet></applet>", 20000), PageNesting::Cut::Pictures, "<applet", PageNesting::MaxEmbedded},
        {"a valid page and 699,000 blocks", valid + repeated("<div>x</div>", 699000), PageNesting::Cut::Elements, "<div>",
         PageNesting::MaxElements},
        {"pictures without a size", repeated("<img src=a.png>", 1000), PageNesting::Cut::Pictures, "<img", PageNesting::MaxPictures},
        {"large pictures", repeated("<img src=a.png width=5000 height=5000>", 100), PageNesting::Cut::Pictures, "<img", 0},
        {"a picture sized by its style", valid + QStringLiteral("<img src=a.png style=\"border:0; width:100000px; height:2in\">"),
         PageNesting::Cut::Pictures, "<img", 0},
        {"a valid page and eight million characters", valid + QStringLiteral("x").repeated(8000000), PageNesting::Cut::Length, "x",
         PageNesting::MaxLength},
        {"a comment across the length's bound", QStringLiteral("<p>") + text + QStringLiteral("<!--") + repeated("y", 100) + QStringLiteral("-->"),
         PageNesting::Cut::Length, "<!--", 0},
        {"a tag across the length's bound", QStringLiteral("<p>") + text + QStringLiteral("<b title='") + repeated("y", 100) + QStringLiteral("'>b</b>"),
         PageNesting::Cut::Length, "<b", 0},
    };
    for (const Case &c : cases) {
        const PageNesting::Bounded bounded = PageNesting::bound(c.page);
        EXPECT_TRUE(bounded.cut) << c.what;
        EXPECT_EQ(bounded.why, c.why) << c.what;
        EXPECT_LE(count(bounded.html, c.counted), c.most) << c.what;
        EXPECT_FALSE(PageNesting::bound(bounded.html).cut) << c.what;
        EXPECT_LE(bounded.html.size(), PageNesting::MaxLength + 64) << c.what;
    }
    // A valid page before the blocks stays.
    EXPECT_TRUE(PageNesting::bound(cases[2].page).html.startsWith(valid));
    // The text across the bound is cut there, closing what is open, never inside a character.
    EXPECT_EQ(PageNesting::bound(QStringLiteral("<p>") + text + QStringLiteral("<!--x-->")).html.right(4), QStringLiteral("</p>"));
    const QString surrogate = QStringLiteral("x").repeated(PageNesting::MaxLength - 1) + QString::fromUtf8("\xF0\x9F\x98\x80");
    EXPECT_EQ(PageNesting::bound(surrogate).html.size(), PageNesting::MaxLength - 1);
}

TEST(PageNesting, APageWithinTheBoundsOfAWholePageIsWhole)
{
    const QString players = repeated("<applet CODE='x'></applet>", PageNesting::MaxEmbedded);
    const QString pictures = repeated("<img src=a.png width=100 height=100>", PageNesting::MaxPictures - PageNesting::MaxEmbedded);
    const QString breaks = repeated("<br>", PageNesting::MaxElements - PageNesting::MaxPictures);
    const QString page = players + pictures + breaks;
    const PageNesting::Bounded bounded = PageNesting::bound(page);
    EXPECT_FALSE(bounded.cut);
    EXPECT_EQ(bounded.html, page);
    EXPECT_TRUE(PageNesting::bound(page + QStringLiteral("<br>")).cut);
    EXPECT_EQ(PageNesting::bound(page + QStringLiteral("<br>")).why, PageNesting::Cut::Elements);
    EXPECT_FALSE(PageNesting::bound(QStringLiteral("x").repeated(PageNesting::MaxLength)).cut);
}

// The size a player or picture asks for, read as the view reads the tag.
TEST(PageNesting, APictureSizeIsReadFromItsTag)
{
    const struct {
        const char *tag;
        QSize size;
    } cases[] = {
        {"<applet CODE='x'>", {320, 355}},
        {"<applet CODE='WIDTH=5' WIDTH=100 HEIGHT = '50'>", {100, 50}},
        {"<applet width=99999 height=0>", {2000, 1}},
        {"<applet width=abc height=12px>", {320, 12}},
        {"<img src=a.png>", {0, 0}},
        {"<img src=a.png width=30 height=40>", {30, 40}},
        {"<img src=a.png style='width: 2in; height:10pt'>", {192, 13}},
        {"<img src=a.png width=1e999 height=1>", {1000000000, 1}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PageNesting::pictureSize(QString::fromLatin1(c.tag)), c.size) << c.tag;
}
