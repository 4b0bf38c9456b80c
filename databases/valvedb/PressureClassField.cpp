/*
 * Turns a pressure-class name into a valve filter in two stages: FillField walks the classes from
 * the highest PNValue down, storing a growing chain of ids for each, and BuildPNFilter expands the
 * chosen class's chain into conditions. SetPNTable rebuilds the chains but not the filter, which
 * follows a changed text in SetPN or a direct call of BuildPNFilter.
 */
#include "databases/valvedb/PressureClassField.h"

#include "foundation/tables/TableFilter.h"
#include "foundation/text/StrFunc.h"

namespace {

// The sign carries the standard: id 5 becomes "5" under StandardId 1 and "-5" otherwise, and
// BuildPNFilter picks the column by it, so ids must be positive.
QString ClassPart(TClientDataSet& t)
{
    const int id = t.FieldByName(QStringLiteral("PressureClassId"))->AsInteger();
    const bool din = t.FieldByName(QStringLiteral("StandardId"))->AsInteger() == 1;
    return (din ? QString() : QStringLiteral("-")) + QString::number(id);
}

} // namespace

tPressureClassField::tPressureClassField() : FPNTable(std::make_unique<TClientDataSet>(QStringLiteral("PNTable")))
{}

tPressureClassField::~tPressureClassField() = default;

void tPressureClassField::SetPNTable(TClientDataSet& Table)
{
    if (Table.Active())
        FPNTable->CloneCursor(Table, true);
    else
        FPNTable->Close();
    FillField();
}

void tPressureClassField::FillField()
{
    FPNItems.clear();
    TClientDataSet& t = *FPNTable;
    if (!t.Active()) return;
    t.SetIndexFieldNames(QStringLiteral("PNValue"));
    t.Last();
    if (t.IsEmpty()) return;
    QString chain = ClassPart(t);
    while (true) {
        FPNItems.push_back(TItem{chain, t.FieldByName(QStringLiteral("PressureClassId"))->AsInteger()});
        t.Prior();
        if (t.Bof()) break;
        // With ids 7 (not DIN), 5 and 3 (both DIN) in falling PNValue, the chains become "-7",
        // "-7#5" and "-7#5#3".
        chain += u'#' + ClassPart(t);
    }
}

void tPressureClassField::SetPN(const QString& Text)
{
    if (Text == FPN) return;
    FPN = Text;
    BuildPNFilter();
}

void tPressureClassField::BuildPNFilter()
{
    // Cleared first, so a closed table or an unknown name leaves an empty filter.
    FPNFilter.clear();
    TClientDataSet& t = *FPNTable;
    if (!t.Active() || !t.Locate(QStringLiteral("PNName"), TFieldValue(FPN), loCaseInsensitive)) return;
    const int id = t.FieldByName(QStringLiteral("PressureClassId"))->AsInteger();
    for (const TItem& item : FPNItems) {
        if (item.PressureClassId != id) continue;
        for (const QString& part : item.Chain.split(u'#')) {
            if (part.isEmpty()) break;
            const int n = part.toInt();
            if (n > 0)
                AddToFilter(FPNFilter, FilterCondition(QStringLiteral("PressureClassID"), TFilterOp::Equal, n),
                            false);
            else if (n < 0)
                AddToFilter(FPNFilter, FilterCondition(QStringLiteral("ANSIclassID"), TFilterOp::Equal, -n),
                            false);
        }
        return;
    }
}
