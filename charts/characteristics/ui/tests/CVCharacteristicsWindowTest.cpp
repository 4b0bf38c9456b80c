// The control-valve window computes and keeps the operating characteristics through the charts' side
// windows: no stand-in answers.

#include "app/controlvalve/tests/CVWindowFixture.h"
#include "charts/characteristics/ui/CVCharacteristics.h"
#include "charts/ui/ChartsUi.h"
#include "charts/characteristics/PQRuler.h"
#include "controls/ui/KelChart.h"
#include "testsupport/Screenshot.h"
#include "foundation/decl/BasicDecl.h"

namespace {

class CVCharacteristicsWindow : public CVWindow
{
protected:
    CVCharacteristicsWindow() { InitChartsUi(); }
    ~CVCharacteristicsWindow() override
    {
        Window.reset();
        DoneChartsUi();
    }
    // Water at 20 degC, 10 bar before the valve, 7, 6 and 5 bar behind it at 60 000, 40 000 and 20 000
    // kg/h, a linear valve of Kvs 63.
    void ThreePoints()
    {
        TCustomMCM3ControlValves& m = M();
        m.FluidName->SetText(QStringLiteral("Wasser"));
        m.Phase->SetSwitchStatus(0);
        m.WhatToCalculate->SetSwitchStatus(0);
        m.CharacteristicType->SetSwitchStatus(ctLinear);
        m.Use2ndOp->SetChecked(true);
        m.Use3rdOp->SetChecked(true);
        TCalcParameter* const t1[] = {m.T1, m.T1Ap2, m.T1Ap3};
        TCalcParameter* const p1[] = {m.P1, m.P1Ap2, m.P1Ap3};
        TCalcParameter* const p2[] = {m.p2, m.p2Ap2, m.p2Ap3};
        TCalcParameter* const qm[] = {m.Qm, m.QmAp2, m.QmAp3};
        for (int k = 0; k < 3; ++k) {
            Enter(t1[k], 20);
            Enter(p1[k], 10);
            Enter(p2[k], 7 - k);
            Enter(qm[k], 60000 - 20000 * k);
        }
        Enter(m.kvs, 63);
    }
};

TEST_F(CVCharacteristicsWindow, KennlinienComputesAndKeepsTheCharacteristics)
{
    Open();
    ThreePoints();
    ASSERT_EQ(M().NoOfValidOps->GetValue(), 3);
    Window->ShowGraphics();
    for (const auto& box : Boxes()) ADD_FAILURE() << box.Message.Msg.toStdString();
    auto* chars = dynamic_cast<TCVCharacteristics*>(Window->Characteristics());
    ASSERT_NE(chars, nullptr);
    EXPECT_TRUE(Window->CalculationList().GetCharIsCalculated());
    EXPECT_TRUE(chars->Calculated());
    EXPECT_EQ(chars->Name(), Doc().GetIdentifier());
    // The value table's copy is the characteristics' own, not the user's document.
    ASSERT_NE(chars->Document(), nullptr);
    EXPECT_NE(chars->Document(), &Doc());
    const Charts::tPQCharacteristics& c = chars->Characteristics();
    EXPECT_NEAR(double(c.MaxQ), 79877, 80);
    EXPECT_TRUE(c.IsValidStrokePos(100));
    // Shown again without a change, the kept characteristics are not computed anew.
    Window->ShowGraphics();
    EXPECT_EQ(Window->Characteristics(), chars);

    // The curve window shows them in its four charts.
    auto* curves = Window->findChild<TFormPressureCurves*>();
    ASSERT_NE(curves, nullptr);
    EXPECT_TRUE(curves->isVisible());
    EXPECT_EQ(curves->PQCharacteristics(), &c);
    EXPECT_EQ(curves->CharacteristicCount(), 1);
    for (TKelChart* chart : curves->Charts()) EXPECT_GT(chart->SeriesCount(), 0);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(curves));
    // The ruler at 50 %: its copy's flow is the grid's interpolation there.
    curves->SetRulerH(50);
    curves->ActualizeRulerValues();
    const Charts::tPQRuler& ruler = *curves->Ruler();
    const auto& grid = c.CurveValuesField();
    const int i = ruler.GetIndex();
    ASSERT_GE(i, 0);
    const Extended qm = grid[i][Charts::sfQm] + ruler.GetX() * (grid[i + 1][Charts::sfQm] - grid[i][Charts::sfQm]);
    EXPECT_NEAR(double(c.SCMClone()->GetMCMControlValves()->Qm->GetValue() / qm), 1, 1e-12);
    Pump(50);
    SaveScreenshot(*curves, QStringLiteral("charts_pressurecurves"));
}

} // namespace

#include "calc/sources/CalcSource.h"
#include "calcui/ui/AutoAlignGroupBox.h"
#include "calcui/ui/CalcNumContainer.h"
#include "charts/characteristics/PQRuler.h"
#include "charts/characteristics/ui/fRulerPos.h"
#include "testsupport/Screenshot.h"

namespace {

TEST_F(CVCharacteristicsWindow, TheRulerValuesWindowShowsTheRulersCopy)
{
    Open();
    ThreePoints();
    Doc().CalculateQMax(false);
    Doc().CalculateQmin();
    Charts::tPQCharacteristics c;
    ASSERT_TRUE(c.Init(Doc()));
    c.CalculateCurves(QStringLiteral("Test"), true);
    ASSERT_TRUE(c.GetValid());
    Charts::tPQRuler ruler(&c);
    ruler.SetH(60.5L);
    ruler.DoActualizeValues();

    TFormRulerPos form;
    form.LinkDocument(c.SCMClone());
    bool cleared = false;
    form.OnClosedByUser = [&] { cleared = true; };
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    Pump(20);
    const auto& names = TFormRulerPos::ItemNames();
    ASSERT_EQ(names.size(), 49u);
    ASSERT_EQ(form.Containers().size(), 49u);
    int writable = 0;
    for (std::size_t i = 0; i < names.size(); ++i) {
        TCalcNumContainer* k = form.Containers()[i];
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(k->CalcSource(), &form.CalcSourceRuler());
        EXPECT_EQ(k->CalcItemName(), QLatin1String(names[i]));
        EXPECT_NE(k->CalcItem(), nullptr);
        EXPECT_EQ(k->ReadOnly(), !TFormRulerPos::IsWritable(QLatin1String(names[i])));
        writable += k->ReadOnly() ? 0 : 1;
    }
    EXPECT_EQ(writable, 13);
    // The shown fields above one another in their order, the hidden ones (items the document does not use)
    // taking no room.
    int lastY = -1, shown = 0;
    for (TCalcNumContainer* k : form.Containers()) {
        if (k->isHidden()) continue;
        EXPECT_GT(k->y(), lastY) << k->CalcItemName().toStdString();
        lastY = k->y();
        ++shown;
    }
    EXPECT_GE(shown, 10);
    // The window is as wide as its section and as high as allows.
    EXPECT_GE(form.width(), form.Section()->width());
    EXPECT_LE(form.height(), form.Section()->height());
    SaveScreenshot(form, QStringLiteral("charts_rulerpos"));

    // The owner's close says nothing; the user's close clears the owner's flag.
    form.CloseByOwner();
    EXPECT_FALSE(cleared);
    form.show();
    form.close();
    EXPECT_TRUE(cleared);
}

} // namespace
