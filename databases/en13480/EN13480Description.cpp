/*
 * Computes the property values of one material for given e, t and h and stores them together with
 * the data they came from. LocateMaterial copies the fields of the material and its group, the
 * polynomials and, through fMatValues, the value tables. Value computes a result when it is asked
 * for and keeps it until FCalcSet learns that one of its inputs has changed. FApproximatedSet
 * marks results that are not exact, for example borrowed or default ones. NA means that no value
 * is available and has to be tested before any scaling.
 */
#include "databases/en13480/EN13480Description.h"

#include "databases/en13480/DataModuleMatDB.h"
#include "foundation/decl/BasicDecl.h"
#include "foundation/numbers/MathUtil.h"
#include "foundation/numbers/MxMath.h"
#include "foundation/stream/UMxFile.h"
#include "foundation/tables/TableProcs.h"

namespace {

// Line through (x1, y1) and (x2, y2): x = 150 between (100, 50) and (200, 48) gives 50 - 0.02 * 50
// = 49. Two points at the same x give NA instead of a division by zero.
Extended LinearInterpolation(Extended x, Extended x1, Extended x2, Extended y1, Extended y2)
{
    if (!AreAvail(x, x1, x2, y1, y2) || x1 == x2) return NA;
    return y1 + (y2 - y1) / (x2 - x1) * (x - x1);
}

Extended Field(const TClientDataSet& ds, const char* name)
{
    return GetDBExtValue(ds.FindField(QString::fromLatin1(name)));
}

QString Text(const TClientDataSet& ds, const char* name)
{
    const TField* f = ds.FindField(QString::fromLatin1(name));
    return f && !f->IsNull() ? f->AsString() : QString();
}

int Int(const TClientDataSet& ds, const char* name)
{
    const TField* f = ds.FindField(QString::fromLatin1(name));
    return f && !f->IsNull() ? f->AsInteger() : 0;
}

// No is the number that identifies the result in FCalcSet and FApproximatedSet, and also its place
// in the cache array of SaveToTag.
struct TResultAttr
{
    const char* Name;
    const char* Flag;
    int No;
};
// The results in the order they are written, and their flags in theirs.
constexpr TResultAttr cResults[] = {
    {"Rhot", "RhotApprox", tEN13480Description::vnRhot},
    {"Beta20t", "Beta20tApprox", tEN13480Description::vnBeta20t},
    {"Cpt", "CptApprox", tEN13480Description::vnCpt},
    {"Et", "EtApprox", tEN13480Description::vnEt},
    {"Lambdat", "LambdatApprox", tEN13480Description::vnLambdat},
    {"Cf", "CfApprox", tEN13480Description::vnCf},
    {"Rm", "RmApprox", tEN13480Description::vnRm},
    {"Rp02", "Rp02Approx", tEN13480Description::vnRp02},
    {"Rp10", "Rp10Approx", tEN13480Description::vnRp10},
    {"SRt", "SRtApprox", tEN13480Description::vnSRt},
    {"Rm_20", "Rm_20Approx", tEN13480Description::vnRm_20},
    {"Rp02_20", "Rp02_20Approx", tEN13480Description::vnRp02_20},
    {"Rp10_20", "Rp10_20Approx", tEN13480Description::vnRp10_20},
    {"SRt_20", "SRt_20Approx", tEN13480Description::vnSRt_20},
    {"Al", "AlApprox", tEN13480Description::vnAl},
    {"At", "AtApprox", tEN13480Description::vnAt},
};
// Indexes into cResults: the flag of Cf, entry 5, is written first and the others follow in table
// order. A row inserted in cResults shifts these numbers, and each row needs its index here once.
constexpr int cFlagOrder[] = {5, 0, 1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};

} // namespace

