/*
 * Plots y = f(x), or a family of curves over z, by sweeping a private clone of the user's document
 * in a worker and drawing the points it leaves in fPoints. InitParameters makes the clone and has
 * to succeed first. Choosing an axis item builds its range and leads to StartCalculation; the
 * worker reports to ThreadDone, which calls FillGraphics. fThreadFinished together with
 * fThreadGraphics tells whether a worker is alive. Changes of the document arrive through
 * fCalcLink in DataChange, which renews the clone or marks the chart out of date.
 */
#include "charts/ui/fShowGraphics.h"

#include "calc/document/SuperCalcModule.h"
#include "calc/items/CalcMultiSwitch.h"
#include "calc/items/CalcParameter.h"
#include "calc/items/ParameterKinds.h"
#include "calc/modules/ICalcModule.h"
#include "calc/sources/CalcSource.h"
#include "calcui/ui/CalcNumContainer.h"
#include "charts/study/CalcModuleRange.h"
#include "foundation/text/StrFuncMarkup.h"
#include "charts/study/StudyValueTable.h"
#include "charts/ui/fAxisOptions.h"
#include "charts/ui/fValueTable.h"
#include "app/help/ProgramHelp.h"
#include "app/print/PrintExport.h"
#include "controls/ui/DataModuleImages.h"
#include "controls/ui/KelBars.h"
#include "controls/ui/KelChartForms.h"
#include "controls/ui/KelChart.h"
#include "foundation/decl/MxExceptions.h"
#include "foundation/gui/WindowProcs.h"
#include "foundation/decl/BasicDecl.h"
#include "foundation/settings/UMainOptions.h"
#include "foundation/numbers/MathUtil.h"
#include "foundation/stream/UMxFile.h"
#include "foundation/text/BasicProc.h"
#include "foundation/text/MxFormat.h"
#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/UiService.h"

#include <QAction>
#include <QCategoryAxis>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QDateTime>
#include <QLocale>
#include <QPrintDialog>
#include <QPrinter>
#include <QLabel>
#include <QLineSeries>
#include <QProgressBar>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <QXYSeries>

#include <algorithm>
#include <cmath>

namespace {

constexpr int cDefaultWidth = 820;
// Lower limit for the width of the from and to fields; FitRangeFields takes a greater width where
// a line asks for it.
constexpr int cRangeFieldMinWidth = 230;
// Largest number of positions with which Listed still offers a switch for X: one with 1000 values
// is listed, one with 1001 is not.
constexpr int cMaxXSwitchValues = 1000;
const QString cDefaultHelpFile = QStringLiteral("DEVAVU.CHM");
// Margin on each side of a printed page, so PrintPage has 86 percent of the width and of the
// height left for its content.
constexpr int cMarginPercent = 7;
// The chart's size on a printout of the document's print job.
constexpr int cPrintWidth = 600;
constexpr int cPrintHeight = 425;

// An item as the parameter lists name it: a plain list shows caption markup as its letters.
QString ListedName(const TCalcItem& item)
{
    return MarkupAsUnicode(item.GetHint(ahAuto));
}

// Initial value of the static PrintDialog hook. PrintOn goes on printing only when the result is
// true, with whatever the user set on the printer in the dialog.
bool DefaultPrintDialog(QPrinter& printer, QWidget* owner)
{
    QPrintDialog dialog(&printer, owner);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    return dialog.exec() == QDialog::Accepted;
}
// The same limit for Z is lower: a switch with 150 values can be chosen for X but is left out of
// the Z list.
constexpr int cMaxZSwitchValues = 100;

// A null item gives false, because dynamic_cast of a null pointer is null, so callers may pass an
// axis that has not been chosen.
bool IsSwitch(const TCalcItem* item)
{
    return dynamic_cast<const TCustomCalcMultiSwitch*>(item) != nullptr;
}

// The text a switch shows for an index; empty when it has none.
QString SwitchText(const TCalcItem* item, Extended index)
{
    auto* s = dynamic_cast<const TCustomCalcMultiSwitch*>(item);
    if (!s) return QString();
    // Indexes travel as floating-point x and z values. The cast cuts toward zero, so 2.9 gives the
    // text of entry 2. An index outside the list gives the empty text, which FillCurve and the
    // value table take as a sign to leave the point out.
    const int i = static_cast<int>(index);
    if (i < 0 || i >= s->GetValueCount()) return QString();
    return s->GetTranslatedValueList().value(i);
}

// Between the basic unit and the display unit of a numeric axis item; a switch keeps its index.
Extended ToDisplay(const TCalcItem* item, Extended value)
{
    // Any item that is no TCalcParameter, null included, gets its value back unchanged.
    if (auto* p = dynamic_cast<const TCalcParameter*>(item)) return p->ConvertToUnit(value);
    return value;
}

// The item of that name, or null (the look-up raises on a name it does not know).
TCalcItem* FindItem(const TAncestorCalcModule* module, const QString& name)
{
    if (!module || name.isEmpty() || !module->HasCalcItem(name)) return nullptr;
    return module->CalcItemByName(name);
}

} // namespace

// Creates the sources, the link and the point table before the window, since BuildWindow hooks the
// sources of both axis bars. No document is known yet, so the commands to calculate and to cancel
// stay disabled until InitParameters has made a clone.
TFormShowGraphics::TFormShowGraphics(QWidget* owner)
    : TFormDevavu(owner), fCalcSourceX(std::make_unique<TCalcSource>()),
      fCalcSourceZ(std::make_unique<TCalcSource>()), fCalcSourceY(std::make_unique<TCalcSource>()),
      fCalcLink(std::make_unique<TFieldCalcLink>()), fPoints(std::make_unique<TCurveTable>())
{
    setObjectName(QStringLiteral("FormShowGraphics"));
    fIsoLines.fill(std::numeric_limits<double>::infinity());
    fCalcSourceX->SetName(QStringLiteral("CalcSourceX"));
    fCalcSourceZ->SetName(QStringLiteral("CalcSourceZ"));
    fCalcSourceY->SetName(QStringLiteral("CalcSourceY"));
    // A notice from the document means that the clone may no longer match it. The flag is dropped
    // before DataChange runs, because DataChange renews the clone only when the flag is false.
    fCalcLink->OnDataChange = [this](TObject*) {
        fCopyCurrent = false;
        DataChange();
    };
    BuildWindow();
    GetStudyCountsFromRegistry(fMaxNoOfPoints, fMaxNoOfCurves);
    // Brings the check mark, the legend and the Z bar into step with the flag; this needs the
    // widgets that BuildWindow made.
    SetUseZAxis(false);
    fActionCalculate->setEnabled(false);
    fActionCancel->setEnabled(false);
}

TFormShowGraphics::~TFormShowGraphics()
{
    // Letting go of the link tells it once more: nothing may start now.
    fCalcLink->OnDataChange = nullptr;
    fCalcSourceX->OnAfterCalculate = nullptr;
    fCalcSourceZ->OnAfterCalculate = nullptr;
    // A worker still running outlives the window: it may touch nothing of it any more.
    if (!fThreadFinished && fThreadGraphics) fThreadGraphics->Orphan();
    fThreadGraphics = nullptr;
    fThreadFinished = true;
    fCalcLink->SetCalcSource(nullptr);
    // The fields are child widgets and are destroyed by the QWidget base, after the members of
    // this class. They have to let go of the sources here, or they would hold pointers to sources
    // already gone.
    fXFrom->SetCalcSource(nullptr);
    fXTo->SetCalcSource(nullptr);
    fZFrom->SetCalcSource(nullptr);
    fZTo->SetCalcSource(nullptr);
    // Taken down in the order of dependence: the sources first, then the range modules they
    // showed, and at the end the clone whose items the ranges were made from.
    fCalcSourceX.reset();
    fCalcSourceZ.reset();
    fCalcSourceY.reset();
    fCalcModuleInputX.reset();
    fCalcModuleInputZ.reset();
    fCalcModuleInputY.reset();
    fCalcSourceClone.reset();
    fCalcModuleClone.reset();
}

// Builds the window from top to bottom. The order counts: the menus and bars look up the actions
// by name, HookChart needs the chart, and SetStatusInStatusBar at the end needs both the chart and
// the panels of the status bar.
void TFormShowGraphics::BuildWindow()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    CreateActions();
    CreateMenus();
    layout->setMenuBar(fMainMenu);
    // The bars docked at the top in rows, "Grafik" first; a bar starts a new row where it would not fit
    // beside the one before at the window's default width, so no button hides in a bar's overflow.
    auto* dock = new QVBoxLayout;
    dock->setContentsMargins(0, 0, 0, 0);
    dock->setSpacing(0);
    QHBoxLayout* row = nullptr;
    int used = 0;
    for (QToolBar* b : fToolBars) {
        const int width = b->sizeHint().width();
        // With bars of 400, 300 and 250 pixels the first two share a row of 700; the third would
        // make it 950, more than 820, and opens the next row. A bar wider than the window still
        // gets a row to itself.
        if (!row || used + width > cDefaultWidth) {
            if (row) row->addStretch(1);
            row = new QHBoxLayout;
            row->setContentsMargins(0, 0, 0, 0);
            row->setSpacing(0);
            dock->addLayout(row);
            used = 0;
        }
        row->addWidget(b);
        used += width;
    }
    if (row) row->addStretch(1);
    layout->addLayout(dock);

    // Makes the line of one axis: the list of items and, hidden at first, the range with its two
    // fields. The fields are tied by name to LowerBound and UpperBound and stay without a source
    // until ReplaceRange gives them one.
    const auto bar = [this, layout](const QString& axis, QComboBox*& list, QWidget*& range,
                                    TCalcNumContainer*& from, TCalcNumContainer*& to, TCalcSource& source) {
        auto* w = new QWidget(this);
        auto* row = new QHBoxLayout(w);
        row->setContentsMargins(4, 2, 4, 2);
        row->addWidget(new QLabel(axis + QStringLiteral(":"), w));
        list = new QComboBox(w);
        list->setObjectName(QStringLiteral("ComboBox") + axis);
        list->setMinimumWidth(180);
        row->addWidget(list, 1);
        range = new QWidget(w);
        auto* r = new QHBoxLayout(range);
        r->setContentsMargins(0, 0, 0, 0);
        r->addWidget(new QLabel(Translate("von:"), range));
        from = new TCalcNumContainer(range);
        from->setObjectName(axis + QStringLiteral("From"));
        from->SetCalcItemName(QStringLiteral("LowerBound"));
        from->SetLabelStyle(lsShort);
        r->addWidget(from);
        r->addWidget(new QLabel(Translate("bis:"), range));
        to = new TCalcNumContainer(range);
        to->setObjectName(axis + QStringLiteral("To"));
        to->SetCalcItemName(QStringLiteral("UpperBound"));
        to->SetLabelStyle(lsShort);
        r->addWidget(to);
        row->addWidget(range);
        range->hide();
        layout->addWidget(w);
        (void)source;
        return w;
    };
    fXBar = bar(QStringLiteral("X"), fComboBoxX, fXRange, fXFrom, fXTo, *fCalcSourceX);
    fZBar = bar(QStringLiteral("Z"), fComboBoxZ, fZRange, fZFrom, fZTo, *fCalcSourceZ);
    // The signal activated comes from a choice made by the user, not from setCurrentIndex, so
    // refilling or resetting the lists in code does not choose an axis item.
    connect(fComboBoxX, &QComboBox::activated, this, [this] { ComboBoxXChange(fComboBoxX); });
    connect(fComboBoxZ, &QComboBox::activated, this, [this] { ComboBoxZChange(fComboBoxZ); });
    // An edited bound ends in RangeChanged and so in a new sweep. Bounds written while XChange or
    // ZChange builds a range come here too and are ignored there because fFilling is set.
    fCalcSourceX->OnAfterCalculate = [this](TObject*) { RangeChanged(false); };
    fCalcSourceZ->OnAfterCalculate = [this](TObject*) { RangeChanged(true); };

    // The chart's place stays when the chart is hidden.
    auto* area = new QWidget(this);
    auto* areaLayout = new QVBoxLayout(area);
    areaLayout->setContentsMargins(0, 0, 0, 0);
    fChart = new TKelChart(area);
    fChart->setObjectName(QStringLiteral("Chart"));
    areaLayout->addWidget(fChart);
    fChart->SetAutoTitles(false);
    fChart->SetRulerVisible(true);
    // The ruler follows the mouse on the highlighted curve.
    fChart->SetAutoRuler(true);
    HookChart();
    layout->addWidget(area, 1);

    fStatusBar = new TKeldxStatusBar(this);
    fStatusBar->setObjectName(QStringLiteral("StatusBar"));
    for (const int width : {125, 151, 151, 151, 125}) fStatusBar->AddPanel(width);
    layout->addWidget(fStatusBar);
    // The progress bar is in no layout; BeginCalculate and resizeEvent lay it over the status bar
    // by hand.
    fProgressBar = new QProgressBar(this);
    fProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    fProgressBar->setTextVisible(false);
    fProgressBar->hide();
    resize(cDefaultWidth, 560);
    // Made after the actions, menus and bars it manages. changeEvent takes its existence as the
    // sign that these can be translated.
    fBarManager = new TKeldxBarManager(this);
    fBarManager->Categories = {QStringLiteral("Grafik"), QStringLiteral("Ansicht"), QStringLiteral("Tools"),
                               QStringLiteral("?")};
    fBarManager->StoreOriginalCaptions();
    fBarManager->LoadFromDEVAVURegistry(RegKeyName(), MainOptions().MenuStyle());
    SetHelpFile(cDefaultHelpFile);
    SetChartCursor();
    SetStatusInStatusBar();
}

