#pragma once
// A message that says a count, written whole for one thing and whole for any other number, so
// that the noun and the verb agree with the count: "1 download was not stored", "3 downloads
// were not stored". Which of the two a count takes is decided by the English plural rules of
// ICU. %1 in either text stands for the count; further markers are filled by the caller.

#include <QString>

namespace brivola {

struct CountedText {
    const char *one;   // UTF-8, for a count of one
    const char *other; // UTF-8, for every other count (0, 2, 3, ...)

    // The text the count takes, its markers left as they are.
    QString form(qint64 count) const;
    // The text the count takes with %1 (its lowest marker) replaced by the count.
    QString arg(qint64 count) const { return form(count).arg(count); }

    // Whether a count takes the form for one.
    static bool takesOne(qint64 count);
};

} // namespace brivola
