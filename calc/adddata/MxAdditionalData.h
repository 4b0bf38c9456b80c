#pragma once

#include "calc/adddata/MxAddDataControls.h"
#include "foundation/decl/MxClasses.h"
#include "foundation/decl/misctype.h"
#include "foundation/process/BasicClasses.h"
#include "foundation/stream/LumBinaryAttribute.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class TLumBinaryTag;
class TMxFile;
class TMxAdditionalDatas;

// One user-defined field of a calculation document: a definition (name, captions, note) and, for most kinds,
// a value. Every change of the value or the definition is reported to the owning collection, which passes it
// on to the document and the panels that show the field.
//
// Fields are made through NewAddData, which gives each kind its default value; the collection is the owner.
class TMxAdditionalData : public TObject
{
    MX_DECLARE_CLASS()
public:
    // The owner is the collection, or none for a free-standing copy.
    explicit TMxAdditionalData(TObject* owner = nullptr);
    ~TMxAdditionalData() override;
    TMxAdditionalData(const TMxAdditionalData&) = delete;
    TMxAdditionalData& operator=(const TMxAdditionalData&) = delete;

    TMxAdditionalDatas* Collection() const { return fCollection; }

    const QString& Name() const { return fName; }
    // The collection makes the name unique; an empty name keeps the old one.
    void SetName(const QString& name);
    const QString& Caption() const { return fCaption; }
    void SetCaption(const QString& caption);
    const QString& ShortCaption() const { return fShortCaption; }
    void SetShortCaption(const QString& caption);
    QString Note() const { return GetNote(); }
    void SetNote(const QString& note) { SetNoteText(note); }

    bool CanRefreshControlVal() const { return fCanRefreshControlVal; }
    void SetCanRefreshControlVal(bool value);
    bool CanRefreshControlDef() const { return fCanRefreshControlDef; }
    void SetCanRefreshControlDef(bool value);

    // Fired with the field as sender around each value change.
    TEventList& OnBeforeDataChange() { return fOnBeforeDataChange; }
    TEventList& OnAfterDataChange() { return fOnAfterDataChange; }

    // Copies the definition and, from a field of the same kind, the value; one data and one definition
    // change are reported at the end. Anything that is no field raises EMxException.
    void Assign(const TObject& source);

    virtual QString GetNote() const { return fNote; }
    virtual void SetNoteText(const QString& note);
    virtual void BeforeDataChange();
    virtual void AfterDataChange();
    virtual void DataChange();
    virtual void EditingChange();
    virtual void DoAssign(const TMxAdditionalData& source);
    // Translated.
    virtual QString GetTypeName() const;
    virtual bool WantLabel() const { return true; }
    virtual QString GetDataStr() const;
    virtual void SetDataStr(const QString& text);
    // Back to the kind's default value.
    virtual void Storno();
    // Same kind, and name and captions equal exactly.
    virtual bool IsIdenticalDef(const TMxAdditionalData& other) const;
    virtual void LoadFromTag(TMxFile& file, TLumBinaryTag* tag);
    virtual void SaveToTag(TMxFile& file, TLumBinaryTag* tag);

    QString DataStr() const { return GetDataStr(); }
    QString TypeName() const { return GetTypeName(); }

