#pragma once

// A curve of a database entry as a description record carries it into a calculation: the coefficients,
// range and function type of one curve row, evaluated by the stored-curve rule and inverted.

#include "foundation/decl/misctype.h"

#include <QString>
#include <array>
#include <cstdint>

class TClientDataSet;
class TFlatReader;
class TFlatWriter;
class TLumBinaryTag;
class TMxFile;

// Function types 0 .. 5 of a curve row.
using teFunctionType = std::uint8_t;
using tPolynom = std::array<Extended, 10>;

class tCustomFunctionDescription
{
public:
    explicit tCustomFunctionDescription(int Id = 0) : fPropertyId(Id) {}
    virtual ~tCustomFunctionDescription() = default;
    tCustomFunctionDescription(const tCustomFunctionDescription&) = delete;
    tCustomFunctionDescription& operator=(const tCustomFunctionDescription&) = delete;

    // Copies the curve of any curve class; a null source changes nothing.
    virtual void Assign(const tCustomFunctionDescription* Source);
    virtual QString ClassName() const { return QStringLiteral("tCustomFunctionDescription"); }
    // Fills the curve from its database; each database's curve class has its own.
    virtual void Load(int Id);
    // The stored-curve rule: NA for an invalid curve (OutOfRange then untouched); never raises.
    virtual Extended CurveValue(Extended X, bool& OutOfRange) const;
    // The value rounded to 3 significant digits, limited to 0 .. 1 with LimitTo01.
    virtual Extended CurveValue75(Extended X, bool LimitTo01) const;
    // The argument at which the curve reaches Y. OutOfRange is only ever set, never cleared. Never raises.
    virtual Extended InvCurveValue(Extended Y, bool& OutOfRange) const;

    bool Valid() const { return fValid; }
    void SetValid(bool Value) { fValid = Value; }
    int PropertyId() const { return fPropertyId; }
    void SetPropertyId(int Value) { fPropertyId = Value; }
    Extended K(int Index) const { return fk.at(static_cast<std::size_t>(Index)); }
    void SetK(int Index, Extended Value) { fk.at(static_cast<std::size_t>(Index)) = Value; }
    const tPolynom& Coefficients() const { return fk; }
    bool Ylog() const { return fYlog; }
    void SetYlog(bool Value) { fYlog = Value; }
    Extended Tmax() const { return fTmax; }
    void SetTmax(Extended Value) { fTmax = Value; }
    Extended Tmin() const { return fTmin; }
    void SetTmin(Extended Value) { fTmin = Value; }
    teFunctionType FunctionType() const { return fFunctionType; }
    void SetFunctionType(int Value) { fFunctionType = static_cast<teFunctionType>(Value); }

    // The number of steps the last polynomial inversion took (for measurements).
    int LastInversionSteps() const { return fSteps; }

protected:
    // Copies the current row of a curve table: null coefficients as 0, null range ends as NA. A table
    // without one of the fields raises the table's error.
    void LoadRow(const TClientDataSet& Curves);

    int fPropertyId = 0;
    tPolynom fk{};
    bool fYlog = false;
    Extended fTmax = 0;
    Extended fTmin = 0;
    teFunctionType fFunctionType = 0;
    bool fValid = false;

private:
    Extended InvPolynom(Extended Y, bool& OutOfRange) const;
    mutable int fSteps = 0;
};

// The ten values as extended attributes "Coefficient0" .. "Coefficient9" of Tag.
void SavePolynomToTag(TMxFile& File, TLumBinaryTag* Tag, const tPolynom& Poly);
// A missing attribute reads as 0.
void LoadPolynomFromTag(TMxFile& File, TLumBinaryTag* Tag, tPolynom& Poly);

// A curve as the attributes "Valid", "PropertyId", "K0" .. "K9", "YLog", "tmax", "tmin" and "FunctionType"
// of Item, the form in which the documents keep the curves of their valves and safety valves.
void SaveFunctionToTag(TMxFile& File, TLumBinaryTag* Item, const tCustomFunctionDescription& Function);
// A missing attribute reads as an invalid curve's value, the range ends as NA.
void LoadFunctionFromTag(TMxFile& File, TLumBinaryTag* Item, tCustomFunctionDescription& Function);
// The same values in a snapshot's flat record.
void SavePolynomSnapshot(TFlatWriter& Out, const tPolynom& Poly);
void LoadPolynomSnapshot(TFlatReader& In, tPolynom& Poly);
void SaveFunctionSnapshot(TFlatWriter& Out, const tCustomFunctionDescription& Function);
void LoadFunctionSnapshot(TFlatReader& In, tCustomFunctionDescription& Function);
