#pragma once

#include "calc/items/CalcItem.h"
#include "calc/modules/CalcDecl.h"
#include "calc/sources/ItemTable.h"
#include "calc/sources/PointerMap.h"
#include "foundation/process/BasicClasses.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

class ICalcConnector;
class TAncestorCalcModule;
class TCalcModule;
class TFieldCalcLink;

using tCalcChangeEvent = std::function<void(TObject* sender, TCalcItem* field)>;
using TFileBeforeEvent = std::function<void(TObject* sender, bool& canDo, QString& fileName)>;
using TFileAfterEvent = std::function<void(TObject* sender, const QString& fileName)>;

// The listening post of one module: bound controls and connectors attach here, never to the module. While its
// bracket is open it keeps what it would pass to its links, each item once per kind of change, and delivers
// it when the bracket closes with refresh.
class TCalcSource : public TObject
{
    MX_DECLARE_CLASS()
public:
    explicit TCalcSource(TObject* owner = nullptr);
    ~TCalcSource() override;
    TCalcSource(const TCalcSource&) = delete;
    TCalcSource& operator=(const TCalcSource&) = delete;

    const QString& Name() const { return fName; }
    void SetName(const QString& name) { fName = name; }

    TCalcModule* GetCalcModule() const { return fCalcModule; }
    void SetCalcModule(TCalcModule* module);
    TAncestorCalcModule* GetLinkedCalcModule() const { return fLinkedCalcModule; }
    // A document links the source to its main module.
    void SetLinkedCalcModule(TAncestorCalcModule* module);
    // Only the module calls these, when it adds or removes the source.
    void AssignCalcModule(TCalcModule* module) { fCalcModule = module; }
    void AssignLinkedCalcModule(TAncestorCalcModule* module) { fLinkedCalcModule = module; }

    bool GetActive() const { return fActive; }
    void SetActive(bool value);

    void CalcEvent(tCalcEvent event, TCalcItem* item);
    void UpdateState(TCalcItem* item) { NotifyCalcLinks(ceUpdateState, item); }
    void NotifyCalcLinks(tCalcEvent event, TCalcItem* item);
    void BeginUpdate() { ++fXUpdateCounter; }
    void EndUpdate(bool refresh);
    int GetUpdateCounter() const { return fXUpdateCounter; }
    void Refresh();

    const std::vector<TFieldCalcLink*>& CalcLinks() const { return fCalcLinkList; }
    void AddCalcLink(TFieldCalcLink* link);
    void RemoveCalcLink(TFieldCalcLink* link);
    // Into or out of the list without refreshing the link: for a link that moves from one source to another.
    void AttachCalcLink(TFieldCalcLink* link);
    void DetachCalcLink(TFieldCalcLink* link);
    const std::vector<ICalcConnector*>& Connectors() const { return fConnectorList; }
    // How many connectors the source reaches with the item's events.
    std::size_t HeedingCount(const TCalcItem* item) const
    {
        const auto* heeding = fConnectorsOfItem.Find(item);
        return heeding ? heeding->size() : 0;
    }
    void AddSourceConnector(ICalcConnector* connector);
    void AddTargetConnector(ICalcConnector* connector);
    void RemoveConnector(ICalcConnector* connector);
    void DeactivateConnectors();
    void ActivateConnectors();
    // A listed connector tells which items it heeds, so an item's event reaches only the connectors that tie it.
    void ConnectorItemAttached(ICalcConnector* connector, const TCalcItem* item);
    void ConnectorItemDetached(ICalcConnector* connector, const TCalcItem* item);

    void Edit();
    virtual void DoBeforeCalculate();
    virtual void DoAfterCalculate();
    virtual void DoBeforeSave(QString& fileName, bool& goOn);
    virtual void DoAfterSave(const QString& fileName);
    virtual void DoBeforeOpen(QString& fileName, bool& goOn);
    virtual void DoAfterOpen(const QString& fileName);
    virtual void DoBeforeClose();

    // The controls that show the item, as (hint, control); the second form only those that can take focus.
    void GetAnyConnectedWinControls(const TCalcItem& item, std::vector<std::pair<QString, QObject*>>& list) const;
    void GetFocusableConnectedWinControls(const TCalcItem& item,
                                          std::vector<std::pair<QString, QObject*>>& list) const;
    // How the controls layer makes a control visible and focused; without it no control is focusable.
    static std::function<bool(QObject* control)> MakeControlVisible;

    // What waits for the end of the bracket.
    const TCalcItemList& PendingData() const { return fMindListUpdateField.List(); }
    const TCalcItemList& PendingState() const { return fMindListUpdateState.List(); }

