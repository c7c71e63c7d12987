// Fuzz entry for the animation-page reader: any stored or downloaded page text must be taken
// without crashing, and whatever reads as strokes must write back to the same strokes.
#include "strokes/strokeanimation.h"
#include "strokes/strokedata.h"

#include <QString>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace brivola;
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));

    if (const auto strokes = StrokeData::parse(text)) {
        const auto again = StrokeData::parse(strokes->toText());
        if (!again || *again != *strokes)
            __builtin_trap();
        // Wrapped in a page, the same strokes come back out, unless no character holds them.
        const auto page = AnimationPage::read(AnimationPage::build(text));
        if (strokes->damage().isEmpty() ? !page || *page != *strokes : page.has_value())
            __builtin_trap();
    }
    if (const auto strokes = AnimationPage::read(text)) {
        for (const Stroke &s : strokes->strokes)
            for (const QPoint &p : s.points)
                if (p.x() < 0 || p.y() < 0)
                    __builtin_trap();
    }
    (void)AnimationPage::strokeDataText(text);
    // A page that may be shared has strokes to play.
    if (AnimationPage::fault(text).isEmpty()) {
        const auto strokes = AnimationPage::read(text);
        if (!strokes || strokes->pointCount() == 0)
            __builtin_trap();
    }
    // Pages for either player, and the second player's page made from stored text.
    (void)readPlayablePage(text);
    (void)readPlayablePage(SecondPlayerPage::build(text));
    return 0;
}
