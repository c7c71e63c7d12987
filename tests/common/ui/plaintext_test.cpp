// Text from a list in a tool tip: shown as the characters it is made of, never laid out as markup.

#include "common/ui/plaintext.h"

#include <QTextDocument>
#include <QTextFrame>

#include <gtest/gtest.h>

using namespace brivola;

TEST(PlainTip, ShowsListTextAsItStands)
{
    const QString cases[] = {
        QStringLiteral("<table><tr><td>").repeated(17),
        QStringLiteral("<b>bold</b> &amp; <img src=x width=2000 height=2000>"),
        QStringLiteral("a < b > c & d"),
        QStringLiteral("to go; to leave"),
        QString::fromUtf8("nǐ hǎo 你好"),
    };
    for (const QString &text : cases) {
        const QString tip = plainTip(text);
        // Qt lays a tip out as a page when it looks like markup, as this one does.
        ASSERT_TRUE(Qt::mightBeRichText(tip)) << text.toStdString();
        QTextDocument shown;
        shown.setHtml(tip);
        // The same characters, with invisible break points in runs too long for one line.
        EXPECT_EQ(shown.toPlainText().remove(QChar(0x200B)), text);
        EXPECT_TRUE(shown.rootFrame()->childFrames().isEmpty()) << text.toStdString();
    }
    EXPECT_TRUE(plainTip(QString()).isEmpty());
    // A long run without a blank can wrap.
    EXPECT_TRUE(plainTip(cases[0]).contains(QChar(0x200B)));
}
