#pragma once
// The rules of the list editor: which lists it offers, and copying rows from one list into
// another. Every copy runs in one transaction; names that are not offered are refused.

#include "platform/database.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace brivola {

namespace ListEditorTexts {
inline const QString Caption = QStringLiteral("Edit database");
inline const QString CopyFinished = QStringLiteral("Copy Finished");
inline const QString FinishedTitle = QStringLiteral("Finished");
} // namespace ListEditorTexts

class ListEditor {
public:
    explicit ListEditor(Database &db) : m_db(db) {}

    // Every list name of the catalogue except dialogues, radicals, texts and "Measure_words".
    QStringList listNames();
    // A name the editor may use as a table: offered, plain and an existing table.
    bool usable(const QString &list);

    // Copies Chinese, ChineseChars, Pinyin, Translations and Weight of every row of `from` into
    // new rows of `to` (pile 0, tested today, no answers yet). Returns the number of rows copied,
    // or -1 when nothing was copied.
    int copyWholeList(const QString &from, const QString &to);
    int copyRows(const QString &from, const QString &to, const QList<qint64> &ids);
    bool deleteRow(const QString &list, qint64 id);

private:
    int copy(const QString &from, const QString &to, const QString &where, const QVariantList &values);
    Database &m_db;
};

} // namespace brivola
