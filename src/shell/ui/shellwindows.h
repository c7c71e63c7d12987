#pragma once
// The shell's feature windows: the Chinese font ("font"), the tip of the day ("tipofday"), the
// backup window ("Backup"), the settings ("voicesettings") and the about window ("about").

namespace brivola {

// Also sends voices to the sound card.
void registerShellWindows();

} // namespace brivola
