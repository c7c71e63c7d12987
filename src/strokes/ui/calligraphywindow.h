#pragma once
// The calligraphy window "FrmDraw": the learner picks piles of the current study list, presses
// "Start" and writes each character named in the target box on the pad; after every stroke the
// characters whose stroke codes begin with the strokes written so far are offered, and a click on
// one plays its animation. The learner judges the drawing; the window does not.

#include "platform/database.h"
#include "strokes/calligraphytargets.h"
#include "strokes/strokelookup.h"

#include <QList>
#include <QMainWindow>
#include <QPointer>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace brivola {

class CandidateLabels;
class HtmlView;
class WritingPad;

class CalligraphyWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit CalligraphyWindow(QWidget *parent = nullptr);

    // "Start", "Next", "Clear Last Stroke", "Clear All strokes", "Create list".
    void startPractice();
    void nextTarget();
    void clearLastStroke();
    void clearAllStrokes();
    void createList();
    // The pile boxes: "All" sets the others to its own state.
    void pileClicked(int index);
    // The stroke ends: classifies it and lists the candidates.
    void Extract_strokes();

    StrokeLookup &lookup() { return m_lookup; }
    const CalligraphyTargets &targets() const { return m_targets; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void resetPad();

    Database m_words;
    Database m_characters;
    StrokeLookup m_lookup;
    CalligraphyTargets m_targets;
    QLineEdit *m_target = nullptr;
    WritingPad *m_pad = nullptr;
    CandidateLabels *m_candidates = nullptr;
    HtmlView *m_browser = nullptr;
    QList<QCheckBox *> m_piles;
    QPointer<QWidget> m_workbench; // the stroke workbench opened by "Find by drawing"
};

} // namespace brivola
