/*
 * Pulls characters or pinyin out of clipboard RTF without parsing RTF as a whole. Each RTF reader
 * looks for a known marker, cuts what follows at the backslashes and judges the tokens one by one.
 * read() takes the RTF route when findMarker() finds something and the plain text otherwise,
 * giving a list of items tagged with the rule that produced them. codedCharacters() and pinyin()
 * are separate routes that return the characters with their codes, or the romanised text.
 */
#include "common/clipboardtext.h"

#include "common/charcodelist.h"

#include <QHash>
#include <array>

namespace brivola {

namespace {
// The first two marker texts end in a backslash, so the text after them starts directly with a
// control word, as every later token does.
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

// Strips only the space character; tabs and line ends stay and make readNumber() fail.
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

// A token up to its first brace or line end: what an escape of it can hold. RTF ends a control
// word at a brace, and line ends in its text are no text at all.
QStringView escapePart(QStringView token)
{
    for (qsizetype i = 0; i < token.size(); ++i) {
        const QChar c = token.at(i);
        if (c == u'{' || c == u'}' || c == u'\r' || c == u'\n')
            return token.left(i);
    }
    return token;
}

void add(ClipboardRtfText::Result &r, char16_t unit, ClipboardRtfText::Rule rule) { r.items.append({unit, rule}); }

// Builds a letter followed by a combining mark, which is two UTF-16 units and not one precomposed
// character: "u257" becomes "a" and U+0304.
QString marked(char16_t letter, char16_t mark) { return QString(QChar(letter)) + QChar(mark); }

// The tone-marked vowels of pinyin as RTF writers escape them: \u and the code point for the
// vowels outside code page 1252, \' and the hexadecimal code for those inside it. Capitals only
// for A, E and O, the vowels a syllable can begin with.
const QHash<QString, QString> &unicodeVowels()
{
    static const QHash<QString, QString> table = {
        {"u257", marked(u'a', 0x0304)}, {"u462", marked(u'a', 0x030C)}, {"u275", marked(u'e', 0x0304)},
        {"u283", marked(u'e', 0x030C)}, {"u299", marked(u'i', 0x0304)}, {"u464", marked(u'i', 0x030C)},
        {"u333", marked(u'o', 0x0304)}, {"u466", marked(u'o', 0x030C)}, {"u363", marked(u'u', 0x0304)},
        {"u468", marked(u'u', 0x030C)}, {"u470", marked(0x00FC, 0x0304)}, {"u472", marked(0x00FC, 0x0301)},
        {"u474", marked(0x00FC, 0x030C)}, {"u476", marked(0x00FC, 0x0300)}, {"u256", marked(u'A', 0x0304)},
        {"u461", marked(u'A', 0x030C)}, {"u274", marked(u'E', 0x0304)}, {"u282", marked(u'E', 0x030C)},
        {"u332", marked(u'O', 0x0304)}, {"u465", marked(u'O', 0x030C)}};
    return table;
}

const QHash<QString, QString> &codePageVowels()
{
    static const QHash<QString, QString> table = {
        {"'e1", marked(u'a', 0x0301)}, {"'e0", marked(u'a', 0x0300)}, {"'e9", marked(u'e', 0x0301)},
        {"'e8", marked(u'e', 0x0300)}, {"'ed", marked(u'i', 0x0301)}, {"'ec", marked(u'i', 0x0300)},
        {"'f3", marked(u'o', 0x0301)}, {"'f2", marked(u'o', 0x0300)}, {"'fa", marked(u'u', 0x0301)},
        {"'f9", marked(u'u', 0x0300)}, {"'c1", marked(u'A', 0x0301)}, {"'c0", marked(u'A', 0x0300)},
        {"'c9", marked(u'E', 0x0301)}, {"'c8", marked(u'E', 0x0300)}, {"'d3", marked(u'O', 0x0301)},
        {"'d2", marked(u'O', 0x0300)}};
    return table;
}

void appendWithoutLineEnds(QString &out, QStringView s)
{
    for (QChar c : s)
        if (c != u'\r' && c != u'\n')
            out.append(c);
}
} // namespace

QString ClipboardRtfText::Result::text() const
{
    QString out;
    out.reserve(items.size());
    // A line break item carries unit 0, so the rule has to be checked before the unit is used.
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

// Returns a code unit from 0 to 65535, or -1 when the text is not a number in range. Negative
// numbers are moved up by 65536, so -27073 gives 38463 and even "-1" gives 65535, which leaves -1
// free to mean failure.
int ClipboardRtfText::readNumber(QStringView text)
{
    const QStringView s = trimmedBlanks(text);
    qsizetype i = 0;
    const bool negative = i < s.size() && s.at(i) == u'-';
    if (negative)
        ++i;
    // At most six digits keeps the sum far from int overflow; the range check below then rejects
    // what is still too large. An empty text or a lone "-" fails here too.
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

qsizetype ClipboardRtfText::findMarker(QStringView rtf, Mode *mode, qsizetype *length, bool shortPlainMarker)
{
    qsizetype best = -1;
    // The earliest marker in the text wins, whatever its place in the table. Each marker is
    // copied, so shortening the text for one call leaves the shared table alone.
    for (Marker m : markers()) {
        if (shortPlainMarker && m.mode == Mode::Plain)
            m.text = QLatin1StringView("plain\\fs24\\");
        const qsizetype at = rtf.indexOf(m.text);
        if (at >= 0 && (best < 0 || at < best)) {
            best = at;
            if (mode)
                *mode = m.mode;
            if (length)
                *length = m.text.size();
        }
    }
    // Without a marker only the mode is set; *length keeps the caller's value.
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
        // The escapes read their number from the token up to a group's brace or a line end, so
        // that the last escape of a group, written directly before its closing brace, counts.
        const QStringView escape = escapePart(token);

        // The whole token must be "line"; with text behind it, it is no break.
        if (options.lineTokens && token.compare(QLatin1StringView("line"), Qt::CaseInsensitive) == 0) {
            add(r, 0, Rule::LineBreak);
        } else {
            bool numberMatched = false;
            // Outside plain mode all that follows the "u" must be a number. Words such as "uc2"
            // also start with "u", but readNumber() rejects them and nothing is added.
            if (!plainMode && escape.startsWith(u'u')) {
                const int n = readNumber(escape.mid(1));
                if (n >= 0)
                    add(r, char16_t(n), Rule::Number);
            } else if (plainMode && escape.size() >= 2) {
                // Matches a "?" or "/" set off by a blank. For "u20320 ?" the first and last
                // characters are dropped and "20320 " is read as 20320.
                const QStringView tail = trimmedBlanks(escape.right(2));
                if (tail == QStringView(u"?") || tail == QStringView(u"/")) {
                    numberMatched = true;
                    const int n = readNumber(escape.mid(1, escape.size() - 2));
                    if (n >= 0)
                        add(r, char16_t(n), Rule::Number);
                }
            }
            if (token.startsWith(QLatin1StringView("fs24"))) {
                qsizetype end = token.size();
                // Only blanks at the end are dropped: "fs24 ab  " gives " ab" with its leading
                // blank. The loop stops at 4 so that the control word itself is never eaten.
                while (end > 4 && token.at(end - 1) == u' ')
                    --end;
                for (qsizetype i = 4; i < end; ++i)
                    add(r, token.at(i).unicode(), Rule::Fs24Run);
            }
            if (plainMode && !numberMatched && escape.size() >= 2 && escape.front() == u'u' && escape.back() != u'?') {
                // Before a brace the escape may stand without its one-character fallback.
                int n = escape.size() < token.size() ? readNumber(escape.mid(1)) : -1;
                // Otherwise the last character is taken as the fallback and dropped, so "u20320*"
                // gives 20320. The full read comes first for "u20320}", whose last digit would be
                // lost here.
                if (n < 0)
                    n = readNumber(escape.mid(1, escape.size() - 2));
                if (n >= 0)
                    add(r, char16_t(n), Rule::Trailing);
            }
        }
        // The last token has no backslash after it; it is handled above like the others before the
        // loop ends.
        if (cut < 0)
            break;
        rest = rest.mid(cut + 1);
    }
    return r;
}

std::optional<ClipboardRtfText::CodedCharacters> ClipboardRtfText::codedCharacters(QStringView rtf, EntryStyle style)
{
    qsizetype markerLength = 0;
    // No marker gives no value, while a marker without readable escapes gives an empty result, so
    // callers can tell the two apart.
    const qsizetype at = findMarker(rtf, nullptr, &markerLength, style == EntryStyle::Line);
    if (at < 0)
        return std::nullopt;
    CodedCharacters out;
    for (QStringView token : rtf.mid(at + markerLength).split(u'\\')) {
        if (token.isEmpty() || (token.front() != u'u' && token.front() != u'U'))
            continue;
        qsizetype end = 1;
        if (end < token.size() && token.at(end) == u'-')
            ++end;
        const qsizetype digitsFrom = end;
        // Digits are collected only as far as they go, so whatever follows the number, such as the
        // "?" in "u20320?", is ignored.
        while (end < token.size() && end - digitsFrom < 6 && token.at(end) >= u'0' && token.at(end) <= u'9')
            ++end;
        const int unit = end == digitsFrom ? -1 : readNumber(token.mid(1, end - 1));
        if (unit < 0x20)
            continue; // unreadable, or a control character that no box shows
        const QChar c{char16_t(unit)};
        out.chars += c;
        // Characters and codes grow together, so entry i of one belongs to entry i of the other.
        out.codes << CharCode::charNumber(c);
    }
    return out;
}

std::optional<QString> ClipboardRtfText::pinyin(QStringView rtf, EntryStyle style)
{
    const bool line = style == EntryStyle::Line;
    // "plain\fs24" keeps its "\fs24" (so the first token is a run); text after "langfenp1033 {"
    // is read the same way.
    qsizetype from = -1;
    for (qsizetype p = 0; p < rtf.size() && from < 0; ++p) {
        const QStringView here = rtf.mid(p);
        // Skipping only "plain" leaves "\fs24" in place, and splitting then yields an empty first
        // token followed by the "fs24" token with its text.
        if (here.startsWith(QLatin1StringView("plain\\fs24")))
            from = p + 5;
        else if (here.startsWith(QLatin1StringView("langfenp1033 {")))
            from = p + 14;
    }
    if (from < 0)
        return std::nullopt;
    QString out;
    for (QStringView token : rtf.mid(from).split(u'\\')) {
        // Control words are matched on the lower-case copy, but text is taken from the token
        // itself so that its capitals survive.
        const QString lower = token.toString().toLower();
        if (lower.startsWith(QLatin1StringView("plain")))
            continue;
        if (lower.size() > 4 && lower.front() == u'u' && lower.at(1).isDigit() && lower.at(2).isDigit()
            && lower.at(3).isDigit()) {
            // A code that is not in the table yields an empty string, so such escapes add nothing.
            out += unicodeVowels().value(lower.left(4)); // the fallback after the escape is dropped
            continue;
        }
        const QString head = lower.left(3);
        if (const auto vowel = codePageVowels().constFind(head); vowel != codePageVowels().cend())
            out += *vowel;
        else if (head.startsWith(QLatin1StringView("fs2")) && token.size() > 4)
            appendWithoutLineEnds(out, token.mid(4));
        else if ((head == QLatin1StringView("ul ")
                  || (line && (head == QLatin1StringView("cf5") || head == QLatin1StringView("cf0"))))
                 && token.size() >= 4)
            appendWithoutLineEnds(out, token.mid(3));
    }
    // Two closing braces at the very end close RTF groups and are not part of the pinyin.
    if (out.endsWith(QLatin1StringView("}}")))
        out.chop(2);
    // A line result may be empty; the other style must still pass the length check below.
    if (line)
        return out;
    if (out.startsWith(u'{'))
        out.remove(0, 1);
    // The size counts UTF-16 units, so a single tone-marked vowel, being two units, is accepted
    // while a single plain letter is not.
    if (out.size() < 2)
        return std::nullopt;
    return out;
}

ClipboardRtfText::Result ClipboardRtfText::fromPlainText(QStringView text)
{
    Result r;
    r.mode = Mode::PlainText;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c == u'\r' || c == u'\n') {
            // A carriage return with its line feed counts as one break; either of them alone is a
            // break as well.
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
    // The marker alone decides: RTF that has one but yields no items still gives an empty result,
    // and the plain text is not tried.
    if (findMarker(rtf) >= 0)
        return fromRtf(rtf, options);
    return fromPlainText(plainText);
}

} // namespace brivola
