#include "common/pagenesting.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cmath>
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
    enum class Kind { None, Start, End, Other };
    struct Attribute {
        QString name; // lower case
        QString value;
    };
    struct Tag {
        Kind kind = Kind::None;
        qsizetype at = 0;    // where its "<" is
        QString name;        // lower case
        bool closed = false; // a start tag that closes itself ("/" before its ">")
        QList<Attribute> attributes;
    };

    explicit TagReader(const QString &html) : m_text(html) {}

    // The next markup: a start or end tag, or a comment or declaration ("<!...>", Kind::Other);
    // Kind::None at the page's end. What lies between two of them is text.
    Tag next()
    {
        const qsizetype lt = m_text.indexOf(u'<', m_pos);
        if (lt < 0) {
            m_pos = m_text.size();
            return {};
        }
        m_pos = lt + 1;
        Tag tag = readTag();
        tag.at = lt;
        if (tag.kind == Kind::None)
            tag.kind = Kind::Other;
        return tag;
    }
    // Where the last markup read ends.
    qsizetype position() const { return m_pos; }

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
                Attribute attribute{word().toLower(), QString()};
                if (attribute.name.isEmpty())
                    break;
                skipBlanks();
                if (at(u'=')) {
                    ++m_pos;
                    skipBlanks();
                    attribute.value = word();
                }
                tag.attributes.append(std::move(attribute));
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

namespace {

// A length as the tag gives it, in pixels: a number with an optional unit (a percentage taken of
// a view 2000 pixels wide); 0 when it is none.
double pixels(QStringView value)
{
    static const QRegularExpression length(QStringLiteral("^\\s*([0-9]*\\.?[0-9]+(?:[eE][-+]?[0-9]+)?)\\s*(px|pt|pc|em|ex|in|cm|mm|%)?"),
                                           QRegularExpression::CaseInsensitiveOption);
    const auto m = length.match(value);
    if (!m.hasMatch())
        return 0;
    const double number = m.captured(1).toDouble();
    const QString unit = m.captured(2).toLower();
    const double scale = unit == QLatin1String("pt")   ? 4.0 / 3
                         : unit == QLatin1String("pc") ? 16
                         : unit == QLatin1String("em") || unit == QLatin1String("ex") ? 16
                         : unit == QLatin1String("in") ? 96
                         : unit == QLatin1String("cm") ? 96 / 2.54
                         : unit == QLatin1String("mm") ? 96 / 25.4
                         : unit == QLatin1String("%")  ? 20
                                                       : 1;
    const double result = number * scale;
    return std::isfinite(result) ? std::min(result, 1e9) : 1e9;
}

// The size a player or picture asks for (PageNesting::pictureSize()).
QSize sizeOf(const TagReader::Tag &tag)
{
    const bool player = tag.name == QLatin1String("applet");
    if (player) {
        // A player's side: the whole number its value starts with, from 1 to 2000.
        const auto side = [&tag](QLatin1String name, int fallback) {
            for (const TagReader::Attribute &a : tag.attributes) {
                if (a.name != name)
                    continue;
                const QStringView value = QStringView(a.value).trimmed();
                qsizetype digits = 0;
                while (digits < value.size() && digits < 9 && value.at(digits).isDigit() && value.at(digits).unicode() < 128)
                    ++digits;
                return digits == 0 ? fallback : std::clamp(value.left(digits).toInt(), 1, 2000);
            }
            return fallback;
        };
        return {side(QLatin1String("width"), 320), side(QLatin1String("height"), 355)};
    }
    double width = 0;
    double height = 0;
    bool hasWidth = false;
    bool hasHeight = false;
    for (const TagReader::Attribute &a : tag.attributes) {
        if (a.name == QLatin1String("width") && !hasWidth) {
            width = pixels(a.value);
            hasWidth = true;
        } else if (a.name == QLatin1String("height") && !hasHeight) {
            height = pixels(a.value);
            hasHeight = true;
        } else if (a.name == QLatin1String("style")) {
            static const QRegularExpression side(QStringLiteral("(?:^|[;{\\s])(width|height)\\s*:([^;]*)"),
                                                 QRegularExpression::CaseInsensitiveOption);
            for (auto it = side.globalMatch(a.value); it.hasNext();) {
                const auto m = it.next();
                double &value = m.captured(1).compare(QLatin1String("width"), Qt::CaseInsensitive) == 0 ? width : height;
                value = std::max(value, pixels(m.capturedView(2)));
            }
        }
    }
    return {int(std::min(width, 1e9)), int(std::min(height, 1e9))};
}

} // namespace

QSize PageNesting::pictureSize(const QString &openingTag)
{
    TagReader reader(openingTag);
    const TagReader::Tag tag = reader.next();
    return tag.kind == TagReader::Kind::Start ? sizeOf(tag) : QSize();
}

PageNesting::Bounded PageNesting::bound(const QString &html) { return bound(html, Limits()); }

PageNesting::Bounded PageNesting::bound(const QString &html, const Limits &limits)
{
    TagReader reader(html);
    OpenElements open;
    const auto cutAt = [&html, &open](qsizetype at, Cut why) {
        if (at > 0 && at < html.size() && html.at(at - 1).isHighSurrogate())
            --at;
        return Bounded{html.left(at) + open.endTags(), true, why};
    };
    // Where a page too long is cut: within the text that runs from `textFrom` up to the markup at
    // `markupAt`, so that it ends, with every open element closed, within the length.
    const auto cutLong = [&](qsizetype textFrom, qsizetype markupAt) {
        const qsizetype room = limits.maxLength - open.endTags().size();
        return cutAt(std::max(textFrom, std::min(markupAt, room)), Cut::Length);
    };
    int elements = 0;
    int embedded = 0;
    int pictures = 0;
    qint64 area = 0;
    qsizetype textFrom = 0; // where the text after the last markup starts
    while (true) {
        const TagReader::Tag tag = reader.next();
        // Text runs up to the markup: past the page's length it is cut there, and so is markup
        // that reaches past it.
        const qsizetype markupAt = tag.kind == TagReader::Kind::None ? html.size() : tag.at;
        if (markupAt > limits.maxLength)
            return cutLong(textFrom, markupAt);
        if (tag.kind == TagReader::Kind::None)
            return {html, false};
        if (reader.position() > limits.maxLength)
            return cutLong(textFrom, tag.at);
        textFrom = reader.position();
        if (tag.name.isEmpty() || tag.kind == TagReader::Kind::Other)
            continue;
        if (tag.kind == TagReader::Kind::End) {
            open.close(tag.name);
            continue;
        }
        if (++elements > limits.maxElements)
            return cutAt(tag.at, Cut::Elements);
        if (tag.name == QLatin1String("applet") || tag.name == QLatin1String("img")) {
            const QSize size = sizeOf(tag);
            area += qint64(size.width()) * size.height();
            if ((tag.name == QLatin1String("applet") && ++embedded > limits.maxEmbedded) || ++pictures > limits.maxPictures
                || area > limits.maxPictureArea)
                return cutAt(tag.at, Cut::Pictures);
        }
        const QStringList after = open.opened(tag.name, !tag.closed && !isEmptyElement(tag.name));
        const int tables = int(std::count(after.cbegin(), after.cend(), QLatin1String("table")));
        if (after.size() > limits.maxDepth || tables > limits.maxTableDepth)
            return cutAt(tag.at, Cut::Depth);
        open.set(after);
    }
}

} // namespace brivola