// Searches by object name and gives null for an unknown one. Several callers use the result
// without a test, so a name used in the code has to match an entry of the table in CreateActions.
QAction* TFormShowGraphics::Action(const QString& name) const
{
    for (QAction* a : fActions)
        if (a->objectName() == name) return a;
    return nullptr;
}

// Makes the actions from one table, a row for each. Target keeps the action in a member where
// later code switches it on or off; rows that need no member share the local dummy pointer.
void TFormShowGraphics::CreateActions()
{
    struct TDef
    {
        QAction** Target;
        const char *Name, *Caption, *Hint, *Category;
        QKeySequence Key;
        bool Checkable;
        std::function<void(bool)> Run;
    };
    QAction* dummy = nullptr;
    const QKeySequence none;
    const TDef defs[] = {
        {&fActionCalculate, "ActionCalculate", "Aktualisieren", "Grafik aktualisieren", "Grafik",
         QKeySequence(Qt::Key_F5), false, [this](bool) { DoCalculate(); }},
        {&fActionCancel, "ActionCancel", "Abbrechen", "Berechnung abbrechen", "Grafik", none, false,
         [this](bool) { StopThread(); }},
        {&fActionAutomatic, "ActionAutomatic", "Automatisch aktualisieren", "Automatisch aktualisieren", "Grafik",
         QKeySequence(Qt::CTRL | Qt::Key_A), true,
         [this](bool on) {
             fComboBoxX->setFocus();
             SetAutomatic(on);
         }},
        {&dummy, "ActionPrint", "Drucken", "Drucken", "Grafik", QKeySequence(Qt::CTRL | Qt::Key_D), false,
         [this](bool) { ActionPrintExecute(this); }},
        {&dummy, "ActionPreview", "Druckansicht", "Druckansicht", "Grafik", none, false,
         [this](bool) { ShowPreview(true, QString()); }},
        {&dummy, "ActionExportPDF", "Export als PDF", "Export als PDF", "Grafik", none, false,
         [this](bool) {
             QString name;
             SaveAsPDF(windowTitle(), QString(), true, name);
         }},
        {&dummy, "ActionExportBMP", "Export als Grafikdatei", "Export als Grafikdatei", "Grafik", none, false,
         [this](bool) {
             QString name;
             fChart->SetCaption(windowTitle());
             fChart->SaveAsBmp(windowTitle(), true, name, true);
         }},
        {&fActionFreezeGraphics, "ActionFreezeGraphics", "Grafik einfrieren", "Grafik einfrieren", "Grafik", none,
         false, [this](bool) { ActionFreezeGraphicsExecute(); }},
        {&fActionRemoveStored, "ActionRemoveStored", "Eingefrorene Grafik loeschen", "Eingefrorene Grafik loeschen",
         "Grafik", none, false, [this](bool) { SetMemoryFilled(false); }},
        {&fActionOptions, "ActionOptions", "Einstellungen", "Einstellungen", "Grafik", none, false,
         [this](bool) { ActionOptionsExecute(); }},
        {&dummy, "ActionClose", "Beenden", "Beenden", "Grafik", none, false, [this](bool) { close(); }},
        {&dummy, "ActionLegend", "Legende", "Legende", "Ansicht", none, true,
         [this](bool on) { SetShowLegend(on); }},
        {&dummy, "ActionXLog", "Logarithmische X-Achse", "Logarithmische X-Achse", "Ansicht", none, true,
         [this](bool on) { RunAxisCommand([this, on] { SetXlog(on); }); }},
        {&dummy, "ActionXInv", "Invertierte X-Achse", "Invertierte X-Achse", "Ansicht", none, true,
         [this](bool on) { RunAxisCommand([this, on] { SetXinv(on); }); }},
        {&dummy, "ActionYLog", "Logarithmische Y-Achse", "Logarithmische Y-Achse", "Ansicht", none, true,
         [this](bool on) { RunAxisCommand([this, on] { SetYlog(on); }); }},
        {&dummy, "ActionYInv", "Invertierte Y-Achse", "Invertierte Y-Achse", "Ansicht", none, true,
         [this](bool on) { RunAxisCommand([this, on] { SetYinv(on); }); }},
        {&dummy, "ActionYZeroStart", "Y-Achse beginnt bei 0", "Y-Achse beginnt bei 0", "Ansicht",
         QKeySequence(Qt::Key_F11), false, [](bool) {}},
        {&fActionUseZAxis, "ActionUseZAxis", "Z-Parameter", "Z-Parameter", "Ansicht",
         QKeySequence(Qt::CTRL | Qt::Key_Z), true, [this](bool on) { SetUseZAxis(on); }},
        {&fActionFlipParameters, "ActionFlipParameters", "X- und Z-Parameter tauschen",
         "X- und Z-Parameter tauschen", "Ansicht", none, false, [this](bool) { SwitchParameters(); }},
        {&dummy, "ActionFullScreenView", "Vollbildansicht", "Vollbildansicht", "Ansicht", QKeySequence(Qt::Key_F12),
         false, [this](bool) { fChart->FullScreenZoom(); }},
        {&dummy, "ActionFixedRuler", "Lineal fixiert", "Lineal fixiert", "Tools", QKeySequence(Qt::Key_F7), true,
         [this](bool on) { SetFixedRuler(on); }},
        {&fActionApplyValues, "ActionApplyValues", "Linealwerte uebernehmen",
         "Werte des Lineals in die Berechnung uebernehmen", "Tools", QKeySequence(Qt::CTRL | Qt::Key_F7), false,
         [this](bool) { ActionApplyValuesExecute(); }},
        {&dummy, "ActionZoomMode", "Zoom-Modus", "Zoom-Modus", "Tools", QKeySequence(Qt::Key_F8), true,
         [this](bool on) { SetZoomMode(on); }},
        {&dummy, "ActionNoZooms", "Zoom rueckgaengig", "Zoom rueckgaengig", "Tools", QKeySequence(Qt::Key_F9),
         false, [this](bool) { fChart->UndoZoom(); }},
        {&fActionValueTable, "ActionValueTable", "Wertetabelle", "Wertetabelle", "Tools",
         QKeySequence(Qt::CTRL | Qt::Key_T), false, [this](bool) { ActionValueTableExecute(); }},
        {&dummy, "ActionHelpGraphics", "Standardgrafik", "Standardgrafik", "?", none, false,
         [](bool) { ProgramHelp().HelpContext(115000); }},
        {&dummy, "ActionHelpModule", "Modulhilfe", "Modulhilfe", "?", none, false,
         [this](bool) {
             // The help file is a setting shared by the whole program. It is changed to the
             // calling window's file for this one call and then set back, so that the other help
             // commands open the standard file again.
             auto* calling = qobject_cast<TFormDevavuMainAbstract*>(parentWidget());
             if (!calling) return;
             ProgramHelp().SetHelpFile(calling->GetHelpFileName());
             ProgramHelp().HelpContent();
             ProgramHelp().SetHelpFile(cDefaultHelpFile);
         }},
        {&dummy, "ActionHelpDevavu", "DEVAVU-Bedienung", "DEVAVU-Bedienung", "?", none, false,
         [](bool) { ProgramHelp().HelpContext(101000); }},
        {&dummy, "ActionInfo", "Info...", "Info...", "?", none, false,
         [this](bool) { PrintAndExport().ShowAbout(this); }},
    };
    for (const TDef& d : defs) {
        QAction* a =
            NewBarAction(this, QString::fromLatin1(d.Name), d.Caption, d.Hint, d.Category, d.Key, d.Checkable);
        // The signal triggered is sent for a command of the user but not for setChecked. The
        // setters can therefore update the check mark of their own action without being called
        // again.
        connect(a, &QAction::triggered, this, d.Run);
        fActions << a;
        *d.Target = a;
    }
    Action(QStringLiteral("ActionYZeroStart"))->setVisible(false);
    Action(QStringLiteral("ActionLegend"))->setChecked(true);
    fActionAutomatic->setChecked(true);
    // These commands need a clone, curves or two numeric ranges; InitParameters, FillGraphics and
    // BuildCaption enable them when that is given.
    fActionOptions->setEnabled(false);
    fActionValueTable->setEnabled(false);
    fActionFlipParameters->setEnabled(false);
    // Without the image module the actions keep their texts and have no icons.
    if (const TDataModuleImages* images = DataModuleImages()) {
        const std::pair<const char*, int> glyphs[] = {
            {"ActionPrint", 14},          {"ActionCalculate", 50},     {"ActionValueTable", 53},
            {"ActionFullScreenView", 72}, {"ActionHelpGraphics", 83}, {"ActionClose", 132}};
        for (const auto& [name, index] : glyphs)
            Action(QLatin1String(name))->setIcon(QIcon(images->ImageListMain.Image(index)));
    }
}

void TFormShowGraphics::CreateMenus()
{
    // Adds the named actions to a menu or a tool bar; a null in the list stands for a separator.
    // Both kinds share the same QAction objects, so enabling, check mark and text are the same
    // wherever a command appears.
    const auto fill = [this](QWidget* menu, std::initializer_list<const char*> names) {
        for (const char* n : names) {
            if (!n) {
                if (auto* m = qobject_cast<QMenu*>(menu)) m->addSeparator();
                else if (auto* b = qobject_cast<QToolBar*>(menu)) b->addSeparator();
                continue;
            }
            menu->addAction(Action(QLatin1String(n)));
        }
    };
    fMainMenu = new QMenuBar(this);
    fMainMenu->setObjectName(QStringLiteral("MainMenu"));
    // The German title is kept for a change of language.
    const auto menu = [](QMenu* parent, QMenuBar* bar, const char* title) {
        QMenu* m = bar ? bar->addMenu(Translate(QLatin1String(title))) : parent->addMenu(Translate(QLatin1String(title)));
        m->setProperty("OriginalCaption", QString::fromLatin1(title));
        return m;
    };
    fill(menu(nullptr, fMainMenu, "Grafik"),
         {"ActionCalculate", "ActionCancel", "ActionAutomatic", nullptr, "ActionPrint", "ActionPreview",
          "ActionExportPDF", "ActionExportBMP", nullptr, "ActionFreezeGraphics", "ActionRemoveStored", nullptr,
          "ActionOptions", nullptr, "ActionClose"});
    QMenu* view = menu(nullptr, fMainMenu, "Ansicht");
    fill(view, {"ActionLegend"});
    fill(menu(view, nullptr, "X-Achse"), {"ActionXLog", "ActionXInv"});
    fill(menu(view, nullptr, "Y-Achse"), {"ActionYLog", "ActionYInv", "ActionYZeroStart"});
    fill(view, {nullptr, "ActionUseZAxis", "ActionFlipParameters", nullptr, "ActionFullScreenView"});
    fill(menu(nullptr, fMainMenu, "Tools"),
         {"ActionFixedRuler", "ActionApplyValues", nullptr, "ActionZoomMode", "ActionNoZooms", nullptr,
          "ActionValueTable"});
    QMenu* windows = menu(nullptr, fMainMenu, "Fenster");
    windows->setObjectName(QStringLiteral("MenuWindows"));
    windows->addAction(Translate("Hauptfenster"));
    // The list of windows is built anew at each opening, as windows may have been opened or closed
    // since the last time.
    connect(windows, &QMenu::aboutToShow, this, [this, windows] {
        dxBuildWindowList(windows, [this](QWidget* target) { JumpToForm(target, this); });
    });
    QMenu* help = fMainMenu->addMenu(QStringLiteral("?"));
    help->setObjectName(QStringLiteral("MenuHelp"));
    fill(help, {"ActionHelpGraphics", "ActionHelpModule", "ActionHelpDevavu", nullptr, "ActionInfo"});
    // The module help takes its caption from the calling window.
    connect(help, &QMenu::aboutToShow, this, [this] {
        QAction* module = Action(QStringLiteral("ActionHelpModule"));
        auto* calling = qobject_cast<TFormDevavuMainAbstract*>(parentWidget());
        module->setVisible(calling != nullptr);
        if (calling) module->setText(calling->GetModuleName());
    });

    // The title is translated but the object name is built from the German caption, for example
    // ToolBarGrafik, so the name stays the same in every language.
    const auto bar = [&](const char* caption, std::initializer_list<const char*> names) {
        auto* b = new QToolBar(Translate(QLatin1String(caption)), this);
        b->setObjectName(QStringLiteral("ToolBar") + QString::fromLatin1(caption));
        fill(b, names);
        fToolBars << b;
    };
    bar("Grafik", {"ActionCalculate", "ActionCancel", "ActionAutomatic", nullptr, "ActionPrint", nullptr,
                   "ActionFreezeGraphics", "ActionRemoveStored", "ActionOptions"});
    bar("Ansicht", {"ActionLegend", "ActionUseZAxis", "ActionFlipParameters", nullptr, "ActionFullScreenView"});
    bar("Tools", {"ActionFixedRuler", "ActionApplyValues", nullptr, "ActionZoomMode", "ActionNoZooms", nullptr,
                  "ActionValueTable"});

    fPopupMenu = new QMenu(this);
    fPopupMenu->setObjectName(QStringLiteral("PopupMenu"));
    fill(fPopupMenu, {"ActionOptions", "ActionFlipParameters", nullptr, "ActionFreezeGraphics",
                      "ActionRemoveStored", nullptr, "ActionFixedRuler", "ActionApplyValues", nullptr,
                      "ActionZoomMode", "ActionNoZooms", nullptr, "ActionValueTable", "ActionLegend", nullptr,
                      "ActionFullScreenView"});
    fPopupMenu->setDefaultAction(fActionOptions);
}

