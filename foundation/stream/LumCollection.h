#pragma once

#include "foundation/decl/MxClasses.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TLumCollection;

// Composition notice of an item; no composition exists in this program, so an
// item's composition is always none.
class ILumKomposition
{
public:
    virtual ~ILumKomposition() = default;
    virtual void MemberDestroying(TObject* member) = 0;
};

// Root of the object library. The delegate, when set, stands for the object.
class TLumInterfacedObject : public TObject
{
    MX_DECLARE_CLASS()
public:
    TObject* IGetObject() { return FIObject ? FIObject : this; }
    void SetIObject(TObject* delegate) { FIObject = delegate; }

private:
    TObject* FIObject = nullptr; // not owned
};

enum class TLumCollectionState : std::uint8_t
{
    csFreeAll,
    csAssign,
    csAdd,
    csSetItem,
    csInitialising,
    csRestoring,
    csSaving,
    csDestroying,
    csElse0,
    csElse1,
    csElse2,
    csElse3,
    csElse4,
    csElse5,
    csElse6,
    csElse7,
    csElse8,
    csElse9
};

enum class TLumItemMoveMode : std::uint8_t
{
    mmAuto,
    mmBefore,
    mmAfter,
    mmChild
};

// An item that belongs to at most one collection, which owns it. Items are
// made by class (TClassInfo factory); a free-standing item is owned by whoever
// holds its unique_ptr and joins a collection through AddItem.
class TLumCollectionItem : public TLumInterfacedObject
{
    MX_DECLARE_CLASS()
public:
    explicit TLumCollectionItem(TObject* owner = nullptr);
    ~TLumCollectionItem() override;
    TLumCollectionItem(const TLumCollectionItem&) = delete;
    TLumCollectionItem& operator=(const TLumCollectionItem&) = delete;

    TLumCollection* Collection() const { return FCollection; }
    // Moves an owned item to another collection (ownership moves with it).
    // False when refused, when newOwner is none (detach with DeleteAt) or when
    // the item is free-standing (join with AddItem).
    virtual bool SetCollection(TLumCollection* newOwner);

    bool IgnoreChange() const { return FIgnoreChange > 0; }
    void SetIgnoreChange(bool value);

    int Index() const;
    virtual void SetIndex(int newIndex);
    void MoveTo(TLumCollectionItem* dest, TLumItemMoveMode mode);

    virtual ILumKomposition* GetKomposition() const { return nullptr; }
    virtual void Moved(TLumCollectionItem* /*other*/) { Changed(this); }
    virtual void Assign(const TLumCollectionItem& /*source*/) {}
    virtual void Changed(TObject* sender);
    virtual int Compare(const TLumCollectionItem& /*other*/) const { return 0; }

    // The virtual constructor: a new item of this object's class.
    std::unique_ptr<TLumCollectionItem> CreateLike() const;

protected:
    // Called after the owner reference changed (join, leave, move).
    virtual void OwnerChanged(TLumCollection* /*oldOwner*/) {}

private:
    friend class TLumCollection;
    TLumCollection* FCollection = nullptr;
    std::int32_t FIgnoreChange = 0;
};

// Makes an item of a registered class; none when the class cannot be made or
// is not an item class.
std::unique_ptr<TLumCollectionItem> CreateLumItem(const TClassInfo& cls);

// An ordered list of owned items (entries may be empty) that is itself an item,
// so collections nest into trees.
class TLumCollection : public TLumCollectionItem
{
    MX_DECLARE_CLASS()
public:
    using TCompareHandler = std::function<void(TLumCollection* sender, TLumCollectionItem* a,
                                               TLumCollectionItem* b, int& result)>;
    using TMovedHandler =
        std::function<void(TLumCollection* sender, TLumCollectionItem* item, TLumCollectionItem* other)>;

    explicit TLumCollection(TObject* owner = nullptr);
    ~TLumCollection() override;

    int Count() const { return static_cast<int>(FList.size()); }
    TLumCollectionItem* Items(int index) const
    {
        return CheckIdx(index) ? FList[static_cast<std::size_t>(index)].get() : nullptr;
    }
    bool HasState(TLumCollectionState s) const { return (FState & Bit(s)) != 0; }
    bool Sorted() const { return FSorted; }
    virtual void SetSorted(bool value);
    TCompareHandler OnCompareItems;
    TMovedHandler OnMoved;

