#pragma once

#include "app/calcwindow/CalculationList.h"
#include "app/help/ProgramHelp.h"
#include "app/print/PrintExport.h"
#include "calcui/forms/FDevavu.h"
#include "foundation/ui/UiService.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QTextBrowser>
#include <QTimer>
#include <QUuid>
#include <functional>
#include <memory>
#include <vector>

class tCustomVa4Interface;
class QPainter;
class QRect;
class ICompiledHelpView;
class QAction;
class TFormMainOptions;
class ICalcPrintJob;
class IPrintOptions;
class TGlobalQuantityParams;
class TKeldxBarManager;
class TMapiControl;
class TCalcMessager;
class QComboBox;
class QScrollArea;
class QSplitter;
class QWheelEvent;
class TCalcMessager;
class TCalcNumContParam;
class TCustomAutoAlignGroupBox;
class TKelcxPageControl;
class TKeldxNavBar;
class TParamList;
class QMainWindow;
class QMenu;
class QTabWidget;
class QToolBar;
class TCalcSource;
class TCalcItem;
class TMxAdditionalDatas;
class TMxFile;
class TLumBinaryTag;
class TSuperCalcModule;
class TObject;

// Save modes: 0 saves without asking, 1 discards without asking, 2 asks. Read modes: 2 asks before reloading
// a file that is open already, 1 keeps the open copy, 0 reloads.
enum : int
{
    smSave = 0,
    smDiscard = 1,
    smAsk = 2
};

// The answers a calculation window remembers for the program run, shared by every window.
struct TCalcWindowAnswers
{
    int SaveAnswer = mrNone;
    bool RestoreNotAgain = false;
    int RestoreAnswer = mrNone;
    bool ReadOnlyNotAgain = false;
};
TCalcWindowAnswers& CalcWindowAnswers();
void ResetCalcWindowAnswers();

// The calculation window: hosts the calculations of one kind. It owns one document, which always holds the
// current calculation; the other open calculations are stored copies in its list. Open document files are
// held with a write lock while their calculation is open.
class TFormDevavuMain : public TFormDevavuMainAbstract, public ICalculationListOwner
{
    Q_OBJECT
public:
    using TBeforeCloseEvent = std::function<void(TFormDevavuMain* sender, bool& allowed)>;
    using TWindowEvent = std::function<void(TFormDevavuMain* sender)>;

    explicit TFormDevavuMain(QWidget* owner = nullptr);
    ~TFormDevavuMain() override;

    // Attaches the window's document; the concrete window calls it, then FormCreate.
    void SetSuperCalcModule(std::unique_ptr<TSuperCalcModule> document);
    TSuperCalcModule* SuperCalcModule() const { return FSuperCalcModule.get(); }
    void FormCreate();

