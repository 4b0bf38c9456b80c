// Reading a control-valve document: what earlier program versions stored differently is brought up to date,
// the main module's hooks around opening and saving, and the offer of AGA8 for a natural gas.

#include "calc/items/CalcMultiSwitch.h"
#include "calc/items/DataSwitch.h"
#include "controlvalve/MCM3ControlValves.h"
#include "controlvalve/SCM3ControlValves.h"
#include "databases/valves/ValveDescription.h"
#include "fluids/SubstanceServices.h"
#include "foundation/decl/BasicDecl.h"
#include "foundation/stream/UMxFile.h"
#include "foundation/text/BasicProc.h"
#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/UiService.h"
#include "physics/CMMixedDensity.h"
#include "physics/ControlValve.h"

#include <cstdlib>

namespace {

bool IsGlobeValve(int valveType)
{
    return valveType == 0 || valveType == 7 || valveType == 8 || valveType == 9;
}

bool HasValue(const TCalcParameter* p)
{
    return p->GetValue() != NA;
}

constexpr int cMultiholePlug = 4;
constexpr int cCharacteristicModified = 2;
constexpr int cCharacteristicMeasured = 4;
constexpr int cCalculatedPhaseGas = 3;

const QString& KeptItemsTag()
{
    static const QString name = QStringLiteral("UnpublishedItems");
    return name;
}

// A read starts the injection temperature afresh from the outlet temperature the file holds: empty with an empty
// one, otherwise a copy of one above 0, the user's when that is the user's; a copy of a calculated one follows it.
bool StartedOnRead(const TCalcParameter& t2, const TCalcParameter& t2wi)
{
    if (t2wi.GetInputState() != isUser) return true;
    if (!HasValue(&t2wi)) return !HasValue(&t2);
    return t2.GetInputState() == isUser && t2.GetValue() > 0 && t2wi.GetValue() == t2.GetValue();
}

} // namespace

// ---- the document

void TCustomSCM3ControlValves::DoBeforeRead()
{
    TCustomSCM3SubstancesMaterialPipe3Flow::DoBeforeRead();
    fMCMControlValves1->LineSize->SetChecked(false);
}

void TCustomSCM3ControlValves::Loaded()
{
    TCustomMCM3ControlValves& m = *fMCMControlValves1;
    const QString version = GetDEVAVUVersion();
    const bool v50 = version == QLatin1String("5.0");
    const bool v55 = version == QLatin1String("5.5");
    // 1: the valve's inlet size was stored apart from its outlet size.
    if (version == QLatin1String("7.0") && HasValue(m.DNV1) && m.DNV1->GetValue() != m.DNV->GetValue())
        m.LineValveSize->SetChecked(false);
    // 2: a humid gas's entered humidity of points 2 and 3 was the user's own.
    if (v50 || v55 || version == QLatin1String("6.0")) {
        const int phase = m.Phase->GetSwitchStatus();
        const int medium = m.GasMedium->GetSwitchStatus();
        if ((phase == phGas || phase == phGasOp) && (medium == 1 || medium == 3)) {
            const std::pair<TCalcSwitch*, TCalcParameter*> points[] = {{m.Use2ndOp, m.PhiRelAp2},
                                                                       {m.Use3rdOp, m.PhiRelAp3}};
            for (const auto& [use, phi] : points)
                if (use->GetChecked() && phi->GetInputState() == isUser && HasValue(phi)) phi->SetOverruled(true);
        }
    }
    // 3: the valve size was chosen by its suggested entry; a flashing enthalpy was not marked.
    if (v50 || v55) {
        if (m.DNV->GetOverruled() || m.DNV->GetModified())
            m.ListDN->SetSwitchStatus(-1);
        else
            m.ListDN->SetSwitchStatus(m.ListDN->IndexOfText(m.SuggestedDN->GetText()));
        if (m.FlowState->GetSwitchStatus() == fsFlashing && m.FluidName->GetInputState() != isUser &&
            m.H1->GetInputState() != isUser && m.H1->GetCalcValue() == NA) {
            m.H1->SetOverruled(true);
            m.H1->SetOverruled(false);
        }
    }
    // 4 to 6: every document.
    if (!m.xFGCanBeCalculated())
        for (TCalcParameter* x : {m.xFG, m.xFGAp2, m.xFGAp3})
            if (HasValue(x)) x->SetOverruled(true);
    if (fCMMixedDensity[4]) fCMMixedDensity[4]->Rho->SetOverruled(false);
    if (IsGlobeValve(m.ValveType->GetSwitchStatus()) && m.LowNoiseDesign->GetSwitchStatus() == lnPerforatedPlug)
        m.GlobeType->SetSwitchStatus(cMultiholePlug);
    // 7
    TCustomSCM3SubstancesMaterialPipe3Flow::Loaded();
    // 8, 9
    if (m.ValveFromDatabase->GetChecked() && m.AllValves->GetInputState() == isUser)
        m.ValveFromVa4Database->SetChecked(true);
    if (m.WhatToCalculate->GetSwitchStatus() == ccP1) DoP1Calculation();
    DropMessagesOfIdleAdditionalCalculations();
}

