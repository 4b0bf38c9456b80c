// Results an engineer signs, typed into the control-valve window started the program's way, under both window
// languages (the databases take their names from it): flashing water of the own method, gas and steam noise with
// a catalogue valve, the pressure difference of a gas, the values in the messages and the water of the substance
// list. Expected numbers are hand calculations by IEC 60534-2-1 with IAPWS-IF97 values.

#include "app/controlvalve/tests/CVWindowFixture.h"
#include "app/tests/TypingIntoTheWindow.h"
#include "calc/items/CalcMessage.h"
#include "databases/substance/CDSSubstances.h"
#include "databases/valvedesc/ValveDescriptionRecord.h"
#include "foundation/numbers/MathUtil.h"
#include "noise/ISA89.h"
#include "testsupport/Screenshot.h"
#include "testsupport/ShippedValve.h"

#include <QRegularExpression>
#include <QTabWidget>

#include <algorithm>
#include <cmath>

namespace {

// IAPWS-IF97: the critical point (22.064 MPa, 647.096 K) and the saturation pressure at 150 degC from the
// saturation equation (0.476 17 MPa); the liquid's density at 150 degC and 1 MPa, 917.1 kg/m3 (region 1).
constexpr double cPc = 220.64, cTc = 373.946, cPv150 = 4.7617, cRho150 = 917.1;

class SignableResults : public CVWindow, public testing::WithParamInterface<int>
{
protected:
    void SetUp() override
    {
        if (TDataModuleLanguages* languages = DataModuleLanguages()) languages->SetLanguageNo(GetParam());
        Open();
        Window->resize(1280, 900);
        Show();
        Window->SetCompleteView(true);
        Window->ActionViewDetails->trigger();
        Pump(20);
    }
    void TearDown() override
    {
        Window.reset();
        if (TDataModuleLanguages* languages = DataModuleLanguages()) languages->SetLanguageNo(0);
    }

    void Type(const QString& item, const QString& text) { typing::Type(*Window, item, text); }
    void Choose(const QString& item, const QString& value) { typing::Choose(*Window, item, value); }
    double ShownNumber(const QString& item) { return typing::ShownNumber(*Window, item); }
    QString Shown(const QString& item) { return typing::Shown(*Window, item); }
    void ShowPage(const char* name)
    {
        QWidget* page = Window->findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_NE(page, nullptr) << name;
        Window->DialogPageControl()->setCurrentWidget(page);
        Pump(20);
    }

    // The water of the own-method list ("Medium mit spez. Berechnungsmethode"), under its name of the language.
    QString OwnMethodWater()
    {
        for (const QString& name : M().ExtFluids->GetTranslatedValueList())
            if (name.startsWith(QStringLiteral("Wa"))) return name;
        return QString();
    }
    // The fluid with its own method as the substance dialog's OK sets it (the window has no field of it).
    void ChooseOwnMethod(const QString& name)
    {
        M().ExtFluids->SetText(name);
        Pump(20);
    }
    // A valve of the shipped catalogue, taken over as the valve selection takes it.
    void TakeCatalogueValve(int id)
    {
        auto* valve = dynamic_cast<tValveDescription*>(&M().ValveType->GetValveDescription());
        ASSERT_NE(valve, nullptr);
        ASSERT_TRUE(LocateShippedValve(*valve, id));
        M().VManufacturer->SetText(valve->Manufacturer());
        M().VSeries->SetText(valve->Series());
        M().ValveFromDatabase->SetChecked(true);
        Window->GetMySCM()->Calculate();
        Pump(20);
    }
    // The gas noise engine of the window's standard (IEC 534-8-3, the engine of ISA-75.17) driven with the
    // window's own inputs, set here one by one from the calculation's items (not through the document's noise
    // module), with the catalogue valve taken: its LpAa.
    double GasEngineLpAa()
    {
        TSuperCalcModule& doc = *Window->GetMySCM();
        const auto value = [&](const char* name) {
            auto* p = dynamic_cast<TCalcParameter*>(doc.CalcItemByName(QString::fromLatin1(name)));
            EXPECT_NE(p, nullptr) << name;
            return p ? p->GetCalcValue() : NA;
        };
        const auto status = [&](const char* name) {
            auto* s = dynamic_cast<TCustomCalcMultiSwitch*>(doc.CalcItemByName(QString::fromLatin1(name)));
            EXPECT_NE(s, nullptr) << name;
            return s ? s->GetSwitchStatus() : -1;
        };
        const auto checked = [&](const char* name) {
            auto* s = dynamic_cast<TCalcSwitch*>(doc.CalcItemByName(QString::fromLatin1(name)));
            return s && s->GetChecked();
        };
        tISA89 e;
        e.ValveDescription = dynamic_cast<IValveDescription*>(&M().ValveType->GetValveDescription());
        e.SetPhase(TEPhase(status("Phase")));
        e.SetPipeClass(status("PipeClass"));
        e.SetNoiseStandard(3);
        e.SetLowNoiseDesign(teLowNoiseDesign(status("LowNoiseDesign")));
        e.SetSubstanceType(teSubstanceType(status("SubstanceType")));
        e.SetLowNoise(doc.CalcItemByName(QStringLiteral("LowNoise"))->GetText());
        e.SetUseResistors(checked("UseResistors"));
        e.SetResistorType(teResistorType(status("ResistorType")));
        e.SetUseMaCorrection(checked("UseMaCorrection"));
        e.Setx(value("x"));
        e.SetxPulp(value("xPulp"));
        e.Setqm(value("Qm"));
        e.Setkv(value("kv"));
        e.Setkvs(value("kvs"));
        e.Setp1(value("P1"));
        e.Setp2(value("p2"));
        e.Sett1(value("T1"));
        e.Setrho1(value("Rho1"));
        e.Setrho2Input(value("rho2v"));
        e.SetCf2(value("cf2"));
        e.Setpv1(value("Pv1"));
        e.SetrhoNInput(value("rhoN"));
        e.SetdLaCo(value("dLaCo"));
        e.Setzy(value("zy"));
        e.Setfl2(value("fl2"));
        e.SetDNV(value("DNV"));
        e.SetDNUnit(dynamic_cast<TCalcParameter*>(doc.CalcItemByName(QStringLiteral("DNV")))->GetRootUnitNo());
        e.SetDNV1(value("DNV1"));
        e.SetDiP(value("DiP"));
        e.SetDiP1(value("DiP1"));
        e.SetLaRes(value("LaRes"));
        e.SetcPipe(value("CM"));
        e.SettP(value("tP"));
        e.Setfd(value("fd"));
        e.Setrw(value("rw"));
        e.SetKappa1(value("kappa1"));
        return double(e.GetLpAa());
    }

