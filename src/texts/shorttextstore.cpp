/*
 * Lists, loads and stores reading texts in the table `shorttexts` of a database that the caller
 * passes in and that may be closed. Reading from a closed database gives an empty result, while
 * saving to one reports its error. A save first checks text, name and level in that order and
 * touches the database only when all three pass.
 */
#include "texts/shorttextstore.h"

namespace brivola::ShortTextStore {

QStringList names(Database &lists, const QString &level)
{
    QStringList out;
    if (!lists.isOpen())
        return out;
    // Both sides go through lower(), so the level's letter case does not matter; rowid sets the
    // order of the names.
    if (auto q = lists.query(QStringLiteral("SELECT textnames FROM shorttexts WHERE lower(levels) = lower(?) ORDER BY rowid"),
                             {level}))
        while (q->next())
            out << q->value(0).toString();
    return out;
}

std::optional<QString> text(Database &lists, const QString &name)
{
    if (!lists.isOpen())
        return std::nullopt;
    // Several rows may carry the same name; the order with LIMIT 1 picks the one with the lowest
    // rowid. Unlike the level in names(), the name must match in letter case.
    auto q = lists.query(QStringLiteral("SELECT chinesetext FROM shorttexts WHERE textnames = ? ORDER BY rowid LIMIT 1"),
                         {name.trimmed()});
    if (!q || !q->next())
        return std::nullopt;
    return q->value(0).toString();
}

SaveOutcome save(Database &lists, const QString &text, const QString &name, const QString &level,
                 const QString &namePrompt, const QString &levelPrompt)
{
    // The status starts as Failed, so the branches that set only `error` already report a failure.
    SaveOutcome out;
    if (text.isEmpty()) {
        out.status = SaveOutcome::Status::EmptyText;
        return out;
    }
    if (name.trimmed().isEmpty() || name == namePrompt) {
        out.status = SaveOutcome::Status::NoName;
        return out;
    }
    if (level.trimmed().isEmpty() || level == levelPrompt) {
        out.status = SaveOutcome::Status::NoLevel;
        return out;
    }
    if (!lists.isOpen()) {
        out.error = lists.error();
        return out;
    }
    Transaction tx(lists);
    // The conditions are evaluated left to right and stop at the first failure: no insert without
    // an active transaction, no commit without a successful insert.
    if (!tx.active()
        || !lists.exec(QStringLiteral("INSERT INTO shorttexts (chinesetext, textnames, levels) VALUES (?, ?, ?)"),
                       {text, name, level})
        || !tx.commit()) {
        out.error = lists.error();
        return out;
    }
    out.status = SaveOutcome::Status::Saved;
    return out;
}

} // namespace brivola::ShortTextStore
