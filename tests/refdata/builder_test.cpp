// The data build tool on a few lines of each source: the schemas the readers rely on, the rows
// it derives, and how it copes with malformed lines and missing sources.

#include "builder.h"

#include "platform/database.h"
#include "common/charcodelist.h"
#include "common/worddatabase.h"
#include "referencedata.h"
#include "testenv.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <iostream>

using namespace brivola;
using namespace brivola::refdata;

namespace {
const QString kSamples = QStringLiteral(BRIVOLA_REFDATA_SAMPLES);

QString u(const char *s) { return QString::fromUtf8(s); }

class RefDataBuild : public test::TestEnv {
protected:
    void SetUp() override
    {
        TestEnv::SetUp();
        options.unicodeDir = kSamples;
        options.cedictPath = kSamples + QStringLiteral("/cedict_ts.u8");
        options.shortTextsPath = kSamples + QStringLiteral("/shorttexts.txt");
        options.outDir = home() + QStringLiteral("/out");
    }

    void build()
    {
        QString error;
        ASSERT_TRUE(buildReferenceData(options, report, &error)) << error.toStdString();
    }

    void open(Database &db, const char *file)
    {
        ASSERT_TRUE(db.open(options.outDir + QLatin1Char('/') + QString::fromLatin1(file))) << db.error().toStdString();
    }

    QStringList column(Database &db, const QString &sql, const QVariantList &values = {})
    {
        QStringList out;
        if (auto q = db.query(sql, values))
            while (q->next())
                out << q->value(0).toString();
        return out;
    }

    BuildOptions options;
    BuildReport report;
};
} // namespace

TEST_F(RefDataBuild, CharacterDatabaseRows)
{
    build();
    EXPECT_EQ(report.characters, 20); // the BMP characters of the sample; U+20000 is left out
    EXPECT_EQ(report.unihanMalformed, 4);
    Database db;
    open(db, "qrndata.db");

    auto q = db.query("SELECT teckenkod, forenklaform, traditionellform, kinesisktradikal, summa, strokeorder, "
                      "strokeanimation FROM chinese WHERE nummer = ?", {20013});
    ASSERT_TRUE(q && q->next());
    EXPECT_EQ(q->value(0).toString(), QString("&H4E2D"));
    EXPECT_TRUE(q->value(1).isNull());
    EXPECT_TRUE(q->value(2).isNull());
    EXPECT_EQ(q->value(3).toString(), QString("2.3"));
    EXPECT_EQ(q->value(4).toInt(), 4);
    EXPECT_TRUE(q->value(5).isNull());
    EXPECT_TRUE(q->value(6).isNull());

    // CharNumbers are signed: U+963F is -27073. Codes match in either letter case.
    EXPECT_EQ(db.scalar("SELECT nummer FROM chinese WHERE teckenkod = ?", {"&h963f"}).toInt(), -27073);
    // Simplified and traditional forms; a variant list naming the character itself takes the other one.
    EXPECT_EQ(db.scalar("SELECT forenklaform FROM chinese WHERE teckenkod = '&H570B'").toString(), QString("&H56FD"));
    EXPECT_EQ(db.scalar("SELECT traditionellform FROM chinese WHERE teckenkod = '&H56FD'").toString(), QString("&H570B"));
    EXPECT_EQ(db.scalar("SELECT forenklaform FROM chinese WHERE teckenkod = '&H4E7E'").toString(), QString("&H5E72"));
    EXPECT_TRUE(db.scalar("SELECT traditionellform FROM chinese WHERE teckenkod = '&H4E7E'").isNull());
    // The marks of simplified radicals are dropped; of two stroke counts the traditional one is kept.
    EXPECT_EQ(db.scalar("SELECT kinesisktradikal FROM chinese WHERE teckenkod = '&H4E2C'").toString(), QString("90.0"));
    EXPECT_EQ(db.scalar("SELECT summa FROM chinese WHERE teckenkod = '&H4E2C'").toInt(), 4);

    const QString byNummer = QStringLiteral(
        "SELECT %1.%1 FROM %1 INNER JOIN chinese ON %1.chineseid = chinese.chineseid WHERE chinese.nummer = ?");
    // The usual reading first, then the further readings of the dictionaries, each once.
    EXPECT_EQ(column(db, byNummer.arg("pinyin"), {20013}), (QStringList{"zhong1", "zhong4"}));
    EXPECT_EQ(column(db, byNummer.arg("pinyin"), {0x4E7E}), (QStringList{"qian2", "gan1"}));
    EXPECT_EQ(column(db, byNummer.arg("pinyin"), {0x5973}), (QStringList{u("nü3"), u("nü4"), "ru3"}));
    EXPECT_EQ(column(db, "SELECT transls FROM transl INNER JOIN chinese ON transl.chineseid = chinese.chineseid "
                         "WHERE chinese.nummer = 20013"),
              (QStringList{"central", "center, middle", "in the midst of"}));
    EXPECT_EQ(column(db, byNummer.arg("korean"), {20013}), QStringList{u("중")}); // Hangul wins over romanisation
    EXPECT_EQ(column(db, byNummer.arg("korean"), {0x4E00}), QStringList{"IL"});
    EXPECT_EQ(column(db, byNummer.arg("cantonese"), {20013}), QStringList{"zung1"});
    EXPECT_EQ(column(db, byNummer.arg("kun"), {20013}), (QStringList{"NAKA", "UCHI", "ATARU"}));
    EXPECT_EQ(column(db, byNummer.arg("tang"), {20013}), (QStringList{u("djiùng"), "djiung"}));
    EXPECT_EQ(column(db, "SELECT [on].[on] FROM [on] INNER JOIN Chinese ON [on].[ChineseID]=[Chinese].[ChineseID] "
                         "where  [Chinese].[nummer] =20013"),
              QStringList{"CHUU"});
}

