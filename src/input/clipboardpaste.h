#pragma once
// Chinese, pinyin and translations taken from text copied in another program. Word processors
// put rich text (RTF) on the clipboard, in which Chinese characters and tone-marked vowels travel
// as escapes (\u20013, \'e1); most Linux programs offer only plain text or HTML, which is read
// directly.

#include <QString>
#include <QStringList>
#include <optional>

namespace brivola {

struct PastedChinese {
    QString chars;     // one character per code
    QStringList codes; // CharNumber of each character
};

namespace ClipboardPaste {
// The \u escapes after the first marker of the RTF ("plain\fs24\plain\fs24\", "\uc2\" or
// "langfenp1033 {"); nullopt when no marker is found.
std::optional<PastedChinese> chineseFromRtf(const QString &rtf);
// The Chinese characters of plain text, in order; other characters are passed over.
PastedChinese chineseFromText(const QString &text);
// Chinese from the clipboard's contents: the RTF when there is some and it has a marker, else
// the plain text.
PastedChinese chinese(const QString &rtf, const QString &text);

// The pinyin of RTF: plain text runs after "fs2x" and "ul " control words and tone-marked
// vowels of the escapes, written as a letter followed by a combining mark. nullopt when no
// marker is found or fewer than two characters were decoded.
std::optional<QString> pinyinFromRtf(const QString &rtf);
// Plain-text pinyin with its tone-marked letters written as a letter followed by a combining
// mark (ü stays one letter).
QString pinyinFromText(const QString &text);
std::optional<QString> pinyin(const QString &rtf, const QString &text);

// Plain text without its leading blanks.
QString translationFromText(const QString &text);
} // namespace ClipboardPaste

} // namespace brivola
