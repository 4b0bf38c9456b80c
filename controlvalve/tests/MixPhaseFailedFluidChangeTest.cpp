// A fluid change of the liquid/vapour two-phase document that an exception ends between its announcement and its
// value, as a control of the window that fails on either does: the document is left announcing and calculating.

#include "calc/sources/CalcSource.h"
#include "controlvalve/tests/MixPhaseTestDocument.h"
#include "foundation/decl/MxExceptions.h"

namespace {

enum class TWay {
    Typed,     // as the window's field gives it, inside an update bracket of the module
    Set,       // by its text, as a program sets it
    ByIndex    // its entry chosen, outside any bracket of the module
};

struct TFailedChange
{
    const char* Name;
    TWay Way;
    // The control fails as the change is announced, else once the value has changed.
    bool OnAnnouncement;
};

void ChangeFluid(TMCMCvMixPhase& m, TWay way, const QString& fluid)
{
    switch (way) {
    case TWay::Typed:
        return m.FluidName->SetValuesParallel(fluid, isUser);
    case TWay::Set:
        return m.FluidName->SetText(fluid);
    case TWay::ByIndex:
        return m.FluidName->SetSwitchStatus(m.FluidName->IndexOfText(fluid));
    }
}

} // namespace

TEST_F(MixPhaseTest, AFluidChangeThatRaisesLeavesTheDocumentAnnouncingAndCalculating)
{
    const QString ethanol = QStringLiteral("Ethanol");
    // Nothing fails here: ethanol typed into the example, then another flow.
    auto reference = NewMixDocument();
    TMCMCvMixPhase& r = *reference->GetMCMCvMixPhase();
    EnterTwoPhaseExample(r);
    r.Phase->SetSwitchStatus(phMixPhaseV);
    r.FluidName->SetValuesParallel(ethanol, isUser);
    Enter(r.Qm, 90000);
    ASSERT_TRUE(IsAvail(r.kv->GetCalcValue()));

    const TFailedChange cases[] = {{"typed, failing on the announcement", TWay::Typed, true},
                                   {"typed, failing on the value", TWay::Typed, false},
                                   {"set, failing on the value", TWay::Set, false},
                                   {"chosen, failing on the announcement", TWay::ByIndex, true},
                                   {"chosen, failing on the value", TWay::ByIndex, false}};
    for (const TFailedChange& c : cases) {
        SCOPED_TRACE(c.Name);
        auto doc = NewMixDocument();
        TMCMCvMixPhase& m = *doc->GetMCMCvMixPhase();
        EnterTwoPhaseExample(m);
        m.Phase->SetSwitchStatus(phMixPhaseV);
        ASSERT_GE(m.FluidName->IndexOfText(ethanol), 0);
        // A control of the module's, as the window attaches one.
        TCalcSource control;
        control.SetCalcModule(&m);
        bool fail = true;
        int heard = 0;
        // Only between the two events, while the change holds the document's values together.
        const tCalcChangeEvent failing = [&](TObject*, TCalcItem* item) {
            ++heard;
            if (fail && item == m.FluidName && doc->GetSetValuesCounter() > 0)
                throw EMxException(QStringLiteral("control failed"));
        };
        (c.OnAnnouncement ? control.OnBeforeDataChange : control.OnAfterDataChange) = failing;
        EXPECT_THROW(ChangeFluid(m, c.Way, ethanol), EMxException);
        fail = false;
        // Outside any update bracket of the module nothing tells the change is over; the next change of the fluid
        // does.
        if (c.Way == TWay::ByIndex) ChangeFluid(m, TWay::Typed, ethanol);
        EXPECT_TRUE(doc->GetActive());
        EXPECT_EQ(doc->GetSetValuesCounter(), 0);
        EXPECT_EQ(doc->GetUpdateCounter(), 0);

        ChangeFluid(m, TWay::Typed, ethanol);
        heard = 0;
        Enter(m.Qm, 90000);
        EXPECT_GT(heard, 0);
        EXPECT_EQ(m.FluidName->GetText(), ethanol);
        const std::pair<const TCalcItem*, const TCalcItem*> results[] = {{m.kv, r.kv}, {m.T1, r.T1}, {m.Pv1, r.Pv1}};
        for (const auto& [item, expected] : results)
            EXPECT_EQ(item->GetText(), expected->GetText()) << item->GetName().toStdString();
        control.SetCalcModule(nullptr);
    }
}
