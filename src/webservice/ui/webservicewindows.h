#pragma once
namespace brivola {
// The list exchange ("exchangelists"), the about window ("about") and the stroke-animation
// statistics ("FrmStats").
void registerWebserviceWindows();
} // namespace brivola
