#pragma once

#include "calc/items/CalcItem.h"
#include "calc/modules/CalcDecl.h"
#include "foundation/decl/MxClasses.h"
#include "foundation/process/BasicClasses.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>
#include <vector>

class ICalcModule;
class TCalcMessageContainer;

// How a panel focuses the item when the message is chosen.
enum tFocusType : Byte
{
    ftNoFocus = 0,
    ftActivateFocus = 1,
    ftNoLink = 2,
    ftDirectFocus = 3
};

// One validation message: a catalogue number, a text with placeholders for the items it speaks of, the module
// that made it and the item it is attached to. Shared: a panel may keep one after the container dropped it.
class TCalcMessage : public TObject
{
    MX_DECLARE_CLASS()
public:
    explicit TCalcMessage(TObject* owner = nullptr);
    ~TCalcMessage() override = default;

    int No() const { return fNo; }
    void SetNo(int no) { fNo = no; }
    const QString& CalcMessage() const { return fCalcMessage; }
    void SetCalcMessage(const QString& text) { fCalcMessage = text; }
    tFocusType FocusType() const { return fFocusType; }
    void SetFocusType(tFocusType t) { fFocusType = t; }
    int HelpContextId() const { return fHelpContextId; }
    void SetHelpContextId(int id) { fHelpContextId = id; }
    int ModuleNo() const { return fModuleNo; }
    void SetModuleNo(int no) { fModuleNo = no; }
    QObject* WinControl() const { return fWinControl; }
    void SetWinControl(QObject* control) { fWinControl = control; }
    // Valid while the module lives; modules unregister from the container before they go.
    ICalcModule* CalcModule() const { return fCalcModule; }
    void SetCalcModule(ICalcModule* module) { fCalcModule = module; }
    // Null for a module-wide message, and once the item is destroyed.
    TCalcItem* CalcItem() const { return fCalcItem.Get(); }
    void SetCalcItem(TCalcItem* item) { fCalcItem = item; }
    tCalcMessageType MessageType() const { return fMessageType; }
    QString TypeText() const { return GetTypeText(); }

    // The items given at creation; the placeholders' number n >= 1 refers to index n. Destroyed ones read
    // null.
    TCalcItemList CalcItems() const;
    TCalcItemList Troublemakers() const;
    bool HasTroublemaker(const TCalcItem* item) const;
    void AddCalcItems(const TCalcItemList& items);
    virtual void AddTroublemakers(const TCalcItemList& items);
    virtual QString GetTypeText() const;
    // A message of the same class and content, for a copy of the message list that outlives its changes.
    std::shared_ptr<TCalcMessage> Clone() const;

protected:
    TCalcMessage(TObject* owner, tCalcMessageType type);

private:
    int fNo = 0;
    QString fCalcMessage;
    ICalcModule* fCalcModule = nullptr;
    TCalcItemRef fCalcItem;
    std::vector<TCalcItemRef> fCalcItems;
    std::vector<TCalcItemRef> fTroublemakers;
    tCalcMessageType fMessageType = cmCalculationError;
    tFocusType fFocusType = ftNoFocus;
    int fHelpContextId = 0;
    int fModuleNo = 0;
    QPointer<QObject> fWinControl;
};

using TCalcMessagePtr = std::shared_ptr<TCalcMessage>;

#define PEL_MESSAGE_CLASS(Cls, Base)                                                                         \
    class Cls : public Base                                                                                  \
    {                                                                                                        \
        MX_DECLARE_CLASS()                                                                                   \
    public:                                                                                                  \
        explicit Cls(TObject* owner = nullptr);                                                              \
        QString GetTypeText() const override;                                                                \
                                                                                                             \
    protected:                                                                                               \
        Cls(TObject* owner, tCalcMessageType type) : Base(owner, type) {}                                    \
    };

PEL_MESSAGE_CLASS(tCalcError, TCalcMessage)
PEL_MESSAGE_CLASS(tceCalculationError, tCalcError)
PEL_MESSAGE_CLASS(tceOutOfBounds, tCalcError)
PEL_MESSAGE_CLASS(tCalcWarning, TCalcMessage)
PEL_MESSAGE_CLASS(tCalcFatalWarning, tCalcWarning)
PEL_MESSAGE_CLASS(tceMissingParameter, tCalcWarning)
PEL_MESSAGE_CLASS(tCalcHint, TCalcMessage)
PEL_MESSAGE_CLASS(tCalcCorrect, TCalcMessage)

#undef PEL_MESSAGE_CLASS

// The message class of a catalogue type number: 0 to 6 the classes of the message types in their order, any
// other TCalcMessage.
const TClassInfo& MessageClassOfTypeNo(int typeNo);

// Which control shows which item, remembered by the message panels.
class tErrorLink
{
public:
    tErrorLink(TCalcItem* item, QObject* control, tFocusType focusType)
        : fCalcItem(item), fWinControl(control), fFocusType(focusType)
    {}
    TCalcItem* CalcItem() const { return fCalcItem.Get(); }
    void SetCalcItem(TCalcItem* item) { fCalcItem = item; }
    QObject* WinControl() const { return fWinControl; }
    void SetWinControl(QObject* control) { fWinControl = control; }
    tFocusType FocusType() const { return fFocusType; }
    void SetFocusType(tFocusType t) { fFocusType = t; }

private:
    TCalcItemRef fCalcItem;
    QPointer<QObject> fWinControl;
    tFocusType fFocusType;
};

