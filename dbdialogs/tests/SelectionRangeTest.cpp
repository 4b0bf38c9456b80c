// The range of a regression curve's value table: its checks, its default step and its rows.

#include "dbdialogs/regression/CalcModuleSelectionDummy.h"

#include "calc/items/CalcMessage.h"
#include "dbdialogs/regression/SCMRegression.h"
#include "dbdialogs/tests/ProgramStartedTest.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class SelectionRange : public testing::Test
{
protected:
    SelectionRange() { Reset(qNoUnit); }
    ~SelectionRange() override { M->SetCalcMessages(nullptr); }

    void Reset(TQuantity quantity)
    {
        if (M)
            M->SetCalcMessages(nullptr);
        M = std::make_unique<TCalcModuleSelectionDummy>(nullptr, quantity);
        for (TCalcItem* item : M->CalcItemsInDeclarationOrder())
            item->SetIsUsed(true);
        M->SetCalcMessages(&Messages);
        Messages.SetActive(true);
        M->SetActive(true);
    }
    static void Enter(TCalcParameter* p, Extended v) { p->SetValuesParallel(v, isUser, p->GetCalcUnitNo(), false); }
    int OutOfBoundsAt(const TCalcItem* item) const
    {
        int n = 0;
        for (int i = 0; i < Messages.MessageCount(); ++i) {
            const auto m = Messages.MessageItem(i);
            if (m->CalcItem() == item && m->InheritsFrom(tceOutOfBounds::StaticClassInfo())) {
                EXPECT_EQ(m->CalcItems(), (TCalcItemList{m->CalcItem(), M->UpperBound, M->LowerBound}));
                ++n;
            }
        }
        return n;
    }

    TCalcMessageContainer Messages;
    std::unique_ptr<TCalcModuleSelectionDummy> M;
};

} // namespace

TEST_F(SelectionRange, AMissingStepIsATwentiethOfTheRange)
{
    Enter(M->LowerBound, 0);
    Enter(M->UpperBound, 10);
    M->Calculate();
    EXPECT_EQ(M->Step->GetValue(), 0.5L);
    EXPECT_TRUE(M->CheckInputs());
    EXPECT_EQ(TCalcModuleSelectionDummy::TableRowCount(0, 10, 0.5L), 21);
    EXPECT_EQ(TCalcModuleSelectionDummy::TableXValue(0, 0.5L, 20), 10.0L);
    // 0 to 7: 0.35 to 2 significant digits.
    Enter(M->UpperBound, 7);
    M->Step->SetValuesParallel(NA, isUser, 0, true);
    M->Calculate();
    EXPECT_NEAR(static_cast<double>(M->Step->GetValue()), 0.35, 1e-15);
}

TEST_F(SelectionRange, RowsAreCountedFromTheStartNotSummed)
{
    struct Case
    {
        Extended s0, s1, h;
        long long rows;
        Extended last;
    };
    const Case cases[] = {
        {0, 10, 3, 5, 12},           // the last row lies beyond the limit, as the loop runs to the limit plus a step
        {0, 10, 0.5L, 21, 10},
        {0, 3, 0.3L, 11, 3},         // a running sum would reach 3.3 with a twelfth row
        {-1, 1, 0.1L, 21, 1},
        {5, 5, 1, 0, 0},
        {0, 10, 0, 0, 0},
        {0, 10, NA, 0, 0},
    };
    for (const Case& c : cases) {
        const long long rows = TCalcModuleSelectionDummy::TableRowCount(c.s0, c.s1, c.h);
        EXPECT_EQ(rows, c.rows) << static_cast<double>(c.s1) << " " << static_cast<double>(c.h);
        if (rows > 0) {
            EXPECT_NEAR(static_cast<double>(TCalcModuleSelectionDummy::TableXValue(c.s0, c.h, rows - 1)),
                        static_cast<double>(c.last), 1e-15);
        }
    }
}

TEST_F(SelectionRange, AnEmptyRangeIsRefusedAtBothLimits)
{
    Enter(M->LowerBound, 5);
    Enter(M->UpperBound, 5);
    M->Calculate();
    EXPECT_EQ(OutOfBoundsAt(M->LowerBound), 1);
    EXPECT_EQ(OutOfBoundsAt(M->UpperBound), 1);
    EXPECT_FALSE(IsAvail(M->Step->GetValue()));
    EXPECT_FALSE(M->CheckInputs());
    Enter(M->UpperBound, 6);
    M->Calculate();
    EXPECT_EQ(OutOfBoundsAt(M->LowerBound), 0);
    EXPECT_TRUE(M->CheckInputs());
}

