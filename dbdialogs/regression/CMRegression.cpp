/*
 * Runs a regression as a calculation module, either from measured points or from coefficients
 * given by the user. Calculate guards against re-entry and calls Run between the module's hooks.
 * Run hands the items' values to the tRegression object, reads the results back into the items,
 * marks the items that the curve kind uses and raises the messages. yValue later evaluates the
 * curve from the coefficients held in that object. The points in FMeasuredValues may be absent;
 * Run then goes straight to its closing checks.
 */
#include "dbdialogs/regression/CMRegression.h"

#include "calc/modules/CalcModuleSnapshot.h"
#include "calc/modules/ModuleCalculation.h"
#include "dbdialogs/regression/MeasuredValuesTag.h"
#include "dbdialogs/regression/PointSeries.h"
#include "foundation/stream/UMxFile.h"

#include <cmath>

MX_DEFINE_CREATABLE_CLASS(TCMRegression, "TCMRegression", TCalcModule)

namespace {

// A switch position outside the enum counts as rtUndef, so the cast cannot yield a value that the
// switch statements do not know.
tRegressionType KindOf(const TCalcListSwitch& Switch)
{
    const int s = Switch.GetSwitchStatus();
    return s >= 0 && s <= static_cast<int>(tRegressionType::rtUndef) ? static_cast<tRegressionType>(s)
                                                                     : tRegressionType::rtUndef;
}

// The parameter takes a result unless the user gave it.
void AssignResult(TCalcParameter* Item, Extended Value)
{
    if (!Item->GetDoNotCalculate())
        Item->AssignValue(Value);
}

} // namespace

TCMRegression::TCMRegression(TObject* owner)
    : TRegressionItemsModule<TCalcModule>(owner, false), FRegression(std::make_unique<tRegression>())
{
    // Results are written whether or not a control shows them.
    for (TCalcParameter* p : {static_cast<TCalcParameter*>(minX), static_cast<TCalcParameter*>(maxX),
                              static_cast<TCalcParameter*>(Level), static_cast<TCalcParameter*>(MaxDeviation),
                              static_cast<TCalcParameter*>(AvDeviation), static_cast<TCalcParameter*>(Roughness)})
        p->SetIsUsed(true);
    for (TInOutParameter* k : K)
        k->SetIsUsed(true);
}

TCMRegression::~TCMRegression()
{
    // Deactivated here because the members, FRegression among them, still exist while this body
    // runs.
    SetActive(false);
}

void TCMRegression::Storno()
{
    TCalcModule::Storno();
    minX->SetInputState(isCalculated);
    maxX->SetInputState(isCalculated);
}

void TCMRegression::SetMeasuredValuesChanged(bool Value)
{
    // Stored before Calculate, since Run passes the flag on with the points. Setting it to false
    // only records it.
    FMeasuredValuesChanged = Value;
    if (Value)
        Calculate();
}

// The highest coefficient index the curve kind uses, or -1 when there is none to work with; yValue
// takes -1 as "no curve".
int TCMRegression::GetInternalLevel() const
{
    switch (KindOf(*RegressionType)) {
    case tRegressionType::rtPolynomial: {
        const Extended level = Level->GetCalcValue();
        // The bound keeps the rounded value well within int. A level of 2.6 counts as 3.
        return IsAvail(level) && std::fabs(level) < 1000 ? static_cast<int>(std::lround(level)) : -1;
    }
    case tRegressionType::rtSpline:
        return 9;
    case tRegressionType::rtExponential:
    case tRegressionType::rtLogarithmic:
    case tRegressionType::rtPower:
        return 1;
    default:
        return -1;
    }
}

Extended TCMRegression::yValue(Extended X) const
{
    const regressi::TCoefficients& k = FRegression->Coefficients();
    if (!AreAvail(X, k[0]) || GetInternalLevel() < 0)
        return NA;
    return regressi::ordinate(k, KindOf(*RegressionType), X, yAxisLog->GetChecked());
}