QString SteelTypeCaption(teSteelType type)
{
    // Indexed by the enum value, so the order must follow teSteelType. A value outside 0 to 5
    // gives an empty text.
    static const char* const captions[] = {
        "Nichtaustenitisch", "Austenitisch", "Duplex",
        "Chrom-Nickel",      "Eisenguss",    "Ohne Qualitaetsueberwachung"};
    const int i = static_cast<int>(type);
    return i >= 0 && i <= 5 ? QString::fromLatin1(captions[i]) : QString();
}

tEN13480Description::tEN13480Description()
{
    TDataModuleMatDB* db = DataModuleMatDB();
    fMatValues =
        std::make_unique<tMatValues>(db ? &db->MatValueTab() : nullptr, db ? &db->Material() : nullptr);
    // Each rule names a result and the inputs whose change makes it stale. The results ending in
    // _20 leave out vnT because they are computed at the fixed 20. vnMatNo stands in every rule,
    // so a new material drops them all. An input that a calculation uses but its rule omits would
    // leave old values in the cache.
    FCalcSet.AddRule(vnRhot, {vnT, vnMatNo});
    FCalcSet.AddRule(vnBeta20t, {vnT, vnMatNo});
    FCalcSet.AddRule(vnCpt, {vnT, vnMatNo});
    FCalcSet.AddRule(vnEt, {vnT, vnMatNo});
    FCalcSet.AddRule(vnLambdat, {vnT, vnMatNo});
    FCalcSet.AddRule(vnCf, {vnMatNo});
    FCalcSet.AddRule(vnRm, {vnT, vnE, vnMatNo});
    FCalcSet.AddRule(vnRp02, {vnT, vnE, vnMatNo});
    FCalcSet.AddRule(vnRp10, {vnT, vnMatNo});
    FCalcSet.AddRule(vnSRt, {vnT, vnH, vnMatNo});
    FCalcSet.AddRule(vnAl, {vnE, vnMatNo});
    FCalcSet.AddRule(vnAt, {vnE, vnMatNo});
    FCalcSet.AddRule(vnRm_20, {vnE, vnMatNo});
    FCalcSet.AddRule(vnRp02_20, {vnE, vnMatNo});
    FCalcSet.AddRule(vnRp10_20, {vnMatNo});
    FCalcSet.AddRule(vnSRt_20, {vnH, vnMatNo});
    FCalcSet.AddRule(vnSteelType, {vnMatNo});
}

tEN13480Description::~tEN13480Description() = default;

// ---- inputs

void tEN13480Description::SetMatNo(int n)
{
    // The same number keeps the cached results, so code that reads the same material anew has to
    // call HasChanged itself.
    if (n == fMatNo) return;
    fMatNo = n;
    FCalcSet.HasChanged(vnMatNo);
}

void tEN13480Description::SetE(Extended x)
{
    // Compared to cDigits() digits, so that a mere rounding difference does not throw away
    // computed results.
    if (Equal(x, fe, cDigits())) return;
    fe = x;
    FCalcSet.HasChanged(vnE);
}

void tEN13480Description::SetT(Extended x)
{
    if (Equal(x, ft, cDigits())) return;
    ft = x;
    FCalcSet.HasChanged(vnT);
}

void tEN13480Description::SetH(Extended x)
{
    if (Equal(x, fh, cDigits())) return;
    fh = x;
    FCalcSet.HasChanged(vnH);
}

Extended tEN13480Description::GetE() const
{
    // An input that is not given stays NA in its field and is replaced only on reading: e by 0
    // here, t by 20 and h by 200000 below. SaveToTag writes these replacements too.
    return IsAvail(fe) ? fe : 0;
}

Extended tEN13480Description::Getft() const
{
    return IsAvail(ft) ? ft : 20;
}

Extended tEN13480Description::Geth() const
{
    return IsAvail(fh) ? fh : 200000;
}

// ---- the values

