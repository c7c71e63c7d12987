#include "common/pageparts.h"

#include <QRegularExpression>
#include <QSet>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace brivola {

namespace {

bool blank(QChar c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\f'; }

// How far past the place where a part is due a long run of text is searched for a blank to cut
// it before; a run with none there is cut between two characters.
constexpr qsizetype kTextWindow = 256;

bool nameCharacter(QChar c) { return c.isLetterOrNumber() || c == u'-' || c == u'_' || c == u':'; }

// Elements that have no content and no end tag.
bool isVoid(const QString &name)
{
    static const QSet<QString> names = {QStringLiteral("br"),    QStringLiteral("img"),   QStringLiteral("hr"),
                                        QStringLiteral("meta"),  QStringLiteral("link"),  QStringLiteral("input"),
                                        QStringLiteral("col"),   QStringLiteral("area"),  QStringLiteral("base"),
                                        QStringLiteral("param"), QStringLiteral("wbr"),   QStringLiteral("embed"),
                                        QStringLiteral("source"), QStringLiteral("basefont"), QStringLiteral("frame")};
    return names.contains(name);
}

// Elements whose text is read as it stands, up to their end tag. An embedded player's element
// is one of them: the view puts a place of its size for everything up to its end tag, whatever
// the markup inside (a stroke animation's parameter tag often lacks its closing ">").
bool isRawText(const QString &name)
{
    return name == QLatin1String("applet") || name == QLatin1String("style") || name == QLatin1String("script") || name == QLatin1String("title")
           || name == QLatin1String("textarea") || name == QLatin1String("xmp");
}

// Elements of the text's look that hold no block of their own: opened again, they change no
// paragraph.
bool isInline(const QString &name)
{
    static const QSet<QString> names = {
        QStringLiteral("font"), QStringLiteral("span"),  QStringLiteral("b"),    QStringLiteral("strong"),
        QStringLiteral("i"),    QStringLiteral("em"),    QStringLiteral("u"),    QStringLiteral("s"),
        QStringLiteral("strike"), QStringLiteral("big"), QStringLiteral("small"), QStringLiteral("nobr"),
        QStringLiteral("tt"),   QStringLiteral("code"),  QStringLiteral("sub"),  QStringLiteral("sup")};
    return names.contains(name);
}

// Elements that start a paragraph of their own wherever they stand (a table is not one of them:
// the view puts a table after the paragraph it is added to).
bool startsBlock(const QString &name)
{
    static const QSet<QString> names = {
        QStringLiteral("div"), QStringLiteral("p"),  QStringLiteral("center"), QStringLiteral("blockquote"),
        QStringLiteral("h1"),  QStringLiteral("h2"), QStringLiteral("h3"),     QStringLiteral("h4"),
        QStringLiteral("h5"),  QStringLiteral("h6"), QStringLiteral("hr")};
    return names.contains(name);
}

// Elements that may be open where the page is cut: opened again at the next part's start, they
// give the text after the cut the look it had.
bool reopens(const QString &name)
{
    return isInline(name) || (startsBlock(name) && name != QLatin1String("hr"));
}

// A division or centred part around blocks that gives them nothing but their alignment: opened
// again before one of its blocks, it gives that block the look it has on the whole page (a margin
// of its own, from a style or a class, would be given to that block again).
bool isPlainOuter(const QString &name, const QString &tag)
{
    static const QRegularExpression styled(QStringLiteral("\\s(style|class|id)\\s*="), QRegularExpression::CaseInsensitiveOption);
    return (name == QLatin1String("div") || name == QLatin1String("center")) && !styled.match(tag).hasMatch();
}

// The page's frame: open while the page is read, never opened again.
bool isFrame(const QString &name) { return name == QLatin1String("html") || name == QLatin1String("body"); }

// The end of the tag that starts at html[at] ("<name ...>"): a ">" inside a quoted attribute
// value does not end it. html.size() when the tag does not end.
qsizetype tagEnd(const QString &html, qsizetype at)
{
    qsizetype i = at + 1;
    while (i < html.size()) {
        const QChar c = html.at(i);
        if (c == u'>')
            return i + 1;
        if (c != u'=') {
            ++i;
            continue;
        }
        ++i;
        while (i < html.size() && blank(html.at(i)))
            ++i;
        if (i < html.size() && (html.at(i) == u'"' || html.at(i) == u'\'')) {
            const qsizetype close = html.indexOf(html.at(i), i + 1);
            if (close < 0)
                return html.size();
            i = close + 1;
        }
    }
    return html.size();
}

// The lower-case name of the tag at html[at] ("<name" or "</name"), or empty.
QString tagName(const QString &html, qsizetype at, bool *endTag)
{
    qsizetype i = at + 1;
    *endTag = i < html.size() && html.at(i) == u'/';
    if (*endTag)
        ++i;
    if (i >= html.size() || !html.at(i).isLetter())
        return QString();
    const qsizetype start = i;
    while (i < html.size() && nameCharacter(html.at(i)))
        ++i;
    return html.mid(start, i - start).toLower();
}

} // namespace

PageParts::PageParts(QString html) : m_html(std::move(html)) {}

bool PageParts::closesParagraph(const QString &name) const
{
    return name == QLatin1String("p") && !m_open.isEmpty() && m_open.last().name == name;
}

QString PageParts::reopened() const
{
    QString out;
    for (const Open &open : m_open)
        if (!isFrame(open.name))
            out += open.tag;
    return out;
}

PageParts::Cut PageParts::cutAt(qsizetype at) const
{
    if (m_html.at(at) != u'<')
        return Cut::None;
    bool endTag = false;
    const QString name = tagName(m_html, at, &endTag);
    if (name.isEmpty() || endTag)
        return Cut::None;
    const bool freeToCut = std::all_of(m_open.cbegin(), m_open.cend(),
                                       [](const Open &open) { return isFrame(open.name) || reopens(open.name); });
    if (!freeToCut)
        return Cut::None;
    if (m_tableDepth > 0)
        return name == QLatin1String("tr") && m_tableDepth == 1 && m_tableRows > 0 ? Cut::TableRow : Cut::None;
    if (name == QLatin1String("br"))
        return Cut::LineBreak;
    // The text goes on in the same paragraph before a link or an element of the text's look.
    if (name == QLatin1String("a") || isInline(name))
        return Cut::Inline;
    const bool topLevel = std::all_of(m_open.cbegin(), m_open.cend() - (closesParagraph(name) ? 1 : 0), [](const Open &open) {
        return isFrame(open.name) || isInline(open.name) || isPlainOuter(open.name, open.tag);
    });
    if (topLevel && startsBlock(name))
        return Cut::Block;
    return Cut::None;
}

qsizetype PageParts::textCut(qsizetype at, qsizetype room) const
{
    // Only where the elements open would be opened again as at a cut before a link: the text
    // goes on in the same paragraph with the same look (a link goes on as a link to the same
    // target).
    if (m_tableDepth > 0
        || !std::all_of(m_open.cbegin(), m_open.cend(), [](const Open &open) {
               return isFrame(open.name) || reopens(open.name) || open.name == QLatin1String("a");
           }))
        return -1;
    const qsizetype size = m_html.size();
    const qsizetype due = std::min(at + std::max<qsizetype>(room, 1), size);
    const qsizetype window = std::min(due + kTextWindow, size);
    const QStringView html(m_html);
    const qsizetype tag = html.mid(at, window - at).indexOf(u'<');
    // A run that ends soon ends at markup, where the part may end as it does elsewhere.
    if (tag >= 0 || window == size)
        return -1;
    // Before the first blank after a word: the next part starts with the blank, which the view
    // keeps where the text before it does not end in one.
    for (qsizetype p = due; p < window; ++p)
        if (blank(html.at(p)) && !blank(html.at(p - 1)))
            return p;
    // A run without a blank: between two characters as the reader sees them, never inside a
    // character reference ("&amp;", "&#20013;").
    qsizetype p = window;
    const qsizetype lookBack = std::max(at, p - 32);
    if (const qsizetype amp = html.mid(lookBack, p - lookBack).lastIndexOf(u'&'); amp >= 0) {
        const qsizetype reference = lookBack + amp;
        const bool open = std::all_of(html.begin() + reference + 1, html.begin() + p,
                                      [](QChar c) { return c.isLetterOrNumber() || c == u'#'; });
        if (open) {
            if (reference <= at)
                return -1;
            p = reference;
        }
    }
    const qsizetype from = std::max(at, p - 32);
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, html.mid(from, std::min(size, p + 32) - from));
    characters.setPosition(p - from);
    if (!characters.isAtBoundary()) {
        if (const qsizetype before = characters.toPreviousBoundary(); before > 0)
            p = from + before;
        else if (p < size && p > at + 1 && html.at(p).isLowSurrogate())
            --p; // a cluster longer than the search: at least never inside a character
    }
    return p > at ? p : -1;
}

