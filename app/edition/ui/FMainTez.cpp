/*
 * Builds the edition's main window on top of the control valve window: its own document, three
 * value dialogs, an accessories page, a catalogue action and fixed limits on what the base window
 * shows. The constructor creates the dialogs and hooks them to their fields; FormCreate must
 * follow, as it builds the accessories page from them and then loads the settings. Files named on
 * a command line arrive through the instance manager, whose callback runs ToFront, and
 * ProcessParams opens or prints them one after the other.
 */
#include "app/edition/ui/FMainTez.h"

#include "app/calcwindow/ui/CalcWindowServices.h"
#include "app/edition/SCM3Tez.h"
#include "app/options/FMainOptions.h"
#include "app/print/PrintExport.h"
#include "app/edition/ui/FControlValveDataBaseTez.h"
#include "app/edition/ui/FEditionDialogsTez.h"
#include "app/edition/ui/FSplashTez.h"
#include "calcui/ui/CalcNumContainer.h"
#include "calcui/ui/AutoAlignGroupBox.h"
#include "calcui/ui/ItemControlClasses.h"
#include "calcui/ui/KelPageControl.h"
#include "calcui/ui/MainFormPages.h"
#include "app/start/CommandLine.h"
#include "app/start/ProgramStart.h"
#include "controls/ui/KelBars.h"
#include "calc/items/CalcSwitch.h"
#include "controlvalve/SCM3ControlValves.h"
#include "foundation/decl/Paths.h"
#include "foundation/gui/GuiProcs.h"
#include "foundation/gui/MxInstanceManager.h"
#include "foundation/settings/UMainOptions.h"
#include "foundation/settings/uRegisterOptions.h"
#include "foundation/text/BasicProc.h"
#include "foundation/ui/KelDictionary.h"

#include <QAction>
#include <QCloseEvent>
#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QMainWindow>
#include <QMenuBar>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QPainter>
#include <QPixmap>

TFormDevavuMainControlValves::TFormDevavuMainControlValves(QWidget* owner)
    : TFormDevavuMainCVCustom(std::make_unique<tSCMTez>(), owner)
{
    setObjectName(QStringLiteral("FormDevavuMainControlValves"));
    // ActionShowCatalogExecute opens the catalogue through this member, so it must be set before
    // the action can run.
    OpenUrl = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    ActionShowCatalog = new QAction(Translate("Valve catalog"), this);
    ActionShowCatalog->setObjectName(QStringLiteral("ActionShowCatalog"));
    ActionShowCatalog->setToolTip(Translate("Show valve cataloq"));
    connect(ActionShowCatalog, &QAction::triggered, this,
            [this] { Guarded(ActionShowCatalog, [this] { ActionShowCatalogExecute(); }); });
    // The valve choice's fields open the maker's selection; its maker is always the same.
    FValveChoice = std::make_unique<TDControlValvesTez>(this);
    // The dialogs have both a Qt parent and a unique_ptr. Members are destroyed before the QObject
    // base deletes its children, and a dying child leaves its parent, so each dialog is deleted
    // once.
    FValveChoice->setObjectName(QStringLiteral("DControlValvesTez1"));
    FValveChoice->SetCalcSource(WindowCalcSource());
    FValveChoice->SetHideManufacturer(true);
    FActuator = std::make_unique<TDActuatorTez>(this);
    FActuator->setObjectName(QStringLiteral("DActuatorTez1"));
    FActuator->SetCalcSource(WindowCalcSource());
    FValveCode = std::make_unique<TDValveCodeTez>(this);
    FValveCode->setObjectName(QStringLiteral("DValveCodeTez1"));
    FValveCode->SetCalcSource(WindowCalcSource());
    // Controls that are not a TCalcNumContainer are passed over. The containers get a plain
    // pointer; the dialog stays owned by the window.
    for (const char* item : {"VManufacturer", "VSeries", "OnlyFittingValves", "AllValves"})
        for (QWidget* control : ControlsOfItem(QString::fromLatin1(item)))
            if (auto* container = qobject_cast<TCalcNumContainer*>(control)) container->SetDialog(FValveChoice.get());
    if (ActionSelectValve) {
        // Removes the slots connected to the action so far. Without this the base window's handler
        // would still run beside the edition's selection.
        QObject::disconnect(ActionSelectValve, &QAction::triggered, nullptr, nullptr);
        connect(ActionSelectValve, &QAction::triggered, this,
                [this] { Guarded(nullptr, [this] { ActionSelectValveExecute(focusWidget()); }); });
    }
    if (MainWindow()) {
        QMenu* help = nullptr;
        for (QAction* a : MainWindow()->menuBar()->actions())
            if (a->menu() && a->menu()->objectName() == QLatin1String("MenuHelp")) help = a->menu();
        // The menu is found by object name, as its caption may differ. A menu created here gets
        // the same name, so that a later search finds it.
        if (!help) {
            help = MainWindow()->menuBar()->addMenu(QStringLiteral("?"));
            help->setObjectName(QStringLiteral("MenuHelp"));
        }
        help->addAction(ActionShowCatalog);
    }
}

