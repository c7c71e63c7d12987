// Fuzz entry for the list import's file reader: any bytes, in any of the delimiter and order
// choices, give either words that fit the list's columns or a reason, never a crash.
#include "webservice/listimport.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace brivola::ListImportFormat;
    const int choice = size ? data[0] : 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const Parsed parsed = parseFile(bytes, choice % 4, (choice / 4) % 6);
    if (parsed.failedLine > 0 && parsed.problem.isEmpty())
        __builtin_trap(); // a failing line always says why
    if (!parsed.problem.isEmpty() && !parsed.rows.isEmpty())
        __builtin_trap(); // nothing half read
    if (parsed.rows.size() != parsed.lines.size())
        __builtin_trap();
    for (const auto &row : parsed.rows)
        for (const QVariant &v : row)
            if (v.toString().toUcs4().size() > MaxFieldLength)
                __builtin_trap();
    QString text, problem;
    if (decode(bytes, text, problem) && !text.isEmpty()) {
        const Line line = parseLine(text, delimiter(choice % 4), choice % 6);
        int filled = 0;
        for (const QString &column : line.columns)
            filled += column.isEmpty() ? 0 : 1;
        if (line.problem.isEmpty() && !text.contains(delimiter(choice % 4)) && filled > 1)
            __builtin_trap(); // a line without the delimiter is one field
    }
    return 0;
}
