/*
 * Builds an HTML page from a Chinese text in one of four styles and saves it as UTF-16. build
 * writes the style's head into a PageText, then adds either a plain body made from the annotator's
 * cells or an annotated body made from its steps. The annotated writers hand two callbacks to
 * writeSteps, which drives the pass; the status-line and table writers also gather a word list
 * that is printed after the text. encode turns the finished string into bytes, and write stores
 * them under path.
 */
#include "texts/annotatedpage.h"

#include "platform/savefile.h"
#include "platform/programfolder.h"
#include "texts/annotationtexts.h"
#include "texts/pinyinentities.h"

#include <QtEndian>

namespace brivola::AnnotatedPage {

namespace {

using Kind = AnnotationStep::Kind;

// Pieces of the page head.
const QString kContentType = QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=unicode\"> ");
const QString kLanguage =
    QStringLiteral("<META HTTP-EQUIV=\"Content-Language\" Content=\"en,zh,zh-tw,zh-cn,zh-hk,zh-sg\"> ");
const QString kHtml = QStringLiteral("<HTML> ");
const QString kHead = QStringLiteral("<HEAD> ");
// Has no trailing space, unlike the balloon's opener.
const QString kBodyOpener =
    QStringLiteral("</head><link rel=\"stylesheet\" href=\"style.css\" type=\"text/css\" /> <body background=2.gif>");
// The div is the box that kBalloonStyle styles and kBalloonScript looks up, so the id must be the
// same in all three. The script looks it up once, while the page loads, so this piece has to come
// before the script.
const QString kBalloonBodyOpener = QStringLiteral(
    "<div id=\"dhtmltooltip\"></div></head><link rel=\"stylesheet\" href=\"style.css\" type=\"text/css\" /> "
    "<body background=2.gif> ");
const QString kStyleOpener = QStringLiteral("<style type=\"text/css\"> ");
const QString kStyleCloser = QStringLiteral("</style> ");
const QString kParagraph = QStringLiteral("<p class=char2>");
const QString kTableOpener = QStringLiteral("<table border=0><tr>");

// Defines the two classes the bodies use, pinyin and char2. The sizes are inserted as text in
// front of a percent sign, so they must be bare numbers: "150" gives "font-size: 150%".
QString fontSizeLine(const Options &o)
{
    return QStringLiteral("<!--.pinyin{font-family: \"arial unicode ms\", \"lucida sans unicode\", sans-serif;font-size: ")
           + o.pinyinSize + QStringLiteral("%; }.char2{font-size: ") + o.characterSize + QStringLiteral("%;}--> ");
}

// The status-line functions of the pinyin-table and status-line pages.
const char *const kStatusScript[] = {
    "<SCRIPT LANGUAGE=JAVASCRIPT>", "<!-- ", " function Ctrans(txt) { ", "  window.status=txt; ", " } ",
    "  function Cclear() { ", "    window.status=\"\"; ", "  } ", "//--> ", "</SCRIPT> ",
};

// The balloon's box style.
const char *const kBalloonStyle[] = {
    "<style type=\"text/css\"> ",
    "#dhtmltooltip{ ",
    "position: absolute; ",
    "width: 250px; ",
    "border: 2px solid black; ",
    "padding: 2px; ",
    "background-color: lightgreen; ",
    "visibility: hidden; ",
    "z-index: 100; ",
    "filter: progid:DXImageTransform.Microsoft.Shadow(color=gray,direction=135);} ",
    "</style> ",
};

// Script errors are reported as handled and no new window opens from the page.
const char *const kGuardScript[] = {
    "<script language=\"JavaScript\"> ",
    "<!-- ",
    "function quietError() { ",
    "  return true; ",
    "} ",
    "window.onerror = quietError; ",
    "window.openWindow = window.open; ",
    "window.open = function (address, name, attributes) { ",
    "  return new Object(); } ",
    "//--> ",
    "</script> ",
};

// The balloon: popup(text, colour, width) fills and shows the box, which follows the pointer
// (60 pixels to its left, 20 below, turned to the other side near the right and bottom edges);
// kill() hides it again.
const char *const kBalloonScript[] = {
    "<script type=\"text/javascript\"> ",
    "var tipShiftX = -60; ",
    "var tipShiftY = 20; ",
    "var tipOn = false; ",
    "var allFamily = document.all ? true : false; ",
    "var idFamily = (!allFamily && document.getElementById) ? true : false; ",
    "var tipBox = allFamily ? document.all[\"dhtmltooltip\"] : (idFamily ? document.getElementById(\"dhtmltooltip\") : null); ",
    "function measuringElement() { ",
    "  return (document.compatMode && document.compatMode != \"BackCompat\") ? document.documentElement : document.body; ",
    "} ",
    "function popup(text, colour, width) { ",
    "  if (!tipBox) return false; ",
    "  if (typeof width != \"undefined\") tipBox.style.width = width + \"px\"; ",
    "  if (typeof colour != \"undefined\" && colour != \"\") tipBox.style.backgroundColor = colour; ",
    "  tipBox.innerHTML = text; ",
    "  tipOn = true; ",
    "  return false; ",
    "} ",
    "function placeTip(e) { ",
    "  if (!tipOn || !tipBox) return; ",
    "  var m = measuringElement(); ",
    "  var ev = allFamily ? window.event : e; ",
    "  var pageX = allFamily ? ev.clientX + m.scrollLeft : ev.pageX; ",
    "  var pageY = allFamily ? ev.clientY + m.scrollTop : ev.pageY; ",
    "  var own = allFamily && !window.opera; ",
    "  var roomRight = own ? m.clientWidth - ev.clientX - tipShiftX : window.innerWidth - ev.clientX - tipShiftX - 20; ",
    "  var roomBelow = own ? m.clientHeight - ev.clientY - tipShiftY : window.innerHeight - ev.clientY - tipShiftY - 20; ",
    "  var leftMargin = tipShiftX < 0 ? -tipShiftX : -1000; ",
    "  var scrollX = allFamily ? m.scrollLeft : window.pageXOffset; ",
    "  var scrollY = allFamily ? m.scrollTop : window.pageYOffset; ",
    "  if (roomRight < tipBox.offsetWidth) tipBox.style.left = scrollX + ev.clientX - tipBox.offsetWidth + \"px\"; ",
    "  else if (pageX < leftMargin) tipBox.style.left = \"5px\"; ",
    "  else tipBox.style.left = pageX + tipShiftX + \"px\"; ",
    "  if (roomBelow < tipBox.offsetHeight) tipBox.style.top = scrollY + ev.clientY - tipBox.offsetHeight - tipShiftY + \"px\"; ",
    "  else tipBox.style.top = pageY + tipShiftY + \"px\"; ",
    "  tipBox.style.visibility = \"visible\"; ",
    "} ",
    "function kill() { ",
    "  if (!tipBox) return; ",
    "  tipOn = false; ",
    "  tipBox.style.visibility = \"hidden\"; ",
    "  tipBox.style.left = \"-1000px\"; ",
    "  tipBox.style.backgroundColor = \"\"; ",
    "  tipBox.style.width = \"\"; ",
    "} ",
    "document.onmousemove = placeTip; ",
    "</script> ",
};

// Collects the page as one string. The bodies are added with piece, so their markup runs on
// without breaks.
class PageText {
public:
    // Ends with a carriage return alone. The scripts depend on the break: their HTML comment
    // markers comment out the rest of the line they stand on.
    void line(const QString &piece) { m_text += piece + QLatin1Char('\r'); }
    // The array length is deduced from the argument, so the script tables need no count or end
    // marker. Their text is read as Latin-1, so other characters cannot be put in them directly.
    template <size_t N> void lines(const char *const (&pieces)[N])
    {
        for (const char *p : pieces)
            line(QString::fromLatin1(p));
    }
    void piece(const QString &piece) { m_text += piece; }
    QString &text() { return m_text; }

private:
    QString m_text;
};

// A character of the text as the page shows it.
QString textCharacter(char32_t character)
{
    // Quotes are left alone because the result is only written between tags, not inside
    // attributes. A character above U+FFFF comes back as two UTF-16 units, so the result is not
    // always one QChar long.
    switch (character) {
    case u'&':
        return QStringLiteral("&amp;");
    case u'<':
        return QStringLiteral("&lt;");
    case u'>':
        return QStringLiteral("&gt;");
    default:
        return QString::fromUcs4(&character, 1);
    }
}

// The text ends up in a single-quoted script string within an event attribute, where an apostrophe
// would end the string and a double quote the attribute. With "*" as the replacement, one's "own"
// becomes one s *own*.
QString replaceQuotes(QString text, const QString &doubleQuote)
{
    text.replace(QLatin1Char('\''), QLatin1Char(' '));
    text.replace(QLatin1Char('"'), doubleQuote);
    return text;
}

// "hao3" with "good" and "well" gives "[hao3] good,well,". The pinyin keeps its tone digits here;
// the word list gets the converted form instead.
QString hoverText(const QString &pinyin, const QStringList &translations)
{
    return QLatin1Char('[') + pinyin + QStringLiteral("] ") + commaTranslations(translations);
}

// Opens the link only; the caller must write the characters and the closing tag. Ctrans comes from
// kStatusScript, so a page using this needs that script in its head. Returning true keeps the
// browser from replacing the status text with the link's address.
QString statusLink(const AnnotationStep &step, const QString &hover)
{
    return QStringLiteral("<a href=\"#") + step.linkCodes + QStringLiteral("\"  ONMOUSEOVER=\"Ctrans('") + hover
           + QStringLiteral("'); return true\" > ");
}

// Expects pinyin already converted by ToneDigitsToEntities and puts it in as it stands.
QString wordListLine(const QString &characters, const QString &markedPinyin, const QStringList &translations)
{
    return characters + QStringLiteral(" [") + markedPinyin + QStringLiteral("] ") + commaTranslations(translations)
           + QStringLiteral("<br>");
}

// The order of the pieces is part of each style. The head ends with an open paragraph, which
// writeSteps closes for the annotated styles; the table style also leaves a table and its first
// row open for writePinyinTableBody to finish.
void writeHead(PageText &page, Style style, const Options &o)
{
    switch (style) {
    case Style::PlainText:
    case Style::PinyinTable:
        page.line(kContentType);
        page.line(kHtml);
        page.line(kHead);
        page.line(kLanguage);
        page.piece(kBodyOpener);
        page.line(kStyleOpener);
        page.line(fontSizeLine(o));
        page.line(kStyleCloser);
        // The plain page has no links, so it does without the status script and the table.
        if (style == Style::PinyinTable) {
            page.lines(kStatusScript);
            page.piece(kParagraph + kTableOpener);
        } else {
            page.piece(kParagraph);
        }
        break;
    case Style::StatusLine:
        page.line(kContentType);
        page.line(kHtml);
        page.line(kHead);
        page.line(kLanguage);
        page.line(kBodyOpener);
        page.line(kStyleOpener);
        page.line(fontSizeLine(o));
        page.line(kStyleCloser);
        page.lines(kStatusScript);
        page.piece(kParagraph);
        break;
    case Style::Balloon:
        page.line(kContentType);
        page.line(kLanguage);
        page.line(kHtml);
        page.line(kHead);
        page.lines(kBalloonStyle);
        page.line(kBalloonBodyOpener);
        page.line(kStyleOpener);
        page.line(fontSizeLine(o));
        page.line(kStyleCloser);
        page.lines(kGuardScript);
        page.lines(kBalloonScript);
        // For an empty text build returns the head alone, and this style then leaves the paragraph
        // out as well.
        if (!o.text.isEmpty())
            page.piece(kParagraph);
        break;
    }
}

// Writes characters without pinyin, links or translations, which is why it works from cells and
// not from steps.
void writePlainBody(PageText &page, const Options &o, AnnotationLookup &lookup)
{
    TextAnnotator annotator(lookup);
    const QList<AnnotationCell> cells = annotator.cells(o.text, o.form);
    QString body;
    // Only a first guess at the size; the string still grows when break tags or escapes need more
    // room.
    body.reserve(cells.size() * 2);
    for (const AnnotationCell &cell : cells) {
        // A line feed, a carriage return and an ideographic space each give a line break of their
        // own, and an ordinary space is dropped. An annotated cell skips these tests and writes
        // the characters of its display.
        if (cell.annotated)
            body += TextAnnotator::charactersOf(cell.display);
        else if (cell.character == 10 || cell.character == 13 || cell.character == 0x3000)
            body += QStringLiteral("<br>");
        else if (cell.character != 32)
            body += textCharacter(cell.character);
    }
    page.piece(body);
}

// Hands every step of the main pass to `step` with the text character it stands for, writes the
// paragraph's end and hands every closing item's character to `closing`.
template <class Step, class Closing>
void writeSteps(PageText &page, const QList<AnnotationStep> &steps, Step step, Closing closing)
{
    // Both loops share this index, so the second starts at the first Closing step and treats
    // everything after it as closing, whatever its kind. Closing steps must therefore form the
    // tail of the list: Word, Unannotated, Closing, Closing means two calls of step, the
    // paragraph's end, then two calls of closing. Without closing steps the paragraph is still
    // ended.
    qsizetype i = 0;
    for (; i < steps.size() && steps.at(i).kind != Kind::Closing; ++i)
        step(steps.at(i), textCharacter(steps.at(i).character));
    page.piece(QStringLiteral("</p>"));
    for (; i < steps.size(); ++i)
        closing(textCharacter(steps.at(i).character));
}

void writeBalloonBody(PageText &page, const QList<AnnotationStep> &steps)
{
    auto step = [&](const AnnotationStep &s, const QString &characters) {
        switch (s.kind) {
        // Spaces are kept in this style; the other two annotated styles drop them.
        case Kind::Unannotated:
            page.piece(s.isLineBreak() ? QStringLiteral("<br>") : characters);
            break;
        case Kind::Word:
            page.piece(QStringLiteral("<a href=\"#") + s.linkCodes
                       + QStringLiteral(" target=\"_new\" ONMOUSEOVER=\"popup('<p class=char2><font color=blue>") + s.display
                       + QStringLiteral("<p class=pinyin>") + QStringLiteral("<span class=pinyin><font color=red>")
                       + ToneDigitsToEntities(s.pinyin, QStringLiteral(" ")) + QStringLiteral("</span></font><br>")
                       + balloonTranslations(s.translations) + QStringLiteral("')\"; ONMOUSEOUT=\"kill()\">"));
            page.piece(s.display + QStringLiteral("</a>"));
            break;
        // Here the popup leaves out the characters and lists the translations with commas.
        // Attributes inside the popup text are unquoted because that text already sits within both
        // kinds of quotes. popup gets only its first argument, so the box keeps the width and
        // colour from kBalloonStyle.
        case Kind::Character:
            page.piece(QStringLiteral("<a href=\"#") + s.linkCodes + QStringLiteral("\" ONMOUSEOVER=\"popup('<p class=pinyin>")
                       + ToneDigitsToEntities(s.pinyin, QStringLiteral(" ")) + QStringLiteral("&nbsp;&nbsp;,")
                       + commaTranslations(s.translations) + QStringLiteral("')\"; ONMOUSEOUT=\"kill()\">") + characters
                       + QStringLiteral("</a>"));
            break;
        // An Empty step writes nothing. Closing steps never reach this callback, since writeSteps
        // stops the main pass at the first one; the case only completes the switch.
        case Kind::Empty:
        case Kind::Closing:
            break;
        }
    };
    writeSteps(page, steps, step, [&](const QString &characters) { page.piece(characters); });
}

void writeStatusLineBody(PageText &page, const QList<AnnotationStep> &steps)
{
    // Filled during the pass and written after it. Each occurrence adds its own line, so a word
    // that appears twice in the text is listed twice.
    QString words;
    auto step = [&](const AnnotationStep &s, const QString &characters) {
        switch (s.kind) {
        case Kind::Unannotated:
            if (s.isLineBreak())
                page.piece(QStringLiteral("<br>"));
            else if (!s.isSpace())
                page.piece(characters);
            break;
        case Kind::Word:
            // The list shows converted pinyin, while the link's hover text below keeps the tone
            // digits.
            words += wordListLine(s.display, ToneDigitsToEntities(s.pinyin, QString()), s.translations);
            page.piece(statusLink(s, hoverText(s.pinyin, s.translations)));
            page.piece(s.display + QStringLiteral("</a>"));
            break;
        case Kind::Character:
            // The link shows the escaped text character, whereas the list line takes the step's
            // display.
            page.piece(statusLink(s, hoverText(s.pinyin, s.translations)) + characters + QStringLiteral("</a>"));
            words += wordListLine(s.display, ToneDigitsToEntities(s.pinyin, QString()), s.translations);
            break;
        case Kind::Empty:
        case Kind::Closing:
            break;
        }
    };
    writeSteps(page, steps, step, [&](const QString &characters) { page.piece(characters); });
    page.piece(QStringLiteral("<br><br><br><br>") + words);
}

void writePinyinTableBody(PageText &page, const QList<AnnotationStep> &steps)
{
    QString words;
    // Counts steps of every kind, including those that write no cell. As it starts at 1 and is
    // raised before the test, a new row begins ahead of the 7th step, then the 15th, the 23rd and
    // so on.
    int stepCount = 1;
    // Counts Word steps only, apart from stepCount; either counter can start a row.
    int wordCount = 0;
    auto step = [&](const AnnotationStep &s, const QString &characters) {
        if (++stepCount % 8 == 0)
            page.piece(QStringLiteral("</tr><tr>"));
        switch (s.kind) {
        case Kind::Unannotated:
            // A line break in the text starts a new row and restarts the word count at 1, but
            // leaves stepCount running.
            if (s.isLineBreak()) {
                page.piece(QStringLiteral("</tr><tr>"));
                wordCount = 1;
            } else if (!s.isSpace()) {
                page.piece(QStringLiteral("<td><p class=char2><center>") + characters + QStringLiteral("</td>"));
            }
            break;
        case Kind::Word: {
            // Converted once, because both the list line and the cell show it.
            const QString marked = ToneDigitsToEntities(s.pinyin, QString());
            words += wordListLine(s.display, marked, s.translations);
            // The 10th word opens a new row and counts as its first, so without line breaks the
            // next such row opens at the 19th.
            if (++wordCount % 10 == 0) {
                page.piece(QStringLiteral("</tr><tr valign=middle>"));
                wordCount = 1;
            }
            page.piece(QStringLiteral("<td><p class=char2><center>") + statusLink(s, hoverText(s.pinyin, s.translations)));
            // The nobr tag keeps a word of several characters on one line, with its pinyin in a
            // paragraph beneath.
            page.piece(QStringLiteral(" <p class=char2><nobr>") + s.display + QStringLiteral("</a><p class=pinyin>") + marked
                       + QStringLiteral("</p></td>"));
            break;
        }
        // A single character gets no pinyin beneath it; its reading appears only in the hover text
        // and the word list.
        case Kind::Character:
            page.piece(QStringLiteral("<td><center>") + statusLink(s, hoverText(s.pinyin, s.translations)) + characters
                       + QStringLiteral("</a></td>"));
            words += wordListLine(s.display, ToneDigitsToEntities(s.pinyin, QString()), s.translations);
            break;
        case Kind::Empty:
        case Kind::Closing:
            break;
        }
    };
    // Closing characters each get a cell in the row still open, so the row and table can be ended
    // only after this call.
    writeSteps(page, steps, step,
               [&](const QString &characters) { page.piece(QStringLiteral("<td><center>") + characters + QStringLiteral("</td>")); });
    page.piece(QStringLiteral("</tr></table><br><br><br><br>") + words);
}

} // namespace

