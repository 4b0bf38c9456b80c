#pragma once

#include "calc/adddata/MxAdditionalData.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class ICalcModule;

// What the collection asks of the calculation document that owns it; the document implements it.
class IMxAddDataOwner
{
public:
    virtual ~IMxAddDataOwner() = default;
    // The document's update bracket; a definition change runs inside it.
    virtual void BeginUpdate() = 0;
    virtual void EndUpdate(bool refresh) = 0;
    // Receives ceParametersChange inside its update bracket after each completed value change, so that the
    // document is marked changed and the change enters the undo history; null for none.
    virtual ICalcModule* GetAddDataMainModule() const = 0;
    // Order number of the document's calculation kind, and the class name of the document (the program
    // options keep a default scheme per class).
    virtual int GetCalcKindIndex() const = 0;
    virtual QString GetDocumentClassName() const = 0;
};

enum TEFindMode : Byte
{
    fmName,
    fmCaption,
    fmShortCaption,
    fmIdentical
};

enum TEADMergeOption : Byte
{
    admoDubs,        // a field comes in even when an identical definition exists
    admoDubsAsk,     // no effect
    admoDubNames,    // a field comes in even when its name exists (under a unique name)
    admoDubNamesAsk, // no effect
    admoLeaveCaptions
};
using TEADMergeOptions = std::uint8_t;
constexpr TEADMergeOptions MergeOptions(std::initializer_list<TEADMergeOption> options)
{
    TEADMergeOptions set = 0;
    for (TEADMergeOption o : options)
        set = static_cast<TEADMergeOptions>(set | (1u << o));
    return set;
}

// The ordered additional-data fields of one document (or a free-standing working copy), with names unique
// without regard to case. Changes of the field list or of a definition run in a definition bracket and reach
// the listeners once when the outermost bracket closes; value changes reach the document.
class TMxAdditionalDatas : public TObject
{
    MX_DECLARE_CLASS()
public:
    explicit TMxAdditionalDatas(IMxAddDataOwner* owner = nullptr);
    ~TMxAdditionalDatas() override;
    TMxAdditionalDatas(const TMxAdditionalDatas&) = delete;
    TMxAdditionalDatas& operator=(const TMxAdditionalDatas&) = delete;

    IMxAddDataOwner* Owner() const { return fOwner; }
    int Count() const { return static_cast<int>(fList.size()); }
    TMxAdditionalData* Items(int index) const { return fList.at(static_cast<std::size_t>(index)).get(); }
    int CountNotEmpty() const;

    TMxAdditionalData* Add(const TClassInfo& kind);
    // The new field reads its kind's settings from the settings panel of the new-field dialog, if one is given.
    TMxAdditionalData* AddNewItem(const TClassInfo& kind, const QString& name, const QString& caption,
                                  const QString& shortCaption, QObject* settingsPanel = nullptr);
    // The last field whose controls hold the control; -1 for none.
    int IndexOfControl(const QObject* control) const;
    // The first field whose controls hold the control, or one of its controls that label; null for none.
    TMxAdditionalData* AddDataOfControl(const QObject* control) const;
    TMxAdditionalData* Insert(const TClassInfo& kind, int index);
    // Raises EMxException for an index out of range.
    void Delete(int index);
    void Clear();
    bool Move(int from, int to);
    bool ChangeType(int index, const TClassInfo& kind);
    void Assign(const TMxAdditionalDatas& source);
    // Every field back to its kind's default value, in one value bracket.
    void Storno();

    int FindName(const QString& name);
    int Find(const TMxAdditionalData& field);
    int FindNext();

    // Fields with new names come in; existing fields of the same kind take the captions. Values of existing
    // fields are never touched. False without a source.
    bool Merge(const TMxAdditionalDatas* source, TEADMergeOptions options);