TFormDevavuMainControlValves::~TFormDevavuMainControlValves()
{
    // The callback set in FormCreate captures this window and must not be called once the window
    // is gone.
    if (FInstance) FInstance->SetOnInstanceCommandLine(nullptr);
}

void TFormDevavuMainControlValves::FormCreate(TInstanceManager* instance)
{
    // The edition's picture fills the navigation bar, whose panel is as wide as the picture.
    if (TKeldxNavBar* bar = NavBarGroups()) {
        const QPixmap picture = ProgramPicture(QStringLiteral("NavBarBackground"));
        // Without the picture the bar keeps its own background and its panel its width.
        if (!picture.isNull()) {
            if (bar->parentWidget()) bar->parentWidget()->setMaximumWidth(picture.width());
            // The callback holds its own copy of the picture, so it does not depend on the local
            // one. The picture keeps its width and is stretched to the height of the bar.
            bar->OnCustomDrawBackground = [picture](QPainter& p, const QRect& r) {
                p.drawPixmap(r.topLeft(), picture.scaled(picture.width(), r.height()));
            };
        }
    }
    // The document and the window's own start came with the control-valve window; what the edition adds
    // follows.
    MainOptions().LoadFromReg();
    // Has to come before DoLoadFromRegistry, which ends in SetCompleteView: the accessories page
    // can be shown or hidden there only once it exists.
    BuildAccessoriesPage();
    DoLoadFromRegistry();
    FInstance = instance;
    if (FInstance) FInstance->SetOnInstanceCommandLine([this] { ToFront(); });
    LoadDataBases(false);
    RefreshAddDatasPanels();
    // Comes last, so that what loading and recalculating touched does not count as a change by the
    // user.
    SetDataChanged(false);
}

void TFormDevavuMainControlValves::closeEvent(QCloseEvent* event)
{
    TFormDevavuMainCVCustom::closeEvent(event);
    // The base class may refuse the close; the window then stays and OnClosed is not called.
    if (event->isAccepted() && OnClosed) OnClosed();
}

void TFormDevavuMainControlValves::LoadDataBases(bool /*flag*/)
{
    ::LoadDataBases();
    // The recalculation follows the loading, so that the results rest on the data just loaded.
    RefreshCalculation();
}

void TFormDevavuMainControlValves::DoLoadFromRegistry()
{
    const QString general = QStringLiteral("General");
    // A missing entry reads as cBarLayoutRelease itself, so the comparison gives vcEqual and the
    // bars are set to their defaults at a first start.
    const QString stored = RegReadStr(general, QStringLiteral("Release"), QLatin1String(cBarLayoutRelease));
    const TVersionCompare cmp = CompareVersions(QLatin1String(cBarLayoutRelease), stored);
    if (cmp == vcEqual || cmp == vcNewer) {
        RestoreDefaultToolBars();
    }
    try {
        // The next start compares against this build number, so the write must come after the
        // stored value has been read.
        RegWriteStr(general, QStringLiteral("Release"), PrintAndExport().GetBuildNo());
    } catch (const ERegistryError&) {
        // Read-only settings: the bars are reset again at the next start, nothing is lost.
    }
    TFormDevavuMainCVCustom::DoLoadFromRegistry();
    const QString view = GetWindowStringFromRegistry(RegKeyName(), ofCompleteView, QStringLiteral("0"));
    // A missing entry reads as "0", the reduced view; any other text means the complete view.
    const bool complete = view != QLatin1String("0");
    // The other view first, so that the requested one is always applied.
    SetCompleteView(!complete);
    SetCompleteView(complete);
}

void TFormDevavuMainControlValves::SetCompleteView(bool complete)
{
    TFormDevavuMainCVCustom::SetCompleteView(complete);
    // The page is noted before pages are hidden and the list is refreshed, and activated again at
    // the end only if it is still visible.
    QWidget* shown = ActivePage();
    if (FAccessories) PageList().SetVisible(FAccessories, complete);
    // These two pages are hidden in both views. This comes after the base class call, so that its
    // choice for them does not stand.
    for (const char* name : {"cxTabSheetResistances", "cxTabSheetOptimization"})
        if (QWidget* page = Page(QString::fromLatin1(name))) PageList().SetVisible(page, false);
    PageList().Refresh(DialogPageControl(), NavBarGroups(), false);
    if (shown && PageList().GetPageVisible(shown)) SetActivePage(shown);
}

