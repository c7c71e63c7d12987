#pragma once
// The pile review window "Pile test", opened by a click on a pile bar of the main window.

#include "platform/database.h"
#include "common/pilereviewstarter.h"
#include "study/pilereview.h"
#include "study/ui/studywindow.h"
#include "study/ui/windowspeaker.h"

#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QTextEdit;

namespace brivola {

class PileReviewWindow : public StudyWindow, public PileReviewFrontEnd, public PileReviewStarter {
    Q_OBJECT
public:
    explicit PileReviewWindow(QWidget *parent = nullptr);
    ~PileReviewWindow() override;

    // Shows the window and reviews the rows of `list` whose pile is `pile`.
    void StartTest(const QString &list, int pile) override;

    void showCard(const PileCardView &view) override;
    PileReview *review() const { return m_review.get(); }
    // "View stroke order animation": the stroke-order pop-up for the word of the current card
    // (without a card the pop-up shows the page it had).
    void showStrokeOrder();

protected:
    void load() override;
    void closing() override;

private:
    Database m_db;
    WindowSpeaker m_speaker;
    std::unique_ptr<PileReview> m_review;
    QLineEdit *m_chinese;
    QLineEdit *m_pinyin;
    QTextEdit *m_translation;
    QLabel *m_correct;
    QLabel *m_wrong;
    QCheckBox *m_autoSpeak;
    QCheckBox *m_viewReading;
    QCheckBox *m_viewTranslation;
    QPushButton *m_strokes;
};

} // namespace brivola
