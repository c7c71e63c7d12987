#include "common/sharedstate.h"
#include "printing/capturebox.h"
#include "printing/capturefolder.h"
#include "printing/printfont.h"
#include "printing/printruns.h"
#include "printing_fixture.h"

#include <QDir>
#include <QFile>

using namespace brivola;

namespace {

class CaptureBoxTest : public test::PrintingFixture {
protected:
    void SetUp() override
    {
        PrintingFixture::SetUp();
        PrintFont::current() = {QStringLiteral("Noto Sans CJK SC"), 28, QStringLiteral("0"), false, false};
    }
};

TEST_F(CaptureBoxTest, PicturesHaveTheirWindowsSizeAndAreNumberedFromTheCaptureNumber)
{
    shared().CaptureNumber = 1;
    CaptureBox row(CaptureKind::SheetRow);
    row.setText(QStringLiteral("中"));
    ASSERT_TRUE(row.CaptureToInbox());
    row.setText(QStringLiteral("国"));
    ASSERT_TRUE(row.CaptureToInbox());
    EXPECT_EQ(captures(), (QStringList{"1.bmp", "2.bmp"}));
    EXPECT_EQ(capture("1.bmp").size(), QSize(717, 88));
    EXPECT_EQ(shared().CaptureNumber, 3);

    shared().CaptureNumber = 0;
    CaptureBox card(CaptureKind::CardFace);
    card.setText(QStringLiteral("zhōng"));
    ASSERT_TRUE(card.CaptureToInbox());
    EXPECT_EQ(capture("0.bmp").size(), QSize(385, 214));
    EXPECT_EQ(shared().CaptureNumber, 1);
}

TEST_F(CaptureBoxTest, RowsStartAtTheLeftCardLinesAreCentredAndCarriageReturnsBreakLines)
{
    CaptureBox row(CaptureKind::SheetRow);
    row.setText(QStringLiteral("中"));
    const QRect rowInk = test::inkBounds(row.render());
    EXPECT_LT(rowInk.left(), 10);

    CaptureBox card(CaptureKind::CardFace);
    card.setText(QStringLiteral("中"));
    const QRect one = test::inkBounds(card.render());
    EXPECT_NEAR(one.center().x(), 385 / 2, 4);

    card.setText(QStringLiteral("\r中\r\r文"));
    const QRect lines = test::inkBounds(card.render());
    // The first line is empty; the two characters stand on lines two and four, centred.
    EXPECT_GT(lines.top(), one.top() + one.height() / 2);
    EXPECT_GT(lines.height(), 2 * one.height());
    EXPECT_NEAR(lines.center().x(), 385 / 2, 4);
}

// A text too long for its window at the print font's size (a long translation on a card's back,
// a row of many cells, a word longer than a line) is wrapped, broken inside a word where it has
// to be, and set smaller until all of it shows: nothing runs into the window's edges.
TEST_F(CaptureBoxTest, LongTextsWrapAndShrinkUntilAllOfItShows)
{
    const QString translation = QStringLiteral(
        "to be in a position of great responsibility and authority, especially one that involves looking "
        "after the welfare of many people over a long period of time; (figuratively) to shoulder");
    struct Case {
        const char *name;
        CaptureKind kind;
        int size;
        QString text;
    };
    const Case cases[] = {
        {"card back", CaptureKind::CardFace, 20, QStringLiteral("\rfù zé\r\r") + translation},
        {"two-line pinyin", CaptureKind::CardFace, 20,
         QStringLiteral("\rZhōnghuá Rénmín Gònghéguó wànsuì\r\rlong live the People's Republic")},
        {"long word", CaptureKind::CardFace, 20, QStringLiteral("Antidisestablishmentarianismsupercalifragilistic")},
        {"large front", CaptureKind::CardFace, 72, QStringLiteral("中华人民共和国万岁")},
        {"many cells", CaptureKind::SheetRow, 28, QString(40, QChar(0x2FF1))},
        {"info row", CaptureKind::SheetRow, 20, QStringLiteral("说(⻈)說(言)") + translation},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CaptureBox box(c.kind);
        box.setFontSize(c.size);
        box.setText(c.text);
        const QImage picture = box.render();
        const QRect ink = test::inkBounds(picture);
        ASSERT_FALSE(ink.isEmpty());
        EXPECT_GT(ink.left(), 0);
        // (A row's text box reaches a few pixels past the window's right edge, as designed.)
        if (c.kind == CaptureKind::CardFace) {
            EXPECT_LT(ink.right(), picture.width() - 1);
        }
        EXPECT_LT(ink.bottom(), picture.height() - 1);
        EXPECT_EQ(box.fontSize(), c.size); // the box keeps its size; only the picture is smaller
    }
    // A text whose glyphs fit keeps its size, even where the room the font keeps below its last
    // line would not: one line of eleven glyphs of 48 points (64 pixels) in a row 88 pixels high.
    CaptureBox row(CaptureKind::SheetRow);
    row.setFontSize(48);
    row.setText(QStringLiteral("中") + QString(10, QChar(0x2FF1)));
    EXPECT_GT(test::inkBounds(row.render()).width(), 11 * 64 - 20);
}

TEST_F(CaptureBoxTest, TheBoxTakesThePrintFontAgainAfterEachCapture)
{
    PrintFont::current().color = QStringLiteral("255"); // red
    CaptureBox box(CaptureKind::CardFace);
    EXPECT_EQ(box.textColor(), QColor(255, 0, 0));
    box.setFontSize(20);
    box.setText(QStringLiteral("x"));
    ASSERT_TRUE(box.CaptureToInbox());
    EXPECT_EQ(box.fontSize(), 28);
    EXPECT_TRUE(box.text().isEmpty());
    const QImage red = capture("0.bmp");
    bool sawRed = false;
    for (int y = 0; y < red.height() && !sawRed; ++y)
        for (int x = 0; x < red.width() && !sawRed; ++x)
            sawRed = qRed(red.pixel(x, y)) > 200 && qGreen(red.pixel(x, y)) < 80;
    EXPECT_TRUE(sawRed);
}

TEST_F(CaptureBoxTest, AFailedSaveKeepsTheNumberAndTheText)
{
    ASSERT_TRUE(QDir(CaptureFolder::path()).removeRecursively());
    QFile blocker(CaptureFolder::path());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the folder should be
    blocker.close();
    shared().CaptureNumber = 5;
    CaptureBox box(CaptureKind::SheetRow);
    box.setText(QStringLiteral("中"));
    QString error;
    EXPECT_FALSE(box.CaptureToInbox(&error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(shared().CaptureNumber, 5);
    EXPECT_EQ(box.text(), QStringLiteral("中"));
}

} // namespace
