#pragma once

#include "app/calcwindow/ui/PrintSectionMarks.h"
#include "app/print/PrintExport.h"
#include "foundation/decl/misctype.h"

#include <QList>

#include <QPointer>
#include <QStringList>
#include <QUuid>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QWidget;
class TCatCheckList;
class TFormDevavuMain;
class TNormPrintOptions;

// The registry section of the print options.
extern const QString cMaskPrintOptions;

class TFormNormPrintOptions;
class IExportForm;

// The print options of a calculation window, kept in the settings, and the dialog that edits them. The
// window that owns the component gives the dialog its sections.
class TNormPrintOptionsDlg : public IPrintOptions
{
public:
    explicit TNormPrintOptionsDlg(TFormDevavuMain* window);
    ~TNormPrintOptionsDlg() override;

    TNormPrintOptions& Options() { return *FOptions; }
    const TNormPrintOptions& Options() const { return *FOptions; }
    const QUuid& CalculationGUID() const { return FCalculationGUID; }
    void SetCalculationGUID(const QUuid& guid) { FCalculationGUID = guid; }
    bool WantApply() const { return FWantApply; }
    void SetWantApply(bool value) override { FWantApply = value; }
    bool WantModuleSpecials() const { return FWantModuleSpecials; }
    void SetWantModuleSpecials(bool value) override { FWantModuleSpecials = value; }

    // Loads the stored options and merges the window's sections and the document's charts in as the dialog
    // would, without building it; saves.
    void SetValues(const QUuid& guid) override;
    bool Execute() override;
    void ApplyClick();
    void Store(const QUuid& guid) override;
    bool QueryPrintGraphics() const override;
    int PageWidth() const override;
    int PageHeight() const override;

    // Called with the dialog before it is shown (tests answer it there); null: shown modally.
    static std::function<int(TFormNormPrintOptions&)>& ShowDialog();

private:
    std::unique_ptr<TFormNormPrintOptions> CreateForm();
    void ApplyForm(TFormNormPrintOptions& form);
    // Saves the options and tells the section marks.
    void SaveOptions();

    QPointer<TFormDevavuMain> FWindow;
    std::unique_ptr<TNormPrintOptions> FOptions;
    QUuid FCalculationGUID;
    bool FWantApply = true;
    bool FWantModuleSpecials = false;
    TFormNormPrintOptions* FForm = nullptr;
};

// The window's sections that the options' section list offers: those of its visible pages that show a
// headline or are meant for the tree, by name, in page order.
QStringList HeadedSections(TFormDevavuMain& window);

// A class's stored list merged with the sections the window has now: the names the list knows take the
// list's order and marks in the places they hold, new ones are checked, names the window lacks go.
void MergeCalcSections(TCatCheckList& sections, const QString& formClass, const QStringList& present);

// A class's sections with their marks, in their order.
using TSectionList = std::vector<std::pair<QString, bool>>;
// As MergeCalcSections leaves the list; the stored list is not changed.
TSectionList SectionList(const TCatCheckList& sections, const QString& formClass, const QStringList& present);
// The window's order, each section with its stored mark, new ones checked.
TSectionList StandardSectionList(const TCatCheckList& sections, const QString& formClass, const QStringList& present);
void StoreSectionList(TCatCheckList& sections, const QString& formClass, const TSectionList& list);

// The check marks of the options' CalcSections, read from the settings.
class TCalcSectionMarks : public IPrintSectionMarks
{
public:
    TCalcSectionMarks();
    ~TCalcSectionMarks() override;
    int SectionChecked(const QString& formClass, const QString& section) const override;
    void SetSectionChecked(const QString& formClass, const QString& section, bool checked) override;
    int SectionIndex(const QString& formClass, const QString& section) const override;
    // Reads the stored options again and tells the windows.
    void Reload();

private:
    std::unique_ptr<TNormPrintOptions> FOptions;
};

// Gives the pages of the window's page controls that were never shown the size of the shown one and lays
// their contents out, so that their controls print at the width they would show.
void LayOutUnshownPages(QWidget& window);

// What the printing subsystem answers a calculation window.
class TPrintAndExportUi : public IPrintAndExport
{
public:
    bool PrintingAvailable() override { return true; }
    bool PrinterBusy() override;
    std::unique_ptr<IPrintOptions> CreatePrintOptions(TFormDevavuMain& window) override;
    std::unique_ptr<ICalcPrintJob> CreatePrintJob(TFormDevavuMain& window) override;
    bool ExportWizard(TFormDevavuMain& window) override;
    void ShowAbout(QWidget* owner) override;
    void ShowHomepage() override;
    QString GetBuildNo() override;
    bool SpecialPrintAvailable() override;
    void SpecialPrint(TFormDevavuMain& window) override;
};

// The program's own spreadsheet print over the calculations of a window (WorkbookPrintForm.cpp: the export's
// headers and the window's do not go together in one unit).
bool SpecialPrintCarried();
void RunSpecialPrintOver(IExportForm* form);
// The export's hand-over of a file to the desktop (SetOpenDocumentHandler), for callers that cannot include
// the export's headers.
using TDesktopOpen = std::function<bool(const QString& fileName, const QString& folder)>;
TDesktopOpen SetDesktopOpen(TDesktopOpen open);
// The version of the desktop's spreadsheet program the export sees (SetExcelVersionProbe).
using TSpreadsheetProbe = std::function<int()>;
TSpreadsheetProbe SetSpreadsheetProbe(TSpreadsheetProbe probe);

// Installed by the printing subsystem's start; null outside it.
TCalcSectionMarks* CalcSectionMarks();
void InstallPrintAndExportUi();
void RemovePrintAndExportUi();
