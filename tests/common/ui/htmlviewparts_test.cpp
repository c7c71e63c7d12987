// A long page in the page view: the first part at once, the rest one part per turn of the event
// loop, ending as the page shown whole; a new page drops what is left of the last one.

#include "common/ui/htmlview.h"
#include "pageview.h"
#include "testenv.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDeadlineTimer>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextLayout>
#include <QTextDocument>

#include <cmath>

using namespace brivola;

namespace {

// A page of `rows` table rows of linked words over their readings, then a list of lines.
QString tablePage(int rows)
{
    QString page = QStringLiteral("<html><head><style>.pinyin{font-size: 100%;}.char2{font-size: 150%;}</style></head>"
                                  "<body><p class=char2><table border=0><tr>");
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < 6; ++c)
            page += QStringLiteral("<td><p class=char2><center><a href=\"#%1\"  ONMOUSEOVER=\"Ctrans('[w%1] word %1,'); return true\" > "
                                   " <p class=char2><nobr>W%1</a><p class=pinyin>p%1</p></td>")
                        .arg(r * 6 + c);
        page += QStringLiteral("</tr><tr>");
    }
    page += QStringLiteral("</tr></table><br><br><br><br>");
    for (int r = 0; r < rows; ++r)
        page += QStringLiteral("W%1 [p%1] word,<br>").arg(r);
    return page;
}

// The words of a document, one blank between each two, whatever line or cell ends parted them.
QString words(const QTextDocument *doc) { return doc->toPlainText().simplified(); }

void waitUntilLoaded(HtmlView &view)
{
    for (QDeadlineTimer limit(30000); view.isLoading() && !limit.hasExpired();)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_FALSE(view.isLoading());
}

} // namespace

class HtmlViewPartsTest : public test::TestEnv {};

TEST_F(HtmlViewPartsTest, ALongPageComesInPartsAndEndsAsShownWhole)
{
    const QString page = tablePage(400);
    ASSERT_GT(page.size(), HtmlView::LongPage);
    HtmlView view;
    view.resize(700, 460);
    view.show();
    int shown = 0;
    int finished = 0;
    QObject::connect(&view, &HtmlView::navigated, [&] { ++shown; });
    QObject::connect(&view, &HtmlView::loadFinished, [&] { ++finished; });
    view.setHtml(page, QStringLiteral("page.html"));
    // The first screen at once, reported as the page shown.
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(view.isLoading());
    const QString first = words(view.browser()->document());
    EXPECT_TRUE(first.startsWith(QStringLiteral("W0 p0 W1 p1"))) << first.left(40).toStdString();
    EXPECT_FALSE(first.contains(QStringLiteral("W2399 ")));
    waitUntilLoaded(view);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(shown, 1);

    // The same words and readings, in the same order, as the page read in one go, and every
    // word still a link whose hover text the view knows.
    QTextDocument whole;
    whole.setHtml(page);
    EXPECT_EQ(words(view.browser()->document()), words(&whole));
    const QTextCursor last = view.browser()->document()->find(QStringLiteral("W2399"));
    ASSERT_FALSE(last.isNull());
    view.browser()->setTextCursor(last);
    view.browser()->ensureCursorVisible();
    const QString anchor = view.browser()->anchorAt(view.browser()->cursorRect(last).center() - QPoint(2, 0));
    EXPECT_TRUE(anchor.startsWith(QStringLiteral("htmlview-link:"))) << anchor.toStdString();
    emit view.browser()->highlighted(QUrl(anchor));
    EXPECT_EQ(view.statusText(), QStringLiteral("[w2399] word 2399,"));
}

TEST_F(HtmlViewPartsTest, ANewPageDropsWhatIsLeftOfTheLastOne)
{
    HtmlView view;
    view.resize(700, 460);
    view.show();
    view.setHtml(tablePage(400), QStringLiteral("long.html"));
    ASSERT_TRUE(view.isLoading());
    view.setHtml(QStringLiteral("<p>short page</p>"), QStringLiteral("short.html"));
    EXPECT_FALSE(view.isLoading());
    QApplication::processEvents();
    EXPECT_EQ(view.browser()->toPlainText(), QStringLiteral("short page"));

    // Asked for at once, the rest of a long page comes in one go.
    view.setHtml(tablePage(400), QStringLiteral("long.html"));
    view.finishLoading();
    EXPECT_FALSE(view.isLoading());
    EXPECT_TRUE(view.browser()->toPlainText().contains(QStringLiteral("W399 [p399] word,")));
}

