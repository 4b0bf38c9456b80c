/*
 * Builds the pipe and material inputs of the control-valve calculation and keeps them consistent.
 * The main module creates the items, narrows the diameter inputs to the chosen way of entry, runs
 * the inherited calculation and then compares the operating temperature with the material's
 * limits. The document adds two compound parts, connects them to the main module in Init and sets
 * starting values, some of which Storno sets again on a reset. Which items the document declares,
 * and under which name, comes from the property table in the header.
 */
#include "controlvalve/SCMSubstancesMaterialPipe.h"

#include "calc/modules/ModuleCalculation.h"
#include "databases/calcmodules/CompoundParts.h"
#include "databases/material/DataModuleMaterial.h"
#include "foundation/numbers/MathUtil.h"
#include "foundation/ui/KelDictionary.h"

MX_DEFINE_CLASS(TCustomMCMSubstancesMaterialPipe, "TCustomMCMSubstancesMaterialPipe", TCustomMCMSubstances)
MX_DEFINE_CLASS(TCustomSCMSubstancesMaterialPipe, "TCustomSCMSubstancesMaterialPipe", TCustomSCMSubstances)

namespace {

constexpr int cMsgOutsideServiceTemperature = 1702;
// Position of "Di" in the list EnterDi is built with. Init uses the same numbering as plain 0, 1
// and 2, so reordering that list means changing both places.
constexpr int cEnterDiInside = 2;
// Units of qNominalDiameter.
constexpr int cUnitMillimetre = 0;
constexpr int cUnitInch = 1;

} // namespace

