// The list import: 10,000 lines of a UTF-16 text file read, checked and saved into a list in
// well under a second; the reading and checking alone, and the export of the same list.
#include "common/worddatabase.h"
#include "platform/database.h"
#include "webservice/listexport.h"
#include "webservice/listfiletexts.h"
#include "webservice/listimport.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <benchmark/benchmark.h>

using namespace brivola;

namespace {
constexpr int kLines = 10000;

QByteArray tenThousandLines()
{
    // The byte order mark goes in as the first character, so the conversion below writes it as FF
    // FE like the rest of the text.
    QString text = QChar(0xFEFF);
    // arg() replaces every %1 in the line with the same number, so no two lines are alike. The
    // tone marks are combining characters after their vowels, which gives the reader decomposed
    // pinyin to deal with.
    for (int i = 0; i < kLines; ++i)
        text += QStringLiteral("中文%1        \tzho\u0304ngwe\u0301n %1        \tChinese language, word %1\r\n").arg(i);
    // Two bytes for each UTF-16 unit; they can start uninitialized because the conversion, which
    // counts units and not bytes, fills them all.
    QByteArray bytes(text.size() * 2, Qt::Uninitialized);
    qToLittleEndian<char16_t>(text.utf16(), text.size(), bytes.data());
    return bytes;
}

struct Folder {
    // Declared before the database, so it is destroyed after it: the database is closed by the
    // time the folder is removed.
    QTemporaryDir dir;
    Database words;
    QString file;
    Folder()
    {
        words.open(dir.filePath(QStringLiteral("dralmen.db")), true);
        file = dir.filePath(QStringLiteral("words.txt"));
        // Closed at the end of the constructor, which flushes the text to disk before an import
        // reads it.
        QFile f(file);
        f.open(QIODevice::WriteOnly);
        f.write(tenThousandLines());
    }
};
} // namespace

static void BM_ImportTenThousandLines(benchmark::State &state)
{
    Folder folder;
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A new list each round (Imported0, Imported1 and so on), made while the clock is paused,
        // so every import starts from an empty table.
        const QString list = QStringLiteral("Imported%1").arg(round++);
        folder.words.exec(WordDatabase::createStatement(list, ListKind::Study));
        state.ResumeTiming();
        // The count returned must match exactly; a partial import is reported as an error and not
        // as a fast time.
        if (ListImport::run(folder.words, folder.file, list, 0, 0) != kLines)
            state.SkipWithError("the import failed");
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_ImportTenThousandLines)->Unit(benchmark::kMillisecond);

static void BM_ReadTenThousandLines(benchmark::State &state)
{
    // Already in memory, so neither the file nor the database is part of this measure.
    const QByteArray bytes = tenThousandLines();
    for (auto _ : state) {
        const auto parsed = ListImportFormat::parseFile(bytes, 0, 0);
        benchmark::DoNotOptimize(parsed.rows.size());
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_ReadTenThousandLines)->Unit(benchmark::kMillisecond);

static void BM_ExportTenThousandWords(benchmark::State &state)
{
    Folder folder;
    folder.words.exec(WordDatabase::createStatement(QStringLiteral("Source"), ListKind::Study));
    // Fills the list once, before timing starts; every export then reads the same rows.
    ListImport::run(folder.words, folder.file, QStringLiteral("Source"), 0, 0);
    const ListExport::Request request{QStringLiteral("Source"), ListExport::Output::Text, QStringLiteral("1"),
                                      QLatin1String(ListFileTexts::ColumnOrders[0])};
    const QString out = folder.dir.filePath(QStringLiteral("out"));
    for (auto _ : state) {
        // The last round's file is removed so that each export writes a new one; the removal is
        // within the timed part.
        QFile::remove(ListExport::fileName(out, ListExport::Output::Text));
        if (!ListExport::run(folder.words, request, out))
            state.SkipWithError("the export failed");
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_ExportTenThousandWords)->Unit(benchmark::kMillisecond);
