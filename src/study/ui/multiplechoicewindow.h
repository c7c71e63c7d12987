/*
 * Declares the window side of the multiple-choice quiz: a study window that also implements the
 * front end through which MultipleChoiceTest shows questions, results and counters.
 */
#pragma once
// The multiple-choice test window "Tests".

#include "platform/database.h"
#include "study/multiplechoice.h"
#include "study/ui/studywindow.h"
#include "study/ui/windowspeaker.h"

#include <array>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTextEdit;
class QTimer;

namespace brivola {

class MultipleChoiceWindow : public StudyWindow, public MultipleChoiceFrontEnd {
    Q_OBJECT
public:
    explicit MultipleChoiceWindow(QWidget *parent = nullptr);
    ~MultipleChoiceWindow() override;

    void showQuestion(const QString &text) override;
    void showAnswers(const QStringList &answers) override;
    void showSolution(int box, const QString &text, int pointSize) override;
    void setAnswerSize(int pointSize) override;
    void showFace(Face face) override;
    void setCounters(const QString &correct, const QString &wrong) override;
    void armAdvance(bool on, int milliseconds) override;

    MultipleChoiceTest *test() const { return m_test.get(); }
    // "Start".
    void start();

protected:
    void load() override;
    void closing() override;

private:
    void applySettings();

    Database m_db;
    WindowSpeaker m_speaker;
    // Null before load and after closing, so callers of test() must allow for null. It is declared
    // after m_db and m_speaker and therefore destroyed before them.
    std::unique_ptr<MultipleChoiceTest> m_test;
    QLineEdit *m_interval;
    QCheckBox *m_updatePiles;
    std::array<QCheckBox *, 6> m_piles{};
    // The positions in this array and the next are cast to QuestionKind and AnswerColumn, so their
    // order must match those enums.
    std::array<QRadioButton *, 4> m_questionKinds{};
    std::array<QRadioButton *, 3> m_answerColumns{};
    std::array<QTextEdit *, 4> m_boxes{};
    QLineEdit *m_questionBox;
    QLabel *m_correct, *m_wrong, *m_face;
    QTimer *m_timer;
};

} // namespace brivola
