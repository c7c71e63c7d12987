#pragma once
// A long HTML page in parts that a page view shows one after the other, so that the first screen
// is readable at once and the window stays usable while the rest comes in. Each part is HTML of
// its own: the elements still open where the page was cut are opened again at its start, and
// how it joins the part before it says where the view puts it:
//   Start      the page's beginning, head included
//   TableRows  the next rows of the table the last part ended in (a table of its own, directly
//              under the last one)
//   LineBreak  the text after a line break: a new paragraph of the same kind, with no space
//              between the two, where the page had a line break
//   Inline     the text goes on in the last paragraph, as if it had never been cut
//   Block      a block (a division, a paragraph, a heading, a table) that starts a new paragraph
//              on the page's top level, outside any other block but plain divisions
// A page is only cut where that gives the same look: between the rows of a table that is not
// inside another table, at a line break or before a link or an element of the text's look
// outside tables, before a block on the top level (where only the page's frame, elements of the
// text's look and divisions that give their blocks nothing but an alignment are open), and
// inside a long run of text there or in a link (before a blank after a word, or between two
// characters where the run has no blank); never inside a list, preformatted text or a table's
// cell, nor elsewhere inside a link.

#include <QString>
#include <QStringList>

#include <limits>

namespace brivola {

class PageParts {
public:
    enum class Join { Start, TableRows, LineBreak, Inline, Block };
    struct Part {
        QString html;
        Join join = Join::Start;
        qsizetype reopening = 0; // the length of the opening tags at its start that open again
                                 // the elements open where the page was cut
    };

    explicit PageParts(QString html);

    bool atEnd() const { return m_at >= m_html.size(); }
    // The next part: the page from where the last part ended up to the first place where it can
    // be cut once `length` characters are taken, or `textLength` characters of its text (outside
    // the markup) if that comes first (the rest of the page when there is none).
    Part next(qsizetype length, qsizetype textLength = std::numeric_limits<qsizetype>::max());
    // Every part of a page, each of about `length` characters.
    static QList<Part> split(const QString &html, qsizetype length);

private:
    struct Open {
        QString name;
        QString tag; // the whole opening tag
    };
    enum class Cut { None, TableRow, LineBreak, Inline, Block };
    // Whether the page may be cut before the markup at m_html[at].
    Cut cutAt(qsizetype at) const;
    // Where the run of text that starts at m_html[at] may be cut once `room` more characters are
    // taken: before a blank after a word, or in a long run without one between two characters.
    // -1 when the run ends first or may not be cut where it stands.
    qsizetype textCut(qsizetype at, qsizetype room) const;
    // Reads the markup at m_html[at] (a tag, a comment, or text up to the next "<") and keeps the
    // open elements up to date. Returns where the markup ends.
    qsizetype step(qsizetype at);
    QString reopened() const;
    // Whether a paragraph that starts here closes the one open (a paragraph directly in another).
    bool closesParagraph(const QString &name) const;

    QString m_html;
    qsizetype m_at = 0;
    QList<Open> m_open;     // the elements open outside tables, outermost first
    int m_tableDepth = 0;   // tables open (the first one's opening tag in m_table)
    QString m_table;
    int m_tableRows = 0;    // rows of that table so far (it is never cut before its first)
    Join m_nextJoin = Join::Start;
    QString m_reopen;       // what the next part opens again
};

} // namespace brivola