TEST_F(RefDataBuild, WordDictionaryRows)
{
    build();
    EXPECT_EQ(report.words, 14);
    EXPECT_EQ(report.cedictMalformed, 3);
    EXPECT_EQ(report.wordsSkipped, 2); // Latin letters, a character beyond the BMP
    Database db;
    open(db, "kinesiskbig5kod.db");

    // Keys are the traditional codes run together, found in either letter case.
    for (const char *key : {"&H4E2D&H570B", "&h4e2d&h570b"}) {
        auto q = db.query("SELECT pinyin, pinyin3, chineseunicode, chineseunicodesimp, chinesecode, chinaid "
                          "FROM chinese WHERE chinese = ?", {QString(key)});
        ASSERT_TRUE(q && q->next()) << key;
        EXPECT_EQ(q->value(0).toString(), QString("Zhong1 guo2"));
        EXPECT_EQ(q->value(1).toString(), u("Zho\u0304ng guo\u0301"));
        EXPECT_EQ(q->value(2).toString(), u("中國"));
        EXPECT_EQ(q->value(3).toString(), u("中国"));
        EXPECT_EQ(q->value(4).toString(), QString("&H4E2D&H570B"));
        EXPECT_EQ(column(db, "SELECT transls FROM transl WHERE chinaid = " + q->value(5).toString()),
                  QStringList{"China"});
    }
    // Classifier notes are not meanings; ü is stored as the letter.
    EXPECT_EQ(column(db, "SELECT transls FROM transl INNER JOIN chinese ON transl.chinaid = chinese.chinaid "
                         "WHERE chineseunicodesimp = ?", {u("女儿")}),
              QStringList{"daughter"});
    EXPECT_EQ(db.scalar("SELECT pinyin FROM chinese WHERE chineseunicode = ?", {u("女兒")}).toString(), u("nü3 er2"));
    // English search through the meanings, case ignored.
    EXPECT_EQ(column(db, "SELECT chinese.chinese FROM chinese INNER JOIN transl ON chinese.chinaid = transl.chinaid "
                         "WHERE transl.transls LIKE ?", {"%CLASSIFIER FOR%"}),
              (QStringList{"&H500B", "&H672C"}));

    // Common words first (the searches show rows in this order): by the rarest character, then
    // proper nouns and cross-references after the others, then shorter words first.
    EXPECT_EQ(column(db, "SELECT chineseunicode FROM chinese ORDER BY chinaid").join(' '),
              u("個 人 中 中國 本 書 女兒 乾 阿 一 了 瞭 了 瞭瞭"));

    // Every group of every key is the teckenkod of a character row.
    ASSERT_TRUE(db.exec(QStringLiteral("ATTACH DATABASE ? AS chars"), {options.outDir + "/qrndata.db"}));
    int groups = 0;
    for (const QString &key : column(db, "SELECT chinese FROM main.chinese")) {
        ASSERT_EQ(key.size() % 6, 0) << key.toStdString();
        for (int i = 0; i < key.size(); i += 6, ++groups)
            EXPECT_EQ(db.scalar("SELECT count(*) FROM chars.chinese WHERE teckenkod = ?", {key.mid(i, 6)}).toInt(), 1)
                << key.toStdString();
    }
    EXPECT_EQ(groups, 17);
}

