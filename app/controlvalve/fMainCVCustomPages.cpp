/*
 * Describes the pages of the control-valve window as four constant tables, from which a window can
 * be built without a hand-written layout. The tables are linked by name only: a group names its
 * page, a control names its group, and a dialog names the items it serves. Each accessor builds
 * its table at the first call and returns the same vector afterwards, so references into it stay
 * valid while the program runs. An item may stand in several groups, which is how the overview
 * page repeats fields of the other pages. A misspelt name is not caught by the compiler.
 */
#include "app/controlvalve/fMainCVCustomPages.h"

// Each row holds a page name and its caption. The name is the key, since captions repeat: the
// three noise pages are all called Schallberechnung.
const std::vector<TCVPageDef>& CVPages()
{
    static const std::vector<TCVPageDef> pages = {
        {"cxTabSheetMain", "Erster Betriebspunkt"},
        {"cxTabSheetInjectionValve", "Betriebsdaten des Einspritzventils"},
        {"cxTabSheetValve", "Auswahl des Stellventils"},
        {"cxTabSheetPipelines", "Rohrleitung"},
        {"cxTabSheetNNVDMA89", "Schallberechnung"},
        {"cxTabSheetNNIEC", "Schallberechnung"},
        {"cxTabSheetNNVDMA79", "Schallberechnung"},
        {"cxTabSheetResistances", "Einfluss von Widerstandstrukturen"},
        {"cxTabSheetMorePoints", "Weitere Betriebspunkte"},
        {"cxTabSheetOptimization", "Regelungstechnische Optimierung"},
        {"cxTabSheetOverview", "Uebersicht"},
    };
    // A page added to the table has no content until CVGroups has a group that names it.
    return pages;
}

// Each row gives the page, the group's own name and its caption. The page must be spelt as in
// CVPages. Captions such as Schalldaten or Berechnungskopf occur several times, so groups have to
// be told apart by their names, which must be unique over all pages.
const std::vector<TCVGroupDef>& CVGroups()
{
    static const std::vector<TCVGroupDef> groups = {
        {"cxTabSheetMain", "AAGBHead", "Berechnungskopf", nullptr},
        {"cxTabSheetMain", "AAGBMedium", "Auswahl und Zustand des Mediums", nullptr},
        {"cxTabSheetMain", "AAGBConstants", "Stoffkonstanten", nullptr},
        {"cxTabSheetMain", "AAGBOp1", "Erster Betriebspunkt (groesster Durchfluss)", nullptr},
        {"cxTabSheetMain", "AAGBFluidOp1", "Stoffdaten im ersten Betriebspunkt", nullptr},
        {"cxTabSheetMain", "AAGBViscosity", "Viskositaet und laminare Stroemung", nullptr},
        {"cxTabSheetInjectionValve", "AAGBInjection", "Daten des Einspritzventils", nullptr},
        {"cxTabSheetValve", "AAGBValveSelection", "Ventilauswahl", nullptr},
        {"cxTabSheetValve", "AAGBValveData", "Ventildaten", nullptr},
        {"cxTabSheetValve", "AAGBUtilisation", "Auslastungsabhaengige Nebenwerte", nullptr},
        {"cxTabSheetValve", "AAGBIsaValve", "ISA-RP75.23", nullptr},
        {"cxTabSheetPipelines", "AAGBPipeIn", "Rohrleitung vor dem Ventil", nullptr},
        {"cxTabSheetPipelines", "AAGBPipeOut", "Rohrleitung nach dem Ventil", nullptr},
        {"cxTabSheetPipelines", "AAGBReducers", "Einfluss von Reduzierstuecken", nullptr},
        {"cxTabSheetNNVDMA89", "AAGBSoundVDMA89", "Schalldaten", nullptr},
        {"cxTabSheetNNVDMA89", "AAGBSoundMoreVDMA89", "Schallnebenwerte", nullptr},
        {"cxTabSheetNNVDMA89", "AAGBSpectren", "Spectren", nullptr},
        {"cxTabSheetNNIEC", "AAGBSoundIEC", "Schalldaten", nullptr},
        {"cxTabSheetNNIEC", "AAGBSoundMoreIEC", "Schallnebenwerte", nullptr},
        {"cxTabSheetNNVDMA79", "AAGBSoundVDMA79", "Schalldaten", nullptr},
        {"cxTabSheetNNVDMA79", "AAGBSoundMoreVDMA79", "Schallnebenwerte", nullptr},
        {"cxTabSheetResistances", "AAGBResistors", "Einfluss von Widerstandstrukturen", nullptr},
        {"cxTabSheetResistances", "AAGBResistorDetails", "Widerstaende Details", nullptr},
        {"cxTabSheetMorePoints", "AAGBMorePoints", "Weitere Betriebspunkte", nullptr},
        {"cxTabSheetMorePoints", "AAGBInjectionMorePoints", "Daten des Einspritzventils", nullptr},
        {"cxTabSheetMorePoints", "AAGBIsaMorePoints", "ISA-RP75.23", nullptr},
        {"cxTabSheetMorePoints", "AAGBUtilisationMorePoints", "Auslastungsabhaengige Nebenwerte", nullptr},
        {"cxTabSheetOptimization", "AAGBOptimization", "Regelungstechnische Optimierung", nullptr},
        {"cxTabSheetOverview", "AAGBHeadOverview", "Berechnungskopf", nullptr},
        {"cxTabSheetOverview", "AAGBMediumOverview", "Medium", nullptr},
        {"cxTabSheetOverview", "AAGBValveOverview", "Ventil", nullptr},
        {"cxTabSheetOverview", "AAGBOperatingOverview", "Betriebsdaten", nullptr},
        {"cxTabSheetOverview", "AAGBPipesOverview", "Rohrleitungen", nullptr},
    };
    return groups;
}

