// Runs the rich-text reader's fuzz entry over known pages and a bounded number of mutations.
#include "fuzzdriver.h"

#include <QByteArray>
#include <QList>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

namespace {
// 65536 and -32769 lie just outside the unsigned and signed 16-bit ranges. The raw bytes include
// an encoded surrogate, a character needing two UTF-16 units, and \xFF, which UTF-8 never
// contains.
const char *const kTokens[] = {
    "\\", "\\\\", "\\u", "\\u-", "\\u20013", "\\u-26464 ?", " ?", " /", "?", "\\fs24", "\\fs24 ", "\\line", "\\LINE",
    "plain\\fs24\\plain\\fs24\\", "\\uc2\\", "langfenp1033 {", "{", "}", "\\'d6", "\\par", "65536", "-32769",
    "\xE4\xB8\xAD", "\xED\xA0\x80", "\xF0\xA0\x80\x80", "\xFF", "\x00", "\r\n",
};
} // namespace

int main(int argc, char **argv)
{
    const QList<QByteArray> seeds{
        "{\\rtf1\\ansi \\plain\\fs24\\plain\\fs24\\u20013 ?\\u25991 ?\\par}",
        "{\\rtf1\\uc2\\u20013\\'d6\\'d0\\u25991\\'ce\\'c4\\line\\u-26464\\'a1\\'a1}",
        "{\\lang1033\\langfenp1033 {\\u21271\\u20140\\fs24 Hello world  \\par}",
        "plain\\fs24\\plain\\fs24\\u12290 .\\u20013?\\fs24\\u-1 /",
        "\xE6\x88\x91\xE4\xBB\xAC\xE6\x98\x8E\xE5\xA4\xA9\r\nplain text",
        QByteArray(),
    };
    return brivola::test::runFuzzDriver(argc, argv, LLVMFuzzerTestOneInput, seeds, kTokens, "pages");
}
