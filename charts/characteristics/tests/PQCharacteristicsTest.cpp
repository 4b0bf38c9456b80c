// The operating characteristics of a linear valve in a plant of three operating points, checked against the
// plant's curves and the valve's law by hand; then the grid's rules on grids filled by hand.

#include "charts/characteristics/PQCharacteristics.h"
#include "charts/characteristics/PQRuler.h"

#include "calc/items/CalcMultiSwitch.h"
#include "calc/items/CalcSwitch.h"
#include "calc/items/ParameterKinds.h"
#include "controlvalve/SCM3ControlValves.h"
#include "controlvalve/tests/CVTestDocument.h"
#include "controlvalve/tests/MixPhaseTestDocument.h"
#include "controlvalve/tests/ThreeLiquidPoints.h"
#include "foundation/decl/BasicDecl.h"
#include "testsupport/ShippedValve.h"

#include <cmath>
#include <functional>
#include <tuple>

using namespace Charts;

namespace {

// Water at 20 degC and 10 bar (IAPWS-IF97).
constexpr double cRho = 998.62;
constexpr double cKvs = 63;

// The plant's pressure drop over the valve at a flow: the installed characteristic runs through the three
// points (60 000 kg/h, 3 bar), (40 000, 4 bar), (20 000, 5 bar) as two parabolas dp = a - b qm^2, one above
// 40 000 kg/h through the first two points and one below through the last two.
double PlantDp(double qm)
{
    return qm >= 40000 ? 4.8 - 5e-10 * qm * qm : 16.0 / 3 - 2.5e-9 / 3 * qm * qm;
}

// kv / Kvs of the linear law with the valve's 2 % at zero travel.
double LinearKvRatio(double h) { return 0.02 + 0.98 * h / 100; }

class TThreePoints : public CVTest
{
protected:
    TThreePoints()
    {
        Doc.SetActive(true);
        TCustomMCM3ControlValves& m = *Doc.GetMCMControlValves();
        m.CharacteristicType->SetSwitchStatus(ctLinear);
        EnterThreeLiquidPoints(m);
        // What the start said is none of these tests' business.
        FMessagesBefore = FScript.MessageCalls().size();
    }
    void FlowRange()
    {
        Doc.CalculateQMax(false);
        Doc.CalculateQmin();
    }
    TCustomMCM3ControlValves& M() { return *Doc.GetMCMControlValves(); }
    std::vector<QString> Messages() const
    {
        std::vector<QString> texts;
        const auto calls = FScript.MessageCalls();
        for (std::size_t i = FMessagesBefore; i < calls.size(); ++i) texts.push_back(calls[i].Message.Msg);
        return texts;
    }
    TSCM3ControlValves Doc;
    std::size_t FMessagesBefore = 0;
};

TEST_F(TThreePoints, TheGridFollowsThePlantAndTheLinearValve)
{
    ASSERT_EQ(M().NoOfValidOps->GetValue(), 3);
    FlowRange();
    // QMax: qm = Kvs sqrt(1000 rho (4.8 - 5e-10 qm^2)) solved for qm.
    const double qMax = cKvs * std::sqrt(1000 * cRho * 4.8 / (1 + 5e-7 * cRho * cKvs * cKvs));
    ASSERT_NEAR(qMax, 79877, 1);
    EXPECT_NEAR(double(M().QMax->GetValue()) / qMax, 1, 1e-3);

    tPQCharacteristics c;
    ASSERT_TRUE(c.Init(Doc));
    c.CalculateCurves(QStringLiteral("Test"), true);
    ASSERT_TRUE(c.GetValid());
    for (const QString& t : Messages()) ADD_FAILURE() << t.toStdString();
    EXPECT_EQ(c.GetTitle(), QStringLiteral("Test"));

    int checked = 0;
    const tCurveValuesField& grid = c.CurveValuesField();
    for (int i = 0; i <= 100; ++i) {
        const tAStrokePos& p = grid[i];
        if (!c.IsValidStrokePos(i)) continue;
        SCOPED_TRACE(i);
        ASSERT_TRUE(p.Valid);
        // Filed under its travel rounded.
        EXPECT_EQ(RoundToGrid(p[sfH]), i);
        // Where the Kv follows from the pressure drop alone: no cavitation beyond its start.
        if (p.FlowState != fsNormal && p.FlowState != fsPartialCavitation) continue;
        const double qm = double(p[sfQm]);
        const double kv = double(p[sfKv]);
        // 0.5 %: the curves by hand round the plant's coefficients.
        EXPECT_NEAR(kv * std::sqrt(1000 * cRho * PlantDp(qm)) / qm, 1, 5e-3);
        EXPECT_NEAR(kv / cKvs, LinearKvRatio(double(p[sfH])), 5e-3 * kv / cKvs);
        ++checked;
    }
    EXPECT_GT(checked, 40);
    // Every point from the lowest to the highest filed one holds values after the fill.
    int lo = 0, hi = 100;
    while (lo < 100 && !c.IsValidStrokePos(lo)) ++lo;
    while (hi > 0 && !c.IsValidStrokePos(hi)) --hi;
    ASSERT_LT(lo, 10);
    ASSERT_GT(hi, 95);
    for (int i = lo; i <= hi; ++i) EXPECT_TRUE(grid[i].Valid) << i;
    EXPECT_NEAR(double(c.MaxQ) / qMax, 1, 2e-3);

    // The flow gain is the backward difference of the hand values, with the travel and flow as fractions.
    int gains = 0;
    for (int i = 2; i < 100; ++i) {
        if (!c.IsValidStrokePos(i) || !c.IsValidStrokePos(i - 1)) continue;
        const tAStrokePos &p = grid[i], &b = grid[i - 1];
        const double dq = (double(p[sfQm]) - double(b[sfQm])) / double(c.MaxQ);
        const double dh = (double(p[sfH]) - double(b[sfH])) / 100;
        EXPECT_NEAR(double(p[sfDqdh]), dq / dh, 1e-9 * std::abs(dq / dh)) << i;
        EXPECT_NEAR(double(p[sfQq100]), 100 * double(p[sfQm]) / double(c.MaxQ), 1e-9) << i;
        ++gains;
    }
    EXPECT_GT(gains, 20);
    EXPECT_TRUE(HasValue(c.MaxDQDH));
    // The document's own points are in the control range of some travel.
    EXPECT_TRUE(HasValue(c.OptControlH));
    EXPECT_FALSE(c.fOpsNoControl);

    // The user's document was not touched.
    EXPECT_FALSE(M().FixedResistor->GetChecked());
    EXPECT_EQ(M().WhatToCalculate->GetSwitchStatus(), 0);
}

// The control range on plants of one to three points that share one pair of pressures, so the pressure drop is
// the same at every flow: the Kv then grows as the flow (gas too, its expansion factor fixed by x), and with the
// equal-percentage law kv/Kvs = 0.02^(1 - h/100) the flow at travel h is q(h) = q100 * 0.02^(1 - h/100). The
// flow gain is therefore q ln 50 / q100: a band of ratio 4 holds flows within a factor 4. By hand, with
// w = 100 ln 2 / ln 50 = 17.72 % travel for a factor 2 of gain:
// - travel i up to 81 centres its band: members i - 17 .. i + 17, flows from q(i - 18) to q(i + 17);
// - from 82 the band is [g/4, g] of the largest gain g (at 99): members 64 .. 99, flows q(63) = 0.235 q100 to
//   q(99) = 0.962 q100;
// - so the highest travel that holds flows q_min .. q_max is 99 when both lie in that top range, else
//   h(q_min) + 18 with h(q) = 100 (1 + ln(q/q100) / ln 50), provided q(i + 17) reaches q_max; flows more than
//   a factor of about 4 apart lie in no range and the warning is given.
class TControlRange : public CVTest
{
};

TEST_F(TControlRange, PlantsOfOneToThreePointsAndTheWarningWhereNoBandHoldsThem)
{
    struct TCase
    {
        const char* what;
        bool gas;
        std::vector<double> shares; // operating-point flows as fractions of the flow at full travel
        int optH;                   // -1: no range, the warning
    };
    const TCase cases[] = {
        {"liquid, one point at half the flow", false, {0.5}, 99},
        {"liquid, three points within the top range", false, {0.6, 0.4, 0.3}, 99},
        // h(0.03) = 10.36: 10.36 + 18 = 28; q(28 + 17) = 0.117 q100 reaches 0.1.
        {"liquid, three small flows", false, {0.1, 0.05, 0.03}, 28},
        {"liquid, three points a factor 8 apart", false, {0.8, 0.3, 0.1}, -1},
        {"liquid, two points a factor 5.3 apart", false, {0.8, 0.15}, -1},
        {"gas, two points within the top range", true, {0.5, 0.3}, 99},
        // h(0.05) = 23.42: 23.42 + 18 = 41.
        {"gas, one small flow", true, {0.05}, 41},
        {"gas, three points a factor 9 apart", true, {0.9, 0.4, 0.1}, -1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        TSCM3ControlValves doc;
        doc.SetActive(true);
        TCustomMCM3ControlValves& m = *doc.GetMCMControlValves();
        m.FluidName->SetText(c.gas ? QStringLiteral("Luft") : QStringLiteral("Wasser"));
        m.Phase->SetSwitchStatus(c.gas ? phGas : 0);
        m.WhatToCalculate->SetSwitchStatus(0);
        m.CharacteristicType->SetSwitchStatus(ctEqualPercentage);
        const int count = int(c.shares.size());
        m.Use2ndOp->SetChecked(count > 1);
        m.Use3rdOp->SetChecked(count > 2);
        TCalcParameter* const t1[] = {m.T1, m.T1Ap2, m.T1Ap3};
        TCalcParameter* const flows[] = {m.Qm, m.QmAp2, m.QmAp3};
        TCalcParameter* const inlet[] = {m.P1, m.P1Ap2, m.P1Ap3};
        TCalcParameter* const outlet[] = {m.p2, m.p2Ap2, m.p2Ap3};
        Enter(m.kvs, 63);
        // First at flows of a Kv near 10 to learn the flow at full travel, which the flat plant does not move.
        for (int k = 0; k < count; ++k) {
            Enter(t1[k], 20);
            Enter(inlet[k], 10);
            Enter(outlet[k], c.gas ? 8 : 9);
            Enter(flows[k], (c.gas ? 3000 : 10000) * (1 - 0.1 * k));
        }
        doc.CalculateQMax(false);
        const Extended q100 = m.QMax->GetValue();
        ASSERT_TRUE(HasValue(q100));
        for (int k = 0; k < count; ++k) Enter(flows[k], q100 * c.shares[k]);
        ASSERT_EQ(m.NoOfValidOps->GetValue(), count);
        doc.CalculateQMax(false);
        doc.CalculateQmin();
        // The solver of the flow at full travel stops within 0.1 %.
        ASSERT_NEAR(double(m.QMax->GetValue() / q100), 1, 2e-3);

        const std::size_t before = FScript.MessageCalls().size();
        tPQCharacteristics ch;
        ASSERT_TRUE(ch.Init(doc));
        ch.CalculateCurves(QStringLiteral("Test"), false);
        ASSERT_TRUE(ch.GetValid());
        // The hand calculation's premise: the grid follows q(h) within 1 %.
        int checked = 0;
        for (int i = 5; i < 100; ++i) {
            const tAStrokePos& p = ch.CurveValuesField()[i];
            if (!ch.IsValidStrokePos(i)) continue;
            EXPECT_NEAR(double(p[sfQm] / q100 / std::pow(0.02L, 1 - p[sfH] / 100)), 1, 0.01) << i;
            ++checked;
        }
        EXPECT_GT(checked, 60);
        bool warned = false;
        const auto calls = FScript.MessageCalls();
        for (std::size_t i = before; i < calls.size(); ++i)
            warned = warned || calls[i].Message.Msg.contains(QStringLiteral("außerhalb des Regelbereichs"));
        if (c.optH < 0) {
            EXPECT_FALSE(HasValue(ch.OptControlH)) << double(ch.OptControlH);
            EXPECT_TRUE(ch.fOpsNoControl);
        } else {
            ASSERT_TRUE(HasValue(ch.OptControlH));
            // Two grid steps: the points lie up to half a step off their index and a gain is a secant.
            EXPECT_NEAR(double(ch.OptControlH), c.optH, 2);
            EXPECT_FALSE(ch.fOpsNoControl);
        }
        EXPECT_EQ(warned, c.optH < 0);
    }
}

// Every value that a grid, its extrema and its flags hold, and the probes that made them.
void ExpectSameCurves(tPQCharacteristics& again, tPQCharacteristics& made,
                      const std::vector<std::array<Extended, 3>>& probesAgain,
                      const std::vector<std::array<Extended, 3>>& probesMade)
{
    ASSERT_EQ(again.GetValid(), made.GetValid());
    ASSERT_EQ(probesAgain.size(), probesMade.size());
    for (std::size_t i = 0; i < probesMade.size(); ++i)
        for (int k = 0; k < 3; ++k) EXPECT_EQ(double(probesAgain[i][k]), double(probesMade[i][k])) << i << " " << k;
    for (int i = 0; i < cPositionCount; ++i) {
        const tAStrokePos &a = again.CurveValuesField()[i], &m = made.CurveValuesField()[i];
        EXPECT_EQ(a.Valid, m.Valid) << i;
        EXPECT_EQ(a.FlowState, m.FlowState) << i;
        EXPECT_EQ(a.FlowType, m.FlowType) << i;
        EXPECT_EQ(a.MechDamage, m.MechDamage) << i;
        EXPECT_EQ(double(a.vDynX), double(m.vDynX)) << i;
        for (int k = 0; k < sfFieldCount; ++k) EXPECT_EQ(double(a.Fields[k]), double(m.Fields[k])) << i << " " << k;
        EXPECT_EQ(double(again.HOverQ()[i]), double(made.HOverQ()[i])) << i;
        EXPECT_EQ(again.IsValidStrokePos(i), made.IsValidStrokePos(i)) << i;
    }
    const Extended tPQCharacteristics::*const extrema[] = {
        &tPQCharacteristics::MaxT1,   &tPQCharacteristics::MinT1,    &tPQCharacteristics::MaxT2,
        &tPQCharacteristics::MinT2,   &tPQCharacteristics::MaxQ,     &tPQCharacteristics::MinQ,
        &tPQCharacteristics::MaxKv,   &tPQCharacteristics::MinKv,    &tPQCharacteristics::MaxRho,
        &tPQCharacteristics::MaxMa,   &tPQCharacteristics::MaxU2,    &tPQCharacteristics::MaxX2,
        &tPQCharacteristics::MaxdP,   &tPQCharacteristics::MindP,    &tPQCharacteristics::MaxP1,
        &tPQCharacteristics::MaxCf2,  &tPQCharacteristics::MinCf2,   &tPQCharacteristics::MaxPloss,
        &tPQCharacteristics::MaxLa,   &tPQCharacteristics::MaxDQDH,  &tPQCharacteristics::MaxDQ2DH,
        &tPQCharacteristics::Maxdp1dh, &tPQCharacteristics::Maxdp2dh, &tPQCharacteristics::Maxddpdh,
        &tPQCharacteristics::QmAp1,   &tPQCharacteristics::QmAp2,    &tPQCharacteristics::QmAp3,
        &tPQCharacteristics::OptControlH};
    for (std::size_t k = 0; k < std::size(extrema); ++k)
        EXPECT_EQ(double(again.*extrema[k]), double(made.*extrema[k])) << "extremum " << k;
    EXPECT_EQ(again.fPhaseChange, made.fPhaseChange);
    EXPECT_EQ(again.fKvToBigForDNs, made.fKvToBigForDNs);
    EXPECT_EQ(again.fVDynXTooHigh, made.fVDynXTooHigh);
    EXPECT_EQ(again.fQ1TooHigh, made.fQ1TooHigh);
    EXPECT_EQ(again.fOpsNoControl, made.fOpsNoControl);
    EXPECT_EQ(again.fIsP1NearPv, made.fIsP1NearPv);
    EXPECT_EQ(double(again.GetHAp1()), double(made.GetHAp1()));
    EXPECT_EQ(double(again.GetHAp2()), double(made.GetHAp2()));
    EXPECT_EQ(double(again.GetHAp3()), double(made.GetHAp3()));
}

// What the ruler's copy shows: every item of the document but those of the free operating point, which the
// copy does not calculate.
void ExpectSameItems(const TSuperCalcModule& again, const TSuperCalcModule& made)
{
    int compared = 0;
    for (const TCalcItem* item : made.CalcItems()) {
        const QString name = item->GetName();
        if (name.endsWith(QLatin1String("ApX"), Qt::CaseInsensitive)) continue;
        const TCalcItem* other = again.CalcItemByName(name);
        EXPECT_EQ(other->GetText(), item->GetText()) << name.toStdString();
        const auto* p = dynamic_cast<const TCalcParameter*>(item);
        const auto* q = dynamic_cast<const TCalcParameter*>(other);
        if (p && q) {
            EXPECT_EQ(double(q->GetCalcValue()), double(p->GetCalcValue())) << name.toStdString();
            EXPECT_EQ(q->GetInputState(), p->GetInputState()) << name.toStdString();
        }
        ++compared;
    }
    EXPECT_GT(compared, 500);
}

// The whole state of a copy, every module's items with their states, without the seal over it and the
// save dates of embedded files.
QByteArray State(const TSuperCalcModule& doc)
{
    QByteArray bytes = doc.SaveSnapshot(false).mid(16);
    const QByteArray mark("SaveDate");
    for (qsizetype at = bytes.indexOf(mark); at >= 0; at = bytes.indexOf(mark, at + 1))
        for (qsizetype k = at + mark.size(); k < std::min(bytes.size(), at + mark.size() + 12); ++k)
            bytes[k] = 0;
    return bytes;
}

// Makes a characteristic anew of the document and checks that c, given the document's state by its Init, holds
// the same copies and computes the same curves with the same probes. The ruler's copy, where a ruler has left
// its values, is compared in what it shows.
void ExpectAsMadeAnew(tPQCharacteristics& c, TSuperCalcModule& doc, bool rulerMoved)
{
    std::vector<std::array<Extended, 3>> probesC, probesMade;
    c.ProbeLog = &probesC;
    tPQCharacteristics made;
    made.ProbeLog = &probesMade;
    ASSERT_TRUE(made.Init(doc));
    EXPECT_EQ(State(*c.SCMOriginal()), State(*made.SCMOriginal())) << "the probed copy";
    if (rulerMoved)
        ExpectSameItems(*c.SCMClone(), *made.SCMClone());
    else
        EXPECT_EQ(State(*c.SCMClone()), State(*made.SCMClone())) << "the ruler's copy";
    c.CalculateCurves(QStringLiteral("Test"), true);
    made.CalculateCurves(QStringLiteral("Test"), true);
    ASSERT_TRUE(made.GetValid());
    ExpectSameCurves(c, made, probesC, probesMade);
    c.ProbeLog = nullptr;
}

// A probe recalculates only what its writes reach; the same sweep with every bracket a full one is the
// reference. Equal to the last bit: both run the same engines on the same inputs in the same order.
TEST_F(TThreePoints, ProbesInNarrowBracketsGiveTheCurvesOfFullBrackets)
{
    for (const auto type : {ctLinear, ctEqualPercentage}) {
        SCOPED_TRACE(int(type));
        M().CharacteristicType->SetSwitchStatus(type);
        FlowRange();
        tPQCharacteristics narrow, full;
        std::vector<std::array<Extended, 3>> probesN, probesF;
        narrow.ProbeLog = &probesN;
        full.ProbeLog = &probesF;
        ASSERT_TRUE(narrow.Init(Doc));
        ASSERT_TRUE(full.Init(Doc));
        full.SCMOriginal()->SetNarrowSetValuesAllowed(false);
        narrow.CalculateCurves(QStringLiteral("Test"), true);
        full.CalculateCurves(QStringLiteral("Test"), true);
        ASSERT_TRUE(full.GetValid());
        ASSERT_GT(probesF.size(), 100u);
        ExpectSameCurves(narrow, full, probesN, probesF);
        if (testing::Test::HasFailure()) return;
    }
}

// The copies are new documents that take the document's state from its snapshot alone: they hold what an
// item-wise clone given that snapshot holds, count their items in use as the document's are, and report to no
// message container.
TEST_F(TThreePoints, TheCopiesHoldWhatAnItemWiseCloneGivenTheSnapshotHolds)
{
    M().P1->SetXTimesInUse(2);
    for (const int resistor : {0, 2}) {
        SCOPED_TRACE(resistor);
        M().ResistorType->SetSwitchStatus(resistor);
        FlowRange();
        tPQCharacteristics c;
        ASSERT_TRUE(c.Init(Doc));
        std::unique_ptr<TAncestorCalcModule> holder;
        TAncestorCalcModule* made = nullptr;
        // What the probed copy is given: the document's state with a fixed resistor held as fixed.
        const bool was = M().FixedResistor->GetChecked();
        if (resistor == 2) M().FixedResistor->SetChecked(true);
        Doc.Clone(nullptr, made, nullptr, &holder);
        auto& reference = dynamic_cast<TCustomSCM3ControlValves&>(*holder);
        reference.LoadSnapshot(Doc.SaveSnapshot(false));
        M().FixedResistor->SetChecked(was);
        EXPECT_EQ(State(*c.SCMOriginal()), State(reference));
        for (TCustomSCM3ControlValves* copy : {c.SCMOriginal(), c.SCMClone()}) {
            EXPECT_EQ(copy->CalcItemByName(QStringLiteral("P1"))->GetXTimesInUse(), 2);
            EXPECT_EQ(copy->GetCalcMessages(), nullptr);
        }
    }
}

TEST_F(TThreePoints, TheRulerAtHalfTheFlowWritesTheInterpolationIntoTheClone)
{
    FlowRange();
    tPQCharacteristics c;
    ASSERT_TRUE(c.Init(Doc));
    c.CalculateCurves(QStringLiteral("Test"), true);
    ASSERT_TRUE(c.GetValid());
    tPQRuler ruler(&c);
    ruler.SetH(49.5);
    ruler.SetH(50);
    ASSERT_GE(ruler.GetIndex(), 0);
    const tCurveValuesField& grid = c.CurveValuesField();
    const int i = ruler.GetIndex();
    const Extended qm = grid[i][sfQm] + ruler.GetX() * (grid[i + 1][sfQm] - grid[i][sfQm]);
    EXPECT_EQ(ruler.GetQm(), qm);
    ruler.DoActualizeValues();
    TCustomMCM3ControlValves& clone = *c.SCMClone()->GetMCMControlValves();
    EXPECT_NEAR(double(clone.Qm->GetValue() / qm), 1, 1e-12);
    EXPECT_NEAR(double(clone.p2->GetValue() / ruler.GetP2()), 1, 1e-12);
    EXPECT_TRUE(c.SCMClone()->ChangeScreenCursor());
    EXPECT_EQ(c.SCMClone()->GetUpdateCounter(), 0);

    // Half the largest flow through the travel over flow.
    ruler.SetHViaQ(0.5L);
    EXPECT_NEAR(double(ruler.GetQm() / (c.MaxQ / 2)), 1, 2e-3);
    const Extended h = ruler.GetH();
    ruler.SetHViaQ(1);
    EXPECT_EQ(ruler.GetH(), h);
}

TEST_F(TThreePoints, OnlyPointOneValidLeavesTheOtherPointsEmpty)
{
    M().Use2ndOp->SetChecked(false);
    M().Use3rdOp->SetChecked(false);
    ASSERT_EQ(M().NoOfValidOps->GetValue(), 1);
    FlowRange();
    tPQCharacteristics c;
    ASSERT_TRUE(c.Init(Doc));
    EXPECT_TRUE(HasValue(c.GetHAp1()));
    EXPECT_FALSE(HasValue(c.GetHAp2()));
    EXPECT_FALSE(HasValue(c.GetHAp3()));
    EXPECT_EQ(c.QmAp2, -NA);
    EXPECT_EQ(c.QmAp3, -NA);
    // Point 1 is filed at once.
    EXPECT_TRUE(c.IsValidStrokePos(RoundToGrid(M().h->GetValue())));
}

// Mend: a cancel after the first copy used to leave the user's resistor switch on.
TEST_F(TThreePoints, ACancelWhileCopyingLeavesTheUsersDocumentAsItWas)
{
    FlowRange();
    M().ResistorType->SetSwitchStatus(2);
    ASSERT_FALSE(M().FixedResistor->GetChecked());
    const auto state = [&] {
        QStringList texts;
        for (TCalcItem* item : M().CalcItemsInDeclarationOrder())
            texts << item->GetName() + u'=' + item->GetText() + u'/' + QString::number(item->GetInputState());
        return texts;
    };
    const QStringList before = state();
    FScript.CancelProgressAt = true;
    tPQCharacteristics c;
    EXPECT_THROW(c.Init(Doc), EUserAbort);
    EXPECT_FALSE(M().FixedResistor->GetChecked());
    const QStringList after = state();
    ASSERT_EQ(after.size(), before.size());
    for (int i = 0; i < before.size(); ++i) EXPECT_EQ(after[i], before[i]);
}

// Mend: without the flow at full travel the downward search once ran about 900 000 recalculations.
TEST_F(TThreePoints, WithoutTheFlowRangeTheSweepEndsWithItsMessageAtOnce)
{
    tPQCharacteristics c;
    ASSERT_TRUE(c.Init(Doc));
    ASSERT_FALSE(IsAvail(c.SCMOriginal()->GetMCMControlValves()->QMax->GetValue()));
    c.CalculateCurves(QStringLiteral("Test"), false);
    EXPECT_FALSE(c.GetValid());
    EXPECT_EQ(c.ProbeCount(), 0);
    const auto texts = Messages();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], QStringLiteral("Error initializing curves."));
    EXPECT_EQ(texts[1], QStringLiteral("Die Kennlinienberechnung ist nicht möglich!"));
}

