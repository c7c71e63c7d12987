#pragma once
// The print font: the font in which card faces and sheet rows are drawn. Three fonts are kept in
// the settings row (cards, write sheets, info sheets); the one in use lives in the process-wide
// print-font values, which every print window fills from its own font when it loads and which
// the font window changes.

#include <QColor>
#include <QString>
#include <optional>

namespace brivola {

enum class PrintFontKind { Card, WriteSheet, InfoSheet };

struct PrintFontValues {
    QString name;
    int size = 0;
    QString color; // colour value 0x00BBGGRR written in decimal
    bool bold = false;
    bool italic = false;
};

// Column names of one font in the settings row.
struct PrintFontColumns {
    QString name, size, color, bold, italic;
};

namespace PrintFont {
PrintFontColumns columns(PrintFontKind kind);

// The print-font values of the process.
PrintFontValues &current();
// Which sheet font the font window edits: 1 or more the info-sheet font, otherwise the
// write-sheet font. Set by the window that opens it.
int &EditInfoSheetFont();
PrintFontKind sheetFontKind();

// Reads a font from the settings row: each column on its own, an unreadable one keeping what
// `start` holds; bold and italic count as on for any stored value but 0. Returns false with the
// reason when the settings database cannot be opened.
bool read(PrintFontKind kind, PrintFontValues &values, QString *error = nullptr);
// Reads the font into the print-font values (a print window's load).
bool load(PrintFontKind kind, QString *error = nullptr);

// Store the name, size, bold and italic (the size as a whole number) or the colour of a font.
bool storeFont(PrintFontKind kind, const PrintFontValues &values, QString *error = nullptr);
bool storeColor(PrintFontKind kind, const QString &colorValue, QString *error = nullptr);

// A chosen point size as a whole number: to the nearest, a half to the even neighbour.
int roundPointSize(double points);
// Colour values (0x00BBGGRR in decimal) to and from colours; a text that is no number is black.
QColor toColor(const QString &colorValue);
QString toColorValue(const QColor &color);
} // namespace PrintFont

} // namespace brivola
