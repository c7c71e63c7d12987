#pragma once
// Radical numbers (1 to 214, the Kangxi radical list) turned into the character that shows the
// radical, for traditional and for simplified characters, and the variant forms of a radical as
// the word database's radical list gives them.

#include "platform/database.h"

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace brivola::Radicals {

// "&H" and four lower-case hexadecimal digits (e.g. "&H4e00"), or an empty
// text when n lies outside 1 to 214.
QString RadicalCodeTraditional(std::int16_t n);
QString RadicalCodeSimplified(std::int16_t n);

// The four boxes of a radical's forms: the radical, then up to three variant forms (empty when
// absent), read from the row of `radicallist` whose id is `id`. No row leaves all four empty.
// nullopt when the table cannot be read (callers then keep what they show); a variant column that
// holds no CharNumber ends the reading there, the boxes before it filled.
std::optional<std::array<QString, 4>> readRadicalForms(Database &wordDatabase, int id);

} // namespace brivola::Radicals
