#pragma once
// The window both writing tests share: "Write Pinyin" and "Write Chinese" differ in the prompt,
// the answer box and a few controls (see WriteMode).

#include "platform/database.h"
#include "study/ui/studywindow.h"
#include "study/writingtest.h"

class QLabel;
class QLineEdit;
class QRadioButton;

namespace brivola {

class PinyinInputBinder;

class WritingTestWindow : public StudyWindow, public WritingTestFrontEnd {
    Q_OBJECT
public:
    WritingTestWindow(WriteMode mode, const QString &objectName, const QString &title, const QString &helpFile,
                      QWidget *parent = nullptr);

    void showTest(const WriteTestView &view) override;
    void focusEntry() override;
    WritingTest &test() { return m_test; }

protected:
    void load() override;
    void closing() override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    WriteMode m_mode;
    QString m_title;
    Database m_db;
    WritingTest m_test;
    QLineEdit *m_prompt, *m_answer, *m_right, *m_entry, *m_correctCount, *m_wrongCount;
    QLabel *m_candidates = nullptr;
    PinyinInputBinder *m_input = nullptr; // Write Chinese: the pinyin input method
    QRadioButton *m_randomized, *m_normal;
    QRadioButton *m_simplified = nullptr, *m_traditional = nullptr;
    bool m_showing = false;
};

} // namespace brivola
