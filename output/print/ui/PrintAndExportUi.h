#pragma once

#include "app/calcwindow/ui/PrintSectionMarks.h"
#include "app/print/PrintExport.h"

#include <QPointer>
#include <QStringList>
#include <memory>

class QWidget;
class TCatCheckList;
class TFormDevavuMain;
class TNormPrintOptions;

// The registry section of the print options.
extern const QString cMaskPrintOptions;

// The print options of a calculation window, kept in the settings. Until the options dialog is built,
// Execute merges and stores them as SetValues does, after telling the user once.
class TNormPrintOptionsDlg : public IPrintOptions
{
public:
    explicit TNormPrintOptionsDlg(TFormDevavuMain* window);
    ~TNormPrintOptionsDlg() override;

    TNormPrintOptions& Options() { return *FOptions; }
    const TNormPrintOptions& Options() const { return *FOptions; }

    // Loads the stored options, merges the window's headed sections into its class's list, refreshes the
    // printables for the document and saves.
    void SetValues(const QUuid& guid) override;
    bool Execute() override;
    void Store(const QUuid& guid) override;
    bool QueryPrintGraphics() const override;
    int PageWidth() const override;
    int PageHeight() const override;

private:
    QPointer<TFormDevavuMain> FWindow;
    std::unique_ptr<TNormPrintOptions> FOptions;
};

// The window's sections that the options' section list offers: those of its visible pages that show a
// headline or are meant for the tree, by name, in page order.
QStringList HeadedSections(TFormDevavuMain& window);

// A class's stored list merged with the sections the window has now: the names the list knows take the
// list's order and marks in the places they hold, new ones are checked, names the window lacks go.
void MergeCalcSections(TCatCheckList& sections, const QString& formClass, const QStringList& present);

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
    QString GetBuildNo() override { return ProgramBuildNo(); }
};

// Installed by the printing subsystem's start; null outside it.
TCalcSectionMarks* CalcSectionMarks();
void InstallPrintAndExportUi();
void RemovePrintAndExportUi();