// Ties the mouse, key and zoom events of the chart to the ruler, the zoom mode and the status bar.
// The mode flags are kept in this class, and the callbacks go through the setters, which also
// update cursor, check marks and status text.
void TFormShowGraphics::HookChart()
{
    fChart->SetActiveLegend(true);
    fChart->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(fChart, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { fPopupMenu->popup(fChart->mapToGlobal(at)); });
    fChart->OnMouseMove = [this](TKelChart*, Qt::KeyboardModifiers, int, int) {
        // Without an active curve the ruler has nothing to read, so the first move of the mouse
        // over the chart makes curve 0 the active one.
        if (fChart->ActiveCurveNo() < 0 && fChart->SeriesCount() > 0) SetActiveCurveIndex(0);
        if (fChart->ValidRulerPosition()) WriteValues();
    };
    // SetActiveCurveIndex passes the number back to the chart only if it differs from the chart's
    // own, which keeps this notification from running in a circle.
    fChart->OnActiveCurveChanged = [this](TKelChart* c) {
        SetActiveCurveIndex(c->ActiveCurveNo());
        WriteValues();
    };
    fChart->OnMouseDown = [this](TKelChart* c, QMouseEvent* e) {
        if (e->button() != Qt::LeftButton) return;
        if (fZoomMode) {
            c->SetOriginalCursor(Qt::SizeAllCursor);
        } else if (fFixedRuler) {
            // A fixed ruler stands where it was clicked.
            c->SetRulerFixed(false);
            const QPoint p = e->position().toPoint();
            c->DoMouseMove(e->modifiers(), p.x(), p.y());
            c->SetRulerFixed(true);
        }
    };
    fChart->OnMouseUp = [this](TKelChart*, QMouseEvent*) { SetChartCursor(); };
    fChart->OnDblClick = [this](TKelChart*, QMouseEvent*) { SetFixedRuler(!fFixedRuler); };
    fChart->OnKeyDown = [this](TKelChart*, QKeyEvent* e) {
        // A held key repeats its press, so repeats are ignored. fShiftZoom notes that the mode
        // came from the key, and releasing Shift then ends the zoom mode.
        if (e->key() != Qt::Key_Shift || e->isAutoRepeat()) return;
        fShiftZoom = true;
        SetZoomMode(true);
    };
    fChart->OnKeyUp = [this](TKelChart*, QKeyEvent* e) {
        if (e->key() != Qt::Key_Shift || e->isAutoRepeat()) return;
        if (fShiftZoom) SetZoomMode(false);
        fShiftZoom = false;
    };
    // After one zoom, or its undoing, a mode switched on by the command ends. While Shift is held
    // it stays on, so several zooms can follow each other until the key is released.
    const auto zoomed = [this](TKelChart*) {
        if (!fShiftZoom) SetZoomMode(false);
    };
    fChart->OnZoom = zoomed;
    fChart->OnUndoZoom = zoomed;
    // The hint that comes in is put behind the short name of Z: a hint of 12.5 for an item d in mm
    // becomes "d = 12.5 [mm]". A switch has no unit and gets the form without brackets. Without Z
    // the hint stays as it is.
    fChart->OnBeforeShowSeriesHint = [this](TKelChart*, QString& hint, QAbstractSeries*) {
        if (!fUseZAxis || !fZCalcParameter) return;
        if (auto* p = dynamic_cast<TCalcParameter*>(fZCalcParameter))
            hint = MxFormat(QStringLiteral("%s = %s [%s]"),
                            {fZCalcParameter->GetHint(ahShort), hint, p->GetUnitName()});
        else
            hint = MxFormat(QStringLiteral("%s = %s"), {fZCalcParameter->GetHint(ahShort), hint});
    };
}

void TFormShowGraphics::changeEvent(QEvent* event)
{
    TFormDevavu::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) ProgramHelp().SetHelpFile(cDefaultHelpFile);
    // A change of language can reach the window before it is built. The bar manager is created
    // near the end of BuildWindow, so once it exists the menus and actions exist too.
    if (event->type() != QEvent::LanguageChange || !fBarManager) return;
    TranslateBarActions(fActions);
    for (QMenu* m : fMainMenu->findChildren<QMenu*>())
        if (const QString title = m->property("OriginalCaption").toString(); !title.isEmpty())
            m->setTitle(Translate(title));
    fBarManager->TranslateCaptions();
    // The names of the items may read differently now, which changes the titles and also the width
    // that the range fields need.
    BuildCaption();
    FitRangeFields();
}

void TFormShowGraphics::showEvent(QShowEvent* event)
{
    TFormDevavu::showEvent(event);
    // A line lays itself out only once shown.
    FitRangeFields();
}

void TFormShowGraphics::resizeEvent(QResizeEvent* event)
{
    TFormDevavu::resizeEvent(event);
    // Keeps the progress bar exactly over the status bar when the window changes its size during a
    // run.
    if (fProgressBar && fStatusBar) fProgressBar->setGeometry(fStatusBar->geometry());
}

// ---- opening

bool TFormShowGraphics::InitParameters(TCalcSource* calcSource, TCalcParameter* y, bool clone)
{
    // Prepares the study of y: clones the document, finds Y in the clone, fills both lists and
    // sets up the Y bounds. True means that a clone exists and Y was found in it; no curve is
    // calculated yet, as X is still to be chosen.
    if (!clone) fActionAutomatic->setVisible(false);
    StopThread();
    // Runs on every way out, early returns and exceptions included, so the window starts with an
    // empty, hidden chart.
    struct TClearAtEnd
    {
        TFormShowGraphics* W;
        ~TClearAtEnd() { W->ClearGraph(); }
    } clearAtEnd{this};
    if (!calcSource || !y) return false;
    auto* document = dynamic_cast<TSuperCalcModule*>(calcSource->GetLinkedCalcModule());
    fHaveAClone = document != nullptr;
    // A study on the user's own document would change it under the user's eyes: only copies are studied.
    if (!fHaveAClone || !clone) return false;
    fCalcModuleOriginal = document;
    fCalculationID = document->GUID();
    document->OnSaveToTag().Add(this, [this](TObject* sender) { SaveToTag(sender); });
    document->OnLoadFromTag().Add(this, [this](TObject* sender) { LoadFromTag(sender); });
    // The document may go before this window does. Clearing the pointer makes the later checks for
    // a missing document work, and the link lets go of a source that would otherwise still lead to
    // it.
    document->OnFree().Add(this, [this](TObject*) {
        fCalcModuleOriginal = nullptr;
        fCalcLink->SetCalcSource(nullptr);
    });

    TAncestorCalcModule* made = nullptr;
    std::unique_ptr<TAncestorCalcModule> holder;
    document->Clone(nullptr, made, nullptr, &holder);
    // Ownership changes hands in two steps. If the copy is not a TSuperCalcModule, the cast gives
    // null, the holder still owns the object and destroys it on return. Otherwise both pointers
    // own it for a moment, until the holder is released below.
    fCalcModuleClone.reset(dynamic_cast<TSuperCalcModule*>(holder.get()));
    if (!fCalcModuleClone) return false;
    holder.release();
    fCalcModuleClone->SetUseHistory(false);
    // The copy is the study's alone and probed point by point: a write calculates only what it reaches.
    fCalcModuleClone->SetNarrowSetValuesAllowed(true);
    if (!fCalcModuleClone->GetActive()) fCalcModuleClone->SetActive(true);

    // The link listens to the item in the user's document, not to the one in the clone; the values
    // a sweep writes into the clone therefore do not come back as changes of the document.
    fCalcLink->SetCalcItemName(y->GetName());
    fCalcLink->SetCalcSource(calcSource);
    DoAfterHaveCloned();

    fYName = y->GetName();
    fYCalcParameter = dynamic_cast<TCalcParameter*>(FindItem(fCalcModuleClone.get(), fYName));
    if (!fYCalcParameter) return false;
    // From here on fYCalcParameter belongs to the clone. Its name is kept in fYName, by which
    // UpdateClone finds the item again.
    fYCalcParameter->SetIsUsed(true);

    fCalcSourceClone = std::make_unique<TCalcSource>();
    fCalcSourceClone->SetName(QStringLiteral("CalcSourceClone"));
    fCalcSourceClone->SetLinkedCalcModule(fCalcModuleClone.get());
    BuildCaption();
    fXCalcParameter = nullptr;
    GetXParameters(fComboBoxX, cMaxXSwitchValues, false);
    fZCalcParameter = nullptr;
    GetXParameters(fComboBoxZ, cMaxZSwitchValues, true);

    // Set after the link was attached, because a notice of the link clears the flag. The clone has
    // just been made from the document, so the next DataChange can use it without a renewal.
    fCopyCurrent = true;
    fCalcModuleInputY = std::make_unique<TCalcModuleRange>(nullptr, *fYCalcParameter);
    fCalcModuleInputY->LowerBound->SetShortCaption(fYCalcParameter->GetShortCaption() +
                                                   QStringLiteral(".min"));
    fCalcModuleInputY->UpperBound->SetShortCaption(fYCalcParameter->GetShortCaption() +
                                                   QStringLiteral(".max"));
    // The Y range starts with the bounds proposed for the item and with its unit. They limit the
    // left axis only while fUseYBounds is set, see FillGraphics.
    Extended lo = 0, hi = 0;
    CalcBounds(lo, hi, *fYCalcParameter);
    fCalcModuleInputY->LowerBound->SetValue(lo);
    fCalcModuleInputY->UpperBound->SetValue(hi);
    fCalcModuleInputY->LowerBound->SetCalcUnitNo(fYCalcParameter->GetCalcUnitNo());
    fCalcSourceY->SetCalcModule(fCalcModuleInputY.get());
    fCalcSourceY->SetActive(true);
    fActionOptions->setEnabled(true);

    fActionCalculate->setEnabled(true);
    fActionCancel->setEnabled(false);
    return true;
}

// Tells whether an item can stand in the list of an axis. The first two tests keep X and Z apart:
// the Z list leaves out the current X at all times, the X list leaves out Z only while the Z axis
// is in use, so a Z left over from before does not block a choice of X.
bool TFormShowGraphics::Listed(const TCalcItem& item, bool forZ, int maxSwitchValues) const
{
    if (forZ && &item == fXCalcParameter) return false;
    if (!forZ && fUseZAxis && &item == fZCalcParameter) return false;
    // An item that cannot be modified is still listed while its input state is isUser.
    if (!item.GetCanBeModified() && item.GetInputState() != isUser) return false;
    if (item.GetDisplayState() != dsNormal || !item.GetUseInGraphics()) return false;
    if (auto* p = dynamic_cast<const TCalcParameter*>(&item)) return p->GetValueState() == vsNormal;
    // A switch needs at least two positions to give a curve and at most the number allowed for the
    // axis.
    if (auto* s = dynamic_cast<const TCustomCalcMultiSwitch*>(&item))
        return s->GetIsUsed() && s->GetXTimesInUse() >= 1 && s->GetValueCount() >= 2 &&
               s->GetValueCount() <= maxSwitchValues;
    return false;
}

// Refills the list of an axis and selects the current item again if it is still eligible. If it is
// not, the member itself is set to null, so a mere refill can end the choice of X or Z; callers
// have to test the member afterwards.
void TFormShowGraphics::GetXParameters(QComboBox* list, int maxSwitchValues, bool forZ)
{
    TCalcItem* const selected = forZ ? fZCalcParameter : fXCalcParameter;
    // Clearing and filling would otherwise send signals about index changes that nobody chose.
    const QSignalBlocker quiet(list);
    list->clear();
    if (!fCalcModuleClone) return;
    QStringList names;
    fCalcModuleClone->GetParameterNames(names, TCustomInParameter::StaticClassInfo(), true);
    QStringList switches;
    fCalcModuleClone->GetParameterNames(switches, TCustomCalcMultiSwitch::StaticClassInfo(), true);
    names += switches;
    int again = -1;
    for (const QString& name : names) {
        TCalcItem* item = FindItem(fCalcModuleClone.get(), name);
        if (!item || !Listed(*item, forZ, maxSwitchValues)) continue;
        if (item == selected) again = list->count();
        // The entry carries a plain pointer to an item of the clone. Whoever updates the clone has
        // to fill the lists again, as RenewClone does.
        list->addItem(ListedName(*item), QVariant::fromValue(static_cast<void*>(item)));
    }
    if (again >= 0)
        list->setCurrentIndex(again);
    else {
        list->setCurrentIndex(-1);
        (forZ ? fZCalcParameter : fXCalcParameter) = nullptr;
    }
}

// ---- X and Z