Extended tEN13480Description::Value(int n, Extended& cache)
{
    // The old mark goes first, because it is set again only if this computation reports an
    // approximation. NA is cached like any other result, so a missing value is not searched for on
    // every call.
    if (!FCalcSet.GetValid(n)) {
        FApproximatedSet.reset(static_cast<std::size_t>(n));
        FCalcSet.MakeValid(n);
        bool a = false;
        cache = Compute(n, a);
        if (a) FApproximatedSet.set(static_cast<std::size_t>(n));
    }
    return cache;
}

void tEN13480Description::FollowDatabase()
{
    // The module can be replaced or removed while this object lives, so the data sets are fetched
    // again before use; kept pointers could lead into a destroyed module.
    TDataModuleMatDB* db = DataModuleMatDB();
    fMatValues->SetDataSets(db ? &db->MatValueTab() : nullptr, db ? &db->Material() : nullptr);
}

Extended tEN13480Description::Compute(int n, bool& a)
{
    FollowDatabase();
    fMatValues->SetMatNo(fMatNo);
    const Extended e = GetE();
    const Extended t = Getft();
    const Extended h = Geth();
    switch (n) {
    case vnRhot:
        return CalculateRhot(t, a);
    case vnBeta20t:
        return CalculateBeta20t(t, a);
    case vnCpt:
        return CalculateCpt(t, a);
    case vnEt:
        return CalculateEt(t, a);
    case vnLambdat:
        return CalculateLambdat(t, a);
    case vnCf:
        return CalculateCf(a);
    case vnRm:
        return CalculateRm(t, e, a);
    case vnRp02:
        return CalculateRp02(t, e, a);
    case vnRp10:
        return CalculateRp10(t, a);
    case vnSRt:
        return CalculateSRt(h, t, a);
    case vnAl:
        return CalculateAl(e, a);
    case vnAt:
        return CalculateAt(e, a);
    case vnRp02_20:
        // The same calculations as above at the fixed 20, whatever t is set to.
        return CalculateRp02(20, e, a);
    case vnRp10_20:
        return CalculateRp10(20, a);
    case vnRm_20:
        return CalculateRm(20, e, a);
    case vnSRt_20:
        return CalculateSRt(h, 20, a);
    default:
        return NA;
    }
}

teSteelType tEN13480Description::GetSteelType()
{
    if (!FCalcSet.GetValid(vnSteelType)) {
        FCalcSet.MakeValid(vnSteelType);
        fSteelType = CalculateSteelType();
    }
    return fSteelType;
}

bool tEN13480Description::GetApproximated(Extended t) const
{
    // The limits themselves count as inside: with 20 and 400, a t of 400 is not approximated and
    // 401 is. If t or a limit is NA, nothing can be judged and the answer is false.
    return AreAvail(t, MatMinWarnT, MatMaxT) && (t < MatMinWarnT || t > MatMaxT);
}

Extended tEN13480Description::CalculateRhot(Extended t, bool& a)
{
    if (!AreAvail(Matrho20, t)) return Matrho20;
    const Extended beta = CalculateBeta20t(t, a);
    if (IsAvail(beta)) {
        // rho20 is divided by the cube of the linear expansion. With rho20 = 7850, beta = 12e-6
        // and t = 220 this is 7850 / 1.0024^3, about 7793.8.
        const Extended result = Quot(Matrho20, IntPow(1 + beta * (t - 20), 3));
        if (IsNA(result)) a = false;
        return result;
    }
    // Without an expansion value rho20 is returned as it stands, which counts as exact from 0 to
    // 50 and as approximated outside.
    a = t > 50 || t < 0;
    return Matrho20;
}

Extended tEN13480Description::CalculateBeta20t(Extended t, bool& a)
{
    // The table goes before the polynomial, which is asked only when the table has no value. Both
    // hold units of 1e-6, so 12 becomes 0.000012. NA must not be scaled, as it would no longer be
    // recognised.
    bool aT = false;
    Extended betaT = fMatValues->GetBeta20(aT, t);
    if (IsAvail(betaT)) betaT *= 1e-6L;
    Extended betaP = NA;
    bool aP = false;
    if (IsNA(betaT) && beta20Poly.ok()) {
        bool clamped = false;
        // The polynomial's own report is dropped; GetApproximated decides the mark from the
        // group's limits.
        betaP = beta20Poly.GetPolyValue(clamped, t, MatMinWarnT, MatMaxT);
        aP = GetApproximated(t);
    }
    if (IsAvail(betaT)) {
        a = aT;
        return betaT;
    }
    if (IsAvail(betaP)) {
        a = aP;
        return betaP * 1e-6L;
    }
    return NA;
}

