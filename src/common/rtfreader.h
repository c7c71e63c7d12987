#pragma once
// Reads the help files: a small rich-text reader for what our help files use (paragraphs, line
// breaks, tabs, bold, italic, underline, font sizes, \'hh and \uN characters), turned into
// HTML for the help viewer. Font and colour tables, pictures and other destinations are
// skipped.

#include <QByteArray>
#include <QString>

namespace brivola {

class RtfReader {
public:
    // True when the bytes start like a rich-text file.
    static bool isRtf(const QByteArray &data);
    static QString toHtml(const QByteArray &rtf);
};

} // namespace brivola
