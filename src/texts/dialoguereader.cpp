/*
 * Turns stored dialogue lines into grid cells and spoken text, steps through the lines, and tells
 * which cells change colour as the voice advances. The cursor's position is the line next() will
 * give, so it stands one past the line given last. The highlight remembers the last cell reached,
 * so calls must follow the order of speech.
 */
#include "texts/dialoguereader.h"

#include "common/charcodelist.h"

namespace brivola {

namespace DialogueLines {

DialogueLineView view(const QVariant &chinese)
{
    DialogueLineView v;
    if (!chinese.isValid() || chinese.isNull())
        return v;
    const QStringList pieces = chinese.toString().split(QLatin1Char(':'));
    for (int i = 0; i < pieces.size(); ++i) {
        const QString &piece = pieces.at(i);
        QString text;
        // Up to three characters stand for themselves; longer pieces are codes. An unreadable code
        // leaves an empty cell, so later cells keep their places.
        if (piece.size() <= 3) {
            text = piece;
        } else if (const auto unit = CharCode::parseCode(piece)) {
            text = QString(QChar(*unit));
        }
        if (i < DialogueLineView::GridCells)
            v.cells << text;
        // Text beyond the grid's last cell is still spoken.
        v.spoken += text;
    }
    return v;
}

std::optional<int> speaker(const QVariant &person)
{
    if (!person.isValid() || person.isNull())
        return std::nullopt;
    bool ok = false;
    const int n = person.toString().trimmed().toInt(&ok);
    // " 2 " gives 2; "5" or a name gives nothing.
    if (!ok || n < 1 || n > 4)
        return std::nullopt;
    return n;
}

} // namespace DialogueLines

std::optional<int> DialogueCursor::next()
{
    if (m_pos < 0 || m_pos >= count())
        return std::nullopt;
    return m_pos++;
}

std::optional<int> DialogueCursor::beginning()
{
    m_pos = 0;
    return next();
}

std::optional<int> DialogueCursor::previous()
{
    if (m_pos < 0 || m_pos >= count())
        return std::nullopt;
    if (m_pos > 0)
        --m_pos;
    return m_pos;
}

QList<SpokenHighlight::Change> SpokenHighlight::wordReached(int p)
{
    QList<Change> changes;
    if (p < 0 || p >= DialogueLineView::GridCells)
        return changes;
    // Going from cell 1 to 5 lights 5 and clears 4, 3 and then 1.
    changes << Change{p, true};
    if (p >= 1)
        changes << Change{p - 1, false};
    if (p >= 2)
        changes << Change{p - 2, false};
    // A voice that reports whole words moves on by more than two characters, and a new line
    // starts again at its beginning: the character reached before does not stay red.
    if (m_last != p && (m_last < p - 2 || m_last > p))
        changes << Change{m_last, false};
    m_last = p;
    return changes;
}

QList<SpokenHighlight::Change> SpokenHighlight::streamEnded() const
{
    return {Change{m_last, false}};
}

} // namespace brivola
