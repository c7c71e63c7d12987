#pragma once
// The auto translator: a small tool window on top of every other window. Text copied in any
// program becomes its strip of characters, read word by word with pinyin, translations and
// speech; "Save entry" adds the marked word to List1. Closing it brings the main window back.

#include "translator/ui/translatorwindowbase.h"

class QPushButton;

namespace brivola {

class TranslatorWindow : public TranslatorWindowBase {
    Q_OBJECT
public:
    explicit TranslatorWindow(QWidget *parent = nullptr);

    // Opens the full-page window in place of this one.
    void showFullPage();

protected:
    bool barNeeded() const override;
    QRect viewArea(bool withBar) const override;
    QRect barArea(bool withBar) const override;
    void afterClose() override;

private:
    QPushButton *m_help = nullptr;
    QPushButton *m_return = nullptr;
    LinkLabel *m_fullPage = nullptr;
};

void registerTranslatorWindows();

} // namespace brivola
