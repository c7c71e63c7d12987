#pragma once
// The shell's small windows: the Chinese font ("font"), the tip of the day ("tipofday") and
// the backup window ("Backup").

namespace brivola {

void registerShellDialogs();

} // namespace brivola
