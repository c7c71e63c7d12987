/*
 * Exercises a link widget from outside: its properties and stored form, its sizing, its clicks,
 * its hover colour and tooltip, and last how a target is opened. The fixture replaces two hooks
 * shared by the whole class, the URL opener and the question whether the pointer is over a link,
 * with functions that write into the fixture. So clicks open nothing outside the test, and the
 * test decides when a hover ends. Mouse events go straight to the link's inner label. The last
 * test needs no link and catches addresses at QDesktopServices instead.
 */
#include "controls/hyperlinks/hyperlink.h"
#include "urlcatcher.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <QLabel>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

using brivola::HyperLink;

namespace {

using brivola::test::UrlCatcher;

// The hooks set here are static and capture this fixture, so they must be taken back before it
// dies; a hook left in place would write into a destroyed object during a later test.
class HyperLinkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        HyperLink::setUrlOpener([this](const QString &target) {
            opened.append(target);
            // overrideCursor() is null while no override is set. That case is noted as an arrow,
            // so a click that forgot the busy pointer shows up as a wrong shape and not as a
            // crash.
            cursorWhileOpening.append(QApplication::overrideCursor()
                                          ? QApplication::overrideCursor()->shape()
                                          : Qt::ArrowCursor);
            events.append(QStringLiteral("open"));
            return true;
        });
        // Answers for the real pointer, whose place a test cannot rely on. The count lets a test
        // wait until the question has been asked again.
        HyperLink::setMouseOverProbe([this](const HyperLink *) {
            ++probes;
            return pointerOver;
        });
        host = std::make_unique<QWidget>();
        host->resize(400, 200);
        link = new HyperLink(host.get());
        // Goes into the same list as "open", so the list shows the order of the two as well as
        // their number.
        QObject::connect(link, &HyperLink::Click, [this] { events.append(QStringLiteral("Click")); });
    }
    void TearDown() override
    {
        // The host takes its links with it, so no link is left that could call a hook once the
        // hooks are reset.
        host.reset();
        HyperLink::setUrlOpener(nullptr);
        HyperLink::setMouseOverProbe(nullptr);
    }

    // Sends one event to the label, with the position in the label's own pixels. sendEvent()
    // delivers it before it returns, so its effects can be checked on the next line. A move
    // carries no button, whatever was passed.
    void mouse(QEvent::Type type, Qt::MouseButton button = Qt::LeftButton, QPoint at = {3, 3})
    {
        const Qt::MouseButtons held = type == QEvent::MouseMove ? Qt::NoButton : Qt::MouseButtons(button);
        QMouseEvent event(type, QPointF(at), link->label()->mapToGlobal(QPointF(at)),
                          type == QEvent::MouseMove ? Qt::NoButton : button, held, Qt::NoModifier);
        QApplication::sendEvent(link->label(), &event);
    }
    void click()
    {
        mouse(QEvent::MouseButtonPress);
        mouse(QEvent::MouseButtonRelease);
    }

    std::unique_ptr<QWidget> host;
    HyperLink *link = nullptr;
    QStringList opened;
    QStringList events;
    QList<Qt::CursorShape> cursorWhileOpening;
    bool pointerOver = true;
    int probes = 0; // how often the hover timer asked where the pointer is
};

// Runs the event loop until `done` holds (a generous limit for a loaded machine).
bool waitFor(const std::function<bool()> &done)
{
    // qWaitFor() goes on handling events between its checks, which is what lets the hover timer
    // fire while a test waits.
    return QTest::qWaitFor(done, 10000);
}

TEST_F(HyperLinkTest, NewLinkLooksLikeAFreshlyPlacedControl)
{
    EXPECT_EQ(link->caption(), "Hyperlinks");
    // Colours hold red in the lowest byte and blue in the third: 0xFF0000 is the blue that the
    // palette check below expects as QColor(0, 0, 255), and 255 is pure red.
    EXPECT_EQ(link->foreColor(), 0xFF0000u);
    EXPECT_EQ(link->hoverColor(), 255u);
    EXPECT_EQ(link->hyperLink(), HyperLink::DefaultTarget);
    EXPECT_TRUE(link->autoToolTip());
    EXPECT_TRUE(link->autoSize());
    EXPECT_EQ(link->font().family(), "MS Sans Serif");
    EXPECT_EQ(link->font().pointSizeF(), 12);
    EXPECT_EQ(link->font().weight(), QFont::Bold);
    EXPECT_FALSE(link->font().underline());
    EXPECT_EQ(link->size(), link->label()->size());
    EXPECT_EQ(link->label()->palette().color(QPalette::WindowText), QColor(0, 0, 255));
}

