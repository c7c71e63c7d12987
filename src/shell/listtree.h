#pragma once
// The tree the main window shows: each category of the catalogue with its lists below it, and
// what a choice in the tree makes of the list kind. Nodes are told apart by their kind, never
// by their text, so a list may share its name with a category.

#include "shell/listcatalogue.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace brivola {

enum class ListTreeKind { Category, List };

struct ListTreeCategory {
    QString name;
    QStringList lists; // in catalogue order
};

namespace ListTree {
// Builds the tree from catalogue rows ordered by category, then list. Names are shown without
// surrounding blanks; categories whose names are then equal form one node; "@" (the row that
// keeps an empty category) is no list; rows without a category name are left out.
QList<ListTreeCategory> build(const QList<CatalogueRow> &rows);
// The tree of the catalogue in `db`.
QList<ListTreeCategory> read(Database &db);
} // namespace ListTree

// Whether the list last chosen in the tree counts as a study or a dialogue list.
struct ListChoice {
    bool isStudyList = false;
    bool isDialogueList = false;

    // A list of `category` was chosen.
    void chooseList(const QString &category);
    // A category node was chosen: "Dialogues" counts as dialogue lists and "Texts" as neither;
    // any other category leaves the kind of the list chosen before.
    void chooseCategory(const QString &category);
};

} // namespace brivola
