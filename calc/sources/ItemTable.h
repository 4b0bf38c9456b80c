#pragma once

#include "calc/items/CalcItem.h"

#include <algorithm>
#include <cstdint>
#include <vector>

// Items in the order added, each once, with an open-addressed table of them: the lists that connectors and
// calc sources build at every rewiring and event are asked for each item whether they hold it already.
class TItemTable
{
public:
    const TCalcItemList& List() const { return fList; }
    bool Contains(const TCalcItem* item) const;
    // False when the item is there already (or null).
    bool Add(TCalcItem* item);
    void Clear();
    // The list as changed by the caller (a null entry too); the table follows at the next Add.
    TCalcItemList& Edit();

private:
    std::size_t Slot(const TCalcItem* item) const;
    void Rebuild(std::size_t size);

    // Short lists are searched; the table is built from the list only once it is long.
    static constexpr std::size_t cShort = 16;
    TCalcItemList fList;
    std::vector<const TCalcItem*> fTable;
    bool fTableValid = false;
};

inline std::size_t TItemTable::Slot(const TCalcItem* item) const
{
    const std::size_t mask = fTable.size() - 1;
    std::size_t i = ((reinterpret_cast<std::uintptr_t>(item) >> 4) * 0x9E3779B97F4A7C15ull >> 24) & mask;
    while (fTable[i] && fTable[i] != item) i = (i + 1) & mask;
    return i;
}

inline void TItemTable::Rebuild(std::size_t size)
{
    fTable.assign(size, nullptr);
    for (const TCalcItem* known : fList)
        if (known) fTable[Slot(known)] = known;
    fTableValid = true;
}

inline bool TItemTable::Contains(const TCalcItem* item) const
{
    if (!item) return false;
    if (!fTableValid) return std::find(fList.begin(), fList.end(), item) != fList.end();
    return fTable[Slot(item)] == item;
}

inline bool TItemTable::Add(TCalcItem* item)
{
    if (!item) return false;
    if (fList.size() < cShort) {
        if (std::find(fList.begin(), fList.end(), item) != fList.end()) return false;
        fList.push_back(item);
        fTableValid = false;
        return true;
    }
    if (!fTableValid || 2 * (fList.size() + 1) > fTable.size()) {
        std::size_t size = 4 * cShort;
        while (size < 4 * (fList.size() + 1)) size *= 2;
        Rebuild(size);
    }
    const std::size_t i = Slot(item);
    if (fTable[i]) return false;
    fTable[i] = item;
    fList.push_back(item);
    return true;
}

inline void TItemTable::Clear()
{
    fList.clear();
    fTableValid = false;
}

inline TCalcItemList& TItemTable::Edit()
{
    fTableValid = false;
    return fList;
}
