#pragma once
// The two sheet windows: the practice-pages window (each distinct character of the current list
// followed by empty practice cells, optionally with its radical) and the info-pages window (each
// character with its radicals, traditional form and meanings). Rows are made as pictures,
// browsed as thumbnails and printed thirteen to a page.

#include "printing/printruns.h"
#include "printing/ui/printwindow.h"

#include <QList>

class QCheckBox;
class QRadioButton;

namespace brivola {

class SheetPrintWindow : public PrintWindow {
    Q_OBJECT
public:
    explicit SheetPrintWindow(SheetKind kind, QWidget *parent = nullptr);

    SheetKind kind() const { return m_kind; }
    // "Create Character list".
    void createRows();
    // The practice window's choices (none in the info window).
    PracticeOptions practiceOptions() const;

protected:
    bool hasPictures() const override;
    bool printOn(QPagedPaintDevice *device) override;
    void openFontWindow() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    SheetKind m_kind;
    QCheckBox *m_simplified = nullptr;
    QCheckBox *m_traditional = nullptr;
    QList<QRadioButton *> m_glyphOptions;
};

} // namespace brivola
