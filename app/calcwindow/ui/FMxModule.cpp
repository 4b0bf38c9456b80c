/*
 * Runs a calculation window in which one document object stands behind the fields while a list
 * keeps the data of the open calculations. Before another calculation takes the document over,
 * pending input is posted and the document's state is written back to its list entry;
 * AfterListChange then brings combo box, layout and caption into line. A writable file stays
 * locked through a handle that its list entry holds. SetSuperCalcModule has to come before
 * FormCreate, which makes the list and the first calculation from what the document supplied. Menu
 * actions that work on the document run through Guarded, which turns exceptions into message
 * boxes.
 */
#include "app/calcwindow/ui/FMxModule.h"

#include "app/calcwindow/ui/CalcWindowServices.h"
#include "calc/adddata/MxAdditionalDatas.h"
#include "calc/document/CMAuthors.h"
#include "app/calcwindow/ui/FormDifferentFileName.h"
#include "app/calcwindow/ui/ParamInfosPage.h"
#include "app/calcwindow/ui/ParamInfosTarget.h"
#include "app/print/PrintExport.h"
#include "app/calcwindow/ui/ParamList.h"
#include "app/calcwindow/ui/PrintSectionMarks.h"
#include "app/start/ProgramStart.h"
#include "calc/document/SuperCalcModule.h"
#include "calc/items/CalcItem.h"
#include "calc/modules/MainCalcModule.h"
#include "calc/sources/CalcSource.h"
#include "calcui/ItemControls.h"
#include "calcui/forms/FormSelectCalcTemp.h"
#include "calcui/ui/AutoAlignGroupBox.h"
#include "calcui/ui/CalcNumContParam.h"
#include "calcui/ui/CalcNumContainer.h"
#include "controls/ui/KelBars.h"
#include "calcui/ui/KelPageControl.h"
#include "controls/ui/MxStyle.h"
#include "foundation/decl/CalcTypes.h"
#include "foundation/decl/MxExceptions.h"
#include "foundation/gui/MapiControl.h"
#include "foundation/process/KelProcs.h"
#include "foundation/process/RegularFile.h"
#include "foundation/settings/FileHistory.h"
#include "foundation/settings/UMainOptions.h"
#include "foundation/settings/uRegisterOptions.h"
#include "foundation/stream/UMxFile.h"
#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/UiService.h"

#include <QGuiApplication>
#include <QScreen>
#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char* const cNotAgain = "Diesen Dialog nicht mehr anzeigen";

// Translates first and fills in afterwards, so that the dictionary key keeps its "%s". If the text
// has several "%s", they all get the same argument.
QString Fill(const char* text, const QString& arg)
{
    return Translate(text).replace(QStringLiteral("%s"), arg);
}

QString Bare(const QString& fileName)
{
    return QFileInfo(fileName).fileName();
}

// An EMxException is asked for its own Message; what() of any other exception is read as UTF-8.
QString ErrorText(const std::exception& e)
{
    if (const auto* mx = dynamic_cast<const EMxException*>(&e)) return mx->Message();
    return QString::fromUtf8(e.what());
}

// Characters a file name cannot hold become "_".
QString ValidFileName(const QString& text)
{
    QString name = text;
    for (QChar& c : name)
        if (c == u'/' || c == u'\\' || c == u':' || c == u'*' || c == u'?' || c == u'"' || c == u'<' ||
            c == u'>' || c == u'|' || c.unicode() < 32)
            c = u'_';
    // The identifier "Valve 3/4" gives "Valve 3_4"; one made of blanks gives an empty name.
    return name.trimmed();
}

// Opens a regular file; -1 when it cannot be opened so. A pipe or device is refused without waiting for it.
int OpenRegular(const QString& fileName, int flags)
{
    return OpenRegularFile(fileName, flags);
}

// Empty when there is no document or no main module, so callers can use it without checks of their
// own.
QString IdentifierOf(const TSuperCalcModule* doc)
{
    return doc && doc->MainCalcModule() ? doc->MainCalcModule()->Identifier()->GetText() : QString();
}

// Passes everything on to the installed service except error boxes, which it answers itself.
class TErrorsSilenced : public IUiService
{
public:
    // The service is fetched once, before TUiServiceScope puts this object in its place. Asking
    // UiService() in each method instead would lead back to this object and recurse without end.
    TErrorsSilenced() : FInner(UiService()) {}
    int MessageDlg(TMessageRequest& request) override
    {
        // An error box counts as confirmed with OK without being shown; requests of the other
        // kinds still reach the user.
        return request.DlgType == mtError ? mrOk : FInner.MessageDlg(request);
    }
    bool ChooseFile(TFileRequest& request) override { return FInner.ChooseFile(request); }
    bool InputQuery(TInputRequest& request) override { return FInner.InputQuery(request); }
    void BeginBusy() override { FInner.BeginBusy(); }
    void EndBusy() override { FInner.EndBusy(); }
    void ProcessEvents() override { FInner.ProcessEvents(); }
    void ProgressShow(const QString& message, int maximum) override { FInner.ProgressShow(message, maximum); }
    bool ProgressStep(int position) override { return FInner.ProgressStep(position); }
    void ProgressCaption(const QString& caption) override { FInner.ProgressCaption(caption); }
    void ProgressHide() override { FInner.ProgressHide(); }
    QString ClipboardText() override { return FInner.ClipboardText(); }
    void SetClipboardText(const QString& text) override { FInner.SetClipboardText(text); }

private:
    IUiService& FInner;
};

} // namespace

// One set of remembered answers for the whole run, shared by the windows: a "do not show again"
// ticked in one of them holds in the others too.
TCalcWindowAnswers& CalcWindowAnswers()
{
    static TCalcWindowAnswers answers;
    return answers;
}

void ResetCalcWindowAnswers()
{
    CalcWindowAnswers() = TCalcWindowAnswers();
}

// ---- construction

TFormDevavuMain::TFormDevavuMain(QWidget* owner) : TFormDevavuMainAbstract(owner)
{
    // The order counts: BuildActions fills the menu bar, tool bar and combo box that BuildWindow
    // creates.
    BuildWindow();
    BuildActions();
    BuildPaneActions();
    BuildActionMenus();
    // A dropped file goes straight to ReadFromFile, without the file dialog and the batch handling
    // of OpenFile.
    SetOnFileDrop([this](TFormDevavu*, const QString& fileName) {
        Guarded(nullptr, [&] { ReadFromFile(fileName, smAsk, true, true, false, false); });
    });
}

TFormDevavuMain::~TFormDevavuMain()
{
    // Set first, because calculation events and the page timer test it and then leave the
    // half-dismantled window alone.
    FClosing = true;
    FTimerHelpBrowser->stop();
    FTimerParamInfosBrowser->stop();
    // A calculation may have set the freeze just before; the zero timer that would lift it no
    // longer fires once the window is gone.
    FPaintFreeze.reset();
    DisconnectDocumentPanes();
    // From here on the window's address is withdrawn from objects that live on without it; a
    // notification after the destructor would reach a dead object.
    PrintSectionMarks().RemoveChangeListener(this);
    MxStyle()->DelControl(this);
    disconnect(FPaneFocusConnection);
    // The list closes the handles; the sources go before the document they listen to.
    FCalculationList.reset();
    FWatchSources.clear();
    FCalcSource.reset();
    SetCalcModule(nullptr);
    // Taking the document apart changes its wiring piece by piece; with the history on, every piece would be
    // kept as an undo step of a document that is going away.
    if (FSuperCalcModule) {
        FSuperCalcModule->SetUseHistory(false);
        FSuperCalcModule->SetActive(false);
        FSuperCalcModule.reset();
    }
}

void TFormDevavuMain::BuildWindow()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    FMainWindow = new QMainWindow(this);
    // A QMainWindow is a top-level window by default. The flag Qt::Widget makes it an embedded
    // child, which the layout can place inside this form.
    FMainWindow->setWindowFlags(Qt::Widget);
    layout->addWidget(FMainWindow);
    FDialogPageControl = new TKelcxPageControl(FMainWindow);
    FDialogPageControl->setObjectName(QStringLiteral("PageControlDialog"));
    FDialogPageControl->tabBar()->hide();
    FWebBrowserParamInfos = new QTextBrowser(FMainWindow);
    FWebBrowserParamInfos->setObjectName(QStringLiteral("WebBrowserParamInfos"));
    FWebBrowserParamInfos->hide();
    SetupParamInfosBrowser(*FWebBrowserParamInfos);
    FTimerParamInfosBrowser = new QTimer(this);
    FTimerParamInfosBrowser->setObjectName(QStringLiteral("TimerParamInfosBrowser"));
    // Each request starts the 300 ms anew, so a quick run of changes ends in one refresh after
    // things have become quiet.
    FTimerParamInfosBrowser->setSingleShot(true);
    FTimerParamInfosBrowser->setInterval(300);
    connect(FTimerParamInfosBrowser, &QTimer::timeout, this, [this] {
        // A timeout that arrives during closing or during a batch of files is dropped; OpenFile
        // and calculations started later ask for a refresh again where needed.
        if (FClosing || FOpening) return;
        // Without a control named by the last request, the one that has the focus now is
        // described.
        QWidget* control = FParamInfosComponent ? FParamInfosComponent.data() : focusWidget();
        Guarded(nullptr, [&] { RefreshParamInfos(control, false); });
    });
    FToolBar = FMainWindow->addToolBar(Translate("Datei"));
    FToolBar->setObjectName(QStringLiteral("ToolBarFile"));
    FToolBar->setMovable(false);
    FComboCalc = new QComboBox(FToolBar);
    FComboCalc->setObjectName(QStringLiteral("dxBarComboCalc"));
    FComboCalc->setToolTip(Translate("Aktuelle Berechnung"));
    FComboCalc->setMinimumContentsLength(24);
    FMainWindow->setStatusBar(new QStatusBar(FMainWindow));
    BuildPanes();
    // Without a stored placement the window takes most of the screen it opens on.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // Nine tenths of the free area, which leaves out task bars: 1920 by 1040 gives a window of
        // 1728 by 936.
        resize(area.width() * 9 / 10, area.height() * 9 / 10);
        move(area.center() - QPoint(width() / 2, height() / 2));
    } else {
        resize(820, 560);
    }
}

