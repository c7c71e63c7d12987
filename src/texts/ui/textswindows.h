#pragma once
// The windows of the texts subsystem, registered under the names of the menu items that open them.

namespace brivola {

void registerTextsWindows();

} // namespace brivola
