/*
 * Feeds three operating points of a plant from the module's items into the tCharacteristics engine
 * and reads back the chart values ax, a1, dpMin and dpMax together with the plant state at one
 * free flow, fqmx. A changed item or a new flow through SetQmx ends in Calculate, which guards
 * against re-entry and lets Run do one full pass. Run hands over the inputs in a fixed order,
 * writes the output items, then sets the flow and copies the state at that flow into the public
 * fields. Those fields hold the last finished run until the next one replaces them.
 */
#include "physics/CMCharacteristics.h"

#include "foundation/numbers/MathUtil.h"
#include "calc/modules/ModuleCalculation.h"

#include <cmath>

MX_DEFINE_CREATABLE_CLASS(TCMCharacteristics, "TCMCharacteristics", TCalcModule)

namespace
{
// The relative humidity may exceed 100 % in a given state; only a negative one is refused.
constexpr Extended cPhiRelUpper = 100000;

// A humidity or vapour portion counts only where the medium uses it.
Extended IfUtilized(const TCalcParameter* Item)
{
    // An item out of use is passed on as NA even if it still holds a number, say 0.4 from an
    // earlier medium.
    return Item->GetUtilized() ? Item->GetCalcValue() : NA;
}
} // namespace

TCMCharacteristics::TCMCharacteristics(TObject* owner)
    : TCalcModule(owner), fCharacteristics(std::make_unique<tCharacteristics>())
{
    // The pointers to the input items have to be filled before the table below is built, because
    // the table copies the pointers and not their addresses.
    auto input = [this](TQuantity q) { return NewItem<TInputParameter>(q); };
    NoOfValidOps = input(qInteger);
    UseResistors = NewItem<TCalcSwitch>();
    qm1 = input(qMassFlowrate);
    qm2 = input(qMassFlowrate);
    qm3 = input(qMassFlowrate);
    for (TInputParameter** p : {&t11, &t12, &t13, &t21, &t22, &t23})
        *p = input(qTemperature);
    for (TInputParameter** p : {&p11, &p12, &p13, &p21, &p22, &p23, &pv11, &pv12, &pv13, &pv21, &pv22, &pv23})
        *p = input(qPressureBar);
    // The lower bound of 0 is what refuses a negative humidity; the other portions get no bounds
    // here.
    for (TInputParameter** p : {&phiRel1, &phiRel2, &phiRel3}) {
        *p = input(qPortion);
        (*p)->SetLowerBound(0);
        (*p)->SetUpperBound(cPhiRelUpper);
    }
    for (TInputParameter** p : {&xFG1, &xFG2, &xFG3, &xFG11, &xFG12, &xFG13, &xFG2L1, &xFG2L2, &xFG2L3})
        *p = input(qPortion);
    for (TInputParameter** p : {&pr1, &pr2, &pr3})
        *p = input(qPressureBar);
    qmax = input(qMassFlowrate);
    ax = NewItem<TOutputParameter>(qNoUnitPositive);
    a1 = NewItem<TOutputParameter>(qNoUnitPositive);
    dpMin = NewItem<TOutputParameter>(qPressureDropBar);
    dpMax = NewItem<TOutputParameter>(qPressureDropBar);

    const std::pair<const char*, TCalcItem*> declared[] = {
        {"NoOfValidOps", NoOfValidOps}, {"UseResistors", UseResistors}, {"qm1", qm1}, {"qm2", qm2},
        {"qm3", qm3}, {"p11", p11}, {"p12", p12}, {"p13", p13}, {"p21", p21}, {"p22", p22}, {"p23", p23},
        {"pr1", pr1}, {"pr2", pr2}, {"pr3", pr3}, {"pv11", pv11}, {"pv12", pv12}, {"pv13", pv13},
        {"pv21", pv21}, {"pv22", pv22}, {"pv23", pv23}, {"phiRel1", phiRel1}, {"phiRel2", phiRel2},
        {"phiRel3", phiRel3}, {"xFG1", xFG1}, {"xFG2", xFG2}, {"xFG3", xFG3}, {"xFG11", xFG11},
        {"xFG12", xFG12}, {"xFG13", xFG13}, {"xFG2L1", xFG2L1}, {"xFG2L2", xFG2L2}, {"xFG2L3", xFG2L3},
        {"t11", t11}, {"t12", t12}, {"t13", t13}, {"t21", t21}, {"t22", t22}, {"t23", t23},
        {"qmax", qmax}, {"ax", ax}, {"a1", a1}, {"dpMin", dpMin}, {"dpMax", dpMax}};
    // Items are declared under their names first, and the parameter list is built once the last
    // one is known.
    for (const auto& [name, item] : declared)
        DeclareItem(QString::fromLatin1(name), item);
    BuildParameterList();
}

TCMCharacteristics::~TCMCharacteristics()
{
    // No calculation while the items go.
    SetActive(false);
}

