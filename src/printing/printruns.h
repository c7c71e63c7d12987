#pragma once
// The runs of the print windows without their windows: making the pictures of sheet rows and
// card faces from the current list, and printing the pictures of the capture folder. Every
// message goes through the message sink; the windows show progress and the thumbnails.

#include "printing/cardfaces.h"
#include "printing/printfont.h"
#include "printing/sheetrows.h"

#include <QString>
#include <functional>

class QPagedPaintDevice;

namespace brivola {

// Told after each picture: (pictures made, pictures to make).
using RunProgress = std::function<void(int, int)>;

struct RunResult {
    bool ok = false;  // every picture was made
    int pictures = 0; // pictures saved by this run
};

// What a card window keeps for the life of the program.
struct CardSession {
    int cardCount = 0;  // pictures taken in by the last thumbnail load
    bool backs = false; // the pictures of the capture folder are card backs
    bool activated = false;
};

enum class SheetKind { Practice, Info };

struct PracticeOptions {
    RadicalForm radical = RadicalForm::None;
    int glyphOption = DefaultPracticeGlyph;
};

namespace PrintRuns {
// A print window's load: the capture number starts at 1 and the window's font becomes the print
// font. False (the values that could be read applied) when the settings cannot be read.
bool startWindow(PrintFontKind font, QString *error = nullptr);

CardSession &session(CardKind kind);
// True while a run makes pictures; a second run asked for meanwhile is refused with a message.
bool busy();

// "Create Character list" of the sheet windows: one row picture per distinct character, numbered
// on from the capture number.
RunResult makeSheetRows(SheetKind kind, const PracticeOptions &options = {}, const RunProgress &progress = {});
// "Create Pinyin list" / "Create Character list" of the card windows: one front per row, from 0.
RunResult makeCardFronts(CardKind kind, const RunProgress &progress = {});
// "Create translation list": the backs in swapped pairs, from 0.
RunResult makeCardBacks(CardKind kind, const RunProgress &progress = {});

// Whether "Print" has anything to place.
bool hasSheetPictures();
bool hasCardPictures(CardKind kind);
// Print the capture folder's pictures on `device`: false with a message when it cannot be
// painted on. Printing cards clears the backs flag.
bool printSheets(QPagedPaintDevice *device, int *pages = nullptr);
bool printCards(QPagedPaintDevice *device, CardKind kind, int *pages = nullptr);
// The blank card that fills the empty cell of an odd set of backs: "0.bmp" of the program folder.
QString blankCardPath();
} // namespace PrintRuns

} // namespace brivola
