#pragma once
// The stroke workbench "FrmDraw2": a tracing pad that shows the strokes of the current list's
// characters one at a time for the learner to trace over, a drawing pad that finds characters by
// the strokes drawn on it, previews of a growing animation, and "Create list", which rebuilds the
// stored stroke codes. It opens from the calligraphy window's "Find by drawing".

#include "platform/database.h"
#include "strokes/strokelookup.h"
#include "strokes/stroketracing.h"

#include <QMainWindow>

class QLineEdit;

namespace brivola {

class CandidateLabels;
class HtmlView;
class WritingPad;

class StrokeWorkbenchWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit StrokeWorkbenchWindow(QWidget *parent = nullptr);

    // Tracing: the current row's character, the next stroke, the next row (traced or not).
    void traceCurrentRow();
    void nextTracedStroke();
    void nextRowTraced();
    void nextRowCleared();
    // Previews: the first stroke of the chosen (or the sample) character, one stroke more, the
    // whole sample animation as stored, the sample played by the second player.
    void previewStart();
    void previewNext();
    void previewFull();
    void previewSecondPlayer();
    // The drawing pad: the stroke ends; undo; start a new pattern.
    void Extract_strokes();
    void clearStroke();
    void clearAll();
    void createList();

    StrokeLookup &lookup() { return m_lookup; }
    StrokeTracing &tracing() { return m_tracing; }
    char16_t chosen() const { return m_chosen; }

private:
    void showPage(const QString &page);
    void showPosition(QPointF at);

    Database m_words;
    Database m_characters;
    StrokeLookup m_lookup;
    StrokeTracing m_tracing;
    QList<Stroke> m_previewStrokes;
    int m_previewCount = 0;
    char16_t m_chosen = 0;
    QLineEdit *m_position = nullptr;
    WritingPad *m_tracePad = nullptr;
    WritingPad *m_drawPad = nullptr;
    CandidateLabels *m_candidates = nullptr;
    HtmlView *m_browser = nullptr;
};

} // namespace brivola
