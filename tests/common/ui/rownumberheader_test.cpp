/*
 * Compares the size hint of RowNumberHeader with that of a stock QHeaderView on the same small
 * model. The two must agree for different row counts, for a font twice as big and with rows
 * hidden.
 */
#include "common/ui/rownumberheader.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <gtest/gtest.h>

using namespace brivola;

namespace {
// Rows numbered by the model's default heading, as in the main window's grid.
class NumberedRows : public QAbstractTableModel {
public:
    void setRows(int rows)
    {
        // The reset signals tell both attached headers about the new count, so one model can be
        // resized between comparisons.
        beginResetModel();
        m_rows = rows;
        endResetModel();
    }
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : m_rows; }
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : 2; }
    QVariant data(const QModelIndex &, int) const override { return {}; }

private:
    int m_rows = 0;
};
} // namespace

// The row header is exactly as big as a plain one that measures its first and last hundred rows.
TEST(RowNumberHeader, MeasuresAsThePlainHeaderDoes)
{
    NumberedRows model;
    RowNumberHeader header;
    QHeaderView plain(Qt::Vertical);
    header.setModel(&model);
    plain.setModel(&model);
    QFont big = header.font();
    big.setPointSize(big.pointSize() * 2);
    for (const QFont &font : {header.font(), big}) {
        header.setFont(font);
        plain.setFont(font);
        // The counts change how many digits the widest number has; 7 after 100000 shows that the
        // header also shrinks again.
        for (int rows : {1, 2, 3, 9, 99, 150, 10000, 100000, 7}) {
            model.setRows(rows);
            EXPECT_EQ(header.sizeHint(), plain.sizeHint()) << rows << " rows, " << font.pointSize() << " pt";
        }
    }
    EXPECT_TRUE(header.sectionsClickable());
    EXPECT_TRUE(header.highlightSections());
}

TEST(RowNumberHeader, HiddenRowsAreMeasuredPlainly)
{
    NumberedRows model;
    model.setRows(1000);
    RowNumberHeader header;
    QHeaderView plain(Qt::Vertical);
    header.setModel(&model);
    plain.setModel(&model);
    // Rows 900 to 999 are headed 901 to 1000, so the only four-digit number is among the hidden
    // ones.
    for (int row = 900; row < 1000; ++row) {
        header.hideSection(row);
        plain.hideSection(row);
    }
    EXPECT_EQ(header.sizeHint(), plain.sizeHint());
}
