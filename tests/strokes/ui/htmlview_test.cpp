// The page view: reading page files in their encodings, following links with a history, and
// native widgets standing in for embedded animations.

#include "common/ui/htmlview.h"

#include "strokes/strokedata.h"
#include "strokes/ui/strokeanimationview.h"
#include "strokes/ui/strokeswindows.h"
#include "testenv.h"
#include "urlcatcher.h"
#include "pageview.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <sys/stat.h>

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
        QDir().mkpath(QFileInfo(path).absolutePath());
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
    const QString other = QStringLiteral("<applet CODE='Clock.class' WIDTH=100 HEIGHT=50></applet>");
    HtmlView view;
    view.resize(400, 800);
    view.show();
    view.setHtml(QStringLiteral("<p>before</p>") + good + QStringLiteral("\r\n") + bad + other + QStringLiteral("<p>after</p>"),
                 QStringLiteral("page.html"));
    const QList<QWidget *> embedded = test::embeddedWidgets(view);
    ASSERT_EQ(embedded.size(), 3);
    auto *player = qobject_cast<StrokeAnimationView *>(embedded.at(0));
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->animation().data().strokes.size(), 2);
    EXPECT_EQ(player->size(), QSize(320, 355));
    // An animation whose strokes cannot be read says so in its player; an element that is no
    // animation stays an empty area of its size.
    auto *unreadable = qobject_cast<StrokeAnimationView *>(embedded.at(1));
    ASSERT_NE(unreadable, nullptr);
    EXPECT_TRUE(unreadable->animation().isEmpty());
    EXPECT_TRUE(unreadable->animation().damage().contains(QStringLiteral("<b>")));
    EXPECT_EQ(qobject_cast<StrokeAnimationView *>(embedded.at(2)), nullptr);
    EXPECT_EQ(embedded.at(2)->size(), QSize(100, 50));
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

// A page from another learner whose strokes no character holds (one stroke of 75,000 points far
// off the grid, 150,000 strokes): its player writes nothing and says the animation is damaged,
// and drawing its frames takes no time.
TEST_F(HtmlViewTest, APlayerRefusesStrokesNoCharacterHolds)
{
    const QString huge = AnimationPage::build(QStringLiteral("#1PR:") + QStringLiteral("0,0;9999,9999;").repeated(37500));
    const QString many = AnimationPage::build(QStringLiteral("#1PR:5,5;").repeated(150000));
    // Points no click gives: negative, not numbers, beyond any number.
    const QStringList unreadable = {AnimationPage::build(QStringLiteral("#1PR:-10,-20;")),
                                    AnimationPage::build(QStringLiteral("#1PR:NaN,NaN;")),
                                    AnimationPage::build(QStringLiteral("#1PR:1e999,1e999;"))};
    HtmlView view;
    view.resize(400, 800);
    view.show();
    view.setHtml(huge + QStringLiteral("\r\n") + many + QStringLiteral("\r\n") + unreadable.join(QStringLiteral("\r\n")),
                 QStringLiteral("page.html"));
    const QList<QWidget *> embedded = test::embeddedWidgets(view);
    ASSERT_EQ(embedded.size(), 5);
    for (QWidget *widget : embedded) {
        auto *player = qobject_cast<StrokeAnimationView *>(widget);
        ASSERT_NE(player, nullptr);
        EXPECT_TRUE(player->animation().isEmpty());
        EXPECT_EQ(player->animation().durationMs(), 0);
        EXPECT_FALSE(player->animation().damage().isEmpty());
        EXPECT_FALSE(player->isPlaying());
        const QImage frame = player->grab().toImage(); // the first frame, drawn at once
        EXPECT_FALSE(frame.isNull());
    }
    EXPECT_TRUE(qobject_cast<StrokeAnimationView *>(embedded.at(0))->animation().damage().startsWith(QStringLiteral("Stroke 1 has")));
    const char *const points[] = {"-10,-20", "NaN,NaN", "1e999,1e999"};
    for (int i = 0; i < 3; ++i) {
        auto *player = qobject_cast<StrokeAnimationView *>(embedded.at(2 + i));
        EXPECT_TRUE(player->animation().damage().contains(QStringLiteral("\"%1\"").arg(QLatin1String(points[i]))))
            << player->animation().damage().toStdString();
    }
}

