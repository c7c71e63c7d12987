/*
 * Builds, reads and writes a tree of XML elements. Parsing turns the reader's tokens into nodes
 * with a stack of open elements. Writing walks the tree recursively and passes down the prefixes
 * already bound, so an element adds just the declarations its own names lack. Text stays unescaped
 * in the tree and is escaped on the way out.
 */
#include "webservice/xmlelement.h"

#include "webservice/xmlescape.h"

#include <QHash>
#include <QXmlStreamReader>

namespace brivola {

// The prefix bindings in force at one point of the output, handed from an element to its children.
struct XmlElement::Scope {
    QHash<QString, QString> bindings; // prefix -> uri; "" is the default namespace
};

QString XmlElement::prefix() const
{
    const qsizetype colon = m_name.indexOf(QLatin1Char(':'));
    return colon < 0 ? QString() : m_name.left(colon);
}

void XmlElement::setText(const QString &text)
{
    m_children.clear();
    if (!text.isEmpty())
        m_children.append(text);
}

QString XmlElement::text() const
{
    QString out;
    for (const Node &n : m_children) {
        if (const auto *s = std::get_if<QString>(&n))
            out += *s;
        else
            out += std::get<XmlElementPtr>(n)->text();
    }
    return out;
}

void XmlElement::setAttribute(const XmlAttribute &attribute)
{
    for (XmlAttribute &a : m_attributes) {
        // Qualified name and namespace together identify an attribute; setting it again changes
        // the value but keeps its place in the output.
        if (a.qualifiedName == attribute.qualifiedName && a.namespaceUri == attribute.namespaceUri) {
            a.value = attribute.value;
            return;
        }
    }
    m_attributes.append(attribute);
}

void XmlElement::declareNamespace(const QString &prefix, const QString &uri)
{
    m_declarations.append({prefix, uri});
}

void XmlElement::write(QString &out, const Scope &parent) const
{
    // A copy, so bindings added here reach the children but not the siblings written after this
    // element.
    Scope scope = parent;
    QList<QPair<QString, QString>> decls;
    auto need = [&](const QString &prefix, const QString &uri) {
        // XML itself binds these two prefixes, so they need no declaration.
        if (prefix == QLatin1String("xml") || prefix == QLatin1String("xmlns"))
            return;
        const auto it = scope.bindings.constFind(prefix);
        // An unbound prefix counts as bound to the empty URI. An element without prefix or
        // namespace thus gets no declaration at the top, but an empty xmlns beneath a default
        // namespace, which keeps it out of that namespace.
        const QString current = it == scope.bindings.constEnd() ? QString() : *it;
        if (current != uri) {
            scope.bindings.insert(prefix, uri);
            decls.append({prefix, uri});
        }
    };
    // Explicit declarations go first, so they keep their order and the names below find them
    // bound: a:b in urn:x, with a declared as urn:x, yields a single xmlns:a.
    for (const auto &d : m_declarations)
        need(d.first, d.second);
    need(prefix(), m_namespace);
    for (const XmlAttribute &a : m_attributes) {
        const qsizetype colon = a.qualifiedName.indexOf(QLatin1Char(':'));
        // An attribute without a prefix never takes the default namespace, so it calls for no
        // declaration.
        if (colon > 0 && !a.namespaceUri.isEmpty())
            need(a.qualifiedName.left(colon), a.namespaceUri);
    }

    out += QLatin1Char('<') + m_name;
    for (const auto &d : decls) {
        out += d.first.isEmpty() ? QStringLiteral(" xmlns=\"") : QStringLiteral(" xmlns:") + d.first + QLatin1String("=\"");
        out += Xml::escape(d.second, Xml::Place::Attribute) + QLatin1Char('"');
    }
    for (const XmlAttribute &a : m_attributes)
        out += QLatin1Char(' ') + a.qualifiedName + QLatin1String("=\"") + Xml::escape(a.value, Xml::Place::Attribute) + QLatin1Char('"');
    if (m_children.isEmpty()) {
        out += QLatin1String("/>");
        return;
    }
    out += QLatin1Char('>');
    for (const Node &n : m_children) {
        if (const auto *s = std::get_if<QString>(&n))
            out += Xml::escape(*s, Xml::Place::Text);
        else
            std::get<XmlElementPtr>(n)->write(out, scope);
    }
    out += QLatin1String("</") + m_name + QLatin1Char('>');
}

QString XmlElement::toString() const
{
    QString out;
    write(out, Scope{});
    return out;
}

XmlElementPtr XmlElement::parse(const QString &text, QString *error)
{
    QXmlStreamReader reader(text);
    XmlElementPtr root;
    QList<XmlElementPtr> open;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            auto e = create(reader.qualifiedName().toString(), reader.namespaceUri().toString());
            for (const auto &d : reader.namespaceDeclarations())
                e->declareNamespace(d.prefix().toString(), d.namespaceUri().toString());
            for (const auto &a : reader.attributes())
                e->setAttribute({a.qualifiedName().toString(), a.namespaceUri().toString(), a.value().toString()});
            if (open.isEmpty())
                root = e;
            else
                open.last()->appendChild(e);
            open.append(e);
        } else if (reader.isEndElement()) {
            open.removeLast();
        } else if (reader.isCharacters() && !open.isEmpty()) {
            auto &children = open.last()->m_children;
            // The reader may deliver one text in pieces, for example around a comment; joining
            // them keeps a single node, so ab and cd become abcd.
            if (!children.isEmpty() && std::holds_alternative<QString>(children.last()))
                std::get<QString>(children.last()) += reader.text();
            else
                children.append(reader.text().toString());
        }
    }
    // A tree built before an error is dropped, even when its root was already closed.
    if (reader.hasError() || !root) {
        if (error)
            *error = reader.hasError() ? QStringLiteral("%1 (line %2, column %3)")
                                              .arg(reader.errorString())
                                              .arg(reader.lineNumber())
                                              .arg(reader.columnNumber())
                                       : QStringLiteral("The text holds no element.");
        return nullptr;
    }
    return root;
}

} // namespace brivola