TEST_F(TThreePoints, ACancelDuringTheSweepIsReportedAlsoWhenSilent)
{
    FlowRange();
    tPQCharacteristics c;
    ASSERT_TRUE(c.Init(Doc));
    FScript.CancelProgressAt = true;
    c.CalculateCurves(QStringLiteral("Test"), true);
    EXPECT_FALSE(c.GetValid());
    const auto texts = Messages();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back(), QStringLiteral("Die Kennlinienberechnung wurde abgebrochen!"));
    // The copy calculates what it did before and uses its free point no longer.
    EXPECT_EQ(c.SCMOriginal()->GetMCMControlValves()->WhatToCalculate->GetSwitchStatus(), 0);
}

// The filing rules with the Kv, its limit by the reducers and the travel of point 1 replaced.
class TFilingGrid : public tPQCharacteristics
{
public:
    using tPQCharacteristics::InlistValues;
    using tPQCharacteristics::PointItems;
    using tPQCharacteristics::TPointItems;
};

TEST_F(TThreePoints, APointIsFiledUnderItsRoundedTravelWhenItsKvFits)
{
    constexpr int cKvItem = 14, cKvRedItem = 4, cHItem = 5;
    const struct
    {
        const char* what;
        Extended kv, kvRed, h;
        int index; // -1: not filed
        bool reducers;
    } cases[] = {
        {"Kv 0.9 % above the largest", 63 * 1.009L, NA, 22.2L, 22, false},
        {"Kv 2 % above the largest", 63 * 1.02L, NA, 23.2L, -1, false},
        {"Kv above the reducers' limit", 30, 29, 24.2L, -1, true},
        {"a travel of 2.5 %", 30, NA, 2.5L, 2, false},
        {"a travel of 3.5 %", 30, NA, 3.5L, 4, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TFilingGrid g;
        ASSERT_TRUE(g.Init(Doc));
        ASSERT_EQ(g.MaxKv, 63);
        TFilingGrid::TPointItems items = g.PointItems(1);
        for (TCalcItem* item : items) ASSERT_NE(item, nullptr);
        TOutputParameter kv(nullptr, qKvCv), kvRed(nullptr, qKvCv), h(nullptr, qPortion);
        kv.SetValue(c.kv);
        kvRed.SetValue(c.kvRed);
        h.SetValue(c.h);
        items[cKvItem] = &kv;
        items[cKvRedItem] = &kvRed;
        items[cHItem] = &h;
        const int index = RoundToGrid(c.h);
        ASSERT_FALSE(g.IsValidStrokePos(index));
        EXPECT_EQ(g.InlistValues(items), c.index >= 0);
        EXPECT_EQ(g.IsValidStrokePos(index), c.index >= 0);
        if (c.index >= 0) {
            EXPECT_EQ(index, c.index);
            EXPECT_NEAR(double(g.CurveValuesField()[c.index][sfKv] / c.kv), 1, 1e-14);
        }
        EXPECT_EQ(g.fKvToBigForDNs, c.reducers);
    }
}

// Gains on a grid set by hand behind the document's copies: travel 10, 11, 11, 13 at points 10 to 13.
TEST_F(TThreePoints, EqualTravelsClearTheGainsAndAFallingFlowGivesANegativeGain)
{
    TFilingGrid g;
    ASSERT_TRUE(g.Init(Doc));
    g.Clear();
    const struct
    {
        int index;
        Extended h, qm, p1, p2;
    } points[] = {{10, 10, 10000, 10, 8}, {11, 11, 11000, 10, 7.9L}, {12, 11, 12000, 10, 7.8L}, {13, 13, 11500, 10, 7.85L}};
    for (const auto& q : points) {
        tAStrokePos& p = g.CurveValuesField()[q.index];
        p.Valid = true;
        p[sfH] = q.h;
        p[sfQm] = q.qm;
        p[sfP1] = q.p1;
        p[sfP2] = q.p2;
        p[sfDp] = q.p1 - q.p2;
    }
    g.MaxQ = 20000;
    g.MinQ = 10000;
    g.CalculateDQDH();
    const tCurveValuesField& p = g.CurveValuesField();
    // Backward differences with flow as a fraction of MaxQ and travel as a fraction of full travel.
    EXPECT_NEAR(double(p[11][sfDqdh]), (1000.0 / 20000) / 0.01, 1e-12);
    EXPECT_FALSE(HasValue(p[12][sfDqdh]));
    EXPECT_FALSE(HasValue(p[12][sfDp2dh]));
    EXPECT_NEAR(double(p[13][sfDqdh]), (-500.0 / 20000) / 0.02, 1e-12);
    EXPECT_GE(p[13][sfDp2dh], 0);
    EXPECT_GE(p[13][sfDdpdh], 0);
    EXPECT_NEAR(double(p[11][sfQq100]), 55, 1e-12);
    EXPECT_EQ(g.MaxDQDH, p[11][sfDqdh]);
}

TEST(RoundToGrid, HalvesGoToTheEvenIndexAndOnlyTheGridCounts)
{
    const struct
    {
        Extended h;
        int index;
    } cases[] = {{2.5L, 2}, {3.5L, 4}, {0, 0}, {100, 100}, {99.6L, 100}, {-0.4L, 0}, {-1, -1}, {101, -1}, {NA, -1},
                 {std::numeric_limits<Extended>::quiet_NaN(), -1}};
    for (const auto& c : cases) EXPECT_EQ(RoundToGrid(c.h), c.index) << double(c.h);
}

// A grid filled by hand: travel i, flow 100 i kg/h, points listed valid.
class THandGrid : public tPQCharacteristics
{
public:
    explicit THandGrid(std::initializer_list<int> valid)
    {
        for (int i : valid) {
            tAStrokePos& p = CurveValuesField()[i];
            p.Valid = true;
            p[sfH] = i;
            for (int f = sfT1; f < sfFieldCount; ++f) p.Fields[f] = i;
            p[sfQm] = 100 * i;
        }
    }
    using tPQCharacteristics::FillOpenPoints;
};

TEST(HandGrid, OpenPointsAreFilledLinearlyBetweenValidNeighboursOnly)
{
    THandGrid g({2, 4, 7});
    g.CurveValuesField()[4].FlowState = fsFlashing;
    g.CurveValuesField()[7].FlowState = fsChokedFlow;
    g.CurveValuesField()[2].FlowState = fsFlashing;
    g.CurveValuesField()[4].FlowType = ftTurbulent;
    g.CurveValuesField()[7].FlowType = ftTurbulent;
    g.CurveValuesField()[7][sfKv] = NA;
    g.FillOpenPoints();
    const tCurveValuesField& p = g.CurveValuesField();
    EXPECT_FALSE(p[1].Valid);
    EXPECT_FALSE(p[8].Valid);
    for (int k : {3, 5, 6}) {
        SCOPED_TRACE(k);
        ASSERT_TRUE(p[k].Valid);
        EXPECT_EQ(p[k][sfH], k);
        EXPECT_NEAR(double(p[k][sfQm]), 100.0 * k, 1e-12);
        EXPECT_NEAR(double(p[k][sfP1]), k, 1e-12);
    }
    EXPECT_EQ(p[3].FlowState, fsFlashing);
    EXPECT_EQ(p[5].FlowState, fsUndefined);
    EXPECT_EQ(p[6].FlowType, ftTurbulent);
    // A neighbour without the value gives none.
    EXPECT_FALSE(HasValue(p[5][sfKv]));
    EXPECT_TRUE(HasValue(p[3][sfKv]));
}

TEST(HandGrid, TheControlBandSpansTheRatioAndStopsAtTheFirstGainOutside)
{
    THandGrid g(std::initializer_list<int>{});
    tCurveValuesField& p = g.CurveValuesField();
    const Extended gains[] = {0.5L, 0.8L, 2, 2.5L, 3, 3.5L};
    for (int i = 0; i < 6; ++i) {
        p[10 + i].Valid = true;
        p[10 + i][sfH] = 10 + i;
        p[10 + i][sfQm] = 1000 + i;
        p[10 + i][sfDqdh] = gains[i];
    }
    g.MaxDQDH = 3;
    Extended hLow, hHigh, qLow, qHigh;
    // Gain 2 at 12, largest 3, ratio 4: 2 x 2 > 3, so the band is [0.75, 3].
    // Members 11 to 14; a gain is the difference from the point below, so the flows start at point 10, and
    // they end at 14: the step from 14 to 15 has the gain 3.5, outside.
    g.GetControl(12, hLow, hHigh, 4, qLow, qHigh);
    EXPECT_EQ(hLow, 10); // 0.5 < 0.75
    EXPECT_EQ(hHigh, 14);
    EXPECT_EQ(qLow, 1000);
    EXPECT_EQ(qHigh, 1004);
    // Gain 0.8 at 11: band [0.4, 1.6], so 12 (gain 2) is outside above; below, 10 is a member and the points
    // under it hold nothing, so the range starts at 10 itself.
    g.GetControl(11, hLow, hHigh, 4, qLow, qHigh);
    EXPECT_EQ(hHigh, 11);
    EXPECT_EQ(hLow, 10);
    // No band where there is no gain (points 1 and 16), nor about a falling flow: no range.
    for (int i : {1, 16, 50}) {
        g.GetControl(i, hLow, hHigh, 4, qLow, qHigh);
        EXPECT_FALSE(HasValue(hLow) || HasValue(hHigh) || HasValue(qLow) || HasValue(qHigh)) << i;
    }
    p[13][sfDqdh] = -1;
    g.GetControl(13, hLow, hHigh, 4, qLow, qHigh);
    EXPECT_FALSE(HasValue(qLow));
    // A falling flow above a member ends the range there.
    g.GetControl(12, hLow, hHigh, 4, qLow, qHigh);
    EXPECT_EQ(hLow, 10);
    EXPECT_EQ(hHigh, 12);
}

// The control range comes only from travels with a gain of their own. A grid by hand on the plant's copy: travel
// i at i %, flow 100 i kg/h, gain 1 from 2 to 50 %, 5 from 51 to 98 %, none at 1 and 99 % (as the sweep leaves
// its ends); ratio 4. At a gain-5 travel the band is [1.25, 5]: from 50 % (gain 1 stops it) to 99 %, flows 5000
// to 9900 kg/h. At a gain-1 travel it is [0.5, 2]: from 1 to 51 %, flows 100 to 5100 kg/h. A travel without a
// gain has no band and never holds the points (it once took the whole characteristic: 99 % for every plant).
TEST_F(TThreePoints, TheControlRangeComesOnlyFromTravelsWithAGainInTheBand)
{
    tPQCharacteristics c;
    ASSERT_TRUE(c.Init(Doc));
    tCurveValuesField& p = c.CurveValuesField();
    for (int i = 0; i <= 100; ++i) {
        p[i].Valid = i >= 1 && i <= 99;
        p[i][sfH] = i;
        p[i][sfQm] = 100 * i;
        p[i][sfDqdh] = i >= 2 && i <= 50 ? 1 : (i >= 51 && i <= 98 ? 5 : NA);
    }
    c.MaxDQDH = 5;
    struct
    {
        const char* name;
        std::vector<Extended> flows;
        Extended optimal;
    } cases[] = {
        {"one point in the upper band", {6000}, 98},
        {"one point in the lower band", {3000}, 50},
        {"two points, no band holds both", {6000, 3000}, NA},
        {"three points in the lower band", {4000, 3000, 2000}, 50},
        {"three points, the first beyond every band", {9950, 6000, 5500}, NA},
    };
    TCustomMCM3ControlValves& o = *c.SCMOriginal()->GetMCMControlValves();
    o.LoopGainRatio->SetValue(NA);
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        o.NoOfValidOps->SetValue(Extended(k.flows.size()));
        TCalcParameter* const flows[] = {o.Qm, o.QmAp2, o.QmAp3};
        for (std::size_t i = 0; i < 3; ++i) flows[i]->SetValue(i < k.flows.size() ? k.flows[i] : NA);
        const bool held = c.CheckOpsControl();
        EXPECT_EQ(held, IsAvail(k.optimal));
        EXPECT_EQ(c.OptControlH, k.optimal);
    }
}

