#pragma once

#include "calc/items/CalcInfoIcons.h"
#include "foundation/decl/misctype.h"
#include "foundation/text/MxFont.h"
#include "output/print/ExtraInfo.h"
#include "output/print/NormPrintOptions.h"
#include "output/print/ui/CalcOutput.h"
#include "output/print/ui/PrintElements.h"
#include "output/print/ui/PrintHelpers.h"
#include "output/print/ui/RichText.h"

#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <QHash>
#include <initializer_list>
#include <memory>
#include <vector>

class IPrintDevice;
class QImage;
class TCalcNumContainer;
class TCalcRadioButton;
class TValList;
class TCustomAutoAlignGroupBox;
class TCalcMessageContainer;
class TCustomNumFormat;
class tDescriptionListView;
class TFormDevavuMain;
class TSuperCalcModule;

// The calculation window that holds the document; null when none does.
TFormDevavuMain* FindCalcWindow(const TSuperCalcModule* document);

// One entry of a keep-together check: a line kind ("Head1" ... "Head4", "Text", "LongCaption") and how many.
struct TPrintLines
{
    QString Kind;
    int Count = 1;
};

// The print job of a calculation window: lays the visited controls out on pages in two passes (the first
// counts the pages, the second records them) and paints the recorded pages on a printer.
class TCalcPrint : public TCalcOutput
{
public:
    TCalcPrint();
    ~TCalcPrint() override;

    QString ClassName() const override { return QStringLiteral("TCalcPrint"); }

    TSuperCalcModule* SuperCalcModule() const { return FSuperCalcModule; }
    void SetSuperCalcModule(TSuperCalcModule* document) { FSuperCalcModule = document; }
    TNormPrintOptions& Options() { return *FOptions; }
    const TNormPrintOptions& GetOptions() const { return *FOptions; }

    void Run() override;
    // A compact parameter list is also kept among the job's lists, once.
    void AddCalcElement(QObject* component) override;
    virtual void MakePageList();
    // The printed controls of a window's sections, the end of the visit.
    void DoBeforeComponent(QObject* component, QObject* next) override;
    void DoAfterComponent(QObject* component) override;
    void DoAfterIterate() override;
    // The calculation window that holds the document: found among the windows when the layout starts,
    // unless one was set. Its do-not-print list is a TDontPrint among its children.
    TFormDevavuMain* CalcWindow() const;
    void SetCalcWindow(QWidget* window);
    // On the process's printer.
    void PrintPageList(const QString& title);
    void PrintPageList(const QString& title, IPrintDevice& device);
    // Lays the pages out and prints them; a failure of either, a design file that does not read included, is
    // reported as the printing's error.
    void Print(const QString& title, IPrintDevice& device);

    int PageCount() const { return static_cast<int>(FPageList.size()); }
    TPageElements* PageList(int i) const { return FPageList.at(static_cast<std::size_t>(i)).get(); }
    // The last recorded page; null before the first.
    TPageElements* GetActPage() const { return FPageList.empty() ? nullptr : FPageList.back().get(); }
    const TMxFont& Font() const { return FFont; }
    void SetFont(const TMxFont& font) { FFont = font; }

    virtual void DoBeforePage(int page);
    virtual void DoAfterPage(int /*page*/) {}
    virtual void ResetPrint();
    virtual int PrintFixedHeader();
    virtual int PrintFixedFooter() { return 0; }
    // The bands of the page: the set of designs the page uses, their heights, the designs and their lines.
    virtual void PrintHeaderAndFooter();
    // The height of a design in micrometres; 0 when its file does not exist or cannot be read.
    int CalcLineHeight(const QString& name, bool isPrivate, const QString& extension, bool header);
    // Nothing when the design file does not exist or cannot be read.
    void PrintLineDesign(const QString& name, bool isPrivate, const QString& extension, const TRect& band,
                         bool header);
    // What the placeholders stand for on the current page.
    virtual TPlaceholderValues PlaceholderValues() const;

    // Elements of the current page are recorded: never in the counting pass, else by the pages chosen.
    bool WantPrintActPage() const;
    // Ends the page and starts the next.
    virtual void NextPage();
    // Breaks the page unless the lines fit above the body bottom with 2 mm to spare.
    void NextPage(std::initializer_list<TPrintLines> lines);
    // Whether a control is printed at all.
    bool WantPrint(QObject* control);
    // A screen coordinate within a reference width, on the printable width; 0 for a reference of 0.
    int PrinterCoord(int refWidth, int v) const;

