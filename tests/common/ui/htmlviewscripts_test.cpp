// What the page view does for pages written for a scripting browser: balloons and status texts
// from the links' mouse-over calls, and style rules read the way browsers read them.

#include "common/ui/htmlview.h"
#include "testenv.h"
#include "pageview.h"

#include <QDir>
#include <QFile>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>

using namespace brivola;

namespace {

class HtmlViewScriptsTest : public test::TestEnv {
protected:
    QString write(const QString &html)
    {
        const QString path = QDir(home()).filePath(QStringLiteral("page.html"));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(html.toUtf8());
        return path;
    }
    // The anchor targets of the shown page, in order.
    static QStringList anchors(HtmlView &view)
    {
        QStringList out;
        QTextDocument *doc = view.browser()->document();
        for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
            for (auto f = b.begin(); !f.atEnd(); ++f)
                if (f.fragment().charFormat().isAnchor())
                    out << f.fragment().charFormat().anchorHref();
        return out;
    }
};

} // namespace

TEST(HtmlViewBalloon, StandsBesideThePointer)
{
    const QSize area(600, 400);
    const QSize box(250, 80);
    const struct {
        QPoint pointer;
        QPoint scroll;
        QPoint expected;
    } cases[] = {
        {{200, 100}, {0, 0}, {140, 120}},   // 60 left of and 20 below the pointer
        {{30, 100}, {0, 0}, {5, 120}},      // near the left edge: 5 pixels from it
        {{30, 100}, {100, 0}, {-30, 120}},  // ... of the page, not of the visible area
        {{450, 100}, {0, 0}, {200, 120}},   // near the right edge: left of the pointer
        {{200, 350}, {0, 0}, {140, 250}},   // near the bottom: above the pointer
    };
    for (const auto &c : cases)
        EXPECT_EQ(HtmlView::balloonPlace(c.pointer, area, box, c.scroll), c.expected) << c.pointer.x() << "," << c.pointer.y();
}

TEST_F(HtmlViewScriptsTest, ScriptedLinksKeepTheirTargetsAndOthersStayAsTheyAre)
{
    HtmlView view;
    QStringList navigated;
    QStringList status;
    QObject::connect(&view, &HtmlView::navigated, [&](const QString &l) { navigated << l; });
    QObject::connect(&view, &HtmlView::statusTextChanged, [&](const QString &t) { status << t; });
    const QString page = write(QStringLiteral(
        "<p><a href=\"#4E2D:6587: target=\"_new\" ONMOUSEOVER=\"popup('<b>中文</b> it&#39;s')\"; ONMOUSEOUT=\"kill()\">中文</a>"
        "<a href=\"#5927:\"  ONMOUSEOVER=\"Ctrans('[da4] big &amp; great,'); return true\" > 大</a>"
        "<a href=\"other.html\" class=x>plain</a>"
        "<abbr title=\"a\">ab</abbr><A\nHREF=\"#4E2D:\" onmouseover=\"Ctrans('[zhong1]')\">中</A>"));
    ASSERT_TRUE(view.navigate(page));
    const QStringList targets = anchors(view);
    ASSERT_EQ(targets.size(), 4);
    EXPECT_EQ(targets.at(2), QStringLiteral("other.html"));
    // A link tag in capitals with a line break after its name is read too; another tag that
    // begins with "a" is not a link.
    emit view.browser()->highlighted(QUrl(targets.at(3)));
    EXPECT_EQ(view.statusText(), QStringLiteral("[zhong1]"));

    // Hovering: the balloon's text, the status text of the page (which stays), a plain address.
    emit view.browser()->highlighted(QUrl(targets.at(0)));
    EXPECT_EQ(status.last(), QStringLiteral("#4E2D:6587: target="));
    EXPECT_TRUE(test::balloon(view)->isVisible());
    emit view.browser()->highlighted(QUrl());
    EXPECT_FALSE(view.balloonShown());
    emit view.browser()->highlighted(QUrl(targets.at(1)));
    EXPECT_EQ(view.statusText(), QStringLiteral("[da4] big & great,"));
    emit view.browser()->highlighted(QUrl());
    EXPECT_EQ(view.statusText(), QStringLiteral("[da4] big & great,"));
    emit view.browser()->highlighted(QUrl(targets.at(2)));
    EXPECT_EQ(view.statusText(), QStringLiteral("other.html"));

    // A click reports the link's own target.
    emit view.browser()->anchorClicked(QUrl(targets.at(0)));
    ASSERT_FALSE(navigated.isEmpty());
    EXPECT_TRUE(navigated.last().startsWith(page + QStringLiteral("#4E2D:6587:"))) << navigated.last().toStdString();
}

