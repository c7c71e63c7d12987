#pragma once
// Chinese, pinyin and translations taken from text copied in another program, for the entry
// windows. Word processors put rich text (RTF) on the clipboard, in which Chinese characters and
// tone-marked vowels travel as escapes (\u20013, \'e1), read by the shared clipboard reader
// (common/clipboardtext.h); most Linux programs offer only plain text, which is read directly.

#include "common/clipboardtext.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace brivola {

using PastedChinese = ClipboardRtfText::CodedCharacters;
using EntryPasteStyle = ClipboardRtfText::EntryStyle;

namespace ClipboardPaste {
// The Chinese characters of plain text, in order; other characters are passed over.
PastedChinese chineseFromText(const QString &text);
// Chinese from the clipboard's contents: the RTF when it has a marker, else the plain text.
PastedChinese chinese(const QString &rtf, const QString &text, EntryPasteStyle style = EntryPasteStyle::Word);

// Plain-text pinyin with its tone-marked letters written as a letter followed by a combining
// mark (ü stays one letter).
QString pinyinFromText(const QString &text);
// Pinyin from the clipboard's contents: the RTF when it has a marker, else the plain text;
// nullopt when nothing is pasted.
std::optional<QString> pinyin(const QString &rtf, const QString &text, EntryPasteStyle style = EntryPasteStyle::Word);

// Plain text without its leading blanks.
QString translationFromText(const QString &text);
} // namespace ClipboardPaste

} // namespace brivola
