// The recorder's state: the recording grammar, tag corrections, clearing, the button table and
// who owns the current character.

#include "strokes/strokerecorder.h"

#include <gtest/gtest.h>

using namespace brivola;

namespace {

// Chooses a direction, starts a stroke, presses the given pad pixels and ends it.
void record(StrokeRecorder &r, QChar direction, std::initializer_list<std::pair<double, double>> pixels)
{
    r.chooseDirection(direction);
    ASSERT_TRUE(r.startStroke());
    for (const auto &[x, y] : pixels)
        ASSERT_TRUE(r.press(x, y));
    r.endStroke();
}

using C = RecorderControl;

QString enabledSet(const StrokeRecorder &r)
{
    QString out;
    for (int c = 0; c < RecorderControlCount; ++c)
        out += r.enabled(static_cast<C>(c)) ? QLatin1Char('1') : QLatin1Char('0');
    return out;
}

} // namespace

TEST(StrokeRecorderTest, ClicksBecomePointsOfTheGridAndStrokesFollowTheGrammar)
{
    StrokeRecorder r;
    r.claimed(std::int16_t(20013));
    record(r, u'1', {{12, 4}, {20, 20}, {0, 0}});
    EXPECT_EQ(r.strokeData(), QStringLiteral("#1PR:8,2;12,12;0,0;"));
    EXPECT_EQ(r.dataBox(), r.strokeData());
    EXPECT_TRUE(r.acceptHighlighted());
    r.acceptStroke(r.dataBox());
    r.chooseRadical(u'O');
    r.chooseFlow(u'N');
    record(r, u'3', {});
    EXPECT_EQ(r.strokeData(), QStringLiteral("#1PR:8,2;12,12;0,0;#3NO:")); // a stroke without points is its header
}

TEST(StrokeRecorderTest, ButtonsFollowTheTableThroughACycle)
{
    StrokeRecorder r;
    // Download, Start, End, Test stroke, Test Character, Upload, pad, options
    EXPECT_EQ(enabledSet(r), QStringLiteral("10000001"));
    r.claimed(std::int16_t(20013));
    EXPECT_EQ(enabledSet(r), QStringLiteral("11000001"));
    r.chooseDirection(u'2');
    r.startStroke();
    EXPECT_EQ(enabledSet(r), QStringLiteral("00100010"));
    r.endStroke();
    EXPECT_EQ(enabledSet(r), QStringLiteral("10011001"));
    r.acceptStroke(r.dataBox());
    EXPECT_EQ(enabledSet(r), QStringLiteral("11011001"));
    r.testCharacter();
    EXPECT_EQ(enabledSet(r), QStringLiteral("10001101"));
    EXPECT_TRUE(r.previewShown());
    r.uploadDelivered();
    EXPECT_EQ(enabledSet(r), QStringLiteral("10001001"));
    EXPECT_FALSE(r.character()); // a second upload has no character to go to
    EXPECT_TRUE(r.strokeData().isEmpty());
}

TEST(StrokeRecorderTest, StartWithoutADirectionRecordsNothing)
{
    StrokeRecorder r;
    r.claimed(std::int16_t(20013));
    const QString before = enabledSet(r);
    EXPECT_FALSE(r.startStroke());
    EXPECT_EQ(enabledSet(r), before);
    EXPECT_TRUE(r.strokeData().isEmpty());
    EXPECT_FALSE(r.press(10, 10)); // the pad is off: clicks add nothing
    EXPECT_TRUE(r.points().isEmpty());
    EXPECT_FALSE(r.chooseRadical(u'O')); // and no earlier stroke is edited
}

TEST(StrokeRecorderTest, TagCorrectionsEditTheEndedStrokeOnly)
{
    StrokeRecorder r;
    r.claimed(std::int16_t(1));
    record(r, u'1', {{16, 16}});
    r.acceptStroke(r.dataBox());
    record(r, u'3', {{32, 32}});
    EXPECT_TRUE(r.chooseDirection(u'4'));
    EXPECT_TRUE(r.chooseRadical(u'O'));
    EXPECT_TRUE(r.chooseFlow(u'N'));
    EXPECT_EQ(r.dataBox(), QStringLiteral("#1PR:10,10;#4NO:20,20;"));
    r.acceptStroke(r.dataBox());
    EXPECT_EQ(r.strokeData(), QStringLiteral("#1PR:10,10;#4NO:20,20;"));
    // Accepted: an option only chooses the tag of the next stroke.
    EXPECT_FALSE(r.chooseRadical(u'R'));
    EXPECT_EQ(r.strokeData(), QStringLiteral("#1PR:10,10;#4NO:20,20;"));
}

