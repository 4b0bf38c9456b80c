#include "foundation/units/CalcUnit.h"

#include "foundation/numbers/MathUtil.h"
#include "foundation/ui/KelDictionary.h"
#include "foundation/units/URecentUnits.h"

#include <algorithm>

namespace {

const TQuantityRecord* Record(TQuantity q)
{
    const auto& table = CalcUnitTable();
    if (q < 0 || q >= static_cast<int>(table.size())) return nullptr;
    return &table[static_cast<std::size_t>(q)];
}

const TUnitRecord* UnitRecord(TQuantity q, int unit)
{
    const TQuantityRecord* r = Record(q);
    if (!r || unit < 0 || unit >= static_cast<int>(r->Units.size())) return nullptr;
    return &r->Units[static_cast<std::size_t>(unit)];
}

std::array<TRecentUnits, cQuantityCount>& RecentTable()
{
    static std::array<TRecentUnits, cQuantityCount> recent = [] {
        std::array<TRecentUnits, cQuantityCount> r;
        for (auto& list : r) list.fill(-1);
        return r;
    }();
    return recent;
}

TRecentUnits* Recent(TQuantity q)
{
    if (q < 0 || q >= cQuantityCount) return nullptr;
    return &RecentTable()[static_cast<std::size_t>(q)];
}

TUnitListEntry Entry(TQuantity q, int unit)
{
    const TUnitRecord& u = *UnitRecord(q, unit);
    return TUnitListEntry{TQuantityArray().GetUnitName(q, unit), TRefUnit(unit, u.Index, u.Sum, u.Factor)};
}

void Order(TUnitList& list, int mode)
{
    if (mode == ulmSorted)
        std::stable_sort(list.begin(), list.end(), [](const TUnitListEntry& a, const TUnitListEntry& b) {
            return QString::compare(a.Text, b.Text, Qt::CaseInsensitive) < 0;
        });
    else if (mode == ulmDisplay)
        TQuantityArray().DoIndexSort(list);
}

QStringList Texts(const TUnitList& list)
{
    QStringList s;
    s.reserve(static_cast<qsizetype>(list.size()));
    for (const auto& e : list) s.append(e.Text);
    return s;
}

} // namespace

QString FormatUnitName(const QString& name)
{
    QString out;
    out.reserve(name.size() + 1);
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (name[i] == u'%' && i + 1 < name.size()) {
            if (name[i + 1] == u's') {
                out += QStringLiteral("^2");
                ++i;
                continue;
            }
            if (name[i + 1] == u'%') {
                out += u'%';
                ++i;
                continue;
            }
        }
        out += name[i];
    }
    return out;
}

QString TQuantityArray::GetQuantityName(TQuantity q) const
{
    const TQuantityRecord* r = Record(q);
    return r ? Translate(r->Name) : QString();
}

QString TQuantityArray::GetUnitName(TQuantity q, int unit) const
{
    const TUnitRecord* u = UnitRecord(q, unit);
    return u ? FormatUnitName(Translate(QString::fromUtf8(u->Name))) : QString();
}

Extended TQuantityArray::GetLowerBound(TQuantity q) const
{
    const TQuantityRecord* r = Record(q);
    return r ? r->LowerBound : NA;
}

Extended TQuantityArray::GetUpperBound(TQuantity q) const
{
    const TQuantityRecord* r = Record(q);
    return r ? r->UpperBound : NA;
}

bool TQuantityArray::GetHide(TQuantity q) const
{
    const TQuantityRecord* r = Record(q);
    return r && r->Hide;
}

int TQuantityArray::GetCount(TQuantity q) const
{
    const TQuantityRecord* r = Record(q);
    return r ? static_cast<int>(r->Units.size()) : 0;
}

void TQuantityArray::UnitStringList(TQuantity q, TUnitList& list, int mode) const
{
    list.clear();
    const int n = GetCount(q);
    for (int i = 0; i < n; ++i) {
        TUnitListEntry e = Entry(q, i);
        if (e.Text.isEmpty()) break;
        list.push_back(std::move(e));
    }
    Order(list, mode);
}

