// The stroke-animation text and the page that wraps it: writing, reading back, and rejecting
// what is not an animation.

#include "strokes/strokedata.h"

#include "platform/database.h"
#include "referencedata.h"
#include "testenv.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

using namespace brivola;

namespace {

class StrokeDataShipped : public test::TestEnv {};

const QString kExample = QStringLiteral("#1PR:40,60;120,58;200,60;#3PO:120,20;120,250;");

TEST(StrokeData, ReadsAndWritesTheRecorderForm)
{
    const auto data = StrokeData::parse(kExample);
    ASSERT_TRUE(data);
    ASSERT_EQ(data->strokes.size(), 2);
    const Stroke &first = data->strokes.at(0);
    EXPECT_EQ(first.direction, StrokeDirection::Right);
    EXPECT_EQ(first.flow, u'P');
    EXPECT_EQ(first.radical, u'R');
    EXPECT_EQ(first.points, (QList<QPoint>{{40, 60}, {120, 58}, {200, 60}}));
    EXPECT_EQ(data->strokes.at(1).radical, u'O');
    EXPECT_EQ(data->pointCount(), 5);
    EXPECT_EQ(data->toText(), kExample);
}

TEST(StrokeData, StrokeWithoutPointsAndEmptyText)
{
    const auto header = StrokeData::parse(u"#3PO:");
    ASSERT_TRUE(header);
    ASSERT_EQ(header->strokes.size(), 1);
    EXPECT_TRUE(header->strokes.first().points.isEmpty());
    EXPECT_EQ(header->toText(), QStringLiteral("#3PO:"));

    const auto empty = StrokeData::parse(u"");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->isEmpty());
}

TEST(StrokeData, RejectsMalformedText)
{
    for (const char *bad : {"1PR:1,2;", "#1PR1,2;", "#1PR:1,2", "#1PR:1;2;", "#1PR:-1,2;", "#1PR:a,2;", "#1PR:1,2;x",
                            "#xPR:1,2;", "#1P", "#1PR:123456,2;", "#1PR:1,2;;", "<script>"})
        EXPECT_FALSE(StrokeData::parse(QString::fromLatin1(bad))) << bad;
}

// Points that are not on the grid as whole numbers (negative, not numbers, beyond any number) are
// not read, and the reason names the stroke and the point as written, for the learner.
TEST(StrokeData, SaysWhichPointCannotBeRead)
{
    const struct {
        const char *text;
        const char *reason;
    } cases[] = {
        {"#1PR:-10,-20;", "Stroke 1 has the point \"-10,-20\""},
        {"#1PR:5,5;#3PO:NaN,NaN;", "Stroke 2 has the point \"NaN,NaN\""},
        {"#1PR:1e999,1e999;", "Stroke 1 has the point \"1e999,1e999\""},
        {"#1PR:12,inf;", "Stroke 1 has the point \"12,inf\""},
        {"#1PR:1.5,2;", "Stroke 1 has the point \"1.5,2\""},
        {"#1PR:5,5;#1PR", "Stroke 2 does not start with"},
        {"#xPR:1,2;", "Stroke 1 has tags no stroke has"},
    };
    for (const auto &c : cases) {
        QString reason;
        EXPECT_FALSE(StrokeData::parse(QString::fromLatin1(c.text), &reason)) << c.text;
        EXPECT_TRUE(reason.startsWith(QString::fromLatin1(c.reason))) << c.text << ": " << reason.toStdString();
    }
    // A long run of junk is named by its beginning.
    QString reason;
    EXPECT_FALSE(StrokeData::parse(QStringLiteral("#1PR:") + QStringLiteral("-").repeated(100000) + QStringLiteral(";"), &reason));
    EXPECT_LT(reason.size(), 200);
}

TEST(StrokeData, ClickRoundingIsHalfToEven)
{
    struct Case { double pixel; int stored; };
    for (const Case c : {Case{4, 2}, {12, 8}, {20, 12}, {0, 0}, {1.6, 1}, {465, 291}, {7.2, 4}, {4.8, 3}})
        EXPECT_EQ(StrokeData::storedCoordinate(c.pixel), c.stored) << c.pixel;
}

TEST(AnimationPage, BuildsTheOneLinePageByteForByte)
{
    EXPECT_EQ(AnimationPage::build(QStringLiteral("#3PO:")),
              QStringLiteral("<applet CODEBASE = '.' CODE= 'Tolvane.Tolvex.class' NAME= 'Tolvane' WIDTH=320 HEIGHT=355 "
                             "HSPACE=0 VSPACE=0 ALIGN=middle><param NAME ='StrokeData' VALUE ='#3PO:'</applet>"));
    EXPECT_EQ(AnimationPage::build(QString()), AnimationPage::head() + AnimationPage::tail());
    EXPECT_LT(AnimationPage::build(QString()).size(), 245); // head and tail alone count as no animation
}

