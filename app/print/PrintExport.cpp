#include "app/print/PrintExport.h"

#include "app/calcwindow/ui/CalcWindowServices.h"
#include "app/start/CommandLine.h"
#include "foundation/process/KelProcs.h"
#include "foundation/ui/KelDictionary.h"

#include <QPrintDialog>
#include <QPrinter>
#include <algorithm>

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

bool SystemPrinterDialog(TPrinterChoice& choice, QWidget* owner)
{
    QPrinter printer;
    if (!choice.OutputFile.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(choice.OutputFile);
    } else if (!choice.PrinterName.isEmpty()) {
        printer.setPrinterName(choice.PrinterName);
    }
    printer.setCopyCount(choice.Copies);
    QPrintDialog dialog(&printer, owner);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setMinMax(1, 9999);
    if (dialog.exec() != QDialog::Accepted) return false;
    const bool file = printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty();
    choice.PrinterName = file ? QString() : printer.printerName();
    choice.OutputFile = file ? printer.outputFileName() : QString();
    choice.Copies = std::max(1, printer.copyCount());
    const bool range = printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0;
    choice.FromPage = range ? printer.fromPage() : 0;
    choice.ToPage = range ? std::max(printer.fromPage(), printer.toPage()) : 0;
    return true;
}

QString& ChosenPrinter()
{
    static QString name;
    return name;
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

QString ChosenPrinterName()
{
    return ChosenPrinter();
}

void SetChosenPrinterName(const QString& name)
{
    ChosenPrinter() = name;
}

QString AutomationPrintFile()
{
    if (!AutomationOn()) return QString();
    return QString::fromLocal8Bit(qgetenv("PELMORA_PRINT_PDF"));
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
