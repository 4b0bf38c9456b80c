#pragma once

#include <QString>

class IExportForm;

// The program's own spreadsheet print: its built-in workbook run in application mode with every sheet
// protected, over the window's current calculation.
constexpr const char* cFixExportResource = ":/FIXEXPORT";
constexpr const char* cFixExportMxeResource = ":/FIXEXPORT_MXE";

// Whether the program carries both resources.
bool SpecialPrintAvailable(const QString& workbook = QLatin1String(cFixExportResource),
                           const QString& description = QLatin1String(cFixExportMxeResource));
// Writes both into a temporary folder (a message names the file that could not be made), runs the template
// and removes them. The file handed over; empty when nothing was.
QString RunSpecialPrint(IExportForm* form, const QString& workbook = QLatin1String(cFixExportResource),
                        const QString& description = QLatin1String(cFixExportMxeResource));