TEST_F(RefDataBuild, LookupsUseTheIndexes)
{
    build();
    struct Case {
        const char *file;
        const char *sql;
        const char *index;
    } cases[] = {
        {"kinesiskbig5kod.db", "SELECT chinaid FROM chinese WHERE chinese = '&h4e2d'", "chinese_chinese"},
        {"kinesiskbig5kod.db", "SELECT chinaid FROM chinese WHERE chineseunicodesimp = 'x'", "chinese_unicodesimp"},
        {"kinesiskbig5kod.db", "SELECT transls FROM transl WHERE chinaid = 3", "transl_chinaid"},
        {"kinesiskbig5kod.db", "SELECT chinaid FROM transl WHERE transls = 'WATER'", "transl_transls"},
        {"qrndata.db", "SELECT nummer FROM chinese WHERE teckenkod = '&h4e2d'", "chinese_teckenkod"},
        {"qrndata.db", "SELECT teckenkod FROM chinese WHERE nummer = 20013", "nummer"},
        {"qrndata.db", "SELECT pinyin FROM pinyin WHERE chineseid = 3", "pinyin_chineseid"},
    };
    for (const Case &c : cases) {
        Database db;
        open(db, c.file);
        QString detail;
        if (auto q = db.query(QStringLiteral("EXPLAIN QUERY PLAN ") + c.sql))
            while (q->next())
                detail += q->value(3).toString() + QLatin1Char(' ');
        EXPECT_TRUE(detail.contains(QString::fromLatin1(c.index))) << c.sql << " -> " << detail.toStdString();
    }
}

