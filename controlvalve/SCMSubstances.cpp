/*
 * Creates the items that describe a fluid, chooses which of them are on view for the selected
 * substance and phase, and passes the computing on to a substance compound module. The main
 * module's constructor makes the items and ends by building the parameter list; its Calculate
 * settles visibility before the inherited calculation runs. The document works on those same
 * items: Init declares them, runs the inherited Init and then ties some of them into radio groups,
 * so the main module has to exist by then. Storno in both classes runs the inherited reset first
 * and puts this layer's own states on top.
 */
#include "controlvalve/SCMSubstances.h"

#include "calc/modules/ModuleCalculation.h"
#include "databases/calcmodules/CompoundParts.h"

MX_DEFINE_CLASS(TCustomMCMSubstances, "TCustomMCMSubstances", TMainCalcModule)
MX_DEFINE_CLASS(TCustomSCMSubstances, "TCustomSCMSubstances", TSuperCalcModule)

namespace {

// Phase and substance kinds as the switches number them.
constexpr int cPhaseLiquid = 0;
// Counts from zero through the Phase texts in the constructor: 1 is "Dampffoermig", 2
// "Gasfoermig", 3 "Gasfoermig (Betriebsbedingungen)". Reordering those texts would change what
// this constant selects.
constexpr int cPhaseGas = 2;
constexpr int cSubstanceStandard = 2;
// Also a position, this time in the SubstanceType texts. Calculate treats this kind like the
// standard one as long as UseExtFluid is unchecked.
constexpr int cSubstanceExtended = 3;

// The numbering differs from that of Phase because of the blank first entry: "Fluessig" is 1 here
// and 0 there, "Gasfoermig" 3 here and 2 there. The cPhase constants therefore do not apply to
// switches filled from this list.
const std::initializer_list<const char*> cCalculatedPhaseTexts{
    " ", "Fluessig", "Dampffoermig", "Gasfoermig", "Gesaettigt", "Fest", "Ueberkritisch", "Zweiphasig"};

// Both settings belong together: the state marks the value as coming from the database, and the
// lock keeps it from being edited.
void SetLookedUpResult(TCalcListSwitch* Switch)
{
    Switch->SetInputState(isDataBase);
    Switch->SetCanBeModified(false);
}

} // namespace

TCalcListSwitch* TCustomMCMSubstances::PhaseResultSwitch(const char* name, const char* caption)
{
    TCalcListSwitch* s = ListSwitch(name, caption, "", cCalculatedPhaseTexts);
    SetLookedUpResult(s);
    return s;
}

TCalcListSwitch* TCustomMCMSubstances::ListSwitch(const char* name, const char* caption, const char* symbol,
                                                  std::initializer_list<const char*> values)
{
    auto* s = Item<TCalcListSwitch>(name, caption, symbol);
    // The order of the texts fixes the status numbers that Calculate, Init and Storno use, so a
    // new text belongs at the end of a list unless those numbers are changed too.
    for (const char* v : values) s->AddValue(QString::fromUtf8(v));
    return s;
}

