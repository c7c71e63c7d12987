#pragma once
// The rows of the current study list as the print runs read them: in the table's own order,
// the columns `Chinese`, `Pinyin` and `Translations` by name (Null where a row or the table
// lacks them).

#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

namespace brivola {

struct ListRow {
    QVariant chinese;
    QVariant pinyin;
    QVariant translations;
};

// All rows of the list; none, with the reason, when the word database or the table cannot be read.
std::optional<QList<ListRow>> readStudyListRows(const QString &listName, QString *error = nullptr);

} // namespace brivola
