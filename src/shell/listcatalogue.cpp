/*
 * Keeps two things in step: the table that holds a list's words and the row in categories that
 * places the list under a category. A category has no record of its own; it exists while some row
 * carries its name, so an empty one is held by a row whose listname is '@'. Creating a list
 * removes that placeholder, and deleting the last list puts it back. Deleting a list or category
 * asks first and opens the transaction only after the answer, so none stays open while the
 * question is on screen.
 */
#include "shell/listcatalogue.h"

#include "platform/messages.h"
#include "shell/shelltexts.h"

#include <QCollator>
#include <algorithm>

namespace brivola {

// Placeholder rows with the listname '@' come back as well, so a caller sees empty categories too
// and must not take '@' for a list.
QList<CatalogueRow> ListCatalogue::rows()
{
    QList<CatalogueRow> out;
    bool beyondAscii = false;
    if (auto q = m_db.query(QStringLiteral("select categoryname,listname from categories order by categoryname,listname")))
        while (q->next()) {
            out.append({q->value(0).toString(), q->value(1).toString()});
            // One letter above U+007F in either name, such as Ä (U+00C4), is enough to have the
            // rows sorted again; a purely ASCII catalogue keeps the database's order.
            for (const QString *name : {&out.constLast().categoryname, &out.constLast().listname})
                beyondAscii = beyondAscii || std::any_of(name->cbegin(), name->cend(), [](QChar c) { return c.unicode() > 0x7F; });
        }
    // The database orders ASCII letters alone without regard to case and puts every other letter
    // after z; names such as Ärzte take their place in the learner's alphabet instead.
    if (beyondAscii) {
        QCollator collator;
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        // The list name only breaks ties between equal categories. Rows equal in both, for
        // instance differing only in case, stay in the database's order because the sort is
        // stable.
        std::stable_sort(out.begin(), out.end(), [&collator](const CatalogueRow &a, const CatalogueRow &b) {
            const int category = collator.compare(a.categoryname, b.categoryname);
            return category != 0 ? category < 0 : collator.compare(a.listname, b.listname) < 0;
        });
    }
    return out;
}

QStringList ListCatalogue::categoryNames()
{
    QStringList out;
    if (auto q = m_db.query(QStringLiteral("select distinct categoryname from categories order by categoryname")))
        while (q->next())
            out << q->value(0).toString();
    return out;
}

bool ListCatalogue::isCategory(const QString &name)
{
    return categoryNames().contains(name, Qt::CaseSensitive);
}

QString ListCatalogue::categoryOf(const QString &list)
{
    return m_db.scalar(QStringLiteral("select categoryname from categories where listname = ?"), {list.trimmed()}).toString();
}

bool ListCatalogue::createList(const QString &typedName, const QString &selectedCategory)
{
    if (selectedCategory.isEmpty()) {
        Messages::show(QString::fromUtf8(texts::SelectCategoryFirst));
        return false;
    }
    const QString name = ListKinds::newName(typedName);
    // The name is refused only for what is wrong with it; a database that cannot be written
    // (a full disk, a read-only file, another program writing) is named as such.
    auto refuse = [this] {
        // This reads the failure last recorded by the database, so refuse() has to follow the
        // failed call directly.
        const Database::Failure f = m_db.failure();
        const bool storage = f == Database::Failure::DiskFull || f == Database::Failure::ReadOnly
                             || f == Database::Failure::Busy || f == Database::Failure::Damaged;
        Messages::show(storage ? m_db.failureText() : ListKinds::nameRefusal());
        return false;
    };
    // The name becomes a table name, and a tree node that must not be taken for another one.
    if (const QString problem = ListKinds::newNameProblem(m_db, name); !problem.isEmpty()) {
        Messages::show(ListKinds::nameRefusal(name, problem));
        return false;
    }
    Transaction tx(m_db);
    if (!tx.active())
        return refuse();
    const ListKind kind = WordDatabase::kindForCategory(selectedCategory);
    // The chain stops at the first step that fails, and only a Study list gets the pile index. The
    // '@' row can go in the same transaction because the new row now keeps the category alive; in
    // a category that already had lists, that delete matches nothing.
    if (!m_db.exec(WordDatabase::createStatement(name, kind))
        || (kind == ListKind::Study && !m_db.exec(WordDatabase::pileIndexStatement(name)))
        || !m_db.exec(QStringLiteral("insert into categories (listname, categoryname) values (?, ?)"), {name, selectedCategory})
        || !m_db.exec(QStringLiteral("delete from categories where categoryname = ? and listname = '@'"), {selectedCategory})
        || !tx.commit())
        return refuse();
    return true;
}

bool ListCatalogue::createCategory(const QString &typedName)
{
    if (typedName.isEmpty())
        return false;
    const QString name = ListKinds::newName(typedName);
    if (const QString problem = ListKinds::newNameProblem(m_db, name); !problem.isEmpty()) {
        Messages::show(ListKinds::nameRefusal(name, problem));
        return false;
    }
    // A single insert is atomic in SQLite by itself, so no Transaction is opened. The '@' row
    // makes the category exist before it has a list.
    if (!m_db.exec(QStringLiteral("insert into categories (listname, categoryname) values ('@', ?)"), {name})) {
        const Database::Failure f = m_db.failure();
        // Only a failure without a specific cause is put down to the name; otherwise the
        // database's own reason is shown.
        Messages::show(f == Database::Failure::Other || f == Database::Failure::None ? ListKinds::nameRefusal()
                                                                                     : m_db.failureText());
        return false;
    }
    return true;
}

bool ListCatalogue::deleteList(QString &currentList)
{
    // The caller's variable changes only after the commit, so after a false return it still names
    // the same list.
    const QString list = currentList;
    if (m_db.tables().isEmpty())
        return false;
    if (WordDatabase::isReservedList(list)) {
        Messages::show(QString::fromUtf8(texts::CannotDeleteSystemList));
        return false;
    }
    if (!Messages::askYesNo(QString::fromUtf8(texts::AskDeleteList), QString::fromUtf8(texts::RemoveListTitle),
                            MessageIcon::Critical))
        return false;
    Transaction tx(m_db);
    if (!tx.active()) {
        // Another brivola writing longer than the wait: the learner is told, nothing is deleted.
        Messages::show(QString::fromLatin1(ListNotDeleted).arg(m_db.failureText()));
        return false;
    }
    // The table may already be gone; the catalogue is put right all the same.
    if (isPlainTableName(list) && m_db.tableExists(list))
        m_db.exec(QStringLiteral("DROP TABLE ") + quoteIdentifier(list));
    const QString category = categoryOf(list);
    if (!category.isNull()) {
        // The count includes this list's own row: with 3 rows the row is deleted, with 1 it is
        // turned into the '@' row so the category outlives its last list.
        const int count = m_db.scalar(QStringLiteral("select count(*) from categories where categoryname = ?"), {category}).toInt();
        if (count > 1)
            m_db.exec(QStringLiteral("delete from categories where listname = ? and categoryname = ?"), {list, category});
        else
            m_db.exec(QStringLiteral("update categories set listname = '@' where categoryname = ?"), {category});
    }
    if (!tx.commit()) {
        Messages::show(QString::fromLatin1(ListNotDeleted).arg(m_db.failureText()));
        return false;
    }
    currentList = QStringLiteral("List1");
    return true;
}

bool ListCatalogue::deleteCategory(const QString &selectedCategory, QString &currentList)
{
    if (selectedCategory.isEmpty() || WordDatabase::isReservedCategory(selectedCategory)) {
        Messages::show(QString::fromUtf8(texts::NoValidCategory));
        return false;
    }
    if (!Messages::askYesNo(QString::fromUtf8(texts::AskDeleteCategory), QString::fromUtf8(texts::RemoveListTitle),
                            MessageIcon::Critical))
        return false;
    QStringList lists;
    // The names are read to the end and the query is gone before the first drop, because SQLite
    // refuses to drop a table while a select is still running on the same connection.
    if (auto q = m_db.query(QStringLiteral("select listname from categories where categoryname = ?"), {selectedCategory}))
        while (q->next())
            lists << q->value(0).toString();
    Transaction tx(m_db);
    if (!tx.active()) {
        Messages::show(QString::fromLatin1(CategoryNotDeleted).arg(m_db.failureText()));
        return false;
    }
    bool currentDeleted = false;
    for (const QString &list : lists) {
        // Reserved lists never lose their table, even when registered under another category.
        if (list != QLatin1String("@") && !WordDatabase::isReservedList(list) && isPlainTableName(list)
            && m_db.tableExists(list))
            m_db.exec(QStringLiteral("DROP TABLE ") + quoteIdentifier(list));
        // The '@' row and reserved lists lose their catalogue row here too; only the drop above
        // passes them over.
        m_db.exec(QStringLiteral("delete from categories where categoryname = ? and listname = ?"), {selectedCategory, list});
        if (list == currentList)
            currentDeleted = true;
    }
    if (!tx.commit()) {
        Messages::show(QString::fromLatin1(CategoryNotDeleted).arg(m_db.failureText()));
        return false;
    }
    if (currentDeleted)
        currentList = QStringLiteral("List1");
    return true;
}

// A missing table gives false without a message. An ID that matches no row is no error in SQL, so
// true does not prove that a row went.
bool ListCatalogue::deleteRow(const QString &list, qint64 id)
{
    if (!m_db.tableExists(list))
        return false;
    if (!m_db.exec(QStringLiteral("delete from ") + quoteIdentifier(list) + QStringLiteral(" where ID = ?"), {id})) {
        Messages::show(QString::fromLatin1(RowNotDeleted).arg(m_db.failureText()));
        return false;
    }
    return true;
}

} // namespace brivola
