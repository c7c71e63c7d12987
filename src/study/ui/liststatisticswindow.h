#pragma once
// The window "Statistics": counts over the study lists.

#include "platform/database.h"
#include "study/ui/studywindow.h"

class QListWidget;

namespace brivola {

class ListStatisticsWindow : public StudyWindow {
    Q_OBJECT
public:
    explicit ListStatisticsWindow(QWidget *parent = nullptr);

    // "Calculate": counts over the selected lists (all study lists when none is selected).
    void calculate();

protected:
    void load() override;
    void closing() override;

private:
    void CalculateStats();

    Database m_db;
    QListWidget *m_lists;
    QListWidget *m_stats;
    QStringList m_selection;
};

} // namespace brivola
