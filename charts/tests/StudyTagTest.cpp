// The study's settings in the document file and its counts in the user's settings.

#include "charts/study/StudyTag.h"

#include "foundation/settings/uRegisterOptions.h"
#include "foundation/stream/LumBinaryAttribute.h"
#include "foundation/stream/LumBinaryTag.h"
#include "foundation/stream/UMxFile.h"

#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Collects the names by index, so a comparison with a fixed list checks their order as well as
// their spelling.
QStringList AttributeNames(TLumBinaryTag* tag)
{
    QStringList names;
    for (int i = 0; i < tag->Attributes().Count(); ++i) names << tag->Attributes().Items(i)->ItemName();
    return names;
}

TEST(StudyTag, WithoutZTwentyAttributesInTheirOrderAndNamesWithTheirOwnCase)
{
    TMxFile file;
    // An empty middle part keeps both of its separators, which leaves two spaces between the
    // dashes.
    EXPECT_EQ(StudyTagName(QStringLiteral("Qm"), QString(), QStringLiteral("kv")),
              QStringLiteral("Qm -  - kv"));
    TLumBinaryTag* tag =
        StudyTag(file, StudyTagName(QStringLiteral("Qm"), QString(), QStringLiteral("kv")), true);
    TStudySettings s;
    s.XParameterName = QStringLiteral("Qm");
    WriteStudyTag(file, tag, s);
    const QStringList expected = {
        "Automatic",     "RulerFixed",    "ShowLegend", "UseZAxis",  "MemoryFilled", "ActiveCurveIndex",
        "MaxNoOfPoints", "MaxNoOfCurves", "ZoomMode",   "ShiftZoom", "XLog",         "YLog",
        "Xinv",          "Yinv",          "XMin",       "Xmax",      "UseYBounds",   "UseIsoLines",
        "XVisible",      "XParameterName"};
    EXPECT_EQ(AttributeNames(tag), expected);
    // With false as the last argument the lookup must return the very tag made above, which a
    // comparison of pointers shows.
    EXPECT_EQ(StudyTag(file, QStringLiteral("Qm -  - kv"), false), tag) << "under the file's graphics tag";

    // A second tag is written from the same settings with Z on. Its first twenty attributes are
    // those of the list above, so mid(20) leaves just what Z adds at the end.
    s.UseZAxis = true;
    WriteStudyTag(file, StudyTag(file, QStringLiteral("with Z"), true), s);
    EXPECT_EQ(AttributeNames(StudyTag(file, QStringLiteral("with Z"), false)).mid(20),
              (QStringList{"ZMin", "Zmax", "ZVisible", "ZParameterName"}));
    // 300 characters plus the separators and "kv" would exceed the limit, so the name is cut to
    // 255.
    EXPECT_EQ(StudyTagName(QString(300, u'x'), QString(), QStringLiteral("kv")).size(), 255);
}

TEST(StudyTag, ATagThatSwitchesZOnBringsZsNameAndRange)
{
    TMxFile file;
    TLumBinaryTag* tag = StudyTag(file, QStringLiteral("t"), true);
    TStudySettings written;
    written.UseZAxis = true;
    written.ZParameterName = QStringLiteral("p2");
    written.ZMin = 5;
    written.Zmax = 8;
    written.MaxNoOfPoints = 5000;
    WriteStudyTag(file, tag, written);
    TStudySettings read; // Z off until the tag says otherwise
    ASSERT_TRUE(ReadStudyTag(file, tag, read));
    EXPECT_TRUE(read.UseZAxis);
    EXPECT_EQ(read.ZParameterName, QStringLiteral("p2"));
    EXPECT_EQ(double(read.ZMin), 5);
    EXPECT_EQ(double(read.Zmax), 8);
    EXPECT_EQ(read.MaxNoOfPoints, 5000) << "taken as stored";

    // Without Z on in the tag, Z's attributes are not read, though present.
    file.AddBooleanAttr(tag, QStringLiteral("UseZAxis"), false);
    // A fresh settings object is needed here: the one read before already holds "p2" and would
    // hide whether the name was read again.
    TStudySettings off;
    ASSERT_TRUE(ReadStudyTag(file, tag, off));
    EXPECT_TRUE(off.ZParameterName.isEmpty());
}

TEST(StudyTag, CountsInTheUsersSettingsThatAreNoWholeNumbersAreIgnored)
{
    // Both scopes are sent to a temporary directory before the first access, so the test neither
    // reads nor changes the settings of whoever runs it.
    QTemporaryDir dir;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.filePath(QStringLiteral("user")));
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, dir.filePath(QStringLiteral("system")));
    // These start values differ from everything stored below, so an ignored text shows as an
    // unchanged count.
    int points = 50, curves = 11;
    SetStringInRegistry(rkGraphics, ofNoOfPoints, QStringLiteral("abc"));
    // 7.5 must not become 7 or 8: a text that is no whole number leaves the count as it was.
    SetStringInRegistry(rkGraphics, ofNoOfCurves, QStringLiteral("7.5"));
    GetStudyCountsFromRegistry(points, curves);
    EXPECT_EQ(points, 50);
    EXPECT_EQ(curves, 11);
    StoreStudyCountsInRegistry(200, 4);
    EXPECT_EQ(GetStringFromRegistry(rkGraphics, ofNoOfPoints, 0), QStringLiteral("200"));
    GetStudyCountsFromRegistry(points, curves);
    EXPECT_EQ(points, 200);
    EXPECT_EQ(curves, 4);
}

} // namespace
