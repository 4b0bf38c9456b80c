#include "output/print/ui/CalcPrint.h"

#include "app/calcwindow/ui/FMxModule.h"
#include "calc/adddata/MxAdditionalData.h"
#include "calc/adddata/MxAdditionalDatas.h"
#include "calc/document/SuperCalcModule.h"
#include "foundation/process/KelProcs.h"
#include "foundation/text/MxFormat.h"
#include "foundation/text/StartFiles.h"
#include "foundation/text/StrFuncIni.h"
#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/UiService.h"
#include "output/print/LineDesign.h"
#include "output/print/UserPages.h"
#include "output/print/ui/PictureFiler.h"
#include "output/print/ui/PrintDevice.h"
#include "output/print/ui/RtfCodec.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QImage>
#include <QTextDocument>

namespace {

const QString cHeadExtension = QStringLiteral("lhd");
const QString cFootExtension = QStringLiteral("lft");

void ReportPrintError(const QString& title, const QString& reason)
{
    KelMessageDlg(MxFormat(Translate("Beim Drucken von %s ist folgender Fehler aufgetreten:"), {title}) +
                      QStringLiteral("\r\r") + reason,
                  mtError, MsgButtons({mbOK}), 0);
}

// The design of a band, or false when there is none to print: no file, or one that cannot be read, which is
// said once in a run and leaves its band empty while the rest of the job prints.
bool ReadLineDesign(const QString& name, bool isPrivate, const QString& extension, TLineDesign& design)
{
    const QString file = LineDesignFile(name, isPrivate, extension, false);
    if (file.isEmpty() || !QFileInfo(file).isFile()) return false;
    try {
        design.LoadFromFile(file);
    } catch (const EMxException&) {
        ReportStartFileOnce(file, QFileInfo(file).size() > TLineDesign::cMaxFileSize
                                      ? StartFileTooLargeText(file, TLineDesign::cMaxFileSize)
                                      : StartFileDamagedText(file));
        return false;
    }
    return true;
}

} // namespace

TFormDevavuMain* FindCalcWindow(const TSuperCalcModule* document)
{
    if (!document) return nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<TFormDevavuMain*>(w))
            if (window->SuperCalcModule() == document) return window;
    return nullptr;
}

TCalcPrint::TCalcPrint() : FOptions(std::make_unique<TNormPrintOptions>()) {}

TCalcPrint::~TCalcPrint() = default;

TFormDevavuMain* TCalcPrint::CalcWindow() const
{
    return qobject_cast<TFormDevavuMain*>(FWindow.data());
}

void TCalcPrint::SetCalcWindow(QWidget* window)
{
    FWindow = window;
}

void TCalcPrint::Run()
{
    MakePageList();
}

void TCalcPrint::MakePageList()
{
    if (FSuperCalcModule) FOptions->Printables().RefreshObjects(FSuperCalcModule->GUID());
    if (!FWindow) SetCalcWindow(FindCalcWindow(FSuperCalcModule));
    FX = 0;
    FY = 0;
    FPrintedIconList.clear();
    PrintTime = QDateTime::currentDateTime();
    FHeadFont1Height = FontHeight(FOptions->HeadFont1());
    FHeadFont2Height = FontHeight(FOptions->HeadFont2());
    FHeadFont3Height = FontHeight(FOptions->HeadFont3());
    FHeadFont4Height = FontHeight(FOptions->HeadFont4());
    FFontLongCaptionHeight = FontHeight(FOptions->FontLongCaption());
    FFontShortCaptionHeight = FontHeight(FOptions->FontShortCaption());
    FFontValueHeight = FontHeight(FOptions->FontValue());
    FFontUnitHeight = FontHeight(FOptions->FontUnit());

    FCaptionLack.clear();
    FSymbolLack.clear();
    FRowReach.clear();
    FHeadingCount.clear();
    FSimulate = true;
    ResetPrint();
    DoBeforePage(FPage);
    IterateAll();
    DoAfterPage(FPage);
    FPageCount = FPage;

    FSimulate = false;
    FPageList.clear();
    ResetPrint();
    DoBeforePage(FPage);
    IterateAll();
    DoAfterPage(FPage);
}

void TCalcPrint::ResetPrint()
{
    FPage = 1;
    FPrintingNonCalculation = false;
    // A break left pending at the end of the counting pass would move the whole second pass.
    WantNewLine = false;
    FLastHeading.clear();
    FLastHeadingText.clear();
    FOpenSections.clear();
    FExtraInfos.ResetCurPos();
    FExtraInfos.Clear();
}

