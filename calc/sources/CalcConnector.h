#pragma once

#include "calc/items/CalcSwitch.h"
#include "calc/modules/CalcComponent.h"
#include "calc/modules/ICalcConnector.h"
#include "calc/sources/CalcSource.h"
#include "calc/sources/PointerMap.h"
#include "foundation/process/BasicClasses.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

class TCalcConnector;
class TCalcModule;

// One pair "Source|Target": the text before the first "|" and the text after it; both empty without "|".
class TConnectionItem
{
public:
    explicit TConnectionItem(QString connection = QString()) : fConnection(std::move(connection)) {}
    const QString& Connection() const { return fConnection; }
    QString SourceName() const;
    QString TargetName() const;

private:
    QString fConnection;
};

// The pairs of one kind of tie. A change of an enabled connector's list unties the old pairs and ties the new
// ones.
class TConnections : public TObject
{
    MX_DECLARE_CLASS()
public:
    explicit TConnections(TCalcConnector* connector) : fCalcConnector(connector) {}

    TCalcConnector* CalcConnector() const { return fCalcConnector; }
    const QStringList& ConnectionList() const { return fConnectionList; }
    // The pairs split into source and target name, in list order; every rewiring reads them again. Shared, so
    // that a walk over them outlives a change of the list by a handler on the way.
    struct TNames
    {
        QString Source;
        QString Target;
    };
    using TNameList = std::vector<TNames>;
    const TNameList& Names() const { return *SharedNames(); }
    const std::shared_ptr<const TNameList>& SharedNames() const;
    // The items the pairs name, the source name's in `from`, the target name's in `to`, found once while
    // neither module's item list changes. A name its module does not know is marked so; an end without module
    // gives no item and counts as found.
    struct TItems
    {
        TCalcItem* Source = nullptr;
        TCalcItem* Target = nullptr;
        bool SourceFound = true;
        bool TargetFound = true;
    };
    const std::vector<TItems>& Items(const TCalcModule* from, const TCalcModule* to) const;
    // Without the off/on of the connector.
    virtual void SetConnectionList(const QStringList& list) { SetList(list); }
    int Count() const { return static_cast<int>(fConnectionList.size()); }

    // The new index, or -1 when the text (any case) is there already.
    int AddConnection(const QString& pair);
    bool DeleteConnection(const QString& pair);
    // Many pairs with one off/on of the connector: the ties end as a change per pair leaves them. The count
    // of pairs added or deleted.
    int AddConnections(const QStringList& pairs);
    int DeleteConnections(const QStringList& pairs);
    void ClearAllConnections();
    // Only from another pair list; anything else raises ECompCalcLink.
    virtual void Assign(const TObject& source);

private:
    // Unties and ties again around a change when the connector is on.
    template <class F> void Rewire(F&& change);
    void SetList(QStringList list);

    TCalcConnector* fCalcConnector;
    QStringList fConnectionList;
    mutable std::shared_ptr<const TNameList> fNames;
    mutable bool fNamesValid = false;
    mutable std::vector<TItems> fItems;
    mutable const TCalcModule* fItemsFrom = nullptr;
    mutable const TCalcModule* fItemsTo = nullptr;
    mutable std::uint64_t fItemsFromVersion = 0;
    mutable std::uint64_t fItemsToVersion = 0;
    mutable bool fItemsValid = false;
};

// A handler of a connector; one that is set makes the calc sources pass every kind of item event to the
// connectors again (TConnectorListening).
class TConnectorHandler
{
public:
    TConnectorHandler() = default;
    TConnectorHandler(const TConnectorHandler&) = delete;
    TConnectorHandler& operator=(const TConnectorHandler&) = delete;
    ~TConnectorHandler() { Set(nullptr); }

    TConnectorHandler& operator=(tCalcChangeEvent handler)
    {
        Set(std::move(handler));
        return *this;
    }
    explicit operator bool() const { return static_cast<bool>(fHandler); }
    void operator()(TObject* sender, TCalcItem* item) const { fHandler(sender, item); }

private:
    void Set(tCalcChangeEvent handler)
    {
        const bool was = static_cast<bool>(fHandler);
        fHandler = std::move(handler);
        const bool now = static_cast<bool>(fHandler);
        if (now != was) TConnectorListening::Add(now ? 1 : -1);
    }

    tCalcChangeEvent fHandler;
};

// Joins the items of two modules by name: In lists carry data from the source end's module to the target
// end's, Out lists back. The ties exist exactly while the connector is both enabled (the owner's or a
// switch's decision) and active (both ends have a module).
class TCalcConnector : public TCalcComponent, public ICalcConnector
{
    MX_DECLARE_CLASS()
public:
    explicit TCalcConnector(TObject* owner = nullptr);
    ~TCalcConnector() override;

    QString GetName() const override { return Name(); }

    TCalcSource* GetCalcSource() const { return fCalcSource; }
    virtual void SetCalcSource(TCalcSource* source);
    TCalcSource* GetCalcTarget() const { return fCalcTarget; }
    virtual void SetCalcTarget(TCalcSource* target);
    // A hook for connectors that restrict which ends may be joined.
    virtual bool CheckConnectedModules(TCalcSource* source, TCalcSource* target);

