#pragma once
namespace brivola {
// The list exchange ("exchangelists") and the stroke-animation statistics ("FrmStats"); also
// offers the update check to the about window (ProgramUpdates).
void registerWebserviceWindows();
} // namespace brivola
