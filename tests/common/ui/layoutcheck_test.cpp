/*
 * Tries the layout check on a window built with two known faults, a label cut short and two
 * buttons that overlap. One test expects exactly those two reports, with the controls named in
 * them; the other moves the controls apart and expects an empty list.
 */
#include "layoutcheck.h"
#include "testenv.h"

#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <gtest/gtest.h>

using namespace brivola::test;

namespace {

// A small window whose faults are known: every window test relies on the check finding them.
struct FaultyWindow {
    FaultyWindow()
    {
        window.resize(400, 200);
        clipped = new QLabel(QStringLiteral("A caption far too long for its place"), &window);
        clipped->setObjectName(QStringLiteral("Label1"));
        clipped->setGeometry(10, 10, 40, 20);
        first = new QPushButton(QStringLiteral("OK"), &window);
        first->setObjectName(QStringLiteral("Command1"));
        first->setGeometry(10, 100, 100, 30);
        second = new QPushButton(QStringLiteral("Cancel"), &window);
        second->setObjectName(QStringLiteral("Command2"));
        // Command1 covers x 10 to 109 and y 100 to 129, so this button, starting at 60 and 110,
        // shares 50 by 20 pixels with it.
        second->setGeometry(60, 110, 100, 30);
        window.show();
    }
    QWidget window;
    QLabel *clipped;
    QPushButton *first;
    QPushButton *second;
};

} // namespace

TEST(LayoutCheck, FindsAClippedLabelAndOverlappingButtons)
{
    FaultyWindow w;
    const QStringList problems = layoutProblems(&w.window);
    ASSERT_EQ(problems.size(), 2) << problems.join(QLatin1Char('\n')).toStdString();
    // value(0) gives an empty string when nothing matches, so a missing report fails the check
    // instead of reading past the list.
    EXPECT_TRUE(problems.filter(QStringLiteral("Label1")).value(0).contains(QStringLiteral("needs")));
    EXPECT_EQ(problems.filter(QStringLiteral("overlaps")).size(), 1);
    EXPECT_TRUE(problems.filter(QStringLiteral("overlaps")).value(0).contains(QStringLiteral("Command1")));
    EXPECT_TRUE(problems.filter(QStringLiteral("overlaps")).value(0).contains(QStringLiteral("Command2")));
}

TEST(LayoutCheck, PassesTheSameWindowOnceMended)
{
    FaultyWindow w;
    w.clipped->setGeometry(10, 10, 380, 30);
    w.second->move(200, 100);
    EXPECT_EQ(layoutProblems(&w.window), QStringList());
}
