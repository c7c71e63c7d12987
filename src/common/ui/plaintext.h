#pragma once
// Text from a list (meanings, pinyin, characters, list names) as a window shows it: always as
// plain text. Qt lays out a tool tip or a label whose text looks like markup as a page, so a
// meaning of nested tables from a shared list would keep the window busy for seconds on each
// hover; labels that show such text are set to plain text (Qt::PlainText), and tips go through
// plainTip().

#include <QString>

namespace brivola {

// `text` as a tool tip that shows it as it stands, line breaks kept and long lines wrapped (a long
// run without a blank too, see breakableRuns()); empty (no tip) for empty text.
QString plainTip(const QString &text);

// A tip or a message box wraps its text at blanks only; a long run without one (a long word, a
// run of symbols) would run past its edge. Invisible break points every so many characters let
// such a run wrap; the text shown is otherwise the same.
QString breakableRuns(const QString &text);

} // namespace brivola
