// brivola-refdata: builds the reference databases from the Unihan database, the Unicode radical
// list and (when given) the CC-CEDICT word list.
//   brivola-refdata --unicode DIR [--cedict FILE] [--shorttexts FILE] [--strokes DIR] --out DIR

#include "builder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <cstdio>

// Reads the command line as pairs of key and value, runs the build once and turns its outcome into
// an exit code: 0 for success, 1 for a failed build and 2 when a required folder is not given.
// Messages about failure go to stderr, the report of a successful build to stdout.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    brivola::refdata::BuildOptions options;
    const QStringList args = app.arguments();
    // The loop ends when no value follows a key, so a last key standing alone is ignored, and so
    // is an unknown key with its value. A repeated key keeps its last value.
    for (int i = 1; i + 1 < args.size(); i += 2) {
        const QString &key = args.at(i);
        const QString &value = args.at(i + 1);
        if (key == QLatin1String("--unicode"))
            options.unicodeDir = value;
        else if (key == QLatin1String("--cedict"))
            options.cedictPath = value;
        else if (key == QLatin1String("--shorttexts"))
            options.shortTextsPath = value;
        else if (key == QLatin1String("--strokes"))
            options.strokesDir = value;
        else if (key == QLatin1String("--out"))
            options.outDir = value;
    }
    if (options.unicodeDir.isEmpty() || options.outDir.isEmpty()) {
        std::fprintf(stderr, "usage: brivola-refdata --unicode DIR [--cedict FILE] [--shorttexts FILE] [--strokes DIR] --out DIR\n");
        return 2;
    }
    QElapsedTimer timer;
    timer.start();
    brivola::refdata::BuildReport report;
    QString error;
    if (!brivola::refdata::buildReferenceData(options, report, &error)) {
        std::fprintf(stderr, "brivola-refdata: %s\n", qPrintable(error));
        return 1;
    }
    std::printf("Reference data built in %.1f s into %s\n%s", timer.elapsed() / 1000.0, qPrintable(options.outDir),
                qPrintable(report.summary()));
    return 0;
}