    // Adding. Add/CreateItem make an item of the class when allowed.
    TLumCollectionItem* Add(const TClassInfo& cls) { return CreateItem(cls); }
    virtual TLumCollectionItem* CreateItem(const TClassInfo& cls);
    // Takes the item when CanAddItem allows; a refused item stays in item.
    template <class T> TLumCollectionItem* AddItem(std::unique_ptr<T>& item)
    {
        return MayAdopt(item.get(), true) ? Adopt(item.release()) : nullptr;
    }
    // Takes the item without asking; only a free-standing item that does not
    // hold this collection is taken.
    template <class T> TLumCollectionItem* PlugOn(std::unique_ptr<T>& item)
    {
        return MayAdopt(item.get(), false) ? Adopt(item.release()) : nullptr;
    }
    bool AddNil();
    void AppendItem();
    void SetCount(int n);

    // Removing. DeleteAt/DeleteItem detach without freeing and hand the item over.
    std::unique_ptr<TLumCollectionItem> DeleteAt(int index);
    std::unique_ptr<TLumCollectionItem> DeleteItem(TLumCollectionItem* item);
    bool FreeAt(int index);
    bool FreeItem(TLumCollectionItem* item);
    void FreeAll();

    void Assign(const TLumCollectionItem& source) override;
    void AddCollection(const TLumCollection& source);

    void Sort();
    void Pack();
    void MoveBlockTo(int from, int to, int dest, TLumItemMoveMode mode);

    bool CheckIdx(int index) const { return index >= 0 && index < Count(); }
    void CorrectIdx(int& index) const;
    bool IsBranchNode(const TLumCollection* node) const;
    int IndexOfItem(const TLumCollectionItem* item) const;

protected:
    virtual void DoDestroy();
    virtual void StateAdd(TLumCollectionState s) { FState |= Bit(s); }
    virtual void StateDelete(TLumCollectionState s) { FState &= ~Bit(s); }
    virtual bool CanAddItem(const TClassInfo& /*cls*/) const { return true; }
    virtual bool CanAddItem(const TLumCollectionItem* /*item*/) const { return true; }
    virtual bool CanDeleteItem(const TLumCollectionItem* /*item*/) const { return true; }
    virtual void ItemAdd(TLumCollectionItem* /*item*/) {}
    virtual void ItemAdded(TLumCollectionItem* /*item*/) { Changed(this); }
    virtual void ItemDelete(TLumCollectionItem* /*item*/) {}
    virtual void ItemDeleted(TLumCollectionItem* /*item*/, int /*index*/) { Changed(this); }
    virtual void DoAssign(const TLumCollection& source);
    virtual int CompareItems(const TLumCollectionItem* a, const TLumCollectionItem* b) const;
    virtual bool IsSearched() const { return false; }

    // Exchanges the entries of two collections (owner references follow).
    void SwapEntries(TLumCollection& other);
    // Appends an item made by CreateLumItem of a class CanAddItem allowed, as CreateItem does.
    TLumCollectionItem* AppendCreated(std::unique_ptr<TLumCollectionItem> item)
    {
        return Append(std::move(item), nullptr);
    }

private:
    friend class TLumCollectionItem;
    static std::uint32_t Bit(TLumCollectionState s) { return 1u << static_cast<unsigned>(s); }
    TLumCollectionItem* Append(std::unique_ptr<TLumCollectionItem> item, TLumCollection* oldOwner);
    std::unique_ptr<TLumCollectionItem> RemoveEntry(int index, bool ask, bool& removed);
    void Detach(TLumCollectionItem* item);
    bool MayAdopt(const TLumCollectionItem* item, bool ask) const;
    TLumCollectionItem* Adopt(TLumCollectionItem* released);
    void MoveItemTo(TLumCollectionItem* item, int newIndex);
    void ApplyOrder(const std::vector<int>& order, const std::vector<int>& positions, bool reportHandler);

    std::vector<std::unique_ptr<TLumCollectionItem>> FList;
    std::uint32_t FState = 0;
    bool FSorted = false;
};

// Base of items that may belong to a composition.
class TLumKompositionItem : public TLumCollectionItem
{
    MX_DECLARE_CLASS()
public:
    using TLumCollectionItem::TLumCollectionItem;
    ILumKomposition* GetKomposition() const override { return FKomposition; }

private:
    ILumKomposition* FKomposition = nullptr; // not owned
};

// A pair of plain references, as the collection reports moves with them.
class TLumObjectPaarItem : public TLumCollectionItem
{
    MX_DECLARE_CLASS()
public:
    using TLumCollectionItem::TLumCollectionItem;
    void Assign(const TLumCollectionItem& source) override;
    TObject* FObject1 = nullptr; // not owned
    TObject* FObject2 = nullptr; // not owned
};

class TLumObjectPaarCol : public TLumCollection
{
    MX_DECLARE_CLASS()
public:
    using TLumCollection::TLumCollection;
    TLumObjectPaarItem* Add();
    TLumObjectPaarItem* Add(TObject* object1, TObject* object2);
    TLumObjectPaarItem* Items(int index) const;
};
