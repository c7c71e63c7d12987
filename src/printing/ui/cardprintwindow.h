#pragma once
// The two card windows: pinyin cards (pinyin front, translations back) and character cards
// (characters front, pinyin and translations back). Fronts and backs are made in two runs and
// printed two columns by five rows a page, the backs placed so that each lands behind its front
// when the printed sheets are fed again turned over.

#include "printing/printruns.h"
#include "printing/ui/printwindow.h"

namespace brivola {

class CardPrintWindow : public PrintWindow {
    Q_OBJECT
public:
    explicit CardPrintWindow(CardKind kind, QWidget *parent = nullptr);

    CardKind kind() const { return m_kind; }
    // "Create Pinyin list" / "Create Character list".
    void CreateCardFronts();
    // "Create translation list".
    void CreateCardBacks();

protected:
    bool hasPictures() const override;
    bool printOn(QPagedPaintDevice *device) override;
    void thumbnailsLoaded(int count) override;
    void openFontWindow() override;
    void changeEvent(QEvent *event) override;

private:
    CardKind m_kind;
};

} // namespace brivola
