// Documents of earlier program versions, written by this program's own writer with their version fields set
// afterwards, brought up to date when they are read; and the offer of AGA8 for a natural gas.

#include "calc/document/SuperCalcModule.h"
#include "controlvalve/SCM3ControlValves.h"
#include "controlvalve/tests/CVExamples.h"
#include "databases/substance/SubstanceInterface.h"
#include "databases/valvedesc/ValveDescriptionRecord.h"
#include "foundation/decl/BasicDecl.h"
#include "foundation/stream/UMxFile.h"
#include "physics/ControlValve.h"

namespace {

// A case that names just version and build keeps the current format number, so the effect seen
// comes from the version fields alone.
struct TVersion
{
    const char* version;
    const char* build;
    std::int32_t versionNo = TSuperCalcModule::cActVersionNo;
};

class CVVersions : public CVTest
{
protected:
    // w refers into the document FWrite owns. Members are initialised in the order of declaration,
    // so FWrite must stay declared before w.
    CVVersions() : FWrite(std::make_unique<TSCM3ControlValves>()), w(*FWrite->GetMCMControlValves()) {}

    // Saves the written document and marks the file as written by that version.
    QString Save(const TVersion& v)
    {
        // The counter gives each save its own name (old1.MCV, old2.MCV), so several files can be
        // made from one written document.
        const QString file = FFolder.filePath(QStringLiteral("old%1.MCV").arg(++FFiles));
        EXPECT_TRUE(FWrite->SaveToFile(file, true));
        // The stamp is put into the saved file, not into FWrite, so the same document can be saved
        // again as another version. The contents stay as the current writer makes them.
        TMxFile f;
        f.Load(file);
        TLumBinaryTag* infos = f.FindFirstTag(f.CalculationTag(), QStringLiteral("Infos"), nullptr, true, true);
        f.AddAnsiStrAttr(infos, QStringLiteral("DEVAVUVersion"), QString::fromLatin1(v.version));
        f.AddAnsiStrAttr(infos, QStringLiteral("DEVAVUBuild"), QString::fromLatin1(v.build));
        f.AddLongIntAttr(infos, QStringLiteral("VersionNo"), v.versionNo);
        f.Save(file);
        return file;
    }
    // A fresh document reading the file.
    std::unique_ptr<TSCM3ControlValves> Open(const QString& file)
    {
        auto doc = std::make_unique<TSCM3ControlValves>();
        doc->SetActive(true);
        EXPECT_TRUE(doc->ReadFromFile(file, true));
        return doc;
    }
    // The reference points into the document and lasts no longer than the pointer passed in.
    static TCustomMCM3ControlValves& M(const std::unique_ptr<TSCM3ControlValves>& d) { return *d->GetMCMControlValves(); }