void TCalcPrint::DoBeforePage(int)
{
    if (WantPrintActPage()) FPageList.push_back(std::make_unique<TPageElements>());
    const TNormPrintOptions& o = *FOptions;
    const bool mirrored = o.OppositePages() && FPage % 2 == 0;
    const int left = mirrored ? o.RightMargin() : o.LeftMargin();
    const int right = mirrored ? o.LeftMargin() : o.RightMargin();
    FRect = TRect{left, o.TopMargin(), o.PageWidth() - right, o.PageHeight() - o.BottomMargin()};
    FRect.Top += PrintFixedHeader();
    FRect.Bottom -= PrintFixedFooter();
    PrintImageRessource(QStringLiteral("WATERMARK"), FRect, alBottom);
    FY = FRect.Top;
    if (o.HeadFoot())
        PrintHeaderAndFooter();
    else
        FHeaderHeight = FFooterHeight = 0;
    FY = FRect.Top + FHeaderHeight;
}

void TCalcPrint::PrintHeaderAndFooter()
{
    constexpr int G = 2000;
    const TNormPrintOptions& o = *FOptions;
    QString head = o.HeadScheme();
    QString foot = o.FootScheme();
    FHeaderHeight = o.HeadHeight();
    FFooterHeight = o.FootHeight();
    if (o.HeadFoot1() && FPage == 1) {
        head = o.HeadScheme1();
        foot = o.FootScheme1();
        FHeaderHeight = o.HeadHeight1();
        FFooterHeight = o.FootHeight1();
    } else if (o.HeadFoot2() && FPage % 2 == 0) {
        head = o.HeadScheme2();
        foot = o.FootScheme2();
        FHeaderHeight = o.HeadHeight2();
        FFooterHeight = o.FootHeight2();
    }
    const QString headName = IniStrIdent(head);
    const QString footName = IniStrIdent(foot);
    if (o.AutoHeight()) {
        FHeaderHeight = CalcLineHeight(headName, IniStrIsPrivate(head), cHeadExtension, true) + G;
        FFooterHeight = CalcLineHeight(footName, IniStrIsPrivate(foot), cFootExtension, false) + G;
    }
    PrintLineDesign(headName, IniStrIsPrivate(head), cHeadExtension,
                    TRect{FRect.Left, FY, FRect.Right, FRect.Top + FHeaderHeight - G}, true);
    PrintLineDesign(footName, IniStrIsPrivate(foot), cFootExtension,
                    TRect{FRect.Left, FRect.Bottom - FFooterHeight + G, FRect.Right, FRect.Bottom}, false);
    if (FHeaderHeight > 0) {
        const int y = FRect.Top + FHeaderHeight - G / 2;
        PrintLine(clBlack, 200, psSolid, TRect{FRect.Left, y, FRect.Right, y});
    }
    if (FFooterHeight > 0) {
        const int y = FRect.Bottom - FFooterHeight + G / 2;
        PrintLine(clBlack, 200, psSolid, TRect{FRect.Left, y, FRect.Right, y});
    }
}

TPlaceholderValues TCalcPrint::PlaceholderValues() const
{
    TPlaceholderValues v;
    v.Page = FPage;
    v.PageCount = FSimulate ? 0 : FPageCount;
    v.Time = PrintTime;
    v.FileName = FFileName;
    TSuperCalcModule* doc = FSuperCalcModule;
    if (!doc) return v;
    v.Identifier = doc->GetIdentifier();
    v.CalculationName = doc->ModuleName();
    v.AddData = [doc](const QString& name) {
        if (const TMxAdditionalDatas* data = doc->AdditionalDatas())
            for (int i = 0; i < data->Count(); ++i)
                if (data->Items(i)->Name() == name) return data->Items(i)->DataStr();
        return QString();
    };
    // Calc items by the exact name the document lists them under.
    const auto item = [doc](const QString& name) -> TCalcItem* {
        const int i = doc->CalcItemIndexByName(name);
        TCalcItem* found = i < 0 ? nullptr : doc->CalcItems()[static_cast<std::size_t>(i)];
        return found && found->GetName() == name ? found : nullptr;
    };
    v.ParamText = [item](const QString& name) {
        TCalcItem* i = item(name);
        return i ? i->GetDisplayText() : QString();
    };
    v.LongCaption = [item](const QString& name) {
        TCalcItem* i = item(name);
        return i ? i->GetCaption() : QString();
    };
    v.ShortCaption = [item](const QString& name) {
        TCalcItem* i = item(name);
        return i ? i->GetShortCaption() : QString();
    };
    return v;
}

