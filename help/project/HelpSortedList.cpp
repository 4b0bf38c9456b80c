/*
 * Keeps texts with their ids in one vector that stays in the order of Less while FSorted is set,
 * so a new line is placed and a line is found by binary search. Unsorted, lines are appended and
 * searched one by one. Methods that change the items finish with Changed, which calls the handler
 * if there is one.
 */
#include "help/project/HelpSortedList.h"

#include "help/runtime/ContextIdList.h"

#include <algorithm>

namespace {

bool Less(const THelpSortedList::TItem& a, const THelpSortedList::TItem& b)
{
    return CompareHelpText(a.Text, b.Text) < 0;
}

} // namespace

QStringList THelpSortedList::Texts() const
{
    QStringList texts;
    texts.reserve(Count());
    for (const TItem& item : FItems) texts.append(item.Text);
    return texts;
}

int THelpSortedList::Add(const QString& text, int id)
{
    TItem item{text, id};
    // Behind equal lines, so duplicates keep the order they came in: "b" added to "a", "B", "c"
    // takes position 2.
    auto at = FSorted ? std::upper_bound(FItems.begin(), FItems.end(), item, Less) : FItems.end();
    // insert may move the storage; only the iterator it returns gives the position.
    at = FItems.insert(at, std::move(item));
    Changed();
    return static_cast<int>(at - FItems.begin());
}

void THelpSortedList::Delete(int index)
{
    if (index < 0 || index >= Count()) return;
    FItems.erase(FItems.begin() + index);
    Changed();
}

void THelpSortedList::Clear()
{
    if (FItems.empty()) return;
    FItems.clear();
    Changed();
}

void THelpSortedList::SetId(int index, int id)
{
    if (index < 0 || index >= Count() || FItems[static_cast<std::size_t>(index)].Id == id) return;
    FItems[static_cast<std::size_t>(index)].Id = id;
    Changed();
}

int THelpSortedList::IndexOf(const QString& text) const
{
    const TItem key{text, 0};
    if (FSorted) {
        // The first line not less than the key; the comparison after it tells a match from a mere
        // gap.
        const auto at = std::lower_bound(FItems.begin(), FItems.end(), key, Less);
        return at != FItems.end() && CompareHelpText(at->Text, text) == 0 ? static_cast<int>(at - FItems.begin())
                                                                           : -1;
    }
    for (int i = 0; i < Count(); ++i)
        if (CompareHelpText(FItems[static_cast<std::size_t>(i)].Text, text) == 0) return i;
    return -1;
}

void THelpSortedList::SetItems(std::vector<TItem> items)
{
    FItems = std::move(items);
    if (FSorted) std::stable_sort(FItems.begin(), FItems.end(), Less);
    Changed();
}

void THelpSortedList::SetTexts(const QStringList& texts)
{
    std::vector<TItem> items;
    items.reserve(static_cast<std::size_t>(texts.size()));
    for (const QString& t : texts) items.push_back({t, 0});
    SetItems(std::move(items));
}

void THelpSortedList::SetSorted(bool sorted)
{
    if (FSorted == sorted) return;
    FSorted = sorted;
    // Switching sorting off leaves the lines as they lie and calls no handler.
    if (sorted) {
        std::stable_sort(FItems.begin(), FItems.end(), Less);
        Changed();
    }
}

void THelpSortedList::Changed()
{
    if (OnChange) OnChange();
}
