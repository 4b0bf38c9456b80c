#include "Va4Fixtures.h"

#include "app/edition/SCM3Tez.h"
#include "app/start/ProgramStart.h"
#include "calc/items/CalcMultiSwitch.h"
#include "calc/items/CalcParameter.h"
#include "calc/items/CalcSwitch.h"
#include "calc/items/DataSwitch.h"
#include "controlvalve/SCM3ControlValves.h"
#include "databases/substance/CDSSubstances.h"
#include "dbdialogs/regression/MCMRegression.h"
#include "dbdialogs/regression/PointSeries.h"
#include "dbdialogs/regression/SCMRegression.h"
#include "databases/valvedesc/ValveDescriptionRecord.h"
#include "foundation/decl/Paths.h"
#include "foundation/language/dmLanguage.h"
#include "foundation/numbers/MathUtil.h"
#include "foundation/settings/UMainOptions.h"
#include "foundation/ui/ScriptedUiService.h"
#include "oldimport/MxIControlValves.h"
#include "oldimport/MxIRegression.h"
#include "oldimport/Va4Utils.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <gtest/gtest.h>

using namespace va4fixture;

namespace {


class ControlValveImport : public testing::Test
{
protected:
    ControlValveImport() : fUi(fScript), fBuilt(QFileInfo(GetExeFileName()).absolutePath())
    {
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, fSettings.filePath("user"));
        QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, fSettings.filePath("system"));
        FreeMainOptions();
        MainOptions().SetUseDefaultDBPath(false);
        QDir().mkpath(fSettings.filePath("public"));
        QDir().mkpath(fSettings.filePath("private"));
        MainOptions().SetPublicTemplatePath(fSettings.filePath("public") + u'/');
        MainOptions().SetPrivateTemplatePath(fSettings.filePath("private") + u'/');
        InitProgram();
        if (TDataModuleLanguages* languages = DataModuleLanguages()) languages->SetLanguageNo(0);

        const QDir d(fDir.path());
        d.mkpath("PROJ1");
        d.mkpath("Kurven");
        Write("PROJEKTE.BTR", Container(2377, {ProjectRecord(Head("PROJ1", 28), {{1, "C:\\ALT\\PROJ1\\"}})}));
        std::map<int, QByteArray> folders;
        for (int k = 18; k <= 24; ++k) folders[k] = "D:\\KURVEN\\";
        Write("herstell.btr", Container(2377, {ProjectRecord(Head("HERST A", 29), folders)}));
        TCurve xt;
        xt.Koeff[0] = 0.7;
        Write("Kurven/XTPY.BTR", Container(1085, {CurveRecord(Head("XT-KURVE", 21), xt)}));
        TValveRecord ansi;
        ansi.Dn = {3, 101.6};
        ansi.Kvs = {1, 0};
        TValveRecord silent;
        silent.MitSchalldaten = 1;
        silent.Vf4 = {0, 0.9};
        Write("Kurven/VENTDATA.BTR", Container(918, {ValveRecord(Head("V-DIN", 24), TValveRecord{}),
                                                   ValveRecord(Head("V-ANSI", 24), ansi),
                                                   ValveRecord(Head("V-STILL", 24), silent)}));
        fImporter.SetProjectPath(fDir.path() + "/");
        fImporter.SetSelectedProject("PROJ1");
    }
public:
    ~ControlValveImport() override
    {
        DoneProgram();
        FreeMainOptions();
    }
    void Write(const QString& name, const QByteArray& bytes) { ASSERT_TRUE(WriteFile(fDir.filePath(name), bytes)); }

    TSuperCalcModule& Import(const TRecord& r, bool ask = false)
    {
        fImporter.CreateSCM();
        TSuperCalcModule& doc = *fImporter.SuperCalcModule();
        fImporter.AskOnException = ask;
        TSetValuesGuard guard(doc);
        fImporter.ImportData(QByteArrayView(r.Bytes()));
        return doc;
    }
    TSuperCalcModule& Doc() { return *fImporter.SuperCalcModule(); }
    TCalcParameter& P(const char* name) { return *dynamic_cast<TCalcParameter*>(Doc().CalcItemByName(name)); }
    Extended V(const char* name) { return P(name).GetValue(); }
    int State(const char* name)
    {
        return dynamic_cast<TCustomCalcMultiSwitch*>(Doc().CalcItemByName(name))->GetSwitchStatus();
    }
    TCalcSwitch& S(const char* name) { return *dynamic_cast<TCalcSwitch*>(Doc().CalcItemByName(name)); }
    tValveDescription& Valve()
    {
        return dynamic_cast<tValveDescription&>(
            dynamic_cast<TDNVDataListSwitch*>(Doc().CalcItemByName("ValveType"))->GetValveDescription());
    }
    static void Polys(TRecord& r, const std::vector<std::pair<std::uint8_t, QByteArray>>& entries)
    {
        const QByteArray polys = PolysBytes(entries, "HERST A");
        for (int i = 0; i < polys.size(); ++i) r.Byte(mrv::Polynom + i, std::uint8_t(polys[i]));
    }

    QTemporaryDir fSettings, fDir;
    TScriptedUiService fScript;
    TUiServiceScope fUi;
    TExePathScope fBuilt;
    TMxI3ControlValves fImporter;
};

} // namespace

