// The help project and its project file in a temporary program folder, against files written by hand.

#include "help/project/ui/HelpProject.h"

#include "help/project/ui/HelpFunc.h"
#include "help/project/ui/tests/HelpSourceFixture.h"

namespace {

// Loads project files written by hand, saves them and compares the result byte for byte, because
// the sections, their order and the line ends are all part of what is checked. Loading takes
// values as they stand, while saving forces certain options, sorts the lists and pads the default
// window. Saving works only after AllowEditing(true) and reports failure by its return value. A
// German and an English file of the same name form a pair, so loading one can rewrite the other.
// Projects are locals of the tests and are gone before the fixture drops the file lists.
class HelpProject : public THelpSourceFixture
{
protected:
    ~HelpProject() override { DoneMainHelpFileLists(); }
    // Lines joined with CR LF after each, as the project file has them.
    static QByteArray Crlf(std::initializer_list<const char*> lines)
    {
        // The last line gets its CR LF too, so the result can be compared with a whole file.
        QByteArray b;
        for (const char* l : lines) b += QByteArray(l) + "\r\n";
        return b;
    }
    const QString cGerman = QStringLiteral("Hilfe/Source/Ventil.hhp");
    const QString cEnglish = QStringLiteral("Help/Source/Ventil.hhp");
};

// Several values differ from what a save writes, such as the window main, Flat=Yes and Binary
// Index=0. The file lines are unsorted, one has blanks around it, and the last section is one the
// project does not know.
const QByteArray cPlain = "[OPTIONS]\r\n"
                          "Title=\r\n"
                          "Default Topic=Ventil\\P1.htm\r\n"
                          "Default Window=main\r\n"
                          "Compiled File=Ventil.chm\r\n"
                          "auto toc=0\r\n"
                          "Flat=Yes\r\n"
                          "Full-Text Search=No\r\n"
                          "Binary Index=0\r\n"
                          "\r\n"
                          "[FILES]\r\n"
                          "  Ventil\\P1.htm  \r\n"
                          "Common\\Flow.htm\r\n"
                          "\r\n"
                          "[UNKNOWN]\r\n"
                          "whatever\r\n";

} // namespace

TEST_F(HelpProject, ASaveForcesItsOptionsLeavesEmptyOnesOutAndEndsWithTheMapHeader)
{
    // Without this SaveToFile returns false and writes nothing.
    AllowEditing(true);
    Write(cGerman, cPlain);
    THelpProject project(nullptr);
    project.SetFileName(Path(cGerman));
    EXPECT_EQ(project.ProjectName(), QStringLiteral("Ventil"));
    EXPECT_EQ(project.PathName(), Path(QStringLiteral("Hilfe/Source/")));
    // Flat and BinaryIndex show what the file says. The forced values appear only in the saved
    // text.
    EXPECT_TRUE(project.Flat());
    EXPECT_FALSE(project.BinaryIndex());
    EXPECT_FALSE(project.Changed());
    ASSERT_TRUE(project.SaveToFile());
    // Flat turns from Yes to No, Full-Text Search from No to Yes, Binary Index from 0 to Yes and
    // the window from main to default. The empty title and the auto toc of 0 are left out, the
    // file lines are trimmed and sorted, and [UNKNOWN] is dropped.
    EXPECT_EQ(Read(cGerman), Crlf({"[OPTIONS]",
                                   "Default Topic=Ventil\\P1.htm",
                                   "Default Window=default",
                                   "Compiled File=Ventil.chm",
                                   "Auto Index=No",
                                   "Display Compile Notes=No",
                                   "Display Compile Progress=No",
                                   "Flat=No",
                                   "Enhanced Decompilation=No",
                                   "Full-Text Search=Yes",
                                   "Binary Index=Yes",
                                   "Binary TOC=Yes",
                                   "",
                                   "[WINDOWS]",
                                   "",
                                   "[FILES]",
                                   "Common\\Flow.htm",
                                   "Ventil\\P1.htm",
                                   "",
                                   "[MERGE FILES]",
                                   "",
                                   "[ALIAS]",
                                   "",
                                   "[MAP]"}));
    EXPECT_FALSE(project.Changed());
}

