// A long page in parts: where it may be cut, what each part opens again and how it joins the
// part before it.

#include "common/pageparts.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace brivola;

namespace {

using Join = PageParts::Join;

QString cells(int from, int count)
{
    QString out;
    for (int i = from; i < from + count; ++i)
        out += QStringLiteral("<tr><td><p class=char2><center><a href=\"#%1\"> <p class=char2><nobr>W%1</a><p class=pinyin>p%1</p></td>")
                   .arg(i);
    return out;
}

} // namespace

TEST(PageParts, AShortPageIsOnePart)
{
    const QString page = QStringLiteral("<html><body><p>short</p>");
    const QList<PageParts::Part> parts = PageParts::split(page, 1000);
    ASSERT_EQ(parts.size(), 1);
    EXPECT_EQ(parts[0].join, Join::Start);
    EXPECT_EQ(parts[0].html, page);
}

TEST(PageParts, ATableGoesOnInTablesOfItsNextRows)
{
    const QString head = QStringLiteral("<HTML> <HEAD> <style>.char2{font-size: 13pt}</style></head><body background=2.gif>");
    const QString page = head + QStringLiteral("<p class=char2><table border=0>") + cells(0, 40)
                         + QStringLiteral("</tr></table><br><br>W0 [p0] one<br>");
    const QList<PageParts::Part> parts = PageParts::split(page, 500);
    ASSERT_GT(parts.size(), 3);
    EXPECT_EQ(parts[0].join, Join::Start);
    EXPECT_TRUE(parts[0].html.startsWith(head));
    QString rows = parts[0].html.mid(parts[0].html.indexOf(QStringLiteral("<tr>")));
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const PageParts::Part &part = parts[i];
        if (part.join != Join::TableRows)
            continue;
        // The paragraph and the table open again, the rows go on where the last part stopped.
        const QString opened = QStringLiteral("<p class=char2><table border=0>");
        ASSERT_TRUE(part.html.startsWith(opened + QStringLiteral("<tr>"))) << part.html.left(80).toStdString();
        rows += part.html.mid(opened.size());
    }
    EXPECT_TRUE(rows.startsWith(cells(0, 40))) << "every row once, in order";
    EXPECT_TRUE(parts.last().html.endsWith(QStringLiteral("W0 [p0] one<br>")));
}

TEST(PageParts, RunningTextIsCutAtLineBreaksAndBeforeLinks)
{
    QString text;
    for (int i = 0; i < 30; ++i)
        text += QStringLiteral("<a href=\"#%1\" title='a > b'>word%1</a>text%1").arg(i) + (i % 10 == 9 ? QStringLiteral("<br>") : QString());
    const QString page = QStringLiteral("<body><p class=char2><font color=red>") + text;
    const QList<PageParts::Part> parts = PageParts::split(page, 100);
    ASSERT_GT(parts.size(), 5);
    QString joined = parts[0].html;
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QString reopened = QStringLiteral("<p class=char2><font color=red>");
        ASSERT_TRUE(parts[i].html.startsWith(reopened)) << parts[i].html.toStdString();
        const QString rest = parts[i].html.mid(reopened.size());
        if (parts[i].join == Join::Inline) {
            EXPECT_TRUE(rest.startsWith(QStringLiteral("<a href="))) << rest.toStdString();
            joined += rest;
        } else {
            ASSERT_EQ(parts[i].join, Join::LineBreak);
            joined += QStringLiteral("<br>") + rest; // the break is the join
        }
    }
    EXPECT_EQ(joined, page);
}

TEST(PageParts, NeverCutsWhereOpeningAgainWouldChangeThePage)
{
    // Inside a link, a list, preformatted text, a table in a table or the head, and before a
    // ">" in a quoted attribute value.
    const QString filler = QStringLiteral("x").repeated(50);
    const QString pages[] = {
        QStringLiteral("<body><a href=\"#1\">") + filler + QStringLiteral("<br>") + filler + QStringLiteral("<br></a>end"),
        QStringLiteral("<body><ul><li>") + filler + QStringLiteral("<br><a href=#2>b</a></ul>end"),
        QStringLiteral("<body><pre>") + filler + QStringLiteral("<br>") + filler + QStringLiteral("</pre>end"),
        QStringLiteral("<body><table><tr><td><table><tr><td>") + filler + QStringLiteral("</td></tr><tr><td>b</table></table>end"),
        QStringLiteral("<head><title>") + filler + QStringLiteral("<br></title><style>p{}</style>") + filler + QStringLiteral("<a href=x>"),
        QStringLiteral("<body><img alt=\"") + filler + QStringLiteral("<br><a href=y>\">end"),
    };
    for (const QString &page : pages) {
        const QList<PageParts::Part> parts = PageParts::split(page, 10);
        EXPECT_EQ(parts.size(), 1) << page.toStdString();
    }
}

