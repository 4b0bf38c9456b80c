#include "databases/zeta/ZetaListTag.h"

#include "foundation/stream/LumBinaryTag.h"

#include <map>

std::vector<TLumBinaryTag*> IndexedChildTags(const TLumBinaryTag& list, const QString& prefix, std::int64_t count)
{
    std::map<std::int64_t, TLumBinaryTag*> found;
    for (int k = 0; k < list.Count(); ++k) {
        TLumBinaryTag* child = list.Tags(k);
        const QString& name = child->TagName();
        if (!name.startsWith(prefix)) continue;
        const QString digits = name.mid(prefix.size());
        bool ok = false;
        const std::int64_t i = digits.toLongLong(&ok);
        // Only the decimal form the writer uses: "Zeta_01" or "Zeta_+1" is not item 1.
        if (!ok || i < 0 || i >= count || QString::number(i) != digits) continue;
        found.emplace(i, child);
    }
    std::vector<TLumBinaryTag*> out;
    out.reserve(found.size());
    for (const auto& [i, tag] : found) out.push_back(tag);
    return out;
}
