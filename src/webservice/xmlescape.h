#pragma once
// The one way brivola writes text into XML: the requests it sends the web service, the stand-in
// service's answers and faults, and the rowset list files all escape through here, so they
// follow one rule.
//
// `&`, `<` and `>` become entities everywhere, and in an attribute both quotes as well, so a value
// may stand in either kind of quotes. Characters that a reader would change are written as
// character references: a carriage return anywhere (readers turn line ends into line feeds), a
// line feed and a tab in an attribute (readers turn them into blanks there). Characters that an
// XML 1.0 document cannot hold at all, neither as they are nor as a character reference (the
// other control characters below U+0020, an unpaired surrogate, U+FFFE and U+FFFF), are written
// as a space, as the list files' text format writes control characters: the document stays
// readable, and the value keeps its length and the places of its other characters.

#include <QString>
#include <QStringView>

namespace brivola::Xml {

enum class Place {
    Text,      // the content of an element
    Attribute, // an attribute value, in single or double quotes
};

QString escape(QStringView text, Place place);
// The same, appended to `out`: a large answer is written once, without a copy of its own (reserve
// its room beforehand with escapedSize).
void appendEscaped(QString &out, QStringView text, Place place);
// How many UTF-16 units `text` takes escaped.
qsizetype escapedSize(QStringView text, Place place);

// Whether XML 1.0 can hold the character (a code point; a surrogate is none).
constexpr bool isXmlCharacter(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
           || (c >= 0x10000 && c <= 0x10FFFF);
}

} // namespace brivola::Xml