TEST(PageParts, APageOfBlocksIsCutBetweenBlocksOnItsTopLevel)
{
    // Divisions, paragraphs (closed or not) and headings on the top level, some in a font.
    struct Case {
        const char *what;
        QString head;
        QString block;
        QString reopened;
        QStringList starts; // what a part may start with after what it opens again
    };
    const Case cases[] = {
        {"divisions after an animation whose parameter tag has no \">\"",
         QStringLiteral("<applet CODE= 'Tolvane.Tolvex.class' WIDTH=320 HEIGHT=355><param NAME ='StrokeData' VALUE ='#1PO:1,1;'</applet>"), QStringLiteral("<div>x</div>"), QString(), {QStringLiteral("<div>")}},
        {"paragraphs not closed", QStringLiteral("<html><body>"), QStringLiteral("<p class=char2>x"), QString(), {QStringLiteral("<p ")}},
        {"blocks in a font", QStringLiteral("<body><font color=red>"), QStringLiteral("<h3>h</h3>text<center>c</center>"),
         QStringLiteral("<font color=red>"), {QStringLiteral("<h3>"), QStringLiteral("<center>")}},
        {"divisions inside a division that only aligns them", QStringLiteral("<body><div align=right><center>"),
         QStringLiteral("<div>x</div>"), QStringLiteral("<div align=right><center>"), {QStringLiteral("<div>")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString page = c.head + c.block.repeated(200);
        const QList<PageParts::Part> parts = PageParts::split(page, 100);
        ASSERT_GT(parts.size(), 20);
        QString joined = parts[0].html;
        for (qsizetype i = 1; i < parts.size(); ++i) {
            ASSERT_EQ(parts[i].join, Join::Block);
            ASSERT_TRUE(parts[i].html.startsWith(c.reopened)) << parts[i].html.left(40).toStdString();
            const QString rest = parts[i].html.mid(c.reopened.size());
            EXPECT_TRUE(std::any_of(c.starts.cbegin(), c.starts.cend(), [&](const QString &start) { return rest.startsWith(start); }))
                << rest.left(40).toStdString();
            EXPECT_LT(rest.size(), 100 + c.block.size());
            joined += rest;
        }
        EXPECT_EQ(joined, page);
    }
}

TEST(PageParts, BlocksInsideAnotherBlockOrBeforeATableAreNotCut)
{
    // Opened again, an outer block with a look of its own (a style, a class, a quotation's or
    // list's indent) would give it to the block after the cut again; a table is put after the
    // paragraph it is added to.
    const QString pages[] = {
        QStringLiteral("<div style='margin:9px'>") + QStringLiteral("<div>x</div>").repeated(20),
        QStringLiteral("<div class=wide>") + QStringLiteral("<div>x</div>").repeated(20),
        QStringLiteral("<blockquote>") + QStringLiteral("<p>x</p>").repeated(20),
        QStringLiteral("<ul>") + QStringLiteral("<li><div>x</div>").repeated(20),
        QStringLiteral("<table><tr><td>t</td></tr></table>").repeated(20),
    };
    for (const QString &page : pages) {
        const QList<PageParts::Part> parts = PageParts::split(page, 10);
        EXPECT_EQ(parts.size(), 1) << page.toStdString();
    }
}

// Text takes the view longer than markup: a part also ends at the first place it can be cut once
// it holds as many characters of text (outside the markup) as asked, and says how much of it
// opens again what was open.
TEST(PageParts, APartOfMuchTextIsCutByItsText)
{
    const QString lines = QStringLiteral("<b>a line of the word list,</b> and its translation<br>").repeated(200);
    const QString head = QStringLiteral("<body><p class=char2><font color=red>");
    PageParts reader(head + lines);
    const PageParts::Part first = reader.next(100000, 300);
    EXPECT_EQ(first.reopening, 0);
    const PageParts::Part second = reader.next(100000, 300);
    EXPECT_EQ(second.join, Join::LineBreak);
    const QString reopened = QStringLiteral("<p class=char2><font color=red>");
    ASSERT_TRUE(second.html.startsWith(reopened));
    EXPECT_EQ(second.reopening, reopened.size());
    // 44 characters of text a line: the part ends at the seventh line's break (the break itself
    // is the join), far from the length asked.
    const QString rest = second.html.mid(reopened.size());
    EXPECT_EQ(rest, QStringLiteral("<b>a line of the word list,</b> and its translation<br>").repeated(6)
                        + QStringLiteral("<b>a line of the word list,</b> and its translation"));
    // Without a bound on its text, the part is as long as asked.
    EXPECT_GT(reader.next(2000).html.size(), 2000);
}

// A long run of text (a page of running text without markup, as a stroke animation from another
// learner may end in) is cut inside once the part is due: before a blank after a word, or
// where the run has none for a while, between two characters as the reader sees them, never
// inside a character reference or a character. The parts go on in the same paragraph and give
// the page again, and none is much longer than asked.
TEST(PageParts, ALongRunOfTextIsCutInsideWithoutChangingIt)
{
    struct Case {
        const char *what;
        QString head;
        QString run;
        QString reopened;
        bool atBlanks; // every part but the first starts with a blank
    };
    const QString animation = QStringLiteral("<applet CODE= 'Tolvane.Tolvex.class' WIDTH=320 HEIGHT=355>"
                                             "<param NAME ='StrokeData' VALUE ='#1PO:1,1;'</applet>");
    const Case cases[] = {
        {"words after an animation", animation, QStringLiteral("words of a text ").repeated(500), QString(), true},
        {"letters without a blank", animation, QStringLiteral("x").repeated(8000), QString(), false},
        {"Chinese without a blank, in a paragraph and a font", QStringLiteral("<body><p class=char2><font color=red>"),
         QStringLiteral("中文的字").repeated(2000), QStringLiteral("<p class=char2><font color=red>"), false},
        {"only blanks", QStringLiteral("<body>x"), QStringLiteral(" ").repeated(8000), QString(), false},
        {"character references", QString(), QStringLiteral("&amp;&#20013;&#x4E2D;x&nbsp;").repeated(500), QString(), false},
        {"characters of two units", QString(), QStringLiteral("𠀀𠀁a").repeated(2000), QString(), false},
        {"letters with accents", QString(), QStringLiteral("e\u0301\u0302").repeated(3000), QString(), false},
        {"a long link", QStringLiteral("<body><a href=\"#w\" onmouseover=\"Ctrans('w')\">"), QStringLiteral("linked words ").repeated(500),
         QStringLiteral("<a href=\"#w\" onmouseover=\"Ctrans('w')\">"), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString page = c.head + c.run + QStringLiteral("<br>end");
        const QList<PageParts::Part> parts = PageParts::split(page, 500);
        ASSERT_GT(parts.size(), 10);
        QString joined = parts[0].html;
        for (qsizetype i = 1; i < parts.size(); ++i) {
            const PageParts::Part &part = parts[i];
            ASSERT_TRUE(part.html.startsWith(c.reopened)) << part.html.left(60).toStdString();
            EXPECT_EQ(part.reopening, c.reopened.size());
            const QString rest = part.html.mid(c.reopened.size());
            EXPECT_LT(rest.size(), 500 + 256 + 10);
            if (part.join == Join::LineBreak) {
                joined += QStringLiteral("<br>") + rest;
                continue;
            }
            ASSERT_EQ(part.join, Join::Inline);
            if (c.atBlanks) {
                EXPECT_EQ(rest.at(0), u' ') << rest.left(20).toStdString();
            }
            // Never inside a character reference, a character or a letter with its accents.
            const QString before = parts[i - 1].html.right(12);
            EXPECT_FALSE(before.contains(u'&') && !before.mid(before.lastIndexOf(u'&')).contains(u';')) << before.toStdString();
            EXPECT_FALSE(rest.at(0).isLowSurrogate());
            EXPECT_NE(rest.at(0).category(), QChar::Mark_NonSpacing);
            joined += rest;
        }
        EXPECT_EQ(joined, page);
    }
}

TEST(PageParts, TextInsideAListPreformattedTextOrACellIsNotCut)
{
    // Opened again, these would start a new item, paragraph or cell.
    const QString run = QStringLiteral("words of a text ").repeated(200);
    const QString pages[] = {
        QStringLiteral("<ul><li>") + run,
        QStringLiteral("<pre>") + run + QStringLiteral("</pre>"),
        QStringLiteral("<table><tr><td>") + run + QStringLiteral("</td></tr></table>"),
    };
    for (const QString &page : pages) {
        const QList<PageParts::Part> parts = PageParts::split(page, 100);
        EXPECT_EQ(parts.size(), 1) << page.left(40).toStdString();
    }
}
