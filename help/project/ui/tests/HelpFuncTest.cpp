// The authoring tool's file list and bookmarks in a temporary program folder.

#include "help/project/ui/HelpFunc.h"
#include "help/project/ui/HelpProject.h"

#include "help/project/HelpFileStreams.h"
#include "help/project/ui/tests/HelpSourceFixture.h"

namespace {

class HelpFileList : public THelpSourceFixture
{
protected:
    // Runs before the base fixture is torn down. The main lists are shared beyond one test and
    // must not carry records over.
    ~HelpFileList() override { DoneMainHelpFileLists(); }
    // The file's records as one list holds them.
    static QStringList Keys(const THelpFileList& list)
    {
        // Files come first, then controls, each in list order; the expected lists in the tests
        // rely on this.
        QStringList keys;
        for (int i = 0; i < list.HelpFileCount(); ++i) keys << list.HelpFile(i)->FNRelPath();
        for (int i = 0; i < list.ControlCount(); ++i) keys << list.Control(i)->Control();
        return keys;
    }
};

// A file record as the saved file holds it, built by hand so that tests can store contents a list
// would not produce, such as two equal names.
THudRecord FileRecord(const QString& name)
{
    THudRecord r;
    r.ClassName = QStringLiteral("THelpFile");
    r.AddString(QStringLiteral("FileName"), name);
    r.AddInteger(QStringLiteral("State"), 2);
    return r;
}

} // namespace

TEST_F(HelpFileList, AControlsKeyJoinsItsFourPartsAndABareNameHasNoSwitches)
{
    // The parts are name, switch state, controlling switch and its index. An empty switch name
    // leaves two dots side by side, and -1 stands for no state.
    EXPECT_EQ(TControlForList::ControlString(QStringLiteral("EditFlow"), -1, QString(), -1),
              QStringLiteral("EditFlow.-1..-1"));
    THelpFileList list;
    TControlForList c(&list);
    const struct
    {
        const char* Key;
        const char* Name;
        int Switch;
        const char* Dep;
        int DepIndex;
    } cases[] = {{"EditFlow", "EditFlow", -1, "", -1},
                 {"EditFlow.-1..-1", "EditFlow", -1, "", -1},
                 {"SwPhase.2,SwMedium.x", "SwPhase", 2, "SwMedium", -1},
                 {"EditP1.1.SwPhase.0", "EditP1", 1, "SwPhase", 0}};
    for (const auto& k : cases) {
        c.SetControl(QString::fromLatin1(k.Key));
        EXPECT_EQ(c.ControlName(), QString::fromLatin1(k.Name)) << k.Key;
        EXPECT_EQ(c.SwitchState(), k.Switch) << k.Key;
        EXPECT_EQ(c.DepSwitch(), QString::fromLatin1(k.Dep)) << k.Key;
        EXPECT_EQ(c.DepSwitchIndex(), k.DepIndex) << k.Key;
    }
}

TEST_F(HelpFileList, ALookUpAlwaysGivesARecordAndOnlyChangesAfterAddingAreTold)
{
    THelpFileList list;
    int told = 0;
    // Counts the notifications and checks that the sender is the changed record, not the list.
    list.OnChange().Add(nullptr, [&](TObject* sender) {
        EXPECT_NE(dynamic_cast<THelpFile*>(sender), nullptr);
        ++told;
    });
    THelpFile* flow = list.HelpFileByName(QStringLiteral("Flow.htm"));
    ASSERT_NE(flow, nullptr);
    EXPECT_EQ(list.HelpFileCount(), 1);
    // The look-up has just made the record, yet nothing is told; only the later SetState raises
    // the count to one.
    EXPECT_EQ(told, 0);
    EXPECT_EQ(list.HelpFileByName(QStringLiteral("FLOW.HTM")), flow);
    EXPECT_EQ(list.HelpFileCount(), 1);
    flow->SetState(3);
    EXPECT_EQ(told, 1);
    // Both spellings must lead to one record, whichever look-up runs first and creates it.
    EXPECT_EQ(list.ControlByName(QStringLiteral("EditFlow.-1..-1")), list.ControlByName(QStringLiteral("editflow.-1..-1")));
    EXPECT_EQ(list.ControlCount(), 1);

    THelpFile other(&list);
    // A record takes values only from a matching type; a list as the source raises an exception.
    EXPECT_THROW(flow->Assign(list), EMxInternal);
    other.Assign(*flow);
    EXPECT_EQ(other.State(), 3);
}