// A link made with its caption and font is the link made first and given them afterwards.
TEST_F(HyperLinkTest, MadeWithCaptionAndFontIsTheNewLinkGivenThem)
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(9.75);
    font.setBold(true);
    const QString caption = QStringLiteral("Support us with a donation");
    auto *made = new HyperLink(caption, font, host.get());
    // The link from SetUp takes the other road to the same state, through the setters. Comparing
    // the two shows that the constructor leaves out no step, the fitting of the size included.
    link->setCaption(caption);
    link->setFont(font);
    EXPECT_EQ(made->caption(), caption);
    EXPECT_EQ(made->font(), link->font());
    EXPECT_EQ(made->size(), link->size());
    EXPECT_EQ(made->label()->size(), made->size());
    EXPECT_EQ(made->sizeHint(), link->sizeHint());
    EXPECT_EQ(made->hyperLink(), HyperLink::DefaultTarget);
    EXPECT_EQ(made->foreColor(), link->foreColor());
    EXPECT_EQ(made->hoverColor(), 255u);
    EXPECT_TRUE(made->autoSize());
    EXPECT_TRUE(made->autoToolTip());
    EXPECT_EQ(made->label()->palette().color(QPalette::WindowText), QColor(0, 0, 255));

    // It goes on resizing as any link does.
    const int before = made->width();
    // Doubling the caption must widen the link, which shows that a link made this way still fits
    // itself to later changes.
    made->setCaption(caption + caption);
    EXPECT_GT(made->width(), before);
    EXPECT_EQ(made->size(), made->label()->size());
}

// There are two sets of defaults. A new link says "Hyperlinks" in 0xFF0000, while a stored form
// without those keys means "Tembrow" in 0x404040. Reading therefore overwrites what the link had
// before, also for keys that are absent.
TEST_F(HyperLinkTest, EmptyStoredFormGivesStoredDefaults)
{
    ASSERT_TRUE(link->ReadProperties({}));
    EXPECT_EQ(link->caption(), "Tembrow");
    EXPECT_EQ(link->foreColor(), 0x404040u);
    EXPECT_EQ(link->backColor(), HyperLink::ButtonFace);
    EXPECT_EQ(link->hyperLink(), HyperLink::DefaultTarget);
    EXPECT_EQ(link->font(), host->font());
    EXPECT_EQ(link->appearance(), HyperLink::vb3D);
    // Saving what was read leaves every key out again.
    QVariantMap bag;
    // A value equal to its stored default is not written. Reading and writing must agree on these
    // defaults, or a link would change by being saved and loaded.
    link->WriteProperties(bag);
    EXPECT_TRUE(bag.isEmpty()) << bag.keys().join(',').toStdString();
}

TEST_F(HyperLinkTest, StoredFormRoundTrips)
{
    link->setCaption(QStringLiteral("Chinese Forum/Help"));
    link->setHyperLink(QStringLiteral("https://example.org/qrnforum"));
    ASSERT_TRUE(link->setAlignment(HyperLink::vbCenter));
    // This is a new link's colour already, but not the stored default 0x404040, so it has to be
    // written; if the key were left out, the copy would come back with 0x404040.
    ASSERT_TRUE(link->setForeColor(0x00FF0000));
    ASSERT_TRUE(link->setBackColor(0x00C0FFFF));
    ASSERT_TRUE(link->setHoverColor(0x0000FF00));
    ASSERT_TRUE(link->setBorderStyle(HyperLink::vbFixedSingle));
    link->setAutoToolTip(false);
    link->setEnabled(false);
    QVariantMap bag;
    link->WriteProperties(bag);

    HyperLink copy(host.get());
    ASSERT_TRUE(copy.ReadProperties(bag));
    EXPECT_EQ(copy.caption(), "Chinese Forum/Help");
    EXPECT_EQ(copy.hyperLink(), "https://example.org/qrnforum");
    EXPECT_EQ(copy.alignment(), HyperLink::vbCenter);
    EXPECT_EQ(copy.foreColor(), 0x00FF0000u);
    EXPECT_EQ(copy.backColor(), 0x00C0FFFFu);
    EXPECT_EQ(copy.hoverColor(), 0x0000FF00u);
    EXPECT_EQ(copy.borderStyle(), HyperLink::vbFixedSingle);
    EXPECT_FALSE(copy.autoToolTip());
    EXPECT_FALSE(copy.isEnabled());
    EXPECT_EQ(copy.font(), link->font());
}