// Pages hold what other learners sent (stroke animations, shared lists): a page loads only
// regular files of the program folder, none larger than the limit; whatever else it names
// (files elsewhere, devices, pipes, folders) is never read and its picture stays blank, on the
// page and in its balloons.
TEST_F(HtmlViewTest, APageLoadsOnlyFilesOfTheProgramFolderAndNothingLarge)
{
    QImage red(8, 8, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(QDir(home()).filePath(QStringLiteral("red.png"))));
    ASSERT_TRUE(QDir(home()).mkpath(QStringLiteral("html")));
    ASSERT_TRUE(red.save(QDir(home()).filePath(QStringLiteral("html/red.png"))));
    QTemporaryDir outside;
    ASSERT_TRUE(outside.isValid());
    const QString elsewhere = outside.filePath(QStringLiteral("photo.png"));
    ASSERT_TRUE(red.save(elsewhere));
    ASSERT_TRUE(QFile::link(elsewhere, QDir(home()).filePath(QStringLiteral("link.png"))));
    ASSERT_EQ(::mkfifo(QFile::encodeName(QDir(home()).filePath(QStringLiteral("pipe.png"))).constData(), 0600), 0);
    QFile png(QDir(home()).filePath(QStringLiteral("red.png")));
    ASSERT_TRUE(png.open(QIODevice::ReadOnly));
    write(QStringLiteral("big.png"), png.readAll() + QByteArray(9 * 1024 * 1024, '\0'));
    // Small files whose pictures are large once decoded (64 MB at four bytes a point is the most
    // a page's picture may take): one just within, one just over.
    for (const auto &[name, width] : {std::pair("widest.png", 4096), std::pair("toowide.png", 4097)}) {
        QImage plain(width, 4096, QImage::Format_Mono);
        plain.setColorTable({qRgb(255, 0, 0), qRgb(255, 0, 0)});
        plain.fill(0);
        ASSERT_TRUE(plain.save(QDir(home()).filePath(QString::fromLatin1(name))));
        ASSERT_LT(QFileInfo(QDir(home()).filePath(QString::fromLatin1(name))).size(), 64 * 1024);
    }

    const struct {
        QString source;
        bool shown;
    } cases[] = {
        {QStringLiteral("red.png"), true},
        {QStringLiteral("html/red.png"), true},
        {QDir(home()).filePath(QStringLiteral("red.png")), true},
        {QUrl::fromLocalFile(QDir(home()).filePath(QStringLiteral("red.png"))).toString(), true},
        {elsewhere, false},
        {QUrl::fromLocalFile(elsewhere).toString(), false},
        {QDir(home()).relativeFilePath(elsewhere), false},
        {QStringLiteral("link.png"), false},
        {QStringLiteral("pipe.png"), false},
        {QStringLiteral("/dev/zero"), false},
        {QStringLiteral("file:///dev/zero"), false},
        {QStringLiteral("/"), false},
        {QStringLiteral("html"), false},
        {QStringLiteral("big.png"), false},
        {QStringLiteral("widest.png"), true},
        {QStringLiteral("toowide.png"), false},
    };
    QByteArray page;
    for (const auto &c : cases)
        page += "<img src=\"" + c.source.toUtf8() + "\"> ";
    HtmlView view;
    view.resize(600, 400);
    view.show();
    ASSERT_TRUE(view.navigate(write(QStringLiteral("pictures.html"), page)));
    QCoreApplication::processEvents();
    auto isRed = [](QTextDocument *doc, const QString &source) {
        const QImage picture = doc->resource(QTextDocument::ImageResource, QUrl(source)).value<QImage>();
        return !picture.isNull() && picture.pixelColor(0, 0) == QColor(Qt::red);
    };
    for (const auto &c : cases)
        EXPECT_EQ(isRed(view.browser()->document(), c.source), c.shown) << c.source.toStdString();

    // The page's pictures that may not be loaded leave no trace on the screen.
    QByteArray refused;
    for (const auto &c : cases)
        if (!c.shown)
            refused += "<img src=\"" + c.source.toUtf8() + "\" width=40 height=40> ";
    ASSERT_TRUE(view.navigate(write(QStringLiteral("refused.html"), refused)));
    const QImage screen = view.browser()->viewport()->grab().toImage();
    bool anyRed = false;
    for (int y = 0; y < screen.height() && !anyRed; ++y)
        for (int x = 0; x < screen.width() && !anyRed; ++x)
            anyRed = screen.pixelColor(x, y) == QColor(Qt::red);
    EXPECT_FALSE(anyRed);

    // A balloon's text loads what the page may load, and no more.
    ASSERT_TRUE(view.navigate(write(QStringLiteral("balloons.html"),
                                    "<a href=\"#1\" onmouseover=\"popup('<img src=red.png>')\">own</a> "
                                    "<a href=\"#2\" onmouseover=\"popup('<img src=" + elsewhere.toUtf8() + ">')\">other</a>")));
    QStringList targets;
    for (QTextBlock b = view.browser()->document()->begin(); b.isValid(); b = b.next())
        for (auto f = b.begin(); !f.atEnd(); ++f)
            if (f.fragment().charFormat().isAnchor() && !targets.contains(f.fragment().charFormat().anchorHref()))
                targets << f.fragment().charFormat().anchorHref();
    ASSERT_EQ(targets.size(), 2);
    for (int i = 0; i < 2; ++i) {
        emit view.browser()->highlighted(QUrl(targets.at(i)));
        auto *balloon = test::balloon(view);
        ASSERT_NE(balloon, nullptr);
        EXPECT_EQ(isRed(balloon->document(), i == 0 ? QStringLiteral("red.png") : elsewhere), i == 0);
    }
}

