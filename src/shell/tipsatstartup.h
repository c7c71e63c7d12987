#pragma once
// The per-user choice "Show Tips at Startup" (section "Options"), read at start and written by
// the tip window and the settings window.

namespace brivola::TipsAtStartup {

inline constexpr const char *Section = "Options";
inline constexpr const char *Key = "Show Tips at Startup";

// True unless the stored value reads as the number 0 (a missing value counts as 1).
bool enabled();
// Stores "1" or "0".
void setEnabled(bool on);

} // namespace brivola::TipsAtStartup
