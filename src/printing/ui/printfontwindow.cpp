/*
 * Shows a stored print font and passes new choices on to the settings and to the font in use. load
 * fills the widgets from the settings; PickPrintFont and PickPrintColor change the shared
 * PrintFont::current() first and then store the choice under fontKind(). m_loaded and m_loadedKind
 * record whether the widgets are filled and for which font, and showEvent and followOpener use
 * them to decide on another load.
 */
#include "printing/ui/printfontwindow.h"

#include "common/settingsdatabase.h"
#include "common/ui/twips.h"
#include "common/ui/windowhabits.h"
#include "platform/messages.h"
#include "printing/printtexts.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QFontDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenuBar>
#include <QPushButton>

namespace brivola {

namespace {
// Holds the chooser in a function-local static, created at first use and returned by reference so
// that setFontChooser can replace it. The default one turns a cancelled dialog into an empty
// result.
PrintFontWindow::FontChooser &fontChooser()
{
    static PrintFontWindow::FontChooser c = [](const QFont &initial, QWidget *parent) -> std::optional<QFont> {
        bool ok = false;
        const QFont font = QFontDialog::getFont(&ok, initial, parent, QString::fromLatin1(PrintTexts::FontWindowCaption));
        return ok ? std::optional<QFont>(font) : std::nullopt;
    };
    return c;
}

PrintFontWindow::ColorChooser &colorChooser()
{
    static PrintFontWindow::ColorChooser c = [](const QColor &initial, QWidget *parent) -> std::optional<QColor> {
        const QColor color = QColorDialog::getColor(initial, parent);
        // QColorDialog reports a cancelled dialog as an invalid colour.
        return color.isValid() ? std::optional<QColor>(color) : std::nullopt;
    };
    return c;
}

QLabel *label(const char *text, QRect place, QWidget *parent)
{
    auto *l = new QLabel(QString::fromLatin1(text), parent);
    l->setGeometry(place);
    return l;
}

// Up to six significant digits in the default locale, without trailing zeros: 12.0 is shown as
// "12", and 10.5 with the decimal sign of the locale.
QString sizeText(double points)
{
    return QLocale().toString(points, 'g', 6);
}
} // namespace

void PrintFontWindow::setFontChooser(FontChooser chooser)
{
    fontChooser() = std::move(chooser);
}

void PrintFontWindow::setColorChooser(ColorChooser chooser)
{
    colorChooser() = std::move(chooser);
}

PrintFontWindow::PrintFontWindow(bool cardFont, QWidget *parent) : QMainWindow(parent), m_cardFont(cardFont)
{
    // The same names under which registerPrintingWindows registers the two windows.
    setObjectName(cardFont ? QStringLiteral("Thumb") : QStringLiteral("Thumb2"));
    setWindowTitle(QString::fromLatin1(PrintTexts::FontWindowCaption));
    auto *c = new QWidget(this);
    c->setFixedSize(px(7125), px(cardFont ? 2940 : 2715));
    c->setFont(designFont("MS Sans Serif", 8));
    setCentralWidget(c);
    label(PrintTexts::FontNameLabel, twipRect(120, 240, 4455, 375), c)->setObjectName(QStringLiteral("Label1"));
    m_name = new QLineEdit(c);
    m_name->setObjectName(QStringLiteral("TxtChineseFontName"));
    m_name->setGeometry(twipRect(120, 600, 4455, 495));
    // This field, the size and the two check boxes are disabled because they only display; a
    // change has to come through the dialogs, which also store it.
    m_name->setEnabled(false);
    label(PrintTexts::FontSizeLabel, twipRect(120, 1200, 4455, 375), c)->setObjectName(QStringLiteral("Label2"));
    m_size = new QLineEdit(c);
    m_size->setObjectName(QStringLiteral("TxtChineseFontSize"));
    m_size->setGeometry(twipRect(120, 1560, 4455, 495));
    m_size->setEnabled(false);
    label(PrintTexts::FontColorLabel, twipRect(4800, 1800, 1095, 255), c)->setObjectName(QStringLiteral("Label3"));
    m_color = new QFrame(c);
    m_color->setObjectName(QStringLiteral("color"));
    m_color->setGeometry(twipRect(4800, 2160, 1095, 495));
    // showColor only sets the palette's Window colour, which the frame paints as its background
    // because of this setting.
    m_color->setAutoFillBackground(true);
    m_color->setFrameShape(QFrame::Box);
    m_bold = new QCheckBox(QString::fromLatin1(PrintTexts::Bold), c);
    m_bold->setObjectName(QStringLiteral("bold"));
    m_bold->setGeometry(twipRect(120, 2160, 1215, 255));
    m_bold->setEnabled(false);
    m_italic = new QCheckBox(QString::fromLatin1(PrintTexts::Italic), c);
    m_italic->setObjectName(QStringLiteral("italic"));
    m_italic->setGeometry(twipRect(120, 2400, 1215, 255));
    m_italic->setEnabled(false);
    auto *chooseFont = new QPushButton(QString::fromLatin1(PrintTexts::ChooseFont), c);
    chooseFont->setObjectName(QStringLiteral("Command1"));
    chooseFont->setGeometry(twipRect(1440, 2160, 3135, 495));
    auto *chooseColor = new QPushButton(QString::fromLatin1(PrintTexts::ChooseColor), c);
    chooseColor->setObjectName(QStringLiteral("Command2"));
    chooseColor->setGeometry(twipRect(6000, 2160, 1095, 495));
    connect(chooseFont, &QPushButton::clicked, this, &PrintFontWindow::PickPrintFont);
    connect(chooseColor, &QPushButton::clicked, this, &PrintFontWindow::PickPrintColor);
    QMenu *file = menuBar()->addMenu(QString::fromLatin1(PrintTexts::FileMenu));
    file->setObjectName(QStringLiteral("file"));
    file->addAction(QString::fromLatin1(PrintTexts::ReturnItem), this, [this] { CloseWindow(this); })
        ->setObjectName(QStringLiteral("Exit"));
    // setWindowFlags hides a window that is already visible, so the buttons are removed here,
    // before the first show.
    setWindowFlags(windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
}

// The sheet font is asked for anew at each call, since the kind can change while the window is
// open. A result that differs from m_loadedKind therefore means that the widgets show another
// font.
PrintFontKind PrintFontWindow::fontKind() const
{
    return m_cardFont ? PrintFontKind::Card : PrintFont::sheetFontKind();
}

void PrintFontWindow::showColor(const QColor &color)
{
    QPalette pal = m_color->palette();
    pal.setColor(QPalette::Window, color);
    m_color->setPalette(pal);
}

void PrintFontWindow::load()
{
    TileBackground(this);
    m_loadedKind = fontKind();
    // The window shows the stored font; the print-font values in use are not changed.
    PrintFontValues stored;
    PrintFont::read(m_loadedKind, stored);
    m_dialogFont = QFont(stored.name);
    // Qt accepts only point sizes above zero; without a usable stored size the font keeps its
    // default one. m_dialogFont is where the font dialog starts.
    if (stored.size > 0)
        m_dialogFont.setPointSizeF(stored.size);
    m_dialogFont.setBold(stored.bold);
    m_dialogFont.setItalic(stored.italic);
    showColor(PrintFont::toColor(stored.color));
    m_size->setText(QString::number(stored.size));
    m_name->setText(stored.name);
    m_bold->setChecked(stored.bold);
    m_italic->setChecked(stored.italic);
}

void PrintFontWindow::followOpener()
{
    // A window that is not loaded needs nothing here, because showEvent reads the font when it
    // appears.
    if (m_loaded && m_loadedKind != fontKind())
        load();
}

void PrintFontWindow::PickPrintFont()
{
    const std::optional<QFont> chosen = fontChooser()(m_dialogFont, this);
    // Cancelling leaves the widgets, the font in use and the settings as they were.
    if (!chosen)
        return;
    m_dialogFont = *chosen;
    const double points = chosen->pointSizeF() > 0 ? chosen->pointSizeF() : chosen->pointSize();
    m_name->setText(chosen->family());
    m_size->setText(sizeText(points));
    // This is a reference to the shared values, so the assignments below take effect before
    // anything is stored. The colour is not touched.
    PrintFontValues &values = PrintFont::current();
    // The field above shows the size as chosen, while the font in use and the settings get the
    // result of roundPointSize.
    values.size = PrintFont::roundPointSize(points);
    values.name = chosen->family();
    values.italic = chosen->italic();
    values.bold = chosen->bold();
    m_italic->setChecked(values.italic);
    m_bold->setChecked(values.bold);
    QString error;
    // A failed store is only reported: the chosen font stays in use, but the settings row was not
    // updated with it.
    if (!PrintFont::storeFont(fontKind(), values, &error))
        Messages::show(QString::fromLatin1(PrintTexts::FontNotStored).arg(error));
}

void PrintFontWindow::PickPrintColor()
{
    const std::optional<QColor> chosen = colorChooser()(m_lastColor, this);
    if (!chosen)
        return;
    m_lastColor = *chosen;
    showColor(*chosen);
    const QString value = PrintFont::toColorValue(*chosen);
    // Set before storing, so the new colour is in use even when the settings cannot be written.
    PrintFont::current().color = value;
    QString error;
    if (!PrintFont::storeColor(fontKind(), value, &error))
        Messages::show(QString::fromLatin1(PrintTexts::ColorNotStored).arg(error));
}

void PrintFontWindow::showEvent(QShowEvent *event)
{
    // A sheet-font window brought forward for the other sheet font shows that font.
    if (!m_loaded || m_loadedKind != fontKind()) {
        // Taken before m_loaded is set, to tell a first show from a change of sheet font. Only a
        // first show sizes and centres the window; a change of font leaves it where the user put
        // it.
        const bool first = !m_loaded;
        m_loaded = true;
        load();
        if (first) {
            adjustSize();
            CentreWindow(this);
        }
    }
    QMainWindow::showEvent(event);
}

void PrintFontWindow::closeEvent(QCloseEvent *event)
{
    // If the same window is shown again, it reads the stored font anew and is centred again.
    m_loaded = false;
    QMainWindow::closeEvent(event);
}

} // namespace brivola
