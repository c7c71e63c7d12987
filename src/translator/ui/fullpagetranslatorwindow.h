#pragma once
// The full-page translator: the same reading of copied pages as the translator window, in a
// large ordinary window whose strip fills most of it and keeps the page's line breaks. It
// stands above the other windows while it takes in a copied page; "Save entry" adds to the list
// that was current when it opened.

#include "translator/ui/translatorwindowbase.h"

#include <QPointer>

class QMenuBar;

namespace brivola {

class FullPageTranslatorWindow : public TranslatorWindowBase {
    Q_OBJECT
public:
    explicit FullPageTranslatorWindow(QWidget *parent = nullptr);

    // The window shown again when this one closes (the translator window it was opened from);
    // without one, closing shows the main window.
    void setReturnWindow(QWidget *window) { m_returnWindow = window; }

protected:
    bool barNeeded() const override;
    QRect viewArea(bool withBar) const override;
    QRect barArea(bool withBar) const override;
    void afterClose() override;

private:
    int innerHeight() const;

    QMenuBar *m_menu = nullptr;
    QPointer<QWidget> m_returnWindow;
};

} // namespace brivola
