/*
 * Provides the common frame of the chart windows: actions, menus, tool bars, status bar, the list
 * of characteristics and printing. The list holds bare pointers to characteristics owned by the
 * calculation window, and a change of selection runs through ComboBoxCharsChange to
 * SetCharacteristic and the ruler values. Commands on a calculation first call
 * SynchronizeEditForm, so that the calculation window turns to the selected characteristic. Modes
 * and side windows are flags whose setters keep the check marks, cursor and status text in step. A
 * single-shot timer delays the ruler values while the ruler is moving.
 */
#include "charts/characteristics/ui/fCustomChart.h"

#include "app/calcwindow/ui/FMxModule.h"
#include "app/help/ProgramHelp.h"
#include "calc/document/SuperCalcModule.h"
#include "charts/characteristics/Characteristics.h"
#include "controls/ui/DataModuleImages.h"
#include "controls/ui/KelBars.h"
#include "controls/ui/KelChart.h"
#include "controls/ui/KelChartForms.h"
#include "foundation/gui/WindowProcs.h"
#include "foundation/settings/UMainOptions.h"
#include "foundation/ui/KelDictionary.h"

#include <QAction>
#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

constexpr int cMarginPercent = 7;
constexpr int cStatusPanelWidth = 160;
// The mode panel's texts: zoom mode, fixed ruler, ruler following the mouse.
constexpr const char* cModeTexts[] = {"Zoom eingeschaltet", "Lineal fixiert", "Lineal folgt Maus"};

} // namespace