void TFormDevavuMain::BuildActions()
{
    const auto make = [this](const char* caption, const QKeySequence& keys, const char* name) {
        auto* action = new QAction(Translate(caption), this);
        action->setObjectName(QString::fromLatin1(name));
        if (!keys.isEmpty()) action->setShortcut(keys);
        // Together with addAction on the window this limits a shortcut to the window it belongs
        // to. With several calculation windows open, Ctrl+S saves in the active one and is not
        // ambiguous.
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
        return action;
    };
    ActionNew = make("Neu", QKeySequence(Qt::CTRL | Qt::Key_N), "ActionNew");
    ActionNewDlg = make("Neu...", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N), "ActionNewDlg");
    ActionOpen = make("Oeffnen...", QKeySequence(Qt::CTRL | Qt::Key_F), "ActionOpen");
    ActionSave = make("Speichern", QKeySequence(Qt::CTRL | Qt::Key_S), "ActionSave");
    ActionSaveAs = make("Speichern unter...", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), "ActionSaveAs");
    ActionSaveAndClose =
        make("Speichern und schliessen", QKeySequence(Qt::CTRL | Qt::Key_Return), "ActionSaveAndClose");
    ActionSaveTemp = make("Als Vorlage speichern...", QKeySequence(), "ActionSaveTemp");
    ActionClose = make("Schliessen", QKeySequence(), "ActionClose");
    ActionCloseAll = make("Alle schliessen", QKeySequence(), "ActionCloseAll");
    ActionCopy = make("Kopieren", QKeySequence(), "ActionCopy");
    ActionReOpen = make("Zuletzt geoeffnete Berechnungen", QKeySequence(), "ActionReOpen");
    ActionExit = make("Beenden", QKeySequence(), "ActionExit");
    ActionProgramOptions = make("Programmoptionen...", QKeySequence(), "ActionProgramOptions");
    // Shown only after SetHideSave(true), which swaps it with ActionSave.
    ActionSaveAndClose->setVisible(false);

    // Passing the action to Guarded greys it out while its work runs, so that it cannot be started
    // again from the event loop of a dialog or message box. Where null is passed the action stays
    // enabled.
    connect(ActionNew, &QAction::triggered, this,
            [this] { Guarded(ActionNew, [this] { NewCalculation(); }); });
    connect(ActionNewDlg, &QAction::triggered, this,
            [this] { Guarded(nullptr, [this] { NewFromTemplateDialog(); }); });
    connect(ActionSaveTemp, &QAction::triggered, this,
            [this] { Guarded(nullptr, [this] { SaveAsTemplate(); }); });
    connect(ActionOpen, &QAction::triggered, this,
            [this] { Guarded(ActionOpen, [this] { OpenFile(smAsk, true, true, QString(), true); }); });
    connect(ActionSave, &QAction::triggered, this,
            [this] { Guarded(ActionSave, [this] { MuteSave(true); }); });
    connect(ActionSaveAs, &QAction::triggered, this,
            [this] { Guarded(ActionSaveAs, [this] { SaveFile(true, true, QString()); }); });
    connect(ActionSaveAndClose, &QAction::triggered, this, [this] {
        Guarded(nullptr, [this] {
            fSaveCurve = true;
            close();
        });
    });
    connect(ActionClose, &QAction::triggered, this,
            [this] { Guarded(ActionClose, [this] { CloseCalculation(smAsk); }); });
    connect(ActionCloseAll, &QAction::triggered, this,
            [this] { Guarded(ActionCloseAll, [this] { CloseAll(smAsk); }); });
    connect(ActionCopy, &QAction::triggered, this, [this] { Guarded(ActionCopy, [this] { CopySCM(); }); });
    connect(ActionExit, &QAction::triggered, this, [this] { close(); });
    connect(ActionProgramOptions, &QAction::triggered, this,
            [this] { Guarded(nullptr, [this] { OpenOptionsDialog(); }); });

    FFileMenu = FMainWindow->menuBar()->addMenu(Translate("&Datei"));
    FFileMenu->setObjectName(QStringLiteral("MenuFile"));
    FFileMenu->addActions({ActionNew, ActionNewDlg, ActionOpen});
    FReOpenMenu = FFileMenu->addMenu(ActionReOpen->text());
    FReOpenMenu->setObjectName(QStringLiteral("dxBarPopupMenuReOpen"));
    // Rebuilt at each opening of the menu, so files opened or saved in the meantime are in it.
    connect(FReOpenMenu, &QMenu::aboutToShow, this, [this] { BuildFileHistory(*FReOpenMenu); });
    FFileMenu->addSeparator();
    FFileMenu->addActions({ActionSave, ActionSaveAs, ActionSaveAndClose, ActionSaveTemp, ActionCopy});
    FFileMenu->addSeparator();
    FFileMenu->addActions({ActionClose, ActionCloseAll});
    FFileMenu->addSeparator();
    FFileMenu->addActions({ActionProgramOptions, ActionExit});

    FToolBar->addActions({ActionNew, ActionOpen, ActionSave});
    FToolBar->addSeparator();
    auto* label = new QLabel(Translate("Berechnung") + QStringLiteral(" "), FToolBar);
    FToolBar->addWidget(label);
    FToolBar->addWidget(FComboCalc);
    // activated is emitted for a choice of the user and not for setCurrentIndex, so
    // RefreshComboCalc does not lead back here.
    connect(FComboCalc, &QComboBox::activated, this, [this](int index) {
        // During a batch the document and the list can be out of step, and before FormCreate there
        // is no list; a choice is ignored in both cases.
        if (FOpening || !FCalculationList) return;
        if (index < 0 && FCalculationList->GetCount() > 0) index = 0;
        Guarded(nullptr, [&] { SelectInWindowsList(index); });
    });
}

// Runs the work of an action and shows an exception in a box, because none may leave a slot and
// travel through Qt's event handling. Callers get no result: work that fails has already been
// reported when this returns.
void TFormDevavuMain::Guarded(QAction* action, const std::function<void()>& work)
{
    const bool wasEnabled = action && action->isEnabled();
    if (action) action->setEnabled(false);
    try {
        work();
    } catch (const std::exception& e) {
        KelMessageDlg(ErrorText(e), mtError, MsgButtons({mbOK}), 0);
    } catch (...) {
        KelMessageDlg(Translate("Unbekannter Fehler"), mtError, MsgButtons({mbOK}), 0);
    }
    // Brings back the state from before the work, so an action that was disabled stays so. A
    // change of the enabled state made by the work itself is overwritten here.
    if (action) action->setEnabled(wasEnabled);
}

// ---- the document

void TFormDevavuMain::SetSuperCalcModule(std::unique_ptr<TSuperCalcModule> document)
{
    // Panes, sources and handlers still refer to the old document, so they are released before the
    // assignment below destroys it.
    DisconnectDocumentPanes();
    FWatchSources.clear();
    FCalcSource.reset();
    FSuperCalcModule = std::move(document);
    TSuperCalcModule* doc = FSuperCalcModule.get();
    if (!doc) return;
    // Reads a text the document has to supply. An exception and an empty value are treated alike:
    // a box names the property and the document's class, and the setup goes on with an empty
    // string.
    const auto property = [&](const char* name, const std::function<QString()>& get) {
        QString value;
        try {
            value = get();
        } catch (const std::exception&) {
        }
        if (value.isEmpty()) {
            QString text = Translate("Fehlerhafte Eigenschaft %s von Objekt %s");
            // The first "%s" is replaced by position and takes the property name, the remaining
            // one takes the class name. A plain replace would put the property name in both
            // places.
            const qsizetype first = text.indexOf(QStringLiteral("%s"));
            if (first >= 0) text.replace(first, 2, QString::fromLatin1(name));
            text.replace(QStringLiteral("%s"), doc->ClassName());
            KelMessageDlg(text, mtError, MsgButtons({mbOK}), 0);
        }
        return value;
    };
    if (FVa4Import) doc->SetVa4Interface(FVa4Import.get());
    FVa4FileName = property("Va4FileName", [doc] { return doc->Va4FileName(); });
    const QString ext = property("FileExtension", [doc] { return doc->FileExtension(); });
    const QString name = property("ModuleName", [doc] { return doc->ModuleName(); });
    FHelpFileName = property("HelpFileName", [doc] { return doc->HelpFileName(); });
    // An empty extension or module name has been reported above and leaves the window's present
    // value in force.
    if (!ext.isEmpty()) SetExtension(ext);
    if (!name.isEmpty()) SetModuleName(name);
    doc->OnSaveToTag().Add(this, [this](TObject* sender) { SaveToTag(sender); });
    doc->OnLoadFromTag().Add(this, [this](TObject* sender) { LoadFromTag(sender); });
    FCalcSource = std::make_unique<TCalcSource>();
    FCalcSource->SetName(QStringLiteral("CalcSourceWindow"));
    FCalcSource->SetLinkedCalcModule(doc);
    WatchDocument();
    SetCalcModule(doc);
    ConnectDocumentPanes();
}

