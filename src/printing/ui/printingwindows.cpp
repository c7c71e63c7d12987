/*
 * Ties window names to functions that each create a new window without a parent when called.
 * Callers open windows by these exact names, as CardPrintWindow does with "Thumb", and the
 * constructor argument selects the variant where two names share a class.
 */
#include "printing/ui/printingwindows.h"

#include "common/ui/windowregistry.h"
#include "printing/ui/cardprintwindow.h"
#include "printing/ui/printfontwindow.h"
#include "printing/ui/sheetprintwindow.h"

namespace brivola {

void registerPrintingWindows()
{
    WindowRegistry::add(QStringLiteral("print"), [] { return new CardPrintWindow(CardKind::Character); });
    WindowRegistry::add(QStringLiteral("printpinyincards"), [] { return new CardPrintWindow(CardKind::Pinyin); });
    WindowRegistry::add(QStringLiteral("writesheet"), [] { return new SheetPrintWindow(SheetKind::Practice); });
    WindowRegistry::add(QStringLiteral("tradsimpsheet"), [] { return new SheetPrintWindow(SheetKind::Info); });
    WindowRegistry::add(QStringLiteral("Thumb"), [] { return new PrintFontWindow(true); });
    WindowRegistry::add(QStringLiteral("Thumb2"), [] { return new PrintFontWindow(false); });
}

} // namespace brivola
