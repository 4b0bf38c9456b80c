/*
 * Sets up one valve as a calculation document and gives it its start values. The constructor
 * builds the point series and the message container, adds the valve module as the main part and
 * declares its items by name; only then does it call Init, which reaches those items. Init ends in
 * Storno, so a new document and a reset one hold the same presets.
 */
#include "dbdialogs/valvedata/SCMaValve.h"

#include "calc/items/CalcMessage.h"

MX_DEFINE_CREATABLE_CLASS(TSCMaValve, "TSCMaValve", TSuperCalcModule)

TSCMaValve::TSCMaValve(TObject* owner)
    : TSuperCalcModule(owner), FCalcMessageContainer1(std::make_unique<TCalcMessageContainer>())
{
    SetName(QStringLiteral("SCMaValve"));
    for (auto& series : fMeasuredValues)
        series = std::make_unique<TPointSeries>();
    FCalcMessageContainer1->SetName(QStringLiteral("FCalcMessageContainer1"));
    FMCMaValve1 = AddPart(std::make_unique<TMCMaValve>(this));
    FMCMaValve1->SetName(QStringLiteral("FMCMaValve1"));
    SetMainCalcModule(FMCMaValve1);
    // The document's names of the main module's items; three are spelt otherwise there, which the
    // case-blind look-up does not see.
    for (const auto& [name, item] : FMCMaValve1->ValveItems())
        DeclareItem(name, item);
    FParQuill = false;
    Init();
    AfterCreate();
}

TSCMaValve::~TSCMaValve()
{
    // Takes the container out of the base class while it still exists, because the member that
    // owns it is destroyed before the base destructor runs.
    SetCalcMessages(nullptr);
}

void TSCMaValve::Init()
{
    TSuperCalcModule::Init();
    SetCalcMessages(FCalcMessageContainer1.get());
    FCalcMessageContainer1->SetHiddenMessages(tCalcMessageTypes{});
    TMCMaValve& m = *FMCMaValve1;
    for (int id = vmXt; id <= vmSigma_mr; ++id)
        m.FunctionSwitch(id)->SetReadOnly(true);
    m.DeadAngle->SetDetailLevel(dlInvisible);
    Storno();
}

void TSCMaValve::Storno()
{
    TSuperCalcModule::Storno();
    TMCMaValve& m = *FMCMaValve1;
    m.f1->SetValue(-7.0L);
    m.f2->SetValue(0.0L);
    m.g1->SetValue(-3.2L);
    m.g2->SetValue(1.0L);
    for (TInputParameter* p : {m.dLLiq0500, m.dLLiq1000, m.dLLiq2000, m.dLLiq4000})
        p->SetValue(-3.0L);
    for (TInputParameter* p : {m.dLGas0500, m.dLGas1000, m.dLGas2000, m.dLGas4000})
        p->SetValue(3.0L);
    // Last, since each preset recalculates, which fills the lists.
    m.EnteredCurves->RemoveAllValues();
    m.FreeCurves->RemoveAllValues();
}

TPointSeries& TSCMaValve::GetPointSeries(int FunctionId) const
{
    // An id outside 0 to 13 throws std::out_of_range; a negative one becomes a huge index and
    // throws too.
    return *fMeasuredValues.at(static_cast<std::size_t>(FunctionId));
}
