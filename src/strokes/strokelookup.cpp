/*
 * Matches drawn strokes against stored stroke codes and derives those codes anew from the
 * animations. StrokeWriting collects the points between press and release, classifies each
 * finished stroke and joins the codes into a pattern. StrokeLookup sends that pattern to
 * FindCandidates after a release or an undo and cuts the answer to the places its window has.
 * RebuildStrokeOrders writes the column that FindCandidates searches.
 */
#include "strokes/strokelookup.h"

#include "platform/database.h"

#include <QHash>
#include <QSqlQuery>

namespace brivola {

namespace {

bool isPatternText(const QString &pattern)
{
    for (QChar c : pattern)
        if (!(c.isDigit() && c.unicode() < 128) && c != u'n' && c != u';')
            return false;
    return true;
}

} // namespace

QList<char16_t> FindCandidates(Database &characters, const QString &pattern, int limit, bool animationRequired,
                               bool withTies)
{
    QList<char16_t> found;
    if (limit <= 0 || !isPatternText(pattern))
        return found;
    // The pattern holds no LIKE wildcard, so it is a plain prefix that the code index answers
    // alone (the index holds the code and the row key). Only the rows that make it into the list
    // are read for their number and asked whether they have an animation (a long text).
    const int wanted = withTies ? limit + 1 : limit;
    auto q = characters.query(QStringLiteral("SELECT chineseid, length(strokeorder) FROM chinese WHERE strokeorder LIKE ? "
                                             "ORDER BY length(strokeorder), chineseid"),
                              {pattern + QLatin1Char('%')});
    QSqlQuery row(characters.handle());
    // Prepared once and run again for each candidate, with only the row key changing.
    if (!q || !row.prepare(QStringLiteral("SELECT nummer, instr(strokeanimation, '#') > 0 FROM chinese WHERE chineseid = ?")))
        return found;
    int lastLength = -1;
    while (q->next()) {
        const int length = q->value(1).toInt();
        // With ties at most one row is added beyond the limit. For limit 25, if the 25th match has
        // length 6, one more of length 6 is taken and the loop then stops at 26; a longer code
        // stops it at 25.
        if (found.size() >= limit && (!withTies || length != lastLength || found.size() >= wanted))
            break;
        row.addBindValue(q->value(0));
        // A skipped row does not use up the limit, so the search goes on to longer codes until
        // enough rows qualify.
        if (!row.exec() || !row.next() || (animationRequired && !row.value(1).toBool()))
            continue;
        // The stored number is signed, and the cast brings back the code unit: -27073 becomes
        // 38463.
        found.append(static_cast<char16_t>(static_cast<std::uint16_t>(row.value(0).toInt())));
        lastLength = length;
    }
    return found;
}

StrokeOrderRebuild RebuildStrokeOrders(Database &characters)
{
    StrokeOrderRebuild result;
    Transaction transaction(characters);
    if (!transaction.active()) {
        result.error = characters.error();
        return result;
    }
    // Comparing Null with '' is not true, so this leaves out Null animations as well as empty
    // ones.
    auto rows = characters.query(QStringLiteral("SELECT nummer, strokeanimation FROM chinese WHERE strokeanimation <> ''"));
    if (!rows) {
        result.error = characters.error();
        return result;
    }
    QHash<int, QString> codes;
    while (rows->next()) {
        const QString code = DeriveStrokeCode(rows->value(1).toString());
        if (!code.isEmpty())
            codes.insert(rows->value(0).toInt(), code);
    }
    // The codes are all in memory by now, and the reading query is closed before the same table is
    // updated.
    rows.reset();
    for (auto it = codes.constBegin(); it != codes.constEnd(); ++it) {
        if (!characters.exec(QStringLiteral("UPDATE chinese SET strokeorder = ? WHERE nummer = ?"), {it.value(), it.key()})) {
            result.error = characters.error();
            return result;
        }
        ++result.updated;
    }
    if (!transaction.commit()) {
        result.error = characters.error();
        result.updated = 0;
        return result;
    }
    result.ok = true;
    return result;
}

void StrokeWriting::press(QPointF point)
{
    m_measure.begin(point);
    m_drawing = true;
    m_paths.append({point});
}

void StrokeWriting::move(QPointF point)
{
    // While m_drawing is true, press has already added a path, so last() below has something to
    // return.
    if (!m_drawing)
        return;
    m_measure.add(point);
    m_paths.last().append(point);
}

std::optional<QString> StrokeWriting::release()
{
    if (!m_drawing)
        return std::nullopt;
    m_drawing = false;
    const QString code = classifyStroke(m_measure, m_rules);
    m_pattern += code;
    // An empty code is stored too, which keeps one part per finished path, as undo relies on.
    m_parts.append(code);
    return code;
}

std::optional<QList<QPointF>> StrokeWriting::undo()
{
    // A stroke still being drawn has a path but no part yet, so taking one back now would pair it
    // with the wrong code.
    if (m_paths.isEmpty() || m_drawing)
        return std::nullopt;
    const QList<QPointF> points = m_paths.takeLast();
    if (!m_parts.isEmpty()) {
        const QString code = m_parts.takeLast();
        // With parts "1" and "2n" the pattern "12n" goes back to "1"; an empty part removes
        // nothing.
        if (m_pattern.endsWith(code))
            m_pattern.chop(code.size());
    }
    return points;
}

void StrokeWriting::clear()
{
    m_drawing = false;
    m_pattern.clear();
    m_paths.clear();
    m_parts.clear();
}

QList<char16_t> StrokeLookup::shown(QList<char16_t> rows) const
{
    // The test makes sure that resize only shortens the list and never pads it with zero
    // characters.
    if (rows.size() > m_rules.labels)
        rows.resize(m_rules.labels);
    return rows;
}

std::optional<QList<char16_t>> StrokeLookup::release()
{
    // This tests whether a stroke ended, not whether it gave a code: after an empty code the
    // search still runs with the unchanged pattern.
    if (!m_writing.release())
        return std::nullopt;
    return shown(FindCandidates(m_characters, m_writing.pattern(), m_rules.rowsAfterStroke, true, m_rules.tiesAfterStroke));
}

std::optional<QList<char16_t>> StrokeLookup::undo(QList<QPointF> *erased)
{
    const auto points = m_writing.undo();
    if (!points)
        return std::nullopt;
    // The points are handed over before the pattern is tested, so the caller can erase the first
    // stroke even though no candidates are returned.
    if (erased)
        *erased = *points;
    if (m_writing.pattern().isEmpty())
        return std::nullopt;
    return shown(FindCandidates(m_characters, m_writing.pattern(), m_rules.rowsAfterUndo, false));
}

} // namespace brivola
