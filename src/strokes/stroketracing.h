#pragma once
// The tracing pad of the stroke workbench: the characters of the current study list one after
// another, the strokes of each character's stored animation shown one at a time as blue filled
// outlines over which the learner traces; and the preview pages of a growing animation.

#include "strokes/strokedata.h"

#include <QImage>
#include <QList>
#include <QString>
#include <optional>

namespace brivola {

class Database;

class StrokeTracing {
public:
    // The character whose animation the previews show when no candidate was chosen (学).
    static constexpr char16_t SampleCharacter = 0x5B66;
    // Stored coordinates are divided by this to give pad pixels.
    static constexpr double PadScale = 1.3;

    // The rows of the study list, in table order: each row's first character.
    void setRows(const QList<char16_t> &firstCharacters);
    static QList<char16_t> readRows(Database &words, const QString &list);

    // The list cursor: the row being traced, nothing before the first or after the last row.
    std::optional<char16_t> currentRow() const;
    bool nextRow(); // false, and no move, at the last row

    // Loads the strokes of `character` from the character database and makes the first one
    // current; false (with no strokes) when the character has no stored animation.
    bool load(Database &characters, char16_t character);
    const QList<Stroke> &strokes() const { return m_strokes; }
    // The stroke shown: 0 before any, 1 to count for a stroke, beyond count after the last.
    int index() const { return m_index; }
    const Stroke *currentStroke() const;
    // One stroke on: the new current stroke, nothing after the last.
    const Stroke *nextStroke();

    // Adds a stroke's filled outline to the pad, keeping what it shows: the outline is drawn in
    // black and the area it encloses filled blue; the background joined to the pad's corner
    // stays white, and lines already on the pad bound the fills.
    static void drawTracedStroke(QImage &pad, const Stroke &stroke);

    // Preview pages (AnimationPage texts) of a growing animation: the first `count` strokes.
    static QString growingPage(const QList<Stroke> &strokes, int count);

private:
    QList<char16_t> m_rows;
    int m_row = 0;
    QList<Stroke> m_strokes;
    int m_index = 0;
};

} // namespace brivola