    // ---- virtual operations, in their slot order ----
    virtual QObject* GetFormCurves() { return nullptr; }
    virtual int GetCalcKindForHelpMessages();
    virtual void SetExtension(const QString& extension);
    virtual void SetModuleName(const QString& moduleName);
    virtual TSuperCalcModule* GetAddDataSCM() { return FSuperCalcModule.get(); }
    virtual void AddDataSchemeClick(const QString& name, bool isPrivate);
    virtual TMxAdditionalDatas* GetAdditionalDatas();
    virtual bool GetDataChanged();
    virtual void SetDataChanged(bool value);
    virtual void SetFileName(const QString& fileName);
    virtual void RefreshCaption();
    // The window's caption without the marks of its state (changed, read only): what a printout is titled.
    QString DocumentCaption() const;
    virtual bool LockFile(const QString& fileName, bool showReadOnlyNotice, bool& readOnly, int& handle,
                          bool showAccessError);
    virtual void InsertInWindowsList(const QString& fileName, int handle, bool autoSave, bool moreToCome,
                                     bool readOnly);
    virtual void InsertInWindowsList(TSuperCalcModule& document, const QString& fileName, bool autoSave,
                                     bool moreToCome, bool readOnly, int handle);
    virtual void ActualizeWindowsList();
    virtual bool SaveToFile(const QString& fileName);
    virtual bool GetFromFile(const QString& fileName, bool moreToCome);
    // The document a file is read into: the spare one while more files of a batch follow.
    TSuperCalcModule* ReadingDocument(bool moreToCome) const;
    virtual bool ReadAndDoHandling(const QString& fileName, int handle, bool readOnly, bool moreToCome);
    // Before the program options dialog shows; false keeps it closed.
    virtual bool DoBeforeShowOptionsDialog(TFormMainOptions& /*dialog*/) { return true; }
    virtual void DoAfterLanguageChanged();
    virtual void OpenOptionsDialog();
    virtual int GetIndexOfTitle(const QString& title);
    virtual int GetIndexOfFileName(const QString& fileName);
    virtual void SetCharIsCalculated(bool value);
    virtual void PrintCalculation();
    // The print command: the stored options with the window's sections merged in, no dialog.
    void PrintWithStoredOptions();
    virtual int SaveQuery(const QString& caption, int saveMode, bool offerToAll);
    virtual bool DoSaveData(bool saveAs, bool nameCheck, const QString& fileName);
    virtual QString GetFileName();
    virtual void DoLoadFromRegistry();
    virtual void DoSaveToRegistry();
    virtual void BuildFileHistory(QMenu& menu);
    virtual void BuildSchemePopup(QMenu& menu, const QStringList& schemes, const QString& current,
                                  bool currentPrivate, const std::function<void(const QString&, bool)>& choose);
    virtual void BuildUnitList(QMenu& menu);
    virtual void BuildSigniList(QMenu& menu);
    virtual void BuildAddDataList(QMenu& menu);
    virtual void ApplyAddDataChange(const TMxAdditionalDatas& data);
    virtual void BuildWindowsList() {}
    virtual void WindowsClick() {}
    virtual void BeforePrintElements(ICalcPrintJob& /*job*/) {}
    virtual void AfterPrintElements(ICalcPrintJob& /*job*/) {}
    virtual void ActualizeCharCaption() {}
    virtual void IdentifierChanged();
    virtual bool GetQueryPrintGraphics();
    virtual void SelectInWindowsList(const QUuid& guid);
    virtual void SelectInWindowsList(int index);
    virtual void DeleteUnchangedFromWindowsList();
    virtual void DeleteFromWindowsList();
    virtual void ReturnFromChar(const QUuid& guid);
    virtual void LoadDataBases(bool flag);
    // The window's charts onto the page, into the rectangle (page pixels).
    virtual void PrintGraphics(QPainter& canvas, const QRect& rect);
    virtual void ShowGraphics();
    virtual void SynchronizeCharacteristics();
    void RemoveCharacteristic(tCalculationDescription& description) override;
    // showAccessError false: a file that cannot be opened or read gives no error box.
    virtual bool ReadFromFile(const QString& fileName, int readMode, bool showAccessError,
                              bool showReadOnlyNotice, bool reopenAlways, bool moreToCome);
    virtual bool CloseCalculation(int saveMode);
    virtual bool CloseAll(int saveMode);
    virtual bool SaveAll(int saveMode);

    // ---- interfaces ----
    // Without a template file: the options' default template of the document class, else the defaults.
    void NewCalculation(const QString& templateFile = QString());
    // The template chooser; OK makes a new calculation from the chosen template.
    void NewFromTemplateDialog();
    // The template chooser for saving; saves the calculation as the chosen template.
    bool SaveAsTemplate();
    bool OpenFile(int readMode, bool showAccessError, bool showReadOnlyNotice, const QString& fileName,
                  bool multiSelect);
    bool SaveFile(bool saveAs, bool nameCheck, const QString& fileName);
    bool MuteSave(bool nameCheck);
    void CopySCM();
    QUuid GetCurrentGUID() const;
    void RefreshCalculation();
    void SetHideSave(bool value);
    void SetHideProgramOptions(bool value);
    QString GetModuleName() override { return FModuleName; }
    QString GetHelpFileName() override { return FHelpFileName; }
    // Null while the help system has no project for the window's help file.
    IHelpProject* HelpProject() const { return FHlpProj.get(); }
    QString GetTitle() override { return FCalculationList ? FCalculationList->GetTitle() : QString(); }

