#pragma once

#include "foundation/decl/MxExceptions.h"
#include "calcui/ui/CalcTextEdit.h"
#include "calcui/ui/MainFormPages.h"
#include "foundation/gui/FMinMax.h"

#include <QPageLayout>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

class QPainter;
class QPagedPaintDevice;
class QPdfWriter;
class TAncestorCalcModule;
class TObject;
class TScrollScope;

// Margins added around a control that is scrolled into view, in pixels.
class TScrollFrame
{
public:
    int Left() const { return FLeft; }
    int Right() const { return FRight; }
    int Top() const { return FTop; }
    int Bottom() const { return FBottom; }
    void SetLeft(int v) { FLeft = v; }
    void SetRight(int v) { FRight = v; }
    void SetTop(int v) { FTop = v; }
    void SetBottom(int v) { FBottom = v; }

private:
    int FLeft = 0;
    int FRight = 0;
    int FTop = 5;
    int FBottom = 30;
};

// What the return key did in form files of earlier versions; kept for them, no rule reads it.
enum TEReturnOptions : unsigned
{
    roTab = 1u << 0,
    roDropDown = 1u << 1,
    roIgnoreReadOnly = 1u << 2,
    roCycle = 1u << 3
};
using TReturnOptions = unsigned;
constexpr TReturnOptions cDefaultReturnOptions = roTab | roDropDown | roIgnoreReadOnly;

// Search flags of MxFindNextControl.
enum TNavigateFlag : unsigned
{
    nfInput = 0x0001,
    nfReadOnly = 0x0002,
    nfMissing = 0x0004,
    nfEmpty = 0x0008,
    nfOverwritable = 0x0010,
    nfButtons = 0x0020,
    nfTroubleMaker = 0x0040,
    nfDropDown = 0x0080,
    nfCycle = 0x0100,
    nfSkipGroup = 0x0200,
    nfPageStep = 0x0400,
    nfBackward = 0x0800
};

// Navigation kinds of DoNavigate.
enum TNavigateKind : int
{
    nkControl = 0,
    nkInput = 1,
    nkInputOrButton = 2,
    nkMissing = 3,
    nkGroup = 4,
    nkPage = 5
};

// Base of every window: keyboard navigation through the input mask and scrolling the focused control into
// view, the edit colours of the calc controls from the program options, the help context and the binding to a
// calc module. Forms are built in code; their defaults are the constructor's.
class TFormDevavuBasic : public TFormMinMax, public IBaseFormNavigation
{
    Q_OBJECT
public:
    explicit TFormDevavuBasic(QWidget* owner = nullptr);
    ~TFormDevavuBasic() override;

    // ---- published ----
    bool ColorizeControls() const { return FColorizeControls; }
    void SetColorizeControls(bool value) { FColorizeControls = value; }
    TAncestorCalcModule* CalcModule() const { return FCalcModule; }
    void SetCalcModule(TAncestorCalcModule* module);
    bool KeyNavigate() const { return FKeyNavigate; }
    void SetKeyNavigate(bool value) { FKeyNavigate = value; }
    // The form sees every key before its controls.
    bool KeyPreview() const { return true; }
    bool PositionTabStopOnly() const { return FPositionTabStopOnly; }
    void SetPositionTabStopOnly(bool value) { FPositionTabStopOnly = value; }
    TReturnOptions ReturnOptions() const { return FReturnOptions; }
    void SetReturnOptions(TReturnOptions value) { FReturnOptions = value; }
    // Margins around a control that is scrolled into view.
    TScrollFrame& ScrollFrame() { return FScrollFrame; }
    const TScrollFrame& ScrollFrame() const { return FScrollFrame; }
    bool StopAtGroupBox() const { return FStopAtGroupBox; }
    void SetStopAtGroupBox(bool value) { FStopAtGroupBox = value; }
    QString ParentTree() const { return FParentTree; }
    void SetParentTree(const QString& value) { FParentTree = value; }

