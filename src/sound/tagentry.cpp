/*
 * Turns the typed contents of the tag editor into tag values, with wholeNumber() reading year and
 * track for store().
 */
#include "sound/tagentry.h"

#include <QLocale>
#include <cfenv>
#include <cmath>

namespace brivola::TagEntries {

int wholeNumber(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return 0;
    bool ok = false;
    double value = QLocale().toDouble(t, &ok);
    if (!ok)
        value = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(value))
        return 0;
    // nearbyint() follows the current rounding mode, so the mode is set and then restored. The
    // range check sees the rounded value: 32767.4 passes as 32767, 32767.5 becomes 32768 and gives
    // 0.
    const int saved = std::fegetround();
    std::fesetround(FE_TONEAREST); // halves go to the even neighbour
    const double rounded = std::nearbyint(value);
    std::fesetround(saved);
    if (rounded < -32768.0 || rounded > 32767.0)
        return 0;
    return int(rounded);
}

void store(ID3tag &tag, const TagEntry &entry)
{
    tag.setArtist(entry.artist);
    tag.setAlbum(entry.album);
    tag.setName(entry.title);
    tag.setYear(wholeNumber(entry.year));
    tag.setComment(entry.comments);
    tag.setGenre(entry.genre);
    tag.setSongNumber(wholeNumber(entry.track));
}

} // namespace brivola::TagEntries
