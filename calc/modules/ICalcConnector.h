#pragma once

#include "calc/modules/CalcDecl.h"

#include <QString>

#include <atomic>

class TCalcSource;

// How many connectors anywhere may act on an item's events other than ceUpdateState. While none may, the calc
// sources spare looking up which connectors heed the item of such an event: none of them would do anything.
class TConnectorListening
{
public:
    static bool Any() { return sCount.load(std::memory_order_relaxed) > 0; }
    static void Add(int delta) { sCount.fetch_add(delta, std::memory_order_relaxed); }

private:
    static inline std::atomic<int> sCount{0};
};

// What calc sources and modules ask of a connector joining two calc sources. The connector implements it.
class ICalcConnector
{
public:
    // A connector listens to every kind of event unless it says otherwise.
    ICalcConnector() { TConnectorListening::Add(1); }
    ICalcConnector(const ICalcConnector&) = delete;
    ICalcConnector& operator=(const ICalcConnector&) = delete;
    virtual ~ICalcConnector()
    {
        if (!fOnlyStates) TConnectorListening::Add(-1);
    }

    virtual QString GetName() const = 0;
    // Every event of the source end's or target end's module passes through here.
    virtual void CalcEvent(tCalcEvent event, TCalcItem* item) = 0;
    // The same for an item the connector is known to heed at this moment (the calc source's index has just
    // said so): no second look-up.
    virtual void AttachedItemEvent(tCalcEvent event, TCalcItem* item) { CalcEvent(event, item); }
    // False when an event of this kind would do nothing in the connector as it stands.
    virtual bool ListensTo(tCalcEvent) const { return true; }
    virtual void SetActive(bool value) = 0;
    // Re-evaluates the connections after an end changed.
    virtual void UpdateState() = 0;

    virtual TCalcSource* GetSourceCalcSource() const = 0;
    virtual void SetSourceCalcSource(TCalcSource* source) = 0;
    virtual TCalcSource* GetTargetCalcSource() const = 0;
    virtual void SetTargetCalcSource(TCalcSource* source) = 0;

    // The items whose events the connector heeds; an event about any other item does nothing in it.
    virtual const TCalcItemList& AttachedItems() const = 0;

protected:
    // For a connector that acts only on ceUpdateState by itself; its handlers count for themselves.
    void ListenOnlyToStates()
    {
        if (fOnlyStates) return;
        fOnlyStates = true;
        TConnectorListening::Add(-1);
    }

private:
    bool fOnlyStates = false;
};