TEST_F(HelpFileList, RecordsWithNotesRoundTripAndTheSecondOfTwoKeysDifferingInCaseIsDropped)
{
    AllowEditing(true);
    {
        THelpFileList list;
        THelpFile* f = list.HelpFileByName(QStringLiteral("Flow.htm"));
        f->SetState(4);
        // The umlauts and the second line check that notes keep both their characters and their
        // line breaks through the file.
        f->SetNote({QStringLiteral("Übersetzung prüfen"), QStringLiteral("zweite Zeile")});
        TControlForList* c = list.ControlByName(QStringLiteral("EditP1.-1.SwPhase.1"));
        c->SetState(2);
        c->SetNote({QStringLiteral("abhängig")});
        EXPECT_TRUE(list.SaveToFile(Path(QStringLiteral("Hilfe/Source/devavu.hud"))));
    }
    // The writing list is already gone here, so everything found below must come from the file.
    THelpFileList back;
    back.LoadFromFile(Path(QStringLiteral("Hilfe/Source/devavu.hud")));
    ASSERT_EQ(Keys(back), (QStringList{"Flow.htm", "EditP1.-1.SwPhase.1"}));
    EXPECT_EQ(back.HelpFile(0)->State(), 4);
    EXPECT_EQ(back.HelpFile(0)->Note(), (QStringList{"Übersetzung prüfen", "zweite Zeile"}));
    // Loading has to end the initializing state of each record it fills.
    EXPECT_FALSE(back.HelpFile(0)->Initializing());
    EXPECT_EQ(back.Control(0)->State(), 2);
    EXPECT_EQ(back.Control(0)->Note(), QStringList{"abhängig"});

    THudContent twice;
    // Names are compared without letter case, so the second record repeats the first. The first
    // spelling stays, and the duplicate raises no message.
    twice.Files = {FileRecord(QStringLiteral("Flow.htm")), FileRecord(QStringLiteral("FLOW.htm"))};
    Write(QStringLiteral("twice.hud"), HudBytes(twice));
    THelpFileList list;
    list.LoadFromFile(Path(QStringLiteral("twice.hud")));
    EXPECT_EQ(Keys(list), QStringList{"Flow.htm"});
    EXPECT_EQ(MessageCount(), 0);
}

TEST_F(HelpFileList, NothingIsWrittenWithoutHelpEditingAndTheMainListIsSavedAtTheEnd)
{
    THelpFileList& main = MainHelpFileList(-1);
    EXPECT_EQ(main.FileName(), Path(QStringLiteral("Hilfe/Source/devavu.hud")));
    main.HelpFileByName(QStringLiteral("Flow.htm"))->SetState(1);
    // Editing has not been allowed yet, so saving is refused with false, and releasing the main
    // lists leaves no file either.
    EXPECT_FALSE(main.SaveToFile());
    EXPECT_FALSE(THelpBookmarkList().SaveToFile(Path(QStringLiteral("x.bkm"))));
    DoneMainHelpFileLists();
    EXPECT_FALSE(Exists(QStringLiteral("Hilfe/Source/devavu.hud")));

    AllowEditing(true);
    MainHelpFileList(0).HelpFileByName(QStringLiteral("Flow.htm"));
    // No save is called here: releasing the main lists writes them, now that editing is allowed.
    DoneMainHelpFileLists();
    THelpFileList back;
    back.LoadFromFile(Path(QStringLiteral("Hilfe/Source/devavu.hud")));
    EXPECT_EQ(Keys(back), QStringList{"Flow.htm"});
}

TEST_F(HelpFileList, WithAProjectANameIsPlacedInTheProjectOrInCommonWhereTheFileIs)
{
    Write(QStringLiteral("Hilfe/Source/Ventil.hhp"), "[OPTIONS]\r\n");
    Write(QStringLiteral("Hilfe/Source/Common/Flow.htm"), "<html></html>");
    Write(QStringLiteral("Hilfe/Source/Ventil/P1.htm"), "<html></html>");
    THelpProject project(nullptr);
    project.SetFileName(Path(QStringLiteral("Hilfe/Source/Ventil.hhp")));
    THelpFileList list(&project);
    // The file exists only in Common, so that folder is put in front. The name keeps the caller's
    // spelling, "flow.htm", although the file on disk is "Flow.htm".
    EXPECT_EQ(list.CheckFN(QStringLiteral("flow.htm")), QStringLiteral("Common\\flow.htm"));
    EXPECT_EQ(list.CheckFN(QStringLiteral("P1.htm")), QStringLiteral("Ventil\\P1.htm"));
    // A name found in neither folder comes back without one.
    EXPECT_EQ(list.CheckFN(QStringLiteral("New.htm")), QStringLiteral("New.htm"));
    THelpFile* p1 = list.HelpFileByName(QStringLiteral("P1.htm"));
    EXPECT_EQ(p1->FNRelPath(), QStringLiteral("Ventil\\P1.htm"));
    EXPECT_EQ(p1->FNPath(), Path(QStringLiteral("Hilfe/Source/Ventil/P1.htm")));
    // A new record is placed by the same rule, so the bare name in other letter case below finds
    // this very record.
    THelpFile* flow = list.NewHelpFile(QStringLiteral("Flow.htm"));
    EXPECT_EQ(flow->RelPath(), QStringLiteral("Common"));
    EXPECT_EQ(list.HelpFileByName(QStringLiteral("FLOW.HTM")), flow);
}

