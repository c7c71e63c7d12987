#include "translator/ui/translatorwindow.h"

#include "common/sharedstate.h"
#include "common/ui/twips.h"
#include "common/ui/windowhabits.h"
#include "common/ui/windowregistry.h"
#include "translator/translatortexts.h"
#include "translator/ui/fullpagetranslatorwindow.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

namespace brivola {

namespace {
constexpr int InnerWidth = 11400;
constexpr int InnerHeight = 1230;
constexpr int BarWidth = 255;

// Every opening of the translator makes List1 the current list; its entries go there.
QString makeListOneCurrent()
{
    shared().CurrentList = QStringLiteral("List1");
    return shared().CurrentList;
}
} // namespace

TranslatorWindow::TranslatorWindow(QWidget *parent) : TranslatorWindowBase({}, makeListOneCurrent(), parent)
{
    setObjectName(QStringLiteral("frmkina"));
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);

    // The designed width holds the strip's rows. Below the strip stand the two boxes with "Help"
    // and "Return" at their right, and under them the row of links, each as tall as its font needs.
    const int width = px(InnerWidth);
    const int boxTop = px(600);
    const int boxHeight = std::max(px(405), pinyinBox()->sizeHint().height());
    m_help = new QPushButton(QString::fromUtf8(translatortexts::Help), this);
    m_help->setObjectName(QStringLiteral("Command2"));
    m_return = new QPushButton(QString::fromUtf8(translatortexts::Return), this);
    m_return->setObjectName(QStringLiteral("Command1"));
    const QFont buttonFont = designFont("MS Sans Serif", desktopPoints());
    const int buttonWidth = QFontMetrics(buttonFont).horizontalAdvance(m_return->text()) + 24;
    int right = width;
    for (QPushButton *b : {m_return, m_help}) {
        b->setFlat(true);
        b->setAutoFillBackground(true);
        b->setFont(buttonFont);
        right -= buttonWidth;
        b->setGeometry(right, boxTop, buttonWidth, boxHeight);
    }
    pinyinBox()->setGeometry(0, boxTop, px(4335), boxHeight);
    translationBox()->setGeometry(px(4320), boxTop, right - 2 - px(4320), boxHeight);

    // The full-page window opens from here, beside "Save entry".
    m_fullPage = new LinkLabel(QString::fromUtf8(translatortexts::FullPage), this);
    m_fullPage->setObjectName(QStringLiteral("FullPage"));
    addHoverLink(m_fullPage);
    connect(m_fullPage, &LinkLabel::clicked, this, &TranslatorWindow::showFullPage);
    QList<QLabel *> row(links().begin(), links().end());
    row.append(m_fullPage);
    const int linkTop = boxTop + boxHeight + 1;
    const int linkHeight = layoutLinkRow(row, linkTop, width - 2);
    setFixedSize(width, std::max(px(InnerHeight), linkTop + linkHeight + 1));
    connect(m_help, &QPushButton::clicked, this, [] { ShowHelpFile(QString::fromUtf8(translatortexts::HelpFile)); });
    // Closing shows the main window again (afterClose).
    connect(m_return, &QPushButton::clicked, this, &QWidget::close);

    // The top left corner of the screen.
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().topLeft());
    layoutStrip();
}

void TranslatorWindow::showFullPage()
{
    auto *page = qobject_cast<FullPageTranslatorWindow *>(WindowRegistry::show(QStringLiteral("frmtranpage")));
    if (!page)
        return;
    page->setReturnWindow(this);
    hide();
}

bool TranslatorWindow::barNeeded() const
{
    // The view is one row high: from the second row on the rest of the page lies below it.
    return session()->strip().height() > CharacterStrip::CellSize;
}

QRect TranslatorWindow::viewArea(bool withBar) const
{
    return QRect(0, 0, width() * 15 - (withBar ? BarWidth : 0), CharacterStrip::CellSize);
}

QRect TranslatorWindow::barArea(bool) const
{
    return QRect(width() * 15 - BarWidth, 0, BarWidth, CharacterStrip::CellSize);
}

void TranslatorWindow::afterClose()
{
    // Closing the translator always brings the main window back, in its normal state.
    if (MainWindowHooks *hooks = MainWindowHooks::instance())
        hooks->showMain();
}

void registerTranslatorWindows()
{
    WindowRegistry::add(QStringLiteral("translator"), [] { return new TranslatorWindow; });
    WindowRegistry::add(QStringLiteral("frmtranpage"), [] { return new FullPageTranslatorWindow; });
}

} // namespace brivola