TEST(HandGrid, TravelOverFlowStartsFromTheOrigin)
{
    THandGrid g(std::initializer_list<int>{});
    // Every point valid, flow 150 + 98.5 i kg/h at travel i; point 0 at 3 %.
    for (int i = 0; i <= 100; ++i) {
        tAStrokePos& p = g.CurveValuesField()[i];
        p.Valid = true;
        p[sfH] = i;
        p[sfQm] = 150 + 98.5L * i;
    }
    g.CurveValuesField()[0][sfH] = 3;
    g.MaxQ = 10000;
    g.CalculateHOverQ();
    const tHOverQ& hq = g.HOverQ();
    EXPECT_EQ(hq[0], 0);
    // 100 kg/h lies below point 0's flow: from (0, 0) to (150, 3).
    EXPECT_NEAR(double(hq[1]), 2, 1e-15);
    // 5000 kg/h between points 49 (4976.5) and 50 (5075).
    EXPECT_NEAR(double(hq[50]), 49 + 23.5 / 98.5, 1e-15);
    EXPECT_NEAR(double(hq[100]), 100, 1e-15);
}

TEST(HandGrid, TheRulerInterpolatesBetweenValidPointsAndSitsOnEmptyOnes)
{
    THandGrid g({10, 11, 20, 100});
    tPQRuler r(&g);
    EXPECT_EQ(r.GetH(), 50);
    r.SetH(10.25L);
    EXPECT_EQ(r.GetIndex(), 10);
    EXPECT_NEAR(double(r.GetX()), 0.25, 1e-15);
    EXPECT_NEAR(double(r.GetQm()), 1025, 1e-9);
    // A travel below the point's own: the interval below, whose lower end holds nothing, so on the point.
    r.SetH(9.8L);
    EXPECT_EQ(r.GetIndex(), 10);
    EXPECT_EQ(r.GetX(), 0);
    EXPECT_EQ(r.GetQm(), 1000);
    // On the point's travel.
    r.SetH(11);
    EXPECT_EQ(r.GetX(), 0);
    EXPECT_EQ(r.GetQm(), 1100);
    // An empty point: index -1 and every value 0.
    r.SetH(15);
    EXPECT_EQ(r.GetIndex(), -1);
    EXPECT_EQ(r.GetQm(), 0);
    EXPECT_EQ(r.GetP2(), 0);
    r.SetH(100);
    EXPECT_EQ(r.GetIndex(), 100);
    EXPECT_EQ(r.GetX(), 0);
    EXPECT_EQ(r.GetQm(), 10000);
    // Outside, or the same travel again: nothing moves.
    r.SetH(101);
    r.SetH(-1);
    r.SetH(100);
    EXPECT_EQ(r.GetH(), 100);
}

