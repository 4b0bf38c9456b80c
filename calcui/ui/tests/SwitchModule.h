#pragma once

#include "calc/items/CalcMultiSwitch.h"
#include "calcui/ui/tests/CalcUiFixture.h"

// A module with multi switches for the switch boxes: Flow chooses how the flow enters (mass flow, volume
// flow, or a text), Three has three values and no radio items, Big and Nine have 10 and 9 values.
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
    }
    TCalcListSwitch* Flow;
    TProbeParameter* Mass;
    TProbeParameter* Volume;
    tCalcString* Remark;
    TCalcListSwitch* Three;
    TCalcListSwitch* Big;
    TCalcListSwitch* Nine;
};
