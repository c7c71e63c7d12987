/*
 * Gives the stroke tests a fresh character database and word database and the helpers to fill them
 * and read back what was written. SetUp opens both and creates the character tables, so a derived
 * fixture must call it before adding rows. The reading helpers work on the files themselves, which
 * lets tests compare exact bytes or decoded text.
 */
#include "strokes_fixture.h"

#include "common/referencedatabases.h"
#include "strokes/strokedata.h"

#include <QFile>

namespace brivola::test {

void StrokesFixture::SetUp()
{
    TestEnv::SetUp();
    ensureCoreApplication();
    using ReferenceDatabases::Kind;
    ASSERT_TRUE(characters.open(ReferenceDatabases::path(Kind::Characters), true));
    ASSERT_TRUE(ReferenceDatabases::createSchema(characters, Kind::Characters));
    QString error;
    ASSERT_TRUE(WordDatabase::open(words, &error)) << error.toStdString();
}

void StrokesFixture::TearDown()
{
    characters.close();
    words.close();
    TestEnv::TearDown();
}

void StrokesFixture::addCharacter(QChar c, const QVariant &animation, const QString &traditional)
{
    // Characters are keyed by signed 16-bit numbers, so 阿, U+963F, is stored as -27073.
    const int number = static_cast<std::int16_t>(c.unicode());
    const QString code = QStringLiteral("&H%1").arg(c.unicode(), 4, 16, QLatin1Char('0')).toUpper().replace(QStringLiteral("&h"), QStringLiteral("&H"));
    ASSERT_TRUE(characters.exec(QStringLiteral("INSERT INTO chinese (chineseid, nummer, teckenkod, traditionellform, "
                                               "strokeanimation) VALUES (?, ?, ?, ?, ?)"),
                                {number, number, code, traditional.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(traditional),
                                 animation}))
        << characters.error().toStdString();
}

void StrokesFixture::addWord(const QString &codes, const QString &chars, const QString &pinyin,
                             const QString &translations, const QString &list)
{
    // A table name cannot be a bound parameter, so the list name goes into the text in quotes
    // while the values are bound.
    ASSERT_TRUE(words.exec(QStringLiteral("INSERT INTO \"%1\" (Chinese, ChineseChars, Pinyin, Translations) VALUES (?, ?, ?, ?)").arg(list),
                           {codes, chars, pinyin, translations}))
        << words.error().toStdString();
}

QString StrokesFixture::page(const QString &strokes) { return AnimationPage::build(strokes); }

QByteArray StrokesFixture::readFile(const QString &path)
{
    QFile f(path);
    // A missing file and an empty one both give an empty array. A test that must tell them apart
    // has to check that the file exists.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString StrokesFixture::readPage(const QString &path)
{
    const QByteArray bytes = readFile(path);
    EXPECT_TRUE(bytes.startsWith("\xFF\xFE")) << path.toStdString();
    // Skips the two bytes of the byte order mark and counts 16-bit units: a page of 10 bytes holds
    // (10 - 2) / 2 = 4.
    return QString::fromUtf16(reinterpret_cast<const char16_t *>(bytes.constData() + 2), (bytes.size() - 2) / 2);
}

} // namespace brivola::test