    QTemporaryDir FFolder;
    int FFiles = 0;
    std::unique_ptr<TSCM3ControlValves> FWrite;
    TCustomMCM3ControlValves& w;
};

TEST_F(CVVersions, A70DocumentWithDifferentValveSizesNoLongerHasOneSize)
{
    struct Case
    {
        Extended dnv1;
        const char* version;
        bool sameSizeAfter;
    };
    // In version 7.0, sizes 80 and 100 clear the box, while equal sizes or a missing one keep it.
    // The last case has the differing sizes too but is marked 6.0 and keeps it.
    const Case cases[] = {{80, "7.0", false}, {100, "7.0", true}, {NA, "7.0", true}, {80, "6.0", true}};
    for (const Case& c : cases) {
        w.LineValveSize->SetChecked(true);
        Enter(w.DNV, 100);
        // A missing size is set directly with the user state: an input that is there but has no
        // value.
        if (IsNA(c.dnv1))
            w.DNV1->SetValuesParallel(NA, isUser, 0, true);
        else
            Enter(w.DNV1, c.dnv1);
        auto read = Open(Save({c.version, "7.0.5"}));
        EXPECT_EQ(M(read).LineValveSize->GetChecked(), c.sameSizeAfter) << double(c.dnv1) << " " << c.version;
    }
}

TEST_F(CVVersions, A60HumidGasHasTheEnteredHumidityOfAPointInUseOverruled)
{
    w.Phase->SetSwitchStatus(phGas);
    w.GasMedium->SetSwitchStatus(1);
    w.Use2ndOp->SetChecked(false);
    w.Use3rdOp->SetChecked(true);
    // Both points get the same humidity and state, so a difference after reading can come only
    // from point 3 being in use and point 2 not.
    for (TCalcParameter* p : {w.PhiRelAp2, w.PhiRelAp3}) {
        p->SetOverruled(false);
        p->SetInputState(isUser);
        p->SetValue(40);
    }
    for (const char* version : {"6.0", "7.0"}) {
        auto read = Open(Save({version, "6.0.20"}));
        // QByteArray compares the characters; == on two const char pointers would compare
        // addresses.
        EXPECT_EQ(M(read).PhiRelAp3->GetOverruled(), QByteArray(version) == "6.0") << version;
        EXPECT_FALSE(M(read).PhiRelAp2->GetOverruled()) << version;
    }
}

TEST_F(CVVersions, AGlobeValveWithAPerforatedPlugOpensAsAMultiholePlug)
{
    w.ValveType->SetSwitchStatus(0);
    w.GlobeType->SetSwitchStatus(0);
    w.LowNoiseDesign->SetSwitchStatus(lnPerforatedPlug);
    // The change from globe type 0 to 4 is expected for both versions, and the low noise design
    // must survive it.
    for (const char* version : {"5.0", "7.0"}) {
        auto read = Open(Save({version, "7.0.5"}));
        EXPECT_EQ(M(read).GlobeType->GetSwitchStatus(), 4) << version;
        EXPECT_EQ(M(read).LowNoiseDesign->GetSwitchStatus(), lnPerforatedPlug) << version;
    }
}

TEST_F(CVVersions, AP1DocumentHasItsInletPressureCalculatedWhenItOpensWithoutAnUndoStep)
{
    FWrite->SetActive(true);
    EnterLiquidExample(w);
    // Kv is taken from the example before the switch makes P1 the result, then entered as a given
    // value, so the calculation runs backwards to P1.
    const Extended kv = w.kv->GetValue();
    w.WhatToCalculate->SetSwitchStatus(ccP1);
    Enter(w.kv, kv);
    // P1 goes into the file without a value, so the 6.8 found after reading must have been
    // calculated on opening.
    w.P1->SetValuesParallel(NA, isCalculated, 0, false);
    const QString file = Save({"7.0", "7.0.5"});
    auto read = std::make_unique<TSCM3ControlValves>();
    read->SetActive(true);
    // History is on before the file is read; otherwise GetCanUndo would be false whatever the
    // calculation recorded.
    read->SetUseHistory(true);
    ASSERT_TRUE(read->ReadFromFile(file, true));
    EXPECT_NEAR(double(M(read).P1->GetValue()), 6.8, 6.8e-9);
    EXPECT_FALSE(read->GetCanUndo());
    read->SetUseHistory(false);
}

// A database valve with a valid characteristic stored as "Modifiziert" by builds that wrote a measured one so.
// The hook is driven directly: a hand-made valve is no valve of the database, whose module would give a read
// document the database's own characteristic.
TEST_F(CVVersions, OldBuildsWithADatabaseCharacteristicOpenItAsMeasuredValues)
{
    auto valve = std::make_unique<tValveDescription>();
    valve->SetValveFound(true);
    valve->GetValveFunction(vmCharacteristic).LoadByHand(false, 1, tPolynom{0, 1}, 1, 0);
    // The test needs a valid curve, so it stops here if the hand-made polynomial is not accepted.
    ASSERT_TRUE(valve->GetCurveValid(vmCharacteristic));
    // Ownership passes to the valve type; the local pointer is empty from here on.
    w.ValveType->SetValveDescription(std::move(valve));
    w.ValveFromDatabase->SetChecked(true);
    w.CharacteristicType->SetSwitchStatus(2);
    // The cases sit on both sides of each limit: 6.0.14 and 7.0.1 turn type 2 into 4, while 6.0.15
    // and 7.0.2 leave it. A build that is no number leaves it as well.
    const struct
    {
        const char* build;
        int characteristic;
    } cases[] = {{"6.0.14", 4}, {"7.0.1", 4}, {"6.0.15", 2}, {"7.0.2", 2}, {"sieben", 2}};
    for (const auto& c : cases) {
        FWrite->SetDEVAVUBuild(QString::fromLatin1(c.build));
        // Set anew in each round, as the hook may have turned it into 4 in the round before.
        w.CharacteristicType->SetSwitchStatus(2);
        // The cast is not checked at run time; it relies on the module being of this derived
        // class.
        static_cast<TMCM3ControlValves&>(w).DoAfterOpen(QStringLiteral("valve.MCV"));
        EXPECT_EQ(w.CharacteristicType->GetSwitchStatus(), c.characteristic) << c.build;
    }
}

TEST_F(CVVersions, AFormat4FileWithLineSizeHasItAppliedAgainAfterTheNote)
{
    w.LineSize->SetChecked(true);
    // Saving and reading add to one running list of messages, so the count before them shows
    // whether the reading raised a new one.
    const std::size_t before = FScript.MessageCalls().size();
    auto read = Open(Save({"6.0", "6.0.20", 4}));
    const auto calls = FScript.MessageCalls();
    // Must be fatal: back() below needs a list that is not empty.
    ASSERT_GT(calls.size(), before);
    EXPECT_TRUE(calls.back().Message.Msg.contains(QStringLiteral("älteren DEVAVU-Version")))
        << calls.back().Message.Msg.toStdString();
    EXPECT_TRUE(M(read).LineSize->GetChecked());
}

class CVAga8 : public CVTest
{
protected:
    // Pure methane from the database, calculated gaseous at every point, with the GERG-2004 model.
    static void MakeGergGas(TSCM3ControlValves& d)
    {
        TCustomMCM3ControlValves& m = *d.GetMCMControlValves();
        auto* record = dynamic_cast<tPropertyDescription*>(&m.FluidName->GetPropertyDescription());
        // A fatal check here ends only this helper, not the test that called it.
        ASSERT_NE(record, nullptr);
        // Component 0 gets the whole share and the other 20 get none, so the fractions add up to 1
        // whatever the record held before.
        for (int i = 0; i <= 20; ++i) record->Concentration().SetC(i, i == 0 ? 1 : 0);
        ASSERT_TRUE(record->Concentration().GetIsAga8());
        m.SubstanceType->SetSwitchStatus(stGERG);
        m.Concentration->SetInputState(isDataBase);
        m.Use2ndOp->SetChecked(true);
        m.Use3rdOp->SetChecked(false);
        m.CalculatedPhase->SetSwitchStatus(3);
        m.CalculatedPhaseAp2->SetSwitchStatus(3);
        // Point 3 is switched off and left without the gaseous phase, so tests using this document
        // also show that an unused point is ignored.
        m.CalculatedPhaseAp3->SetSwitchStatus(0);
    }
    int Questions(std::size_t from) const { return int(FScript.MessageCalls().size() - from); }
};

TEST_F(CVAga8, TheQuestionComesOnlyForAGergGasGaseousAtEveryPointInUse)
{
    // A remembered answer outlives a document and could silence the question, so the test starts
    // without one.
    ResetDocumentDialogAnswers();
    // Each entry breaks one condition of the complete GERG gas: substance type, source of the
    // concentration, phase at point 1, phase at point 2. A question that still comes then names
    // the condition that was not checked.
    const std::function<void(TCustomMCM3ControlValves&)> spoil[] = {
        [](TCustomMCM3ControlValves& m) { m.SubstanceType->SetSwitchStatus(stAGA); },
        [](TCustomMCM3ControlValves& m) { m.Concentration->SetInputState(isUser); },
        [](TCustomMCM3ControlValves& m) { m.CalculatedPhase->SetSwitchStatus(0); },
        [](TCustomMCM3ControlValves& m) { m.CalculatedPhaseAp2->SetSwitchStatus(2); },
    };
    for (const auto& f : spoil) {
        // A fresh document per entry keeps one broken condition from hiding the next.
        TSCM3ControlValves d;
        MakeGergGas(d);
        f(*d.GetMCMControlValves());
        const std::size_t before = FScript.MessageCalls().size();
        d.CheckAGA8insteadOfGERG();
        EXPECT_EQ(Questions(before), 0);
    }
    // Point 3 not in use does not count.
    TSCM3ControlValves d;
    MakeGergGas(d);
    const std::size_t before = FScript.MessageCalls().size();
    // The answer must be queued before the call that shows the dialog.
    FScript.ScriptResult(mrNo);
    d.CheckAGA8insteadOfGERG();
    ASSERT_EQ(Questions(before), 1);
    const TMessageRequest& box = FScript.MessageCalls().back().Message;
    EXPECT_EQ(box.DlgType, mtConfirmation);
    EXPECT_EQ(box.CheckText, QStringLiteral("Diesen Dialog nicht mehr anzeigen"));
    EXPECT_TRUE(box.Msg.endsWith(QStringLiteral("\r\rMöchten Sie in dieser Berechnung AGA8 statt GERG verwenden?")));
}

TEST_F(CVAga8, YesSelectsTheAga8GasAndNoWithTheBoxTickedSilencesTheQuestionForTheRun)
{
    ResetDocumentDialogAnswers();
    {
        TSCM3ControlValves d;
        MakeGergGas(d);
        FScript.ScriptResult(mrYes);
        d.CheckAGA8insteadOfGERG();
        EXPECT_EQ(d.GetMCMControlValves()->FluidName->GetText(), QStringLiteral("*Naturgas (AGA8)"));
    }
    // Carries the ticked box along with the result, which ScriptResult(mrNo) alone does not state.
    TScriptedUiService::Answer no;
    no.Result = mrNo;
    no.Checked = true;
    FScript.Script(no);
    // Document 0 asks once and gets the ticked No; documents 1 and 2 must stay silent, though each
    // is new and meets the conditions.
    for (int doc = 0; doc < 3; ++doc) {
        TSCM3ControlValves d;
        MakeGergGas(d);
        // The name is kept to show that neither the No nor the silenced question changes the
        // fluid.
        const QString fluid = d.GetMCMControlValves()->FluidName->GetText();
        const std::size_t before = FScript.MessageCalls().size();
        d.CheckAGA8insteadOfGERG();
        EXPECT_EQ(Questions(before), doc == 0 ? 1 : 0) << doc;
        EXPECT_EQ(d.GetMCMControlValves()->FluidName->GetText(), fluid) << doc;
    }
    // Clears the remembered answer so that it does not reach later tests in the same run; the next
    // line checks that it is gone.
    ResetDocumentDialogAnswers();
    EXPECT_FALSE(RememberedAnswer(QStringLiteral("AGA8insteadOfGERG")).DontShow);
}

} // namespace
