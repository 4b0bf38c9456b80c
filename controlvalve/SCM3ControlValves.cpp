/*
 * Builds the control-valve document's network of calculation modules and keeps it consistent as
 * operating points, activity and defaults change. The constructor creates the modules, their calc
 * sources and disabled connectors. Init then gives each connector its two ends, has the wiring
 * methods add item pairs, and applies the defaults through Storno. The main module is the hub: the
 * per-point and single modules are tied to it by connectors, and the document publishes its items
 * under the document's spelling. Whether a point reports messages depends on the container its
 * modules hold, which SetCMContainer gives or takes away as SetNoOfOps, SetOpXEnabled and Storno
 * decide. Construction must precede Init, and the destructor undoes the ties before the modules
 * they join.
 */
#include "controlvalve/SCM3ControlValves.h"

#include "calc/items/CalcParameter.h"
#include "calc/sources/CalcConnector.h"
#include "calc/sources/CalcSource.h"
#include "controlvalve/FlowOnlyModule.h"
#include "databases/calcmodules/CCMNormPipeThickness.h"
#include "databases/calcmodules/CompoundParts.h"
#include "databases/valvesel/CMValveDataBase.h"
#include "foundation/decl/CalcTypes.h"
#include "fluids/cm/CMSubstances.h"
#include "foundation/numbers/MathUtil.h"
#include "foundation/ui/KelDictionary.h"
#include "noise/CMIEC2003.h"
#include "noise/CMIsa89.h"
#include "noise/CMVDMA79.h"
#include "noise/CMVDMA89.h"
#include "physics/CMCharacteristics.h"
#include "physics/CMControlValves.h"
#include "physics/CMMixedDensity.h"
#include "physics/CMResistor.h"
#include "physics/CMSuggestDN.h"
#include "physics/CMWaterInjection.h"

MX_DEFINE_CLASS(TCustomSCM3ControlValves, "TCustomSCM3ControlValves", TCustomSCM3SubstancesMaterialPipe3Flow)
MX_DEFINE_CREATABLE_CLASS(TSCM3ControlValves, "TSCM3ControlValves", TCustomSCM3ControlValves)

template <class T>
T* TCustomSCM3ControlValves::NewModule(const char* name)
{
    // AddPart takes over the unique_ptr and hands back a plain pointer, so the document owns the
    // module and the pointers kept in the member fields must not be deleted.
    T* module = AddPart(std::make_unique<T>(this));
    NickName(QString::fromLatin1(name), *module, *this);
    return module;
}

TCalcSource* TCustomSCM3ControlValves::NewSource(const char* name, TCalcModule* module, teNoPs k)
{
    // Sources are no components; they take the names the components of their point take.
    QString text = QString::fromLatin1(name);
    // Point 1 keeps the bare name and the others get the point number less one: k = 2 appends "1",
    // k = 4 appends "3". The single modules pass k = 1 and so keep their names unchanged.
    if (k > 1) text += QString::number(k - 1);
    TCalcSource* source = AddSource(std::make_unique<TCalcSource>(this));
    source->SetName(text);
    source->SetLinkedCalcModule(module);
    return source;
}

TCalcConnector* TCustomSCM3ControlValves::NewConnector(const char* name)
{
    TCalcConnector* c = NewModule<TCalcConnector>(name);
    // A new connector has neither ends nor pairs yet, so it stays off until Init and the wiring
    // methods have given it both and chosen which connectors are enabled.
    c->SetEnabled(false);
    // The list records the order of creation, which the destructor walks backwards. A connector
    // made without this method would be missed there and could outlive one of its ends.
    fConnectors.push_back(c);
    return c;
}

// The empty factory tests false in the constructor below, so the main module comes from
// CreateMainCalcModule.
TCustomSCM3ControlValves::TCustomSCM3ControlValves(TObject* owner) : TCustomSCM3ControlValves(owner, {}) {}

