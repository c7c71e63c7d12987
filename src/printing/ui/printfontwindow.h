#pragma once
// The font window "Thumb font": shows a print font from the settings row and lets the learner
// choose another font (name, size, bold, italic) and a colour. A choice applies at once to the
// pictures made afterwards and is stored in the settings row. One window edits the card font,
// the other the sheet font of the window that opened it last.

#include "printing/printfont.h"

#include <QColor>
#include <QFont>
#include <QMainWindow>
#include <functional>
#include <optional>

class QCheckBox;
class QFrame;
class QLineEdit;
class QPushButton;

namespace brivola {

class PrintFontWindow : public QMainWindow {
    Q_OBJECT
public:
    // The card-font window (true) or the sheet-font window.
    explicit PrintFontWindow(bool cardFont, QWidget *parent = nullptr);

    // Font and colour dialogs; empty when cancelled. Tests replace them.
    using FontChooser = std::function<std::optional<QFont>(const QFont &initial, QWidget *parent)>;
    using ColorChooser = std::function<std::optional<QColor>(const QColor &initial, QWidget *parent)>;
    static void setFontChooser(FontChooser chooser);
    static void setColorChooser(ColorChooser chooser);

    // The font this window edits now.
    PrintFontKind fontKind() const;
    // Reads the stored font into the window (its load).
    void load();
    // Loads again when the font it edits changed since (another sheet window opened it).
    void followOpener();
    // "Choose Chinese Font settings" and "Choose color".
    void PickPrintFont();
    void PickPrintColor();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void showColor(const QColor &color);

    bool m_cardFont;
    bool m_loaded = false;
    PrintFontKind m_loadedKind = PrintFontKind::Card;
    QFont m_dialogFont;
    QColor m_lastColor = Qt::black;
    QLineEdit *m_name = nullptr;
    QLineEdit *m_size = nullptr;
    QCheckBox *m_bold = nullptr;
    QCheckBox *m_italic = nullptr;
    QFrame *m_color = nullptr;
};

} // namespace brivola
