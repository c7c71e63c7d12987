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
        "<p>a", "<li>a", "<br>", "<img src=x>", "<hr>", "<meta name=x>", "<div/>", "<span />", "<!-- <div> -->",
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
    // Nesting up to the bounds is shown whole.
    const QString deepest = repeated("<div>", PageNesting::MaxDepth) + QStringLiteral("x") + repeated("</div>", PageNesting::MaxDepth);
    EXPECT_FALSE(PageNesting::bound(deepest).cut);
    EXPECT_TRUE(PageNesting::bound(repeated("<div>", PageNesting::MaxDepth + 1)).cut);
    const QString tables = repeated("<table><tr><td>", PageNesting::MaxTableDepth);
    EXPECT_FALSE(PageNesting::bound(tables).cut);
    EXPECT_TRUE(PageNesting::bound(tables + QStringLiteral("<table>")).cut);
}

TEST(PageNesting, ACutPageEndsWithEveryOpenElementClosed)
{
    const PageNesting::Bounded bounded = PageNesting::bound(QStringLiteral("<div class=a><p>one<td>two<b>three<i>four"), 6, 6);
    EXPECT_TRUE(bounded.cut);
    // The cell opened a table and a row in the paragraph; the italic would be the sixth element.
    EXPECT_EQ(bounded.html, QStringLiteral("<div class=a><p>one<td>two<b>three</b></td></tr></table></p></div>"));
}
