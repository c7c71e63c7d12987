// The lookup after each stroke on the calligraphy pad: the characters whose stroke codes begin
// with the strokes drawn so far, over a character database the size of the shipped one (9,565
// characters with animations among 28,000). The goal is under 20 ms at every stroke count.

#include "common/referencedatabases.h"
#include "platform/database.h"
#include "strokes/strokedata.h"
#include "strokes/strokelookup.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace brivola;

namespace {

struct LookupData {
    QTemporaryDir home;
    Database characters;
    QStringList codes; // of the characters with an animation
};

// Stroke kinds roughly as often as in common characters.
QString randomStroke(QRandomGenerator &random, QString &code)
{
    static const char *const kinds[] = {"1", "1", "1", "3", "3", "4", "4", "2", "2", "8", "1N", "6"};
    const QString kind = QString::fromLatin1(kinds[random.bounded(12)]);
    QString text = QStringLiteral("#") + kind.left(1) + (kind.size() > 1 ? QStringLiteral("N") : QStringLiteral("P")) + QStringLiteral("O:");
    for (int p = 0; p < 5; ++p)
        text += QStringLiteral("%1,%2;").arg(random.bounded(290)).arg(random.bounded(290));
    if (kind.size() > 1)
        text += QStringLiteral("#3PO:10,10;20,200;");
    code += DeriveStrokeCode(text);
    return text;
}

LookupData &data()
{
    static LookupData d;
    static const bool built = [] {
        qputenv("BRIVOLA_HOME", d.home.path().toLocal8Bit());
        d.characters.open(ReferenceDatabases::path(ReferenceDatabases::Kind::Characters), true);
        ReferenceDatabases::createSchema(d.characters, ReferenceDatabases::Kind::Characters);
        QRandomGenerator random(23);
        d.characters.begin();
        for (int n = 0; n < 28000; ++n) {
            QVariant page, code;
            if (n % 3 == 0 && d.codes.size() < 9565) {
                QString strokes, c;
                const int count = 1 + random.bounded(20);
                for (int s = 0; s < count; ++s)
                    strokes += randomStroke(random, c);
                page = AnimationPage::build(strokes);
                code = c;
                d.codes.append(c);
            }
            const int unit = 0x4E00 + n;
            d.characters.exec(QStringLiteral("INSERT INTO chinese (chineseid, nummer, teckenkod, strokeorder, strokeanimation) "
                                             "VALUES (?, ?, ?, ?, ?)"),
                              {n + 1, unit > 32767 ? unit - 65536 : unit, QStringLiteral("&H%1").arg(unit, 4, 16), code, page});
        }
        d.characters.commit();
        d.characters.exec(QStringLiteral("ANALYZE"));
        return true;
    }();
    (void)built;
    return d;
}

// The pattern of the first `strokes` strokes of a character with at least that many.
QString patternOf(const QString &code, int strokes)
{
    int at = 0;
    for (int s = 0; s < strokes && at < code.size(); ++s)
        at = code.indexOf(u';', at) + 1;
    return code.left(at);
}

void BM_FindCandidates(benchmark::State &state)
{
    LookupData &d = data();
    const int strokes = static_cast<int>(state.range(0));
    QStringList patterns;
    for (const QString &code : d.codes)
        if (code.count(u';') >= strokes)
            patterns.append(patternOf(code, strokes));
    qsizetype i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(FindCandidates(d.characters, patterns.at(i++ % patterns.size()), 27, true));
    }
}
BENCHMARK(BM_FindCandidates)->Arg(1)->Arg(5)->Arg(10)->Unit(benchmark::kMillisecond);

// The worst single stroke: the most common first stroke, which matches a third of the characters.
void BM_FindCandidatesCommonFirstStroke(benchmark::State &state)
{
    LookupData &d = data();
    for (auto _ : state)
        benchmark::DoNotOptimize(FindCandidates(d.characters, QStringLiteral("1;"), 27, true));
}
BENCHMARK(BM_FindCandidatesCommonFirstStroke)->Unit(benchmark::kMillisecond);

} // namespace