// Each item is made and declared in one step by Item or ListSwitch, with further settings applied
// after that. Radio groups are not set up here; the document does that in Init.
TCustomMCMSubstances::TCustomMCMSubstances(TObject* owner)
    : TMainCalcModule(owner), fGraphicsDescription(std::make_unique<tGraphicsDescription>())
{
    Phase = ListSwitch("Phase", "Zustand", "",
                       {"Fluessig", "Dampffoermig", "Gasfoermig", "Gasfoermig (Betriebsbedingungen)",
                        "Zweiphasig (Fluessig/Dampf)", "Zweiphasig (Fluessig/Gas)", ""});
    // The empty caption means that Item makes no SetCaption call for this switch.
    SubstanceType =
        ListSwitch("SubstanceType", "", "",
                   {"*Wasser/Wasserdampf", "*Pulpe", "Standard", "Erweitert", "AGA8-92", "GERG-2004"});
    SetLookedUpResult(SubstanceType);
    DisplayPhase = PhaseResultSwitch("DisplayPhase", "Zustand");
    CalculatedPhase = PhaseResultSwitch("CalculatedPhase", "Berechneter Zustand");
    CalculatedPhase->SetIsUsed(true);
    SaturatedPhase =
        ListSwitch("SaturatedPhase", "Auf der Siedelinie", "", {"Fluessig", "Gas-/Dampffoermig"});
    // The two entries for standard conditions must stay in front of the two for operating
    // conditions, since Calculate tells the groups apart by a status below 2.
    GasMedium = ListSwitch("GasMedium", "Gas", "",
                           {"Gas, trocken (Normbedingungen)", "Gas, feucht (Normbedingungen)",
                            "Gas, trocken (Betriebsbedingungen)", "Gas, feucht (Betriebsbedingungen)"});
    PulpeType = ListSwitch("PulpeType", "Pulpe", "",
                           {"Gebleichter Zellstoff", "TMP(thermomechanisch)", "Altpapier/Recycled"});
    HumidityType = ListSwitch(
        "HumidityType", "Feuchte", "",
        {"Relativ", "Spezifisch", "Absolut (FN,feucht)", "Absolut (FN,trocken)", "Absolut (F,feucht)"});
    // Init binds RhoN, Ri and M to statuses 0, 1 and 2, matching these three texts.
    RhoNRiM = ListSwitch("RhoNRiM", "Eingabe", "RhoN,Ri,M", {"<rho>n", "R", "M"});
    RhoNRiM->SetDetailLevel(dlHigh);
    StandardConditions = ListSwitch("StandardConditions", "Normbedingungen", "",
                                    {"0 C, 1013 mbar", "60 F, 1013 mbar", "Benutzerdefiniert"});
    StandardConditions->SetDetailLevel(dlHigh);
    ViscosityType =
        ListSwitch("ViscosityType", "Auswahl Typ der Viskositaet", "", {"Dynamisch", "Kinematisch"});
    FluidName = Item<TFluidDataMultiSwitch>("FluidName", "Medium", "");
    ExtFluids = Item<TDataListSwitch>("ExtFluids", "Medium mit spez. Berechnungsmethode", "");
    Concentration = Item<TDataListSwitch>("Concentration", "Gaszusammensetzung", "");
    Description = Item<tCalcString>("Description", "Beschreibung", "");
    Manufacturer = Item<tCalcString>("Manufacturer", "Hersteller", "");
    Formula = Item<tCalcString>("Formula", "Formel", "");
    // These texts describe the chosen medium and are shown for information, so they are locked
    // against editing.
    for (tCalcString* s : {Description, Manufacturer, Formula}) {
        s->SetCanBeModified(false);
        s->SetDetailLevel(dlHigh);
    }
    ChangePhase = Item<TCalcSwitch>("ChangePhase", "Phase automatisch", "");
    UseExtFluid = Item<TCalcSwitch>("UseExtFluid", "Erweiterte Stoffdatenberechnung", "");
    MessageIfChangePhase = Item<TCalcSwitch>("MessageIfChangePhase", "Meldung bei Phasenwechsel", "");
    for (TCalcSwitch* s : {ChangePhase, UseExtFluid, MessageIfChangePhase}) s->SetDetailLevel(dlHigh);

    T1 = Item<TInputParameter>("T1", "Betriebstemperatur", "t1", qTemperature);
    P1 = Item<TInputParameter>("P1", "Betriebsdruck (absolut)", "p1", qPressureBar);
    TN0 = Item<TInputParameter>("TN0", "Normbezugstemperatur", "tN", qTemperature);
    PN0 = Item<TInputParameter>("PN0", "Normbezugsdruck (absolut)", "pN", qPressureBar);
    Tt = Item<TModifyParameter>("Tt", "Schmelztemperatur", "tm", qTemperature);
    Ts = Item<TModifyParameter>("Ts", "Siedetemperatur (1013 mbar)", "ts", qTemperature);
    Ts->SetIsUsed(true);
    Tc = Item<TModifyParameter>("Tc", "Kritische Temperatur", "tc", qTemperature);
    Pc = Item<TModifyParameter>("Pc", "Kritischer Druck", "pc", qPressureBar);
    Zc = Item<TModifyParameter>("Zc", "Kritischer Realgasfaktor", "Zc", qNoUnitPositive);
    Omega = Item<TModifyParameter>("Omega", "Azentrischer Faktor", "<omega>", qNoUnit);
    My = Item<TModifyParameter>("My", "Dipolmoment", "<my>", qDipoleMoment);
    RhoC = Item<TModifyParameter>("RhoC", "Kritische Dichte", "<rho>c", qDensity);
    Zn = Item<TModifyParameter>("Zn", "Realgasfaktor (Normbedingungen)", "Zn", qNoUnitPositive);
    PhiRel = Item<TOverruleParameter>("PhiRel", "Relative Feuchte", "<phi>", qPortion, 100000.0L, 0.0L);
    PhiRel->SetCanBeOverruled(false);
    XSpec = Item<TInputParameter>("XSpec", "Spezifische Feuchte", "x", qSpecHumidity);
    XPulp = Item<TInputParameter>("XPulp", "Zellstoffkonsistenz", "xP", qPortion, 16.0L, 0.0L);
    // The three absolute humidities share one caption and differ only in their symbols.
    // HumidityType lists the moist standard-condition variant (2) before the dry one (3), the
    // reverse of the order in which FnTr and FnF are made.
    FnTr = Item<TInputParameter>("FnTr", "Absolute Feuchte", "fn,tr", qAbsHumidity);
    FnF = Item<TInputParameter>("FnF", "Absolute Feuchte", "fn,f", qAbsHumidity);
    FF = Item<TInputParameter>("FF", "Absolute Feuchte", "ff", qAbsHumidity);
    XVol = Item<TOverruleParameter>("XVol", "Fluessigkeitsanteil", "x", qPortion);
    Kappa1 = Item<TOverruleParameter>("Kappa1", "Isentropenexponent (t1,p1)", "<kappa>", qNoUnitPositive);
    Ri = Item<TModifyParameter>("Ri", "Spezifische Gaskonstante", "R", qSpecificGasConstant);
    M = Item<TModifyParameter>("M", "Molare Masse", "M", qMolarMass);
    RhoN = Item<TModifyParameter>("RhoN", "Dichte (Normbedingungen, trockenes Gas)", "<rho>n", qDensity);
    Rho1 = Item<TOverruleParameter>("Rho1", "Betriebsdichte (t1,p1)", "<rho>", qDensity);
    V1 = Item<TOverruleParameter>("V1", "Spezifisches Volumen (t1,p1)", "<psi>", qSpecificVolume);
    Z1 = Item<TOverruleParameter>("Z1", "Realgasfaktor (t1,p1)", "Z1", qNoUnitPositive);
    Pv1 = Item<TOverruleParameter>("Pv1", "Siededruck (t1)", "pv1", qPressureBar);
    Pl1 = Item<TOverruleParameter>("Pl1", "Taudruck (t1)", "pl1", qPressureBar);
    Tv1 = Item<TOverruleParameter>("Tv1", "Siedetemperatur (p1)", "tv1", qTemperature);
    Tl1 = Item<TOverruleParameter>("Tl1", "Tautemperatur (p1)", "tl1", qTemperature);
    Eta1 = Item<TOverruleParameter>("Eta1", "Dynamische Viskositaet (t1,p1)", "<eta>1", qDynamicViscosity);
    Ny1 = Item<TOverruleParameter>("Ny1", "Kinematische Viskositaet (t1,p1)", "<ny>1", qKinematicViscosity);
    Cf = Item<TModifyParameter>("Cf", "Schallgeschwindigkeit", "cf1", qVelocity);
    Lambda1 = Item<TOverruleParameter>("Lambda1", "Waermeleitfaehigkeit", "<lambda>1", qHeatConductivity);
    H1 = Item<TOverruleParameter>("H1", "Spezifische Enthalpie", "h1", qEnthalpy);
    Dhv = Item<TOverruleParameter>("Dhv", "Verdampfungsenthalpie", "<Delta>h", qEnthalpy);
    S1 = Item<TOverruleParameter>("S1", "Spezifische Entropie", "s1", qEntropy);
    Cp1 = Item<TOverruleParameter>("Cp1", "Spezifische isobare Waermekapazitaet", "cp1", qHeatCapacity);
    Cv1 = Item<TOverruleParameter>("Cv1", "Spezifische isochore Waermekapazitaet", "cv1", qHeatCapacity);
    PvW1 = Item<TOutputParameter>("PvW1", "Siededruck des Wasseranteils", "pv,w", qPressureBar);
    xMv1 = Item<TOutputParameter>("xMv1", "Massendampfgehalt", "x1", qPortion);
    // The list type is spelled out because the items have different classes, from which a plain
    // braced list could not deduce a common element type.
    for (TCalcItem* i :
         TCalcItemList{TN0, PN0, Tt,  Ts,  Tc,  Pc,  Zc, Omega,   My, RhoC, Zn, Ri,  M,   RhoN,
                       V1,  Z1,  Pv1, Pl1, Tv1, Tl1, Cf, Lambda1, H1, Dhv,  S1, Cp1, Cv1, PvW1})
        i->SetDetailLevel(dlHigh);
    // Comes last, when the items above have been declared.
    BuildParameterList();
}