void TFormDevavuMainControlValves::BuildAccessoriesPage()
{
    // The page is built once, and not without a document, since its controls are made from the
    // document's items.
    if (FAccessories || !SuperCalcModule()) return;
    auto* sheet = new QWidget;
    sheet->setObjectName(QStringLiteral("cxTabSheetAccessories"));
    auto* fill = new QVBoxLayout(sheet);
    fill->setContentsMargins(0, 0, 0, 0);
    auto* area = new QScrollArea(sheet);
    area->setObjectName(QStringLiteral("ScrollBoxAccessories"));
    fill->addWidget(area);
    // Created without a parent; setWidget below hands it to the scroll area.
    auto* main = new TAutoAlignGroupBox;
    main->setObjectName(QStringLiteral("AAGBMainAccessories"));
    main->HeadProps().HeadLine().SetVisible(false);
    main->SetShowFrame(TShowFrame{});
    main->SetCalcNumContParam(CalcNumContParam());
    main->setGeometry(0, 0, 620, 400);
    area->setWidget(main);
    auto* box = new TAutoAlignGroupBox(main);
    box->setObjectName(QStringLiteral("AAGBAccessories"));
    box->SetCaption(Translate("Accessories"));
    box->SetCalcNumContParam(CalcNumContParam());
    box->setGeometry(4, 4, 600, 120);
    int row = 0;
    // The names come from the TEZ_ITEMS list, so an item added there gets its control here without
    // further code.
    const QStringList items = {
#define TEZ_NAME(Name, ...) QStringLiteral(#Name),
        TEZ_ITEMS(TEZ_NAME)
#undef TEZ_NAME
    };
    for (const QString& name : items) {
        TCalcItem* item = SuperCalcModule()->CalcItemByName(name);
        if (!item) continue;
        if (QWidget* control =
                NewDefaultControlOfItem(item, WindowCalcSource(), QString(), box, this, CalcNumContParam())) {
            // The row advances only when a control was made, so a missing one leaves no gap. The
            // controls stand at 20, 44, 68 and so on; three of them make the box 20 + 24 * 3 = 92
            // high.
            control->move(4, 20 + 24 * row++);
            // The order data are chosen in the maker's dialogs, which open from their fields.
            if (name == QLatin1String("TezValveCode") || name == QLatin1String("TezActuatorCode")) {
                control->setProperty("EditionDialog", name);
                // The two dialogs are of different classes, so both are cast to their common base
                // to give the conditional expression one type.
                if (auto* container = qobject_cast<TCalcNumContainer*>(control))
                    container->SetDialog(name == QLatin1String("TezValveCode")
                                             ? static_cast<TValueDialog*>(FValveCode.get())
                                             : static_cast<TValueDialog*>(FActuator.get()));
            }
        }
    }
    box->resize(box->width(), 20 + 24 * row);
    main->Loaded(); // the boxes inside it first
    DialogPageControl()->addTab(sheet, Translate("Accessories"));
    // Set once the page is in the tab control; from here on the check at the top stops a second
    // build.
    FAccessories = sheet;
    PageList().Refresh(DialogPageControl(), NavBarGroups(), false);
}

void TFormDevavuMainControlValves::CalcSourceAfterCalculate()
{
    try {
        if (GetMySCM() && ActionWaterInjection) {
            // Once the action is invisible, isVisible() is false, so the injection group below
            // gets SetInvisible(true) and disappears with it.
            ActionWaterInjection->setVisible(false);
            ActionWaterInjection->setEnabled(false);
            if (TCustomAutoAlignGroupBox* injection = Group(QStringLiteral("AAGBInjection")))
                injection->SetInvisible(!ActionWaterInjection->isVisible());
        }
        TFormDevavuMainCVCustom::CalcSourceAfterCalculate();
        // Disabled after the base class has run, so that its own setting of the action does not
        // stand.
        if (QAction* chars = CharsAction()) chars->setEnabled(false);
    } catch (const std::exception& e) {
        // The error is shown and goes no further, so a failed update does not break off the
        // caller. The marker is replaced after translation, so a translated text may have it at
        // another place.
        KelMessageDlg(Translate("TFormDevavuMainControlValves.CalcSourceAfterCalculate, Error: %s")
                          .replace(QStringLiteral("%s"), QString::fromUtf8(e.what())),
                      mtWarning, MsgButtons({mbOK}), 0);
    }
}

void TFormDevavuMainControlValves::ActionSelectValveExecute(QWidget* sender)
{
    // The sender is the widget with the focus when the action was triggered, which can be null.
    ExecuteValveSelection(*FValveChoice, sender);
}

