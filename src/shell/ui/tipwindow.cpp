/*
 * Shows one tip at a time in a small non-modal dialog with fixed geometry. The constructor builds
 * the widgets and connects them but leaves the tip text blank; the text is filled in by the show
 * event, which reloads the tips whenever the program shows the window. The static entry points go
 * through the window registry, and the menu one passes its origin along in the shared state, which
 * the show event reads. "Next Tip" picks a new tip in `m_tips` and then copies it to the label.
 */
#include "shell/ui/tipwindow.h"

#include "platform/randomsource.h"
#include "common/sharedstate.h"
#include "shell/tipsatstartup.h"
#include "common/ui/windowhabits.h"
#include "common/ui/windowregistry.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace brivola {

TipWindow::TipWindow(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmTip"));
    setWindowTitle(QString::fromLatin1(Caption));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // Non-modal, so the main window stays usable while a tip is up.
    setModal(false);
    // 6390 x 4920 twips outside.
    setFixedSize(426 - 8, 328 - 30);

    auto *picture = new QFrame(this);
    picture->setObjectName(QStringLiteral("Picture1"));
    picture->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    picture->setAutoFillBackground(true);
    // The dialog's own palette later gets a tiled background. Setting both colours here keeps this
    // panel and the labels in it black on white, because roles set on a widget win over inherited
    // ones.
    QPalette white = picture->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    picture->setPalette(white);
    picture->setGeometry(8, 8, 290, 248);
    auto *column = new QVBoxLayout(picture);
    column->setContentsMargins(14, 12, 14, 12);
    column->setSpacing(10);
    auto *heading = new QLabel(QString::fromLatin1(Heading), picture);
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.35);
    heading->setFont(headingFont);
    m_tipText = new QLabel(picture);
    m_tipText->setObjectName(QStringLiteral("lblTipText"));
    m_tipText->setWordWrap(true);
    m_tipText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Plain text, so a tip containing "<" or "&" appears as written instead of being parsed as
    // markup.
    m_tipText->setTextFormat(Qt::PlainText);
    QFont tipFont = m_tipText->font();
    tipFont.setPointSizeF(tipFont.pointSizeF() * 1.1);
    m_tipText->setFont(tipFont);
    column->addWidget(heading);
    // The stretch of 1 gives the tip all the height the heading leaves over.
    column->addWidget(m_tipText, 1);

    m_okButton = new QPushButton(QStringLiteral("OK"), this);
    m_okButton->setObjectName(QStringLiteral("cmdOK"));
    m_okButton->setGeometry(308, 8, 100, 28);
    m_okButton->setDefault(true); // Enter presses OK; Escape closes the dialog the same way
    m_nextTipButton = new QPushButton(QStringLiteral("&Next Tip"), this);
    m_nextTipButton->setObjectName(QStringLiteral("cmdNextTip"));
    m_nextTipButton->setGeometry(308, 44, 100, 28);
    m_showAtStartup = new QCheckBox(QStringLiteral("Show Tips at Startup"), this);
    m_showAtStartup->setObjectName(QStringLiteral("chkLoadTipsAtStartup"));
    m_showAtStartup->setGeometry(8, 264, 290, 24);

    connect(m_okButton, &QPushButton::clicked, this, [this] { CloseWindow(this); });
    connect(m_nextTipButton, &QPushButton::clicked, this, [this] {
        m_tips.ShowRandomTip();
        DisplayCurrentTip();
    });
    // Only the learner's click writes the switch; ticking it while loading does not.
    connect(m_showAtStartup, &QCheckBox::clicked, this, [](bool checked) { TipsAtStartup::setEnabled(checked); });
}

void TipWindow::showFromMenu()
{
    // Must come before the show call, since the show event reads this flag to set the check box.
    shared().TipFromMenu = 1;
    WindowRegistry::show(QStringLiteral("tipofday"));
}

void TipWindow::showAtStartup()
{
    if (Tips::showAtStartup())
        WindowRegistry::show(QStringLiteral("tipofday"));
}

void TipWindow::DisplayCurrentTip()
{
    // With no tips loaded the label keeps what it has, so the missing-file text survives a click
    // on "Next Tip".
    if (m_tips.count() == 0)
        return;
    m_tipText->setText(m_tips.currentTip());
}

void TipWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous events come from the window system, for example when a minimised window is
    // restored; the tip on display is then kept.
    if (event->spontaneous())
        return;
    m_showAtStartup->setChecked(shared().TipFromMenu != 1);
    RandomSource::seedFromClock();
    m_tipText->clear();
    if (m_tips.LoadTips(Tips::filePath()))
        DisplayCurrentTip();
    else
        m_tipText->setText(Tips::missingFileText());
    TileBackground(this);
}

} // namespace brivola
