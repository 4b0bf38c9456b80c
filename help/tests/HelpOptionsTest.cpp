// The help-tool options in temporary settings.

#include "help/project/UHelpOptions.h"

#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Points both ini scopes at a temporary folder and releases the global options around each test,
// so values neither come from the machine's settings nor carry over to the next test.
class HelpOptionsTest : public testing::Test
{
protected:
    HelpOptionsTest()
    {
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, FSettings.filePath(QStringLiteral("user")));
        QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, FSettings.filePath(QStringLiteral("system")));
        // The paths must be set first: the next HelpOptions() call loads from whatever they then
        // name.
        DoneHelpOptions();
    }
    ~HelpOptionsTest() override { DoneHelpOptions(); }
    // Members are built before the constructor body runs, so the folder exists when its path is
    // taken, and it is removed after the destructor body.
    QTemporaryDir FSettings;
};

// Red sits in the lowest byte and blue in the third, so Rgb(255, 192, 192) is 0xC0C0FF.
constexpr TColor Rgb(int r, int g, int b)
{
    return static_cast<TColor>(r | (g << 8) | (b << 16));
}

} // namespace

TEST_F(HelpOptionsTest, WithoutSettingsTheEditorIsTheStandardOneOneDayAndTheSixStatesInOrder)
{
    THelpOptions& o = HelpOptions();
    EXPECT_EQ(o.HTMLEditor(), QStringLiteral("Standard"));
    EXPECT_EQ(o.FileChangeMarker(), 1.0L);
    EXPECT_EQ(o.EditStates(), (QStringList{QStringLiteral("<Nicht definiert>"), QStringLiteral("Erstellt"),
                                           QStringLiteral("In Bearbeitung"), QStringLiteral("Fertig"),
                                           QStringLiteral("Beim Uebersetzer"), QStringLiteral("Uebersetzt")}));
    EXPECT_TRUE(o.HTMLEditors().isEmpty());
    EXPECT_EQ(o.NoteFont(), TMxFont{});
    EXPECT_EQ(o.NoteBgColor(), clWindow);
}

TEST_F(HelpOptionsTest, StateColoursBelongToTheNumberAndAnyOtherNumberIsWhite)
{
    // The numbers 6 and -1 lie just outside the six states 0 to 5 and check both ends of the
    // range.
    const std::vector<std::pair<int, TColor>> cases = {
        {0, Rgb(255, 255, 255)}, {1, Rgb(255, 192, 192)}, {2, Rgb(255, 255, 192)}, {3, Rgb(192, 255, 192)},
        {4, Rgb(192, 255, 255)}, {5, Rgb(192, 192, 255)}, {6, clWhite},           {-1, clWhite}};
    for (const auto& [index, colour] : cases) EXPECT_EQ(THelpOptions::StateColor(index), colour) << index;

    THelpOptions& o = HelpOptions();
    QStringList states = o.EditStates();
    states[1] = QStringLiteral("Angelegt");
    o.SetEditStates(states);
    EXPECT_EQ(o.EditStates().at(1), QStringLiteral("Angelegt"));
    EXPECT_EQ(THelpOptions::StateColor(1), Rgb(255, 192, 192));
}

TEST_F(HelpOptionsTest, SavedOptionsComeBackAtTheNextStartFontAndColourIncluded)
{
    {
        THelpOptions& o = HelpOptions();
        o.SetHTMLEditor(QStringLiteral("/usr/bin/bluefish"));
        o.SetFileChangeMarker(2.5L);
        TMxFont font;
        font.Name = QStringLiteral("Liberation Sans");
        font.Size = 10;
        font.Style = FontStyleBit(fsItalic);
        o.SetNoteFont(font);
        o.SetNoteBgColor(Rgb(255, 255, 192));
        o.SaveToReg();
    }
    // Releasing the options stands for a program restart. The block above ends the use of the old
    // reference first, and what was not written by SaveToReg would be lost here.
    DoneHelpOptions();
    THelpOptions& o = HelpOptions();
    EXPECT_EQ(o.HTMLEditor(), QStringLiteral("/usr/bin/bluefish"));
    // Both 2.5 and the default 1.0 have exact binary forms, so comparing with EXPECT_EQ is sound
    // even if the value is stored in a narrower type.
    EXPECT_EQ(o.FileChangeMarker(), 2.5L);
    EXPECT_EQ(o.NoteFont().Name, QStringLiteral("Liberation Sans"));
    EXPECT_EQ(o.NoteFont().Size, 10);
    EXPECT_TRUE(o.NoteFont().HasStyle(fsItalic));
    EXPECT_EQ(o.NoteBgColor(), Rgb(255, 255, 192));
}
