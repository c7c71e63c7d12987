/*
 * Runs the printing steps from a word list to a PDF: a make call reads the current list and saves
 * numbered pictures in the capture folder, and a print call then puts those pictures on pages. The
 * two steps share the capture folder, the capture number and a session for each card kind, which
 * holds the card count and whether the pictures are backs. Pictures therefore have to be made
 * before they are printed, and a new run replaces those of the last one. The tests also cover
 * lists, databases and files that fail.
 */
#include "common/sharedstate.h"
#include "printing/capturebox.h"
#include "printing/capturefolder.h"
#include "printing/pictureprinter.h"
#include "printing/printruns.h"
#include "printing/printtexts.h"
#include "printing_fixture.h"

#include <QFile>
#include <QPdfWriter>
#include <memory>

using namespace brivola;

namespace {

class PrintRunsTest : public test::PrintingFixture {
protected:
    void SetUp() override
    {
        // The base class comes first: it clears the printing state and creates the settings before
        // the window starts.
        PrintingFixture::SetUp();
        ASSERT_TRUE(PrintRuns::startWindow(PrintFontKind::WriteSheet));
    }
    // Gives a writer for an A4 page and keeps its path in pdfPath, so that the pages can be
    // counted once the writer is gone. The width is 210 mm less two margins of 5 mm.
    std::unique_ptr<QPdfWriter> pdf(const QString &name)
    {
        pdfPath = home() + QLatin1Char('/') + name;
        auto writer = std::make_unique<QPdfWriter>(pdfPath);
        writer->setPageSize(QPageSize(QPageSize::A4));
        writer->setPageMargins(QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter); // 20 cm usable
        writer->setResolution(300);
        return writer;
    }
    QString pdfPath;
};

TEST_F(PrintRunsTest, PracticeRowsNumberOnFromOneAcrossRuns)
{
    // Four codes but three pictures: 20013 is in both words and gets one row.
    makeList("Words", {{"20013:22269:"}, {"20013:25991:"}});
    RunResult first = PrintRuns::makeSheetRows(SheetKind::Practice);
    EXPECT_TRUE(first.ok);
    EXPECT_EQ(first.pictures, 3);
    EXPECT_EQ(captures(), (QStringList{"1.bmp", "2.bmp", "3.bmp"}));
    // A second run empties the folder and numbers on.
    QList<int> progress;
    // Each progress call is packed into one number, done * 10 + total, so 13, 23, 33 mean 1, 2 and
    // 3 of 3.
    RunResult second = PrintRuns::makeSheetRows(SheetKind::Practice, {}, [&](int done, int total) { progress << done * 10 + total; });
    EXPECT_TRUE(second.ok);
    EXPECT_EQ(captures(), (QStringList{"4.bmp", "5.bmp", "6.bmp"}));
    EXPECT_EQ(progress, (QList<int>{13, 23, 33}));
    EXPECT_TRUE(messages.messages.isEmpty());
}

TEST_F(PrintRunsTest, AListThatCannotBeReadEndsTheRunWithAMessage)
{
    // A picture left from before shows that a run clears the folder even when its list cannot be
    // read.
    putPicture("7.bmp");
    shared().CurrentList = QStringLiteral("No such list");
    // The unary plus turns each lambda into a plain function pointer; without it the three would
    // have different types and could not share one list.
    for (auto run : {+[] { return PrintRuns::makeSheetRows(SheetKind::Info); },
                     +[] { return PrintRuns::makeCardFronts(CardKind::Pinyin); },
                     +[] { return PrintRuns::makeCardBacks(CardKind::Character); }}) {
        messages.messages.clear();
        const RunResult r = run();
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.pictures, 0);
        ASSERT_EQ(messages.messages.size(), 1);
        EXPECT_TRUE(messages.last().contains("No such list"));
    }
    EXPECT_TRUE(captures().isEmpty());
    // The backs flag is not set by a backs run that read nothing.
    EXPECT_FALSE(PrintRuns::session(CardKind::Character).backs);
}

TEST_F(PrintRunsTest, AnEmptyListMakesNoPictures)
{
    // A list without rows is a success, unlike a list that cannot be read: ok is true and no
    // message appears.
    makeList("Empty", {});
    EXPECT_TRUE(PrintRuns::makeSheetRows(SheetKind::Practice).ok);
    EXPECT_TRUE(PrintRuns::makeCardFronts(CardKind::Pinyin).ok);
    EXPECT_TRUE(PrintRuns::makeCardBacks(CardKind::Pinyin).ok);
    EXPECT_TRUE(captures().isEmpty());
    EXPECT_TRUE(messages.messages.isEmpty());
    EXPECT_FALSE(PrintRuns::hasSheetPictures());
}