QString commaTranslations(const QStringList &translations)
{
    QString out;
    // The comma follows every translation, the last one too: "good" and "well" give "good,well,".
    // An empty list gives an empty string.
    for (const QString &t : translations)
        out += t + QLatin1Char(',');
    return replaceQuotes(out, QStringLiteral("*"));
}

QString balloonTranslations(const QStringList &translations)
{
    QString out = QStringLiteral("<span class=pinyin>");
    for (const QString &t : translations)
        out += t + QStringLiteral("<br>");
    out += QStringLiteral("</span>");
    // The replacement runs over the finished markup, not just the translations, so the tags added
    // above must not contain quotes: a quoted class name would be broken here.
    return replaceQuotes(out, QStringLiteral(" * "));
}

QString build(Style style, const Options &options, AnnotationLookup &lookup)
{
    PageText page;
    writeHead(page, style, options);
    // Plain text branches off before the empty check and takes its cells straight from the text
    // and form.
    if (style == Style::PlainText) {
        writePlainBody(page, options, lookup);
        return page.text();
    }
    // An empty text ends an annotated page after its head, so no closing tags or word list are
    // written.
    if (options.text.isEmpty())
        return page.text();
    TextAnnotator annotator(lookup);
    const QList<AnnotationStep> steps = annotator.steps(options.text, options.form, windowOf(style));
    switch (style) {
    case Style::Balloon:
        writeBalloonBody(page, steps);
        break;
    case Style::PinyinTable:
        writePinyinTableBody(page, steps);
        break;
    case Style::StatusLine:
        writeStatusLineBody(page, steps);
        break;
    // Already returned above; listed so that the switch names every style.
    case Style::PlainText:
        break;
    }
    return page.text();
}

// Writes UTF-16 with the low byte first, behind the byte order mark FF FE that tells a reader so.
// The page "A" becomes FF FE 41 00, and an empty page just the two mark bytes.
QByteArray encode(const QString &page)
{
    QByteArray bytes;
    bytes.resize(2 + page.size() * 2);
    bytes[0] = char(0xFF);
    bytes[1] = char(0xFE);
    // The count is in 16-bit units, not bytes, and the target starts after the mark; the resize
    // above made room for exactly that. The conversion gives the same bytes on a big-endian
    // machine.
    qToLittleEndian<quint16>(page.utf16(), page.size(), bytes.data() + 2);
    return bytes;
}

// One fixed file name serves all styles, so a newly written page takes the place of the last.
QString path() { return ProgramFolder::file(QString::fromLatin1(annotationtexts::PageFile)); }

// The whole page is encoded in memory before the file is touched. The result and any error text
// are those of saveWhole.
bool write(const QString &page, QString *error)
{
    const QByteArray bytes = encode(page);
    return saveWhole(path(), bytes, error);
}

} // namespace brivola::AnnotatedPage
