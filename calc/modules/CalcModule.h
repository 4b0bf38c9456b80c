#pragma once

#include "calc/items/CalcItem.h"
#include "calc/modules/CalcComponent.h"
#include "calc/modules/CalcDecl.h"
#include "calc/modules/ICalcModule.h"
#include "foundation/process/BasicClasses.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class ICalcConnector;
class ISuperCalcModule;
class TCalcModuleSnapshot;
class TCalcSource;
class TCompoundCalcModule;

// Whether the object's class or one of its ancestors bears the name (letter case ignored); for item kinds
// that live in libraries above this one.
bool InheritsFromName(const TObject& object, const QString& className);

// The common base of modules and of the document: the items, found by name without regard to case, the
// update bracket counter, copying and cloning.
//
// A working module creates its items in its constructor with NewItem, declares each under its member's name
// (DeclareItem) in declaration order and ends with BuildParameterList.
class TAncestorCalcModule : public TCalcComponent, public ICalcModule
{
    MX_DECLARE_CLASS()
public:
    explicit TAncestorCalcModule(TObject* owner = nullptr);
    ~TAncestorCalcModule() override;

    QString GetName() const override { return Name(); }
    bool IsMainCalcModule() const override { return false; }
    bool GetWillSoonBeDestroyed() const override { return fWillSoonBeDestroyed; }

    // Items in name order, and in the order they were declared.
    const TCalcItemList& CalcItems() const { return NameList(); }
    const TCalcItemList& CalcItemsInDeclarationOrder() const { return fCalcItemUnsortedList; }
    // The switches among them, in the same order.
    const TCalcItemList& SwitchesInDeclarationOrder() const;
    int GetParameterCount() const { return static_cast<int>(NameList().size()); }
    int CalcItemIndexByName(const QString& name) const;
    bool HasCalcItem(const QString& name) const override { return CalcItemIndexByName(name) >= 0; }
    // Changes whenever an item comes or goes and is never the same in two modules: what a look-up kept from
    // before checks.
    std::uint64_t ItemListVersion() const { return fItemListVersion; }
    TCalcItem* CalcItemByName(const QString& name) const override;
    void AddCalcItem(TCalcItem* item) override;
    void RemoveCalcItem(TCalcItem* item) override;
    // Names of the items of a class (descendants included) in name order; numeric parameters only of the
    // given quantities. The filter decides for a numeric parameter; null takes them all.
    using TParameterFilter = std::function<bool(const TCalcItem&)>;
    void GetParameterNames(QStringList& list, const TClassInfo& cls, bool clear,
                           const TParameterFilter& quantityFilter = {}) const;
    void GetParameters(std::vector<std::pair<QString, TCalcItem*>>& list, const TClassInfo& cls, bool clear,
                       const TParameterFilter& quantityFilter = {}) const;

    bool GetReadOnly() const override { return fReadOnly; }
    virtual void SetReadOnly(bool value) { fReadOnly = value; }
    bool GetEnabled() const override { return true; }
    virtual void SetEnabled(bool) {}
    virtual void SetActive(bool value) = 0;
    bool GetIsCloning() const { return fIsCloning; }
    bool GetIsLoading() const override;
    bool GetTranslating() const override;
    int GetTranslatingCount() const { return fTranslating; }

    void BeginUpdate() override { ++fUpdateCounter; }
    void EndUpdate(bool refresh) override;
    virtual void Refresh() { fUpdateCounter = 0; }
    int GetUpdateCounter() const override { return fUpdateCounter; }
    virtual void BeginSetValues() {}
    virtual void EndSetValues() {}

    void Calculate() override {}
    virtual void Loaded() override;
    virtual void DoBeforeTranslate() {}
    virtual void DoAfterTranslate();
    void DoAfterNewConnection() override {}

