#pragma once
// What the tag editor's boxes hold, and how "Ok" puts it into a tag: every value through the
// tag's own setters (texts trimmed and cut to 30 characters, an out-of-range year or track 0).

#include "sound/id3tag.h"

#include <QString>

namespace brivola {

struct TagEntry {
    QString title;
    QString album;
    QString artist;
    QString year;    // digits as typed
    int genre = 0;   // position in the genre list = genre number
    QString comments;
    QString track;   // digits as typed
};

namespace TagEntries {
// A box read as a whole number: rounded to the nearest (a half to the even neighbour); empty,
// not a number, or outside the 16-bit range gives 0.
int wholeNumber(const QString &text);
// Artist, album, title, year, comment, genre, track, in this order.
void store(ID3tag &tag, const TagEntry &entry);
} // namespace TagEntries

} // namespace brivola