void TFormDevavuMain::WatchDocument()
{
    TSuperCalcModule* doc = FSuperCalcModule.get();
    // Gives a source the window's handlers and activates it last, so no event can arrive before
    // they are in place.
    const auto follow = [this](TCalcSource& source) {
        source.OnAfterDataChange = [this](TObject*, TCalcItem* item) { AfterDataChange(item); };
        source.OnBeforeCalculate = [this](TObject*) { BeforeCalculate(); };
        source.OnAfterCalculate = [this](TObject*) { AfterCalculate(); };
        source.SetActive(true);
    };
    follow(*FCalcSource);
    // Every other module of the document gets a listening post, so that any change marks the calculation.
    std::vector<TCalcModule*> modules;
    // Many items share a module, so the modules are collected once each before sources are made; a
    // module watched twice would report each change twice. The main module is left out, as
    // FCalcSource already follows the document.
    for (TCalcItem* item : doc->CalcItems())
        if (auto* module = dynamic_cast<TCalcModule*>(item->GetCalcModule()))
            if (module != doc->MainCalcModule() &&
                std::find(modules.begin(), modules.end(), module) == modules.end())
                modules.push_back(module);
    for (TCalcModule* module : modules) {
        auto source = std::make_unique<TCalcSource>();
        source->SetCalcModule(module);
        follow(*source);
        FWatchSources.push_back(std::move(source));
    }
}

// Receives the item changes of all watched modules. A change marks the calculation as changed, a
// change of the identifier also renames its list entry, and the state of the undo actions is
// brought up to date a little later.
void TFormDevavuMain::AfterDataChange(TCalcItem* item)
{
    CalcSourceAfterDataChange(item);
    // Without an entry there is nothing to mark; this is the case while FormCreate sets the
    // document up.
    if (!FCalculationList || FCalculationList->GetCount() == 0) return;
    // The undo step of a change is taken when its bracket closes, after this event.
    if (!FUndoSyncPending) {
        FUndoSyncPending = true;
        // Many items can change within one bracket. The flag folds them into a single
        // synchronisation on the next pass of the event loop.
        QTimer::singleShot(0, this, [this] {
            FUndoSyncPending = false;
            SynchronizeCharacteristics();
        });
    }
    TSuperCalcModule* doc = FSuperCalcModule.get();
    if (item && doc && doc->MainCalcModule() && item == doc->MainCalcModule()->Identifier() &&
        FCalculationList->SynchronizeTitle()) {
        // IdentifierChanged sets the changed mark itself, hence the return. While
        // SynchronizeTitle() is off, the change goes on to SetDataChanged, which then ignores it.
        IdentifierChanged();
        return;
    }
    SetDataChanged(true);
}

// Completes the window once the document is set: help project, list, first calculation, stored
// settings, and only then the active document with its history. The list is made here, so
// operations on calculations have to wait for this call.
void TFormDevavuMain::FormCreate()
{
    FClosing = false;
    FOpening = false;
    ActionProgramOptions->setEnabled(true);
    TBusyCursorGuard busy;
    // The Units.../Significant digits... menus and the scheme lists act on the window's own tables unless the
    // caller shares one; the window owns it through its children.
    if (!FGlobalQuantityParams) FGlobalQuantityParams = new TGlobalQuantityParams(this);
    // The pages' fields follow the window's scheme tables.
    FCalcNumContParam->SetGlobalQuantityParams(FGlobalQuantityParams);
    TSuperCalcModule* doc = FSuperCalcModule.get();
    // The document rests while list and first calculation are set up; it is activated further
    // down, when its values are complete.
    if (doc) doc->SetActive(false);
    FHlpProj = ProgramHelp().CreateHelpProject(*this, FHelpFileName);
    if (!FHelpFileName.isEmpty()) SetHelpFile(FHelpFileName);
    // Takes the extension as it is at this moment, so the document that supplies it has to be set
    // before.
    FCalculationList = std::make_unique<tCalculationList>(FExtension, this);
    FComboCalc->setModel(&FCalculationList->Items());
    if (doc) {
        doc->BeginUpdate();
        // The new calculation takes the scheme's units before its own defaults choose theirs.
        NewCalculation();
        SetDetailLevel(2);
        DoLoadFromRegistry();
        doc->EndUpdate(true);
    }
    if (doc) {
        doc->SetActive(true);
        // Switched on after the setup and started afresh, so that undo cannot go back behind the
        // finished new calculation.
        doc->SetUseHistory(true);
        doc->InitHistory();
    }
    // Activating calculates, and the messages of that first calculation mark items: still no user's change.
    SetDataChanged(false);
    RefreshCaption();
    FBarManager->LoadFromDEVAVURegistry(FormClassName());
    // The stored bar layout knows only what the user hid; whether paging makes sense is the window's own.
    RefreshNavigationActions();
}

// Taken from the meta object of the actual window, so a derived window with its own meta object
// reports its own name. The bar layout is stored under it, and it goes into the structure tag of
// saved files.
QString TFormDevavuMain::FormClassName() const
{
    return QString::fromLatin1(metaObject()->className());
}

// ---- slot operations

int TFormDevavuMain::GetCalcKindForHelpMessages()
{
    // The result also selects the list of recent files. -1 covers a window without a document as
    // well as a document class that has no kind.
    if (!FSuperCalcModule) return -1;
    const Byte kind = CalcKindOfSCMName(FSuperCalcModule->ClassName());
    return kind == cNoCalcKind ? -1 : kind;
}

// Rebuilds the filter of the file dialogs along with the extension, in the form
// "description|*.ext".
void TFormDevavuMain::SetExtension(const QString& extension)
{
    FExtension = extension;
    FFilter =
        Translate("DEVAVU 7.0") + QStringLiteral(" ") + FModuleName + QStringLiteral("|*.") + FExtension;
}

void TFormDevavuMain::SetModuleName(const QString& moduleName)
{
    FModuleName = moduleName;
    // The extension does not change here; the call rebuilds the filter, which contains the module
    // name.
    SetExtension(FExtension);
}

TMxAdditionalDatas* TFormDevavuMain::GetAdditionalDatas()
{
    return GetAddDataSCM() ? GetAddDataSCM()->AdditionalDatas() : nullptr;
}

bool TFormDevavuMain::GetDataChanged()
{
    return FCalculationList && FCalculationList->GetDataChanged();
}

// Ignored without an entry and while the list has SynchronizeTitle() off, so values set by the
// program in that time do not count as a change by the user. The title bar is rebuilt only when
// the mark really changes.
void TFormDevavuMain::SetDataChanged(bool value)
{
    if (!FCalculationList || FCalculationList->GetCount() == 0 || !FCalculationList->SynchronizeTitle())
        return;
    if (FCalculationList->GetDataChanged() == value) return;
    FCalculationList->SetDataChanged(value);
    RefreshCaption();
}

// Another name means another file, so the handle on the old one is closed first and the read-only
// mark is dropped. The new file is not locked here; a caller that needs the lock has to set a
// handle afterwards.
void TFormDevavuMain::SetFileName(const QString& fileName)
{
    if (!FCalculationList || fileName == FCalculationList->GetFileName()) return;
    CloseCurrentHandle();
    FCalculationList->SetFileName(fileName);
    FCalculationList->SetFileReadOnly(false);
}

QString TFormDevavuMain::DocumentCaption() const
{
    QString caption = FModuleName;
    if (FCalculationList && !FCalculationList->GetFileName().isEmpty())
        caption += QStringLiteral(" - ") + Bare(FCalculationList->GetFileName());
    return caption;
}

void TFormDevavuMain::RefreshCaption()
{
    QString caption = DocumentCaption();
    if (FCalculationList) {
        if (FCalculationList->GetDataChanged()) caption += QStringLiteral(" *");
        // A changed calculation from a read-only file gets a title such as "Module - a.ext * [nur
        // lesen]", with the suffix translated.
        if (FCalculationList->GetFileReadOnly()) caption += Translate(" [nur lesen]");
    }
    setWindowTitle(caption);
    AfterBuildCaption();
}

// notAgain is used only together with withCheckBox; without the check box the caller may pass
// null. The text also goes into FErrorList when there is one.
void TFormDevavuMain::ShowLockMessage(const QString& text, TMsgDlgType type, bool withCheckBox,
                                      bool* notAgain)
{
    if (FErrorList) FErrorList->append(text);
    if (withCheckBox) {
        bool checked = *notAgain;
        KelMessageDlg(text, type, MsgButtons({mbOK}), 0, checked, QString(), Translate(cNotAgain));
        *notAgain = checked;
    } else {
        KelMessageDlg(text, type, MsgButtons({mbOK}), 0);
    }
}

// Tells how a file can be used. True with a handle means the write lock is held, and the caller
// then owns the handle: it must close it or give it to a list entry. True with readOnly means
// reading only, with the handle at -1. False means the file cannot be opened at all, or the name
// is empty.
bool TFormDevavuMain::LockFile(const QString& fileName, bool showReadOnlyNotice, bool& readOnly, int& handle,
                               bool showAccessError)
{
    readOnly = false;
    handle = -1;
    if (fileName.isEmpty()) return false;
    // Opening for writing comes first: whether this and the lock succeed decides between the
    // normal and the read-only mode.
    int fd = OpenRegular(fileName, O_RDWR);
    if (fd >= 0) {
        if (TryWriteLock(fd) == TFileLockResult::flTaken) {
            // The descriptor stays open on purpose, since the lock lasts no longer than it does.
            handle = fd;
            return true;
        }
        ::close(fd);
    }
    // Reached when the file may not be written or somebody else holds the lock. Opening it for
    // reading is just a test, so the descriptor is closed at once.
    fd = OpenRegular(fileName, O_RDONLY);
    if (fd >= 0) {
        ::close(fd);
        readOnly = true;
        const QString text =
            Fill("Die Datei [%s] ist bereits geoeffnet, ist schreibgeschuetzt oder wird von einer anderen "
                 "Anwendung "
                 "gesperrt.",
                 Bare(fileName)) +
            QStringLiteral("\r\r") +
            Translate(
                "Die Berechnung wird im Modus [nur lesen] geoeffnet, kann aber unter einem anderen Namen "
                "gespeichert werden.");
        // A reference, so that a tick in the box is stored in the shared answers and holds for
        // later files.
        bool& notAgain = CalcWindowAnswers().ReadOnlyNotAgain;
        // A suppressed notice still reaches the error list through the else branch;
        // ShowLockMessage appends the text by itself.
        if (showReadOnlyNotice && !notAgain)
            ShowLockMessage(text, mtInformation, true, &notAgain);
        else if (FErrorList)
            FErrorList->append(text);
        return true;
    }
    if (showAccessError) {
        const QString text = fileName + QStringLiteral("\r:") +
                             Fill("Auf die Datei [%s] kann nicht zugegriffen werden.", Bare(fileName)) +
                             QStringLiteral("\r\r") +
                             Translate("Pruefen Sie bitte, ob der Dateiname korrekt ist und Sie ausreichende "
                                       "Zugriffsrechte besitzen");
        ShowLockMessage(text, mtError, false, nullptr);
    }
    return false;
}

