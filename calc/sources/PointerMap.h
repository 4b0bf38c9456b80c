#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

// A map from object addresses to small values in one open-addressed array: the connector bookkeeping asks it at
// every item event, and a node-based map cost a cache miss or two per question and a division per hash.
template <class K, class V> class TPointerMap
{
public:
    V* Find(const K* key)
    {
        if (fCount == 0 || !key) return nullptr;
        TSlot& s = fSlots[Lookup(key)];
        return s.Key ? &s.Value : nullptr;
    }
    const V* Find(const K* key) const { return const_cast<TPointerMap*>(this)->Find(key); }
    bool Contains(const K* key) const { return Find(key) != nullptr; }

    // The value of the key, a default one added when the key is new.
    V& Get(const K* key)
    {
        if (2 * (fCount + 1) > fSlots.size()) Grow();
        TSlot& s = fSlots[Lookup(key)];
        if (!s.Key) {
            s.Key = key;
            ++fCount;
        }
        return s.Value;
    }

    bool Erase(const K* key)
    {
        if (fCount == 0 || !key) return false;
        std::size_t i = Lookup(key);
        if (!fSlots[i].Key) return false;
        // Backward shift: later entries of the probe run move up, so no tombstone is left.
        const std::size_t mask = fSlots.size() - 1;
        for (std::size_t j = (i + 1) & mask; fSlots[j].Key; j = (j + 1) & mask) {
            const std::size_t home = Home(fSlots[j].Key);
            if (((j - home) & mask) >= ((j - i) & mask)) {
                fSlots[i] = std::move(fSlots[j]);
                i = j;
            }
        }
        fSlots[i] = TSlot();
        --fCount;
        return true;
    }

    template <class F> void ForEach(F&& f) const
    {
        for (const TSlot& s : fSlots)
            if (s.Key) f(s.Key, s.Value);
    }

    bool Empty() const { return fCount == 0; }
    std::size_t Size() const { return fCount; }
    void Clear()
    {
        fSlots.clear();
        fCount = 0;
    }

private:
    struct TSlot
    {
        const K* Key = nullptr;
        V Value{};
    };

    std::size_t Home(const K* key) const
    {
        const std::uint64_t h = (reinterpret_cast<std::uintptr_t>(key) >> 3) * 0x9E3779B97F4A7C15ull;
        return static_cast<std::size_t>(h >> fShift);
    }
    std::size_t Lookup(const K* key) const
    {
        const std::size_t mask = fSlots.size() - 1;
        std::size_t i = Home(key);
        while (fSlots[i].Key && fSlots[i].Key != key) i = (i + 1) & mask;
        return i;
    }
    void Grow()
    {
        std::vector<TSlot> old;
        old.swap(fSlots);
        const std::size_t size = old.empty() ? 16 : 2 * old.size();
        fSlots = std::vector<TSlot>(size);
        fShift = 64;
        for (std::size_t n = size; n > 1; n >>= 1) --fShift;
        for (TSlot& s : old)
            if (s.Key) fSlots[Lookup(s.Key)] = std::move(s);
    }

    std::vector<TSlot> fSlots;
    std::size_t fCount = 0;
    int fShift = 64;
};

// A list of pointers that holds one entry in place and more on the heap: most lists here hold one, and the
// tables of them stay small.
template <class T> class TSmallPtrList
{
public:
    TSmallPtrList() = default;
    TSmallPtrList(TSmallPtrList&& other) noexcept : fOne(other.fOne), fMore(other.fMore)
    {
        other.fOne = nullptr;
        other.fMore = nullptr;
    }
    TSmallPtrList& operator=(TSmallPtrList&& other) noexcept
    {
        if (this != &other) {
            delete fMore;
            fOne = other.fOne;
            fMore = other.fMore;
            other.fOne = nullptr;
            other.fMore = nullptr;
        }
        return *this;
    }
    TSmallPtrList(const TSmallPtrList&) = delete;
    TSmallPtrList& operator=(const TSmallPtrList&) = delete;
    ~TSmallPtrList() { delete fMore; }

    T* const* begin() const { return fMore ? fMore->data() : &fOne; }
    T* const* end() const { return begin() + size(); }
    std::size_t size() const { return fMore ? fMore->size() : (fOne ? 1 : 0); }
    bool empty() const { return size() == 0; }
    T* front() const { return *begin(); }

    void push_back(T* p)
    {
        if (!fMore && !fOne) {
            fOne = p;
            return;
        }
        if (!fMore) fMore = new std::vector<T*>{fOne};
        fMore->push_back(p);
    }
    // Takes out every entry equal to p, the order of the others kept.
    void erase(T* p)
    {
        if (!fMore) {
            if (fOne == p) fOne = nullptr;
            return;
        }
        std::erase(*fMore, p);
        if (fMore->size() <= 1) {
            fOne = fMore->empty() ? nullptr : fMore->front();
            delete fMore;
            fMore = nullptr;
        }
    }

private:
    T* fOne = nullptr;
    std::vector<T*>* fMore = nullptr;
};
