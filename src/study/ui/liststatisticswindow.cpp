/*
 * Shows two lists side by side: study lists to choose from on the left and the resulting count
 * lines on the right. load fills the left list and shows a first result with nothing selected; the
 * button copies the current selection into m_selection and recounts. Both routes end in
 * CalculateStats, which reads m_selection and not the widget.
 */
#include "study/ui/liststatisticswindow.h"

#include "common/ui/windowhabits.h"
#include "common/worddatabase.h"
#include "study/liststatistics.h"
#include "study/studytexts.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QMenu>
#include <QVBoxLayout>

namespace brivola {

ListStatisticsWindow::ListStatisticsWindow(QWidget *parent)
    : StudyWindow(QStringLiteral("FrmListStats"), QString::fromUtf8(studytexts::StatisticsTitle), QString(), parent)
{
    auto *row = new QHBoxLayout(area());
    auto *left = new QVBoxLayout;
    m_lists = new QListWidget(area());
    m_lists->setObjectName(QStringLiteral("List1"));
    m_lists->setSelectionMode(QAbstractItemView::MultiSelection);
    m_lists->setMaximumWidth(px(3000));
    auto *calculate = pictureButton(QStringLiteral("Calculate"), QString(), QRect());
    calculate->setMinimumHeight(px(500));
    left->addWidget(m_lists);
    left->addWidget(calculate);
    row->addLayout(left);
    m_stats = new QListWidget(area());
    m_stats->setObjectName(QStringLiteral("ListStats"));
    m_stats->setFont(QFont(QStringLiteral("MS Sans Serif"), 12));
    m_stats->setStyleSheet(QStringLiteral("QListWidget { color: white; background: #000080; }"));
    m_stats->setSelectionMode(QAbstractItemView::NoSelection);
    // Only this list has a stretch factor, so it takes the extra width when the window grows.
    row->addWidget(m_stats, 1);
    // Only "Return": this window has no help file.
    fileMenu()->addAction(QStringLiteral("Return"), this, [this] { close(); });
    resize(px(12000), px(6500));
    connect(calculate, &QPushButton::clicked, this, &ListStatisticsWindow::calculate);
}

void ListStatisticsWindow::load()
{
    TileBackground(area());
    if (!m_db.isOpen())
        WordDatabase::open(m_db);
    m_lists->clear();
    m_lists->addItems(ListStatistics(m_db).offeredLists());
    // A selection kept from an earlier opening would no longer match the refilled list, which
    // starts with nothing selected.
    m_selection.clear();
    CalculateStats();
}

void ListStatisticsWindow::closing() { m_db.close(); }

void ListStatisticsWindow::calculate()
{
    m_selection.clear();
    // With no row selected the loop adds nothing, and the empty list goes on to CalculateStats as
    // it is.
    for (QListWidgetItem *item : m_lists->selectedItems())
        m_selection << item->text();
    CalculateStats();
}

void ListStatisticsWindow::CalculateStats()
{
    m_stats->clear();
    m_stats->addItems(ListStatistics(m_db).CalculateStats(m_selection));
}

} // namespace brivola