TFormCustomCurves::TFormCustomCurves(TFormDevavuMain* owner) : TFormDevavu(owner), FCalcForm(owner)
{
    setObjectName(QStringLiteral("FormCustomCurves"));
    setWindowFlags(Qt::Window);
    SetRegKey(rkClassName);
    setWindowTitle(Translate(GetTitle()));
    resize(804, 597);
    setMinimumSize(400, 300);
    setEnabled(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The actions must exist before the menus and tool bars, which take over their pointers.
    CreateActions();
    CreateMenus();
    layout->setMenuBar(FMainMenu);
    CreateToolBars();
    // The bars docked at the top in one row: their buttons show glyphs, so the row fits the default width.
    auto* dock = new QGridLayout;
    dock->setContentsMargins(0, 0, 0, 0);
    dock->setSpacing(0);
    for (int i = 0; i < FToolBars.size(); ++i) dock->addWidget(FToolBars[i], 0, i);
    // The empty column behind the last bar takes the spare width, so the bars stay together on the
    // left.
    dock->setColumnStretch(int(FToolBars.size()), 1);
    layout->addLayout(dock);
    FPanelMain = new QWidget(this);
    FPanelMain->setObjectName(QStringLiteral("PanelMain"));
    layout->addWidget(FPanelMain, 1);
    // Parking place for the status bar while it is switched off; as this panel stays hidden, so
    // does the bar in it.
    FPanelHide = new QWidget(this);
    FPanelHide->setObjectName(QStringLiteral("PanelHide"));
    FPanelHide->hide();
    FStatusBar = new TKeldxStatusBar(this);
    FStatusBar->setObjectName(QStringLiteral("StatusBar1"));
    // The first panel is the one SetStatusInStatusBar writes the mode text to, so it has to stay
    // at index 0.
    FStatusBar->AddPanel(cStatusPanelWidth, Translate(cModeTexts[0]));
    FStatusBar->AddPanel(cStatusPanelWidth);
    FStatusBar->AddPanel(cStatusPanelWidth);
    FitStatusPanel();
    layout->addWidget(FStatusBar);

    FTimer = new QTimer(this);
    FTimer->setObjectName(QStringLiteral("Timer1"));
    // Each start begins the waiting time anew, so the values are brought up to date once after the
    // ruler has come to rest, not at each movement.
    FTimer->setSingleShot(true);
    FTimer->setInterval(500);
    connect(FTimer, &QTimer::timeout, this, [this] { ActualizeRulerValues(); });

    // The initial state: each setter applies its cursor, check mark and text.
    FRefreshTime = 100;
    // The setters return at once when the value does not change. The fields therefore get the
    // opposite value first: with FFixedRuler true, SetFixedRuler(false) runs through and sets
    // cursor, check mark and status text.
    FFixedRuler = true;
    SetFixedRuler(false);
    FZoomMode = true;
    SetZoomMode(false);
    // Set directly and not through the setter, which would show the calculation window here.
    FShowCalcForm = true;
    FShowRuler = FShowTable = FShowNoise = true;
    SetShowRuler(false);
    SetShowTable(false);
    SetShowNoise(false);
    FShowRulerOnTop = FShowTableOnTop = FShowNoiseOnTop = false;
    SetShowRulerOnTop(true);
    SetShowTableOnTop(true);
    SetShowNoiseOnTop(true);
    ActionShowLegend->setChecked(true);
    // This sends toggled, so the handler from CreateActions runs right here and already needs the
    // form's layout and the status bar.
    ActionShowStatusBar->setChecked(true);
    FBarManager = new TKeldxBarManager(this);
    FBarManager->Categories = {QStringLiteral("Grafik"), QStringLiteral("Berechnung"), QStringLiteral("Ansicht"),
                               QStringLiteral("Tools"), QStringLiteral("?"), QStringLiteral("Menus")};
    // The original captions are taken before the stored bar settings are loaded.
    FBarManager->StoreOriginalCaptions();
    FBarManager->LoadFromDEVAVURegistry(RegKeyName(), MainOptions().MenuStyle());
    SetHelpFile(QStringLiteral("DEVAVU.CHM"));
    UpdateCaption();
}

void TFormCustomCurves::changeEvent(QEvent* event)
{
    TFormDevavu::changeEvent(event);
    // Until the bar manager exists there is nothing to translate anew, as the constructor
    // translates while building.
    if (event->type() != QEvent::LanguageChange || !FBarManager) return;
    TranslateBarActions(Actions());
    FBarManager->TranslateCaptions();
    UpdateCaption();
    // The mode texts have other lengths in another language, so the panel is fitted again before
    // the text is set.
    FitStatusPanel();
    SetStatusInStatusBar();
    ActualizeRulerValues();
}

TFormCustomCurves::~TFormCustomCurves()
{
    // The characteristics belong to the calculation window.
    FComboBoxChars->clear();
}

void TFormCustomCurves::CreateActions()
{
    struct TDef
    {
        // Points at the member that receives the action, so one table row both describes the
        // action and says where it goes.
        QAction** Target;
        const char *Caption, *Hint, *Category;
        QKeySequence Key;
        bool Checkable;
    };
    const QKeySequence none;
    const TDef defs[] = {
        {&ActionActualize, "Aktualisieren", "Grafik aktualisieren", "Grafik", QKeySequence(Qt::Key_F5), false},
        {&ActionPrintGraphics, "Grafik drucken...", "Grafik drucken", "Grafik", QKeySequence(Qt::CTRL | Qt::Key_D), false},
        {&ActionPreviewGraphics, "Druckansicht", "Druckansicht der Grafik", "Grafik", QKeySequence(Qt::CTRL | Qt::Key_P), false},
        {&ActionClose, "Beenden", "Beenden", "Grafik", none, false},
        {&ActionOpen, "Berechnung oeffnen...", "Berechnung oeffnen", "Berechnung", QKeySequence(Qt::CTRL | Qt::Key_F), false},
        {&ActionCloseCalc, "Berechnung schliessen", "Berechnung schliessen", "Berechnung", none, false},
        {&ActionSave, "Berechnung speichern", "Berechnung speichern", "Berechnung", QKeySequence(Qt::CTRL | Qt::Key_S), false},
        {&ActionSaveAs, "Berechnung speichern unter...", "Berechnung speichern unter", "Berechnung",
         QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_S), false},
        {&ActionPrint, "Berechnung drucken...", "Berechnung drucken", "Berechnung", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_D), false},
        {&ActionPreview, "Berechnung Druckansicht", "Druckansicht der Berechnung", "Berechnung", none, false},
        {&ActionShowLegend, "Legende", "Legende anzeigen", "Ansicht", none, true},
        {&ActionShowStatusBar, "Statusleiste", "Statusleiste anzeigen/ausblenden", "Ansicht", none, true},
        {&ActionSelectCurves, "Kurven...", "Kurven anzeigen/ausblenden", "Ansicht", none, false},
        {&ActionShowCalcForm, "Berechnungsformular", "Berechnungsformular anzeigen", "Ansicht", QKeySequence(Qt::Key_F11), false},
        {&ActionFullScreenView, "Vollbildansicht", "Vollbildansicht", "Ansicht", QKeySequence(Qt::Key_F12), false},
        {&ActionZoomMode, "Zoom-Modus", "Zoom-Modus ein-/ausschalten", "Ansicht", QKeySequence(Qt::Key_F8), true},
        {&ActionNoZoom, "Zooms rueckgaengig", "Alle Zooms rueckgaengig machen", "Ansicht", QKeySequence(Qt::Key_F9), false},
        {&ActionShowRulerValues, "Linealwerte", "Linealwerte anzeigen/ausblenden", "Tools", QKeySequence(Qt::CTRL | Qt::Key_R), true},
        {&ActionRulerValuesOnTop, "Linealwerte im Vordergrund", "Linealwerte im Vordergrund", "Tools", none, true},
        {&ActionFixedRuler, "Lineal fixiert", "Lineal fixiert", "Tools", QKeySequence(Qt::Key_F7), true},
        {&ActionShowTable, "Wertetabelle", "Wertetabelle anzeigen/ausblenden", "Tools", QKeySequence(Qt::CTRL | Qt::Key_T), true},
        {&ActionTableOnTop, "Wertetabelle im Vordergrund", "Wertetabelle im Vordergrund", "Tools", none, true},
        {&ActionShowNoise, "Schalldiagramm", "Schalldiagramm anzeigen/ausblenden", "Tools", none, true},
        {&ActionNoiseOnTop, "Schalldiagramm im Vordergrund", "Schalldiagramm im Vordergrund", "Tools", none, true},
        {&ActionHelp, "Hilfe", "Hilfe", "Hilfe", none, false},
    };
    for (const TDef& d : defs)
        *d.Target = NewBarAction(this, QStringLiteral("Action") + QString::fromLatin1(d.Caption), d.Caption, d.Hint,
                                 d.Category, d.Key, d.Checkable);
    // A hidden action also hides its entries in menus and tool bars, so these four can be placed
    // there below and still stay out of sight.
    for (QAction* hidden : {ActionShowTable, ActionTableOnTop, ActionShowNoise, ActionNoiseOnTop})
        hidden->setVisible(false);
    // Every tool button's command has its glyph from the shared pictures.
    if (const TDataModuleImages* images = DataModuleImages()) {
        const std::pair<QAction*, int> glyphs[] = {
            {ActionOpen, 7},           {ActionSave, 8},          {ActionSaveAs, 8},       {ActionPrintGraphics, 14},
            {ActionPrint, 14},         {ActionActualize, 50},    {ActionShowTable, 53},   {ActionFullScreenView, 72},
            {ActionHelp, 83},          {ActionClose, 132},       {ActionShowCalcForm, 140}, {ActionZoomMode, 141},
            {ActionNoZoom, 142},       {ActionShowRulerValues, 143}, {ActionFixedRuler, 144}, {ActionShowNoise, 145}};
        for (const auto& [action, index] : glyphs) action->setIcon(QIcon(images->ImageListMain.Image(index)));
    }

    connect(ActionActualize, &QAction::triggered, this, [this] {
        // Turns the calculation window to the selected characteristic first; otherwise the command
        // would act on whatever calculation is current there. The handlers below begin the same
        // way for this reason.
        SynchronizeEditForm(true);
        if (FCalcForm && FCalcForm->GetQueryPrintGraphics()) FCalcForm->ShowGraphics();
    });
    connect(ActionPrintGraphics, &QAction::triggered, this, [this] {
        // A new printer for each call, so choices made in the print dialog do not carry over to
        // the next print.
        QPrinter printer;
        PrintGraphics(printer);
    });
    connect(ActionPreviewGraphics, &QAction::triggered, this, [this] { ShowPreview(true, QString()); });
    connect(ActionClose, &QAction::triggered, this, &QWidget::close);
    connect(ActionOpen, &QAction::triggered, this, [this] {
        SynchronizeEditForm(true);
        // The conditions run from left to right: only after a file was opened is the question
        // about the graphics put, and only a yes to it shows them.
        if (FCalcForm && FCalcForm->OpenFile(2, true, false, QString(), true) && FCalcForm->GetQueryPrintGraphics())
            FCalcForm->ShowGraphics();
    });
    connect(ActionCloseCalc, &QAction::triggered, this, [this] {
        SynchronizeEditForm(true);
        // The last calculation cannot be closed from here, because an empty list closes this
        // window, see CheckCharCount.
        if (CharacteristicCount() > 1 && FCalcForm && FCalcForm->ActionClose) FCalcForm->ActionClose->trigger();
        SelectLastCharacteristic();
    });
    connect(ActionSave, &QAction::triggered, this, [this] {
        SynchronizeEditForm(true);
        if (FCalcForm && FCalcForm->ActionSave) FCalcForm->ActionSave->trigger();
    });
    connect(ActionSaveAs, &QAction::triggered, this, [this] {
        SynchronizeEditForm(true);
        if (FCalcForm && FCalcForm->ActionSaveAs) FCalcForm->ActionSaveAs->trigger();
    });
    connect(ActionPrint, &QAction::triggered, this, [this] {
        // Printing and preview go through RunOnCalcForm because they need the calculation window
        // shown, even if the user has it hidden.
        if (FCalcForm) RunOnCalcForm(FCalcForm->ActionPrintDlg);
    });
    connect(ActionPreview, &QAction::triggered, this, [this] {
        if (FCalcForm) RunOnCalcForm(FCalcForm->ActionPreview);
    });
    connect(ActionShowStatusBar, &QAction::toggled, this, [this](bool on) {
        // The cast relies on the constructor having given the form a QVBoxLayout. A layout of
        // another type there would need a change here.
        auto* layout = static_cast<QVBoxLayout*>(this->layout());
        if (on) {
            FStatusBar->setParent(this);
            layout->addWidget(FStatusBar);
            // Qt hides a widget when its parent changes, so the bar returning from the hidden
            // panel has to be shown explicitly.
            FStatusBar->show();
        } else {
            layout->removeWidget(FStatusBar);
            // The bar is parked and not deleted, so mode texts can still be written to it and are
            // right when it comes back.
            FStatusBar->setParent(FPanelHide);
        }
    });
    connect(ActionSelectCurves, &QAction::triggered, this, [this] { SelectCurves(); });
    connect(ActionShowCalcForm, &QAction::triggered, this, [this] {
        SynchronizeEditForm(true);
        if (FCalcForm) FCalcForm->show();
    });
    connect(ActionFullScreenView, &QAction::triggered, this, [this] { FullScreenView(); });
    // Qt has already flipped the check mark when triggered arrives. The field decides the new
    // state, and the setter then brings the mark in line with it.
    connect(ActionZoomMode, &QAction::triggered, this, [this] { SetZoomMode(!FZoomMode); });
    connect(ActionNoZoom, &QAction::triggered, this, [this] { UndoAllZooms(); });
    connect(ActionShowRulerValues, &QAction::triggered, this, [this] { SetShowRuler(!FShowRuler); });
    connect(ActionRulerValuesOnTop, &QAction::triggered, this, [this] { SetShowRulerOnTop(!FShowRulerOnTop); });
    connect(ActionFixedRuler, &QAction::triggered, this, [this] { SetFixedRuler(!FFixedRuler); });
    connect(ActionShowTable, &QAction::triggered, this, [this] { SetShowTable(!FShowTable); });
    connect(ActionTableOnTop, &QAction::triggered, this, [this] { SetShowTableOnTop(!FShowTableOnTop); });
    connect(ActionNoiseOnTop, &QAction::triggered, this, [this] { SetShowNoiseOnTop(!FShowNoiseOnTop); });
    connect(ActionHelp, &QAction::triggered, this, [] { ProgramHelp().HelpContext(0); });
}

