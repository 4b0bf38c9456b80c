// The pipes before and after the valve, measured against the valve's sizes.

#include "controlvalve/MCM3ControlValves.h"
#include "controlvalve/SCM3ControlValves.h"
#include "foundation/decl/BasicDecl.h"

#include <algorithm>

bool TCustomMCM3ControlValves::DN1EqualDNV() const
{
    if (LineSize->GetChecked()) return true;
    return EnterDi1->GetSwitchStatus() == 0 && DN1->GetText() == fListDN1Item->GetText() &&
           !fListDN1Item->GetModified();
}

bool TCustomMCM3ControlValves::DN2EqualDNV() const
{
    if (LineSize->GetChecked()) return true;
    return EnterDi->GetSwitchStatus() == 0 && DN->GetText() == ListDN->GetText() && !DNV->GetModified();
}

namespace {

bool Entered(const TCalcItem* item)
{
    return item->GetInputState() == isUser;
}

bool BlankOrEmpty(const QString& text)
{
    return text.isEmpty() || text == QStringLiteral(" ");
}

// A valve more than 7 % wider than the pipe's bore.
constexpr Extended cWiderThanPipe = 1.07L;

} // namespace

void TCustomMCM3ControlValves::CheckPipesBeforeCalculation(TCalcItem*& outletItem, TCalcItem*& inletItem)
{
    if (!Entered(DNV)) {
        DNV->SetShowAlways(false);
        DNV->SetDetailLevel(dlInvisible);
        outletItem = ListDN;
    } else if (IsAvail(DNV->GetCalcValue())) {
        DNV->SetDetailLevel(dlLow);
        outletItem = DNV;
    } else {
        DNV->SetDetailLevel(dlHigh);
        outletItem = ListDN;
    }

    // The inlet size is opened for its copy of the outlet's only where the copy changes it: read-only off and
    // on again would tell every point's modules of a change.
    const bool line = LineValveSize->GetChecked();
    const Extended outletSize = DNV->GetValue();
    const bool valueStands = line && Entered(DNV) &&
                             (IsNA(outletSize) ? DNV1->GetValueState() == vsUndefined
                                               : DNV1->GetValueState() == vsNormal && DNV1->GetValue() == outletSize);
    const bool listStands = line && !Entered(DNV) && ListDN1->GetModified() == ListDN->GetModified() &&
                            ListDN1->GetInputState() == ListDN->GetInputState() &&
                            ListDN1->GetText() == ListDN->GetText();
    if (!valueStands) DNV1->SetReadOnly(false);
    if (!listStands) ListDN1->SetReadOnly(false);
    if (line) {
        if (Entered(DNV)) {
            if (!valueStands) DNV1->SetValue(outletSize);
        } else if (!listStands) {
            ListDN1->SetModified(ListDN->GetModified());
            ListDN1->SetInputState(ListDN->GetInputState());
            ListDN1->SetText(ListDN->GetText());
        }
        LineValveSize->SetDetailLevel(dlHigh);
        DNV1->SetDetailLevel(dlInvisible);
        ListDN1->SetDetailLevel(dlInvisible);
        if (Entered(DNV))
            DNV1->SetReadOnly(true);
        else
            ListDN1->SetReadOnly(true);
    } else {
        LineValveSize->SetDetailLevel(dlLow);
        const QString inletText = ListDN1->GetText();
        // A blank list entry names no size: the value shows.
        if (!BlankOrEmpty(inletText)) {
            DNV1->SetShowAlways(false);
            DNV1->SetDetailLevel(dlInvisible);
        } else {
            DNV1->SetDetailLevel(IsAvail(DNV1->GetCalcValue()) ? dlLow : dlHigh);
        }
        ListDN1->SetDetailLevel(inletText.isEmpty() || inletText == ListDN->GetText() ? dlHigh : dlLow);
    }

    inletItem = Entered(fDNV1Item) ? static_cast<TCalcItem*>(fDNV1Item) : fListDN1Item;
}

namespace {

bool Fits(const TCalcParameter* valve, const TCalcParameter* bore)
{
    return valve->GetValueState() != vsNormal || bore->GetValueState() != vsNormal ||
           valve->GetValue() <= cWiderThanPipe * bore->GetValue();
}

} // namespace

bool TCustomMCM3ControlValves::InletPipeFits() const
{
    return DN1EqualDNV() || Fits(fDNV1Item, DiP1);
}

bool TCustomMCM3ControlValves::OutletPipeFits() const
{
    return DN2EqualDNV() || Fits(DNV, DiP);
}

void TCustomMCM3ControlValves::ShowPipesAgainstValve()
{
    if (InletPipeFits())
        HideOrShowPipe1();
    else
        ShowIfMinus({EnterDi1, DN1, PN1, DaP1, tP1, DiP1});
    if (OutletPipeFits())
        HideOrShowPipe2();
    else
        ShowIfMinus({EnterDi, DN, PN, DaP, tp, DiP});
}

