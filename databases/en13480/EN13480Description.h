#pragma once

#include "calc/items/DataSwitch.h"
#include "databases/en13480/MatValues.h"
#include "foundation/numbers/CalcSet.h"

#include <QString>
#include <memory>

enum teSteelType : int
{
    stNonAustenitic,
    stAustenitic,
    stDuplex,
    stChromeNickel,
    stCastSteel,
    stNoQualityControl
};
// "Nichtaustenitisch", "Austenitisch", ... (untranslated).
QString SteelTypeCaption(teSteelType type);

// One material of the EN 13480 database inside a calculation: the material's and its group's data, the
// inputs wall thickness e, temperature t and time h, and the material properties at these inputs, each
// computed once between changes, each with a flag that tells the value was extrapolated or substituted.
// The value tables and polynomials are saved with the document, so that it recalculates with the data it
// was made with.
class tEN13480Description : public IEN13480Description
{
public:
    // On the tables of the program's material database when there is one.
    tEN13480Description();
    ~tEN13480Description() override;
    tEN13480Description(const tEN13480Description&) = delete;
    tEN13480Description& operator=(const tEN13480Description&) = delete;

    // The value numbers of the validity set.
    enum : int
    {
        vnMatNo = 1,
        vnE,
        vnT,
        vnH,
        vnRhot,
        vnBeta20t,
        vnCpt,
        vnEt,
        vnLambdat,
        vnCf,
        vnRm,
        vnRp02,
        vnRp10,
        vnSRt,
        vnAl,
        vnAt,
        vnRp02_20,
        vnRp10_20,
        vnRm_20,
        vnSRt_20,
        vnSteelType
    };

    // The record interface: found is GetMaterialFound.
    void Assign(const IDescriptionRecord& source) override;
    void SaveToTag(TMxFile& file, TLumBinaryTag* tag) override;
    void LoadFromTag(TMxFile& file, TLumBinaryTag* tag) override;
    bool GetFound() const override { return GetMaterialFound(); }
    // Clearing the flag forgets the material; setting it changes nothing.
    void SetFound(bool value) override;
    void Clear() override;
    QString GetMatDinNo() const override { return MatDinNo; }
    void SetMatDinNo(const QString& number) override { MatDinNo = number; }

    int MatNo() const { return fMatNo; }
    void SetMatNo(int n);
    void SetE(Extended x);
    void SetT(Extended x);
    void SetH(Extended x);
    Extended GetE() const;
    Extended Getft() const;
    Extended Geth() const;
    bool GetMaterialFound() const { return fMatNo > -1; }

    Extended GetRhot() { return Value(vnRhot, fRhot); }
    Extended GetBeta20t() { return Value(vnBeta20t, fBeta20t); }
    Extended GetCpt() { return Value(vnCpt, fCpt); }
    Extended GetEt() { return Value(vnEt, fEt); }
    Extended GetLambdat() { return Value(vnLambdat, fLambdat); }
    Extended GetCf() { return Value(vnCf, fCf); }
    Extended GetRm() { return Value(vnRm, fRm); }
    Extended GetRp02() { return Value(vnRp02, fRp02); }
    Extended GetRp10() { return Value(vnRp10, fRp10); }
    Extended GetSRt() { return Value(vnSRt, fSRt); }
    Extended GetAl() { return Value(vnAl, fAl); }
    Extended GetAt() { return Value(vnAt, fAt); }
    Extended GetRp02_20() { return Value(vnRp02_20, fRp02_20); }
    Extended GetRp10_20() { return Value(vnRp10_20, fRp10_20); }
    Extended GetRm_20() { return Value(vnRm_20, fRm_20); }
    Extended GetSRt_20() { return Value(vnSRt_20, fSrT_20); }
    teSteelType GetSteelType();

