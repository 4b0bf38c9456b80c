#include "foundation/stream/LumCollection.h"

#include "foundation/decl/MxCast.h"
#include "foundation/decl/MxExceptions.h"

#include <algorithm>
#include <limits>

MX_DEFINE_CLASS(TLumInterfacedObject, "TLumInterfacedObject", TObject)
MX_DEFINE_CREATABLE_CLASS(TLumCollectionItem, "TLumCollectionItem", TLumInterfacedObject)
MX_DEFINE_CREATABLE_CLASS(TLumCollection, "TLumCollection", TLumCollectionItem)
MX_DEFINE_CREATABLE_CLASS(TLumKompositionItem, "TLumKompositionItem", TLumCollectionItem)
MX_DEFINE_CREATABLE_CLASS(TLumObjectPaarItem, "TLumObjectPaarItem", TLumCollectionItem)
MX_DEFINE_CREATABLE_CLASS(TLumObjectPaarCol, "TLumObjectPaarCol", TLumCollection)

std::unique_ptr<TLumCollectionItem> CreateLumItem(const TClassInfo& cls)
{
    std::unique_ptr<TObject> o = cls.Create();
    if (auto* item = MxCachedCast<TLumCollectionItem>(o.get())) {
        o.release();
        return std::unique_ptr<TLumCollectionItem>(item);
    }
    return nullptr;
}

// ---------------------------------------------------------------- item

TLumCollectionItem::TLumCollectionItem(TObject* /*owner*/) {}

TLumCollectionItem::~TLumCollectionItem()
{
    // Only reached while owned when someone deletes an owned item directly;
    // the owner then forgets it instead of freeing it a second time.
    if (FCollection) FCollection->Detach(this);
}

bool TLumCollectionItem::SetCollection(TLumCollection* newOwner)
{
    if (newOwner == FCollection) return true;
    if (!newOwner || !FCollection) return false;
    // A collection cannot go below itself: it would own its own owner.
    if (const auto* self = dynamic_cast<const TLumCollection*>(this); self && self->IsBranchNode(newOwner))
        return false;
    if (newOwner->IndexOfItem(this) < 0 && !newOwner->CanAddItem(this)) return false;
    TLumCollection* old = FCollection;
    bool removed = false;
    std::unique_ptr<TLumCollectionItem> self = old->RemoveEntry(old->IndexOfItem(this), false, removed);
    FCollection = nullptr;
    newOwner->Append(std::move(self), old);
    return true;
}

void TLumCollectionItem::SetIgnoreChange(bool value)
{
    if (value) {
        if (FIgnoreChange == std::numeric_limits<std::int32_t>::max())
            throw EMxException(QStringLiteral("FIgnoreChange-Puffer ist voll"));
        ++FIgnoreChange;
    } else if (FIgnoreChange > 0) {
        --FIgnoreChange;
    }
}

int TLumCollectionItem::Index() const
{
    return FCollection ? FCollection->IndexOfItem(this) : -1;
}

void TLumCollectionItem::SetIndex(int newIndex)
{
    if (!FCollection || newIndex == Index()) return;
    if (newIndex < 0 || newIndex >= FCollection->Count())
        throw EMxException(QStringLiteral("Ungueltiger Index"));
    if (FCollection->IndexOfItem(this) < 0) {
        FCollection = nullptr;
        throw EMxException(QStringLiteral("Verbindung zwischen Collection und Item ist abgerissen"));
    }
    FCollection->MoveItemTo(this, newIndex);
}

void TLumCollectionItem::MoveTo(TLumCollectionItem* dest, TLumItemMoveMode mode)
{
    if (mode == TLumItemMoveMode::mmChild) {
        if (auto* c = dynamic_cast<TLumCollection*>(dest)) SetCollection(c);
        return;
    }
    if (!dest) {
        if (!FCollection) return;
        SetIndex(mode == TLumItemMoveMode::mmBefore ? 0 : FCollection->Count() - 1);
        return;
    }
    if (!dest->FCollection) return;
    if (dest->FCollection != FCollection) {
        SetCollection(dest->FCollection);
        if (FCollection != dest->FCollection) return;
    }
    const int di = dest->Index();
    const int i = Index();
    if (di == i) return;
    int target = di;
    if (mode == TLumItemMoveMode::mmBefore)
        target = i > di ? di : di - 1;
    else if (mode == TLumItemMoveMode::mmAfter)
        target = i < di ? di : di + 1;
    if (target != i) SetIndex(target);
}