    // ---- the controls that show the field (their widget work is the kind's registered adapter) ----
    TMxAddDataControlList& Controls() const { return *fControlList; }
    // A control of the kind's class on parent, owned by the field, prepared by InitControl; null when the
    // user interface registered no adapter for the kind.
    QObject* CreateControl(QObject* parent, int left, int top, int width, int height);
    // The label belongs to the control's entry; a label destroyed elsewhere leaves it.
    void AddLabel(QObject* control, QObject* label);
    void RefreshControl() { WriteToControls(); }
    // The value into every control, deferred while the write is locked.
    void WriteToControls();
    void LockWriteToControl() { ++fWriteToControlLock; }
    void UnlockWriteToControl();
    // What InitControl binds to the control's "user has left it" notification.
    void ControlDataChange(QObject* sender) { ReadFromControl(sender); }
    IAddDataControlAdapter* ControlAdapter() const { return AddDataControlAdapter(ClassInfo()); }
    // Each acts only on a control of the kind's control class.
    virtual void InternalWriteToControl(QObject* control);
    virtual void InitControl(QObject* control);
    // Stores the control's value, then writes the stored (normalised) value back into every control.
    virtual void ReadFromControl(QObject* control);
    // The kind's settings in the new-field dialog's settings panel.
    void WriteToPanel(QObject* panel) const;
    void ReadFromPanel(QObject* panel);
    // A kind may change the size a panel proposes for its control.
    virtual void GetControlDimensions(int /*parentWidth*/, TAddDataDimensions& /*dimensions*/) const {}

protected:
    // Before-change, store, DataChange, after-change: the order every value setter keeps.
    template <class F> void ChangeData(F&& store)
    {
        BeforeDataChange();
        store();
        DataChange();
        AfterDataChange();
    }

private:
    TMxAdditionalDatas* fCollection = nullptr;
    QString fName;
    QString fCaption;
    QString fShortCaption;
    QString fNote;
    bool fCanRefreshControlVal = true;
    bool fCanRefreshControlDef = true;
    std::unique_ptr<TMxAddDataControlList> fControlList;
    int fWriteToControlLock = 0;
    bool fWantWriteToControl = false;
    TEventList fOnBeforeDataChange;
    TEventList fOnAfterDataChange;
};

class TMxAddDataInt : public TMxAdditionalData
{
    MX_DECLARE_CLASS()
public:
    using TMxAdditionalData::TMxAdditionalData;
    std::int32_t Data() const { return fData; }
    void SetData(std::int32_t value);
    void DoAssign(const TMxAdditionalData& source) override;
    QString GetTypeName() const override;
    QString GetDataStr() const override;
    // Text that is empty or no integer keeps the value.
    void SetDataStr(const QString& text) override;
    void Storno() override { SetData(0); }
    void LoadFromTag(TMxFile& file, TLumBinaryTag* tag) override;
    void SaveToTag(TMxFile& file, TLumBinaryTag* tag) override;

private:
    std::int32_t fData = 0;
};

class TMxAddDataFloat : public TMxAdditionalData
{
    MX_DECLARE_CLASS()
public:
    using TMxAdditionalData::TMxAdditionalData;
    Extended Data() const { return fData; }
    void SetData(Extended value);
    void DoAssign(const TMxAdditionalData& source) override;
    QString GetTypeName() const override;
    // General format, 15 significant digits, the locale's decimal separator.
    QString GetDataStr() const override;
    // Raises EMxException on text that is no number; the value stays.
    void SetDataStr(const QString& text) override;
    void Storno() override { SetData(0); }
    void LoadFromTag(TMxFile& file, TLumBinaryTag* tag) override;
    void SaveToTag(TMxFile& file, TLumBinaryTag* tag) override;

private:
    Extended fData = 0;
};

class TMxAddDataDate : public TMxAdditionalData
{
    MX_DECLARE_CLASS()
public:
    // Starts at today, midnight.
    explicit TMxAddDataDate(TObject* owner = nullptr);
    TDateTime Data() const { return fData; }
    void SetData(TDateTime value);
    void DoAssign(const TMxAdditionalData& source) override;
    QString GetTypeName() const override;
    // The locale's short date format.
    QString GetDataStr() const override;
    // Raises EMxException on text that is no date in the short date format; the value stays.
    void SetDataStr(const QString& text) override;
    void Storno() override;
    void LoadFromTag(TMxFile& file, TLumBinaryTag* tag) override;
    void SaveToTag(TMxFile& file, TLumBinaryTag* tag) override;

private:
    TDateTime fData = 0;
};

