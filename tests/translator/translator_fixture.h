#pragma once
// A word dictionary and a character database holding the words of 我们明天去北京大学学习中文。
// (and a few more), a word database with List1, a fake voice and a fake clipboard.

#include "platform/clipboard.h"
#include "platform/database.h"
#include "platform/fakespeechengine.h"
#include "referencedata.h"
#include "testenv.h"

#include <QString>
#include <memory>

namespace brivola::test {

class TranslatorFixture : public TestEnv {
protected:
    void SetUp() override;
    void TearDown() override;

    // The sample page and its cells' words.
    static QString page() { return QStringLiteral("我们明天去北京大学学习中文。"); }
    // The texts the fake voice was asked to speak (empty ones left out).
    QStringList spoken() const;

    void addCharacter(QChar c, QChar traditional, const QStringList &pinyin, const QStringList &meanings);
    // A word entry; with `simplifiedChars` its two forms are stored beside the key as well.
    void addWord(const QString &traditionalChars, const QString &pinyin, const QStringList &meanings,
                 const QString &simplifiedChars = {});
    // The program folder's reference databases become copies of the ones the build makes, and
    // `words` and `characters` are opened on them; false when the build has not made them.
    bool useBuiltData();
    // 二𫫇英 (dioxin) is the simplified form of 二噁英; 𫫇 lies outside the BMP, so the character
    // database does not know it, and the dictionary's entries 二噁英 and 噁 pair it with 噁.
    static QString dioxin() { return QString::fromUcs4(U"二\U0002BAC7英"); }
    void addDioxin();

    Database words;
    Database characters;
    std::shared_ptr<FakeSpeechEngine> engine;
    FakeClipboard clipboard;
    int nextWordId = 1;
};

} // namespace brivola::test
