#pragma once
// The recorder as a pick sees it from a picking window: the glyph is captured here, the rest goes
// to the recorder window when the program has one.

#include "strokes/characterpick.h"

namespace brivola {

class RecorderLink : public RecorderFrontEnd {
public:
    RecorderLink();
    // Shows the capture window with `text`, saves its picture and gives the picture's path.
    static QString capture(const QString &text);
    void characterPicked(std::int16_t number) override;
    QString nickname() override;
    QString claimantId() override;
    QString captureGlyph(const QString &text) override;
    void loadPadPicture(const QString &path) override;
    void enableStartStroke() override;
    void setTranslationLabel(const QString &text) override;
    void setPinyinLabel(const QString &text) override;
    void showRadicalForms(int radical) override;

private:
    RecorderFrontEnd *m_recorder;
};

} // namespace brivola
