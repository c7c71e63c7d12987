#pragma once
// The five piles of a study list (the value of a row's Category column): their texts and bar
// colours, counting a list by pile, the bar lengths and labels of the main window, and the
// ageing at start that moves words not tested for a while to the weaker piles.

#include "platform/database.h"
#include "common/colorref.h"

#include <QDate>
#include <QString>
#include <array>
#include <optional>

namespace brivola {

enum Pile { PileNeutral = 0, PileWellKnown = 1, PileKnown = 2, PileAlmostUnknown = 3, PileUnknown = 4 };

// A pile's count; empty when no count was read (no list chosen).
using PileCounts = std::array<std::optional<int>, 5>;

struct PileBar {
    bool visible = false;
    float width = 0; // pixels
    QString label;   // pile number, CR LF, "(count)"
};

class Piles {
public:
    static constexpr int Count = 5;
    // The bars stand from top to bottom in this order.
    static constexpr std::array<int, 5> DisplayOrder{1, 2, 0, 3, 4};
    // All bars together are this long.
    static constexpr float TotalWidth = 250.0f;
    static constexpr ColorRef EndColor = 0x00400000;

    static QString text(int pile);      // tooltip of the bar
    static QString frameText(int pile); // tooltip of the frame
    static ColorRef color(int pile);    // first gradient colour of the bar

    // Counts `list` by pile. Empty when the table cannot be counted (no such table, no
    // Category column). Rows outside 0..4 are not counted.
    static std::optional<PileCounts> count(Database &db, const QString &list);
    // The counts shown when no list is chosen: piles 0 to 3 without a value, pile 4 zero.
    static PileCounts noList();
    static std::array<PileBar, 5> bars(const PileCounts &counts);

    // Ages the piles of every list outside "Texts", "Radicals" and "Dialogues" (and not
    // "Measure_words"): pile 1 rows tested before today - days1 go to pile 2, then pile 1 and 2
    // rows tested before today - days2 go to pile 3. A day count that is not known skips its
    // step. Returns the number of rows moved. One transaction.
    static int age(Database &db, const QDate &today, std::optional<int> days1, std::optional<int> days2);
    // The start-up ageing as the main window runs it: only when the settings row said ageing is
    // on (NoDowngrade 0) and both day counts were read.
    static int ageAtStart(Database &db, const QDate &today, std::optional<int> noDowngrade,
                          std::optional<int> days1, std::optional<int> days2);
};

} // namespace brivola
