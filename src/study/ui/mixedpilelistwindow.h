#pragma once
// The window "Create Pile list": builds the mixed pile list from chosen piles of chosen lists.

#include "platform/database.h"
#include "study/ui/studywindow.h"

#include <array>

class QCalendarWidget;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;

namespace brivola {

class MixedPileListWindow : public StudyWindow {
    Q_OBJECT
public:
    explicit MixedPileListWindow(QWidget *parent = nullptr);

    // "Create List".
    void createList();

protected:
    void load() override;
    void closing() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    Database m_db;
    QListWidget *m_lists;
    std::array<QCheckBox *, 5> m_piles{};
    QCalendarWidget *m_firstCalendar, *m_secondCalendar;
    QLineEdit *m_firstDate, *m_secondDate;
    std::array<QRadioButton *, 3> m_dateOptions{};
    QLabel *m_countLabel;
};

} // namespace brivola
