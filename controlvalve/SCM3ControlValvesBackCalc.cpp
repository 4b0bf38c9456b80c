// Working back from a result to an input on a working copy of the document: the inlet pressure at which the
// required Kv is the given one, and the number of resistors that quietens the structure behind the valve.

#include "calc/document/SuperCalcModule.h"
#include "controlvalve/MCM3ControlValves.h"
#include "controlvalve/SCM3ControlValves.h"
#include "foundation/decl/BasicDecl.h"
#include "foundation/numbers/MathUtil.h"
#include "foundation/text/MxFormat.h"
#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/UiService.h"
#include "physics/ControlValve.h"

namespace {

// The fixed point settles in a few passes for any physical case; one that does not is given up.
constexpr int cMaxP1Passes = 100;
constexpr int cMaxResistors = 10;
constexpr int cP1Calculated = 977;

// While a working copy is made it has no owner yet: its own reading must not start another copy.
int gMakingWorkingCopy = 0;

void AssignCalculated(TCalcParameter* p, Extended value)
{
    p->SetValuesParallel(value, isCalculated, p->GetCalcUnitNo(), false);
}

// The copy's Kv at its inlet pressure set to the vapour pressure, 0 without one; the copy's inlet pressure
// goes back to the document's in every case.
Extended KvAtVapourPressure(const TCalcParameter* p1, TCalcParameter* copyP1, const TCalcParameter* copyPv1,
                            const TCalcParameter* copyKv)
{
    if (IsNA(copyPv1->GetCalcValue())) return 0;
    Extended x;
    try {
        copyP1->SetValue(copyPv1->GetValue());
        x = copyKv->GetCalcValue();
    } catch (...) {
        copyP1->SetValue(p1->GetValue());
        throw;
    }
    copyP1->SetValue(p1->GetValue());
    return x;
}

void DoP1xCalculation(TCalcParameter* p1, TCalcParameter* p2, TCalcParameter* kv, TCalcParameter* copyP1,
                      TCalcParameter* copyPv1, TCalcParameter* copyKv)
{
    if (IsNA(p2->GetCalcValue()) || IsNA(kv->GetCalcValue())) return;
    const Extended x = KvAtVapourPressure(p1, copyP1, copyPv1, copyKv);
    if (IsAvail(x) && x > kv->GetCalcValue()) {
        const Extended given = kv->GetValue();
        kv->SetValue(x);
        const QString text = MxFormat(Translate("%s ist zu klein. %s auf %s anheben?"),
                                      {kv->GetHint(ahAuto), kv->GetShortCaption(), kv->GetDisplayText()});
        // Only a Yes raises Kv: a box closed without an answer leaves it as the user gave it.
        if (KelMessageDlg(text, mtConfirmation, MsgButtons({mbYes, mbNo}), 0) == mrYes) {
            AssignCalculated(p1, copyPv1->GetCalcValue());
        } else {
            kv->SetValue(given);
            AssignCalculated(p1, NA);
        }
        return;
    }
    AssignCalculated(p1, P1ByKvIteration(p2->GetCalcValue(), kv->GetCalcValue(), [&](Extended t) {
                         copyP1->SetValue(t);
                         return copyKv->GetCalcValue();
                     }));
}

} // namespace

Extended P1ByKvIteration(Extended p2, Extended kv, const std::function<Extended(Extended)>& kvAt)
{
    // The required Kv falls with the square root of the pressure drop: the drop is scaled by the square of
    // required over given Kv until two passes agree.
    Extended t = p2 + 1;
    Extended held = p2;
    for (int pass = 1; !Equal(t, held, cDigits()); ++pass) {
        if (pass > cMaxP1Passes) return NA;
        held = t;
        const Extended k = kvAt(t);
        if (IsAvail(k) && IsAvail(kv) && kv > 0) {
            const Extended ratio = Quot(k, kv);
            t = p2 + ratio * ratio * (held - p2);
        } else {
            t = NA;
        }
    }
    return t;
}

bool TCustomMCM3ControlValves::IsInWorkingCopy() const
{
    return fIsWorkingCopy || gMakingWorkingCopy > 0;
}