TEST_F(HelpProject, AliasesMapAndAutoTocReadBackAndABlankInsteadOfATabGivesAnEmptyEntry)
{
    AllowEditing(true);
    // The section name in small letters is accepted. Of the four map lines, one has a blank where
    // the tab belongs and one has text where the number belongs.
    Write(cGerman, Crlf({"[options]", "Auto TOC=2", "Title=Stellventil", "Language=0x407 Deutsch", "[ALIAS]",
                         "P1=Ventil\\P1.htm", "Flow=Common\\Flow.htm", "[MAP]", "#define P1\t1200",
                         "#define Flow 1300", "#define Broken\tabc", "#define Flow\t1201"}));
    THelpProject project(nullptr);
    project.SetFileName(Path(cGerman));
    EXPECT_EQ(project.AutoTOC(), 2);
    ASSERT_EQ(project.Map().Count(), 4);
    // Sorted by entry text; the blank-separated line has none and id 0.
    EXPECT_EQ(project.Map().Text(0), QString());
    EXPECT_EQ(project.MapId(0), 0);
    EXPECT_EQ(project.MapIdent(1), QStringLiteral("Broken"));
    // "abc" is no number and reads as 0, but the identifier is kept.
    EXPECT_EQ(project.MapId(1), 0);
    EXPECT_EQ(project.MapIdent(2), QStringLiteral("Flow"));
    // This is the tab-separated Flow line. The 1300 of the other one is not read as an id.
    EXPECT_EQ(project.MapId(2), 1201);
    EXPECT_EQ(project.AliasFile(0), QStringLiteral("Common\\Flow.htm"));
    ASSERT_TRUE(project.SaveToFile());
    // The entry without text is written as a bare tab and its id 0, and "abc" has become 0. The
    // lists come out in their sorted order.
    EXPECT_EQ(Read(cGerman), Crlf({"[OPTIONS]", "Title=Stellventil", "Default Window=default", "Language=0x407 Deutsch",
                                   "Auto TOC=2", "Auto Index=No", "Display Compile Notes=No",
                                   "Display Compile Progress=No", "Flat=No", "Enhanced Decompilation=No",
                                   "Full-Text Search=Yes", "Binary Index=Yes", "Binary TOC=Yes", "", "[WINDOWS]", "",
                                   "[FILES]", "", "[MERGE FILES]", "", "[ALIAS]", "Flow=Common\\Flow.htm",
                                   "P1=Ventil\\P1.htm", "", "[MAP]", "\t0", "#define Broken\t0", "#define Flow\t1201",
                                   "#define P1\t1200"}));
    // An Auto TOC of 0 is expressed by leaving the line out, just as an absent line would be.
    project.SetAutoTOC(0);
    ASSERT_TRUE(project.SaveToFile());
    EXPECT_FALSE(Read(cGerman).contains("Auto TOC"));
}

TEST_F(HelpProject, TheDefaultWindowIsPaddedToTwentyFieldsAndKeepsACommaInsideItsQuotedCaption)
{
    AllowEditing(true);
    // In is a line of the [WINDOWS] section and Out the same line after a save. A bracketed group
    // counts as one field: in the first row it is field 13, and seven empty ones after it make
    // twenty. In the second row "extra" stays as field 14, while the fields x and 1,2,3 are
    // overwritten with the default topic and fixed values. The last row is not the default window
    // and passes through unchanged.
    const struct
    {
        const char* In;
        const char* Out;
    } cases[] = {
        {"default=\"Ventil\",Ventil.hhc,,\"a.htm\",\"a.htm\"",
         "default=\"Ventil\",\"Ventil.hhc\",,\"Ventil\\P1.htm\",\"Ventil\\P1.htm\",,,,,0x43520,200,0x300e,"
         "[10,10,760,560],,,,,,,"},
        {"Default = \"Ventil, Armatur\",Ventil.hhc,,x,x,,,,,1,2,3,[0,0,1,1],extra",
         "default=\"Ventil, Armatur\",\"Ventil.hhc\",,\"Ventil\\P1.htm\",\"Ventil\\P1.htm\",,,,,0x43520,200,0x300e,"
         "[10,10,760,560],extra,,,,,,"},
        {"default=", "default=\"\",\"\",,\"Ventil\\P1.htm\",\"Ventil\\P1.htm\",,,,,0x43520,200,0x300e,"
                     "[10,10,760,560],,,,,,,"},
        {"main=\"Main\",x.hhc", "main=\"Main\",x.hhc"},
    };
    for (const auto& c : cases) {
        Write(cGerman, Crlf({"[OPTIONS]", "Default Topic=Ventil\\P1.htm", "[WINDOWS]", c.In}));
        THelpProject project(nullptr);
        project.SetFileName(Path(cGerman));
        ASSERT_TRUE(project.SaveToFile());
        EXPECT_EQ(project.Windows(), QStringList{QString::fromLatin1(c.Out)}) << c.In;
    }
}

