#pragma once
// Text conversion of the drill game's files: the Shift-JIS table and decoder, a lenient UTF-8
// decoder and encoder, and the two field splitters.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

namespace skarvel {

bool isSjisLeadByte(unsigned char byte);

// Splits off the text before the first delimiter byte and removes it and the delimiter from text.
QByteArray nextToken(QByteArray &text, char delimiter);
// The same, but the two bytes of a double-byte Shift-JIS character are never taken for the delimiter.
QByteArray nextSjisToken(QByteArray &text, char delimiter);

// Decodes UTF-8 up to the first zero byte. A four-byte form gives its two surrogate units, and so
// do surrogate halves written as three bytes each; lone continuation bytes and malformed four-byte
// forms give U+0000, and a sequence cut off by the end of the text U+0000 for each byte left.
QString utf8ToWide(const QByteArray &bytes);
// Encodes UTF-8: a surrogate pair as one four-byte form, every other unit by itself.
QByteArray wideToUtf8(const QString &text);

// The text cut into what a reader counts as single characters (grapheme clusters): a surrogate
// pair, an emoji with its modifiers or a letter with its combining marks stays one piece.
QStringList visibleCharacters(const QString &text);
// The first `count` of those characters (the whole text when it has no more).
QString leadingCharacters(const QString &text, int count);

class SjisTable {
public:
    SjisTable();
    // Reads a mapping table ("0x8140\t0x3000 # comment" per line). Returns false when the file
    // cannot be read; the table is then left empty.
    bool loadMappingFile(const QString &path);
    // Fills the table from the system's Shift_JIS codec. Returns false when no codec is available.
    bool loadFromCodec();
    // The mapping file of the folder when it exists, else the system codec.
    void load(const QString &folder);

    void set(int code, char16_t value) { m_units[std::size_t(code & 0xFFFF)] = value; }
    char16_t at(int code) const { return m_units[std::size_t(code & 0xFFFF)]; }
    bool isEmpty() const;

    QString toWide(const QByteArray &bytes) const;

private:
    std::array<char16_t, 65536> m_units;
};

} // namespace skarvel