void TFormShowGraphics::ResetInputStates(TCalcItem* item)
{
    // Undoes SetInputStates for an item that stops being an axis. If the clone's item counts as
    // user input and the document's does not, the clone takes back the flags of the document; an
    // input that the user made in the document stays.
    if (!item || !fCalcModuleOriginal) return;
    // The clone is being changed by hand here, so the next change of the document has to renew it.
    fCopyCurrent = false;
    TCalcItem* mine = FindItem(fCalcModuleOriginal, item->GetName());
    if (mine && mine->GetInputState() != isUser && item->GetInputState() == isUser) {
        item->SetModified(mine->GetModified());
        item->SetOverruled(mine->GetOverruled());
    }
    fCalcModuleClone->AfterClone();
}

// Makes an item accept the values of a sweep. An item that is user input already passes unchanged;
// otherwise overruling is tried before modifying. Null means that the item allows neither and
// cannot serve as an axis.
TCalcItem* TFormShowGraphics::SetInputStates(TCalcItem* item)
{
    if (!item || item->GetInputState() == isUser) return item;
    if (item->GetCanBeOverruled())
        item->SetOverruled(true);
    else if (item->GetCanBeModified())
        item->SetModified(true);
    else
        return nullptr;
    return item;
}

void TFormShowGraphics::SetXCalcParameter(TCalcItem* item)
{
    // Null is a valid argument and clears the choice. Setting the same item again does nothing,
    // and without a clone there is nothing to choose from.
    if (item == fXCalcParameter || !fHaveAClone) return;
    StopThread();
    // The frozen curve was drawn over the old X, and its x values would mean nothing on the new
    // axis.
    SetMemoryFilled(false);
    // The old item gets its input state back before the new one is prepared, so no more than the
    // chosen axes are held as user input in the clone.
    ResetInputStates(fXCalcParameter);
    fXCalcParameter = SetInputStates(item);
    XChange();
}

void TFormShowGraphics::SetZCalcParameter(TCalcItem* item)
{
    if (item == fZCalcParameter || !fHaveAClone) return;
    // The worker holds pointers to the items of both axes, so it has to end before one of them is
    // exchanged.
    StopThread();
    SetMemoryFilled(false);
    ResetInputStates(fZCalcParameter);
    fZCalcParameter = SetInputStates(item);
    ZChange();
}

// Rebuilds the range behind the from and to fields of an axis. Taking down goes from the fields to
// the source to the module, because each refers to the next; building up goes the other way. A
// switch or a null item has no numeric bounds: the range stays null and its fields are hidden.
void TFormShowGraphics::ReplaceRange(std::unique_ptr<TCalcModuleRange>& range, TCalcSource& source,
                                     TCalcItem* item, QWidget* bar)
{
    TCalcNumContainer* from = &source == fCalcSourceX.get() ? fXFrom : fZFrom;
    TCalcNumContainer* to = &source == fCalcSourceX.get() ? fXTo : fZTo;
    from->SetCalcSource(nullptr);
    to->SetCalcSource(nullptr);
    source.SetCalcModule(nullptr);
    range.reset();
    auto* p = dynamic_cast<TCalcParameter*>(item);
    if (!p) {
        bar->hide();
        return;
    }
    range = std::make_unique<TCalcModuleRange>(nullptr, *p);
    // A new range starts with the bounds proposed for the item. Whoever wants other bounds has to
    // set them after choosing the item.
    Extended lo = 0, hi = 0;
    CalcBounds(lo, hi, *p);
    range->LowerBound->SetValue(lo);
    range->UpperBound->SetValue(hi);
    source.SetCalcModule(range.get());
    from->SetCalcSource(&source);
    to->SetCalcSource(&source);
    source.SetActive(true);
    FitRangeFields();
    bar->show();
}

void TFormShowGraphics::FitRangeFields()
{
    // A line sets its own width from its short caption, its value's digits and its unit button; the bar's layout
    // knows nothing of that and would squeeze the line, leaving the unit button over the label after it.
    for (TCalcNumContainer* c : {fXFrom, fXTo, fZFrom, fZTo}) {
        if (!c || !c->CalcSource()) continue;
        // The field is made as narrow as possible first, so that ReposAll arrives at the width
        // needed now and not at an older, larger one. A line that needs 180 pixels then gets 230,
        // one that needs 260 gets 260.
        c->setMinimumWidth(0);
        c->resize(1, c->height());
        c->ReposAll();
        c->setMinimumWidth(std::max(cRangeFieldMinWidth, c->width()));
    }
}

void TFormShowGraphics::XChange()
{
    // The new X has to vanish from the Z list. If it was the Z item until now, this call also
    // clears Z.
    GetXParameters(fComboBoxZ, cMaxZSwitchValues, true);
    if (!fXCalcParameter) {
        fComboBoxX->setCurrentIndex(-1);
        return;
    }
    StopThread();
    fComboBoxX->setCurrentIndex(fComboBoxX->findText(ListedName(*fXCalcParameter)));
    // Does something only if the user gave up waiting in StopThread: the worker is then still
    // alive and pauses while the range is exchanged.
    SuspendThread();
    // Each bound written into the new range would otherwise start a sweep of its own through
    // RangeChanged; StartCalculation below starts one for the finished range.
    fFilling = true;
    ReplaceRange(fCalcModuleInputX, *fCalcSourceX, fXCalcParameter, fXRange);
    fFilling = false;
    BuildCaption();
    auto* p = dynamic_cast<TCalcParameter*>(fXCalcParameter);
    // A switch and a whole number have no values between their steps. Their curve is drawn as a
    // stair, and the ruler reads the step it stands on without interpolating.
    fStairs = !p || p->GetCalcQuantity() == qInteger;
    fChart->SetRulerYValueInterpolation(!fStairs);
    StartCalculation();
}

void TFormShowGraphics::ZChange()
{
    GetXParameters(fComboBoxX, cMaxXSwitchValues, false);
    if (!fZCalcParameter) {
        fComboBoxZ->setCurrentIndex(-1);
        return;
    }
    StopThread();
    fComboBoxZ->setCurrentIndex(fComboBoxZ->findText(ListedName(*fZCalcParameter)));
    SuspendThread();
    fFilling = true;
    ReplaceRange(fCalcModuleInputZ, *fCalcSourceZ, fZCalcParameter, fZRange);
    fFilling = false;
    BuildCaption();
    try {
        StartCalculation();
    } catch (...) {
        // If the start fails, a worker that is alive is left paused, and the caller gets the
        // exception.
        SuspendThread();
        throw;
    }
}

void TFormShowGraphics::ComboBoxXChange(QComboBox* list)
{
    // Picking the shown item again changes nothing and so keeps the range and the frozen curve.
    if (fXCalcParameter && ListedName(*fXCalcParameter) == list->currentText()) return;
    auto* item = static_cast<TCalcItem*>(list->currentData().value<void*>());
    if (item && fCalcModuleClone) item = FindItem(fCalcModuleClone.get(), item->GetName());
    SetXCalcParameter(item);
}

void TFormShowGraphics::ComboBoxZChange(QComboBox* list)
{
    StopThread();
    if (fZCalcParameter && ListedName(*fZCalcParameter) == list->currentText()) return;
    auto* item = static_cast<TCalcItem*>(list->currentData().value<void*>());
    if (item && fCalcModuleClone) item = FindItem(fCalcModuleClone.get(), item->GetName());
    SetZCalcParameter(item);
}

QString TFormShowGraphics::XParameterName() const
{
    return fXCalcParameter ? fXCalcParameter->GetName() : QString();
}
QString TFormShowGraphics::ZParameterName() const
{
    return fZCalcParameter ? fZCalcParameter->GetName() : QString();
}
QString TFormShowGraphics::YParameterName() const
{
    return fYCalcParameter ? fYCalcParameter->GetName() : QString();
}

void TFormShowGraphics::SetXParameterName(const QString& name)
{
    // FindItem gives null for an empty or unknown name, so such a name clears the choice of X.
    if (fCalcModuleClone) SetXCalcParameter(FindItem(fCalcModuleClone.get(), name));
}

void TFormShowGraphics::SetZParameterName(const QString& name)
{
    if (fCalcModuleClone) SetZCalcParameter(FindItem(fCalcModuleClone.get(), name));
}

Extended TFormShowGraphics::Xmin() const
{
    // NA stands for an axis without a numeric range, that is with no item or with a switch.
    // ApplySettings tests stored bounds with IsAvail for this reason.
    return fCalcModuleInputX ? fCalcModuleInputX->LowerBound->GetValue() : NA;
}
Extended TFormShowGraphics::Xmax() const
{
    return fCalcModuleInputX ? fCalcModuleInputX->UpperBound->GetValue() : NA;
}
Extended TFormShowGraphics::Zmin() const
{
    return fCalcModuleInputZ ? fCalcModuleInputZ->LowerBound->GetValue() : NA;
}
Extended TFormShowGraphics::Zmax() const
{
    return fCalcModuleInputZ ? fCalcModuleInputZ->UpperBound->GetValue() : NA;
}
void TFormShowGraphics::SetXmin(Extended v)
{
    // Without a range the value is dropped, so the item has to be chosen before its bounds are
    // set.
    if (fCalcModuleInputX) fCalcModuleInputX->LowerBound->SetValue(v);
}
void TFormShowGraphics::SetXmax(Extended v)
{
    if (fCalcModuleInputX) fCalcModuleInputX->UpperBound->SetValue(v);
}
void TFormShowGraphics::SetZmin(Extended v)
{
    if (fCalcModuleInputZ) fCalcModuleInputZ->LowerBound->SetValue(v);
}
void TFormShowGraphics::SetZmax(Extended v)
{
    if (fCalcModuleInputZ) fCalcModuleInputZ->UpperBound->SetValue(v);
}

// Switches between a single curve and a family over Z. The frozen curve goes with a change, since
// it lives in entry 1 of fPoints, which a run with Z needs for its second curve.
void TFormShowGraphics::SetUseZAxis(bool value)
{
    const bool changed = value != fUseZAxis;
    if (changed) SetMemoryFilled(false);
    fUseZAxis = value;
    fActionUseZAxis->setChecked(value);
    SetShowLegend(fShowLegend);
    if (!value && fStatusBar->PanelCount() > 3) fStatusBar->Panel(3)->clear();
    fZBar->setVisible(value && fZVisible);
    // Both lists depend on the flag: X may not offer the item that Z uses now, and may offer it
    // again once Z is off.
    GetXParameters(fComboBoxX, cMaxXSwitchValues, false);
    GetXParameters(fComboBoxZ, cMaxZSwitchValues, true);
    // With a single candidate there is nothing to choose, so it becomes the Z item at once.
    if (value && fComboBoxZ->count() == 1) {
        fComboBoxZ->setCurrentIndex(0);
        ComboBoxZChange(fComboBoxZ);
    }
    BuildCaption();
    if (changed) StartCalculation();
}

// ---- caption

QString TFormShowGraphics::LegendEntry(const TCalcItem& item) const
{
    QString s = item.GetHint(ahAuto);
    if (auto* p = dynamic_cast<const TCalcParameter*>(&item))
        s += QStringLiteral(" [") + p->GetUnitName() + u']';
    // The axis titles are plain text: caption markup as its letters and superscripts.
    return MarkupAsUnicode(s);
}

// Writes the item names into the axis titles, the legend and the window title. With F over d and n
// the title is "F = f(d,n)", without Z it is "F = f(d)", and before X is chosen "F = f()".
// ModifyCaption puts the request to update in front of it when the curves are out of date.
void TFormShowGraphics::BuildCaption()
{
    fChart->BottomAxis()->setTitleText(fXCalcParameter ? LegendEntry(*fXCalcParameter) : QString());
    fChart->LeftAxis()->setTitleText(fYCalcParameter ? LegendEntry(*fYCalcParameter) : QString());
    if (fZCalcParameter) {
        QString legend = fZCalcParameter->GetHint(ahShort);
        if (auto* p = dynamic_cast<TCalcParameter*>(fZCalcParameter))
            legend += QStringLiteral("\n[") + p->GetUnitName() + u']';
        fChart->SetLegendCaptionText(legend);
    }
    const QString y = fYCalcParameter ? fYCalcParameter->GetHint(ahShort) : QString();
    QString caption;
    if (fXCalcParameter && fZCalcParameter && fUseZAxis)
        caption = MxFormat(QStringLiteral("%s = f(%s,%s)"),
                           {y, fXCalcParameter->GetHint(ahShort), fZCalcParameter->GetHint(ahShort)});
    else if (fXCalcParameter)
        caption = MxFormat(QStringLiteral("%s = f(%s)"), {y, fXCalcParameter->GetHint(ahShort)});
    else
        caption = MxFormat(QStringLiteral("%s = f()"), {y});
    setWindowTitle(ModifyCaption(caption));
    SetStatusInStatusBar();
    // Swapping exchanges bounds, so it needs a numeric range on both axes; with a switch on one of
    // them the command stays off. SwitchParameters tests the same conditions.
    fActionFlipParameters->setEnabled(fUseZAxis && fCalcModuleInputX && fCalcModuleInputZ);
    if (auto* calling = qobject_cast<TFormDevavuMainAbstract*>(parentWidget())) calling->AfterBuildCaption();
}