void TCustomSCM3ControlValves::DoIfVersionDiffers(std::int32_t stored, std::int32_t current, const QString& fileName)
{
    TCustomSCM3SubstancesMaterialPipe3Flow::DoIfVersionDiffers(stored, current, fileName);
    const int magnitude = std::abs(stored);
    TCalcSwitch* lineSize = fMCMControlValves1->LineSize;
    // The pipes are suggested once more, by the main module's reaction to the switch.
    if (magnitude >= 3 && magnitude <= 5 && lineSize->GetChecked()) {
        lineSize->SetChecked(false);
        lineSize->SetChecked(true);
    }
}

void TCustomSCM3ControlValves::SaveToTag(TMxFile& file, TLumBinaryTag* calculationTag)
{
    TCustomSCM3SubstancesMaterialPipe3Flow::SaveToTag(file, calculationTag);
    if (!calculationTag) return;
    // A save into the file object of an earlier one finds that one's tag.
    if (TLumBinaryTag* old = file.FindFirstTag(calculationTag, KeptItemsTag(), nullptr, false, true))
        calculationTag->FreeItem(old);
    TCustomMCM3ControlValves& m = *fMCMControlValves1;
    TLumBinaryTag* kept = nullptr;
    const std::pair<TCalcParameter*, TCalcParameter*> outlets[] = {{m.t2Ap2, m.t2wiAp2}, {m.t2Ap3, m.t2wiAp3}};
    for (const auto& [t2, t2wi] : outlets) {
        if (StartedOnRead(*t2, *t2wi)) continue;
        if (!kept) kept = file.AddTag(calculationTag, KeptItemsTag(), nullptr, false, false);
        t2wi->SaveToTag(file, file.AddTag(kept, t2wi->GetName(), nullptr, false, false));
    }
}

void TCustomSCM3ControlValves::LoadFromTag(TMxFile& file, TLumBinaryTag* calculationTag)
{
    TCustomSCM3SubstancesMaterialPipe3Flow::LoadFromTag(file, calculationTag);
    // The copies were started while the outlet temperatures were read, before their input states and the
    // converter were: a copy takes the state the outlet temperature's event gives it now.
    TCustomMCM3ControlValves& m = *fMCMControlValves1;
    for (const auto& [t2, t2wi] : {std::pair{m.t2Ap2, m.t2wiAp2}, std::pair{m.t2Ap3, m.t2wiAp3}})
        if (HasValue(t2) && t2wi->GetValue() == t2->GetValue()) t2wi->SetInputState(m.InjectionCopyState(*t2));
    TLumBinaryTag* kept =
        calculationTag ? file.FindFirstTag(calculationTag, KeptItemsTag(), nullptr, false, true) : nullptr;
    if (!kept) return;
    // After the outlet temperatures, which started them.
    for (TCalcParameter* t2wi : {m.t2wiAp2, m.t2wiAp3})
        if (TLumBinaryTag* tag = file.FindFirstTag(kept, t2wi->GetName(), nullptr, false, true)) {
            t2wi->SetInputState(isUser);
            t2wi->LoadFromTag(file, tag);
        }
}