// Water at 150 degC (pv1 4.761 bar, IAPWS-IF97) in a plant whose inlet pressure falls with the flow: through
// (60 000 kg/h, 9 bar) and (40 000, 11) it is p1 = 12.6 - 1e-9 q^2, which reaches pv1 at
// sqrt((12.6 - 4.761) / 1e-9) = 88 538 kg/h. A valve of Kvs 250 would need more than full travel's flow there:
// its characteristic ends below full travel, and the result says that the liquid flashes before the valve. The
// valve of Kvs 63 reaches full travel at about 78 000 kg/h (p1 6.5 bar): no such word.
TEST_F(TControlRange, ALiquidWhoseInletFlashesEndsItsCharacteristicEarlyAndSaysWhy)
{
    for (const double kvs : {250.0, 63.0}) {
        SCOPED_TRACE(kvs);
        TSCM3ControlValves doc;
        doc.SetActive(true);
        TCustomMCM3ControlValves& m = *doc.GetMCMControlValves();
        m.FluidName->SetText(QStringLiteral("Wasser"));
        m.Phase->SetSwitchStatus(0);
        m.WhatToCalculate->SetSwitchStatus(0);
        m.CharacteristicType->SetSwitchStatus(ctEqualPercentage);
        m.Use2ndOp->SetChecked(true);
        m.Use3rdOp->SetChecked(false);
        Enter(m.kvs, kvs);
        Enter(m.T1, 150);
        Enter(m.T1Ap2, 150);
        Enter(m.P1, 9);
        Enter(m.p2, 6);
        Enter(m.Qm, 60000);
        Enter(m.P1Ap2, 11);
        Enter(m.p2Ap2, 7.9L);
        Enter(m.QmAp2, 40000);
        ASSERT_EQ(m.NoOfValidOps->GetValue(), 2);
        ASSERT_NEAR(double(m.Pv1->GetValue()), 4.761, 1e-3);
        doc.CalculateQMax(false);
        doc.CalculateQmin();
        const std::size_t before = FScript.MessageCalls().size();
        tPQCharacteristics ch;
        ASSERT_TRUE(ch.Init(doc));
        ch.CalculateCurves(QStringLiteral("Test"), false);
        ASSERT_TRUE(ch.GetValid());
        int top = 100;
        while (top > 0 && !ch.IsValidStrokePos(top)) --top;
        QStringList texts;
        const auto calls = FScript.MessageCalls();
        for (std::size_t i = before; i < calls.size(); ++i) texts << calls[i].Message.Msg;
        const QString said = QStringLiteral("Die Kennlinie endet bei %1 % Hub: bei größerem Durchfluss liegt p1 "
                                            "unter pv, die Flüssigkeit verdampft vor dem Ventil.")
                                 .arg(top);
        if (kvs > 100) {
            EXPECT_LT(top, 98);
            // The top lies where the inlet is close to its vapour pressure: within 2 % of 88 538 kg/h.
            EXPECT_NEAR(double(ch.CurveValuesField()[top][sfQm]) / 88538, 1, 0.02);
            EXPECT_TRUE(texts.join(u'\r').contains(said)) << texts.join(u'\n').toStdString();
            EXPECT_TRUE(ch.fEndsWhereInletFlashes);
        } else {
            EXPECT_EQ(top, 100);
            EXPECT_FALSE(ch.fEndsWhereInletFlashes);
            EXPECT_FALSE(texts.join(u'\r').contains(QStringLiteral("Die Kennlinie endet")));
        }
    }
}

} // namespace