    // Item-wise copy of another module, skipping excluded items, equal display texts and items calculated
    // on both sides; the activation is kept.
    void Assign(const TAncestorCalcModule& source, const TCalcItemList& exclude = {});
    void CopyCalcItemsFrom(const TAncestorCalcModule& source, const QStringList& names);
    // A module of the same class; ownership passes to the owner when one is given.
    virtual TAncestorCalcModule* CreateClone(TCalcComponent* owner, std::unique_ptr<TAncestorCalcModule>& made);
    // Fills the destination (made when null, owned by the owner) with this module's state and registers it
    // with the container. Without an owner, a module made here is handed back through `made`.
    virtual void Clone(TCalcComponent* owner, TAncestorCalcModule*& destination, TCalcMessageContainer* container,
                       std::unique_ptr<TAncestorCalcModule>* made = nullptr);
    virtual void AfterClone() {}
    // Each item of this module counts as often in use as the source's item of its name.
    void TakeUseCountsFrom(const TAncestorCalcModule& source);
    virtual void Storno();
    // The module goes with its document: from now on it passes no events on and calculates no more.
    void MarkGoing() { fWillSoonBeDestroyed = true; }
    virtual void StartEdit();
    virtual void EndEdit();

    // The module's published state and its items, for clones and snapshots.
    virtual void SaveSnapshot(TCalcModuleSnapshot& snapshot) const;
    virtual void LoadSnapshot(TCalcModuleSnapshot& snapshot);

    TEventList& OnFree() { return fOnFree; }
    TNotifyEvent BeforeCalculate;
    TNotifyEvent AfterCalculate;

protected:
    // Makes an item owned by this module.
    template <class T, class... A> T* NewItem(A&&... args)
    {
        auto item = std::make_unique<T>(this, std::forward<A>(args)...);
        T* raw = item.get();
        fOwnedItems.push_back(std::move(item));
        return raw;
    }
    // Declares a member item; a member without write access makes the item read-only. A null item is reported
    // when the list is built.
    void DeclareItem(const QString& name, TCalcItem* item, bool writable = true);
    // A declaration made by a base class under another spelling of the name; false when there is none.
    bool RenameDeclaredItem(const QString& name, const QString& newName);
    // Withdraws a declaration made by a base class; false when there is none.
    bool UndeclareItem(const QString& name);
    // Turns the declared items into the module's items; called at the end of each constructor.
    void BuildParameterList();
    // Frees the items this module owns, the last declared first.
    void FreeOwnedItems();
    // Empties the item lists without an event; the items stay as they are.
    void RemoveAllCalcItems();
    // Tells the OnFree handlers once that the module goes.
    void FireOnFree();

    bool fReadOnly = false;
    int fUpdateCounter = 0;
    bool fIsCloning = false;
    bool fWillSoonBeDestroyed = false;
    TCalcMessageContainer* fCalcMessageContainer = nullptr;
    bool fActive = false;
    int fTranslating = 0;

private:
    struct TItemDecl
    {
        QString Name;
        TCalcItem* Item = nullptr;
        bool Writable;
    };
    std::vector<TItemDecl> fDeclared;
    int SearchCalcItemIndex(const QString& name) const;

    const TCalcItemList& NameList() const
    {
        if (fNamesStale) SortNameList();
        return fCalcItemNameList;
    }
    void SortNameList() const;
    // Read through NameList only: while stale it may still name items that are gone.
    mutable TCalcItemList fCalcItemNameList;
    mutable bool fNamesStale = false;
    TCalcItemList fCalcItemUnsortedList;
    std::uint64_t fItemListVersion = NewItemListVersion();
    static std::uint64_t NewItemListVersion();
    // Names found before, exactly as asked, with their place in fCalcItemNameList; the connectors ask for the
    // same names at every rewiring. Forgotten whenever the list changes.
    mutable QHash<QString, int> fFoundNames;
    // Every connector that goes tells each switch; found once until the list changes.
    mutable TCalcItemList fSwitches;
    mutable bool fSwitchesKnown = false;
    std::vector<std::unique_ptr<TCalcItem>> fOwnedItems;
    TEventList fOnFree;
    bool fOnFreeFired = false;
};

// The base of every working module: calc sources, the detail level, the dispatch of calc events, activation,
// the climb of update brackets to the document, messages and checks.
class TCalcModule : public TAncestorCalcModule
{
    MX_DECLARE_CLASS()
public:
    explicit TCalcModule(TObject* owner = nullptr);
    ~TCalcModule() override;

