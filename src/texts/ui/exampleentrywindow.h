#pragma once
// The example entry window: the learner adds an example word to a measure word, typing the
// measure word's number into the number box.

#include "input/ui/entrywindowbase.h"

namespace brivola {

class ExampleEntryWindow : public EntryWindowBase {
    Q_OBJECT
public:
    explicit ExampleEntryWindow(QWidget *parent = nullptr);

    static inline const QString NumberCaption = QStringLiteral("Measure nr.");

protected:
    Stored store() override;
    // Opened from the measure-word viewer: closing it goes back there.
    void closeEvent(QCloseEvent *event) override;
};

} // namespace brivola
