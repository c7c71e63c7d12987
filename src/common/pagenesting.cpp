#include "common/pagenesting.h"

#include <QStringList>

#include <algorithm>
#include <initializer_list>

namespace brivola {

namespace {

// The blanks the view skips inside a tag.
bool blank(QChar c) { return c.isSpace() && c != QChar::ParagraphSeparator; }

// Elements the view never opens: nothing is ever inside them.
bool isEmptyElement(const QString &name)
{
    return name == QLatin1String("img") || name == QLatin1String("hr") || name == QLatin1String("br")
           || name == QLatin1String("meta");
}

// Reads the tags of a page one after the other, as the view reads them.
class TagReader {
public:
    enum class Kind { None, Start, End };
    struct Tag {
        Kind kind = Kind::None;
        qsizetype at = 0;    // where its "<" is
        QString name;        // lower case
        bool closed = false; // a start tag that closes itself ("/" before its ">")
    };

    explicit TagReader(const QString &html) : m_text(html) {}

    // The next start or end tag; Kind::None at the page's end. Comments and declarations
    // ("<!...>") are passed over.
    Tag next()
    {
        while (true) {
            const qsizetype lt = m_text.indexOf(u'<', m_pos);
            if (lt < 0) {
                m_pos = m_text.size();
                return {};
            }
            m_pos = lt + 1;
            Tag tag = readTag();
            tag.at = lt;
            if (tag.kind != Kind::None)
                return tag;
        }
    }

private:
    bool at(QChar c) const { return m_pos < m_text.size() && m_text.at(m_pos) == c; }
    void skipBlanks()
    {
        while (m_pos < m_text.size() && blank(m_text.at(m_pos)))
            ++m_pos;
    }
    void skipPast(QChar c)
    {
        const qsizetype found = m_text.indexOf(c, m_pos);
        m_pos = found < 0 ? m_text.size() : found + 1;
    }

    // A word of a tag: quoted ("..." or '...', where a quote after a backslash does not end it), or
    // up to a blank, "<", ">", "=" or "/>".
    QString word()
    {
        const qsizetype size = m_text.size();
        if (at(u'"')) {
            const qsizetype start = ++m_pos;
            skipPast(u'"');
            return m_text.mid(start, std::max<qsizetype>(0, m_pos - 1 - start));
        }
        if (at(u'\'')) {
            const qsizetype start = ++m_pos;
            while (m_pos < size) {
                const QChar c = m_text.at(m_pos++);
                if (c == u'\'' && m_text.at(m_pos - 2) != u'\\')
                    return m_text.mid(start, m_pos - 1 - start);
            }
            return m_text.mid(start);
        }
        const qsizetype start = m_pos;
        while (m_pos < size) {
            const QChar c = m_text.at(m_pos);
            if (c == u'>' || c == u'<' || c == u'=' || blank(c) || (c == u'/' && m_pos + 1 < size && m_text.at(m_pos + 1) == u'>'))
                break;
            ++m_pos;
        }
        return m_text.mid(start, m_pos - start);
    }

    // The tag after a "<".
    Tag readTag()
    {
        Tag tag;
        skipBlanks();
        if (at(u'!')) {
            ++m_pos;
            if (m_text.mid(m_pos, 2) == QLatin1String("--")) {
                const qsizetype close = m_text.indexOf(QLatin1String("-->"), m_pos + 2);
                m_pos = close < 0 ? m_text.size() : close + 3;
            } else {
                skipPast(u'>');
            }
            return tag;
        }
        if (at(u'/')) {
            ++m_pos;
            tag.kind = Kind::End;
            tag.name = word().toLower().trimmed();
            skipPast(u'>');
            return tag;
        }
        tag.kind = Kind::Start;
        tag.name = word().toLower();
        if (m_pos < m_text.size() && m_text.at(m_pos).isSpace()) {
            while (m_pos < m_text.size()) {
                skipBlanks();
                if (at(u'>') || at(u'/'))
                    break;
                if (word().isEmpty())
                    break;
                skipBlanks();
                if (at(u'=')) {
                    ++m_pos;
                    skipBlanks();
                    word();
                }
            }
        }
        while (m_pos < m_text.size() && m_text.at(m_pos) != u'>') {
            if (m_text.at(m_pos) == u'/')
                tag.closed = true;
            ++m_pos;
        }
        m_pos = std::min(m_pos + 1, m_text.size());
        return tag;
    }

    const QString &m_text;
    qsizetype m_pos = 0;
};

// The elements open at a place of the page, outermost first.
class OpenElements {
public:
    // What opening `name` does, as the view does it: the elements it closes first and the table
    // (and row) the view puts around a cell or row that has none. The open elements after it are
    // returned; the caller decides whether to keep them.
    QStringList opened(const QString &name, bool stays) const
    {
        QStringList names = m_names;
        const auto closeTo = [&names](std::initializer_list<const char *> parents) {
            for (qsizetype i = names.size() - 1; i >= 0; --i)
                for (const char *parent : parents)
                    if (names.at(i) == QLatin1String(parent)) {
                        names.resize(i + 1);
                        return true;
                    }
            return false;
        };
        if (name == QLatin1String("td")) {
            if (!closeTo({"tr"}))
                names << QStringLiteral("table") << QStringLiteral("tr");
        } else if (name == QLatin1String("tr")) {
            if (!closeTo({"table", "thead", "tbody", "tfoot"}))
                names << QStringLiteral("table");
        } else if (name == QLatin1String("th")) {
            closeTo({"tr"});
        } else if (name == QLatin1String("thead") || name == QLatin1String("tbody") || name == QLatin1String("tfoot")
                   || name == QLatin1String("caption")) {
            closeTo({"table"});
        } else if (name == QLatin1String("dd")) {
            closeTo({"dt", "dl"});
        } else if (name == QLatin1String("dt")) {
            closeTo({"dl"});
        } else if ((name == QLatin1String("p") || name == QLatin1String("li")) && !names.isEmpty() && names.last() == name) {
            names.removeLast();
        } else if (name == QLatin1String("body") && !names.isEmpty() && names.last() == QLatin1String("head")) {
            names.removeLast();
        }
        if (stays)
            names << name;
        return names;
    }
    void set(QStringList names) { m_names = std::move(names); }

    void close(const QString &name)
    {
        for (qsizetype i = m_names.size() - 1; i >= 0; --i)
            if (m_names.at(i) == name) {
                m_names.resize(i);
                return;
            }
    }

    // End tags for every open element, innermost first.
    QString endTags() const
    {
        QString tags;
        for (qsizetype i = m_names.size() - 1; i >= 0; --i)
            tags += QLatin1String("</") + m_names.at(i) + QLatin1Char('>');
        return tags;
    }

private:
    QStringList m_names;
};

} // namespace

PageNesting::Bounded PageNesting::bound(const QString &html, int maxDepth, int maxTableDepth)
{
    TagReader reader(html);
    OpenElements open;
    while (true) {
        const TagReader::Tag tag = reader.next();
        if (tag.kind == TagReader::Kind::None)
            return {html, false};
        if (tag.name.isEmpty())
            continue;
        if (tag.kind == TagReader::Kind::End) {
            open.close(tag.name);
            continue;
        }
        const QStringList after = open.opened(tag.name, !tag.closed && !isEmptyElement(tag.name));
        const int tables = int(std::count(after.cbegin(), after.cend(), QLatin1String("table")));
        if (after.size() > maxDepth || tables > maxTableDepth)
            return {html.left(tag.at) + open.endTags(), true};
        open.set(after);
    }
}

} // namespace brivola
