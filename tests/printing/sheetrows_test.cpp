#include "printing/sheetrows.h"
#include "printing_fixture.h"

using namespace brivola;

namespace {

QString ch(char16_t unit) { return QString(QChar(unit)); }

TEST(CharacterSequenceTest, DistinctCharactersInTheOrderOfTheirFirstAppearance)
{
    const struct { QVariantList values; QStringList expected; } cases[] = {
        {{"20013:22269:", "20013:25991:"}, {"20013", "22269", "25991"}},       // 中国, 中文
        {{"22269:20013:", "20013:25991:"}, {"22269", "20013", "25991"}},       // 国中, 中文
        {{"1:1:2:"}, {"1", "2"}},                                             // A A B
        {{"1:2:", "2:3:"}, {"1", "2", "3"}},                                  // A B, B C
        {{" 1 : 2:", "2 :3"}, {"1", "2", "3"}},                               // blanks are trimmed
        {{QVariant(), "", "::", "x:1:", "&H4E2D:"}, {"1", "&H4E2D"}},        // Null, empty, bad pieces
        {{"99999:70000:-40000:5:"}, {"5"}},                                   // numbers beyond a code unit
    };
    for (const auto &c : cases)
        EXPECT_EQ(collectCharacterSequence(c.values), c.expected);
}

TEST(CharacterSequenceTest, OneRowPerCharacterWhateverFormItsCodesTake)
{
    // 長 written as an unsigned number, a CharNumber and a hex code; U+20000 as its two halves.
    const struct { QVariantList values; QStringList expected; } cases[] = {
        {{"38263:", "-27273:", "&H9577:"}, {"38263"}},
        {{"55360:56320:22909:"}, {"55360:56320", "22909"}},
        {{"-10176:-9216:", "55360:56320:"}, {"-10176:-9216"}},
        {{"55360:22909:56320:"}, {"22909"}}, // halves without their partner are no character
    };
    for (const auto &c : cases)
        EXPECT_EQ(collectCharacterSequence(c.values), c.expected);
    EXPECT_EQ(characterOf("55360:56320"), QString::fromUcs4(U"\U00020000"));
    EXPECT_EQ(characterOf("&H9577"), ch(0x9577));
}

TEST(PracticeRowTest, TheCharacterRadicalAndCells)
{
    const QChar cell = practiceGlyph(3);
    EXPECT_EQ(cell, QChar(0x2FF1));
    EXPECT_EQ(practiceGlyph(0), QChar(0x2610));
    EXPECT_EQ(practiceGlyph(1), QChar(0x2752));
    EXPECT_EQ(practiceGlyph(2), QChar(0x2FF0));

    CharacterFacts zhong;
    zhong.radicalNumber = 2;
    CharacterFacts noRadical;
    CharacterFacts water;
    water.radicalNumber = 149; // simplified and traditional forms differ
    const struct { RadicalForm form; std::optional<CharacterFacts> facts; QString expected; } cases[] = {
        {RadicalForm::None, zhong, ch(0x4E2D) + QString(10, cell)},
        {RadicalForm::Traditional, zhong, ch(0x4E2D) + "(" + ch(0x4E28) + ")" + QString(8, cell)},
        {RadicalForm::Simplified, water, ch(0x4E2D) + "(" + ch(0x2EC8) + ")" + QString(8, cell)},
        {RadicalForm::Traditional, water, ch(0x4E2D) + "(" + ch(0x8A00) + ")" + QString(8, cell)},
        {RadicalForm::Simplified, noRadical, ch(0x4E2D) + QString(8, cell)},
        {RadicalForm::Simplified, std::nullopt, ch(0x4E2D) + QString(8, cell)},
    };
    for (const auto &c : cases)
        EXPECT_EQ(practiceRow("20013", cell, c.form, c.facts), c.expected);
}

TEST(RadicalNumberTest, OnlyNumbersOfTheRadicalListCount)
{
    const struct { QVariant value; std::optional<int> expected; } cases[] = {
        {"2.3", 2}, {"149.7", 149}, {"214.0", 214}, {"0.3", std::nullopt}, {"215.1", std::nullopt},
        {"-3.1", std::nullopt}, {"12", std::nullopt}, {"x.3", std::nullopt}, {QVariant(), std::nullopt}, {"", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(radicalNumberOf(c.value), c.expected) << c.value.toString().toStdString();
}

class InfoRowTest : public test::PrintingFixture {
protected:
    std::optional<CharacterFacts> facts(const QString &entry)
    {
        CharacterFactsSource source;
        EXPECT_TRUE(source.open());
        return source.lookup(entry, true);
    }
};

TEST_F(InfoRowTest, RowsTellRadicalsTraditionalFormAndMeanings)
{
    addCharacter(-29708, "149.7", "&H8AAA", {"speak", "say"});   // 说
    addCharacter(20013, "2.3", "  ", {"middle"});                  // 中
    addCharacter(22269, "31.5", QVariant(), {});                   // 国: no meaning
    addCharacter(25991, "67", "&H6587", {"a", "b", "c"});          // 文: no radical number
    addCharacter(20154, "300.1", "&H4EBA", {"man"});               // a radical beyond the list
    const QString above = ch(0x2FF1);
    EXPECT_EQ(infoRow("-29708", facts("-29708")),
              ch(0x8BF4) + "(" + ch(0x2EC8) + ")" + ch(0x8AAA) + "(" + ch(0x8A00) + ")speak,say");
    EXPECT_EQ(infoRow("20013", facts("20013")), ch(0x4E2D) + "(" + ch(0x4E28) + ")" + above + "(" + above + ")middle");
    EXPECT_EQ(infoRow("22269", facts("22269")), ch(0x56FD) + "(" + ch(0x56D7) + ")" + above + "(" + above + ")");
    EXPECT_EQ(infoRow("25991", facts("25991")), ch(0x6587) + ch(0x6587) + "a,b,c");
    EXPECT_EQ(infoRow("20154", facts("20154")), ch(0x4EBA) + ch(0x4EBA) + "man");
    // A character the database lacks stands alone.
    EXPECT_EQ(infoRow("30000", facts("30000")), ch(30000));
}

TEST_F(InfoRowTest, AMissingCharacterDatabaseGivesNoFacts)
{
    characters.close();
    ASSERT_TRUE(QFile::remove(characters.path()));
    CharacterFactsSource source;
    QString error;
    EXPECT_FALSE(source.open(&error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(source.lookup("20013", true).has_value());
}

} // namespace