    tCalculationList& CalculationList() { return *FCalculationList; }
    bool CalculationWindowClosing() const override { return FClosing; }
    bool Closing() const { return FClosing; }
    bool Opening() const { return FOpening; }
    const QString& Extension() const { return FExtension; }
    bool SaveCurve() const { return fSaveCurve; }
    // Lock and access messages are added here when set.
    void SetErrorList(QStringList* list) { FErrorList = list; }
    // The structure part of the documents: the window's class name as "FormClass".
    virtual QString FormClassName() const;

    // ---- parts ----
    QMainWindow* MainWindow() const { return FMainWindow; }
    QTabWidget* DialogPageControl() const { return FDialogPageControl; }
    QComboBox* ComboCalc() const { return FComboCalc; }
    QMenu* ReOpenMenu() const { return FReOpenMenu; }
    QAction* ActionNew = nullptr;
    QAction* ActionNewDlg = nullptr;
    QAction* ActionSaveTemp = nullptr;
    QAction* ActionOpen = nullptr;
    QAction* ActionSave = nullptr;
    QAction* ActionSaveAs = nullptr;
    QAction* ActionSaveAndClose = nullptr;
    QAction* ActionClose = nullptr;
    QAction* ActionCloseAll = nullptr;
    QAction* ActionCopy = nullptr;
    QAction* ActionReOpen = nullptr;
    QAction* ActionExit = nullptr;
    QAction* ActionProgramOptions = nullptr;

    // ---- optional callbacks ----
    TBeforeCloseEvent FCOMOnBeforeClose;
    TWindowEvent FCOMOnBeforeVisibleChange, FCOMOnAfterVisibleChange, FCOMOnAfterPrint,
        FCOMOnBeforeImport, FCOMOnAfterImport, FCOMOnBeforeSave, FCOMOnAfterSave, FCOMOnBeforeOpen,
        FCOMOnAfterOpen;

    // Closing the window the way the user does; false when it stays open.
    bool FormClose();

    // ---- parameter information ----
    // Shown 300 ms after the last request, for the control given (none: the focused one); not while the
    // window opens or closes.
    void RequestRefreshParamInfos(QWidget* control = nullptr);
    // The template is searched again when forced or when none is cached.
    void RefreshParamInfos(QWidget* control, bool forceTemplate);
    QTextBrowser* WebBrowserParamInfos() const { return FWebBrowserParamInfos; }
    QTimer* TimerParamInfosBrowser() const { return FTimerParamInfosBrowser; }
    int ParamInfosRefreshCount() const { return FParamInfosRefreshCount; }
    bool PaintingFrozen() const { return FPaintFreeze != nullptr; }


