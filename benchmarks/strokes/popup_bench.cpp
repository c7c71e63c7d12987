// From the click on a stroke-order button to the pop-up's first frame: strokes.html written for a
// word from the character database, read back, its animations parsed and the first frame of each
// drawn. The goal is well under 50 ms for a word of four characters.

#include "common/referencedatabases.h"
#include "platform/database.h"
#include "strokes/strokeanimation.h"
#include "strokes/strokedata.h"
#include "strokes/strokeorderpage.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace brivola;

namespace {

// A character of 16 strokes with 8 points each, like 龍.
QString bigPage()
{
    StrokeData data;
    for (int s = 0; s < 16; ++s) {
        Stroke stroke;
        stroke.direction = StrokeDirection::Right;
        // Stroke s keeps to its own row, with point p at x = 20 + 30p and y = 15 + 16s + (p % 3):
        // the first stroke starts at (20, 15), the last one ends at (230, 256).
        for (int p = 0; p < 8; ++p)
            stroke.points.append(QPoint(20 + 30 * p, 15 + 16 * s + (p % 3)));
        data.strokes.append(stroke);
    }
    return AnimationPage::build(data.toText());
}

void BM_ParsePage(benchmark::State &state)
{
    // Built before the loop, so that only the parsing is timed.
    const QString page = bigPage();
    for (auto _ : state)
        benchmark::DoNotOptimize(AnimationPage::read(page));
}
BENCHMARK(BM_ParsePage);

void BM_FirstFrame(benchmark::State &state)
{
    // The page is parsed once up front; an iteration pays for opening a painter on the shared
    // image and drawing into it.
    const StrokeAnimation animation(*AnimationPage::read(bigPage()));
    QImage image(AnimationPage::Width, AnimationPage::Height, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        animation.drawFrame(painter, image.rect(), 0);
    }
}
BENCHMARK(BM_FirstFrame);

void BM_ClickToFirstFrames(benchmark::State &state)
{
    QTemporaryDir home;
    // Must come before path() is asked for the database's place, so that the file lands in the
    // temporary folder.
    qputenv("BRIVOLA_HOME", home.path().toLocal8Bit());
    Database characters;
    characters.open(ReferenceDatabases::path(ReferenceDatabases::Kind::Characters), true);
    ReferenceDatabases::createSchema(characters, ReferenceDatabases::Kind::Characters);
    // One transaction for all the rows: otherwise SQLite would commit each insert by itself and
    // the untimed setup would take far longer.
    characters.begin();
    // nummer holds the UTF-16 unit as a signed 16-bit number: n = 12799 gives 32767 and stays, n =
    // 12800 gives 32768 and is stored as -32768.
    for (int n = 0; n < 20000; ++n)
        characters.exec(QStringLiteral("INSERT INTO chinese (chineseid, nummer, teckenkod, strokeanimation) VALUES (?, ?, ?, ?)"),
                        {n + 1, 0x4E00 + n > 32767 ? 0x4E00 + n - 65536 : 0x4E00 + n, QStringLiteral("&H%1").arg(0x4E00 + n, 4, 16),
                         bigPage()});
    characters.commit();
    const QString word = QStringLiteral("20013:22269:23398:-25534:");
    QImage image(AnimationPage::Width, AnimationPage::Height, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        StrokeOrderPage::Writehtml2(characters, word);
        QFile file(StrokeOrderPage::path());
        file.open(QIODevice::ReadOnly);
        // The written page is tried line by line; read() gives nothing for a line without an
        // animation, and that line is skipped.
        for (const QByteArray &line : file.readAll().split('\n')) {
            const auto data = AnimationPage::read(QString::fromLatin1(line));
            if (!data)
                continue;
            // Lives for one animation only, since an image takes one active painter at a time.
            QPainter painter(&image);
            StrokeAnimation(*data).drawFrame(painter, image.rect(), 0);
        }
    }
}
BENCHMARK(BM_ClickToFirstFrames)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Qt picks its platform while the application object is constructed, so this has to be set
    // first; no display is then needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
