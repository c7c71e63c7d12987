/*
 * Guarded access to the top of the element stack: the empty case throws here, because QList's
 * last() and takeLast() require a non-empty list.
 */
#include "webservice/stack.h"

#include <stdexcept>

namespace brivola {

XmlElementPtr Stack::Peek() const
{
    if (m_items.isEmpty())
        throw std::out_of_range("Stack::Peek on an empty stack");
    return m_items.last();
}

XmlElementPtr Stack::Pop()
{
    if (m_items.isEmpty())
        throw std::out_of_range("Stack::Pop on an empty stack");
    return m_items.takeLast();
}

} // namespace brivola
