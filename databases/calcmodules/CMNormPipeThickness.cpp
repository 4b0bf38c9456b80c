#include "databases/calcmodules/CMNormPipeThickness.h"

#include "calc/modules/ModuleCalculation.h"
#include "databases/calcmodules/MaterialTableAccess.h"
#include "foundation/numbers/MathUtil.h"
#include "foundation/tables/TableProcs.h"
#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/UiService.h"

#include <algorithm>
#include <vector>

MX_DEFINE_CREATABLE_CLASS(TCMNormPipeThickness, "TCMNormPipeThickness", TCalcModule)

const char* const cEnterDiTexts[3] = {"Rohrklasse, DN und PN", "Da und s", "Di"};

namespace {

constexpr int cStandardInches = 2;
// A wall the size search assumes when none is known, mm.
constexpr Extended cDefaultWall = 4.0L;
// The margins of the pressure check, bar: the class's pressure + 1 must reach the inlet pressure + 0.5.
constexpr Extended cPNMargin = 1.0L;
constexpr Extended cP1Margin = 0.5L;

TClientDataSet& PipeClasses()
{
    return MaterialTable("MATPipeClasses");
}
TClientDataSet& DNTable()
{
    return MaterialTable("MATDNTable");
}
TClientDataSet& PNTable()
{
    return MaterialTable("MATPNTable");
}
TClientDataSet& Thickness()
{
    return MaterialTable("MATPipeThickness");
}

bool LocateName(TClientDataSet& table, const char* field, const QString& name)
{
    return table.Locate(QString::fromLatin1(field), TFieldValue(name), loCaseInsensitive);
}

bool HasThickness(int pipeClassId, int dnId)
{
    return Thickness().Locate(QStringLiteral("PipeClassId;NominalDiameterId"),
                              {TFieldValue(pipeClassId), TFieldValue(dnId)});
}

bool HasThickness(int pipeClassId, int dnId, int pnId)
{
    return Thickness().Locate(QStringLiteral("PipeClassId;NominalDiameterId;PressureClassId"),
                              {TFieldValue(pipeClassId), TFieldValue(dnId), TFieldValue(pnId)});
}

// The switch's text, re-selected in its new list inside one bracket: found again, or left unselected.
void ReselectText(TCalcModule& module, TCustomCalcMultiSwitch& sw)
{
    const QString text = sw.GetText();
    TModuleUpdateGuard bracket(&module);
    sw.SetText(QString());
    sw.SetText(text);
}

} // namespace

TCMNormPipeThickness::TCMNormPipeThickness(TObject* owner) : TCalcModule(owner)
{
    DN = NewItem<TDataListSwitch>();
    DN->SetSorted(false);
    PN = NewItem<TDataListSwitch>();
    PN->SetSorted(false);
    PipeClass = NewItem<TDataListSwitch>();
    PipeClass->SetSorted(true);
    EnterDi = NewItem<TCalcListSwitch>();
    for (const char* text : cEnterDiTexts) EnterDi->AddValue(QString::fromLatin1(text));
    CheckP1 = NewItem<TCalcSwitch>();
    CheckP1->SetChecked(true);
    P1 = NewItem<TInputParameter>(qPressureBar);
    DNV = NewItem<TInputParameter>(qNominalDiameter);
    DiP = NewItem<TInOutParameter>(qNominalDiameter);
    DiP->SetCanBeOverruled(false);
    DaP = NewItem<TModifyParameter>(qNominalDiameter);
    DaP->SetCanBeOverruled(false);
    DaP->SetCanBeModified(false);
    tP = NewItem<TModifyParameter>(qNominalDiameter);
    tP->SetCanBeOverruled(false);
    tP->SetCanBeModified(false);

    DeclareItem(QStringLiteral("EnterDi"), EnterDi);
    DeclareItem(QStringLiteral("PipeClass"), PipeClass);
    DeclareItem(QStringLiteral("DN"), DN);
    DeclareItem(QStringLiteral("PN"), PN);
    DeclareItem(QStringLiteral("CheckP1"), CheckP1);
    DeclareItem(QStringLiteral("DaP"), DaP);
    DeclareItem(QStringLiteral("tP"), tP);
    DeclareItem(QStringLiteral("DiP"), DiP);
    DeclareItem(QStringLiteral("P1"), P1);
    DeclareItem(QStringLiteral("DNV"), DNV);
    BuildParameterList();
    InitSwitches();
}

TCMNormPipeThickness::~TCMNormPipeThickness()
{
    // No calculation while the items go.
    SetActive(false);
}