    QStringList MessageTexts()
    {
        QStringList texts;
        TCalcMessageContainer* messages = Window->GetMySCM()->GetCalcMessages();
        for (int i = 0; messages && i < messages->MessageCount(); ++i)
            texts << FormatMessageText(messages->MessageItem(i)->CalcMessage(), messages->MessageItem(i)->CalcItem(),
                                       messages->MessageItem(i)->CalcItems());
        return texts;
    }
    std::string MessagesText() { return MessageTexts().join(u'\n').toStdString(); }
    // No message leaves a value empty: "= )", "= " at the end, "=  und".
    void ExpectEveryMessageValueFilled()
    {
        static const QRegularExpression empty(QStringLiteral("=\\s*(\\)|,|$| und | and )"));
        for (const QString& text : MessageTexts())
            EXPECT_FALSE(empty.match(text).hasMatch()) << text.toStdString();
    }

};

// Water of the own method at 150 degC, 10 to 3 bar, 91 710 kg/h (100 m3/h at 917.1 kg/m3) flashes. IF97 gives its critical point, so pc and
// tc are shown and the choked limit of IEC 60534-2-1 holds: FF = 0.96 - 0.28 sqrt(pv / pc) = 0.918867,
// dpmax = FL2 (p1 - FF pv), Kv = Q sqrt(rho / 1000 / dpmax) with the valve's FL2 as the window shows it (63.06
// for the ball valve's 0.41). Tolerances: pc, tc to the shown digits, pv 0.1 %, Kv 0.5 %.
TEST_P(SignableResults, OwnMethodWaterFlashesWithIF97sCriticalPoint)
{
    const QString water = OwnMethodWater();
    ASSERT_FALSE(water.isEmpty()) << M().ExtFluids->GetTranslatedValueList().join(u',').toStdString();
    ChooseOwnMethod(water);
    // The substance database names its rows in the other language: the name finds no record of it.
    if (TDataModuleCDSSubstance* substances = DataModuleCDSSubstance())
        substances->SetLanguageNo(GetParam() == 0 ? 3 : 2, 2);
    Type("T1", "150");
    Type("P1", "10");
    Type("p2", "3");
    Type("Qm", "91710");
    EXPECT_NEAR(ShownNumber("Pc"), cPc, 0.01) << MessagesText();
    EXPECT_NEAR(ShownNumber("Tc"), cTc, 0.01);
    EXPECT_NEAR(ShownNumber("Pv1"), cPv150, 0.001 * cPv150);
    const double fl2 = ShownNumber("fl2");
    ASSERT_GT(fl2, 0);
    const double ff = 0.96 - 0.28 * std::sqrt(cPv150 / cPc);
    const double kv = 91710 / cRho150 * std::sqrt(cRho150 / 1000 / (fl2 * (10 - ff * cPv150)));
    EXPECT_NEAR(ShownNumber("kv"), kv, 0.005 * kv) << MessagesText();
    for (const QString& text : MessageTexts())
        EXPECT_FALSE(text.startsWith(QStringLiteral("pc"))) << text.toStdString();
    ExpectEveryMessageValueFilled();
}

// Air, 10 to 8 bar(a), 20 degC, 5000 kg/h through a catalogue valve (Kvs 63, DN 65) with its pipes and no pipe
// material chosen: the wall's speed of sound is the default steel's 5000 m/s, so the noise level is computed.
// The pressure difference shown is p1 - p2 = 2 bar (exact).
TEST_P(SignableResults, GasThroughACatalogueValveGetsItsNoiseLevel)
{
    Type("FluidName", GetParam() == 0 ? "Luft" : "Air");
    Type("T1", "20");
    Type("P1", "10");
    Type("p2", "8");
    Type("Qm", "5000");
    TakeCatalogueValve(13);
    ShowPage("cxTabSheetNNVDMA89");
    // No field shows the wall's speed of sound; the pipe's item holds it.
    EXPECT_NEAR(double(M().CM->GetCalcValue()), 5000, 1e-9) << MessagesText();
    const double lpaa = ShownNumber("LpAa");
    EXPECT_GT(lpaa, 30) << Shown("LpAa").toStdString() << MessagesText();
    EXPECT_LT(lpaa, 130);
    // The level shown is the engine's for the inputs shown, to the shown digit.
    EXPECT_NEAR(lpaa, GasEngineLpAa(), 0.051);
    EXPECT_NEAR(ShownNumber("dp"), 2, 1e-9);
    // Without the gas's isentropic exponent no level can be computed: none is shown, and a message names the
    // missing input.
    const QString kappa = Shown(QStringLiteral("kappa1"));
    Type("kappa1", "");
    EXPECT_TRUE(Shown("LpAa").trimmed().isEmpty()) << Shown("LpAa").toStdString();
    const QStringList texts = MessageTexts();
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(),
                            [](const QString& t) { return t.startsWith(QStringLiteral("<kappa>")); }))
        << MessagesText();
    Type("kappa1", kappa);
    EXPECT_NEAR(ShownNumber("LpAa"), lpaa, 0.051);
    ExpectEveryMessageValueFilled();
    // The page of the gas noise results (its flow regime).
    typing::Field(*Window, QStringLiteral("Regime"));
    Pump(20);
    SaveScreenshot(*Window, QStringLiteral("signable-gas-noise-%1").arg(GetParam()));
}

