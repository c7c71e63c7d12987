#include "common/settingsdatabase.h"
#include "common/sharedstate.h"
#include "common/ui/windowregistry.h"
#include "printing/capturebox.h"
#include "printing/capturefolder.h"
#include "printing/printfont.h"
#include "printing/printruns.h"
#include "printing/printsettingsfile.h"
#include "printing/printtexts.h"
#include "printing/thumbnails.h"
#include "printing/ui/cardprintwindow.h"
#include "printing/ui/printfontwindow.h"
#include "printing/ui/printingwindows.h"
#include "printing/ui/sheetprintwindow.h"
#include "printing/ui/thumbnailbrowser.h"
#include "control.h"
#include "printing_fixture.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QApplication>
#include <QMouseEvent>
#include <QToolButton>

using namespace brivola;
using brivola::test::control;

namespace {

// A click of the left mouse button near the widget's top left corner.
void click(QWidget *w)
{
    const QPointF at(5, 5);
    QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

// Thumbnail button `index` of a window's strip.
QToolButton *thumb(const QWidget &w, int index, std::source_location at = std::source_location::current())
{
    return control<QToolButton>(w, QStringLiteral("optThumb(%1)").arg(index), at);
}

class PrintWindowsTest : public test::PrintingFixture {
protected:
    void SetUp() override
    {
        PrintingFixture::SetUp();
        registerPrintingWindows();
        chooserCalls = 0;
        PrintWindow::setPrinterChooser([this](QPrinter &printer, QWidget *) {
            ++chooserCalls;
            if (cancelPrinting)
                return false;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdfPath());
            printer.setPageSize(QPageSize(QPageSize::A4));
            return true;
        });
    }
    void TearDown() override
    {
        WindowRegistry::closeAll();
        PrintWindow::setPrinterChooser({});
        PrintFontWindow::setFontChooser({});
        PrintFontWindow::setColorChooser({});
        PrintingFixture::TearDown();
    }
    template <class W> W *open(const char *item)
    {
        auto *w = dynamic_cast<W *>(WindowRegistry::show(QString::fromLatin1(item)));
        EXPECT_NE(w, nullptr);
        return w;
    }
    QString pdfPath() const { return home() + QStringLiteral("/printed.pdf"); }
    int chooserCalls = 0;
    bool cancelPrinting = false;
};

TEST_F(PrintWindowsTest, PracticeWindowMakesRowsBrowsesAndRemovesThem)
{
    makeList("Words", {{"20013:22269:"}, {"20013:25991:"}});
    auto *w = open<SheetPrintWindow>("writesheet");
    EXPECT_EQ(w->objectName(), QStringLiteral("printframe"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Print Practice  Pages :  Words"));
    EXPECT_EQ(control<QLabel>(*w, "LblCount")->text(), QStringLiteral("Nr. of rows"));
    EXPECT_EQ(control<QLineEdit>(*w, "txt(0)")->text(), QString(QChar(0x2610)));
    EXPECT_TRUE(control<QRadioButton>(*w, "cr(3)")->isChecked());
    EXPECT_EQ(shared().CaptureNumber, 1);

    // The radical boxes untick each other; clicking a glyph box chooses its option.
    click(control<QCheckBox>(*w, "rad"));
    click(control<QCheckBox>(*w, "rad1"));
    EXPECT_FALSE(control<QCheckBox>(*w, "rad")->isChecked());
    EXPECT_TRUE(control<QCheckBox>(*w, "rad1")->isChecked());
    click(control<QLineEdit>(*w, "txt(1)"));
    EXPECT_TRUE(control<QRadioButton>(*w, "cr(1)")->isChecked());
    EXPECT_EQ(w->practiceOptions().radical, RadicalForm::Traditional);
    EXPECT_EQ(w->practiceOptions().glyphOption, 1);

    control<QPushButton>(*w, "cmdThumbSize")->click();
    EXPECT_EQ(captures(), (QStringList{"1.bmp", "2.bmp", "3.bmp"}));
    EXPECT_EQ(control<ThumbnailBrowser>(*w, "picFrame")->count(), 3);
    EXPECT_EQ(control<QLabel>(*w, "LblCount")->text(), QStringLiteral("Images: 3"));
    EXPECT_TRUE(control<QPushButton>(*w, "cmdPrint")->isEnabled());
    EXPECT_FALSE(control<QProgressBar>(*w, "picProgress")->isVisible());
    EXPECT_EQ(PrintSettingsFile::ReadIniString("Main", "Last Path", QString()), CaptureFolder::path() + "/");

    thumb(*w, 2)->click();
    EXPECT_EQ(control<ThumbnailBrowser>(*w, "picFrame")->SelectedThumbnail(), 2);
    control<QPushButton>(*w, "cmdDelete")->click();
    EXPECT_EQ(captures(), (QStringList{"1.bmp", "2.bmp"}));
    EXPECT_EQ(control<ThumbnailBrowser>(*w, "picFrame")->SelectedThumbnail(), 0);
    EXPECT_TRUE(thumb(*w, 0)->isChecked());
}

TEST_F(PrintWindowsTest, PrintingAsksForThePrinterAndCancelPrintsNothing)
{
    makeWordList("Twelve", 12);
    auto *w = open<SheetPrintWindow>("tradsimpsheet");
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Print Info Pages :  Twelve"));
    // Nothing made yet: nothing to print, no printer asked for.
    control<QPushButton>(*w, "cmdPrint")->click();
    EXPECT_EQ(chooserCalls, 0);
    EXPECT_EQ(messages.last(), QString::fromLatin1(PrintTexts::NothingToPrint));

    control<QPushButton>(*w, "cmdThumbSize")->click();
    EXPECT_EQ(control<ThumbnailBrowser>(*w, "picFrame")->count(), 12);
    cancelPrinting = true;
    control<QPushButton>(*w, "cmdPrint")->click();
    EXPECT_EQ(chooserCalls, 1);
    EXPECT_FALSE(QFile::exists(pdfPath()));
    cancelPrinting = false;
    control<QPushButton>(*w, "cmdPrint")->click();
    EXPECT_EQ(pdfPages(pdfPath()), 1);
}

// A PDF file that cannot be written whole (here a device that is always full) is reported, not
// passed over as printed.
TEST_F(PrintWindowsTest, APdfFileThatCannotBeWrittenWholeIsReported)
{
    if (!QFile::exists(QStringLiteral("/dev/full")))
        GTEST_SKIP() << "no /dev/full";
    makeWordList("Three", 3);
    auto *w = open<SheetPrintWindow>("writesheet");
    control<QPushButton>(*w, "cmdThumbSize")->click();
    PrintWindow::setPrinterChooser([](QPrinter &printer, QWidget *) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QStringLiteral("/dev/full"));
        return true;
    });
    const qsizetype before = messages.messages.size();
    control<QPushButton>(*w, "cmdPrint")->click();
    ASSERT_EQ(messages.messages.size(), before + 1);
    EXPECT_TRUE(messages.last().startsWith(QStringLiteral("The pages could not be printed")));
    EXPECT_TRUE(messages.last().contains(QStringLiteral("/dev/full")));
}

TEST_F(PrintWindowsTest, CardWindowsMakeFrontsAndBacksAndCountTheirThumbnails)
{
    makeWordList("Cards", 11);
    auto *w = open<CardPrintWindow>("printpinyincards");
    EXPECT_EQ(w->objectName(), QStringLiteral("Printpinyin"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Print Cards :  Cards"));
    EXPECT_EQ(control<QPushButton>(*w, "cmdThumbSize")->text(), QStringLiteral("Create Pinyin list"));
    EXPECT_EQ(control<QLabel>(*w, "LblCount")->text(), QStringLiteral("Nr. of cards"));
    EXPECT_EQ(w->findChild<QPushButton *>(QStringLiteral("cmdDelete")), nullptr);

    control<QPushButton>(*w, "cmdThumbSize")->click();
    EXPECT_EQ(PrintRuns::session(CardKind::Pinyin).cardCount, 11);
    EXPECT_EQ(control<ThumbnailBrowser>(*w, "picFrame")->tag(2), QStringLiteral("10.bmp")); // the strip lists by name
    control<QPushButton>(*w, "cmdPrint")->click();
    EXPECT_EQ(pdfPages(pdfPath()), 2);

    control<QPushButton>(*w, "Command1")->click();
    EXPECT_EQ(PrintRuns::session(CardKind::Pinyin).cardCount, 12);
    EXPECT_TRUE(PrintRuns::session(CardKind::Pinyin).backs);
    control<QPushButton>(*w, "cmdPrint")->click();
    EXPECT_FALSE(PrintRuns::session(CardKind::Pinyin).backs);

    auto *chars = open<CardPrintWindow>("print");
    EXPECT_EQ(chars->objectName(), QStringLiteral("printbildeng"));
    EXPECT_EQ(control<QPushButton>(*chars, "cmdThumbSize")->text(), QStringLiteral("Create Character list"));
    // The browser starts empty on each opening.
    EXPECT_EQ(control<ThumbnailBrowser>(*chars, "picFrame")->count(), 0);
}

TEST_F(PrintWindowsTest, AStripOfManyPicturesHoldsPicturesOnlyNearTheView)
{
    makeWordList("Words", 1);
    // Card-sized pictures, each with its number's shade, so that a button shows whose picture it is.
    const int pictures = 300;
    for (int i = 0; i < pictures; ++i) {
        QImage image(CaptureBox::geometry(CaptureKind::CardFace).window, QImage::Format_RGB32);
        image.fill(QColor(i % 256, 0, 255 - i % 256));
        ASSERT_TRUE(saveBitmap(image, CaptureFolder::filePath(CaptureFolder::pictureName(i))));
    }
    const struct { const char *item; QSize canvas; } windows[] = {
        {"writesheet", Thumbnails::SheetCanvas},
        {"printpinyincards", Thumbnails::CardCanvas},
    };
    for (const auto &c : windows) {
        SCOPED_TRACE(c.item);
        auto *w = dynamic_cast<PrintWindow *>(WindowRegistry::show(QString::fromLatin1(c.item)));
        ASSERT_NE(w, nullptr);
        w->RefreshThumbnails();
        ThumbnailBrowser *strip = control<ThumbnailBrowser>(*w, "picFrame");
        ASSERT_EQ(strip->count(), pictures);
        EXPECT_EQ(control<QLabel>(*w, "LblCount")->text(), QStringLiteral("Images: 300"));
        const auto pictured = [&] {
            QList<int> out;
            for (int i = 0; i < strip->count(); ++i)
                if (!thumb(*strip, i)->icon().isNull())
                    out << i;
            return out;
        };
        // A screenful and a little: the first buttons, not the last.
        QList<int> held = pictured();
        EXPECT_GE(held.size(), 4);
        EXPECT_LE(held.size(), 16);
        EXPECT_EQ(held.first(), 0);

        // The picture a button shows is its file's thumbnail, as large as drawn.
        const QString tag = strip->tag(1);
        const Thumbnails::Thumbnail expected = Thumbnails::make(tag, c.canvas, strip->palette().color(QPalette::Button),
                                                    strip->palette().color(QPalette::ButtonText));
        const QImage shown = thumb(*strip, 1)->icon().pixmap(expected.framed.size()).toImage();
        EXPECT_EQ(shown.convertToFormat(QImage::Format_RGB32), expected.image.copy(expected.framed));

        // At the end of the strip the last buttons have their pictures and the first ones none.
        control<QScrollBar>(*strip, "vsbSlide")->setValue(control<QScrollBar>(*strip, "vsbSlide")->maximum());
        held = pictured();
        EXPECT_LE(held.size(), 16);
        EXPECT_EQ(held.last(), pictures - 1);
        EXPECT_TRUE(thumb(*strip, 0)->icon().isNull());
        // Back at the top, the first picture comes again, and the choice is kept meanwhile.
        thumb(*strip, pictures - 1)->click();
        control<QScrollBar>(*strip, "vsbSlide")->setValue(0);
        EXPECT_FALSE(thumb(*strip, 0)->icon().isNull());
        EXPECT_TRUE(thumb(*strip, pictures - 1)->icon().isNull());
        EXPECT_EQ(strip->SelectedThumbnail(), pictures - 1);
        EXPECT_TRUE(thumb(*strip, pictures - 1)->isChecked());
        w->close();
    }
}

TEST_F(PrintWindowsTest, RemovingWithoutAThumbnailDeletesNothing)
{
    makeWordList("Words", 1);
    putPicture("1.bmp"); // left by an earlier run; the browser starts empty
    auto *w = open<SheetPrintWindow>("writesheet");
    EXPECT_EQ(control<ThumbnailBrowser>(*w, "picFrame")->count(), 0);
    control<QPushButton>(*w, "cmdDelete")->click();
    EXPECT_EQ(captures(), (QStringList{"1.bmp"}));
}

TEST_F(PrintWindowsTest, TheStoredWindowPositionPlacesTheWindow)
{
    makeWordList("Words", 1);
    ASSERT_TRUE(PrintSettingsFile::WriteIniString("Main", "Window Position", "150, 150"));
    auto *w = open<SheetPrintWindow>("writesheet");
    EXPECT_EQ(w->frameGeometry().topLeft(), QPoint(10, 10));
}

TEST_F(PrintWindowsTest, TheFontWindowAppliesAndStoresAChoiceAndCancelChangesNothing)
{
    makeWordList("Words", 1);
    auto *sheet = open<SheetPrintWindow>("writesheet");
    control<QMenu>(*sheet, "file")->actions().at(0)->trigger(); // "Card Font"
    auto *fonts = WindowRegistry::get<PrintFontWindow>("Thumb2");
    ASSERT_NE(fonts, nullptr);
    EXPECT_EQ(fonts->fontKind(), PrintFontKind::WriteSheet);
    EXPECT_EQ(control<QLineEdit>(*fonts, "TxtChineseFontName")->text(), QStringLiteral("Noto Sans CJK SC"));

    PrintFontWindow::setFontChooser([](const QFont &, QWidget *) -> std::optional<QFont> {
        QFont f(QStringLiteral("Noto Serif CJK SC"));
        f.setPointSizeF(10.5);
        f.setBold(true);
        return f;
    });
    fonts->PickPrintFont();
    EXPECT_EQ(PrintFont::current().size, 10);
    EXPECT_TRUE(PrintFont::current().bold);
    EXPECT_TRUE(control<QCheckBox>(*fonts, "bold")->isChecked());
    EXPECT_EQ(control<QLineEdit>(*fonts, "TxtChineseFontSize")->text(), QLocale().toString(10.5));
    Database db;
    ASSERT_TRUE(SettingsDatabase::open(db));
    EXPECT_EQ(SettingsDatabase::readText(db, "fontname2"), QStringLiteral("Noto Serif CJK SC"));
    EXPECT_EQ(SettingsDatabase::readInt(db, "fontsize2"), 10);

    PrintFontWindow::setColorChooser([](const QColor &, QWidget *) -> std::optional<QColor> { return std::nullopt; });
    const QString before = PrintFont::current().color;
    fonts->PickPrintColor();
    EXPECT_EQ(PrintFont::current().color, before);

    // The colour column is gone: the colour applies but cannot be stored, and the learner is told.
    ASSERT_TRUE(db.exec("ALTER TABLE settings DROP COLUMN color2"));
    PrintFontWindow::setColorChooser([](const QColor &, QWidget *) -> std::optional<QColor> { return QColor(0, 0, 255); });
    fonts->PickPrintColor();
    EXPECT_EQ(PrintFont::current().color, QStringLiteral("16711680"));
    EXPECT_TRUE(messages.last().startsWith("The colour applies to the next pictures"));

    // Opened again from the info window, it edits and shows the info-sheet font.
    auto *info = open<SheetPrintWindow>("tradsimpsheet");
    control<QMenu>(*info, "file")->actions().at(0)->trigger();
    EXPECT_EQ(fonts->fontKind(), PrintFontKind::InfoSheet);
    EXPECT_EQ(control<QLineEdit>(*fonts, "TxtChineseFontSize")->text(), QStringLiteral("20"));
}

} // namespace