TEST_F(HtmlViewScriptsTest, StyleRulesInCommentMarkersAndPercentSizesApply)
{
    HtmlView view;
    QFont base = view.browser()->font();
    base.setPointSizeF(10);
    view.browser()->setFont(base);
    // An old browser's filter effect before the rules (as in the balloon page's box style) is
    // skipped alone; the rules after it still apply, on the page and in the balloon.
    ASSERT_TRUE(view.navigate(write(QStringLiteral(
        "<style type=\"text/css\"> \r#dhtmltooltip{ \rwidth: 250px; \r"
        "filter: progid:DXImageTransform.Microsoft.Shadow(color=gray,direction=135);} \r</style> \r"
        "<style type=\"text/css\"> \r<!--.pinyin{font-size: 100%; }.char2{font-size: 150%;}--> \r</style> \r"
        "<p class=char2>大<span class=pinyin>da</span>"
        "<a href=\"#5927:\" ONMOUSEOVER=\"popup('<p class=char2><font color=blue>大<p class=pinyin>da')\">x</a>"))));
    // The point sizes of the first non-empty paragraph's first two runs.
    auto sizes = [](QTextDocument *doc) {
        QTextBlock block = doc->begin();
        while (block.isValid() && block.text().isEmpty())
            block = block.next();
        QList<double> out;
        for (auto f = block.isValid() ? block.begin() : QTextBlock::iterator(); !f.atEnd() && out.size() < 2; ++f)
            out << f.fragment().charFormat().fontPointSize();
        return out;
    };
    EXPECT_EQ(sizes(view.browser()->document()), (QList<double>{15.0, 10.0}));

    const QStringList targets = anchors(view);
    ASSERT_EQ(targets.size(), 1);
    emit view.browser()->highlighted(QUrl(targets.at(0)));
    auto *balloon = test::balloon(view);
    ASSERT_NE(balloon, nullptr);
    QTextDocument *shown = balloon->document();
    EXPECT_EQ(sizes(shown).value(0), 15.0);
    EXPECT_EQ(shown->begin().text().isEmpty() ? shown->begin().next().text() : shown->begin().text(), QStringLiteral("大"));
}

TEST_F(HtmlViewScriptsTest, AWordLinkKeepsThePlaceAndANamedPlaceIsShown)
{
    // The annotated pages' word links point at places the page does not name: a click reports
    // the word and leaves the page where the reader is, as a browser does, instead of taking a
    // long text back to its start.
    QString html = QStringLiteral("<p>");
    for (int i = 0; i < 300; ++i)
        html += QStringLiteral("line %1<br>").arg(i) + (i == 150 ? QStringLiteral("<a name=\"middle\">here</a><br>") : QString());
    html += QStringLiteral("<a href=\"#4E2D:6587: target=\">中文</a> <a href=\"#middle\">back</a></p>");
    HtmlView view;
    view.resize(300, 200);
    view.show();
    ASSERT_TRUE(view.navigate(write(html)));
    QScrollBar *bar = view.browser()->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    bar->setValue(bar->maximum());
    emit view.browser()->anchorClicked(QUrl(QStringLiteral("#4E2D:6587: target=")));
    EXPECT_EQ(bar->value(), bar->maximum());
    emit view.browser()->anchorClicked(QUrl(QStringLiteral("#middle")));
    EXPECT_GT(bar->value(), 0);
    EXPECT_LT(bar->value(), bar->maximum());
}
