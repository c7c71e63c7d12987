#pragma once
// The dialogue entry window: the learner writes a dialogue into the current dialogue list one
// line at a time, with the number of the person who speaks it.

#include "texts/ui/lineentrywindow.h"

namespace brivola {

class DialogueEntryWindow : public LineEntryWindow {
    Q_OBJECT
public:
    explicit DialogueEntryWindow(QWidget *parent = nullptr);

    // Loads a line of the current list for editing; the next save replaces it.
    void EditRow(qint64 rowId);
    bool editingRow() const { return m_editedRowId.has_value(); }

    static inline const QString CaptionPrefix = QStringLiteral(" Your list = ");

protected:
    EntrySaveResult store() override;
    void showEvent(QShowEvent *event) override;

private:
    std::optional<qint64> m_editedRowId;
};

} // namespace brivola