TEST(AnimationPage, ReadsTheStrokesBackOutOfAStoredPage)
{
    const QString page = AnimationPage::build(kExample);
    EXPECT_EQ(AnimationPage::strokeDataText(page), kExample);
    EXPECT_EQ(AnimationPage::strokeDataText(page + QStringLiteral("\r\n")), kExample);
    const auto data = AnimationPage::read(page);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->toText(), kExample);
    // Head and tail alone: an animation without strokes.
    const auto none = AnimationPage::read(AnimationPage::build(QString()));
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->isEmpty());
}

TEST(AnimationPage, NothingToPlayForBadPages)
{
    for (const QString &bad : {QString(), QStringLiteral("   "), kExample, QStringLiteral("<applet></applet>"),
                               AnimationPage::build(QStringLiteral("#1PR:1,2;<script>alert(1)</script>")),
                               QStringLiteral("<applet><param NAME ='StrokeData' VALUE ='#1PR:1,2;</applet>"),
                               QStringLiteral("<b>not a page</b>")})
        EXPECT_FALSE(AnimationPage::read(bad)) << bad.toStdString();
}

// What a real character can hold, and the strokes of other learners' pages that no character
// holds: a stroke of 75,000 points across a grid thirty times too large froze the player on its
// first frame, 150,000 strokes made an animation of hours.
TEST(AnimationLimits, StrokesNoCharacterHoldsAreDamaged)
{
    using namespace AnimationLimits;
    const auto stroke = [](int points, int x = 5, int y = 5) {
        QString text = QStringLiteral("#1PO:");
        for (int i = 0; i < points; ++i)
            text += QStringLiteral("%1,%2;").arg(x).arg(y + i % 2);
        return text;
    };
    QString zigzag = QStringLiteral("#4PO:");
    for (int i = 0; i < 40; ++i)
        zigzag += i % 2 ? QStringLiteral("292,292;") : QStringLiteral("0,0;");
    struct Case {
        const char *what;
        QString text;
        bool damaged;
    };
    const Case cases[] = {
        {"one stroke of 75,000 points far off the grid", QStringLiteral("#1PR:") + QStringLiteral("0,0;9999,9999;").repeated(37500), true},
        {"150,000 strokes of one point", stroke(1).repeated(150000), true},
        {"one stroke too many", stroke(1).repeated(MaxStrokes + 1), true},
        {"as many strokes as a character may have", stroke(1).repeated(MaxStrokes), false},
        {"one point too many in a stroke", stroke(MaxStrokePoints + 1), true},
        {"as many points as a stroke may have", stroke(MaxStrokePoints), false},
        {"too many points in all", stroke(MaxStrokePoints).repeated(MaxPoints / MaxStrokePoints) + stroke(1), true},
        {"a point right of the grid", stroke(1, StrokeData::GridSize + 1), true},
        {"a point below the grid", stroke(1, 5, StrokeData::GridSize + 1), true},
        {"points on the grid's edges", QStringLiteral("#1PO:0,0;292,292;"), false},
        {"strokes too long for a character", zigzag, true},
        {"the example", kExample, false},
        {"no strokes", QString(), false},
    };
    for (const Case &c : cases) {
        const auto data = StrokeData::parse(c.text);
        ASSERT_TRUE(data) << c.what;
        EXPECT_EQ(!data->damage().isEmpty(), c.damaged) << c.what << ": " << data->damage().toStdString();
        // A stored page of such strokes has nothing to play.
        EXPECT_EQ(AnimationPage::read(AnimationPage::build(c.text)).has_value(), !c.damaged) << c.what;
    }
}

// 512 points in all is the most a character's animation holds: a page of 513 points is refused
// for that alone, however far it stays under every other limit, and a page of 512 is taken.
TEST(AnimationLimits, APageOfMoreThan512PointsInAllIsRefused)
{
    // Strokes of at most 64 points, each point a step from the one before.
    const auto strokesOf = [](int points) {
        QString text;
        for (int i = 0; i < points; ++i) {
            if (i % 64 == 0)
                text += QStringLiteral("#1PO:");
            text += QStringLiteral("%1,100;").arg(100 + i % 2);
        }
        return text;
    };
    for (const int points : {512, 513}) {
        const QString page = AnimationPage::build(strokesOf(points));
        // Under every other limit: the strokes, the points of a stroke, the grid, the pen's way
        // and the length of the page.
        const auto data = StrokeData::parse(strokesOf(points));
        ASSERT_TRUE(data);
        EXPECT_EQ(data->pointCount(), points);
        EXPECT_EQ(data->strokes.size(), points == 512 ? 8 : 9);
        EXPECT_LT(data->strokes.size(), AnimationLimits::MaxStrokes);
        for (const Stroke &stroke : data->strokes) {
            EXPECT_LE(stroke.points.size(), 64);
            EXPECT_LT(stroke.points.size(), AnimationLimits::MaxStrokePoints);
        }
        EXPECT_LT(points, AnimationLimits::MaxPathLength); // a step of one grid unit a point
        EXPECT_LT(page.size(), AnimationLimits::MaxPageLength);

        const QString fault = AnimationPage::fault(page);
        if (points == 512) {
            EXPECT_EQ(fault, QString());
            EXPECT_TRUE(AnimationPage::read(page));
        } else {
            EXPECT_EQ(fault, QStringLiteral("It has 513 points; a character has at most 512."));
            EXPECT_FALSE(AnimationPage::read(page));
        }
    }
}

