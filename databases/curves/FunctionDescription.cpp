#include "databases/curves/FunctionDescription.h"

#include "databases/curves/DBCurve.h"
#include "foundation/decl/BasicDecl.h"
#include "foundation/numbers/MxMath.h"
#include "foundation/stream/FlatRecords.h"
#include "foundation/stream/UMxFile.h"
#include "foundation/tables/ClientDataSet.h"
#include "foundation/tables/TableProcs.h"

#include <cmath>

namespace {

constexpr int cMaxInversionSteps = 10000;
constexpr int cFirstMeanStep = 51;

// The polynomial as the stored rule evaluates it: 64-bit coefficients, Extended Horner.
Extended Polynom(const tPolynom& K, Extended X)
{
    Extended y = static_cast<double>(K[9]);
    for (int i = 8; i >= 0; --i) y = y * X + static_cast<double>(K[static_cast<std::size_t>(i)]);
    return y;
}

QString CoefficientName(int i)
{
    return QStringLiteral("Coefficient") + QString::number(i);
}

} // namespace

void tCustomFunctionDescription::Assign(const tCustomFunctionDescription* Source)
{
    if (!Source) return;
    fValid = Source->fValid;
    fPropertyId = Source->fPropertyId;
    fk = Source->fk;
    fYlog = Source->fYlog;
    fTmax = Source->fTmax;
    fTmin = Source->fTmin;
    fFunctionType = Source->fFunctionType;
}

void tCustomFunctionDescription::Load(int)
{
    RaiseAbstract(ClassName(), QStringLiteral("Load"));
}

void tCustomFunctionDescription::LoadRow(const TClientDataSet& Curves)
{
    for (int k = 0; k <= 9; ++k)
        fk[static_cast<std::size_t>(k)] =
            GetDBExtValue(Curves.FieldByName(QStringLiteral("K%1").arg(k)), true);
    fYlog = Curves.FieldByName(QStringLiteral("Ylog"))->AsBoolean();
    fTmax = GetDBExtValue(Curves.FieldByName(QStringLiteral("tMax")));
    fTmin = GetDBExtValue(Curves.FieldByName(QStringLiteral("tMin")));
    fFunctionType =
        static_cast<teFunctionType>(Curves.FieldByName(QStringLiteral("FunctionTypeId"))->AsInteger());
}

Extended tCustomFunctionDescription::CurveValue(Extended X, bool& OutOfRange) const
{
    if (!fValid) return NA;
    TDBCurve row;
    row.FunctionTypeId = fFunctionType;
    row.tmin = fTmin;
    row.tmax = fTmax;
    row.K = fk;
    row.Ylog = fYlog;
    return ::CurveValue(row, X, OutOfRange);
}

Extended tCustomFunctionDescription::CurveValue75(Extended X, bool LimitTo01) const
{
    bool outOfRange = false;
    Extended v = CurveValue(X, outOfRange);
    if (!IsFiniteAvail(v)) return NA;
    v = RoundSignificant(v, 3);
    if (LimitTo01) v = v < 0 ? 0 : (v > 1 ? 1 : v);
    return v;
}

Extended tCustomFunctionDescription::InvCurveValue(Extended Y, bool& OutOfRange) const
{
    fSteps = 0;
    if (Y == NA || !fValid) return NA;
    if (fYlog) {
        if (!(Y > 0) || IsNA(Y)) return NA;
        Y = std::log10(Y);
    }
    const Extended k0 = fk[0], k1 = fk[1];
    switch (fFunctionType) {
    case fnPolynomial:
    case fnPolynomial2:
        return InvPolynom(Y, OutOfRange);
    case fnExponential:
        return NAIfInvalid(XDiv(XLn(XDiv(Y, k0)), k1));
    case fnLogarithmic: {
        const Extended e = XDiv(Y - k0, k1);
        return e == NA ? NA : XExp(e);
    }
    case fnPower: {
        const Extended e = XDiv(1, k1);
        return e == NA ? NA : XPow(XDiv(Y, k0), e);
    }
    default:
        return NA;
    }
}