TEST_F(SelectionRange, ATemperatureStepsByADifference)
{
    Reset(qTemperature);
    EXPECT_EQ(M->LowerBound->GetCalcQuantity(), qTemperature);
    EXPECT_EQ(M->UpperBound->GetCalcQuantity(), qTemperature);
    EXPECT_EQ(M->Step->GetCalcQuantity(), qTemperatureDifference);
    Reset(qPressureBar);
    EXPECT_EQ(M->Step->GetCalcQuantity(), qPressureBar);
}

namespace {

// The table of a regression document's curve, started the program's way.
class ValueTableOfACurve : public ProgramStartedTest
{
protected:
    ValueTableOfACurve() : ProgramStartedTest(false)
    {
        Doc = std::make_unique<TSCMRegression>();
        for (TCalcItem* item : Doc->MCM()->CalcItemsInDeclarationOrder())
            item->SetIsUsed(true);
        Doc->Storno();
        Doc->SetActive(true);
    }
    ~ValueTableOfACurve() override
    {
        Range.reset();
        Doc.reset();
    }
    static void Enter(TCalcParameter* p, Extended v) { p->SetValuesParallel(v, isUser, p->GetCalcUnitNo(), false); }
    // y = k0 + k1 x, or k0 + k1 ln x, given by its coefficients.
    void Curve(tRegressionType kind, Extended k0, Extended k1)
    {
        TMCMRegression& m = *Doc->MCM();
        m.InputOf->SetSwitchStatus(0);
        m.RegressionType->SetSwitchStatus(static_cast<int>(kind));
        Enter(m.Level, 1);
        Enter(m.K[0], k0);
        Enter(m.K[1], k1);
    }
    void SetRange(Extended s0, Extended s1, Extended h)
    {
        Range = std::make_unique<TCalcModuleSelectionDummy>(nullptr, Doc->XParamQuantity());
        Range->InitFromDocument(*Doc);
        Enter(Range->LowerBound, s0);
        Enter(Range->UpperBound, s1);
        Enter(Range->Step, h);
    }
    std::vector<std::pair<double, double>> Table(int cancelAfter = -1)
    {
        std::vector<std::pair<double, double>> rows;
        int calls = 0;
        Range->ComputeValueTable(
            *Doc, [&](Extended x, Extended y) { rows.emplace_back(double(x), double(y)); },
            [&](Extended) { return cancelAfter < 0 || calls++ < cancelAfter; });
        return rows;
    }

    std::unique_ptr<TSCMRegression> Doc;
    std::unique_ptr<TCalcModuleSelectionDummy> Range;
};

} // namespace

TEST_F(ValueTableOfACurve, EveryStepOfTheRangeAndTheLastPointKept)
{
    Curve(tRegressionType::rtPolynomial, 1, 2);
    SetRange(0, 3, 0.3L);
    const auto rows = Table();
    ASSERT_EQ(rows.size(), 11u);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_NEAR(rows[i].first, 0.3 * double(i), 1e-14);
        EXPECT_NEAR(rows[i].second, 1 + 0.6 * double(i), 1e-13);
    }
    EXPECT_NEAR(double(Doc->MCM()->x->GetValue()), 3, 1e-14);
    EXPECT_NEAR(double(Doc->MCM()->y->GetValue()), 7, 1e-13);
    EXPECT_EQ(Doc->LowerBound(), 0);
    EXPECT_EQ(Doc->UpperBound(), 3);
    EXPECT_EQ(Doc->Step(), 0.3L);
    // The next opening starts from the stored range.
    TCalcModuleSelectionDummy again(nullptr, Doc->XParamQuantity());
    again.InitFromDocument(*Doc);
    EXPECT_EQ(again.UpperBound->GetValue(), 3);
    EXPECT_EQ(again.Step->GetValue(), 0.3L);
}

TEST_F(ValueTableOfACurve, PointsWithoutAValueLeaveNoRow)
{
    // ln x from -1: nothing up to 0.
    Curve(tRegressionType::rtLogarithmic, 0, 1);
    SetRange(-1, 2, 0.5L);
    const auto rows = Table();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_NEAR(rows[0].first, 0.5, 1e-15);
    EXPECT_NEAR(rows[0].second, std::log(0.5), 1e-13);
    EXPECT_NEAR(rows[3].first, 2, 1e-15);
}

TEST_F(ValueTableOfACurve, CancelledAndIncompleteRanges)
{
    Curve(tRegressionType::rtPolynomial, 1, 2);
    SetRange(0, 10, 1);
    EXPECT_EQ(Table(2).size(), 2u);
    SetRange(0, 10, 1);
    Range->Step->SetValuesParallel(NA, isUser, 0, true);
    EXPECT_TRUE(Table().empty());
}
