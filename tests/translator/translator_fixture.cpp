/*
 * Gives the translator tests a small world of their own: two reference databases filled with
 * sample rows, and a fake voice and a fake clipboard in place of the shared ones. SetUp installs
 * the fakes and fills the databases through addCharacter and addWord, so a session is built after
 * it and dropped before TearDown. Word keys are written in traditional characters while the sample
 * page is simplified; the pairs of forms stored by addCharacter link the two. useBuiltData
 * replaces the sample rows with the build's databases, and spoken reads back what the fake voice
 * was given.
 */
#include "translator_fixture.h"

#include "common/charcodelist.h"
#include "common/speechcomponent.h"
#include "common/referencedatabases.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace brivola::test {

void TranslatorFixture::SetUp()
{
    TestEnv::SetUp();
    ensureCoreApplication();
    engine = std::make_shared<FakeSpeechEngine>();
    SpeechEngine::setShared(engine);
    SpeechComponent::resetFailureReport();
    Clipboard::setInstance(&clipboard);

    using Kind = ReferenceDatabases::Kind;
    ASSERT_TRUE(words.open(ReferenceDatabases::path(Kind::Words), true));
    ASSERT_TRUE(ReferenceDatabases::createSchema(words, Kind::Words));
    ASSERT_TRUE(characters.open(ReferenceDatabases::path(Kind::Characters), true));
    ASSERT_TRUE(ReferenceDatabases::createSchema(characters, Kind::Characters));

    // A default QChar is U+0000, for which isNull is true; addCharacter reads it as "this
    // character has one form".
    const QChar none;
    addCharacter(u'我', none, {"wo3"}, {"I", "me"});
    addCharacter(u'们', u'們', {"men5"}, {"plural suffix"});
    addCharacter(u'明', none, {"ming2"}, {"bright"});
    addCharacter(u'天', none, {"tian1"}, {"day", "sky"});
    addCharacter(u'去', none, {"qu4"}, {"to go", "to leave"});
    addCharacter(u'北', none, {"bei3"}, {"north"});
    addCharacter(u'京', none, {"jing1"}, {"capital"});
    addCharacter(u'大', none, {"da4", "dai4"}, {"big", "great"});
    addCharacter(u'学', u'學', {"xue2"}, {"to learn"});
    addCharacter(u'习', u'習', {"xi2"}, {"to practise"});
    addCharacter(u'中', none, {"zhong1"}, {"middle"});
    addCharacter(u'文', none, {"wen2"}, {"language"});
    addCharacter(u'颠', none, {"dian1"}, {"top"}); // U+98A0, number -26464

    addWord(QStringLiteral("我們"), "wo3 men5", {"we", "us"});
    addWord(QStringLiteral("明天"), "ming2 tian1", {"tomorrow"});
    addWord(QStringLiteral("北京"), "Bei3 jing1", {"Beijing"});
    addWord(QStringLiteral("北京大學"), "Bei3 jing1 Da4 xue2", {"Peking University"});
    addWord(QStringLiteral("大學"), "da4 xue2", {"university"});
    addWord(QStringLiteral("學習"), "xue2 xi2", {"to learn", "to study"});
    addWord(QStringLiteral("中文"), "Zhong1 wen2", {"Chinese language"});
    // 大 has an entry of its own, but 去 has none, so a lone 去 is told from the character database.
    addWord(QStringLiteral("大"), "da4", {"big"});
    // An entry without translations: a query joined with its translations never finds it.
    addWord(QStringLiteral("天去"), "tian1 qu4", {});
}

void TranslatorFixture::TearDown()
{
    // The instance is a member of this fixture and must not stay registered once the fixture
    // object is gone.
    Clipboard::setInstance(nullptr);
    SpeechEngine::setShared(nullptr);
    TestEnv::TearDown();
}

QStringList TranslatorFixture::spoken() const
{
    // The list grows through the whole test, so a test with several rounds compares the part after
    // its earlier length. An engine set in place of the fixture's own is not seen here.
    QStringList out;
    for (const auto &call : engine->calls())
        if (!call.text.isEmpty())
            out << call.text;
    return out;
}

