#pragma once

#include "foundation/decl/MxExceptions.h"

#include <QString>
#include <memory>

class QPainter;
class QPdfWriter;
class QPrinter;
class QSaveFile;
class TPdfPrintTarget;

// A failure of the printer: it could not begin a document or draw a page.
class EPrintError : public EMxException
{
public:
    using EMxException::EMxException;
};

// What a print job needs of a printer: a document with a title, pages, a painter and the page size in pixels.
// Between BeginDoc and EndDoc (or Abort) the device counts as printing, and so does the process.
class IPrintDevice
{
public:
    virtual ~IPrintDevice() = default;
    virtual void SetTitle(const QString& title) = 0;
    // Raises EPrintError when the document cannot begin.
    virtual void BeginDoc() = 0;
    virtual void EndDoc() = 0;
    virtual void NewPage() = 0;
    virtual void Abort() = 0;
    virtual int PageWidth() const = 0;
    virtual int PageHeight() const = 0;
    virtual QPainter& Canvas() = 0;
    virtual bool Printing() const = 0;
};

// True while any device of the process prints a document ("printer busy").
bool PrinterPrinting();

// A CUPS printer by name (the system's default when empty), the whole sheet, no margins; the page in
// micrometres.
class TQPrinterDevice : public IPrintDevice
{
public:
    // An output file makes the printer write a PDF into it; copies are the printer's.
    TQPrinterDevice(const QString& printerName, int pageWidthUm, int pageHeightUm,
                    const QString& outputFile = QString(), int copies = 1);
    ~TQPrinterDevice() override;
    void SetTitle(const QString& title) override;
    void BeginDoc() override;
    void EndDoc() override;
    void NewPage() override;
    void Abort() override;
    int PageWidth() const override;
    int PageHeight() const override;
    QPainter& Canvas() override;
    bool Printing() const override;
    QPrinter& Printer() { return *FPrinter; }

private:
    std::unique_ptr<QPrinter> FPrinter;
    std::unique_ptr<QPainter> FPainter;
    bool FPrinting = false;
};

// A PDF: either a file written atomically when the document ends (tests, exports), or the window's PDF
// target, which is begun already and which its window ends.
class TPdfDevice : public IPrintDevice
{
public:
    TPdfDevice(const QString& fileName, int pageWidthUm, int pageHeightUm, int resolution = 600);
    explicit TPdfDevice(TPdfPrintTarget& target);
    ~TPdfDevice() override;
    void SetTitle(const QString& title) override;
    void BeginDoc() override;
    void EndDoc() override;
    void NewPage() override;
    void Abort() override;
    int PageWidth() const override;
    int PageHeight() const override;
    QPainter& Canvas() override;
    bool Printing() const override;

private:
    QPdfWriter& Writer() const;

    QString FFileName;
    std::unique_ptr<QSaveFile> FFile;
    std::unique_ptr<QPdfWriter> FOwnWriter;
    std::unique_ptr<QPainter> FOwnPainter;
    TPdfPrintTarget* FTarget = nullptr;
    int FPageWidthUm = 0;
    int FPageHeightUm = 0;
    int FResolution = 600;
    QString FTitle;
    bool FPrinting = false;
};

// The printer the print jobs print on; the system's default printer until one is set.
IPrintDevice& Printer();
// Null puts the default back; not owned.
void SetPrinter(IPrintDevice* device);
// Frees the system's printer before the application object goes.
void FreeSystemPrinter();
