#pragma once
// The tip of the day.

#include "shell/tips.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

namespace brivola {

class TipWindow : public QDialog {
    Q_OBJECT
public:
    static constexpr const char *Caption = "Tip of the Day";
    static constexpr const char *Heading = "Did you know...";

    explicit TipWindow(QWidget *parent = nullptr);

    // Help > "Tip of the day": marks the window as opened from the menu, then shows it.
    static void showFromMenu();
    // After the splash: shows the window when "Show Tips at Startup" is on.
    static void showAtStartup();

    void DisplayCurrentTip();
    const Tips &tips() const { return m_tips; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    Tips m_tips;
    QLabel *m_tipText = nullptr;
    QPushButton *m_okButton = nullptr;
    QPushButton *m_nextTipButton = nullptr;
    QCheckBox *m_showAtStartup = nullptr;
};

} // namespace brivola