TEST(StrokeRecorderTest, ClearThisStrokeRemovesTheLastStrokeOnce)
{
    StrokeRecorder r;
    r.claimed(std::int16_t(1));
    record(r, u'1', {{16, 16}});
    r.acceptStroke(r.dataBox());
    record(r, u'3', {{32, 32}});
    r.acceptStroke(r.dataBox());
    r.clearStroke();
    EXPECT_EQ(r.strokeData(), QStringLiteral("#1PR:10,10;"));
    r.clearStroke();
    EXPECT_EQ(r.strokeData(), QStringLiteral("#1PR:10,10;"));
    EXPECT_FALSE(r.chooseFlow(u'N')); // nothing waits for acceptance
    EXPECT_EQ(r.strokeData(), QStringLiteral("#1PR:10,10;"));
    r.clearAll();
    EXPECT_TRUE(r.strokeData().isEmpty());
    EXPECT_TRUE(r.dataBox().isEmpty());
}

TEST(StrokeRecorderTest, HandEditsOfTheDataBoxAreTakenOverOnAccept)
{
    StrokeRecorder r;
    r.claimed(std::int16_t(1));
    record(r, u'1', {{16, 16}});
    r.acceptStroke(QStringLiteral("#1PR:10,10;11,'11;"));
    EXPECT_EQ(r.strokeData(), QStringLiteral("#1PR:10,10;11,'11;"));
}

TEST(StrokeRecorderTest, OnlyAClaimOrAnAcceptedPickChangesTheCharacter)
{
    StrokeRecorder r;
    r.claimed(std::int16_t(20013));
    record(r, u'1', {{16, 16}});
    r.acceptStroke(r.dataBox());
    // A pick hands a new glyph over: the strokes of the old one go with it.
    r.picked(22269);
    EXPECT_EQ(r.character(), std::optional<std::int16_t>(22269));
    EXPECT_TRUE(r.strokeData().isEmpty());
    EXPECT_TRUE(r.enabled(C::StartStroke));
    // So does a claim (one that got nothing changes nothing: the window does not hand it on).
    record(r, u'1', {{16, 16}});
    r.acceptStroke(r.dataBox());
    r.claimed(std::int16_t(20108));
    EXPECT_EQ(r.character(), std::optional<std::int16_t>(20108));
    EXPECT_TRUE(r.strokeData().isEmpty());
    EXPECT_TRUE(r.enabled(C::StartStroke));
    EXPECT_TRUE(r.enabled(C::DownloadCharacter));
}

TEST(StrokeRecorderTest, APickInTheMiddleOfAStrokeEndsIt)
{
    StrokeRecorder r;
    r.claimed(std::int16_t(1));
    r.chooseDirection(u'1');
    r.startStroke();
    r.press(10, 10);
    r.picked(2);
    EXPECT_TRUE(r.points().isEmpty());
    EXPECT_FALSE(r.enabled(C::Pad));
    EXPECT_FALSE(r.enabled(C::EndStroke));
    EXPECT_TRUE(r.accepted());
}

TEST(StrokeRecorderTest, TestStrokeTogglesThePreview)
{
    StrokeRecorder r;
    r.claimed(std::int16_t(1));
    record(r, u'1', {{16, 16}});
    EXPECT_TRUE(r.toggleStrokePreview());
    EXPECT_EQ(r.testStrokeCaption(), QStringLiteral("Return"));
    EXPECT_TRUE(r.previewShown());
    EXPECT_TRUE(r.chooseFlow(u'N')); // a correction shows the pad again
    EXPECT_FALSE(r.previewShown());
    EXPECT_EQ(r.testStrokeCaption(), QStringLiteral("Test stroke"));
    EXPECT_TRUE(r.toggleStrokePreview());
    EXPECT_FALSE(r.toggleStrokePreview());
    EXPECT_FALSE(r.previewShown());
}