void TFormCustomCurves::CreateMenus()
{
    FMainMenu = new QMenuBar(this);
    FMainMenu->setObjectName(QStringLiteral("Menue"));
    // A null pointer in the list stands for a separator.
    const auto fill = [&](QMenu* menu, std::initializer_list<QAction*> actions) {
        for (QAction* a : actions)
            if (a)
                menu->addAction(a);
            else
                menu->addSeparator();
    };
    fill(FMainMenu->addMenu(Translate("Grafik")),
         {ActionActualize, nullptr, ActionPrintGraphics, ActionPreviewGraphics, nullptr, ActionClose});
    fill(FMainMenu->addMenu(Translate("Berechnung")), {ActionOpen, ActionCloseCalc, nullptr, ActionSave, ActionSaveAs,
                                                       nullptr, ActionPrint, ActionPreview});
    fill(FMainMenu->addMenu(Translate("Ansicht")),
         {ActionFullScreenView, ActionShowCalcForm, nullptr, ActionShowStatusBar, ActionShowLegend,
          ActionSelectCurves, nullptr, ActionZoomMode, ActionNoZoom});
    FWindowsMenu = FMainMenu->addMenu(Translate("Fenster"));
    FWindowsMenu->addAction(Translate("Hauptfenster"));
    // The window list is built at each opening of the menu, because windows come and go in
    // between.
    connect(FWindowsMenu, &QMenu::aboutToShow, this, [this] {
        dxBuildWindowList(FWindowsMenu, [this](QWidget* target) { JumpToForm(target, this); });
    });
    fill(FMainMenu->addMenu(Translate("Tools")),
         {ActionShowRulerValues, ActionRulerValuesOnTop, ActionFixedRuler, nullptr, ActionShowNoise,
          ActionNoiseOnTop, nullptr, ActionShowTable, ActionTableOnTop});
    fill(FMainMenu->addMenu(QStringLiteral("?")), {ActionHelp});

    FPopupMenu = new QMenu(this);
    FPopupMenu->setObjectName(QStringLiteral("PopupMenu1"));
    // The popup shares its actions with the main menu, so check marks, enabling and visibility
    // agree in both without further work.
    fill(FPopupMenu, {ActionShowRulerValues, ActionFixedRuler, ActionRulerValuesOnTop, nullptr, ActionShowTable,
                      ActionTableOnTop, nullptr, ActionShowNoise, ActionNoiseOnTop, nullptr, ActionSelectCurves,
                      nullptr, ActionZoomMode, ActionNoZoom, nullptr, ActionFullScreenView});
}

