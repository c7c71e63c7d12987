/*
 * Converts between bytes and QString for Shift-JIS and UTF-8, and cuts text into fields and
 * visible characters. Shift-JIS goes through a table with one UTF-16 unit per code, filled from a
 * mapping file or from Qt's codec; 0 marks a code without a character, which decoding drops. The
 * UTF-8 functions work by hand, with their own rules for surrogates and broken sequences.
 * Splitting, filling the table and decoding share one lead-byte test, so they agree on where a
 * double-byte character starts.
 */
#include "textconv.h"

#include <QFile>
#include <QStringDecoder>
#include <QTextBoundaryFinder>

namespace skarvel {

bool isSjisLeadByte(unsigned char byte)
{
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xEF);
}

// Repeated calls walk through the fields, as each one shortens text: "a,,b" gives "a", an empty
// field and "b". An empty result can thus be a field or the end, and only text itself tells which.
QByteArray nextToken(QByteArray &text, char delimiter)
{
    if (text.isEmpty())
        return {};
    const qsizetype at = text.indexOf(delimiter);
    if (at < 0) {
        QByteArray all = text;
        text.clear();
        return all;
    }
    QByteArray token = text.left(at);
    text.remove(0, at + 1);
    return token;
}

QByteArray nextSjisToken(QByteArray &text, char delimiter)
{
    if (text.isEmpty())
        return {};
    for (qsizetype i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // A trail byte can equal an ASCII character: 0x83 0x5C is one character, and its second
        // byte must not match a backslash delimiter.
        if (isSjisLeadByte(byte)) {
            ++i; // the trail byte is part of the character
            continue;
        }
        if (text[i] == delimiter) {
            QByteArray token = text.left(i);
            text.remove(0, i + 1);
            return token;
        }
    }
    QByteArray all = text;
    text.clear();
    return all;
}

namespace {

// The character beyond the BMP that a well-formed four-byte sequence at `i` stands for; 0 otherwise.
char32_t fourByteCharacter(const QByteArray &bytes, qsizetype i)
{
    // The mask lets F0 to F7 through; the range test at the end rejects overlong forms and values
    // above 0x10FFFF. F0 9F 98 80 gives 0x1F600.
    if (i + 3 >= bytes.size() || (static_cast<unsigned char>(bytes[i]) & 0xF8) != 0xF0)
        return 0;
    char32_t c = static_cast<unsigned char>(bytes[i]) & 0x07;
    for (qsizetype k = 1; k < 4; ++k) {
        const auto b = static_cast<unsigned char>(bytes[i + k]);
        if ((b & 0xC0) != 0x80)
            return 0;
        c = (c << 6) | (b & 0x3F);
    }
    return c >= 0x10000 && c <= 0x10FFFF ? c : 0;
}

} // namespace

QString utf8ToWide(const QByteArray &bytes)
{
    QString out;
    out.reserve(bytes.size());
    const qsizetype n = bytes.size();
    auto at = [&](qsizetype i) { return static_cast<unsigned char>(bytes[i]); };
    qsizetype i = 0;
    while (i < n && at(i) != 0) {
        const unsigned char b = at(i);
        if (b < 0x80) {
            out.append(QChar(b));
            i += 1;
        } else if ((b & 0xE0) == 0xC0 && i + 1 < n) {
            out.append(QChar(char16_t(((b & 0x1F) << 6) | (at(i + 1) & 0x3F))));
            i += 2;
        } else if ((b & 0xF0) == 0xE0 && i + 2 < n) {
            // Surrogate halves written one by one come back as the two units.
            out.append(QChar(char16_t(((b & 0x0F) << 12) | ((at(i + 1) & 0x3F) << 6) | (at(i + 2) & 0x3F))));
            i += 3;
        } else if (const char32_t c = fourByteCharacter(bytes, i)) {
            out.append(QChar(QChar::highSurrogate(c)));
            out.append(QChar(QChar::lowSurrogate(c)));
            i += 4;
        } else {
            // Lone continuation byte, a byte no character starts with, or a sequence cut off by the end.
            out.append(QChar(char16_t(0)));
            // Only one byte is passed over, so the rest of a broken form is judged afresh: F0 9F
            // 98 at the end of the text gives three U+0000.
            i += 1;
        }
    }
    return out;
}

QByteArray wideToUtf8(const QString &text)
{
    QByteArray out;
    // Three bytes per unit is the upper bound, since a surrogate pair takes four bytes for two
    // units.
    out.reserve(text.size() * 3);
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = text[i].unicode();
        if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(text[i + 1].unicode())) {
            const char32_t c = QChar::surrogateToUcs4(u, text[i + 1].unicode());
            out.append(char(0xF0 | (c >> 18)));
            out.append(char(0x80 | ((c >> 12) & 0x3F)));
            out.append(char(0x80 | ((c >> 6) & 0x3F)));
            out.append(char(0x80 | (c & 0x3F)));
            ++i;
        } else if (u < 0x80) {
            out.append(char(u));
        } else if (u < 0x800) {
            out.append(char(0xC0 | (u >> 6)));
            out.append(char(0x80 | (u & 0x3F)));
        } else {
            // Every other unit, a surrogate without its partner included, as three bytes.
            out.append(char(0xE0 | (u >> 12)));
            out.append(char(0x80 | ((u >> 6) & 0x3F)));
            out.append(char(0x80 | (u & 0x3F)));
        }
    }
    return out;
}

