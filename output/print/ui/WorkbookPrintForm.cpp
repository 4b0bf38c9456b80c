#include "output/export/ExcelExpTemplate.h"
#include "output/export/ExportTemplate.h"
#include "output/export/FixedWorkbookPrint.h"
#include "output/print/ui/PrintAndExportUi.h"

namespace {

// A calculation window as the export templates see it.
class TWindowExportForm : public IExportForm
{
public:
    TWindowExportForm(const QUuid& current, const QList<QUuid>& open, Byte kind)
        : FCurrent(current), FOpen(open), FKind(kind)
    {
    }
    QUuid CurrentCalculationGUID() const override { return FCurrent; }
    QList<QUuid> OpenCalculationGUIDs() const override { return FOpen; }
    Byte DocumentKind() const override { return FKind; }

private:
    QUuid FCurrent;
    QList<QUuid> FOpen;
    Byte FKind;
};

} // namespace

bool SpecialPrintCarried()
{
    return SpecialPrintAvailable();
}

void RunSpecialPrintOver(const QUuid& current, const QList<QUuid>& open, Byte kind)
{
    TWindowExportForm form(current, open, kind);
    RunSpecialPrint(&form);
}

TDesktopOpen SetDesktopOpen(TDesktopOpen open)
{
    return SetOpenDocumentHandler(std::move(open));
}

TSpreadsheetProbe SetSpreadsheetProbe(TSpreadsheetProbe probe)
{
    return SetExcelVersionProbe(std::move(probe));
}
