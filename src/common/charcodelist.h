#pragma once
// A word stored as the codes of its characters, each followed by ":".
// A code is a CharNumber (the UTF-16 code unit as a signed 16-bit number in decimal, e.g. -27073)
// or a HexCharCode ("&H" and four hex digits of either case); both read as one code unit.

#include <QList>
#include <QVariant>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace brivola {

// The signed 16-bit value of a UTF-16 code unit.
inline std::int16_t toSigned16(char16_t unit) { return static_cast<std::int16_t>(unit); }
inline char16_t fromSigned16(int value) { return static_cast<char16_t>(static_cast<std::uint16_t>(value)); }

namespace CharCode {
// "20320" for 你, "-27073" for 阿.
QString charNumber(QChar c);
// "&H4F60" for 你.
QString hexCharCode(QChar c);
// One code (decimal or "&H" hex, surrounding blanks ignored) as a code unit; empty when unreadable.
std::optional<char16_t> parseCode(QStringView code);
// The entries of `codes` whose characters still stand in `text`, in their order: a character
// deleted from the text after its code was taken is left out, and so is an unreadable entry.
QStringList stillIn(const QStringList &codes, QStringView text);

// The longest text a word column holds, in characters.
inline constexpr int MaxWordColumnLength = 255;

// The `Chinese` value of a word: the character codes of its characters, by which cards and tests
// show it ("猫" gives "29483:"); no value (a null text) when it has no characters or the codes
// would not fit the column. The import and the list editor store a word's codes through it.
QVariant storedCodes(const QString &characters);
} // namespace CharCode

class CharCodeList {
public:
    CharCodeList() = default;
    // Parses "20320:22909:" or "&H4F60:&H597D:" (mixed forms allowed). Unreadable entries are
    // skipped; the last entry needs no ":".
    static CharCodeList parse(const QString &text);
    static CharCodeList fromText(const QString &chars);

    void append(QChar c) { m_units.append(c.unicode()); }
    void clear() { m_units.clear(); }
    bool isEmpty() const { return m_units.isEmpty(); }
    int size() const { return static_cast<int>(m_units.size()); }
    char16_t at(int i) const { return m_units.at(i); }

    QString toText() const;         // the characters
    QString toDecimalText() const;  // "20320:22909:"
    QString toHexText() const;      // "&H4F60:&H597D:"

    bool operator==(const CharCodeList &o) const { return m_units == o.m_units; }

private:
    QList<char16_t> m_units;
};

} // namespace brivola
