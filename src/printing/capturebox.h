#pragma once
// The capture box: the text box of a small borderless window in which one card face or one
// sheet row is set in the print font. Its picture (the window's size, the text wrapped, aligned
// and broken at carriage returns as the box shows it, set smaller where all of it would not fit)
// is drawn off screen and saved in the capture folder under the capture number, which then goes
// up by one.

#include "printing/printfont.h"

#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>

namespace brivola {

enum class CaptureKind {
    SheetRow, // 717 x 88 pixels, text from the left edge, white
    CardFace, // 385 x 214 pixels, lines centred
};

struct CaptureGeometry {
    QSize window;     // the picture's size in pixels
    int textBoxWidth; // the text box may reach beyond the window's right edge
    bool centred;
    QColor background;
};

class CaptureBox {
public:
    explicit CaptureBox(CaptureKind kind);
    static CaptureGeometry geometry(CaptureKind kind);

    // A fresh box: empty text and the print-font values applied (name, size, bold, italic, colour).
    void load();

    QString text() const { return m_text; }
    // A carriage return starts a new line.
    void setText(const QString &text) { m_text = text; }
    void setFontSize(int points) { m_size = points; }
    void setBold(bool bold) { m_bold = bold; }
    int fontSize() const { return m_size; }
    bool bold() const { return m_bold; }
    QString fontName() const { return m_name; }
    QColor textColor() const { return m_color; }

    // The picture of the box as it stands.
    QImage render() const;

    // Saves the picture as "<CaptureNumber>.bmp" in the capture folder, adds 1 to CaptureNumber
    // and loads the box afresh. A failed save changes nothing (number, text) and tells why.
    bool CaptureToInbox(QString *error = nullptr);

private:
    CaptureKind m_kind;
    QString m_text;
    QString m_name;
    int m_size = 0;
    bool m_bold = false;
    bool m_italic = false;
    QColor m_color;
};

// Writes an image as a Windows bitmap, replacing the file at `path` only when all of it was
// written; false with the reason in `error` otherwise.
bool saveBitmap(const QImage &image, const QString &path, QString *error = nullptr);

} // namespace brivola
