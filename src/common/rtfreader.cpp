/*
 * Turns rich text into HTML in one pass over the bytes. toHtml() keeps a stack with one Style per
 * open group: a brace pushes or pops, a control word changes the top entry, and text goes to
 * Writer with that entry. Writer opens a new span only when the style differs from the one in use.
 * Bytes given as \'hh are collected first and must be flushed before anything else is written or
 * the style changes, or they would come out in the wrong place or look.
 */
#include "common/rtfreader.h"

#include <QList>
#include <QStringDecoder>

namespace brivola {

namespace {
struct Style {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int halfPoints = 0; // 0: the viewer's own size
    bool skip = false;  // inside a destination that shows nothing
    int ucSkip = 1;     // characters after \uN that stand in for it
    bool operator==(const Style &) const = default;
};

// Destinations whose text is not shown.
bool skippedDestination(const QByteArray &word)
{
    static const char *const names[] = {"fonttbl", "colortbl", "stylesheet", "info", "pict", "header", "footer",
                                        "generator", "listtable", "listoverridetable", "rsidtbl", "xmlnstbl",
                                        "themedata", "latentstyles", "datastore", "object"};
    for (const char *n : names)
        if (word == n)
            return true;
    return false;
}

class Writer {
public:
    // Returns before open() when there is nothing to show, so skipped or empty text leaves no
    // empty span behind.
    void text(const QString &s, const Style &st)
    {
        if (st.skip || s.isEmpty())
            return;
        open(st);
        m_html += s.toHtmlEscaped();
    }
    // For markup written by the reader itself: nothing is escaped here, so text from the file has
    // to go through text().
    void raw(const char *html, const Style &st)
    {
        if (st.skip)
            return;
        open(st);
        m_html += QString::fromLatin1(html);
    }
    void paragraph(const Style &st)
    {
        if (st.skip)
            return;
        // The span is closed before the break, so the next text opens a new one even when its
        // style is the same.
        close();
        m_html += QStringLiteral("<br>\n");
    }
    QString finish()
    {
        close();
        return QStringLiteral("<html><body>") + m_html + QStringLiteral("</body></html>");
    }

private:
    void open(const Style &st)
    {
        // Runs of the same style share one span; a change closes the old span first, so spans are
        // never nested.
        if (m_open && m_current == st)
            return;
        close();
        QString css;
        if (st.bold)
            css += QStringLiteral("font-weight:bold;");
        if (st.italic)
            css += QStringLiteral("font-style:italic;");
        if (st.underline)
            css += QStringLiteral("text-decoration:underline;");
        // The size counts half points: 25 gives 12.5pt. With 0 no font-size is written.
        if (st.halfPoints > 0)
            css += QStringLiteral("font-size:%1pt;").arg(st.halfPoints / 2.0);
        m_html += css.isEmpty() ? QStringLiteral("<span>") : QStringLiteral("<span style=\"%1\">").arg(css);
        m_current = st;
        m_open = true;
    }
    void close()
    {
        if (m_open)
            m_html += QStringLiteral("</span>");
        m_open = false;
    }
    QString m_html;
    Style m_current;
    bool m_open = false;
};
} // namespace

// White space before the opening brace is ignored; only the start is looked at, not whether the
// rest can be read.
bool RtfReader::isRtf(const QByteArray &data) { return data.trimmed().startsWith("{\\rtf"); }

QString RtfReader::toHtml(const QByteArray &rtf)
{
    Writer out;
    QList<Style> stack{Style{}};
    QByteArray pendingBytes; // \'hh bytes, decoded together (code page 1252)
    auto decoder = QStringDecoder("Windows-1252");
    auto flushBytes = [&]() {
        if (pendingBytes.isEmpty())
            return;
        // When Qt offers no decoder for this code page, Latin-1 stands in. The two differ from
        // 0x80 to 0x9F: 0x93 is a curly quote in Windows-1252 but a control character in Latin-1.
        QString s = decoder.isValid() ? decoder.decode(pendingBytes) : QString::fromLatin1(pendingBytes);
        out.text(s, stack.last());
        pendingBytes.clear();
    };
    int skipChars = 0; // fallback characters still to drop after \uN
    const int n = int(rtf.size());
    int i = 0;
    bool destinationNext = false;
    while (i < n) {
        const char c = rtf[i];
        if (c == '{') {
            // Written before the push or pop, so the bytes get the style of the group they stood
            // in.
            flushBytes();
            stack.append(stack.last());
            ++i;
            continue;
        }
        if (c == '}') {
            flushBytes();
            // The bottom entry stays even when the text has more closing than opening braces,
            // because stack.last() needs one.
            if (stack.size() > 1)
                stack.removeLast();
            ++i;
            continue;
        }
        // Line ends in the source are layout only; breaks that show come from \par and \line.
        if (c == '\r' || c == '\n') {
            ++i;
            continue;
        }
        if (c != '\\') {
            if (skipChars > 0) {
                --skipChars;
                ++i;
                continue;
            }
            flushBytes();
            int j = i;
            while (j < n && rtf[j] != '\\' && rtf[j] != '{' && rtf[j] != '}' && rtf[j] != '\r' && rtf[j] != '\n')
                ++j;
            out.text(QString::fromLatin1(rtf.mid(i, j - i)), stack.last());
            i = j;
            continue;
        }
        // A control word or symbol.
        ++i;
        if (i >= n)
            break;
        const char s = rtf[i];
        if (s == '\\' || s == '{' || s == '}') {
            flushBytes();
            out.text(QString(QLatin1Char(s)), stack.last());
            ++i;
            continue;
        }
        if (s == '\'') {
            bool ok = false;
            const int byte = rtf.mid(i + 1, 2).toInt(&ok, 16);
            i += 3;
            if (skipChars > 0) {
                --skipChars;
                continue;
            }
            if (ok)
                pendingBytes.append(char(byte));
            continue;
        }
        if (s == '*') {
            // Marks the next control word as the start of a destination to skip, whatever its
            // name.
            destinationNext = true;
            ++i;
            continue;
        }
        if (s == '~') {
            flushBytes();
            out.text(QString(QChar(0xA0)), stack.last());
            ++i;
            continue;
        }
        if (!((s >= 'a' && s <= 'z') || (s >= 'A' && s <= 'Z'))) {
            ++i; // other control symbols (\-, \_, \:) are dropped
            continue;
        }
        int j = i;
        while (j < n && ((rtf[j] >= 'a' && rtf[j] <= 'z') || (rtf[j] >= 'A' && rtf[j] <= 'Z')))
            ++j;
        const QByteArray word = rtf.mid(i, j - i);
        int k = j;
        // Splits the word from its number: \fs24 gives "fs" and 24, which becomes 12pt.
        if (k < n && (rtf[k] == '-' || (rtf[k] >= '0' && rtf[k] <= '9'))) {
            ++k;
            while (k < n && rtf[k] >= '0' && rtf[k] <= '9')
                ++k;
        }
        const bool hasParam = k > j;
        const int param = hasParam ? rtf.mid(j, k - j).toInt() : 0;
        i = k;
        // One blank after a control word only ends the word; a second one is text.
        if (i < n && rtf[i] == ' ')
            ++i;
        if (word != "u")
            flushBytes();
        Style &st = stack.last();
        // Skipping is set on the group's own Style, so it also covers the groups inside it and
        // ends when the closing brace brings back the outer entry.
        if (destinationNext || skippedDestination(word)) {
            if (destinationNext || skippedDestination(word))
                st.skip = true;
            destinationNext = false;
            continue;
        }
        // For bold, italic and underline the bare word or a number other than 0 switches on: \b
        // and \b1 start bold, \b0 ends it. Words not listed here change nothing.
        if (word == "par" || word == "line")
            out.paragraph(st);
        else if (word == "tab")
            out.raw("&nbsp;&nbsp;&nbsp;&nbsp;", st);
        else if (word == "b")
            st.bold = !hasParam || param != 0;
        else if (word == "i")
            st.italic = !hasParam || param != 0;
        else if (word == "ul")
            st.underline = !hasParam || param != 0;
        else if (word == "ulnone")
            st.underline = false;
        else if (word == "fs")
            st.halfPoints = param;
        else if (word == "plain") {
            st.bold = st.italic = st.underline = false;
            st.halfPoints = 0;
        } else if (word == "uc")
            st.ucSkip = param;
        else if (word == "u") {
            flushBytes();
            const char16_t unit = char16_t(param < 0 ? param + 65536 : param);
            out.text(QString(QChar(unit)), st);
            skipChars = st.ucSkip;
        } else if (word == "bullet")
            out.text(QString(QChar(0x2022)), st);
        else if (word == "emdash")
            out.text(QString(QChar(0x2014)), st);
        else if (word == "endash")
            out.text(QString(QChar(0x2013)), st);
        else if (word == "lquote" || word == "rquote")
            out.text(QString(QChar(word == "lquote" ? 0x2018 : 0x2019)), st);
        else if (word == "ldblquote" || word == "rdblquote")
            out.text(QString(QChar(word == "ldblquote" ? 0x201C : 0x201D)), st);
    }
    flushBytes();
    return out.finish();
}

} // namespace brivola
