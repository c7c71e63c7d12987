#pragma once

namespace brivola {
// Registers the dialogue and measure-word windows under their menu items' names.
void registerDialogueWindows();
} // namespace brivola
