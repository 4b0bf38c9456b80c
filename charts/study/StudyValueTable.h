#pragma once

#include "foundation/decl/misctype.h"

#include <QString>
#include <functional>
#include <vector>

class TClientDataSet;

// One drawn curve of a study for its value table: X and Y in display units, point by point.
struct TStudyTableCurve
{
    int SeriesIndex = 0;
    QString Caption;
    std::vector<Extended> X;
    std::vector<Extended> Y;
};

// Fills the table with a row per X and a column per curve: field "x" (a float, or for a switch X a text of 50
// characters) and "c<series index>" for every curve with points, values rounded to 5 significant digits. The
// curves that span the whole X range give the rows; the others are merged into the rows of equal rounded x
// (equal switch text) or add rows of their own. switchText is null for a numeric X; for a switch X it gives
// an index's text (empty when there is none), and a switch curve's last point, the end of its last step,
// gives no row and no value.
void FillStudyValueTable(TClientDataSet& table, const std::vector<TStudyTableCurve>& curves,
                         const std::function<QString(Extended)>& switchText);