void TFormDevavuMain::InsertInWindowsList(const QString& fileName, int handle, bool autoSave, bool moreToCome,
                                          bool readOnly)
{
    InsertInWindowsList(*FSuperCalcModule, fileName, autoSave, moreToCome, readOnly, handle);
}

void TFormDevavuMain::InsertInWindowsList(TSuperCalcModule& document, const QString& fileName, bool autoSave,
                                          bool moreToCome, bool readOnly, int handle)
{
    FCalculationList->AddEntry(document, fileName, autoSave, readOnly, handle);
    AfterListChange(moreToCome);
}

// The common last step after a change of the list or its current entry. Within a batch of files,
// title bar and data panels wait; OpenFile calls this once more with false when the batch is
// through.
void TFormDevavuMain::AfterListChange(bool moreToCome)
{
    RefreshComboCalc();
    ApplyLayoutTags();
    SynchronizeCharacteristics();
    if (moreToCome) return;
    RefreshCaption();
    RefreshAddDatasPanels();
}

// A negative index stands for the list's current entry. The box merely follows the list here, and
// blocked signals keep the change from being taken for a choice.
void TFormDevavuMain::RefreshComboCalc(int index)
{
    if (!FCalculationList) return;
    const QSignalBlocker block(FComboCalc);
    FComboCalc->setCurrentIndex(index < 0 ? FCalculationList->ItemIndex() : index);
}

// Writes the document's present state into its list entry and has to run before anything else is
// read into the document, or the edits are lost. It is skipped while FDocumentBehindList is set:
// the current entry was then read through the spare document, and the window's document would
// overwrite it with the data of another calculation.
void TFormDevavuMain::ActualizeWindowsList()
{
    if (!FSuperCalcModule || !FCalculationList || FDocumentBehindList) return;
    PostChanges();
    FCalculationList->ActualizeSCM(*FSuperCalcModule);
}

bool TFormDevavuMain::SaveToFile(const QString& fileName)
{
    return FSuperCalcModule && FSuperCalcModule->SaveToFile(fileName);
}

// A file that others follow goes into the spare document if there is one. The last file of a batch
// and a single file go into the document the window shows.
TSuperCalcModule* TFormDevavuMain::ReadingDocument(bool moreToCome) const
{
    return moreToCome && FSpareDocument ? FSpareDocument.get() : FSuperCalcModule.get();
}

bool TFormDevavuMain::GetFromFile(const QString& fileName, bool moreToCome)
{
    TSuperCalcModule* doc = ReadingDocument(moreToCome);
    if (!doc || !doc->ReadFromFile(fileName)) return false;
    // Looked up after the read, because reading gives the document a new GUID and with it another
    // file object.
    if (TMxFile* file = MxFileList()->FileOfGUID(doc->GUID(), false)) file->SetFileName(fileName);
    return true;
}

// Makes a list entry out of a file that LockFile has already dealt with. A read that returns false
// leaves the list alone and the handle with the caller; once the entry is added, the handle
// belongs to it.
bool TFormDevavuMain::ReadAndDoHandling(const QString& fileName, int handle, bool readOnly, bool moreToCome)
{
    bool read = false;
    {
        // Every field reports its unit as the read fills it: the recent units reach the settings file once.
        TRegBatch settings;
        read = GetFromFile(fileName, moreToCome);
    }
    if (!read) return false;
    TSuperCalcModule& doc = *ReadingDocument(moreToCome);
    // An untouched new calculation of the name the file's calculation was saved with, as the one of the window's
    // start, gives way to it: nothing is lost, and the list names the calculation as its identifier field does
    // instead of telling the two apart by a counter.
    const int namesake = FCalculationList->GetIndexOfTitle(IdentifierOf(&doc));
    if (const tCalculationDescription* d = FCalculationList->GetItem(namesake);
        d && d->FileName().isEmpty() && !d->DataChanged())
        FCalculationList->DeleteEntry(namesake);
    if (&doc == FSpareDocument.get()) {
        // The window shows the batch's last file only: this one goes to the list without a look at the window.
        FCalculationList->AddEntry(doc, fileName, true, readOnly, handle);
        // Stores the spare document's data in the new entry at once, since the next file is read
        // into the same object.
        FCalculationList->ActualizeSCM(doc);
        // The list's current entry is now another calculation than the one in the window's
        // document. The flag keeps ActualizeWindowsList from mixing the two until a document is
        // loaded from the current entry again.
        FDocumentBehindList = true;
    } else {
        FDocumentBehindList = false;
        InsertInWindowsList(doc, fileName, true, moreToCome, readOnly, handle);
    }
    MainFileHistory().AddFile(GetCalcKindForHelpMessages(), fileName);
    return true;
}

// Holds back painting while values change. Several sources can announce the same calculation, so a
// freeze that already exists is kept.
void TFormDevavuMain::BeforeCalculate()
{
    if (FPaintFreeze) return;
    FPaintFreeze = std::make_unique<TPaintFreeze>(*this);
    // A fallback for a calculation without a closing event: the freeze ends at the latest on the
    // next pass of the event loop.
    QTimer::singleShot(0, this, [this] { FPaintFreeze.reset(); });
}

void TFormDevavuMain::AfterCalculate()
{
    // While the window closes, only the painting is released; pages and panes are no longer
    // refreshed.
    if (FClosing) {
        FPaintFreeze.reset();
        return;
    }
    CalcSourceAfterCalculate();
    // Released after the pages are brought up to date, so they are painted in one go.
    FPaintFreeze.reset();
}

void TFormDevavuMain::CalcSourceAfterCalculate()
{
    // A new calculation takes the mark away, except while SetCharIsCalculated is setting it and
    // may itself cause this event.
    if (!fSettingCharIsCalculated && FCalculationList && FCalculationList->GetDesc())
        FCalculationList->SetCharIsCalculated(false);
    PageList().Refresh(FDialogPageControl, FNavBarGroups, true);
    PageList().DefaultAlignAAGBs();
    RefreshEditColors();
    RequestRefreshHelp();
    RequestRefreshParamInfos();
}

// Null means the control that has the focus when the timer fires. Only the last request before the
// timeout counts.
void TFormDevavuMain::RequestRefreshParamInfos(QWidget* control)
{
    FParamInfosComponent = control;
    FTimerParamInfosBrowser->start();
}

// Fills the page for a control at once; RequestRefreshParamInfos is the way to do it with a delay.
// The template text stays in FParamInfosTemplate between calls.
void TFormDevavuMain::RefreshParamInfos(QWidget* control, bool forceTemplate)
{
    // Without a control the page stays; a forced search waits for the next control.
    if (FClosing || !FSuperCalcModule || !control) return;
    ++FParamInfosRefreshCount;
    QString fileName;
    // The disk is searched only when forced, after a change of language, or while no template is
    // loaded. In other cases fileName stays empty and the text from the last time is used.
    if (forceTemplate || FParamInfosForceTemplate || FParamInfosTemplate.isEmpty()) {
        // The dictionary turns the key "de" into the code of the language in use, which then picks
        // the template.
        fileName = FindInfoTemplate(MainOptions().InfoTemplatesPath(), FExtension, Translate("de"));
        FParamInfosForceTemplate = false;
        // If the search finds nothing, the former text has to go, or the page would keep a
        // template that no longer applies.
        if (fileName.isEmpty()) FParamInfosTemplate.clear();
    }
    FillInfos(control, *FWebBrowserParamInfos, fileName, FParamInfosTemplate);
}

void TFormDevavuMain::DoAfterLanguageChanged()
{
    // Templates can exist per language, so the next refresh must search again. The flag stays set
    // until a refresh has a control to describe.
    FParamInfosForceTemplate = true;
    if (FHlpProj) FHlpProj->SetHelpFile(Translate(FHelpFileName));
    RequestRefreshHelp();
    RequestRefreshParamInfos();
}

int TFormDevavuMain::GetIndexOfTitle(const QString& title)
{
    return FCalculationList->GetIndexOfTitle(title);
}
int TFormDevavuMain::GetIndexOfFileName(const QString& fileName)
{
    return FCalculationList->GetIndexOfFileName(fileName);
}

void TFormDevavuMain::SetCharIsCalculated(bool value)
{
    fSettingCharIsCalculated = true;
    // Takes the flag back on each way out, an exception included. If it stayed set, calculations
    // would no longer clear the mark.
    struct TReset
    {
        bool& Flag;
        ~TReset() { Flag = false; }
    } reset{fSettingCharIsCalculated};
    FCalculationList->SetCharIsCalculated(value);
}

