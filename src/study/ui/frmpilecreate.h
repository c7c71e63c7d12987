/*
 * Declares a study window that keeps its own database handle and the Qt inputs for lists, piles
 * and dates. The accessors return the live widgets, so other code can set up a choice, call
 * createList and then look at the count label.
 */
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

class FrmPileCreate : public StudyWindow {
    Q_OBJECT
public:
    explicit FrmPileCreate(QWidget *parent = nullptr);

    QListWidget *lists() const { return m_lists; }
    // The index goes straight into a five-element array, so it must be 0 to 4.
    QCheckBox *pileBox(int pile) const { return m_piles[pile]; }
    QLineEdit *firstDate() const { return m_text1; }
    QLineEdit *secondDate() const { return m_text2; }
    QRadioButton *dateOption(int i) const { return m_options[i]; }
    QLabel *countLabel() const { return m_count; }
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
    QCalendarWidget *m_calendar1, *m_calendar2;
    QLineEdit *m_text1, *m_text2;
    std::array<QRadioButton *, 3> m_options{};
    QLabel *m_count;
};

} // namespace brivola