// The documents the characteristics are made of: a linear valve in three liquid points; air at two points;
// steam at 10 bar and 250 degC; the liquid through the first valve of the demonstration series with its FL²,
// xT and Fd curves.
void SetUpLiquid(TCustomMCM3ControlValves& m)
{
    m.CharacteristicType->SetSwitchStatus(ctLinear);
    EnterThreeLiquidPoints(m);
}

void SetUpGas(TCustomMCM3ControlValves& m)
{
    m.FluidName->SetText(QStringLiteral("Luft"));
    m.Phase->SetSwitchStatus(phGas);
    m.WhatToCalculate->SetSwitchStatus(0);
    m.CharacteristicType->SetSwitchStatus(ctEqualPercentage);
    m.Use2ndOp->SetChecked(true);
    m.Use3rdOp->SetChecked(false);
    for (auto [t1, p1, p2, qm, q] : {std::tuple{m.T1, m.P1, m.p2, m.Qm, 1500.0L},
                                     std::tuple{m.T1Ap2, m.P1Ap2, m.p2Ap2, m.QmAp2, 900.0L}}) {
        Enter(t1, 20);
        Enter(p1, 10);
        Enter(p2, 8);
        Enter(qm, q);
    }
    Enter(m.kvs, 63);
}

void SetUpSteam(TCustomMCM3ControlValves& m)
{
    m.FluidName->SetText(QStringLiteral("Wasser"));
    m.Phase->SetSwitchStatus(phVapour);
    m.WhatToCalculate->SetSwitchStatus(0);
    m.CharacteristicType->SetSwitchStatus(ctEqualPercentage);
    m.Use2ndOp->SetChecked(false);
    m.Use3rdOp->SetChecked(false);
    Enter(m.T1, 250);
    Enter(m.P1, 10);
    Enter(m.p2, 7);
    Enter(m.Qm, 8000);
    Enter(m.kvs, 63);
}

