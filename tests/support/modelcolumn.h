#pragma once
// The column of a grid's model by its heading, as the learner reads it above the grid.

#include <QAbstractItemModel>
#include <QLatin1String>

namespace brivola::test {

// The column whose heading is `name` (case ignored); -1 when there is none.
inline int columnOf(const QAbstractItemModel *m, const char *name)
{
    for (int c = 0; c < m->columnCount(); ++c)
        if (m->headerData(c, Qt::Horizontal).toString().compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

} // namespace brivola::test