QString TFormShowGraphics::ModifyCaption(const QString& caption)
{
    // Before X is chosen there is no curve that could be out of date, so the caption stays as it
    // is.
    if (fXCalcParameter && fCalculationChanged)
        return Translate("Bitte aktualisieren") + QStringLiteral(" - ") + caption;
    return caption;
}

void TFormShowGraphics::SetCalculationChanged(bool value)
{
    if (value == fCalculationChanged) return;
    fCalculationChanged = value;
    BuildCaption();
}

// ---- running

bool TFormShowGraphics::Valid(const TCalcItem* item)
{
    // A missing item is not valid. Of the kinds of trouble an item can have, two rule out a sweep:
    // a calculation error and a value out of bounds.
    if (!item) return false;
    const tCalcMessageType t = item->GetTroubleType();
    return t != cmCalculationError && t != cmOutOfBounds;
}

// Starts a sweep, or gives a running worker the new bounds. The axis items have to be valid, Z
// only while it is in use, and the automatic mode has to be on. Otherwise the chart is cleared,
// and in manual mode a valid choice marks it as out of date.
void TFormShowGraphics::StartCalculation()
{
    // While the options dialog is open its changes start nothing; ActionOptionsExecute starts one
    // run at the end.
    if (fUpdatingOptions) return;
    const bool valid =
        (!fUseZAxis || Valid(fZCalcParameter)) && Valid(fXCalcParameter) && Valid(fYCalcParameter);
    if (!valid || !GetAutomatic()) {
        ResumeThread();
        StopThread();
        ClearGraph();
        // Not automatic: a choice only marks the chart out of date.
        if (valid) SetCalculationChanged(true);
        return;
    }
    // The sweep writes into the clone, which from now on is no untouched copy of the document.
    fCopyCurrent = false;
    // The texts of the swept items are kept here, and ThreadDone writes them back.
    fXValueStore = fXCalcParameter->GetText();
    if (fUseZAxis) fZValueStore = fZCalcParameter->GetText();
    // A switch has no range module, so the worker gets 0 for both of its bounds.
    const Extended lowerX = fCalcModuleInputX ? fCalcModuleInputX->LowerBound->GetValue() : 0;
    const Extended upperX = fCalcModuleInputX ? fCalcModuleInputX->UpperBound->GetValue() : 0;
    Extended lowerZ = 0, upperZ = 0;
    if (fUseZAxis && fCalcModuleInputZ) {
        lowerZ = fCalcModuleInputZ->LowerBound->GetValue();
        upperZ = fCalcModuleInputZ->UpperBound->GetValue();
    }
    if (fThreadFinished) {
        BeginCalculate();
        // From here until ThreadDone a worker counts as alive for StopThread, SuspendThread,
        // ResumeThread and the waiting loops.
        fThreadFinished = false;
        fThreadSuccessful = false;
        TStudyProgress progress;
        progress.SetMaximum = [this](int v) { fProgressBar->setMaximum(v); };
        // With no earlier time to compare with, ShowProgress paints the first position of the new
        // run whenever it comes.
        fProgressShown.invalidate();
        progress.SetPosition = [this](int v) { ShowProgress(v); };
        // A point calculates only what its Y is made of; the rest of the copy catches up when the study ends.
        fCalcModuleClone->SetNarrowProbe(fYCalcParameter);
        fThreadGraphics = new TThreadGraphics(
            fYCalcParameter, fXCalcParameter, lowerX, upperX, fMaxNoOfPoints,
            fUseZAxis ? fZCalcParameter : nullptr, lowerZ, upperZ, fMaxNoOfCurves, fPoints.get(), progress,
            fUseZAxis, fUseIsoLines, fIsoLines, this, [this](TThreadGraphics* t) { ThreadDone(t); });
    } else {
        // A worker is still alive: it takes the new limits and begins again, and no second one is
        // made.
        fThreadGraphics->SetBounds(fMaxNoOfPoints, fMaxNoOfCurves, lowerX, upperX, lowerZ, upperZ);
        fThreadGraphics->Reset();
        ResumeThread();
    }
    // During a run the one thing to do is to cancel; SetActionEnabled turns the three commands
    // back.
    fActionCalculate->setEnabled(false);
    fActionAutomatic->setEnabled(false);
    fActionCancel->setEnabled(true);
}

// A position that comes 15 ms after the last one painted is skipped, one after 45 ms is shown. The
// maximum passes in any case, so a full bar is not lost.
void TFormShowGraphics::ShowProgress(int position)
{
    // The bar paints itself at once on each visible step: at most a few times a second, and at the end.
    if (fProgressShown.isValid() && fProgressShown.elapsed() < 40 && position < fProgressBar->maximum()) return;
    fProgressShown.start();
    fProgressBar->setValue(position);
}

// Shows the empty progress bar in the place of the status bar and removes the old curves.
// EndCalculate hides the bar and brings the chart back.
void TFormShowGraphics::BeginCalculate()
{
    fProgressBar->setGeometry(fStatusBar->geometry());
    fProgressBar->setValue(0);
    fProgressBar->show();
    fProgressBar->raise();
    ClearGraph();
}

// Runs when the worker reports its end: restores the clone, draws the curves if the run was
// successful and frees the commands. A cancelled run leaves the chart empty, as BeginCalculate
// cleared it.
void TFormShowGraphics::ThreadDone(TThreadGraphics* sender)
{
    // A notice from any worker but the current one is ignored, so it cannot overwrite the state of
    // a newer run.
    if (sender != fThreadGraphics) return;
    // The copy takes back the values it held before the sweep.
    if (fXCalcParameter) fXCalcParameter->SetText(fXValueStore);
    if (fUseZAxis && fZCalcParameter) fZCalcParameter->SetText(fZValueStore);
    // Lifts the limit set in StartCalculation, under which a write calculated just what Y depends
    // on.
    if (fCalcModuleClone) fCalcModuleClone->SetNarrowProbe(nullptr);
    fThreadSuccessful = sender->GetSuccessful();
    if (fThreadSuccessful) {
        fNoOfCurves = sender->GetCount();
        DoAfterCalculation();
        fChart->SetActiveSeriesStyle(fNoOfCurves >= 2);
        FillGraphics();
    }
    EndCalculate();
    // The waiting loops watch this flag. It is set after the chart is filled, so that printing,
    // which waits for it, finds the finished curves.
    fThreadFinished = sender->GetFinished();
    fThreadGraphics = nullptr;
}

void TFormShowGraphics::DoAfterCalculation()
{
    // The extremes start the wrong way round, so that the first point in FillCurve replaces both
    // of them.
    fYMax = -1E200L;
    fYMin = 1E200L;
}

void TFormShowGraphics::EndCalculate()
{
    fProgressBar->hide();
    // After a run that failed or was cancelled the chart stays hidden and the mark for an outdated
    // chart stays as it is. StopThread enables the commands in that case.
    if (!fThreadSuccessful) return;
    bool any = false;
    // A run can succeed without giving a single point; the chart is then not shown and does not
    // count as up to date.
    for (int c = 0; c < fNoOfCurves; ++c) any = any || (*fPoints)[c].nop > 0;
    if (any) {
        SetCalculationChanged(false);
        fChart->show();
    }
    SetActionEnabled(true);
}

void TFormShowGraphics::SetActionEnabled(bool value)
{
    // With false nothing happens; StartCalculation disables the commands itself.
    if (value) {
        fActionCalculate->setEnabled(true);
        fActionAutomatic->setEnabled(true);
        fActionCancel->setEnabled(false);
    }
}

void TFormShowGraphics::SuspendThread()
{
    // Without a living worker this does nothing, so callers need not know whether a sweep is
    // running. The same holds for ResumeThread.
    if (!fThreadFinished && fThreadGraphics) fThreadGraphics->Suspend();
}

void TFormShowGraphics::ResumeThread()
{
    if (!fThreadFinished && fThreadGraphics) fThreadGraphics->Resume();
}

// Asks the worker to end and returns once ThreadDone has run. The window is disabled meanwhile,
// because the waiting loop handles events and a click could start something new. If the user gives
// up waiting, the worker is still alive on return and fThreadFinished is false.
void TFormShowGraphics::StopThread()
{
    if (!fThreadFinished && fThreadGraphics) {
        fThreadGraphics->Stop();
        setEnabled(false);
        WaitUntilFinished();
        setEnabled(true);
    }
    SetActionEnabled(true);
}

void TFormShowGraphics::WaitUntilFinished()
{
    // Never QThread::wait: the worker may wait in a hand-over that only this thread can run.
    TBusyCursorGuard busy;
    QElapsedTimer since;
    since.start();
    while (!fThreadFinished) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        // The events just handled may have included ThreadDone, and then the user must not be
        // asked any more.
        if (fThreadFinished) break;
        // Once the time is up the user decides: Abort leaves the loop with the worker still alive,
        // any other answer grants it the same time again.
        if (since.elapsed() > fStopTimeoutMs) {
            if (KelMessageDlg(Translate("Die Grafikberechnung reagiert nicht auf die Abbruchaufforderung."),
                              mtConfirmation, MsgButtons({mbAbort, mbRetry}), 0) == mrAbort)
                break;
            since.restart();
        }
    }
}

// Empties and hides the chart but leaves fPoints alone, so FillGraphics could draw the curves
// again. EndCalculate shows the chart after a successful run.
void TFormShowGraphics::ClearGraph()
{
    fChart->Chart()->removeAllSeries();
    fChart->hide();
}

// ---- filling the chart

void TFormShowGraphics::FillCurve(const tValueArrayItem& curve, const QString& title, int index)
{
    // Turns the basic values of the worker into display units and hands them to the chart as one
    // line. Points whose switch index has no text are left out, and a curve without any point left
    // adds no series.
    QList<QPointF> pts;
    QStringList labels;
    const bool switchX = IsSwitch(fXCalcParameter);
    for (int i = 0; i < curve.nop; ++i) {
        const tExtPoint& p = curve.vc[i];
        if (switchX && SwitchText(fXCalcParameter, p.x).isEmpty()) continue;
        const Extended y = fYCalcParameter->ConvertToUnit(p.y);
        pts.append(QPointF(double(ToDisplay(fXCalcParameter, p.x)), double(y)));
        // The extremes are collected over all curves of one filling and are in the display unit of
        // Y.
        fYMax = std::max(fYMax, y);
        fYMin = std::min(fYMin, y);
    }
    if (pts.isEmpty()) return;
    // The last step of a stair gets its width.
    if (fStairs) pts.append(QPointF(pts.last().x() + 1, pts.last().y()));
    // With steps at x = 0, 1 and 2 the stair runs on to 3, which makes the last step as wide as
    // the others.
    QLineSeries* s = fChart->AddLine(title, pts, fStairs);
    s->setObjectName(index == 0 ? QStringLiteral("SeriesActive") : QStringLiteral("Series%1").arg(index));
}

// Draws everything anew from fPoints without calculating, after a run and after freezing. The
// steps build on each other: linear axes, curves, labels and bounds, then the logarithmic scale,
// which needs the data in place, and at the end the highlighted curve.
void TFormShowGraphics::FillGraphics()
{
    SuspendThread();
    fFilling = true;
    DoAfterCalculation();
    fChart->Chart()->removeAllSeries();
    // The new curves are checked against the logarithmic axes once they are drawn.
    fChart->SetBottomLogarithmic(false);
    fChart->SetLeftLogarithmic(false);
    QCategoryAxis* bottom = fChart->BottomAxis();
    // Undoes the centred labels that an earlier drawing over a switch may have left.
    bottom->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    {
        // The curves set the axes once, after the last of them.
        struct TBatch
        {
            TKelChart& Chart;
            explicit TBatch(TKelChart& chart) : Chart(chart) { Chart.BeginSeriesBatch(); }
            ~TBatch() { Chart.EndSeriesBatch(); }
        } batch(*fChart);
        for (int c = 0; c < fNoOfCurves; ++c) {
            const tValueArrayItem& curve = (*fPoints)[c];
            // A curve of a single point is not drawn.
            if (curve.nop <= 1) continue;
            QString title = QStringLiteral("Active");
            if (fUseZAxis && fZCalcParameter) {
                if (IsSwitch(fZCalcParameter)) {
                    title = SwitchText(fZCalcParameter, curve.zValue);
                    if (title.isEmpty()) title = QStringLiteral("-");
                } else {
                    Extended z = ToDisplay(fZCalcParameter, curve.zValue);
                    // Dividing the Z range can leave a tiny remainder: a value of 1E-13 is taken
                    // as 0. Other values are rounded to four significant digits before they are
                    // formatted, 12.3456 to 12.35.
                    if (std::fabs(z) < 1E-12L) z = 0;
                    title = MxFormatFloat(4, false, 3, RoundSignificant(z, 4));
                }
            }
            FillCurve(curve, title, c);
        }
        // The frozen curve is the table's entry 1, which a run without Z leaves as it is.
        if (fMemoryFilled && !fUseZAxis && (*fPoints)[1].nop > 1)
            FillCurve((*fPoints)[1], QStringLiteral("Store"), 1);
    }
    fActionValueTable->setEnabled(fHaveAClone && !fChart->Chart()->series().isEmpty());
    if (IsSwitch(fXCalcParameter) && fNoOfCurves > 0) {
        // The switch's texts stand under their steps.
        // The switch's texts stand under their steps, each from its index to the next.
        auto* s = dynamic_cast<TCustomCalcMultiSwitch*>(fXCalcParameter);
        // Categories are given by their upper ends. Three positions end at 1, 2 and 3 on an axis
        // from 0 to 3, so the text of index 0 is centred between 0 and 1, under its step. The old
        // labels go first, as they belong to an earlier axis.
        for (const QString& label : bottom->categoriesLabels()) bottom->remove(label);
        bottom->setLabelsPosition(QCategoryAxis::AxisLabelsPositionCenter);
        bottom->setStartValue(0);
        for (int i = 0; i < s->GetValueCount(); ++i) bottom->append(SwitchText(s, i), i + 1);
        bottom->setRange(0, s->GetValueCount());
    }
    QCategoryAxis* left = fChart->LeftAxis();
    left->setProperty("Fixed", fUseYBounds && fCalcModuleInputY);
    // The bounds are kept in the basic unit while the curves are drawn in the display unit, so
    // they are converted like the points.
    if (fUseYBounds && fCalcModuleInputY) {
        left->setProperty("Minimum",
                          double(fYCalcParameter->ConvertToUnit(fCalcModuleInputY->LowerBound->GetValue())));
        left->setProperty("Maximum",
                          double(fYCalcParameter->ConvertToUnit(fCalcModuleInputY->UpperBound->GetValue())));
    }
    fChart->SetAxisValues(left, true);
    // The axis of a switch has its range and labels from the loop above and must not get numeric
    // ones.
    if (!IsSwitch(fXCalcParameter)) fChart->SetAxisValues(bottom, true);
    // Tries the logarithmic scales the user asked for on the new data. If the chart refuses one,
    // its flag is dropped and the drawing goes on with a linear axis; the check marks below show
    // the result.
    for (auto [flag, set] : {std::pair{&fXlog, &TKelChart::SetBottomLogarithmic},
                             std::pair{&fYlog, &TKelChart::SetLeftLogarithmic}}) {
        if (!*flag) continue;
        try {
            (fChart->*set)(true);
        } catch (const EMxException&) {
            *flag = false;
        }
    }
    Action(QStringLiteral("ActionXLog"))->setChecked(fXlog);
    Action(QStringLiteral("ActionYLog"))->setChecked(fYlog);
    PaintActiveCurve();
    DoAfterFillGraphics();
    fFilling = false;
    ResumeThread();
}

