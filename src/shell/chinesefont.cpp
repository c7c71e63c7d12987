/*
 * Passes a chosen font from the shared state to the settings row and then to the main window,
 * whose absence still counts as success.
 */
#include "shell/chinesefont.h"

#include "common/settingsdatabase.h"
#include "common/sharedstate.h"

namespace brivola::ChineseFont {

bool apply(const QString &fontName)
{
    shared().ChineseDisplayFont = fontName;
    if (!SettingsDatabase::update({{QString::fromLatin1(SettingsColumn), fontName}}))
        return false;
    if (auto *main = MainWindowHooks::instance())
        main->ChineseFontChanged(fontName);
    return true;
}

} // namespace brivola::ChineseFont