TCustomMCMSubstances::~TCustomMCMSubstances() = default;

void TCustomMCMSubstances::Storno()
{
    TMainCalcModule::Storno();
    // Set after the inherited reset so that these states stand whatever that reset leaves behind.
    for (TCalcListSwitch* s : {SubstanceType, DisplayPhase, CalculatedPhase}) s->SetInputState(isDataBase);
}

// Visibility is worked out from the current switch positions on each run, then the inherited
// calculation follows inside the same pair of hooks. Example: standard substance (2), gas (2) and
// GasMedium 0 brings up TN0, PN0, Zn and RhoN and hides Rho1; with GasMedium 2 the first three are
// hidden, while RhoN and Rho1 are shown.
void TCustomMCMSubstances::Calculate()
{
    CalculateBetweenHooks(*this, [this] {
        const int S = SubstanceType->GetSwitchStatus();
        const int P = Phase->GetSwitchStatus();
        // An extended substance with UseExtFluid checked takes the other branch, together with
        // water, pulp, AGA8-92 and GERG-2004.
        const bool caseA = S == cSubstanceStandard || (S == cSubstanceExtended && !UseExtFluid->GetChecked());
        if (caseA) {
            if (P == cPhaseLiquid)
                ShowIfMinus({Pv1, Pl1});
            else {
                ShowIfMinus({Kappa1});
                HideIfMinus({Pv1, Pl1});
                // The range from 1 to 2 is checked only in this branch and only when the phase is
                // not liquid.
                CheckWarningBounds({Kappa1}, 1.0L, 2.0L);
            }
            // Gas given at standard conditions is described by its standard density, gas constant
            // or molar mass, so the operating density gives way to them.
            if (P == cPhaseGas && GasMedium->GetSwitchStatus() < 2) {
                ShowIfMinus({RhoNRiM, StandardConditions, TN0, PN0, Z1, Zn, M, Ri, RhoN});
                HideIfMinus({Rho1});
            } else {
                HideIfMinus({StandardConditions, TN0, PN0, Z1, Zn});
                // A liquid has no use for the gas constants, whereas vapour, two-phase states and
                // gas at operating conditions keep them beside the operating density.
                if (P == cPhaseLiquid)
                    HideIfMinus({RhoNRiM, M, Ri, RhoN});
                else
                    ShowIfMinus({RhoNRiM, M, Ri, RhoN});
                ShowIfMinus({Rho1});
            }
        } else {
            ShowIfMinus({Rho1});
            if (P == cPhaseLiquid)
                ShowIfMinus({Pv1, Pl1});
            else {
                ShowIfMinus({Kappa1});
                HideIfMinus({Pv1, Pl1});
            }
        }
        // The qualified call reaches the inherited version; an unqualified one would enter this
        // override again.
        TMainCalcModule::Calculate();
    });
}