    // A scheme file. A file that cannot be read, or is no complete scheme, is refused with a message and
    // changes nothing.
    bool LoadFromFile(const QString& fileName, bool resetValues);
    // Asks before overwriting an existing file; written through a temporary file, so a failed save leaves
    // the old file as it was. Failures are shown and give false.
    bool SaveToFile(const QString& fileName);
    bool MergeFile(const QString& fileName, TEADMergeOptions options, bool resetValues);
    bool LoadScheme(const QString& name, bool isPrivate);
    bool MergeScheme(const QString& name, bool isPrivate, TEADMergeOptions options, bool resetValues);
    // The default scheme of the owning document's calculation kind, with the values stored in it.
    void ResetToDefaultScheme();

    // The name a field may take: the new name, or with the smallest free suffix 0, 1, ... while a field
    // (the one being renamed included) has it in any letter case; an empty new name keeps the old one.
    QString ValidateName(const QString& oldName, const QString& newName) const;

    // Listeners (the panels that show the fields), keyed by their control.
    void AddControlMsg(const QObject* control, TNotifyEvent editingChange, TNotifyEvent dataChange);
    void DelControlMsg(const QObject* control);
    void DataChange();
    void EditingChange();

    void BeforeDataChange(TMxAdditionalData* field);
    void AfterDataChange(TMxAdditionalData* field);
    void BeforeDefChange();
    void AfterDefChange();

    // Fired with the changed field around the outermost value change, and with the collection around the
    // outermost definition change.
    TEventList& OnBeforeDataChange() { return fOnBeforeDataChange; }
    TEventList& OnAfterDataChange() { return fOnAfterDataChange; }
    TEventList& OnBeforeDefChange() { return fOnBeforeDefChange; }
    TEventList& OnAfterDefChange() { return fOnAfterDefChange; }

    // Below the document's "AdditionalDatas" tag: a child "Items" with one tag per field.
    virtual void LoadFromTag(TMxFile& file, TLumBinaryTag* tag);
    virtual void SaveToTag(TMxFile& file, TLumBinaryTag* tag);

private:
    // Opens a definition bracket for a scope; closes it also when an exception leaves.
    class TDefBracket;
    TMxAdditionalData* Append(std::unique_ptr<TMxAdditionalData> field);
    // A new field of the source's kind with its definition, note and value.
    TMxAdditionalData* AddCopy(const TMxAdditionalData& source);
    bool Matches(const TMxAdditionalData& field) const;
    // Reads a scheme file into a free-standing collection; raises on anything but a complete scheme.
    static void ReadScheme(const QString& fileName, TMxAdditionalDatas& into);
    // LoadFromFile, with a refusal said only the first time in a run of the program when sayOnce is set.
    bool LoadSchemeFile(const QString& fileName, bool resetValues, bool sayOnce);

    struct TControlMsg
    {
        const QObject* Control;
        TNotifyEvent EditingChange;
        TNotifyEvent DataChange;
    };

    IMxAddDataOwner* fOwner;
    std::vector<std::unique_ptr<TMxAdditionalData>> fList;
    TEFindMode fFindMode = fmName;
    int fFindIndex = -1;
    std::unique_ptr<TMxAdditionalData> fFindItem;
    std::vector<TControlMsg> fControlMsgList;
    bool fWantEditingChange = false;
    int fDataChangeCounter = 0;
    int fDefChangeCounter = 0;
    bool fLoading = false;
    TEventList fOnBeforeDataChange;
    TEventList fOnAfterDataChange;
    TEventList fOnBeforeDefChange;
    TEventList fOnAfterDefChange;
};

// Scheme files: "<name>.adt" in the private or public scheme folder; a name with "/" is a file name. Empty
// when the file does not exist.
QString SchemeFileName(const QString& name, bool isPrivate);
bool AddDataSchemeExists(const QString& name, bool isPrivate);
// The schemes found in the folders of `where`; with style 0 as "<name>:public" and "<name>:private".
QStringList GetAddDataSchemeList(int nameStyle, int where);

// Marks a scheme file: the calculation tag of the file carries it as the attribute "Scheme".
inline constexpr const char* cAddDataSchemeMark = "TMxAdditionalDatas";
