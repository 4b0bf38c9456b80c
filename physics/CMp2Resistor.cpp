#include "physics/CMp2Resistor.h"

#include "foundation/numbers/MathUtil.h"
#include "calc/modules/ModuleCalculation.h"

#include <cmath>
#include <exception>

MX_DEFINE_CREATABLE_CLASS(TCMp2Resistor, "TCMp2Resistor", TCalcModule)

namespace
{
// Index of "qm" in WhatToCalculate: the document then iterates the flow at X and the result is damped.
constexpr int cSolveForQm = 1;
} // namespace

TCMp2Resistor::TCMp2Resistor(TObject* owner) : TCalcModule(owner)
{
    WhatToCalculate = NewItem<TCalcListSwitch>();
    for (const char* text : {"Kv/Cv", "qm", "p1", "p2"})
        WhatToCalculate->AddValue(text);
    Qm = NewItem<TInputParameter>(qMassFlowrate);
    P1 = NewItem<TInputParameter>(qPressureBar);
    P2 = NewItem<TInputParameter>(qPressureBar);
    P2Res = NewItem<TInputParameter>(qPressureBar);
    QmApX = NewItem<TInputParameter>(qMassFlowrate);
    P2ResApX = NewItem<TInputParameter>(qPressureBar);
    P1ApX = NewItem<TInputParameter>(qPressureBar);
    P2ApX = NewItem<TOutputParameter>(qPressureBar);
    DeclareItem(QStringLiteral("WhatToCalculate"), WhatToCalculate);
    DeclareItem(QStringLiteral("Qm"), Qm);
    DeclareItem(QStringLiteral("P1"), P1);
    DeclareItem(QStringLiteral("P2"), P2);
    DeclareItem(QStringLiteral("P2Res"), P2Res);
    DeclareItem(QStringLiteral("QmApX"), QmApX);
    DeclareItem(QStringLiteral("P2ResApX"), P2ResApX);
    DeclareItem(QStringLiteral("P1ApX"), P1ApX);
    DeclareItem(QStringLiteral("P2ApX"), P2ApX);
    BuildParameterList();
}

Extended TCMp2Resistor::OutletPressureAtX() const
{
    const Extended p2ResX = P2ResApX->GetCalcValue();
    const Extended qm = Qm->GetCalcValue();
    const Extended qmX = QmApX->GetCalcValue();
    const Extended p1 = P1->GetCalcValue();
    const Extended p2 = P2->GetCalcValue();
    const Extended p2Res = P2Res->GetCalcValue();
    const Extended p1X = P1ApX->GetCalcValue();
    // Without a usable known point the resistor is taken to have no pressure drop.
    if (!AreAvail(p2ResX, qm, qmX, p2, p1, p1X, p2Res) || p1 <= p2 || qm == 0)
        return p2ResX;
    const Extended ratio = qmX / qm;
    Extended x = p2ResX + ratio * ratio * (p2 - p2Res);
    // An overflow counts as a failed step, like any other error.
    if (!(std::abs(x) < NA))
        return p2ResX;
    if (WhatToCalculate->GetSwitchStatus() != cSolveForQm)
        return x;
    if (x >= p1X)
        return p2ResX;
    if (x < p2ResX)
        x = p2ResX;
    // Halfway towards the previous answer, so the document's flow iteration settles.
    const Extended previous = P2ApX->GetCalcValue();
    if (IsAvail(previous))
        x = (previous + x) / 2;
    return x;
}

void TCMp2Resistor::Calculate()
{
    CalculateBetweenHooks(*this, [this] {
        Extended result;
        try {
            result = OutletPressureAtX();
        } catch (const std::exception&) {
            result = P2ResApX->GetCalcValue();
        }
        P2ApX->AssignValue(result);
        TCalcModule::Calculate();
    });
}
