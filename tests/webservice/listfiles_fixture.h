#pragma once
// A word database in a temporary program folder with helpers to make and read word lists, for
// the tests of the list files (export, import, level files, tone update).

#include "testenv.h"

#include "platform/database.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>
#include <array>

namespace brivola::test {

using WordRow = std::array<QVariant, 3>; // ChineseChars, Pinyin, Translations (invalid: Null)

class ListFilesFixture : public TestEnv {
protected:
    void SetUp() override;

    // A new study list in the category "Mine" holding the rows.
    void makeList(const QString &name, const QList<WordRow> &rows = {});
    QList<WordRow> rowsOf(const QString &name);
    QString file(const QString &name) const { return home() + QLatin1Char('/') + name; }
    static void writeFile(const QString &path, const QByteArray &bytes);
    static QByteArray readFile(const QString &path);

    Database words;

public:
    // Text as UTF-16LE with a byte-order mark, as the export writes it.
    static QByteArray utf16(const QString &text, bool bom = true);
};

} // namespace brivola::test