int TCalcPrint::CalcLineHeight(const QString& name, bool isPrivate, const QString& extension, bool header)
{
    TLineDesign design;
    if (!ReadLineDesign(name, isPrivate, extension, design)) return 0;
    const bool logo = header && WantFixLogo();
    const TPlaceholderValues values = PlaceholderValues();
    int height = 0;
    for (int slot = 0; slot < 3; ++slot) {
        const auto s = static_cast<TLineDesign::TSlot>(slot);
        const int picture = design.HasPicture(s) || logo ? Rnd(design.FScales[slot] * 1000) : 0;
        QTextDocument text;
        RtfToDocument(design.FTexts[slot], text);
        ReplaceSpecial(text, values);
        height = std::max(height, picture + RichHeight(text, FHelpCanvas));
    }
    return height;
}

void TCalcPrint::PrintLineDesign(const QString& name, bool isPrivate, const QString& extension,
                                 const TRect& band, bool header)
{
    TLineDesign design;
    if (!ReadLineDesign(name, isPrivate, extension, design)) return;
    PrintLDElement(band, design.FTexts[0], design.FImages[0], design.FScales[0], anLeft, header);
    PrintLDElement(band, design.FTexts[1], design.FImages[1], design.FScales[1], anCenter, false);
    PrintLDElement(band, design.FTexts[2], design.FImages[2], design.FScales[2], anRight, false);
}

void TCalcPrint::PrintLDElement(const TRect& b, const QByteArray& text, const QByteArray& image,
                                Extended scale, TAnchor anchor, bool headerLeft)
{
    const int T = b.Top + Rnd(scale * 1000);
    const bool logo = headerLeft && WantFixLogo();
    TRect textRect = b;
    const QImage picture = logo || image.size() <= 16 ? QImage() : ReadPictureFromStream(image);
    if (logo) {
        textRect.Top = T;
    } else if (!picture.isNull()) {
        // At its natural size on a 24-bit bitmap, kept while the pages refer to it.
        const QImage* bitmap = AddToPrintFreeList(picture.convertToFormat(QImage::Format_RGB888));
        const int w = Rnd(static_cast<long double>(bitmap->width()) * (T - b.Top) / bitmap->height());
        TRect box{b.Left, b.Top, b.Left + w, T};
        if (anchor == anCenter) box = TRect{(b.Left + b.Right - w) / 2, b.Top, (b.Left + b.Right + w) / 2, T};
        if (anchor == anRight) box = TRect{b.Right - w, b.Top, b.Right, T};
        PrintBmpImage(bitmap, box);
        textRect.Top = T;
    }
    QTextDocument document;
    RtfToDocument(text, document);
    ReplaceSpecial(document, PlaceholderValues());
    PrintRich(DocumentToRtf(document), textRect);
    if (logo) PrintImageRessource(QStringLiteral("FIXPRINTLOGO"), TRect{b.Left, b.Top, b.Right, T}, alLeft);
}

void TCalcPrint::PrintRich(const QByteArray& rtf, const TRect& rect)
{
    if (!WantPrintActPage()) return;
    auto e = std::make_unique<TRichElement>();
    e->FPaintRect = rect;
    e->FFont = FFont;
    e->FMemoryStream = rtf;
    Record(std::move(e));
}

QString TCalcPrint::FixedLineText()
{
    QString product;
    QString build;
    QString shortBuild;
    GetVersionInfo(QCoreApplication::applicationFilePath(), product, build, shortBuild);
    return QStringLiteral("DEVAVU %1 - Build %2").arg(product, build);
}

int TCalcPrint::PrintFixedHeader()
{
    const int top = FOptions->TopMargin();
    FRect.Top += Rnd(1.5L * FFontLongCaptionHeight);
    FY = top;
    const TMxFont saved = FFont;
    TMxFont font = FOptions->FontLongCaption();
    font.Size = 8;
    SetFont(font);
    PrintText(FixedLineText(), TRect{FRect.Left, top, FRect.Right, FRect.Bottom}, paLeft, false);
    SetFont(saved);
    FY += Rnd(0.3L * FFontLongCaptionHeight);
    return FY - top;
}

bool TCalcPrint::WantPrintActPage() const
{
    if (FSimulate) return false;
    switch (FOptions->Pages()) {
    case pAll:
        return true;
    case pOdd:
        return FPage % 2 == 1;
    case pEven:
        return FPage % 2 == 0;
    case pUser:
        return IsInStr(FOptions->UserPages(), FPage);
    }
    return true;
}

void TCalcPrint::NextPage()
{
    if (FFooterHeight > 0) FY = FRect.Bottom - FFooterHeight;
    PrintPageFootInfos();
    DoAfterPage(FPage);
    ++FPage;
    DoBeforePage(FPage);
    PrintContinuedHeadings();
}

void TCalcPrint::PrintContinuedHeadings()
{
    const TMxFont font = Font();
    const int x = FX;
    SetFont(GetOptions().HeadFont3());
    for (const TOpenSection& section : FOpenSections) {
        if (section.Heading.isEmpty()) continue;
        FX = FRect.Left;
        PrintText(section.Heading + QStringLiteral(" - ") + Translate("Fortsetzung"),
                  TRect{FX, FY, FRect.Right, FRect.Bottom}, paLeft, false);
        FY += HeadStep(FHeadFont3Height);
    }
    SetFont(font);
    FX = x;
}