void TQuantityArray::UnitStrings(TQuantity q, QStringList& strings, int mode) const
{
    TUnitList list;
    UnitStringList(q, list, mode);
    strings = Texts(list);
}

void TQuantityArray::Top5StringList(TQuantity q, TUnitList& list, int mode) const
{
    list.clear();
    const TRecentUnits* recent = Recent(q);
    if (!recent) return;
    for (int unit : *recent) {
        if (unit < 0 || !UnitRecord(q, unit)) continue;
        TUnitListEntry e = Entry(q, unit);
        if (!e.Text.isEmpty()) list.push_back(std::move(e));
    }
    Order(list, mode);
}

void TQuantityArray::Top5Strings(TQuantity q, QStringList& strings, int mode) const
{
    TUnitList list;
    Top5StringList(q, list, mode);
    strings = Texts(list);
}

void TQuantityArray::AddToTop5(TQuantity q, int unit) const
{
    TRecentUnits* recent = Recent(q);
    if (!recent) return;
    // The options read the stored lists when first used: that must happen before this list is looked at.
    auto& options = MxUnitOptions();
    // A unit on top already changes nothing: every shown field of a window reports its unit as it is filled.
    if (recent->front() == unit) return;
    auto found = std::find(recent->begin(), recent->end(), unit);
    // Absent: the last slot drops out.
    if (found == recent->end()) --found;
    std::move_backward(recent->begin(), found, found + 1);
    (*recent)[0] = unit;
    options.Changed();
}

QString TQuantityArray::GetTop5(TQuantity q) const
{
    QStringList parts;
    if (const TRecentUnits* recent = Recent(q))
        for (int unit : *recent) parts.append(QString::number(unit));
    return parts.join(u',');
}

bool TQuantityArray::SetTop5(TQuantity q, const QString& text) const
{
    const QStringList parts = text.split(u',');
    for (int i = cRecentUnitSlots - 1; i >= 0; --i) {
        const QString item = i < parts.size() ? parts[i].trimmed() : QString();
        int unit = -1;
        if (!item.isEmpty()) {
            bool ok = false;
            unit = item.toInt(&ok);
            if (!ok) return false;
        }
        AddToTop5(q, unit);
    }
    return true;
}

void TQuantityArray::SetTop5(TQuantity q, std::span<const int> units) const
{
    for (std::size_t i = units.size(); i < static_cast<std::size_t>(cRecentUnitSlots); ++i) AddToTop5(q, -1);
    for (std::size_t i = units.size(); i-- > 0;) AddToTop5(q, units[i]);
}

const TRecentUnits& TQuantityArray::RecentUnits(TQuantity q) const
{
    static const TRecentUnits none = [] {
        TRecentUnits r;
        r.fill(-1);
        return r;
    }();
    const TRecentUnits* recent = Recent(q);
    return recent ? *recent : none;
}

void TQuantityArray::DoIndexSort(TUnitList& list) const
{
    std::stable_sort(list.begin(), list.end(), [](const TUnitListEntry& a, const TUnitListEntry& b) {
        return CompareIndexes(a, b) < 0;
    });
}

Extended TCalcUnits::ConvertToUnit(Extended value) const
{
    if (value == NA) return NA;
    const TUnitRecord* u = UnitRecord(FQuantity, FUnit);
    return u ? value * u->Factor + u->Sum : NA;
}

Extended TCalcUnits::ConvertToBasic(Extended value) const
{
    if (value == NA) return NA;
    const TUnitRecord* u = UnitRecord(FQuantity, FUnit);
    return u ? (value - u->Sum) / u->Factor : NA;
}

Extended GetSIValue(int unit, TQuantity q, Extended value)
{
    TCalcUnits u(q);
    u.SetCalcUnit(unit);
    return u.ConvertToUnit(value);
}

Extended GetUnitValue(int unit, TQuantity q, Extended value)
{
    TCalcUnits u(q);
    u.SetCalcUnit(unit);
    return u.ConvertToBasic(value);
}

int CompareIndexes(const TUnitListEntry& a, const TUnitListEntry& b)
{
    return a.Ref.Index() - b.Ref.Index();
}