void TLumCollectionItem::Changed(TObject* sender)
{
    if (FIgnoreChange > 0 || !FCollection) return;
    FCollection->Changed(sender);
}

std::unique_ptr<TLumCollectionItem> TLumCollectionItem::CreateLike() const
{
    return CreateLumItem(ClassInfo());
}

// ---------------------------------------------------------------- collection

TLumCollection::TLumCollection(TObject* owner) : TLumCollectionItem(owner) {}

TLumCollection::~TLumCollection()
{
    StateAdd(TLumCollectionState::csDestroying);
    DoDestroy();
}

void TLumCollection::DoDestroy()
{
    FreeAll();
    FList.clear();
}

void TLumCollection::SetSorted(bool value)
{
    if (value == FSorted) return;
    FSorted = value;
    if (value) Sort();
}

TLumCollectionItem* TLumCollection::Append(std::unique_ptr<TLumCollectionItem> item, TLumCollection* oldOwner)
{
    TLumCollectionItem* p = item.get();
    ItemAdd(p);
    StateAdd(TLumCollectionState::csAdd);
    FList.push_back(std::move(item));
    p->FCollection = this;
    p->OwnerChanged(oldOwner);
    StateDelete(TLumCollectionState::csAdd);
    ItemAdded(p);
    return p;
}

TLumCollectionItem* TLumCollection::CreateItem(const TClassInfo& cls)
{
    if (!CanAddItem(cls)) return nullptr;
    std::unique_ptr<TLumCollectionItem> item = CreateLumItem(cls);
    if (!item) return nullptr;
    return Append(std::move(item), nullptr);
}

bool TLumCollection::MayAdopt(const TLumCollectionItem* item, bool ask) const
{
    if (!item || item->FCollection) return false;
    // A collection that holds this one cannot go below it.
    if (const auto* c = MxCachedCast<const TLumCollection>(item); c && c->IsBranchNode(this)) return false;
    return !ask || CanAddItem(item);
}

TLumCollectionItem* TLumCollection::Adopt(TLumCollectionItem* released)
{
    return Append(std::unique_ptr<TLumCollectionItem>(released), nullptr);
}

bool TLumCollection::AddNil()
{
    if (!CanAddItem(static_cast<const TLumCollectionItem*>(nullptr))) return false;
    StateAdd(TLumCollectionState::csAdd);
    FList.push_back(nullptr);
    StateDelete(TLumCollectionState::csAdd);
    ItemAdded(nullptr);
    return true;
}

void TLumCollection::AppendItem()
{
    FList.push_back(nullptr);
}

void TLumCollection::SetCount(int n)
{
    if (n < 0) return;
    while (Count() < n) AppendItem();
    for (int i = Count() - 1; i >= n; --i) FreeAt(i);
}

std::unique_ptr<TLumCollectionItem> TLumCollection::RemoveEntry(int index, bool ask, bool& removed)
{
    removed = false;
    if (!CheckIdx(index)) return nullptr;
    TLumCollectionItem* item = FList[static_cast<std::size_t>(index)].get();
    if (ask && !CanDeleteItem(item)) return nullptr;
    ItemDelete(item);
    std::unique_ptr<TLumCollectionItem> p = std::move(FList[static_cast<std::size_t>(index)]);
    FList.erase(FList.begin() + index);
    ItemDeleted(item, index);
    removed = true;
    return p;
}

void TLumCollection::Detach(TLumCollectionItem* item)
{
    for (auto it = FList.rbegin(); it != FList.rend(); ++it) {
        if (it->get() == item) {
            it->release();
            FList.erase(std::next(it).base());
            break;
        }
    }
    item->FCollection = nullptr;
}

std::unique_ptr<TLumCollectionItem> TLumCollection::DeleteAt(int index)
{
    bool removed = false;
    std::unique_ptr<TLumCollectionItem> p = RemoveEntry(index, true, removed);
    if (p) {
        p->FCollection = nullptr;
        p->OwnerChanged(this);
    }
    return p;
}

std::unique_ptr<TLumCollectionItem> TLumCollection::DeleteItem(TLumCollectionItem* item)
{
    if (!item || item->FCollection != this) return nullptr;
    return DeleteAt(IndexOfItem(item));
}

bool TLumCollection::FreeAt(int index)
{
    if (!CheckIdx(index) || !FList[static_cast<std::size_t>(index)]) return false;
    TLumCollectionItem* item = FList[static_cast<std::size_t>(index)].get();
    if (ILumKomposition* k = item->GetKomposition()) k->MemberDestroying(item);
    bool removed = false;
    std::unique_ptr<TLumCollectionItem> p = RemoveEntry(index, false, removed);
    p->FCollection = nullptr;
    p->OwnerChanged(this);
    return true;
}

