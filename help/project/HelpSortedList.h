#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

// The sorted lines of a help project ([FILES], [ALIAS], [MAP]) with a number attached to each: ordered as the
// context-id lists are (ordinal on text folded to lower case, never the locale's collation), duplicates kept
// in the order they came. Unsorted while filling, if asked; sorting again keeps equal lines in their order.
class THelpSortedList
{
public:
    struct TItem
    {
        QString Text;
        int Id = 0;
        bool operator==(const TItem&) const = default;
    };

    int Count() const { return static_cast<int>(FItems.size()); }
    const QString& Text(int index) const { return FItems.at(static_cast<std::size_t>(index)).Text; }
    int Id(int index) const { return FItems.at(static_cast<std::size_t>(index)).Id; }
    const std::vector<TItem>& Items() const { return FItems; }
    QStringList Texts() const;

    // The position it took.
    int Add(const QString& text, int id = 0);
    void Delete(int index);
    void Clear();
    void SetId(int index, int id);
    // The first line equal to text but for letter case; -1 when none.
    int IndexOf(const QString& text) const;
    void SetItems(std::vector<TItem> items);
    void SetTexts(const QStringList& texts);

    bool Sorted() const { return FSorted; }
    void SetSorted(bool sorted);

    // Called after every change of the content.
    std::function<void()> OnChange;

    bool operator==(const THelpSortedList& other) const { return FItems == other.FItems; }

private:
    void Changed();
    std::vector<TItem> FItems;
    bool FSorted = true;
};