class TMxAddDataBool : public TMxAdditionalData
{
    MX_DECLARE_CLASS()
public:
    using TMxAdditionalData::TMxAdditionalData;
    bool Data() const { return fData; }
    void SetData(bool value);
    void DoAssign(const TMxAdditionalData& source) override;
    QString GetTypeName() const override;
    bool WantLabel() const override { return false; }
    // "Ja" or "Nein".
    QString GetDataStr() const override;
    // False for a first letter F or N (any case) and for an empty text; true otherwise.
    void SetDataStr(const QString& text) override;
    void Storno() override { SetData(false); }
    void LoadFromTag(TMxFile& file, TLumBinaryTag* tag) override;
    void SaveToTag(TMxFile& file, TLumBinaryTag* tag) override;

private:
    bool fData = false;
};

class TMxAddDataStr : public TMxAdditionalData
{
    MX_DECLARE_CLASS()
public:
    using TMxAdditionalData::TMxAdditionalData;
    const QString& Data() const { return fData; }
    void SetData(const QString& value);
    void DoAssign(const TMxAdditionalData& source) override;
    QString GetTypeName() const override;
    QString GetDataStr() const override { return fData; }
    void SetDataStr(const QString& text) override { SetData(text); }
    void Storno() override { SetData(QString()); }
    void LoadFromTag(TMxFile& file, TLumBinaryTag* tag) override;
    void SaveToTag(TMxFile& file, TLumBinaryTag* tag) override;

private:
    QString fData;
};

class TMxAddDataMemo : public TMxAdditionalData
{
    MX_DECLARE_CLASS()
public:
    using TMxAdditionalData::TMxAdditionalData;
    const QStringList& Data() const { return fData; }
    // Changes only when the text of the lines differs.
    void SetData(const QStringList& lines);
    void DoAssign(const TMxAdditionalData& source) override;
    QString GetTypeName() const override;
    // The lines, each followed by CR LF.
    QString GetDataStr() const override;
    void SetDataStr(const QString& text) override;
    void Storno() override { SetData(QStringList()); }
    void LoadFromTag(TMxFile& file, TLumBinaryTag* tag) override;
    void SaveToTag(TMxFile& file, TLumBinaryTag* tag) override;

private:
    QStringList fData;
};

// A separator line between fields: no value.
class TMxAddDataLine : public TMxAdditionalData
{
    MX_DECLARE_CLASS()
public:
    using TMxAdditionalData::TMxAdditionalData;
    QString GetTypeName() const override;
    bool WantLabel() const override { return false; }
    QString GetDataStr() const override { return QString(); }
    void SetDataStr(const QString&) override {}
    void Storno() override {}
    // As wide as its parent, 10 high, 8 below the top it is given.
    void GetControlDimensions(int parentWidth, TAddDataDimensions& dimensions) const override;
};

// A heading between fields, showing its caption: no value.
class TMxAddDataHeader : public TMxAdditionalData
{
    MX_DECLARE_CLASS()
public:
    using TMxAdditionalData::TMxAdditionalData;
    QString GetTypeName() const override;
    bool WantLabel() const override { return false; }
    QString GetDataStr() const override { return QString(); }
    void SetDataStr(const QString&) override {}
    void Storno() override {}
};

// A kind as the dialogs list it, before any field exists.
struct TAddDataKind
{
    const TClassInfo* Class = nullptr;
    const char* TypeName = nullptr; // untranslated
    bool WantLabel = true;
};

// Appends a kind to the registry and makes its class name resolvable.
void RegisterAddDataType(const TAddDataKind& kind);
// The registered kinds, in registration order; the standard kinds are registered on first use.
const std::vector<TAddDataKind>& AddDataTypes();
// (translated type name, kind) per registered kind, in order.
std::vector<std::pair<QString, const TClassInfo*>> GetAddDataTypes();
// The registered kind of that class name (any case), or null.
const TClassInfo* FindAddDataType(const QString& className);

// A new field of the kind with its default value, owned by the collection when one is given (the caller
// then hands it to the collection; without one the caller owns it). Raises EMxException for a class that is
// no registered kind.
std::unique_ptr<TMxAdditionalData> NewAddData(const TClassInfo& kind, TObject* owner);

// Text form of a date in the locale's short date format, and back (false when the text is no date).
QString AddDataDateText(TDateTime value);
bool AddDataTextToDate(const QString& text, TDateTime& value);