TEST_F(RefDataBuild, RadicalsAndSeedWordTables)
{
    build();
    EXPECT_EQ(report.radicals, 3);
    EXPECT_EQ(report.radicalLinesMalformed, 1);
    {
        Database db;
        open(db, "radicals.db");
        EXPECT_EQ(db.columns("radicals").at(3), QString("radicalmeaning"));
        EXPECT_EQ(db.columns("radicals").at(5), QString("altform1"));
        EXPECT_EQ(db.columns("radicals").at(6), QString("altform2"));
        auto q = db.query("SELECT radical, radicalmeaning, altform1, altform2, radicalpinyin, strokes FROM radicals "
                          "WHERE id = ?", {9});
        ASSERT_TRUE(q && q->next());
        EXPECT_EQ(q->value(0).toInt(), 0x4EBA);
        EXPECT_EQ(q->value(1).toString(), QString("man"));
        EXPECT_EQ(q->value(2).toInt(), 0x4EBB);
        EXPECT_TRUE(q->value(3).isNull());
        EXPECT_EQ(q->value(4).toString(), QString("ren2"));
        EXPECT_EQ(q->value(5).toInt(), 2);
        // The simplified form of silk is a variant form; U+7E9F is a negative CharNumber.
        EXPECT_EQ(db.scalar("SELECT altform1 FROM radicals WHERE id = 120").toInt(), 0x7E9F);
    }

    // The seed word database completed by the program's own schema step, as on a first start.
    const QString seed = options.outDir + "/dralmen.db";
    Database db;
    ASSERT_TRUE(db.open(seed));
    QString error;
    ASSERT_TRUE(WordDatabase::ensureSchema(db, &error)) << error.toStdString();
    EXPECT_EQ(column(db, "SELECT categoryname || '/' || listname FROM categories WHERE listname IN "
                         "('Radicallist', 'Measure_words', 'PileCombinations', 'List1') ORDER BY 1"),
              (QStringList{"Radicals/Radicallist", "System/List1", "System/Measure_words", "System/PileCombinations"}));
    EXPECT_EQ(db.columns("radicallist").mid(0, 4),
              (QStringList{"radical", "radicalcode", "radicalpinyin", "radicalmeaning"}));
    auto r = db.query("SELECT radical, radicalcode, radicalpinyin, radicalmeaning, altversion1, altversion2, "
                      "altversion3 FROM radicallist WHERE id = 1");
    ASSERT_TRUE(r && r->next());
    EXPECT_EQ(r->value(0).toInt(), 19968);
    EXPECT_EQ(r->value(1).toString(), QString("&H4E00"));
    EXPECT_EQ(r->value(2).toString(), QString("yi1"));
    EXPECT_EQ(r->value(3).toString(), QString("one"));
    EXPECT_TRUE(r->value(4).isNull() && r->value(5).isNull() && r->value(6).isNull());

    // Measure words from the classifier notes, the most used first, with their classifier senses.
    auto m = db.query("SELECT id, chinese, chinesechars, pinyin, translations FROM measure_words ORDER BY id");
    ASSERT_TRUE(m && m->next());
    EXPECT_EQ(m->value(1).toString(), QString("20010:"));
    EXPECT_EQ(m->value(2).toString(), u("个"));
    EXPECT_EQ(m->value(3).toString(), u("ge\u0300"));
    EXPECT_EQ(m->value(4).toString(), QString("classifier for people or objects in general"));
    const int geId = m->value(0).toInt();
    EXPECT_EQ(report.measureWords, 2); // 个 and 本; 册 and 位 are not in the character sample
    EXPECT_EQ(column(db, "SELECT word || '|' || pinyin || '|' || meaning FROM example WHERE mid = ? ORDER BY ID",
                     {geId}),
              (QStringList{u("20154:|re\u0301n|person"), u("22899:20799:|nü\u030C e\u0301r|daughter")}));
    EXPECT_EQ(CharCodeList::parse(column(db, "SELECT word FROM Example WHERE mid = ?", {geId}).value(1)).toText(),
              u("女儿"));

    EXPECT_EQ(column(db, "SELECT levels || '|' || textnames || '|' || chinesetext FROM shorttexts"),
              (QStringList{u("Beginner|你好|你好！\r\n我是中国人。"), u("Chinese Lyrics|歌|一二三")}));
    // Shipped but empty: the mixed pile list and the statistics scratch table.
    EXPECT_EQ(db.scalar("SELECT count(*) FROM pilecombinations").toInt(), 0);
    EXPECT_EQ(db.scalar("SELECT count(*) FROM countnr").toInt(), 0);
}

TEST_F(RefDataBuild, WithoutWordListTheDictionaryIsEmptyButComplete)
{
    options.cedictPath.clear();
    build();
    EXPECT_FALSE(report.withWords);
    EXPECT_EQ(report.characters, 20);
    Database db;
    open(db, "kinesiskbig5kod.db");
    EXPECT_EQ(db.scalar("SELECT count(*) FROM chinese").toInt(), 0);
    EXPECT_TRUE(db.tableExists("transl"));
    EXPECT_TRUE(report.summary().contains("no CC-CEDICT word list"));
}