bool TLumCollection::FreeItem(TLumCollectionItem* item)
{
    if (!item || item->FCollection != this) return false;
    return FreeAt(IndexOfItem(item));
}

void TLumCollection::FreeAll()
{
    if (Count() < 1) return;
    StateAdd(TLumCollectionState::csFreeAll);
    for (int i = Count() - 1; i >= 0; --i) {
        if (i >= Count()) continue;
        if (FList[static_cast<std::size_t>(i)]) {
            FreeAt(i);
        } else {
            bool removed = false;
            RemoveEntry(i, true, removed);
        }
    }
    StateDelete(TLumCollectionState::csFreeAll);
    Changed(this);
}

void TLumCollection::Assign(const TLumCollectionItem& source)
{
    const auto* src = dynamic_cast<const TLumCollection*>(&source);
    if (!src || src == this) return;
    StateAdd(TLumCollectionState::csAssign);
    DoAssign(*src);
    StateDelete(TLumCollectionState::csAssign);
    Changed(this);
}

void TLumCollection::DoAssign(const TLumCollection& source)
{
    FreeAll();
    AddCollection(source);
}

void TLumCollection::AddCollection(const TLumCollection& source)
{
    if (&source == this) return;
    for (const auto& entry : source.FList) {
        if (!entry) {
            AddNil();
            continue;
        }
        if (TLumCollectionItem* item = CreateItem(entry->ClassInfo())) item->Assign(*entry);
    }
}

int TLumCollection::CompareItems(const TLumCollectionItem* a, const TLumCollectionItem* b) const
{
    if (!a && !b) return 0;
    if (!a) return -1;
    if (!b) return 1;
    return a->Compare(*b);
}

void TLumCollection::Sort()
{
    // A stable sort never leaves the range even when a comparison handler is
    // inconsistent; any order of equal items is acceptable here.
    auto less = [this](const std::unique_ptr<TLumCollectionItem>& a,
                       const std::unique_ptr<TLumCollectionItem>& b) {
        int r = 0;
        if (OnCompareItems)
            OnCompareItems(this, a.get(), b.get(), r);
        else
            r = CompareItems(a.get(), b.get());
        return r < 0;
    };
    std::stable_sort(FList.begin(), FList.end(), less);
}

void TLumCollection::Pack()
{
    std::erase_if(FList, [](const std::unique_ptr<TLumCollectionItem>& p) { return !p; });
    for (int i = Count() - 1; i >= 1; --i) {
        for (int j = 0; j < i; ++j) {
            if (CompareItems(FList[static_cast<std::size_t>(j)].get(),
                             FList[static_cast<std::size_t>(i)].get()) == 0) {
                FreeAt(i);
                break;
            }
        }
    }
}

void TLumCollection::CorrectIdx(int& index) const
{
    index = std::max(0, std::min(index, Count() - 1));
}

bool TLumCollection::IsBranchNode(const TLumCollection* node) const
{
    if (node == this) return true;
    for (const auto& entry : FList)
        if (const auto* c = dynamic_cast<const TLumCollection*>(entry.get()); c && c->IsBranchNode(node))
            return true;
    return false;
}

int TLumCollection::IndexOfItem(const TLumCollectionItem* item) const
{
    for (std::size_t i = 0; i < FList.size(); ++i)
        if (FList[i].get() == item) return static_cast<int>(i);
    return -1;
}

void TLumCollection::ApplyOrder(const std::vector<int>& order, const std::vector<int>& positions,
                                bool reportHandler)
{
    // order[k] is the old index of the entry that ends at k. Every written
    // place is recorded as (entry now there, entry that held it before), in
    // writing order, and reported after the move.
    std::vector<TLumCollectionItem*> before(FList.size());
    for (std::size_t i = 0; i < FList.size(); ++i) before[i] = FList[i].get();
    std::vector<std::unique_ptr<TLumCollectionItem>> newList(FList.size());
    for (std::size_t k = 0; k < order.size(); ++k)
        newList[k] = std::move(FList[static_cast<std::size_t>(order[k])]);
    FList.swap(newList);
    TLumObjectPaarCol pairs;
    for (int pos : positions)
        pairs.Add(FList[static_cast<std::size_t>(pos)].get(), before[static_cast<std::size_t>(pos)]);
    for (int i = 0; i < pairs.Count(); ++i) {
        TLumObjectPaarItem* pr = pairs.Items(i);
        if (auto* moved = static_cast<TLumCollectionItem*>(pr->FObject1))
            moved->Moved(static_cast<TLumCollectionItem*>(pr->FObject2));
    }
    if (reportHandler && OnMoved)
        for (int i = 0; i < pairs.Count(); ++i) {
            TLumObjectPaarItem* pr = pairs.Items(i);
            OnMoved(this, static_cast<TLumCollectionItem*>(pr->FObject1),
                    static_cast<TLumCollectionItem*>(pr->FObject2));
        }
}

