// The page view: reading page files in their encodings, following links with a history, and
// native widgets standing in for embedded animations.

#include "common/ui/htmlview.h"

#include "strokes/strokedata.h"
#include "strokes/ui/strokeanimationview.h"
#include "strokes/ui/strokeswindows.h"
#include "testenv.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTextBrowser>

using namespace brivola;

namespace {

class HtmlViewTest : public test::TestEnv {
protected:
    void SetUp() override
    {
        TestEnv::SetUp();
        registerStrokesWindows();
    }
    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = QDir(home()).filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
};

TEST_F(HtmlViewTest, DecodesPageFiles)
{
    EXPECT_EQ(HtmlView::decode(QByteArray("\xFF\xFE" "A\0" "-N", 6)), QString::fromUtf8("A中"));
    EXPECT_EQ(HtmlView::decode(QByteArray("\xEF\xBB\xBF\xE4\xB8\xAD")), QString::fromUtf8("中"));
    EXPECT_EQ(HtmlView::decode(QByteArray("\xE4\xB8\xAD")), QString::fromUtf8("中"));
    EXPECT_EQ(HtmlView::decode(QByteArray("caf\xE9")), QString::fromUtf8("café"));
}

TEST_F(HtmlViewTest, LinksNavigateWithHistory)
{
    const QString second = write(QStringLiteral("second.html"), "<p>second</p>");
    const QString first = write(QStringLiteral("first.html"), "<a href='" + second.toUtf8() + "'>go</a> <a href='second.html'>rel</a>");
    HtmlView view;
    QStringList navigated;
    QObject::connect(&view, &HtmlView::navigated, [&](const QString &l) { navigated.append(l); });
    EXPECT_FALSE(view.back());
    ASSERT_TRUE(view.navigate(first));
    emit view.browser()->anchorClicked(QUrl(second));
    EXPECT_EQ(view.location(), second);
    EXPECT_TRUE(view.browser()->toPlainText().contains(QStringLiteral("second")));
    EXPECT_TRUE(view.back());
    EXPECT_EQ(view.location(), first);
    emit view.browser()->anchorClicked(QUrl(QStringLiteral("second.html")));
    EXPECT_EQ(QFileInfo(view.location()).canonicalFilePath(), QFileInfo(second).canonicalFilePath());
    EXPECT_EQ(navigated.size(), 4);
    // Links of other schemes from a page are not followed.
    const QString here = view.location();
    for (const char *link : {"javascript:alert(1)", "smb://host/share", "ftp://host/x"})
        emit view.browser()->anchorClicked(QUrl(QString::fromLatin1(link)));
    EXPECT_EQ(view.location(), here);
    EXPECT_EQ(navigated.size(), 4);
    // A link to a place on the page keeps the page and reports the place.
    emit view.browser()->anchorClicked(QUrl(QStringLiteral("#4E2D:56FD:")));
    EXPECT_EQ(view.location(), here);
    ASSERT_EQ(navigated.size(), 5);
    EXPECT_EQ(navigated.last(), here + QStringLiteral("#4E2D:56FD:"));
    navigated.removeLast();
    // A missing page shows a notice and reports no navigation.
    EXPECT_FALSE(view.navigate(QDir(home()).filePath(QStringLiteral("missing.html"))));
    EXPECT_EQ(navigated.size(), 4);
}

TEST_F(HtmlViewTest, AnimationsPlayInTheirPlaceOthersStayEmpty)
{
    const QString good = AnimationPage::build(QStringLiteral("#1PO:10,10;200,10;#3PR:100,0;100,280;"));
    const QString bad = AnimationPage::build(QStringLiteral("#1PO:<b>"));
    HtmlView view;
    view.resize(400, 800);
    view.show();
    view.setHtml(QStringLiteral("<p>before</p>") + good + QStringLiteral("\r\n") + bad + QStringLiteral("<p>after</p>"),
                 QStringLiteral("page.html"));
    const QList<QWidget *> embedded = view.embeddedWidgets();
    ASSERT_EQ(embedded.size(), 2);
    auto *player = qobject_cast<StrokeAnimationView *>(embedded.at(0));
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->animation().data().strokes.size(), 2);
    EXPECT_EQ(player->size(), QSize(320, 355));
    EXPECT_EQ(qobject_cast<StrokeAnimationView *>(embedded.at(1)), nullptr);
    // The page text around the elements stays, the elements' own text does not.
    const QString text = view.browser()->toPlainText();
    EXPECT_TRUE(text.contains(QStringLiteral("before")));
    EXPECT_TRUE(text.contains(QStringLiteral("after")));
    EXPECT_FALSE(text.contains(QStringLiteral("StrokeData")));
    QCoreApplication::processEvents();
    // The player sits below the first paragraph, inside the view.
    EXPECT_GT(player->y(), 0);
    EXPECT_LT(player->y(), 200);
}

} // namespace
