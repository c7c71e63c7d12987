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

    // The measure word the examples are for: its number fills the number box now and after
    // every save (without it the box starts at "1").
    void setMeasureWord(qint64 id);

signals:
    void exampleSaved();

protected:
    Stored store() override;
    void afterSave(bool stored) override;
    // Opened from the measure-word viewer: closing it goes back there.
    void closeEvent(QCloseEvent *event) override;
};

} // namespace brivola
