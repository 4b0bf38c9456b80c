#pragma once

#include "calc/modules/CalcDecl.h"
#include "calc/modules/ICalcModule.h"
#include "foundation/decl/MxClasses.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class QObject;
class TFlatReader;
class TFlatWriter;
class TLumBinaryTag;
class TMxFile;

// Controls that show an item, each with the hint of its item.
using TWinControlList = std::vector<std::pair<QString, QObject*>>;

// Where an item's value comes from.
enum tInputState : Byte
{
    isUser = 0,
    isDataBase = 1, // looked up
    isCalculated = 2
};

enum tDisplayState : Byte
{
    dsNormal = 0,
    dsDisabled = 1,
    dsInvisible = 2,
    dsReadOnly = 3,
    dsCutOff = 4
};

enum TEAutoHint : Byte
{
    ahNo = 0,
    ahShort = 1,
    ahLong = 2,
    ahLongShort = 3,
    ahAuto = 4
};

// Shown in place of the value for each display state; all empty.
extern const std::array<QString, 5> cDisplayStateTexts;

class TCalcParameter;
class TCustomCalcMultiSwitch;

// One value of a calculation. The base of every item kind holds all but the value: captions, input state,
// overrule and modify flags, visibility, notes and comments, the connection and data-pump links, and the
// counters of bound controls and of messages naming the item.
//
// A connection target keeps no value: every getter and setter of value and flags forwards to its source, so
// a whole chain shows and changes the one value of its root. Name, captions, notes, module, the counters,
// read-only and show-always stay per item. A data target keeps its own value and receives a copy of text and
// flags at every change of its data source.
//
// The owning module frees its items; every link and list here is a non-owning reference, cleared when either
// end is destroyed.
class TCalcItem : public TObject
{
    MX_DECLARE_CLASS()
public:
    explicit TCalcItem(ICalcModule* module = nullptr);
    ~TCalcItem() override;
    TCalcItem(const TCalcItem&) = delete;
    TCalcItem& operator=(const TCalcItem&) = delete;

    // The item as its kind, or null: exact stand-ins for dynamic_cast on the forwarding paths that every
    // access of a connection target takes.
    virtual TCalcParameter* AsCalcParameter() { return nullptr; }
    virtual TCustomCalcMultiSwitch* AsMultiSwitch() { return nullptr; }

    // Copies captions, flags, states, notes and comments of another item; anything else is ignored.
    virtual void Assign(const TObject& source);

    const QString& GetName() const { return fName; }
    virtual void SetName(const QString& name);
    virtual QString GetCaption() const;
    virtual void SetCaption(const QString& caption);
    virtual QString GetShortCaption() const;
    virtual void SetShortCaption(const QString& caption);
    virtual void AssignCaptions(const TCalcItem& item);
    // The texts as set, before translation.
    const QString& RawCaption() const { return fCaption; }
    const QString& RawShortCaption() const { return fShortCaption; }
    virtual QString GetHint(TEAutoHint mode) const;

    virtual QString GetText() const;
    virtual void SetText(const QString& text);
    virtual QString GetDisplayText() const;
    virtual tDisplayState GetDisplayState() const;

    ICalcModule* GetCalcModule() const { return fCalcModule; }
    virtual void SetCalcModule(ICalcModule* module);
    // Off its module for a restore that must send no events, and back on; nothing else of the module changes.
    ICalcModule* DetachFromModuleEvents() { return std::exchange(fCalcModule, nullptr); }
    void ReattachToModuleEvents(ICalcModule* module) { fCalcModule = module; }
    bool GetWillSoonBeDestroyed() const { return fWillSoonBeDestroyed; }

    virtual tInputState GetInputState() const;
    virtual void SetInputState(tInputState state);
    virtual bool GetOverruled() const;
    virtual void SetOverruled(bool value);
    virtual bool GetSetByProgram() const;
    virtual void SetSetByProgram(bool value);
    virtual bool GetCanBeOverruled() const;
    virtual void SetCanBeOverruled(bool value);
    virtual bool GetModified() const;
    virtual void SetModified(bool value);
    virtual bool GetCanBeModified() const;
    virtual void SetCanBeModified(bool value);
    virtual bool GetReadOnly() const;
    virtual void SetReadOnly(bool value);
    virtual bool GetEnabled() const;
    virtual void SetEnabled(bool value);
    virtual bool GetUtilized() const;
    virtual void SetUtilized(bool value);
    virtual bool GetShowAlways() const;
    virtual void SetShowAlways(bool value);
    virtual TEDetailLevel GetDetailLevel() const;
    virtual void SetDetailLevel(TEDetailLevel level);
    // Moves with every change of what the show-always states and detail levels of items are read from (the two
    // flags, notes, overrule and modify state, the source), in any document: who keeps levels of items in step
    // sees whether anything moved since.
    static std::uint64_t ShowStateGeneration();
    bool GetImportant() const;
    void SetImportant(bool value);
    bool GetUseInGraphics() const;
    void SetUseInGraphics(bool value);
    virtual bool GetCanModify() const;
    bool GetDoNotCalculate() const;