    // ---- recording primitives: they record on the current page when it is printed, never move FX, FY ----
    void PrintText(const QString& text, const TRect& rect, TPrintAlignment alignment, bool wordWrap);
    void SimplePrint(const QString& text);
    void PrintLine(TColor color, int width, TPrintPenStyle style, const TRect& rect);
    void PrintRectangle(TColor penColor, TColor brushColor, int width, TPrintPenStyle style,
                        const TRect& rect, bool transparent);
    // The bitmap is not copied: it must outlive the pages.
    void PrintBmpImage(const QImage* bitmap, const TRect& rect);
    // Remembers the name for the legend, and records the program's bitmap of that name when it has one.
    void PrintImageRessource(const QString& name, const TRect& rect, TPrintImageAlign align);

    // Records a rich text (RTF) over the rectangle.
    void PrintRich(const QByteArray& rtf, const TRect& rect);

    // ---- measuring and arranging ----
    // The width in micrometres, measured at ten times the size and scaled back.
    int CalcTextWidth(const QString& text, const TMxFont& font);
    int CalcTextWidth(const QString& text) { return CalcTextWidth(text, FFont); }
    // The room a number of the format takes at least.
    int NumberMinWidth(const TCustomNumFormat& format);
    // A number text in a cell, aligned at its decimal separator or at the right as the options say.
    void PrintNumber(const QString& text, const TRect& rect, const TCustomNumFormat& format, bool wholeText);
    // A text over as many lines as it needs from the current position, each line behind the prefix.
    void PrintMultiLineText(const QString& text, const QString& prefix);
    // The lines PrintMultiLineText prints.
    QStringList MultiLineText(const QString& text, const QString& prefix);
    // The printable messages of a container by group: the five kinds the options offer, then any further
    // kind (missing inputs); each group's message indexes, equal texts once.
    struct TMessageGroup
    {
        QString Name;
        std::vector<int> Messages;
    };
    std::vector<TMessageGroup> BuildMessageList(const TCalcMessageContainer& container) const;
    // The checked printable graphics two to a row, then the window's chart.
    void PrintGraphic();
    // The legend of the icons printed in this layout.
    void DoLegend();
    // One parameter row; the two icon columns of a row, answering their width.
    void DoCalcNumContainer(TCalcNumContainer* container);
    // The width a text with caption markup takes on paper in the current font, with a little to spare.
    int WholeTextWidth(const QString& text);
    // How far the columns of the container's section move right for its captions.
    int CaptionShift(const TCalcNumContainer* container) const;
    int SymbolShift(const TCalcNumContainer* container) const;
    int PrintIcons(TCalcNumContainer* container);
    // Breaks the lines to the printable width in the current font, leaving room for an indent of five blanks.
    // Breaks the lines to the printable width, less reserve (a frame's margin inside it).
    void WordWrap(QStringList& lines, int reserve = 0);
    // Collects a note or comment; one chosen for the page foot reserves its room there at once.
    void AddExtraInfo(TEExtraInfoKind kind, const QString& headLine, const QStringList& text, bool paramVisible);
    // The height an info takes: its wrapped lines, the space after it and, framed, before it.
    int GetExtraInfoHeight(const TExtraInfo& info);
    void PrintExtraInfos(TEExtraInfoKind kind, bool withHeading, bool showHeadLines, TEPrintPos pos);

    // The text of the fixed line above the header: the program with its version, then its build number.
    static QString FixedLineText();

