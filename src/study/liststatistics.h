#pragma once
// Counts over the study lists: lists, words per pile and the distinct characters of the words in
// piles 1 and 2, written as the lines the statistics window shows.

#include "platform/database.h"

#include <QStringList>

namespace brivola {

class ListStatistics {
public:
    explicit ListStatistics(Database &db) : m_db(db) {}

    // Names offered for choosing: the study lists as ListKinds::countedStudyLists gives them
    // ("List1" and the lists filed under "System" among them, no compounds table).
    QStringList offeredLists();
    // The statistics lines over the chosen lists (all offered lists when `selection` is empty);
    // a selected name that is not offered counts nowhere.
    QStringList CalculateStats(const QStringList &selection);

private:
    Database &m_db;
};

} // namespace brivola