    // ---- menus and their actions: printing, export, mail, schemes, options, help, import, undo, debug ----
    QAction *ActionPrint = nullptr, *ActionPrintDlg = nullptr, *ActionPreview = nullptr, *ActionPreviewDlg = nullptr,
            *ActionExportPDF = nullptr, *ActionExportRTF = nullptr, *ActionExportHTML = nullptr,
            *ActionExportExcel = nullptr, *ActionSpecialPrint = nullptr, *ActionSendMxFile = nullptr,
            *ActionSendPDFFile = nullptr, *ActionImportVa4 = nullptr, *ActionChars = nullptr, *ActionUndo = nullptr,
            *ActionViewUnits = nullptr, *ActionUnitsSubmenu = nullptr, *ActionViewSignis = nullptr,
            *ActionSignisSubmenu = nullptr, *ActionPrintOptions = nullptr, *ActionAddDatas = nullptr,
            *ActionAddDatasSubmenu = nullptr, *ActionAddScheme = nullptr, *ActionDelAddDatas = nullptr,
            *ActionScript = nullptr, *ActionLanguange = nullptr, *ActionModuleHelp = nullptr,
            *ActionUIHelp = nullptr, *ActionHomepage = nullptr, *ActionInfo = nullptr, *ActionDebug = nullptr;
    // The menus of the main menu bar by their object names ("MenuFile", "MenuCalculate", "MenuView",
    // "MenuWindow", "MenuExtras", "MenuFunctions", "MenuHelp"); made when missing.
    QMenu* MainMenu(const QString& objectName, const QString& caption = QString());
    QMenu* UnitMenu() const { return FUnitMenu; }
    QMenu* SigniMenu() const { return FSigniMenu; }
    QMenu* AddDataMenu() const { return FAddDataMenu; }
    TKeldxBarManager* BarManager() const { return FBarManager; }
    TBeforeCloseEvent FCOMOnBeforePrint; // may refuse the print
    // The print options of the window (stored per document GUID) and its flags.
    IPrintOptions& PrintOptions();
    bool fShowPrintDialog = true;
    bool fPrintGraphicsFitToPageWidth = true;
    bool SelectPrinter();
    QString SelectedPrinter() const { return FPrinterChoice.PrinterName; }
    // The printer dialog's last choice: printer or file, copies and pages.
    const TPrinterChoice& PrinterChoice() const { return FPrinterChoice; }
    bool PDFPrintInit(bool showDialog) override;
    void DoSetPDFFileProperties(const QString& fileName) override;
    void PrintAsPDF() override;
    // The options' sheet, without margins: the layout fills the whole page.
    QPageLayout PDFPageLayout(const QPageLayout& standard) override;
    void SetCanPrint(bool value);
    // The sections ticked for printing, in page order; the message panel follows them in a print.
    virtual QList<QWidget*> PrintSections();
    TCalcMessager* MessagePanel() const;
    void SendMxFile();
    void SendPDFFile();
    TMapiControl& MapiControl();
    TGlobalQuantityParams* GlobalQuantityParams() const { return FGlobalQuantityParams; }
    void SetGlobalQuantityParams(TGlobalQuantityParams* params) { FGlobalQuantityParams = params; }
    void AddEditDialog(QMenu& menu, QAction* dialogAction);
    bool SetUnitScheme(const QString& name, bool isPrivate);
    bool SetSigniScheme(const QString& name, bool isPrivate);
    void UnitSchemeClick(const QString& name, bool isPrivate) { SetUnitScheme(name, isPrivate); }
    void SigniSchemeClick(const QString& name, bool isPrivate) { SetSigniScheme(name, isPrivate); }
    void ResetUnitsAndSignis();
    void OpenAddDataDesigner();
    void DeleteAddDatas();
    // Every additional-data panel of the window shows the fields of its document again.
    virtual void RefreshAddDatasPanels();
    void ChangeLanguage();
    void ShowUIHelp();
    void DoEditHelp(bool withTopic) override;
    void ImportVa4();
    // Makes the old-version importer of that component name and attaches it to this and every later document.
    void AttachVa4Interface(const QString& name);
    void UndoLastChange();
    void SetDebugMode(bool on);
    bool DebugMode() const;

private:
    void BuildActionMenus();
    void BuildActionBars();
    void ConnectActions();
    QString MailFileBaseName() const;
    void SendMail(const QString& file, const QString& subject);
    std::unique_ptr<IPrintOptions> FPrintOptions;
    std::unique_ptr<TMapiControl> FMapiControl;
    TKeldxBarManager* FBarManager = nullptr;
    TGlobalQuantityParams* FGlobalQuantityParams = nullptr;
    QMenu *FUnitMenu = nullptr, *FSigniMenu = nullptr, *FAddDataMenu = nullptr;
    TPrinterChoice FPrinterChoice;
    QString FUnitScheme, FSigniScheme;
    bool FUnitSchemePrivate = false, FSigniSchemePrivate = false;
    bool FUndoSyncPending = false;

public:
    // ==== hooks of the calculation kinds' windows ====
    // The window's own calc source, to which its controls bind.
    TCalcSource* WindowCalcSource() const { return FCalcSource.get(); }
    // Writes the layout of the window's pages, with the items they show, into a calculation's file object; the
    // export reads the values of every open calculation along it.
    void SaveStructureTo(TMxFile& file);

protected:
    // After each calculation of the document: marks the characteristics outdated unless they are to be kept,
    // refreshes the pages and the panes.
    virtual void CalcSourceAfterCalculate();
    // After an item of the document changed, before the window marks the change.
    virtual void CalcSourceAfterDataChange(TCalcItem* /*item*/) {}
    // The help context that F1 asks the help for, given the context of the control.
    virtual int HelpContextShown(int context) { return context; }
    // While set, a calculation leaves the characteristics' computed mark alone.
    bool KeepCharacteristics() const { return fSettingCharIsCalculated; }
    void SetKeepCharacteristics(bool value) { fSettingCharIsCalculated = value; }

public:
    // ==== end of hooks ====

