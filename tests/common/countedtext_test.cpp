// A count is said with the noun and verb it takes: one thing alone, any other number as many.
#include "common/countedtext.h"

#include <gtest/gtest.h>

namespace brivola {
namespace {

TEST(CountedText, OneThingIsSaidAloneAndEveryOtherCountAsMany)
{
    constexpr CountedText kept{"%1 download was not stored: that character keeps its animation. %2",
                               "%1 downloads were not stored: those characters keep their animations. %2"};
    struct Case {
        qint64 count;
        const char *said;
    };
    const Case cases[] = {
        {1, "1 download was not stored: that character keeps its animation. %2"},
        {0, "0 downloads were not stored: those characters keep their animations. %2"},
        {2, "2 downloads were not stored: those characters keep their animations. %2"},
        {11, "11 downloads were not stored: those characters keep their animations. %2"},
        {21, "21 downloads were not stored: those characters keep their animations. %2"},
        {101, "101 downloads were not stored: those characters keep their animations. %2"},
        {4000000000LL, "4000000000 downloads were not stored: those characters keep their animations. %2"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(kept.arg(c.count), QString::fromUtf8(c.said)) << c.count;
        EXPECT_EQ(CountedText::takesOne(c.count), c.count == 1) << c.count;
    }
    // The form alone keeps every marker, for a caller that says the count elsewhere in the text;
    // the texts are UTF-8.
    constexpr CountedText of{"after %1 of %2 word: “%3”", "after %1 of %2 words: “%3”"};
    EXPECT_EQ(of.form(1).arg(0).arg(1).arg(QStringLiteral("why")), QStringLiteral("after 0 of 1 word: “why”"));
    EXPECT_EQ(of.form(5).arg(3).arg(5).arg(QStringLiteral("why")), QStringLiteral("after 3 of 5 words: “why”"));
}

} // namespace
} // namespace brivola
