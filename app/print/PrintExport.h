#pragma once

#include <QString>
#include <QUuid>
#include <functional>
#include <memory>

class QWidget;
class TFormDevavuMain;

// What a calculation window asks of printing and export, one narrow interface. The printing subsystem installs
// its own at start; until it is built the stand-in says once per run that printing, export or the about box
// is not available yet, and prints nothing.

// The print options of one window, stored in the settings; a document carries only an empty tag of them.
class IPrintOptions
{
public:
    virtual ~IPrintOptions() = default;
    // Loads the options stored for the document.
    virtual void SetValues(const QUuid& guid) = 0;
    // The print options dialog; true on OK.
    virtual bool Execute() = 0;
    // Whether the dialog offers the window's sections and charts, and an Apply button.
    virtual void SetWantModuleSpecials(bool /*value*/) {}
    virtual void SetWantApply(bool /*value*/) {}
    // Stores the options for the document.
    virtual void Store(const QUuid& guid) = 0;
    // The graphics choice is the second one and there are charts to print.
    virtual bool QueryPrintGraphics() const = 0;
    // The sheet in micrometres; A4 unless the options say otherwise.
    virtual int PageWidth() const { return 210224; }
    virtual int PageHeight() const { return 297302; }
};

// One print job over a calculation window.
class ICalcPrintJob
{
public:
    virtual ~ICalcPrintJob() = default;
    // The job takes a copy of them.
    virtual void SetOptions(const IPrintOptions& options) = 0;
    virtual IPrintOptions& GetOptions() = 0;
    virtual void AddComponent(QWidget& component) = 0;
    // Lays out and prints the pages of the components added.
    virtual void PrintPageList() = 0;
};

class IPrintAndExport
{
public:
    virtual ~IPrintAndExport() = default;
    // False when the stand-in answers: it has told the user.
    virtual bool PrintingAvailable() = 0;
    // The printer is printing another job.
    virtual bool PrinterBusy() = 0;
    virtual std::unique_ptr<IPrintOptions> CreatePrintOptions(TFormDevavuMain& window) = 0;
    // Null when printing is not available (the user has been told).
    virtual std::unique_ptr<ICalcPrintJob> CreatePrintJob(TFormDevavuMain& window) = 0;
    // The export wizard for the window; on OK it runs the chosen template. False when cancelled.
    virtual bool ExportWizard(TFormDevavuMain& window) = 0;
    virtual void ShowAbout(QWidget* owner) = 0;
    virtual void ShowHomepage() = 0;
    // The build number text of the program.
    virtual QString GetBuildNo() = 0;
    // The spreadsheet print of the program's own workbook; hidden where no library carries it.
    virtual bool SpecialPrintAvailable() { return false; }
    virtual void SpecialPrint(TFormDevavuMain& /*window*/) {}
};

IPrintAndExport& PrintAndExport();
// Not owned; null puts the stand-in back.
void SetPrintAndExport(IPrintAndExport* printing);
bool PrintAndExportIsStandIn();

// The stand-in's answers: the build number from the version constants of the program.
QString ProgramBuildNo();

// What the printer dialog chose: the printer or a file to print into (a PDF), the copies and the pages
// (FromPage 0: all of them).
struct TPrinterChoice
{
    QString PrinterName;
    QString OutputFile;
    int Copies = 1;
    int FromPage = 0;
    int ToPage = 0;
};

// The printer dialog: answers whether a printer was chosen, with the choice. The program start installs the
// system's dialog.
using TPrinterDialog = std::function<bool(TPrinterChoice& choice, QWidget* owner)>;
void SetPrinterDialog(TPrinterDialog dialog);
const TPrinterDialog& PrinterDialog();

// The printer the user chose last in a calculation window's printer dialog; empty: the system's default.
QString ChosenPrinterName();
void SetChosenPrinterName(const QString& name);
// In automation, the PDF file that stands in for every printer (PELMORA_PRINT_PDF); empty otherwise.
QString AutomationPrintFile();

void InitPrintAndExport();
void DonePrintAndExport();