TEST_F(HelpFileList, AFailedSaveIsReportedOnceAndLeavesTheOldFile)
{
    AllowEditing(true);
    THelpFileList list;
    list.HelpFileByName(QStringLiteral("Flow.htm"));
    ASSERT_TRUE(list.SaveToFile(Path(QStringLiteral("Hilfe/Source/devavu.hud"))));
    const QByteArray old = Read(QStringLiteral("Hilfe/Source/devavu.hud"));
    // The list now differs from the saved file, so a write that got through in spite of the block
    // would show in the bytes.
    list.HelpFileByName(QStringLiteral("P1.htm"));
    const std::function<void()> unblock = BlockFolder(QStringLiteral("Hilfe/Source"));
    EXPECT_FALSE(list.SaveToFile(Path(QStringLiteral("Hilfe/Source/devavu.hud"))));
    // The second failure on the same file returns false again but must not add a second message.
    EXPECT_FALSE(list.SaveToFile(Path(QStringLiteral("Hilfe/Source/devavu.hud"))));
    // Lifted before the first ASSERT that follows, since a failing ASSERT leaves the test at once
    // and would keep the folder blocked.
    unblock();
    EXPECT_EQ(Read(QStringLiteral("Hilfe/Source/devavu.hud")), old);
    ASSERT_EQ(MessageCount(), 1);
    EXPECT_TRUE(FScript.MessageCalls()[0].Message.Msg.startsWith(QStringLiteral("Die Hilfedatei ")));
    EXPECT_EQ(FScript.MessageCalls()[0].Message.DlgType, mtError);
}

TEST_F(HelpFileList, ATruncatedFileLoadsItsFirstRecordsAndIsReportedOnce)
{
    THudContent three;
    three.Files = {FileRecord(QStringLiteral("A.htm")), FileRecord(QStringLiteral("B.htm")),
                   FileRecord(QStringLiteral("C.htm"))};
    const QByteArray bytes = HudBytes(three);
    // Cut inside the third record.
    Write(QStringLiteral("cut.hud"), bytes.left(bytes.size() - 16 - 4 - 10));
    THelpFileList list;
    list.LoadFromFile(Path(QStringLiteral("cut.hud")));
    // The two complete records before the cut are kept; the damaged third is dropped whole.
    EXPECT_EQ(Keys(list), (QStringList{"A.htm", "B.htm"}));
    // Loading the same file again neither doubles the records nor repeats the warning, so the
    // count below is still two.
    list.LoadFromFile(Path(QStringLiteral("cut.hud")));
    ASSERT_EQ(MessageCount(), 1);
    EXPECT_EQ(FScript.MessageCalls()[0].Message.DlgType, mtWarning);
    EXPECT_TRUE(FScript.MessageCalls()[0].Message.Msg.contains(QStringLiteral("cut.hud")));

    // A missing file keeps the records.
    list.LoadFromFile(Path(QStringLiteral("none.hud")));
    EXPECT_EQ(list.HelpFileCount(), 2);
}

TEST_F(HelpFileList, BookmarkSetsKeepTenSlotsAndASetOfNineComesBackCleared)
{
    AllowEditing(true);
    THelpBookmarkList marks;
    EXPECT_EQ(marks.Bookmarks(QStringLiteral("Ventil")), QStringList(10, QStringLiteral("Not assigned")));
    // The look-up returns the set itself, not a copy, so the assignment changes the slot in the
    // list.
    marks.Bookmarks(QStringLiteral("Ventil"))[3] = QStringLiteral("EditP1");
    // Asking for an unknown name is enough to create its set, which is then saved along with the
    // other.
    marks.Bookmarks(QStringLiteral("Kurz"));
    ASSERT_TRUE(marks.SaveToFile(Path(QStringLiteral("Ventil.bkm"))));

    THelpBookmarkList back;
    back.Bookmarks(QStringLiteral("Stays"));
    back.LoadFromFile(Path(QStringLiteral("Ventil.bkm")));
    // Loading adds to what is there: "Stays" from before plus "Ventil" and "Kurz" from the file
    // make three.
    EXPECT_EQ(back.Count(), 3);
    EXPECT_EQ(back.Bookmarks(QStringLiteral("Ventil")).at(3), QStringLiteral("EditP1"));

    QString nine;
    // EditP0 to EditP8 are nine lines, one short of the ten slots a set must have.
    for (int i = 0; i < 9; ++i) nine += QStringLiteral("EditP%1\r\n").arg(i);
    Write(QStringLiteral("nine.bkm"), BkmBytes({{QStringLiteral("Ventil"), nine}}));
    back.LoadFromFile(Path(QStringLiteral("nine.bkm")));
    // A set of the wrong length is not filled up: all ten slots are reset, slot 3 from the earlier
    // load included, and no message appears.
    EXPECT_EQ(back.Bookmarks(QStringLiteral("Ventil")), QStringList(10, QStringLiteral("Not assigned")));
    EXPECT_EQ(MessageCount(), 0);
}
