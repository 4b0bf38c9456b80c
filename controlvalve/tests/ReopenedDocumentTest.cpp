// Saved documents read into a fresh document and calculated again show every item's text, unit, input state and
// detail level and every message as they stood when saved, and a further full calculation changes nothing.

#include "controlvalve/MCMCvMixPhase.h"
#include "controlvalve/SCM3ControlValves.h"
#include "controlvalve/tests/DocumentStates.h"
#include "controlvalve/tests/MixPhaseTestDocument.h"
#include "dbdialogs/regression/SCMRegression.h"
#include "foundation/stream/UMxFile.h"
#include "physics/ControlValve.h"

#include <QTemporaryDir>

#include <array>
#include <functional>
#include <tuple>

namespace {

// The water of the substance list and the water of its own method (the water and steam table); steam through
// a valve that is no steam converter, with the injection temperatures of points 2 and 3 typed; a liquid
// document whose fluid is then changed to a gas. The two-phase document's liquid/vapour kind chosen after the
// fluid's inputs, or before them as a new user takes it, once with the fluid changed to methanol after the
// inputs (the liquid and the vapour calculations take the new fluid; the outlet state is methanol's, flashing,
// as in a fresh document).
enum class TKind {
    Liquid,
    Gas,
    Steam,
    SteamWithoutConverter,
    OwnLiquid,
    OwnSteam,
    LiquidThenGas,
    TwoPhase,
    Regression,
    TwoPhaseVapour,
    TwoPhaseVapourKindFirst,
    TwoPhaseVapourKindFirstThenMethanol
};

struct TReopenCase
{
    const char* Name;
    TKind Kind;
    teCVCanCalcRest Mode;
    bool ThreePoints;
    // Both pipes given by the pipe class, their nominal sizes and pressures chosen from its lists (with the
    // pipes apart from the valve) or proposed for the valve (with the pipes of the valve's size).
    bool Pipes;
    bool LineSize;
    // The valve's size: above 100 wider than the chosen pipes.
    int DNV;
    // The mass flow, when not the kind's own (liquids 60 000 kg/h, gases and steam 8000 kg/h).
    Extended Qm = 0;
    // The fluid from the substance list, when not the kind's own.
    const char* Substance = nullptr;
    // Further choices, made once the operating points and the pipes are in.
    void (*More)(TSCM3ControlValves&) = nullptr;
};

void PrintTo(const TReopenCase& c, std::ostream* os)
{
    *os << c.Name;
}

// A globe valve, FL^2 0.81, xT 0.72, Fd 0.46.
void Globe(TCustomMCM3ControlValves& m, int dnv)
{
    m.ValveType->SetSwitchStatus(0);
    Enter(m.fl2_75, 0.81L);
    Enter(m.xt_75, 0.72L);
    Enter(m.fd_75, 0.46L);
    Enter(m.DNV, dnv);
}

void Fluid(TCustomMCM3ControlValves& m, TKind kind, const char* substance)
{
    const bool own = kind == TKind::OwnLiquid || kind == TKind::OwnSteam;
    const bool steam = kind == TKind::Steam || kind == TKind::SteamWithoutConverter || kind == TKind::OwnSteam;
    m.FluidName->SetText(substance              ? QString::fromUtf8(substance)
                         : own                  ? QStringLiteral("Wasser")
                         : kind != TKind::Gas ? QStringLiteral("Wasser/Wasserdampf")
                                              : QStringLiteral("Stickstoff"));
    m.Phase->SetSwitchStatus(steam ? phVapour : kind == TKind::Gas ? phGas : phLiquid);
    Enter(m.T1, steam ? 250 : 20);
}

// The pipes of the class "DIN" (EN 10220 with the normal walls): DN 100 after the valve, DN 80 before it, each
// with its second pressure rating; or the pipes the valve's size proposes.
void Pipes(TCustomMCM3ControlValves& m, bool lineSize)
{
    m.LineSize->SetChecked(lineSize);
    m.PipeClass->SetText(QStringLiteral("DIN"));
    m.EnterDi->SetSwitchStatus(0);
    m.EnterDi1->SetSwitchStatus(0);
    if (lineSize) return;
    m.DN->SetText(QStringLiteral("DN 100"));
    m.DN1->SetText(QStringLiteral("DN 80"));
    ASSERT_GE(m.PN->GetValueCount(), 2);
    ASSERT_GE(m.PN1->GetValueCount(), 2);
    m.PN->SetSwitchStatus(1);
    m.PN1->SetSwitchStatus(1);
}

// The middle valve of the shipped series "PG 100 R", chosen in the valve selection over the typed one: its Kvs,
// characteristic and valve factors come from the catalogue. Then its characteristics are looked at, whose window
// works out the flow range first (as the save does).
void CatalogueValve(TSCM3ControlValves& doc)
{
    TCustomMCM3ControlValves& m = *doc.GetMCMControlValves();
    m.VManufacturer->SetText(QStringLiteral("Pelmora"));
    m.VSeries->SetText(QStringLiteral("PG 100 R"));
    ASSERT_GT(m.AllValves->GetValueCount(), 0);
    m.AllValves->SetText(m.AllValves->GetValueList().at(m.AllValves->GetValueCount() / 2));
    ASSERT_TRUE(m.ValveFromDatabase->GetChecked());
    doc.CalculateQMax(false);
}

// The same where the operating points are not to form one characteristic, so that no flow range is worked out: its
// last probe leaves the free point's specific volume standing, which the file has no place for.
void CatalogueValveWithoutCharacteristic(TSCM3ControlValves& doc)
{
    doc.GetMCMControlValves()->Optimization->SetChecked(false);
    CatalogueValve(doc);
}

// The noise methods other than the new document's: for gases VDMA 24422:05.79, VDMA 24422:01.89 and
// ISA-75.17; for liquids VDMA 24422:05.79 and DIN/IEC 534-8-4.
template <int Standard> void GasNoise(TSCM3ControlValves& doc)
{
    doc.GetMCMControlValves()->NoiseNormGas->SetSwitchStatus(Standard);
}
template <int Standard> void LiquidNoise(TSCM3ControlValves& doc)
{
    doc.GetMCMControlValves()->NoiseNormLiquid->SetSwitchStatus(Standard);
}

// A steam converter cooling to 200 degC with water of 40 degC at 20 bar.
void SteamConverter(TSCM3ControlValves& doc)
{
    TCustomMCM3ControlValves& m = *doc.GetMCMControlValves();
    ASSERT_TRUE(m.SteamConverter->GetUtilized());
    m.SteamConverter->SetChecked(true);
    m.T2orDtv->SetSwitchStatus(0);
    Enter(m.t2, 200);
    Enter(m.pwi, 20);
    Enter(m.twi, 40);
}

void SteamConverterThreePoints(TSCM3ControlValves& doc)
{
    SteamConverter(doc);
    TCustomMCM3ControlValves& m = *doc.GetMCMControlValves();
    Enter(m.t2Ap2, 195);
    Enter(m.t2Ap3, 190);
}

// A single-hole orifice behind the valve: the outlet pressure typed becomes the pressure after it, and the valve's
// own outlet pressure is typed anew.
void Orifice(TSCM3ControlValves& doc)
{
    TCustomMCM3ControlValves& m = *doc.GetMCMControlValves();
    m.UseResistors->SetChecked(true);
    m.ResistorType->SetSwitchStatus(2);
    ASSERT_EQ(m.p2res->GetValue(), 6);
    Enter(m.p2, 8);
}

// Both pipes DN 100, each with its fourth pressure rating.
void BothPipesDN100(TSCM3ControlValves& doc)
{
    TCustomMCM3ControlValves& m = *doc.GetMCMControlValves();
    m.DN1->SetText(QStringLiteral("DN 100"));
    ASSERT_GE(m.PN->GetValueCount(), 4);
    ASSERT_GE(m.PN1->GetValueCount(), 4);
    m.PN->SetSwitchStatus(3);
    m.PN1->SetSwitchStatus(3);
}

// Each point's outlet at 2 bar: the flow is choked at all three points.
void ChokedAtEveryPoint(TSCM3ControlValves& doc)
{
    TCustomMCM3ControlValves& m = *doc.GetMCMControlValves();
    for (TCalcParameter* p2 : {m.p2, m.p2Ap2, m.p2Ap3}) Enter(p2, 2);
}

// The flow at 10 to 6 bar, the other points at lower flows; where Kv is an input it is 40 m3/h.
void EnterControlValve(TSCM3ControlValves& doc, const TReopenCase& c)
{
    TCustomMCM3ControlValves& m = *doc.GetMCMControlValves();
    Fluid(m, c.Kind, c.Substance);
    Globe(m, c.DNV);
    const bool liquid = c.Kind == TKind::Liquid || c.Kind == TKind::OwnLiquid || c.Kind == TKind::LiquidThenGas;
    const Extended qm = c.Qm > 0 ? c.Qm : liquid ? 60000 : 8000;
    m.WhatToCalculate->SetSwitchStatus(c.Mode);
    if (c.Mode != ccP1) Enter(m.P1, 10);
    if (c.Mode != ccP2) Enter(m.p2, 6);
    if (c.Mode != ccQm) Enter(m.Qm, qm);
    if (c.Mode != ccKv) Enter(m.kv, 40);
    if (c.ThreePoints) {
        m.Use2ndOp->SetChecked(true);
        m.Use3rdOp->SetChecked(true);
        const std::pair<Extended, std::array<TCalcParameter*, 5>> points[] = {
            {0.6L, {m.T1Ap2, m.P1Ap2, m.p2Ap2, m.QmAp2, m.kvAp2}},
            {0.3L, {m.T1Ap3, m.P1Ap3, m.p2Ap3, m.QmAp3, m.kvAp3}}};
        for (const auto& point : points) {
            const auto& p = point.second;
            Enter(p[0], m.T1->GetCalcValue());
            if (c.Mode != ccP1) Enter(p[1], 10);
            if (c.Mode != ccP2) Enter(p[2], 6.5L);
            if (c.Mode != ccQm) Enter(p[3], point.first * qm);
            if (c.Mode != ccKv) Enter(p[4], 40 * point.first);
        }
    }
    if (c.Pipes) Pipes(m, c.LineSize);
    if (c.Kind == TKind::SteamWithoutConverter) {
        // The outlet temperatures the user's, which makes the injection temperatures the user's to type.
        m.SteamConverter->SetChecked(false);
        Enter(m.t2Ap2, 200);
        Enter(m.t2Ap3, 190);
        Enter(m.t2wiAp2, 180);
        Enter(m.t2wiAp3, 170);
    }
    if (c.More) c.More(doc);
    if (testing::Test::HasFatalFailure()) return;
    if (c.Kind == TKind::LiquidThenGas) {
        // Dry and its flow at operating conditions: the standard volume flow worked out on the way is no longer
        // used, and no calculation writes it again.
        m.FluidName->SetText(QStringLiteral("Stickstoff"));
        m.Phase->SetSwitchStatus(phGas);
        m.GasMedium->SetSwitchStatus(2);
    }
    if (c.Mode == ccP1) doc.DoP1Calculation();
}

// The two-phase example, at three points with lower flows; the liquid/vapour kind with water's own vapour.
void EnterTwoPhase(TSCMCVMixPhase& doc, const TReopenCase& c)
{
    TMCMCvMixPhase& m = *doc.GetMCMCvMixPhase();
    const bool kindFirst =
        c.Kind == TKind::TwoPhaseVapourKindFirst || c.Kind == TKind::TwoPhaseVapourKindFirstThenMethanol;
    if (kindFirst) m.Phase->SetSwitchStatus(phMixPhaseV);
    EnterTwoPhaseExample(m);
    if (c.Kind == TKind::TwoPhaseVapourKindFirstThenMethanol) m.FluidName->SetText(QStringLiteral("Methanol"));
    if (c.Kind == TKind::TwoPhaseVapour) m.Phase->SetSwitchStatus(phMixPhaseV);
    if (c.ThreePoints) {
        m.Use2ndOp->SetChecked(true);
        m.Use3rdOp->SetChecked(true);
        for (auto [p1, p2, t1, qm, share] : {std::tuple{m.P1Ap2, m.p2Ap2, m.T1Ap2, m.QmAp2, 0.6L},
                                             std::tuple{m.P1Ap3, m.p2Ap3, m.T1Ap3, m.QmAp3, 0.3L}}) {
            Enter(p1, 6);
            Enter(p2, 4.5L);
            Enter(t1, 20);
            Enter(qm, 100000 * share);
        }
    }
    if (c.Pipes) Pipes(m, c.LineSize);
}

// Four measured points of a parabola, fitted automatically.
void EnterRegression(TSCMRegression& doc, const TReopenCase&)
{
    doc.AddMeasuredValue(1, 1);
    doc.AddMeasuredValue(2, 4.5L);
    doc.AddMeasuredValue(3, 9);
    doc.AddMeasuredValue(4, 15.5L);
}

// As a window gets it: every main-module item shown, reset and active.
template <class TDocument> std::unique_ptr<TDocument> FreshDocument()
{
    auto doc = std::make_unique<TDocument>();
    for (TCalcItem* item : doc->MainCalcModule()->CalcItemsInDeclarationOrder()) item->SetIsUsed(true);
    doc->Storno();
    doc->SetActive(true);
    doc->CalcMessageContainer1()->SetActive(true);
    return doc;
}

// The document's messages as a set: their order is the order in which the modules calculated.
QStringList Messages(const TSuperCalcModule& doc)
{
    QStringList messages;
    if (const TCalcMessageContainer* container = doc.GetCalcMessages())
        for (int i = 0; i < container->MessageCount(); ++i) {
            const TCalcMessagePtr m = container->MessageItem(i);
            messages << QStringLiteral("message type %1 no %2 item %3\t%4")
                            .arg(int(m->MessageType()))
                            .arg(m->No())
                            .arg(m->CalcItem() ? m->CalcItem()->GetName() : QString(), m->CalcMessage());
        }
    messages.sort();
    return messages;
}

// Which main-module rows the window shows in which view.
QStringList DetailLevels(const TSuperCalcModule& doc)
{
    QStringList lines;
    for (const TCalcItem* item : doc.MainCalcModule()->CalcItemsInDeclarationOrder())
        lines << QStringLiteral("%1 detail level %2").arg(item->GetName()).arg(int(item->GetDetailLevel()));
    return lines;
}

// What the window shows of the document: each main-module item's text, unit, input state and detail level
// (a row shown or hidden), and every message.
QStringList Shown(const TSuperCalcModule& doc)
{
    QStringList lines;
    const QString main = doc.MainCalcModule()->Name() + u'.';
    for (const TItemState& s : StateOf(doc))
        if (s.Item.startsWith(main) && !VariesByRun(s.Item))
            lines << QStringLiteral("%1\t%2\tunit %3 input %4").arg(s.Item, s.Text).arg(s.Unit).arg(s.Input);
    return lines + DetailLevels(doc) + Messages(doc);
}

// The lines that went and those that came, for a readable failure.
void ExpectSameLines(const QStringList& expected, const QStringList& actual, const std::string& where)
{
    if (expected == actual) return;
    QStringList gone = expected, came = actual;
    for (const QString& line : expected)
        if (came.removeOne(line)) gone.removeOne(line);
    std::string text;
    for (const QString& line : gone.mid(0, 30)) text += "\n  was " + line.toStdString();
    for (const QString& line : came.mid(0, 30)) text += "\n  is  " + line.toStdString();
    ADD_FAILURE() << where << ": " << gone.size() << " lines went, " << came.size() << " came" << text;
}

// A full calculation: every module of the document calculates in one bracket.
void CalculateFully(TSuperCalcModule& doc)
{
    doc.BeginSetValues();
    doc.EndSetValues();
}

// The injection temperatures a file keeps apart from the items, because a read would not start them again.
int KeptItems(const QString& fileName)
{
    TMxFile file;
    file.Load(fileName);
    const TLumBinaryTag* kept =
        file.FindFirstTag(file.CalculationTag(), QStringLiteral("UnpublishedItems"), nullptr, false, true);
    return kept ? kept->Count() : 0;
}

class ReopenedDocument : public MixPhaseTest, public testing::WithParamInterface<TReopenCase>
{
protected:
    template <class TDocument>
    void Check(const std::function<void(TDocument&, const TReopenCase&)>& enter, const QString& extension)
    {
        const TReopenCase& c = GetParam();
        auto doc = FreshDocument<TDocument>();
        enter(*doc, c);
        if (HasFatalFailure()) return;
        // The save stamps the document and calculates it in full: what it shows then is what was saved, and
        // what it showed after the inputs, the points not in use included.
        const QStringList entered = Shown(*doc);
        // At rest after its inputs: once calculated in full, a second full calculation changes nothing.
        CalculateFully(*doc);
        const QStringList record = Record(*doc);
        CalculateFully(*doc);
        ExpectSameLines(record, Record(*doc), "calculated in full a second time after the inputs");
        const QString file = FFolder.filePath(QStringLiteral("reopened.") + extension);
        ASSERT_TRUE(doc->SaveToFile(file, true));
        // The file is as it always was, but for injection temperatures a read would not start again.
        EXPECT_EQ(KeptItems(file), c.Kind == TKind::SteamWithoutConverter ? 2 : 0);
        const QStringList saved = Shown(*doc);
        ExpectSameLines(entered, saved, "shown after the inputs and saved");

        auto read = FreshDocument<TDocument>();
        ASSERT_TRUE(read->ReadFromFile(file, true));
        CalculateFully(*read);
        ExpectSameLines(saved, Shown(*read), "read and calculated");
        const QStringList once = Record(*read);
        CalculateFully(*read);
        ExpectSameLines(once, Record(*read), "calculated a second time");
        // A window reads every file into its one document: read into the document that wrote it, after a
        // change of its own.
        if (c.Kind != TKind::Regression) {
            Enter(static_cast<TCalcParameter*>(doc->MainCalcModule()->CalcItemByName(QStringLiteral("T1"))), 30);
            ASSERT_TRUE(doc->ReadFromFile(file, true));
            CalculateFully(*doc);
            ExpectSameLines(saved, Shown(*doc), "read again into the document that wrote it");
        }
    }