void TLumCollection::MoveItemTo(TLumCollectionItem* item, int newIndex)
{
    const int o = IndexOfItem(item);
    const int n = newIndex;
    std::vector<int> order(FList.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    std::vector<int> positions{n};
    if (o < n) {
        for (int k = o; k < n; ++k) order[static_cast<std::size_t>(k)] = k + 1;
        for (int k = o; k < n; ++k) positions.push_back(k);
    } else {
        for (int k = o; k > n; --k) order[static_cast<std::size_t>(k)] = k - 1;
        for (int k = o; k > n; --k) positions.push_back(k);
    }
    order[static_cast<std::size_t>(n)] = o;
    ApplyOrder(order, positions, false);
}

void TLumCollection::MoveBlockTo(int from, int to, int dest, TLumItemMoveMode mode)
{
    const int count = Count();
    if (count < 2) return;
    if (from > to) std::swap(from, to);
    CorrectIdx(from);
    CorrectIdx(to);
    if (mode != TLumItemMoveMode::mmBefore && mode != TLumItemMoveMode::mmAfter)
        mode = TLumItemMoveMode::mmAuto;
    if (dest < 0 && mode == TLumItemMoveMode::mmBefore) dest = 0;
    if (dest >= count && mode == TLumItemMoveMode::mmAfter) dest = count - 1;
    const int len = to - from + 1;
    std::vector<int> order(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) order[static_cast<std::size_t>(i)] = i;
    std::vector<int> positions;
    if (dest < from) {
        const int p = std::max(0, mode == TLumItemMoveMode::mmAfter ? dest + 1 : dest);
        if (p >= from) return;
        int k = p;
        for (int i = from; i <= to; ++i) order[static_cast<std::size_t>(k++)] = i;
        for (int i = p; i < from; ++i) order[static_cast<std::size_t>(k++)] = i;
        for (int i = p; i <= to; ++i) positions.push_back(i);
    } else if (dest > to) {
        const int q = std::min(count - 1, mode == TLumItemMoveMode::mmBefore ? dest - 1 : dest);
        if (q <= to) return;
        int k = from;
        for (int i = to + 1; i <= q; ++i) order[static_cast<std::size_t>(k++)] = i;
        for (int i = from; i <= to; ++i) order[static_cast<std::size_t>(k++)] = i;
        for (int i = q - len + 1; i <= q; ++i) positions.push_back(i);
        for (int i = from; i <= q - len; ++i) positions.push_back(i);
    } else {
        return;
    }
    ApplyOrder(order, positions, true);
}

void TLumCollection::SwapEntries(TLumCollection& other)
{
    FList.swap(other.FList);
    for (auto& e : FList)
        if (e) {
            e->FCollection = this;
            e->OwnerChanged(&other);
        }
    for (auto& e : other.FList)
        if (e) {
            e->FCollection = &other;
            e->OwnerChanged(this);
        }
}

// ---------------------------------------------------------------- pairs

void TLumObjectPaarItem::Assign(const TLumCollectionItem& source)
{
    if (const auto* p = dynamic_cast<const TLumObjectPaarItem*>(&source)) {
        FObject1 = p->FObject1;
        FObject2 = p->FObject2;
    }
}

TLumObjectPaarItem* TLumObjectPaarCol::Add()
{
    return static_cast<TLumObjectPaarItem*>(CreateItem(TLumObjectPaarItem::StaticClassInfo()));
}

TLumObjectPaarItem* TLumObjectPaarCol::Add(TObject* object1, TObject* object2)
{
    TLumObjectPaarItem* p = Add();
    p->FObject1 = object1;
    p->FObject2 = object2;
    return p;
}

TLumObjectPaarItem* TLumObjectPaarCol::Items(int index) const
{
    return static_cast<TLumObjectPaarItem*>(TLumCollection::Items(index));
}
