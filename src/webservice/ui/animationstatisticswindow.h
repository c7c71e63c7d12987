#pragma once
// "Stroke animation statistics": how many characters have a recorded stroke animation on the
// web service, and who recorded them.

#include "platform/http.h"

#include <QMainWindow>

class QLabel;
class QListWidget;
class QPushButton;

namespace brivola {

class AnimationStatisticsWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit AnimationStatisticsWindow(QWidget *parent = nullptr, HttpTransport &transport = HttpTransport::instance());

private:
    QListWidget *m_statistics = nullptr;
    QPushButton *m_connectButton = nullptr;
    QLabel *m_explanation = nullptr;

public:
    void showStatistics();

private:
    HttpTransport &m_transport;
};

} // namespace brivola
