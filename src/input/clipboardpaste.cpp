#include "input/clipboardpaste.h"

#include "common/charcodelist.h"

#include <QRegularExpression>

namespace brivola::ClipboardPaste {

namespace {
bool isHanzi(char16_t u)
{
    return (u >= 0x3400 && u <= 0x4DBF) || (u >= 0x4E00 && u <= 0x9FFF) || (u >= 0xF900 && u <= 0xFAFF) || u == 0x3007;
}

// The rare characters beyond the BMP (extensions B and on, such as 𠮷), in planes 2 and 3.
bool isHanziBeyondBmp(char32_t u) { return u >= 0x20000 && u <= 0x3FFFF; }
} // namespace

PastedChinese chineseFromText(const QString &text)
{
    PastedChinese out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            // Kept as its two code units, each with its code, as the lists store such a character.
            const QChar low = text.at(++i);
            if (isHanziBeyondBmp(QChar::surrogateToUcs4(c, low))) {
                out.chars += c;
                out.chars += low;
                out.codes << CharCode::charNumber(c) << CharCode::charNumber(low);
            }
        } else if (isHanzi(c.unicode())) {
            out.chars += c;
            out.codes << CharCode::charNumber(c);
        }
    }
    return out;
}

PastedChinese chinese(const QString &rtf, const QString &text, EntryPasteStyle style)
{
    if (auto fromRtf = ClipboardRtfText::codedCharacters(rtf, style))
        return *fromRtf;
    return chineseFromText(text);
}

QString pinyinFromText(const QString &text)
{
    QString out = text.trimmed().normalized(QString::NormalizationForm_D);
    out.replace(QStringLiteral("u\u0308"), QStringLiteral("\u00FC"));
    out.replace(QStringLiteral("U\u0308"), QStringLiteral("\u00DC"));
    return out;
}

std::optional<QString> pinyin(const QString &rtf, const QString &text, EntryPasteStyle style)
{
    if (auto fromRtf = ClipboardRtfText::pinyin(rtf, style))
        return fromRtf;
    const QString plain = pinyinFromText(text);
    if (plain.isEmpty())
        return std::nullopt;
    return plain;
}

QString translationFromText(const QString &text)
{
    // The translation box holds one line: text copied over several lines (a web page's <br>, a
    // cell with line breaks) is joined with a space, and the line end copied after the last line
    // is dropped, so the saved translation is what the box shows.
    QString line = text;
    while (!line.isEmpty() && (line.back() == u'\r' || line.back() == u'\n'))
        line.chop(1);
    line.replace(QRegularExpression(QStringLiteral("[\r\n]+")), QStringLiteral(" "));
    int i = 0;
    while (i < line.size() && line.at(i) == u' ')
        ++i;
    return line.mid(i);
}

} // namespace brivola::ClipboardPaste
