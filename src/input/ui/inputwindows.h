#pragma once

namespace brivola {
// Registers the windows of word entry ("EditDatabase": Add > "Add Words") and the list editor
// ("EditDb": Edit > "Edit Lists").
void registerInputWindows();
} // namespace brivola
