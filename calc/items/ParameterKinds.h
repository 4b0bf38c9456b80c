#pragma once

#include "calc/items/CalcParameter.h"
#include "calc/items/ZetaDescription.h"

#include <memory>

// Every value that can feed a calculation: a change of the value it sees through a new or cut connection
// makes its module calculate.
class TCustomInParameter : public TCalcParameter
{
    MX_DECLARE_CLASS()
public:
    using TCalcParameter::TCalcParameter;
    void CallEventIfNecessary() override;
};

// Typed or looked up, never a result.
class TInputParameter : public TCustomInParameter
{
    MX_DECLARE_CLASS()
public:
    using TCustomInParameter::TCustomInParameter;
    // Raises ECompCalcLink: an engine that assigns to its own input is at fault.
    void AssignValue(Extended value) override;
};

// An input or a result, depending on which other inputs are given.
class TInOutParameter : public TCustomInParameter
{
    MX_DECLARE_CLASS()
public:
    TInOutParameter(ICalcModule* module, TQuantity quantity);
    TInOutParameter(ICalcModule* module, TQuantity quantity, Extended upperBound, Extended lowerBound);
};

// A calculated value that the user may overwrite.
class TOverruleParameter : public TCustomInParameter
{
    MX_DECLARE_CLASS()
public:
    TOverruleParameter(ICalcModule* module, TQuantity quantity);
    TOverruleParameter(ICalcModule* module, TQuantity quantity, Extended upperBound, Extended lowerBound);
    // Empties a calculated or looked-up value and makes it a plain user value.
    virtual void StornoDataValue();
};

// A looked-up value that the user may modify.
class TModifyParameter : public TCustomInParameter
{
    MX_DECLARE_CLASS()
public:
    TModifyParameter(ICalcModule* module, TQuantity quantity);
    TModifyParameter(ICalcModule* module, TQuantity quantity, Extended upperBound, Extended lowerBound);

    // The looked-up value, written as isDataBase.
    void AssignValue(Extended value) override;
    void AssignIfEmpty(const TCalcParameter& source) override;
    virtual void StornoDataValue();
    virtual void IsNotLongerLookedUp();
    virtual void ModifyValue(Extended value);
    virtual void AssignCalculatedValue(Extended value);
    using TCalcParameter::IsNotLongerCalculated;
    void IsNotLongerCalculated(bool lookedUp);
    // An unavailable value ends the lookup (and, with clear, empties the value).
    void AssignIfValid(Extended value, bool clear);

protected:
    // A working module that supplies the value through the connection keeps its state.
    bool StateIsOwnedElsewhere() const;
};

// A resistance coefficient: the sum of a list of fittings held by its description.
class tZetaModifyParameter : public TModifyParameter
{
    MX_DECLARE_CLASS()
public:
    tZetaModifyParameter(ICalcModule* module, TQuantity quantity);
    ~tZetaModifyParameter() override;

    IZetaDescription* ZetaDescription() const { return fZetaDescription.get(); }
    bool GetHasZetaList() const;

    tInputState GetInputState() const override;
    // Cancelling a modification restores the sum of the list.
    void SetModified(bool value) override;
    void DoAfterTranslate() override;
    void Storno() override;
    void SaveToTag(TMxFile& file, TLumBinaryTag* tag) override;
    void LoadFromTag(TMxFile& file, TLumBinaryTag* tag) override;
    void SaveSnapshotData(TFlatWriter& out) override { SaveSnapshotByTag(out); }
    void LoadSnapshotData(TFlatReader& in) override { LoadSnapshotByTag(in); }

private:
    std::unique_ptr<IZetaDescription> fZetaDescription;
};

// The resistance coefficient of a flow probe.
class tPitotZetaModifyParameter : public TModifyParameter
{
    MX_DECLARE_CLASS()
public:
    tPitotZetaModifyParameter(ICalcModule* module, TQuantity quantity);
    ~tPitotZetaModifyParameter() override;

    IZetaDescription* ZetaDescription() const { return fZetaDescription.get(); }

    void Storno() override;
    void SaveToTag(TMxFile& file, TLumBinaryTag* tag) override;
    void LoadFromTag(TMxFile& file, TLumBinaryTag* tag) override;
    void SaveSnapshotData(TFlatWriter& out) override { SaveSnapshotByTag(out); }
    void LoadSnapshotData(TFlatReader& in) override { LoadSnapshotByTag(in); }

private:
    std::unique_ptr<IZetaDescription> fZetaDescription;
};

// An input whose quantity the user chooses.
class tVarQuantityParameter : public TCustomInParameter
{
    MX_DECLARE_CLASS()
public:
    explicit tVarQuantityParameter(ICalcModule* module);

    void SetCalcQuantity(TQuantity quantity);
    // Opens the quantity selection of the user interface; without one nothing happens.
    virtual void SelectQuantity();

    void Assign(const TObject& source) override;
    void SaveToTag(TMxFile& file, TLumBinaryTag* tag) override;
    void LoadFromTag(TMxFile& file, TLumBinaryTag* tag) override;
    void SaveSnapshotData(TFlatWriter& out) override;
    void LoadSnapshotData(TFlatReader& in) override;
};

// Every result.
class TCustomOutParameter : public TCalcParameter
{
    MX_DECLARE_CLASS()
public:
    using TCalcParameter::TCalcParameter;
    // A result is never editable.
    bool GetCanModify() const override { return false; }
};

class TOutputParameter : public TCustomOutParameter
{
    MX_DECLARE_CLASS()
public:
    TOutputParameter(ICalcModule* module, TQuantity quantity);
    TOutputParameter(ICalcModule* module, TQuantity quantity, Extended upperBound, Extended lowerBound);
};

// The quantity selection dialog of the user interface, installed by it; called with the parameter.
using TSelectQuantityHandler = void (*)(tVarQuantityParameter& parameter);
void SetSelectQuantityHandler(TSelectQuantityHandler handler);
