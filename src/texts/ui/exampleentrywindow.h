#pragma once
// The example entry window: the learner adds an example word to a measure word, typing the
// measure word's number into the number box.

#include "texts/ui/lineentrywindow.h"

namespace brivola {

class ExampleEntryWindow : public LineEntryWindow {
    Q_OBJECT
public:
    explicit ExampleEntryWindow(QWidget *parent = nullptr);

    static inline const QString NumberCaption = QStringLiteral("Measure nr.");

protected:
    EntrySaveResult store() override;
    // Opened from the measure-word viewer: closing it goes back there.
    void closeEvent(QCloseEvent *event) override;
};

} // namespace brivola
