#pragma once
// The element stack of the request builder: the ancestors of the element being written.

#include "webservice/xmlelement.h"

#include <QList>

namespace brivola {

class Stack {
public:
    void Push(const XmlElementPtr &element) { m_items.append(element); }
    // The top element; throws std::out_of_range on an empty stack.
    XmlElementPtr Peek() const;
    // Removes and returns the top element; throws std::out_of_range on an empty stack.
    XmlElementPtr Pop();
    qint16 Count() const { return static_cast<qint16>(m_items.size()); }

private:
    QList<XmlElementPtr> m_items;
};

} // namespace brivola