TEST_F(HtmlViewPartsTest, ACellsReadingStaysWholeUnderItsWordAsInABrowser)
{
    // Too wide for the view: a browser widens the columns and scrolls sideways rather than
    // breaking a reading inside a word.
    QString cells;
    for (int i = 0; i < 4; ++i)
        cells += QStringLiteral("<td><p class=char2><center><a href=\"#%1\"> <p class=char2><nobr>中华人民共和国</a>"
                                "<p class=pinyin>zhōnghuárénmíngònghéguó</p></td>")
                     .arg(i);
    HtmlView view;
    view.resize(300, 300);
    view.show();
    view.setHtml(QStringLiteral("<style>.char2{font-size: 150%;}</style><p class=char2><table border=0><tr>") + cells
                 + QStringLiteral("</tr></table>"));
    QApplication::processEvents();
    QTextDocument *doc = view.browser()->document();
    doc->documentLayout()->documentSize();
    int readings = 0;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        if (!b.text().startsWith(QStringLiteral("zh")))
            continue;
        ++readings;
        ASSERT_NE(b.layout(), nullptr);
        EXPECT_EQ(b.layout()->lineCount(), 1) << b.text().toStdString();
        // Under its own word, in the same column.
        const QRectF reading = doc->documentLayout()->blockBoundingRect(b);
        const QRectF word = doc->documentLayout()->blockBoundingRect(b.previous());
        EXPECT_LT(word.top(), reading.top());
        EXPECT_LT(std::abs(word.center().x() - reading.center().x()), 2.0);
    }
    EXPECT_EQ(readings, 4);
    EXPECT_GT(view.browser()->horizontalScrollBar()->maximum(), 0);
}

namespace {

// Every paragraph's text and place, table cells included.
QStringList paragraphs(QTextDocument *doc)
{
    QStringList out;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        const QRectF place = doc->documentLayout()->blockBoundingRect(b);
        out += QStringLiteral("%1 @%2,%3 %4x%5").arg(b.text()).arg(place.x()).arg(place.y()).arg(place.width()).arg(place.height());
    }
    return out;
}

// The page shown has the paragraphs of `page` laid out in one go at the same width, each where
// it stands there.
void expectParagraphsOfTheWholePage(QTextDocument *shown, const QString &page)
{
    QTextDocument whole;
    whole.setDefaultFont(shown->defaultFont());
    whole.setDocumentMargin(shown->documentMargin());
    whole.setHtml(page);
    whole.setTextWidth(shown->textWidth());
    const QStringList expected = paragraphs(&whole);
    const QStringList got = paragraphs(shown);
    ASSERT_EQ(got.size(), expected.size());
    for (qsizetype i = 0; i < got.size(); ++i)
        ASSERT_EQ(got[i], expected[i]) << "paragraph " << i;
}

} // namespace

// A page with nothing but blocks on its top level (divisions after an animation, as a page
// from another learner may hold): the first screen at once, the view free for the next page,
// and once whole the look the page has when laid out in one go.
TEST_F(HtmlViewPartsTest, APageOfBlocksComesInPartsWithTheLookOfTheWholePage)
{
    HtmlView view;
    view.resize(700, 460);
    view.show();
    const QString divisions = QStringLiteral("<applet CODE= 'Tolvane.Tolvex.class' WIDTH=320 HEIGHT=355><param NAME ='StrokeData' VALUE ='#1PO:1,1;'</applet>")
                              + QStringLiteral("<div>x</div>").repeated(100000);
    view.setHtml(divisions, QStringLiteral("divisions.html"));
    EXPECT_TRUE(view.isLoading());
    EXPECT_LT(view.browser()->document()->blockCount(), 10000);
    QApplication::processEvents();
    EXPECT_LT(view.browser()->document()->blockCount(), 20000);
    view.setHtml(QStringLiteral("<p>next page</p>"), QStringLiteral("next.html"));
    EXPECT_FALSE(view.isLoading());
    EXPECT_EQ(view.browser()->toPlainText(), QStringLiteral("next page"));

    // Players in later parts get their places too.
    QString players;
    for (int i = 0; i < 8; ++i)
        players += QStringLiteral("<div><applet width=40 height=30></applet></div>") + QStringLiteral("<div>x</div>").repeated(700);
    view.setHtml(players, QStringLiteral("players.html"));
    EXPECT_TRUE(view.isLoading());
    waitUntilLoaded(view);
    const QList<QWidget *> embedded = test::embeddedWidgets(view);
    ASSERT_EQ(embedded.size(), 8);
    for (QWidget *player : embedded)
        EXPECT_EQ(player->size(), QSize(40, 30));

    // Blocks of their own look (margins, alignment, headings, paragraphs never closed), some in
    // a font, between running text.
    QString blocks = QStringLiteral("<html><head><style>.wide{margin-top: 20px;}</style></head><body><font color=navy>");
    for (int i = 0; i < 900; ++i)
        blocks += QStringLiteral("<div class=wide>w%1</div>text%1<p align=right>r%1<h3>h%1</h3><p>p%1<center><div>c%1</div></center>"
                                 "<div style='margin-left: 30px'>m%1</div><hr>")
                      .arg(i);
    ASSERT_GT(blocks.size(), HtmlView::LongPage);
    view.setHtml(blocks, QStringLiteral("blocks.html"));
    EXPECT_TRUE(view.isLoading());
    waitUntilLoaded(view);
    expectParagraphsOfTheWholePage(view.browser()->document(), blocks);
}

