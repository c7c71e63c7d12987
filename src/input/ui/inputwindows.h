#pragma once

namespace brivola {
// Registers the windows of word entry ("EditDatabase": Add > "Add Words").
void registerInputWindows();
} // namespace brivola