namespace {

// The items of a group, each with its default control.
void Items(std::vector<TCVControlDef>& out, const char* group, std::initializer_list<const char*> names)
{
    // The rows keep the order of the names. Only the pointers are stored, so group and names must
    // be string literals or live as long as the table; the initializer list itself is gone after
    // the call.
    for (const char* name : names) out.push_back({group, name, cvkItem, nullptr});
}

// Collects the controls group by group, in the order of the rows. Items adds plain item fields;
// buttons, actions, panels and labels are pushed singly between these calls wherever they belong
// among the fields. To move a control within its group, move its row or split the Items call
// around it.
std::vector<TCVControlDef> MakeControls()
{
    std::vector<TCVControlDef> c;
    Items(c, "AAGBHead", {"Identifier", "WhatToCalculate"});
    // A button row brings its own caption, here Vordruck p1, whereas item and action rows leave
    // the caption null.
    c.push_back({"AAGBHead", "BitBtnP1", cvkButton, "Vordruck p1"});
    // The overview has a panel of the same kind under another name, AddDatasPanelHeadOverview, so
    // that a search by name can tell the two apart.
    c.push_back({"AAGBHead", "AddDatasPanelHead", cvkAddDatas, nullptr});
    // Upper and lower case need not match the member of the calculation module: Fluidname here is
    // the item that the water-injection code reaches as FluidName.
    Items(c, "AAGBMedium", {"Fluidname", "Concentration", "Phase", "CalculatedPhase"});
    Items(c, "AAGBConstants", {"M", "Pc", "Tc", "Cf"});
    Items(c, "AAGBOp1", {"P1", "T1", "p2", "t2", "QmOrQv", "kv", "dp"});
    Items(c, "AAGBFluidOp1", {"Rho1", "Pv1", "Kappa1", "Z1"});
    // A switch box shows the parameters of its choices itself (dynamic and kinematic viscosity, the pipe's sizes).
    Items(c, "AAGBViscosity", {"ViscosityType", "Re", "fr"});
    Items(c, "AAGBInjection", {"twi", "pwi", "qmwi", "pvwi", "tvwi", "WIApplication", "dpowi", "WIType"});
    // The name in an action row is that of one of the window's public QAction members, so renaming
    // such an action means changing its rows here as well.
    c.push_back({"AAGBInjection", "ActionWaterInjection", cvkAction, nullptr});
    Items(c, "AAGBValveSelection",
          {"VManufacturer", "VSeries", "OnlyFittingValves", "AllValves", "ValveFromDatabase", "FilterValveDatabase"});
    c.push_back({"AAGBValveSelection", "ActionShowValveCurves", cvkAction, nullptr});
    c.push_back({"AAGBValveSelection", "ActionEditValve", cvkAction, nullptr});
    c.push_back({"AAGBValveSelection", "ActionSelectValve", cvkAction, nullptr});
    Items(c, "AAGBValveData",
          {"ValveType", "CharacteristicType", "DNV", "ListDN", "kvs", "kvsSuggMin", "KvsSuggMax", "MinDN", "fl2_75",
           "xt_75", "fd_75", "MaxU1", "MaxU2"});
    Items(c, "AAGBUtilisation", {"h", "kvkvs", "fl2", "xt", "fd", "fp", "FlowState"});
    Items(c, "AAGBIsaValve", {"HasSigmaData", "Sigma", "SigmaV", "SigmaMr"});
    // The items of the inlet pipe carry the "1", those of the outlet pipe none.
    Items(c, "AAGBPipeIn", {"EnterDi1", "u"});
    Items(c, "AAGBPipeOut", {"EnterDi", "u2"});
    Items(c, "AAGBReducers", {"LineSize", "LineValveSize", "KvRed", "flp2", "Material"});
    // NoiseNormLiquid, NoiseNormGas and LpAa are repeated on each of the three noise pages, so
    // they remain within reach whichever of these pages is shown. The remaining fields differ from
    // page to page.
    Items(c, "AAGBSoundVDMA89", {"NoiseNormLiquid", "NoiseNormGas", "LpAa", "dLaCo"});
    Items(c, "AAGBSoundMoreVDMA89", {"Lwi", "Rr", "etaL", "LwAa"});
    Items(c, "AAGBSpectren", {"LpAa0500", "LpAa1000", "LpAa2000", "LpAa4000", "LpAa8000"});
    c.push_back({"AAGBSpectren", "SpeedButtonSpectren", cvkButton, "Spectren"});
    Items(c, "AAGBSoundIEC", {"NoiseNormLiquid", "NoiseNormGas", "LpAa"});
    Items(c, "AAGBSoundMoreIEC", {"Lwi", "MaVC", "LpAe0m", "Regime"});
    Items(c, "AAGBSoundVDMA79", {"NoiseNormLiquid", "NoiseNormGas", "LpAa"});
    Items(c, "AAGBSoundMoreVDMA79", {"La1", "DLaMa", "dLaRed"});
    Items(c, "AAGBResistors", {"UseResistors", "ResistorType", "NRes", "dRes", "p2Res", "LaTot"});
    c.push_back({"AAGBResistors", "ActionShowResistors", cvkAction, nullptr});
    c.push_back({"AAGBResistors", "ToolButtonCalcNRes", cvkButton, "Widerstandszahl"});
    c.push_back({"AAGBResistors", "ActionResOptimization", cvkAction, nullptr});
    // Both list views are placed in the same group. ActionShowResistorsExecute picks one of them
    // by the phase, so neither row can be dropped.
    c.push_back({"AAGBResistorDetails", "ListViewLiquid", cvkListViewLiquid, nullptr});
    c.push_back({"AAGBResistorDetails", "ListViewGas", cvkListViewGas, nullptr});
    // A label has no item behind it: its text stands where other rows have the name, and the
    // caption is null.
    c.push_back({"AAGBMorePoints", "Groesster Durchfluss / Mittlerer Durchfluss / Kleinster Durchfluss", cvkLabel,
                 nullptr});
    // Each point's buttons follow its fields.
    Items(c, "AAGBMorePoints", {"Use2ndOp", "P1Ap2", "T1Ap2", "p2Ap2", "QmAp2", "QvAp2", "QnAp2"});
    // One row stands for the buttons of a whole point. They belong to the handlers that copy the
    // first point to this one or clear it.
    c.push_back({"AAGBMorePoints", "Op2", cvkPointButtons, "2. Betriebspunkt:"});
    Items(c, "AAGBMorePoints", {"Use3rdOp", "P1Ap3", "T1Ap3", "p2Ap3", "QmAp3", "QvAp3", "QnAp3"});
    c.push_back({"AAGBMorePoints", "Op3", cvkPointButtons, "3. Betriebspunkt:"});
    c.push_back({"AAGBMorePoints", "ActionSortAps", cvkAction, nullptr});
    c.push_back({"AAGBMorePoints", "ActionPressureSystem", cvkAction, nullptr});
    Items(c, "AAGBInjectionMorePoints", {"pwiAp2", "twiAp2", "qmwiAp2", "pwiAp3", "twiAp3", "qmwiAp3"});
    Items(c, "AAGBIsaMorePoints", {"SigmaAp2", "SigmaAp3"});
    Items(c, "AAGBUtilisationMorePoints", {"hAp2", "kvAp2", "hAp3", "kvAp3"});
    Items(c, "AAGBOptimization",
          {"Optimization", "RecommendChar", "RecommendedCharacteristic", "PrintTable", "VdynX", "vDyn", "qmax",
           "Qmin"});
    // The same action is also placed in AAGBMorePoints. Action names may therefore occur more than
    // once in the table, and a search for one must not stop at the first row if it needs all
    // places.
    c.push_back({"AAGBOptimization", "ActionPressureSystem", cvkAction, nullptr});
    Items(c, "AAGBHeadOverview", {"Identifier", "WhatToCalculate"});
    c.push_back({"AAGBHeadOverview", "AddDatasPanelHeadOverview", cvkAddDatas, nullptr});
    Items(c, "AAGBMediumOverview", {"Fluidname", "Phase"});
    Items(c, "AAGBValveOverview",
          {"VManufacturer", "VSeries", "ValveType", "DNV", "ListDN", "kvs", "fl2_75", "xt_75", "fd_75"});
    // Ordered by quantity here: the flows of the three points, then P1, P1Ap2, P1Ap3 and so on.
    // AAGBMorePoints lists the same items point by point instead.
    Items(c, "AAGBOperatingOverview",
          {"QmOrQv", "QmAp2", "QvAp2", "QnAp2", "QmAp3", "QvAp3", "QnAp3", "P1", "P1Ap2", "P1Ap3", "p2", "p2Ap2",
           "p2Ap3", "T1", "T1Ap2", "T1Ap3", "kv", "h", "LpAa"});
    // The suffix keeps these rows distinct from Op2 and Op3 on the page of the further points.
    c.push_back({"AAGBOperatingOverview", "Op2Overview", cvkPointButtons, "2. Betriebspunkt:"});
    c.push_back({"AAGBOperatingOverview", "Op3Overview", cvkPointButtons, "3. Betriebspunkt:"});
    c.push_back({"AAGBOperatingOverview", "ActionSortAps", cvkAction, nullptr});
    Items(c, "AAGBPipesOverview", {"DN", "DN1", "u", "u2"});
    return c;
}

} // namespace