// Steam of the own method, 300 degC, 20 to 15 bar(a), 5000 kg/h through a catalogue valve (Kvs 40, DN 50): the
// noise level and the outlet temperature are computed. IF97 at 300 degC and 2 MPa: v 0.12551 m3/kg, rho 7.967 kg/m3 (0.1 %).
TEST_P(SignableResults, SteamThroughACatalogueValveGetsItsNoiseLevelAndOutletTemperature)
{
    ChooseOwnMethod(OwnMethodWater());
    Type("T1", "300");
    Type("P1", "20");
    Type("p2", "15");
    Type("Qm", "5000");
    TakeCatalogueValve(11);
    EXPECT_NEAR(ShownNumber("Rho1"), 7.967, 0.001 * 7.967) << MessagesText();
    ShowPage("cxTabSheetNNVDMA89");
    const double lpaa = ShownNumber("LpAa");
    EXPECT_GT(lpaa, 30) << Shown("LpAa").toStdString() << MessagesText();
    EXPECT_LT(lpaa, 130);
    EXPECT_NEAR(lpaa, GasEngineLpAa(), 0.051);
    // Throttled at constant enthalpy: h(300 degC, 2 MPa) = 3024.2 kJ/kg of the IF97 steam tables; at 1.5 MPa
    // (h 3037.8 at 300 degC, 2923.9 at 250 degC, the tables' 1.4 and 1.6 MPa rows averaged; cp about 2.2
    // kJ/(kg K) at 300 degC) the steam leaves at 300 - 13.6 / 2.2 = 293.8 degC; 1 K tolerance for the cp taken.
    EXPECT_NEAR(ShownNumber("t2"), 293.8, 1) << MessagesText();
    EXPECT_NEAR(ShownNumber("dp"), 5, 1e-9);
    ExpectEveryMessageValueFilled();
    // The page of the gas noise results (its flow regime).
    typing::Field(*Window, QStringLiteral("Regime"));
    Pump(20);
    SaveScreenshot(*Window, QStringLiteral("signable-steam-noise-%1").arg(GetParam()));
}

