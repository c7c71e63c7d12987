/*
 * Collects a choice of lists, piles and test dates and hands it to MixedPileList, which builds the
 * pile list and returns a word count. The constructor lays out the inputs and ties the calendars
 * to the date boxes; load refills the source lists and resets each choice for every opening.
 * createList copies the widgets into a MixedPileRequest and reports the count, so no choice is
 * stored outside the widgets themselves.
 */
#include "study/ui/mixedpilelistwindow.h"

#include "platform/clock.h"
#include "platform/messages.h"
#include "common/ui/windowhabits.h"
#include "common/worddatabase.h"
#include "study/mixedpilelist.h"
#include "study/studytexts.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QVBoxLayout>

namespace brivola {

MixedPileListWindow::MixedPileListWindow(QWidget *parent)
    : StudyWindow(QStringLiteral("FrmPileCreate"), QString::fromUtf8(studytexts::CreatePileListTitle), QStringLiteral("pilecreate.rtf"), parent)
{
    auto *grid = new QGridLayout(area());
    m_lists = new QListWidget(area());
    m_lists->setObjectName(QStringLiteral("List1"));
    m_lists->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grid->addWidget(new QLabel(QStringLiteral("Lists (none selected: all)"), area()), 0, 0);
    // The list covers rows 1 to 4 of the first column, standing beside the calendars, date boxes,
    // options and button.
    grid->addWidget(m_lists, 1, 0, 4, 1);

    auto *piles = new QGroupBox(QStringLiteral("Categories"), area());
    auto *pileRow = new QHBoxLayout(piles);
    for (int i = 0; i < 5; ++i) {
        m_piles[i] = new QCheckBox(QStringLiteral("Category %1").arg(i), piles);
        m_piles[i]->setObjectName(QStringLiteral("Chkcategory(%1)").arg(i));
        pileRow->addWidget(m_piles[i]);
    }
    grid->addWidget(piles, 0, 1, 1, 2);

    m_firstCalendar = new QCalendarWidget(area());
    m_secondCalendar = new QCalendarWidget(area());
    m_firstDate = new QLineEdit(area());
    m_firstDate->setObjectName(QStringLiteral("Text1"));
    m_secondDate = new QLineEdit(area());
    m_secondDate->setObjectName(QStringLiteral("Text2"));
    grid->addWidget(m_firstCalendar, 1, 1);
    grid->addWidget(m_secondCalendar, 1, 2);
    grid->addWidget(m_firstDate, 2, 1);
    grid->addWidget(m_secondDate, 2, 2);

    auto *options = new QGroupBox(QStringLiteral("Test date"), area());
    auto *optionRow = new QHBoxLayout(options);
    const char *names[] = {"Before", "After", "Between"};
    for (int i = 0; i < 3; ++i) {
        m_dateOptions[i] = new QRadioButton(QString::fromLatin1(names[i]), options);
        m_dateOptions[i]->setObjectName(QStringLiteral("Dateoption(%1)").arg(i));
        optionRow->addWidget(m_dateOptions[i]);
    }
    grid->addWidget(options, 3, 1, 1, 2);

    auto *create = new QPushButton(QStringLiteral("Create List"), area());
    m_countLabel = new QLabel(area());
    m_countLabel->setObjectName(QStringLiteral("LblAntal"));
    m_countLabel->setStyleSheet(QStringLiteral("background: white; padding: 2px;"));
    grid->addWidget(create, 4, 1);
    grid->addWidget(m_countLabel, 4, 2);
    addReturnAndHelp();
    setMinimumSize(px(11000), px(6000));

    // A click on a calendar overwrites the text of its date box. The link runs one way: typing in
    // a box does not move the calendar.
    connect(m_firstCalendar, &QCalendarWidget::clicked, this, [this](QDate d) { m_firstDate->setText(Clock::isoDate(d)); });
    connect(m_secondCalendar, &QCalendarWidget::clicked, this, [this](QDate d) { m_secondDate->setText(Clock::isoDate(d)); });
    // Choosing Before or After empties the second date, while Between has no such connection and
    // leaves it alone. The signal is clicked, so setChecked from code does not clear anything.
    connect(m_dateOptions[0], &QRadioButton::clicked, m_secondDate, &QLineEdit::clear);
    connect(m_dateOptions[1], &QRadioButton::clicked, m_secondDate, &QLineEdit::clear);
    connect(create, &QPushButton::clicked, this, &MixedPileListWindow::createList);
}

void MixedPileListWindow::load()
{
    if (!m_db.isOpen())
        WordDatabase::open(m_db);
    m_lists->clear();
    m_lists->addItems(MixedPileList(m_db).sourceLists());
    for (QCheckBox *b : m_piles)
        b->setChecked(false);
    // Radio buttons in one group exclude each other, so this also unchecks After or Between left
    // from an earlier opening.
    m_dateOptions[0]->setChecked(true);
    // The calendars open on today; the first date box copies the first calendar.
    m_firstCalendar->setSelectedDate(Clock::today());
    m_secondCalendar->setSelectedDate(Clock::today());
    // setSelectedDate does not emit clicked, so the connection made in the constructor does not
    // fill this box and the text is set here.
    m_firstDate->setText(Clock::isoDate(m_firstCalendar->selectedDate()));
    m_secondDate->clear();
    m_countLabel->clear();
}

void MixedPileListWindow::closing() { m_db.close(); }

void MixedPileListWindow::resizeEvent(QResizeEvent *event)
{
    StudyWindow::resizeEvent(event);
    // The background is tiled again after the base class has handled the new size.
    TileBackground(area());
}

void MixedPileListWindow::createList()
{
    MixedPileRequest request;
    for (QListWidgetItem *item : m_lists->selectedItems())
        request.selectedLists << item->text();
    // Pile i of the request matches the box labelled "Category i", so ticking 1 and 3 gives false,
    // true, false, true, false.
    for (int i = 0; i < 5; ++i)
        request.piles[i] = m_piles[i]->isChecked();
    request.firstDate = m_firstDate->text();
    request.secondDate = m_secondDate->text();
    // Before is the fallback: it is used when neither After nor Between is checked.
    request.option = m_dateOptions[1]->isChecked() ? DateOption::After
        : m_dateOptions[2]->isChecked()             ? DateOption::Between
                                                : DateOption::Before;
    // The wait cursor is taken off before the result is examined, so the early return below cannot
    // leave it on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const std::optional<int> count = MixedPileList(m_db).build(request);
    QApplication::restoreOverrideCursor();
    // An empty optional ends the call without a message and leaves the label as it was. A count of
    // 0 is a real result and is shown.
    if (!count)
        return;
    m_countLabel->setText(QString::fromUtf8(studytexts::ListNowContains) + QString::number(*count)
                     + QString::fromUtf8(studytexts::ListNowContainsWords));
    Messages::show(QString::fromUtf8(studytexts::Done));
}

} // namespace brivola
