#pragma once
// Registers the study windows with the window registry under their menu item names.

namespace brivola {
void registerStudyWindows();
} // namespace brivola
