#include "foundation/text/MxFormat.h"

#include <gtest/gtest.h>

TEST(MxFormat, FillsSpecifiersInOrderAndNeverReadsDataAsAFormat)
{
    EXPECT_EQ(MxFormat(QStringLiteral("Zeile %d, Spalte %d fehlt."), {2, 3}),
              QStringLiteral("Zeile 2, Spalte 3 fehlt."));
    EXPECT_EQ(MxFormat(QStringLiteral("Zeile %d"), {-1}), QStringLiteral("Zeile -1"));
    // An inserted text holding specifiers is taken as it is.
    EXPECT_EQ(MxFormat(QStringLiteral("%s ist %d"), {QStringLiteral("%d%s"), 7}),
              QStringLiteral("%d%s ist 7"));
    EXPECT_EQ(MxFormat(QStringLiteral("100%% %s"), {QStringLiteral("x")}), QStringLiteral("100% x"));
    // Missing arguments and unknown specifiers stay; a lone percent at the end too.
    EXPECT_EQ(MxFormat(QStringLiteral("%s %s %x %"), {QStringLiteral("a")}), QStringLiteral("a %s %x %"));
}