// ---- the document

TCustomSCMSubstances::TCustomSCMSubstances(TObject* owner)
    : TSuperCalcModule(owner), FCalcMessageContainer1(std::make_unique<TCalcMessageContainer>())
{
    // AddPart takes over ownership, and the member keeps a plain pointer for later calls.
    FCCMSubstances1 = AddPart(std::make_unique<TCCMSubstances>(this));
    NickName(QStringLiteral("FCCMSubstances1"), *FCCMSubstances1, *this);
}

TCustomSCMSubstances::~TCustomSCMSubstances() = default;

TCustomMCMSubstances* TCustomSCMSubstances::GetMainCalcModuleSubstances() const
{
    // Yields null if there is no main module or it is of another class; Init and Storno test for
    // that.
    return dynamic_cast<TCustomMCMSubstances*>(GetMainCalcModule());
}

void TCustomSCMSubstances::DeclareDocumentItems()
{
    // Used without a null test, so the caller has to make sure of the main module first, as Init
    // does.
    TCustomMCMSubstances* m = GetMainCalcModuleSubstances();
#define CV_DECLARE_SUBSTANCES(DocName, Member, Type) DeclareItem(QStringLiteral(#DocName), m->Member);
    CV_SUBSTANCES_PROPERTIES(CV_DECLARE_SUBSTANCES)
#undef CV_DECLARE_SUBSTANCES
}