QString TFormDevavuMain::GetFileName()
{
    return FCalculationList ? FCalculationList->GetFileName() : QString();
}

// The combo box is refreshed only if the list reports a changed title, but the calculation counts
// as changed in either case.
void TFormDevavuMain::IdentifierChanged()
{
    if (FCalculationList->IdentifierChanged(*FSuperCalcModule)) RefreshComboCalc();
    SetDataChanged(true);
}

void TFormDevavuMain::SelectInWindowsList(const QUuid& guid)
{
    SelectInWindowsList(FCalculationList->GetIndexOfGUID(guid));
}

void TFormDevavuMain::SelectInWindowsList(int index)
{
    // An index out of range or already current switches nothing. The combo box is still set back,
    // as the user may have moved it away from the current entry.
    if (index < 0 || index >= FCalculationList->GetCount() || index == FCalculationList->ItemIndex()) {
        RefreshComboCalc();
        return;
    }
    TBusyCursorGuard busy;
    // Input that was typed but not yet taken over must land in the calculation that is being left,
    // so it is posted before the switch.
    PostChanges();
    FCalculationList->SetItemIndex(index, *FSuperCalcModule);
    AfterListChange(false);
}

void TFormDevavuMain::DeleteUnchangedFromWindowsList()
{
    FCalculationList->DeleteUnchangedEntrys(*FSuperCalcModule);
    AfterListChange(false);
}

void TFormDevavuMain::DeleteFromWindowsList()
{
    FCalculationList->DeleteEntry(*FSuperCalcModule);
    AfterListChange(false);
}

void TFormDevavuMain::RemoveCharacteristic(tCalculationDescription& description)
{
    description.TakeCharacteristics();
}

void TFormDevavuMain::LoadDataBases(bool /*flag*/)
{
    RunDataBaseLoads(CalculationWindowDataBaseLoads());
    RefreshCalculation();
}

// Returns -1 without a list, the same value LockFile uses for a file without a lock.
int TFormDevavuMain::CurrentHandle() const
{
    return FCalculationList ? FCalculationList->GetFileHandle() : -1;
}

// Closing the handle gives up the lock on the file. Callers do this when the entry is about to
// leave the list, gets another file, or its file is going to be written.
void TFormDevavuMain::CloseCurrentHandle()
{
    if (FCalculationList && FCalculationList->GetDesc()) FCalculationList->GetDesc()->CloseFileHandle();
}

// ---- new, open, read

void TFormDevavuMain::NewCalculation(const QString& templateFile)
{
    TSuperCalcModule* doc = FSuperCalcModule.get();
    if (!doc) return;
    // Reading a template may change the stored start folder of the file dialogs. It is noted here
    // and put back at the end, so the dialogs still open in the user's own folder.
    const QString initialDir = GetStringFromRegistry(rkFileDialog, ofInitialDir, 0);
    QString file = templateFile;
    if (file.isEmpty()) {
        // Without a template from the caller, the default one set for this document class is used,
        // if there is any.
        const QString name = MainOptions().GetADefaultTemplate(doc->ClassName());
        if (!name.isEmpty())
            file = QDir(MainOptions().GetDefTempPath(doc->ClassName()))
                       .filePath(name + QLatin1Char('.') + FExtension);
    }
    // A template that does not exist on disk is no error; the calculation then starts empty.
    if (!file.isEmpty() && !QFileInfo(file).isFile()) file.clear();
    // The calculation shown so far goes back into its entry before the document is emptied for the
    // new one.
    ActualizeWindowsList();
    {
        TListUpdatingOff off(*FCalculationList);
        const bool history = doc->UseHistory();
        // Emptying the document must not be recorded as undo steps. The former setting returns
        // below, and InitHistory starts over so that undo cannot bring back the calculation
        // before.
        doc->SetUseHistory(false);
        // The units of the scheme first, for every field alike: those of the calculation shown before stay
        // no more than its values, and units the defaults or the template choose (a pipe class's inches) stay.
        ResetUnitsAndSignis();
        bool read = false;
        if (!file.isEmpty()) read = doc->ReadFromFile(file, true);
        // Also taken when a template was found but could not be read.
        if (!read) {
            doc->BeginSetValues();
            doc->Storno();
            doc->EndSetValues();
            // The fields of the calculation before stay no more than its values: a new calculation starts with
            // the default scheme's fields (a template brings its own).
            if (TMxAdditionalDatas* fields = doc->AdditionalDatas()) fields->ResetToDefaultScheme();
        }
        // The document object is reused, so it needs a GUID of its own; the list finds its entries
        // by it.
        doc->CreateNewGUID();
        // No file name and the handle -1: the entry has no file to lock until it is saved.
        InsertInWindowsList(QString(), -1, false, false, false);
        doc->SetUseHistory(history);
        doc->InitHistory();
    }
    SetStringInRegistry(rkFileDialog, ofInitialDir, initialDir);
    RefreshCaption();
}

void TFormDevavuMain::NewFromTemplateDialog()
{
    if (!FSuperCalcModule) return;
    const QString cls = FSuperCalcModule->ClassName();
    TFormSelectCalcTemp dialog(this);
    dialog.SetFileExt(FExtension);
    dialog.SetWantSelectNone(true);
    dialog.SetIsPrivate(MainOptions().GetTempIsPrivate(cls));
    dialog.SetTempName(MainOptions().GetADefaultTemplate(cls));
    if (dialog.exec() == QDialog::Accepted) NewCalculation(dialog.FileName());
}

bool TFormDevavuMain::SaveAsTemplate()
{
    TFormSelectCalcTemp dialog(this);
    dialog.SetFileExt(FExtension);
    dialog.SetWantSave(true);
    if (dialog.exec() != QDialog::Accepted || dialog.FileName().isEmpty()) return false;
    // A template is a copy: the calculation stays bound to its own file, keeps its lock and its changed state,
    // so that the next save still goes to the user's file.
    PostChanges();
    // The save stamps the modification time into the document; that alone is no change of the user's.
    const bool changed = GetDataChanged();
    const QString initialDir = GetStringFromRegistry(rkFileDialog, ofInitialDir, 0);
    // Goes through SaveToFile and not SaveFile, because the latter would give the entry the
    // template's name and lock.
    const bool result = SaveToFile(dialog.FileName());
    SetStringInRegistry(rkFileDialog, ofInitialDir, initialDir);
    SetDataChanged(changed);
    RefreshCaption();
    return result;
}

// Opens a named file at once and asks for one or several otherwise. Of several files, all but the
// last go through a spare document, and title bar and panels are brought up to date once at the
// end. For a batch the result is true when at least one file was read.
bool TFormDevavuMain::OpenFile(int readMode, bool showAccessError, bool showReadOnlyNotice,
                               const QString& fileName, bool multiSelect)
{
    PostChanges();
    if (!fileName.isEmpty()) {
        ActualizeWindowsList();
        return ReadFromFile(fileName, readMode, showAccessError, showReadOnlyNotice, false, false);
    }
    TFileRequest request;
    request.kind = TFileRequest::fkOpen;
    request.Title = Translate("Oeffnen");
    request.Filter = FFilter;
    request.DefaultExt = FExtension;
    request.InitialDir = GetStringFromRegistry(rkFileDialog, ofInitialDir, 0);
    request.FileName = QStringLiteral("*.") + FExtension;
    request.MultiSelect = multiSelect;
    if (!UiService().ChooseFile(request)) return false;
    // After the choice of a single file the list of names may be empty; the single name is used
    // then.
    QStringList files = request.FileNames.isEmpty() ? QStringList{request.FileName} : request.FileNames;
    if (!multiSelect) files = files.mid(0, 1);
    ActualizeWindowsList();
    // From here on the combo box and the timer of the information page keep still, until TEnd
    // clears the flag.
    FOpening = true;
    FCalcSource->BeginUpdate();
    // Ends the bracket on each way out, including the early return for a single file and
    // exceptions. Leaving it open would keep the source from updating the fields.
    struct TEnd
    {
        TFormDevavuMain& W;
        ~TEnd()
        {
            W.FOpening = false;
            W.FCalcSource->EndUpdate(true);
        }
    } end{*this};
    bool result = false;
    if (files.size() == 1)
        return ReadFromFile(files[0], readMode, showAccessError, showReadOnlyNotice, false, false);
    // Made by the first batch and kept for later ones, since cloning a whole document is costly.
    if (!FSpareDocument && FSuperCalcModule) {
        TAncestorCalcModule* made = nullptr;
        std::unique_ptr<TAncestorCalcModule> holder;
        try {
            FSuperCalcModule->Clone(nullptr, made, nullptr, &holder);
        } catch (const EMxInternal&) {
            // A kind that cannot be copied reads every file of the batch into the window's document.
            holder.reset();
        }
        if (auto* spare = dynamic_cast<TSuperCalcModule*>(holder.get())) {
            // Ownership moves from the holder to FSpareDocument only after the cast has succeeded.
            // A clone of another type stays with the holder, which deletes it, and the batch goes
            // on without a spare document.
            holder.release();
            FSpareDocument.reset(spare);
            FSpareDocument->SetUseHistory(FSuperCalcModule->UseHistory());
            FSpareDocument->OnSaveToTag().Add(this, [this](TObject* sender) { SaveToTag(sender); });
        }
    }
    {
        // The recent files and whatever else the reads change reach the settings file once, after the batch.
        TRegBatch settings;
        UiService().ProgressShow(Fill("Oeffne Berechnung: %s", Bare(files[0])), files.size());
        for (int i = 0; i < files.size(); ++i) {
            UiService().ProgressShow(Fill("Oeffne Berechnung: %s", Bare(files[i])), files.size());
            const bool last = i == files.size() - 1;
            // The call stands in front of "|| result" on purpose: the other way round, the first
            // file that reads well would keep all later files from being read.
            result =
                ReadFromFile(files[i], readMode, showAccessError, showReadOnlyNotice, false, !last) || result;
            // False means the user stopped the batch; the files read up to this point stay in the
            // list.
            if (!UiService().ProgressStep(i + 1)) break;
        }
        UiService().ProgressHide();
    }
    // A batch cut short, or whose last file did not read, ends on an entry of the spare document.
    if (FDocumentBehindList) {
        FDocumentBehindList = false;
        // Loads the current entry into the window's document, so that fields and list belong
        // together again before AfterListChange looks at them.
        if (FCalculationList->GetDesc()) FCalculationList->GetDesc()->GetSCM(*FSuperCalcModule);
    }
    AfterListChange(false);
    return result;
}