void TCMRegression::Calculate()
{
    // The results written back announce themselves to the module; they must not start it again.
    if (!GetActive() || FCalculating)
        return;
    // Cleared on both ways out: left set after an exception, it would make every later Calculate
    // return at once.
    FCalculating = true;
    try {
        CalculateBetweenHooks(*this, [this] { Run(); });
    } catch (...) {
        FCalculating = false;
        throw;
    }
    FCalculating = false;
}

void TCMRegression::Run()
{
    tRegression& r = *FRegression;
    const bool measured = InputOf->GetSwitchStatus() == 1;
    // The automatic choice needs points to choose from, so with given coefficients the check box
    // has no effect here.
    const bool automatic = Automatic->GetChecked() && measured;
    if (FMeasuredValues) {
        // All inputs go in before the first result is read below.
        r.InitMeasuredValues(FMeasuredValues, FMeasuredValuesChanged);
        r.SetMinX(minX->GetCalcValue(), minX->GetDoNotCalculate());
        r.SetMaxX(maxX->GetCalcValue(), maxX->GetDoNotCalculate());
        r.SetAutomatic(Automatic->GetChecked());
        r.SetPreventYAxisLog(PreventYAxisLog->GetChecked());
        r.SetInputOf(measured ? tInputOf::ioMeasuredValues : tInputOf::ioCoefficiants);
        if (measured)
            MakeUtilized({Automatic, PreventYAxisLog});
        else
            MakeNotUtilized({Automatic, PreventYAxisLog});
        // In automatic mode level, kind and logarithmic axis are results, written back to the
        // items further down, so the items' old values must not be handed over as inputs.
        if (!automatic) {
            r.SetLevel(GetInternalLevel());
            r.SetRegressionType(KindOf(*RegressionType));
            r.SetyAxisLog(yAxisLog->GetChecked());
        }
        if (measured) {
            for (int i = 0; i < 10; ++i)
                K[static_cast<std::size_t>(i)]->AssignValue(r.GetK(i));
        } else {
            // K[0] belongs to every curve kind and is read whatever the level.
            r.SetK(0, K[0]->GetCalcValue());
            K[0]->IsNotLongerCalculated();
            // Coefficients above the level go in as 0, so that old entries do not count: level 2
            // takes K[1] and K[2] from the items and clears K[3] to K[9].
            for (int i = 1; i < 10; ++i)
                r.SetK(i, r.GetLevel() > i - 1 ? K[static_cast<std::size_t>(i)]->GetCalcValue() : 0);
        }
        AssignResult(minX, r.GetMinX());
        AssignResult(maxX, r.GetMaxX());
        if (automatic) {
            Level->AssignValue(r.GetLevel());
            RegressionType->SetSwitchStatus(static_cast<int>(r.GetRegressionType()));
            RegressionType->SetInputState(isCalculated);
            yAxisLog->SetChecked(r.GetyAxisLog());
        } else {
            // Here both are the user's inputs, so a mark left by an earlier automatic run has to
            // go.
            Level->IsNotLongerCalculated();
            RegressionType->IsNotLongerCalculated();
        }
        TCalcItemList k1to9;
        for (int i = 1; i < 10; ++i)
            k1to9.push_back(K[static_cast<std::size_t>(i)]);
        switch (r.GetRegressionType()) {
        case tRegressionType::rtPolynomial: {
            MakeUtilized({Level});
            // First all off, then those up to the level on again; a lowered level thus leaves no
            // coefficient marked as used. Level 3 brings back K[1] to K[3], and without an
            // available level all nine stay off.
            MakeNotUtilized(k1to9);
            const Extended level = Level->GetCalcValue();
            if (IsAvail(level))
                for (int i = 1; i < 10; ++i)
                    if (level > i - 1) {
                        MakeUtilized({K[static_cast<std::size_t>(i)]});
                        CheckParameters({K[static_cast<std::size_t>(i)]});
                    }
            CheckParameters({Level, K[0]});
            break;
        }
        case tRegressionType::rtSpline: {
            MakeNotUtilized({Level});
            MakeUtilized(k1to9);
            TCalcItemList all = k1to9;
            all.insert(all.begin(), K[0]);
            CheckParameters(all);
            break;
        }
        case tRegressionType::rtExponential:
        case tRegressionType::rtLogarithmic:
        case tRegressionType::rtPower: {
            // These kinds have just two coefficients, K[0] and K[1], so the level and K[2] to K[9]
            // are marked as not used.
            TCalcItemList unused{Level};
            for (int i = 2; i < 10; ++i)
                unused.push_back(K[static_cast<std::size_t>(i)]);
            MakeNotUtilized(unused);
            MakeUtilized({K[1]});
            CheckParameters({K[0], K[1]});
            break;
        }
        case tRegressionType::rtUndef:
            break;
        }
        MaxDeviation->AssignValue(r.GetMaxDeviation());
        AvDeviation->AssignValue(r.GetAvDeviation());
        Roughness->AssignValue(r.GetRoughness());
    }
    // Missing points count as 0, so measured input without any raises the message instead of the
    // check of the results.
    const int points = FMeasuredValues ? FMeasuredValues->Count() : 0;
    if (measured && points < 2)
        CreateMessage(cMsgTooFewPoints, {InputOf});
    else
        CheckParameters({MaxDeviation, AvDeviation, Roughness, minX, maxX});
    // Two or more points also imply that FMeasuredValues is set, which CheckPositive relies on.
    if (measured && points >= 2)
        CheckPositive(r.GetRegressionType());
}

