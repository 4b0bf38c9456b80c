#pragma once

#include "calc/items/CalcItem.h"
#include "foundation/decl/CheckBoxState.h"

#include <QString>
#include <QStringList>

class ICalcConnector;

// What a component hears about another one.
enum TOperation : Byte
{
    opInsert = 0,
    opRemove = 1
};


// Position of the text in the list without regard to case, or -1.
int IndexOfNoCase(const QStringList& list, const QString& text);
// Qt's case-insensitive equality and order, with ASCII folded here: names and value lists are compared at
// every connection, switch change and lookup, and Qt folds each unit through its tables. A text with any
// other character goes the full way.
bool SameNoCase(const QString& a, const QString& b);
bool SameNoCase(QStringView a, QStringView b);
int CompareNoCase(const QString& a, const QString& b);

// "ja", "nein", or empty for undetermined; and back ("ja"/"nein" in any case, anything else undetermined).
QString SwitchStatusToStr(TCheckBoxState status);
TCheckBoxState StrToSwitchStatus(const QString& text);

// A choice that steers its module's wiring: the connectors it switches and the items of its module it enables
// and disables, both by name.
class tCustomCalcSwitch : public TCalcItem
{
    MX_DECLARE_CLASS()
public:
    explicit tCustomCalcSwitch(ICalcModule* module = nullptr);
    ~tCustomCalcSwitch() override;

    void Assign(const TObject& source) override;

    const QStringList& ConnectorNameList() const { return fConnectorNameList; }
    const QStringList& ParameterNameList() const { return fParameterNameList; }
    virtual void RemoveAllConnectors();
    virtual void RemoveAllParameters();
    // A connector that goes tells its switches to forget its name.
    virtual void Notification(TObject* component, TOperation operation);
    virtual void RemoveConnector(const QString& name);
    virtual void RemoveParameter(const QString& name);

protected:
    QStringList fConnectorNameList;
    QStringList fParameterNameList;
};

// Yes, no or undetermined. Yes enables the listed connectors and parameters, no disables both,
// undetermined switches the connectors on and disables the parameters.
class TCalcSwitch : public tCustomCalcSwitch
{
    MX_DECLARE_CLASS()
public:
    explicit TCalcSwitch(ICalcModule* module = nullptr);

    void Assign(const TObject& source) override;
    void SetText(const QString& text) override;
    QString GetDisplayText() const override;
    void StoreField() override;
    void RestoreField() override;
    void CallEventIfNecessary() override;
    void Storno() override;
    void SaveToTag(TMxFile& file, TLumBinaryTag* tag) override;
    void LoadFromTag(TMxFile& file, TLumBinaryTag* tag) override;
    void SaveSnapshotData(TFlatWriter& out) override;
    void LoadSnapshotData(TFlatReader& in) override;

    virtual void DoAfterSetValueParameter();
    virtual TCheckBoxState GetSwitchStatus() const;
    virtual void SetSwitchStatus(TCheckBoxState status);
    virtual void SetChecked(bool value);
    virtual bool GetChecked() const;
    virtual void SetLocalSwitchStatus(TCheckBoxState status);
    virtual void AddConnector(const ICalcConnector* connector);
    virtual void AddParameter(const TCalcItem* item);

protected:
    TCheckBoxState fSwitchStatus = cbGrayed;
    TCheckBoxState fSwitchStatusStore = cbGrayed;
};
