/*
 * Builds the large translator window around the session, boxes and links that the base class has
 * already made, adding a menu and a fixed layout. The base class asks barNeeded, viewArea and
 * barArea where the strip and its scroll bar go, and calls afterClose once the window has really
 * closed. Positions are in twips, 15 to a pixel, and start below the menu bar, whose height
 * depends on its font and is therefore measured first.
 */
#include "translator/ui/fullpagetranslatorwindow.h"

#include "common/sharedstate.h"
#include "common/ui/twips.h"
#include "common/ui/windowhabits.h"
#include "translator/translatortexts.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>

namespace brivola {

namespace {
// These sizes leave the menu bar out. The strip's view gets 8595 - 1300 = 7295 twips of the
// height, and the band below it holds the boxes and links.
constexpr int InnerWidth = 11400;
constexpr int InnerHeight = 8595;
constexpr int BandHeight = 1300;
constexpr int BarWidth = 255;

TranslatorSession::Options fullPageOptions()
{
    TranslatorSession::Options o;
    o.speechWindow = QStringLiteral("frmtranpage");
    o.lineTokens = true;
    return o;
}
} // namespace

FullPageTranslatorWindow::FullPageTranslatorWindow(QWidget *parent)
    : TranslatorWindowBase(fullPageOptions(), shared().CurrentList, parent)
{
    setObjectName(QStringLiteral("frmtranpage"));
    // CustomizeWindowHint turns off the default title bar buttons, so just the listed ones appear
    // and there is no maximise button for this fixed size.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);

    m_menu = new QMenuBar(this);
    QMenu *file = m_menu->addMenu(QString::fromUtf8(translatortexts::FileMenu));
    file->setObjectName(QStringLiteral("f"));
    QAction *back = file->addAction(QString::fromUtf8(translatortexts::Return));
    back->setObjectName(QStringLiteral("return"));
    connect(back, &QAction::triggered, this, &QWidget::close);
    QMenu *help = m_menu->addMenu(QString::fromUtf8(translatortexts::HelpMenu));
    help->setObjectName(QStringLiteral("Help"));
    QAction *helpItem = help->addAction(QString::fromUtf8(translatortexts::Help));
    helpItem->setObjectName(QStringLiteral("MnuHelp"));
    connect(helpItem, &QAction::triggered, this, [] { ShowHelpFile(QString::fromUtf8(translatortexts::FullPageHelpFile)); });

    const int menuHeight = m_menu->sizeHint().height();
    m_menu->setGeometry(0, 0, px(InnerWidth), menuHeight);
    setFixedSize(px(InnerWidth), px(InnerHeight) + menuHeight);

    // The band along the bottom: the two boxes, then the links.
    const int top = menuHeight * 15;
    placeInTwips(pinyinBox(), 0, top + 7920, 4335, 405);
    placeInTwips(translationBox(), 4320, top + 7935, 6285, 405);
    layoutLinkRow(QList<QLabel *>(links().begin(), links().end()), px(top + 8325), width() - 4);

    // While it takes in a copied page it stands above the other windows.
    connect(session(), &TranslatorSession::pasteStarting, this, [this] {
        raise();
        activateWindow();
    });

    // Centred across the screen, at its top.
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        // The available area leaves out task bars and docks. On an area 1920 pixels wide, a 760
        // pixel window starts (1920 - 760) / 2 = 580 pixels from its left edge.
        const QRect area = screen->availableGeometry();
        move(area.left() + (area.width() - frameGeometry().width()) / 2, area.top());
    }
    // This has to come last: the layout calls this class's overrides, which the base constructor
    // cannot reach, and they need m_menu and the final size.
    layoutStrip();
}

int FullPageTranslatorWindow::innerHeight() const { return height() * 15 - m_menu->height() * 15; }

bool FullPageTranslatorWindow::barNeeded() const
{
    return session()->strip().height() > innerHeight() - BandHeight;
}

QRect FullPageTranslatorWindow::viewArea(bool withBar) const
{
    // A margin of 50 twips stays free on both sides. At 11400 twips of width the view is 11300
    // wide, or 11045 beside the bar.
    return QRect(50, m_menu->height() * 15, width() * 15 - 100 - (withBar ? BarWidth : 0), innerHeight() - BandHeight);
}

QRect FullPageTranslatorWindow::barArea(bool withBar) const
{
    const QRect view = viewArea(withBar);
    // QRect::right() is the last column inside the rectangle, so one more gives the first free
    // one: 50 + 11045 = 11095, where the bar begins.
    return QRect(view.right() + 1, view.top(), BarWidth, view.height());
}

void FullPageTranslatorWindow::afterClose()
{
    // The QPointer turns null if the return window was destroyed in the meantime, and closing then
    // falls through to the main window.
    if (m_returnWindow) {
        m_returnWindow->show();
        m_returnWindow->raise();
        return;
    }
    if (MainWindowHooks *hooks = MainWindowHooks::instance())
        hooks->showMain();
}

} // namespace brivola
