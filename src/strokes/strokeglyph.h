#pragma once
// Program-wide values of the stroke-order subsystem.

#include <QString>
#include <cstdint>

namespace brivola::StrokeGlyph {

// The CharNumber of the character chosen for recording (0 when none).
std::int16_t &chosenCharCode();
// The font chosen in the recorder's Font menu for the glyph capture (empty: the design font).
QString &captureFontName();

} // namespace brivola::StrokeGlyph