Extended tEN13480Description::CalculateCpt(Extended t, bool& a)
{
    if (!cpPoly.ok()) return NA;
    return cpPoly.GetPolyValue(a, t, MatMinWarnT, MatMaxT);
}

// Chooses between the table value yT and the group's polynomial. A table value that is not
// approximated is returned as it is, and without a table value the polynomial is taken at t. For
// an approximated table value, a t between a group limit and the nearest table end is bridged by a
// straight line from the polynomial at the limit to the table end, so the curve does not jump
// where the table begins. Elsewhere the polynomial at t is the candidate.
Extended tEN13480Description::TableOrPoly(Extended t, bool& a, Extended yT, bool aT, const tMatPoly& poly,
                                          Extended firstT, Extended firstY, Extended lastT, Extended lastY)
{
    Extended yP = NA;
    bool aP = false;
    if (poly.ok() && (IsNA(yT) || aT)) {
        if (IsNA(yT))
            yP = poly.GetPolyValue(aP, t, MatMinWarnT, MatMaxT);
        else if (MatMinWarnT < t && t < firstT)
            yP = LinearInterpolation(t, MatMinWarnT, firstT,
                                     poly.GetPolyValue(aP, MatMinWarnT, MatMinWarnT, MatMaxT), firstY);
        else if (lastT < t && t < MatMaxT)
            yP = LinearInterpolation(t, lastT, MatMaxT, lastY,
                                     poly.GetPolyValue(aP, MatMaxT, MatMinWarnT, MatMaxT));
        else
            yP = poly.GetPolyValue(aP, t, MatMinWarnT, MatMaxT);
    }
    // The polynomial replaces an approximated table value only when it is not approximated itself.
    // If both are, the table value stays and carries the mark.
    if (IsAvail(yP) && (IsNA(yT) || (aT && !aP))) {
        a = aP;
        return yP;
    }
    a = aT;
    return yT;
}

Extended tEN13480Description::CalculateLambdat(Extended t, bool& a)
{
    bool aT = false;
    const Extended yT = fMatValues->GetLambda(aT, t);
    return TableOrPoly(t, a, yT, aT, LambdaPoly, hLambdaTMinValueTabT, hLambdaTMinValueTabLambda,
                       hLambdaTMaxValueTabT, hLambdaTMaxValueTabLambda);
}

Extended tEN13480Description::CalculateEt(Extended t, bool& a)
{
    bool aT = false;
    const Extended yT = fMatValues->GetEM(aT, t);
    const Extended y =
        TableOrPoly(t, a, yT, aT, emPoly, hETMinValueTabT, hETMinValueTabE, hETMaxValueTabT, hETMaxValueTabE);
    // Table and polynomial hold a thousandth of the returned unit: 210 becomes 210000. NA is
    // passed on unscaled.
    return IsAvail(y) ? y * 1000 : y;
}

Extended tEN13480Description::CalculateCf(bool& a)
{
    if (IsAvail(MatCf)) return MatCf;
    // A group without this value gets a fixed one, marked as approximated.
    a = true;
    return 5180;
}

Extended tEN13480Description::CalculateRm(Extended t, Extended e, bool& a)
{
    return fMatValues->GetRm(a, e, t);
}

Extended tEN13480Description::CalculateRp02(Extended t, Extended e, bool& a)
{
    return fMatValues->GetRp02(a, e, t);
}

Extended tEN13480Description::CalculateRp10(Extended t, bool& a)
{
    return fMatValues->GetRp10(a, t);
}

