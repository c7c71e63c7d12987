#pragma once
// Finding characters by stroke codes, and rebuilding the stored codes from the animations.
//
// The pad state that the calligraphy window and the drawing lookup share (StrokeWriting): the
// strokes drawn so far with their points and the code each added to the pattern. StrokeLookup
// puts it together with the character database and the candidate rules of a window.

#include "strokes/strokecode.h"

#include <QList>
#include <QPointF>
#include <QString>
#include <optional>

namespace brivola {

class Database;

// The `nummer`s (as code units) of the characters whose `strokeorder` begins with `pattern`,
// shortest `strokeorder` first, ties in table order; at most `limit` rows, or with `withTies`
// also the rows whose code is as long as the last one of the limit. `animationRequired` keeps
// only characters with a stored animation that holds strokes. A pattern of anything but kind
// digits, "n" and ";" matches nothing; an empty pattern matches every character with a code.
QList<char16_t> FindCandidates(Database &characters, const QString &pattern, int limit, bool animationRequired,
                               bool withTies = false);

struct StrokeOrderRebuild {
    bool ok = false;
    int updated = 0; // rows whose strokeorder was written
    QString error;
};
// Rewrites `strokeorder` of every character with a stored animation from the kinds of its
// strokes (DeriveStrokeCode); an animation that yields no code leaves the row as it was. All
// rows change in one transaction, or none.
StrokeOrderRebuild RebuildStrokeOrders(Database &characters);
inline constexpr const char *RebuildDoneText = "Done!";
// %1: what went wrong
inline constexpr const char *RebuildFailedText = "The stroke codes could not be rebuilt: %1";

// The strokes on a pad and the pattern of their codes.
class StrokeWriting {
public:
    explicit StrokeWriting(StrokeRules rules) : m_rules(rules) {}

    void press(QPointF point);
    void move(QPointF point); // ignored unless a stroke is being drawn
    // Ends the stroke: classifies it and appends its code (possibly empty) to the pattern.
    // Returns the code; nothing when no stroke was being drawn.
    std::optional<QString> release();
    bool drawing() const { return m_drawing; }

    // Takes back the last stroke and its code; returns its points (to erase it), nothing when
    // there is no stroke.
    std::optional<QList<QPointF>> undo();
    // Forgets every stroke and empties the pattern (the pad has been cleared).
    void clear();

    const QString &pattern() const { return m_pattern; }
    const QList<QList<QPointF>> &paths() const { return m_paths; }
    const StrokeMeasure &measure() const { return m_measure; }

private:
    StrokeRules m_rules;
    StrokeMeasure m_measure;
    bool m_drawing = false;
    QString m_pattern;
    QList<QList<QPointF>> m_paths;
    QList<QString> m_parts;
};

// A pad with its candidate lookup.
class StrokeLookup {
public:
    struct Rules {
        StrokeRules strokes;
        int labels;          // candidate places of the window
        int rowsAfterStroke; // asked for after a stroke (animation required)
        bool tiesAfterStroke;
        int rowsAfterUndo;   // asked for after an undo (any character with a code)
    };
    static constexpr Rules Calligraphy{StrokeRules::Calligraphy, 28, 27, false, 52};
    static constexpr Rules DrawingLookup{StrokeRules::DrawingLookup, 26, 25, true, 52};

    StrokeLookup(Database &characters, const Rules &rules) : m_characters(characters), m_rules(rules), m_writing(rules.strokes) {}

    StrokeWriting &writing() { return m_writing; }
    const Rules &rules() const { return m_rules; }

    // The stroke ends; the candidates for the pattern (at most `labels`); nothing when no
    // stroke was being drawn.
    std::optional<QList<char16_t>> release();
    // Takes back the last stroke; `erased` receives its points. The new candidates, or nothing
    // when the labels keep what they show (no stroke, or the pattern is now empty).
    std::optional<QList<char16_t>> undo(QList<QPointF> *erased);

private:
    QList<char16_t> shown(QList<char16_t> rows) const;

    Database &m_characters;
    Rules m_rules;
    StrokeWriting m_writing;
};

} // namespace brivola