void TFormCustomCurves::CreateToolBars()
{
    const auto bar = [&](const char* caption, std::initializer_list<QAction*> actions) {
        auto* b = new QToolBar(Translate(QLatin1String(caption)), this);
        b->setObjectName(QStringLiteral("ToolBar") + QString::fromLatin1(caption));
        for (QAction* a : actions)
            if (a)
                b->addAction(a);
            else
                b->addSeparator();
        // The order in this list is the order of the bars in the window, as the constructor uses
        // the index as the column.
        FToolBars << b;
        return b;
    };
    QToolBar* graphics = bar("Grafik", {});
    FComboBoxChars = new QComboBox(graphics);
    FComboBoxChars->setObjectName(QStringLiteral("ComboBoxChars"));
    FComboBoxChars->setToolTip(Translate("Liste der berechneten Kennlinien"));
    FComboBoxChars->setEditable(false);
    FComboBoxChars->setMaxVisibleItems(12);
    FComboBoxChars->setMinimumWidth(310);
    graphics->addWidget(FComboBoxChars);
    graphics->addAction(ActionShowCalcForm);
    graphics->addAction(ActionActualize);
    // The one button that names its command beside the glyph.
    if (auto* button = qobject_cast<QToolButton*>(graphics->widgetForAction(ActionActualize)))
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // activated comes only when the user picks an entry. Methods that set the index in code
    // therefore have to call ComboBoxCharsChange themselves.
    connect(FComboBoxChars, &QComboBox::activated, this, [this] { ComboBoxCharsChange(); });
    bar("Ansicht", {ActionFullScreenView, nullptr, ActionZoomMode, ActionNoZoom});
    bar("Tools", {ActionShowRulerValues, ActionFixedRuler, ActionShowNoise, ActionShowTable});
    bar("Berechnung", {ActionSave, ActionOpen});
}

