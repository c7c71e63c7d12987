#pragma once
// The two tag objects of the process: the values typed in the tag editor, kept for every later
// tagged encoding, and the tag bound to the MP3 file an encoding has just written.

#include "sound/id3tag.h"

namespace brivola {

// Never bound to a file; holds the values of the editor's last "Ok" (cleared until then).
ID3tag &PendingTag();
// Bound to each newly encoded MP3 file that gets a tag.
ID3tag &FileTag();

} // namespace brivola
