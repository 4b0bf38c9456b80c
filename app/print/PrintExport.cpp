#include "app/print/PrintExport.h"

#include "app/calcwindow/ui/CalcWindowServices.h"
#include "foundation/process/KelProcs.h"
#include "foundation/ui/KelDictionary.h"

#include <QPrintDialog>
#include <QPrinter>

namespace {

class TStandInPrintOptions : public IPrintOptions
{
public:
    void SetValues(const QUuid&) override {}
    bool Execute() override
    {
        ReportNotAvailable(Translate("Drucken"));
        return false;
    }
    void Store(const QUuid&) override {}
    bool QueryPrintGraphics() const override { return false; }
};

class TStandInPrintAndExport : public IPrintAndExport
{
public:
    bool PrintingAvailable() override
    {
        ReportNotAvailable(Translate("Drucken"));
        return false;
    }
    bool PrinterBusy() override { return false; }
    std::unique_ptr<IPrintOptions> CreatePrintOptions(TFormDevavuMain&) override
    {
        return std::make_unique<TStandInPrintOptions>();
    }
    std::unique_ptr<ICalcPrintJob> CreatePrintJob(TFormDevavuMain&) override
    {
        ReportNotAvailable(Translate("Drucken"));
        return nullptr;
    }
    bool ExportWizard(TFormDevavuMain&) override
    {
        ReportNotAvailable(Translate("Export"));
        return false;
    }
    void ShowAbout(QWidget*) override { ReportNotAvailable(Translate("Info")); }
    void ShowHomepage() override { ReportNotAvailable(Translate("DEVAVU-Homepage")); }
    QString GetBuildNo() override { return ProgramBuildNo(); }
};

TStandInPrintAndExport gStandIn;
IPrintAndExport* gPrinting = nullptr;

bool SystemPrinterDialog(QString& printerName, QWidget* owner)
{
    QPrinter printer;
    if (!printerName.isEmpty()) printer.setPrinterName(printerName);
    QPrintDialog dialog(&printer, owner);
    if (dialog.exec() != QDialog::Accepted) return false;
    printerName = printer.printerName();
    return true;
}

TPrinterDialog& Dialog()
{
    static TPrinterDialog dialog;
    return dialog;
}

} // namespace

IPrintAndExport& PrintAndExport()
{
    return gPrinting ? *gPrinting : gStandIn;
}

void SetPrintAndExport(IPrintAndExport* printing)
{
    gPrinting = printing;
}

bool PrintAndExportIsStandIn()
{
    return gPrinting == nullptr;
}

QString ProgramBuildNo()
{
    return cFileVersion;
}

void SetPrinterDialog(TPrinterDialog dialog)
{
    Dialog() = std::move(dialog);
}

const TPrinterDialog& PrinterDialog()
{
    return Dialog();
}

void InitPrintAndExport()
{
    SetPrintAndExport(nullptr);
    SetPrinterDialog(SystemPrinterDialog);
}

void DonePrintAndExport()
{
    SetPrintAndExport(nullptr);
    SetPrinterDialog({});
}