QStringList visibleCharacters(const QString &text)
{
    QStringList characters;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    // toNextBoundary gives -1 once the end is passed, so empty text yields an empty list.
    while (finder.toNextBoundary() > 0) {
        characters.append(text.mid(start, finder.position() - start));
        start = finder.position();
    }
    return characters;
}

QString leadingCharacters(const QString &text, int count)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    for (int n = 0; n < count; ++n)
        if (finder.toNextBoundary() < 0)
            return text;
    // The finder starts at position 0, so a count of zero or less gives an empty string.
    return text.left(finder.position());
}

SjisTable::SjisTable()
{
    m_units.fill(0);
}

bool SjisTable::isEmpty() const
{
    for (char16_t u : m_units)
        if (u != 0)
            return false;
    return true;
}

namespace {

// Bytes up to 0x20 go from both ends, including the carriage return of a CRLF line. The unsigned
// cast keeps bytes from 0x80 up from counting as negative and being cut.
QByteArray trimmed(const QByteArray &text)
{
    qsizetype from = 0, to = text.size();
    while (from < to && static_cast<unsigned char>(text[from]) <= 0x20)
        ++from;
    while (to > from && static_cast<unsigned char>(text[to - 1]) <= 0x20)
        --to;
    return text.mid(from, to - from);
}

} // namespace

bool SjisTable::loadMappingFile(const QString &path)
{
    // Cleared before the file is opened, so that a failure leaves no earlier mapping behind.
    m_units.fill(0);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray all = file.readAll();
    for (QByteArray line : all.split('\n')) {
        QByteArray content = trimmed(nextSjisToken(line, '#'));
        if (content.isEmpty())
            continue;
        const qsizetype tab = content.indexOf('\t');
        if (tab < 2)
            continue; // not a mapping line
        bool codeOk = false, valueOk = false;
        // Both columns lose a two-character prefix. In "0x8140\t0x3000" the tab is at 6, so the
        // code is the four characters from 2 and the value the four from 9.
        const int code = trimmed(content.mid(2, tab - 2)).toInt(&codeOk, 16);
        const int value = content.mid(tab + 3, 4).toInt(&valueOk, 16);
        if (!codeOk || !valueOk || code < 0 || code > 0xFFFF)
            continue;
        m_units[std::size_t(code)] = char16_t(value);
    }
    return true;
}

bool SjisTable::loadFromCodec()
{
    m_units.fill(0);
    QStringDecoder probe("Shift_JIS");
    if (!probe.isValid())
        return false;
    // Each code gets a fresh decoder, so no state carries over from a failed one. A result that is
    // not exactly one unit does not fit an entry and becomes 0.
    auto decodeOne = [](const QByteArray &bytes) -> char16_t {
        QStringDecoder decoder("Shift_JIS");
        const QString text = decoder.decode(bytes);
        if (decoder.hasError() || text.size() != 1 || text[0] == QChar::ReplacementCharacter)
            return 0;
        return text[0].unicode();
    };
    for (int b = 0; b < 0x100; ++b) {
        // Lead bytes keep 0 as single codes, so toWide drops one that ends the text.
        if (isSjisLeadByte(static_cast<unsigned char>(b)))
            continue;
        m_units[std::size_t(b)] = decodeOne(QByteArray(1, char(b)));
    }
    for (int lead = 0x81; lead <= 0xEF; ++lead) {
        if (!isSjisLeadByte(static_cast<unsigned char>(lead)))
            continue;
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            if (trail == 0x7F)
                continue;
            QByteArray pair;
            pair.append(char(lead));
            pair.append(char(trail));
            // The pair 0x81 0x40 lands at 0x8140. Pairs start there, well above the single bytes,
            // so the two ranges never overlap.
            m_units[std::size_t(lead * 256 + trail)] = decodeOne(pair);
        }
    }
    return true;
}

void SjisTable::load(const QString &folder)
{
    const QString path = folder + QStringLiteral("/sjisuni.txt");
    // A file that can be opened counts as loaded whatever its lines hold; the codec is used only
    // when it is missing or cannot be opened.
    if (QFile::exists(path) && loadMappingFile(path))
        return;
    loadFromCodec();
}

QString SjisTable::toWide(const QByteArray &bytes) const
{
    QString out;
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        char16_t u;
        if (isSjisLeadByte(b) && i + 1 < n) {
            u = m_units[std::size_t(b * 256 + static_cast<unsigned char>(bytes[i + 1]))];
            i += 2;
        } else {
            // Control bytes bypass the table, so tabs and line breaks survive even when it is
            // empty. A zero byte is dropped below like an unmapped code.
            u = b < 0x20 ? char16_t(b) : m_units[b];
            i += 1;
        }
        if (u != 0)
            out.append(QChar(u));
    }
    return out;
}

} // namespace skarvel