// The one check of the service's uploads and the download's animations: the page exactly as the
// recorder makes it, with strokes a character can hold; anything else says why it is refused.
TEST(AnimationPage, OnlyAStrokeAnimationAsTheRecorderMakesItMayBeShared)
{
    struct Case {
        const char *what;
        QString page;
        const char *reason; // the start of the reason; nullptr for a page that may be shared
    };
    const Case cases[] = {
        {"the example", AnimationPage::build(kExample), nullptr},
        // What is checked is what is stored: nothing around the page is passed over.
        {"the example with a line end", AnimationPage::build(kExample) + QStringLiteral("\r\n"), "The page is not a stroke animation"},
        {"the example after a blank", QStringLiteral(" ") + AnimationPage::build(kExample), "The page is not a stroke animation"},
        {"the example after 1,950,000 line breaks", QString(1950000, QLatin1Char('\n')) + AnimationPage::build(kExample),
         "The page is longer"},
        {"the example and 300,000 no-break spaces", AnimationPage::build(kExample) + QString(300000, QChar(0xa0)),
         "The page is longer"},
        {"a stroke without points beside others", AnimationPage::build(QStringLiteral("#3PO:#1NR:10,10;20,10;")), nullptr},
        {"head and tail alone", AnimationPage::build(QString()), "The animation has no strokes"},
        {"strokes without points", AnimationPage::build(QStringLiteral("#1PR:#3PO:")), "The animation has no strokes"},
        {"the applet followed by nested tables", AnimationPage::build(kExample) + QStringLiteral("<table><tr><td>").repeated(5000),
         "The page is longer"},
        {"the applet followed by a table", AnimationPage::build(kExample) + QStringLiteral("<table>"), "The page is not a stroke animation"},
        {"a page of line breaks", QStringLiteral("\r\n").repeated(3000) + QStringLiteral("x"), "The page is not a stroke animation"},
        {"a text of 1.9 MB", QStringLiteral("junk ").repeated(400000), "The page is longer"},
        {"empty", QString(), "The page is not a stroke animation"},
        {"another player's page", QStringLiteral("<applet CODE='x'><param NAME='StrokeData' VALUE='#1PR:1,1;'></applet>"),
         "The page is not a stroke animation"},
        {"unreadable strokes", AnimationPage::build(QStringLiteral("#1PR:1,2;<b>")), "The stroke data"},
        {"a direction the recorder has not", AnimationPage::build(QStringLiteral("#5PR:1,2;")), "Stroke 1 has tags"},
        {"a flow the recorder has not", AnimationPage::build(QStringLiteral("#1PR:1,2;#1XO:1,2;")), "Stroke 2 has tags"},
        {"lower-case tags", AnimationPage::build(QStringLiteral("#1pr:1,2;")), "Stroke 1 has tags"},
        {"a point off the grid", AnimationPage::build(QStringLiteral("#1PR:1,2;300,2;")), "Stroke 1 has the point 300,2"},
        {"too many strokes", AnimationPage::build(QStringLiteral("#1PR:1,2;").repeated(AnimationLimits::MaxStrokes + 1)), "It has 65 strokes"},
    };
    for (const Case &c : cases) {
        const QString fault = AnimationPage::fault(c.page);
        if (!c.reason)
            EXPECT_EQ(fault, QString()) << c.what;
        else
            EXPECT_TRUE(fault.startsWith(QString::fromUtf8(c.reason))) << c.what << ": " << fault.toStdString();
    }
    // The longest page the limits allow is within the page length.
    QString largest;
    for (int s = 0; s < AnimationLimits::MaxStrokes; ++s) {
        largest += QStringLiteral("#1PO:");
        for (int p = 0; p < AnimationLimits::MaxPoints / AnimationLimits::MaxStrokes; ++p)
            largest += QStringLiteral("%1,%2;").arg(p % 2 ? 290 : 288).arg(288 - s);
    }
    EXPECT_EQ(AnimationPage::fault(AnimationPage::build(largest)), QString());
}

// The limits leave room above every animation the program ships.
TEST_F(StrokeDataShipped, EveryShippedAnimationMayBeShared)
{
    Database characters;
    // The character database the build made, beside the test program as beside brivola.
    test::ensureCoreApplication();
    const QString path = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../share/brivola/qrndata.db"));
    ASSERT_TRUE(QFileInfo::exists(path)) << "no character database at " << path.toStdString() << ": "
                                         << test::BuiltDataMissing;
    ASSERT_TRUE(characters.open(path, false));
    auto q = characters.query(QStringLiteral("SELECT nummer, strokeanimation FROM chinese WHERE strokeanimation <> ''"));
    ASSERT_TRUE(q);
    int animations = 0;
    while (q->next()) {
        ++animations;
        EXPECT_EQ(AnimationPage::fault(q->value(1).toString()), QString()) << q->value(0).toInt();
    }
    EXPECT_GT(animations, 9000);
}

} // namespace