TEST_F(RefDataBuild, MissingSourcesAreNamedAndLeaveNoFiles)
{
    struct Case {
        const char *what;
        QString unicodeDir;
        QString cedict;
        const char *message;
    } cases[] = {
        {"no Unicode data", home() + "/nowhere", options.cedictPath, "unicode-data"},
        {"no word list", kSamples, home() + "/missing.u8", "missing.u8 is missing"},
    };
    for (const Case &c : cases) {
        options.unicodeDir = c.unicodeDir;
        options.cedictPath = c.cedict;
        QString error;
        EXPECT_FALSE(buildReferenceData(options, report, &error)) << c.what;
        EXPECT_TRUE(error.contains(QString::fromLatin1(c.message))) << c.what << ": " << error.toStdString();
        EXPECT_FALSE(QFile::exists(options.outDir + "/kinesiskbig5kod.db")) << c.what;
        EXPECT_TRUE(QDir(options.outDir).entryList({"*.part"}).isEmpty()) << c.what;
    }
}

TEST_F(RefDataBuild, StrokeAnimationsGoIntoTheCharacterDatabase)
{
    options.strokesDir = kSamples + QStringLiteral("/strokes");
    build();
    EXPECT_TRUE(report.withAnimations);
    Database db;
    open(db, "qrndata.db");
    const QStringList zhong = column(db, QStringLiteral("SELECT strokeanimation FROM chinese WHERE nummer = ?"), {20013});
    ASSERT_EQ(zhong.size(), 1);
    EXPECT_TRUE(zhong.first().startsWith(QStringLiteral("<applet CODEBASE = '.'")));
    EXPECT_TRUE(zhong.first().contains(QStringLiteral("'#3PO:")));
    EXPECT_GE(report.animations, 1);
    // The stroke codes of the lookup by drawing come with the animations; none without one.
    EXPECT_EQ(column(db, QStringLiteral("SELECT strokeorder FROM chinese WHERE nummer = ?"), {20013}),
              QStringList{QStringLiteral("3;1n;3;1;3;")});
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM chinese WHERE strokeorder IS NOT NULL")).toInt(), report.animations);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM chinese WHERE strokeorder IS NOT NULL AND strokeanimation IS NULL")).toInt(), 0);
    // Characters without stroke data keep a Null animation.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM chinese WHERE strokeanimation IS NULL")).toInt(),
              report.characters - report.animations);
    EXPECT_TRUE(report.summary().contains(QStringLiteral("stroke animations: ")));
}

TEST_F(RefDataBuild, CharacterWithSeveralTraditionalFormsTakesTheOneItsWordsUse)
{
    // 了 names itself and 瞭 as its traditional forms; the word list writes it as 了 in two
    // entries and as 瞭 in one, and in a place name that does not count. Keyed by 瞭, a text's 了 would only ever be read as liao3.
    // Of its own two entries, the one of its usual reading (le5) comes first although the word
    // list has it second: a lookup takes the first.
    build();
    Database chars;
    open(chars, "qrndata.db");
    EXPECT_TRUE(chars.scalar("SELECT traditionellform FROM chinese WHERE teckenkod = '&H4E86'").isNull());
    EXPECT_EQ(chars.scalar("SELECT forenklaform FROM chinese WHERE teckenkod = '&H77AD'").toString(), QString("&H4E86"));
    // A character whose variants name one other form keeps it.
    EXPECT_EQ(chars.scalar("SELECT traditionellform FROM chinese WHERE teckenkod = '&H4E2A'").toString(), QString("&H500B"));

    Database words;
    open(words, "kinesiskbig5kod.db");
    EXPECT_EQ(column(words, "SELECT pinyin FROM chinese WHERE chinese = '&H4E86' ORDER BY chinaid"),
              (QStringList{"le5", "liao3"}));
}

