/*
 * Shows the lines of AnimationStatistics::run() in a fixed-size window. A click on Command4
 * reaches Command4_Click(), which empties list2, runs the request through the transport given to
 * the constructor and adds the returned lines. The window keeps only a reference to that
 * transport, so the transport has to live at least as long.
 */
#include "webservice/ui/frmstats.h"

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


FrmStats::FrmStats(QWidget *parent, HttpTransport &transport) : QMainWindow(parent), m_transport(transport)
{
    setObjectName(QStringLiteral("FrmStats"));
    setWindowTitle(QString());
    // The window is deleted when it closes, so it belongs on the heap, and pointers to it or to
    // its public controls end with the close.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto *file = menuBar()->addMenu(QStringLiteral("File"));
    auto *ret = file->addAction(QStringLiteral("Return"));
    connect(ret, &QAction::triggered, this, [this] { CloseWindow(this); });

    auto *central = new QWidget(this);
    central->setFixedSize(twipRect(0, 0, 7110, 8175).size());
    setCentralWidget(central);

    auto *outer = new QGroupBox(QLatin1String(StatsTexts::Caption), central);
    outer->setGeometry(twipRect(0, 0, 7095, 8175));
    list2 = new QListWidget(outer);
    list2->setObjectName(QStringLiteral("list2"));
    list2->setGeometry(twipRect(120, 240, 6855, 6735));
    // palette() gives a read-only reference, so a copy is changed and set back. Base is the colour
    // behind the entries.
    QPalette pal = list2->palette();
    pal.setColor(QPalette::Base, QColor(255, 255, 192));
    list2->setPalette(pal);
    QFont listFont = list2->font();
    listFont.setPointSizeF(9.75);
    list2->setFont(listFont);

    auto *inner = new QGroupBox(outer);
    inner->setGeometry(twipRect(120, 6960, 6855, 1095));
    Command4 = ui::captionButton(inner, QLatin1String(StatsTexts::Connect), twipRect(5400, 240, 1335, 735));
    Command4->setObjectName(QStringLiteral("Command4"));
    Label3 = new QLabel(QLatin1String(StatsTexts::Explanation), inner);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setWordWrap(true);
    Label3->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QFont small = Label3->font();
    small.setPointSizeF(8);
    Label3->setFont(small);
    Label3->setGeometry(twipRect(120, 90, 5175, 960));
    connect(Command4, &QPushButton::clicked, this, &FrmStats::Command4_Click);

    adjustSize();
    // The size is locked only after adjustSize() has fitted the window to its contents.
    setFixedSize(size());
    ui::centreOnScreen(this);
}

void FrmStats::Command4_Click()
{
    // addItems() below appends; without this a second click would add its lines under those of the
    // first.
    list2->clear();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QStringList lines = AnimationStatistics::run(m_transport);
    QApplication::restoreOverrideCursor();
    list2->addItems(lines);
}

} // namespace brivola
