#include "platform/dynamiclibrary.h"

#include <gtest/gtest.h>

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
