#include "output/print/ui/PrintAndExportUi.h"

#include "output/export/ui/FExportWizard.h"
#include "output/online/ui/fAbout.h"

#include "app/calcwindow/ui/CalcWindowServices.h"
#include "app/calcwindow/ui/FMxModule.h"
#include "app/start/CommandLine.h"
#include "calcui/ui/AutoAlignGroupBox.h"
#include "calcui/ui/MainFormPages.h"
#include "foundation/ui/KelDictionary.h"
#include "output/print/NormPrintOptions.h"
#include "app/calcwindow/CalculationList.h"
#include "calc/document/SuperCalcModule.h"
#include "foundation/decl/CalcTypes.h"
#include "foundation/stream/UMxFile.h"
#include "output/print/ui/CalcPrint.h"
#include "output/print/ui/FormNormPrintOptions.h"
#include "output/print/ui/PrintDevice.h"
#include "output/print/ui/PrintElements.h"

#include <QCoreApplication>
#include <QDialog>
#include <QResizeEvent>
#include <QTabWidget>

const QString cMaskPrintOptions = QStringLiteral("MaskPrintOptions");

namespace {

// Sends the resize events Qt keeps back for widgets that are not shown, parents first, so that the layouts
// and the scroll areas pass the new size down.
void SendPendingResizes(QWidget& widget)
{
    if (widget.testAttribute(Qt::WA_PendingResizeEvent)) {
        widget.setAttribute(Qt::WA_PendingResizeEvent, false);
        QResizeEvent event(widget.size(), QSize());
        QCoreApplication::sendEvent(&widget, &event);
    }
    for (QObject* child : widget.children())
        if (auto* w = qobject_cast<QWidget*>(child); w && !w->isWindow() && !w->isHidden()) SendPendingResizes(*w);
}

class TCalcPrintJob : public ICalcPrintJob
{
public:
    explicit TCalcPrintJob(TFormDevavuMain& window) : FWindow(&window), FOptions(&window) {}

    void SetOptions(const IPrintOptions& options) override
    {
        if (const auto* o = dynamic_cast<const TNormPrintOptionsDlg*>(&options)) FOptions.Options().Assign(o->Options());
    }
    IPrintOptions& GetOptions() override { return FOptions; }
    void AddComponent(QWidget& component) override { FPrint.AddCalcElement(&component); }
    void PrintPageList() override
    {
        if (!FWindow) return;
        LayOutUnshownPages(*FWindow);
        FPrint.Options().Assign(FOptions.Options());
        FPrint.SetSuperCalcModule(FWindow->SuperCalcModule());
        FPrint.SetCalcWindow(FWindow);
        FPrint.FFileName = FWindow->GetFileName();
        // The document's title names the calculation, not the state of the window it was printed from.
        const QString title = FWindow->DocumentCaption();
        const int width = FPrint.Options().PageWidth();
        const int height = FPrint.Options().PageHeight();
        if (TPdfPrintTarget* target = FWindow->PrintTarget()) {
            TPdfDevice device(*target);
            FPrint.Print(title, device);
            return;
        }
        if (const QString file = AutomationPrintFile(); !file.isEmpty()) {
            TPdfDevice device(file, width, height);
            FPrint.Print(title, device);
            return;
        }
        // The printer dialog's choices: its printer or file, its copies, its pages.
        const TPrinterChoice& choice = FWindow->PrinterChoice();
        if (choice.FromPage > 0) {
            FPrint.Options().SetPages(pUser);
            FPrint.Options().SetUserPages(QStringLiteral("%1-%2").arg(choice.FromPage).arg(choice.ToPage));
        }
        TQPrinterDevice device(choice.PrinterName, width, height, choice.OutputFile, choice.Copies);
        FPrint.Print(title, device);
    }

private:
    QPointer<TFormDevavuMain> FWindow;
    TNormPrintOptionsDlg FOptions;
    TCalcPrint FPrint;
};

TCalcSectionMarks* gMarks = nullptr;
TPrintAndExportUi* gPrinting = nullptr;

} // namespace

// ---- options

TNormPrintOptionsDlg::TNormPrintOptionsDlg(TFormDevavuMain* window)
    : FWindow(window), FOptions(std::make_unique<TNormPrintOptions>(nullptr, cMaskPrintOptions, QString()))
{
}

TNormPrintOptionsDlg::~TNormPrintOptionsDlg() = default;

std::function<int(TFormNormPrintOptions&)>& TNormPrintOptionsDlg::ShowDialog()
{
    static std::function<int(TFormNormPrintOptions&)> show;
    return show;
}

std::unique_ptr<TFormNormPrintOptions> TNormPrintOptionsDlg::CreateForm()
{
    FOptions->LoadFromReg();
    auto form = std::make_unique<TFormNormPrintOptions>(FWindow);
    form->SetMxForm(FWindow);
    form->SetCalculationGUID(FCalculationGUID);
    form->SetWantModuleSpecials(FWantModuleSpecials);
    form->SetOptions(*FOptions);
    form->SetWantApply(FWantApply);
    form->OnApply = [this] { ApplyClick(); };
    return form;
}

void TNormPrintOptionsDlg::SetValues(const QUuid& guid)
{
    FCalculationGUID = guid;
    FOptions->LoadFromReg();
    TFormNormPrintOptions::MergeUnchanged(*FOptions, FWindow, guid);
    SaveOptions();
}

bool TNormPrintOptionsDlg::Execute()
{
    const std::unique_ptr<TFormNormPrintOptions> form = CreateForm();
    FForm = form.get();
    const int result = ShowDialog() ? ShowDialog()(*form) : form->exec();
    FForm = nullptr;
    if (result != QDialog::Accepted) return false;
    ApplyForm(*form);
    return true;
}

