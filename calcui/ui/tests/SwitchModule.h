#pragma once

#include "calc/items/CalcMultiSwitch.h"
#include "calcui/ui/tests/CalcUiFixture.h"

// An item of a further kind: neither parameter, text nor switch, published under the text's class line.
class TProbeItem : public TCalcItem
{
public:
    using TCalcItem::TCalcItem;
    const TClassInfo& ClassInfo() const override
    {
        static const TClassInfo info(QStringLiteral("TProbeItem"), &tCalcString::StaticClassInfo());
        return info;
    }
};

// A module with multi switches for the switch boxes: Flow chooses how the flow enters (mass flow, volume
// flow, or a text), Three has three values and no radio items, Big and Nine have 10 and 9 values; the rest
// below.
class TSwitchModule : public TCalcModule
{
public:
    TSwitchModule()
    {
        SetName(QStringLiteral("Switches"));
        Flow = NewItem<TCalcListSwitch>();
        Mass = NewItem<TProbeParameter>(qMassFlowrate);
        Volume = NewItem<TProbeParameter>(qVolumeFlowrate);
        Remark = NewItem<tCalcString>();
        Three = NewItem<TCalcListSwitch>();
        Big = NewItem<TCalcListSwitch>();
        Nine = NewItem<TCalcListSwitch>();
        Mixed = NewItem<TCalcListSwitch>();
        Other = NewItem<TProbeItem>();
        Ring1 = NewItem<TCalcListSwitch>();
        Ring2 = NewItem<TCalcListSwitch>();
        Selfish = NewItem<TCalcListSwitch>();
        DeclareItem(QStringLiteral("Mixed"), Mixed);
        DeclareItem(QStringLiteral("Other"), Other);
        DeclareItem(QStringLiteral("Ring1"), Ring1);
        DeclareItem(QStringLiteral("Ring2"), Ring2);
        DeclareItem(QStringLiteral("Selfish"), Selfish);
        DeclareItem(QStringLiteral("Flow"), Flow);
        DeclareItem(QStringLiteral("Mass"), Mass);
        DeclareItem(QStringLiteral("Volume"), Volume);
        DeclareItem(QStringLiteral("Remark"), Remark);
        DeclareItem(QStringLiteral("Three"), Three);
        DeclareItem(QStringLiteral("Big"), Big);
        DeclareItem(QStringLiteral("Nine"), Nine);
        BuildParameterList();
        SetDetailLevel(dlHigh);
        Flow->SetCaption(QStringLiteral("Durchfluss"));
        Flow->AssignValues(QStringList{QStringLiteral("Massenstrom"), QStringLiteral("Volumenstrom"),
                                       QStringLiteral("Bemerkung")});
        Flow->AddRadioItem(Mass, 0);
        Flow->AddRadioItem(Volume, 1);
        Flow->AddRadioItem(Remark, 2);
        Mass->SetCaption(QStringLiteral("Massenstrom"));
        Mass->SetShortCaption(QStringLiteral("m"));
        Volume->SetCaption(QStringLiteral("Volumenstrom"));
        Volume->SetShortCaption(QStringLiteral("V"));
        Remark->SetCaption(QStringLiteral("Bemerkung"));
        Three->SetCaption(QStringLiteral("Phase"));
        Three->AssignValues(
            QStringList{QStringLiteral("Gas"), QStringLiteral("Fluessig"), QStringLiteral("Dampf")});
        QStringList ten, nine;
        for (int i = 0; i < 10; ++i) ten << QStringLiteral("W%1").arg(i);
        for (int i = 0; i < 9; ++i) nine << QStringLiteral("N%1").arg(i);
        Big->AssignValues(ten);
        Nine->AssignValues(nine);
        // Mixed: an item of a further kind under the first value, the mass flow under the second.
        Mixed->AssignValues(QStringList{QStringLiteral("Anders"), QStringLiteral("Masse")});
        Mixed->AddRadioItem(Other, 0);
        Mixed->AddRadioItem(Mass, 1);
        Other->SetCaption(QStringLiteral("Sonstiges"));
        // Ring1 attaches Ring2, which attaches Ring1 again; Selfish attaches itself.
        for (TCalcListSwitch* sw : {Ring1, Ring2, Selfish})
            sw->AssignValues(QStringList{QStringLiteral("Ja"), QStringLiteral("Nein")});
        Ring1->AddRadioItem(Ring2, 0);
        Ring2->AddRadioItem(Ring1, 0);
        Selfish->AddRadioItem(Selfish, 1);
    }
    TCalcListSwitch* Flow;
    TProbeParameter* Mass;
    TProbeParameter* Volume;
    tCalcString* Remark;
    TCalcListSwitch* Three;
    TCalcListSwitch* Big;
    TCalcListSwitch* Nine;
    TCalcListSwitch* Mixed;
    TProbeItem* Other;
    TCalcListSwitch* Ring1;
    TCalcListSwitch* Ring2;
    TCalcListSwitch* Selfish;
};