    bool GetActive() const override { return fActive && !fWillSoonBeDestroyed; }
    void SetActive(bool value) override;
    // A narrow bracket of the document: the active module stops calculating but keeps its results and
    // messages, and any event on it marks it. Resume makes it active again and calculates it only when marked;
    // a module switched on or off meanwhile has left the bracket and stays as it was switched.
    void Suspend();
    void Resume();
    bool GetSuspended() const { return fSuspended; }
    void SetReadOnly(bool value) override;
    TEDetailLevel GetDetailLevel() const override { return fDetailLevel; }
    virtual void SetDetailLevel(TEDetailLevel level);
    ISuperCalcModule* GetOwnerSuperCalcModule() const override;

    void CalcEvent(tCalcEvent event, TCalcItem* item) override;
    void UpdateState(TCalcItem* item) override { CalcEvent(ceUpdateState, item); }
    void BeginUpdate() override;
    void EndUpdate(bool refresh) override;
    void Refresh() override;

    void AddCalcItem(TCalcItem* item) override;
    void RemoveCalcItem(TCalcItem* item) override;

    const std::vector<TCalcSource*>& CalcSourceList() const { return fCalcSourceList; }
    void AddCalcSource(TCalcSource* source) override;
    void RemoveCalcSource(TCalcSource* source) override;
    bool HasCalcSource(const TCalcSource* source) const;
    ICalcConnector* ConnectorByName(const QString& name) const override;

    void DoBeforeCalculate() override;
    void DoAfterCalculate() override;
    virtual void DoBeforeSave(QString& fileName, bool& goOn);
    virtual void DoAfterSave(const QString& fileName);
    virtual void DoBeforeOpen(QString& fileName, bool& goOn);
    virtual void DoAfterOpen(const QString& fileName);
    virtual void DoBeforeClose();
    virtual void Edit() {}

    // Detail levels of a short view from "<Class>.MxDetails" in the program folder (or the given folder).
    bool LoadDetailsFromFile(const QString& folder = QString());

    // Messages and checks.
    TCalcMessageContainer* GetCalcMessages() const override { return fCalcMessageContainer; }
    void SetCalcMessages(TCalcMessageContainer* container) override;
    void AssignCalcMessageContainer(TCalcMessageContainer* container) override
    {
        fCalcMessageContainer = container;
    }
    void CreateMessage(int number, const TCalcItemList& items, const TFormatArgs& args) override;
    void CreateMessage(int number, const TCalcItemList& items) { CreateMessage(number, items, {}); }
    void CreateMessage(const TClassInfo& cls, int number, const QString& text, const TCalcItemList& items);
    void RemoveMessages();
    void RemoveMessagesOf(const TCalcItemList& items, bool onlyEmpty, int number) override;
    void RemoveMessagesOfAssignedParameters(const TCalcItemList& items);
    int GetMessageCount() const override;
    int GetErrorCount() const;
    int GetFatalWarningCount() const;
    int GetWarningCount() const;
    int GetHintCount() const;
    int GetCorrectCount() const;
    void GetTroubleMakers(TCalcItemList& list) const override;
    void CheckParameters(const TCalcItemList& items);
    void CalculationFails(const TCalcItemList& items, bool skipUserInputs);
    void CheckWarningBounds(const TCalcItemList& items, Extended lower, Extended upper);
    void EnableParameters(const TCalcItemList& items);
    void DisableParameters(const TCalcItemList& items);
    static void MakeUtilized(const TCalcItemList& items);
    static void MakeNotUtilized(const TCalcItemList& items);
    static void ShowIfMinus(const TCalcItemList& items);
    static void HideIfMinus(const TCalcItemList& items);
    static void HideInGraphics(const TCalcItemList& items);

    void SaveSnapshot(TCalcModuleSnapshot& snapshot) const override;
    void LoadSnapshot(TCalcModuleSnapshot& snapshot) override;

protected:
    // All items but the never-shown ones are available; the sections choose the short or the detailed view.
    TEDetailLevel fDetailLevel = dlHigh;

private:
    int TypedCount(const TClassInfo& cls) const;
    std::vector<TCalcSource*> fCalcSourceList;
    bool fSuspended = false;
    bool fChangedWhileSuspended = false;
};

// Opens the module's update bracket for a scope, climbing to the document.
using TModuleUpdateGuard = TCalcUpdateGuard;
