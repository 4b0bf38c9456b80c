/*
 * Loads iso-line values into the inherited grid through a unit conversion and reads the sorted
 * rows back through the opposite one. The count, quantity and unit number have to be set before
 * SetIsoLines, which uses all three. Both directions share the array FIsoLines, where +infinity
 * marks an unused entry.
 */
#include "charts/ui/fIsoLines.h"

#include "foundation/tables/TableProcs.h"
#include "foundation/units/CalcUnit.h"

#include <algorithm>
#include <limits>

TFormIsoLines::TFormIsoLines(QWidget* owner) : TFormEditMeasuredValues(owner, true)
{
    FIsoLines.fill(std::numeric_limits<double>::infinity());
}

void TFormIsoLines::SetIsoLines(const TIsoLines& values)
{
    FIsoLines = values;
    TCalcUnits unit(FCalcQuantity);
    unit.SetCalcUnit(FCalcUnitNo);
    EmptyTable();
    const int n = std::clamp(FNoOfIsoLines, 0, int(FIsoLines.size()));
    for (int i = 0; i < n; ++i) {
        const Extended shown = unit.ConvertToBasic(FIsoLines[std::size_t(i)]);
        fCDS.Append();
        fCDS.FieldByName(QStringLiteral("x"))->SetAsExtended(shown);
        fCDS.FieldByName(QStringLiteral("y"))->SetAsExtended(shown);
        try {
            fCDS.Post();
        } catch (const EDatabaseError&) {
            // A value given twice is shown once.
            fCDS.Cancel();
        }
    }
    // Filling the table is no edit: after the merge the loaded rows count as original data, not as
    // logged changes.
    fCDS.MergeChangeLog();
    fCDS.First();
}

void TFormIsoLines::SetTitle(const QString& caption)
{
    SetColumnCaption(0, caption);
}

void TFormIsoLines::ReturnMeasuredValues()
{
    TCalcUnits unit(FCalcQuantity);
    unit.SetCalcUnit(FCalcUnitNo);
    FNoOfIsoLines = std::min(fCDS.RecordCount(), cMaxIsoLines);
    int i = 0;
    // The table's order is the ascending index on the value.
    for (fCDS.First(); !fCDS.Eof() && i < FNoOfIsoLines; fCDS.Next(), ++i)
        FIsoLines[std::size_t(i)] =
            double(unit.ConvertToUnit(GetDBExtValue(fCDS.FieldByName(QStringLiteral("x")))));
    // With three rows in the table, entries 3 to 99 become +infinity, so values of an earlier,
    // longer list cannot remain.
    for (; i < cMaxIsoLines; ++i) FIsoLines[std::size_t(i)] = std::numeric_limits<double>::infinity();
}
