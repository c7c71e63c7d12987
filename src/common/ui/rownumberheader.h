#pragma once
// The row header of a grid whose rows carry the model's plain row numbers (1, 2, ... N): it is
// as wide as the number of the last row, the longest, where a plain header measures its first
// and last hundred rows each time the rows change. Clickable and highlighting the current row
// as a table's own row header does.

#include <QFont>
#include <QHeaderView>

namespace brivola {

class RowNumberHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit RowNumberHeader(QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    void changeEvent(QEvent *event) override;

private:
    mutable QSize m_hint;
    mutable int m_hintRows = -1;
};

} // namespace brivola