// Only creates and names the parts; nothing is joined here. Init does that and has to be called by
// the concrete class, because it relies on every module, source and connector made in this body.
TCustomSCM3ControlValves::TCustomSCM3ControlValves(TObject* owner, const TMainModuleFactory& makeMain)
    : TCustomSCM3SubstancesMaterialPipe3Flow(owner)
{
    // The German text tells the user that improved approximation functions for standard valves can
    // make results differ from those of the older program.
    SetReadOldFileInfo(QStringLiteral("Aufgrund der verbesserten Naeherungsfunktionen fuer Standardventile in "
                                      "DEVAVU 7 koennen die Ergebnisse von denen der alten DEVAVU-Version "
                                      "abweichen."));
    if (makeMain)
        fMCMControlValves1 = AddPart(makeMain(this));
    else
        CreateMainCalcModule();
    fMCMControlValves1->SetName(QStringLiteral("FMCMControlValves1"));
    SetMainCalcModule(fMCMControlValves1);
    // Slot 0 of the per-point arrays is never filled and stays null, so a point's number is also
    // its index; 4 is the free point.
    for (teNoPs k = 1; k <= 4; ++k) CreatePoint(k);

    FCMP2ResistorAp2 = NewModule<TCMp2Resistor>("fCMP2ResistorAP2");
    FCMP2ResistorAp3 = NewModule<TCMp2Resistor>("fCMP2ResistorAp3");
    FCMP2ResistorApX = NewModule<TCMp2Resistor>("fCMP2ResistorApX");
    fCalcSourceCMp2ResistorAp2 = NewSource("FCalcSourceCMP2ResistorAP2", FCMP2ResistorAp2, 1);
    fCalcSourceCMp2ResistorAp3 = NewSource("FCalcSourceCMP2ResistorAp3", FCMP2ResistorAp3, 1);
    fCalcSourceCMp2ResistorApX = NewSource("FCalcSourceCMP2ResistorApX", FCMP2ResistorApX, 1);
    fCalcConnectorP2ResAp2 = NewConnector("FCalcConnectorP2ResAp2");
    fCalcConnectorP2ResAp3 = NewConnector("FCalcConnectorP2ResAp3");
    fCalcConnectorP2ResApX = NewConnector("FCalcConnectorP2ResApX");

    fCMSuggestDN = NewModule<TCMSuggestDN>("fCMSuggestDN");
    FCalcSourceSuggestDN = NewSource("FCalcSourceSuggestDN", fCMSuggestDN, 1);
    FCalcConnectorSuggestDN = NewConnector("FCalcConnectorSuggestDN");

    FCMValveDataBase = AddPart(std::make_unique<TCMValveDatabase>(this));
    // The callback captures this document, which is valid because the database is a part of the
    // document. When the database asks for a reset, the sizing modules of points 1 to 3 are reset.
    FCMValveDataBase->SetResetProc([this] { Reset(); });
    NickName(QStringLiteral("fCMValveDatabase"), *FCMValveDataBase, *this);
    FCalcSourceValveDataBase = NewSource("FCalcSourceValveDatabase", FCMValveDataBase, 1);
    FCalcConnectorValveDataBase = NewConnector("FCalcConnectorValveDatabase");
    FCalcConnectorValveDataBaseLN = NewConnector("FCalcConnectorValveDatabaseLN");

    fCMChar = NewModule<TCMCharacteristics>("fCMChar");
    fCalcSourceChar = NewSource("fCalcSourceChar", fCMChar, 1);
    fCalcConnectorCharIn = NewConnector("fCalcConnectorCharIn");
    fCalcConnectorCharOut = NewConnector("fCalcConnectorCharOut");

    FCMFlowOnly1 = NewFlowOnlyModule(*this);
    NickName(QStringLiteral("FCMFlowOnly1"), *FCMFlowOnly1, *this);
    FCalcSourceFlowOnly1 = NewSource("FCalcSourceFlowOnly1", FCMFlowOnly1, 1);
    FCalcConnectorFlowOnly1 = NewConnector("FCalcConnectorFlowOnly1");

    FCCMNormPipeThicknessIn = NewModule<TCCMNormPipeThickness>("FCCMNormPipeThicknessIn");
    // Every module reports to the document's container from the start; the defaults then take the free
    // point's modules out of it again.
    SetCalcMessages(CalcMessageContainer1());
}