    tCalcChangeEvent OnBeforeDataChange;
    tCalcChangeEvent OnAfterDataChange;
    tCalcChangeEvent OnNotesChange;
    tCalcChangeEvent OnCommentsChange;
    TNotifyEvent OnUpdateData;
    TNotifyEvent OnAfterCalculate;
    TNotifyEvent OnBeforeCalculate;
    TFileBeforeEvent OnBeforeSave;
    TFileAfterEvent OnAfterSave;
    TFileBeforeEvent OnBeforeOpen;
    TFileAfterEvent OnAfterOpen;
    TNotifyEvent OnBeforeClose;
    TEventList& OnFree() { return fOnFree; }

private:
    void KeepInMind(tCalcEvent event, TCalcItem* item);
    void NotifyConnectorsOf(tCalcEvent event, TCalcItem* item);
    void Drain(TItemTable& pending, tCalcEvent event, bool checkEmpty);
    void IndexConnector(ICalcConnector* connector);
    void UnindexConnector(ICalcConnector* connector);

    QString fName;
    TCalcModule* fCalcModule = nullptr;
    TAncestorCalcModule* fLinkedCalcModule = nullptr;
    std::vector<TFieldCalcLink*> fCalcLinkList;
    std::vector<ICalcConnector*> fConnectorList;
    // Per item the listed connectors that heed it: a superset, as only connectors still listed are called.
    TPointerMap<TCalcItem, TSmallPtrList<ICalcConnector>> fConnectorsOfItem;
    // Each listed connector: when it was listed first (its place in the list) and how often it is listed.
    struct TListed
    {
        std::uint64_t Order = 0;
        int Count = 0;
    };
    TPointerMap<ICalcConnector, TListed> fListed;
    std::uint64_t fListOrder = 0;
    TItemTable fMindListUpdateState;
    TItemTable fMindListUpdateField;
    TItemTable fMindListUpdateNotes;
    TItemTable fMindListUpdateComments;
    int fXUpdateCounter = 0;
    bool fPoolBefore = false;
    bool fPoolAfter = false;
    bool fActive = true;
    bool fDestroying = false;
    TEventList fOnFree;
};

// The binding of one control to one item, found by name through a calc source. Turns each event about the
// item into one call of a control handler; it carries no values itself.
class TFieldCalcLink : public TObject
{
    MX_DECLARE_CLASS()
public:
    explicit TFieldCalcLink(TObject* owner = nullptr);
    ~TFieldCalcLink() override;
    TFieldCalcLink(const TFieldCalcLink&) = delete;
    TFieldCalcLink& operator=(const TFieldCalcLink&) = delete;

    TCalcItem* GetCalcItem() const { return fCalcItem.Get(); }
    const QString& GetCalcItemName() const { return fCalcItemName; }
    void SetCalcItemName(const QString& name);
    TCalcSource* GetCalcSource() const { return fCalcSource; }
    void SetCalcSource(TCalcSource* source);
    // Only the source calls this, when it adds or removes the link.
    void AssignCalcSource(TCalcSource* source) { fCalcSource = source; }
    TCalcModule* GetCalcModule() const;
    bool GetActive() const { return fActive; }
    tDisplayState GetDisplayState() const { return fDisplayState; }
    bool GetReadOnly() const { return fReadOnly; }
    bool GetCanModify() const;
    QObject* GetWinControl() const { return fWinControl; }
    void SetWinControl(QObject* control) { fWinControl = control; }

    void UpdateField();
    void UpdateState();
    void CalcEvent(tCalcEvent event, TCalcItem* item);
    void EditingChanged();
    void ParametersChanged(TCalcItem* item);
    void NotesChanged(TCalcItem* item);
    void CommentsChanged(TCalcItem* item);
    void UpdateData();
    void Edit();
    void Reset() { ParametersChanged(nullptr); }

    TNotifyEvent OnNotesChange;
    TNotifyEvent OnCommentsChange;
    TNotifyEvent OnDataChange;
    TNotifyEvent OnEditingChange;
    TNotifyEvent OnUpdateData;

private:
    void SetCalcItem(TCalcItem* item);
    void SetActive(bool value);

    TCalcItemRef fCalcItem;
    QString fCalcItemName;
    TCalcSource* fCalcSource = nullptr;
    bool fActive = false;
    tDisplayState fDisplayState = dsNormal;
    QPointer<QObject> fWinControl;
    bool fReadOnly = true;
    bool fDestroying = false;
    unsigned fEditingRefreshes = 0;
};