void TCustomSCM3ControlValves::CheckAGA8insteadOfGERG()
{
    TCustomMCM3ControlValves& m = *fMCMControlValves1;
    if (m.SubstanceType->GetSwitchStatus() != stGERG || m.Concentration->GetInputState() != isDataBase) return;
    const auto* curves = dynamic_cast<const IPropertyCurves*>(&m.FluidName->GetPropertyDescription());
    const tAGAConcentration* gas = curves ? curves->AGAConcentration() : nullptr;
    if (!gas || !gas->GetIsAga8()) return;
    if (m.CalculatedPhase->GetSwitchStatus() != cCalculatedPhaseGas) return;
    if (m.Use2ndOp->GetChecked() && m.CalculatedPhaseAp2->GetSwitchStatus() != cCalculatedPhaseGas) return;
    if (m.Use3rdOp->GetChecked() && m.CalculatedPhaseAp3->GetSwitchStatus() != cCalculatedPhaseGas) return;

    TRememberedAnswer& store = RememberedAnswer(QStringLiteral("AGA8insteadOfGERG"));
    int answer = store.Answer;
    if (!store.DontShow) {
        const QString text =
            Translate("Sie koennen Erdgas alternativ zur Berechnungsmethode nach GERG auch nach AGA8 berechnen.") +
            QLatin1Char('\r') +
            Translate("Diese Berechnungsmethode ist erheblich schneller, deckt aber nur die gasfoermige Phase ab.") +
            QStringLiteral("\r\r") + Translate("Moechten Sie in dieser Berechnung AGA8 statt GERG verwenden?");
        bool dontShow = false;
        answer = KelMessageDlg(text, mtConfirmation, MsgButtons({mbYes, mbNo}), 0, dontShow, QString(),
                               Translate("Diesen Dialog nicht mehr anzeigen"));
        store.DontShow = dontShow;
    }
    store.Answer = answer;
    store.AnswerCopy = answer;
    if (answer == mrYes) m.FluidName->SetText(Translate("*Naturgas (AGA8)"));
}

// ---- the main module

void TMCM3ControlValves::DoAfterOpen(const QString& fileName)
{
    const auto* doc = dynamic_cast<const TSuperCalcModule*>(GetSuperCalcModule());
    if (doc) {
        const QString version = doc->GetDEVAVUVersion();
        if ((version == QLatin1String("5.5") || version == QLatin1String("5.0")) && DNV->GetModified() &&
            ListDN->GetText().isEmpty())
            DNV->SetModified(false);
        // Builds up to 6.0.14, and 7.0.1, stored a measured database characteristic as modified.
        const QString build = doc->DEVAVUBuild();
        if (CompareVersions(build, QStringLiteral("6.0.15")) == vcOlder ||
            CompareVersions(build, QStringLiteral("7.0.1")) == vcEqual) {
            const auto* valve = dynamic_cast<const IValveDescription*>(&ValveType->GetValveDescription());
            if (ValveFromDatabase->GetChecked() && valve && valve->GetCurveValid(vmCharacteristic) &&
                CharacteristicType->GetSwitchStatus() == cCharacteristicModified)
                CharacteristicType->SetSwitchStatus(cCharacteristicMeasured);
        }
        if (doc->OldFileFormat())
            CalculateQMax(true);
        else
            CheckQMax();
    }
    TCustomMCM3ControlValves::DoAfterOpen(fileName);
}

void TMCM3ControlValves::DoBeforeSave(QString& fileName, bool& goOn)
{
    TCustomMCM3ControlValves::DoBeforeSave(fileName, goOn);
    if (goOn) CalculateQMax(false);
}

void TMCM3ControlValves::DoAfterSave(const QString& fileName)
{
    TCustomMCM3ControlValves::DoAfterSave(fileName);
    CheckQMax();
}
