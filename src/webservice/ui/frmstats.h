#pragma once
// "Stroke animation statistics": how many characters have a recorded stroke animation on the
// web service, and who recorded them.

#include "platform/http.h"

#include <QMainWindow>

class QLabel;
class QListWidget;
class QPushButton;

namespace brivola {

class FrmStats : public QMainWindow {
    Q_OBJECT
public:
    explicit FrmStats(QWidget *parent = nullptr, HttpTransport &transport = HttpTransport::instance());

    QListWidget *list2 = nullptr;
    QPushButton *Command4 = nullptr;
    QLabel *Label3 = nullptr;

    void Command4_Click();

private:
    HttpTransport &m_transport;
};

} // namespace brivola