void TranslatorFixture::addCharacter(QChar c, QChar traditional, const QStringList &pinyin, const QStringList &meanings)
{
    // Adds one row with its readings and meanings. An ASSERT in here leaves the lambda only; the
    // caller runs on with the failure recorded.
    auto insert = [&](QChar ch, const QVariant &simplifiedForm, const QVariant &traditionalForm) {
        ASSERT_TRUE(characters.exec("INSERT INTO chinese (nummer, teckenkod, forenklaform, traditionellform) VALUES (?, ?, ?, ?)",
                                    {int(toSigned16(ch.unicode())), CharCode::hexCharCode(ch), simplifiedForm, traditionalForm}));
        // The row's id is read back by its number, so a character should be added once. Numbers
        // are signed 16-bit: 颠 is 0x98A0 = 39072, stored as 39072 - 65536 = -26464.
        const QVariant id = characters.scalar("SELECT chineseid FROM chinese WHERE nummer = ?", {int(toSigned16(ch.unicode()))});
        for (const QString &p : pinyin)
            ASSERT_TRUE(characters.exec("INSERT INTO pinyin (chineseid, pinyin) VALUES (?, ?)", {id, p}));
        for (const QString &m : meanings)
            ASSERT_TRUE(characters.exec("INSERT INTO transl (chineseid, transls) VALUES (?, ?)", {id, m}));
    };
    if (traditional.isNull()) {
        insert(c, QVariant(), QVariant());
    } else {
        // Two rows that name each other: 们 gets 們 as its traditional form and 們 gets 们 as its
        // simplified one, with the same readings and meanings.
        insert(c, QVariant(), CharCode::hexCharCode(traditional));
        insert(traditional, CharCode::hexCharCode(c), QVariant());
    }
}

void TranslatorFixture::addWord(const QString &traditionalChars, const QString &pinyin, const QStringList &meanings,
                                const QString &simplifiedChars)
{
    // The key is the codes of the characters run together without a separator; addDioxin builds
    // the same key to find its rows.
    QString key;
    for (QChar c : traditionalChars)
        key += CharCode::hexCharCode(c);
    const int id = nextWordId++;
    if (simplifiedChars.isEmpty())
        ASSERT_TRUE(words.exec("INSERT INTO chinese (chinaid, chinese, pinyin) VALUES (?, ?, ?)", {id, key, pinyin}));
    else
        ASSERT_TRUE(words.exec("INSERT INTO chinese (chinaid, chinese, pinyin, chineseunicode, chineseunicodesimp) "
                               "VALUES (?, ?, ?, ?, ?)",
                               {id, key, pinyin, traditionalChars, simplifiedChars}));
    for (const QString &m : meanings)
        ASSERT_TRUE(words.exec("INSERT INTO transl (chinaid, transls) VALUES (?, ?)", {id, m}));
}

bool TranslatorFixture::useBuiltData()
{
    using Kind = ReferenceDatabases::Kind;
    const QDir built(QStringLiteral(BRIVOLA_BUILD_DATA_DIR));
    const std::pair<Database *, Kind> databases[] = {{&words, Kind::Words}, {&characters, Kind::Characters}};
    // Both files are looked for before either database is touched, so a missing one leaves the
    // sample data in use.
    for (const auto &[db, kind] : databases)
        if (!QFileInfo::exists(built.filePath(ReferenceDatabases::fileName(kind))))
            return false;
    for (const auto &[db, kind] : databases) {
        const QString path = ReferenceDatabases::path(kind);
        db->close();
        // QFile::copy does not overwrite, so the old file has to go. SQLite's side files go too,
        // or a leftover log would be taken for the new database's.
        for (const QString &file : {path, path + "-wal", path + "-shm"})
            QFile::remove(file);
        if (!QFile::copy(built.filePath(ReferenceDatabases::fileName(kind)), path))
            return false;
        // The copy takes over the source's permissions; a read-only source would give a database
        // that cannot be written.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        if (!db->open(path))
            return false;
    }
    return true;
}

void TranslatorFixture::addDioxin()
{
    addCharacter(u'二', QChar(), {"er4"}, {"two"});
    addCharacter(u'噁', QChar(), {"e3"}, {"nauseating"});
    addCharacter(u'英', QChar(), {"ying1"}, {"hero"});
    addWord(QStringLiteral("二噁英"), "er4 e4 ying1", {"dioxin"});
    addWord(QStringLiteral("噁"), "e3", {"evil-smelling"});
    // mid(1, 2) takes the two code units of the one character outside the BMP. An UPDATE that
    // matches no row still succeeds, so the entries must be added first and under the same key.
    for (const auto &[simplified, traditional] :
         {std::pair{dioxin(), QStringLiteral("二噁英")}, std::pair{dioxin().mid(1, 2), QStringLiteral("噁")}})
        ASSERT_TRUE(words.exec("UPDATE chinese SET chineseunicodesimp = ?, chineseunicode = ? WHERE chinese = ?",
                               {simplified, traditional, CharCodeList::fromText(traditional).toHexText().remove(':')}));
}

} // namespace brivola::test