// ---- freezing and the value table

void TFormShowGraphics::SetMemoryFilled(bool value)
{
    // Sets the flag and what depends on it; the points themselves are not touched. The legend is
    // recalculated because a frozen curve makes it necessary even without Z.
    fMemoryFilled = value;
    SetShowLegend(fShowLegend);
    if (!value && fStatusBar->PanelCount() > 3) fStatusBar->Panel(3)->clear();
}

void TFormShowGraphics::ActionFreezeGraphicsExecute()
{
    // Freezing is possible without Z alone, since entry 1 is free only then. A curve of a single
    // point would not be drawn and is not kept.
    if (fUseZAxis || (*fPoints)[0].nop <= 1) return;
    // Entry 1 keeps a copy of the points, so that every later filling draws it again.
    const tValueArrayItem& active = (*fPoints)[0];
    tValueArrayItem& store = (*fPoints)[1];
    store.nop = active.nop;
    store.zValue = active.zValue;
    store.yMax = active.yMax;
    store.yMin = active.yMin;
    std::copy(active.vc, active.vc + active.nop, store.vc);
    SetMemoryFilled(true);
    // Draws the frozen curve beside the active one from the stored points, without a new sweep.
    FillGraphics();
}

QString TFormShowGraphics::ShortLegendEntry(const TCalcItem& item) const
{
    QString s = item.GetHint(ahShort);
    if (auto* p = dynamic_cast<const TCalcParameter*>(&item))
        s += QStringLiteral(" [") + p->GetUnitName() + u']';
    // The table's header and the files saved from it are plain text.
    return MarkupAsUnicode(s);
}

// Builds the value table from the curves as drawn, in the same units and with the same points left
// out. The first caption belongs to X, the following ones to the curves in their order.
void TFormShowGraphics::ActionValueTableExecute()
{
    if (!fHaveAClone || !fXCalcParameter || !fYCalcParameter) return;
    TFormValueTable form(this);
    // Paused until the next start or stop; the copy keeps the items the paused worker holds.
    SuspendThread();
    {
        TBusyCursorGuard busy;
        const bool switchX = IsSwitch(fXCalcParameter);
        std::vector<TStudyTableCurve> curves;
        QStringList captions{ShortLegendEntry(*fXCalcParameter)};
        // BuildCaption wrote the legend caption as two lines, name and unit. From "n" and
        // "[1/min]" a curve titled 500 gets the column caption "n: 500 [1/min]".
        const QStringList legend = fChart->LegendCaptionText().split(u'\n');
        // The curves as FillGraphics draws them, from the values the worker read.
        std::vector<std::pair<const tValueArrayItem*, QString>> drawn;
        for (int c = 0; c < fNoOfCurves; ++c)
            if ((*fPoints)[c].nop > 1) drawn.emplace_back(&(*fPoints)[c], QString());
        if (fMemoryFilled && !fUseZAxis && (*fPoints)[1].nop > 1)
            drawn.emplace_back(&(*fPoints)[1], QStringLiteral("Store"));
        const QList<QAbstractSeries*> series = fChart->Chart()->series();
        for (int i = 0; i < int(drawn.size()); ++i) {
            const tValueArrayItem& curve = *drawn[std::size_t(i)].first;
            TStudyTableCurve c;
            c.SeriesIndex = i;
            for (int k = 0; k < curve.nop; ++k) {
                const tExtPoint& p = curve.vc[k];
                if (switchX && SwitchText(fXCalcParameter, p.x).isEmpty()) continue;
                c.X.push_back(ToDisplay(fXCalcParameter, p.x));
                c.Y.push_back(fYCalcParameter->ConvertToUnit(p.y));
            }
            if (c.X.empty()) continue;
            // The stair's end, which gives no row, as the chart draws it.
            if (switchX) {
                c.X.push_back(c.X.back() + 1);
                c.Y.push_back(c.Y.back());
            }
            const QString title = i < series.size() ? series[i]->name() : drawn[std::size_t(i)].second;
            curves.push_back(std::move(c));
            if (!fUseZAxis)
                captions << (i == 0 ? ShortLegendEntry(*fYCalcParameter) : title);
            else if (IsSwitch(fZCalcParameter))
                captions << title;
            else
                captions << legend.value(0) + QStringLiteral(": ") + title + u' ' + legend.value(1);
        }
        // For a switch the table gets a function that turns the index into its text; for a numeric
        // X an empty function says that the numbers stand for themselves.
        FillStudyValueTable(form.ClientDataSet1(), curves,
                            switchX ? std::function<QString(Extended)>(
                                          [this](Extended x) { return SwitchText(fXCalcParameter, x); })
                                    : std::function<QString(Extended)>());
        QString band = fCalcModuleClone->GetIdentifier();
        if (fUseZAxis) band += QStringLiteral(" - ") + ShortLegendEntry(*fYCalcParameter);
        form.InitValueTable(fCalcModuleClone->GetIdentifier());
        form.SetBandCaption(band);
        for (int c = 0; c < captions.size(); ++c) form.SetColumnCaption(c, captions[c]);
    }
    // The dialog opens after the inner block, so the busy cursor is gone by then.
    form.exec();
}

// ---- swapping X and Z

void TFormShowGraphics::SwitchParameters()
{
    // Exchanges the two axes together with their bounds. It works between numeric ranges; with a
    // switch on either axis it does nothing.
    if (!fUseZAxis || !fCalcModuleInputX || !fCalcModuleInputZ) return;
    // The iso lines are values of the old Z and would be wrong for the new one.
    fUseIsoLines = false;
    const QString x = XParameterName(), z = ZParameterName();
    // Names and bounds are read before anything is cleared, because clearing and choosing items
    // replaces the ranges that hold them.
    const Extended x0 = Xmin(), x1 = Xmax(), z0 = Zmin(), z1 = Zmax();
    // Both axes are emptied first, so that neither item is still taken by the other axis when it
    // gets its new place.
    SetXCalcParameter(nullptr);
    SetZCalcParameter(nullptr);
    SetXParameterName(z);
    SetZParameterName(x);
    if (!fCalcModuleInputX || !fCalcModuleInputZ) return;
    // Choosing the items gave them proposed bounds, which are now replaced. With X from 0 to 10
    // and Z from 1 to 5 before, X now runs from 1 to 5 and Z from 0 to 10.
    SetXmin(z0);
    SetXmax(z1);
    SetZmin(x0);
    SetZmax(x1);
}

// ---- status bar

void TFormShowGraphics::WriteValues()
{
    // Shows the position of the ruler in panels 1 to 3. It runs on mouse moves over the chart, so
    // it leaves quietly while an axis, a curve or its points are missing.
    if (fStatusBar->PanelCount() < 5 || !fXCalcParameter || !fYCalcParameter) return;
    const QList<QAbstractSeries*> series = fChart->Chart()->series();
    const int active = fChart->ActiveCurveNo();
    auto* line = active >= 0 && active < series.size() ? qobject_cast<QXYSeries*>(series[active]) : nullptr;
    if (!line || line->count() == 0) return;
    SuspendThread();
    const Extended x = fChart->RulerXValue();
    const Extended y = fChart->RulerYValue();
    QString xText = fXCalcParameter->GetHint(ahShort);
    // Over a stair the ruler can stand between two indexes: 2.6 lies on the step of index 2, so
    // the text of entry 2 is shown. An x that is not available leaves the name alone.
    if (IsAvail(x))
        xText +=
            QStringLiteral(": ") + (IsSwitch(fXCalcParameter) ? SwitchText(fXCalcParameter, std::trunc(x))
                                                              : MxFormatFloat(5, false, 3, x));
    fStatusBar->Panel(1)->setText(xText);
    fStatusBar->Panel(2)->setText(fYCalcParameter->GetHint(ahShort) + QStringLiteral(": ") +
                                  (IsAvail(y) ? MxFormatFloat(5, false, 3, y) : QString()));
    QString zText;
    // With a frozen curve the panel names the curve being read, Active or Store, since there is no
    // Z value to show.
    if (fMemoryFilled)
        zText = line->name();
    else if (fUseZAxis && fZCalcParameter)
        zText = IsSwitch(fZCalcParameter)
                    ? line->name()
                    : fZCalcParameter->GetHint(ahShort) + QStringLiteral(": ") + line->name();
    fStatusBar->Panel(3)->setText(zText);
    ResumeThread();
}

void TFormShowGraphics::SetStatusInStatusBar()
{
    // One panel shows the mode, by rank: zoom before the request to update, and that before
    // automatic. If none applies the panel is empty.
    if (fStatusBar->PanelCount() < 5) return;
    QString mode;
    if (fZoomMode)
        mode = Translate("Zoom eingeschaltet");
    else if (fXCalcParameter && fCalculationChanged)
        mode = Translate("Bitte aktualisieren");
    else if (fAutomatic)
        mode = Translate("Automatik");
    // Each panel is fitted to all the texts it can show, not just to the present one, so it need
    // not change its width with the mode.
    fStatusBar->FitPanel(0, {Translate("Zoom eingeschaltet"), Translate("Bitte aktualisieren"), Translate("Automatik")});
    fStatusBar->Panel(0)->setText(mode);
    fStatusBar->FitPanel(4, {Translate("Lineal fixiert"), Translate("Lineal folgt Maus")});
    fStatusBar->Panel(4)->setText(Translate(fChart->RulerFixed() ? "Lineal fixiert" : "Lineal folgt Maus"));
}

// ---- writing back

void TFormShowGraphics::SetParameter(const QString& name, int unitNo, Extended value)
{
    // Writes into the user's document, not into the clone. The value of a numeric item is meant in
    // the unit given, that of a switch is its index, cut to a whole number. A missing document or
    // an unknown name has no effect.
    TCalcItem* item = FindItem(fCalcModuleOriginal, name);
    if (auto* p = dynamic_cast<TCalcParameter*>(item))
        p->SetValuesParallel(value, isUser, unitNo, false);
    else if (auto* s = dynamic_cast<TCustomCalcMultiSwitch*>(item))
        s->SetSwitchStatus(static_cast<int>(value));
}

// Carries the values at the ruler over to the user's document. It needs a valid ruler position and
// an x that is available.
void TFormShowGraphics::ActionApplyValuesExecute()
{
    if (!fCalcModuleOriginal || !fXCalcParameter || !fChart->ValidRulerPosition()) return;
    const Extended x = fChart->RulerXValue();
    if (!IsAvail(x)) return;
    // With the automatic mode off, the changes written below reach DataChange but merely mark the
    // chart as out of date and start no sweep.
    const bool automatic = fAutomatic;
    fAutomatic = false;
    {
        // The bracket spans the writing of X and Z, so that the document takes both as one change.
        TCalcUpdateGuard update(fCalcModuleOriginal);
        auto* px = dynamic_cast<TCalcParameter*>(fXCalcParameter);
        SetParameter(XParameterName(), px ? px->GetCalcUnitNo() : 0, x);
        if (fUseZAxis && fZCalcParameter && (*fPoints)[0].nop > 0) {
            const Extended z = (*fPoints)[0].zValue;
            TCalcItem* item = FindItem(fCalcModuleOriginal, ZParameterName());
            if (auto* p = dynamic_cast<TCalcParameter*>(item)) {
                // The curve's Z is a basic value; the user's item shows it in the study's unit.
                auto* pz = dynamic_cast<TCalcParameter*>(fZCalcParameter);
                if (pz) p->SetCalcUnitNo(pz->GetCalcUnitNo());
                p->SetValuesParallel(p->ConvertToUnit(z), isUser, p->GetCalcUnitNo(), false);
            } else if (auto* sw = dynamic_cast<TCustomCalcMultiSwitch*>(item)) {
                sw->SetSwitchStatus(static_cast<int>(z));
            }
        }
    }
    if (automatic) {
        // The mark left by the user's own transfer is removed first, as SetAutomatic would
        // otherwise take it as a pending change and calculate again.
        fCalculationChanged = false;
        SetAutomatic(true);
    }
}