QList<QAction*> TFormCustomCurves::Actions() const
{
    // A language change translates the actions of this list, so a new action must be entered here
    // as well as in the table of CreateActions.
    return {ActionActualize,       ActionPrintGraphics, ActionPreviewGraphics, ActionClose,
            ActionOpen,            ActionCloseCalc,     ActionSave,            ActionSaveAs,
            ActionPrint,           ActionPreview,       ActionShowLegend,      ActionShowStatusBar,
            ActionSelectCurves,    ActionShowCalcForm,  ActionFullScreenView,  ActionZoomMode,
            ActionNoZoom,          ActionShowRulerValues, ActionRulerValuesOnTop, ActionFixedRuler,
            ActionShowTable,       ActionTableOnTop,    ActionShowNoise,       ActionNoiseOnTop,
            ActionHelp};
}

QString TFormCustomCurves::GetTitle() const { return QStringLiteral("Kennlinien"); }

// ---- the list

int TFormCustomCurves::CharacteristicCount() const { return FComboBoxChars->count(); }

Charts::tCharacteristics* TFormCustomCurves::SelectedCharacteristic() const
{
    // The index is -1 while the list is empty, and callers then have to cope with null.
    const int i = FComboBoxChars->currentIndex();
    if (i < 0) return nullptr;
    return static_cast<Charts::tCharacteristics*>(FComboBoxChars->itemData(i).value<void*>());
}

void TFormCustomCurves::AddCharacteristic(Charts::tCharacteristics* characteristic)
{
    // Characteristics without valid curves do not enter the list at all.
    if (!characteristic || !characteristic->GetValid()) return;
    // The pointer is stored as void* made from the base type. Reading it back and searching with
    // findData must go through the same type, or the addresses may not match. The list does not
    // own the object.
    FComboBoxChars->addItem(characteristic->GetTitle(), QVariant::fromValue(static_cast<void*>(characteristic)));
    SelectLastCharacteristic();
    UndoAllZooms();
    CheckCharCount();
}

void TFormCustomCurves::SelectCharacteristic(Charts::tCharacteristics* characteristic, bool force)
{
    const int i = FComboBoxChars->findData(QVariant::fromValue(static_cast<void*>(characteristic)));
    if (!characteristic || i < 0) {
        // A null or unlisted characteristic disables the commands that need one and clears the
        // chart; the list itself keeps its entries.
        SetCharacteristic(nullptr);
        return;
    }
    // Without force an entry that is already current is not loaded again. A caller that has
    // changed the curves must pass true, or the old drawing and title stay.
    if (i == FComboBoxChars->currentIndex() && !force) return;
    FComboBoxChars->setItemText(i, characteristic->GetTitle());
    FComboBoxChars->setCurrentIndex(i);
    ComboBoxCharsChange();
}

