#pragma once
// The rules of the list editor: which lists it offers, and copying rows from one list into
// another, and writing the cells edited in its grid. Every copy and every save runs in one
// transaction; names that are not offered are refused.

#include "platform/database.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace brivola {

namespace ListEditorTexts {
inline const QString Caption = QStringLiteral("Edit database");
inline const QString CopyFinished = QStringLiteral("Copy Finished");
inline const QString FinishedTitle = QStringLiteral("Finished");
inline const QString SaveFailed = QStringLiteral("The changes were not saved; the list is as it was before. ");
inline const QString CopyFailed = QStringLiteral("Nothing was copied: ");
inline const QString NotOffered = QStringLiteral("This list cannot be edited here.");
inline const QString UnknownColumn = QStringLiteral("The list has no column \"%1\".");
inline const QString RowGone = QStringLiteral("Row %1 is no longer in the list.");
inline const QString NotANumber = QStringLiteral("The column \"%1\" takes whole numbers only, not \"%2\".");
inline const QString NotADate = QStringLiteral("The column \"%1\" takes dates only (yyyy-mm-dd), not \"%2\".");
// Asked before anything would show the upper list afresh (or close it) while cells are edited.
inline const QString UnsavedEdits = QStringLiteral("Some of the cells you changed are not saved yet. Save them first?\n\n"
                                                   "Yes saves them, No leaves them out, Cancel goes back to them.");
} // namespace ListEditorTexts

// One edited cell of a list's grid.
struct CellEdit {
    qint64 id = 0; // the row's ID before the edit
    QString column;
    QVariant value;
};

struct EditsResult {
    bool saved = false;
    QString message; // why not (empty when saved)
};

class ListEditor {
public:
    explicit ListEditor(Database &db) : m_db(db) {}

    // The study lists of the catalogue (ListKinds).
    QStringList listNames();
    // A name the editor may use as a table: offered, plain and an existing table.
    bool usable(const QString &list);

    // Copies Chinese, ChineseChars, Pinyin, Translations and Weight of every row of `from` into
    // new rows of `to` (pile 0, tested today, no answers yet). Returns the number of rows copied,
    // or -1 when nothing was copied.
    int copyWholeList(const QString &from, const QString &to);
    int copyRows(const QString &from, const QString &to, const QList<qint64> &ids);
    bool deleteRow(const QString &list, qint64 id);
    // Writes every edit to the list in one transaction: all of them, or none when one fails (a
    // value the column refuses, a column or row that is not there).
    EditsResult saveEdits(const QString &list, const QList<CellEdit> &edits);

private:
    int copy(const QString &from, const QString &to, const QString &where, const QVariantList &values);
    Database &m_db;
};

} // namespace brivola