// Inside the program a link leads only to the program's own pages; web and mail links open
// outside it, anything else does nothing.
TEST_F(HtmlViewTest, LinksLeadOnlyToTheProgramsOwnPages)
{
    test::UrlCatcher catcher;
    const char *schemes[] = {"http", "https", "mailto", "file", "ftp"};
    for (const char *scheme : schemes)
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &catcher, "open");
    const QString start = write(QStringLiteral("start.html"), "<p>start</p>");
    const QString own = write(QStringLiteral("html/20013.html"), "<p>own page</p>");
    write(QStringLiteral("notes.txt"), "own notes");
    QTemporaryDir outside;
    ASSERT_TRUE(outside.isValid());
    const QString secret = outside.filePath(QStringLiteral("secret.html"));
    QFile file(secret);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<p>secret</p>");
    file.close();
    ASSERT_TRUE(QFile::link(secret, QDir(home()).filePath(QStringLiteral("linked.html"))));

    const struct {
        QString link;
        bool navigates;
        bool opensOutside;
    } cases[] = {
        {QStringLiteral("html/20013.html"), true, false},
        {QUrl::fromLocalFile(own).toString(), true, false},
        {QStringLiteral("file:///etc/passwd"), false, false},
        {QStringLiteral("/etc/passwd"), false, false},
        {QUrl::fromLocalFile(secret).toString(), false, false},
        {QDir(home()).relativeFilePath(secret), false, false},
        {QStringLiteral("linked.html"), false, false},
        {QStringLiteral("notes.txt"), false, false},
        {QStringLiteral("html"), false, false},
        {QStringLiteral("file:///dev/zero"), false, false},
        {QStringLiteral("http://example.org/"), false, true},
        {QStringLiteral("https://example.org/"), false, true},
        {QStringLiteral("mailto:learner@example.org"), false, true},
        {QStringLiteral("ftp://example.org/x"), false, false},
        {QStringLiteral("javascript:alert(1)"), false, false},
    };
    HtmlView view;
    for (const auto &c : cases) {
        ASSERT_TRUE(view.navigate(start));
        catcher.urls.clear();
        emit view.browser()->anchorClicked(QUrl(c.link));
        EXPECT_EQ(view.location() != start, c.navigates) << c.link.toStdString();
        EXPECT_EQ(catcher.urls.size(), c.opensOutside ? 1 : 0) << c.link.toStdString();
        const QString shown = view.browser()->toPlainText();
        EXPECT_TRUE(shown.contains(c.navigates ? QStringLiteral("own page") : QStringLiteral("start"))) << c.link.toStdString();
    }
    for (const char *scheme : schemes)
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
}

} // namespace
