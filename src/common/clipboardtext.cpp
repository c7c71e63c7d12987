#include "common/clipboardtext.h"

#include <array>

namespace brivola {

namespace {
struct Marker {
    QLatin1StringView text;
    ClipboardRtfText::Mode mode;
};
const std::array<Marker, 3> &markers()
{
    static const std::array<Marker, 3> m{{
        {QLatin1StringView("plain\\fs24\\plain\\fs24\\"), ClipboardRtfText::Mode::Plain},
        {QLatin1StringView("\\uc2\\"), ClipboardRtfText::Mode::Unicode},
        {QLatin1StringView("langfenp1033 {"), ClipboardRtfText::Mode::Unicode},
    }};
    return m;
}

QStringView trimmedBlanks(QStringView s)
{
    qsizetype from = 0;
    qsizetype to = s.size();
    while (from < to && s.at(from) == u' ')
        ++from;
    while (to > from && s.at(to - 1) == u' ')
        --to;
    return s.mid(from, to - from);
}

void add(ClipboardRtfText::Result &r, char16_t unit, ClipboardRtfText::Rule rule) { r.items.append({unit, rule}); }
} // namespace

QString ClipboardRtfText::Result::text() const
{
    QString out;
    out.reserve(items.size());
    for (const Item &item : items)
        out.append(item.rule == Rule::LineBreak ? QChar(u'\n') : QChar(item.unit));
    return out;
}

int ClipboardRtfText::Result::characterCount() const
{
    int n = 0;
    for (const Item &item : items)
        n += item.rule != Rule::LineBreak;
    return n;
}

int ClipboardRtfText::readNumber(QStringView text)
{
    const QStringView s = trimmedBlanks(text);
    qsizetype i = 0;
    const bool negative = i < s.size() && s.at(i) == u'-';
    if (negative)
        ++i;
    if (i == s.size() || s.size() - i > 6)
        return -1;
    int value = 0;
    for (; i < s.size(); ++i) {
        const char16_t c = s.at(i).unicode();
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c - u'0');
    }
    if (negative)
        value = -value;
    if (value < -32768 || value > 65535)
        return -1;
    return value < 0 ? value + 65536 : value;
}

qsizetype ClipboardRtfText::findMarker(QStringView rtf, Mode *mode, qsizetype *length)
{
    qsizetype best = -1;
    for (const Marker &m : markers()) {
        const qsizetype at = rtf.indexOf(m.text);
        if (at >= 0 && (best < 0 || at < best)) {
            best = at;
            if (mode)
                *mode = m.mode;
            if (length)
                *length = m.text.size();
        }
    }
    if (best < 0 && mode)
        *mode = Mode::NoMarker;
    return best;
}

ClipboardRtfText::Result ClipboardRtfText::fromRtf(QStringView rtf, const Options &options)
{
    Result r;
    qsizetype markerLength = 0;
    const qsizetype at = findMarker(rtf, &r.mode, &markerLength);
    if (at < 0)
        return r;
    const bool plainMode = r.mode == Mode::Plain;
    QStringView rest = rtf.mid(at + markerLength);
    while (true) {
        const qsizetype cut = rest.indexOf(u'\\');
        const QStringView token = cut < 0 ? rest : rest.left(cut);

        if (options.lineTokens && token.compare(QLatin1StringView("line"), Qt::CaseInsensitive) == 0) {
            add(r, 0, Rule::LineBreak);
        } else {
            bool numberMatched = false;
            if (!plainMode && token.startsWith(u'u')) {
                const int n = readNumber(token.mid(1));
                if (n >= 0)
                    add(r, char16_t(n), Rule::Number);
            } else if (plainMode && token.size() >= 2) {
                const QStringView tail = trimmedBlanks(token.right(2));
                if (tail == QStringView(u"?") || tail == QStringView(u"/")) {
                    numberMatched = true;
                    const int n = readNumber(token.mid(1, token.size() - 2));
                    if (n >= 0)
                        add(r, char16_t(n), Rule::Number);
                }
            }
            if (token.startsWith(QLatin1StringView("fs24"))) {
                qsizetype end = token.size();
                while (end > 4 && token.at(end - 1) == u' ')
                    --end;
                for (qsizetype i = 4; i < end; ++i)
                    add(r, token.at(i).unicode(), Rule::Fs24Run);
            }
            if (plainMode && !numberMatched && token.size() >= 2 && token.front() == u'u' && token.back() != u'?') {
                const int n = readNumber(token.mid(1, token.size() - 2));
                if (n >= 0)
                    add(r, char16_t(n), Rule::Trailing);
            }
        }
        if (cut < 0)
            break;
        rest = rest.mid(cut + 1);
    }
    return r;
}

ClipboardRtfText::Result ClipboardRtfText::fromPlainText(QStringView text)
{
    Result r;
    r.mode = Mode::PlainText;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
            add(r, 0, Rule::LineBreak);
        } else if (c == u'\t') {
            add(r, u' ', Rule::PlainText);
        } else if (c >= 0x20 && c != 0x7F) {
            add(r, c, Rule::PlainText);
        }
    }
    return r;
}

ClipboardRtfText::Result ClipboardRtfText::read(const QString &rtf, const QString &plainText, const Options &options)
{
    if (findMarker(rtf) >= 0)
        return fromRtf(rtf, options);
    return fromPlainText(plainText);
}

} // namespace brivola