    // ---- the layout's state, read and moved by the printing of the controls ----
    TExtraInfoList FExtraInfos;
    int FHeaderHeight = 0;
    int FFooterHeight = 0;
    QDateTime PrintTime;
    int FHeadFont1Height = 0;
    int FHeadFont2Height = 0;
    int FHeadFont3Height = 0;
    int FHeadFont4Height = 0;
    int FFontLongCaptionHeight = 0;
    int FFontShortCaptionHeight = 0;
    int FFontValueHeight = 0;
    int FFontUnitHeight = 0;
    bool FSimulate = false;
    TMeasureCanvas FHelpCanvas;
    QPointer<QWidget> FAddDatasPanel;
    QStringList FPrintedIconList;
    bool FPrintingNonCalculation = false;
    TRect FRect;
    int FX = 0;
    int FY = 0;
    int FPage = 1;
    int FPageCount = 0;
    // The calculation window's file name with its path.
    QString FFileName;
    // Per section, found in the counting pass: how much its widest parameter caption lacks, and how far its
    // rows reach from the left margin. The printing pass moves the section's columns right by what the page
    // leaves, so captions print whole.
    QHash<const QWidget*, int> FCaptionLack, FSymbolLack, FRowReach;
    // The headings printed so far in this pass, the last one, and how often each was printed in the counting
    // pass (a heading shared by sections of different pages names its page).
    QHash<QString, int> FHeadingCount;
    QString FLastHeading;
    // The sections whose rows are being printed, outermost first, each with the heading it printed: a page
    // that breaks inside them opens with their headings again, so its rows are not left without one.
    struct TOpenSection
    {
        const QObject* Box;
        QString Heading;
    };
    std::vector<TOpenSection> FOpenSections;
    QString FLastHeadingText;
    void PrintContinuedHeadings();

protected:
    // ---- memos, panels, tables, notes, comments and user-defined data ----
    virtual void DoMemo(QWidget* memo);
    virtual void DoPanel(QWidget* panel);
    virtual void DoTable(QObject* descriptionList);
    // The value list of a placeholder as a table with a two-line header.
    virtual void DoValueTable(QObject* placeholder);
    // The user-defined data of the remembered panel.
    virtual void PrintAddDatas();
    // The notes and comments of the item a printed control shows, and those due below its row.
    virtual void DoItemExtraInfos(QObject* control);
    // Notes or comments due at the foot of the page that ends.
    virtual void PrintPageFootInfos();
    // Notes or comments due at the end of the printout.
    virtual void PrintEndExtraInfos();
    // The messages of the window's message panel, grouped by kind.
    virtual void PrintMessageList(QObject* messagePanel);
    // A compact parameter list among the elements.
    virtual void ProcessExportParamList(QObject* component);
    virtual void ProcessExportListMessages();

    // The window has charts to print, and wants them as wide as the page.
    virtual bool WindowHasGraphics() const;
    virtual bool WindowGraphicsFitToPageWidth() const;

    // ---- the layout terms ----
    int BodyBottom() const { return FRect.Bottom - FFooterHeight; }
    int LineStep(int height) const;
    int HeadStep(int height) const;
    int HeadLead(int height) const;
    // Breaks the page when the height does not fit above the body bottom; a position on the limit breaks.
    void RoomCheck(int height);
    // The control's place on the page by its place in its parent.
    void ControlPosition(const QWidget* control);
    // A box picture of height h at the current position: ticked ones a tenth of h lower.
    void PrintBoxImage(const QString& name, bool ticked, int h);
    // Ends the row when the control is the last of it, else leaves a line break pending.
    void CheckNewLine();
    bool IsExcluded(const QObject* control) const;

    enum TAnchor : int
    {
        anLeft,
        anCenter,
        anRight
    };
    void PrintLDElement(const TRect& band, const QByteArray& text, const QByteArray& image, Extended scale,
                        TAnchor anchor, bool headerLeft);
    TPrintElement* Record(std::unique_ptr<TPrintElement> element);

private:
    void DoGroupBoxHeading(TCustomAutoAlignGroupBox* box);
    void DoLabel(QWidget* label);
    void DoEdit(QWidget* edit);
    void DoCheckBox(QWidget* checkBox, bool checked, const QString& caption);
    void DoRadioButton(TCalcRadioButton* button);
    bool InternalWantPrint(QObject* control);
    bool IsEmptyText(TCalcNumContainer* container) const;
    bool IsAnyTextInLine(TCalcNumContainer* container);
    // The siblings that carry the caption of the button's value.
    QList<QWidget*> AssociatedControls(TCalcRadioButton* button) const;
    bool IsNotEmpty(TCalcRadioButton* button);
    void RecordGraphic(std::unique_ptr<TPrintElement> element, const TRect& rect);
    // The icons of one value of a compact list, an absent one taking no room; their width.
    int PrintListIcons(TCalcInfoIcons shown, TTroubleIcon trouble);
    void TableHeader(tDescriptionListView* view, int total);
    void ValueTableHeader(const TValList& list, const QStringList& names, int width);
    void ExtraInfoNewPage(const TExtraInfo& info, bool withHeading);
    void ExtraInfoContinuation(TEExtraInfoKind kind);
    void PrintExtraInfo(const TExtraInfo& info, QStringList lines, bool withHeading, bool foot);
    void PrintFrame(TEExtraInfoKind kind, int top, int bottom, bool foot);

    TSuperCalcModule* FSuperCalcModule = nullptr;
    QPointer<QWidget> FWindow;
    std::vector<QPointer<QObject>> FExportParamLists;
    // The nesting of InternalWantPrint within one WantPrint.
    int FWantPrintDepth = 0;
    std::vector<std::unique_ptr<TPageElements>> FPageList;
    TMxFont FFont;
    std::unique_ptr<TNormPrintOptions> FOptions;
};