TCustomMCMSubstancesMaterialPipe::TCustomMCMSubstancesMaterialPipe(TObject* owner)
    : TCustomMCMSubstances(owner)
{
    NormInput = ListSwitch("NormInput", "Berechnungsgrundlage", "", {"EN 13480", "VDI/VDE 2040-2", ""});
    Material = Item<TDataMultiSwitch>("Material", "Werkstoffnummer", "");
    ExpansionClass = Item<TDataMultiSwitch>("ExpansionClass", "Werkstoffgruppe", "");
    MaterialClass = Item<TDataMultiSwitch>("MaterialClass", "Werkstoff", "");
    Condition = Item<TDataListSwitch>("Condition", "Beschaffenheit", "");
    EN13480No = Item<TMatDataMultiSwitch>("EN13480No", "Werkstoffnummer", "");
    EN13480Name = Item<TDataMultiSwitch>("EN13480Name", "Werkstoffkurzname", "");
    hz = Item<TInputParameter>("hz", "Zeit fuer Zeitstandfestigkeit", "T", qTimeH);
    Alin = Item<TModifyParameter>("Alin", "", "", qNoUnit);
    Blin = Item<TModifyParameter>("Blin", "", "", qNoUnit);
    K = Item<TModifyParameter>("K", "Rohrrauhigkeit", "k", qLengthMM);
    SChar = Item<TModifyParameter>("SChar", "Festigkeitskennwert", "K", qModulusOfElasticity);
    Rp02 = Item<TModifyParameter>("Rp02", "Mindestwert der Dehngrenze", "Rp0.2", qModulusOfElasticity);
    Rp10 = Item<TModifyParameter>("Rp10", "Mindestwert der Dehngrenze", "Rp1.0", qModulusOfElasticity);
    SrTt = Item<TModifyParameter>("SrTt", "Zeitstandfestigkeit", "SRTt", qModulusOfElasticity);
    RM = Item<TModifyParameter>("RM", "Mindestzugfestigkeit", "Rm", qModulusOfElasticity);
    Rp02_20 = Item<TModifyParameter>("Rp02_20", "Mindestwert der Dehngrenze (20°C)", "Rp0.2,20",
                                     qModulusOfElasticity);
    Rp10_20 = Item<TModifyParameter>("Rp10_20", "Mindestwert der Dehngrenze (20°C)", "Rp1.0,20",
                                     qModulusOfElasticity);
    Rm_20 = Item<TModifyParameter>("Rm_20", "Zugfestigkeit (20°C)", "Rm,20", qModulusOfElasticity);
    SrTt_20 =
        Item<TModifyParameter>("SrTt_20", "Zeitstandfestigkeit (20°C)", "SRTt,20", qModulusOfElasticity);
    EM = Item<TModifyParameter>("EM", "Elastizitaetsmodul der Rohrleitung", "EM", qModulusOfElasticity);
    Alpha = Item<TModifyParameter>("Alpha", "Linearer Ausdehnungskoeffizient", "<alpha>lin",
                                   qExpansionCoefficient);
    LambdaM = Item<TModifyParameter>("LambdaM", "Waermeleitfaehigkeit", "<lambda>M", qHeatConductivity);
    CPM = Item<TModifyParameter>("CPM", "Spezifische Waermekapazitaet", "cpM", qHeatCapacity);
    RhoM = Item<TModifyParameter>("RhoM", "Dichte der Rohrleitung", "<rho>R", qDensity);
    CM = Item<TModifyParameter>("CM", "Schallgeschwindigkeit im Rohrmaterial", "cR", qVelocity);
    A = Item<TModifyParameter>("A", "Bruchdehnung", "A", qPortion);
    tMatMax = Item<TModifyParameter>("tMatMax", "Maximale Einsatztemperatur", "t,max", qTemperature);
    tMatMin = Item<TModifyParameter>("tMatMin", "Minimale Einsatztemperatur", "t,min", qTemperature);
    EnterDi = ListSwitch("EnterDi", "Eingabe", "DN,PN,Da,s,Di", {"Rohrklasse, DN und PN", "Da und s", "Di"});
    PipeClass = Item<TDataListSwitch>("PipeClass", "Rohrklasse", "");
    DN = Item<TDataListSwitch>("DN", "", "DN");
    PN = Item<TDataListSwitch>("PN", "Nenndruck", "PN");
    CheckP1 = Item<TCalcSwitch>("CheckP1", "", "");
    // DaP, tp, DiP and DNV share qNominalDiameter, which lets CalcEvent switch all four with one
    // unit number. K is in qLengthMM and takes no part in that switch.
    DaP = Item<TModifyParameter>("DaP", "Rohraussendurchmesser", "Da", qNominalDiameter);
    tp = Item<TModifyParameter>("tp", "Rohrwandstaerke", "s_Rohr", qNominalDiameter);
    DiP = Item<TInputParameter>("DiP", "Rohrinnendurchmesser (20 C)", "Di", qNominalDiameter);
    DNV = Item<TModifyParameter>("DNV", "", "", qNominalDiameter);
    for (TCalcItem* i : TCalcItemList{DaP, tp, DiP}) i->SetDetailLevel(dlHigh);
    BuildParameterList();
}

void TCustomMCMSubstancesMaterialPipe::Calculate()
{
    CalculateBetweenHooks(*this, [this] {
        // Acts for status 2 at detail level dlLow: the items of the other two ways of entry go and
        // DiP comes. With status 0 or 1 nothing is shown or hidden here.
        if (EnterDi->GetDetailLevel() == dlLow && EnterDi->GetSwitchStatus() == cEnterDiInside) {
            HideIfMinus({PipeClass, DN, PN, DaP, tp});
            ShowIfMinus({DiP});
        }
        TCustomMCMSubstances::Calculate();
        // Runs after the inherited calculation, so it judges the temperature and limits as that
        // calculation leaves them.
        CheckServiceTemperature();
    });
}