qsizetype PageParts::step(qsizetype at)
{
    const qsizetype size = m_html.size();
    if (m_html.at(at) != u'<') {
        const qsizetype next = m_html.indexOf(u'<', at + 1);
        return next < 0 ? size : next;
    }
    if (QStringView(m_html).mid(at, 4) == QLatin1String("<!--")) {
        const qsizetype close = m_html.indexOf(QLatin1String("-->"), at + 4);
        return close < 0 ? size : close + 3;
    }
    bool endTag = false;
    const QString name = tagName(m_html, at, &endTag);
    if (name.isEmpty()) {
        if (at + 1 < size && (m_html.at(at + 1) == u'!' || m_html.at(at + 1) == u'?')) {
            const qsizetype close = m_html.indexOf(u'>', at + 1);
            return close < 0 ? size : close + 1;
        }
        return at + 1; // a "<" that opens no markup is text
    }
    const qsizetype end = tagEnd(m_html, at);
    if (endTag) {
        if (m_tableDepth > 0) {
            if (name == QLatin1String("table") && --m_tableDepth == 0)
                m_table.clear();
            return end;
        }
        for (qsizetype i = m_open.size() - 1; i >= 0; --i)
            if (m_open.at(i).name == name) {
                m_open.resize(i);
                break;
            }
        return end;
    }
    if (m_tableDepth > 0) {
        if (name == QLatin1String("table"))
            ++m_tableDepth;
        else if (name == QLatin1String("tr") && m_tableDepth == 1)
            ++m_tableRows;
        return end;
    }
    if (name == QLatin1String("table")) {
        m_tableDepth = 1;
        m_tableRows = 0;
        m_table = m_html.mid(at, end - at);
        return end;
    }
    if (isRawText(name)) {
        const qsizetype close = m_html.indexOf(QLatin1String("</") + name, end, Qt::CaseInsensitive);
        return close < 0 ? size : close; // the end tag is read next
    }
    if (isVoid(name) || m_html.at(end - 2) == u'/')
        return end;
    // The body ends the head even where the page did not close it.
    if (name == QLatin1String("body"))
        m_open.removeIf([](const Open &open) { return open.name == QLatin1String("head"); });
    // A paragraph or list item that starts directly in another one closes it.
    if ((name == QLatin1String("p") || name == QLatin1String("li")) && !m_open.isEmpty() && m_open.last().name == name)
        m_open.removeLast();
    m_open.append({name, m_html.mid(at, end - at)});
    return end;
}