// ---- the document's file

TStudySettings TFormShowGraphics::CurrentSettings() const
{
    // Starts from the settings last applied, so attributes that this window has no member for
    // survive until the next saving. Bounds of an axis without a numeric range are stored as NA.
    TStudySettings s = fKept;
    s.Automatic = fAutomatic;
    s.RulerFixed = fFixedRuler;
    s.ShowLegend = fShowLegend;
    s.ActiveCurveIndex = fActiveCurveIndex;
    s.ZoomMode = fZoomMode;
    s.ShiftZoom = fShiftZoom;
    s.XLog = fXlog;
    s.YLog = fYlog;
    s.Xinv = fXinv;
    s.Yinv = fYinv;
    s.XVisible = fXVisible;
    s.UseZAxis = fUseZAxis;
    s.MemoryFilled = fMemoryFilled;
    s.MaxNoOfPoints = fMaxNoOfPoints;
    s.MaxNoOfCurves = fMaxNoOfCurves;
    s.XMin = Xmin();
    s.Xmax = Xmax();
    s.UseYBounds = fUseYBounds;
    s.UseIsoLines = fUseIsoLines;
    s.XParameterName = XParameterName();
    s.ZMin = Zmin();
    s.Zmax = Zmax();
    s.ZVisible = fZVisible;
    s.ZParameterName = ZParameterName();
    return s;
}

// Puts stored settings into effect. The order counts: an item comes before its bounds, because
// choosing it builds a new range with proposed ones, and the Z axis has to be on before its item
// is set. Names that the clone does not know clear the axis.
void TFormShowGraphics::ApplySettings(const TStudySettings& s)
{
    fKept = s;
    SetXParameterName(s.XParameterName);
    if (IsAvail(s.XMin)) SetXmin(s.XMin);
    if (IsAvail(s.Xmax)) SetXmax(s.Xmax);
    SetUseZAxis(s.UseZAxis);
    if (fUseZAxis) {
        SetZParameterName(s.ZParameterName);
        if (IsAvail(s.ZMin)) SetZmin(s.ZMin);
        if (IsAvail(s.Zmax)) SetZmax(s.Zmax);
        fZVisible = s.ZVisible;
        fZBar->setVisible(fZVisible);
    }
    SetXVisible(s.XVisible);
    // A logarithmic axis the data do not allow stays linear; the reading goes on.
    const auto axis = [](const std::function<void()>& set) {
        try {
            set();
        } catch (const EMxException&) {
        }
    };
    axis([&] { SetXlog(s.XLog); });
    axis([&] { SetYlog(s.YLog); });
    SetXinv(s.Xinv);
    SetYinv(s.Yinv);
    SetUseYBounds(s.UseYBounds);
    SetAutomatic(s.Automatic);
    SetFixedRuler(s.RulerFixed);
    SetShowLegend(s.ShowLegend);
    // A frozen curve and Z exclude each other. The flag alone draws nothing: FillGraphics also
    // asks for at least two points in entry 1.
    SetMemoryFilled(s.MemoryFilled && !fUseZAxis);
    SetActiveCurveIndex(s.ActiveCurveIndex);
    // Taken as stored: the worker keeps them within its table.
    fMaxNoOfPoints = s.MaxNoOfPoints;
    fMaxNoOfCurves = s.MaxNoOfCurves;
    SetZoomMode(s.ZoomMode);
    fShiftZoom = s.ShiftZoom;
    fUseIsoLines = s.UseIsoLines;
}

void TFormShowGraphics::SaveToTag(TObject* /*sender*/)
{
    if (!fCalcModuleOriginal) return;
    TMxFile* file = MxFileList()->FileOfGUID(fCalcModuleOriginal->GUID(), true);
    if (!file) return;
    // The name of the tag is made from the names of X, Z and Y, so each combination of parameters
    // keeps settings of its own.
    TLumBinaryTag* tag =
        StudyTag(*file, StudyTagName(XParameterName(), ZParameterName(), YParameterName()), true);
    WriteStudyTag(*file, tag, CurrentSettings());
}

void TFormShowGraphics::LoadFromTag(TObject* /*sender*/)
{
    // The document reads into a file of a new GUID; the tag is read once the file is the document's.
    QPointer<TFormShowGraphics> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self) self->ApplyStoredSettings();
    });
}

void TFormShowGraphics::ApplyStoredSettings()
{
    if (!fCalcModuleOriginal) return;
    TMxFile* file = MxFileList()->FileOfGUID(fCalcModuleOriginal->GUID(), false);
    if (!file) return;
    TLumBinaryTag* tag =
        StudyTag(*file, StudyTagName(XParameterName(), ZParameterName(), YParameterName()), false);
    if (!tag) return;
    // The reading starts from the present settings, so an attribute that is not read keeps its
    // present value.
    TStudySettings s = CurrentSettings();
    // An attribute that does not read ends the reading; what was read before it is taken.
    ReadStudyTag(*file, tag, s);
    // If a setting is refused, the applying ends there; those set before it stay in effect.
    try {
        ApplySettings(s);
    } catch (const EMxException&) {
    }
}

// ---- changes of the document

void TFormShowGraphics::UpdateClone()
{
    // Copies the document into the existing clone. The names of the axes are taken first, because
    // the item pointers cannot be relied on afterwards; then X, Z and Y are looked up again, and
    // one that no longer exists becomes null. The worker must have ended, which RenewClone sees
    // to.
    if (!fCalcModuleOriginal || !fCalcModuleClone) return;
    const QString x = XParameterName();
    const QString z = ZParameterName();
    TAncestorCalcModule* destination = fCalcModuleClone.get();
    // The probe points to the old Y item and would narrow the calculation of the new state.
    fCalcModuleClone->SetNarrowProbe(nullptr);
    // The clone object itself stays the same, so fCalcSourceClone, which is linked to it, need not
    // be set again.
    fCalcModuleOriginal->Clone(nullptr, destination, nullptr);
    fCalcModuleClone->SetUseHistory(false);
    DoAfterHaveCloned();
    // The fresh copy carries the input states of the document, so both axis items have to be made
    // ready for a sweep once more.
    fXCalcParameter = SetInputStates(FindItem(fCalcModuleClone.get(), x));
    fZCalcParameter = SetInputStates(FindItem(fCalcModuleClone.get(), z));
    fYCalcParameter = dynamic_cast<TCalcParameter*>(FindItem(fCalcModuleClone.get(), fYName));
    fCopyCurrent = true;
}

void TFormShowGraphics::DataChange()
{
    // The copy's own update closes a bracket of the user's document, which tells this link again.
    if (!fHaveAClone || !fYCalcParameter || fUpdatingClone || InitializingPDF()) return;
    // In manual mode the clone is left as it is. fCopyCurrent stays false, so the clone is renewed
    // when the user asks for the calculation.
    if (!GetAutomatic()) {
        SetCalculationChanged(true);
        return;
    }
    // A copy made from the document as it stands need not be made again.
    if (!fCopyCurrent) RenewClone();
    StartCalculation();
}

void TFormShowGraphics::RenewClone()
{
    // A new state may bring new items: a worker holding the old ones ends first, and the next run starts a
    // new one on the items the copy has now.
    StopThread();
    {
        fUpdatingClone = true;
        struct TDone
        {
            bool& Flag;
            ~TDone() { Flag = false; }
        } done{fUpdatingClone};
        UpdateClone();
    }
    // The entries of both lists point to items of the clone, so they are made anew. An axis whose
    // item is no longer eligible loses its choice here.
    GetXParameters(fComboBoxX, cMaxXSwitchValues, false);
    GetXParameters(fComboBoxZ, cMaxZSwitchValues, true);
}

// Brings new or removed items into the lists. In manual mode the clone is renewed all the same,
// for the sake of the lists, while the curves are just marked as out of date.
void TFormShowGraphics::RefreshParameterList()
{
    fCopyCurrent = false;
    if (GetAutomatic()) {
        DataChange();
        return;
    }
    RenewClone();
    SetCalculationChanged(true);
}

// Switching on makes up for a change that came in meanwhile; switching off does not end a sweep
// that is under way.
void TFormShowGraphics::SetAutomatic(bool value)
{
    fAutomatic = value;
    fActionAutomatic->setChecked(value);
    BuildCaption();
    if (value && fCalculationChanged) DataChange();
}

// Forces one run by way of the automatic mode: with the mark set, switching it on calls
// DataChange. If the mode was off before, it is switched off again, and the run that was started
// goes on.
void TFormShowGraphics::DoCalculate()
{
    fComboBoxX->setFocus();
    const bool was = GetAutomatic();
    fCalculationChanged = true;
    SetAutomatic(false);
    SetAutomatic(true);
    if (!was) SetAutomatic(false);
}

void TFormShowGraphics::RangeChanged(bool z)
{
    // Bounds written by the program while a range is being built are not the user's and start
    // nothing.
    if (fFilling) return;
    // The iso lines were made for the old Z bounds, so from now on the worker goes by the bounds.
    if (z) fUseIsoLines = false;
    StopThread();
    StartCalculation();
}

// Spreads the curve values evenly over the Z range, both ends included: five curves from 0 to 10
// get 0, 2.5, 5, 7.5 and 10. A single curve takes the lower bound, which also avoids a division by
// zero. The unused entries stay +infinity.
void TFormShowGraphics::GenerateIsoLines()
{
    const int n = std::clamp(fMaxNoOfCurves, 1, TCurveTable::cMaxCurves);
    const Extended lo = Zmin(), hi = Zmax();
    fIsoLines.fill(std::numeric_limits<double>::infinity());
    for (int i = 0; i < n && i < TCurveTable::cMaxCurves; ++i)
        fIsoLines[std::size_t(i)] = n > 1 ? double((hi - lo) / (n - 1) * i + lo) : double(lo);
    fUseIsoLines = true;
}

void TFormShowGraphics::SetUseYBounds(bool value)
{
    // Changes just the flag; the left axis follows at the next FillGraphics.
    fUseYBounds = value;
}

void TFormShowGraphics::ActionOptionsExecute()
{
    if (!fYCalcParameter) return;
    StopThread();
    {
        // The flag makes StartCalculation return at once while the dialog is open. The inner block
        // ends before the call below, so the flag is cleared by then, even if the dialog fails
        // with an exception.
        fUpdatingOptions = true;
        struct TDone
        {
            bool& Flag;
            ~TDone() { Flag = false; }
        } done{fUpdatingOptions};
        ClearValues();
        DoBeforeAxisOptions();
        TFormAxisOptions dialog(this);
        dialog.Init(this, fCalcSourceClone.get(), fCalcSourceY.get());
        dialog.SetAutomatic(!fUseYBounds);
        // Automatic axis bounds in the dialog are the opposite of fUseYBounds here. Without OK the
        // choice stays as it was.
        if (dialog.exec() == QDialog::Accepted) SetUseYBounds(!dialog.GetAutomatic());
    }
    StartCalculation();
}

void TFormShowGraphics::closeEvent(QCloseEvent* event)
{
    StopThread();
    // The counts and the arrangement of the bars are stored when the window really closes, and the
    // object then deletes itself once control is back in the event loop.
    if (fThreadFinished) {
        StoreStudyCountsInRegistry(fMaxNoOfPoints, fMaxNoOfCurves);
        fBarManager->SaveToDEVAVURegistry();
        event->accept();
        deleteLater();
        return;
    }
    // The worker did not end: the window goes when it does.
    event->ignore();
}

// ---- axes, zoom and ruler

void TFormShowGraphics::SetAxisFlag(bool& field, bool value, const char* action,
                                    const std::function<void(bool)>& set, const std::function<bool()>& get)
{
    if (value == field) return;
    // The flag is read back from the chart when the method is left, also by an exception. If a
    // logarithmic axis is refused, the field and the check mark therefore show false, and the
    // caller still gets the exception.
    struct TFollow
    {
        bool& Field;
        QAction* Check;
        const std::function<bool()>& Get;
        ~TFollow()
        {
            Field = Get();
            Check->setChecked(Field);
        }
    } follow{field, Action(QLatin1String(action)), get};
    set(value);
}

void TFormShowGraphics::SetXlog(bool value)
{
    SetAxisFlag(fXlog, value, "ActionXLog", [this](bool v) { fChart->SetBottomLogarithmic(v); },
                [this] { return fChart->BottomLogarithmic(); });
}

