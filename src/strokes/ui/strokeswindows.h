#pragma once

namespace brivola {
// Registers the stroke-order windows and the animation player of the page view.
void registerStrokesWindows();
} // namespace brivola
