#pragma once

#include <QString>
#include <cstdint>
#include <vector>

class TLumBinaryTag;

// The children "<prefix>0" .. "<prefix><count - 1>" of a list tag, in index order, missing ones passed over
// (names compared exactly; the first child of a name counts). The cost follows the children present, not
// the count the document claims, so a damaged count cannot stall a load.
std::vector<TLumBinaryTag*> IndexedChildTags(const TLumBinaryTag& list, const QString& prefix, std::int64_t count);