// What the container asks of a message panel.
class ICalcMessager
{
public:
    virtual ~ICalcMessager() = default;
    // The messages changed: re-read them.
    virtual void AfterCalculate(TCalcMessageContainer* container) = 0;
    // Repaint from the messages already read.
    virtual void DoAfterCalculate(TCalcMessageContainer* container) = 0;
    virtual void SetHiddenMessages(tCalcMessageTypes types) = 0;
    // Only the container calls this, when it registers or forgets the panel.
    virtual void AssignCalcMessageContainer(TCalcMessageContainer* container) = 0;
};

// The messages of one document, ordered by type, with duplicates merged. Counts for every item how many
// messages name it and tells the panels when the messages changed.
class TCalcMessageContainer : public TObject
{
    MX_DECLARE_CLASS()
public:
    explicit TCalcMessageContainer(TObject* owner = nullptr);
    ~TCalcMessageContainer() override;
    TCalcMessageContainer(const TCalcMessageContainer&) = delete;
    TCalcMessageContainer& operator=(const TCalcMessageContainer&) = delete;

    const QString& Name() const { return fName; }
    void SetName(const QString& name) { fName = name; }
    bool Active() const { return fActive; }
    void SetActive(bool value);
    tCalcMessageTypes HiddenMessages() const { return fHiddenMessageTypes; }
    virtual void SetHiddenMessages(tCalcMessageTypes types);
    TNotifyEvent OnChange;

    virtual int GetMessageCount() const { return static_cast<int>(fCalcMessageList.size()); }
    int MessageCount() const { return GetMessageCount(); }
    virtual int GetErrorCount() const;
    int ErrorCount() const { return GetErrorCount(); }
    // Null at or beyond the count.
    virtual TCalcMessagePtr GetMessageItem(int index) const;
    TCalcMessagePtr MessageItem(int index) const { return GetMessageItem(index); }
    virtual int GetTypedMessageCount(const TClassInfo& cls) const;
    virtual int GetTypedMessageCountOf(const ICalcModule* module, const TClassInfo& cls) const;
    virtual tCalcMessageType GetMessageTypeOf(const TCalcItem* item) const;
    virtual QString GetMessageOf(const TCalcItem* item) const;

    virtual void AddCalcModule(ICalcModule* module);
    virtual void RemoveCalcModule(ICalcModule* module);
    virtual void AddCalcMessager(ICalcMessager* messager);
    virtual void RemoveCalcMessager(ICalcMessager* messager);

    void CreateMessage(const TClassInfo& cls, int no, int helpContextId, int moduleNo, const QString& text,
                       ICalcModule* module, const TCalcItemList& items, const TFormatArgs& args);
    virtual TCalcMessagePtr MessageExists(const TCalcMessage& message) const;
    // Merges into an existing message of the same module, item and number (and clears the pointer), or
    // inserts it ordered by type.
    virtual void AddCalcMessage(TCalcMessagePtr& message);
    virtual void RemoveCalcMessage(const TCalcMessagePtr& message);
    virtual void RemoveAllMessages();
    // With an item: the messages of every item of its connection chain, of that number (-1: any).
    // Without: every message of the module.
    virtual void RemoveMessagesOf(const ICalcModule* module, const TCalcItem* item, int number);
    virtual void RemoveMessagesOfItemsOf(const ICalcModule* module);
    // Each text with its placeholders resolved; a message left empty goes.
    void EvaluateMessages();
    // The list as it stands, each message copied; and a list put back whole in its order, every item's
    // trouble count following it.
    std::vector<TCalcMessagePtr> CopyMessages() const;
    void ReplaceMessages(const std::vector<TCalcMessagePtr>& messages);
    const std::vector<ICalcModule*>& CalcModules() const { return fCalcModuleList; }

    virtual void PutInPillory(TCalcItem* item);
    virtual void GetOutOfPillory(TCalcItem* item);

    virtual void BeginUpdate() { ++fUpdateCounter; }
    virtual void EndUpdate(bool refresh);
    virtual void Refresh();
    virtual void Invalidate();
    virtual void Sort();
    virtual void DoAfterCalculate();

    // An item is being destroyed: its messages go without touching it.
    void CalcItemFreed(const TCalcItem* item);

private:
    void RemoveWhere(const std::function<bool(const TCalcMessage&)>& match);

    QString fName;
    bool fActive = false;
    bool fDestroying = false;
    std::vector<TCalcMessagePtr> fCalcMessageList;
    std::vector<ICalcModule*> fCalcModuleList;
    std::vector<ICalcMessager*> fCalcMessagerList;
    int fUpdateCounter = 0;
    tCalcMessageTypes fHiddenMessageTypes;
};

// The text with the placeholders "§", "$", "&" and "~" followed by an item number resolved against the items
// (0: the message's own item): short caption, value, caption, hint.
QString FormatMessageText(const QString& text, const TCalcItem* item, const TCalcItemList& items);
// The item, or the first item of the main calc module that shows the start item's value.
TCalcItem* GetCalcItemOfMCM(TCalcItem* item, TCalcItem* start);
// The platform's format of a message text: %s, %d, %u, %x, %f, %e, %g, %n, %m with index, width and
// precision. A specifier without argument stays as it stands.
QString FormatMessageArgs(const QString& text, const TFormatArgs& args);