    bool GetRhotApprox() const { return Approx(vnRhot); }
    bool GetBeta20tApprox() const { return Approx(vnBeta20t); }
    bool GetCptApprox() const { return Approx(vnCpt); }
    bool GetEtApprox() const { return Approx(vnEt); }
    bool GetLambdatApprox() const { return Approx(vnLambdat); }
    bool GetCfApprox() const { return Approx(vnCf); }
    bool GetRmApprox() const { return Approx(vnRm); }
    bool GetRp02Approx() const { return Approx(vnRp02); }
    bool GetRp10Approx() const { return Approx(vnRp10); }
    bool GetSRtApprox() const { return Approx(vnSRt); }
    bool GetAlApprox() const { return Approx(vnAl); }
    bool GetAtApprox() const { return Approx(vnAt); }
    bool GetRp02_20Approx() const { return Approx(vnRp02_20); }
    bool GetRp10_20Approx() const { return Approx(vnRp10_20); }
    bool GetRm_20Approx() const { return Approx(vnRm_20); }
    bool GetSRt_20Approx() const { return Approx(vnSRt_20); }
    // Whether a value number is computed and not invalidated since.
    bool GetValid(int valueNo) const { return FCalcSet.GetValid(valueNo); }

    // t lies outside the group's range minWarnT to maxT.
    bool GetApproximated(Extended t) const;

    bool LocateMaterial(QString& DinNo, QString& Name, QString& OldName, bool clear, bool reload);
    void ClearMatValues();
    void ClearGroupValues();
    void GetHelpVariables();
    void ClearHelpVariables();

    tMatValues& MatValues() { return *fMatValues; }
    const tMatValues& MatValues() const { return *fMatValues; }

    Extended CalculateRhot(Extended t, bool& a);
    Extended CalculateBeta20t(Extended t, bool& a);
    Extended CalculateCpt(Extended t, bool& a);
    Extended CalculateEt(Extended t, bool& a);
    Extended CalculateLambdat(Extended t, bool& a);
    Extended CalculateCf(bool& a);
    Extended CalculateRm(Extended t, Extended e, bool& a);
    Extended CalculateRp02(Extended t, Extended e, bool& a);
    Extended CalculateRp10(Extended t, bool& a);
    Extended CalculateSRt(Extended h, Extended t, bool& a);
    Extended CalculateAl(Extended e, bool& a);
    Extended CalculateAt(Extended e, bool& a);
    teSteelType CalculateSteelType() const;

    // The material's and group's data as the database gave them.
    tMatPoly LambdaPoly, beta20Poly, cpPoly, emPoly;
    QChar MatFlag = u' ';
    Extended Matrho20 = 0, MatAl = 0, MatMaxT = 0, MatAt = 0, MatMinWarnT = 0, MatMinT = 0, MatSmax = 0,
             MatCf = 0;
    QString MatDinNo, MatName, MatGroupInfoE, MatGroupInfoD, MatGroupName;
    double MatModified = 0; // date and time, days since 30 December 1899

    // First and last points of the λ and E tables.
    Extended hLambdaTMaxValueTabT = 0, hLambdaTMaxValueTabLambda = 0, hETMaxValueTabT = 0,
             hETMaxValueTabE = 0, hLambdaTMinValueTabT = 0, hLambdaTMinValueTabLambda = 0,
             hETMinValueTabT = 0, hETMinValueTabE = 0;

private:
    // The value tables read from the program's database as it is now: a database replaced or freed while
    // the description lives is never read through an old pointer.
    void FollowDatabase();
    bool Approx(int n) const { return FApproximatedSet.test(static_cast<std::size_t>(n)); }
    Extended Value(int n, Extended& cache);
    Extended Compute(int n, bool& a);
    // λ and E share one scheme.
    Extended TableOrPoly(Extended t, bool& a, Extended yT, bool aT, const tMatPoly& poly, Extended firstT,
                         Extended firstY, Extended lastT, Extended lastY);

    std::unique_ptr<tMatValues> fMatValues;
    TCalcSet FCalcSet;
    TValueSet FApproximatedSet;
    int fMatNo = -1;
    Extended fe = 0, ft = 0, fh = 0;
    Extended fRhot = 0, fBeta20t = 0, fCpt = 0, fEt = 0, fLambdat = 0, fCf = 0, fRm = 0, fRp02 = 0, fRp10 = 0,
             fSRt = 0, fAl = 0, fAt = 0, fRp02_20 = 0, fRp10_20 = 0, fRm_20 = 0, fSrT_20 = 0;
    teSteelType fSteelType = stNoQualityControl;
};

// Installs the record as the one the material switches make.
void InstallEN13480Description();
