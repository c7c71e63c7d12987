#pragma once
// The page of the stroke-order pop-up: strokes.html in the program folder, one stored animation
// page of the character database a line (CR LF after each), 8-bit text without byte-order mark.
// Writehtml writes it for one character, Writehtml2 for every character of a word; the caller then
// shows the pop-up, the window "Strokeorder":
//   StrokeOrderPage::report(StrokeOrderPage::Writehtml(code));
//   WindowRegistry::show(QString::fromLatin1(StrokeOrderPage::PopupWindow)); The recorder's preview and the calligraphy window write the same file.

#include <QString>
#include <QStringList>

namespace brivola {

class Database;

namespace StrokeOrderPage {

inline constexpr const char *FileName = "strokes.html";
// The registry name of the pop-up that shows the page.
inline constexpr const char *PopupWindow = "Strokeorder";
// %1 file, %2 reason
inline constexpr const char *WriteFailed = "The stroke-order page %1 could not be written: %2";

// Full path of strokes.html in the program folder.
QString path();

struct Outcome {
    bool written = false; // strokes.html was (re)written
    QString error;        // what went wrong writing it; empty otherwise
};

// Writes strokes.html for the character with code `nr` (a HexCharCode or a CharNumber). A code
// that cannot be read, a character without a row, or a missing character database leaves the
// file existing and empty.
Outcome Writehtml(const QString &nr);
Outcome Writehtml(Database &characters, const QString &nr);

// Writes strokes.html for every character of the CharCodeList `nr` ("20013:-27073:"), in the
// order of the word, each character once. Every entry but the last counts (the list ends with
// ":"); entries that are not codes are skipped. When no character is left, or the character
// database cannot be read, the file is not touched.
Outcome Writehtml2(const QString &nr);
Outcome Writehtml2(Database &characters, const QString &nr);

// The stored pages of the characters, in the order written by Writehtml2 (for tests and previews).
QStringList animationsOf(Database &characters, const QList<char16_t> &units);

// Tells the learner when the page could not be written (callers then show the pop-up as usual).
void report(const Outcome &outcome);

// Writes `lines` (each followed by CR LF) to strokes.html as 8-bit text.
Outcome writeLines(const QStringList &lines);

} // namespace StrokeOrderPage

} // namespace brivola
