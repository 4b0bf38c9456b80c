// Printing of a calculation window: the job around the printing subsystem's print job, the printer choice and
// the PDF output that prints through it.

#include "app/calcwindow/ui/FMxModule.h"
#include "app/calcwindow/ui/PrintSectionMarks.h"
#include "app/print/PrintExport.h"
#include "calcui/ui/MainFormPages.h"
#include "calcui/ui/AutoAlignGroupBox.h"
#include "calc/document/SuperCalcModule.h"
#include "calc/modules/MainCalcModule.h"
#include "calcui/ui/CalcMessager.h"
#include "foundation/ui/KelDictionary.h"

#include <QAction>
#include <QPageLayout>
#include <algorithm>

namespace {

// Printing is enabled again when the job ends, also when it ends by an exception.
class TCanPrintAgain
{
public:
    explicit TCanPrintAgain(TFormDevavuMain& window) : FWindow(window) { FWindow.SetCanPrint(false); }
    ~TCanPrintAgain() { FWindow.SetCanPrint(true); }
    TCanPrintAgain(const TCanPrintAgain&) = delete;
    TCanPrintAgain& operator=(const TCanPrintAgain&) = delete;

private:
    TFormDevavuMain& FWindow;
};

} // namespace

IPrintOptions& TFormDevavuMain::PrintOptions()
{
    if (!FPrintOptions) FPrintOptions = PrintAndExport().CreatePrintOptions(*this);
    return *FPrintOptions;
}

void TFormDevavuMain::SetCanPrint(bool value)
{
    for (QAction* action : {ActionPrint, ActionPrintDlg, ActionPreview, ActionPreviewDlg, ActionExportPDF})
        if (action) action->setEnabled(value);
}

bool TFormDevavuMain::GetQueryPrintGraphics()
{
    return PrintOptions().QueryPrintGraphics();
}

QList<QWidget*> TFormDevavuMain::PrintSections()
{
    QList<QWidget*> sections;
    if (!PageList().Refresh(FDialogPageControl, nullptr, false)) return sections;
    const QString formClass = FormClassName();
    for (int i = 0; i < PageList().GetCount(); ++i) {
        TMxMainFormPage* page = PageList().GetPage(i);
        for (int b = 0; b < page->GetCount(); ++b) {
            TCustomAutoAlignGroupBox* box = page->GetAAGB(b);
            // A section the window class's list does not name keeps its own mark.
            const int mark = PrintSectionMarks().SectionChecked(formClass, box->objectName());
            if (mark == 1 || (mark < 0 && box->WantPrint())) sections << box;
        }
    }
    // The sections the class's list names take its order in the places they hold; the others stay.
    QList<int> places;
    QList<QWidget*> named;
    for (int i = 0; i < sections.size(); ++i)
        if (PrintSectionMarks().SectionIndex(formClass, sections[i]->objectName()) >= 0) {
            places << i;
            named << sections[i];
        }
    std::stable_sort(named.begin(), named.end(), [&](QWidget* a, QWidget* b) {
        return PrintSectionMarks().SectionIndex(formClass, a->objectName()) <
               PrintSectionMarks().SectionIndex(formClass, b->objectName());
    });
    for (int i = 0; i < places.size(); ++i) sections[places[i]] = named[i];
    return sections;
}

void TFormDevavuMain::PrintWithStoredOptions()
{
    PrintOptions().SetValues(GetCurrentGUID());
    PrintCalculation();
}

void TFormDevavuMain::PrintCalculation()
{
    IPrintAndExport& printing = PrintAndExport();
    if (printing.PrinterBusy()) {
        KelMessageDlg(Translate("Beim Drucken von %s ist folgender Fehler aufgetreten:")
                              .replace(QStringLiteral("%s"), windowTitle()) +
                          QStringLiteral("\r\r") + Translate("Der Drucker ist nicht bereit."),
                      mtError, MsgButtons({mbOK}), 0);
        return;
    }
    if (FCOMOnBeforePrint) {
        bool allowed = true;
        FCOMOnBeforePrint(this, allowed);
        if (!allowed) return;
    }
    std::unique_ptr<ICalcPrintJob> job = printing.CreatePrintJob(*this);
    if (!job) return;
    {
        TCanPrintAgain enable(*this);
        job->SetOptions(PrintOptions());
        BeforePrintElements(*job);
        for (QWidget* section : PrintSections())
            if (section) job->AddComponent(*section);
        if (TCalcMessager* panel = MessagePanel()) job->AddComponent(*panel);
        job->PrintPageList();
        AfterPrintElements(*job);
        job->GetOptions().Store(GetCurrentGUID());
        job.reset();
    }
    if (FCOMOnAfterPrint) FCOMOnAfterPrint(this);
}

bool TFormDevavuMain::SelectPrinter()
{
    const TPrinterDialog& dialog = PrinterDialog();
    if (!dialog) return false;
    TPrinterChoice choice = FPrinterChoice;
    for (;;) {
        if (!dialog(choice, this)) return false;
        const QString& name = choice.PrinterName;
        if (choice.OutputFile.isEmpty() &&
            (name == Translate("DEVAVU PDF Interface") || name == Translate("DEVAVU PDF Printer"))) {
            KelMessageDlg(Translate("Der virtuelle DEVAVU PDF Drucker kann nicht zum Ausdrucken verwendet werden.") +
                              QStringLiteral("\r") + Translate("Bitte waehlen Sie stattdessen den Export als PDF-Dokument."),
                          mtError, MsgButtons({mbOK}), 0);
            continue;
        }
        FPrinterChoice = choice;
        // The printer chosen is the program's: the windows that print their charts print there too.
        if (choice.OutputFile.isEmpty()) SetChosenPrinterName(choice.PrinterName);
        return true;
    }
}

bool TFormDevavuMain::PDFPrintInit(bool showDialog)
{
    PrintOptions().SetValues(GetCurrentGUID());
    if (showDialog && fShowPrintDialog) return PrintOptions().Execute();
    return true;
}

void TFormDevavuMain::DoSetPDFFileProperties(const QString& fileName)
{
    TSuperCalcModule* doc = FSuperCalcModule.get();
    const QString identifier =
        doc && doc->MainCalcModule() ? doc->MainCalcModule()->Identifier()->GetText() : QString();
    const QString module = Translate(GetModuleName());
    const QString description = doc ? Translate(doc->ModuleDescription()) : QString();
    CryptPDF(fileName, identifier, module + QStringLiteral(" - ") + description, doc ? doc->GetRevisor() : QString(),
             module);
}

QPageLayout TFormDevavuMain::PDFPageLayout(const QPageLayout&)
{
    const IPrintOptions& options = PrintOptions();
    const QSizeF mm(options.PageWidth() / 1000.0, options.PageHeight() / 1000.0);
    return QPageLayout(QPageSize(mm, QPageSize::Millimeter, QString(), QPageSize::ExactMatch), QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0));
}

void TFormDevavuMain::PrintAsPDF()
{
    PrintCalculation();
}
