/*
 * Sets up the valve calculation and the document that owns it. The document hands its base
 * constructor a factory for the calculation, and both classes expand TEZ_ITEMS, so an item is
 * created, declared and forwarded under one name. Clear writes the defaults and runs after the
 * base versions of Init and Storno, while Loaded resets the valve choice when TezAcceptsDocument
 * refuses the document. An active calculation ends by marking the values that come with the valve
 * as database input and writing trim type and construction.
 */
#include "app/edition/SCM3Tez.h"

#include "app/edition/TezTexts.h"
#include "calc/items/CalcParameter.h"
#include "calc/modules/ModuleCalculation.h"
#include "foundation/decl/BasicDecl.h"
#include "foundation/numbers/MathUtil.h"
#include "foundation/text/MxFormat.h"
#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/UiService.h"

MX_DEFINE_CLASS(tMCMTez, "TMCMTez", TCustomMCM3ControlValves)
MX_DEFINE_CREATABLE_CLASS(tSCMTez, "TSCMTez", TSCM3ControlValves)

namespace {

// The positioner lists that are the maker's own literals: never translated.
void AddValues(TCustomCalcMultiSwitch* s, std::initializer_list<const char*> values)
{
    // Appends without clearing, so a second call on the same list would double its entries; the
    // constructor calls it once per list.
    for (const char* v : values) s->AddValue(QString::fromUtf8(v));
}

void AddTranslated(TCustomCalcMultiSwitch* s, std::initializer_list<const char*> values)
{
    // Clearing first makes the call repeatable: DoAfterTranslate fills the same lists again, and
    // without this each change of language would append another set.
    s->ClearValues();
    for (const char* v : values) s->AddValue(Translate(QString::fromUtf8(v)));
}

} // namespace

// ---- the main module