TEST_F(PrintRunsTest, AMissingCharacterDatabaseIsToldOnceAndRowsKeepTheirCharacters)
{
    // The database is closed first, since some systems refuse to delete an open file.
    characters.close();
    ASSERT_TRUE(QFile::remove(characters.path()));
    makeList("Words", {{"20013:22269:"}});
    const RunResult r = PrintRuns::makeSheetRows(SheetKind::Practice, {RadicalForm::Simplified, 0});
    EXPECT_TRUE(r.ok);
    // Two characters are drawn, yet the message below comes once for the run and not once for each
    // character.
    EXPECT_EQ(r.pictures, 2);
    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_TRUE(messages.last().startsWith("The character database could not be opened"));
}

TEST_F(PrintRunsTest, CardRunsNumberFromZeroAndBacksPairWithTheirFronts)
{
    makeList("Three", {{"20013:", "w0", "t0"}, {"22269:", "w1", "t1"}, {QVariant(), QVariant(), QVariant()}});
    RunResult fronts = PrintRuns::makeCardFronts(CardKind::Pinyin);
    EXPECT_TRUE(fronts.ok);
    EXPECT_EQ(captures(), (QStringList{"0.bmp", "1.bmp", "2.bmp"}));
    EXPECT_FALSE(PrintRuns::session(CardKind::Pinyin).backs);
    RunResult backs = PrintRuns::makeCardBacks(CardKind::Pinyin);
    EXPECT_TRUE(backs.ok);
    // Three rows make four backs, because an odd list gets an empty card, placed before the last
    // back. The Null row still gets a picture of its own, which keeps the numbering in step with
    // the list.
    EXPECT_EQ(captures(), (QStringList{"0.bmp", "1.bmp", "2.bmp", "3.bmp"}));
    EXPECT_TRUE(PrintRuns::session(CardKind::Pinyin).backs);
    // Picture 2 is the empty card, 3 the (empty) back of the Null row; 0 and 1 carry text.
    EXPECT_FALSE(test::inkBounds(capture("0.bmp")).isNull());
    EXPECT_TRUE(test::inkBounds(capture("2.bmp")).isNull());
    EXPECT_TRUE(test::inkBounds(capture("3.bmp")).isNull());
}

TEST_F(PrintRunsTest, AFailedSaveStopsTheRunWithAMessage)
{
    makeWordList("Words", 4);
    // Picture 2 cannot be written: a folder of that name stands in the way.
    ASSERT_TRUE(QDir(CaptureFolder::path()).mkdir("2.bmp"));
    // Pictures 0 and 1 are saved before the run stops at 2. The capture number stays at the
    // picture that failed, and the fourth word is not reached.
    const RunResult r = PrintRuns::makeCardFronts(CardKind::Character);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.pictures, 2);
    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_TRUE(messages.last().contains("2.bmp"));
    EXPECT_EQ(shared().CaptureNumber, 2);
}

TEST_F(PrintRunsTest, TwelveWordsPrintToPdfAsSheetsAndCards)
{
    makeWordList("Twelve", 12);
    ASSERT_TRUE(PrintRuns::makeSheetRows(SheetKind::Info).ok);
    EXPECT_EQ(captures().size(), 12);
    {
        auto writer = pdf("sheet.pdf");
        int pages = 0;
        ASSERT_TRUE(PrintRuns::printSheets(writer.get(), &pages));
        // A row takes 2.2 cm after a top edge of 0.3 cm, so the twelfth ends at 0.3 + 11 * 2.2 + 2
        // = 26.5 cm, within the 28.7 cm that A4 leaves between the margins.
        EXPECT_EQ(pages, 1);
    }
    // The block above has destroyed the writer by now, so the file is complete when it is read.
    EXPECT_EQ(pdfPages(pdfPath), 1);

    ASSERT_TRUE(PrintRuns::makeCardFronts(CardKind::Character).ok);
    // Printing takes its card count from the session, so the test sets it to the number of fronts
    // just made.
    PrintRuns::session(CardKind::Character).cardCount = 12;
    {
        auto writer = pdf("fronts.pdf");
        int pages = 0;
        ASSERT_TRUE(PrintRuns::printCards(writer.get(), CardKind::Character, &pages));
        // A page holds five rows of two cards, so twelve cards need a second page for the last
        // two.
        EXPECT_EQ(pages, 2);
    }
    EXPECT_EQ(pdfPages(pdfPath), 2);
}

TEST_F(PrintRunsTest, PrintingOddBacksTwicePlacesTheBlankCardOnlyOnce)
{
    makeWordList("Three", 3);
    ASSERT_TRUE(PrintRuns::makeCardBacks(CardKind::Pinyin).ok);
    // One back picture failed to load as a thumbnail: an odd count with the backs flag set.
    CardSession &s = PrintRuns::session(CardKind::Pinyin);
    // The run made four pictures, blank card included. A count of 3 with the backs flag set is the
    // case in which printing adds a blank card itself, in the order 0, 1, blank, 2.
    s.cardCount = 3;
    EXPECT_TRUE(PrintRuns::hasCardPictures(CardKind::Pinyin));
    auto writer = pdf("backs.pdf");
    ASSERT_TRUE(PrintRuns::printCards(writer.get(), CardKind::Pinyin));
    // Printing clears the flag, and without it the print order has no added blank card.
    EXPECT_FALSE(s.backs);
}

} // namespace