void TCMNormPipeThickness::InitSwitches()
{
    try {
        PipeClass->ClearValues();
        DN->ClearValues();
        PN->ClearValues();
        PipeClass->SetSorted(true);
        DN->SetSorted(false);
        PN->SetSorted(false);
        TClientDataSet& pipeClasses = PipeClasses();
        PNTable().SetIndexFieldNames(QStringLiteral("STANDARDID;PNVALUE"));
        DNTable().SetIndexFieldNames(QStringLiteral("STANDARDID;DNVALUE"));
        for (pipeClasses.First(); !pipeClasses.Eof(); pipeClasses.Next())
            PipeClass->AddValue(FieldText(pipeClasses, "PipeClassName"));
    } catch (...) {
        DN->RemoveAllValues();
        PN->RemoveAllValues();
        KelMessageDlg(Translate("Die Rohrleitungsdatenbank wurde nicht geladen."), mtWarning, MsgButtons({mbOK}),
                      0);
        throw;
    }
    DN->RemoveAllValues();
    PN->RemoveAllValues();
}

void TCMNormPipeThickness::Calculate()
{
    if (!GetActive()) return;
    CalculateBetweenHooks(*this, [this] {
        Run();
    });
}

void TCMNormPipeThickness::Run()
{
    const int way = EnterDi->GetSwitchStatus();
    if (way == 0) {
        if (PipeClass->GetValueCount() == 0) InitSwitches();
        bool daFound = false;
        bool tFound = false;
        if (PipeClass->GetSwitchStatus() >= 0 && LocatePipeClass()) {
            PipeClass->IsLookedUpAgain();
            if (LocateDN()) {
                DaP->AssignValue(GetDBExtValue(DNTable().FieldByName(QStringLiteral("DNValue"))));
                daFound = true;
                if (LocatePN()) {
                    tP->AssignValue(GetDBExtValue(Thickness().FieldByName(QStringLiteral("s"))));
                    tFound = true;
                }
            }
        } else {
            PipeClass->IsNotLongerCalculated();
        }
        if (!daFound) {
            DaP->AssignValue(NA);
            DN->IsNotLongerCalculated();
        }
        if (!tFound) {
            tP->AssignValue(NA);
            PN->IsNotLongerCalculated();
        }
        if ((!daFound && !IsAvail(DaP->GetCalcValue())) || (!tFound && !IsAvail(tP->GetCalcValue())))
            CheckParameters({PipeClass, PN, DN});
    }
    if (way == 0 || way == 1) {
        if (way == 1) {
            DaP->IsNotLongerLookedUp();
            tP->IsNotLongerLookedUp();
        }
        if (AreAvail(DaP->GetCalcValue(), tP->GetCalcValue()))
            DiP->AssignValue(DaP->GetValue() - 2 * tP->GetValue());
        else
            DiP->AssignValue(NA);
        if (way == 0)
            CheckParameters({DN, PN, tP});
        else
            CheckParameters({DiP, DaP, tP});
        // A wall of half the outer diameter leaves no bore: this explains the error already raised.
        if (GetErrorCount() > 0 && tP->GetValueState() == vsNormal && DaP->GetValueState() == vsNormal &&
            tP->GetValue() >= DaP->GetValue() / 2) {
            CreateMessage(108, {tP, DaP});
            CreateMessage(108, {DaP, tP});
        }
    } else if (way == 2) {
        DaP->IsNotLongerCalculated(false);
        tP->IsNotLongerCalculated(false);
        DiP->IsNotLongerCalculated();
        CheckParameters({DiP});
    }
    TCalcModule::Calculate();
    if (EnterDi->GetDetailLevel() == dlLow) {
        switch (way) {
        case 0:
            ShowIfMinus({PipeClass, DN, PN});
            HideIfMinus({DaP, tP, DiP});
            break;
        case 1:
            HideIfMinus({PipeClass, DN, PN, DiP});
            ShowIfMinus({DaP, tP});
            break;
        case 2:
            HideIfMinus({PipeClass, DN, PN, DaP, tP});
            ShowIfMinus({DiP});
            break;
        default:
            break;
        }
    }
}

bool TCMNormPipeThickness::LocatePipeClass()
{
    return LocateName(PipeClasses(), "PipeClassName", PipeClass->GetText());
}

bool TCMNormPipeThickness::LocateDN()
{
    // Within the current pipe class's standard: a size name two standards share is that standard's size.
    const int standard = FieldInt(PipeClasses(), "StandardId");
    const bool found = DNTable().Locate(QStringLiteral("StandardId;DNName"),
                                        {TFieldValue(standard), TFieldValue(DN->GetText())}, loCaseInsensitive);
    if (found) DN->IsLookedUpAgain();
    return found;
}