int TCalcPrint::PrinterCoord(int refWidth, int v) const
{
    if (refWidth == 0) return 0;
    return Rnd(static_cast<long double>(v) / refWidth * (FRect.Right - FRect.Left));
}

// ---- recording ----

TPrintElement* TCalcPrint::Record(std::unique_ptr<TPrintElement> element)
{
    TPageElements* page = GetActPage();
    return page ? page->AddElement(std::move(element)) : nullptr;
}

void TCalcPrint::PrintText(const QString& text, const TRect& rect, TPrintAlignment alignment, bool wordWrap)
{
    if (!WantPrintActPage()) return;
    auto e = std::make_unique<TLabelElement>();
    e->FPaintRect = rect;
    e->FFont = FFont;
    e->FAlignment = alignment;
    e->FText = text;
    e->FWordWrap = wordWrap;
    Record(std::move(e));
}

void TCalcPrint::SimplePrint(const QString& text)
{
    PrintText(text, TRect{FX, FY, FRect.Right, FRect.Bottom}, paLeft, false);
}

void TCalcPrint::PrintLine(TColor color, int width, TPrintPenStyle style, const TRect& rect)
{
    if (!WantPrintActPage()) return;
    auto e = std::make_unique<TLineElement>();
    e->FPaintRect = rect;
    e->FPenColor = color;
    e->FPenWidth = width;
    e->FPenStyle = style;
    Record(std::move(e));
}

void TCalcPrint::PrintRectangle(TColor penColor, TColor brushColor, int width, TPrintPenStyle style,
                                const TRect& rect, bool transparent)
{
    if (!WantPrintActPage()) return;
    auto e = std::make_unique<TRectangleElement>();
    e->FPaintRect = rect;
    e->FPenColor = penColor;
    e->FBrushColor = brushColor;
    e->FPenWidth = width;
    e->FPenStyle = style;
    e->FWantTransparent = transparent;
    Record(std::move(e));
}

void TCalcPrint::PrintBmpImage(const QImage* bitmap, const TRect& rect)
{
    if (!WantPrintActPage()) return;
    auto e = std::make_unique<TBmpImageElement>();
    e->FPaintRect = rect;
    e->FBitmap = bitmap;
    e->FAlign = alNone;
    Record(std::move(e));
}

void TCalcPrint::PrintImageRessource(const QString& name, const TRect& rect, TPrintImageAlign align)
{
    if (!FPrintedIconList.contains(name)) FPrintedIconList.append(name);
    if (!WantPrintActPage()) return;
    const QImage image = PrintBitmapResource(name);
    if (image.isNull()) return;
    auto e = std::make_unique<TBmpImageElement>();
    e->FPaintRect = rect;
    e->FBitmap = AddToPrintFreeList(image);
    e->FAlign = align;
    Record(std::move(e));
}

// ---- painting ----

void TCalcPrint::Print(const QString& title, IPrintDevice& device)
{
    try {
        MakePageList();
    } catch (const EMxException& e) {
        ReportPrintError(title, e.Message());
        return;
    }
    PrintPageList(title, device);
}

void TCalcPrint::PrintPageList(const QString& title)
{
    PrintPageList(title, Printer());
}

void TCalcPrint::PrintPageList(const QString& title, IPrintDevice& device)
{
    if (device.Printing() || PrinterPrinting()) {
        ReportPrintError(title, Translate("Der Drucker ist nicht bereit."));
        return;
    }
    bool begun = false;
    try {
        device.SetTitle(title);
        device.BeginDoc();
        begun = true;
        UiService().ProcessEvents();
        const Extended scale = static_cast<Extended>(device.PageHeight()) / FOptions->PageHeight();
        const QRect pageRect(0, 0, device.PageWidth(), device.PageHeight());
        for (std::size_t i = 0; i < FPageList.size(); ++i) {
            FPageList[i]->Paint(device.Canvas(), pageRect, scale);
            if (i + 1 < FPageList.size()) device.NewPage();
        }
        begun = false;
        device.EndDoc();
    } catch (const std::exception& e) {
        if (begun) {
            // The pages painted so far are sent; a printer that still prints gets the document aborted.
            try {
                device.EndDoc();
            } catch (const std::exception&) {
            }
            if (device.Printing()) device.Abort();
        }
        const auto* mx = dynamic_cast<const EMxException*>(&e);
        ReportPrintError(title, mx ? mx->Message() : QString::fromUtf8(e.what()));
    }
}