void TFormCustomCurves::SelectLastCharacteristic()
{
    if (FComboBoxChars->count() == 0) return;
    FComboBoxChars->setCurrentIndex(FComboBoxChars->count() - 1);
    ComboBoxCharsChange();
}

void TFormCustomCurves::DeleteCharacteristic(Charts::tCharacteristics* characteristic)
{
    // The entry has to go before the characteristic is destroyed, since the list keeps just its
    // address and SelectedCharacteristic would hand out a dead pointer.
    const int i = FComboBoxChars->findData(QVariant::fromValue(static_cast<void*>(characteristic)));
    if (!characteristic || i < 0) return;
    FComboBoxChars->removeItem(i);
    CheckCharCount();
}

void TFormCustomCurves::RenameCharacteristic(const QString& title, const QString&)
{
    Charts::tCharacteristics* selected = SelectedCharacteristic();
    if (!selected || FComboBoxChars->currentText() == title) return;
    // The title is changed in the characteristic as well as in the list, so the printed heading,
    // which reads it from there, agrees with the box.
    selected->SetTitle(title);
    FComboBoxChars->setItemText(FComboBoxChars->currentIndex(), title);
    FComboBoxChars->setCurrentIndex(FComboBoxChars->findText(title));
}

void TFormCustomCurves::CheckCharCount()
{
    // A chart window without characteristics has nothing to show and closes itself; closeEvent
    // then brings back a calculation window that was hidden from here.
    if (FComboBoxChars->count() == 0) close();
    ActionCloseCalc->setEnabled(SelectedCharacteristic() && FComboBoxChars->count() > 1);
}

void TFormCustomCurves::ComboBoxCharsChange()
{
    SetCharacteristic(SelectedCharacteristic());
    ActualizeRulerValues();
}

void TFormCustomCurves::SetValid(bool value)
{
    // With nothing selected there is nothing out of date: SetValid(false) on an empty list still
    // counts as valid, so neither the refresh command nor the reminder in the caption appears.
    const bool effective = value || !SelectedCharacteristic();
    if (effective != FValid) {
        FValid = effective;
        ActionActualize->setEnabled(!FValid);
    }
    UpdateCaption();
}

void TFormCustomCurves::UpdateCaption()
{
    const QString title = Translate(GetTitle());
    // While the curves are out of date the caption carries the request to refresh behind the
    // title.
    setWindowTitle(FValid ? title : title + QStringLiteral(" - ") + Translate("Bitte aktualisieren"));
}

void TFormCustomCurves::SetCharacteristic(Charts::tCharacteristics* characteristic)
{
    const bool given = characteristic != nullptr;
    // Refreshing is offered only when there is a characteristic and its curves are out of date.
    ActionActualize->setEnabled(given && !FValid);
    for (QAction* a : {ActionPrintGraphics, ActionSave, ActionSaveAs}) a->setEnabled(given);
    ActionCloseCalc->setEnabled(given && FComboBoxChars->count() > 1);
    Clear();
}

void TFormCustomCurves::SynchronizeEditForm(bool force)
{
    // Without force the calculation window follows the selection only while it is meant to be
    // shown.
    if (!(force || FShowCalcForm)) return;
    Charts::tCharacteristics* selected = SelectedCharacteristic();
    if (selected && FCalcForm) FCalcForm->ReturnFromChar(selected->GetGUID());
}

// ---- modes

QCursor TFormCustomCurves::NewCursor() const
{
    // Zoom mode comes before the ruler state, here and in StatusText. Both must keep the same
    // order, or the cursor and the status bar would tell of different modes.
    if (FZoomMode) return QCursor(Qt::CrossCursor);
    if (FFixedRuler) return QCursor(Qt::ArrowCursor);
    return QCursor(Qt::SplitHCursor);
}

QString TFormCustomCurves::StatusText() const
{
    if (FZoomMode) return Translate(cModeTexts[0]);
    if (FFixedRuler) return Translate(cModeTexts[1]);
    return Translate(cModeTexts[2]);
}

void TFormCustomCurves::SetStatusInStatusBar()
{
    if (FStatusBar) FStatusBar->Panel(0)->setText(StatusText());
}

void TFormCustomCurves::FitStatusPanel()
{
    if (!FStatusBar) return;
    QStringList texts;
    // All three mode texts are passed, not just the present one, so the panel has room for each
    // when the mode changes.
    for (const char* text : cModeTexts) texts << Translate(text);
    FStatusBar->FitPanel(0, texts);
}

