/*
 * Turns the ticked piles into one query and splits each row's text into character codes. The codes
 * form a list that next() walks with an index. A start that gets past the pile check resets both,
 * even when its query then fails.
 */
#include "strokes/calligraphytargets.h"

#include "common/charcodelist.h"
#include "platform/database.h"

namespace brivola {

QString CalligraphyTargets::start(Database &words, const QString &list, bool all, const QList<bool> &piles)
{
    QStringList chosen;
    for (int i = 0; i < PileCount && i < piles.size(); ++i)
        if (piles.at(i))
            chosen << QString::number(i);
    if (!all && chosen.isEmpty())
        return QString::fromLatin1(NoPileText);
    m_targets.clear();
    m_index = 0;
    const QString condition = all ? QStringLiteral("Category > -1") : QStringLiteral("Category IN (%1)").arg(chosen.join(u','));
    auto rows = words.query(QStringLiteral("SELECT Chinese FROM %1 WHERE %2 ORDER BY ID").arg(quoteIdentifier(list), condition));
    if (!rows)
        return {};
    while (rows->next()) {
        const QStringList pieces = rows->value(0).toString().split(u':');
        for (const QString &piece : pieces) {
            const QString code = piece.trimmed();
            // "12:7:12" adds 12 and 7; the repeat is dropped.
            if (!code.isEmpty() && !m_targets.contains(code))
                m_targets.append(code);
        }
    }
    return {};
}

std::optional<QChar> CalligraphyTargets::next()
{
    while (m_index < m_targets.size()) {
        // The index moves on before the result is checked, so a code that does not parse is
        // skipped.
        const auto unit = CharCode::parseCode(m_targets.at(m_index++));
        if (unit)
            return QChar(*unit);
    }
    return std::nullopt;
}

} // namespace brivola
