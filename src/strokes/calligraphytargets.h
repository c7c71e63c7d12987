#pragma once
// The characters the calligraphy window asks the learner to write: every character of the words
// in the chosen piles of the current study list, once each, in the order of first appearance.

#include <QList>
#include <QString>
#include <optional>

namespace brivola {

class Database;

class CalligraphyTargets {
public:
    static constexpr int PileCount = 5; // piles 0 to 4
    inline static const char *const NoPileText = "You must select at least one category";

    // Gathers the targets of `list` (a study list table of `words`) for the ticked piles
    // (`piles[i]` for pile i; `all` takes every row). Returns the refusal text when nothing is
    // ticked (the targets are then left as they were), otherwise an empty text; a list that
    // cannot be read gives no targets.
    QString start(Database &words, const QString &list, bool all, const QList<bool> &piles);
    // The next target, nothing when past the last one (or before any start).
    std::optional<QChar> next();

    const QList<QString> &targets() const { return m_targets; }
    int index() const { return m_index; }

private:
    QList<QString> m_targets; // CharNumber texts
    int m_index = 0;
};

} // namespace brivola
