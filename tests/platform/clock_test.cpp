#include "platform/clock.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace brivola {
namespace {

// Sets the learner's locale for one test and puts the previous one back.
class LocaleScope {
public:
    explicit LocaleScope(const char *name) : m_saved(QLocale()) { QLocale::setDefault(QLocale(QString::fromLatin1(name))); }
    ~LocaleScope() { QLocale::setDefault(m_saved); }

private:
    QLocale m_saved;
};

TEST(ClockReadDate, ReadsTheDesktopsShortFormWithEitherYearLengthAndOneOrTwoDigitDaysAndMonths)
{
    // German short dates carry a two-digit year, which was read as 1926; an American one with a
    // four-digit year fell through to the day-first form, so 3/4/2026 became the 3rd of April.
    const struct { const char *locale, *typed; QDate expected; } cases[] = {
        {"de_DE", "17.12.26", {2026, 12, 17}},   {"de_DE", "1.2.26", {2026, 2, 1}},
        {"de_DE", "17.12.2026", {2026, 12, 17}}, {"en_US", "3/4/2026", {2026, 3, 4}},
        {"en_US", "12/17/26", {2026, 12, 17}},   {"en_US", "12/17/2026", {2026, 12, 17}},
        {"fr_FR", "4/3/2026", {2026, 3, 4}},     {"fr_FR", "17/12/26", {2026, 12, 17}},
        {"ru_RU", "17.12.2026", {2026, 12, 17}}, {"sv_SE", "2026-12-17", {2026, 12, 17}},
        {"zh_CN", "2026/12/17", {2026, 12, 17}}, {"zh_CN", "2026/1/5", {2026, 1, 5}},
    };
    for (const auto &c : cases) {
        LocaleScope scope(c.locale);
        const auto read = Clock::readDate(QString::fromLatin1(c.typed));
        ASSERT_TRUE(read.has_value()) << c.locale << ' ' << c.typed;
        EXPECT_EQ(*read, c.expected) << c.locale << ' ' << c.typed;
    }
}

TEST(ClockReadDate, DayFirstFormsAndIsoDatesAreReadInEveryLocaleAndNonDatesNowhere)
{
    for (const char *locale : {"C", "de_DE", "en_US", "sv_SE", "zh_CN", "ru_RU"}) {
        LocaleScope scope(locale);
        EXPECT_EQ(Clock::readDate(QStringLiteral(" 2026-02-28 ")), QDate(2026, 2, 28)) << locale;
        EXPECT_EQ(Clock::readDate(QStringLiteral("28.2.2026")), QDate(2026, 2, 28)) << locale;
        for (const QString &typed : {QStringLiteral("2026-02-30"), QStringLiteral("30.02.26"), QStringLiteral("soon"),
                                     QString(), QStringLiteral("32.01.2027")})
            EXPECT_FALSE(Clock::readDate(typed).has_value()) << locale << ' ' << typed.toStdString();
    }
}

} // namespace
} // namespace brivola