    // ==== panes, navigation and layout ====
    QWidget* PanelTree() const { return FPanelTree; }
    TKeldxNavBar* NavBarGroups() const { return FNavBarGroups; }
    QSplitter* SplitterTree() const { return FSplitterTree; }
    TCalcMessager* CalcMessager1() const { return FCalcMessager1; }
    QSplitter* SplitterMessages() const { return FSplitterMessages; }
    QWidget* PanelHelp() const { return FPanelHelp; }
    QSplitter* SplitterHelp() const { return FSplitterHelp; }
    QTabWidget* PageControlHelp() const { return FPageControlHelp; }
    QTextBrowser* WebBrowserHelp() const { return FWebBrowserHelp; }
    ICompiledHelpView* KeyCtrl1() const { return FKeyCtrl1; }
    QTimer* TimerHelpBrowser() const { return FTimerHelpBrowser; }
    QComboBox* ComboFindParameter() const { return FComboFindParameter; }
    TParamList& ParamList() { return *FParamList; }
    QToolBar* ToolBarView() const { return FToolBarView; }
    QToolBar* ToolBarNavigation() const { return FToolBarNavigation; }
    // Help-area pages in their order.
    enum : int
    {
        hpHelpSources = 0,
        hpCompiledHelp = 1,
        hpInfos = 2
    };

    bool ShowTree() const { return FShowTree; }
    bool ShowHelp() const { return FShowHelp; }
    bool ShowMessages() const { return FShowMessages; }
    bool ShowTools() const { return FShowTools; }
    bool ShowToolCaptions() const { return FShowToolCaptions; }
    void SetShowTree(bool value);
    void SetShowHelp(bool value);
    void SetShowMessages(bool value);
    void SetShowMessageTool(bool value);
    void SetShowTools(bool value);
    void SetShowToolCaptions(bool value);
    // 1 expands every section, 2 collapses them.
    void SetDetailLevel(int level);
    QString GetDetailInformation() const;
    void SetDetailInformation(const QString& text);
    // The page area and the help area beside it.
    void ResizeScrollbox();
    // The shown page's sections widened to the room its scroll box has.
    void FitPageContent();
    void RefreshHelpVisible();
    // Runs RefreshHelp 300 ms after the last request, for the control given (none: the focused one).
    void RequestRefreshHelp() override { RequestRefreshHelp(nullptr); }
    void RequestRefreshHelp(QWidget* control);
    void RefreshHelp(QWidget* control);
    int HelpRefreshCount() const { return FHelpRefreshCount; }
    void ShowControlInfos(QWidget* control) override;
    int GetHelpContext() override { return GetHelpContext(focusWidget()); }
    int GetHelpContext(QWidget* control);
    // F1: the context help of where the focus is.
    int MyFormContextIdHelp() override;
    // While the window is active, a request without a context asks for the context of where the focus is.
    TContextIdHelpEvent ContextIdHelpWhileActive() override;
    int GetActiveHelpPage() const;
    void SetActiveHelpPage(int index);
    // A help-pane link of the user: "*SetVal(x)" in the compiled help, "Value=x" in the help source page.
    void CompiledHelpLinkClicked(const QString& address);
    bool HelpSourceLinkClicked(const QString& address);
    void InitPages();
    void InitGroupPrint();
    // The caption column as wide as the window's longest caption in the shown language needs, never narrower
    // than it was built.
    void FitCaptionColumn();
    void InitActiveControl();
    void ActivateCurrentPage();
    void RefreshControlDesign();
    void RefreshScrollBoxColor();
    // The wheel over the dialog pages or the navigation bar; true when handled.
    bool HandleMouseWheel(QWheelEvent* event, QWidget* over);
    int GetMenuStyle() const { return FMenuStyle; }
    void SetMenuStyle(int style);
    // The search box: the parameters of the sections of all visible pages.
    void RefreshParamList();
    void FillFindParameter();
    void FindParameterChosen(int index);
    // The statistics dialog of a section.
    void ShowGroupBoxProperties(TCustomAutoAlignGroupBox* box);
    // The document's translation around the translator's pass over the window.
    void DoBeforeTranslate();
    void DoAfterTranslate();
    void MainOptionsChange(TObject* sender) override;
    bool FlatEdit() const { return FFlatEdit; }
    // The optional visibility events of windows that embed this one, around the inherited handling.
    void setVisible(bool visible) override;
    // The layout defaults of the window's numeric containers.
    TCalcNumContParam* CalcNumContParam() const { return FCalcNumContParam; }
    // F1 for a given control (MyFormContextIdHelp takes the focused one, or the one under the mouse).
    int MyFormContextIdHelp(QWidget* control);

