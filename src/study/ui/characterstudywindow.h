#pragma once
// The character study window "Study characters": one card per character of the current list,
// with its stroke animation page, readings, meanings and radical; "Next" in list or random order,
// "View compounds" opens the compounds viewer, "Listen" speaks the character, and the "Stroke
// order" link opens the stroke-order pop-up for it.

#include "platform/database.h"
#include "study/characterstudy.h"
#include "study/ui/studywindow.h"
#include "study/ui/windowspeaker.h"

#include <memory>

class QLabel;
class QLineEdit;
class QRadioButton;
class QTextEdit;

namespace brivola {

class HtmlView;
class HyperLink;

class CharacterStudyWindow : public StudyWindow, public CharacterStudyFrontEnd {
    Q_OBJECT
public:
    explicit CharacterStudyWindow(QWidget *parent = nullptr);
    ~CharacterStudyWindow() override;

    void showCard(const CharacterCard &card, const QString &pagePath) override;
    void showStatus(const QString &text) override;

    void next();
    void viewCompounds();
    void listen();
    void showStrokeOrder();

    CharacterStudy *study() const { return m_study.get(); }

protected:
    void load() override;
    void closing() override;

private:
    void clearCard();

    Database m_list;
    Database m_characters;
    Database m_radicals;
    WindowSpeaker m_speaker;
    std::unique_ptr<CharacterStudy> m_study;
    HtmlView *m_browser;
    HyperLink *m_strokeLink;
    QLineEdit *m_chinese;
    QLineEdit *m_pinyin;
    QTextEdit *m_translation;
    QLineEdit *m_radical[3];
    QLineEdit *m_radicalMeaning;
    QLineEdit *m_radicalNumber;
    QLineEdit *m_strokes;
    QLineEdit *m_additionalStrokes;
    QRadioButton *m_normalOrder;
    QRadioButton *m_randomOrder;
    QLabel *m_status;
};

} // namespace brivola