void TCMNormPipeThickness::FilterPN(bool /*checkP1*/)
{
    FilterOnId(PNTable(), "StandardId", FieldInt(PipeClasses(), "StandardId"));
}

bool TCMNormPipeThickness::GetHasPNValues() const
{
    return FieldInt(PNTable(), "StandardID") != cStandardInches;
}

bool TCMNormPipeThickness::LocatePN()
{
    FilterPN(CheckP1->GetChecked());
    TClientDataSet& pn = PNTable();
    if (!LocateName(pn, "PNName", PN->GetText())) return false;
    if (!HasThickness(FieldInt(PipeClasses(), "PipeClassId"), FieldInt(DNTable(), "NominalDiameterId"),
                      FieldInt(pn, "PressureClassId")))
        return false;
    PN->IsLookedUpAgain();
    const TField* pnValue = pn.FieldByName(QStringLiteral("PNValue"));
    const Extended p1 = P1->GetCalcValue();
    if (CheckP1->GetChecked() && IsAvail(p1) && GetHasPNValues() && !pnValue->IsNull() &&
        GetDBExtValue(pnValue) + cPNMargin < p1 + cP1Margin)
        CreateMessage(121, {PN, P1});
    return true;
}

void TCMNormPipeThickness::FillDNValueList()
{
    TClientDataSet& dn = DNTable();
    TClientDataSet& thickness = Thickness();
    const int pipeClassId = FieldInt(PipeClasses(), "PipeClassId");
    TFilterScope byClass(thickness,
                         FilterCondition(QStringLiteral("PipeClassId"), TFilterOp::Equal, TFieldValue(pipeClassId)));
    TFilterScope byStandard(dn, FilterCondition(QStringLiteral("StandardId"), TFilterOp::Equal,
                                                TFieldValue(FieldInt(PipeClasses(), "StandardId"))));
    // The diameters the class has a wall thickness for, read in one pass: a search per diameter read the
    // class's thicknesses again for each.
    std::vector<int> withThickness;
    for (thickness.First(); !thickness.Eof(); thickness.Next())
        if (FieldInt(thickness, "PipeClassId") == pipeClassId) {
            if (const int id = FieldInt(thickness, "NominalDiameterId"); id != -1) withThickness.push_back(id);
        }
    std::sort(withThickness.begin(), withThickness.end());
    FDNList.clear();
    FFirstDNIndex = -1;
    const Extended dnv = DNV->GetCalcValue();
    for (dn.First(); !dn.Eof(); dn.Next()) {
        const int id = FieldInt(dn, "NominalDiameterId");
        if (id == -1 || !std::binary_search(withThickness.begin(), withThickness.end(), id)) continue;
        FDNList.append(FieldText(dn, "DNName"));
        if (FFirstDNIndex == -1 && IsAvail(dnv) &&
            dnv <= GetDBExtValue(dn.FieldByName(QStringLiteral("DiValue"))))
            FFirstDNIndex = int(FDNList.size()) - 1;
    }
    if (FFirstDNIndex == -1) FFirstDNIndex = IsAvail(dnv) ? int(FDNList.size()) - 1 : 0;
}

void TCMNormPipeThickness::FillPNValueList()
{
    TClientDataSet& pn = PNTable();
    const int pipeClassId = FieldInt(PipeClasses(), "PipeClassId");
    const int dnId = FieldInt(DNTable(), "NominalDiameterId");
    TFilterScope byPipe(Thickness(),
                        FilterCondition(QStringLiteral("PipeClassId"), TFilterOp::Equal, TFieldValue(pipeClassId)) +
                            QStringLiteral(" and ") +
                            FilterCondition(QStringLiteral("NominalDiameterId"), TFilterOp::Equal,
                                            TFieldValue(dnId)));
    FilterPN(CheckP1->GetChecked());
    FPNList.clear();
    FFirstPNIndex = -1;
    const Extended p1 = P1->GetCalcValue();
    for (pn.First(); !pn.Eof(); pn.Next()) {
        if (!HasThickness(pipeClassId, dnId, FieldInt(pn, "PressureClassId"))) continue;
        try {
            FPNList.append(FieldText(pn, "PNName"));
            const TField* value = pn.FieldByName(QStringLiteral("PNValue"));
            if (FFirstPNIndex == -1 && IsAvail(p1) && GetHasPNValues() && !value->IsNull() &&
                GetDBExtValue(value) + cPNMargin >= p1)
                FFirstPNIndex = int(FPNList.size()) - 1;
        } catch (const std::exception&) {
            // A record that cannot be read is left out; the next one may serve.
        }
    }
    if (FFirstPNIndex == -1) FFirstPNIndex = IsAvail(p1) && GetHasPNValues() ? int(FPNList.size()) - 1 : 0;
}