void TFormCustomCurves::SetZoomMode(bool value)
{
    if (value == FZoomMode) return;
    // NewCursor and StatusText read this field, so it has to be set before cursor and status text
    // are brought up to date.
    FZoomMode = value;
    SetChartCursor();
    ActionZoomMode->setChecked(value);
    SetStatusInStatusBar();
}

void TFormCustomCurves::SetFixedRuler(bool value)
{
    if (value == FFixedRuler) return;
    FFixedRuler = value;
    SetChartCursor();
    ActionFixedRuler->setChecked(value);
    // A ruler just fixed gets its values at once instead of waiting for the timer.
    if (value) ActualizeRulerValues();
    SetStatusInStatusBar();
}

void TFormCustomCurves::ChartKeyDown(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Shift) {
        // Remembers that Shift was pressed here. Repeated key events while it is held change
        // nothing, as SetZoomMode returns when the mode is already on.
        FShiftZoom = true;
        SetZoomMode(true);
    }
}

void TFormCustomCurves::ChartKeyUp(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Shift) return;
    // A release whose press did not arrive here leaves the zoom mode alone.
    if (FShiftZoom) SetZoomMode(false);
    FShiftZoom = false;
}

void TFormCustomCurves::UndoAllZooms() { SetZoomMode(false); }

void TFormCustomCurves::SetRulerH(double)
{
    // The position itself is not used here; this only starts the wait anew. With 100 ms, ruler
    // moves at 0, 40 and 80 ms lead to one update at about 180 ms.
    FTimer->setInterval(FRefreshTime);
    FTimer->start();
}

// Stops a pending wait, so values just brought up to date by a direct call are not worked out a
// second time.
void TFormCustomCurves::ActualizeRulerValues() { FTimer->stop(); }

namespace {
void SetFlag(bool& field, bool value, QAction* action)
{
    if (field == value) return;
    field = value;
    action->setChecked(value);
}
} // namespace

void TFormCustomCurves::SetShowRuler(bool value) { SetFlag(FShowRuler, value, ActionShowRulerValues); }
void TFormCustomCurves::SetShowRulerOnTop(bool value) { SetFlag(FShowRulerOnTop, value, ActionRulerValuesOnTop); }
void TFormCustomCurves::SetShowTable(bool value) { SetFlag(FShowTable, value, ActionShowTable); }
void TFormCustomCurves::SetShowTableOnTop(bool value) { SetFlag(FShowTableOnTop, value, ActionTableOnTop); }
void TFormCustomCurves::SetShowNoise(bool value) { SetFlag(FShowNoise, value, ActionShowNoise); }
void TFormCustomCurves::SetShowNoiseOnTop(bool value) { SetFlag(FShowNoiseOnTop, value, ActionNoiseOnTop); }

void TFormCustomCurves::SetShowCalcForm(bool value)
{
    if (value == FShowCalcForm) return;
    FShowCalcForm = value;
    // The action is created as not checkable, and setChecked has no effect on such an action, so
    // this must come first.
    ActionShowCalcForm->setCheckable(true);
    ActionShowCalcForm->setChecked(value);
    if (!FCalcForm) return;
    if (value) {
        // The calculation window is turned to the selected characteristic before it appears, so it
        // does not show another calculation first.
        SynchronizeEditForm(true);
        FCalcForm->show();
    } else {
        FCalcForm->hide();
    }
}

void TFormCustomCurves::closeEvent(QCloseEvent* event)
{
    FBarManager->SaveToDEVAVURegistry();
    // If the calculation window was hidden from here, it comes back, so that closing the charts
    // does not leave the user without it.
    SetShowCalcForm(true);
    TFormDevavu::closeEvent(event);
}

void TFormCustomCurves::showEvent(QShowEvent* event)
{
    TFormDevavu::showEvent(event);
    // Brings back what hideEvent put aside, so the side windows return together with the chart
    // window.
    SetShowRuler(FShowRulerStore);
    SetShowTable(FShowTableStore);
    SetShowNoise(FShowNoiseStore);
}

void TFormCustomCurves::hideEvent(QHideEvent* event)
{
    // The state must be put aside before the setter clears it. If the ruler was on, the store
    // keeps true while the field becomes false, and showEvent switches it on again.
    FShowRulerStore = FShowRuler;
    SetShowRuler(false);
    FShowTableStore = FShowTable;
    SetShowTable(false);
    FShowNoiseStore = FShowNoise;
    SetShowNoise(false);
    TFormDevavu::hideEvent(event);
}

// ---- printing

void TFormCustomCurves::DoPrint(QPagedPaintDevice& device)
{
    QPainter painter(&device);
    // The painter is not active if the device could not be started, for example because the file
    // cannot be written; then nothing is drawn.
    if (painter.isActive()) DoPrint(painter, painter.viewport());
}