const std::vector<TCVControlDef>& CVControls()
{
    // MakeControls runs once, at the first call; later calls return the finished table.
    static const std::vector<TCVControlDef> controls = MakeControls();
    return controls;
}

// Each row names a dialog, its class and the items it serves, followed where needed by pairs of a
// dialog property and its value. The pairs let one class serve several places: DUsePv1 to DUsePv3
// are the same class, but DUsePv2 works with Pv1Ap2 and P1Ap2 and DUsePv3 with Pv1Ap3 and P1Ap3.
// Rows without pairs leave the dialog's own property values as they are.
const std::vector<TCVDialogDef>& CVDialogs()
{
    // pcdfAll after the names keeps them.
    static const std::vector<TCVDialogDef> dialogs = {
        {"DSubstances1", "TDSubstances", {"Fluidname"}},
        {"DConcentration1", "TDConcentration", {"Concentration"}},
        {"DUsePv1", "TDUsePv", {"P1", "SigmaV"}, {{"Pv1Name", "Pv1"}, {"P1Name", "P1"}}},
        {"DUsePv2", "TDUsePv", {"P1Ap2", "SigmaVAp2"}, {{"Pv1Name", "Pv1Ap2"}, {"P1Name", "P1Ap2"}}},
        {"DUsePv3", "TDUsePv", {"P1Ap3", "SigmaVAp3"}, {{"Pv1Name", "Pv1Ap3"}, {"P1Name", "P1Ap3"}}},
        {"DUsePnc1", "TDUsePnc", {"p2", "SigmaP"}},
        {"DUseTv1", "TDUseTv", {"T1", "t2", "Sigma", "SigmaI"}, {{"tv1Name", "Tv1"}, {"t1Name", "T1"}}},
        {"DUseTv2", "TDUseTv", {"T1Ap2", "SigmaAp2"}, {{"tv1Name", "Tv1Ap2"}, {"t1Name", "T1Ap2"}}},
        {"DUseTv3", "TDUseTv", {"T1Ap3", "SigmaAp3"}, {{"tv1Name", "Tv1Ap3"}, {"t1Name", "T1Ap3"}}},
        {"DControlValves1", "TDControlValves", {"VManufacturer", "VSeries", "OnlyFittingValves", "AllValves"}},
        {"DMaterial1", "TDMaterial", {"Material", "EN13480No", "EN13480Name"},
         {{"ItemNames.MatName", "EN13480Name"}, {"ItemNames.MatDINNo", "EN13480No"}, {"ItemNames.DefaultSet", "0"}}},
        {"DPipeClass1", "TDPipeClass", {"DN1", "PN1", "DiP1", "DaP1"},
         {{"ItemNames.PipeClass", "PipeClass"}, {"ItemNames.DN", "DN1"}, {"ItemNames.PN", "PN1"},
          {"ItemNames.DiP", "DiP1"}, {"ItemNames.DaP", "DaP1"}, {"ItemNames.TP", "TP1"},
          {"ItemNames.DefaultSet", "1"}}},
        {"DPipeClass2", "TDPipeClass", {"DN", "PN", "DiP", "DaP"},
         {{"ItemNames.PipeClass", "PipeClass"}, {"ItemNames.DN", "DN"}, {"ItemNames.PN", "PN"},
          {"ItemNames.DiP", "DiP"}, {"ItemNames.DaP", "DaP"}, {"ItemNames.TP", "TP"},
          {"ItemNames.DefaultSet", "1"}}},
    };
    // DPipeClass1 and DPipeClass2 differ only in the item names: the first uses the names ending
    // in 1, the second those without it. A change to one row usually has to be made in the other
    // too. The name DControlValves1 is also looked up by ActionSelectValveExecute and must stay
    // the same in both places.
    return dialogs;
}