// Makes one point's nine modules, a source for each of them, and the connectors from the main
// module. The names passed are the same for every k; NewSource adds the number for sources itself.
// A new kind of per-point module also has to be added to SetCMContainer and Init, or it will not
// follow the point's message container and its connector will have no ends.
void TCustomSCM3ControlValves::CreatePoint(teNoPs k)
{
    FCMControlValves[k] = NewModule<TCMControlValves>("FCMControlValves");
    // Only point 1's module writes the engine's Kv back into its own item.
    if (k > 1) FCMControlValves[k]->SuppressKvLifting = true;
    FCMResistor[k] = NewModule<TCMResistor>("FCMResistor");
    FCMSubstances2[k] = NewModule<TCMSubstances>("FCMSubstances2");
    FCMSubstances2[k]->SetPhaseCheck(false);
    FCMSubstances2[k]->SetClearOnPhaseChange(false);
    FCMSubstances2[k]->SetSaturatedAsVapour(true);
    FCMISA89[k] = NewModule<TCMIsa89>("fCMISA89");
    FCMIEC2003[k] = NewModule<tCMIEC2003>("fCMIEC2003");
    FCMVDMA89[k] = NewModule<TCMVDMA89>("fCMVDMA89");
    FCMVDMA79[k] = NewModule<TCMVDMA79>("fCMVDMA79");
    fCMWaterInjection[k] = NewModule<TCMWaterInjection>("fCMWaterInjection");
    fCMMixedDensity[k] = NewModule<TCMMixedDensity>("fCMMixedDensity");

    FCalcSourceCMControlValves[k] = NewSource("FCalcSourceCMControlValves", FCMControlValves[k], k);
    FCalcSourceCMResistor[k] = NewSource("FCalcSourceCMResistor", FCMResistor[k], k);
    FCalcSourceCMSubstances2[k] = NewSource("FCalcSourceCMSubstances2", FCMSubstances2[k], k);
    fCalcSourceCMISA89[k] = NewSource("FCalcSourceCMISA89", FCMISA89[k], k);
    fCalcSourceCMIEC2003[k] = NewSource("FCalcSourceCMIEC2003", FCMIEC2003[k], k);
    fCalcSourceCMVDMA89[k] = NewSource("FCalcSourceCMVDMA89", FCMVDMA89[k], k);
    fCalcSourceCMVDMA79[k] = NewSource("FCalcSourceCMVDMA79", FCMVDMA79[k], k);
    fCalcSourceWaterInjection[k] = NewSource("fCalcSourceWaterInjection", fCMWaterInjection[k], k);
    fCalcSourceMixedDensity[k] = NewSource("fCalcSourceMixedDensity", fCMMixedDensity[k], k);

    // These three exist once, not per point: Init joins them from the main module back to itself.
    // Making them with point 1 also fixes their place in the teardown order.
    if (k == 1) {
        fCCRho2v = NewConnector("fCCRho2v");
        fCCRho2r = NewConnector("fCCRho2r");
        fCCxMv = NewConnector("fCCxMv");
    }
    FCalcConnectorMain[k] = NewConnector("FCalcConnectorMain");
    FCalcConnectorResistor[k] = NewConnector("FCalcConnectorResistor");
    FCalcConnectorSubstances2[k] = NewConnector("FCalcConnectorSubstances2");
    FCalcConnectorCalcQm[k] = NewConnector("FCalcConnectorCalcQm");
    FCalcConnectorCalcKv[k] = NewConnector("FCalcConnectorCalcKv");
    FCalcConnectorCalcP2[k] = NewConnector("FCalcConnectorCalcp2");
    FCalcConnectorCalcP1[k] = NewConnector("FCalcConnectorCalcp1");
    FCalcConnectorVDMA79[k] = NewConnector("FCalcConnectorVDMA79");
    FCalcConnectorVDMA89[k] = NewConnector("FCalcConnectorVDMA89");
    FCalcConnectorISA89[k] = NewConnector("FCalcConnectorIsa89");
    FCalcConnectorIEC2003[k] = NewConnector("FCalcConnectorIEC2003");
    fCalcConnectorWaterInjection[k] = NewConnector("fCalcConnectorWaterInjection");
    fCalcConnectorWaterInjectionFix[k] = NewConnector("fCalcConnectorWaterInjectionFix");
    fCalcConnectorMixedDensity[k] = NewConnector("fCalcConnectorMixedDensity");
}

// Order matters here: the main module is silenced, the connectors go newest first, then the
// resistor modules from point 4 down to 1. The remaining parts are left to the owning framework.
// RemoveComponent hands back ownership, and the reset on its result destroys the component at
// once, so the pointers in fConnectors dangle after the loop and must not be used again.
TCustomSCM3ControlValves::~TCustomSCM3ControlValves()
{
    BeginTeardown();
    // The main module calculates no more: a tie that goes restores its target's own value, and the
    // calculation would reach connectors already gone.
    if (fMCMControlValves1) fMCMControlValves1->SetActive(false);
    // The ties go first while both of their ends live, then the resistor modules, which may still reach the
    // inlet-fluid module of point 1 while they calculate.
    for (auto it = fConnectors.rbegin(); it != fConnectors.rend(); ++it) RemoveComponent(*it).reset();
    // The index is an unsigned byte, so the loop has to end at 1. A condition of k >= 0 would
    // always hold, and the index would wrap from 0 to 255.
    for (teNoPs k = 4; k >= 1; --k)
        if (FCMResistor[k]) RemoveComponent(FCMResistor[k]).reset();
}

void TCustomSCM3ControlValves::CreateMainCalcModule()
{
    fMCMControlValves1 = AddPart(std::make_unique<TMCM3ControlValves>(this));
}

