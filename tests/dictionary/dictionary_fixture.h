#pragma once
// A word dictionary and a character database of a few rows in the test's program folder.

#include "platform/database.h"
#include "testenv.h"

#include <QString>

namespace brivola::test {

class DictionaryFixture : public TestEnv {
protected:
    void SetUp() override;
    static QString ch(char16_t unit) { return QString(QChar(unit)); }

    Database words;
    Database characters;
};

} // namespace brivola::test
