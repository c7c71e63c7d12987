#pragma once
// The translator's small reference databases (the words of 我们明天去北京大学学习中文。) with the
// columns the annotation reads besides (characters of both forms, stored tone-marked pinyin), and
// the word database of the program folder.

#include "platform/database.h"
#include "translator_fixture.h"

namespace brivola::test {

class AnnotationFixture : public TranslatorFixture {
protected:
    void SetUp() override;
    Database lists;
};

} // namespace brivola::test