// "Wasser/Wasserdampf" ("Water/Steam") picked from the substance list is water and steam after IAPWS-IF97: at
// five states its density, vapour pressure and viscosity are those of the formulation. Density and vapour
// pressure: the IF97 verification tables at 500 K and 3 MPa (v 0.120241800e-2 m3/kg, ps 2.63889776 MPa) and at
// 300 K (ps 3.53658941 kPa), the other states from the IF97 equations evaluated independently in 40 digits;
// tolerance 0.05 %. Viscosity: IAPWS 2008 without the critical enhancement at the IF97 density (its published
// check values met by that evaluation), 0.5 %, within which the program's IAPS 1985 formulation follows it here.
TEST_P(SignableResults, WaterFromTheSubstanceListIsIF97)
{
    const struct
    {
        const char* What;
        const char *T1, *P1, *p2;
        double Rho, Pv, EtaMicroPaS;
    } states[] = {
        {"cold liquid", "26.85", "30", "25", 997.8529, 0.0353659, 853.49},
        {"liquid near its boiling point", "226.85", "30", "29", 831.6575, 26.38898, 118.00},
        {"steam 2.6 K above saturation", "215", "20", "19", 9.951719, 21.05547, 16.216},
        {"steam", "300", "20", "15", 7.968053, 85.87708, 20.092},
        {"steam above the critical temperature", "400", "100", "90", 37.82247, -1, 24.553},
    };
    Type("FluidName", GetParam() == 0 ? "Wasser/Wasserdampf" : "Water/Steam");
    for (const auto& st : states) {
        SCOPED_TRACE(st.What);
        Type("T1", st.T1);
        Type("P1", st.P1);
        Type("p2", st.p2);
        Type("Qm", "5000");
        EXPECT_NEAR(ShownNumber("Rho1"), st.Rho, 0.0005 * st.Rho) << Shown("Rho1").toStdString() << MessagesText();
        if (st.Pv > 0) {
            EXPECT_NEAR(ShownNumber("Pv1"), st.Pv, 0.0005 * st.Pv) << Shown("Pv1").toStdString();
        }
        // The field shows Pa s.
        EXPECT_NEAR(ShownNumber("Eta1") * 1e6, st.EtaMicroPaS, 0.005 * st.EtaMicroPaS) << Shown("Eta1").toStdString();
    }
}

// Every valve type chosen in the window takes and stays over the next calculation: with the default valve, and
// with a catalogue valve whose data the user may change ("ValveCanBeModified"). A catalogue valve with fixed data
// keeps its type, and its field takes no choice at all rather than one that a calculation takes back.
TEST_P(SignableResults, EveryValveTypeChosenTakes)
{
    Type("FluidName", GetParam() == 0 ? "Luft" : "Air");
    Type("T1", "20");
    Type("P1", "10");
    Type("p2", "8");
    Type("Qm", "5000");
    const QStringList types = M().ValveType->GetTranslatedValueList();
    ASSERT_GE(types.size(), 2);
    const auto everyChoiceTakes = [&](const char* valve) {
        for (const QString& type : types) {
            if (type.trimmed().isEmpty() || Shown("ValveType") == type) continue;
            SCOPED_TRACE(valve + (", " + type.toStdString()));
            Choose("ValveType", type);
            EXPECT_EQ(Shown("ValveType"), type) << MessagesText();
            Window->GetMySCM()->Calculate();
            Pump(20);
            EXPECT_EQ(Shown("ValveType"), type) << MessagesText();
            EXPECT_EQ(M().ValveType->GetText(), type);
        }
    };
    everyChoiceTakes("default valve");

    TakeCatalogueValve(13);
    const QString own = Shown("ValveType");
    EXPECT_FALSE(M().ValveType->GetCanModify());
    QLineEdit* edit = typing::EditOf(*Window, QStringLiteral("ValveType"));
    ASSERT_NE(edit, nullptr);
    edit->setFocus(Qt::TabFocusReason);
    Pump();
    QTest::keyClick(edit, Qt::Key_Down);
    QTest::keyClick(edit, Qt::Key_Tab);
    Pump(20);
    EXPECT_EQ(Shown("ValveType"), own);

    M().ValveCanBeModified->SetChecked(true);
    Window->GetMySCM()->Calculate();
    Pump(20);
    everyChoiceTakes("catalogue valve that may be changed");
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, SignableResults, testing::Values(0, 1),
                         [](const testing::TestParamInfo<int>& info) {
                             return info.param == 0 ? std::string("German") : std::string("English");
                         });

} // namespace