TEST_F(HelpProject, AMissingPathChangesNothingAndLoadingTellsTheListenersInBursts)
{
    Write(cGerman, cPlain);
    THelpProject project(nullptr);
    int told = 0;
    project.AddEvent([&](TObject* sender) {
        EXPECT_EQ(sender, static_cast<TObject*>(&project));
        ++told;
    });
    project.SetFileName(Path(cGerman));
    // A lower bound only, since loading tells the listeners several times and the exact number is
    // not part of the rule.
    EXPECT_GT(told, 2);
    EXPECT_FALSE(project.Changed());
    project.SetFileName(Path(QStringLiteral("Hilfe/Source/None.hhp")));
    // A path that does not exist leaves the loaded project as it was, with its old file name and
    // both file lines.
    EXPECT_EQ(project.FileName(), Path(cGerman));
    EXPECT_EQ(project.Files().Count(), 2);
    EXPECT_FALSE(project.Changed());
    // A setter marks the project as changed, which loading does not.
    project.SetTitle(QStringLiteral("Neu"));
    EXPECT_TRUE(project.Changed());
}

TEST_F(HelpProject, LoadingRewritesTheOtherLanguagesFileFirstSoBothShareAllButOptionsAndWindows)
{
    AllowEditing(true);
    Write(cGerman, Crlf({"[OPTIONS]", "Title=Ventil", "", "[WINDOWS]", "default=\"Ventil\",Ventil.hhc", "", "[FILES]",
                         "Ventil\\P1.htm", "", "[ALIAS]", "P1=Ventil\\P1.htm", "", "[MAP]", "#define P1\t1200"}));
    // This file has its own title, language and window, an outdated file list, and neither aliases
    // nor a map.
    Write(cEnglish, Crlf({"[OPTIONS]", "Title=Valve", "Language=0x809 English", "", "", "[WINDOWS]",
                          "default=\"Valve\",Ventil.hhc", "", "[FILES]", "Ventil\\Old.htm"}));
    THelpProject project(nullptr);
    project.SetFileName(Path(cGerman));
    // The options and windows stay English but lose their blank lines. Everything from [FILES] on
    // comes from the German file with its blank lines, so Old.htm is gone.
    EXPECT_EQ(Read(cEnglish), Crlf({"[OPTIONS]", "Title=Valve", "Language=0x809 English", "[WINDOWS]",
                                    "default=\"Valve\",Ventil.hhc", "[FILES]", "Ventil\\P1.htm", "", "[ALIAS]",
                                    "P1=Ventil\\P1.htm", "", "[MAP]", "#define P1\t1200"}));
    EXPECT_EQ(project.Title(), QStringLiteral("Ventil"));

    // The English project, saved with another map, hands its structure to the German one.
    THelpProject english(nullptr);
    english.SetFileName(Path(cEnglish));
    // Flow is added to the English project alone. A German project loaded after the save has it as
    // well, while each keeps its own title.
    english.Map().Add(QStringLiteral("#define Flow"), 1300);
    ASSERT_TRUE(english.SaveToFile());
    THelpProject german(nullptr);
    german.SetFileName(Path(cGerman));
    EXPECT_EQ(german.Map(), english.Map());
    EXPECT_EQ(german.Alias(), english.Alias());
    EXPECT_EQ(german.Files(), english.Files());
    EXPECT_EQ(german.Title(), QStringLiteral("Ventil"));
    EXPECT_EQ(english.Title(), QStringLiteral("Valve"));
}