void TCMRegression::CheckPositive(tRegressionType Kind)
{
    // A logarithm exists only for positive numbers: the logarithmic kind takes it of X, the
    // exponential kind of Y and the power kind of both.
    const bool xNeeded = Kind == tRegressionType::rtLogarithmic || Kind == tRegressionType::rtPower;
    const bool yNeeded = Kind == tRegressionType::rtExponential || Kind == tRegressionType::rtPower;
    const auto report = [this](TCalcItem* Value) {
        CreateMessage(cMsgNotPositive, {Value, RegressionType, Value});
        CreateMessage(cMsgNotPositive, {RegressionType, RegressionType, Value});
    };
    // The smallest value stands for all points. Written as "not greater than 0", the test also
    // catches a NaN, which "<= 0" would let through.
    if (xNeeded && !(FMeasuredValues->MinXValue() > 0))
        report(x);
    if (yNeeded && !(FMeasuredValues->MinYValue() > 0))
        report(y);
}

void TCMRegression::SaveSnapshot(TCalcModuleSnapshot& snapshot) const
{
    TCalcModule::SaveSnapshot(snapshot);
    // The points are no items: they travel among the module's own values.
    TFlatWriter& out = snapshot.Fields();
    // LoadSnapshot reads in exactly this order: the flag, the count, then X, Y and label of each
    // point. A change here needs the same change there.
    out.Bool(FMeasuredValues != nullptr);
    if (!FMeasuredValues)
        return;
    out.I32(FMeasuredValues->Count());
    for (int i = 0; i < FMeasuredValues->Count(); ++i) {
        out.Ext(FMeasuredValues->XValue(i));
        out.Ext(FMeasuredValues->YValue(i));
        out.Str(FMeasuredValues->Label(i));
    }
}

void TCMRegression::LoadSnapshot(TCalcModuleSnapshot& snapshot)
{
    TCalcModule::LoadSnapshot(snapshot);
    TFlatReader& in = snapshot.FieldsIn();
    if (!in.Bool())
        return;
    // Read point by point: a damaged count runs out of bytes and refuses the snapshot before anything is kept.
    const int count = in.I32();
    TPointSeries points;
    for (int i = 0; i < count; ++i) {
        // X and Y are read in statements of their own because C++ does not fix the order in which
        // call arguments are evaluated.
        const Extended X = in.Ext();
        const Extended Y = in.Ext();
        points.AddXY(X, Y, in.Str());
    }
    // Tested only after reading, so the reader stands behind the points even when there is nothing
    // to take them.
    if (!FMeasuredValues)
        return;
    FMeasuredValues->Assign(points);
    // Set directly and not through SetMeasuredValuesChanged, which would start a calculation
    // during loading.
    FMeasuredValuesChanged = true;
}
