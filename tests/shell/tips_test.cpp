/*
 * Checks how tips are read from a text file, picked by a random number and switched on or off at
 * startup by a stored setting. The fixture writes the tip file, LoadTips reads it and picks a
 * first tip, and ShowRandomTip draws again. A test that fixes the random numbers installs its
 * source before LoadTips, because loading already uses one.
 */
#include "platform/randomsource.h"
#include "platform/settingsstore.h"
#include "shell/tips.h"
#include "testenv.h"

#include <QFile>

using namespace brivola;

namespace {

class TipsTest : public test::TestEnv {
protected:
    QString writeTips(const QByteArray &content)
    {
        // The local QFile is flushed and closed on return, so the caller can load the path at
        // once. WriteOnly truncates, so nothing of an earlier case remains.
        const QString path = home() + "/" + Tips::FileName;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path;
    }
};

TEST_F(TipsTest, MissingFileOrEmptyNameIsNotLoaded)
{
    Tips tips;
    EXPECT_FALSE(tips.LoadTips(QString()));
    EXPECT_FALSE(tips.LoadTips(home() + "/" + Tips::FileName));
    EXPECT_EQ(tips.currentTip(), QString());
    EXPECT_EQ(Tips::missingFileText(),
              "That the TIPOFDAY.TXT file was not found? \r\n\r\nCreate a text file named TIPOFDAY.TXT "
              "using NotePad with 1 tip per line. Then place it in the same directory as the application. ");
}

TEST_F(TipsTest, EveryLineIsATip)
{
    struct Case { const char *name; QByteArray content; QStringList tips; };
    const QList<Case> cases{
        {"CR LF", "one\r\ntwo\r\n", {"one", "two"}},
        {"no final line end", "one\ntwo", {"one", "two"}},
        {"blank line kept", "one\n\nthree\n", {"one", "", "three"}},
        {"empty file", "", {}},
        {"UTF-8 with BOM", "\xEF\xBB\xBF\xE4\xBD\xA0\xE5\xA5\xBD\n", {QString::fromUtf8("你好")}},
        {"Latin-1", "caf\xE9\n", {QString::fromLatin1("caf\xE9")}},
    };
    for (const Case &c : cases) {
        Tips tips;
        EXPECT_TRUE(tips.LoadTips(writeTips(c.content))) << c.name;
        EXPECT_EQ(tips.tips(), c.tips) << c.name;
    }
}

TEST_F(TipsTest, RandomTipCoversEveryNumber)
{
    // With four tips a value r picks int(4 * r) + 1: 0.24 gives tip 1, 0.25 gives tip 2 and
    // 0.999999 stays at tip 4. LoadTips takes the first value, the four calls below the others.
    SequenceRandom random({0.0, 0.24, 0.25, 0.5, 0.999999});
    RandomSource::setInstance(&random);
    Tips tips;
    ASSERT_TRUE(tips.LoadTips(writeTips("a\nb\nc\nd\n")));
    QList<int> numbers{tips.currentNumber()};
    QStringList shown{tips.currentTip()};
    for (int i = 0; i < 4; ++i) {
        tips.ShowRandomTip();
        numbers << tips.currentNumber();
        shown << tips.currentTip();
    }
    EXPECT_EQ(numbers, QList<int>({1, 1, 2, 3, 4}));
    EXPECT_EQ(shown, QStringList({"a", "a", "b", "c", "d"}));
}

TEST_F(TipsTest, OneTipIsAlwaysShown)
{
    Tips tips;
    ASSERT_TRUE(tips.LoadTips(writeTips("only tip\r\n")));
    for (int i = 0; i < 5; ++i) {
        tips.ShowRandomTip();
        EXPECT_EQ(tips.currentTip(), "only tip");
    }
}

TEST_F(TipsTest, StartupShowsTipsOnlyWhenTheSwitchIsTheNumberOne)
{
    EXPECT_TRUE(Tips::showAtStartup()) << "missing value";
    struct Case { const char *stored; bool shows; };
    // The stored text is trimmed and compared as a number, so "1.0" passes. A stored empty text
    // means off, although a missing value means on.
    const Case cases[] = {{"1", true}, {" 1 ", true}, {"1.0", true}, {"0", false}, {"2", false}, {"yes", false}, {"", false}};
    for (const Case &c : cases) {
        SettingsStore::save("Options", "Show Tips at Startup", c.stored);
        EXPECT_EQ(Tips::showAtStartup(), c.shows) << c.stored;
    }
}

} // namespace
