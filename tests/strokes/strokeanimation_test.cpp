// The pages that hand an animation to a player: the second player's page made from a stored
// page, and the strokes and style a player reads out of either kind of page.

#include "strokes/strokeanimation.h"

#include <gtest/gtest.h>

using namespace brivola;

namespace {

const QString SecondHead = QStringLiteral(
    "<applet Archive = 'StrokePlayer.jar'  CODE = 'StrokePlayerApplet.class' CODEBASE = '.' Name = 'Tolvane' "
    "Width = 320 Height = 360 HSPACE = 0 VSPACE = 0 ALIGN    = middle>");
const QString SecondTail = QStringLiteral(
    "><param NAME =' ScanInterval' VALUE =' 5'><param NAME =' StrokeInterval' VALUE ='200'>"
    "<param NAME =' ShowShadow' VALUE =' false'><param NAME =' ShowGrid' VALUE ='mi'>"
    "<param NAME =' FontWidth' VALUE ='287'></applet>");

TEST(SecondPlayerPage, HandsOnTheLowerCasedStrokeDataParameter)
{
    const struct {
        const char *name;
        QString stored;
        QString piece; // what stands between the second player's head and tail; empty: no page
    } cases[] = {
        {"stored page", AnimationPage::build(QStringLiteral("#1PR:31,130;264,120;#3PO:129,25;144,264;")),
         QStringLiteral("<param name ='strokedata' value ='#1pr:31,130;264,120;#3po:129,25;144,264;'")},
        {"page in double quotes",
         QStringLiteral("<applet CODEBASE = \".\" CODE= \"Tolvane.Tolvex.class\" NAME= \"Tolvane\" WIDTH=320 HEIGHT=355 "
                        "HSPACE=0 VSPACE=0 ALIGN=middle><param NAME =\"StrokeData\" VALUE =\"#1PO:1,2;\"</applet>"),
         QStringLiteral("<param name =\"strokedata\" value =\"#1po:1,2;\"")},
        // Even without strokes the closing tag lies far enough on to end the piece.
        {"no strokes", AnimationPage::build(QString()), QStringLiteral("<param name ='strokedata' value =''")},
        {"blank inside the tag", QStringLiteral("<APPLET>< PARAM NAME='StrokeData' VALUE='#3PO:1,1;'</APPLET>"),
         QStringLiteral("< param name='strokedata' value='#3po:1,1;'")},
        {"empty text", QString(), QString()},
        {"no parameter", QStringLiteral("<applet CODE='x'></applet>"), QString()},
        {"nothing 30 characters on", QStringLiteral("<param name='StrokeData'><b>"), QString()},
    };
    for (const auto &c : cases) {
        const QString page = SecondPlayerPage::build(c.stored);
        EXPECT_EQ(page, c.piece.isEmpty() ? QString() : SecondHead + c.piece + SecondTail) << c.name;
    }
}

TEST(PlayablePage, ReadsTheStrokesAndTheStyleTheParametersAskFor)
{
    const QString strokes = QStringLiteral("#1PR:31,130;264,120;#3NO:129,25;144,264;");
    const auto stored = readPlayablePage(AnimationPage::build(strokes));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->data.toText(), strokes);
    EXPECT_EQ(stored->style, PlayerStyle());

    // The second player's page carries the strokes in lower case: the player reads the same
    // strokes, radical marks included, at a 200 ms interval, without shadow, on the mi grid.
    const auto second = readPlayablePage(SecondPlayerPage::build(AnimationPage::build(strokes)));
    ASSERT_TRUE(second);
    EXPECT_EQ(second->data.toText(), strokes);
    EXPECT_EQ(second->data.strokes.first().radical, u'R');
    EXPECT_EQ(second->style, (PlayerStyle{200, false, PlayerStyle::Grid::Mi}));

