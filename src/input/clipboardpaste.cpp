#include "input/clipboardpaste.h"

#include "common/charcodelist.h"
#include "common/clipboardtext.h"

#include <QHash>

namespace brivola::ClipboardPaste {

namespace {
// Text after the first marker of `markers` found scanning from the start (each position tries
// the markers in order), with the number of characters to skip for each.
struct Marker {
    QLatin1String text;
    int skip;
};

std::optional<QString> afterMarker(const QString &rtf, std::initializer_list<Marker> markers)
{
    for (int p = 0; p < rtf.size(); ++p)
        for (const Marker &m : markers)
            if (QStringView(rtf).mid(p).startsWith(m.text))
                return rtf.mid(p + m.skip);
    return std::nullopt;
}

bool isHanzi(char16_t u)
{
    return (u >= 0x3400 && u <= 0x4DBF) || (u >= 0x4E00 && u <= 0x9FFF) || (u >= 0xF900 && u <= 0xFAFF) || u == 0x3007;
}

QString withoutLineBreaks(QStringView s)
{
    QString out = s.toString();
    out.remove(QLatin1Char('\r'));
    out.remove(QLatin1Char('\n'));
    return out;
}

QString marked(char16_t letter, char16_t mark) { return QString(QChar(letter)) + QChar(mark); }
} // namespace

std::optional<PastedChinese> chineseFromRtf(const QString &rtf)
{
    // The same markers as every page read from the clipboard; the escapes after them are read
    // by this window's own, simpler rule.
    qsizetype markerLength = 0;
    const qsizetype marker = ClipboardRtfText::findMarker(rtf, nullptr, &markerLength);
    if (marker < 0)
        return std::nullopt;
    PastedChinese out;
    for (QStringView piece : QStringView(rtf).mid(marker + markerLength).split(QLatin1Char('\\'))) {
        if (piece.isEmpty() || (piece.front() != u'u' && piece.front() != u'U'))
            continue;
        // "u" then an optional "-" and digits; whatever follows (fallback characters) is ignored.
        int end = 1;
        if (end < piece.size() && piece.at(end) == u'-')
            ++end;
        const int digitsFrom = end;
        while (end < piece.size() && piece.at(end).isDigit())
            ++end;
        if (end == digitsFrom)
            continue; // a control word such as \ul or \uc1
        bool ok = false;
        const int value = piece.mid(1, end - 1).toInt(&ok);
        if (!ok || value < -32768 || value > 65535 || value == 0)
            continue;
        const QChar c(fromSigned16(value));
        out.chars += c;
        out.codes << CharCode::charNumber(c);
    }
    return out;
}

PastedChinese chineseFromText(const QString &text)
{
    PastedChinese out;
    for (QChar c : text)
        if (isHanzi(c.unicode())) {
            out.chars += c;
            out.codes << CharCode::charNumber(c);
        }
    return out;
}

PastedChinese chinese(const QString &rtf, const QString &text)
{
    if (!rtf.isEmpty())
        if (auto fromRtf = chineseFromRtf(rtf))
            return *fromRtf;
    return chineseFromText(text);
}

std::optional<QString> pinyinFromRtf(const QString &rtf)
{
    static const QHash<QString, QString> unicodeEscapes = {
        {"u257", marked(u'a', 0x0304)}, {"u462", marked(u'a', 0x030C)}, {"u275", marked(u'e', 0x0304)},
        {"u283", marked(u'e', 0x030C)}, {"u299", marked(u'i', 0x0304)}, {"u464", marked(u'i', 0x030C)},
        {"u333", marked(u'o', 0x0304)}, {"u466", marked(u'o', 0x030C)}, {"u363", marked(u'u', 0x0304)},
        {"u468", marked(u'u', 0x030C)}, {"u470", marked(0x00FC, 0x0304)}, {"u472", marked(0x00FC, 0x0301)},
        {"u474", marked(0x00FC, 0x030C)}, {"u476", marked(0x00FC, 0x0300)}, {"u256", marked(u'A', 0x0304)},
        {"u461", marked(u'A', 0x030C)}, {"u274", marked(u'E', 0x0304)}, {"u282", marked(u'E', 0x030C)},
        {"u332", marked(u'O', 0x0304)}, {"u465", marked(u'O', 0x030C)}};
    static const QHash<QString, QString> codePageEscapes = {
        {"'e1", marked(u'a', 0x0301)}, {"'e0", marked(u'a', 0x0300)}, {"'e9", marked(u'e', 0x0301)},
        {"'e8", marked(u'e', 0x0300)}, {"'ed", marked(u'i', 0x0301)}, {"'ec", marked(u'i', 0x0300)},
        {"'f3", marked(u'o', 0x0301)}, {"'f2", marked(u'o', 0x0300)}, {"'fa", marked(u'u', 0x0301)},
        {"'f9", marked(u'u', 0x0300)}, {"'c1", marked(u'A', 0x0301)}, {"'c0", marked(u'A', 0x0300)},
        {"'c9", marked(u'E', 0x0301)}, {"'c8", marked(u'E', 0x0300)}, {"'d3", marked(u'O', 0x0301)},
        {"'d2", marked(u'O', 0x0300)}};

    // "plain\fs24" keeps its "\fs24"; text after "langfenp1033 {" is decoded the same way.
    const auto rest = afterMarker(rtf, {{QLatin1String("plain\\fs24"), 5}, {QLatin1String("langfenp1033 {"), 14}});
    if (!rest)
        return std::nullopt;
    QString out;
    for (QStringView piece : QStringView(*rest).split(QLatin1Char('\\'))) {
        const QString lower = piece.toString().toLower();
        if (lower.startsWith(QLatin1String("plain")))
            continue;
        if (lower.size() > 4 && lower.front() == u'u' && lower.at(1).isDigit() && lower.at(2).isDigit()
            && lower.at(3).isDigit()) {
            out += unicodeEscapes.value(lower.left(4));
            continue;
        }
        const QString head = lower.left(3);
        if (codePageEscapes.contains(head))
            out += codePageEscapes.value(head);
        else if (head.startsWith(QLatin1String("fs2")) && piece.size() > 4)
            out += withoutLineBreaks(piece.mid(4));
        else if (head == QLatin1String("ul ") && piece.size() >= 4)
            out += withoutLineBreaks(piece.mid(3));
    }
    if (out.endsWith(QLatin1String("}}")))
        out.chop(2);
    if (out.startsWith(QLatin1Char('{')))
        out.remove(0, 1);
    if (out.size() < 2)
        return std::nullopt;
    return out;
}

QString pinyinFromText(const QString &text)
{
    QString out = text.trimmed().normalized(QString::NormalizationForm_D);
    out.replace(QStringLiteral("u\u0308"), QStringLiteral("\u00FC"));
    out.replace(QStringLiteral("U\u0308"), QStringLiteral("\u00DC"));
    return out;
}

std::optional<QString> pinyin(const QString &rtf, const QString &text)
{
    if (!rtf.isEmpty())
        if (auto fromRtf = pinyinFromRtf(rtf))
            return fromRtf;
    const QString plain = pinyinFromText(text);
    if (plain.isEmpty())
        return std::nullopt;
    return plain;
}

QString translationFromText(const QString &text)
{
    int i = 0;
    while (i < text.size() && text.at(i) == u' ')
        ++i;
    return text.mid(i);
}

} // namespace brivola::ClipboardPaste
