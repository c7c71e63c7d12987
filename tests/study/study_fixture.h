#pragma once
// A word database in a temporary program folder with helpers to add study lists and rows.

#include "platform/database.h"
#include "common/sharedstate.h"
#include "testenv.h"

#include <QString>

namespace brivola::test {

struct WordRow {
    QString chinese = {};       // as stored, e.g. "20320:22909:"
    QString pinyin = {};
    QString translations = {};
    QVariant weight = 1;
    QVariant category = 0;
    QString testdate = QStringLiteral("2026-01-01");
    int correct = 0;
    int wrong = 0;
};

class CountingHooks : public MainWindowHooks {
public:
    void ReadTables() override { ++readTables; }
    void CreatePiles() override { ++createPiles; }
    void showMain() override { ++shown; }
    void currentListChanged() override { ++listChanged; }
    int readTables = 0, createPiles = 0, shown = 0, listChanged = 0;
};

class StudyFixture : public TestEnv {
protected:
    void SetUp() override;
    void TearDown() override;

    // Creates a study list table registered in `category`.
    void addList(const QString &name, const QString &category = QStringLiteral("Words"));
    qint64 addRow(const QString &list, const WordRow &row);
    // One column of one row.
    QVariant value(const QString &list, qint64 id, const QString &column);
    int count(const QString &sql);

    Database db;
    CountingHooks hooks;
};

// "20320:" style code of a text.
QString codes(const QString &characters);

} // namespace brivola::test