Extended tEN13480Description::CalculateSRt(Extended h, Extended t, bool& a)
{
    // GetSRt takes t before h, the reverse of this method. Both are Extended, so a mix-up would
    // compile.
    return fMatValues->GetSRt(a, t, h);
}

Extended tEN13480Description::CalculateAl(Extended e, bool& a)
{
    // Four sources are tried in order: the table for Al, MatAl, the table for At, MatAt. MatAl is
    // marked as approximated when e exceeds MatSmax: with MatSmax = 100, an e of 100 is not marked
    // and 120 is. A value borrowed from At is marked in any case, so the report of that table goes
    // into other and is not used.
    Extended v = fMatValues->GetAl(a, e);
    if (IsNA(v)) {
        v = MatAl;
        a = MatSmax < e;
    }
    if (IsNA(v)) {
        bool other = false;
        v = fMatValues->GetAt(other, e);
        if (IsNA(v)) v = MatAt;
        a = IsAvail(v);
    }
    return v;
}

Extended tEN13480Description::CalculateAt(Extended e, bool& a)
{
    // Mirrors CalculateAl with Al and At exchanged; a change to the order or the marks there
    // belongs here too.
    Extended v = fMatValues->GetAt(a, e);
    if (IsNA(v)) {
        v = MatAt;
        a = MatSmax < e;
    }
    if (IsNA(v)) {
        bool other = false;
        v = fMatValues->GetAl(other, e);
        if (IsNA(v)) v = MatAl;
        a = IsAvail(v);
    }
    return v;
}

teSteelType tEN13480Description::CalculateSteelType() const
{
    // The number before the first dot decides: "8.1" gives 8 and thus stAustenitic. A name without
    // a dot, or with no number before it, ends at stNoQualityControl.
    const int dot = MatGroupName.indexOf(u'.');
    bool ok = false;
    const int group = dot < 0 ? 0 : MatGroupName.left(dot).trimmed().toInt(&ok);
    switch (ok ? group : 0) {
    case 1:
    case 2:
    case 3:
    case 7:
    case 11:
        return stNonAustenitic;
    case 8:
        return stAustenitic;
    case 10:
        return stDuplex;
    case 4:
    case 5:
    case 6:
    case 9:
        return stChromeNickel;
    default:
        return stNoQualityControl;
    }
}

// ---- the material from the database

bool tEN13480Description::LocateMaterial(QString& DinNo, QString& Name, QString& OldName, bool clear,
                                         bool reload)
{
    FollowDatabase();
    TDataModuleMatDB* db = DataModuleMatDB();
    const bool found = db && db->Locate(DinNo, Name, OldName);
    // A material of the earlier database counts as found, but its data is not read here; the
    // caller learns of it through OldName. Without clear, the values of the previous material
    // remain in both cases.
    if (!found || !OldName.isEmpty()) {
        if (clear) {
            ClearMatValues();
            ClearGroupValues();
            ClearHelpVariables();
        }
        return found;
    }

    // Has to run before the fields are read, because it also sets Matrho20 to NA. A material
    // without a group thus keeps no group values from the previous one.
    ClearGroupValues();
    SetMatNo(db->MatNo());
    MatDinNo = DinNo;
    MatName = Name;
    const TClientDataSet& material = db->Material();
    Matrho20 = Field(material, "rho20");
    MatAl = Field(material, "AlValue");
    MatAt = Field(material, "AtValue");
    MatSmax = Field(material, "Smax");
    const QString flag = Text(material, "Flag");
    MatFlag = flag.isEmpty() ? QChar(u' ') : flag.at(0);
    MatModified = IsAvail(Field(material, "Modified")) ? double(Field(material, "Modified")) : 0;

    // With an unchanged number SetMatNo above did nothing. On reload the table values are
    // therefore forgotten before reading and the cached results dropped explicitly afterwards.
    if (reload) fMatValues->ForgetMaterial();
    fMatValues->ReadFromDB(fMatNo);
    if (reload) FCalcSet.HasChanged(vnMatNo);
    GetHelpVariables();

    if (db->GroupNo() > -1) {
        const TClientDataSet& group = db->MatGroup();
        MatGroupName = Text(group, "GroupName");
        MatGroupInfoD = Text(group, "Info_D");
        MatGroupInfoE = Text(group, "Info_E");
        // The material's own rho20 goes before that of the group.
        if (IsNA(Matrho20)) Matrho20 = Field(group, "rho20");
        MatCf = Field(group, "cf");
        MatMinWarnT = Field(group, "minWarnT");
        MatMaxT = Field(group, "maxT");
        MatMinT = Field(group, "minT");
        TClientDataSet* polys = &db->MatGroupPoly();
        LambdaPoly.ReadFromDB(polys, Int(group, "lambdaT"));
        beta20Poly.ReadFromDB(polys, Int(group, "beta20T"));
        cpPoly.ReadFromDB(polys, Int(group, "cp20T"));
        emPoly.ReadFromDB(polys, Int(group, "eT"));
    }
    return true;
}