// Reading is not undone on a failure: what was applied before the refused value stays. It follows
// an order of its own and not the map's, which sorts "Alignment" before "Caption"; here the
// caption is taken, alignment 7 is refused and the colour is never reached.
TEST_F(HyperLinkTest, ReadingStopsAtARefusedValue)
{
    const QVariantMap bag{{"Caption", "Kept"}, {"Alignment", 7}, {"ForeColor", 0x123456}};
    EXPECT_FALSE(link->ReadProperties(bag));
    EXPECT_EQ(link->caption(), "Kept");
    EXPECT_EQ(link->alignment(), HyperLink::vbLeftJustify);
    EXPECT_EQ(link->foreColor(), 0xFF0000u) << "keys after the refused one are not applied";
}

TEST_F(HyperLinkTest, RefusedPutsChangeNothingAndNotifyNothing)
{
    QSignalSpy notified(link, &HyperLink::propertyChanged);
    // The reader gives an int so that one table can hold enumerations and colours alike; a colour
    // with its top bit set turns negative on both sides of the comparison in the same way.
    struct Case { const char *name; std::function<bool()> put; std::function<int()> read; int before; };
    const QList<Case> cases{
        {"Alignment 3", [&] { return link->setAlignment(3); }, [&] { return link->alignment(); }, 0},
        {"Alignment -1", [&] { return link->setAlignment(-1); }, [&] { return link->alignment(); }, 0},
        {"Appearance 2", [&] { return link->setAppearance(2); }, [&] { return link->appearance(); }, 1},
        {"BorderStyle 5", [&] { return link->setBorderStyle(5); }, [&] { return link->borderStyle(); }, 0},
        {"ForeColor bad system index", [&] { return link->setForeColor(0x800000FF); },
         [&] { return int(link->foreColor()); }, 0xFF0000},
        {"BackColor bad high byte", [&] { return link->setBackColor(0x01000000); },
         [&] { return int(link->backColor()); }, int(HyperLink::ButtonFace)},
        {"HoverColor bad high byte", [&] { return link->setHoverColor(0x40000000); },
         [&] { return int(link->hoverColor()); }, 255},
    };
    for (const Case &c : cases) {
        EXPECT_FALSE(c.put()) << c.name;
        EXPECT_EQ(c.read(), c.before) << c.name;
    }
    // Counted after the whole table, so a single notification from any of the refused values fails
    // the test.
    EXPECT_EQ(notified.count(), 0);
}

// Comparing the whole list checks three things at once: the name sent, the order, and that each
// setter notifies once, even where a new caption or font also changes the link's size.
TEST_F(HyperLinkTest, PutsNotifyWithTheirStoredName)
{
    QSignalSpy notified(link, &HyperLink::propertyChanged);
    link->setCaption(QStringLiteral("x"));
    link->setHyperLink(QStringLiteral("y"));
    link->setAlignment(1);
    link->setAutoSize(false);
    link->setHoverColor(1);
    link->setAppearance(0);
    link->setBorderStyle(1);
    link->setForeColor(2);
    link->setBackColor(3);
    link->setAutoToolTip(false);
    link->setEnabled(false);
    link->setFont(QFont(QStringLiteral("Noto Sans"), 9));
    QStringList names;
    for (const QList<QVariant> &args : notified)
        names.append(args.at(0).toString());
    EXPECT_EQ(names, QStringList({"Caption", "HyperLink", "Alignment", "AutoSize", "HoverColor",
                                  "Appearance", "BorderStyle", "ForeColor", "BackColor",
                                  "AutoToolTip", "Enabled", "Font"}));
}

// The outer spaces go, while the one inside "a b" stays.
TEST_F(HyperLinkTest, TargetIsTrimmedOfSpacesButCaptionIsNot)
{
    link->setHyperLink(QStringLiteral("  https://example.org/a b  "));
    EXPECT_EQ(link->hyperLink(), "https://example.org/a b");
    link->setCaption(QStringLiteral("  spaced  "));
    EXPECT_EQ(link->caption(), "  spaced  ");
}

