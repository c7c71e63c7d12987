#pragma once
// What the study windows need of the compounds viewer of the input subsystem: list the
// dictionary words that contain a character. The viewer implements it and registers as
// "FrmView2"; the caller shows the window afterwards.

#include <cstdint>

namespace brivola {

class CompoundsViewer {
public:
    virtual ~CompoundsViewer() = default;
    // Fills the listing for the character with the CharNumber `number` (replacing the last one).
    virtual void GetCompounds(std::int16_t number) = 0;
};

inline constexpr const char *CompoundsViewerKey = "FrmView2";

} // namespace brivola
