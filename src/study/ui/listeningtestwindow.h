/*
 * Declares the window side of the listening quiz: it is both a study window and the front end that
 * ListeningTest calls to display its state.
 */
#pragma once
// The listening test window "Tests" (Listen and choose pinyin).

#include "platform/database.h"
#include "study/listeningtest.h"
#include "study/ui/studywindow.h"
#include "study/ui/windowspeaker.h"

#include <array>
#include <memory>

class QLabel;
class QTextEdit;
class QTimer;

namespace brivola {

class ListeningTestWindow : public StudyWindow, public ListeningFrontEnd {
    Q_OBJECT
public:
    explicit ListeningTestWindow(QWidget *parent = nullptr);
    ~ListeningTestWindow() override;

    void showAnswers(const std::array<QString, 4> &answers) override;
    void showFace(Face face) override;
    void setCounters(const QString &correct, const QString &wrong) override;
    void setTimer(bool on) override;

    ListeningTest *test() const { return m_test.get(); }
    // "Start".
    void start();

protected:
    void load() override;
    void closing() override;

private:
    Database m_db;
    WindowSpeaker m_speaker;
    // Null until load and again after closing, so test() can return null. Declared after m_db and
    // m_speaker, it is destroyed before them.
    std::unique_ptr<ListeningTest> m_test;
    std::array<QTextEdit *, 4> m_boxes{};
    QLabel *m_correct, *m_wrong, *m_face;
    QTimer *m_timer;
};

} // namespace brivola
