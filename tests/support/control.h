#pragma once
// Finds a window's control by its object name. A missing control fails the test that asked for
// it, reported at the line that asked, and ends that test at once (no null pointer to crash on):
// GoogleTest catches the MissingControl thrown here as a failure of that test alone and goes on
// with the next test.

#include <QObject>
#include <QString>
#include <gtest/gtest.h>
#include <source_location>
#include <stdexcept>
#include <string>

namespace brivola::test {

class MissingControl : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The failure of a missing control, at `at`; ends the calling test.
[[noreturn]] inline void failMissingControl(const QObject &window, const char *kind, const QString &name,
                                            const std::source_location &at)
{
    const std::string what = std::string("no ") + kind + " named \"" + name.toStdString() + "\" in "
                             + window.metaObject()->className()
                             + (window.objectName().isEmpty() ? std::string() : " \"" + window.objectName().toStdString() + "\"");
    ADD_FAILURE_AT(at.file_name(), int(at.line())) << what;
    throw MissingControl(what + " (asked at " + at.file_name() + ":" + std::to_string(at.line()) + "); the test stops there");
}

template <class T>
T *control(const QObject &window, const QString &name, std::source_location at = std::source_location::current())
{
    if (T *found = window.findChild<T *>(name))
        return found;
    failMissingControl(window, T::staticMetaObject.className(), name, at);
}

} // namespace brivola::test