    TConnections& InDataPump() const { return *fInDataPump; }
    TConnections& InConnections() const { return *fInConnections; }
    TConnections& OutDataPump() const { return *fOutDataPump; }
    TConnections& OutConnections() const { return *fOutConnections; }
    void SetInDataPump(std::unique_ptr<TConnections> list);
    void SetInConnections(std::unique_ptr<TConnections> list);
    void SetOutDataPump(std::unique_ptr<TConnections> list);
    void SetOutConnections(std::unique_ptr<TConnections> list);

    bool GetEnabled() const { return fEnabled; }
    virtual void SetEnabled(bool value);
    bool GetActive() const { return fIsActive && !fDestroying; }
    void SetActive(bool value) override;
    // Several pair lists changed in one go: an enabled connector is switched off before the first change and on
    // after the last, once, instead of around each list's change.
    template <class F> void ChangeLists(F&& change)
    {
        const bool wasEnabled = fEnabled;
        if (wasEnabled) SetEnabled(false);
        change();
        if (wasEnabled) SetEnabled(true);
    }
    bool GetNoCircleCheck() const { return fNoCircleCheck; }
    void SetNoCircleCheck(bool value) { fNoCircleCheck = value; }

    void UpdateState() override;
    virtual void ActiveChanged() { UpdateFields(); }
    virtual void UpdateFields();
    virtual void BuildParameterList();
    // True without a circle; a circle raises ECompCalcLink naming the first item found in it.
    virtual bool CheckCircles();
    virtual void NotifyTargetCalcParameters(bool disconnect);
    void CalcEvent(tCalcEvent event, TCalcItem* item) override;
    void AttachedItemEvent(tCalcEvent event, TCalcItem* item) override;
    bool ListensTo(tCalcEvent event) const override;
    virtual void NotifyAllCalcSwitches(TOperation operation);

    const TCalcItemList& CalcItemList() const { return fCalcItemList; }
    const TCalcItemList& AttachedItems() const override { return fCalcItemList; }
    void AddCalcItem(TCalcItem* item);
    void RemoveCalcItem(TCalcItem* item);
    void RemoveAllCalcItems();
    bool IsAttached(const TCalcItem* item) const;

    void BeginUpdate();
    void EndUpdate(bool refresh);

    // ICalcConnector: only the calc sources set the ends this way.
    TCalcSource* GetSourceCalcSource() const override { return fCalcSource; }
    void SetSourceCalcSource(TCalcSource* source) override
    {
        ReleaseParked();
        fCalcSource = source;
    }
    TCalcSource* GetTargetCalcSource() const override { return fCalcTarget; }
    void SetTargetCalcSource(TCalcSource* target) override
    {
        ReleaseParked();
        fCalcTarget = target;
    }

    TConnectorHandler OnDataChange;
    TConnectorHandler OnNotesChange;
    TConnectorHandler OnCommentsChange;
    TNotifyEvent OnUpdateState;

private:
    TCalcModule* SourceModule() const;
    TCalcModule* TargetModule() const;
    // The circle check empties the item list without telling the calc sources, which go on indexing the items
    // for this connector; the list built next takes back what it adds again, and the sources forget the rest
    // then (or when the connector's ends change or the check had no list after it). Meanwhile none of the
    // parked items' events does anything here, as for items no longer held. Re-enabling a connector thus
    // leaves the sources' index alone for the items it ties again.
    void ParkCalcItems();
    void ReleaseParked();
    // The scope of a switch-on or switch-off: the circle check parks only inside it, and its end lets the
    // sources forget whatever stayed parked.
    class TSwitching
    {
    public:
        explicit TSwitching(TCalcConnector& connector);
        ~TSwitching();
        TSwitching(const TSwitching&) = delete;
        TSwitching& operator=(const TSwitching&) = delete;

    private:
        TCalcConnector& fConnector;
        bool fOuter;
    };

    TCalcSource* fCalcSource = nullptr;
    TCalcSource* fCalcTarget = nullptr;
    bool fIsActive = false;
    bool fEnabled = false;
    bool fNoCircleCheck = false;
    bool fDestroying = false;
    bool fSwitching = false;
    std::unique_ptr<TConnections> fInDataPump;
    std::unique_ptr<TConnections> fInConnections;
    std::unique_ptr<TConnections> fOutDataPump;
    std::unique_ptr<TConnections> fOutConnections;
    TCalcItemList fCalcItemList;
    // How often each item stands in fCalcItemList: every event of a source asks each of its connectors,
    // and most of them do not hold the item.
    TPointerMap<TCalcItem, int> fAttached;
    TPointerMap<TCalcItem, int> fParked;
    TCalcSource* fParkedEnds[2] = {nullptr, nullptr};
};

// Opens the update brackets of a connector's linked modules for a scope; closes those same modules.
class TConnectorUpdateGuard
{
public:
    explicit TConnectorUpdateGuard(const TCalcConnector& connector);

private:
    TCalcUpdateGuard fSource;
    TCalcUpdateGuard fTarget;
};