    const struct {
        const char *params;
        PlayerStyle style;
    } cases[] = {
        {"<param NAME='ShowGrid' VALUE='none'>", {220, true, PlayerStyle::Grid::None}},
        {"<param NAME=\"ShowShadow\" VALUE=\" FALSE \"><param NAME='ShowGrid' VALUE=' MI'>", {220, false, PlayerStyle::Grid::Mi}},
        {"<param NAME='StrokeInterval' VALUE='soon'><param NAME='ShowShadow' VALUE='maybe'>", {}},
        {"<param NAME='StrokeInterval' VALUE='-40'>", {0, true, PlayerStyle::Grid::Mi}},
        {"<param NAME='StrokeInterval' VALUE='99999999'>", {10000, true, PlayerStyle::Grid::Mi}},
    };
    for (const auto &c : cases) {
        const QString page = QStringLiteral("<applet CODE='x'>%1<param NAME='StrokeData' VALUE='#1PO:1,1;'></applet>")
                                 .arg(QString::fromLatin1(c.params));
        const auto read = readPlayablePage(page);
        ASSERT_TRUE(read) << c.params;
        EXPECT_EQ(read->style, c.style) << c.params;
    }

    EXPECT_FALSE(readPlayablePage(u""));
    EXPECT_FALSE(readPlayablePage(SecondPlayerPage::build(QString())));
    // Strokes that cannot be read give an empty animation and the reason, for the player to say.
    const auto unreadable = readPlayablePage(u"<applet><param NAME='StrokeData' VALUE='#1PO:1'></applet>");
    ASSERT_TRUE(unreadable);
    EXPECT_TRUE(unreadable->data.isEmpty());
    EXPECT_TRUE(unreadable->damage.startsWith(QStringLiteral("Stroke 1 has the point \"1\""))) << unreadable->damage.toStdString();
    EXPECT_TRUE(stored->damage.isEmpty());
}

TEST(StrokeAnimation, TheStyleSetsThePauseAfterEachStroke)
{
    const auto data = StrokeData::parse(u"#1PO:0,0;210,0;#3PO:0,0;0,42;");
    ASSERT_TRUE(data);
    // 210 units at 420 a second: 500 ms, 42 units: 100 ms, each followed by the pause.
    EXPECT_EQ(StrokeAnimation(*data).durationMs(), 500 + 100 + 2 * 220);
    const StrokeAnimation second(*data, {200, false, PlayerStyle::Grid::Mi});
    EXPECT_EQ(second.durationMs(), 500 + 100 + 2 * 200);
    EXPECT_EQ(second.positionAt(699), (StrokeAnimation::Position{0, 1.0}));
    EXPECT_EQ(second.positionAt(700), (StrokeAnimation::Position{1, 0.0}));
}

TEST(StrokeAnimation, APartCombinedWithTheNextIsOneStrokeWithIt)
{
    // The character for "middle": four strokes, the second a horizontal turning down, recorded
    // as a horizontal combined with the vertical after it.
    const auto data = StrokeData::parse(u"#3PO:0,0;0,42;#1NO:0,0;42,0;#3PO:42,0;42,42;#1PO:0,42;42,42;#3PR:21,0;21,84;");
    ASSERT_TRUE(data);
    const StrokeAnimation a(*data, {200, true, PlayerStyle::Grid::Mi});
    // 42 units take 100 ms; the pen goes on into the vertical without the pause.
    EXPECT_EQ(a.durationMs(), 6 * 100 + 4 * 200);
    const struct {
        qint64 ms;
        StrokeAnimation::Count count;
    } cases[] = {
        {0, {0, 4}},   {50, {1, 4}},  {300, {1, 4}}, {310, {2, 4}},
        {400, {2, 4}}, {750, {3, 4}}, {1100, {4, 4}}, {a.durationMs(), {4, 4}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(a.countAt(c.ms), c.count) << c.ms;
    EXPECT_EQ(a.positionAt(399), (StrokeAnimation::Position{1, 0.99}));
    EXPECT_EQ(a.positionAt(400), (StrokeAnimation::Position{2, 0.0}));
}

} // namespace