    virtual bool GetIsUsed() const;
    virtual void SetIsUsed(bool value);
    virtual bool CheckWhetherUsedOrNot() const;
    virtual int GetXTimesInUse() const { return fXTimesInUse; }
    virtual void SetXTimesInUse(int count) { fXTimesInUse = count; }
    int GetXTroubleMaker() const { return fXTroubleMaker; }
    virtual void SetXTroublemaker(int count);
    virtual bool GetTroubleMaker() const { return fXTroubleMaker > 0; }
    virtual tCalcMessageType GetTroubleType() const;
    virtual QString GetCalcMessage() const;

    // Connections and data pumps.
    virtual TCalcItem* GetSourceCalcItem() const { return fSourceCalcItem; }
    virtual void SetSourceCalcItem(TCalcItem* source);
    virtual TCalcItem* GetDataSourceCalcItem() const { return fDataSourceCalcItem; }
    virtual void SetDataSourceCalcItem(TCalcItem* source);
    virtual TCalcItem* GetRootCalcItem() const;
    virtual bool GetIsTarget() const { return fSourceCalcItem != nullptr; }
    virtual bool GetIsSource() const { return !fTargetCalcItems.empty(); }
    virtual bool GetIsDataTarget() const { return fDataSourceCalcItem != nullptr; }
    virtual bool GetIsDataSource() const { return !fDataTargetCalcItems.empty(); }
    virtual bool HasTargetCalcItem(const TCalcItem* item) const;
    const TCalcItemList& TargetCalcItems() const { return fTargetCalcItems; }
    const TCalcItemList& DataTargetCalcItems() const { return fDataTargetCalcItems; }
    virtual void AddTarget(TCalcItem* item);
    virtual void RemoveTarget(TCalcItem* item);
    virtual void AddDataTarget(TCalcItem* item);
    virtual void RemoveDataTarget(TCalcItem* item);
    virtual void PumpData(const QString& text, bool utilized, bool isUsed, bool modified, bool overruled);
    virtual void StoreField();
    virtual void RestoreField();
    virtual void CallEventIfNecessary();

    // Notes belong to each item; comments forward to the root.
    const QStringList& NotesList() const { return fStringListNotes; }
    const QStringList& CommentsList() const { return fStringListComments; }
    virtual bool GetHasNotes() const { return !fStringListNotes.isEmpty(); }
    virtual bool GetHasComments() const;
    virtual void ClearNotes();
    virtual void AssignNotes(const QStringList& notes);
    virtual void SetStringListNotes(const QStringList& notes) { AssignNotes(notes); }
    virtual void ClearComments();
    virtual void AssignComments(const QStringList& comments);
    virtual void AssignComments(const QString& text);
    virtual void SetStringListComments(const QStringList& comments) { AssignComments(comments); }

    // A control's write of text and input state, under the overrule and modify rights.
    virtual void SetValuesParallel(const QString& text, tInputState state);
    virtual void Storno();
    virtual void IsNotLongerCalculated();
    virtual void IsLookedUpAgain();
    virtual void DoAfterSetParameter();
    virtual void DoAfterTranslate();
    virtual void RefreshControls();

    // The items of the connection tree that a control shows, from the root, depth first.
    void GetDirectAccessableCalcItems(TCalcItemList& list) const;
    // The inputs to blame for the messages of this item.
    void GetTroubleMakers(TCalcItemList& list);
    // The controls bound to this item through any calc source of its module; the second form only those that
    // can be made visible and focused.
    void GetAnyConnectedWinControls(TWinControlList& list) const;
    void GetFocusableConnectedWinControls(TWinControlList& list) const;
    // The controls of the inputs to blame for this item's messages.
    void GetWinControlsOfTroubleMakers(TWinControlList& list);

