#include "calc/items/CalcMessage.h"
#include "calc/sources/CalcSource.h"
#include "calc/tests/SampleCalcModule.h"

#include <QObject>
#include <gtest/gtest.h>

namespace {

// Two windows' sources on one module, a control per link.
struct TControlsFixture : ::testing::Test
{
    TCalcMessageContainer container;
    TSampleCalcModule m;
    TCalcSource first, second;
    TFieldCalcLink flowA, flowB, factorA, resultB;
    QObject flowEditA, flowEditB, factorEditA, resultEditB;

    void Bind(TFieldCalcLink& link, TCalcSource& source, const char* name, QObject& control)
    {
        control.setObjectName(QString::fromLatin1(name) + (&source == &first ? u'A' : u'B'));
        link.SetCalcItemName(QString::fromLatin1(name));
        link.SetCalcSource(&source);
        link.SetWinControl(&control);
    }
    void SetUp() override
    {
        first.SetCalcModule(&m);
        second.SetCalcModule(&m);
        Bind(flowA, first, "Flow", flowEditA);
        Bind(factorA, first, "Factor", factorEditA);
        Bind(flowB, second, "Flow", flowEditB);
        Bind(resultB, second, "Result", resultEditB);
    }
    static QStringList Names(const TWinControlList& list)
    {
        QStringList names;
        for (const auto& [hint, control] : list) names << control->objectName();
        return names;
    }
};

} // namespace

TEST_F(TControlsFixture, ControlsOfAnItemComeFromEverySourceOfItsModule)
{
    TWinControlList list;
    m.Flow->GetAnyConnectedWinControls(list);
    EXPECT_EQ(Names(list), QStringList({"FlowA", "FlowB"}));
    // Each entry carries its item's hint: the caption is the item's name here.
    EXPECT_EQ(list.front().first, m.Flow->GetHint(ahAuto));

    // A control already listed is not listed again.
    m.Flow->GetAnyConnectedWinControls(list);
    EXPECT_EQ(list.size(), 2u);

    // An item without module has no controls.
    TCalcParameter loose(nullptr, qNoUnit);
    TWinControlList none;
    loose.GetAnyConnectedWinControls(none);
    EXPECT_TRUE(none.empty());
}

TEST_F(TControlsFixture, AnInvisibleControlIsSkippedAndFocusableNeedsTheControlsLayer)
{
    flowEditA.setProperty("Invisible", true);
    TWinControlList list;
    m.Flow->GetAnyConnectedWinControls(list);
    EXPECT_EQ(Names(list), QStringList({"FlowB"}));

    // Without a way to bring controls into view none is focusable; with one, the invisible one counts too.
    TWinControlList focusable;
    m.Flow->GetFocusableConnectedWinControls(focusable);
    EXPECT_TRUE(focusable.empty());
    const auto saved = TCalcSource::MakeControlVisible;
    TCalcSource::MakeControlVisible = [](QObject* c) { return c->objectName() != QStringLiteral("FlowB"); };
    m.Flow->GetFocusableConnectedWinControls(focusable);
    TCalcSource::MakeControlVisible = saved;
    EXPECT_EQ(Names(focusable), QStringList({"FlowA"}));
}

TEST_F(TControlsFixture, ControlsOfTheTroubleMakersOfAResult)
{
    container.SetActive(true);
    m.Flow->SetIsUsed(true);
    m.Factor->SetIsUsed(true);
    m.SetCalcMessages(&container);
    m.SetActive(true);
    // Both inputs are empty: each has a message, and the result blames them.
    TWinControlList list;
    m.Result->GetWinControlsOfTroubleMakers(list);
    QStringList names = Names(list);
    names.sort();
    EXPECT_EQ(names, QStringList({"FactorA", "FlowA", "FlowB"}));

    TypeValue(m.Flow, 2);
    TypeValue(m.Factor, 3);
    TWinControlList after;
    m.Result->GetWinControlsOfTroubleMakers(after);
    EXPECT_TRUE(after.empty());
}
