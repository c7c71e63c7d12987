#pragma once
// The annotated page chinesetext.html of the program folder, in four styles:
//   Balloon     running text, every word a link whose mouse-over opens a box with its
//               characters, tone-marked pinyin and translations (popup(...))
//   PinyinTable the text as a table of cells, each word over its tone-marked pinyin, the hover
//               text in the status line (Ctrans(...)), and a list of the words under it
//   StatusLine  running text, every word a link with its hover text in the status line, and the
//               list of the words under it
//   PlainText   the text in the chosen character form, no annotation
// A word link's target is "#" followed by the four hexadecimal digits of each character's code
// and ":" ("#4E2D:6587:"); the window saves the word of a clicked link from it.
//
// The file is UTF-16 little-endian with a byte-order mark; a piece written as a line ends with a
// carriage return alone, the others with nothing. The page has no closing body or html tag.
// Characters of the text that mean something in HTML ("&", "<", ">") are written as entities.

#include "texts/textannotator.h"

#include <QByteArray>
#include <QString>

namespace brivola {

namespace AnnotatedPage {

enum class Style { Balloon, PinyinTable, StatusLine, PlainText };

struct Options {
    QString text;
    CharacterForm form = CharacterForm::Simplified;
    QString pinyinSize = QStringLiteral("100");    // percent, as typed
    QString characterSize = QStringLiteral("150"); // percent, as typed
};

// Word windows of the styles: the longest word looked for.
inline constexpr int BalloonWindow = 10;
inline constexpr int TableWindow = 7;
// The word window of a style; 0 for the plain text, which has no words.
constexpr int windowOf(Style style)
{
    return style == Style::PlainText ? 0 : style == Style::Balloon ? BalloonWindow : TableWindow;
}

// The page text (line ends included).
QString build(Style style, const Options &options, AnnotationLookup &lookup);
// The file's bytes: byte-order mark and UTF-16 little-endian, every code unit as it is.
QByteArray encode(const QString &page);
// chinesetext.html in the program folder.
QString path();
// Writes the page to path() in one step (the old page stays when this fails, with `error` set).
bool write(const QString &page, QString *error = nullptr);

// The translations of a word or character in the comma form of the status line and the word
// list ("a,b,") and in the balloon form ("<span class=pinyin>a<br>b<br></span>"), quotes replaced.
QString commaTranslations(const QStringList &translations);
QString balloonTranslations(const QStringList &translations);

} // namespace AnnotatedPage

} // namespace brivola