    QAction* ActionViewTree = nullptr;
    QAction* ActionViewErrorList = nullptr;
    QAction* ActionViewHelp = nullptr;
    QAction* ActionViewCaptions = nullptr;
    QAction* ActionViewDetails = nullptr;
    QAction* ActionViewNoDetails = nullptr;
    QAction* ActionFlatEdit = nullptr;
    QAction* ActionTroublemaker = nullptr;
    QAction* ActionNavEnter = nullptr;
    QAction* ActionNavTabNext = nullptr;
    QAction* ActionNavTabPrev = nullptr;
    QAction* ActionNavNextPage = nullptr;
    QAction* ActionNavPrevPage = nullptr;
    QAction* ActionNavNextGroup = nullptr;
    QAction* ActionNavPrevGroup = nullptr;
    QAction* ActionNavExpandAll = nullptr;
    QAction* ActionNavExpandActive = nullptr;
    QAction* ActionNavCollapsAll = nullptr;
    QAction* ActionNavCollapsActive = nullptr;
    QAction* ActionNavResetOrder = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // While a navigation switches the page, Qt's own focus move off the hidden page must not navigate again.
    QWidget* DoNavigate(int kind, bool forward, bool cycle) override;
    bool focusNextPrevChild(bool next) override;

private:
    void BuildPanes();
    void BuildPaneActions();
    void ConnectDocumentPanes();
    void DisconnectDocumentPanes();
    void ApplyPaneSizes();
    void PaneFocusChanged(QWidget* now);
    void RefreshNavigationActions();
    void NavigateFromFocus(int kind, bool forward);
    // The program help's topic 101000 + (own mod 1000), shown with the program's help file.
    int ShowProgramHelpTopic(int own);
    void ApplyFlatEdit();
    void MessagesChanged();
    bool InDialogPages(const QWidget* w) const;
    bool InHelpPanes(const QWidget* w) const;
    bool InMessagePanel(const QWidget* w) const;
    bool IsInsideBar(const QWidget* w) const;
    bool MenuOfWindow(const QMenu* menu) const;
    QWidget* PagesContentOf(int index) const;
    QWidget* FPanelTree = nullptr;
    TKeldxNavBar* FNavBarGroups = nullptr;
    QSplitter* FSplitterTree = nullptr;
    QSplitter* FSplitterHelp = nullptr;
    TCalcMessager* FCalcMessager1 = nullptr;
    QSplitter* FSplitterMessages = nullptr;
    QWidget* FPageArea = nullptr;
    QWidget* FPanelHelp = nullptr;
    QTabWidget* FPageControlHelp = nullptr;
    QTextBrowser* FWebBrowserHelp = nullptr;
    ICompiledHelpView* FKeyCtrl1 = nullptr;
    QTimer* FTimerHelpBrowser = nullptr;
    QComboBox* FComboFindParameter = nullptr;
    TCalcNumContParam* FCalcNumContParam = nullptr;
    int FBuiltLongLabelWidth = -1;
    bool FChangedBeforeTranslate = false;
    int FBuiltGroupLongLabelWidth = -1;
    int FTreeWidth = 157;
    int FMessageHeight = 33;
    QToolBar* FToolBarView = nullptr;
    QToolBar* FToolBarNavigation = nullptr;
    std::unique_ptr<TParamList> FParamList;
    QPointer<QWidget> FHelpComponent;
    QPointer<QWidget> FLastField;
    QString LastHelpFileName;
    int LastHelpContext = 0;
    bool MyFormContextIdHelpIsRunning = false;
    bool FShowTree = true;
    bool FShowHelp = true;
    bool FShowMessages = true;
    bool FShowTools = true;
    bool FShowToolCaptions = false;
    bool FFlatEdit = false;
    bool fSettingCharIsCalculated = false;
    bool FFillingFindParameter = false;
    bool FNavigating = false;
    int FMenuStyle = 2;
    int FHelpRefreshCount = 0;
    QString fDetailInformation;
    QMetaObject::Connection FPaneFocusConnection;
    // ==== end of panes ====

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Runs an action's work; an exception that escapes is shown, never ends the program.
    void Guarded(QAction* action, const std::function<void()>& work);

private:
    void BuildWindow();
    void BuildActions();
    void RefreshComboCalc(int index = -1);
    void AfterListChange(bool moreToCome);
    void SaveToTag(TObject* sender);
    void LoadFromTag(TObject* sender);
    void ApplyLayoutTags();
    void SaveItemTags(TMxFile& file, TLumBinaryTag* sectionTag, QWidget& section);
    void WatchDocument();
    void AfterDataChange(TCalcItem* item);
    void ShowLockMessage(const QString& text, TMsgDlgType type, bool withCheckBox, bool* notAgain);
    QString ValidIdentifierFileName() const;
    int CurrentHandle() const;
    void CloseCurrentHandle();

