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

frmTip::frmTip(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmTip"));
    setWindowTitle(QString::fromLatin1(Caption));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setModal(false);
    // 6390 x 4920 twips outside.
    setFixedSize(426 - 8, 328 - 30);

    auto *picture = new QFrame(this);
    picture->setObjectName(QStringLiteral("Picture1"));
    picture->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    picture->setAutoFillBackground(true);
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
    lblTipText = new QLabel(picture);
    lblTipText->setObjectName(QStringLiteral("lblTipText"));
    lblTipText->setWordWrap(true);
    lblTipText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblTipText->setTextFormat(Qt::PlainText);
    QFont tipFont = lblTipText->font();
    tipFont.setPointSizeF(tipFont.pointSizeF() * 1.1);
    lblTipText->setFont(tipFont);
    column->addWidget(heading);
    column->addWidget(lblTipText, 1);

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(308, 8, 100, 28);
    cmdOK->setDefault(true); // Enter presses OK; Escape closes the dialog the same way
    cmdNextTip = new QPushButton(QStringLiteral("&Next Tip"), this);
    cmdNextTip->setObjectName(QStringLiteral("cmdNextTip"));
    cmdNextTip->setGeometry(308, 44, 100, 28);
    chkLoadTipsAtStartup = new QCheckBox(QStringLiteral("Show Tips at Startup"), this);
    chkLoadTipsAtStartup->setObjectName(QStringLiteral("chkLoadTipsAtStartup"));
    chkLoadTipsAtStartup->setGeometry(8, 264, 290, 24);

    connect(cmdOK, &QPushButton::clicked, this, [this] { CloseWindow(this); });
    connect(cmdNextTip, &QPushButton::clicked, this, [this] {
        m_tips.ShowRandomTip();
        DisplayCurrentTip();
    });
    // Only the learner's click writes the switch; ticking it while loading does not.
    connect(chkLoadTipsAtStartup, &QCheckBox::clicked, this, [](bool checked) { TipsAtStartup::setEnabled(checked); });
}

void frmTip::showFromMenu()
{
    shared().TipFromMenu = 1;
    WindowRegistry::show(QStringLiteral("tipofday"));
}

void frmTip::showAtStartup()
{
    if (Tips::showAtStartup())
        WindowRegistry::show(QStringLiteral("tipofday"));
}

void frmTip::DisplayCurrentTip()
{
    if (m_tips.count() == 0)
        return;
    lblTipText->setText(m_tips.currentTip());
}

void frmTip::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    chkLoadTipsAtStartup->setChecked(shared().TipFromMenu != 1);
    RandomSource::seedFromClock();
    lblTipText->clear();
    if (m_tips.LoadTips(Tips::filePath()))
        DisplayCurrentTip();
    else
        lblTipText->setText(Tips::missingFileText());
    TileBackground(this);
}

} // namespace brivola