TEST_F(ControlValveImport, EveryTargetNameIsAnItemOfBothDocuments)
{
    TSCM3ControlValves general;
    tSCMTez edition;
    const QStringList targets = Va4ControlValveTargets();
    for (const QString& name : targets) {
        EXPECT_TRUE(general.HasCalcItem(name)) << name.toStdString();
        EXPECT_TRUE(edition.HasCalcItem(name)) << name.toStdString();
    }
    EXPECT_GT(targets.size(), 150);
}

TEST_F(ControlValveImport, FluidsByTheirOldMediumCodes)
{
    const QString water =
        DataModuleCDSSubstance()->TranslatedSubstanceName(QStringLiteral("*Wasser/Wasserdampf"));
    struct Case
    {
        const char* what;
        std::uint8_t medium, gasart;
        QByteArray name;
        std::function<void(ControlValveImport&)> check;
    };
    const std::vector<Case> cases{
        {"water", 1, 1, "Wasser",
         [&](ControlValveImport& t) {
             EXPECT_EQ(t.Doc().CalcItemByName("FluidName")->GetText(), water);
             EXPECT_EQ(t.State("SubstanceType"), 0);
             EXPECT_EQ(t.State("Phase"), 0);
             EXPECT_EQ(t.V("Pv1"), Extended(2301.0L));
         }},
        {"gas", 4, 2, "Erdgas",
         [&](ControlValveImport& t) {
             EXPECT_EQ(t.State("Phase"), 3);
             EXPECT_EQ(t.P("Pv1").GetValueState(), vsUndefined);
             EXPECT_FALSE(IsAvail(t.V("Pc")) && t.V("Pc") == Extended(2.2e7)) << "Pc only for a liquid";
             EXPECT_EQ(t.State("ViscosityNorm"), 1);
             EXPECT_EQ(t.V("rho2"), Extended(998.0L));
         }},
        {"pulp", 7, 1, "Zellstoff",
         [&](ControlValveImport& t) {
             EXPECT_EQ(t.Doc().CalcItemByName("FluidName")->GetText(), "Pulpe");
             EXPECT_EQ(t.State("SubstanceType"), 1);
             EXPECT_EQ(t.V("XPulp"), Extended(3.5L));
         }},
        {"no name", 3, 1, "",
         [&](ControlValveImport& t) { EXPECT_EQ(t.Doc().CalcItemByName("FluidName")->GetText(), "-"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TRecord r = WaterRecord();
        r.Byte(mrv::Stoff + mrv::StMedium, c.medium).Byte(mrv::Stoff + mrv::StGasart, c.gasart);
        r.String(mrv::Stoff + mrv::StName, 25, c.name);
        r.Phreal(mrv::Ap(1) + mrv::ApBi + mrv::BiKPulpe, 1, 1.25);
        Import(r);
        c.check(*this);
        if (c.medium == 7) { EXPECT_EQ(V("fPulp"), Extended(1.25L)); }
    }
}

TEST_F(ControlValveImport, InactivePointsKeepTheirInputsButGetTheirStoredResults)
{
    TRecord r = WaterRecord();
    Import(r);
    EXPECT_FALSE(S("Use2ndOp").GetChecked());
    EXPECT_FALSE(S("Use3rdOp").GetChecked());
    EXPECT_FALSE(IsAvail(V("T1Ap2")));
    EXPECT_FALSE(IsAvail(V("kvAp3")));
    EXPECT_EQ(V("dpcAp2"), Extended(7e5 + 2));
    EXPECT_EQ(V("hAp2"), Extended(0.62L));
    EXPECT_EQ(V("LpAaAp2"), Extended(72.0L));
    EXPECT_EQ(V("dpcAp3"), Extended(7e5 + 3));
    EXPECT_EQ(V("hAp3"), Extended(0.63L));
    EXPECT_EQ(V("LpAaAp3"), Extended(73.0L));

    r.Byte(mrv::Ap(2) + mrv::ApBi + mrv::BiJanein, 2);
    Import(r);
    EXPECT_TRUE(S("Use2ndOp").GetChecked());
    EXPECT_EQ(V("T1Ap2"), Extended(295.0L));
    EXPECT_EQ(V("kvAp2"), Extended(42.0L));
    EXPECT_EQ(V("Kappa1Ap2"), V("Kappa1"));
}

TEST_F(ControlValveImport, PipeBranchesSilencerAndControlLoop)
{
    // Noise with wall thickness: DaP = 2 s + dns[2] = 2 x 3.6 + 107.1 = 114.3 mm.
    TRecord r = WaterRecord();
    r.Byte(mrv::Schall + mrv::ScJanein, 2).Byte(mrv::Schall + mrv::ScArt, 2);
    r.Phreal(mrv::Schall + mrv::ScS, 1, 3.6).Phreal(mrv::Schall + mrv::ScRhoR, 1, 7850).Phreal(mrv::Schall + mrv::ScCR, 1, 5000);
    r.Phreal(mrv::Schall + mrv::ScG, 1, 41).Phreal(mrv::Schall + mrv::ScG + 9, 1, 42);
    r.Phreal(mrv::Schall + mrv::ScDLaKo, 1, 2.5).Phreal(mrv::Schall + mrv::ScDLif, 1, -1);
    r.Byte(mrv::Reduzier, 2);
    Import(r);
    EXPECT_EQ(State("EnterDi"), 1);
    EXPECT_NEAR(double(V("DaP")), 114.3, 1e-9);
    EXPECT_EQ(V("tp"), Extended(3.6L));
    EXPECT_EQ(V("DiP1"), Extended(80.0L));
    EXPECT_EQ(V("f1"), Extended(41.0L)) << "liquid: f1, f2";
    EXPECT_EQ(V("dLLiq0500"), Extended(-1.0L));
    EXPECT_EQ(V("dLaCo"), Extended(2.5L));

    // Noise method 1: no wall; reducers give DiP = dns[2].
    r.Byte(mrv::Schall + mrv::ScArt, 1);
    r.Phreal(mrv::Schall + mrv::ScG, 1, 51);
    Import(r);
    EXPECT_EQ(State("EnterDi"), 2);
    EXPECT_EQ(V("DiP"), Extended(107.1L));
    EXPECT_FALSE(IsAvail(V("f1"))) << "method 1 writes no exponents; the import's reset emptied them";

    // No reducers: the hardware DN.
    r.Byte(mrv::Reduzier, 1).Byte(mrv::Schall + mrv::ScJanein, 1);
    // Silencer without details, then with details of kind 4.
    r.Byte(mrv::Silencer + mrv::SiJanein, 2).Byte(mrv::Silencer + mrv::SiDetail, 1);
    // Control loop: empf[1] 1, phi0 0.05.
    r.Byte(mrv::Auslegung, 2).Phreal(mrv::Auslegung + 24, 1, 0.05).Byte(mrv::Auslegung + 33, 1);
    r.Byte(mrv::Auslegung + 34, 1).Byte(mrv::Auslegung + 37, 7);
    Import(r);
    EXPECT_EQ(V("DiP"), Extended(100.0L));
    EXPECT_EQ(V("DiP1"), Extended(100.0L));
    EXPECT_TRUE(S("UseResistors").GetChecked());
    EXPECT_EQ(State("ResistorType"), 0);
    EXPECT_EQ(V("p2res"), Extended(4e5 + 1));
    EXPECT_FALSE(IsAvail(V("LaTot")));
    EXPECT_NEAR(double(V("Phi0")), 5.0, 1e-12);
    EXPECT_EQ(V("LoopGainRatio"), Extended(7.0L));
    EXPECT_FALSE(S("RecommendChar").GetChecked());

    const int control = State("Control");
    r.Byte(mrv::Silencer + mrv::SiDetail, 2).Byte(mrv::Silencer + mrv::SiArt, 4).Byte(mrv::Silencer + mrv::SiN, 3);
    r.Phreal(mrv::Silencer + mrv::SiDpl, 1, 1234).Phreal(mrv::Silencer + mrv::SiLaMax, 1, 85);
    struct Row
    {
        std::uint8_t e2, e3, e4;
        const char* sw;
        int control, state;
    };
    for (const Row& row : {Row{1, 2, 2, "Measurement", 0, 1}, Row{3, 2, 1, "PressureControl", 2, 1}}) {
        r.Byte(mrv::Auslegung + 33, 2).Byte(mrv::Auslegung + 34, row.e2).Byte(mrv::Auslegung + 35, row.e3);
        r.Byte(mrv::Auslegung + 36, row.e4);
        Import(r);
        EXPECT_TRUE(S("RecommendChar").GetChecked());
        EXPECT_EQ(State("Control"), row.control);
        EXPECT_EQ(State(row.sw), row.state);
    }
    (void)control;
    EXPECT_EQ(State("ResistorType"), 4);
    EXPECT_EQ(V("dpl"), Extended(1234.0L));
    EXPECT_EQ(V("NRes"), Extended(3.0L));
    EXPECT_EQ(V("LaTot"), Extended(85.0L));
    EXPECT_TRUE(S("NKnown").GetChecked());
}

TEST_F(ControlValveImport, TheFortyEightStoredResultsEachFromItsOwnField)
{
    TRecord r = WaterRecord();
    const int a1 = mrv::Ap(1), sc = mrv::Schall, si = mrv::Silencer;
    const std::vector<std::pair<const char*, int>> fields{
        {"dpc", a1 + mrv::ApBd + mrv::BdDpc}, {"dpXc", a1 + mrv::ApBd + mrv::BdDpXcr},
        {"x", a1 + mrv::ApBd + mrv::BdX}, {"xc", a1 + mrv::ApBd + mrv::BdXcr}, {"fl2", a1 + 9}, {"zy", a1 + 18},
        {"xt", a1 + 0}, {"fd", a1 + 27}, {"h", a1 + mrv::ApBi + mrv::BiQh}, {"fp", a1 + mrv::ApBi + mrv::BiFp},
        {"fr", a1 + mrv::ApDf + mrv::DfFr}, {"Re", mrv::Viskositaet + 1}, {"flp2", a1 + mrv::ApBi + mrv::BiFlp},
        {"KvRed", mrv::Reduzier + 28}, {"u", sc + mrv::ScW}, {"PVer", sc + mrv::ScPVer}, {"La1", sc + mrv::ScLa1},
        {"la2", sc + mrv::ScLa2}, {"MaDN", sc + mrv::ScMaDN}, {"LpAa", sc + mrv::ScLpAa},
        {"DLaMa", sc + mrv::ScDLaMa}, {"DLaLN", sc + mrv::ScDLaSa}, {"dLaRes", sc + mrv::ScDLaRed},
        {"cf2", sc + mrv::ScCF}, {"frISA", sc + mrv::ScFr}, {"fpISA", sc + mrv::ScFp}, {"etaL", sc + mrv::ScEtaf},
        {"MaVC", sc + mrv::ScMaVC}, {"Lwi", sc + mrv::ScLwi}, {"Lpi", sc + mrv::ScLpi}, {"tvc", sc + mrv::ScTVC},
        {"Wm", sc + mrv::ScWm}, {"Rr", sc + mrv::ScRrf}, {"LpAe0m", sc + mrv::ScLpae}, {"cfc", sc + mrv::ScCfkorr},
        {"LwAa", sc + mrv::ScLwAa}, {"dLaCF", sc + mrv::ScDLaCF}, {"zyRes", si + mrv::SiZy},
        {"xRes", si + mrv::SiXplAus}, {"LARes", si + mrv::SiLaMax}, {"NBores", si + mrv::SiNa},
        {"ARes", si + mrv::SiA}, {"dpcAp2", mrv::Ap(2) + mrv::ApBd + mrv::BdDpc},
        {"hAp2", mrv::Ap(2) + mrv::ApBi + mrv::BiQh}, {"LpAaAp2", mrv::Ap(2) + mrv::ApBi + mrv::BiLa},
        {"dpcAp3", mrv::Ap(3) + mrv::ApBd + mrv::BdDpc}, {"hAp3", mrv::Ap(3) + mrv::ApBi + mrv::BiQh},
        {"LpAaAp3", mrv::Ap(3) + mrv::ApBi + mrv::BiLa}};
    ASSERT_EQ(fields.size(), 48u);
    for (std::size_t i = 0; i < fields.size(); ++i) r.Phreal(fields[i].second, 0, 1.0 + double(i));
    Import(r);
    for (std::size_t i = 0; i < fields.size(); ++i)
        EXPECT_EQ(V(fields[i].first), Extended(1.0 + double(i))) << fields[i].first;
}

TEST_F(ControlValveImport, ValveData)
{
    // Valve code 1: no identity, the xT curve still read.
    TRecord r = WaterRecord();
    Polys(r, {{1, ""}, {1, ""}, {2, "XT-KURVE"}, {1, ""}, {1, ""}, {1, ""}, {1, ""}, {1, ""}, {1, ""}});
    Import(r);
    EXPECT_FALSE(S("ValveFromDatabase").GetChecked());
    EXPECT_FALSE(S("ValveFromDatabase").GetEnabled());
    EXPECT_TRUE(S("xtfunc").GetChecked());
    EXPECT_TRUE(S("ValveFromVa4Database").GetChecked());
    EXPECT_TRUE(Valve().GetCurveValid(vmXt));
    EXPECT_FALSE(Valve().GetCurveValid(vmZy));
    EXPECT_TRUE(Valve().Manufacturer().isEmpty() || Valve().Manufacturer() != "Import aus DEVAVU 4.0");

    struct Case
    {
        const char* valve;
        std::function<void(ControlValveImport&)> check;
    };
    const std::vector<Case> cases{
        {"V-DIN",
         [](ControlValveImport& t) {
             EXPECT_EQ(t.Valve().PipeClass(), "DIN");
             EXPECT_EQ(t.Valve().DNText(), "DN 100");
             EXPECT_EQ(t.Valve().kvs(), Extended(160.0L));
             EXPECT_EQ(t.Valve().InterceptLiq(), Extended(11.0L));
             EXPECT_EQ(t.Valve().LowNoiseDesignLiq(), lnPerforatedPlug);
             EXPECT_EQ(t.Valve().LowNoiseDesignGas(), lnVaduvaVazo);
             EXPECT_EQ(t.Valve().CharacteristicType(), ctLinear);
         }},
        {"V-ANSI",
         [](ControlValveImport& t) {
             EXPECT_EQ(t.Valve().PipeClass(), "ANSI");
             EXPECT_EQ(t.Valve().DNText(), "4\"");
             EXPECT_FALSE(IsAvail(t.Valve().kvs()));
         }},
        {"V-STILL",
         [](ControlValveImport& t) {
             EXPECT_FALSE(IsAvail(t.Valve().InterceptGas()));
             EXPECT_FALSE(IsAvail(t.Valve().DlaLiq()));
             EXPECT_FALSE(IsAvail(t.Valve().FlSquare75())) << "flag clear";
             // The record's codes (2 and 3) are not taken: the designs stay as the import's reset left them.
             EXPECT_EQ(t.Valve().LowNoiseDesignLiq(), lnNone);
             EXPECT_EQ(t.Valve().LowNoiseDesignGas(), lnNone);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.valve);
        Polys(r, {{1, ""}, {1, ""}, {2, "XT-KURVE"}, {1, ""}, {1, ""}, {1, ""}, {1, ""}, {2, c.valve}, {1, ""}});
        Import(r);
        EXPECT_EQ(Valve().Manufacturer(), "Import aus DEVAVU 4.0");
        EXPECT_EQ(Valve().Series(), "HERST A");
        EXPECT_EQ(Valve().ValveName(), c.valve);
        EXPECT_TRUE(Valve().ValveFound());
        EXPECT_TRUE(S("ValveFromDatabase").GetChecked());
        EXPECT_TRUE(S("ValveFromDatabase").GetEnabled());
        c.check(*this);
    }
}

TEST_F(ControlValveImport, AMissingValveAsksAndADamagedFileNamesItsError)
{
    TRecord r = WaterRecord();
    Polys(r, {{1, ""}, {1, ""}, {1, ""}, {1, ""}, {1, ""}, {1, ""}, {1, ""}, {2, "FEHLT"}, {1, ""}});
    EXPECT_THROW(Import(r), EMxException) << "a batch import ends with the error";

    fScript.ScriptResult(mrYes);
    EXPECT_NO_THROW(Import(r, true));
    ASSERT_FALSE(fScript.MessageCalls().empty());
    const QString question = fScript.MessageCalls().back().Message.Msg;
    EXPECT_TRUE(question.contains("Die Ventil [FEHLT] existiert nicht in der DEVAVU 4 Datenbank.")) << question.toStdString();
    EXPECT_TRUE(question.startsWith("Die Berechnung [KALT 1] kann nicht fehlerfrei konvertiert werden.\r"));
    EXPECT_FALSE(S("ValveFromDatabase").GetChecked());
    EXPECT_FALSE(S("ValveFromDatabase").GetEnabled());

    fScript.ScriptResult(mrNo);
    EXPECT_THROW(Import(r, true), EMxException);

    // A damaged valve file: the question names its error, not a missing valve.
    Write("Kurven/VENTDATA.BTR", QByteArray("PVSVA4RF kaputt"));
    Polys(r, {{1, ""}, {1, ""}, {1, ""}, {1, ""}, {1, ""}, {1, ""}, {1, ""}, {2, "V-DIN"}, {1, ""}});
    fScript.ScriptResult(mrYes);
    EXPECT_NO_THROW(Import(r, true));
    const QString damaged = fScript.MessageCalls().back().Message.Msg;
    EXPECT_FALSE(damaged.contains("existiert nicht")) << damaged.toStdString();
}

// The import as the dialog runs it: the reader on the calculation, its data file kept open for a batch. The
// valve's record, read on the way, leaves the reader on the calculation as it found it, whether the valve is
// there or missing, so that the log and the messages read the calculation's record.
TEST_F(ControlValveImport, TheValveLookupGivesTheReaderBackOnTheCalculation)
{
    TRecord r = WaterRecord();
    for (const char* valve : {"V-DIN", "FEHLT"}) {
        SCOPED_TRACE(valve);
        Polys(r, {{1, ""}, {1, ""}, {1, ""}, {1, ""}, {1, ""}, {1, ""}, {1, ""}, {2, valve}, {1, ""}});
        Write("PROJ1/DEVAVURV.BTR", Container(3005, {r.Bytes()}));
        fImporter.StornoDataValues();
        fImporter.SetSelectedDataFileType(MRV);
        fImporter.SetSelectedData("kalt 1");
        fImporter.SetDataFileOpen(true);
        fImporter.CreateSCM();
        fImporter.AskOnException = false;
        bool failed = false;
        try {
            TSetValuesGuard guard(Doc());
            fImporter.ImportData(fImporter.GetData());
        } catch (const EMxException&) {
            failed = true;
        }
        EXPECT_EQ(failed, std::strcmp(valve, "FEHLT") == 0);
        EXPECT_EQ(fImporter.SelectedDataFileType(), MRV);
        EXPECT_EQ(fImporter.SelectedData(), "KALT 1");
        EXPECT_TRUE(fImporter.DataFileOpen());
        EXPECT_EQ(NormHeader(fImporter.GetData()).Kennung(), QByteArray("KALT 1"));
        fImporter.SetDataFileOpen(false);
    }
}

TEST_F(ControlValveImport, OneDocumentForTheImportersLifeAndForeignDocumentsRefused)
{
    TRecord r = WaterRecord();
    TSuperCalcModule* first = &Import(r);
    EXPECT_EQ(first, &Import(r));
    EXPECT_TRUE(first->Name().startsWith("SuperCalcModule"));
    tSCMTez edition;
    fImporter.AddSuperCalcModule(&edition);
    EXPECT_EQ(fImporter.SuperCalcModuleList().size(), 1u);
    TSuperCalcModule foreign;
    foreign.SetName("Fremd");
    fImporter.AddSuperCalcModule(&foreign);
    EXPECT_EQ(fImporter.SuperCalcModuleList().size(), 1u);
    ASSERT_FALSE(fScript.MessageCalls().empty());
    EXPECT_EQ(fScript.MessageCalls().back().Message.Msg, "Das Interface für Fremd ist vom falschen Typ");
    fImporter.RemoveSuperCalcModule(&edition);
}

TEST_F(ControlValveImport, AKnownFluidOverrulesOnlyTheIsentropicExponentAndKeepsUnsetHardware)
{
    QString known;
    for (const QString& name : DataModuleCDSSubstance()->FluidNames())
        if (!name.startsWith(u'*') && !name.isEmpty()) {
            known = name;
            break;
        }
    ASSERT_FALSE(known.isEmpty());
    TRecord r = WaterRecord();
    r.Byte(mrv::Stoff + mrv::StMedium, 3).String(mrv::Stoff + mrv::StName, 25, myAnsiToOem(known));
    r.Phreal(mrv::Hardware + mrv::HwKvs, 1, 0); // set, but not above 0
    r.Byte(mrv::Viskositaet + 10, 3);
    Import(r);
    EXPECT_EQ(Doc().CalcItemByName("FluidName")->GetText(), known);
    EXPECT_EQ(V("Kappa1"), Extended(1.3L));
    EXPECT_EQ(V("Rho1"), Extended(999.0L));
    EXPECT_EQ(V("Z1"), Extended(1.0L));
    EXPECT_EQ(V("M"), Extended(18.0L));
    EXPECT_EQ(V("RhoN"), Extended(0.8L));
    EXPECT_EQ(V("Ri"), Extended(461.5L));
    EXPECT_EQ(V("Zn"), Extended(0.99L));
    EXPECT_TRUE(Doc().CalcItemByName("Cf")->GetModified());
    EXPECT_TRUE(Doc().CalcItemByName("Kappa1")->GetOverruled());
    for (const char* name : {"Rho1", "Z1", "Pv1", "Eta1"})
        EXPECT_FALSE(Doc().CalcItemByName(name)->GetOverruled()) << name << ": the database knows the fluid";
    // A flag of the old user's changes: the record's values overrule.
    r.Byte(mrv::Stoff + mrv::StModified1 + 1, 1);
    Import(r);
    EXPECT_TRUE(Doc().CalcItemByName("Rho1")->GetOverruled());
    r.Byte(mrv::Stoff + mrv::StModified1 + 1, 0);
    EXPECT_FALSE(IsAvail(V("kvs"))) << "Kvs 0 keeps the reset value";

    // A liquid with viscosity standard 3 keeps the switch; 1 and 2 set it.
    TSCM3ControlValves fresh;
    fresh.Storno();
    const int standard = dynamic_cast<TCustomCalcMultiSwitch*>(fresh.CalcItemByName("ViscosityNorm"))->GetSwitchStatus();
    r.Byte(mrv::Stoff + mrv::StMedium, 1);
    Import(r);
    EXPECT_EQ(State("ViscosityNorm"), standard);
    r.Byte(mrv::Viskositaet + 10, 1);
    Import(r);
    EXPECT_EQ(State("ViscosityNorm"), 0);
}

// Writes the case records as the fuzz target's seeds: --gtest_also_run_disabled_tests with VA4_SEEDS set.
TEST_F(ControlValveImport, DISABLED_WriteSeeds)
{
    const QString folder = qEnvironmentVariable("VA4_SEEDS");
    ASSERT_FALSE(folder.isEmpty());
    TRecord gas = WaterRecord();
    gas.Byte(mrv::Stoff + mrv::StMedium, 4).Byte(mrv::Stoff + mrv::StGasart, 2);
    TRecord valve = WaterRecord();
    Polys(valve, {{1, ""}, {1, ""}, {2, "XT-KURVE"}, {1, ""}, {1, ""}, {1, ""}, {1, ""}, {2, "V-DIN"}, {1, ""}});
    valve.Byte(mrv::Silencer, 2).Byte(mrv::Silencer + 2, 2).Byte(mrv::Silencer + 1, 4);
    valve.Byte(mrv::Schall, 2).Byte(mrv::Schall + 1, 2).Byte(mrv::Auslegung, 2).Byte(mrv::Auslegung + 33, 2);
    TCurve xt;
    xt.Koeff[0] = 0.7;
    const QByteArray tail = ValveRecord(Head("V-DIN", 24), TValveRecord{}) + CurveRecord(Head("XT-KURVE", 21), xt);
    EXPECT_TRUE(WriteFile(folder + "/water", WaterRecord().Bytes()));
    EXPECT_TRUE(WriteFile(folder + "/gas", gas.Bytes()));
    EXPECT_TRUE(WriteFile(folder + "/valve-and-curve", valve.Bytes() + tail));
    const QString curves = qEnvironmentVariable("VA4_CURVE_SEEDS");
    if (curves.isEmpty()) return;
    TCurve polynomial;
    polynomial.AnzWerte = 5;
    for (int i = 0; i < 4; ++i) polynomial.Koeff[i] = 1.0 / (i + 1);
    TCurve logarithmic = polynomial;
    logarithmic.PlyArt = 4;
    logarithmic.AnzWerte = 40;
    EXPECT_TRUE(WriteFile(curves + "/polynomial", CurveRecord(Head("POLY", 17), polynomial)));
    EXPECT_TRUE(WriteFile(curves + "/log-y-40-points", CurveRecord(Head("LOG", 17), logarithmic)));
}

namespace {

// An old record of the IEC 60534-2-1 sizing examples, in the document's basic units (degC, bar, kg/h, mm, Pa s).
TRecord ExampleRecord(bool liquid)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    TRecord r = WaterRecord();
    const int ap = mrv::Ap(1);
    for (int i = 0; i < 4; ++i) r.Phreal(ap + 9 * i, 0, nan);
    const double rho = liquid ? 965.4 : 6.8e5 * 44.01 / (0.988 * 8314.51 * 433);
    const double rhoN = 101325 * 44.01 / (8314.51 * 273.15);
    r.Phreal(ap + mrv::ApBs + mrv::BsT1, 1, liquid ? 89.85 : 159.85);
    r.Phreal(ap + mrv::ApBd + mrv::BdP1, 1, 6.8).Phreal(ap + mrv::ApBd + mrv::BdP2, 1, liquid ? 2.2 : 3.1);
    r.Phreal(ap + mrv::ApBd + mrv::BdPv, 1, 0.701);
    r.Phreal(ap + mrv::ApBs + mrv::BsRho1, 1, rho).Phreal(ap + mrv::ApBs + mrv::BsRho2, 0, nan);
    r.Phreal(ap + mrv::ApBs + mrv::BsZ1, 1, liquid ? 1.0 : 0.988);
    r.Phreal(ap + mrv::ApBs + mrv::BsEta, 1, liquid ? 3.1472e-4 : 1.743e-5 * rho);
    r.Phreal(ap + mrv::ApDf + mrv::DfKv, 0, nan).Phreal(ap + mrv::ApDf + mrv::DfQn, 0, nan);
    r.Phreal(ap + mrv::ApDf + mrv::DfQm, 1, liquid ? 360 * 965.4 : 3800 * rhoN);
    r.Phreal(ap + mrv::ApDf + mrv::DfQv, 0, nan);
    const int st = mrv::Stoff;
    r.Byte(st + mrv::StMedium, liquid ? 1 : 4).Byte(st + mrv::StGasart, 1).Byte(st + mrv::StModified1, 1);
    r.String(st + mrv::StName, 25, liquid ? "Wasser" : "Kohlendioxid");
    r.Phreal(st + mrv::StPc, 1, 221.2).Phreal(st + mrv::StKappa, 1, liquid ? nan : 1.3);
    for (int f : {mrv::StZn, mrv::StM, mrv::StRhoN, mrv::StRi}) r.Phreal(st + f, 0, nan);
    r.Phreal(st + mrv::StM, 1, liquid ? 18.015 : 44.01);
    const int hw = mrv::Hardware;
    r.Phreal(hw + 0, liquid ? 0 : 1, liquid ? 0 : 0.6).Phreal(hw + 9, 1, liquid ? 0.81 : 0.85 * 0.85);
    r.Phreal(hw + 27, 1, liquid ? 0.46 : 0.42).Phreal(hw + mrv::HwDn, 1, liquid ? 150 : 50);
    r.Phreal(mrv::Schall + mrv::ScCF, 0, nan);
    // Stored results the sizing alone does not compute again: values a result of theirs can take.
    r.Phreal(mrv::Schall + mrv::ScW, 1, 3.2).Phreal(mrv::Schall + mrv::ScPVer, 1, 0.001);
    r.Byte(mrv::Viskositaet, 2);
    r.Byte(mrv::Reduzier, liquid ? 1 : 2).Phreal(mrv::Reduzier + 1, 1, 80).Phreal(mrv::Reduzier + 10, 1, 100);
    return r;
}

} // namespace

TEST_F(ControlValveImport, ExportedIntoTheEditionItCalculatesAndReadsBack)
{
    // Liquid, turbulent, not choked, pipe of the valve's size (Fp = 1, FR = 1), IEC 60534-2-1:
    //   FF = 0.96 - 0.28 sqrt(0.701 / 221.2) = 0.94424; dp_max = FL^2 (p1 - FF pv) = 0.81 (6.8 - 0.66191) = 4.972 bar
    //   > dp = 4.6 bar, so Kv = Q sqrt((rho / rho0) / dp) = 360 sqrt(0.9654 / 4.6) = 164.92 m3/h.
    const double kvByHand = 360 * std::sqrt(0.9654 / 4.6);
    ASSERT_NEAR(kvByHand, 164.92, 0.01);
    for (const bool liquid : {true, false}) {
        SCOPED_TRACE(liquid ? "liquid" : "gas");
        // Every item shown, as in a window: a result is kept and saved only where it is used.
        const auto show = [](tSCMTez& d) {
            for (TCalcItem* item : d.GetMCMControlValves()->CalcItemsInDeclarationOrder()) item->SetIsUsed(true);
            d.SetActive(true);
        };
        tSCMTez edition;
        show(edition);
        fImporter.AddSuperCalcModule(&edition);
        Import(ExampleRecord(liquid));
        fImporter.ExportCalculation();
        fImporter.RemoveSuperCalcModule(&edition);
        TCustomMCM3ControlValves& m = *edition.GetMCMControlValves();
        m.Calculate();
        EXPECT_EQ(edition.GetIdentifier(), "KALT 1");
        const Extended kv = m.kv->GetValue();
        ASSERT_TRUE(IsAvail(kv));
        if (liquid) { EXPECT_NEAR(double(kv), kvByHand, 0.002 * kvByHand); }
        if (!liquid) { EXPECT_EQ(m.Phase->GetSwitchStatus(), 2); }

        QTemporaryDir folder;
        const QString file = folder.filePath("imported.MCV");
        ASSERT_TRUE(edition.SaveToFile(file, true));
        tSCMTez read;
        show(read);
        ASSERT_TRUE(read.ReadFromFile(file, true));
        TCustomMCM3ControlValves& r = *read.GetMCMControlValves();
        r.Calculate();
        m.Calculate();
        const QStringList targets = Va4ControlValveTargets();
        for (const TCalcItem* a : m.CalcItemsInDeclarationOrder()) {
            const TCalcItem* b = r.CalcItemByName(a->GetName());
            const auto* pa = dynamic_cast<const TCalcParameter*>(a);
            const auto* pb = dynamic_cast<const TCalcParameter*>(b);
            // A result taken from other modules (the Mach number in the pipe) may differ in its last digit between
            // the exported document and the one read back, whose modules calculated in another order; 1e-13
            // relative.
            if (pa && pb && a->GetInputState() != isUser && a->GetText() != b->GetText() && IsAvail(pa->GetValue())) {
                EXPECT_NEAR(double(pa->GetValue()), double(pb->GetValue()), 1e-13 * std::abs(double(pa->GetValue())))
                    << a->GetName().toStdString();
            } else {
                EXPECT_EQ(a->GetText(), b->GetText()) << a->GetName().toStdString();
            }
            if (targets.contains(a->GetName())) {
                EXPECT_EQ(a->GetInputState(), b->GetInputState()) << a->GetName().toStdString(); }
        }
    }
}

// ---- curves into regression documents

namespace {

using CurveImport = ControlValveImport;

QByteArray Curve(std::uint8_t plyArt, std::uint8_t grad, std::int8_t count, std::uint8_t yLog = 1)
{
    TCurve c;
    c.PlyArt = plyArt;
    c.Grad = grad;
    c.AnzWerte = count;
    c.YLog = yLog;
    for (int i = 0; i < 11; ++i) c.Koeff[i] = 0.5 + i;
    THeader h;
    h.Kennung = "KURVE";
    h.DateiTyp = 17;
    return CurveRecord(h, c);
}

} // namespace

TEST_F(CurveImport, KindsCoefficientsAndPoints)
{
    TMxIRegression importer;
    auto& doc = dynamic_cast<TSCMRegression&>(*importer.SuperCalcModule());
    TMCMRegression& m = *doc.MCM();
    const auto import = [&](const QByteArray& record) {
        TSetValuesGuard guard(doc);
        importer.ImportData(QByteArrayView(record));
    };

    import(Curve(1, 3, 3));
    EXPECT_EQ(m.RegressionType->GetSwitchStatus(), int(tRegressionType::rtPolynomial));
    EXPECT_EQ(m.Level->GetValue(), Extended(3));
    for (int i = 0; i < 10; ++i) EXPECT_EQ(m.K[std::size_t(i)]->GetValue(), Extended(0.5 + i)) << i;
    ASSERT_EQ(doc.GetMeasuredValues().Count(), 3);
    EXPECT_EQ(doc.GetMeasuredValues().Label(0), "1");
    EXPECT_EQ(doc.GetMeasuredValues().Label(2), "3");
    EXPECT_EQ(doc.GetMeasuredValues().XValue(2), Extended(2));
    EXPECT_EQ(doc.GetMeasuredValues().YValue(2), Extended(20));
    EXPECT_FALSE(m.yAxisLog->GetChecked());

    // Kind 0 keeps the reset's kind but takes the coefficients; -1 points: none, the earlier ones gone.
    TSCMRegression fresh;
    fresh.Storno();
    const int defaultKind = fresh.MCM()->RegressionType->GetSwitchStatus();
    import(Curve(0, 5, -1));
    EXPECT_EQ(m.RegressionType->GetSwitchStatus(), defaultKind);
    EXPECT_EQ(m.K[9]->GetValue(), Extended(9.5L));
    EXPECT_EQ(doc.GetMeasuredValues().Count(), 0);

    // 40 points named: the 30 the record holds.
    import(Curve(4, 0, 40));
    EXPECT_EQ(m.RegressionType->GetSwitchStatus(), int(tRegressionType::rtLogarithmic));
    EXPECT_EQ(doc.GetMeasuredValues().Count(), 30);

    // A logarithmic y axis keeps log10 y: Y = 2 is y = 100.
    QByteArray logCurve = Curve(1, 2, 2, 2);
    const float two = 2.0f;
    std::memcpy(logCurve.data() + 185 + 184 + 10 + 6, &two, 4); // Werte[1].Y.Wert
    import(logCurve);
    EXPECT_TRUE(m.yAxisLog->GetChecked());
    ASSERT_EQ(doc.GetMeasuredValues().Count(), 2);
    EXPECT_NEAR(double(doc.GetMeasuredValues().YValue(1)), 100.0, 1e-9);
    EXPECT_NEAR(double(doc.GetMeasuredValues().YValue(0)), 1.0, 1e-12) << "Y = 0 is y = 1";

    // Export: the items and the points reach a served document; a control-valve document is refused.
    TSCMRegression served;
    served.SetActive(true);
    importer.AddSuperCalcModule(&served);
    TSCM3ControlValves valve;
    valve.SetName("Ventil");
    importer.AddSuperCalcModule(&valve);
    EXPECT_EQ(importer.SuperCalcModuleList().size(), 1u);
    EXPECT_EQ(fScript.MessageCalls().back().Message.Msg, "Das Interface für Ventil ist vom falschen Typ");
    importer.ExportCalculation();
    EXPECT_EQ(served.GetMeasuredValues().Count(), 2);
    EXPECT_TRUE(served.MCM()->yAxisLog->GetChecked());
    importer.RemoveSuperCalcModule(&served);
}
