#pragma once

#include <cstddef>
#include <limits>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>

// dynamic_cast<To*> with its outcome remembered per dynamic class: where the To part lies in the complete
// object, or that there is none. A cast that misses walks the whole class tree and compares type names each
// time, which loops over many objects (owner chains climbed by every bracket, attributes entering their
// list) cannot afford. The program's classes use no virtual inheritance, so the place of a part within a
// complete object of a given class is fixed.
template <class To, class From> To* MxCachedCast(From* object)
{
    static_assert(std::is_polymorphic_v<From> && std::is_class_v<To>);
    if (!object) return nullptr;
    using TRaw = std::conditional_t<std::is_const_v<From>, const char, char>;
    using TComplete = std::conditional_t<std::is_const_v<From>, const void, void>;
    constexpr std::ptrdiff_t cNone = std::numeric_limits<std::ptrdiff_t>::min();
    // Objects destroyed at exit (statics) may still cast after the thread's cache is gone: the flag has no
    // destructor, so it outlives the cache, and a cast then goes the plain way.
    thread_local bool cacheGone = false;
    struct TCache
    {
        std::unordered_map<const std::type_info*, std::ptrdiff_t> Known;
        ~TCache() { cacheGone = true; }
    };
    if (cacheGone) return dynamic_cast<To*>(object);
    thread_local TCache cache;
    auto& known = cache.Known;
    auto* complete = static_cast<TRaw*>(dynamic_cast<TComplete*>(object));
    const std::type_info* type = &typeid(*object);
    auto it = known.find(type);
    if (it == known.end()) {
        To* cast = dynamic_cast<To*>(object);
        it = known.emplace(type, cast ? reinterpret_cast<TRaw*>(cast) - complete : cNone).first;
    }
    return it->second == cNone ? nullptr : reinterpret_cast<To*>(complete + it->second);
}
