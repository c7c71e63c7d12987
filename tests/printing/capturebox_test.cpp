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

TEST_F(CaptureBoxTest, LongRowsWrapAndWhatFallsBelowTheWindowIsCut)
{
    CaptureBox row(CaptureKind::SheetRow);
    row.setText(QString(40, QChar(0x2FF1)));
    const QImage picture = row.render();
    const QRect ink = test::inkBounds(picture);
    EXPECT_LE(ink.right(), 716);
    EXPECT_GE(ink.bottom(), 60); // a second line was started and is cut at the window's edge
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