TEST_F(HyperLinkTest, AutoSizeSnapsBackAndOtherwiseTheLabelFollows)
{
    // Qt holds back resize events for a hidden widget until it is shown, and the snapping back is
    // checked right after each resize().
    host->show();
    const QSize fitted = link->size();
    link->resize(fitted.width() + 50, fitted.height() + 20);
    EXPECT_EQ(link->size(), fitted);
    link->resize(5, 5);
    EXPECT_EQ(link->size(), fitted);

    link->setAutoSize(false);
    link->resize(300, 60);
    EXPECT_EQ(link->size(), QSize(300, 60));
    EXPECT_EQ(link->label()->size(), QSize(300, 60));
}

TEST_F(HyperLinkTest, NewCaptionOrFontResizesBeforeChangeIsRaised)
{
    QList<int> widthsAtChange;
    // Notes the width while the signal is being raised. A link that resized itself after raising
    // Change would put its old width in the list.
    QObject::connect(link, &HyperLink::Change, [&] { widthsAtChange.append(link->width()); });
    const int before = link->width();
    link->setCaption(QStringLiteral("A much longer caption than before"));
    ASSERT_EQ(widthsAtChange.size(), 1);
    EXPECT_GT(widthsAtChange.first(), before);
    EXPECT_EQ(link->width(), link->label()->sizeHint().width());

    const int longWidth = link->width();
    QFont bigger = link->font();
    bigger.setPointSizeF(24);
    link->setFont(bigger);
    EXPECT_GT(link->width(), longWidth);
    EXPECT_EQ(link->size(), link->label()->size());
}

TEST_F(HyperLinkTest, ClickOpensTargetWithBusyPointerThenRaisesClick)
{
    link->setHyperLink(QStringLiteral("https://example.org/donate"));
    click();
    EXPECT_EQ(opened, QStringList({"https://example.org/donate"}));
    // The shape was noted inside the opener, so this proves that the busy pointer was already set
    // during the opening and not just around it.
    EXPECT_EQ(cursorWhileOpening, QList<Qt::CursorShape>({Qt::WaitCursor}));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "pointer restored";
    EXPECT_EQ(events, QStringList({"open", "Click"}));
}

// Three spaces are trimmed to an empty target. The opener is then not called at all, but the click
// is still reported.
TEST_F(HyperLinkTest, ClickWithEmptyTargetOnlyRaisesClick)
{
    link->setHyperLink(QStringLiteral("   "));
    click();
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(events, QStringList({"Click"}));
}

TEST_F(HyperLinkTest, FailingOpenStillRaisesClickAndRestoresPointer)
{
    // Takes the place of the fixture's opener, so no "open" is noted here. TearDown resets this
    // one as well.
    HyperLink::setUrlOpener([](const QString &) { return false; });
    click();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(events, QStringList({"Click"}));
}

TEST_F(HyperLinkTest, MouseEventsCarryButtonAndTwips)
{
    QSignalSpy down(link, &HyperLink::MouseDown);
    QSignalSpy up(link, &HyperLink::MouseUp);
    mouse(QEvent::MouseButtonPress, Qt::RightButton, {2, 4});
    mouse(QEvent::MouseButtonRelease, Qt::RightButton, {2, 4});
    ASSERT_EQ(down.count(), 1);
    // Argument 0 is the button, 2 for the right one; arguments 2 and 3 are the position in twips.
    // At 15 twips to a pixel, the point (2, 4) arrives as (30, 60).
    EXPECT_EQ(down.at(0).at(0).toInt(), 2);
    EXPECT_EQ(down.at(0).at(2).toFloat(), 30.0f);
    EXPECT_EQ(down.at(0).at(3).toFloat(), 60.0f);
    EXPECT_EQ(up.count(), 1);
    EXPECT_FALSE(events.contains("Click")) << "only the left button clicks";
}

// The events are sent directly to the label, so the refusal has to hold there and not just on the
// link around it.
TEST_F(HyperLinkTest, DisabledLinkTakesNoMouseInput)
{
    host->show();
    link->setEnabled(false);
    QSignalSpy moves(link, &HyperLink::MouseMove);
    QSignalSpy downs(link, &HyperLink::MouseDown);
    mouse(QEvent::MouseMove);
    click();
    EXPECT_FALSE(link->Hovering());
    EXPECT_EQ(moves.count(), 0);
    EXPECT_EQ(downs.count(), 0);
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(events.isEmpty());
}