namespace {

// Every line of a document: its text and where it stands (a line ended by a line break inside a
// paragraph or by the paragraph's end alike).
QStringList lines(QTextDocument *doc)
{
    QStringList out;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        const QRectF place = doc->documentLayout()->blockBoundingRect(b);
        const QTextLayout *layout = b.layout();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            QString text = b.text().mid(line.textStart(), line.textLength());
            text.remove(QChar::LineSeparator);
            out += QStringLiteral("%1 @%2,%3").arg(text).arg(place.x() + line.x()).arg(place.y() + line.y());
        }
    }
    return out;
}

int longestParagraph(const QTextDocument *doc)
{
    int longest = 0;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        longest = std::max(longest, b.length());
    return longest;
}

// The page shown has the lines of `page` laid out in one go at the same width, each where it
// stands there.
void expectLinesOfTheWholePage(QTextDocument *shown, const QString &page)
{
    QTextDocument whole;
    whole.setDefaultFont(shown->defaultFont());
    whole.setDocumentMargin(shown->documentMargin());
    whole.setDefaultTextOption(shown->defaultTextOption()); // lines break between words only
    whole.setHtml(page);
    whole.setTextWidth(shown->textWidth());
    // The same text, blanks included, but for where the view ended a paragraph at a line's end.
    const auto text = [](const QTextDocument *doc) { return doc->toPlainText().remove(QLatin1Char('\n')); };
    EXPECT_TRUE(text(shown) == text(&whole));
    // Line by line, the first that differs.
    const QStringList expected = lines(&whole);
    const QStringList got = lines(shown);
    for (qsizetype i = 0; i < std::max(got.size(), expected.size()); ++i)
        ASSERT_TRUE(got.value(i) == expected.value(i)) << "line " << i << " of " << expected.size() << ": "
                                                       << got.value(i).right(200).toStdString() << " where the whole page has "
                                                       << expected.value(i).right(200).toStdString();
}

} // namespace

// An annotated text as one paragraph of linked words (the status-line page): the view lays a
// paragraph out whole each time text is added to it, so it goes on in paragraphs of a few
// thousand characters, each starting with the last line as it was broken: the lines break where
// they break on the page laid out in one go.
TEST_F(HtmlViewPartsTest, ALongParagraphComesInParagraphsOfItsOwnWithTheLinesOfTheWholePage)
{
    QString page = QStringLiteral("<html><head><style>.char2{font-size: 14pt;}</style></head><body><p class=char2>");
    for (int i = 0; i < 18000; ++i) {
        const QString word = QString(QChar(char16_t(0x4E00 + i % 700))) + (i % 3 == 0 ? QString(QChar(char16_t(0x5000 + i % 300))) : QString());
        page += QStringLiteral("<a href=\"#w%1\"  ONMOUSEOVER=\"Ctrans('[w%1] word %1,'); return true\" > %2</a>").arg(i).arg(word);
        if (i % 17 == 0)
            page += QStringLiteral("，");
    }
    page += QStringLiteral("</p><br><br>") + QStringLiteral("line of the word list<br>").repeated(2000);
    HtmlView view;
    view.resize(700, 460);
    view.show();
    view.setHtml(page, QStringLiteral("page.html"));
    ASSERT_TRUE(view.isLoading());
    waitUntilLoaded(view);
    // A part brings at most 16,000 characters of text, to a paragraph of at most 4,000.
    EXPECT_LE(longestParagraph(view.browser()->document()), 20000) << "the paragraph of about 60,000 characters came as one";
    expectLinesOfTheWholePage(view.browser()->document(), page);
}

