#pragma once

#include "foundation/decl/misctype.h"

#include <array>
#include <initializer_list>
#include <memory>

class TClientDataSet;
class TMxFile;
class TLumBinaryTag;

// The property types of the value tables.
enum : int
{
    ptRm = 11,     // tensile strength; rows by wall thickness, points by temperature
    ptRp02 = 12,   // 0.2 % proof strength; as Rm
    ptAl = 13,     // Al; row 0, points by wall thickness, stepped
    ptAt = 14,     // At; as Al
    ptSRt = 15,    // creep rupture strength; rows by temperature, points by time in hours
    ptRp10 = 16,   // 1 % proof strength; row 0, points by temperature
    ptBeta20 = 17, // mean expansion coefficient from 20 degC in 1e-6/K; row 0, by temperature
    ptLambda = 18, // thermal conductivity; row 0, by temperature
    ptEM = 19      // modulus of elasticity in 1000 units; row 0, by temperature
};
inline constexpr int cFirstMatPropType = 11;
inline constexpr int cLastMatPropType = 19;
inline constexpr int cMatPropTypeCount = cLastMatPropType - cFirstMatPropType + 1;
inline constexpr int cMatValueRows = 100;
inline constexpr int cMatValuePoints = 12;

struct tMatValuePoint
{
    Extended t;
    Extended y;
};

struct tMatValueTabEntry
{
    bool b = false; // the row is used
    Extended s;
    std::array<tMatValuePoint, cMatValuePoints> e;
};

// The value tables of one material, copied from the database type by type on first use and carried in
// the document, so that a document keeps the data it was calculated with.
class tMatValues
{
public:
    // The datasets are the database's value tables and materials; not owned, either may be null (then
    // nothing is read).
    tMatValues(TClientDataSet* valueTab, TClientDataSet* material);
    tMatValues(const tMatValues&) = delete;
    tMatValues& operator=(const tMatValues&) = delete;
    virtual ~tMatValues() = default;

    // The datasets read from now on (not owned; either may be null).
    void SetDataSets(TClientDataSet* valueTab, TClientDataSet* material)
    {
        fMatValueCDS = valueTab;
        fMaterialCDS = material;
    }

    int MatNo() const { return fMatNo; }
    Extended sMax() const { return fsMax; }
    void SetSMax(Extended v) { fsMax = v; }

    void Clear();
    void SetMatNo(int n);
    // The next SetMatNo or ReadFromDB reads the tables anew, whatever number it names.
    void ForgetMaterial() { fMatNo = -1; }
    void ReadFromDB(int n);
    void Fill(int p);
    // The material number, sMax, the tables and their flags of another copy.
    void CopyFrom(const tMatValues& source);

    // Types 11, 12 and 15: by row key s and point argument t.
    Extended GetValue(int p, bool& approximated, Extended s, Extended t);
    // The other types: row 0 by t.
    Extended GetValue(int p, bool& approximated, Extended t);
    Extended GetRm(bool& a, Extended s, Extended t) { return GetValue(ptRm, a, s, t); }
    Extended GetRp02(bool& a, Extended s, Extended t) { return GetValue(ptRp02, a, s, t); }
    Extended GetSRt(bool& a, Extended s, Extended t) { return GetValue(ptSRt, a, s, t); }
    Extended GetAl(bool& a, Extended t) { return GetValue(ptAl, a, t); }
    Extended GetAt(bool& a, Extended t) { return GetValue(ptAt, a, t); }
    Extended GetRp10(bool& a, Extended t) { return GetValue(ptRp10, a, t); }
    Extended GetBeta20(bool& a, Extended t) { return GetValue(ptBeta20, a, t); }
    Extended GetLambda(bool& a, Extended t) { return GetValue(ptLambda, a, t); }
    Extended GetEM(bool& a, Extended t) { return GetValue(ptEM, a, t); }

    // The points of row r around t; the flag is only ever set here.
    void GetTY(int p, int r, Extended t, Extended& tLow, Extended& tHigh, Extended& yLow, Extended& yHigh,
               bool& approximated) const;
    // λ last t, λ last y, E last t, E last y, λ first t, λ first y, E first t, E first y.
    void GetHelpVariables(Extended& lambdaLastT, Extended& lambdaLastY, Extended& eLastT, Extended& eLastY,
                          Extended& lambdaFirstT, Extended& lambdaFirstY, Extended& eFirstT,
                          Extended& eFirstY);

    bool ValueOk(int p) const { return fMatValueOk[Slot(p)]; }
    bool ValueRead(int p) const { return fMatValueRead[Slot(p)]; }
    const tMatValueTabEntry& Row(int p, int r) const { return (*fMatValueTab)[Slot(p)][r]; }
    // For tests and editors: a row set by hand, marking the type read and held.
    void SetRow(int p, int r, Extended s, std::initializer_list<tMatValuePoint> points);

    virtual void SaveToTag(TMxFile& file, TLumBinaryTag* tag);
    virtual void LoadFromTag(TMxFile& file, TLumBinaryTag* tag);

private:
    static std::size_t Slot(int p) { return static_cast<std::size_t>(p - cFirstMatPropType); }
    static bool Valid(int p) { return p >= cFirstMatPropType && p <= cLastMatPropType; }
    Extended RowValue(int p, int r, Extended t, bool& approximated) const;
    tMatValueTabEntry& RowRef(int p, int r) { return (*fMatValueTab)[Slot(p)][r]; }

    using TTables = std::array<std::array<tMatValueTabEntry, cMatValueRows>, cMatPropTypeCount>;

    int fMatNo = -1;
    Extended fsMax;
    std::unique_ptr<TTables> fMatValueTab;
    std::array<bool, cMatPropTypeCount> fMatValueOk{};
    std::array<bool, cMatPropTypeCount> fMatValueRead{};
    TClientDataSet* fMatValueCDS;
    TClientDataSet* fMaterialCDS;
};

// One polynomial of degree 4 of a material group, evaluated within the group's temperature range.
class tMatPoly
{
public:
    Extended c0() const { return Fc0; }
    Extended c1() const { return Fc1; }
    Extended c2() const { return Fc2; }
    Extended c3() const { return Fc3; }
    Extended c4() const { return Fc4; }
    bool ok() const { return fok; }
    void SetCoefficients(Extended c0, Extended c1, Extended c2, Extended c3, Extended c4);
    void SetOk(bool v) { fok = v; }

    // From the group polynomials' table by number; a number not there leaves the coefficients and
    // clears ok.
    void ReadFromDB(TClientDataSet* polys, int n);
    // c0 + c1 t + ... + c4 t^4 at t clamped to [tMin, tMax] (a missing bound does not clamp); clamping
    // sets the flag, nothing clears it.
    Extended GetPolyValue(bool& approximated, Extended t, Extended tMin, Extended tMax) const;
    void Assign(const tMatPoly& source);

    void SaveToTag(TMxFile& file, TLumBinaryTag* tag) const;
    void LoadFromTag(TMxFile& file, TLumBinaryTag* tag);

private:
    Extended Fc0 = 0;
    Extended Fc1 = 0;
    Extended Fc2 = 0;
    Extended Fc3 = 0;
    Extended Fc4 = 0;
    bool fok = false;
};