    // ---- public ----
    // Set by derived windows. A page control (TKelcxPageControl) around a control pages the navigation only
    // when its "Tag" property is 1; otherwise the window counts as one page.
    QWidget* NavBar() const { return FNavBar; }
    void SetNavBar(QWidget* bar) { FNavBar = bar; }
    QWidget* MainNavigationPageControl() const { return FMainNavigationPageControl; }
    void SetMainNavigationPageControl(QWidget* pageControl) { FMainNavigationPageControl = pageControl; }
    TMxMainFormPageList& PageList() { return FPageList; }
    bool IsColorChanging() const { return FIsColorChanging; }
    int HelpContext() const { return FHelpContext; }

    // ---- navigation and scrolling ----
    QWidget* Navigate(int kind, bool forward, bool cycle) { return DoNavigate(kind, forward, cycle); }
    // A value chosen by keyboard in a control's drop-down moves on as Enter does.
    void Navigate(QWidget* control) override;
    virtual void PostChanges();
    bool ChangesPosted() const;
    virtual QWidget* MxFindNextControl(QWidget* start, unsigned flags);
    virtual QWidget* DoNavigate(int kind, bool forward, bool cycle);
    virtual void ExpandAAGB(bool currentPageOnly, int mode);
    virtual void ScrollToVisible(QWidget* control);
    void BeginScroll();
    void EndScroll();
    QPoint PendingScroll() const { return FScrollPoint; }

    // ---- colours, options, help ----
    void RefreshEditColors();
    virtual void MxFreeNotify(TObject* sender);
    virtual void MainOptionsChange(TObject* sender);
    virtual int GetHelpContext() { return 0; }
    virtual void RequestRefreshHelp() {}
    virtual void DoEditHelp(bool value);
    virtual void DoEditComment(bool value);

    // ---- screen position ----
    // Moves the window fully onto the available area of its screen (a maximised window keeps its state).
    void PosInScreen();
    void ShowAndScreenPos();

    void setVisible(bool visible) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    // The key table; true when the key was handled.
    virtual bool HandleNavigationKey(QKeyEvent* key);

private:
    void FocusChanged(QWidget* now);
    void ApplyScroll();
    struct TSearchResult
    {
        QWidget* Control = nullptr;
        bool HitStart = false; // the walk came back to the start: the search ends
    };
    TSearchResult SearchList(const QList<QWidget*>& list, QWidget* start, unsigned flags, QWidget* group,
                             bool firstPass);

    bool FColorizeControls = true;
    TAncestorCalcModule* FCalcModule = nullptr;
    bool FKeyNavigate = true;
    bool FPositionTabStopOnly = true;
    TReturnOptions FReturnOptions = cDefaultReturnOptions;
    TScrollFrame FScrollFrame;
    bool FStopAtGroupBox = true;
    QString FParentTree;
    QPointer<QWidget> FNavBar;
    QPointer<QWidget> FMainNavigationPageControl;
    TMxMainFormPageList FPageList;
    bool FIsColorChanging = false;
    bool FDestroying = false;
    bool FShownOnce = false;
    int FHelpContext = 0;
    int FOptionsListener = 0;
    // Scroll state: pending amounts, nesting and the container they belong to.
    QPoint FScrollPoint;
    Qt::FocusReason FLastFocusReason = Qt::OtherFocusReason;
    int FScrollingCount = 0;
    QPointer<QWidget> FScrollingControl;
    QMetaObject::Connection FFocusConnection;
};

// Keeps a BeginScroll ... EndScroll bracket open for its lifetime.
class TScrollScope
{
public:
    explicit TScrollScope(TFormDevavuBasic& form) : FForm(form) { FForm.BeginScroll(); }
    ~TScrollScope() { FForm.EndScroll(); }
    TScrollScope(const TScrollScope&) = delete;
    TScrollScope& operator=(const TScrollScope&) = delete;

private:
    TFormDevavuBasic& FForm;
};

// Failures of the PDF output.
class EPDFException : public EMxException
{
public:
    using EMxException::EMxException;
};

