/*
 * Function-local statics hold both values, created at first use and shared by reference with
 * whoever calls.
 */
#include "strokes/strokeglyph.h"

namespace brivola::StrokeGlyph {

std::int16_t &chosenCharCode()
{
    static std::int16_t code = 0;
    return code;
}

QString &captureFontName()
{
    static QString name;
    return name;
}

} // namespace brivola::StrokeGlyph
