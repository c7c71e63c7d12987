/*
 * Readies a database for annotation tests: after the base set-up it opens the word database into
 * lists, then fills the character and pinyin columns of three words.
 */
#include "annotation_fixture.h"

#include "common/worddatabase.h"

namespace brivola::test {

void AnnotationFixture::SetUp()
{
    TranslatorFixture::SetUp();
    ASSERT_TRUE(WordDatabase::open(lists));
    // Both character forms and the stored pinyin of the words the tests click.
    const struct {
        const char *key;
        const char *simplified;
        const char *traditional;
        const char *pinyin3;
    } rows[] = {
        {"&H4E2D&H6587", "中文", "中文", "Zhōngwén"},
        {"&H5B78&H7FD2", "学习", "學習", "xuéxí"},
        {"&H5927", "大", "大", "dà"},
    };
    // UPDATE changes existing rows only, so a word added above must already have its key in
    // chinese.
    for (const auto &r : rows)
        ASSERT_TRUE(words.exec("UPDATE chinese SET chineseunicodesimp = ?, chineseunicode = ?, pinyin3 = ? WHERE chinese = ?",
                               {QString::fromUtf8(r.simplified), QString::fromUtf8(r.traditional),
                                QString::fromUtf8(r.pinyin3), QString::fromLatin1(r.key)}));
}

} // namespace brivola::test
