#pragma once
namespace brivola {
// The list exchange ("exchangelists"), the stroke-animation statistics ("FrmStats"), the list
// export ("impexp"), import ("Importfromfile"), level files ("lvlfiles") and tone update
// ("updatepinyin"); also offers the update check to the about window (ProgramUpdates).
void registerWebserviceWindows();
} // namespace brivola