void tEN13480Description::ClearMatValues()
{
    MatDinNo.clear();
    MatName.clear();
    Matrho20 = MatAl = MatAt = MatSmax = NA;
    MatFlag = u' ';
    MatModified = 0;
}

void tEN13480Description::ClearGroupValues()
{
    MatGroupName.clear();
    MatGroupInfoD.clear();
    MatGroupInfoE.clear();
    Matrho20 = MatCf = MatMinWarnT = MatMaxT = MatMinT = NA;
    // The calculations test ok() and then pass over these polynomials.
    for (tMatPoly* p : {&LambdaPoly, &beta20Poly, &cpPoly, &emPoly}) p->SetOk(false);
}

void tEN13480Description::GetHelpVariables()
{
    FollowDatabase();
    // The variables are filled by position, the upper table ends before the lower ones. An
    // exchanged pair would compile and bend the lines in TableOrPoly.
    fMatValues->GetHelpVariables(hLambdaTMaxValueTabT, hLambdaTMaxValueTabLambda, hETMaxValueTabT,
                                 hETMaxValueTabE, hLambdaTMinValueTabT, hLambdaTMinValueTabLambda,
                                 hETMinValueTabT, hETMinValueTabE);
}

void tEN13480Description::ClearHelpVariables()
{
    hLambdaTMaxValueTabT = hLambdaTMaxValueTabLambda = hETMaxValueTabT = hETMaxValueTabE = NA;
    hLambdaTMinValueTabT = hLambdaTMinValueTabLambda = hETMinValueTabT = hETMinValueTabE = NA;
}

// ---- the record

void tEN13480Description::SetFound(bool value)
{
    if (!value) SetMatNo(-1);
}

void tEN13480Description::Clear()
{
    ClearMatValues();
    ClearGroupValues();
    ClearHelpVariables();
    fMatValues->Clear();
    SetMatNo(-1);
}