void TCMNormPipeThickness::CalcEvent(tCalcEvent event, TCalcItem* item)
{
    if (event == ceValueFieldChange && item) {
        if (item == PipeClass && PipeClass->GetText() != FLastPipeClass) {
            FLastPipeClass = PipeClass->GetText();
            DN->RemoveAllValues();
            PN->RemoveAllValues();
            if (LocatePipeClass()) {
                const int standard = FieldInt(PipeClasses(), "StandardId");
                if (standard == 1 || standard == cStandardInches)
                    for (TCalcParameter* p : {static_cast<TCalcParameter*>(DaP), static_cast<TCalcParameter*>(DiP),
                                              static_cast<TCalcParameter*>(tP)})
                        p->SetCalcUnitNo(standard == 1 ? 0 : 1);
                FillDNValueList();
                for (const QString& name : FDNList) DN->AddValue(name);
                DN->RefreshControls();
                ReselectText(*this, *DN);
            } else {
                DN->SetSwitchStatus(-1);
            }
        }
        const bool pnInput = item == P1 || item == EnterDi || item == CheckP1;
        if (EnterDi->GetSwitchStatus() == 0 && (pnInput || (item == DN && DN->GetText() != FLastDN))) {
            FLastDN = DN->GetText();
            const QString lastPN = PN->GetText();
            PN->RemoveAllValues();
            if (LocatePipeClass() && LocateDN()) {
                FillPNValueList();
                for (const QString& name : FPNList) PN->AddValue(name);
                PN->RefreshControls();
                TModuleUpdateGuard bracket(this);
                const int kept = PN->IndexOfText(lastPN);
                if (kept >= 0) {
                    PN->SetSwitchStatus(kept);
                    PN->SetText(PN->GetValueOfIndex(kept));
                } else if (item == DN) {
                    const int middle = PN->GetValueCount() / 2;
                    PN->SetSwitchStatus(middle);
                    PN->SetText(PN->GetValueOfIndex(middle));
                } else {
                    PN->SetSwitchStatus(-1);
                    PN->SetText(QString());
                }
            } else {
                PN->SetSwitchStatus(-1);
            }
        }
    }
    TCalcModule::CalcEvent(event, item);
}

int TCMNormPipeThickness::SearchDN(const std::function<bool()>& hit)
{
    FFirstDNIndex = -1;
    if (!LocatePipeClass()) return -1;
    TClientDataSet& dn = DNTable();
    const int pipeClassId = FieldInt(PipeClasses(), "PipeClassId");
    TFilterScope byClass(Thickness(),
                         FilterCondition(QStringLiteral("PipeClassId"), TFilterOp::Equal, TFieldValue(pipeClassId)));
    TFilterScope byStandard(dn, FilterCondition(QStringLiteral("StandardId"), TFilterOp::Equal,
                                                TFieldValue(FieldInt(PipeClasses(), "StandardId"))));
    int position = -1;
    for (dn.First(); !dn.Eof(); dn.Next()) {
        if (!HasThickness(pipeClassId, FieldInt(dn, "NominalDiameterId"))) continue;
        ++position;
        if (hit()) {
            FFirstDNIndex = position;
            break;
        }
    }
    return FFirstDNIndex;
}

int TCMNormPipeThickness::FirstDNIndex1(Extended diameter, Extended thickness)
{
    if (!IsAvail(diameter)) return -1;
    const Extended wall = IsAvail(thickness) ? thickness : cDefaultWall;
    return SearchDN([this, wall] {
        const Extended dnv = DNV->GetCalcValue();
        return IsAvail(dnv) && GetDBExtValue(DNTable().FieldByName(QStringLiteral("DNValue"))) >= dnv + 2 * wall;
    });
}

int TCMNormPipeThickness::FirstDNIndex2(const QString& dnName, Extended diameter)
{
    if (!IsAvail(diameter)) return int(FDNList.size()) - 1;
    return SearchDN([&dnName] { return FieldText(DNTable(), "DNName").compare(dnName, Qt::CaseInsensitive) == 0; });
}

int TCMNormPipeThickness::FirstDNIndex3(Extended diameter)
{
    if (!IsAvail(diameter)) return -1;
    return SearchDN([this] {
        const Extended dnv = DNV->GetCalcValue();
        const Extended di = GetDBExtValue(DNTable().FieldByName(QStringLiteral("DiValue")));
        return IsAvail(dnv) && IsAvail(di) && (di >= dnv || Equal(di, dnv, 3));
    });
}
