#pragma once
// The candidate characters of a drawing pad: a block of labels, each showing one character and
// keeping its `nummer`; a click on a filled label reports the character. And the player that
// shows a candidate's stored animation through strokes.html.

#include <QLabel>
#include <QPushButton>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QSize>
#include <functional>

namespace brivola {

class Database;
class HtmlView;

class CandidateLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
    // The character's `nummer` as text; empty when the label shows nothing.
    QString tag() const { return m_tag; }
    void setCandidate(char16_t unit);
    void empty();

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *e) override;

private:
    QString m_tag;
};

class CandidateLabels : public QObject {
    Q_OBJECT
public:
    // `count` labels named "Chars(0)".. in rows of `perRow`, label k at origin + (k % perRow,
    // k / perRow) steps of `step`, each of `size` (pixels).
    CandidateLabels(QWidget *parent, int count, int perRow, QPoint origin, QSize step, QSize size, const QFont &font);

    // Empties every label, then fills them from the first on.
    void show(const QList<char16_t> &units);
    void emptyAll();

signals:
    void chosen(char16_t unit);

private:
    QList<CandidateLabel *> m_labels;
};

// A push button with its object name, caption and place.
QPushButton *namedButton(QWidget *parent, const char *name, const char *caption, const QRect &place);

// "Create list": rebuilds the stored stroke codes with a wait cursor, then says "Done!" or why
// it failed.
void runCreateList(Database &characters);

// Wires a drawing pad to its lookup: a press begins a stroke, moves draw and measure it (and
// go to `moved`), the release ends it through `strokeEnded`.
class StrokeLookup;
class WritingPad;
void connectLookupPad(WritingPad *pad, StrokeLookup &lookup, QObject *context, const std::function<void()> &strokeEnded,
                      const std::function<void(QPointF)> &moved = {});

// Writes the stored animation of `unit` as the one line of strokes.html and shows the page in
// `browser` (a character without an animation gives an empty page).
void showStoredAnimation(Database &characters, HtmlView *browser, char16_t unit);

} // namespace brivola