void tEN13480Description::Assign(const IDescriptionRecord& source)
{
    // Another kind of record, or the object itself, is ignored. The inputs e, t and h are not
    // copied, so the target computes the source's material for its own inputs.
    const auto* s = dynamic_cast<const tEN13480Description*>(&source);
    if (!s || s == this) return;
    MatDinNo = s->MatDinNo;
    MatName = s->MatName;
    MatSmax = s->MatSmax;
    Matrho20 = s->Matrho20;
    MatAt = s->MatAt;
    MatAl = s->MatAl;
    MatCf = s->MatCf;
    MatFlag = s->MatFlag;
    MatModified = s->MatModified;
    MatMinT = s->MatMinT;
    MatMaxT = s->MatMaxT;
    MatMinWarnT = s->MatMinWarnT;
    MatGroupName = s->MatGroupName;
    MatGroupInfoE = s->MatGroupInfoE;
    MatGroupInfoD = s->MatGroupInfoD;
    LambdaPoly.Assign(s->LambdaPoly);
    beta20Poly.Assign(s->beta20Poly);
    cpPoly.Assign(s->cpPoly);
    emPoly.Assign(s->emPoly);
    // The copy computes from the source's material and tables, not from its own old ones.
    fMatValues->CopyFrom(*s->fMatValues);
    // Set directly and followed by HasChanged, because SetMatNo would return early for an equal
    // number and keep results from the old tables.
    fMatNo = s->fMatNo;
    FCalcSet.HasChanged(vnMatNo);
    hLambdaTMaxValueTabT = s->hLambdaTMaxValueTabT;
    hLambdaTMaxValueTabLambda = s->hLambdaTMaxValueTabLambda;
    hETMaxValueTabT = s->hETMaxValueTabT;
    hETMaxValueTabE = s->hETMaxValueTabE;
    hLambdaTMinValueTabT = s->hLambdaTMinValueTabT;
    hLambdaTMinValueTabLambda = s->hLambdaTMinValueTabLambda;
    hETMinValueTabT = s->hETMinValueTabT;
    hETMinValueTabE = s->hETMinValueTabE;
}

void tEN13480Description::SaveToTag(TMxFile& file, TLumBinaryTag* tag)
{
    if (!tag) return;
    file.AddExtendedAttr(tag, QStringLiteral("e"), GetE());
    file.AddExtendedAttr(tag, QStringLiteral("t"), Getft());
    file.AddExtendedAttr(tag, QStringLiteral("h"), Geth());
    for (const TResultAttr& r : cResults) {
        // The position is the vn number, so fRhot has to stand at 5 and fSrT_20 at 20. The null
        // places must not be reached by an entry of cResults. Value computes stale results on the
        // way, so the file holds current ones.
        Extended* cache[] = {nullptr, nullptr, nullptr,   nullptr,   nullptr,   &fRhot,  &fBeta20t,
                             &fCpt,   &fEt,    &fLambdat, &fCf,      &fRm,      &fRp02,  &fRp10,
                             &fSRt,   &fAl,    &fAt,      &fRp02_20, &fRp10_20, &fRm_20, &fSrT_20};
        file.AddExtendedAttr(tag, QString::fromLatin1(r.Name), Value(r.No, *cache[r.No]));
    }
    file.AddLongIntAttr(tag, QStringLiteral("SteelType"), static_cast<std::int32_t>(GetSteelType()));
    for (int i : cFlagOrder)
        file.AddBooleanAttr(tag, QString::fromLatin1(cResults[i].Flag), Approx(cResults[i].No));
    file.AddBooleanAttr(tag, QStringLiteral("MaterialFound"), GetMaterialFound());

    file.AddAnsiStrAttr(tag, QStringLiteral("MatDinNo"), MatDinNo);
    file.AddAnsiStrAttr(tag, QStringLiteral("MatName"), MatName);
    file.AddExtendedAttr(tag, QStringLiteral("MatSmax"), MatSmax);
    file.AddExtendedAttr(tag, QStringLiteral("Matrho20"), Matrho20);
    file.AddExtendedAttr(tag, QStringLiteral("MatAt"), MatAt);
    file.AddExtendedAttr(tag, QStringLiteral("MatAl"), MatAl);
    file.AddExtendedAttr(tag, QStringLiteral("MatCf"), MatCf);
    file.AddCharAttr(tag, QStringLiteral("MatFlag"), MatFlag);
    file.AddDateTimeAttr(tag, QStringLiteral("MatModified"), MatModified);
    file.AddExtendedAttr(tag, QStringLiteral("MatMinT"), MatMinT);
    file.AddExtendedAttr(tag, QStringLiteral("MatMaxT"), MatMaxT);
    file.AddExtendedAttr(tag, QStringLiteral("MatMinWarnT"), MatMinWarnT);
    file.AddAnsiStrAttr(tag, QStringLiteral("MatGroupName"), MatGroupName);
    file.AddAnsiStrAttr(tag, QStringLiteral("MatGroupInfoE"), MatGroupInfoE);
    file.AddAnsiStrAttr(tag, QStringLiteral("MatGroupInfoD"), MatGroupInfoD);

    LambdaPoly.SaveToTag(file, file.AddTag(tag, QStringLiteral("LambdaPoly"), nullptr, false, false));
    beta20Poly.SaveToTag(file, file.AddTag(tag, QStringLiteral("beta20Poly"), nullptr, false, false));
    cpPoly.SaveToTag(file, file.AddTag(tag, QStringLiteral("cpPoly"), nullptr, false, false));
    emPoly.SaveToTag(file, file.AddTag(tag, QStringLiteral("emPoly"), nullptr, false, false));
    fMatValues->SaveToTag(file, file.FindFirstTag(tag, QStringLiteral("MatValues"), nullptr, true, true));
}

