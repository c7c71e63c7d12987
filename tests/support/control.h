#pragma once
// Finds a window's control by its object name; a missing control fails the test.

#include <QObject>
#include <QString>
#include <gtest/gtest.h>

namespace brivola::test {

template <class T> T *control(const QObject &window, const char *name)
{
    T *found = window.findChild<T *>(QString::fromLatin1(name));
    if (!found)
        ADD_FAILURE() << "no control named " << name;
    return found;
}

} // namespace brivola::test
