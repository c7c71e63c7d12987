#pragma once
// A word dictionary and a character database holding the words of 我们明天去北京大学学习中文。
// (and a few more), a word database with List1, a fake voice and a fake clipboard.

#include "platform/clipboard.h"
#include "platform/database.h"
#include "platform/fakespeechengine.h"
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
    void addWord(const QString &traditionalChars, const QString &pinyin, const QStringList &meanings);

    Database words;
    Database characters;
    std::shared_ptr<FakeSpeechEngine> engine;
    FakeClipboard clipboard;
    int nextWordId = 1;
};

} // namespace brivola::test