    virtual void SaveToTag(TMxFile& file, TLumBinaryTag* tag);
    virtual void LoadFromTag(TMxFile& file, TLumBinaryTag* tag);
    // The item's part of a document snapshot: what LoadFromTag reads, as flat fields in the order it sets them,
    // read back into an item of the same kind. A kind that overrides the file form overrides these too; one that
    // carries a description record keeps its file form in the snapshot (SaveSnapshotByTag).
    virtual void SaveSnapshotData(TFlatWriter& out);
    virtual void LoadSnapshotData(TFlatReader& in);

    // The cell through which TCalcItemRef sees whether the item still lives.
    const std::shared_ptr<TCalcItem*>& LifeCell() const { return fLifeCell; }

protected:
    void SaveSnapshotByTag(TFlatWriter& out);
    void LoadSnapshotByTag(TFlatReader& in);
    void SaveSnapshotNotes(TFlatWriter& out) const;
    // Notes, overrule and modified flags and the text: the record of the kinds that hold a text.
    void SaveSnapshotText(TFlatWriter& out);
    void LoadSnapshotText(TFlatReader& in, bool flagsAgain);
    void LoadSnapshotNotes(TFlatReader& in);

    virtual void DoAfterSetNotes();
    virtual void DoAfterSetComments();
    // The data pump, then the event to the module, inside a bracket of the module.
    void NotifyChange(tCalcEvent event);
    [[noreturn]] void RaiseCircle(const TCalcItem* other) const;
    static void ShowStateChanged();

    QString fName;
    QString fCaption;
    QString fShortCaption;
    QString fText;
    QString fTextStore;
    bool fEnabledStore = true;
    ICalcModule* fCalcModule = nullptr;
    bool fWillSoonBeDestroyed = false;
    tInputState fInputState = isUser;
    bool fOverruled = false;
    bool fSetByProgram = false;
    bool fCanBeOverruled = false;
    bool fModified = false;
    bool fCanBeModified = true;
    bool fReadOnly = false;
    bool fEnabled = true;
    bool fUtilized = true;
    bool fShowAlways = false;
    bool fImportant = false;
    int fXTimesInUse = 0;
    int fXTroubleMaker = 0;
    TEDetailLevel fDetailLevel = dlLow;
    bool fUseInGraphics = true;
    TCalcItem* fSourceCalcItem = nullptr;
    TCalcItemList fTargetCalcItems;
    TCalcItem* fDataSourceCalcItem = nullptr;
    TCalcItemList fDataTargetCalcItems;
    QStringList fStringListNotes;
    QStringList fStringListComments;

private:
    struct TPumpState;
    std::shared_ptr<TCalcItem*> fLifeCell;
    // The copy on its way while this item pumps, null otherwise.
    TPumpState* fPump = nullptr;
};

// A text item.
class tCalcString : public TCalcItem
{
    MX_DECLARE_CLASS()
public:
    using TCalcItem::TCalcItem;
    void Assign(const TObject& source) override;
    void Storno() override;
    void SaveToTag(TMxFile& file, TLumBinaryTag* tag) override;
    void LoadFromTag(TMxFile& file, TLumBinaryTag* tag) override;
    void SaveSnapshotData(TFlatWriter& out) override;
    void LoadSnapshotData(TFlatReader& in) override;
};

// A text item whose change makes its module calculate.
class TCalcRelevantString : public tCalcString
{
    MX_DECLARE_CLASS()
public:
    using tCalcString::tCalcString;
    void SetText(const QString& text) override;
    void LoadFromTag(TMxFile& file, TLumBinaryTag* tag) override;
    void LoadSnapshotData(TFlatReader& in) override;
    virtual void DoAfterSetValueParameter();
};

// A reference to an item that reads null once the item is destroyed; for holders that may outlive it.
class TCalcItemRef
{
public:
    TCalcItemRef() = default;
    TCalcItemRef(TCalcItem* item) : fCell(item ? item->LifeCell() : nullptr) {}
    TCalcItem* Get() const { return fCell ? *fCell : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }

private:
    std::shared_ptr<TCalcItem*> fCell;
};

// The lines of a string list as one text, each line followed by CR LF; and back (CR LF, CR or LF end a line).
QString StringsText(const QStringList& lines);
QStringList TextToStrings(const QString& text);
