/*
 * Checks the folder path helpers and the button geometry against tables of expected values worked
 * out beforehand. Rows use EXPECT checks, so one failing row does not hide the others, and the
 * streamed path or ppi tells which row failed.
 */
#include "controls/KelFolderPath.h"

#include <gtest/gtest.h>

TEST(FolderDisplayPath, Table)
{
    struct Case
    {
        QString path;
        int max;
        QString shown; // worked out by hand
    };
    // Longer than the limit of 50 by itself, so dropping folders cannot be enough and the name has
    // to be cut.
    const QString longName = QString(60, u'x');
    const Case cases[] = {
        {QStringLiteral("/home/anna/projects"), 50, QStringLiteral("/home/anna/projects")},
        // Exactly 50 characters is shown whole.
        {QStringLiteral("/home/anna/") + QString(39, u'p'), 50,
         QStringLiteral("/home/anna/") + QString(39, u'p')},
        {QStringLiteral("/aaaa/bbbb/cccc"), 5, QStringLiteral("/aaaa")},
        // Fewer than two separators from the third character on: cut.
        {QStringLiteral("/") + longName, 50, QStringLiteral("/") + QString(49, u'x')},
        {QStringLiteral("/home/anna/projects/pelmora/valves/2026/december/reports"), 50,
         QStringLiteral("/.../projects/pelmora/valves/2026/december/reports")},
        {QStringLiteral("//server/share/department/engineering/valves/sizing/2026"), 50,
         QStringLiteral("//server/.../engineering/valves/sizing/2026")},
        {QStringLiteral("data/share/department/engineering/valves/sizing/2026"), 40,
         QStringLiteral("data/.../engineering/valves/sizing/2026")},
        // The last component alone is too long: cut with "...".
        {QStringLiteral("/a/b/") + longName, 50,
         QStringLiteral("/.../") + QString(42, u'x') + QStringLiteral("...")},
    };
    for (const Case& c : cases) {
        const QString shown = FolderDisplayPath(c.path, c.max);
        EXPECT_EQ(shown, c.shown) << c.path.toStdString();
        // Checks the limit apart from the expected text. Several rows fill it exactly: "/.../", 42
        // letters and "..." make 50.
        EXPECT_LE(shown.size(), c.max) << c.path.toStdString();
    }
}

// 72 ppi expects the same rectangle as 96, so the layout does not shrink below that size.
TEST(NewFolderButton, PlacedByPixelsPerInch)
{
    struct Case
    {
        int ppi;
        QRect rect;
    };
    // Client height 300, caption bar 20.
    const Case cases[] = {
        {72, {12, 264, 75, 23}},   {96, {12, 264, 75, 23}},   {120, {15, 255, 93, 28}},
        {144, {17, 244, 112, 35}}, {192, {20, 234, 150, 41}}, {168, {21, 263, 131, 40}},
    };
    for (const Case& c : cases) EXPECT_EQ(NewFolderButtonRect(c.ppi, 300, 20), c.rect) << c.ppi;

    // At 96 ppi a second argument of 40 keeps the width of 75, while 80 widens it to 92. With 10,
    // the widths equal those in the table above.
    EXPECT_EQ(NewFolderButtonWidth(96, 40), 75);
    EXPECT_EQ(NewFolderButtonWidth(96, 80), 92);
    EXPECT_EQ(NewFolderButtonWidth(72, 10), 75);
    EXPECT_EQ(NewFolderButtonWidth(120, 10), 93);
    EXPECT_EQ(NewFolderButtonWidth(192, 10), 150);
}

TEST(NewFolderPath, OneSeparatorBetween)
{
    EXPECT_EQ(NewFolderPath(QStringLiteral("/data"), QStringLiteral("New")), QStringLiteral("/data/New"));
    // At the root.
    EXPECT_EQ(NewFolderPath(QStringLiteral("/"), QStringLiteral("New")), QStringLiteral("/New"));
    // A separator that starts the name or ends the folder must not be doubled, while one inside
    // the name stays.
    EXPECT_EQ(NewFolderPath(QStringLiteral("/data"), QStringLiteral("/New")), QStringLiteral("/data/New"));
    EXPECT_EQ(NewFolderPath(QStringLiteral("/data/"), QStringLiteral("a/b")), QStringLiteral("/data/a/b"));
}
