#pragma once
// A program folder with a small character database (a few characters, some with animations) and
// a word database with one study list.

#include "common/worddatabase.h"
#include "platform/database.h"
#include "testenv.h"

#include <QByteArray>
#include <QString>

namespace brivola::test {

class StrokesFixture : public TestEnv {
protected:
    void SetUp() override;
    void TearDown() override;
    // Adds a character row: animation as given (a null QVariant for Null).
    void addCharacter(QChar c, const QVariant &animation, const QString &traditional = {});
    void addWord(const QString &codes, const QString &chars, const QString &pinyin, const QString &translations,
                 const QString &list = QStringLiteral("List1"));
    static QString page(const QString &strokes);
    static QByteArray readFile(const QString &path);
    // A UTF-16LE page file as text; the byte-order mark is checked.
    static QString readPage(const QString &path);

    Database characters;
    Database words;
};

} // namespace brivola::test
