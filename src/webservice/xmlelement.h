#pragma once
// A small XML element tree for building request documents: elements with qualified names in
// namespaces, attributes, text and child elements, parsed from text and written back as text.
// Namespace declarations are written where an element or attribute needs one that is not in
// scope, so a tree built element by element serialises to ordinary namespaced XML.

#include <QList>
#include <QString>
#include <memory>
#include <variant>

namespace brivola {

class XmlElement;
using XmlElementPtr = std::shared_ptr<XmlElement>;

struct XmlAttribute {
    QString qualifiedName;
    QString namespaceUri;
    QString value;
};

class XmlElement {
public:
    XmlElement(QString qualifiedName, QString namespaceUri)
        : m_name(std::move(qualifiedName)), m_namespace(std::move(namespaceUri)) {}

    static XmlElementPtr create(const QString &qualifiedName, const QString &namespaceUri = {})
    {
        return std::make_shared<XmlElement>(qualifiedName, namespaceUri);
    }
    // Parses a whole document and returns its root element, or nullptr with `error` set.
    static XmlElementPtr parse(const QString &text, QString *error = nullptr);

    const QString &qualifiedName() const { return m_name; }
    const QString &namespaceUri() const { return m_namespace; }
    QString prefix() const;

    void appendChild(const XmlElementPtr &child) { m_children.append(child); }
    // Replaces the whole content (child elements included) by the text.
    void setText(const QString &text);
    // The text of the element and its descendants, in document order.
    QString text() const;

    void setAttribute(const XmlAttribute &attribute);
    const QList<XmlAttribute> &attributes() const { return m_attributes; }
    // A namespace declaration written on this element even when nothing needs it
    // (prefix empty for the default namespace). Declarations keep their order.
    void declareNamespace(const QString &prefix, const QString &uri);

    // The element as XML text, without an XML declaration.
    QString toString() const;

private:
    using Node = std::variant<XmlElementPtr, QString>;
    struct Scope;
    void write(QString &out, const Scope &parent) const;

    QString m_name;
    QString m_namespace;
    QList<XmlAttribute> m_attributes;
    QList<QPair<QString, QString>> m_declarations;
    QList<Node> m_children;
};

} // namespace brivola