void SetUpCatalogueValve(TCustomMCM3ControlValves& m)
{
    SetUpLiquid(m);
    auto* valve = dynamic_cast<tValveDescription*>(&m.ValveType->GetValveDescription());
    ASSERT_NE(valve, nullptr);
    ASSERT_TRUE(LocateShippedValve(*valve, 1));
    m.VManufacturer->SetText(valve->Manufacturer());
    m.VSeries->SetText(valve->Series());
    m.ValveFromVa4Database->SetChecked(false);
    m.ValveFromDatabase->SetChecked(true);
}

void FlowRange(TCustomSCM3ControlValves& doc)
{
    doc.CalculateQMax(false);
    doc.CalculateQmin();
}

using TSetUp = std::function<void(TCustomMCM3ControlValves&)>;

// A characteristic computed again for its document, after a change of an input, works on the copies it made
// the first time: they must take the document's new state whole, so that nothing of the earlier sweep, the
// ruler's writes or the former fluid stays behind. The curves and the probed copy are those of a
// characteristic made anew; the ruler's copy shows the same items, all but those of the free operating point,
// which that copy does not calculate.
class TRepeated : public CVTest
{
};

TEST_F(TRepeated, ACharacteristicComputedAgainAfterAChangeEqualsOneMadeAnew)
{
    struct TCase
    {
        const char* what;
        TSetUp first, change;
        bool sameFluid = true;
    };
    const TCase cases[] = {
        {"liquid, point 1's outlet pressure", SetUpLiquid, [](auto& m) { Enter(m.p2, 7.4L); }},
        {"liquid, point 1's outlet pressure by 0.01 %", SetUpLiquid, [](auto& m) { Enter(m.p2, 7.0007L); }},
        {"liquid, the Kvs by 0.01 %", SetUpLiquid, [](auto& m) { Enter(m.kvs, 63.0063L); }},
        {"steam, point 1's inlet pressure by 0.01 %", SetUpSteam, [](auto& m) { Enter(m.P1, 10.001L); }},
        {"liquid, the valve's law", SetUpLiquid, [](auto& m) { m.CharacteristicType->SetSwitchStatus(ctEqualPercentage); }},
        {"gas, point 1's flow", SetUpGas, [](auto& m) { Enter(m.Qm, 1800); }},
        {"steam, point 1's inlet temperature", SetUpSteam, [](auto& m) { Enter(m.T1, 280); }},
        {"catalogue valve, point 2's outlet pressure", SetUpCatalogueValve, [](auto& m) { Enter(m.p2Ap2, 6.5L); }},
        {"liquid becomes a gas", SetUpLiquid, SetUpGas, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        TSCM3ControlValves doc;
        doc.SetActive(true);
        TCustomMCM3ControlValves& m = *doc.GetMCMControlValves();
        c.first(m);
        if (HasFatalFailure()) return;
        FlowRange(doc);
        tPQCharacteristics again;
        ASSERT_TRUE(again.Init(doc));
        again.CalculateCurves(QStringLiteral("Test"), true);
        ASSERT_TRUE(again.GetValid());
        TCustomSCM3ControlValves* const original = again.SCMOriginal();
        TCustomSCM3ControlValves* const clone = again.SCMClone();
        {
            // The ruler leaves its values in the copy, as the window's ruler does.
            tPQRuler ruler(&again);
            ruler.SetH(37.3L);
            ruler.DoActualizeValues();
        }

        c.change(m);
        FlowRange(doc);
        ASSERT_TRUE(again.Init(doc));
        if (c.sameFluid) {
            EXPECT_EQ(again.SCMOriginal(), original) << "the copies are kept for the same fluid";
            EXPECT_EQ(again.SCMClone(), clone);
        }
        ExpectAsMadeAnew(again, doc, true);
        if (HasFailure()) return;
    }
}

// Copies built ahead of the first Init, while the window waits for its user, are new documents of the
// document's kind: Init gives them the state it gives copies it builds itself, so the copies and the curves
// are those of copies built at Init. A copy built ahead that Init leaves unused is not kept.
TEST_F(TRepeated, CopiesBuiltAheadGiveTheCharacteristicOfCopiesBuiltAtInit)
{
    const struct
    {
        const char* what;
        TSetUp setUp;
    } cases[] = {{"liquid", SetUpLiquid},
                 {"gas", SetUpGas},
                 {"steam", SetUpSteam},
                 {"catalogue valve", SetUpCatalogueValve}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TSCM3ControlValves doc;
        doc.SetActive(true);
        // Built for the document as the window shows it first, before the user types.
        tPQCharacteristics ahead;
        EXPECT_TRUE(ahead.PrepareCopy(doc));
        EXPECT_FALSE(ahead.PrepareCopy(doc));
        EXPECT_FALSE(ahead.PrepareCopy(doc)) << "two copies at most";
        const TAncestorCalcModule* const original = ahead.HeldCopy(false);
        const TAncestorCalcModule* const clone = ahead.HeldCopy(true);
        ASSERT_TRUE(original && clone);
        c.setUp(*doc.GetMCMControlValves());
        if (HasFatalFailure()) return;
        FlowRange(doc);
        ASSERT_TRUE(ahead.Init(doc));
        EXPECT_EQ(ahead.SCMOriginal(), original) << "the copies built ahead are used";
        EXPECT_EQ(ahead.SCMClone(), clone);
        EXPECT_FALSE(ahead.PrepareCopy(doc)) << "Init's copies serve the next Init";
        ExpectAsMadeAnew(ahead, doc, false);
        if (HasFailure()) return;
    }
}

TEST_F(TThreePoints, ACancelAfterTheFirstCopyDropsTheCopyBuiltAheadForTheSecond)
{
    FlowRange();
    tPQCharacteristics c;
    ASSERT_TRUE(c.PrepareCopy(Doc));
    ASSERT_FALSE(c.PrepareCopy(Doc));
    FScript.CancelProgressAt = true;
    EXPECT_THROW(c.Init(Doc), EUserAbort);
    EXPECT_NE(c.HeldCopy(false), nullptr);
    EXPECT_EQ(c.HeldCopy(true), nullptr);
    // The next Init builds the second copy and gives the curves of copies built at Init.
    FScript.CancelProgressAt = false;
    ASSERT_TRUE(c.Init(Doc));
    ExpectAsMadeAnew(c, Doc, false);
}

// The same for a two-phase document, whose vapour has a fluid of its own.
class TRepeatedTwoPhase : public MixPhaseTest
{
};

TEST_F(TRepeatedTwoPhase, ACharacteristicComputedAgainAfterAChangeEqualsOneMadeAnew)
{
    auto doc = NewMixDocument();
    auto& m = dynamic_cast<TMCMCvMixPhase&>(*doc->GetMCMControlValves());
    EnterTwoPhaseExample(m);
    m.Optimization->SetChecked(true);
    FlowRange(*doc);
    tPQCharacteristics again;
    ASSERT_TRUE(again.Init(*doc));
    again.CalculateCurves(QStringLiteral("Test"), true);
    ASSERT_TRUE(again.GetValid());
    TCustomSCM3ControlValves* const original = again.SCMOriginal();
    Enter(m.p2, 4.2L);
    FlowRange(*doc);
    ASSERT_TRUE(again.Init(*doc));
    EXPECT_EQ(again.SCMOriginal(), original);
    ExpectAsMadeAnew(again, *doc, true);
}
