#pragma once

#include "calc/modules/CalcDecl.h"

#include <QString>
#include <array>
#include <cstdint>

class TCalcSource;

// What calc sources and modules ask of a connector joining two calc sources. The connector implements it.
class ICalcConnector
{
public:
    virtual ~ICalcConnector() = default;

    virtual QString GetName() const = 0;
    // Every event of the source end's or target end's module passes through here.
    virtual void CalcEvent(tCalcEvent event, TCalcItem* item) = 0;
    virtual void SetActive(bool value) = 0;
    // Re-evaluates the connections after an end changed.
    virtual void UpdateState() = 0;

    virtual TCalcSource* GetSourceCalcSource() const = 0;
    virtual void SetSourceCalcSource(TCalcSource* source) = 0;
    virtual TCalcSource* GetTargetCalcSource() const = 0;
    virtual void SetTargetCalcSource(TCalcSource* source) = 0;

    // False only when an event of this item cannot concern the connector. A source passes every item event
    // to each of its connectors, and most of them hold few of its items: this spares the call. The filter is
    // a superset of the items the connector heeds; a connector that keeps none heeds every item.
    bool MayConcern(const TCalcItem* item) const
    {
        const unsigned slot = FilterSlot(item);
        return (fItemFilter[slot >> 6] >> (slot & 63)) & 1u;
    }

protected:
    static unsigned FilterSlot(const TCalcItem* item)
    {
        return static_cast<unsigned>((reinterpret_cast<std::uintptr_t>(item) >> 4) * 0x9E3779B97F4A7C15ull >> 56);
    }
    void ClearItemFilter() { fItemFilter.fill(0); }
    void AddToItemFilter(const TCalcItem* item)
    {
        const unsigned slot = FilterSlot(item);
        fItemFilter[slot >> 6] |= std::uint64_t{1} << (slot & 63);
    }

private:
    std::array<std::uint64_t, 4> fItemFilter{~std::uint64_t{0}, ~std::uint64_t{0}, ~std::uint64_t{0}, ~std::uint64_t{0}};
};
