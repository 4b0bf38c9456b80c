/*
 * Drives the list of open calculations together with one real document that all its entries share.
 * The list keeps the state of each entry and writes it into the document when the entry becomes
 * current, so the tests change the document and check both sides. A recording owner notes which
 * entries are given up. Settings go to a temporary folder, which also serves the test of the
 * recent files.
 */
#include "app/calcwindow/CalculationList.h"
#include "app/tests/CalcWindowTestDocument.h"
#include "foundation/settings/FileHistory.h"
#include "foundation/settings/uRegisterOptions.h"

#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Stands in for the window that owns the list. Removed keeps the titles in the order of the calls,
// so a test can check both which entries went and in what order.
class TRecordingOwner : public ICalculationListOwner
{
public:
    bool CalculationWindowClosing() const override { return Closing; }
    void RemoveCharacteristic(tCalculationDescription& d) override
    {
        Removed << d.Title();
        d.TakeCharacteristics();
    }
    bool Closing = false;
    QStringList Removed;
};

class CalculationListTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // QSettings objects that exist already are not affected by a new path, so this comes
        // before the settings are used.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, Settings.path());
        Doc.SetActive(true);
        Doc.SetUseHistory(true);
        Doc.InitHistory();
    }
    // A new calculation as the window makes one: the current entry stored, the document reset, added.
    int AddNew(const QString& identifier)
    {
        // The entry being left is stored first, because Storno() resets the one document they
        // share. Storno() also sets the identifier to "Ventil", so the wanted one is set after it.
        // InitHistory() comes last, so that undo starts from the finished new calculation.
        List.ActualizeSCM(Doc);
        Doc.Storno();
        Doc.CreateNewGUID();
        Doc.SetIdentifierText(identifier);
        Doc.InitHistory();
        return List.AddEntry(Doc, QString(), false, false, -1);
    }
    QStringList Titles() { return List.Items().stringList(); }

    // Members are destroyed from the bottom up. The list holds a pointer to Owner and therefore
    // has to stay below it, and the folder outlives them all.
    QTemporaryDir Settings;
    TCalcWindowTestDocument Doc;
    TRecordingOwner Owner;
    tCalculationList List{QStringLiteral("PTW"), &Owner};
};

