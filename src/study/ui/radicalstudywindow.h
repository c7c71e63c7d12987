#pragma once
// The radical study window "Study Radicals": the radicals one at a time with "Previous" and
// "Next", each with its variant forms, reading, meaning, number, stroke count and examples.

#include "platform/database.h"
#include "study/radicalstudy.h"
#include "study/ui/studywindow.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;

namespace brivola {

class RadicalStudyWindow : public StudyWindow {
    Q_OBJECT
public:
    explicit RadicalStudyWindow(QWidget *parent = nullptr);

    void previous();
    void next();

    const RadicalStudy &study() const { return m_study; }

protected:
    void load() override;
    void closing() override;

private:
    void ShowRadical();

    Database m_words;
    Database m_characters;
    RadicalStudy m_study;
    QLineEdit *m_radical;
    QLineEdit *m_altForms[3];
    QLineEdit *m_pinyin;
    QLineEdit *m_translation;
    QLineEdit *m_number;
    QLineEdit *m_strokes;
    QTextEdit *m_examples;
    QPushButton *m_previous;
    QPushButton *m_next;
    QLabel *m_status;
};

} // namespace brivola
