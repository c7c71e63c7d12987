// Fuzz entry for the clipboard's rich-text reader: any text, read with and without line tokens
// and as plain text, must give items that keep the reader's promises.
#include "common/clipboardtext.h"

#include <cstddef>
#include <cstdint>

namespace {
void check(bool ok)
{
    if (!ok)
        __builtin_trap();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using brivola::ClipboardRtfText;
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    ClipboardRtfText::Options lines;
    lines.lineTokens = true;
    for (const auto &r : {ClipboardRtfText::fromRtf(text), ClipboardRtfText::fromRtf(text, lines)}) {
        check((r.mode == ClipboardRtfText::Mode::NoMarker) == (ClipboardRtfText::findMarker(text) < 0));
        check(r.items.isEmpty() || r.mode != ClipboardRtfText::Mode::NoMarker);
        // Every character comes out of the text after the marker: never more items than units.
        check(r.items.size() <= text.size());
        check(r.text().size() == r.items.size());
    }
    const auto plain = ClipboardRtfText::fromPlainText(text);
    check(plain.items.size() <= text.size());
    for (const auto &item : plain.items)
        check(item.rule == ClipboardRtfText::Rule::LineBreak || item.unit >= 0x20);
    (void)ClipboardRtfText::read(text, text);
    return 0;
}
