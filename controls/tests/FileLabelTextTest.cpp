#include "controls/FileLabelText.h"

#include <gtest/gtest.h>

namespace {

// Ten pixels a character.
class TFixedMetric : public ITextMetric
{
public:
    int TextWidth(const QString& text, bool) const override { return static_cast<int>(text.size()) * 10; }
    int TextHeight(const QString&, bool) const override { return 12; }
};

} // namespace

TEST(FileLabelText, ShortensToTheWidth)
{
    const TFixedMetric m;
    struct
    {
        const char* Path;
        const char* Separator;
        TDirection Direction;
        int Width;
        const char* Expected;
    } cases[] = {
        // Drive 30 + "...\" 40 + "d\" 20 + "file.txt" 80 = 170 px.
        {"C:\\a\\b\\c\\d\\file.txt", "\\", drFromLeft, 170, "C:\\...\\d\\file.txt"},
        {"C:\\a\\b\\c\\d\\file.txt", "\\", drFromRight, 170, "C:\\a\\...\\file.txt"},
        {"C:\\a\\b\\c\\d\\file.txt", "\\", drFromLeft, 169, "C:\\...\\file.txt"},
        {"C:\\a\\b\\c\\d\\file.txt", "\\", drFromLeft, 190, "C:\\a\\b\\c\\d\\file.txt"},
        {"C:\\a\\b\\c\\d\\file.txt", "\\", drFromLeft, 189, "C:\\...\\d\\file.txt"},
        // Drive and ellipsis and name just fill it: no room for a directory.
        {"C:\\a\\b\\c\\d\\file.txt", "\\", drFromLeft, 150, "...\\file.txt"},
        // Too narrow for the ellipsis and the name: the bare name.
        {"C:\\a\\b\\c\\d\\file.txt", "\\", drFromLeft, 120, "file.txt"},
        {"C:\\a\\b\\c\\d\\file.txt", "\\", drFromRight, 20, "file.txt"},
        {"C:/a/b/c/d/file.txt", "/", drFromLeft, 170, "C:/.../d/file.txt"},
        {"C:/a/b/c/d/file.txt", "/", drFromRight, 170, "C:/a/.../file.txt"},
        {"C:/a/b/c/d/file.txt", "/", drFromLeft, 120, "file.txt"},
        // No drive: the run starts at the first part.
        {"a/b/c/d/file.txt", "/", drFromLeft, 150, ".../d/file.txt"},
        {"a/b/c/d/file.txt", "/", drFromRight, 150, "a/.../file.txt"},
        // A Unix path begins with an empty part.
        {"/usr/share/pelmora/data.cds", "/", drFromLeft, 200, ".../pelmora/data.cds"},
        {"/usr/share/pelmora/data.cds", "/", drFromLeft, 199, ".../data.cds"},
        {"/usr/share/pelmora/data.cds", "/", drFromRight, 160, "/.../data.cds"},
        // A longer separator works as well.
        {"C:->a->b->file.txt", "->", drFromLeft, 179, "C:->...->file.txt"},
        {"C:->a->b->file.txt", "->", drFromRight, 129, "file.txt"},
        {"", "/", drFromLeft, 0, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShortenFilePath(QString::fromUtf8(c.Path), QString::fromUtf8(c.Separator), c.Direction, c.Width, m),
                  QString::fromUtf8(c.Expected))
            << c.Path << " " << c.Width;
}

TEST(FileLabelText, PartsAndDrive)
{
    EXPECT_EQ(SplitFilePath(QStringLiteral("C:\\a\\\\b"), QStringLiteral("\\")),
              (QStringList{"C:", "a", "", "b"}));
    EXPECT_TRUE(FirstPartIsDrive({"C:", "x"}));
    EXPECT_FALSE(FirstPartIsDrive({":", "x"}));
    EXPECT_FALSE(FirstPartIsDrive({"Cx", "x"}));
    EXPECT_FALSE(FirstPartIsDrive({}));
}