// Deals with a file that is already open here, locks the file, reads it, and puts the current
// calculation back if that fails. The result is true only when the file has become an entry of the
// list. With reopenAlways, the check for an open entry is passed over.
bool TFormDevavuMain::ReadFromFile(const QString& fileName, int readMode, bool showAccessError,
                                   bool showReadOnlyNotice, bool reopenAlways, bool moreToCome)
{
    if (!FSuperCalcModule) return false;
    // The window's document may be overwritten by the read, so its state is stored first.
    ActualizeWindowsList();
    const int open = FCalculationList->GetIndexOfFileName(fileName);
    if (open >= 0 && !reopenAlways) {
        // For a file that is open here, mode 2 asks whether to read it again and mode 1 leaves it
        // alone and returns false. Any other mode replaces the entry without a question.
        if (readMode == 2) {
            TCalcWindowAnswers& a = CalcWindowAnswers();
            if (!(a.RestoreNotAgain && a.RestoreAnswer == mrYes)) {
                bool notAgain = false;
                const int answer = KelMessageDlg(
                    Fill("Sollen die Daten aus der Datei [%s] wiederhergestellt werden?", Bare(fileName)),
                    mtConfirmation, MsgButtons({mbYes, mbNo}), 0, notAgain, QString(), Translate(cNotAgain));
                a.RestoreNotAgain = notAgain;
                a.RestoreAnswer = answer;
                // A refusal is turned into mode 1, which ends the call two steps further down.
                if (answer != mrYes) readMode = 1;
            }
        }
        if (readMode == 1) return false;
        if (open == FCalculationList->ItemIndex()) {
            // Gives up the window's own lock, so that LockFile below can take it anew.
            CloseCurrentHandle();
            // The entry that becomes current is read into the document.
            FCalculationList->DeleteEntry(*FSuperCalcModule);
            FDocumentBehindList = false;
        } else {
            FCalculationList->DeleteEntry(open);
        }
        RefreshComboCalc();
    }
    // Without the access error no error of the read is shown either: the document's own box included.
    std::optional<TErrorsSilenced> silenced;
    // Declared behind the silencing object and therefore destroyed before it: the former service
    // is back in place before the object it replaced goes away.
    std::optional<TUiServiceScope> scope;
    if (!showAccessError) scope.emplace(silenced.emplace());
    bool readOnly = false;
    int handle = -1;
    if (!LockFile(fileName, showReadOnlyNotice, readOnly, handle, showAccessError)) return false;
    bool result = false;
    TListUpdatingOff off(*FCalculationList);
    try {
        result = ReadAndDoHandling(fileName, handle, readOnly, moreToCome);
        // After a failed read no entry has taken the handle, so it has to be closed here or the
        // file would stay locked.
        if (!result && handle >= 0) ::close(handle);
    } catch (const std::exception& e) {
        // The list is as before: the document gets the current calculation back.
        bool kept = false;
        // The exception can come before or after an entry took the handle. Only a handle that no
        // entry holds is closed here; otherwise the entry would later close a number that may
        // belong to another file by then.
        for (int i = 0; i < FCalculationList->GetCount(); ++i)
            kept = kept || FCalculationList->GetItem(i)->FileHandle() == handle;
        if (handle >= 0 && !kept) ::close(handle);
        // Only a read into the window's own document needs this. A failure in the spare document
        // leaves the calculation on screen as it was.
        if (ReadingDocument(moreToCome) == FSuperCalcModule.get() && FCalculationList->GetDesc()) {
            FCalculationList->GetDesc()->GetSCM(*FSuperCalcModule);
            FDocumentBehindList = false;
        }
        FCalcSource->SetActive(true);
        KelMessageDlg(Fill("Die Datei [%s] kann nicht gelesen werden.", Bare(fileName)) +
                          QStringLiteral("\r") + ErrorText(e),
                      mtError, MsgButtons({mbOK}), 0);
        result = false;
    }
    if (!result && ReadingDocument(moreToCome) == FSuperCalcModule.get() && FCalculationList->GetDesc()) {
        // A failed read leaves the document as the current calculation was.
        FCalculationList->GetDesc()->GetSCM(*FSuperCalcModule);
        FDocumentBehindList = false;
    }
    return result;
}

// ---- save

QString TFormDevavuMain::ValidIdentifierFileName() const
{
    return ValidFileName(IdentifierOf(FSuperCalcModule.get()));
}

// Writes the current calculation to its own file or to one chosen in the dialog. True means the
// file was written and this window holds its lock again. The list entry's handle and read-only
// mark are brought up to date even when the save fails, because the lock is given up in between.
bool TFormDevavuMain::DoSaveData(bool saveAs, bool nameCheck, const QString& fileName)
{
    PostChanges();
    TSuperCalcModule* doc = FSuperCalcModule.get();
    if (!doc || !FCalculationList || !FCalculationList->GetDesc()) return false;
    QString name = fileName.isEmpty() ? FCalculationList->GetFileName() : fileName;
    int handle = FCalculationList->GetFileHandle();
    bool readOnly = FCalculationList->GetFileReadOnly();
    const bool charCalculated = FCalculationList->GetCharIsCalculated();
    // A calculation set off in here would clear the mark, so the value from the start is put back
    // on each way out, early returns included.
    struct TRestoreChar
    {
        tCalculationList& List;
        bool Value;
        ~TRestoreChar()
        {
            if (List.GetDesc()) List.GetDesc()->SetCharIsCalculated(Value);
        }
    } restoreChar{*FCalculationList, charCalculated};

    // A calculation without a file name or with a read-only file cannot be written in place. It
    // goes through the dialog even if a plain save was asked for.
    const bool straight = !saveAs && !readOnly && !name.isEmpty();
    QString folder = name.isEmpty() ? QString() : QFileInfo(name).absolutePath();
    // A calculation that was never saved has no folder of its own, so the dialog starts in the
    // stored one.
    if (folder.isEmpty()) folder = GetStringFromRegistry(rkFileDialog, ofInitialDir, 0);
    QString dialogName = ValidIdentifierFileName();
    if (!name.isEmpty()) {
        const QString base = QFileInfo(name).completeBaseName();
        // The identifier is compared in its file-name form, letter case ignored: "A/B" and the
        // file "a_b.ext" count as equal. If they differ, the user can save under the identifier's
        // name (0), give the file's name to the identifier (1), or stop being asked for this
        // document.
        if (nameCheck && !saveAs && !doc->IgnoreDifferentNames() &&
            base.compare(ValidIdentifierFileName(), Qt::CaseInsensitive) != 0) {
            TFormDifferentFileName dialog(this);
            dialog.SetNames(IdentifierOf(doc), base);
            if (dialog.exec() != QDialog::Accepted) return false;
            switch (dialog.Choice()) {
            case 0:
                name = QDir(folder).filePath(ValidIdentifierFileName() + QLatin1Char('.') + FExtension);
                break;
            case 1:
                doc->MainCalcModule()->Identifier()->SetText(base);
                break;
            default:
                doc->SetIgnoreDifferentNames(true);
                break;
            }
        }
        dialogName = QFileInfo(name).completeBaseName();
    }

    bool written = false;
    if (straight) {
        // The save opens the file on its own, so the window's handle is closed before and the lock
        // is taken again afterwards.
        CloseCurrentHandle();
        try {
            written = SaveToFile(name);
        } catch (...) {
            // A failed write must not leave the entry without its lock. The file is locked again
            // and the entry corrected before the exception goes on to the caller.
            LockFile(name, false, readOnly, handle, true);
            FCalculationList->SetFileHandle(handle);
            FCalculationList->SetFileReadOnly(readOnly);
            throw;
        }
        LockFile(name, written, readOnly, handle, true);
    } else {
        TFileRequest request;
        request.kind = TFileRequest::fkSave;
        request.Title = Translate("Speichern unter");
        request.Filter = FFilter;
        request.DefaultExt = FExtension;
        request.InitialDir = folder;
        request.FileName = dialogName;
        if (!UiService().ChooseFile(request)) return false;
        QString chosen = request.FileName;
        // An extension that is missing or different is added and not replaced: with the extension
        // "abc", "a.txt" becomes "a.txt.abc".
        if (QFileInfo(chosen).suffix().compare(FExtension, Qt::CaseInsensitive) != 0)
            chosen += QLatin1Char('.') + FExtension;
        // A bare name from the dialog belongs in the folder the dialog started in, not in the
        // working directory of the program.
        if (!QFileInfo(chosen).isAbsolute()) chosen = QDir(folder).filePath(chosen);
        // Another calculation of this window, or another copy of the program, has that file open.
        const int other = FCalculationList->GetIndexOfFileName(chosen);
        // The current calculation may be saved onto its own file again, so its own entry does not
        // count.
        bool held = other >= 0 && other != FCalculationList->ItemIndex();
        if (!held) {
            // Opens an existing file just to test its lock. Nothing is created here, so a name
            // that does not exist yet gives -1 and is free.
            const int probe = OpenRegular(chosen, O_RDWR);
            if (probe >= 0) {
                held = TryWriteLock(probe) == TFileLockResult::flHeld && chosen != name;
                ::close(probe);
            }
        }
        if (held) {
            KelMessageDlg(
                Fill("Die Datei [%s] ist bereits geoeffnet, ist schreibgeschuetzt oder wird von einer "
                     "anderen Anwendung gesperrt.",
                     Bare(chosen)),
                mtError, MsgButtons({mbOK}), 0);
            // Left before CloseCurrentHandle, so the entry keeps its file and its lock.
            return false;
        }
        CloseCurrentHandle();
        written = SaveToFile(chosen);
        if (written) name = chosen;
        // After a failed save, name is still the old file, whose lock is taken again here. A
        // calculation that never had a file passes an empty name, and LockFile returns false
        // without a message.
        if (!LockFile(name, written, readOnly, handle, !name.isEmpty())) {
            handle = -1;
        }
    }
    // Writing alone is not enough: without the lock the entry keeps its former name and its
    // changed mark.
    const bool result = written && handle >= 0;
    if (result) {
        MainFileHistory().AddFile(GetCalcKindForHelpMessages(), name);
        FCalculationList->SetFileName(name);
        // The file object of the document carries the name as well and has to follow the list
        // entry.
        if (TMxFile* file = MxFileList()->FileOfGUID(doc->GUID(), false)) file->SetFileName(name);
        FCalculationList->SetFileHandle(handle);
        FCalculationList->SetFileReadOnly(readOnly);
        SetDataChanged(false);
    } else {
        FCalculationList->SetFileHandle(handle);
        FCalculationList->SetFileReadOnly(readOnly);
    }
    RefreshCaption();
    return result;
}

