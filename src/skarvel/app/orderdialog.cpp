/*
 * Lets the player rearrange three field names in a list and keeps the result as a ColumnOrder in
 * the ini file. A ColumnOrder is indexed by field and holds slots, while the list is indexed by
 * slot and shows fields, so loading and saving are inverse mappings. Arrow clicks change only the
 * list: the ini file takes up the new order when saveOrder runs, and the OK button by itself only
 * accepts the dialog.
 */
#include "orderdialog.h"

#include "gamesettings.h"
#include "inifile/inifile.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace skarvel {

namespace {
const char *const fieldNames[3] = {"Word", "Reading", "Meanings"};
}

OrderDialog::OrderDialog(IniFile &ini, QWidget *parent) : QDialog(parent), m_ini(ini), m_list(new QListWidget(this))
{
    setWindowTitle(QStringLiteral("Column Order"));
    m_list->setObjectName(QStringLiteral("lstOrder"));
    m_list->setToolTip(QStringLiteral("Select tab name from list and  use arrows to rearrange order..."));
    auto *up = new QToolButton(this);
    up->setArrowType(Qt::UpArrow);
    auto *down = new QToolButton(this);
    down->setArrowType(Qt::DownArrow);
    connect(up, &QToolButton::clicked, this, [this] { moveSelected(-1); });
    connect(down, &QToolButton::clicked, this, [this] { moveSelected(1); });
    auto *arrows = new QVBoxLayout;
    arrows->addWidget(up);
    arrows->addWidget(down);
    arrows->addStretch();
    auto *row = new QHBoxLayout;
    row->addWidget(m_list);
    row->addLayout(arrows);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(buttons);
    m_list->setFixedHeight(m_list->sizeHintForRow(0) * 3 + 8 + 2 * m_list->frameWidth());
    loadOrder();
    // Writing back at once leaves the default order in the ini file when the key was missing.
    saveOrder();
    // Only now are there rows to measure: sizeHintForRow(0) gives -1 for an empty list, so the
    // height is worked out again, with at least 60 pixels.
    m_list->setFixedHeight(qMax(60, m_list->sizeHintForRow(0) * 3 + 2 * m_list->frameWidth() + 2));
}

void OrderDialog::loadOrder()
{
    const ColumnOrder order = parseColumnOrder(
        m_ini.readString(QString::fromLatin1(columnSection), QString::fromLatin1(orderKey), QStringLiteral("012")));
    QString atSlot[3];
    // Each order value is used as an index and must be 0 to 2. With {1, 2, 0} the list reads
    // Meanings, Word, Reading, and saveOrder turns that back into {1, 2, 0}.
    for (int k = 0; k < 3; ++k)
        atSlot[order[std::size_t(k)]] = QString::fromLatin1(fieldNames[k]);
    m_list->clear();
    for (const QString &name : atSlot)
        m_list->addItem(name);
}

void OrderDialog::saveOrder()
{
    ColumnOrder order{};
    for (int k = 0; k < 3; ++k) {
        const auto found = m_list->findItems(QString::fromLatin1(fieldNames[k]), Qt::MatchExactly);
        order[std::size_t(k)] = found.isEmpty() ? k : m_list->row(found.first());
    }
    m_ini.writeString(QString::fromLatin1(columnSection), QString::fromLatin1(orderKey), columnOrderText(order));
}

void OrderDialog::moveSelected(int delta)
{
    const int from = m_list->currentRow();
    const int to = from + delta;
    if (from < 0 || to < 0 || to >= m_list->count())
        return;
    // takeItem gives up the list's ownership and insertItem restores it; selecting the row again
    // lets repeated clicks move the same name.
    QListWidgetItem *item = m_list->takeItem(from);
    m_list->insertItem(to, item);
    m_list->setCurrentRow(to);
}

} // namespace skarvel
