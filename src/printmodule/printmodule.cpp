// The printing module (libbrivola_print.so): Qt Print Support's printer and print dialog.
#include "printmodule/printmodule.h"

#include <QPrintDialog>
#include <QPrinter>
#include <type_traits>

extern "C" Q_DECL_EXPORT bool brivola_print(QWidget *parent, const QString &dialogTitle,
                                            const brivola::PrintModule::ChoosePrinter &choose,
                                            const brivola::PrintModule::DrawPages &draw)
{
    QPrinter printer(QPrinter::HighResolution);
    if (choose) {
        if (!choose(printer, parent))
            return false;
    } else {
        QPrintDialog dialog(&printer, parent);
        dialog.setWindowTitle(dialogTitle);
        if (dialog.exec() != QDialog::Accepted)
            return false;
    }
    return draw(&printer);
}

// The entry point matches the type the program resolves it as.
static_assert(std::is_same_v<decltype(&brivola_print), brivola::PrintModule::Print>);
