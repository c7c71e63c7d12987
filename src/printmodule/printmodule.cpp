// The printing module (libbrivola_print.so): Qt Print Support's printer and print dialog.
#include "printmodule/printmodule.h"

#include <QFile>
#include <QPrintDialog>
#include <QPrinter>
#include <algorithm>
#include <type_traits>

namespace {
// Whether the PDF file ends as a finished document does: writing it does not report a full disk.
bool pdfWrittenWhole(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const qint64 size = file.size();
    constexpr qint64 tail = 64;
    if (size <= 0 || !file.seek(std::max<qint64>(0, size - tail)))
        return false;
    return file.read(tail).contains("%%EOF");
}
} // namespace

extern "C" Q_DECL_EXPORT bool brivola_print(QWidget *parent, const QString &dialogTitle,
                                            const brivola::PrintModule::ChoosePrinter &choose,
                                            const brivola::PrintModule::DrawPages &draw, QString *error)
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
    if (!draw(&printer))
        return false;
    if (printer.outputFormat() == QPrinter::PdfFormat && !pdfWrittenWhole(printer.outputFileName())) {
        if (error)
            *error = QStringLiteral("the file %1 could not be written whole").arg(printer.outputFileName());
        return false;
    }
    return true;
}

// The entry point matches the type the program resolves it as.
static_assert(std::is_same_v<decltype(&brivola_print), brivola::PrintModule::Print>);