void TCustomSCMSubstances::Init()
{
    TCustomMCMSubstances* m = GetMainCalcModuleSubstances();
    // Has to precede the inherited Init, which needs the declared items.
    if (m) DeclareDocumentItems();
    TSuperCalcModule::Init();
    FCalcMessageContainer1->SetHiddenMessages({});
    // Without a fitting main module the inherited Init and the message setup have still run; only
    // the wiring of the items is left out.
    if (!m) return;
    FCCMSubstances1->SetCalcSource(CalcSourceCustomMCM1());
    // The numbers are statuses of RhoNRiM, not a running count: Ri goes with "R" (1), M with "M"
    // (2) and RhoN with "<rho>n" (0).
    m->RhoNRiM->AddRadioItem(m->Ri, 1);
    m->RhoNRiM->AddRadioItem(m->M, 2);
    m->RhoNRiM->AddRadioItem(m->RhoN, 0);
    m->ViscosityType->AddRadioItem(m->Eta1, 0);
    m->ViscosityType->AddRadioItem(m->Ny1, 1);
    // Sets the starting view only. Calculate later passes some of the same items, such as TN0 and
    // Z1, to ShowIfMinus when the phase calls for them.
    TCalcModule::HideIfMinus({m->RhoNRiM,     m->StandardConditions,
                              m->TN0,         m->PN0,
                              m->Description, m->Manufacturer,
                              m->Formula,     m->ChangePhase,
                              m->UseExtFluid, m->MessageIfChangePhase,
                              m->Tt,          m->Ts,
                              m->Tc,          m->Pc,
                              m->Zc,          m->Omega,
                              m->My,          m->RhoC,
                              m->Zn,          m->Ri,
                              m->M,           m->RhoN,
                              m->V1,          m->Z1,
                              m->Tv1,         m->Tl1,
                              m->Cf,          m->PvW1,
                              m->xMv1});
}

void TCustomSCMSubstances::Storno()
{
    TSuperCalcModule::Storno();
    TCustomMCMSubstances* m = GetMainCalcModuleSubstances();
    if (!m) return;
    // With UseExtFluid checked, switching to an extended substance after a reset leads straight to
    // the second branch of Calculate.
    m->ChangePhase->SetChecked(true);
    m->UseExtFluid->SetChecked(true);
    m->SubstanceType->SetSwitchStatus(cSubstanceStandard);
    m->RhoNRiM->SetSwitchStatus(0);
    m->StandardConditions->SetSwitchStatus(0);
    m->PulpeType->SetSwitchStatus(0);
    // A compressibility factor of 1 is that of an ideal gas.
    m->Zn->SetValue(1.0L);
    m->SaturatedPhase->SetSwitchStatus(1);
    m->Cf->SetInputState(isUser);
    // Runs at the end so that it sees the switch positions just set.
    FCCMSubstances1->CMSubstances().CheckPhaseVisibleIndexes();
}

void TCustomSCMSubstances::DoAfterNewConnection()
{
    // The inherited step comes first, then the compound module gets the same notice.
    TSuperCalcModule::DoAfterNewConnection();
    FCCMSubstances1->CMSubstances().DoAfterNewConnection();
}

void TCustomSCMSubstances::CalculateT2(Extended& T2, Extended& X2, Extended P2, Extended H1,
                                       TECVFlowState FlowState, bool KeepT2)
{
    // T2 and X2 are references, so the compound module writes its results directly into the
    // caller's variables.
    FCCMSubstances1->CMSubstances().CalculateT2(T2, X2, P2, H1, FlowState, KeepT2);
}