PageParts::Part PageParts::next(qsizetype length, qsizetype textLength)
{
    Part part;
    part.join = m_nextJoin;
    part.reopening = m_reopen.size();
    const qsizetype begin = m_at;
    const QString prefix = m_reopen;
    qsizetype at = m_at;
    qsizetype text = 0;
    while (at < m_html.size()) {
        const Cut cut = at - begin >= length || text >= textLength ? cutAt(at) : Cut::None;
        if (cut == Cut::None && m_html.at(at) != u'<') {
            // A long run of text is cut inside once the part is due.
            const qsizetype room = std::max<qsizetype>(std::min(length - (at - begin), textLength - text), 0);
            if (const qsizetype inside = textCut(at, room); inside > 0) {
                part.html = prefix + m_html.mid(begin, inside - begin);
                m_reopen = reopened();
                m_nextJoin = Join::Inline;
                m_at = inside;
                return part;
            }
        }
        if (cut == Cut::None) {
            const qsizetype from = at;
            at = step(at);
            if (m_html.at(from) != u'<')
                text += at - from;
            continue;
        }
        part.html = prefix + m_html.mid(begin, at - begin);
        m_reopen = reopened();
        switch (cut) {
        case Cut::TableRow:
            m_reopen += m_table;
            m_nextJoin = Join::TableRows;
            m_at = at;
            break;
        case Cut::LineBreak:
            m_nextJoin = Join::LineBreak;
            m_at = step(at); // the break itself is the join
            break;
        case Cut::Block: {
            bool endTag = false;
            // The paragraph the next part starts closes one still open: it is not opened again.
            if (closesParagraph(tagName(m_html, at, &endTag)))
                m_open.removeLast();
            m_reopen = reopened();
            m_nextJoin = Join::Block;
            m_at = at;
            break;
        }
        case Cut::Inline:
        case Cut::None:
            m_nextJoin = Join::Inline;
            m_at = at;
            break;
        }
        return part;
    }
    part.html = prefix + m_html.mid(begin);
    m_at = m_html.size();
    return part;
}

QList<PageParts::Part> PageParts::split(const QString &html, qsizetype length)
{
    QList<Part> parts;
    PageParts reader(html);
    do
        parts.append(reader.next(length));
    while (!reader.atEnd());
    return parts;
}

} // namespace brivola