// Where a window's PrintAsPDF draws: the painter on the PDF writer. NewPage starts the next page; the watermark
// is painted under the content of every page.
class TPdfPrintTarget
{
public:
    TPdfPrintTarget(QPdfWriter& writer, QString watermark);
    ~TPdfPrintTarget();
    TPdfPrintTarget(const TPdfPrintTarget&) = delete;
    TPdfPrintTarget& operator=(const TPdfPrintTarget&) = delete;

    QPainter& Painter();
    QPagedPaintDevice& Device();
    // The page's drawable rectangle in device pixels.
    QRect PageRect() const;
    void NewPage();
    bool Active() const;
    void End();

private:
    void PaintWatermark();

    QPdfWriter& FWriter;
    QString FWatermark;
    std::unique_ptr<QPainter> FPainter;
};

// A window with dropped files, control information and PDF output and preview.
class TFormDevavu : public TFormDevavuBasic
{
    Q_OBJECT
public:
    using TFileDropEvent = std::function<void(TFormDevavu* sender, const QString& fileName)>;

    explicit TFormDevavu(QWidget* owner = nullptr);
    ~TFormDevavu() override;

    int NoOfDroppedFiles() const { return FNoOfDroppedFiles; }
    void SetNoOfDroppedFiles(int value) { FNoOfDroppedFiles = value; }
    const TFileDropEvent& OnFileDrop() const { return FOnFileDrop; }
    // Drops are accepted exactly while a handler is set.
    void SetOnFileDrop(TFileDropEvent handler);
    bool InitializingPDF() const { return FInitializingPDF; }
    void SetInitializingPDF(bool value) { FInitializingPDF = value; }

    // Hands the local files of a drop to OnFileDrop, at most NoOfDroppedFiles; warns above 50.
    void DropFiles(const QStringList& fileNames);

    // ---- PDF ----
    virtual bool PDFPrintInit(bool showDialog);
    virtual void DoSetPDFFileProperties(const QString& fileName);
    virtual void CreateTempPDF(const QString& watermark, QString& fileName);
    virtual void ShowPreview(bool showDialog, const QString& watermark);
    // The window prints itself through PrintTarget().
    virtual void PrintAsPDF();
    // The PDF's page; the standard one (A4 upright) unless the window prints on another sheet.
    virtual QPageLayout PDFPageLayout(const QPageLayout& standard) { return standard; }
    virtual void ShowControlInfos(QWidget* control);
    virtual void SaveAsPDF(const QString& proposedName, const QString& watermark, bool showDialog,
                           QString& fileName);
    // Sets the document properties and, when the options ask for it, encrypts the file in place.
    void CryptPDF(const QString& fileName, const QString& title, const QString& subject, const QString& author,
                  const QString& keyWords);
    // The target of the running PrintAsPDF; null outside it.
    TPdfPrintTarget* PrintTarget() const { return FPrintTarget; }

    // Restores the window and every owner window from minimised.
    void Restore();

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // Prints into a new file beside target and moves it over target on success.
    void PrintToFile(const QString& target, const QString& watermark, bool preview);

    int FNoOfDroppedFiles = 50;
    TFileDropEvent FOnFileDrop;
    bool FInitializingPDF = false;
    TPdfPrintTarget* FPrintTarget = nullptr;
};

// The base of the calculation windows: what every one of them must supply.
class TFormDevavuMainAbstract : public TFormDevavu
{
    Q_OBJECT
public:
    explicit TFormDevavuMainAbstract(QWidget* owner = nullptr);

    virtual QString GetModuleName();
    virtual QString GetHelpFileName();
    virtual QString GetTitle() { return windowTitle(); }
    virtual int MyFormContextIdHelp();
    virtual void AddToCalcWindowsList();
    virtual void DeleteFromCalcWindowsList();
    virtual void AfterBuildCaption() {}
};

// The preview folder: "DEVAVU 7.0/Previews" below the user's runtime folder, else the cache folder; made with
// mode 0700 and refused when a link or not the user's own. Empty when none can be had.
QString GetATempFolder();
// The owner password of protected documents: the setting, else a fresh random one.
QString PDFOwnerPassword();
