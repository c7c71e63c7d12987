/*
 * Sets up the two sheet windows from one class and leaves making, checking and printing the rows
 * to PrintRuns. The sheet kind picks the texts and the font through designOf and decides whether
 * the constructor adds the radical boxes and glyph options. A click on the create button reads
 * those choices with practiceOptions and starts the run inside runWithProgress, which rebuilds the
 * thumbnails afterwards. The kind matters for making rows and for choosing the font to edit, but
 * is not passed on when printing.
 */
#include "printing/ui/sheetprintwindow.h"

#include "common/ui/twips.h"
#include "common/ui/windowregistry.h"
#include "printing/printtexts.h"
#include "printing/thumbnails.h"
#include "printing/ui/printfontwindow.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

namespace brivola {

namespace {
// A free function, because its result feeds the base constructor, which runs before m_kind is set.
PrintWindow::Design designOf(SheetKind kind)
{
    const bool practice = kind == SheetKind::Practice;
    // The values fill Design by position, so they must keep the order of its fields: two texts
    // swapped here would still compile.
    return {practice ? "printframe" : "printframe2",
            practice ? PrintTexts::PracticeCaption : PrintTexts::InfoCaption,
            practice ? PrintTexts::PracticeHelp : PrintTexts::InfoHelp,
            practice ? PrintFontKind::WriteSheet : PrintFontKind::InfoSheet,
            QSize(px(11610), px(6435)),
            QSize(px(9120), px(1680)),
            Thumbnails::SheetCanvas,
            twipRect(0, 120, 9645, 6240),
            twipRect(9720, 1200, 1740, 255),
            PrintTexts::RowCountStart,
            PrintTexts::SheetFontItem,
            "cardfont"};
}

// The column of controls right of the browser.
constexpr int kColumn = 9720;
// Option buttons and their glyph boxes (&H00C0FFFF in blue-green-red order).
const QColor kOptionColour(0xFF, 0xFF, 0xC0);
} // namespace

SheetPrintWindow::SheetPrintWindow(SheetKind kind, QWidget *parent) : PrintWindow(designOf(kind), parent), m_kind(kind)
{
    QPushButton *create = addButton("cmdThumbSize", PrintTexts::CreateCharacterList, twipRect(kColumn, 120, 1815, 735));
    connect(create, &QPushButton::clicked, this, &SheetPrintWindow::createRows);
    setCountPlace(twipRect(kColumn, 960, 1815, 255));
    const bool practice = kind == SheetKind::Practice;
    // The practice window needs its buttons lower: its last glyph option ends at 4440 + 735 =
    // 5175, just above the 5280 used here.
    QPushButton *remove = addButton("cmdDelete", PrintTexts::RemovePicture,
                                    twipRect(kColumn, practice ? 5280 : 4800, 1815, 495));
    QPushButton *print = addButton("cmdPrint", PrintTexts::Print, twipRect(kColumn, practice ? 5880 : 5400, 1815, 495));
    setRemoveButton(remove);
    setPrintButton(print);
    connect(remove, &QPushButton::clicked, this, &PrintWindow::DeleteCaptures);
    connect(print, &QPushButton::clicked, this, &PrintWindow::print);
    // The info window stops here, so its check box pointers stay null and m_glyphOptions stays
    // empty. Code that uses them must check the kind first.
    if (!practice)
        return;

    m_simplified = new QCheckBox(QString::fromLatin1(PrintTexts::SimplifiedRadical), central());
    m_simplified->setObjectName(QStringLiteral("rad"));
    m_simplified->setGeometry(twipRect(kColumn, 1440, 1890, 255));
    m_traditional = new QCheckBox(QString::fromLatin1(PrintTexts::TraditionalRadical), central());
    m_traditional->setObjectName(QStringLiteral("rad1"));
    m_traditional->setGeometry(twipRect(kColumn, 1680, 1890, 255));
    // Ticking one radical box with the mouse unticks the other.
    m_simplified->installEventFilter(this);
    m_traditional->installEventFilter(this);
    // One top for each glyph. With a larger PracticeGlyphCount the missing tops would be 0, and
    // those options would pile up at the window's top edge.
    const int tops[PracticeGlyphCount] = {2280, 3000, 3720, 4440};
    for (int k = 0; k < PracticeGlyphCount; ++k) {
        // Radio buttons with the same parent exclude one another, so no button group is needed.
        auto *option = new QRadioButton(central());
        option->setObjectName(QStringLiteral("cr(%1)").arg(k));
        option->setProperty("index", k);
        option->setGeometry(twipRect(kColumn, tops[k], 375, 735));
        QPalette pal = option->palette();
        pal.setColor(QPalette::Window, kOptionColour);
        option->setPalette(pal);
        option->setAutoFillBackground(true);
        auto *box = new QLineEdit(QString(practiceGlyph(k)), central());
        box->setObjectName(QStringLiteral("txt(%1)").arg(k));
        // eventFilter reads this index to find the option that belongs to the box.
        box->setProperty("index", k);
        box->setGeometry(twipRect(kColumn + 360, tops[k], 1455, 735));
        QFont f = box->font();
        f.setPixelSize(28);
        box->setFont(f);
        box->installEventFilter(this);
        m_glyphOptions.append(option);
    }
    m_glyphOptions[DefaultPracticeGlyph]->setChecked(true);
}

// Sees a mouse press before the control does and then lets it through. With the simplified box
// ticked, a press on the traditional one clears the first here, and the click then ticks the
// second by itself. A click on a ticked box unticks it, so both can be off.
bool SheetPrintWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == m_simplified)
            m_traditional->setChecked(false);
        else if (watched == m_traditional)
            m_simplified->setChecked(false);
        else if (auto *box = qobject_cast<QLineEdit *>(watched))
            m_glyphOptions.value(box->property("index").toInt())->setChecked(true);
    }
    return PrintWindow::eventFilter(watched, event);
}

// Info returns the defaults before touching the null check boxes. With neither radical box ticked,
// the radical also keeps its default.
PracticeOptions SheetPrintWindow::practiceOptions() const
{
    PracticeOptions options;
    if (m_kind != SheetKind::Practice)
        return options;
    // Both ticked (by the keyboard): the traditional form.
    if (m_traditional->isChecked())
        options.radical = RadicalForm::Traditional;
    else if (m_simplified->isChecked())
        options.radical = RadicalForm::Simplified;
    options.glyphOption = 0;
    for (int k = 0; k < m_glyphOptions.size(); ++k)
        if (m_glyphOptions[k]->isChecked())
            options.glyphOption = k;
    return options;
}

void SheetPrintWindow::createRows()
{
    const PracticeOptions options = practiceOptions();
    // The lambda may capture by reference because runWithProgress calls it before returning.
    runWithProgress([&](const RunProgress &progress) { PrintRuns::makeSheetRows(m_kind, options, progress); });
}

bool SheetPrintWindow::hasPictures() const
{
    return PrintRuns::hasSheetPictures();
}

bool SheetPrintWindow::printOn(QPagedPaintDevice *device)
{
    return PrintRuns::printSheets(device);
}

void SheetPrintWindow::openFontWindow()
{
    // The font window learns its opener from this shared value, so it is set before the window is
    // shown. followOpener then runs on a window that was already open too.
    PrintFont::EditInfoSheetFont() = m_kind == SheetKind::Info ? 1 : 0;
    WindowRegistry::show(QStringLiteral("Thumb2"));
    if (auto *fontWindow = WindowRegistry::get<PrintFontWindow>(QStringLiteral("Thumb2")))
        fontWindow->followOpener();
}

} // namespace brivola