bool TFormDevavuMain::SaveFile(bool saveAs, bool nameCheck, const QString& fileName)
{
    const bool result = DoSaveData(saveAs, nameCheck, fileName);
    SetDataChanged(!result);
    return result;
}

// A plain save for callers that cannot handle an exception: it is shown in a box and false is
// returned.
bool TFormDevavuMain::MuteSave(bool nameCheck)
{
    try {
        return SaveFile(false, nameCheck, QString());
    } catch (const std::exception& e) {
        KelMessageDlg(ErrorText(e), mtError, MsgButtons({mbOK}), 0);
    }
    return false;
}

// Asks, if needed, whether the current calculation is to be saved, and saves it. mrYes means go
// on, as it is saved or unchanged; mrNo means go on without saving; mrCancel means stop. A save
// that fails or is broken off in its dialog also gives mrCancel, so the caller does not close a
// calculation the user wanted to keep.
int TFormDevavuMain::SaveQuery(const QString& caption, int saveMode, bool offerToAll)
{
    if (!FSuperCalcModule || !GetDataChanged()) return mrYes;
    // Stays so for a mode that neither asks nor discards: the calculation is then saved without a
    // question.
    int answer = mrYes;
    if (saveMode == smDiscard) {
        answer = mrNo;
    } else if (saveMode == smAsk) {
        TCalcWindowAnswers& a = CalcWindowAnswers();
        // An answer "to all" holds until SaveAnswer is set back to mrNone. Closing and saving do
        // this once before their first question, so that an answer lasts for one such operation.
        if (a.SaveAnswer == mrNoToAll) {
            answer = mrNo;
        } else if (a.SaveAnswer == mrYesToAll) {
            answer = mrYes;
        } else {
            TMsgDlgButtons buttons = MsgButtons({mbYes, mbNo, mbCancel});
            if (offerToAll) buttons |= MsgButtons({mbYesToAll, mbNoToAll});
            answer = KelMessageDlg(Translate(caption) + QStringLiteral(" ") +
                                       Fill("'%s' speichern?", IdentifierOf(FSuperCalcModule.get())),
                                   mtConfirmation, buttons, 0);
            // The plain answer is remembered before it is reduced to yes, no or cancel; otherwise
            // "to all" would be lost. A box closed without an answer ends up as mrCancel.
            a.SaveAnswer = answer;
            if (answer == mrYesToAll) answer = mrYes;
            if (answer == mrNoToAll) answer = mrNo;
            if (answer != mrYes && answer != mrNo) answer = mrCancel;
        }
    }
    if (answer == mrYes && !SaveFile(false, true, QString())) answer = mrCancel;
    return answer;
}

// ---- close

bool TFormDevavuMain::CloseCalculation(int saveMode)
{
    CalcWindowAnswers().SaveAnswer = mrNone;
    if (SaveQuery(QStringLiteral("Aktuelle Berechnung schliessen."), saveMode, false) == mrCancel)
        return false;
    // Only after the question, so that a cancelled close leaves the file locked.
    CloseCurrentHandle();
    if (FCalculationList->GetDesc()) RemoveCharacteristic(*FCalculationList->GetDesc());
    {
        // The calculation shown next fills the fields: their units reach the settings file once.
        TRegBatch settings;
        DeleteFromWindowsList();
    }
    // The window's document needs an entry to belong to, so an emptied list gets a new calculation
    // at once.
    if (FCalculationList->GetCount() == 0) NewCalculation();
    return true;
}

bool TFormDevavuMain::CloseAll(int saveMode)
{
    // Unchanged calculations go without a question, which also keeps them out of the count that
    // decides on the "to all" buttons. A cancel further down stops the loop; what was closed until
    // then stays closed.
    DeleteUnchangedFromWindowsList();
    CalcWindowAnswers().SaveAnswer = mrNone;
    while (FCalculationList->GetCount() > 0) {
        if (SaveQuery(QStringLiteral("Aktuelle Berechnung schliessen."), saveMode,
                      FCalculationList->GetCount() > 1) == mrCancel)
            return false;
        CloseCurrentHandle();
        if (FCalculationList->GetDesc()) RemoveCharacteristic(*FCalculationList->GetDesc());
        DeleteFromWindowsList();
    }
    NewCalculation();
    return true;
}

bool TFormDevavuMain::SaveAll(int saveMode)
{
    CalcWindowAnswers().SaveAnswer = mrNone;
    for (int i = 0; i < FCalculationList->GetCount(); ++i) {
        if (!FCalculationList->GetItem(i)->DataChanged()) continue;
        // SaveQuery works on the current calculation, so the entry has to be selected first.
        // Afterwards the window stays on the last calculation it asked about.
        SelectInWindowsList(i);
        if (SaveQuery(QStringLiteral("Alle Berechnungen speichern."), saveMode,
                      FCalculationList->GetCount() > 1) == mrCancel)
            return false;
    }
    return true;
}

// Does the work of closing and returns false when the window has to stay open, because the
// FCOMOnBeforeClose handler or the user refused. FClosing is taken back in these cases, or the
// window would go on ignoring its calculation events.
bool TFormDevavuMain::FormClose()
{
    FClosing = true;
    FTimerHelpBrowser->stop();
    FTimerParamInfosBrowser->stop();
    // Stored before the questions start, while the document still holds its calculation; this
    // happens even if the close is refused afterwards.
    DoSaveToRegistry();
    FBarManager->SaveToDEVAVURegistry();
    if (FCOMOnBeforeClose) {
        bool allowed = true;
        FCOMOnBeforeClose(this, allowed);
        if (!allowed) {
            FClosing = false;
            return false;
        }
    }
    CalcWindowAnswers().SaveAnswer = mrNone;
    DeleteUnchangedFromWindowsList();
    while (FCalculationList->GetCount() > 0) {
        // Noted before the entry is removed. After an exception, comparing with it shows whether
        // the entry is gone or still there.
        const int count = FCalculationList->GetCount();
        if (SaveQuery(Fill("%s wird geschlossen.", FModuleName), smAsk, count > 1) == mrCancel) {
            FClosing = false;
            return false;
        }
        try {
            CloseCurrentHandle();
            if (FCalculationList->GetDesc()) RemoveCharacteristic(*FCalculationList->GetDesc());
            DeleteFromWindowsList();
        } catch (const std::exception& e) {
            // Reported, and the entry goes anyway, so that the others are still asked for.
            KelMessageDlg(ErrorText(e), mtError, MsgButtons({mbOK}), 0);
            // The second try goes straight to the entry, and only if the first one left it in the
            // list. A further exception is swallowed, since the first one has been shown.
            try {
                if (FCalculationList->GetCount() == count) FCalculationList->DeleteEntry(*FSuperCalcModule);
                AfterListChange(false);
            } catch (...) {
            }
            // An entry that cannot be removed would make the loop ask about it forever.
            if (FCalculationList->GetCount() == count) break;
        }
    }
    // Only reached when all questions are answered; a refused close has returned before and keeps
    // the auto-save file.
    if (FSuperCalcModule) FSuperCalcModule->DeleteAutoSaveFile();
    return true;
}

void TFormDevavuMain::closeEvent(QCloseEvent* event)
{
    // Without a list FormCreate has not run, so there is nothing to ask about and the window may
    // close.
    if (FCalculationList && !FormClose()) {
        event->ignore();
        return;
    }
    event->accept();
    TFormDevavuMainAbstract::closeEvent(event);
}

void TFormDevavuMain::keyPressEvent(QKeyEvent* event)
{
    // Escape must not close a calculation window, as it would close a dialog.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    TFormDevavuMainAbstract::keyPressEvent(event);
}

// ---- copy, refresh, visibility of actions

