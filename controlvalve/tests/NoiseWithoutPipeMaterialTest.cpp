// The noise level after VDMA 24422:01.89 (gases and steam) and DIN/IEC 534-8-4 (liquids) of a pipe whose
// material is not chosen, through the document's own calculation with the shipped databases.

#include "calc/items/CalcMessage.h"
#include "calc/modules/MessageCatalogue.h"
#include "controlvalve/MCM3ControlValves.h"
#include "controlvalve/SCM3ControlValves.h"
#include "controlvalve/tests/CVTestDocument.h"
#include "databases/valves/ValveDescription.h"
#include "noise/CMVDMA89.h"
#include "testsupport/ShippedValve.h"

#include <algorithm>
#include <cmath>

namespace {

struct tNoiseCase
{
    const char* what;
    bool gas;
    const char* fluid;
    Extended p2, qm;
};
// Air, 20 degC, 10 to 8 bar(a), 5000 kg/h; water, 20 degC, 10 to 6 bar(a), 50 000 kg/h; both through the
// shipped valve of Kvs 63 (DN 65) between the default pipes of ferritic steel, no material of it chosen.
const tNoiseCase cNoiseCases[] = {{"air after VDMA 24422:01.89", true, "Luft", 8, 5000},
                                  {"water after DIN/IEC 534-8-4", false, "Wasser", 6, 50000}};

void EnterNoiseCase(TCustomMCM3ControlValves& m, const tNoiseCase& c)
{
    m.FluidName->SetText(QString::fromLatin1(c.fluid));
    m.Phase->SetSwitchStatus(c.gas ? 2 : 0);
    Enter(m.T1, 20);
    Enter(m.P1, 10);
    Enter(m.p2, c.p2);
    Enter(m.Qm, c.qm);
    (c.gas ? m.NoiseNormGas : m.NoiseNormLiquid)->SetSwitchStatus(1);
    auto* valve = dynamic_cast<tValveDescription*>(&m.ValveType->GetValveDescription());
    ASSERT_NE(valve, nullptr);
    ASSERT_TRUE(LocateShippedValve(*valve, 13));
    m.VManufacturer->SetText(valve->Manufacturer());
    m.VSeries->SetText(valve->Series());
    m.ValveFromDatabase->SetChecked(true);
}

// The level outside the pipe read by hand from the internal power bands, the wall's transmission-loss bands and
// the pipe's inside diameter DiP (mm), as VDMA 24422:01.89 writes it: the pipe length L is
// 2000 mm (3000 mm for a liquid), A = 10 lg(4 L / DiP), B = 10 lg(pi L / 1000 (DiP / 1000 + 2)); per band
// T = 10^(-Rr / 10) 17.37 L / (2 DiP), LwAa = max(7, Lwi - T - Rr + A + Aw) with the A-weighting
// -3.2, 0, 1.2, 1.0, -1.1 dB, LpAa = max(5, LwAa - B), and the level the energetic sum of the bands.
double LevelByHand(const TCMVDMA89& v, bool gas)
{
    const double aw[] = {-3.2, 0, 1.2, 1.0, -1.1};
    const double di = double(v.DiP->GetValue());
    const double l = gas ? 2000 : 3000;
    const double a = 10 * std::log10(4 * l / di);
    const double b = 10 * std::log10(M_PI * l / 1000 * (di / 1000 + 2));
    double sum = 0;
    for (int k = 0; k < 5; ++k) {
        const double lwi = double(v.LwiBands[k]->GetValue()), rr = double(v.RrBands[k]->GetValue());
        const double t = std::pow(10, -rr / 10) * 17.37 * l / (2 * di);
        const double lwaa = std::max(7.0, lwi - t - rr + a + aw[k]);
        sum += std::pow(10, std::max(5.0, lwaa - b) / 10);
    }
    return 10 * std::log10(sum);
}

struct tNoiseDocument
{
    TSCM3ControlValves d;
    TCustomMCM3ControlValves& m = *d.GetMCMControlValves();
    TCMVDMA89& v = *d.FCMVDMA89[1];
    TCalcMessageContainer& messages = *d.CalcMessageContainer1();
    explicit tNoiseDocument(const tNoiseCase& c)
    {
        for (TCalcItem* item : m.CalcItemsInDeclarationOrder()) item->SetIsUsed(true);
        d.SetActive(true);
        messages.SetActive(true);
        EnterNoiseCase(m, c);
    }
};

// The pipe without a chosen material is of its class's first material, a steel of 7850 kg/m3: the wall's
// transmission loss holds its R0 = 10 lg(cPipe rhoP tP / (cfc rho2 DiP)) + 10 with that density, 10 lg(7850 /
// 2700) = 4.6341 dB above the loss of a wall of aluminium's 2700 kg/m3 typed in, and the level is the hand
// reading of its bands. 1e-6 dB for the arithmetic.
TEST_F(CVTest, APipeWithoutAChosenMaterialHasItsClassDensityInTheNoiseLevel)
{
    for (const tNoiseCase& c : cNoiseCases) {
        SCOPED_TRACE(c.what);
        tNoiseDocument doc(c);
        ASSERT_FALSE(HasFatalFailure());
        doc.d.Calculate();
        EXPECT_TRUE(doc.m.Material->GetText().isEmpty());
        EXPECT_EQ(doc.m.RhoM->GetValue(), 7850);
        EXPECT_EQ(doc.v.rhoP->GetValue(), 7850);
        const Extended level = doc.m.LpAa->GetValue();
        ASSERT_TRUE(IsAvail(level));
        EXPECT_NEAR(double(level), LevelByHand(doc.v, c.gas), 1e-6);
        Extended steelLoss[5];
        for (int k = 0; k < 5; ++k) steelLoss[k] = doc.v.RrBands[k]->GetValue();

        Enter(doc.m.RhoM, 2700);
        doc.d.Calculate();
        ASSERT_EQ(doc.v.rhoP->GetValue(), 2700);
        for (int k = 0; k < 5; ++k)
            EXPECT_NEAR(double(steelLoss[k] - doc.v.RrBands[k]->GetValue()), 10 * std::log10(7850.0 / 2700), 1e-6)
                << k;
        EXPECT_NEAR(double(doc.m.LpAa->GetValue()), LevelByHand(doc.v, c.gas), 1e-6);
        EXPECT_LT(doc.m.LpAa->GetValue(), level + 20);
        EXPECT_GT(doc.m.LpAa->GetValue(), level);
    }
}

// Without a material class the pipe has no default material: neither the wall's density nor its speed of
// sound. The level and each of its bands shown say they could not be calculated, and the messages name the
// missing wall data, each as long as it is missing.
TEST_F(CVTest, ANoiseLevelThatCannotBeCalculatedSaysSoAndNamesTheMissingWallData)
{
    for (const tNoiseCase& c : cNoiseCases) {
        SCOPED_TRACE(c.what);
        tNoiseDocument doc(c);
        ASSERT_FALSE(HasFatalFailure());
        doc.m.MaterialClass->SetText(QString());
        doc.d.Calculate();
        ASSERT_FALSE(IsAvail(doc.m.LpAa->GetValue()));
        EXPECT_FALSE(IsAvail(doc.m.RhoM->GetValue()));
        // The messages sit on the fields that show the module's items.
        const auto noResult = [&](const TCalcItem* item) {
            const std::vector<int> on = MessagesOn(doc.messages, item);
            return std::count(on.begin(), on.end(), int(cMsgNoResult)) == 1;
        };
        EXPECT_TRUE(noResult(doc.m.LpAa));
        for (TCalcParameter* band : {doc.m.LpAa0500, doc.m.LpAa1000, doc.m.LpAa2000, doc.m.LpAa4000, doc.m.LpAa8000})
            EXPECT_TRUE(noResult(band)) << band->GetName().toStdString();
        EXPECT_TRUE(noResult(doc.m.RhoM));
        EXPECT_TRUE(noResult(doc.m.CM));

        // The class chosen again gives the density of its first material; the wall's speed of sound waits for
        // its expansion class, and only that is named.
        doc.m.MaterialClass->SetText(QStringLiteral("Ferritischer Stahl"));
        doc.d.Calculate();
        EXPECT_EQ(doc.m.RhoM->GetValue(), 7850);
        EXPECT_TRUE(MessagesOn(doc.messages, doc.m.RhoM).empty());
        EXPECT_TRUE(noResult(doc.m.CM));
        EXPECT_TRUE(noResult(doc.m.LpAa));
        doc.m.ExpansionClass->SetText(QStringLiteral("Ferritischer Stahl"));
        doc.d.Calculate();
        EXPECT_TRUE(IsAvail(doc.m.LpAa->GetValue()));
        EXPECT_TRUE(MessagesOn(doc.messages, doc.m.LpAa).empty());
        EXPECT_TRUE(MessagesOn(doc.messages, doc.m.LpAa0500).empty());
        EXPECT_TRUE(MessagesOn(doc.messages, doc.m.CM).empty());
    }
}

} // namespace
