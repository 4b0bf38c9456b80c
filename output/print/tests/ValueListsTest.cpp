#include "output/print/ValueLists.h"

#include "calc/items/CalcItem.h"
#include "calc/items/ParameterKinds.h"
#include "calc/modules/CalcModule.h"

#include <gtest/gtest.h>

namespace {

class TListModule : public TCalcModule
{
public:
    TListModule()
    {
        SetName(QStringLiteral("Liste"));
        P1 = NewItem<TInputParameter>(qPressureBar);
        Note = NewItem<tCalcString>();
        DeclareItem(QStringLiteral("P1"), P1);
        DeclareItem(QStringLiteral("Note"), Note);
        BuildParameterList();
        P1->SetShortCaption(QStringLiteral("p1"));
        Note->SetShortCaption(QStringLiteral("Bem."));
    }
    TInputParameter* P1;
    tCalcString* Note;
};

TEST(ValueLists, CaptionsFixedAndSelectedNames)
{
    TListModule module;
    TValList list;
    list.SetCalcModule(&module);
    list.AddParam(QStringLiteral("P1"), ptFloat);
    list.AddParam(QStringLiteral("Note"), ptString);
    list.AddParam(QStringLiteral("Gone"), ptFloat);
    // A parameter: its symbol and its unit in brackets; a text item its symbol alone; nothing else.
    EXPECT_EQ(list.Caption(0), QStringLiteral("p1 [") + module.P1->GetUnitName() + u']');
    EXPECT_EQ(list.Caption(1), QStringLiteral("Bem."));
    EXPECT_EQ(list.Caption(2), QString());
    EXPECT_EQ(list.Caption(-1), QString());
    list.OnGetCaption = [](const TValList&, int i, QString& caption) {
        if (i == 1) caption += QStringLiteral("!");
    };
    EXPECT_EQ(list.Caption(1), QStringLiteral("Bem.!"));
    EXPECT_EQ(list.ParamByName(QStringLiteral("Gone")), nullptr);
    EXPECT_EQ(list.ParamType(1), ptString);

    list.SetIsFix(0, true);
    list.SetIsFix(0, true);
    EXPECT_EQ(list.FixedParams(), QStringList{QStringLiteral("P1")});
    EXPECT_TRUE(list.IsFixByName(QStringLiteral("P1")));
    list.DelFixParam(QStringLiteral("P1"));
    EXPECT_TRUE(list.FixedParams().isEmpty());

    list.AddSelParam(QStringLiteral("P1"));
    list.InsertSelParam(0, QStringLiteral("Note"));
    list.DelSelParam(QStringLiteral("Gone")); // not selected: nothing
    EXPECT_EQ(list.SelParams(), (QStringList{QStringLiteral("Note"), QStringLiteral("P1")}));
    list.DelParam(QStringLiteral("Note"));
    EXPECT_EQ(list.IndexOfParam(QStringLiteral("Gone")), 1);
}

TEST(ValueLists, CompactListsTheirHeadlinesAndMessagesByPoint)
{
    struct TCase
    {
        const char* Name;
        std::vector<int> Elements; // 0 headline, 1 checked row, 2 unchecked row
        int Index;
        bool Has;
    };
    const TCase cases[] = {
        {"headline followed by a headline", {0, 0, 1}, 0, false},
        {"headline with unchecked rows only", {0, 2, 2, 0, 1}, 0, false},
        {"headline with a checked row", {0, 2, 1}, 0, true},
        {"a row is no headline", {0, 1}, 1, false},
        {"beyond the list", {0, 1}, 5, false},
    };
    for (const TCase& c : cases) {
        TExportParamList list;
        for (int kind : c.Elements) {
            if (kind == 0)
                list.Add<TELHeadline>();
            else
                list.Add<TELParameter>()->FChecked = kind == 1;
        }
        EXPECT_EQ(list.HasCheckedChilds(c.Index), c.Has) << c.Name;
    }

    // Messages by point: bounded by the message lists, not by the elements.
    TExportParamList list;
    for (int i = 0; i < 5; ++i) list.Add<TELParameter>();
    list.FMessages.push_back(std::make_unique<TExportMessageList>());
    list.FMessages.push_back(std::make_unique<TExportMessageList>());
    EXPECT_NE(list.Messages(1), nullptr);
    EXPECT_EQ(list.Messages(2), nullptr);
    EXPECT_EQ(list.Messages(-1), nullptr);

    // An element that goes leaves its list; one taken out is the caller's.
    delete list.Items(0);
    EXPECT_EQ(list.Count(), 4);
    std::unique_ptr<TELBase> taken = list.DelElement(list.Items(0));
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(taken->FList, nullptr);
    auto* row = static_cast<TELParameter*>(list.Items(0));
    row->FValues = {QVariant(1.5), QVariant()};
    EXPECT_EQ(row->Value(0).toDouble(), 1.5);
    EXPECT_FALSE(row->Value(7).isValid());
    EXPECT_EQ(row->CalcUnitName(3), QString());
}

} // namespace