void TFormShowGraphics::SetYlog(bool value)
{
    SetAxisFlag(fYlog, value, "ActionYLog", [this](bool v) { fChart->SetLeftLogarithmic(v); },
                [this] { return fChart->LeftLogarithmic(); });
}

void TFormShowGraphics::SetXinv(bool value)
{
    SetAxisFlag(fXinv, value, "ActionXInv", [this](bool v) { fChart->SetBottomInverted(v); },
                [this] { return fChart->BottomInverted(); });
}

void TFormShowGraphics::SetYinv(bool value)
{
    SetAxisFlag(fYinv, value, "ActionYInv", [this](bool v) { fChart->SetLeftInverted(v); },
                [this] { return fChart->LeftInverted(); });
}

// Used by the menu commands, where the user has to learn why the axis stays linear. ApplySettings
// catches the same exception without a message.
void TFormShowGraphics::RunAxisCommand(const std::function<void()>& command)
{
    try {
        command();
    } catch (const EMxException&) {
        KelMessageDlg(Translate("Eine logarithmische Achse ist nur fuer Werte groesser als 0 moeglich."), mtError,
                      MsgButtons({mbOK}), 0);
    }
}

// The zoom mode has precedence: its cross is shown even if the ruler is fixed as well.
Qt::CursorShape TFormShowGraphics::ChartCursor() const
{
    if (fZoomMode) return Qt::CrossCursor;
    if (fFixedRuler) return Qt::ArrowCursor;
    return Qt::SplitHCursor;
}

void TFormShowGraphics::SetChartCursor()
{
    fChart->SetOriginalCursor(ChartCursor());
}

void TFormShowGraphics::SetFixedRuler(bool value)
{
    fFixedRuler = value;
    Action(QStringLiteral("ActionFixedRuler"))->setChecked(value);
    // The zoom mode holds the ruler too, so it is released only when neither of the two wants it
    // fixed.
    fChart->SetRulerFixed(value || fZoomMode);
    SetChartCursor();
    SetStatusInStatusBar();
}

void TFormShowGraphics::SetLeftAxisValues()
{
    // A zoomed view keeps its ranges and labels.
    if (fChart->Zoomed() || fChart->SeriesCount() == 0) return;
    // A switch keeps the categories and the range that FillGraphics gave its axis.
    if (!IsSwitch(fXCalcParameter)) fChart->SetAxisValues(fChart->BottomAxis(), true);
    fChart->SetAxisValues(fChart->LeftAxis(), false);
}

void TFormShowGraphics::SetZoomMode(bool value)
{
    if (value != fZoomMode) {
        fZoomMode = value;
        fChart->setContextMenuPolicy(value ? Qt::NoContextMenu : Qt::CustomContextMenu);
        // Leaving the zoom mode must not release a ruler that the user has fixed.
        fChart->SetRulerFixed(value || fFixedRuler);
        Action(QStringLiteral("ActionZoomMode"))->setChecked(value);
        SetChartCursor();
        fChart->SetAllowZoom(value);
        SetStatusInStatusBar();
    }
    // Runs even if the mode stays the same, because OnZoom and OnUndoZoom come through here and
    // the axes then need new labels. A chart that is still zoomed is left alone.
    SetLeftAxisValues();
}

// Highlights the active curve among freshly drawn ones. It widens the pen by 1 at each call, so it
// must not run twice on the same series; FillGraphics calls it after drawing all of them anew.
void TFormShowGraphics::PaintActiveCurve()
{
    const QList<QAbstractSeries*> all = fChart->Chart()->series();
    if (all.isEmpty()) return;
    // The index may come from stored settings or from a chart with more curves; one that does not
    // fit falls back to curve 0.
    if (fActiveCurveIndex < 0 || fActiveCurveIndex >= all.size() || !qobject_cast<QLineSeries*>(all[fActiveCurveIndex]))
        fActiveCurveIndex = 0;
    // One curve alone keeps the chart's colour.
    if (all.size() > 1) {
        for (int i = 0; i < all.size(); ++i) {
            auto* line = qobject_cast<QLineSeries*>(all[i]);
            if (!line) continue;
            QPen pen = line->pen();
            pen.setColor(i == fActiveCurveIndex ? fChart->ClSelectedSeries : fChart->ClAnySeries);
            if (i == fActiveCurveIndex) pen.setWidthF(pen.widthF() + 1);
            line->setPen(pen);
        }
    }
    fChart->SetActiveCurveNo(fActiveCurveIndex);
}

// Moves the highlight from the old curve to a new one. An index that does not fit the curves
// drawn, or that is active already, changes nothing.
void TFormShowGraphics::SetActiveCurveIndex(int index)
{
    const QList<QAbstractSeries*> all = fChart->Chart()->series();
    if (all.isEmpty()) {
        // Taken once curves are drawn.
        if (index >= 0) fActiveCurveIndex = index;
        return;
    }
    if (index == fActiveCurveIndex || index < 0 || index >= all.size()) return;
    auto* next = qobject_cast<QLineSeries*>(all[index]);
    if (!next) return;
    if (fActiveCurveIndex >= 0 && fActiveCurveIndex < all.size())
        if (auto* old = qobject_cast<QLineSeries*>(all[fActiveCurveIndex])) {
            QPen pen = old->pen();
            pen.setColor(fChart->ClAnySeries);
            // Takes back the 1 that was added when the curve was highlighted, but goes no lower
            // than a width of 1.
            pen.setWidthF(std::max<qreal>(pen.widthF() - 1, 1));
            old->setPen(pen);
        }
    fActiveCurveIndex = index;
    QPen pen = next->pen();
    pen.setColor(fChart->ClSelectedSeries);
    pen.setWidthF(pen.widthF() + 1);
    next->setPen(pen);
    // The call may come from the chart itself, which then has the number already and must not be
    // told again.
    if (fChart->ActiveCurveNo() != index) fChart->SetActiveCurveNo(index);
}

void TFormShowGraphics::SetShowLegend(bool value)
{
    // The user's wish is kept even while no legend is shown. It appears when there are curves to
    // tell apart, with a frozen curve or with Z, and its caption, which names Z, with Z alone.
    // Changes of those flags call this method again.
    fShowLegend = value;
    if (QAction* a = Action(QStringLiteral("ActionLegend"))) a->setChecked(value);
    fChart->SetLegendVisible(fShowLegend && (fMemoryFilled || fUseZAxis));
    fChart->SetLegendCaptionVisible(fShowLegend && fUseZAxis);
}

void TFormShowGraphics::SetXVisible(bool value)
{
    fXVisible = value;
    fXBar->setVisible(value);
}

void TFormShowGraphics::ClearValues()
{
    // Removes the ruler and its readings in panels 1 to 3; panels 0 and 4 show modes and are not
    // cleared.
    fChart->HideRuler();
    SetFixedRuler(false);
    for (int i = 1; i <= 3 && i < fStatusBar->PanelCount(); ++i) fStatusBar->Panel(i)->clear();
}

// ---- printing and export

std::function<bool(QPrinter&, QWidget*)> TFormShowGraphics::PrintDialog = DefaultPrintDialog;

QPrinter& TFormShowGraphics::Printer()
{
    // One printer serves all windows of this class. It is made at the first use and keeps what was
    // set on it until the program ends.
    static QPrinter printer(QPrinter::HighResolution);
    return printer;
}

QString TFormShowGraphics::CaptionFormula() const
{
    // The same formula as in the window title but without the request to update; it is empty as
    // long as there is no Y.
    if (!fYCalcParameter) return QString();
    const QString y = fYCalcParameter->GetHint(ahShort);
    if (fXCalcParameter && fZCalcParameter && fUseZAxis)
        return MxFormat(QStringLiteral("%s = f(%s,%s)"),
                        {y, fXCalcParameter->GetHint(ahShort), fZCalcParameter->GetHint(ahShort)});
    if (fXCalcParameter) return MxFormat(QStringLiteral("%s = f(%s)"), {y, fXCalcParameter->GetHint(ahShort)});
    return MxFormat(QStringLiteral("%s = f()"), {y});
}

// Waits for the regular end of a sweep and does not cancel it. The events have to be handled
// meanwhile, since ThreadDone, which sets the flag, runs in this thread.
void TFormShowGraphics::WaitForWorker()
{
    while (!fThreadFinished) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// Draws the sheet into the given page: the program line, the caption line, and the chart in the
// space left. On a page 1000 wide the content runs from 70 to 930. The positions are relative to
// the page, so any painter will do, a printer's or that of the PDF target.
void TFormShowGraphics::PrintPage(QPainter& painter, const QRect& page, int pageWidth)
{
    const int w = page.width(), h = page.height();
    const int left = page.left() + int(std::lround(w * cMarginPercent / 100.0));
    const int right = page.left() + int(std::lround(w * (1 - cMarginPercent / 100.0)));
    const int top = page.top() + int(std::lround(h * cMarginPercent / 100.0));
    const int bottom = page.top() + int(std::lround(h * (1 - cMarginPercent / 100.0)));
    painter.save();
    // The program and its build above the caption, as on every chart printout.
    QFont small(QStringLiteral("Tahoma"), 8);
    painter.setFont(small);
    // Measured while the small font is set; the caption line below starts at this distance.
    const int versionHeight = painter.fontMetrics().height();
    painter.drawText(QPoint(left, top + painter.fontMetrics().ascent()),
                     Translate(cProgNameVersion) + QStringLiteral(" (") +
                         PrintAndExport().GetBuildNo() + u')');
    QFont font(QStringLiteral("Tahoma"), 10);
    font.setBold(true);
    painter.setFont(font);
    const QFontMetrics metrics = painter.fontMetrics();
    const int captionTop = top + versionHeight;
    // The sheet names the calculation it was drawn for and the date, as the characteristics' sheets do.
    QString title = QLocale().toString(QDateTime::currentDateTime(), QLocale::ShortFormat);
    if (const QString identifier = fCalcModuleClone ? fCalcModuleClone->GetIdentifier() : QString();
        !identifier.isEmpty())
        title += QStringLiteral(" - ") + identifier;
    painter.drawText(QPoint(left, captionTop + metrics.ascent()), title + QStringLiteral(" - ") + windowTitle());
    painter.restore();
    // Between the caption and the chart a gap of a fiftieth of the page height is left.
    const int chartTop = captionTop + metrics.height() + h / 50;
    fChart->PrintScaled(painter, QRect(QPoint(left, chartTop), QPoint(right, bottom)), pageWidth);
}

void TFormShowGraphics::PrintOn(QPrinter& printer, bool showDialog)
{
    WaitForWorker();
    // Without a successful run or without curves no print job is begun, and no dialog appears.
    if (!fThreadSuccessful || fChart->SeriesCount() == 0) return;
    TOrientationGuard orientation(printer);
    // Set before the dialog, so the user sees landscape there and can still change it.
    printer.setPageOrientation(QPageLayout::Landscape);
    if (showDialog && !PrintDialog(printer, this)) return;
    printer.setDocName(windowTitle());
    QPainter painter;
    if (!painter.begin(&printer)) return;
    try {
        const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
        // The painter's origin is the corner of the printable area, so the page is moved to (0, 0)
        // and just its size is used.
        PrintPage(painter, QRect(QPoint(0, 0), page.size()), page.width());
    } catch (...) {
        // A job that fails halfway is dropped, so that no incomplete sheet is printed, and the
        // caller gets the exception.
        printer.abort();
        throw;
    }
    painter.end();
}

void TFormShowGraphics::ActionPrintExecute(QObject* sender)
{
    // The sender decides about the dialog: a command of the window passes itself and shows it, a
    // call with null prints at once.
    PrintOn(Printer(), sender != nullptr);
}

QPageLayout TFormShowGraphics::PDFPageLayout(const QPageLayout& standard)
{
    // Works on a copy; the caller's layout keeps its orientation.
    QPageLayout landscape = standard;
    landscape.setOrientation(QPageLayout::Landscape);
    return landscape;
}

// Draws the sheet on the current page of the PDF target. Without an active target, or without
// curves once the worker is done, nothing is drawn.
void TFormShowGraphics::PrintAsPDF()
{
    TPdfPrintTarget* target = PrintTarget();
    if (!target || !target->Active()) return;
    WaitForWorker();
    if (!fThreadSuccessful || fChart->SeriesCount() == 0) return;
    const QRect page = target->PageRect();
    PrintPage(target->Painter(), QRect(QPoint(0, 0), page.size()), page.width());
}

void TFormShowGraphics::PrintRect(QPainter& painter, const QRect& rect)
{
    WaitForWorker();
    if (!fThreadSuccessful || fChart->SeriesCount() == 0) return;
    // Printed at a size of its own, then back in its place.
    struct TBack
    {
        TKelChart* Chart;
        QSize Size;
        ~TBack()
        {
            Chart->resize(Size);
            // The layout gives the chart its place in the window back at once, without waiting for
            // the next event.
            if (QWidget* p = Chart->parentWidget(); p && p->layout()) p->layout()->activate();
        }
    } back{fChart, fChart->size()};
    // The fixed size makes the drawing independent of how large the window happens to be. The
    // guard above restores the old size, also after an exception.
    fChart->resize(cPrintWidth, cPrintHeight);
    fChart->PrintScaled(painter, rect, painter.device() ? painter.device()->width() : rect.width());
}
