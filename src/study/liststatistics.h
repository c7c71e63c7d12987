#pragma once
// Counts over the study lists: lists, words per pile and the distinct characters of the words in
// piles 1 and 2, written as the lines the statistics window shows.

#include "platform/database.h"

#include <QStringList>

namespace brivola {

class ListStatistics {
public:
    explicit ListStatistics(Database &db) : m_db(db) {}

    // Names offered for choosing (lists outside dialogues, radicals and texts, without Measure_words).
    QStringList offeredLists();
    // The statistics lines over the chosen lists (all study lists when `selection` is empty).
    QStringList CalculateStats(const QStringList &selection);

private:
    Database &m_db;
};

} // namespace brivola