bool TFormDevavuMainControlValves::DoBeforeShowOptionsDialog(TFormMainOptions& dialog)
{
    // A refusal by the base class is passed on before the dialog is touched.
    if (!TFormDevavuMainCVCustom::DoBeforeShowOptionsDialog(dialog)) return false;
    dialog.SetShowOnlyOneADS(false);
    dialog.SetShowOnlyDefaultPath(true);
    dialog.SetShowOldFileWarning(false);
    return true;
}

bool TFormDevavuMainControlValves::GetQueryPrintGraphics()
{
    if (!TFormDevavuMainCVCustom::GetQueryPrintGraphics()) return false;
    TSuperCalcModule* doc = SuperCalcModule();
    TCalcItem* item = doc && doc->HasCalcItem(QStringLiteral("Optimization"))
                          ? doc->CalcItemByName(QStringLiteral("Optimization"))
                          : nullptr;
    auto* sw = dynamic_cast<TCalcSwitch*>(item);
    // An item that is missing or not a switch counts as unchecked, so graphics are then not
    // offered for printing.
    return sw && sw->GetChecked();
}

bool TFormDevavuMainControlValves::ReadFromFile(const QString& fileName, int readMode, bool showAccessError,
                                                bool showReadOnlyNotice, bool reopenAlways, bool moreToCome)
{
    const bool read =
        TFormDevavuMainCVCustom::ReadFromFile(fileName, readMode, showAccessError, showReadOnlyNotice, reopenAlways,
                                      moreToCome);
    // Success and failure are both reported, as "read ok" or "read failed" and the file name. Both
    // values go into one arg call, so a "%1" inside a file name is not taken for a marker.
    AutomationReport(QStringLiteral("read %1 %2").arg(read ? QStringLiteral("ok") : QStringLiteral("failed"),
                                                     fileName));
    return read;
}

void TFormDevavuMainControlValves::ProcessParams(const QString& fileName, const QString& aSwitch)
{
    if (fileName.isEmpty()) return;
    ShowAndScreenPos();
    // Both values are taken before the file is read, since they belong to the calculation shown
    // until then. Example: with an unsaved calculation open, "/p" reads the file, prints it,
    // discards it, selects the earlier calculation again and marks it as changed again.
    const bool changed = GetDataChanged();
    const QUuid guid = GetCurrentGUID();
    const bool print = aSwitch == QLatin1String("/p");
    if (!print) {
        ReadFromFile(fileName, 2, true, true, false, false);
        return;
    }
    // A file printed from the command line that cannot be read prints nothing and, read without the access
    // error, says nothing.
    if (!ReadFromFile(fileName, 2, false, true, false, false)) return;
    PrintWithStoredOptions();
    // Clears the mark on the printed file's calculation, not on the user's; that one gets its own
    // state back at the end.
    SetDataChanged(false);
    CloseCalculation(smDiscard);
    SelectInWindowsList(guid);
    SetDataChanged(changed);
}

void TFormDevavuMainControlValves::ToFront()
{
    AnnounceApplication();
    // The files are worked through in the order handed over, and OnHandOverDone is called after
    // the last of them. Without an instance manager it is still called.
    if (FInstance)
        for (const TParamCall& call : HandOverCalls(FInstance->InstanceArguments))
            ProcessParams(call.FileName, call.Switch);
    if (OnHandOverDone) OnHandOverDone();
}

QString TFormDevavuMainControlValves::CatalogPath()
{
    // Brings a translated part to forward slashes and strips them at both ends, so that the parts
    // join with exactly one: "Documentation\English" becomes "Documentation/English", with or
    // without a backslash around it.
    const auto part = [](const char* text) {
        QString t = Translate(text);
        t.replace(u'\\', u'/');
        while (t.startsWith(u'/')) t.remove(0, 1);
        while (t.endsWith(u'/')) t.chop(1);
        return t;
    };
    // No separator is put after GetExePath(), so its result must end with one. Folder and file
    // name are both translated, so each language can have its own catalogue.
    return GetExePath() + part("Documentation\\English") + u'/' + part("Pelmora Catalog.pdf");
}

void TFormDevavuMainControlValves::ActionShowCatalogExecute()
{
    const QString path = CatalogPath();
    // A folder of that name does not count. The warning names the full path looked for, which
    // shows where the file is expected.
    if (QFileInfo(path).isFile()) {
        OpenUrl(QUrl::fromLocalFile(path));
        return;
    }
    KelMessageDlg(Translate("%s nicht gefunden.").replace(QStringLiteral("%s"), path), mtWarning,
                  MsgButtons({mbOK}), 0);
}
