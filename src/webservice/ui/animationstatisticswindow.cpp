/*
 * Builds a fixed-size window with a list and a button, and fills the list with the lines
 * AnimationStatistics::run() returns. The constructor lays out the controls and wires the button
 * to showStatistics(), but requests nothing itself. The transport is held by reference, so it must
 * outlive the window.
 */
#include "webservice/ui/animationstatisticswindow.h"

#include "common/ui/windowhabits.h"
#include "webservice/animationstatistics.h"
#include "common/ui/twips.h"
#include "webservice/ui/widgetplaces.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>

namespace brivola {


AnimationStatisticsWindow::AnimationStatisticsWindow(QWidget *parent, HttpTransport &transport) : QMainWindow(parent), m_transport(transport)
{
    setObjectName(QStringLiteral("FrmStats"));
    setWindowTitle(QString());
    // Closing deletes the window, so it must be made with new and no pointer to it kept past the
    // close.
    setAttribute(Qt::WA_DeleteOnClose);
    // setWindowFlags() replaces the whole set; Qt::Window keeps this a window of its own even when
    // it has a parent.
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto *file = menuBar()->addMenu(QStringLiteral("File"));
    auto *ret = file->addAction(QStringLiteral("Return"));
    connect(ret, &QAction::triggered, this, [this] { CloseWindow(this); });

    auto *central = new QWidget(this);
    central->setFixedSize(twipRect(0, 0, 7110, 8175).size());
    setCentralWidget(central);

    auto *outer = new QGroupBox(QLatin1String(StatsTexts::Caption), central);
    outer->setGeometry(twipRect(0, 0, 7095, 8175));
    m_statistics = new QListWidget(outer);
    m_statistics->setObjectName(QStringLiteral("list2"));
    m_statistics->setGeometry(twipRect(120, 240, 6855, 6735));
    QPalette pal = m_statistics->palette();
    pal.setColor(QPalette::Base, QColor(255, 255, 192));
    m_statistics->setPalette(pal);
    QFont listFont = m_statistics->font();
    listFont.setPointSizeF(9.75);
    m_statistics->setFont(listFont);

    auto *inner = new QGroupBox(outer);
    inner->setGeometry(twipRect(120, 6960, 6855, 1095));
    m_connectButton = ui::captionButton(inner, QLatin1String(StatsTexts::Connect), twipRect(5400, 240, 1335, 735));
    m_connectButton->setObjectName(QStringLiteral("Command4"));
    m_explanation = new QLabel(QLatin1String(StatsTexts::Explanation), inner);
    m_explanation->setObjectName(QStringLiteral("Label3"));
    m_explanation->setWordWrap(true);
    m_explanation->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QFont small = m_explanation->font();
    small.setPointSizeF(8);
    m_explanation->setFont(small);
    m_explanation->setGeometry(twipRect(120, 90, 5175, 960));
    connect(m_connectButton, &QPushButton::clicked, this, &AnimationStatisticsWindow::showStatistics);

    // adjustSize() first fits the window to the fixed central widget and the menu bar; that size
    // is then locked, and centring comes last because it depends on it.
    adjustSize();
    setFixedSize(size());
    CentreWindow(this);
}

void AnimationStatisticsWindow::showStatistics()
{
    m_statistics->clear();
    // Override cursors stack, so this one is paired with a single restore once run() has returned.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QStringList lines = AnimationStatistics::run(m_transport);
    QApplication::restoreOverrideCursor();
    m_statistics->addItems(lines);
}

} // namespace brivola