    // Before the document: it lets its importer go when it is destroyed.
    std::unique_ptr<tCustomVa4Interface> FVa4Import;
    std::unique_ptr<TSuperCalcModule> FSuperCalcModule;
    // A copy of the document, made when several files are opened at once for the first time: the files before
    // the last of such a batch are read into it, unseen by the window, and go to the list from there.
    std::unique_ptr<TSuperCalcModule> FSpareDocument;
    // The list's current entry came from the spare document: the window's document still holds the calculation
    // current before, and is not to be stored into that entry.
    bool FDocumentBehindList = false;
    std::unique_ptr<tCalculationList> FCalculationList;
    std::unique_ptr<TCalcSource> FCalcSource;
    std::vector<std::unique_ptr<TCalcSource>> FWatchSources;
    QString FExtension;
    QString FModuleName;
    QString FHelpFileName;
    std::unique_ptr<IHelpProject> FHlpProj;
    QString FVa4FileName;
    QString FFilter;
    bool FClosing = false;
    bool FOpening = false;
    bool fSaveCurve = false;
    bool FLayoutPending = false;
    QStringList* FErrorList = nullptr;
    QMainWindow* FMainWindow = nullptr;
    QTabWidget* FDialogPageControl = nullptr;
    QComboBox* FComboCalc = nullptr;
    QToolBar* FToolBar = nullptr;
    QMenu* FFileMenu = nullptr;
    QMenu* FReOpenMenu = nullptr;
    QTextBrowser* FWebBrowserParamInfos = nullptr;
    QTimer* FTimerParamInfosBrowser = nullptr;
    QPointer<QWidget> FParamInfosComponent;
    QString FParamInfosTemplate;
    bool FParamInfosForceTemplate = false;
    int FParamInfosRefreshCount = 0;
    // Painting stays off from the before- to the after-calculation event; a calculation that throws sends no
    // after event, so the next turn of the event loop releases it as well. The window's top level holds back its
    // update requests while what changed stays marked, so that the release paints only the changed fields, not
    // the whole window as re-enabled updates would.
    class TPaintFreeze : public QObject
    {
    public:
        explicit TPaintFreeze(QWidget& w) : FTop(w.window()) { FTop->installEventFilter(this); }
        ~TPaintFreeze() override
        {
            if (!FTop) return;
            FTop->removeEventFilter(this);
            if (FHeld) QCoreApplication::postEvent(FTop, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
        }
        TPaintFreeze(const TPaintFreeze&) = delete;
        TPaintFreeze& operator=(const TPaintFreeze&) = delete;
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (watched != FTop || event->type() != QEvent::UpdateRequest) return false;
            FHeld = true;
            return true;
        }

    private:
        QPointer<QWidget> FTop;
        bool FHeld = false;
    };
    std::unique_ptr<TPaintFreeze> FPaintFreeze;
    void BeforeCalculate();
    void AfterCalculate();
};