// A move starts the hover, and a timer that asks for the pointer's place ends it. No leave event
// is sent in this test, so the timer alone must notice that the pointer has gone.
TEST_F(HyperLinkTest, HoverColourOncePerEntryAndEndsAtTheNextTick)
{
    QSignalSpy moves(link, &HyperLink::MouseMove);
    mouse(QEvent::MouseMove);
    mouse(QEvent::MouseMove, Qt::NoButton, {5, 5});
    EXPECT_EQ(moves.count(), 2);
    EXPECT_TRUE(link->Hovering());
    EXPECT_TRUE(link->hoverTimerActive());
    EXPECT_EQ(link->foreColor(), 255u) << "ForeColor reads the hover colour";

    // A put during the hover is replaced by the colour from before the hover.
    link->setForeColor(0x00AA00);
    // Set back to zero so that the wait below ends at a new tick and not at one already counted.
    probes = 0;
    ASSERT_TRUE(waitFor([this] { return probes > 0; })) << "the hover timer never ticked";
    EXPECT_TRUE(link->Hovering()) << "pointer still over the link";
    pointerOver = false;
    ASSERT_TRUE(waitFor([this] { return !link->hoverTimerActive(); }));
    EXPECT_FALSE(link->Hovering());
    EXPECT_FALSE(link->hoverTimerActive());
    EXPECT_EQ(link->foreColor(), 0xFF0000u);
}

TEST_F(HyperLinkTest, TooltipIsSetAtTheStartOfEachHover)
{
    link->setToolTip(QStringLiteral("host tip"));
    link->setHyperLink(QStringLiteral("https://example.org/one"));
    mouse(QEvent::MouseMove);
    EXPECT_EQ(link->label()->toolTip(), "https://example.org/one");
    link->setHyperLink(QStringLiteral("https://example.org/two"));
    mouse(QEvent::MouseMove);
    EXPECT_EQ(link->label()->toolTip(), "https://example.org/one") << "not until the next hover";

    // A new hover can start only when the old one is over, so the timer has to see the pointer
    // gone before the next move.
    pointerOver = false;
    ASSERT_TRUE(waitFor([this] { return !link->Hovering(); }));
    link->setAutoToolTip(false);
    // The probe still answers that the pointer is elsewhere, yet the hover starts: the move itself
    // begins it. With the automatic tooltip off, the link's own tooltip is shown on the label.
    mouse(QEvent::MouseMove);
    EXPECT_EQ(link->label()->toolTip(), "host tip");
}

TEST(HyperLinkTarget, DesktopOpensAddressesAndExistingFilesOnly)
{
    UrlCatcher catcher;
    // Handlers are set for "file" as well, because an existing local file is opened as a file
    // address.
    for (const char *scheme : {"http", "https", "mailto", "file"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &catcher, "open");
    QTemporaryDir dir;
    const QString previous = QDir::currentPath();
    // The bare file names in the table are looked up in the current directory, so the test moves
    // to where its file lies.
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    QFile page(dir.filePath("chinesetext.html"));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.close();

    struct Case { const char *target; bool opened; QUrl url; };
    const QList<Case> cases{
        {"https://example.org/qrnforum", true, QUrl("https://example.org/qrnforum")},
        {"mailto:someone@example.org", true, QUrl("mailto:someone@example.org")},
        {"www.example.org", true, QUrl("http://www.example.org")},
        {"chinesetext.html", true, QUrl::fromLocalFile(QFileInfo(page).absoluteFilePath())},
        {"missing.html", false, QUrl()},
    };
    for (const Case &c : cases) {
        catcher.urls.clear();
        EXPECT_EQ(HyperLink::openTarget(QString::fromLatin1(c.target)), c.opened) << c.target;
        EXPECT_EQ(catcher.urls, c.opened ? QList<QUrl>{c.url} : QList<QUrl>{}) << c.target;
    }
    // The current directory belongs to the whole process, so it is put back for the tests that
    // follow and before the temporary directory is removed.
    QDir::setCurrent(previous);
    // The handlers point at the local catcher and must be gone before it is destroyed.
    for (const char *scheme : {"http", "https", "mailto", "file"})
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
}

} // namespace