void tEN13480Description::LoadFromTag(TMxFile& file, TLumBinaryTag* tag)
{
    // A missing attribute keeps the present value, which is passed as the default. The saved
    // results, their flags and e, t and h are not read back; results are computed again from the
    // loaded material.
    if (!tag) return;
    MatDinNo = file.AttributeAsString(tag, QStringLiteral("MatDinNo"), MatDinNo);
    MatName = file.AttributeAsString(tag, QStringLiteral("MatName"), MatName);
    MatSmax = file.AttributeAsFloat(tag, QStringLiteral("MatSmax"), MatSmax);
    Matrho20 = file.AttributeAsFloat(tag, QStringLiteral("Matrho20"), Matrho20);
    MatAt = file.AttributeAsFloat(tag, QStringLiteral("MatAt"), MatAt);
    MatAl = file.AttributeAsFloat(tag, QStringLiteral("MatAl"), MatAl);
    MatCf = file.AttributeAsFloat(tag, QStringLiteral("MatCf"), MatCf);
    MatFlag = file.AttributeAsChar(tag, QStringLiteral("MatFlag"), MatFlag);
    MatModified = file.AttributeAsDateTime(tag, QStringLiteral("MatModified"), MatModified);
    MatMinT = file.AttributeAsFloat(tag, QStringLiteral("MatMinT"), MatMinT);
    MatMaxT = file.AttributeAsFloat(tag, QStringLiteral("MatMaxT"), MatMaxT);
    MatMinWarnT = file.AttributeAsFloat(tag, QStringLiteral("MatMinWarnT"), MatMinWarnT);
    MatGroupName = file.AttributeAsString(tag, QStringLiteral("MatGroupName"), MatGroupName);
    MatGroupInfoE = file.AttributeAsString(tag, QStringLiteral("MatGroupInfoE"), MatGroupInfoE);
    MatGroupInfoD = file.AttributeAsString(tag, QStringLiteral("MatGroupInfoD"), MatGroupInfoD);

    const auto child = [&](const char* name) {
        return file.FindFirstTag(tag, QString::fromLatin1(name), nullptr, false, true);
    };
    LambdaPoly.LoadFromTag(file, child("LambdaPoly"));
    beta20Poly.LoadFromTag(file, child("beta20Poly"));
    cpPoly.LoadFromTag(file, child("cpPoly"));
    emPoly.LoadFromTag(file, child("emPoly"));
    fMatValues->LoadFromTag(file, child("MatValues"));
    // The number travels with the value tables, so they have to be loaded first.
    SetMatNo(fMatValues->MatNo());
    // Values cached before the load belong to other tables, and the λ and E ends come from the loaded ones.
    FCalcSet.HasChanged(vnMatNo);
    GetHelpVariables();
}

void InstallEN13480Description()
{
    // Each call makes a new description, which looks up the database module at that moment;
    // installing this needs no loaded database.
    DescriptionFactories().EN13480Description = [] { return std::make_unique<tEN13480Description>(); };
}
