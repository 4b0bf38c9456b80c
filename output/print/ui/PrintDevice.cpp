#include "output/print/ui/PrintDevice.h"

#include "calcui/forms/FDevavu.h"
#include "foundation/ui/KelDictionary.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <algorithm>
#include <QSaveFile>

namespace {

int gPrintingDevices = 0;

// Counts the process's printing devices while a document is open.
void SetPrinting(bool& flag, bool value)
{
    if (flag == value) return;
    flag = value;
    gPrintingDevices += value ? 1 : -1;
}

QPageSize PageSizeOf(int widthUm, int heightUm)
{
    return QPageSize(QSizeF(widthUm / 1000.0, heightUm / 1000.0), QPageSize::Millimeter, QString(),
                     QPageSize::ExactMatch);
}

QString NotReady()
{
    return Translate("Der Drucker ist nicht bereit.");
}

IPrintDevice* gPrinter = nullptr;

} // namespace

bool PrinterPrinting()
{
    return gPrintingDevices > 0;
}

// ---- QPrinter ----

TQPrinterDevice::TQPrinterDevice(const QString& printerName, int pageWidthUm, int pageHeightUm,
                                 const QString& outputFile, int copies)
    : FPrinter(std::make_unique<QPrinter>(QPrinter::HighResolution)), FPainter(std::make_unique<QPainter>())
{
    if (!outputFile.isEmpty()) {
        FPrinter->setOutputFormat(QPrinter::PdfFormat);
        FPrinter->setOutputFileName(outputFile);
    } else if (!printerName.isEmpty()) {
        FPrinter->setPrinterName(printerName);
    }
    FPrinter->setCopyCount(std::max(1, copies));
    FPrinter->setFullPage(true);
    FPrinter->setPageSize(PageSizeOf(pageWidthUm, pageHeightUm));
    FPrinter->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

TQPrinterDevice::~TQPrinterDevice()
{
    Abort();
}

void TQPrinterDevice::SetTitle(const QString& title)
{
    FPrinter->setDocName(title);
}

void TQPrinterDevice::BeginDoc()
{
    if (FPrinting) throw EPrintError(NotReady());
    if (!FPrinter->isValid() || !FPainter->begin(FPrinter.get())) throw EPrintError(NotReady());
    SetPrinting(FPrinting, true);
}

void TQPrinterDevice::EndDoc()
{
    if (FPainter->isActive()) FPainter->end();
    SetPrinting(FPrinting, false);
}

void TQPrinterDevice::NewPage()
{
    if (!FPrinter->newPage()) throw EPrintError(NotReady());
}

void TQPrinterDevice::Abort()
{
    if (FPrinting) FPrinter->abort();
    if (FPainter->isActive()) FPainter->end();
    SetPrinting(FPrinting, false);
}

int TQPrinterDevice::PageWidth() const
{
    return FPrinter->pageLayout().fullRectPixels(FPrinter->resolution()).width();
}

int TQPrinterDevice::PageHeight() const
{
    return FPrinter->pageLayout().fullRectPixels(FPrinter->resolution()).height();
}

QPainter& TQPrinterDevice::Canvas()
{
    return *FPainter;
}

bool TQPrinterDevice::Printing() const
{
    return FPrinting;
}

// ---- PDF ----

TPdfDevice::TPdfDevice(const QString& fileName, int pageWidthUm, int pageHeightUm, int resolution)
    : FFileName(fileName), FPageWidthUm(pageWidthUm), FPageHeightUm(pageHeightUm), FResolution(resolution)
{}

TPdfDevice::TPdfDevice(TPdfPrintTarget& target) : FTarget(&target) {}

TPdfDevice::~TPdfDevice()
{
    Abort();
}

QPdfWriter& TPdfDevice::Writer() const
{
    return FTarget ? static_cast<QPdfWriter&>(FTarget->Device()) : *FOwnWriter;
}

void TPdfDevice::SetTitle(const QString& title)
{
    FTitle = title;
    if (FTarget) Writer().setTitle(title);
}

void TPdfDevice::BeginDoc()
{
    if (FPrinting) throw EPrintError(NotReady());
    if (FTarget) {
        if (!FTarget->Active()) throw EPrintError(NotReady());
        SetPrinting(FPrinting, true);
        return;
    }
    FFile = std::make_unique<QSaveFile>(FFileName);
    if (!FFile->open(QIODevice::WriteOnly)) {
        const QString error = FFile->errorString();
        FFile.reset();
        throw EPrintError(error);
    }
    FOwnWriter = std::make_unique<QPdfWriter>(FFile.get());
    FOwnWriter->setResolution(FResolution);
    FOwnWriter->setTitle(FTitle);
    FOwnWriter->setCreator(QStringLiteral("DEVAVU"));
    FOwnWriter->setPageLayout(QPageLayout(PageSizeOf(FPageWidthUm, FPageHeightUm), QPageLayout::Portrait,
                                          QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    FOwnPainter = std::make_unique<QPainter>();
    if (!FOwnPainter->begin(FOwnWriter.get())) {
        FOwnPainter.reset();
        FOwnWriter.reset();
        FFile->cancelWriting();
        FFile.reset();
        throw EPrintError(NotReady());
    }
    SetPrinting(FPrinting, true);
}

void TPdfDevice::EndDoc()
{
    if (!FPrinting) return;
    SetPrinting(FPrinting, false);
    if (FTarget) return;
    FOwnPainter->end();
    FOwnPainter.reset();
    FOwnWriter.reset();
    const bool written = FFile->commit();
    const QString error = FFile->errorString();
    FFile.reset();
    if (!written) throw EPrintError(error);
}

void TPdfDevice::NewPage()
{
    if (FTarget)
        FTarget->NewPage();
    else if (!FOwnWriter->newPage())
        throw EPrintError(NotReady());
}

void TPdfDevice::Abort()
{
    if (!FPrinting) return;
    SetPrinting(FPrinting, false);
    if (FTarget) return;
    if (FOwnPainter && FOwnPainter->isActive()) FOwnPainter->end();
    FOwnPainter.reset();
    FOwnWriter.reset();
    if (FFile) FFile->cancelWriting();
    FFile.reset();
}

int TPdfDevice::PageWidth() const
{
    if (FTarget) return FTarget->PageRect().width();
    return QPageSize(PageSizeOf(FPageWidthUm, FPageHeightUm)).sizePixels(FResolution).width();
}

int TPdfDevice::PageHeight() const
{
    if (FTarget) return FTarget->PageRect().height();
    return QPageSize(PageSizeOf(FPageWidthUm, FPageHeightUm)).sizePixels(FResolution).height();
}

QPainter& TPdfDevice::Canvas()
{
    return FTarget ? FTarget->Painter() : *FOwnPainter;
}

bool TPdfDevice::Printing() const
{
    return FPrinting;
}

std::unique_ptr<TQPrinterDevice>& SystemPrinter()
{
    static std::unique_ptr<TQPrinterDevice> printer;
    return printer;
}

IPrintDevice& Printer()
{
    if (gPrinter) return *gPrinter;
    if (!SystemPrinter()) SystemPrinter() = std::make_unique<TQPrinterDevice>(QString(), 210224, 297302);
    return *SystemPrinter();
}

void FreeSystemPrinter()
{
    SystemPrinter().reset();
}

void SetPrinter(IPrintDevice* device)
{
    gPrinter = device;
}
