#pragma once

#include "calc/items/CalcSwitch.h"

#include <QString>
#include <QStringList>
#include <bitset>
#include <functional>

// The chooser of the calculation controls in which the user picks the new name of a renamed value. Answers the
// index of the chosen entry, or -1 when the user cancels.
class IChooseMSItems
{
public:
    virtual ~IChooseMSItems() = default;
    virtual int Choose(const QString& header, const QStringList& items) = 0;
};

// The installed chooser, or null (then nothing is chosen). Not owned here.
IChooseMSItems* ChooseMSItems();
void SetChooseMSItems(IChooseMSItems* chooser);

// One value of a list. Its connector, parameter and radio entries are "name|value number": choosing a value
// switches the connectors of the other values off before those of the chosen one go on, and enables only the
// parameters listed under it. A connection target shows and changes its root's values and choice.
class TCustomCalcMultiSwitch : public tCustomCalcSwitch
{
    MX_DECLARE_CLASS()
public:
    explicit TCustomCalcMultiSwitch(ICalcModule* module = nullptr);
    ~TCustomCalcMultiSwitch() override;
    TCustomCalcMultiSwitch* AsMultiSwitch() override { return this; }

    void Assign(const TObject& source) override;
    void SetText(const QString& text) override;
    void SetEnabled(bool value) override;
    TEDetailLevel GetDetailLevel() const override;
    void StoreField() override;
    void RestoreField() override;
    void CallEventIfNecessary() override;
    void SaveToTag(TMxFile& file, TLumBinaryTag* tag) override;
    void LoadFromTag(TMxFile& file, TLumBinaryTag* tag) override;
    void SaveSnapshotData(TFlatWriter& out) override;
    void LoadSnapshotData(TFlatReader& in) override;

    virtual void SetSorted(bool value);
    virtual bool GetSorted() const;
    virtual QString GetSelectedValue() const;
    virtual int GetSwitchStatus() const;
    virtual void SetSwitchStatus(int valueNo);
    void SetOptimizedIndex(int valueNo);
    // The published status of a multi switch: always -1, writes ignored (the choice travels as its text).
    virtual int GetDummy() const { return -1; }
    virtual void SetDummy(int) {}
    virtual const QStringList& GetValueList() const;
    virtual void SetValueList(const QStringList& list);
    virtual const QStringList& GetTranslatedValueList() const;
    virtual void SetLocalSwitchStatus(int valueNo);
    virtual void DoAfterSetValueParameter();
    virtual QString GetValueOfIndex(int valueNo) const;
    int GetValueCount() const { return static_cast<int>(GetValueList().size()); }
    int IndexOfText(const QString& text) const;
    virtual int GetFirstIndex() const;
    virtual int GetLastIndex() const;
    virtual int GetNext(int valueNo, int step) const;

    // Renumbers the name lists after the value list was replaced by an edited one.
    virtual void ExamineItemNos(const QStringList& oldValues, const QStringList& newValues);
    virtual void HandleWinControls();

    const QStringList& RadioItemNameList() const { return fRadioItemNameList; }
    virtual void RemoveAllRadioItems();
    virtual void RemoveRadioItem(const QString& entry);
    virtual bool HasRadioItem(const QString& text) const;
    virtual int StateOfRadioItem(const QString& name) const;
    virtual void ClearValues();
    virtual void RemoveAllValues();
    virtual void AddValue(const QString& text);
    virtual void RemoveValue(const QString& text);
    virtual void AssignValues(const QStringList& values);
    virtual void AssignValues(const TCustomCalcMultiSwitch& source);

    static QString GetConnectorName(const QString& entry);
    static QString GetParameterName(const QString& entry) { return GetConnectorName(entry); }
    static int GetValueNoFromConnector(const QString& entry);
    static int GetValueNoFromParameter(const QString& entry) { return GetValueNoFromConnector(entry); }
    static QString ConnectorEntry(const QString& name, int valueNo);
    static QString ParameterEntry(const QString& name, int valueNo) { return ConnectorEntry(name, valueNo); }
    virtual void AddConnector(const ICalcConnector* connector, int valueNo);
    virtual void AddParameter(const TCalcItem* item, int valueNo);
    virtual void AddRadioItem(const TCalcItem* item, int valueNo);

protected:
    // The source as a multi switch, or null.
    TCustomCalcMultiSwitch* SourceSwitch() const;
    // Whether a change is announced to the module before the copies take it, not after.
    virtual bool AnnouncesBeforeCopies() const { return false; }

    int fSwitchStatus = -1;
    int fSwitchStatusStore = -1;
    QStringList fRadioItemNameList;
    QStringList fValueList;
    bool fSorted = false;
};

// Resets to its first value.
class TXCalcMultiSwitch : public TCustomCalcMultiSwitch
{
    MX_DECLARE_CLASS()
public:
    using TCustomCalcMultiSwitch::TCustomCalcMultiSwitch;
    void Storno() override;
};

// The values that a list switch may offer; empty means all.
using TVisibleIndexes = std::bitset<256>;

// A multi switch with a translated copy of its values and a set of visible values; it stores its selected
// index and passes its choice on to list switches that it feeds.
class TCalcListSwitch : public TXCalcMultiSwitch
{
    MX_DECLARE_CLASS()
public:
    using TXCalcMultiSwitch::TXCalcMultiSwitch;

    void PumpData(const QString& text, bool utilized, bool isUsed, bool modified, bool overruled) override;
    void DoAfterTranslate() override;
    void SaveToTag(TMxFile& file, TLumBinaryTag* tag) override;
    void LoadFromTag(TMxFile& file, TLumBinaryTag* tag) override;
    void SaveSnapshotData(TFlatWriter& out) override;
    void LoadSnapshotData(TFlatReader& in) override;
    void SetSorted(bool value) override;
    const QStringList& GetTranslatedValueList() const override;
    int GetFirstIndex() const override;
    int GetLastIndex() const override;
    void ClearValues() override;
    void RemoveAllValues() override;
    void AddValue(const QString& text) override;
    void RemoveValue(const QString& text) override;
    void AssignValues(const QStringList& values) override;
    using TCustomCalcMultiSwitch::AssignValues;
    int GetNext(int valueNo, int step) const override;

    const TVisibleIndexes& GetVisibleIndexes() const;
    void SetVisibleIndexes(const TVisibleIndexes& indexes);
    bool IsVisible(int valueNo) const;
    // After the visible set changed: a hidden selection moves to the preferred value or else to a visible one.
    void CheckVisibleIndexes(int preferred);
    QStringList CreateVisibleValueList() const;
    void DoTranslate();

private:
    TCalcListSwitch* SourceList() const;

    QStringList fTranslatedValueList;
    TVisibleIndexes fVisibleIndexes;
    bool fPumping = false;
};
