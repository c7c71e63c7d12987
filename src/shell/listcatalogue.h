#pragma once
// Lists and categories of the word database: the rules behind the main window's seven buttons.
// Every operation shows its own messages through the message sink and changes the database in
// one transaction, so a refused or failed change leaves nothing half made.

#include "platform/database.h"
#include "common/worddatabase.h"

#include <QList>
#include <QString>

namespace brivola {

struct CatalogueRow {
    QString categoryname;
    QString listname;
};

class ListCatalogue {
public:
    // Why a delete did not happen (the database's reason follows).
    static constexpr const char *ListNotDeleted = "The list could not be deleted: %1";
    static constexpr const char *CategoryNotDeleted = "The category could not be deleted: %1";
    static constexpr const char *RowNotDeleted = "The row could not be deleted: %1";

    explicit ListCatalogue(Database &db) : m_db(db) {}

    // Catalogue rows ordered by category, then list (as the tree shows them).
    QList<CatalogueRow> rows();
    QStringList categoryNames();
    bool isCategory(const QString &name);
    // The category of a list, or empty when the list has no catalogue row.
    QString categoryOf(const QString &list);

    // Create a list named as typed (without the blanks around it) in `selectedCategory` (empty:
    // a list, not a category, is chosen). Returns true when the list was created; a name that
    // cannot be used is refused with the reason and the rule for names.
    bool createList(const QString &typedName, const QString &selectedCategory);
    // Create a category named as typed, in the same way; an empty name does nothing.
    bool createCategory(const QString &typedName);
    // Delete the current list after asking; sets `currentList` to "List1" when deleted.
    bool deleteList(QString &currentList);
    // Delete a category with all its lists after asking; `currentList` becomes "List1" when it was inside.
    bool deleteCategory(const QString &selectedCategory, QString &currentList);
    // Delete one row of a list table by its ID; a failure is told.
    bool deleteRow(const QString &list, qint64 id);

private:
    Database &m_db;
};

} // namespace brivola