void TCustomMCM3ControlValves::CheckPipesAfterCalculation(TCalcItem* outletItem, TCalcItem* inletItem)
{
    ShowPipesAgainstValve();
    if (!InletPipeFits()) {
        CreateMessage(934, {inletItem, inletItem, DiP1, DaP1, DN1});
        switch (EnterDi1->GetSwitchStatus()) {
        case 0:
            CreateMessage(935, {DN1, DiP1, inletItem});
            break;
        case 1:
            CreateMessage(935, {DaP1, DiP1, inletItem});
            break;
        case 2:
            CreateMessage(935, {DiP1, DiP1, inletItem});
            break;
        default:
            break;
        }
    }
    if (!OutletPipeFits()) {
        CreateMessage(934, {outletItem, outletItem, DiP, DN, DaP});
        switch (EnterDi->GetSwitchStatus()) {
        case 0:
            CreateMessage(935, {DN, DiP, outletItem});
            break;
        case 1:
            CreateMessage(935, {DaP, DiP, outletItem});
            break;
        case 2:
            CreateMessage(935, {DiP, DiP, outletItem});
            break;
        default:
            break;
        }
    }
}

namespace {

// The pipe's items of its entry mode in the short view, the others in the detailed view.
void HideOrShowPipe(TCalcListSwitch* enterDi, TCalcItem* dn, TCalcItem* pn, TCalcItem* da, TCalcItem* s,
                    TCalcItem* di)
{
    switch (enterDi->GetSwitchStatus()) {
    case 0:
        TCalcModule::HideIfMinus({enterDi, da, s, di});
        TCalcModule::ShowIfMinus({dn, pn});
        break;
    case 1:
        TCalcModule::HideIfMinus({enterDi, dn, pn, di});
        TCalcModule::ShowIfMinus({da, s});
        break;
    case 2:
        TCalcModule::HideIfMinus({enterDi, dn, pn, da, s});
        TCalcModule::ShowIfMinus({di});
        break;
    default:
        break;
    }
}

} // namespace

void TCustomMCM3ControlValves::HideOrShowPipe1()
{
    HideOrShowPipe(EnterDi1, DN1, PN1, DaP1, tP1, DiP1);
}

void TCustomMCM3ControlValves::HideOrShowPipe2()
{
    HideOrShowPipe(EnterDi, DN, PN, DaP, tp, DiP);
}

void TCustomMCM3ControlValves::SuggestPipe(TDataListSwitch* pipeDN, TDataListSwitch* pipePN,
                                           TDataListSwitch* valveDNList, TDataListSwitch* valvePNList,
                                           TCalcParameter* valveDN, TCalcParameter* valvePN,
                                           TCalcParameter* da, TCalcParameter* s, TCalcListSwitch* enterDi,
                                           TCalcSwitch* lineSize)
{
    auto* document = dynamic_cast<TCustomSCM3ControlValves*>(GetSuperCalcModule());
    // A phase of a two-phase calculation has no pipe class of its own: its pipe is the two-phase document's,
    // whose proposal it is handed, and its switches are tied to that document's, which a fallback here would
    // overwrite with a thin-walled pipe.
    if (IsAvail(valveDN->GetCalcValue()) && !GetIsLoading() && !IsPhaseMCM() && lineSize->GetChecked() &&
        CheckP1->GetChecked()) {
        pipeDN->SetReadOnly(false);
        pipePN->SetReadOnly(false);
        enterDi->SetSwitchStatus(0);
        int k = -1;
        if (document) {
            if (!Entered(valveDN) && !valveDNList->GetText().isEmpty())
                k = document->FirstDNIndex2(valveDNList->GetText(), valveDN->GetCalcValue());
            if (k == -1) {
                try {
                    k = document->FirstDNIndex3(valveDN->GetCalcValue());
                } catch (...) {
                    // A pipe class that cannot be searched by bore still has its sizes by outer diameter.
                    k = document->FirstDNIndex1(valveDN->GetCalcValue(), s->GetCalcValue());
                }
            }
        }
        if (k >= 0) {
            pipeDN->SetSwitchStatus(k);
        } else {
            // No size of the class fits: a pipe of the valve's bore with a thin wall.
            enterDi->SetSwitchStatus(1);
            da->SetReadOnly(false);
            s->SetReadOnly(false);
            s->SetValue(std::max(2.5L, 0.012L * valveDN->GetValue()));
            da->SetValue(valveDN->GetValue() + 2 * s->GetValue());
            da->SetReadOnly(true);
            s->SetReadOnly(true);
        }
        int j = -1;
        if (!Entered(valvePN) && !valvePNList->GetText().isEmpty())
            j = pipePN->IndexOfText(valvePNList->GetText());
        if (j != -1)
            pipePN->SetSwitchStatus(j);
        else if (document)
            pipePN->SetSwitchStatus(document->GetFirstPNIndex());
    }
    pipeDN->SetReadOnly(lineSize->GetChecked());
    pipePN->SetReadOnly(lineSize->GetChecked());
}

void TCustomMCM3ControlValves::SuggestPipe1()
{
    SuggestPipe(DN1, PN1, fListDN1Item, ListPN, fDNV1Item, PNV, DaP1, tP1, EnterDi1, LineSize);
}

void TCustomMCM3ControlValves::SuggestPipe2()
{
    SuggestPipe(DN, PN, ListDN, ListPN, DNV, PNV, DaP, tp, EnterDi, LineSize);
}
