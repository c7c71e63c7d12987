#pragma once
// The dialogue entry window: the learner writes a dialogue into the current dialogue list one
// line at a time, with the number of the person who speaks it.

#include "input/ui/entrywindowbase.h"

namespace brivola {

class DialogueEntryWindow : public EntryWindowBase {
    Q_OBJECT
public:
    explicit DialogueEntryWindow(QWidget *parent = nullptr);

    // Loads a line of the current list for editing; the next save replaces it.
    void EditRow(qint64 rowId);

    static inline const QString CaptionPrefix = QStringLiteral(" Your list = ");

protected:
    Stored store() override;
    void showEvent(QShowEvent *event) override;
};

} // namespace brivola
