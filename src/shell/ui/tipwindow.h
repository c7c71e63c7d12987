#pragma once
// frmTip: the tip of the day.

#include "shell/tips.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

namespace brivola {

class frmTip : public QDialog {
    Q_OBJECT
public:
    static constexpr const char *Caption = "Tip of the Day";
    static constexpr const char *Heading = "Did you know...";

    explicit frmTip(QWidget *parent = nullptr);

    // Help > "Tip of the day": marks the window as opened from the menu, then shows it.
    static void showFromMenu();
    // After the splash: shows the window when "Show Tips at Startup" is on.
    static void showAtStartup();

    void DisplayCurrentTip();
    const Tips &tips() const { return m_tips; }

    QLabel *lblTipText = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdNextTip = nullptr;
    QCheckBox *chkLoadTipsAtStartup = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    Tips m_tips;
};

} // namespace brivola