// Tests the two limits independently, so a material with just one known limit is still checked
// against it. A missing temperature or limit skips the comparison. The limits themselves are
// allowed: with a minimum of -10, a temperature of -10 gives no message and -11 gives two.
void TCustomMCMSubstancesMaterialPipe::CheckServiceTemperature()
{
    const Extended t1 = T1->GetValue();
    const Extended tMin = tMatMin->GetValue();
    const Extended tMax = tMatMax->GetValue();
    if (IsAvail(t1) && IsAvail(tMin) && t1 < tMin) {
        // One message for the limit and one for the temperature, so that both inputs are marked.
        // Behind the first item the order is lower value, then higher value, here T1 before
        // tMatMin and below tMatMax before T1.
        CreateMessage(cMsgOutsideServiceTemperature, {tMatMin, T1, tMatMin});
        CreateMessage(cMsgOutsideServiceTemperature, {T1, T1, tMatMin});
    }
    if (IsAvail(tMax) && IsAvail(t1) && tMax < t1) {
        CreateMessage(cMsgOutsideServiceTemperature, {T1, tMatMax, T1});
        CreateMessage(cMsgOutsideServiceTemperature, {tMatMax, tMatMax, T1});
    }
}

// The base class sees every event first. After that, just a changed value of PipeClass matters,
// because the pipe class decides the unit of the diameters and the wall.
void TCustomMCMSubstancesMaterialPipe::CalcEvent(tCalcEvent event, TCalcItem* item)
{
    TCustomMCMSubstances::CalcEvent(event, item);
    if (event != ceValueFieldChange || !item || item != PipeClass) return;
    // The whole text has to match, in upper or lower case: "ansi" gives inches, while "DIN" or a
    // longer text containing ANSI gives millimetres.
    const bool ansi = PipeClass->GetText().compare(QStringLiteral("ANSI"), Qt::CaseInsensitive) == 0;
    // The casts give the braced list one element type; DiP is a TInputParameter and the others are
    // TModifyParameter, so the type could not be deduced without them.
    for (TCalcParameter* p : {static_cast<TCalcParameter*>(DaP), static_cast<TCalcParameter*>(DiP),
                              static_cast<TCalcParameter*>(DNV), static_cast<TCalcParameter*>(tp)})
        p->SetCalcUnitNo(ansi ? cUnitInch : cUnitMillimetre);
}

// ---- the document

TCustomSCMSubstancesMaterialPipe::TCustomSCMSubstancesMaterialPipe(TObject* owner)
    : TCustomSCMSubstances(owner)
{
    // AddPart takes over the unique_ptr, so the document owns the part and the member is a plain
    // pointer to it.
    FCCMNormPipeThickness1 = AddPart(std::make_unique<TCCMNormPipeThickness>(this));
    NickName(QStringLiteral("FCCMNormPipeThickness1"), *FCCMNormPipeThickness1, *this);
    FCCMMaterialData1 = AddPart(std::make_unique<TCCMMaterialData>(this));
    NickName(QStringLiteral("FCCMMaterialData1"), *FCCMMaterialData1, *this);
}

// Gives null when there is no main module or it is of another type, hence the test after the call
// in most methods here.
TCustomMCMSubstancesMaterialPipe*
TCustomSCMSubstancesMaterialPipe::GetMainCalcModuleSubstancesMaterialPipe() const
{
    return dynamic_cast<TCustomMCMSubstancesMaterialPipe*>(GetMainCalcModule());
}

