#include "common/ui/twips.h"

#include <QFontDatabase>
#include <gtest/gtest.h>

using namespace brivola;

// A design family this system lacks is asked for by the first stand-in it has; one it has, or one
// without an installed stand-in, is asked for by its own name.
TEST(DesignFont, NamesTheInstalledStandInOfAMissingFamily)
{
    const QStringList installed = QFontDatabase::families();
    ASSERT_FALSE(installed.isEmpty());
    const QString present = installed.first();
    QFont::insertSubstitutions(QStringLiteral("Brivola Missing Face"),
                               {QStringLiteral("Brivola Absent Face"), present});
    EXPECT_EQ(installedFamily(QStringLiteral("Brivola Missing Face")), present);
    EXPECT_EQ(installedFamily(QStringLiteral("Brivola Absent Face")), QStringLiteral("Brivola Absent Face"));
    EXPECT_EQ(installedFamily(present), present);

    const QFont font = designFont("Arial", 9, true, true);
    EXPECT_EQ(font.family(), installedFamily(QStringLiteral("Arial")));
    EXPECT_DOUBLE_EQ(font.pointSizeF(), 9.0);
    EXPECT_TRUE(font.bold());
    EXPECT_TRUE(font.underline());
    if (installed.contains(QStringLiteral("Liberation Sans")) && !installed.contains(QStringLiteral("Arial"))) {
        EXPECT_EQ(font.family(), QStringLiteral("Liberation Sans"));
    }
}
