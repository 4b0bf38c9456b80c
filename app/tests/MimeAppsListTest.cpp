// The edits of mimeapps.list touch only the type's line of the default group; every other byte stays.

#include "app/fileassoc/MimeAppsList.h"
#include "app/fileassoc/XdgEntries.h"

#include <gtest/gtest.h>

namespace {

const QString cType = QStringLiteral("application/x-devavu7-pelmoravalvesizer");

// Before and After are whole files, so a case also pins the lines that must not change.
struct TSetCase
{
    const char* Name;
    const char* Before;
    // A desktop id as it is to stand behind the "="; read as Latin-1, so plain ASCII is expected.
    const char* Value;
    const char* After;
};

// Where the group is missing it goes to the end, after a blank line if there is text before it,
// and an unfinished last line gets its line end first. Of several lines for the type, the first is
// replaced in place and the later ones are dropped, which also removes the spaces around "=" and
// the old list of ids.
const TSetCase cSetCases[] = {
    {"empty file gets the group", "", "devavu7.desktop",
     "[Default Applications]\napplication/x-devavu7-pelmoravalvesizer=devavu7.desktop\n"},
    {"other groups only, no final line end", "[Added Associations]\ntext/plain=a.desktop;", "devavu7.desktop",
     "[Added Associations]\ntext/plain=a.desktop;\n\n[Default Applications]\n"
     "application/x-devavu7-pelmoravalvesizer=devavu7.desktop\n"},
    {"line added after the group's last key, before the next group",
     "[Default Applications]\ntext/plain=a.desktop\n\n[Added Associations]\nx/y=b.desktop;\n", "devavu7.desktop",
     "[Default Applications]\ntext/plain=a.desktop\napplication/x-devavu7-pelmoravalvesizer=devavu7.desktop\n\n"
     "[Added Associations]\nx/y=b.desktop;\n"},
    {"existing line replaced, spaces around = and duplicates",
     "# mine\n[Default Applications]\napplication/x-devavu7-pelmoravalvesizer = other.desktop;\ntext/plain=a\n"
     "application/x-devavu7-pelmoravalvesizer=second.desktop\n",
     "devavu7.desktop",
     "# mine\n[Default Applications]\napplication/x-devavu7-pelmoravalvesizer=devavu7.desktop\ntext/plain=a\n"},
    {"CR LF lines keep their ends",
     "[Default Applications]\r\napplication/x-devavu7-pelmoravalvesizer=other.desktop\r\ntext/plain=a\r\n",
     "devavu7.desktop",
     "[Default Applications]\r\napplication/x-devavu7-pelmoravalvesizer=devavu7.desktop\r\ntext/plain=a\r\n"},
    {"a line of another group is not the default",
     "[Added Associations]\napplication/x-devavu7-pelmoravalvesizer=other.desktop;\n[Default Applications]\n",
     "devavu7.desktop",
     "[Added Associations]\napplication/x-devavu7-pelmoravalvesizer=other.desktop;\n[Default Applications]\n"
     "application/x-devavu7-pelmoravalvesizer=devavu7.desktop\n"},
    {"bytes that are no UTF-8 survive", "[Default Applications]\ntext/plain=\xe4\xff.desktop\n", "devavu7.desktop",
     "[Default Applications]\ntext/plain=\xe4\xff.desktop\napplication/x-devavu7-pelmoravalvesizer=devavu7.desktop\n"},
};

TEST(MimeAppsList, SetReplacesOrAddsTheTypesLineOnly)
{
    for (const TSetCase& c : cSetCases) {
        SCOPED_TRACE(c.Name);
        // Compared as bytes, not as decoded text; decoding and encoding again would lose the bytes
        // \xe4\xff, which are not valid UTF-8.
        EXPECT_EQ(SetMimeAppsDefault(QByteArray(c.Before), cType, QString::fromLatin1(c.Value)), QByteArray(c.After));
    }
}

TEST(MimeAppsList, ReadsTheFirstLineOfTheDefaultGroupAndItsFirstDesktopId)
{
    // Mixes line ends and puts a matching line into another group first, so a search that ignores
    // the groups would return added.desktop.
    const QByteArray file("[Added Associations]\napplication/x-devavu7-pelmoravalvesizer=added.desktop;\n"
                          "[Default Applications]\r\n"
                          "application/x-devavu7-pelmoravalvesizer = first.desktop;later.desktop; \r\n"
                          "application/x-devavu7-pelmoravalvesizer=second.desktop\r\n");
    bool present = false;
    const QString value = MimeAppsDefault(file, cType, &present);
    EXPECT_TRUE(present);
    // The blanks around the value and the CR are gone, but the final semicolon stays; taking the
    // list apart is left to FirstDesktopId.
    EXPECT_EQ(value, QStringLiteral("first.desktop;later.desktop;"));
    EXPECT_EQ(FirstDesktopId(value), QStringLiteral("first.desktop"));

    // present is still true from the call above, so this also shows that the function writes the
    // flag when it finds nothing.
    EXPECT_EQ(MimeAppsDefault(QByteArray("[Default Applications]\n#application/x-devavu7-pelmoravalvesizer=a\n"),
                              cType, &present),
              QString());
    EXPECT_FALSE(present);
    // A null and an empty QString compare equal, so the returned value cannot tell an empty entry
    // from an absent one; only the flag does.
    EXPECT_EQ(MimeAppsDefault(QByteArray("[Default Applications]\napplication/x-devavu7-pelmoravalvesizer=\n"),
                              cType, &present),
              QString());
    EXPECT_TRUE(present);
}

TEST(MimeAppsList, RemoveDropsEveryLineOfTheTypeInDefaultGroupsOnly)
{
    const QByteArray before("[Default Applications]\napplication/x-devavu7-pelmoravalvesizer=devavu7.desktop\n"
                            "text/plain=a.desktop\napplication/x-devavu7-pelmoravalvesizer=x.desktop\n"
                            "[Added Associations]\napplication/x-devavu7-pelmoravalvesizer=devavu7.desktop;\n");
    // Unlike a set, which keeps one line for the type, removal drops both lines of the default
    // group and leaves the group header in place.
    EXPECT_EQ(RemoveMimeAppsDefault(before, cType),
              QByteArray("[Default Applications]\ntext/plain=a.desktop\n"
                         "[Added Associations]\napplication/x-devavu7-pelmoravalvesizer=devavu7.desktop;\n"));
    // With nothing to remove the file comes back byte for byte, without an added final line end.
    EXPECT_EQ(RemoveMimeAppsDefault(QByteArray("[Default Applications]\ntext/plain=a"), cType),
              QByteArray("[Default Applications]\ntext/plain=a"));
}

struct TExecCase
{
    const char* Path;
    const char* Written; // as it stands in the file, by the desktop entry's quoting and string rules
};

// Two rules apply in turn. Quoting puts a backslash before a quote, backtick, dollar sign or
// backslash, then the string rule doubles every backslash. So a"b becomes a\"b and stands in the
// file as a\\"b, and a single backslash ends up as four. A percent sign is doubled but does not by
// itself call for quotes.
const TExecCase cExecCases[] = {
    {"/usr/lib/pelmora/pelmora", "/usr/lib/pelmora/pelmora"},
    {"/opt/Pel mora/pelmora", "\"/opt/Pel mora/pelmora\""},
    {"/opt/a\"b/pelmora", "\"/opt/a\\\\\"b/pelmora\""},
    {"/opt/$HOME/pelmora", "\"/opt/\\\\$HOME/pelmora\""},
    {"/opt/a`b`/pelmora", "\"/opt/a\\\\`b\\\\`/pelmora\""},
    {"/opt/a\\b/pelmora", "\"/opt/a\\\\\\\\b/pelmora\""},
    {"/opt/100%/pelmora", "/opt/100%%/pelmora"},
    {"/opt/it's (x86);#1/pelmora", "\"/opt/it's (x86);#1/pelmora\""},
};

TEST(DesktopEntryText, ExecArgumentsAreQuotedWhereTheRulesReserveACharacter)
{
    for (const TExecCase& c : cExecCases) {
        SCOPED_TRACE(c.Path);
        QString written;
        ASSERT_TRUE(DesktopExecArgument(QString::fromUtf8(c.Path), written));
        EXPECT_EQ(written, QString::fromUtf8(c.Written));
    }
    QString written;
    // Line feed and tab are refused rather than escaped, so a caller has to check the result
    // before using the written text.
    EXPECT_FALSE(DesktopExecArgument(QStringLiteral("/opt/a\nb/pelmora"), written));
    EXPECT_FALSE(DesktopExecArgument(QStringLiteral("/opt/a\tb/pelmora"), written));
}

} // namespace
