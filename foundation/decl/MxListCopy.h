#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

// Calls f for each entry of a copy of the list, so that f may change the list meanwhile. Short lists (the
// usual ones: the connectors of a source, the targets of an item) are copied onto the stack; a heap copy at
// every event would cost more than the event's handling.
template <class T, class F> void ForEachOfCopy(const std::vector<T*>& list, F&& f)
{
    constexpr std::size_t cOnStack = 32;
    const std::size_t n = list.size();
    if (n == 0) return;
    if (n <= cOnStack) {
        std::array<T*, cOnStack> copy;
        std::copy(list.begin(), list.end(), copy.begin());
        for (std::size_t i = 0; i < n; ++i) f(copy[i]);
        return;
    }
    const std::vector<T*> copy(list);
    for (T* entry : copy) f(entry);
}
