// Runs the animation-page reader's fuzz entry through the shared bounded driver, seeded with a
// stored page and stroke texts, mutated with the characters the stroke grammar is made of.
//   strokes_page_fuzz [--iterations N] [--seconds S] [--seed N] [files...]
#include "fuzzdriver.h"
#include "strokes/strokedata.h"

#include <iterator>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

namespace {

const char *const kTokens[] = {
    "#", ":", ";", ",", "'", "1", "2", "3", "4", "6", "8", "P", "N", "R", "O", "9999", "10000", "-1", " ", "\r\n",
    "'</applet>", "VALUE ='", "<param NAME ='StrokeData' ", "\xE4\xB8\xAD", "\xFF", "\x00",
};

} // namespace

int main(int argc, char **argv)
{
    using namespace brivola;
    const QList<QByteArray> seeds = {
        AnimationPage::build(QStringLiteral("#1PR:40,60;120,58;200,60;#3PO:120,20;120,250;")).toUtf8(),
        AnimationPage::build(QString()).toUtf8(),
        QByteArray("#6NO:#8NR:0,0;#2PO:291,291;"),
        QByteArray(),
    };
    return test::runFuzzDriver(argc, argv, LLVMFuzzerTestOneInput, seeds, kTokens, "pages");
}