TEST_F(HelpProject, WithoutHelpEditingNeitherLoadNorSaveNorTheEndWritesAFile)
{
    Write(cGerman, cPlain);
    Write(cEnglish, Crlf({"[OPTIONS]", "Title=Valve"}));
    // Taken before loading, because loading alone could already rewrite the English file.
    const auto before = Snapshot();
    {
        // The inner block ends the project before the second snapshot, so a write on destruction
        // would show up too.
        THelpProject project(nullptr);
        project.SetFileName(Path(cGerman));
        project.SetTitle(QStringLiteral("Geändert"));
        EXPECT_FALSE(project.SaveToFile());
        EXPECT_TRUE(project.Changed());
    }
    // Called here as well as in the fixture's destructor, so that a write at this point still
    // falls before the comparison.
    DoneMainHelpFileLists();
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(HelpProject, AFailedSaveIsReportedKeepsTheProjectChangedAndLeavesTheOldFile)
{
    AllowEditing(true);
    Write(cGerman, cPlain);
    const QByteArray old = Read(cGerman);
    THelpProject project(nullptr);
    project.SetFileName(Path(cGerman));
    project.SetTitle(QStringLiteral("Neu"));
    // From here on no file can be written in the source folder until unblock is called.
    const std::function<void()> unblock = BlockFolder(QStringLiteral("Hilfe/Source"));
    EXPECT_FALSE(project.SaveToFile());
    EXPECT_FALSE(project.SaveToFile());
    // Must come before the file is read again, because for the superuser the whole folder is set
    // aside while blocked.
    unblock();
    EXPECT_TRUE(project.Changed());
    EXPECT_EQ(Read(cGerman), old);
    int aboutProject = 0;
    for (const auto& call : FScript.MessageCalls())
        if (call.Message.Msg.contains(QStringLiteral("Ventil.hhp"))) ++aboutProject;
    // Two saves failed, but the user is told once. Only messages naming the project file are
    // counted.
    EXPECT_EQ(aboutProject, 1);
    // The failed attempts leave nothing behind that stops a later save, and only this one clears
    // the changed mark.
    ASSERT_TRUE(project.SaveToFile());
    EXPECT_FALSE(project.Changed());
    EXPECT_TRUE(Read(cGerman).startsWith("[OPTIONS]\r\nTitle=Neu\r\n"));
}

TEST_F(HelpProject, AssignCopiesAnotherProjectAndRefusesAnythingElse)
{
    Write(cGerman, cPlain);
    THelpProject source(nullptr);
    source.SetFileName(Path(cGerman));
    // The map now differs from the file on disk, so a copy that merely read the file again would
    // fail the comparison below.
    source.Map().Add(QStringLiteral("#define P1"), 1200);
    THelpProject copy(nullptr);
    copy.Assign(source);
    EXPECT_EQ(copy.FileName(), source.FileName());
    EXPECT_EQ(copy.Options(), source.Options());
    EXPECT_EQ(copy.Files(), source.Files());
    EXPECT_EQ(copy.Map(), source.Map());
    // Assign accepts the type QObject, so a wrong object is refused only at run time, by an
    // exception.
    QObject other;
    other.setObjectName(QStringLiteral("Other"));
    try {
        copy.Assign(other);
        // Reached only if Assign returns normally.
        ADD_FAILURE() << "no exception";
    } catch (const EMxInternal& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("Invalid call \"Assign\""))) << e.Message().toStdString();
    }
    EXPECT_EQ(GetStrProperty(&copy, QStringLiteral("DefaultTopic")), QStringLiteral("Ventil\\P1.htm"));
    // Read by property name, the map gives each entry and its id as one line with a tab between
    // them.
    EXPECT_EQ(GetStrListProperty(&copy, QStringLiteral("Map")), QStringList{"#define P1\t1200"});
}
