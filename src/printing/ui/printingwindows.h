#pragma once

namespace brivola {
// Registers the print windows ("print", "printpinyincards", "writesheet", "tradsimpsheet") and
// their font windows ("Thumb", "Thumb2").
void registerPrintingWindows();
} // namespace brivola