void TNormPrintOptionsDlg::ApplyClick()
{
    if (FForm) ApplyForm(*FForm);
}

void TNormPrintOptionsDlg::ApplyForm(TFormNormPrintOptions& form)
{
    FOptions->Assign(form.GetOptions());
    SaveOptions();
}

void TNormPrintOptionsDlg::SaveOptions()
{
    FOptions->SaveToReg();
    if (gMarks) gMarks->Reload();
}

void TNormPrintOptionsDlg::Store(const QUuid& guid)
{
    FOptions->SaveToFile(guid);
}

bool TNormPrintOptionsDlg::QueryPrintGraphics() const
{
    return FOptions->Graphics();
}

int TNormPrintOptionsDlg::PageWidth() const
{
    return FOptions->PageWidth();
}

int TNormPrintOptionsDlg::PageHeight() const
{
    return FOptions->PageHeight();
}

QStringList HeadedSections(TFormDevavuMain& window)
{
    QStringList names;
    TMxMainFormPageList& pages = window.PageList();
    if (!pages.Refresh(window.DialogPageControl(), nullptr, false)) return names;
    for (int i = 0; i < pages.GetCount(); ++i) {
        TMxMainFormPage* page = pages.GetPage(i);
        if (!page->GetPageVisible()) continue;
        for (int b = 0; b < page->GetCount(); ++b) {
            TCustomAutoAlignGroupBox* box = page->GetAAGB(b);
            const bool headed = !box->isHidden() && box->ShowFrame().Contains(sfHeadLine) &&
                                box->HeadProps().HeadLine().Visible();
            if (headed || box->ShowInTreeView()) names << box->objectName();
        }
    }
    return names;
}

// ---- pages

void LayOutUnshownPages(QWidget& window)
{
    for (QTabWidget* tabs : window.findChildren<QTabWidget*>()) {
        QWidget* shown = tabs->currentWidget();
        if (!shown) continue;
        // Each page is made current once, the window not told and the pages not repainted, so that Qt lays it
        // out as it would for a user; the shown page comes back. Only the page control holds back its painting:
        // a window whose own painting is held back while events run keeps its repaints pending ever after.
        const int current = tabs->currentIndex();
        const bool blocked = tabs->blockSignals(true);
        const bool updates = tabs->updatesEnabled();
        tabs->setUpdatesEnabled(false);
        for (int i = 0; i < tabs->count(); ++i) {
            QWidget* page = tabs->widget(i);
            if (!page || page == shown) continue;
            if (page->geometry() != shown->geometry()) page->setGeometry(shown->geometry());
            if (window.isVisible()) {
                tabs->setCurrentIndex(i);
                QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            } else {
                SendPendingResizes(*page);
            }
        }
        tabs->setCurrentIndex(current);
        tabs->setUpdatesEnabled(updates);
        tabs->blockSignals(blocked);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

// ---- the subsystem

bool TPrintAndExportUi::PrinterBusy()
{
    return PrinterPrinting();
}

std::unique_ptr<IPrintOptions> TPrintAndExportUi::CreatePrintOptions(TFormDevavuMain& window)
{
    return std::make_unique<TNormPrintOptionsDlg>(&window);
}

std::unique_ptr<ICalcPrintJob> TPrintAndExportUi::CreatePrintJob(TFormDevavuMain& window)
{
    return std::make_unique<TCalcPrintJob>(window);
}

bool TPrintAndExportUi::ExportWizard(TFormDevavuMain& window)
{
    return RunExportWizard(window);
}

bool TPrintAndExportUi::SpecialPrintAvailable()
{
    return SpecialPrintCarried();
}

void TPrintAndExportUi::SpecialPrint(TFormDevavuMain& window)
{
    window.PostChanges();
    if (!window.SuperCalcModule()) return;
    // The template reads the calculations from their file objects: every open one goes there first, as for
    // the export.
    WriteOpenCalculations(window);
    RunSpecialPrintOver(ExportFormOf(window));
}

void TPrintAndExportUi::ShowAbout(QWidget*)
{
    MakeAboutBox();
    AboutBox()->exec();
}

void TPrintAndExportUi::ShowHomepage()
{
    MakeAboutBox();
    TFormAbout::ShowHomepage(AboutBox());
}

QString TPrintAndExportUi::GetBuildNo()
{
    MakeAboutBox();
    return AboutBox()->GetBuildNo();
}

TCalcSectionMarks* CalcSectionMarks()
{
    return gMarks;
}

void InstallPrintAndExportUi()
{
    RemovePrintAndExportUi();
    gMarks = new TCalcSectionMarks;
    gPrinting = new TPrintAndExportUi;
    SetPrintSectionMarks(gMarks);
    SetPrintAndExport(gPrinting);
    // A page's chart is painted by the window that holds the calculation.
    SetDocumentGraphicsPrinter([](TSuperCalcModule* document, QPainter& canvas, const QRect& rect) {
        if (TFormDevavuMain* window = FindCalcWindow(document)) window->PrintGraphics(canvas, rect);
    });
}

void RemovePrintAndExportUi()
{
    if (gPrinting) {
        SetPrintAndExport(nullptr);
        SetDocumentGraphicsPrinter(nullptr);
    }
    if (gMarks) SetPrintSectionMarks(nullptr);
    delete gPrinting;
    delete gMarks;
    gPrinting = nullptr;
    gMarks = nullptr;
}
