#pragma once
// Turns the tone digits of the pinyin stored in the word lists into tone marks (precomposed
// letters such as "ǎ"), list by list, through the program's one tone-mark conversion.

#include "platform/database.h"

#include <QString>
#include <QStringList>

namespace brivola {

namespace PinyinUpdate {
// One pinyin text: "ni3hao3" gives "nǐhǎo"; neutral-tone "5"s and text without digits stay.
QString MarkTones(const QString &pinyin);

struct Outcome {
    bool catalogueRead = false;
    int rowsChanged = 0;
    QStringList failedLists; // lists left unchanged because a statement failed
};
// Every list of the catalogue that has the columns ID and Pinyin, each in its own transaction.
// Shows "Done" or what could not be done.
Outcome run(Database &words);
} // namespace PinyinUpdate

} // namespace brivola
