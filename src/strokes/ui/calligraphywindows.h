#pragma once
// Registers the calligraphy window ("FrmDraw", menu Tests > "Calligraphy (beta)") and the stroke
// workbench with the lookup by drawing ("FrmDraw2", opened from the calligraphy window).

namespace brivola {
void registerCalligraphyWindows();
}
