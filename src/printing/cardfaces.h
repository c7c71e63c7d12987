#pragma once
// The faces of the flash cards and the order in which they are made and printed. Fronts and
// backs are printed on the two sides of the same sheets: a back keeps the row of its front and
// takes the other column, so the backs are made in swapped pairs.

#include "printing/studylistrows.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace brivola {

enum class CardKind {
    Pinyin,    // front: the pinyin; back: the translations
    Character, // front: the characters; back: the pinyin and the translations
};

namespace CardFaces {
QString front(CardKind kind, const ListRow &row);
QString back(CardKind kind, const ListRow &row);
// The point size a face is drawn at: 20, except the character fronts, which keep the card font's.
int fontSize(CardKind kind, bool back, int cardFontSize);

// Which row each back picture shows, in the order of the pictures: 1, 0, 3, 2, ...; with an odd
// number of rows an empty card (-1) comes before the last row's back.
QList<int> backRows(int rowCount);

// The name given to the blank card in a print order.
inline constexpr const char *BlankCard = "special";
// The pictures to place, in this order, for `cardCount` cards: with an odd count of backs the
// blank card goes before the last one; otherwise the numbers 0 to cardCount (a number without a
// picture is passed over when printing).
QStringList printOrder(int cardCount, bool backs);
} // namespace CardFaces

} // namespace brivola