namespace {
// A word list of its own for a test, over the characters of the Unihan sample.
void writeWordList(const QString &path, const char *lines)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(lines);
}
} // namespace

TEST_F(RefDataBuild, AWordsEverydayReadingComesFirst)
{
    // The word list writes a word's full-tone reading first; the look-ups take the first entry of
    // a key. Of the entries of one word, the one the list says most about comes first (a classifier
    // note is a sense, pointers to other entries are none), then the one with more neutral
    // syllables; proper nouns and cross-references stay last, and single characters keep their
    // usual reading first.
    options.cedictPath = home() + "/words.u8";
    writeWordList(options.cedictPath,
                  "人人 人人 [ren2 ren2] /everybody/\n"
                  "人人 人人 [ren2 ren5] /people/persons/CL:個|个[ge4]/\n"
                  "本人 本人 [ben3 ren2] /oneself/\n"
                  "本人 本人 [ben3 ren5] /the person himself/\n"
                  "中人 中人 [zhong4 ren2] /to hit sb/see also 中人[zhong1 ren2]/Taiwan pr. [zhong4 ren5]/\n"
                  "中人 中人 [zhong1 ren2] /middleman/go-between/\n"
                  "一人 一人 [Yi1 ren2] /Yi Ren, a place/a river/a hill/\n"
                  "一人 一人 [yi1 ren2] /one person/\n"
                  "一人 一人 [yi1 ren5] /see 一人[yi1 ren2]/\n"
                  "了 了 [liao3] /to finish/to end/to settle/\n"
                  "了 了 [le5] /(completed action marker)/\n"
                  // Last, a reading another entry points to comes first, and one an entry names
                  // as its other pronunciation after that entry.
                  "書本 书本 [shu1 ben3] /book/volume/text/\n"
                  "書本 书本 [shu1 ben1] /books/also pr. [shu1 ben3]/\n"
                  "中國 中国 [zhong1 guo2] /China/Middle Kingdom/\n"
                  "中國 中国 [zhong4 guo2] /to hit the country/\n"
                  "中國 中国 [zhong1 guo5] /see 中國|中国[zhong4 guo2]/\n");
    build();
    Database db;
    open(db, "kinesiskbig5kod.db");
    struct Case {
        const char *word;
        QStringList readings; // in id order
    } cases[] = {
        {"人人", {"ren2 ren5", "ren2 ren2"}},
        {"本人", {"ben3 ren5", "ben3 ren2"}},
        {"中人", {"zhong1 ren2", "zhong4 ren2"}},
        {"一人", {"yi1 ren2", "Yi1 ren2", "yi1 ren5"}},
        {"了", {"le5", "liao3"}},
        {"书本", {"shu1 ben1", "shu1 ben3"}},
        {"中国", {"zhong4 guo2", "zhong1 guo2", "zhong1 guo5"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(column(db, "SELECT pinyin FROM chinese WHERE chineseunicodesimp = ? ORDER BY chinaid", {u(c.word)}),
                  c.readings)
            << c.word;
    // The meanings travel with their entry.
    EXPECT_EQ(column(db, "SELECT transls FROM transl WHERE chinaid = (SELECT min(chinaid) FROM chinese WHERE "
                         "chineseunicodesimp = ?)", {u("人人")}),
              (QStringList{"people", "persons"}));
}

TEST_F(RefDataBuild, TheCorpusCountsOfEachReadingWeighedWithTheWordListChooseTheFirstReading)
{
    // The samples with corpus counts of readings (kHanyuPinlu) for the characters of the words.
    const QString unicode = home() + "/unicode";
    ASSERT_TRUE(QDir().mkpath(unicode));
    for (const QString &name : QDir(kSamples).entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(kSamples + "/" + name, unicode + "/" + name)) << name.toStdString();
    QFile readings(unicode + "/Unihan_Readings.txt");
    ASSERT_TRUE(readings.open(QIODevice::Append));
    readings.write("U+4EBA\tkHanyuPinlu\trén(16866) ren(280)\n"
                   "U+5973\tkHanyuPinlu\tnǚ(1129) nü(37)\n"
                   "U+591A\tkMandarin\tduō\nU+591A\tkHanyuPinlu\tduō(5568)\n"
                   "U+5C11\tkMandarin\tshǎo\nU+5C11\tkHanyuPinlu\tshǎo(1187) shao(362) shào(323)\n"
                   "U+5F97\tkMandarin\tdé\nU+5F97\tkHanyuPinlu\tde(5096) dé(1496) děi(637)\n"
                   "U+5C3D\tkMandarin\tjǐn\nU+5C3D\tkHanyuPinlu\tjǐn(212) jìn(166)\n"
                   "U+5118\tkMandarin\tjǐn\nU+76E1\tkMandarin\tjìn\n"
                   "U+91CF\tkMandarin\tliàng\nU+91CF\tkHanyuPinlu\tliàng(1265) liang(433) liáng(208)\n"
                   "U+6771\tkMandarin\tdōng\nU+4E1C\tkMandarin\tdōng\nU+4E1C\tkHanyuPinlu\tdōng(1601)\n"
                   "U+897F\tkMandarin\txī\nU+897F\tkHanyuPinlu\txi(902) xī(738)\n"
                   "U+957F\tkMandarin\tcháng\nU+957F\tkHanyuPinlu\tzhǎng(1879) cháng(1179)\n"
                   "U+9577\tkMandarin\tcháng\nU+9577\tkSimplifiedVariant\tU+957F\n");
    readings.close();
    options.unicodeDir = unicode;
    options.cedictPath = home() + "/words.u8";
    // In the word list's order; the rarer reading first where the word list puts it first, or where
    // its other rules did (a neutral tone, a character's usual reading).
    writeWordList(options.cedictPath,
                  "女人 女人 [nu:3 ren2] /woman/\n"
                  "女人 女人 [nu:3 ren5] /wife/\n"
                  "本人 本人 [ben3 ren2] /oneself/\n"
                  "本人 本人 [ben3 ren5] /the person himself/\n"
                  "盡量 尽量 [jin4 liang4] /as much as possible/to the greatest extent/\n"
                  "儘量 尽量 [jin3 liang4] /as much as possible/to the greatest extent/\n"
                  "得 得 [de2] /to obtain/to get/to gain/\n"
                  "得 得 [de5] /structural particle/\n"
                  "得 得 [dei3] /to have to/must/\n"
                  // Kept: a lone character's usual reading, which the corpus counts less than
                  // twice as often as another (its uses inside longer words count too).
                  "長 长 [zhang3] /to grow/\n"
                  "長 长 [chang2] /long/\n"
                  // Kept: the word list says more of one reading, or writes a neutral tone that
                  // the corpus reads often enough.
                  "多少 多少 [duo1 shao3] /number/amount/somewhat/\n"
                  "多少 多少 [duo1 shao5] /how much?/how many?/what number?/\n"
                  "東西 东西 [dong1 xi1] /east and west/\n"
                  "東西 东西 [dong1 xi5] /thing/stuff/person/CL:個|个[ge4]/\n");
    build();
    Database db;
    open(db, "kinesiskbig5kod.db");
    const struct {
        const char *word;
        QStringList readings; // in id order
    } cases[] = {
        {"女人", {"nü3 ren2", "nü3 ren5"}},
        {"本人", {"ben3 ren2", "ben3 ren5"}},
        {"尽量", {"jin3 liang4", "jin4 liang4"}},
        {"得", {"de5", "de2", "dei3"}},
        {"长", {"chang2", "zhang3"}},
        {"多少", {"duo1 shao5", "duo1 shao3"}},
        {"东西", {"dong1 xi5", "dong1 xi1"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(column(db, "SELECT pinyin FROM chinese WHERE chineseunicodesimp = ? ORDER BY chinaid", {u(c.word)}),
                  c.readings)
            << c.word;
    // The meanings travel with their entry; the summary says how many first readings changed.
    EXPECT_EQ(column(db, "SELECT transls FROM transl WHERE chinaid = (SELECT min(chinaid) FROM chinese WHERE "
                         "chineseunicodesimp = ?)", {u("女人")}),
              QStringList{"woman"});
    EXPECT_EQ(report.readingsChosen, 4);
    EXPECT_TRUE(report.summary().contains(QStringLiteral("first reading the corpus counts changed: 4")))
        << report.summary().toStdString();
}

TEST_F(RefDataBuild, MeasureWordExamplesShowTheSenseTheMeasureWordCounts)
{
    // The classifier note follows the senses it belongs to: a word whose senses up to the note all
    // name things shows its first one; one with verbs, particles or classifier senses before the
    // note shows the sense right before it, and is no example when that sense is no thing either.
    options.cedictPath = home() + "/words.u8";
    writeWordList(options.cedictPath,
                  "個 个 [ge4] /individual/classifier for people or objects in general/\n"
                  "書 书 [shu1] /book/letter/CL:本[ben3]/\n"
                  "本 本 [ben3] /root/origin/classifier for books, periodicals, files etc/CL:個|个[ge4]/\n"
                  "中 中 [zhong1] /can/to be possible/union/group/CL:個|个[ge4]/a moment/\n"
                  "國 国 [guo2] /actually/place/particle introducing a relative clause/CL:個|个[ge4]/\n"
                  "人 人 [ren2] /to cover/to wrap/CL:個|个[ge4]/\n"
                  "女兒 女儿 [nu:3 er2] /daughter/girl/CL:個|个[ge4]/\n");
    build();
    Database db;
    open(db, "dralmen.db");
    EXPECT_EQ(column(db, "SELECT chinesechars || '|' || e.meaning FROM measure_words m JOIN Example e ON e.mid = m.id "
                         "ORDER BY m.id, e.ID"),
              (QStringList{u("个|group"), u("个|daughter"), u("本|book")}));
}

TEST(RefDataEverydayReadings, TheBuiltDictionaryGivesTheEverydayReadingOfCommonWordsFirst)
{
    // Measured on the word dictionary the build made from the whole word list: of the common
    // words of several readings in everyday_readings.txt (checked by hand), how many have the
    // everyday reading as their first entry. The word list's own order gives 38 of 84.
    Database db;
    const QString path = QStringLiteral(BRIVOLA_BUILT_DATA "/kinesiskbig5kod.db");
    ASSERT_TRUE(QFile::exists(path) && db.open(path) && db.scalar("SELECT count(*) FROM chinese").toInt() >= 10000)
        << "no word dictionary built from the whole word list at " << path.toStdString() << ": " << test::BuiltDataMissing;
    QFile list(QStringLiteral(BRIVOLA_EVERYDAY_READINGS));
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    int words = 0;
    QStringList wrong;
    for (const QByteArray &raw : list.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QString word = line.section(QLatin1Char('\t'), 0, 0);
        const QString reading = line.section(QLatin1Char('\t'), 1);
        ++words;
        ASSERT_GE(db.scalar("SELECT count(*) FROM chinese WHERE chineseunicodesimp = ?", {word}).toInt(), 2)
            << word.toStdString() << " has one reading only";
        const QString first =
            db.scalar("SELECT pinyin FROM chinese WHERE chineseunicodesimp = ? ORDER BY chinaid LIMIT 1", {word}).toString();
        if (first.compare(reading, Qt::CaseInsensitive) != 0)
            wrong << word + QLatin1Char(' ') + first;
    }
    std::cout << "everyday reading first: " << words - wrong.size() << " of " << words << " (not: "
              << wrong.join(QStringLiteral(", ")).toStdString() << ")\n";
    EXPECT_GE(words, 50);
    // 77 of 84 with the corpus counts of each reading, 71 without them.
    EXPECT_GE((words - wrong.size()) * 100, words * 90);
}