// Regula falsi against the fixed range ends; from step 51 on the step is the geometric mean with the
// previous point, which damps the slow one-sided approach of a strongly curved polynomial.
Extended tCustomFunctionDescription::InvPolynom(Extended Y, bool& OutOfRange) const
{
    if (!IsFiniteAvail(Y) || !IsFiniteAvail(fTmax) || !IsFiniteAvail(fTmin)) return NA;
    const Extended tmax = fTmax, tmin = fTmin;
    const Extended ymax = Polynom(fk, tmax), ymin = Polynom(fk, tmin);
    if (!IsFiniteAvail(ymax) || !IsFiniteAvail(ymin)) return NA;
    if (Y >= ymax) {
        OutOfRange = true;
        return tmax;
    }
    if (Y <= ymin) {
        OutOfRange = true;
        return tmin;
    }
    Extended x = XDiv((Y - ymin) * (tmax - tmin), ymax - ymin);
    if (x == NA) return NA;
    x += tmin;
    const Byte digits = cDigits();
    for (int n = 1; n <= cMaxInversionSteps; ++n) {
        fSteps = n;
        const Extended yx = Polynom(fk, x);
        if (!IsFiniteAvail(yx)) return NA;
        Extended next =
            Y < yx ? XDiv((ymin - Y) * (tmin - x), ymin - yx) : XDiv((ymax - Y) * (tmax - x), ymax - yx);
        if (next == NA) return NA;
        next = (Y < yx ? tmin : tmax) - next;
        if (n >= cFirstMeanStep) {
            const Extended product = next * x;
            if (product < 0) return NA;
            next = std::sqrt(product);
        }
        if (!IsFiniteAvail(next)) return NA;
        if (Equal(Y, yx, digits)) return next;
        x = next;
    }
    return NA;
}

void SavePolynomToTag(TMxFile& File, TLumBinaryTag* Tag, const tPolynom& Poly)
{
    for (int i = 0; i < 10; ++i)
        File.AddExtendedAttr(Tag, CoefficientName(i), Poly[static_cast<std::size_t>(i)]);
}

void LoadPolynomFromTag(TMxFile& File, TLumBinaryTag* Tag, tPolynom& Poly)
{
    for (int i = 0; i < 10; ++i)
        Poly[static_cast<std::size_t>(i)] = File.AttributeAsFloat(Tag, CoefficientName(i), 0.0L);
}

void SaveFunctionToTag(TMxFile& File, TLumBinaryTag* Item, const tCustomFunctionDescription& Function)
{
    File.AddBooleanAttr(Item, QStringLiteral("Valid"), Function.Valid());
    File.AddLongIntAttr(Item, QStringLiteral("PropertyId"), Function.PropertyId());
    for (int i = 0; i < 10; ++i) File.AddExtendedAttr(Item, QStringLiteral("K%1").arg(i), Function.K(i));
    File.AddBooleanAttr(Item, QStringLiteral("YLog"), Function.Ylog());
    File.AddExtendedAttr(Item, QStringLiteral("tmax"), Function.Tmax());
    File.AddExtendedAttr(Item, QStringLiteral("tmin"), Function.Tmin());
    File.AddLongIntAttr(Item, QStringLiteral("FunctionType"), Function.FunctionType());
}

void LoadFunctionFromTag(TMxFile& File, TLumBinaryTag* Item, tCustomFunctionDescription& Function)
{
    Function.SetValid(File.AttributeAsBoolean(Item, QStringLiteral("Valid"), false));
    Function.SetPropertyId(static_cast<int>(File.AttributeAsInteger(Item, QStringLiteral("PropertyId"), 0)));
    for (int i = 0; i < 10; ++i)
        Function.SetK(i, File.AttributeAsFloat(Item, QStringLiteral("K%1").arg(i), NA));
    Function.SetYlog(File.AttributeAsBoolean(Item, QStringLiteral("YLog"), false));
    Function.SetTmax(File.AttributeAsFloat(Item, QStringLiteral("tmax"), NA));
    Function.SetTmin(File.AttributeAsFloat(Item, QStringLiteral("tmin"), NA));
    const std::int64_t type = File.AttributeAsInteger(Item, QStringLiteral("FunctionType"), 0);
    // A type outside 0 .. 5 has no formula; keep it so, rather than wrap it into one that has.
    Function.SetFunctionType(type >= 0 && type <= 5 ? static_cast<int>(type) : 0);
}

void SavePolynomSnapshot(TFlatWriter& Out, const tPolynom& Poly)
{
    for (const Extended& k : Poly) Out.Ext(k);
}

void LoadPolynomSnapshot(TFlatReader& In, tPolynom& Poly)
{
    for (Extended& k : Poly) k = In.Ext();
}

void SaveFunctionSnapshot(TFlatWriter& Out, const tCustomFunctionDescription& Function)
{
    Out.Bool(Function.Valid());
    Out.I32(Function.PropertyId());
    for (int i = 0; i < 10; ++i) Out.Ext(Function.K(i));
    Out.Bool(Function.Ylog());
    Out.Ext(Function.Tmax());
    Out.Ext(Function.Tmin());
    Out.I32(Function.FunctionType());
}

void LoadFunctionSnapshot(TFlatReader& In, tCustomFunctionDescription& Function)
{
    Function.SetValid(In.Bool());
    Function.SetPropertyId(In.I32());
    for (int i = 0; i < 10; ++i) Function.SetK(i, In.Ext());
    Function.SetYlog(In.Bool());
    Function.SetTmax(In.Ext());
    Function.SetTmin(In.Ext());
    const std::int32_t type = In.I32();
    Function.SetFunctionType(type >= 0 && type <= 5 ? type : 0);
}