void TCMCharacteristics::SetQmx(Extended Value)
{
    // fqmx starts at 0, so setting 0 on a new module starts no run either.
    if (Value == fqmx)
        return;
    // The flow is stored before the call because Run reads it from fqmx. On an inactive module the
    // call returns at once and the stored flow waits for the next run.
    fqmx = Value;
    Calculate();
}

// A call that arrives during a run is dropped and not made up for later.
void TCMCharacteristics::Calculate()
{
    // The result writes announce themselves to the module; they must not start it again.
    if (!GetActive() || fCalculating)
        return;
    fCalculating = true;
    // The flag must fall on both ways out. If it stayed set after an exception, later calls would
    // return at once and the module would stop calculating.
    try {
        CalculateBetweenHooks(*this, [this] { Run(); });
    } catch (...) {
        fCalculating = false;
        throw;
    }
    fCalculating = false;
}

void TCMCharacteristics::Run()
{
    tCharacteristics& e = *fCharacteristics;
    // The count is cut towards zero: 2.7 gives 2 points, while NA or 1000 gives 0.
    const Extended ops = NoOfValidOps->GetCalcValue();
    // A count beyond an int's range is no count of points.
    e.SetNoOfValidOps(IsAvail(ops) && std::abs(ops) < 1000 ? static_cast<int>(ops) : 0);
    e.SetUseResistors(UseResistors->GetChecked());

    // Each write refits the curves; the order keeps the fits the valve calculation expects.
    e.Sett12(t12->GetCalcValue());
    e.Sett22(t22->GetCalcValue());
    e.Setpv11(pv11->GetCalcValue());
    e.Setpv12(pv12->GetCalcValue());
    e.Setpv13(pv13->GetCalcValue());
    e.Setpv21(pv21->GetCalcValue());
    e.Setpv22(pv22->GetCalcValue());
    e.Setpv23(pv23->GetCalcValue());

    e.SetphiRel1(IfUtilized(phiRel1));
    e.SetphiRel2(IfUtilized(phiRel2));
    e.SetphiRel3(IfUtilized(phiRel3));
    // The items xFG1 to xFG3 are the outlet portions, which the engine calls xFG21 to xFG23; the
    // items xFG11 to xFG13 keep their numbers.
    e.SetxFG21(IfUtilized(xFG1));
    e.SetxFG11(IfUtilized(xFG11));
    e.SetxFG2L1(IfUtilized(xFG2L1));
    e.SetxFG22(IfUtilized(xFG2));
    e.SetxFG12(IfUtilized(xFG12));
    e.SetxFG2L2(IfUtilized(xFG2L2));
    e.SetxFG23(IfUtilized(xFG3));
    e.SetxFG13(IfUtilized(xFG13));
    e.SetxFG2L3(IfUtilized(xFG2L3));

    e.Setp11(p11->GetCalcValue());
    e.Sett13(t13->GetCalcValue());
    e.Sett23(t23->GetCalcValue());
    e.Setqm3(qm3->GetCalcValue());
    e.Setqm1(qm1->GetCalcValue());
    e.Sett11(t11->GetCalcValue());
    e.Sett21(t21->GetCalcValue());
    e.Setqm2(qm2->GetCalcValue());
    e.Setp13(p13->GetCalcValue());
    e.Setpr3(pr3->GetCalcValue());
    e.Setp23(p23->GetCalcValue());
    e.Setpr2(pr2->GetCalcValue());
    e.Setp22(p22->GetCalcValue());
    e.Setp12(p12->GetCalcValue());
    e.Setp21(p21->GetCalcValue());
    e.Setpr1(pr1->GetCalcValue());
    // The largest flow is a plain limit of the chart, passed on as it stands.
    e.Setqmax(qmax->GetValue());

    // Written whether or not anything uses them: the charts read them straight from the items.
    ax->SetValue(e.GetAx());
    a1->SetValue(e.GetA1());
    dpMin->SetValue(e.GetDpMin());
    dpMax->SetValue(e.GetDpMax());

    // The flow follows the operating points so that the state read below belongs to this run's
    // curves and not to those of the previous one.
    e.Setqmx(fqmx);
    p1x = e.Getp1x();
    p2x = e.Getp2x();
    pv1x = e.Getpv1x();
    pv2x = e.Getpv2x();
    phiRelx = e.GetphiRelx();
    xFGx = e.GetxFG2x();
    xFG1x = e.GetxFG1x();
    xFG2Lx = e.GetxFG2Lx();
    prx = e.Getprx();
    t1x = e.Gett1x();
    t2x = e.Gett2x();
    vDynX = e.GetVDynX();
    fOptimizationPosible = e.GetOptimizationPosible();
    // The base class runs last, when outputs and state fields already carry the new values.
    TCalcModule::Calculate();
}
