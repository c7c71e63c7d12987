#pragma once
// Builds the mixed pile list: the rows of chosen piles of chosen study lists, optionally only
// those tested before, after or between given dates, copied with their source list and row id.

#include "platform/database.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace brivola {

enum class DateOption { Before, After, Between };

struct MixedPileRequest {
    QStringList selectedLists;        // empty: every study list
    std::array<bool, 5> piles{};      // pile i is copied when piles[i]
    QString firstDate;                // text of the first date box
    QString secondDate;               // text of the second date box
    DateOption option = DateOption::Before;
};

class MixedPileList {
public:
    explicit MixedPileList(Database &db) : m_db(db) {}

    // Names offered as sources, in catalogue order: the study lists as
    // ListKinds::countedStudyLists gives them ("List1" and the lists filed under "System" among
    // them, no compounds table).
    QStringList sourceLists();

    // Replaces the mixed list by a new build and returns the number of copied rows. Nothing
    // changes (and a message says why) when a date is not a date or the build fails; the previous
    // mixed list then stays as it was.
    std::optional<int> build(const MixedPileRequest &request);

    // A date box's text as a date: ISO (yyyy-mm-dd) or the short forms of the system locale.
    static std::optional<QDate> parseDate(const QString &text);

private:
    Database &m_db;
};

} // namespace brivola
