// The operating-point layer: the number of points, point X, the per-point short view and captions, and the
// fluid of each point computed by its own substance module (IAPWS-IF97 verification states).

#include "controlvalve/tests/CVTestDocument.h"

#include "foundation/numbers/MathUtil.h"
#include "foundation/ui/KelDictionary.h"

#include <QHash>

namespace {

// A dictionary with a few entries, installed for the scope.
class TSuffixDictionary : public IKelDictionary
{
public:
    explicit TSuffixDictionary(QHash<QString, QString> entries) : FEntries(std::move(entries))
    {
        FPrevious = KelDictionary();
        SetKelDictionary(this);
    }
    ~TSuffixDictionary() override { SetKelDictionary(FPrevious); }
    QString Translate(const QString& text) const override { return FEntries.value(text, text); }
    bool FindTranslation(const QString& text, QString& translation) const override
    {
        if (!FEntries.contains(text)) return false;
        translation = FEntries.value(text);
        return true;
    }
    int LanguageIndex() const override { return 1; }

private:
    QHash<QString, QString> FEntries;
    IKelDictionary* FPrevious = nullptr;
};

TEST(OperatingPointCount, IsTheWholePartWithinOneToThree)
{
    struct Case
    {
        Extended value;
        int points;
    };
    // 4 and 256 would wrap or overflow a byte of the whole part; no more than three points exist.
    for (const Case c : {Case{2.7L, 2}, Case{1.0L, 1}, Case{3.0L, 3}, Case{0.0L, 1}, Case{-2.5L, 1},
                         Case{0.99L, 1}, Case{7.0L, 3}, Case{4.0L, 3}, Case{256.0L, 3}, Case{1e30L, 3}}) {
        SCOPED_TRACE(double(c.value));
        EXPECT_EQ(TCustomMCM3SubstancesMaterialPipe::OperatingPointCount(c.value), c.points);
    }
}

TEST_F(CVTest, EnteredOperatingPointsSetTheNumberOfPoints)
{
    auto doc = NewDocument();
    TTestMCMFlow& m = *doc->Main;
    ASSERT_EQ(doc->NoOfOps(), 3);
    struct Case
    {
        Extended value;
        int points;
    };
    for (const Case c : {Case{2.7L, 2}, Case{0.0L, 1}, Case{-1.0L, 1}, Case{7.0L, 3}, Case{NA, 3},
                         Case{1.0L, 1}, Case{NA, 1}}) {
        SCOPED_TRACE(double(c.value));
        // As a file carries it: the text keeps a fraction that a write of the value would round away.
        if (IsAvail(c.value))
            m.NoOfEnteredOps->SetText(ParameterValueText(c.value));
        else
            m.NoOfEnteredOps->SetValueState(vsUndefined);
        EXPECT_EQ(doc->NoOfOps(), c.points);
        EXPECT_EQ(doc->CCMSubstances2()->GetActive(), c.points >= 2);
        EXPECT_EQ(doc->CCMSubstances3()->GetActive(), c.points >= 3);
    }
    // The same number again opens no bracket.
    const int before = doc->Brackets;
    doc->SetNoOfOps(1);
    EXPECT_EQ(doc->Brackets, before);
    doc->SetNoOfOps(2);
    EXPECT_GT(doc->Brackets, before);
}

TEST_F(CVTest, PointXFollowsItsSwitchOnlyInAnActiveDocument)
{
    TTestCVDocument doc;
    TTestMCMFlow& m = *doc.Main;
    ASSERT_TRUE(doc.OpXEnabled()) << "the constructor turns point X on";
    ASSERT_EQ(doc.NoOfOps(), 3);
    doc.Storno();
    m.UseXthOp->SetChecked(true);
    EXPECT_FALSE(doc.OpXEnabled()) << "an inactive document has no point X";
    EXPECT_FALSE(doc.CCMSubstancesX()->GetActive());

    doc.SetActive(true);
    m.UseXthOp->SetChecked(false);
    m.UseXthOp->SetChecked(true);
    EXPECT_TRUE(doc.OpXEnabled());
    EXPECT_TRUE(doc.CCMSubstancesX()->GetActive());
    EXPECT_EQ(doc.CCMFlowX()->GetCalcMessageContainer(), doc.GetCalcMessages());
    m.UseXthOp->SetChecked(false);
    EXPECT_FALSE(doc.OpXEnabled());
    EXPECT_FALSE(doc.CCMSubstancesX()->GetActive());
    EXPECT_EQ(doc.CCMFlowX()->GetCalcMessageContainer(), nullptr);
}

TEST_F(CVTest, AGasShowsTheRealGasFactorsOfPointsTwoAndThreeWhateverItsBasis)
{
    for (int gasMedium = 0; gasMedium < 4; ++gasMedium) {
        SCOPED_TRACE(gasMedium);
        TTestCVDocument doc;
        doc.Storno();
        TTestMCMFlow& m = *doc.Main;
        m.SubstanceType->SetSwitchStatus(2);
        m.Phase->SetSwitchStatus(2);
        m.GasMedium->SetSwitchStatus(gasMedium);
        m.Calculate();
        for (TCalcItem* i : TCalcItemList{m.Z1Ap2, m.Z1Ap3, m.Kappa1Ap2, m.Kappa1Ap3})
            EXPECT_EQ(i->GetDetailLevel(), dlLow) << i->GetName().toStdString();
        for (TCalcItem* i : TCalcItemList{m.Rho1Ap2, m.Rho1Ap3, m.Pv1Ap2, m.Pv1Ap3})
            EXPECT_EQ(i->GetDetailLevel(), dlHigh) << i->GetName().toStdString();
        // Point 1 shows its real-gas factor only for a gas at standard conditions.
        EXPECT_EQ(m.Z1->GetDetailLevel(), gasMedium < 2 ? dlLow : dlHigh);
        // Point X is left alone.
        EXPECT_EQ(m.Z1ApX->GetDetailLevel(), dlHigh);
    }
}

TEST_F(CVTest, APointsItemsCarryTheBaseCaptionAndTheTranslatedSuffix)
{
    TSuffixDictionary dictionary({{QStringLiteral(",x"), QStringLiteral(",int")},
                                  {QStringLiteral(",Bp2"), QStringLiteral(",OP2")},
                                  {QStringLiteral(",Bp3"), QStringLiteral(",OP3")}});
    TTestCVDocument doc;
    TTestMCMFlow& m = *doc.Main;
    EXPECT_EQ(m.PhiRelApX->GetShortCaption(), QStringLiteral("<phi>,int"));
    EXPECT_EQ(m.PhiRelApX->GetCaption(), m.PhiRel->GetCaption());
    EXPECT_EQ(m.T1Ap2->GetShortCaption(), QStringLiteral("t1,OP2"));
    EXPECT_EQ(m.h1Ap3->GetShortCaption(), QStringLiteral("h1,OP3"));
    EXPECT_EQ(m.QnTrAp3->GetShortCaption(), QStringLiteral("qn,tr,OP3"));
    EXPECT_EQ(m.QmApX->GetCaption(), QStringLiteral("Massendurchfluss"));
}

// IAPWS-IF97, table 5: region 1 at 300 K, 3 MPa, v = 0.100215168e-2 m3/kg; at 500 K, 3 MPa,
// v = 0.120241800e-2 m3/kg.
const Extended cRho300K3MPa = 1.0L / 0.100215168e-2L;
const Extended cRho500K3MPa = 1.0L / 0.120241800e-2L;

void ExpectRelative(Extended actual, Extended expected, Extended tolerance)
{
    ASSERT_TRUE(IsAvail(actual));
    EXPECT_LT(std::fabs(double((actual - expected) / expected)), double(tolerance))
        << double(actual) << " against " << double(expected);
}

// Water at point 1 (26.85 C, 30 bar) and point 2 (226.85 C, 30 bar).
void EnterWater(TTestMCMFlow& m)
{
    m.FluidName->SetText(QStringLiteral("Wasser"));
    m.Phase->SetSwitchStatus(0);
    Enter(m.T1, 26.85L);
    Enter(m.P1, 30.0L);
    Enter(m.T1Ap2, 226.85L);
    Enter(m.P1Ap2, 30.0L);
}

TEST_F(CVTest, EachPointsFluidIsComputedAtItsOwnState)
{
    auto doc = NewDocument();
    TTestMCMFlow& m = *doc->Main;
    EnterWater(m);
    EXPECT_EQ(m.SubstanceType->GetSwitchStatus(), 0) << "water and steam";
    // 1e-6 relative: the verification values carry 9 digits.
    ExpectRelative(m.Rho1->GetValue(), cRho300K3MPa, 1e-6L);
    ExpectRelative(m.Rho1Ap2->GetValue(), cRho500K3MPa, 1e-6L);
    // Point 2 takes the fluid of point 1 as copied settings, not its state.
    EXPECT_EQ(doc->CCMSubstances2()->CMSubstances().Phase->GetSwitchStatus(), m.Phase->GetSwitchStatus());
    EXPECT_FALSE(doc->CCMSubstances2()->GetChangePhase()->GetChecked());
}

} // namespace
