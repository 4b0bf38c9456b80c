#pragma once

#include "calc/items/CalcItem.h"
#include "foundation/units/uCalcUnitTable.h"

#include <QString>
#include <array>
#include <vector>

enum tValueState : Byte
{
    vsNormal = 0,    // a number
    vsUndefined = 1, // empty
    vsFaulty = 2,    // the text is not a number
    vsInfinity = 3,
    vsMinusInfinity = 4
};

// The text a parameter holds for each state other than a number (untranslated).
extern const std::array<const char*, 5> cValueStateTexts;

// Significant digits of every parameter's display text.
extern Byte DisplayDigits;

class TCalcParameter;
using TCalcParameterList = std::vector<TCalcParameter*>;

// One engineering value of a calculation: stored in the basic unit of its quantity, shown in a chosen unit.
//
// Text, value and state change together in one place (WriteValue): the value is always what the text reads
// as, so a stored value keeps the 15 significant digits of its text. A write that changes nothing sends no
// event; a changed value reaches the module as ceValueFieldChange.
class TCalcParameter : public TCalcItem
{
    MX_DECLARE_CLASS()
public:
    TCalcParameter(ICalcModule* module, TQuantity quantity);
    // The upper bound comes first.
    TCalcParameter(ICalcModule* module, TQuantity quantity, Extended upperBound, Extended lowerBound);
    ~TCalcParameter() override;
    TCalcParameter* AsCalcParameter() override { return this; }

    void Assign(const TObject& source) override;
    void SetText(const QString& text) override;
    QString GetDisplayText() const override;
    void SetSourceCalcItem(TCalcItem* source) override;
    TEDetailLevel GetDetailLevel() const override;
    void StoreField() override;
    void RestoreField() override;
    void CallEventIfNecessary() override;
    void Storno() override;
    void SaveToTag(TMxFile& file, TLumBinaryTag* tag) override;
    void LoadFromTag(TMxFile& file, TLumBinaryTag* tag) override;
    void SaveSnapshotData(TFlatWriter& out) override;
    void LoadSnapshotData(TFlatReader& in) override;

    // Kv and Cv captions follow the unit: "Kv"/"Kvs" at unit 0, "Cv"/"Cv100" at unit 1.
    virtual void ModifyShortcaption();

    virtual Extended GetValue() const;
    virtual void SetValue(Extended value);
    virtual tValueState GetValueState() const;
    virtual void SetValueState(tValueState state);
    // The value for engines: NA when empty, not a number or out of bounds.
    virtual Extended GetCalcValue() const;
    virtual bool GetInBounds() const;
    virtual Extended GetLowerBound() const;
    virtual void SetLowerBound(Extended value);
    virtual Extended GetUpperBound() const;
    virtual void SetUpperBound(Extended value);
    virtual bool GetIsApproximated() const;
    virtual void SetIsApproximated(bool value);
    virtual Extended GetDisplayValue() const;
    virtual void SetDisplayValue(Extended value);
    void SetUserValue(Extended value);

    virtual int GetCalcUnitNo() const { return fCalcUnitNo; }
    virtual void SetCalcUnitNo(int unit);
    // For an item whose results come in another quantity under another method (weighted or unweighted
    // levels): takes the new quantity's bounds, and its basic unit where the unit meant the old quantity.
    void ChangeCalcQuantity(TQuantity quantity);
    int GetRootUnitNo() const;
    virtual QString GetUnitName() const;
    virtual QString GetQuantityName() const;
    TQuantity GetCalcQuantity() const { return fCalcQuantity; }
    // Between the current unit and the basic unit.
    Extended ConvertToBasic(Extended value) const;
    Extended ConvertToUnit(Extended value) const;
    // The value in the current unit to 4 significant digits, with the unit name.
    QString ConvertToUnitString(Extended value) const;

    // Both sides list each other; a unit chosen on one is taken over by the others.
    void SynchronizeUnits(TCalcParameter* parameter);
    void CutUnitSynchronization(TCalcParameter* parameter);
    virtual bool HasSynchronizedUnits() const { return !fListSynchronizedUnits.empty(); }
    virtual void DoUnitSynchronization();
    virtual const TCalcParameterList& GetListSynchronizedUnits() const { return fListSynchronizedUnits; }

    // The write of a control: value in the basic unit, the chosen unit, and whether the field was cleared.
    using TCalcItem::SetValuesParallel;
    virtual void SetValuesParallel(Extended value, tInputState state, int unit, bool empty);
    virtual void DoAfterSetValueParameter();

    // The engines' side: results go only where they are used and not replaced by the user or a data pump.
    virtual bool ShouldBeAssigned() const;
    virtual void AssignValue(Extended value);
    virtual void OverruleValue(Extended value, bool setByProgram);
    virtual void AssignApproximatedValue(Extended value, bool warn);
    virtual void AssignIfEmpty(const TCalcParameter& source);
    void ForceRecalculation();
    void CheckTypicalValues(Extended typical, bool showDeviation, bool fillEmpty);

protected:
    // The one path along which text, value and state change: announces, stores, notifies.
    void WriteValue(const QString& text, Extended value, tValueState state, bool force);
    // The root of the connection as a parameter; this one when the root is of another kind.
    TCalcParameter* Root();
    const TCalcParameter* Root() const;
    TCalcParameter* SourceParameter() const;

    int fCalcUnitNo = 0;
    Extended fValue;
    Extended fCalcValueStore;
    tValueState fValueState = vsUndefined;
    Extended fLowerBound;
    Extended fUpperBound;
    bool fIsApproximated = false;
    TCalcParameterList fListSynchronizedUnits;
    TQuantity fCalcQuantity;
};

// The display text of an item; for a parameter its display value with the digits, empty without a value.
QString OutputText(const TCalcItem* item, int digits);
// What a parameter of the quantity holding the basic value would show in that unit.
QString ModifiedDisplayText(Extended value, int unit, TQuantity quantity);
Extended ModifiedDisplayValue(Extended value, int unit, TQuantity quantity);

// Text <-> number of a parameter. The text keeps 15 significant digits with the locale's decimal separator;
// reading accepts "," and "." as the decimal separator, a text holding both is no number.
QString ParameterValueText(Extended value);
bool ParameterTextToValue(const QString& text, Extended& value);

// "Name [Module]", as framework messages name an item.
QString ItemAndModule(const TCalcItem& item);
