#include "platform/dynamiclibrary.h"

#include <gtest/gtest.h>
#include <thread>
#include <vector>

using namespace brivola;

TEST(DynamicLibraryTest, ResolvesEverySymbolOrSaysWhatIsMissing)
{
    using Cos = double (*)(double);
    const struct {
        QStringList candidates;
        const char *symbol;
        bool loads;
        const char *errorNames; // what the message must name
    } cases[] = {
        {{"libm.so.6"}, "cos", true, ""},
        {{"/nonexistent/libm.so.6", "libm.so.6"}, "cos", true, ""}, // a missing path is passed over
        {{"libbrivola-no-such-library.so.7"}, "cos", false, "libbrivola-no-such-library.so.7"},
        {{"/nonexistent/libgone.so.1"}, "cos", false, "libgone.so.1"},
        {{"libm.so.6"}, "brivola_no_such_symbol", false, "brivola_no_such_symbol"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.candidates.join(' ').toStdString() + " " + c.symbol);
        DynamicLibrary library(c.candidates);
        Cos fn = nullptr;
        QString error;
        EXPECT_EQ(library.load({symbol(c.symbol, fn)}, &error), c.loads);
        if (c.loads) {
            ASSERT_TRUE(fn);
            EXPECT_DOUBLE_EQ(fn(0.0), 1.0);
            EXPECT_TRUE(error.isEmpty());
        } else {
            EXPECT_TRUE(error.contains(QLatin1String(c.errorNames))) << error.toStdString();
            // The answer is kept: a second call says the same without trying again.
            QString again;
            EXPECT_FALSE(library.load({symbol(c.symbol, fn)}, &again));
            EXPECT_EQ(again, error);
        }
    }
}

TEST(DynamicLibraryTest, ModuleEntryResolvesOnceFromAnyThreadOrSaysWhatIsMissing)
{
    // A module that is not there: no entry, and the message names it, every time it is asked.
    ModuleEntry<double (*)(double)> missing("libbrivola-no-such-module.so", "cos");
    QString error;
    EXPECT_EQ(missing.get(&error), nullptr);
    EXPECT_TRUE(error.contains(QLatin1String("libbrivola-no-such-module.so"))) << error.toStdString();
    QString again;
    EXPECT_EQ(missing.get(&again), nullptr);
    EXPECT_EQ(again, error);

    // A module found by the system's search (the last candidate), asked for by several threads.
    ModuleEntry<double (*)(double)> cosine("libm.so.6", "cos");
    std::vector<double (*)(double)> seen(4, nullptr);
    std::vector<std::thread> threads;
    for (auto &s : seen)
        threads.emplace_back([&cosine, &s] { s = cosine.get(); });
    for (auto &t : threads)
        t.join();
    ASSERT_NE(seen[0], nullptr);
    for (const auto s : seen)
        EXPECT_EQ(s, seen[0]);
    EXPECT_DOUBLE_EQ(seen[0](0.0), 1.0);
}