// Publishes the main module's items as the document's own. Base items are declared first because
// two of them are renamed afterwards, then the main module's item lists are walked by macro.
// Without a main module only the base items are declared.
void TCustomSCM3ControlValves::DeclareDocumentItems()
{
    TCustomSCM3SubstancesMaterialPipe3Flow::DeclareDocumentItems();
    DeclareUnstoredMaterialPipeItems();
    Declare3SubstancesItems();
    TCustomMCM3ControlValves* m = fMCMControlValves1;
    if (!m) return;
    // The document's spelling of two base-layer items.
    RenameDeclaredItem(QStringLiteral("XPulp"), QStringLiteral("xPulp"));
    RenameDeclaredItem(QStringLiteral("pl1Ap2"), QStringLiteral("Pl1Ap2"));
    // Maps a main-module member name to the document's spelling. The entry X(SigmaId, SigmaID,
    // ...) becomes key "SigmaID" with value "SigmaId".
    QHash<QString, QString> spelling;
#define CV_SPELLING(DocName, Member, Type) spelling.insert(QStringLiteral(#Member), QStringLiteral(#DocName));
    CV_DOCUMENT_SPELLINGS(CV_SPELLING)
#undef CV_SPELLING
    // Items of the main module the document does not publish.
    const TCalcItemList unpublished{m->t2wiAp2, m->t2wiAp3, m->a1};
    // The exclusion compares item pointers, not names, so it holds whatever spelling an item has.
    // A name without an entry in the map is declared as it stands, since the lookup falls back to
    // the name itself.
    const auto declare = [&](const QString& name, TCalcItem* item) {
        if (std::find(unpublished.begin(), unpublished.end(), item) != unpublished.end()) return;
        DeclareItem(spelling.value(name, name), item);
    };
#define CV_DOC_I(Name, ...) declare(QStringLiteral(#Name), m->Name);
#define CV_DOC_F(Name, Kind, VKind, V2, V3, VX, ...)                                                         \
    declare(QStringLiteral(#Name), m->Name);                                                                 \
    declare(QStringLiteral(#V2), m->V2);                                                                     \
    declare(QStringLiteral(#V3), m->V3);                                                                     \
    declare(QStringLiteral(#VX), m->VX);
    CV_MAIN_POINT1_ITEMS(CV_DOC_I, CV_DOC_F)
    CV_MAIN_LATE_ITEMS(CV_DOC_I, CV_DOC_F)
#undef CV_DOC_I
#undef CV_DOC_F
}

const std::vector<std::unique_ptr<tAResistor>>& TCustomSCM3ControlValves::GetResistorList() const
{
    return FCMResistor[1]->ResistorList();
}

int TCustomSCM3ControlValves::ParameterCalcUnitNo(const QString& name) const
{
    // The cast gives null both when no item has that name and when the item is not a parameter, so
    // the two cases share the result 0.
    const auto* parameter = dynamic_cast<const TCalcParameter*>(MainItem(name));
    return parameter ? parameter->GetCalcUnitNo() : 0;
}

int TCustomSCM3ControlValves::GetFirstPNIndex() const
{
    return CCMNormPipeThickness1()->GetFirstPNIndex();
}

int TCustomSCM3ControlValves::GetFirstPN1Index() const
{
    // Asks the inlet pipe's module, while GetFirstPNIndex asks the inherited pipe module.
    return FCCMNormPipeThicknessIn->GetFirstPNIndex();
}

int TCustomSCM3ControlValves::FirstDNIndex1(Extended d, Extended s) const
{
    return CCMNormPipeThickness1()->FirstDNIndex1(d, s);
}

int TCustomSCM3ControlValves::FirstDNIndex2(const QString& dnName, Extended d) const
{
    return CCMNormPipeThickness1()->FirstDNIndex2(dnName, d);
}

int TCustomSCM3ControlValves::FirstDNIndex3(Extended d) const
{
    return CCMNormPipeThickness1()->FirstDNIndex3(d);
}

TCMControlValves* TCustomSCM3ControlValves::GetCMControlValves(int point) const
{
    // Index 0 is refused along with everything above 4, so a caller gets null instead of a read
    // outside the array; the two getters below do the same.
    return point >= 1 && point <= 4 ? FCMControlValves[point] : nullptr;
}

TCMResistor* TCustomSCM3ControlValves::GetCMResistor(int point) const
{
    return point >= 1 && point <= 4 ? FCMResistor[point] : nullptr;
}

TCMSubstances* TCustomSCM3ControlValves::GetCMSubstances2(int point) const
{
    return point >= 1 && point <= 4 ? FCMSubstances2[point] : nullptr;
}

// The steps build on each other. Ends are set first, then the wiring methods add pairs and
// switches, then the item roles are set. Storno comes after the wiring so that the defaults it
// writes can reach the joined modules, and FinalItemSettings comes last so that Storno cannot
// overwrite its marks.
void TCustomSCM3ControlValves::Init()
{
    TCustomSCM3SubstancesMaterialPipe3Flow::Init();
    // The endpoints of every connector; the pairs and which connector is enabled come with the wiring.
    TCalcSource* main = CalcSourceCustomMCM1();
    for (teNoPs k = 1; k <= 4; ++k) {
        // Sets the main module as the connector's source and the given module as its target. It
        // neither adds pairs nor enables anything.
        const auto join = [main](TCalcConnector* c, TCalcSource* target) {
            c->SetCalcSource(main);
            c->SetCalcTarget(target);
        };
        // Five connectors share the same two ends for each point: the general one and one each for
        // Qm, Kv, p2 and p1. They differ only in their pairs and in whether they are enabled, both
        // of which WireValveConnectors settles.
        join(FCalcConnectorMain[k], FCalcSourceCMControlValves[k]);
        join(FCalcConnectorCalcQm[k], FCalcSourceCMControlValves[k]);
        join(FCalcConnectorCalcKv[k], FCalcSourceCMControlValves[k]);
        join(FCalcConnectorCalcP2[k], FCalcSourceCMControlValves[k]);
        join(FCalcConnectorCalcP1[k], FCalcSourceCMControlValves[k]);
        join(FCalcConnectorResistor[k], FCalcSourceCMResistor[k]);
        join(FCalcConnectorSubstances2[k], FCalcSourceCMSubstances2[k]);
        join(FCalcConnectorVDMA79[k], fCalcSourceCMVDMA79[k]);
        join(FCalcConnectorVDMA89[k], fCalcSourceCMVDMA89[k]);
        join(FCalcConnectorISA89[k], fCalcSourceCMISA89[k]);
        join(FCalcConnectorIEC2003[k], fCalcSourceCMIEC2003[k]);
        join(fCalcConnectorWaterInjection[k], fCalcSourceWaterInjection[k]);
        join(fCalcConnectorWaterInjectionFix[k], fCalcSourceWaterInjection[k]);
        join(fCalcConnectorMixedDensity[k], fCalcSourceMixedDensity[k]);
    }
    // Source and target are both the main module, so these connectors tie items within it.
    for (TCalcConnector* c : {fCCRho2v, fCCRho2r, fCCxMv}) {
        c->SetCalcSource(main);
        c->SetCalcTarget(main);
    }
    // Here the direction is reversed: the single module is the source and the main module the
    // target. Swapping the ends would turn the main module's items from receivers into givers.
    const std::pair<TCalcConnector*, TCalcSource*> into[] = {{fCalcConnectorP2ResAp2, fCalcSourceCMp2ResistorAp2},
                                                             {fCalcConnectorP2ResAp3, fCalcSourceCMp2ResistorAp3},
                                                             {fCalcConnectorP2ResApX, fCalcSourceCMp2ResistorApX},
                                                             {FCalcConnectorFlowOnly1, FCalcSourceFlowOnly1}};
    for (const auto& [c, source] : into) {
        c->SetCalcSource(source);
        c->SetCalcTarget(main);
    }
    // Back to the main module as source. The valve database and the characteristic module each
    // have two connectors with identical ends, which lets each pair of connectors carry its own
    // items and be switched separately.
    for (const auto& [c, target] : {std::pair{FCalcConnectorSuggestDN, FCalcSourceSuggestDN},
                                    std::pair{FCalcConnectorValveDataBase, FCalcSourceValveDataBase},
                                    std::pair{FCalcConnectorValveDataBaseLN, FCalcSourceValveDataBase},
                                    std::pair{fCalcConnectorCharIn, fCalcSourceChar},
                                    std::pair{fCalcConnectorCharOut, fCalcSourceChar}}) {
        c->SetCalcSource(main);
        c->SetCalcTarget(target);
    }
    // The inlet pipe's compound is tied to the main module only once rewired: its default pairs would take the
    // outlet pipe's DaP, DiP and tp away from the outlet pipe's compound.
    PrepareOutletFluids();
    WireNoiseConnectors();
    WireValveConnectors();
    WireFluidAndSingleConnectors();
    ApplyItemRoles();
    Storno();
    FinalItemSettings();
}

// Puts the document back to its defaults. The base runs first so that the values set here win over
// its own. Init calls this once during set-up, and it can run again later, so nothing here may
// depend on being the first call.
void TCustomSCM3ControlValves::Storno()
{
    TCustomSCM3SubstancesMaterialPipe3Flow::Storno();
    // The outlet states are handed the molar mass: that is their given gas constant, whatever a calculation on
    // the way to this document's inputs had chosen.
    for (teNoPs k = 1; k <= 4; ++k)
        if (FCMSubstances2[k]) FCMSubstances2[k]->RhoNRiM->SetSwitchStatus(rrmM);
    TCustomMCM3ControlValves* m = fMCMControlValves1;
    if (!m) return;
    // The switch lists are filled only while empty, and this has to happen before ValveType is set
    // to entry 0 below. The second test is made after the first call, so InitSwitches runs again
    // only if ValveType still has no values.
    if (m->VManufacturer->GetValueCount() == 0) FCMValveDataBase->InitSwitches();
    if (m->ValveType->GetValueCount() == 0) FCMValveDataBase->InitSwitches();
    m->ListPN->SetText(QStringLiteral("PN 40"));
    m->ValveType->SetSwitchStatus(0);
    m->WhatToCalculate->SetSwitchStatus(0);
    m->NoiseNormLiquid->SetSwitchStatus(2);
    m->NoiseNormGas->SetSwitchStatus(2);
    m->CheckP1->SetChecked(true);
    m->EnterDi->SetSwitchStatus(0);
    m->LineSize->SetChecked(true);
    m->LineValveSize->SetChecked(true);
    for (TCalcSwitch* s : {m->ValveFromDatabase, m->ValveCanBeModified, m->FilterValveDatabase,
                           m->ValveFromVa4Database})
        s->SetChecked(false);
    m->CharacteristicType->SetSwitchStatus(0);
    m->InwardFlow->SetSwitchStatus(0);
    m->ViscosityNorm->SetSwitchStatus(2);
    m->WIApplication->SetSwitchStatus(0);
    m->T2orDtv->SetSwitchStatus(1);
    m->WIType->SetSwitchStatus(5);
    m->PrintTable->SetSwitchStatus(1);
    m->LowNoiseDesign->SetSwitchStatus(0);
    for (TCalcSwitch* s : {m->UseMaCorrection, m->UseResistors, m->HasSigmaData}) s->SetChecked(false);
    m->SetPoint->SetSwitchStatus(1);
    m->Measurement->SetSwitchStatus(0);
    m->LoopGainRatio->SetValue(4);
    for (TCalcParameter* p : {m->dLGas0500, m->dLGas1000, m->dLGas2000, m->dLGas4000}) p->SetValue(3);
    for (TCalcParameter* p : {m->dLLiq0500, m->dLLiq1000, m->dLLiq2000, m->dLLiq4000}) p->SetValue(-3);
    m->Phi0->SetValue(2);
    m->dRes->SetValue(5);
    m->dt->SetValue(5);
    m->dpowi->SetValue(10);
    m->MaSug->SetValue(0.3L);
    // The free point always sizes the flow coefficient.
    FCMControlValves[4]->WhatToCalculate->SetSwitchStatus(0);
    // The free point starts without a message container, so its modules report nothing to the user
    // until SetOpXEnabled switches the point on and hands the container over.
    SetCMContainer(4, nullptr);
    m->Optimization->SetChecked(true);
}

// Null takes the point's modules out of the message list. Testing the sizing module alone is
// enough, since CreatePoint makes all nine modules of a point together. Points outside 1 to 4 are
// ignored.
void TCustomSCM3ControlValves::SetCMContainer(teNoPs point, TCalcMessageContainer* container)
{
    if (point < 1 || point > 4 || !FCMControlValves[point]) return;
    for (TCalcModule* module : std::initializer_list<TCalcModule*>{
             FCMControlValves[point], FCMResistor[point], FCMISA89[point], FCMIEC2003[point], FCMVDMA89[point],
             FCMVDMA79[point], FCMSubstances2[point], fCMWaterInjection[point], fCMMixedDensity[point]})
        module->SetCalcMessages(container);
}

// Point 1 keeps its container whatever n is, and the free point is handled by SetOpXEnabled. With
// n = 2, point 2 gets the container and point 3 gets none; with n = 0 or 1 both get none. An
// unchanged count returns before any work, which SetActive has to get round when it reapplies the
// count.
void TCustomSCM3ControlValves::SetNoOfOps(Byte n)
{
    if (n == FNoOfOps) return;
    TCalcUpdateGuard bracket(this);
    TCustomSCM3SubstancesMaterialPipe3Flow::SetNoOfOps(n);
    for (teNoPs k = 2; k <= 3; ++k) SetCMContainer(k, k <= n ? GetCalcMessages() : nullptr);
}

void TCustomSCM3ControlValves::SetOpXEnabled(bool b)
{
    // An inactive document cannot have the free point enabled: a request for true is then treated
    // as false. SetActive applies the flag again once the document is active.
    const bool state = b && GetActive();
    if (state == FOpXEnabled || !FCMControlValves[1]) return;
    TCalcUpdateGuard bracket(this);
    TCustomSCM3SubstancesMaterialPipe3Flow::SetOpXEnabled(state);
    SetCMContainer(4, state ? GetCalcMessages() : nullptr);
}

// Switches the whole document, then restores what the framework's blanket switch disregards: the
// number of points in use and the state of the free point. Both setters ignore a value equal to
// the current one, so each stored value is changed first to make the setter act.
void TCustomSCM3ControlValves::SetActive(bool value)
{
    // Runs after the update bracket has closed, on success and on failure alike. The guard lives
    // in an inner scope within the try, so it is already gone when the handler or the final call
    // gets here.
    const auto last = [this] {
        if (fMCMControlValves1) fMCMControlValves1->PerformOpParameters();
    };
    try {
        {
            TCalcUpdateGuard bracket(this);
            TCustomSCM3SubstancesMaterialPipe3Flow::SetActive(value);
            // The framework switched every module; the points in use and the free point apply again.
            if (FNoOfOps != 0) {
                // Pretending that three points are in use gets past the setter's equality test.
                // For a count of 2 the setter sees 3, goes on and takes point 3 out again. For a
                // count of 3 it returns at once, which is right, as no point has to be taken out.
                const Byte count = FNoOfOps;
                FNoOfOps = 3;
                SetNoOfOps(count);
            }
            if (value) {
                // Storing the opposite value makes the call below see a change whichever way the
                // flag stood: for true it finds false and switches on, for false it finds true and
                // switches off.
                const bool previous = FOpXEnabled;
                FOpXEnabled = !previous;
                SetOpXEnabled(previous);
            }
        }
    } catch (...) {
        last();
        throw;
    }
    last();
}

void TCustomSCM3ControlValves::ReAnimate()
{
    TCustomSCM3SubstancesMaterialPipe3Flow::ReAnimate();
    // A document that is one phase of a two-phase calculation is left out, since it takes its pipe
    // dimensions from the enclosing document.
    if (fMCMControlValves1 && GetActive() && !GetIsPhaseMCM()) fMCMControlValves1->ShowPipesAgainstValve();
}

void TCustomSCM3ControlValves::Clone(TCalcComponent* owner, TAncestorCalcModule*& destination,
                                     TCalcMessageContainer* container, std::unique_ptr<TAncestorCalcModule>* made)
{
    TCustomSCM3SubstancesMaterialPipe3Flow::Clone(owner, destination, container, made);
    // The copy may be of another class or null, and the cast then gives null and the extra steps
    // are skipped. The flag is copied by hand because it is a plain member and not a calc item.
    if (auto* copy = dynamic_cast<TCustomSCM3ControlValves*>(destination)) {
        copy->fUseStoredValveData = fUseStoredValveData;
        copy->Reset();
    }
}

void TCustomSCM3ControlValves::AfterClone()
{
    TCustomSCM3SubstancesMaterialPipe3Flow::AfterClone();
    if (!fMCMControlValves1) return;
    fMCMControlValves1->ListDN->SetModified(true);
    fMCMControlValves1->ListDN1->SetModified(true);
}

void TCustomSCM3ControlValves::Reset()
{
    // One bracket spans the three resets, so they are handled as a single update. The free point
    // is not reset.
    TCalcUpdateGuard bracket(this);
    for (teNoPs k = 1; k <= 3; ++k)
        if (FCMControlValves[k]) FCMControlValves[k]->Reset();
}

// Covers the resistor and the four noise modules at all four points, the free one included. The
// sizing modules keep their messages, and those of the outlet fluids are removed by
// RemoveMessagesDownStream.
void TCustomSCM3ControlValves::RemoveMessagesOfAdditionalCalculations()
{
    TCalcMessageContainer* container = GetCalcMessages();
    if (!container) return;
    for (teNoPs k = 1; k <= 4; ++k)
        for (const ICalcModule* module : std::initializer_list<const ICalcModule*>{
                 FCMResistor[k], FCMISA89[k], FCMIEC2003[k], FCMVDMA89[k], FCMVDMA79[k]})
            container->RemoveMessagesOf(module, nullptr, -1);
}

void TCustomSCM3ControlValves::DropMessagesOfIdleAdditionalCalculations()
{
    const TCustomMCM3ControlValves* m = fMCMControlValves1;
    if (!m || !GetActive()) return;
    // One missing value among the five is enough to drop the messages, and it does so for every
    // point, although only point 1's values are tested.
    if (!AreAvail(m->kv->GetCalcValue(), m->kvs->GetCalcValue(), m->Qm->GetCalcValue(), m->P1->GetCalcValue(),
                  m->p2->GetCalcValue()))
        RemoveMessagesOfAdditionalCalculations();
}

void TCustomSCM3ControlValves::DoAfterLastCalculate()
{
    // The stale messages go before the base does its closing work, so it already finds the
    // shortened list.
    DropMessagesOfIdleAdditionalCalculations();
    TCustomSCM3SubstancesMaterialPipe3Flow::DoAfterLastCalculate();
}

void TCustomSCM3ControlValves::RemoveMessagesDownStream()
{
    TCalcMessageContainer* container = GetCalcMessages();
    if (!container) return;
    for (teNoPs k = 1; k <= 4; ++k) container->RemoveMessagesOf(FCMSubstances2[k], nullptr, -1);
}

namespace {

// The null test comes first, so callers that join further conditions with && may use m after it
// without a test of their own.
bool Recommends(const TCustomMCM3ControlValves* m)
{
    return m && m->RecommendChar->GetChecked();
}

} // namespace

// This and the next two queries need Control at 2 and differ only in PressureControl: 0 here, 1
// for GetShowDP2DH, 2 for GetShowDdPDH. At most one of them is therefore true. GetControlDP needs
// Control at 0 and so excludes all three.
bool TCustomSCM3ControlValves::GetShowDP1DH() const
{
    const TCustomMCM3ControlValves* m = fMCMControlValves1;
    return Recommends(m) && m->Control->GetSwitchStatus() == 2 && m->PressureControl->GetSwitchStatus() == 0;
}

bool TCustomSCM3ControlValves::GetShowDP2DH() const
{
    const TCustomMCM3ControlValves* m = fMCMControlValves1;
    return Recommends(m) && m->Control->GetSwitchStatus() == 2 && m->PressureControl->GetSwitchStatus() == 1;
}

bool TCustomSCM3ControlValves::GetShowDdPDH() const
{
    const TCustomMCM3ControlValves* m = fMCMControlValves1;
    return Recommends(m) && m->Control->GetSwitchStatus() == 2 && m->PressureControl->GetSwitchStatus() == 2;
}

bool TCustomSCM3ControlValves::GetControlDP() const
{
    const TCustomMCM3ControlValves* m = fMCMControlValves1;
    return Recommends(m) && m->Control->GetSwitchStatus() == 0 && m->Measurement->GetSwitchStatus() == 1;
}

bool TCustomSCM3ControlValves::GetCalcSubstances2() const
{
    // Point 1 stands for all four points, because SetCalcSubstances2 switches them on together.
    return FCMSubstances2[1] && FCMSubstances2[1]->GetActive();
}

void TCustomSCM3ControlValves::SetCalcSubstances2(bool value)
{
    // Never switched off: off, an outlet module would show the results of the inputs it last saw (another
    // fluid's, an earlier outlet pressure's) until a full calculation, which calculates every module, gave it
    // those of the present ones. On, it follows its inputs as that calculation does; where the inlet's density
    // was entered, the main module's approximations overrule the densities it gives.
    if (!value || !FCMSubstances2[1] || FCMSubstances2[1]->GetActive()) return;
    for (teNoPs k = 1; k <= 4; ++k) {
        TCMSubstances* outlet = FCMSubstances2[k];
        // In a narrow bracket an outlet whose inputs stayed keeps its results, as the bracket's close would have
        // it: calculated anew, it would switch items it shares with the main module and tell every point's
        // modules of a change.
        if (outlet->GetSuspended())
            outlet->Resume();
        else
            outlet->SetActive(true);
    }
}

const TPropTable& TCustomSCM3ControlValves::PublishedProperties() const
{
    // The table is built on the first call and then shared by all documents. It holds pointers to
    // the getter and setter rather than values, so one table serves every instance, and the
    // returned reference stays valid.
    static const TPropTable table{OrdProp<TCustomSCM3ControlValves>(
        QStringLiteral("UseStoredValveData"), pkEnumeration, &TCustomSCM3ControlValves::GetUseStoredValveData,
        &TCustomSCM3ControlValves::SetUseStoredValveData, 0, true, {QStringLiteral("False"), QStringLiteral("True")})};
    return table;
}

bool TCustomSCM3ControlValves::GetIsPhaseMCM() const
{
    return fMCMControlValves1 && fMCMControlValves1->IsPhaseMCM();
}

void TCustomSCM3ControlValves::SetIsPhaseMCM(bool value)
{
    // Without a main module the value is dropped, and GetIsPhaseMCM answers false.
    if (fMCMControlValves1) fMCMControlValves1->SetIsPhaseMCM(value);
}

void TCustomSCM3ControlValves::DetachPipes()
{
    // Only the pipe modules' source is cleared; the modules themselves remain parts of the
    // document, so the queries for PN and DN indices can still reach them.
    for (TCCMNormPipeThickness* pipe : {CCMNormPipeThickness1(), FCCMNormPipeThicknessIn})
        if (pipe) pipe->SetCalcSource(nullptr);
}

// ---- the concrete document

TSCM3ControlValves::TSCM3ControlValves(TObject* owner) : TCustomSCM3ControlValves(owner)
{
    // Init is virtual, so it is called here, where the object is already a TSCM3ControlValves, and
    // not in the base constructor. A class derived from this one that goes through this
    // constructor would have Init run before its own part exists, so it should use the factory
    // constructor and make both calls itself.
    Init();
    AfterCreate();
}

TSCM3ControlValves::TSCM3ControlValves(TObject* owner, const TMainModuleFactory& makeMain)
    : TCustomSCM3ControlValves(owner, makeMain)
{
}

// One match out of three is enough: whatever the base accepts, the name registered for ckTez, or
// this class's own name. The last keeps a descendant able to read plain control-valve documents.
// The two names compared here ignore letter case.
bool TSCM3ControlValves::ReadsDocumentOf(const QString& className) const
{
    // The edition's control-valve documents are control-valve documents too (and the other way round).
    return TCustomSCM3ControlValves::ReadsDocumentOf(className) ||
           className.compare(CalcSCMName(ckTez), Qt::CaseInsensitive) == 0 ||
           className.compare(TSCM3ControlValves::StaticClassInfo().ClassName(), Qt::CaseInsensitive) == 0;
}

QString TSCM3ControlValves::ModuleDescription() const
{
    return Translate(QStringLiteral("Berechnung und Optimierung besonders unter regelungstechnischen "
                                    "Gesichtspunkten"));
}