void TFormDevavuMain::CopySCM()
{
    TSuperCalcModule* doc = FSuperCalcModule.get();
    if (!doc || !FCalculationList->GetDesc()) return;
    {
        // Keeps the list from treating this as a renaming: the identifier is merely set to what
        // the entry already has, so that the copy starts from the same name.
        TListUpdatingOff off(*FCalculationList);
        if (doc->MainCalcModule())
            doc->MainCalcModule()->Identifier()->SetText(FCalculationList->GetDesc()->Identifier());
    }
    // Stores the original in its own entry. From here on the document object stands for the copy.
    ActualizeWindowsList();
    FCalculationList->SetCharIsCalculated(true);
    {
        TListUpdatingOff off(*FCalculationList);
        // The new GUID makes the same content a calculation of its own. Its entry has no file and
        // no lock, so the first save goes through the dialog and cannot overwrite the original's
        // file unasked.
        doc->CreateNewGUID();
        InsertInWindowsList(QString(), -1, true, false, false);
        doc->InitHistory();
    }
    TFormNameDialog dialog(this);
    dialog.SetCaption(Translate("Neue Kennung"));
    // Proposes the list's title, in which a counter tells calculations of the same name apart.
    dialog.SetIdent(FCalculationList->GetTitle());
    if (dialog.exec() == QDialog::Accepted && dialog.GetIdent() != IdentifierOf(doc)) {
        doc->MainCalcModule()->Identifier()->SetText(dialog.GetIdent());
        IdentifierChanged();
    }
    // The copy exists nowhere on disk, so it counts as changed even if the name dialog was
    // cancelled.
    SetDataChanged(true);
}

QUuid TFormDevavuMain::GetCurrentGUID() const
{
    return FSuperCalcModule ? FSuperCalcModule->GUID() : QUuid();
}

void TFormDevavuMain::RefreshCalculation()
{
    if (!FSuperCalcModule) return;
    FSuperCalcModule->DoBeforeTranslate();
    FSuperCalcModule->DoAfterTranslate();
    if (FCalcSource) FCalcSource->Refresh();
}

// Swaps the two save actions: where plain saving is hidden, saving with closing is offered.
void TFormDevavuMain::SetHideSave(bool value)
{
    ActionSave->setVisible(!value);
    ActionSaveAndClose->setVisible(value);
    ActionSaveAndClose->setEnabled(value);
}

// The action is greyed out and stays visible. FormCreate enables it again, so a call before
// FormCreate has no lasting effect.
void TFormDevavuMain::SetHideProgramOptions(bool value)
{
    ActionProgramOptions->setEnabled(!value);
}

// ---- recent files

void TFormDevavuMain::BuildFileHistory(QMenu& menu)
{
    menu.clear();
    // Each entry gets one of these characters as its keyboard accelerator, which also limits the
    // menu to 20 entries. With 30 files and an option of 25, 20 are shown.
    static const QString accelerators = QStringLiteral("123456789ABCDEFGHIJK");
    const QStringList files = MainFileHistory().GetHistory(GetCalcKindForHelpMessages());
    const int count =
        std::min({int(files.size()), MainOptions().FileHistoryCount(), int(accelerators.size())});
    QString initialDir = GetStringFromRegistry(rkFileDialog, ofInitialDir, 0);
    // The closing slash keeps the folder "/data/calc" from matching "/data/calc2/a.ext", which
    // would be shown cut in the middle of a name.
    if (!initialDir.isEmpty() && !initialDir.endsWith(u'/')) initialDir += u'/';
    auto* group = new QActionGroup(&menu);
    group->setExclusive(true);
    for (int i = 0; i < count; ++i) {
        const QString file = files[i];
        // Files below the start folder are shown without it, the others with their full path. The
        // action itself keeps the full name.
        const QString shown =
            !initialDir.isEmpty() && file.startsWith(initialDir) ? file.mid(initialDir.size()) : file;
        QAction* item = menu.addAction(QStringLiteral("&") + accelerators[i] + QStringLiteral(" ") + shown);
        item->setCheckable(true);
        item->setChecked(file == GetFileName());
        group->addAction(item);
        // Takes the name by value, because the list of files no longer exists when the user picks
        // the entry.
        connect(item, &QAction::triggered, this, [this, file] {
            Guarded(ActionReOpen, [&] { ReadFromFile(file, smAsk, true, true, false, false); });
        });
    }
}

// ---- the layout of the dialog pages in the document

void TFormDevavuMain::SaveToTag(TObject* /*sender*/)
{
    if (!FSuperCalcModule) return;
    if (TMxFile* file = MxFileList()->FileOfGUID(FSuperCalcModule->GUID(), false)) SaveStructureTo(*file);
}

// Writes the layout as a tree of page, group box and item, each under its object or item name.
// ApplyLayoutTags looks pages and boxes up by the same names, so renaming a widget cuts it off
// from the layouts in files saved earlier.
void TFormDevavuMain::SaveStructureTo(TMxFile& target)
{
    TMxFile* file = &target;
    TLumBinaryTag* structure = file->StructureTag();
    // The tree is written anew each time; without clearing, tags from the previous save would
    // remain beside the new ones.
    structure->Clear();
    file->AddAnsiStrAttr(structure, QStringLiteral("FormClass"), FormClassName());
    for (int p = 0; p < FDialogPageControl->count(); ++p) {
        QWidget* page = FDialogPageControl->widget(p);
        TLumBinaryTag* pageTag = file->AddTag(structure, page->objectName(), nullptr, true, true);
        // The untranslated caption is preferred, so that the file does not depend on the language
        // the window runs in. The text of the tab serves where the property is missing.
        const QVariant untranslated = page->property("UntranslatedCaption");
        file->AddAnsiStrAttr(pageTag, QStringLiteral("Caption"),
                             untranslated.isValid() ? untranslated.toString()
                                                    : FDialogPageControl->tabText(p));
        file->AddBooleanAttr(pageTag, QStringLiteral("Visible"), FDialogPageControl->isTabVisible(p));
        for (TCustomAutoAlignGroupBox* box : page->findChildren<TCustomAutoAlignGroupBox*>()) {
            // A box without a name could not be found again on loading.
            if (box->objectName().isEmpty()) continue;
            TLumBinaryTag* boxTag = file->AddTag(pageTag, box->objectName(), nullptr, true, true);
            file->AddAnsiStrAttr(boxTag, QStringLiteral("Caption"), box->Caption());
            // isHidden and not isVisible: a box on a page that is not in front is invisible too,
            // although nobody has hidden it.
            file->AddBooleanAttr(boxTag, QStringLiteral("Visible"), !box->isHidden());
            file->AddLongIntAttr(boxTag, QStringLiteral("DetailLevel"), box->GetDetailLevel());
            SaveItemTags(*file, boxTag, *box);
        }
    }
}

void TFormDevavuMain::SaveItemTags(TMxFile& file, TLumBinaryTag* sectionTag, QWidget& section)
{
    // Depth first, numeric containers not entered, each item once per section.
    QStringList done;
    // A std::function, because the walk has to call itself for the children. The list of names is
    // shared by all levels, so an item shown by several controls is written for the first one
    // found.
    std::function<void(QWidget&)> walk = [&](QWidget& parent) {
        for (QObject* child : parent.children()) {
            auto* control = qobject_cast<QWidget*>(child);
            if (!control) continue;
            if (TCalcItem* item = ItemOfControl(control);
                item && !done.contains(item->GetName(), Qt::CaseInsensitive)) {
                done << item->GetName();
                // Looks at the control's own state. One that is hidden for another reason besides
                // the detail level is stored as not visible.
                bool visible = !control->isHidden();
                // Hidden only for the detail level still counts as shown.
                if (!visible && HasProperty(control, "InvisibleReason"))
                    visible = InvisibleReasonOfControl(control) == TInvisibleReason{irDetailLevel};
                TLumBinaryTag* tag = file.AddTag(sectionTag, item->GetName(), nullptr, true, true);
                file.AddBooleanAttr(tag, QStringLiteral("Visible"), visible);
            }
            if (!qobject_cast<TCalcNumContainer*>(control)) walk(*control);
        }
    };
    walk(section);
}

void TFormDevavuMain::LoadFromTag(TObject* /*sender*/)
{
    // The document reads into a file of a new GUID; the tags are applied once it is the document's.
    FLayoutPending = true;
}

// Applies the stored detail levels of the group boxes; captions and visibility in the tags are not
// read here. AfterListChange calls it when the document already has the GUID under which its file
// object is found.
void TFormDevavuMain::ApplyLayoutTags()
{
    FLayoutPending = false;
    if (!FSuperCalcModule) return;
    TMxFile* file = MxFileList()->FileOfGUID(FSuperCalcModule->GUID(), false);
    if (!file) return;
    TLumBinaryTag* structure =
        file->FindFirstTag(file->CalculationTag(), QStringLiteral("Structure"), nullptr, false, true);
    // A calculation without stored layout, such as a new one, leaves the window as it is. Pages
    // and boxes without a tag are passed over in the same way.
    if (!structure) return;
    for (int p = 0; p < FDialogPageControl->count(); ++p) {
        QWidget* page = FDialogPageControl->widget(p);
        TLumBinaryTag* pageTag = file->FindFirstTag(structure, page->objectName(), nullptr, false, true);
        if (!pageTag) continue;
        for (TCustomAutoAlignGroupBox* box : page->findChildren<TCustomAutoAlignGroupBox*>()) {
            if (box->objectName().isEmpty()) continue;
            TLumBinaryTag* boxTag = file->FindFirstTag(pageTag, box->objectName(), nullptr, false, true);
            if (!boxTag) continue;
            const auto level =
                file->AttributeAsInteger(boxTag, QStringLiteral("DetailLevel"), box->GetDetailLevel());
            // A number outside the known levels is ignored, whatever the file contains. A missing
            // attribute yields the box's present level and so changes nothing.
            if (level >= dlInvisible && level <= dlLow) box->SetDetailLevel(static_cast<int>(level));
        }
    }
}
