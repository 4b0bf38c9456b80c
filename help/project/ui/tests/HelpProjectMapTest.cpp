// The map, alias and file operations of a help project in a temporary program folder.

#include "help/project/ui/HelpProject.h"

#include "help/project/ui/HelpFunc.h"
#include "help/project/ui/tests/HelpSourceFixture.h"
#include "help/runtime/ui/HelpContextIDs.h"

#include <QLineEdit>

namespace {

// Checks how a help project links topic files, map identifiers, numeric ids and controls. Each
// test fills the map, alias and file lists of one project by hand, calls an operation and compares
// the lists afterwards. A file reaches its id in two steps, from the alias line to an identifier
// and from there to the map entry. A control carries its id in the "HelpContext" property, so the
// fixture gives the project a root window with one captioned field.
class HelpProjectMap : public THelpSourceFixture
{
protected:
    HelpProjectMap()
    {
        Write(QStringLiteral("Hilfe/Source/Ventil.hhp"), "[OPTIONS]\r\n");
        FProject.SetFileName(Path(QStringLiteral("Hilfe/Source/Ventil.hhp")));
        FWindow.setObjectName(QStringLiteral("FormVentil"));
        FField = new QLineEdit(&FWindow);
        FField->setObjectName(QStringLiteral("EditP1"));
        FField->setProperty("Caption", QStringLiteral("Eintrittsdruck"));
        FProject.SetRootControl(&FWindow);
    }
    ~HelpProjectMap() override
    {
        FreeHelpContextLists();
        DoneMainHelpFileLists();
    }
    QWidget FWindow;
    QLineEdit* FField = nullptr;
    THelpProject FProject{nullptr};
};

} // namespace

TEST_F(HelpProjectMap, AFileFindsItsMapEntryOnlyThroughItsAliasLine)
{
    FProject.Map().Add(QStringLiteral("#define Ventil_P1"), 1200);
    // The map has the identifier, but with no alias line nothing ties the file name to it.
    EXPECT_EQ(FProject.MapIndexOf(QStringLiteral("Ventil\\P1.htm")), -1);
    // Identifiers are compared without regard to case, and so are file names below.
    EXPECT_EQ(FProject.MapIndexOf(QStringLiteral("ventil_p1")), 0);
    FProject.Alias().Add(QStringLiteral("Ventil_P1=Ventil\\P1.htm"));
    EXPECT_EQ(FProject.MapIndexOf(QStringLiteral("VENTIL\\p1.htm")), 0);
    EXPECT_EQ(FProject.MapIndexOf(1200), 0);
    EXPECT_EQ(FProject.MapIndexOf(1300), -1);
    EXPECT_EQ(FProject.FNOfId(1200), QStringLiteral("Ventil\\P1.htm"));
    EXPECT_EQ(FProject.FNOfId(1300), QString());
    EXPECT_EQ(FProject.IdOfFN(QStringLiteral("Ventil\\P1.htm")), 1200);
    EXPECT_EQ(THelpProject::AliasOfFile(QStringLiteral("Common\\Flow.htm")), QStringLiteral("Common_Flow"));
}

TEST_F(HelpProjectMap, AddToMapTakesPagesAsFilesKeepsAnExistingAliasAndTakesOtherNamesAsAliases)
{
    FProject.Alias().Add(QStringLiteral("Common_Flow=Common\\Other.htm"));
    FProject.AddToMap(QStringLiteral("Common\\Flow.htm"), 1300);
    FProject.AddToMap(QStringLiteral("Ventil\\P2.HTML"), 1400);
    FProject.AddToMap(QStringLiteral("Notes.txt"), 1500);
    // Common_Flow already points to Other.htm and stays so. Notes.txt is not taken as a page, so
    // it gets no alias line and goes into the map under its own name.
    EXPECT_EQ(FProject.Alias().Texts(),
              (QStringList{"Common_Flow=Common\\Other.htm", "Ventil_P2=Ventil\\P2.HTML"}));
    EXPECT_EQ(FProject.Map().Texts(),
              (QStringList{"#define Common_Flow", "#define Notes.txt", "#define Ventil_P2"}));
    FProject.AddToMap(QStringLiteral("Common\\Flow.htm"), 1301);
    // Adding the file a second time replaces the id 1300 with 1301 in the same entry, so the count
    // stays 3.
    EXPECT_EQ(FProject.MapId(FProject.MapIndexOf(QStringLiteral("Common_Flow"))), 1301);
    EXPECT_EQ(FProject.Map().Count(), 3);
}

TEST_F(HelpProjectMap, TheFirstFreeIdIsAboveTheLargest)
{
    EXPECT_EQ(FProject.FindFirstFreeId(), 0);
    FProject.Map().Add(QStringLiteral("#define A"), 1000);
    FProject.Map().Add(QStringLiteral("#define B"), 5);
    // One above the largest id, 1000 + 1, and not the gap after 5. An empty map gives 0.
    EXPECT_EQ(FProject.FindFirstFreeId(), 1001);
}

