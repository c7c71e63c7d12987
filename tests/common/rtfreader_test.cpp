/*
 * Turns one small RTF text into HTML and checks that header groups vanish, formats become spans
 * and special characters come through.
 */
#include "common/rtfreader.h"

#include <gtest/gtest.h>

using namespace brivola;

TEST(RtfReader, ReadsTheSubsetOfOurHelpFiles)
{
    // \fs counts half points, so \fs28 gives 14pt and \fs20 gives 10pt. The larger size and the
    // bold end with their group's brace.
    const QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}{\\colortbl;\\red0\\green0\\blue0;}\n"
                           "{\\*\\generator Writer;}\\f0\\fs20 {\\b\\fs28 Title}\\par\r\n"
                           "Plain \\i italic\\i0  and {\\ul under} \\{x\\} a\\\\b\\par\n"
                           "caf\\'e9 \\u20320?\\u22909? end\\tab x}";
    ASSERT_TRUE(RtfReader::isRtf(rtf));
    const QString html = RtfReader::toHtml(rtf);
    EXPECT_FALSE(html.contains("Arial")) << "font table is not shown";
    EXPECT_FALSE(html.contains("Writer"));
    EXPECT_FALSE(html.contains("red0"));
    EXPECT_TRUE(html.contains("<span style=\"font-weight:bold;font-size:14pt;\">Title</span>")) << html.toStdString();
    EXPECT_TRUE(html.contains("<span style=\"font-style:italic;font-size:10pt;\">italic</span>")) << html.toStdString();
    EXPECT_TRUE(html.contains("text-decoration:underline;font-size:10pt;\">under</span>"));
    EXPECT_TRUE(html.contains("{x} a\\b"));
    EXPECT_TRUE(html.contains(QString::fromUtf8("café 你好 end"))) << html.toStdString();
    // Only the two \par count; the raw line ends after them add no break.
    EXPECT_EQ(html.count("<br>"), 2);
    EXPECT_FALSE(RtfReader::isRtf("<html>"));
}
