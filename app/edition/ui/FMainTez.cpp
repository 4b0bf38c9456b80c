#include "app/edition/ui/FMainTez.h"

#include "app/calcwindow/ui/CalcWindowServices.h"
#include "app/edition/SCM3Tez.h"
#include "app/print/PrintExport.h"
#include "app/edition/ui/FSplashTez.h"
#include "calcui/ui/KelPageControl.h"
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
#include "foundation/ui/UiService.h"

#include <QAction>
#include <QCloseEvent>
#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>

TFormDevavuMainControlValves::TFormDevavuMainControlValves(QWidget* owner) : TFormDevavuMain(owner)
{
    setObjectName(QStringLiteral("FormDevavuMainControlValves"));
    OpenUrl = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    ActionShowCatalog = new QAction(Translate("Valve catalog"), this);
    ActionShowCatalog->setObjectName(QStringLiteral("ActionShowCatalog"));
    ActionShowCatalog->setToolTip(Translate("Show valve cataloq"));
    connect(ActionShowCatalog, &QAction::triggered, this,
            [this] { Guarded(ActionShowCatalog, [this] { ActionShowCatalogExecute(); }); });
    if (MainWindow()) {
        QMenu* help = nullptr;
        for (QAction* a : MainWindow()->menuBar()->actions())
            if (a->menu() && a->menu()->objectName() == QLatin1String("MenuHelp")) help = a->menu();
        if (!help) {
            help = MainWindow()->menuBar()->addMenu(QStringLiteral("?"));
            help->setObjectName(QStringLiteral("MenuHelp"));
        }
        help->addAction(ActionShowCatalog);
    }
}

TFormDevavuMainControlValves::~TFormDevavuMainControlValves()
{
    if (FInstance) FInstance->OnInstanceCommandLine = nullptr;
}

void TFormDevavuMainControlValves::FormCreate(TInstanceManager* instance)
{
    // The edition's picture fills the navigation bar, whose panel is as wide as the picture.
    if (TKeldxNavBar* bar = NavBarGroups()) {
        const QPixmap picture = ProgramPicture(QStringLiteral("NavBarBackground"));
        if (!picture.isNull()) {
            if (bar->parentWidget()) bar->parentWidget()->setMaximumWidth(picture.width());
            bar->OnCustomDrawBackground = [picture](QPainter& p, const QRect& r) {
                p.drawPixmap(r.topLeft(), picture.scaled(picture.width(), r.height()));
            };
        }
    }
    SetSuperCalcModule(std::make_unique<tSCMTez>());
    MainOptions().LoadFromReg();
    TFormDevavuMain::FormCreate();
    FInstance = instance;
    if (FInstance) FInstance->OnInstanceCommandLine = [this] { ToFront(); };
    LoadDataBases(false);
    CalcWindowAddData().RefreshAddDataPanels(*this);
    SetDataChanged(false);
}

void TFormDevavuMainControlValves::closeEvent(QCloseEvent* event)
{
    TFormDevavuMain::closeEvent(event);
    if (event->isAccepted() && OnClosed) OnClosed();
}

void TFormDevavuMainControlValves::LoadDataBases(bool /*flag*/)
{
    ::LoadDataBases();
    RefreshCalculation();
}

void TFormDevavuMainControlValves::DoLoadFromRegistry()
{
    const QString general = QStringLiteral("General");
    const QString stored = RegReadStr(general, QStringLiteral("Release"), QLatin1String(cBarLayoutRelease));
    const TVersionCompare cmp = CompareVersions(QLatin1String(cBarLayoutRelease), stored);
    if (cmp == vcEqual || cmp == vcNewer) {
        RestoreDefaultToolBars();
    }
    try {
        RegWriteStr(general, QStringLiteral("Release"), PrintAndExport().GetBuildNo());
    } catch (const ERegistryError&) {
        // Read-only settings: the bars are reset again at the next start, nothing is lost.
    }
    TFormDevavuMain::DoLoadFromRegistry();
    const QString view = GetWindowStringFromRegistry(RegKeyName(), ofCompleteView, QStringLiteral("0"));
    const bool complete = view != QLatin1String("0");
    fCompleteView = !complete;
    SetCompleteView(complete);
}

void TFormDevavuMainControlValves::SetCompleteView(bool complete)
{
    if (complete == fCompleteView) return;
    fCompleteView = complete;
}

bool TFormDevavuMainControlValves::GetQueryPrintGraphics()
{
    if (!TFormDevavuMain::GetQueryPrintGraphics()) return false;
    TSuperCalcModule* doc = SuperCalcModule();
    TCalcItem* item = doc && doc->HasCalcItem(QStringLiteral("Optimization"))
                          ? doc->CalcItemByName(QStringLiteral("Optimization"))
                          : nullptr;
    auto* sw = dynamic_cast<TCalcSwitch*>(item);
    return sw && sw->GetChecked();
}

bool TFormDevavuMainControlValves::ReadFromFile(const QString& fileName, int readMode, bool showAccessError,
                                                bool showReadOnlyNotice, bool reopenAlways, bool moreToCome)
{
    const bool read =
        TFormDevavuMain::ReadFromFile(fileName, readMode, showAccessError, showReadOnlyNotice, reopenAlways,
                                      moreToCome);
    AutomationReport(QStringLiteral("read %1 %2").arg(read ? QStringLiteral("ok") : QStringLiteral("failed"),
                                                     fileName));
    return read;
}

void TFormDevavuMainControlValves::ProcessParams(const QString& fileName, const QString& aSwitch)
{
    if (fileName.isEmpty()) return;
    ShowAndScreenPos();
    const bool changed = GetDataChanged();
    const QUuid guid = GetCurrentGUID();
    const bool print = aSwitch == QLatin1String("/p");
    if (!ReadFromFile(fileName, 2, !print, true, false, false)) return;
    if (!print) return;
    PrintCalculation();
    SetDataChanged(false);
    CloseCalculation(smDiscard);
    SelectInWindowsList(guid);
    SetDataChanged(changed);
}

void TFormDevavuMainControlValves::ToFront()
{
    AnnounceApplication();
    if (FInstance)
        for (const TParamCall& call : HandOverCalls(FInstance->InstanceArguments))
            ProcessParams(call.FileName, call.Switch);
    if (OnHandOverDone) OnHandOverDone();
}

QString TFormDevavuMainControlValves::CatalogPath()
{
    const auto part = [](const char* text) {
        QString t = Translate(text);
        t.replace(u'\\', u'/');
        while (t.startsWith(u'/')) t.remove(0, 1);
        while (t.endsWith(u'/')) t.chop(1);
        return t;
    };
    return GetExePath() + part("Documentation\\English") + u'/' + part("Pelmora Catalog.pdf");
}

void TFormDevavuMainControlValves::ActionShowCatalogExecute()
{
    const QString path = CatalogPath();
    if (QFileInfo(path).isFile()) {
        OpenUrl(QUrl::fromLocalFile(path));
        return;
    }
    KelMessageDlg(Translate("%s nicht gefunden.").replace(QStringLiteral("%s"), path), mtWarning,
                  MsgButtons({mbOK}), 0);
}