void TCustomSCMSubstancesMaterialPipe::DeclareDocumentItems()
{
    TCustomSCMSubstances::DeclareDocumentItems();
    TCustomMCMSubstancesMaterialPipe* m = GetMainCalcModuleSubstancesMaterialPipe();
    if (!m) return;
// The table's Stored column is a literal true or false, so each row expands to a fixed condition.
// The item is declared under its document name, which can differ from the member: tp is declared
// as "tP".
#define CV_DECLARE_MATERIALPIPE(DocName, Member, Type, Stored)                                               \
    if (Stored) DeclareItem(QStringLiteral(#DocName), m->Member);
    CV_MATERIALPIPE_PROPERTIES(CV_DECLARE_MATERIALPIPE)
#undef CV_DECLARE_MATERIALPIPE
}

// Complement of DeclareDocumentItems over the same table; DNV is the one row it declares.
void TCustomSCMSubstancesMaterialPipe::DeclareUnstoredMaterialPipeItems()
{
    TCustomMCMSubstancesMaterialPipe* m = GetMainCalcModuleSubstancesMaterialPipe();
    if (!m) return;
#define CV_DECLARE_MATERIALPIPE(DocName, Member, Type, Stored)                                               \
    if (!Stored) DeclareItem(QStringLiteral(#DocName), m->Member);
    CV_MATERIALPIPE_PROPERTIES(CV_DECLARE_MATERIALPIPE)
#undef CV_DECLARE_MATERIALPIPE
}

// Uses the main module without a null test. Init and Storno both return before this call when
// there is none, and a new caller has to do the same.
void TCustomSCMSubstancesMaterialPipe::SetExpansionClassText()
{
    TCustomMCMSubstancesMaterialPipe* m = GetMainCalcModuleSubstancesMaterialPipe();
    const QString name = QStringLiteral("Stahl I");
    TDataModuleMaterial* material = DataModuleMaterial();
    // Without the material database the translated name itself is the text.
    m->ExpansionClass->SetText(material ? material->ExpansionClassOrFirst(name) : Translate(name));
}

void TCustomSCMSubstancesMaterialPipe::Init()
{
    TCustomSCMSubstances::Init();
    TCustomMCMSubstancesMaterialPipe* m = GetMainCalcModuleSubstancesMaterialPipe();
    if (!m) return;
    FCCMNormPipeThickness1->SetCalcSource(CalcSourceCustomMCM1());
    FCCMMaterialData1->SetCalcSource(CalcSourceCustomMCM1());
    // The second argument is the position in EnterDi's list. DaP and tp are parameters of both 0
    // and 1 but radio items of 1 alone.
    m->EnterDi->AddParameter(m->DaP, 1);
    m->EnterDi->AddParameter(m->tp, 1);
    m->EnterDi->AddParameter(m->DaP, 0);
    m->EnterDi->AddParameter(m->DN, 0);
    m->EnterDi->AddParameter(m->PipeClass, 0);
    m->EnterDi->AddParameter(m->PN, 0);
    m->EnterDi->AddParameter(m->tp, 0);
    m->EnterDi->AddRadioItem(m->DiP, 2);
    m->EnterDi->AddRadioItem(m->DaP, 1);
    m->EnterDi->AddRadioItem(m->tp, 1);
    m->EnterDi->AddRadioItem(m->DN, 0);
    m->EnterDi->AddRadioItem(m->PipeClass, 0);
    m->EnterDi->AddRadioItem(m->PN, 0);
    m->EnterDi->SetSwitchStatus(0);
    m->PipeClass->SetSwitchStatus(-1);
    m->NormInput->SetSwitchStatus(2);
    SetExpansionClassText();
    // Matches the starting status 0: the diameters and the wall are hidden while class, DN and PN
    // are the inputs. Calculate brings DiP back when status 2 is chosen.
    TCalcModule::HideIfMinus({m->DiP, m->Alpha, m->ExpansionClass, m->DaP, m->tp, m->tMatMin, m->tMatMax});
    m->Material->SetDetailLevel(dlInvisible);
    for (TCalcItem* i : TCalcItemList{m->Material, m->MaterialClass, m->ExpansionClass}) i->SetReadOnly(true);
    m->tMatMax->SetUseInGraphics(false);
    m->tMatMin->SetUseInGraphics(false);
    // DiP is tied to both other dimensions, so the diameters and the wall are shown in one unit.
    m->DiP->SynchronizeUnits(m->DaP);
    m->DiP->SynchronizeUnits(m->tp);
}

// Resets to the defaults. The inherited reset runs first, so the values set here are the ones that
// remain. The norm and the expansion class repeat what Init set; the check mark, the pipe class
// and the condition get their values here.
void TCustomSCMSubstancesMaterialPipe::Storno()
{
    TCustomSCMSubstances::Storno();
    TCustomMCMSubstancesMaterialPipe* m = GetMainCalcModuleSubstancesMaterialPipe();
    if (!m) return;
    m->CheckP1->SetChecked(true);
    m->PipeClass->SetText(QStringLiteral("DIN"));
    m->NormInput->SetSwitchStatus(2);
    SetExpansionClassText();
    m->Condition->SetSwitchStatus(0);
}