TCustomSCM3ControlValves* TCustomMCM3ControlValves::RefreshWorkingCopy()
{
    auto* doc = dynamic_cast<TCustomSCM3ControlValves*>(GetSuperCalcModule());
    if (!doc) return nullptr;
    if (!fWorkingCopy) {
        // Held beside the module's parts, not among them: the document's snapshots (undo, copies, the backup
        // of a read) keep their shape, and the copy's parts are named as the document's, so that its snapshot
        // fits the copy.
        struct TMaking
        {
            TMaking() { ++gMakingWorkingCopy; }
            ~TMaking() { --gMakingWorkingCopy; }
        } making;
        TAncestorCalcModule* made = nullptr;
        doc->Clone(nullptr, made, nullptr, &fWorkingCopy);
        fClone = fWorkingCopy.get();
        if (auto* copy = dynamic_cast<TCustomSCM3ControlValves*>(fClone)) copy->GetMCMControlValves()->fIsWorkingCopy = true;
    }
    auto* copy = dynamic_cast<TCustomSCM3ControlValves*>(fClone);
    if (!copy) return nullptr;
    // The snapshot carries every module's state; the item-wise copy would apply the fluid's name after the
    // properties overruled for it, and the fluid change would drop them.
    copy->LoadSnapshot(doc->SaveSnapshot(false));
    // Nobody undoes the copy's steps.
    copy->SetUseHistory(false);
    copy->Reset();
    return copy;
}

void TCustomMCM3ControlValves::DoP1Calculation()
{
    if (WhatToCalculate->GetSwitchStatus() != ccP1 || IsInWorkingCopy()) return;
    TCustomSCM3ControlValves* copy = RefreshWorkingCopy();
    if (!copy) return;
    TCustomMCM3ControlValves& c = *copy->GetMCMControlValves();
    c.WhatToCalculate->SetSwitchStatus(ccKv);
    DoP1xCalculation(P1, p2, kv, c.P1, c.Pv1, c.kv);
    if (Use2ndOp->GetChecked()) DoP1xCalculation(P1Ap2, p2Ap2, kvAp2, c.P1Ap2, c.Pv1Ap2, c.kvAp2);
    if (Use3rdOp->GetChecked()) DoP1xCalculation(P1Ap3, p2Ap3, kvAp3, c.P1Ap3, c.Pv1Ap3, c.kvAp3);
    // The inlet pressures arrive one by one, and the outlet states of the gas follow them only partly: the
    // solve ends with the results of the document at its solution. The notes on the inlet pressures go first,
    // so that those of the points in use come back with that calculation and stand as any later one leaves
    // them.
    RemoveMessagesOf({P1, P1Ap2, P1Ap3}, false, cP1Calculated);
    if (auto* doc = dynamic_cast<TCustomSCM3ControlValves*>(GetSuperCalcModule())) doc->Calculate();
}

void TCustomMCM3ControlValves::DoNResCalculation()
{
    if (IsInWorkingCopy()) return;
    const int type = ResistorType->GetSwitchStatus();
    if (!UseResistors->GetChecked() || type == rtUnknown || type == rtInjectionNozzle) return;
    if (IsNA(p2->GetCalcValue()) || IsNA(p2res->GetCalcValue())) return;
    TBusyCursorGuard busy;
    TCustomSCM3ControlValves* copy = RefreshWorkingCopy();
    if (!copy) return;
    TCustomMCM3ControlValves& c = *copy->GetMCMControlValves();
    c.NRes->SetValue(1);
    const auto levels = [&c] { return AreAvail(c.LARes->GetCalcValue(), c.LaTot->GetCalcValue(), c.LpAa->GetCalcValue()); };
    if (levels()) {
        while (levels() && c.NRes->GetValue() < cMaxResistors && c.LARes->GetValue() > c.LpAa->GetValue() - 1)
            c.NRes->SetValue(c.NRes->GetValue() + 1);
    } else {
        KelMessageDlg(MxFormat(Translate("%s kann nicht berechnet werden."), {NRes->GetHint(ahAuto)}) +
                          QLatin1Char('\r') + Translate("Bitte vervollstaendigen und korrigieren Sie die Eingaben"),
                      mtError, MsgButtons({mbOK}), 0);
    }
    NRes->SetValue(c.NRes->GetValue());
}

// ---- the document's commands

void TCustomSCM3ControlValves::DoP1Calculation()
{
    struct TRestore
    {
        TSuperCalcModule& Doc;
        bool History;
        ~TRestore() { Doc.SetUseHistory(History); }
    } restore{*this, UseHistory()};
    SetUseHistory(false);
    fMCMControlValves1->DoP1Calculation();
}

void TCustomSCM3ControlValves::DoNResCalculation()
{
    fMCMControlValves1->DoNResCalculation();
}