// A page of one long run of text (a stroke animation from another learner followed by millions of
// letters, the whole page within the bounds): it comes in parts like any other long page, the
// first screen at once and a bounded amount of text a turn, and goes on in the paragraph as the
// page laid out in one go, line by line.
TEST_F(HtmlViewPartsTest, ALongRunOfTextComesInPartsWithTheLinesOfTheWholePage)
{
    HtmlView view;
    view.resize(700, 460);
    view.show();
    const QString animation = QStringLiteral("<applet CODE= 'Tolvane.Tolvex.class' WIDTH=320 HEIGHT=355>"
                                             "<param NAME ='StrokeData' VALUE ='#1PO:1,1;'</applet>");
    const auto held = [&view] { return view.browser()->document()->characterCount(); };
    for (const QString &run : {QStringLiteral("x").repeated(2000000), QStringLiteral("words of a text ").repeated(125000)}) {
        view.setHtml(animation + run, QStringLiteral("strokes.html"));
        EXPECT_TRUE(view.isLoading());
        EXPECT_LT(held(), 20000) << "the whole run came as the first part";
        QApplication::processEvents();
        EXPECT_LT(held(), 40000);
        view.setHtml(QStringLiteral("<p>next page</p>"), QStringLiteral("next.html"));
        EXPECT_FALSE(view.isLoading());
    }

    // A run that has no place to break a line (one line on the whole page, far wider than any
    // screen) goes on in a line of its own every few thousand characters, all of it shown.
    view.setHtml(QStringLiteral("<body>") + QStringLiteral("x").repeated(100000), QStringLiteral("letters.html"));
    waitUntilLoaded(view);
    EXPECT_EQ(view.browser()->toPlainText().remove(QLatin1Char('\n')), QStringLiteral("x").repeated(100000));

    // The look of the whole page: words after a title, Chinese without a blank in a paragraph
    // of its own look.
    const QString pages[] = {
        QStringLiteral("<body><b>Strokes</b> ") + QStringLiteral("words of a text, some of them longer: unbreakable ").repeated(2400),
        QStringLiteral("<html><head><style>.char2{font-size: 14pt;}</style></head><body><p class=char2>")
            + QStringLiteral("中文的字，").repeated(16000),
    };
    for (const QString &page : pages) {
        SCOPED_TRACE(page.left(80).toStdString());
        view.setHtml(page, QStringLiteral("page.html"));
        ASSERT_TRUE(view.isLoading());
        waitUntilLoaded(view);
        EXPECT_LE(longestParagraph(view.browser()->document()), 60000) << "the run came as one paragraph";
        expectLinesOfTheWholePage(view.browser()->document(), page);
    }
}

// Blocks all inside one outer division (200,000 of them are within the bounds): where the division
// gives its blocks nothing but their alignment, the page comes in parts between them like blocks
// on the top level, with the look of the whole page; a division with a style of its own is laid
// out in one go.
TEST_F(HtmlViewPartsTest, BlocksInsideAnOuterDivisionComeInPartsWithTheLookOfTheWholePage)
{
    HtmlView view;
    view.resize(700, 460);
    view.show();
    view.setHtml(QStringLiteral("<div>") + QStringLiteral("<div>x</div>").repeated(150000), QStringLiteral("divisions.html"));
    EXPECT_TRUE(view.isLoading()) << "the page came in one go";
    EXPECT_LT(view.browser()->document()->blockCount(), 10000);
    QApplication::processEvents();
    EXPECT_LT(view.browser()->document()->blockCount(), 20000);

    struct Case {
        QString outer;
        bool inParts;
    };
    const Case cases[] = {
        {QStringLiteral("<div>"), true},
        {QStringLiteral("<div align=right><center>"), true},
        {QStringLiteral("<div style='margin-left: 30px; margin-top: 20px'>"), false},
        {QStringLiteral("<div align=right><div class=wide>"), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.outer.toStdString());
        QString blocks = QStringLiteral("<html><head><style>.wide{margin-top: 20px;}</style></head><body>") + c.outer;
        for (int i = 0; i < 3000; ++i)
            blocks += QStringLiteral("<div class=wide>w%1</div>text%1<p align=right>r%1<h3>h%1</h3><p>p%1<div style='margin-left: 30px'>m%1</div>")
                          .arg(i);
        view.setHtml(blocks, QStringLiteral("blocks.html"));
        EXPECT_EQ(view.isLoading(), c.inParts);
        waitUntilLoaded(view);
        expectParagraphsOfTheWholePage(view.browser()->document(), blocks);
    }
}