TEST_F(HelpProjectMap, RefreshFilesKeepsAFileOfTheOtherLanguageAndDropsARepeatedLine)
{
    Write(QStringLiteral("Hilfe/Source/Ventil/P1.htm"), "<html></html>");
    Write(QStringLiteral("Help/Source/Ventil/English.htm"), "<html></html>");
    // P1.htm exists in the German folder, English.htm only in the English one, and Gone.htm in
    // neither. The third line repeats the first in another case.
    FProject.Files().SetTexts({"Ventil\\P1.htm", "Ventil\\English.htm", "Ventil\\p1.htm", "Ventil\\Gone.htm"});
    FProject.Alias().SetTexts({"Gone=Ventil\\Gone.htm", "P1=Ventil\\P1.htm"});
    FProject.RefreshFiles();
    EXPECT_EQ(FProject.Files().Texts(), (QStringList{"Ventil\\English.htm", "Ventil\\P1.htm"}));
    // An alias goes together with the file it names.
    EXPECT_EQ(FProject.Alias().Texts(), QStringList{"P1=Ventil\\P1.htm"});
    QStringList missing;
    FProject.GetNotExiststingFiles(missing);
    // Kept in the list by the refresh, the English page still counts as missing here, since the
    // project's own folder lacks it.
    EXPECT_EQ(missing, QStringList{"Ventil\\English.htm"});
}

TEST_F(HelpProjectMap, NewEntriesRecordIdMapAliasAndFileAndTheControlsOfAnIdAreListed)
{
    Write(QStringLiteral("Hilfe/Source/Ventil/EditP1.htm"), "<html><img src=\"p1.png\"></html>");
    Write(QStringLiteral("Hilfe/Source/Ventil/p1.png"), "png");
    FProject.Map().Add(QStringLiteral("#define Other"), 1200);
    const int id = FProject.NewEntry(FField, QStringLiteral("Ventil\\EditP1.htm"), -1, QString(), -1);
    // The largest id in the map is 1200, so the new entry gets 1201.
    EXPECT_EQ(id, 1201);
    EXPECT_EQ(FField->property("HelpContext").toInt(), 1201);
    EXPECT_EQ(FProject.FNOfId(1201), QStringLiteral("Ventil\\EditP1.htm"));
    // The image the page refers to is listed too, with the page's folder put before its name.
    EXPECT_EQ(FProject.Files().Texts(), (QStringList{"Ventil\\EditP1.htm", "Ventil\\p1.png"}));
    EXPECT_EQ(FProject.RelPathOfCtrl(FField, -1, QString(), -1), QStringLiteral("Ventil"));
    EXPECT_EQ(FProject.FNOfCtrl(FField, -1, QString(), -1), QStringLiteral("EditP1.htm"));
    // The same file keeps its id for a dependent entry.
    EXPECT_EQ(FProject.NewEntry(FField, QStringLiteral("Ventil\\EditP1.htm"), -1, QStringLiteral("Sw"), 1), 1201);

    THelpProject::TCtrlList controls;
    // The ids 0 and -1 stand for no topic and must list no controls.
    FProject.CtrlsOfId(controls, 0);
    FProject.CtrlsOfId(controls, -1);
    EXPECT_TRUE(controls.empty());
    FProject.CtrlsOfFN(controls, QStringLiteral("Ventil\\EditP1.htm"));
    QStringList texts;
    for (const auto& [text, control] : controls) {
        texts << text;
        EXPECT_EQ(control, FField);
    }
    // Sorted so that the check does not depend on the order in which the entries are found.
    texts.sort();
    EXPECT_EQ(texts, (QStringList{"Eintrittsdruck [EditP1]", "Eintrittsdruck [EditP1], abhaengig von: Sw [1]"}));
    EXPECT_TRUE(FProject.FileIsUsed(QStringLiteral("Ventil\\EditP1.htm")));

    FProject.DelControl(FField);
    EXPECT_EQ(FField->property("HelpContext").toInt(), 0);
    controls.clear();
    FProject.CtrlsOfId(controls, 1201);
    // Only the plain entry is gone. The one dependent on Sw still holds 1201.
    EXPECT_EQ(controls.size(), 1u);
}

TEST_F(HelpProjectMap, ATopicDirectlyInTheSourceFolderHasNoFolder)
{
    FProject.Map().Add(QStringLiteral("#define P1"), 1200);
    FProject.Alias().Add(QStringLiteral("P1=P1.htm"));
    FField->setProperty("HelpContext", 1200);
    EXPECT_EQ(FProject.RelPathFNOfCtrl(FField, -1, QString(), -1), QStringLiteral("P1.htm"));
    // Without a backslash in the name the folder part is empty, and the full path leads straight
    // into the source folder.
    EXPECT_EQ(FProject.RelPathOfCtrl(FField, -1, QString(), -1), QString());
    EXPECT_EQ(FProject.PathFNOfCtrl(FField, -1, QString(), -1), Path(QStringLiteral("Hilfe/Source/P1.htm")));
}
