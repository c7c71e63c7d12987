#pragma once
// The entry point of the printing module (libbrivola_print.so): a printer chosen by the learner
// and the pages drawn on it, on Qt Print Support. The program loads the module when it first
// prints (printing/ui/printwindow.h), so it starts without mapping Qt Print Support.

#include <QString>
#include <functional>

class QPagedPaintDevice;
class QPrinter;
class QWidget;

namespace brivola::PrintModule {
inline constexpr const char *FileName = "libbrivola_print.so";

// Lets the learner choose the printer for one job; false when cancelled.
using ChoosePrinter = std::function<bool(QPrinter &printer, QWidget *parent)>;
// Draws the job's pages on the chosen printer; false when it could not.
using DrawPages = std::function<bool(QPagedPaintDevice *device)>;

// Makes a high-resolution printer, lets `choose` (when empty: the system's print dialog, titled
// `dialogTitle`, over `parent`) choose it, then draws the pages on it. False when the choice was
// cancelled or the pages could not be drawn, and when a PDF file was not written whole (a full
// disk): `error` then says so, while it stays empty for the other two.
using Print = bool (*)(QWidget *parent, const QString &dialogTitle, const ChoosePrinter &choose,
                       const DrawPages &draw, QString *error);
inline constexpr const char *PrintSymbol = "brivola_print";
} // namespace brivola::PrintModule
