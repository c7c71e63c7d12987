/*
 * Turns the current list into pictures in the capture folder and places such pictures on pages. A
 * run takes the busy flag, lets prepare() empty the folder and read the list, and hands
 * captureAll() a function that fills the capture box for each picture. Printing does not read the
 * list: sheets take the files found in the folder, while cards take the names that follow from the
 * card count and backs flag of their session. Those two must therefore describe the pictures in
 * the folder when cards are printed.
 */
#include "printing/printruns.h"

#include "common/sharedstate.h"
#include "platform/messages.h"
#include "platform/programfolder.h"
#include "printing/capturebox.h"
#include "printing/capturefolder.h"
#include "printing/pictureprinter.h"
#include "printing/printtexts.h"
#include "printing/studylistrows.h"

#include <QFileInfo>

namespace brivola::PrintRuns {

namespace {
// Stays set while the guard of a run lives, so a call made from inside that run, for example out
// of its progress callback, finds it set.
bool g_busy = false;

class BusyGuard {
public:
    // The owner is decided before the body sets the flag. A guard that found it already set owns
    // nothing and leaves it set when it goes, so a refused second run does not end the busy state
    // of the first.
    BusyGuard() : m_owner(!g_busy) { g_busy = true; }
    ~BusyGuard() { if (m_owner) g_busy = false; }
    bool refused() const { return !m_owner; }
private:
    bool m_owner;
};

void tell(const char *text, const QString &a = QString(), const QString &b = QString())
{
    QString message = QString::fromLatin1(text);
    // Both values go in with one arg() call. With two calls, a "%2" inside a path put in first
    // would be replaced by the second value.
    if (message.contains(QStringLiteral("%2")))
        message = message.arg(a, b);
    else if (message.contains(QStringLiteral("%1")))
        message = message.arg(a);
    Messages::show(message);
}

// Deletes the old pictures and reads the list; none (after a message) when either fails.
std::optional<QList<ListRow>> prepare()
{
    QString error;
    // The pictures are deleted before the list is read, so a list that cannot be read leaves no
    // old pictures behind.
    if (!CaptureFolder::deletePictures(&error)) {
        tell(PrintTexts::CaptureFolderNotCleared, CaptureFolder::path(), error);
        return std::nullopt;
    }
    auto rows = readStudyListRows(shared().CurrentList, &error);
    if (!rows)
        tell(PrintTexts::ListNotOpened, shared().CurrentList, error);
    return rows;
}

// Captures every text in the box; stops at the first picture that cannot be saved.
RunResult captureAll(CaptureKind kind, int count, const std::function<void(CaptureBox &, int)> &fill,
                     const RunProgress &progress)
{
    RunResult result;
    CaptureBox box(kind);
    for (int i = 0; i < count; ++i) {
        fill(box, i);
        // Taken before the capture, so that a failure message names the picture the capture
        // started with.
        const QString name = CaptureFolder::pictureName(shared().CaptureNumber);
        QString error;
        if (!box.CaptureToInbox(&error)) {
            tell(PrintTexts::PictureNotSaved, CaptureFolder::filePath(name), error);
            return result;
        }
        ++result.pictures;
        if (progress)
            progress(i + 1, count);
    }
    // Reached only when no capture failed. An empty list gives ok with 0 pictures; a failure at
    // the third picture gives not ok with 2.
    result.ok = true;
    return result;
}

bool refuseWhileBusy(const BusyGuard &guard)
{
    if (guard.refused())
        Messages::show(QString::fromLatin1(PrintTexts::WaitForPrior));
    return guard.refused();
}
} // namespace

bool startWindow(PrintFontKind font, QString *error)
{
    // makeSheetRows() sets no number itself and goes on from the one it finds, so this is where
    // sheet numbering begins; the card runs set 0 themselves.
    shared().CaptureNumber = 1;
    return PrintFont::load(font, error);
}

CardSession &session(CardKind kind)
{
    // Each kind has its own session, returned by reference, so what a caller changes is kept for
    // later calls.
    static CardSession pinyin;
    static CardSession character;
    return kind == CardKind::Pinyin ? pinyin : character;
}

bool busy()
{
    return g_busy;
}

RunResult makeSheetRows(SheetKind kind, const PracticeOptions &options, const RunProgress &progress)
{
    BusyGuard guard;
    if (refuseWhileBusy(guard))
        return {};
    const auto rows = prepare();
    if (!rows)
        return {};
    QVariantList chinese;
    for (const ListRow &row : *rows)
        chinese << row.chinese;
    const QStringList sequence = collectCharacterSequence(chinese);

    // Practice rows without radicals need only the character itself, so no database is opened for
    // them.
    const bool needFacts = kind == SheetKind::Info || options.radical != RadicalForm::None;
    CharacterFactsSource facts;
    QString error;
    // A database that does not open costs only a message: lookup() then gives nothing and the rows
    // are made without facts.
    if (needFacts && !sequence.isEmpty() && !facts.open(&error))
        tell(PrintTexts::CharacterDatabaseMissing, error);
    const QChar glyph = practiceGlyph(options.glyphOption);

    return captureAll(
        CaptureKind::SheetRow, static_cast<int>(sequence.size()),
        [&](CaptureBox &box, int i) {
            const QString &entry = sequence[i];
            const auto known = needFacts ? facts.lookup(entry, kind == SheetKind::Info) : std::nullopt;
            box.setText(kind == SheetKind::Info ? infoRow(entry, known) : practiceRow(entry, glyph, options.radical, known));
            box.setFontSize(PrintFont::current().size);
            box.setBold(PrintFont::current().bold);
        },
        progress);
}

RunResult makeCardFronts(CardKind kind, const RunProgress &progress)
{
    BusyGuard guard;
    if (refuseWhileBusy(guard))
        return {};
    // Cleared ahead of prepare(), so it is off even when the run ends there. makeCardBacks() sets
    // it only after the list has been read.
    session(kind).backs = false;
    shared().CaptureNumber = 0;
    const auto rows = prepare();
    if (!rows)
        return {};
    return captureAll(
        CaptureKind::CardFace, static_cast<int>(rows->size()),
        [&](CaptureBox &box, int i) {
            box.setText(CardFaces::front(kind, rows->at(i)));
            box.setFontSize(CardFaces::fontSize(kind, false, box.fontSize()));
        },
        progress);
}

RunResult makeCardBacks(CardKind kind, const RunProgress &progress)
{
    BusyGuard guard;
    if (refuseWhileBusy(guard))
        return {};
    shared().CaptureNumber = 0;
    const auto rows = prepare();
    if (!rows)
        return {};
    session(kind).backs = true;
    // Gives the list row for each picture in turn. A negative entry is a place without a card: it
    // gets an empty text but is still captured, so the pictures after it keep their numbers.
    const QList<int> order = CardFaces::backRows(static_cast<int>(rows->size()));
    return captureAll(
        CaptureKind::CardFace, static_cast<int>(order.size()),
        [&](CaptureBox &box, int i) {
            box.setText(order[i] < 0 ? QString() : CardFaces::back(kind, rows->at(order[i])));
            box.setFontSize(CardFaces::fontSize(kind, true, box.fontSize()));
        },
        progress);
}

QString blankCardPath()
{
    return ProgramFolder::file(QStringLiteral("0.bmp"));
}

bool hasSheetPictures()
{
    return !CaptureFolder::files().isEmpty();
}

bool hasCardPictures(CardKind kind)
{
    const CardSession &s = session(kind);
    const QStringList folder = CaptureFolder::files();
    // Looks for the names this kind would print, so files in the folder under other names do not
    // count; one match is enough.
    for (const QString &name : CardFaces::printOrder(s.cardCount, s.backs))
        if (folder.contains(name))
            return true;
    return false;
}

namespace {
bool finish(PicturePrinter &printer, int *pages)
{
    const bool ok = printer.end();
    // The page count is handed over even when ending the document failed, and is 1 when no picture
    // was placed.
    if (pages)
        *pages = printer.pages();
    if (!ok)
        tell(PrintTexts::PrintFailed, QStringLiteral("the document could not be finished"));
    return ok;
}
} // namespace

bool printSheets(QPagedPaintDevice *device, int *pages)
{
    PicturePrinter printer;
    if (!printer.begin(device)) {
        tell(PrintTexts::PrintFailed, QStringLiteral("the printer could not be started"));
        return false;
    }
    printer.printSheetRows(CaptureFolder::files());
    return finish(printer, pages);
}

bool printCards(QPagedPaintDevice *device, CardKind kind, int *pages)
{
    CardSession &s = session(kind);
    PicturePrinter printer;
    if (!printer.begin(device)) {
        tell(PrintTexts::PrintFailed, QStringLiteral("the printer could not be started"));
        return false;
    }
    // The order has to be worked out while the flag is still set, or backs would be placed in the
    // order of fronts. The flag is then cleared even if finish() fails, but a device that cannot
    // be started leaves it set.
    printer.printCards(CardFaces::printOrder(s.cardCount, s.backs), blankCardPath());
    s.backs = false;
    return finish(printer, pages);
}

} // namespace brivola::PrintRuns