TEST_F(CalculationListTest, FirstPartRemovesOnlyABlankParenthesisedCounter)
{
    // A counter is a blank and digits in parentheses with some text in front. " (1)" has no text
    // before the blank and stays whole, and of "Ventil (1) (2)" only the last counter goes.
    const struct
    {
        const char* Title;
        const char* First;
    } cases[] = {
        {"a (1)", "a"},   {"a (12)", "a"},  {"a (x)", "a (x)"}, {"a(1)", "a(1)"},
        {"(1)", "(1)"},   {" (1)", " (1)"}, {"a ()", "a ()"},   {"Ventil (1) (2)", "Ventil (1)"},
        {"a (1", "a (1"}, {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(List.GetFirstPart(QString::fromUtf8(c.Title)), QString::fromUtf8(c.First)) << c.Title;
    EXPECT_EQ(List.BuildTitle(QStringLiteral("Ventil"), 3), QStringLiteral("Ventil (3)"));
}

TEST_F(CalculationListTest, RepeatedIdentifiersGetTheSmallestFreeCounter)
{
    EXPECT_EQ(AddNew(QStringLiteral("Ventil")), 0);
    EXPECT_EQ(AddNew(QStringLiteral("Ventil")), 1);
    EXPECT_EQ(Doc.Identifier(), QStringLiteral("Ventil (1)"));
    // The counter is taken off before a free one is sought, so "Ventil (1)" becomes "Ventil (2)"
    // and not "Ventil (1) (1)". The new title is written back into the document.
    EXPECT_EQ(AddNew(QStringLiteral("Ventil (1)")), 2);
    EXPECT_EQ(Titles(), (QStringList{"Ventil", "Ventil (1)", "Ventil (2)"}));
    EXPECT_EQ(Doc.Identifier(), QStringLiteral("Ventil (2)"));
    // Titles are found whatever their case.
    EXPECT_EQ(List.GetIndexOfTitle(QStringLiteral("ventil (1)")), 1);
    EXPECT_EQ(List.ItemIndex(), 2);

    // Renaming to an empty identifier titles the entry as a new calculation.
    Doc.SetIdentifierText(QString());
    EXPECT_TRUE(List.IdentifierChanged(Doc));
    EXPECT_EQ(List.GetTitle(), QStringLiteral("Neue Berechnung"));
    EXPECT_EQ(Doc.Identifier(), QStringLiteral("Neue Berechnung"));
    EXPECT_EQ(Titles().at(2), QStringLiteral("Neue Berechnung"));
    // Renaming to a taken title counts on; while not synchronising the title stays.
    Doc.SetIdentifierText(QStringLiteral("Ventil"));
    // "Ventil" and "Ventil (1)" belong to the other two entries, so 2 is the first free number.
    EXPECT_TRUE(List.IdentifierChanged(Doc));
    EXPECT_EQ(List.GetTitle(), QStringLiteral("Ventil (2)"));
    List.SetSynchronizeTitle(false);
    Doc.SetIdentifierText(QStringLiteral("Other"));
    EXPECT_FALSE(List.IdentifierChanged(Doc));
    EXPECT_EQ(List.GetTitle(), QStringLiteral("Ventil (2)"));
}

TEST_F(CalculationListTest, SwitchingRestoresValuesGuidChangedFlagAndUndoSteps)
{
    struct TState
    {
        QUuid Guid;
        Extended Flow;
        int Steps;
    };
    std::vector<TState> states;
    for (int i = 0; i < 3; ++i) {
        AddNew(QStringLiteral("Calc %1").arg(i));
        // Calculation 0 gets the input 10, calculation 1 gets 20 and 21, calculation 2 gets 30, 31
        // and 32. Both the flow and the number of undo steps thus tell the entries apart.
        for (int k = 0; k <= i; ++k) Doc.TypeFlow(10.0L * (i + 1) + k);
        // The middle entry alone stays unchanged, so a flag carried over from a neighbour would
        // show.
        List.SetDataChanged(i != 1);
        states.push_back({Doc.GUID(), Doc.Flow(), Doc.HistoryCount()});
    }
    EXPECT_EQ(states[0].Steps + 2, states[2].Steps); // one input each more
    // The last entry is current at the start. The order jumps back, forward over one entry, to a
    // neighbour and again to the first, which by then has been stored and read twice.
    for (int index : {0, 2, 1, 0}) {
        List.SetItemIndex(index, Doc);
        const TState& s = states[static_cast<std::size_t>(index)];
        EXPECT_EQ(List.ItemIndex(), index);
        EXPECT_EQ(Doc.GUID(), s.Guid);
        EXPECT_EQ(List.GetCurrentGUID(), s.Guid);
        EXPECT_EQ(Doc.Flow(), s.Flow);
        EXPECT_EQ(Doc.HistoryCount(), s.Steps);
        EXPECT_EQ(List.GetDataChanged(), index != 1);
        EXPECT_EQ(Doc.Identifier(), QStringLiteral("Calc %1").arg(index));
    }
    // The restored undo history works: the last input of the third calculation is undone.
    List.SetItemIndex(2, Doc);
    ASSERT_TRUE(Doc.UnDo());
    // The inputs were 30, 31 and 32, so one step back gives 31.
    EXPECT_EQ(Doc.Flow(), 31.0L);
    // Out of range and the current index change nothing.
    List.SetItemIndex(7, Doc);
    List.SetItemIndex(2, Doc);
    EXPECT_EQ(List.ItemIndex(), 2);
}

TEST_F(CalculationListTest, DeletingKeepsTheChangedCurrentOneAndEmptyListAnswersNothing)
{
    // With no entry the list answers with an empty title, the handle -1 and a null item, and the
    // calls that change something do nothing.
    EXPECT_EQ(List.GetTitle(), QString());
    EXPECT_EQ(List.GetFileHandle(), -1);
    EXPECT_FALSE(List.GetDataChanged());
    EXPECT_EQ(List.GetItem(0), nullptr);
    List.SetDataChanged(true); // ignored
    List.DeleteUnchangedEntrys(Doc);

    AddNew(QStringLiteral("Unchanged"));
    AddNew(QStringLiteral("Changed"));
    Doc.TypeFlow(5);
    List.SetDataChanged(true);
    List.GetDesc()->SetCharacteristics(std::make_unique<TObject>());
    AddNew(QStringLiteral("Unchanged too"));
    // The changed entry is made current, with an unchanged one on each side of it.
    List.SetItemIndex(1, Doc);
    List.DeleteUnchangedEntrys(Doc);
    EXPECT_EQ(Titles(), QStringList{"Changed"});
    // The entry before it is gone, so the current index moves from 1 to 0 while the document keeps
    // its values.
    EXPECT_EQ(List.ItemIndex(), 0);
    EXPECT_EQ(Doc.Flow(), 5.0L);
    // Entries go from the end to the front. The owner is called even for entries that were given
    // no characteristics, and not for the one that stays.
    EXPECT_EQ(Owner.Removed, (QStringList{"Unchanged too", "Unchanged"}));
    // A single entry stays even when unchanged.
    List.SetDataChanged(false);
    List.DeleteUnchangedEntrys(Doc);
    EXPECT_EQ(List.GetCount(), 1);

    // Dropping the current entry reads the next one into the document.
    AddNew(QStringLiteral("Second"));
    Doc.TypeFlow(9);
    List.SetItemIndex(0, Doc);
    // The current "Changed" goes and "Second" moves to its index, so its flow of 9 has to arrive
    // in the document.
    List.DeleteEntry(Doc);
    EXPECT_EQ(Titles(), QStringList{"Second"});
    EXPECT_EQ(Doc.Flow(), 9.0L);
    EXPECT_EQ(Doc.Identifier(), QStringLiteral("Second"));
    List.DeleteEntry(Doc);
    EXPECT_EQ(List.GetCount(), 0);
    EXPECT_EQ(List.ItemIndex(), -1);
}

TEST_F(CalculationListTest, RecentFilesKeepFortyPerKindLatestFirst)
{
    // Drops an instance an earlier test may have left, so that the next one starts from this
    // test's settings folder.
    FreeMainFileHistory();
    TFileHistory& history = MainFileHistory();
    EXPECT_EQ(TFileHistory::KindExtension(0), QStringLiteral("MCV"));
    // One more than the limit of 40, so that exactly the oldest name falls out.
    for (int i = 1; i <= 41; ++i) history.AddFile(0, QStringLiteral("/w/f%1.MCV").arg(i));
    ASSERT_EQ(history.GetHistory(0).size(), 40);
    EXPECT_EQ(history.GetHistory(0).first(), QStringLiteral("/w/f41.MCV"));
    EXPECT_EQ(history.GetHistory(0).last(), QStringLiteral("/w/f2.MCV")); // the first one went
    // A known name (in any case) moves to the top instead of being added.
    history.AddFile(0, QStringLiteral("/W/F10.mcv"));
    // The name was found as f10 and moved, so the count stays 40 and f2 is still the last. The
    // newest spelling replaces the old one.
    EXPECT_EQ(history.GetHistory(0).size(), 40);
    EXPECT_EQ(history.GetHistory(0).first(), QStringLiteral("/W/F10.mcv"));
    EXPECT_EQ(history.GetHistory(0).count(QStringLiteral("/w/f10.MCV")), 0);
    EXPECT_TRUE(history.GetHistory(1).isEmpty());
    // An unknown kind gives an empty list.
    EXPECT_TRUE(history.GetHistory(99).isEmpty());
    // Written as MCV0 ... MCV39 of "History" and read back by the next instance.
    EXPECT_EQ(RegReadStr(QStringLiteral("History"), QStringLiteral("MCV0"), QString()),
              QStringLiteral("/W/F10.mcv"));
    EXPECT_EQ(RegReadStr(QStringLiteral("History"), QStringLiteral("MCV39"), QString()),
              QStringLiteral("/w/f2.MCV"));
    // The copy is taken before the instance is freed; the reference above must not be used after
    // that, so the next check asks for the history anew.
    const QStringList before = history.GetHistory(0);
    FreeMainFileHistory();
    EXPECT_EQ(MainFileHistory().GetHistory(0), before);
    FreeMainFileHistory();
}

} // namespace
