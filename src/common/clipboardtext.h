#pragma once
// The characters of a page copied in another program, read from the clipboard's rich text (RTF)
// the way browsers and word processors write Chinese into it, or from its plain text when it
// offers no rich text (most Linux programs). One reader for every window that takes in a copied
// page: the auto translator, the annotation window and the entry windows.
//
// The rich text is recognised by the first of three marker texts; the text after the marker is
// cut at every backslash into tokens and each token is tested by the rules below. No other RTF
// syntax (braces, \'hh escapes, paragraph words) is read, except that Number and Trailing see a
// token only up to its first brace or line end (an escape may close its group directly).
//   "plain\fs24\plain\fs24\"  plain mode:   u20013 ?   (escape and fallback in one token)
//   "\uc2\", "langfenp1033 {" unicode mode: u20013     (fallbacks follow as tokens of their own)
// Rules, tested one after the other on each token:
//   Number   unicode mode: "u" then a number;  plain mode: the token ends in a blank and "?" or "/"
//            and the text between its first and its last character is a number
//   Fs24Run  both modes: a token beginning with "fs24" yields its characters after those four
//            (trailing blanks not)
//   Trailing plain mode, when Number did not match: "u", a number, one more character not "?"
// A number is decimal with an optional minus sign, -32768 to 65535; negative values stand for
// the value plus 65536 (RTF writes code units above 32767 as negative numbers).
//
// The entry windows (word, dialogue and example entry) read their two boxes with simpler rules
// of their own, in two styles (see EntryStyle):
//   characters  every token beginning "u" or "U" and a number gives a character and its code
//   pinyin      after "plain\fs24" the tone-marked vowels of \uNNN and \'hh escapes become a
//               letter and a combining mark, and the text after "fs2x", "ul " (and, in the line
//               style, the colour words "cf5" and "cf0") is taken as it stands

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

namespace brivola {

struct ClipboardTextOptions {
    // A token that is "line" (any letter case, nothing else) starts a new line.
    bool lineTokens = false;
};

class ClipboardRtfText {
public:
    using Options = ClipboardTextOptions;
    enum class Mode { NoMarker, Plain, Unicode, PlainText };
    // Which rule produced a character; LineBreak items carry no character.
    enum class Rule { Number, Fs24Run, Trailing, PlainText, LineBreak };

    struct Item {
        char16_t unit = 0; // the UTF-16 code unit (0 for a line break)
        Rule rule = Rule::PlainText;
    };
    struct Result {
        Mode mode = Mode::NoMarker;
        QList<Item> items;
        QString text() const; // the characters, line breaks as "\n"
        int characterCount() const;
    };
    // The rich text alone: no marker (or empty text) gives no items.
    static Result fromRtf(QStringView rtf, const Options &options = {});
    // Plain text: every character is an item, a line end (CR, LF or CR LF) a line break; other
    // control characters are left out.
    static Result fromPlainText(QStringView text);
    // What a copied page gives: the rich text when it holds a marker, else the plain text.
    static Result read(const QString &rtf, const QString &plainText, const Options &options = {});

    // The marker that begins first in `rtf`: its position, or -1 (mode NoMarker). With
    // `shortPlainMarker` the first marker is "plain\fs24\" (the entry windows' line style).
    static qsizetype findMarker(QStringView rtf, Mode *mode = nullptr, qsizetype *length = nullptr,
                                bool shortPlainMarker = false);
    // A number as the rules read it (blanks around it removed): the code unit, or -1 when unreadable.
    static int readNumber(QStringView text);

    // How an entry window reads its pastes.
    //   Word: the markers above; a pinyin paste of fewer than two characters, or one without
    //         its marker, gives nothing, and a leading "{" and a trailing "}}" are removed.
    //   Line: the first marker is "plain\fs24\"; the colour words "cf5" and "cf0" carry text
    //         like "ul "; a pinyin paste keeps whatever it decoded, short or not, and only a
    //         trailing "}}" is removed.
    enum class EntryStyle { Word, Line };
    struct CodedCharacters {
        QString chars;     // one character per code
        QStringList codes; // the CharNumber of each character
    };
    // After the marker, every token that begins with "u" or "U", then a number (an optional minus
    // sign and digits; what follows is the escape's fallback and is dropped) gives its character;
    // a token without a readable number (\ul, \uc1, \ulnone) and control characters are passed over.
    // nullopt when no marker is found.
    static std::optional<CodedCharacters> codedCharacters(QStringView rtf, EntryStyle style = EntryStyle::Word);
    // The pinyin after "plain\fs24" (or "langfenp1033 {", whichever begins first); tone-marked
    // vowels come as a letter followed by a combining mark (U+0304, U+0301, U+030C, U+0300) and
    // line ends are dropped. nullopt when nothing is pasted (see EntryStyle).
    static std::optional<QString> pinyin(QStringView rtf, EntryStyle style = EntryStyle::Word);
};

} // namespace brivola
