/*
 * Thin forwarding functions that pass special printing, document opening and spreadsheet probing
 * on to the export code and hold no state themselves.
 */
#include "output/export/ExcelExpTemplate.h"
#include "output/export/ExportTemplate.h"
#include "output/export/FixedWorkbookPrint.h"
#include "output/print/ui/PrintAndExportUi.h"

bool SpecialPrintCarried()
{
    return SpecialPrintAvailable();
}

void RunSpecialPrintOver(IExportForm* form)
{
    RunSpecialPrint(form);
}

TDesktopOpen SetDesktopOpen(TDesktopOpen open)
{
    // Moved on rather than copied, so open must not be read after this call.
    return SetOpenDocumentHandler(std::move(open));
}

TSpreadsheetProbe SetSpreadsheetProbe(TSpreadsheetProbe probe)
{
    return SetExcelVersionProbe(std::move(probe));
}