tMCMTez::tMCMTez(TObject* owner) : TCustomMCM3ControlValves(owner)
{
#define TEZ_MAKE(Name, Kind, Caption, Short)                                                                 \
    Name = Item<Kind>(#Name, Caption, static_cast<const char*>(Short));
    // Each row becomes an assignment such as TezTrimType = Item<TCalcListSwitch>("TezTrimType",
    // "Trim type", ...). The cast gives nullptr and texts like "#1" the same argument type. The
    // pointers are null until this point, so the lists can be filled only afterwards.
    TEZ_ITEMS(TEZ_MAKE)
#undef TEZ_MAKE
    for (const QString& t : TezTrimTypeTexts()) TezTrimType->AddValue(t);
    for (const QString& t : TezConstructionTexts()) TezConstruction->AddValue(t);
    for (const QString& t : TezOperationModeTexts()) TezOperationMode->AddValue(t);
    AddValues(TezPOSManufacturer, {"YTC", "PMV", "SIEMENS"});
    AddValues(TezPOSActuatorType, {"Spring return", "Double acting"});
    AddValues(TezPOSPositionerType, {"Smart", "Pneumatic", "Electro-pneumatic"});
    AddValues(TezPOSProtection, {"Non-explosion", "EEx ia", "EEx ib", "EEx ma", "EEx mb", "EEx e", "EEx o",
                                 "EEx p", "EEx q", "EEx d", "EEx n"});
    AddValues(TezPOSApparatus, {"I", "IIA", "IIB", "IIC"});
    AddValues(TezPOSTemperatureClass, {"T1", "T2", "T3", "T4", "T5", "T6"});
    AddValues(TezPOSConnectionType, {"PT", "NPT (1/4\", 1/2\")", "1/4 G"});
    AddValues(TezPOSInputSignal,
              {"4-20 mA DC", "3-15 Psi", "6-30 Psi", "4-20 mA, HART", "Profibus PA", "Foundation fieldbus"});
    AddValues(TezPOSProtectionIP, {"65", "66", "67"});
    AddValues(TezPOSOpTemperature, {"-20 - +60", "-20 - +120", "-40 - +70"});
    TranslatePositionerTables();
    TezConstruction->SetDetailLevel(dlHigh);
    // The calculation sets them from the valve's size code.
    for (TCalcItem* i : {static_cast<TCalcItem*>(TezTrimType), static_cast<TCalcItem*>(TezConstruction)}) {
        i->SetCanBeModified(false);
        i->SetInputState(isDataBase);
    }
    BuildParameterList();
}

void tMCMTez::TranslatePositionerTables()
{
    AddTranslated(TezPOSConstruction, {"Stainless steel", "Aluminum diecasting"});
    AddTranslated(TezPOSFeedbackOption, {"None", "+transmitter (4-20 mA)", "+limit switch",
                                         "+transmitter +limit switch", "+transmitter +sensor"});
    AddTranslated(TezPOSIndicator, {"None", "Flat", "Dome"});
    AddTranslated(TezPOSLimitSwitch, {"None", "Internal", "External"});
}

void tMCMTez::DoAfterTranslate()
{
    TCustomMCM3ControlValves::DoAfterTranslate();
    TranslatePositionerTables();
}

void tMCMTez::Calculate()
{
    // An inactive calculation leaves all values, states and locks as they were.
    if (!GetActive()) return;
    CalculateBetweenHooks(*this, [this] {
        // The base calculation comes first, so the input states and locks set below have the last
        // word over what it leaves behind.
        TCustomMCM3ControlValves::Calculate();
        MakeNotUtilized({vDyn});
        for (TCalcItem* i :
             TCalcItemList{ValveType, CharacteristicType, GlobeType, InwardFlow, kvs, Phi0, Seat}) {
            i->SetInputState(isDataBase);
            i->SetCanBeModified(false);
        }
        CharacteristicType->SetDetailLevel(static_cast<TEDetailLevel>(0));
        for (TCalcItem* i : TCalcItemList{ListDN, ListPN, fl2_75, Kc_75, zy_75, fd_75, xt_75})
            i->SetCanBeModified(false);
        // The indices stay as they were while the valve is another maker's.
        TezTrimType->SetSwitchStatus(PelmoraTrimType());
        TezConstruction->SetSwitchStatus(PelmoraConstruction());
    });
}

// ---- the document

tSCMTez::tSCMTez(TObject* owner)
    : TSCM3ControlValves(owner, [](TObject* o) { return std::make_unique<tMCMTez>(o); })
{
    // A virtual call inside a constructor reaches this class's own Init, so the defaults from
    // Clear are in place before AfterCreate runs.
    Init();
    AfterCreate();
}

void tSCMTez::DeclareDocumentItems()
{
    TSCM3ControlValves::DeclareDocumentItems();
    tMCMTez* m = GetMCMTez();
    if (!m) return;
// An item's name in the document is the identifier of its row as text, so renaming a row in
// TEZ_ITEMS changes the declared name as well.
#define TEZ_DECLARE_ITEM(Name, ...) DeclareItem(QStringLiteral(#Name), m->Name);
    TEZ_ITEMS(TEZ_DECLARE_ITEM)
#undef TEZ_DECLARE_ITEM
}

void tSCMTez::Init()
{
    TSCM3ControlValves::Init();
    // Must follow the base Init, so that these defaults replace the general ones.
    Clear();
}

void tSCMTez::Storno()
{
    TSCM3ControlValves::Storno();
    tMCMTez* m = GetMCMTez();
    if (!m) return;
    // These two are set here and not in Clear, so Init does not touch them. Index 0 of the
    // actuator types is "Spring return", and index 1 is the second operation mode text.
    m->TezPOSActuatorType->SetSwitchStatus(0);
    m->TezOperationMode->SetSwitchStatus(1);
    Clear();
}

void tSCMTez::Clear()
{
    // Without a calculation module there is nothing to preset, and the call returns quietly.
    tMCMTez* m = GetMCMTez();
    if (!m) return;
    m->VManufacturer->SetText(cTezMaker);
    m->VManufacturer->SetReadOnly(true);
    m->ValveCanBeModified->SetChecked(false);
    m->ValveCanBeModified->SetReadOnly(true);
    m->ValveCanBeModified->SetUtilized(false);
    m->WhatToCalculate->SetSwitchStatus(0);
    m->WhatToCalculate->SetReadOnly(true);
    m->WhatToCalculate->SetUtilized(false);
    // Loaded writes the same two indices when it resets a document, so a change here has to be
    // made there too.
    m->ValveType->SetSwitchStatus(3);
    m->BallValveType->SetSwitchStatus(2);
    m->Optimization->SetChecked(false);
    m->Optimization->SetReadOnly(true);
    m->Optimization->SetUtilized(false);
    m->NoiseNormLiquid->SetReadOnly(true);
    m->NoiseNormGas->SetReadOnly(true);
    m->QmOrQv->SetSwitchStatus(1);
    m->PipeClass->SetText(QStringLiteral("ANSI"));
    // The same five coefficients for each of the three operating points, fifteen in all; a
    // coefficient added for one point belongs in the list for the others too.
    for (TCalcParameter* p : {m->fl2, m->Kc, m->zy, m->fd, m->xt, m->fl2Ap2, m->KcAp2, m->zyAp2, m->fdAp2,
                              m->xtAp2, m->fl2Ap3, m->KcAp3, m->zyAp3, m->fdAp3, m->xtAp3})
        p->SetCanBeOverruled(false);
}

// Versions 5.0, 5.5 and 6.0 are refused whatever the maker. Version 7.0 passes only with the
// edition's maker, upper and lower case being equal: "7.0" with "pelmora" is accepted, "6.0" with
// "Pelmora" is not. Any other version text, even an empty one, is accepted without looking at the
// maker.
bool TezAcceptsDocument(const QString& version, const QString& manufacturer)
{
    if (version == QLatin1String("6.0") || version == QLatin1String("5.5") || version == QLatin1String("5.0"))
        return false;
    if (version == QLatin1String("7.0") && manufacturer.compare(cTezMaker, Qt::CaseInsensitive) != 0)
        return false;
    return true;
}

void tSCMTez::Loaded()
{
    // The base has to load first, because the check below reads the version and the maker from the
    // loaded document.
    TSCM3ControlValves::Loaded();
    tMCMTez* m = GetMCMTez();
    if (!m || TezAcceptsDocument(GetDEVAVUVersion(), m->VManufacturer->GetText())) return;
    // The message only informs: OK is its single button and the result is not used, so the reset
    // below always follows.
    KelMessageDlg(MxFormat(Translate("%s ist keine gueltige %s-Berechnung"), {GetIdentifier(), ModuleName()}),
                  mtWarning, MsgButtons({mbOK}), 0);
    m->VManufacturer->SetText(cTezMaker);
    m->VSeries->SetText(QString());
    m->OnlyFittingValves->SetText(QString());
    // NA marks the flow coefficient as missing, so the old valve's value does not survive next to
    // the emptied series and size.
    m->kvs->SetValue(NA);
    m->ListDN->SetText(QString());
    m->ValveType->SetSwitchStatus(3);
    m->BallValveType->SetSwitchStatus(2);
    m->Optimization->SetChecked(false);
    m->UseResistors->SetChecked(false);
    m->CharacteristicType->SetSwitchStatus(0);
}
