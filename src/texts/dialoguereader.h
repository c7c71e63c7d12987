#pragma once
// The rules of the dialogue reader: how a stored line becomes the characters of the grid and the
// text the voice speaks, which speaker a row points at, the row cursor of Next, Beginning and
// Previous, and which grid cells turn red or black as the voice reaches each character.

#include "texts/dialoguestore.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace brivola {

namespace DialogueReaderTexts {
inline const QString LastLine = QStringLiteral("That was the last");
} // namespace DialogueReaderTexts

// What one line shows: the text of each grid cell (at most GridCells) and the spoken text.
struct DialogueLineView {
    static constexpr int GridCells = 85;
    QStringList cells;
    QString spoken;
};

namespace DialogueLines {
// The pieces of `chinese` (split at ":"): an empty piece or one of at most three characters
// stands as it is, a longer one is read as a character code; an unreadable one gives nothing.
// A Null value gives an empty line.
DialogueLineView view(const QVariant &chinese);
// The speaker 1 to 4 a row points at; nothing for any other value (the tails stay as they were).
std::optional<int> speaker(const QVariant &person);
} // namespace DialogueLines

// The row cursor: before the first row (-1), on a row, or past the last (count).
class DialogueCursor {
public:
    explicit DialogueCursor(QList<DialogueRow> rows = {}) : m_rows(std::move(rows)) {}

    int position() const { return m_pos; }
    int count() const { return static_cast<int>(m_rows.size()); }
    const DialogueRow &rowAt(int index) const { return m_rows.at(index); }

    // Next (and the first line at opening): the row under the cursor, then the cursor moves on;
    // nothing when there is no row under it.
    std::optional<int> next();
    // Beginning: the cursor on the first row, then next().
    std::optional<int> beginning();
    // Previous: the cursor moves one back and that row is shown. On the first row it stays there
    // and the first line is shown again; before the first or past the last nothing is shown.
    std::optional<int> previous();

private:
    QList<DialogueRow> m_rows;
    int m_pos = 0;
};

// The colours of the grid cells while the voice speaks.
class SpokenHighlight {
public:
    struct Change {
        int cell;
        bool red;
        bool operator==(const Change &o) const { return cell == o.cell && red == o.red; }
    };
    // The voice reached the word at character position p: cell p red, the one or two before it
    // and the cell reached before black. Positions beyond the grid change nothing and are not
    // remembered.
    QList<Change> wordReached(int p);
    // The voice finished: the last highlighted cell turns black.
    QList<Change> streamEnded() const;
    int last() const { return m_last; }

private:
    int m_last = 0;
};

} // namespace brivola
