/*
 * Turns flat catalogue rows into a two-level tree in one pass, and a pick in that tree into the
 * two flags of ListChoice. Nothing is sorted here: nodes and lists stand in the order in which the
 * rows first bring them. ListKinds alone decides what kind a category is.
 */
#include "shell/listtree.h"

#include "common/listkinds.h"

#include <algorithm>

namespace brivola {

QList<ListTreeCategory> ListTree::build(const QList<CatalogueRow> &rows)
{
    QList<ListTreeCategory> tree;
    for (const CatalogueRow &row : rows) {
        const QString category = row.categoryname.trimmed();
        if (category.isEmpty())
            continue;
        auto node = std::find_if(tree.begin(), tree.end(), [&](const ListTreeCategory &c) { return c.name == category; });
        if (node == tree.end()) {
            tree.append({category, {}});
            // Appending may move the elements, so the iterator is taken anew; the old end() no
            // longer points at the node.
            node = tree.end() - 1;
        }
        const QString list = row.listname.trimmed();
        if (!list.isEmpty() && list != QLatin1String("@"))
            node->lists.append(list);
    }
    return tree;
}

QList<ListTreeCategory> ListTree::read(Database &db) { return build(ListCatalogue(db).rows()); }

void ListChoice::chooseList(const QString &category)
{
    isDialogueList = ListKinds::isDialogueCategory(category);
    isStudyList = ListKinds::isStudyCategory(category);
}

void ListChoice::chooseCategory(const QString &category)
{
    const ListKind kind = ListKinds::kindOf(category);
    if (kind == ListKind::Dialogue) {
        isDialogueList = true;
        isStudyList = false;
    } else if (kind == ListKind::Text) {
        isDialogueList = false;
        isStudyList = false;
    }
}

} // namespace brivola