    QTemporaryDir FFolder;
};

TEST_P(ReopenedDocument, ShowsWhatWasSavedAndStaysSo)
{
    switch (GetParam().Kind) {
    case TKind::TwoPhase:
    case TKind::TwoPhaseVapour:
    case TKind::TwoPhaseVapourKindFirst:
    case TKind::TwoPhaseVapourKindFirstThenMethanol:
        return Check<TSCMCVMixPhase>(EnterTwoPhase, QStringLiteral("MVM"));
    case TKind::Regression:
        return Check<TSCMRegression>(EnterRegression, QStringLiteral("MRE"));
    default:
        return Check<TSCM3ControlValves>(EnterControlValve, QStringLiteral("MCV"));
    }
}

class ReopenedInjectionTemperatures : public CVTest
{
protected:
    QTemporaryDir FFolder;
};

// Liquid, gas and steam in every mode, with one point and with three (steam also through a valve that is no
// steam converter, with the injection temperatures typed); the pipes from the pipe class chosen
// apart from the valve (once narrower than the valve) and proposed for it. A gas, and a liquid changed to a gas,
// whose inlet pressure is not found: no inlet density, and the outlet states still follow their inputs. Water
// and steam of the water's own method as well, whose inlet tells its results to modules that ask it again. The
// two-phase document forward, of both kinds, the liquid/vapour kind also chosen before the fluid (and once the
// fluid changed after); the regression document fitted.
INSTANTIATE_TEST_SUITE_P(
    Documents, ReopenedDocument,
    testing::Values(TReopenCase{"LiquidKvPipesChosen", TKind::Liquid, ccKv, false, true, false, 80},
                    TReopenCase{"LiquidKvValveWiderThanItsPipes", TKind::Liquid, ccKv, false, true, false, 150},
                    TReopenCase{"LiquidKvThreePointsPipesProposed", TKind::Liquid, ccKv, true, true, true, 80},
                    TReopenCase{"LiquidP2", TKind::Liquid, ccP2, false, false, false, 80},
                    TReopenCase{"LiquidQmThreePointsPipesChosen", TKind::Liquid, ccQm, true, true, false, 80},
                    TReopenCase{"LiquidP1PipesProposed", TKind::Liquid, ccP1, false, true, true, 80},
                    TReopenCase{"GasKvThreePointsPipesChosen", TKind::Gas, ccKv, true, true, false, 80},
                    TReopenCase{"GasKvPipesProposed", TKind::Gas, ccKv, false, true, true, 80},
                    TReopenCase{"GasP2ThreePoints", TKind::Gas, ccP2, true, false, false, 80},
                    TReopenCase{"GasQmPipesProposed", TKind::Gas, ccQm, false, true, true, 80},
                    TReopenCase{"GasP1ThreePointsPipesChosen", TKind::Gas, ccP1, true, true, false, 80},
                    TReopenCase{"GasP1InletPressureNotFound", TKind::Gas, ccP1, false, false, false, 80, 60000},
                    TReopenCase{"SteamKvPipesChosen", TKind::Steam, ccKv, false, true, false, 80},
                    TReopenCase{"SteamP2ThreePointsPipesProposed", TKind::Steam, ccP2, true, true, true, 80},
                    TReopenCase{"SteamQm", TKind::Steam, ccQm, false, false, false, 80},
                    TReopenCase{"SteamP1", TKind::Steam, ccP1, false, false, false, 80},
                    TReopenCase{"SteamWithoutConverterInjectionTyped", TKind::SteamWithoutConverter, ccKv, true,
                                false, false, 80},
                    TReopenCase{"OwnWaterKvPipesProposed", TKind::OwnLiquid, ccKv, false, true, true, 80},
                    TReopenCase{"OwnWaterP1ThreePoints", TKind::OwnLiquid, ccP1, true, false, false, 80},
                    TReopenCase{"OwnSteamKvPipesChosen", TKind::OwnSteam, ccKv, false, true, false, 80},
                    TReopenCase{"OwnSteamQm", TKind::OwnSteam, ccQm, false, false, false, 80},
                    TReopenCase{"OwnSteamP1", TKind::OwnSteam, ccP1, false, false, false, 80},
                    TReopenCase{"OwnSteamP2ThreePointsPipesProposed", TKind::OwnSteam, ccP2, true, true, true, 80},
                    TReopenCase{"LiquidThenGasKv", TKind::LiquidThenGas, ccKv, false, false, false, 80},
                    TReopenCase{"LiquidThenGasQmPipesProposed", TKind::LiquidThenGas, ccQm, false, true, true, 80},
                    TReopenCase{"LiquidThenGasP1", TKind::LiquidThenGas, ccP1, false, false, false, 80},
                    TReopenCase{"LiquidThenGasP1ThreePoints", TKind::LiquidThenGas, ccP1, true, false, false, 80},
                    TReopenCase{"LiquidThenGasThreePoints", TKind::LiquidThenGas, ccKv, true, false, false, 80},
                    TReopenCase{"TwoPhase", TKind::TwoPhase, ccKv, false, false, false, 80},
                    TReopenCase{"TwoPhaseThreePointsPipesChosen", TKind::TwoPhase, ccKv, true, true, false, 80},
                    TReopenCase{"RegressionFitted", TKind::Regression, ccKv, false, false, false, 80},
                    TReopenCase{"WaterWithItsVapour", TKind::TwoPhaseVapour, ccKv, false, false, false, 80},
                    TReopenCase{"WaterWithItsVapourThreePoints", TKind::TwoPhaseVapour, ccKv, true, false, false, 80},
                    TReopenCase{"WaterWithItsVapourKindFirst", TKind::TwoPhaseVapourKindFirst, ccKv, false, false,
                                false, 80},
                    TReopenCase{"WaterWithItsVapourKindFirstThreePoints", TKind::TwoPhaseVapourKindFirst, ccKv,
                                true, false, false, 80},
                    TReopenCase{"WaterWithItsVapourKindFirstThenMethanol",
                                TKind::TwoPhaseVapourKindFirstThenMethanol, ccKv, false, false, false, 80},
                    // A catalogue valve, each noise method, a steam converter, an orifice behind the valve and
                    // fluids of the substance list.
                    TReopenCase{"CatalogueValveLiquidPipesChosenNoCharacteristic", TKind::Liquid, ccKv, false,
                                true, false, 80, 0, nullptr, CatalogueValveWithoutCharacteristic},
                    TReopenCase{"CatalogueValveLiquidQmThreePoints", TKind::Liquid, ccQm, true, false, false, 80,
                                0, nullptr, CatalogueValve},
                    TReopenCase{"CatalogueValveGasPipesProposedNoCharacteristic", TKind::Gas, ccKv, false, true,
                                true, 80, 0, nullptr, CatalogueValveWithoutCharacteristic},
                    TReopenCase{"CatalogueValveGasP2ThreePoints", TKind::Gas, ccP2, true, false, false, 80, 0,
                                nullptr, CatalogueValve},
                    TReopenCase{"GasNoiseVdma79PipesChosen", TKind::Gas, ccKv, false, true, false, 80, 0, nullptr,
                                GasNoise<0>},
                    TReopenCase{"GasNoiseVdma89ThreePointsPipesChosen", TKind::Gas, ccKv, true, true, false, 80, 0,
                                nullptr, GasNoise<1>},
                    TReopenCase{"GasNoiseIsaPipesChosen", TKind::Gas, ccKv, false, true, false, 80, 0, nullptr,
                                GasNoise<3>},
                    TReopenCase{"SteamNoiseVdma89PipesProposed", TKind::Steam, ccKv, false, true, true, 80, 0,
                                nullptr, GasNoise<1>},
                    TReopenCase{"LiquidNoiseVdma79PipesChosen", TKind::Liquid, ccKv, false, true, false, 80, 0,
                                nullptr, LiquidNoise<0>},
                    TReopenCase{"LiquidNoiseIec534ThreePointsPipesChosen", TKind::Liquid, ccKv, true, true, false,
                                80, 0, nullptr, LiquidNoise<1>},
                    TReopenCase{"SteamConverter", TKind::Steam, ccKv, false, false, false, 80, 0, nullptr,
                                SteamConverter},
                    TReopenCase{"SteamConverterPipesChosen", TKind::Steam, ccKv, false, true, false, 80, 0,
                                nullptr, SteamConverter},
                    TReopenCase{"SteamConverterThreePoints", TKind::Steam, ccKv, true, false, false, 80, 0, nullptr,
                                SteamConverterThreePoints},
                    TReopenCase{"SteamConverterQm", TKind::Steam, ccQm, false, false, false, 80, 0, nullptr,
                                SteamConverter},
                    TReopenCase{"OrificeLiquid", TKind::Liquid, ccKv, false, false, false, 80, 0, nullptr, Orifice},
                    TReopenCase{"OrificeGasPipesChosen", TKind::Gas, ccKv, false, true, false, 80, 0, nullptr,
                                Orifice},
                    TReopenCase{"OrificeSteamConverter", TKind::Steam, ccKv, false, false, false, 80, 0, nullptr,
                                [](TSCM3ControlValves& doc) {
                                    SteamConverter(doc);
                                    Orifice(doc);
                                }},
                    TReopenCase{"EthanolPipesChosen", TKind::Liquid, ccKv, false, true, false, 80, 0, "Ethanol"},
                    TReopenCase{"EthanolP1ThreePoints", TKind::Liquid, ccP1, true, false, false, 80, 0, "Ethanol"},
                    TReopenCase{"MethaneQmPipesProposed", TKind::Gas, ccQm, false, true, true, 80, 0, "Methan"},
                    TReopenCase{"EthaneThreePoints", TKind::Gas, ccKv, true, false, false, 80, 0, "Ethan"},
                    // Both pipes wider than the valve, of their fourth pressure ratings; the gas and the steam
                    // choked at each of three points.
                    TReopenCase{"LiquidKvDN100AroundDN65", TKind::Liquid, ccKv, false, true, false, 65, 0, nullptr,
                                BothPipesDN100},
                    TReopenCase{"LiquidQmThreePointsDN100AroundDN65", TKind::Liquid, ccQm, true, true, false, 65, 0,
                                nullptr, BothPipesDN100},
                    TReopenCase{"GasKvDN100AroundDN65", TKind::Gas, ccKv, false, true, false, 65, 0, nullptr,
                                BothPipesDN100},
                    TReopenCase{"GasP1DN100AroundDN65", TKind::Gas, ccP1, false, true, false, 65, 0, nullptr,
                                BothPipesDN100},
                    TReopenCase{"SteamKvDN100AroundDN65", TKind::Steam, ccKv, false, true, false, 65, 0, nullptr,
                                BothPipesDN100},
                    TReopenCase{"SteamP2ThreePointsDN100AroundDN65", TKind::Steam, ccP2, true, true, false, 65, 0,
                                nullptr, BothPipesDN100},
                    TReopenCase{"GasChokedThreePoints", TKind::Gas, ccKv, true, false, false, 80, 0, nullptr,
                                ChokedAtEveryPoint},
                    TReopenCase{"SteamChokedThreePoints", TKind::Steam, ccKv, true, false, false, 80, 0, nullptr,
                                ChokedAtEveryPoint}),
    [](const testing::TestParamInfo<TReopenCase>& i) { return std::string(i.param.Name); });

// Typed while the valve is no steam converter, the injection temperatures of points 2 and 3 come back as typed,
// and a converter switched on afterwards takes them as the outlet temperatures, as the unsaved document does.
// Once they follow the outlet temperatures again, a save into the same file drops what the first one kept.
TEST_F(ReopenedInjectionTemperatures, TypedWithoutTheConverterTheyAreKept)
{
    const TReopenCase c{"", TKind::SteamWithoutConverter, ccKv, true, false, false, 80};
    auto doc = FreshDocument<TSCM3ControlValves>();
    EnterControlValve(*doc, c);
    const QString file = FFolder.filePath(QStringLiteral("injection.MCV"));
    ASSERT_TRUE(doc->SaveToFile(file, true));
    EXPECT_EQ(KeptItems(file), 2);
    auto read = FreshDocument<TSCM3ControlValves>();
    ASSERT_TRUE(read->ReadFromFile(file, true));
    const TCustomMCM3ControlValves& m = *read->GetMCMControlValves();
    for (auto [t2wi, typed] : {std::pair{m.t2wiAp2, 180.0L}, std::pair{m.t2wiAp3, 170.0L}}) {
        EXPECT_EQ(t2wi->GetValue(), typed) << t2wi->GetName().toStdString();
        EXPECT_EQ(t2wi->GetInputState(), isUser) << t2wi->GetName().toStdString();
    }
    for (TSCM3ControlValves* d : {doc.get(), read.get()}) {
        TCustomMCM3ControlValves& dm = *d->GetMCMControlValves();
        dm.SteamConverter->SetChecked(true);
        dm.T2orDtv->SetSwitchStatus(0);
        EXPECT_EQ(dm.t2Ap2->GetValue(), 180);
        EXPECT_EQ(dm.t2Ap3->GetValue(), 170);
    }
    ExpectSameLines(Shown(*doc), Shown(*read), "the converter switched on after the save and after the read");

    TCustomMCM3ControlValves& w = *doc->GetMCMControlValves();
    Enter(w.t2Ap2, 210);
    ASSERT_EQ(w.t2wiAp2->GetValue(), 210);
    ASSERT_TRUE(doc->SaveToFile(file, true));
    EXPECT_EQ(KeptItems(file), 0);
    auto again = FreshDocument<TSCM3ControlValves>();
    ASSERT_TRUE(again->ReadFromFile(file, true));
    ExpectSameLines(Shown(*doc), Shown(*again), "saved again with the converter on");
}
} // namespace