void TFormCustomCurves::DoPrint(QPainter& painter, const QRect& page)
{
    Charts::tCharacteristics* selected = SelectedCharacteristic();
    if (!selected) return;
    QFont font(QStringLiteral("Tahoma"), 10);
    font.setBold(true);
    painter.setFont(font);
    const int w = page.width(), h = page.height();
    // The margin is 7 % on each side: on a page 1000 wide starting at 0, the frame runs from 70 to
    // 930. The offset of the page is added, so a page rectangle that does not begin at 0 works
    // too.
    const int left = page.left() + int(std::lround(w * cMarginPercent / 100.0));
    const int right = page.left() + int(std::lround(w * (1 - cMarginPercent / 100.0)));
    const int top = page.top() + int(std::lround(h * cMarginPercent / 100.0));
    const int bottom = page.top() + int(std::lround(h * (1 - cMarginPercent / 100.0)));
    const QString title = selected->GetTitle();
    // Taken from the painter after its font is set, so the height fits the resolution of the
    // device and not that of the screen.
    const QFontMetrics metrics = painter.fontMetrics();
    // The chart begins below the heading line with a gap of one fiftieth of the page height, 40
    // units on a page 2000 high.
    const int chartTop = top + metrics.height() + h / 50;
    const QString stamp = QLocale().toString(QDateTime::currentDateTime(), QLocale::ShortFormat);
    // drawText expects the baseline, so the ascent is added to keep the letters below the top
    // margin.
    painter.drawText(QPoint(left, top + metrics.ascent()), stamp + QStringLiteral(" - ") + title);
    HardCopy(painter, QRect(QPoint(left, chartTop), QPoint(right, bottom)));
}

void TFormCustomCurves::PrintAsPDF()
{
    TPdfPrintTarget* target = PrintTarget();
    if (!target || !target->Active()) return;
    // The page of the running target is begun already: the frame fills it as it is.
    DoPrint(target->Painter(), target->PageRect());
}

void TFormCustomCurves::PrintGraphics(QPrinter& printer)
{
    // The guard is made before the page is turned, while the printer still has the caller's
    // orientation, and it lasts until printing has ended or the dialog was cancelled.
    TOrientationGuard orientation(printer);
    printer.setPageOrientation(QPageLayout::Landscape);
    QPrintDialog dialog(&printer, this);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    if (dialog.exec() != QDialog::Accepted) return;
    // The document name is set after the dialog and before the painter starts, as a print job
    // takes its name when it begins.
    if (Charts::tCharacteristics* selected = SelectedCharacteristic()) printer.setDocName(selected->GetTitle());
    DoPrint(printer);
}

void TFormCustomCurves::RunOnCalcForm(QAction* command)
{
    if (!FCalcForm || !command) return;
    TFormDevavuMain& calc = *FCalcForm;
    const bool wasVisible = calc.isVisible();
    // The placement is saved first and saving is then switched off, so the position off the screen
    // cannot overwrite the one the user chose.
    calc.SavePosAndSize();
    calc.SetSavePos(spNever);
    calc.SetSaveSize(ssNever);
    // A window never placed has stored nothing: it goes back to where it was.
    struct TBack
    {
        TFormDevavuMain& Calc;
        bool WasVisible;
        QPoint Was, Off;
        ~TBack()
        {
            // A destructor does this, so the window is put back even if the command throws. Saving
            // is set to happen on closing again, whatever was set before the call.
            Calc.SetSavePos(spClose);
            Calc.SetSaveSize(ssClose);
            Calc.setVisible(WasVisible);
            Calc.LoadPosAndSize();
            if (Calc.pos() == Off) Calc.move(Was);
        }
    } back{calc, wasVisible, calc.pos(), QPoint(-(calc.width() + 10), calc.y())};
    // A hidden window is shown beyond the left edge, where the user does not see it: at a width of
    // 800 it stands at x = -810. It is moved before it is shown, so it does not flash up at its
    // old place.
    if (!wasVisible) {
        calc.move(back.Off);
        calc.show();
    }
    // As with the other commands, the calculation window turns to the selected characteristic
    // before the command runs.
    SynchronizeEditForm(true);
    command->trigger();
}

TEMxPrinableKind TFormCustomCurves::Get_PrintableKind() const { return pkGraphic; }

// metaObject is virtual, so a derived window with its own meta object is identified by its own
// class name.
QString TFormCustomCurves::Get_PrintIdent() const { return QString::fromLatin1(metaObject()->className()); }

QUuid TFormCustomCurves::Get_CalculationID() const
{
    const TSuperCalcModule* doc = SCMOfSelectedCharacteristic();
    // Without a selected calculation the result is a null id.
    return doc ? doc->GUID() : QUuid();
}
