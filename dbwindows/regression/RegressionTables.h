#pragma once

#include "foundation/decl/misctype.h"

#include <QString>
#include <QStringList>
#include <vector>

class QWidget;
class TPointSeries;
class tVarQuantityParameter;

// A value table of a fitted curve as the value-table window shows it: title, column captions and rows of
// displayed values.
struct TRegressionValueTable
{
    QString Title;
    QStringList Columns;
    std::vector<std::pair<Extended, Extended>> Rows;
};

// The measured-value editor and the value-table window, which the charts subsystem builds above this library and
// installs at start. Until then a stand-in says once per run that they are not available yet.
class IRegressionTables
{
public:
    virtual ~IRegressionTables() = default;
    // Shows the editor modally on the points; true when it closed with OK and changed them (Series then holds
    // the new points).
    virtual bool EditMeasuredValues(QWidget* owner, const QString& caption, TPointSeries& Series,
                                    tVarQuantityParameter& x, tVarQuantityParameter& y) = 0;
    // Shows the table modally.
    virtual void ShowValueTable(QWidget* owner, const TRegressionValueTable& table) = 0;
};

// The installed one, else the stand-in. Not owned; null puts the stand-in back.
IRegressionTables& RegressionTables();
void SetRegressionTables(IRegressionTables* tables);
bool RegressionTablesIsStandIn();
