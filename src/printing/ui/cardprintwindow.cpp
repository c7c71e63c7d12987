/*
 * Serves both kinds of cards with one class: the CardKind given at construction selects the texts
 * and design, and later the session and pictures in PrintRuns. The two create buttons start runs
 * through the base window's runWithProgress, while the base calls the overrides here when it
 * prints, counts thumbnails or opens the font window.
 */
#include "printing/ui/cardprintwindow.h"

#include "common/ui/twips.h"
#include "common/ui/windowregistry.h"
#include "printing/printtexts.h"
#include "printing/thumbnails.h"
#include "printing/ui/thumbnailbrowser.h"

#include <QEvent>
#include <QPushButton>

namespace brivola {

namespace {
// The values fill PrintWindow::Design by position, so their order must follow its declaration.
PrintWindow::Design designOf(CardKind kind)
{
    const bool pinyin = kind == CardKind::Pinyin;
    return {pinyin ? "Printpinyin" : "printbildeng",
            PrintTexts::CardCaption,
            pinyin ? PrintTexts::PinyinCardHelp : PrintTexts::CharacterCardHelp,
            PrintFontKind::Card,
            QSize(px(11910), px(6150)),
            QSize(px(4680), px(3120)),
            Thumbnails::CardCanvas,
            twipRect(0, 0, 9690, 6000),
            twipRect(9840, 4440, 1620, 270),
            PrintTexts::CardCountStart,
            PrintTexts::CardFontItem,
            "font"};
}
// Left edge, in twips, of the buttons and the count beside the thumbnail frame, which ends at
// 9690; designOf places the progress bar at the same edge.
constexpr int kColumn = 9840;
} // namespace

CardPrintWindow::CardPrintWindow(CardKind kind, QWidget *parent) : PrintWindow(designOf(kind), parent), m_kind(kind)
{
    QPushButton *fronts = addButton("cmdThumbSize", kind == CardKind::Pinyin ? PrintTexts::CreatePinyinList : PrintTexts::CreateCharacterList,
                                    twipRect(kColumn, 240, 1215, 975));
    QPushButton *backs = addButton("Command1", PrintTexts::CreateTranslationList, twipRect(kColumn, 1320, 1215, 975));
    QPushButton *print = addButton("cmdPrint", PrintTexts::Print, twipRect(kColumn, 4800, 1695, 495));
    setPrintButton(print);
    setCountPlace(twipRect(kColumn, 2400, 1815, 255));
    connect(fronts, &QPushButton::clicked, this, &CardPrintWindow::CreateCardFronts);
    connect(backs, &QPushButton::clicked, this, &CardPrintWindow::CreateCardBacks);
    connect(print, &QPushButton::clicked, this, &PrintWindow::print);
}

void CardPrintWindow::changeEvent(QEvent *event)
{
    // ActivationChange also comes when the window loses activation, hence the second test. The
    // flag sits in the session of the card kind, so the strip is hidden at the first activation of
    // a session and left alone at later ones.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        CardSession &s = PrintRuns::session(m_kind);
        if (!s.activated) {
            s.activated = true;
            browser()->setStripVisible(false);
        }
    }
    PrintWindow::changeEvent(event);
}

void CardPrintWindow::CreateCardFronts()
{
    runWithProgress([&](const RunProgress &progress) { PrintRuns::makeCardFronts(m_kind, progress); });
}

void CardPrintWindow::CreateCardBacks()
{
    runWithProgress([&](const RunProgress &progress) { PrintRuns::makeCardBacks(m_kind, progress); });
}

bool CardPrintWindow::hasPictures() const
{
    return PrintRuns::hasCardPictures(m_kind);
}

bool CardPrintWindow::printOn(QPagedPaintDevice *device)
{
    return PrintRuns::printCards(device, m_kind);
}

void CardPrintWindow::thumbnailsLoaded(int count)
{
    PrintRuns::session(m_kind).cardCount = count;
}

void CardPrintWindow::openFontWindow()
{
    // Both card kinds share this window, which registerPrintingWindows creates for the card font.
    WindowRegistry::show(QStringLiteral("Thumb"));
}

} // namespace brivola
