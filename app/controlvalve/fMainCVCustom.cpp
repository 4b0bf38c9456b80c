/*
 * Builds the control-valve window on top of TFormDevavuMain and keeps it in step with its
 * document. Constant tables describe actions, pages, groups, controls and dialogs, and the
 * constructor turns them into widgets. After a calculation CalcSourceAfterCalculate reads the
 * document's switches and sets actions, boxes, lists and noise pages from them. FCompleteView
 * decides which pages the two views show, and SetCompleteView switches them. Characteristics are
 * prepared by a timer and handed over through TakeCharacteristics. Printing hides controls,
 * records them and restores them afterwards.
 */
#include "app/controlvalve/fMainCVCustom.h"

#include "app/calcwindow/ui/CalcWindowServices.h"
#include "app/controlvalve/fMainCVCustomPages.h"
#include "calc/document/SuperCalcModule.h"
#include "calc/items/CalcMessage.h"
#include "calc/items/CalcMultiSwitch.h"
#include "calc/items/CalcParameter.h"
#include "calc/items/CalcSwitch.h"
#include "calc/items/DataSwitch.h"
#include "calc/sources/CalcSource.h"
#include "calcui/ItemControls.h"
#include "calcui/ui/AddDatasPanel.h"
#include "calcui/ui/AutoAlignGroupBox.h"
#include "calcui/ui/CalcNumContainer.h"
#include "calcui/ui/ItemControlClasses.h"
#include "calcui/ui/KelPageControl.h"
#include "calcui/ui/MultiSwitchGroupBox.h"
#include "calcui/ui/ValueDialog.h"
#include "controlvalve/MCM3ControlValves.h"
#include "controlvalve/SCM3ControlValves.h"
#include "controlvalve/SCMCVMixPhase.h"
#include "cvlists/CVDescriptionListViews.h"
#include "foundation/decl/MxExceptions.h"
#include "foundation/numbers/MathUtil.h"
#include "foundation/settings/uRegisterOptions.h"
#include "foundation/text/MxFormat.h"
#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/UiService.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMainWindow>
#include <QMultiHash>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The pointer form of dynamic_cast gives null for a foreign exception instead of throwing, so the
// text then falls back to what(), read as UTF-8.
QString ErrorText(const std::exception& e)
{
    if (const auto* mx = dynamic_cast<const EMxException*>(&e)) return mx->Message();
    return QString::fromUtf8(e.what());
}

// A null pointer counts as a missing value, so callers need not test the document's item pointers
// themselves.
bool Avail(const TCalcParameter* p)
{
    return p && !IsNA(p->GetValue());
}

// Null becomes NA, so one IsNA test covers both a missing parameter and one without a value. The
// result must pass that test before it is compared or used in arithmetic.
Extended Val(const TCalcParameter* p)
{
    return p ? p->GetValue() : NA;
}

// The document's undo history off for the scope.
class THistoryOff
{
public:
    // FWas is read in the initialiser list, before the body switches the history off. The
    // destructor puts that value back rather than true, so scopes can be nested: an inner one
    // restores "off" and the outer one restores "on".
    explicit THistoryOff(TSuperCalcModule& d) : FDoc(d), FWas(d.UseHistory()) { d.SetUseHistory(false); }
    ~THistoryOff() { FDoc.SetUseHistory(FWas); }
    THistoryOff(const THistoryOff&) = delete;
    THistoryOff& operator=(const THistoryOff&) = delete;

private:
    TSuperCalcModule& FDoc;
    bool FWas;
};

// Member points to the window's own QAction field, which lets BuildActions fill the fields and
// CVActions read them back in one loop over the table. A new row still needs its handler connected
// in BuildActions.
struct TActionDef
{
    QAction* TFormDevavuMainCVCustom::*Member;
    // Becomes the object name, by which MakeControl finds the action for a tool button. That code
    // also cuts off the first six characters, so the name has to begin with "Action".
    const char* Name;
    const char* Category;
    const char* Caption;
    const char* Hint;
};

const TActionDef cActions[] = {
    {&TFormDevavuMainCVCustom::ActionWaterInjection, "ActionWaterInjection", "Berechnen", "Einspritzventil",
     "Passendes Wassereinspritzventil berechen"},
    {&TFormDevavuMainCVCustom::ActionShowResistors, "ActionShowResistors", "Ansicht", "Widerstandstabelle",
     "Anzeige der einzelnen Widerstaende"},
    {&TFormDevavuMainCVCustom::ActionPressureSystem, "ActionPressureSystem", "Berechnen", "Anlagensystem",
     "Anzeige des Anlagensystems"},
    {&TFormDevavuMainCVCustom::ActionCalculateP1, "ActionCalculateP1", "Berechnen", "Vordruck p1",
     "Vordruck p1 berechnen"},
    {&TFormDevavuMainCVCustom::ActionCalcNRes, "ActionCalcNRes", "Berechnen", "Widerstandszahl",
     "Anzahl der Widerstaende vorschlagen"},
    {&TFormDevavuMainCVCustom::ActionShowValveCurves, "ActionShowValveCurves", "Berechnen", "Ventilkurven",
     "Ventilkurven anzeigen"},
    {&TFormDevavuMainCVCustom::ActionChangeView, "ActionChangeView", "Ansicht", "Ansicht",
     "Ansicht zwischen Komplettansicht und Uebersicht umschalten"},
    {&TFormDevavuMainCVCustom::ActionResOptimization, "ActionResOptimization", "Berechnen",
     "Grafische Optimierung", "Grafische Optimierung der Widerstandsstruktur"},
    {&TFormDevavuMainCVCustom::ActionToggleView, "ActionToggleView", "Ansicht", "Ansicht wechseln",
     "Ansicht zwischen Komplettansicht und Uebersicht umschalten"},
    {&TFormDevavuMainCVCustom::ActionEditValve, "ActionEditValve", "Extras", "Erweiterte Ventildaten",
     "Erweiterte Ventildaten anzeigen"},
    {&TFormDevavuMainCVCustom::ActionSortAps, "ActionSortAps", "Berechnen", "Betriebspunkte sortieren",
     "Betriebspunkte sortieren"},
    {&TFormDevavuMainCVCustom::ActionSelectValve, "ActionSelectValve", "Berechnen", "Ventil waehlen",
     "Ventil aus Katalog auswaehlen"},
};

// The pages shown only in the complete view.
const char* const cCompletePages[] = {"cxTabSheetMain",       "cxTabSheetValve",
                                      "cxTabSheetPipelines",  "cxTabSheetResistances",
                                      "cxTabSheetMorePoints", "cxTabSheetOptimization"};

// How long a shown window waits before it builds the characteristics' copies ahead: past its own first
// paints, well before a user has read it.
constexpr int cSpareDelayMs = 300;

} // namespace

// The order of the steps matters. The document comes before the pages because MakeControl looks up
// its items there. The actions come before the pages because buttons find their action by name and
// one button connects to ActionCalcNRes. The pages come before AttachDialogs, which searches them
// for fields, and the view bar needs the actions as well.
TFormDevavuMainCVCustom::TFormDevavuMainCVCustom(std::unique_ptr<TCustomSCM3ControlValves> document,
                                                 QWidget* owner)
    : TFormDevavuMain(owner)
{
    setObjectName(QStringLiteral("FormDevavuMainCVCustom"));
    // Before the inherited creation: the overview until the settings say otherwise.
    FCompleteView = false;
    SetSuperCalcModule(std::move(document));
    AttachVa4Interface(QStringLiteral("MxI3ControlValves1"));
    BuildActions();
    BuildPages();
    BuildViewBar();
    AttachDialogs();
    // Each page's box loads the boxes inside it first; a box loaded twice would sort its fields again by the
    // places the first alignment gave them, hidden fields among them.
    for (auto* box : DialogPageControl()->findChildren<TCustomAutoAlignGroupBox*>())
        if (!qobject_cast<TCustomAutoAlignGroupBox*>(box->parentWidget())) box->Loaded();
    FormCreate();
    FCurveWindow = CVSideWindows().CreateCurveWindow(*this);
    FChartChoice = 0;
    for (tDescriptionListViewResistor* view : {FListViewLiquid.get(), FListViewGas.get()})
        view->OnBeforePrint = [this](TObject* sender) { DLVOnBeforePrint(dynamic_cast<QObject*>(sender)); };
    // Both views: the complete view's pages are there, the overview page waits for the settings.
    for (const char* name : cCompletePages) PageList().ShowPage(Page(QString::fromLatin1(name)));
    PageList().HidePage(Page(QStringLiteral("cxTabSheetOverview")));
    // Set directly, to agree with the pages shown and hidden just above. SetCompleteView acts only
    // on a difference, so loading the default setting "1" afterwards changes nothing, while "0"
    // switches to the overview.
    FCompleteView = true;
    HandleSoundTabPages();
    FRememberedPage = Page(QStringLiteral("cxTabSheetMain"));
    // Single shot, because PrepareSpareCharacteristics starts it again for each further copy. The
    // event loop thus runs between two copies and the window keeps answering.
    FSpareTimer = new QTimer(this);
    FSpareTimer->setSingleShot(true);
    FSpareTimer->setInterval(cSpareDelayMs);
    connect(FSpareTimer, &QTimer::timeout, this, [this] { PrepareSpareCharacteristics(); });
}

// The handlers capture this window, so they are taken off before its members are destroyed.
TFormDevavuMainCVCustom::~TFormDevavuMainCVCustom()
{
    for (tDescriptionListViewResistor* view : {FListViewLiquid.get(), FListViewGas.get()})
        if (view) view->OnBeforePrint = nullptr;
}

// ---- building

void TFormDevavuMainCVCustom::BuildActions()
{
    for (const TActionDef& def : cActions) {
        auto* action = new QAction(Translate(QString::fromLatin1(def.Caption)), this);
        action->setObjectName(QString::fromLatin1(def.Name));
        action->setProperty("Category", Translate(QString::fromLatin1(def.Category)));
        action->setToolTip(Translate(QString::fromLatin1(def.Hint)));
        action->setStatusTip(action->toolTip());
        this->*def.Member = action;
    }
    // The calculation window's characteristics action serves the valve's characteristics here.
    ActionChars->setVisible(true);

    // Each handler runs through Guarded and not straight from the signal, as Qt does not support
    // exceptions that leave a slot. The null first argument is the same for all of them.
    const auto on = [this](QAction* action, void (TFormDevavuMainCVCustom::*handler)()) {
        connect(action, &QAction::triggered, this,
                [this, handler] { Guarded(nullptr, [this, handler] { (this->*handler)(); }); });
    };
    on(ActionWaterInjection, &TFormDevavuMainCVCustom::ActionWaterInjectionExecute);
    on(ActionShowResistors, &TFormDevavuMainCVCustom::ActionShowResistorsExecute);
    on(ActionPressureSystem, &TFormDevavuMainCVCustom::ActionPressureSystemExecute);
    on(ActionCalculateP1, &TFormDevavuMainCVCustom::ToolButtonCalculateP1Click);
    on(ActionCalcNRes, &TFormDevavuMainCVCustom::ToolButtonCalcNResClick);
    on(ActionShowValveCurves, &TFormDevavuMainCVCustom::ActionShowValveCurvesExecute);
    on(ActionChangeView, &TFormDevavuMainCVCustom::ActionChangeViewExecute);
    on(ActionResOptimization, &TFormDevavuMainCVCustom::ActionResOptimizationExecute);
    on(ActionToggleView, &TFormDevavuMainCVCustom::ActionToggleViewExecute);
    on(ActionEditValve, &TFormDevavuMainCVCustom::ActionEditValveExecute);
    on(ActionSortAps, &TFormDevavuMainCVCustom::ActionSortApsExecute);
    // Connected on its own because the handler needs the widget with the focus. focusWidget() is
    // called when the action fires, not when the connection is made.
    connect(ActionSelectValve, &QAction::triggered, this,
            [this] { Guarded(nullptr, [this] { ActionSelectValveExecute(focusWidget()); }); });
}

// The window's own actions in the order of the table, followed by the inherited ActionChars, which
// the table does not hold.
QList<QAction*> TFormDevavuMainCVCustom::CVActions() const
{
    QList<QAction*> all;
    for (const TActionDef& def : cActions) all << this->*def.Member;
    all << ActionChars;
    return all;
}

void TFormDevavuMainCVCustom::BuildPages()
{
    // mid(10) cuts "cxTabSheet" off the page name: "cxTabSheetOverview" gives the scroll area
    // "ScrollBoxOverview" and the main box "AAGBMainOverview". Groups without a parent, and
    // SetCompleteView, look the main box up by that name, so a page name has to keep the prefix.
    for (const TCVPageDef& def : CVPages()) {
        const QString name = QString::fromLatin1(def.Name);
        auto* sheet = new QWidget;
        sheet->setObjectName(name);
        auto* fill = new QVBoxLayout(sheet);
        fill->setContentsMargins(0, 0, 0, 0);
        auto* area = new QScrollArea(sheet);
        area->setObjectName(QStringLiteral("ScrollBox") + name.mid(10));
        fill->addWidget(area);
        auto* main = new TAutoAlignGroupBox;
        main->setObjectName(QStringLiteral("AAGBMain") + name.mid(10));
        main->HeadProps().HeadLine().SetVisible(false);
        main->SetShowFrame(TShowFrame{});
        main->SetCalcNumContParam(CalcNumContParam());
        main->setGeometry(0, 0, 620, 400);
        // The box was created without a parent; setWidget makes the scroll area its owner.
        area->setWidget(main);
        DialogPageControl()->addTab(sheet, Translate(QString::fromLatin1(def.Caption)));
        FPages[name] = sheet;
        FGroups[main->objectName()] = main;
    }
    // A group with a parent is placed inside that group, any other in the main box of its page.
    // Group() finds only boxes already registered, so a parent has to stand before its children in
    // the table; otherwise the box would be created without a parent.
    for (const TCVGroupDef& def : CVGroups()) {
        TCustomAutoAlignGroupBox* parent =
            def.Parent ? Group(QString::fromLatin1(def.Parent))
                       : Group(QStringLiteral("AAGBMain") + QString::fromLatin1(def.Page).mid(10));
        auto* box = new TAutoAlignGroupBox(parent);
        box->setObjectName(QString::fromLatin1(def.Name));
        box->SetCaption(Translate(QString::fromLatin1(def.Caption)));
        box->SetCalcNumContParam(CalcNumContParam());
        box->setGeometry(4, 4, 600, 120); // placed below the one before once its rows are known
        FGroups[box->objectName()] = box;
    }
    FListViewLiquid = std::make_unique<tDescriptionListViewLiquid>();
    FListViewGas = std::make_unique<tDescriptionListViewGas>();
    FValveTable = std::make_unique<TDescriptionListViewValveTable>();
    for (tDescriptionListView* view : {static_cast<tDescriptionListView*>(FListViewLiquid.get()),
                                       static_cast<tDescriptionListView*>(FListViewGas.get()),
                                       static_cast<tDescriptionListView*>(FValveTable.get())})
        view->SetCalcSource(WindowCalcSource());
    // Each control stands below the one before, with the height it has (a switch box holds several rows).
    std::map<QString, int> bottoms;
    // Places the controls of a group one below the other. The first stands at 20, and each takes
    // its height, at least 21, plus 5. Two buttons of height 22 therefore stand at 20 and 47, and
    // the group's bottom ends up at 74. A control that could not be made takes no room.
    for (const TCVControlDef& def : CVControls()) {
        const QString group = QString::fromLatin1(def.Group);
        if (QWidget* made = MakeControl(def, Group(group))) {
            // Buttons take one row of the fields.
            if (qobject_cast<QAbstractButton*>(made)) made->setFixedHeight(22);
            // A switch box filled itself after its first alignment; the section keeps the space below it by the
            // height it was designed with, so that height is its content's.
            if (auto* box = qobject_cast<TCustomAutoAlignGroupBox*>(made)) box->TakeSizeAsDesigned();
            // try_emplace inserts 20 only for a group not met before and otherwise returns the
            // stored value. The reference lets the addition below move the group's bottom for its
            // next control.
            int& top = bottoms.try_emplace(group, 20).first->second;
            made->move(8, top);
            // The fields panel is empty until a calculation brings its fields, and takes no room till then.
            if (!qobject_cast<TAddDatasPanel*>(made)) top += std::max(made->height(), 21) + 5;
        }
    }
    // The boxes as a designer leaves them: each ends below its last row (what lies below is kept as space by
    // the layout) and stands below the one before (boxes that overlap would be taken as one line).
    std::map<QWidget*, int> nextTop;
    // Runs after all controls are placed, as only now are the bottoms known. Each parent counts
    // its own boxes from 4: a box whose bottom is 74 gets height 74 and stands at 4, and the next
    // box in the same parent stands at 4 + 74 + 10 = 88.
    for (const TCVGroupDef& def : CVGroups()) {
        TCustomAutoAlignGroupBox* box = Group(QString::fromLatin1(def.Name));
        if (!box) continue;
        const auto bottom = bottoms.find(box->objectName());
        // A group without an entry has no control of its own and gets the fixed height 46.
        box->resize(box->width(), bottom == bottoms.end() ? 46 : bottom->second);
        int& top = nextTop.try_emplace(box->parentWidget(), 4).first->second;
        box->move(4, top);
        top += box->height() + 10;
    }
}

// Makes one control of the page table inside parent, which owns it. Returns null for an item the
// document does not have, and BuildPages then skips the entry. The position is left to the caller,
// and the kind of pair buttons calls this method again for its two buttons.
QWidget* TFormDevavuMainCVCustom::MakeControl(const TCVControlDef& def, QWidget* parent)
{
    const QString name = QString::fromLatin1(def.Name);
    QWidget* made = nullptr;
    switch (def.Kind) {
    case cvkItem: {
        TSuperCalcModule* doc = SuperCalcModule();
        TCalcItem* item = doc ? doc->CalcItemByName(name) : nullptr;
        // A name without item gets no control; the table check reports it.
        // Named after the item, so that the help's lists keep their keys when a page table changes. A further
        // control of the item is numbered after "_": a bare number would take the name of another item's control
        // (DiP's second control that of DiP1).
        made = item ? NewDefaultControlOfItem(item, WindowCalcSource(), GetControlPostfix(0, QString(), name), parent,
                                              this, CalcNumContParam())
                    : nullptr;
        if (made) {
            // mid(1) drops the leading "T" of the class name, so a TCalcNumContainer for DiP has
            // the base name "CalcNumContainerDiP".
            const QString base = QString::fromLatin1(made->metaObject()->className()).mid(1) + name;
            // Nothing happens when the control already has the base name. Otherwise "_1", "_2" and
            // so on are tried until one is free in the window. The second test in the loop ends it
            // both after a new name was set and when the control already carried that numbered
            // name.
            for (int n = 1; made->objectName() != base; ++n) {
                const QString numbered = base + QStringLiteral("_%1").arg(n);
                if (!findChild<QObject*>(numbered)) made->setObjectName(numbered);
                if (made->objectName() == numbered) break;
            }
        }
        break;
    }
    case cvkAction: {
        // The default action gives the button its text, its enabled state and what a click does,
        // so no connection is needed here. The number of tool buttons in the window is appended to
        // the name, so that two buttons of one action differ: "ActionEditValve" gives
        // "ToolButtonEditValve" and a number.
        auto* button = new QToolButton(parent);
        QAction* action = findChild<QAction*>(name, Qt::FindDirectChildrenOnly);
        if (action) button->setDefaultAction(action);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        button->setObjectName(QStringLiteral("ToolButton") + name.mid(6) +
                              QString::number(findChildren<QToolButton*>().size()));
        made = button;
        break;
    }
    case cvkButton: {
        auto* button = new QPushButton(Translate(QString::fromLatin1(def.Caption)), parent);
        if (def.Hint) button->setToolTip(Translate(QString::fromLatin1(def.Hint)));
        // A second button of the same name gets "2" appended, a third "3". The handler below is
        // chosen by the name from the table and not by this one, so numbered buttons work like the
        // first.
        QString unique = name;
        for (int n = 2; findChild<QWidget*>(unique); ++n) unique = name + QString::number(n);
        button->setObjectName(unique);
        QString base = name;
        // The overview's buttons share the handlers of the complete view: "BitBtnP1Overview" loses
        // its last 8 characters and is treated as "BitBtnP1".
        if (base.endsWith(QStringLiteral("Overview"))) base.chop(8);
        void (TFormDevavuMainCVCustom::*handler)() = nullptr;
        if (base == QStringLiteral("BitBtnP1"))
            handler = &TFormDevavuMainCVCustom::ToolButtonCalculateP1Click;
        else if (base == QStringLiteral("SpeedButtonSpectren"))
            handler = &TFormDevavuMainCVCustom::SpeedButtonSpectrenClick;
        else if (base == QStringLiteral("ToolButtonCalcNRes"))
            handler = &TFormDevavuMainCVCustom::ToolButtonCalcNResClick;
        else if (base == QStringLiteral("ToolButtonOp1ToOp2"))
            handler = &TFormDevavuMainCVCustom::ToolButtonOp1ToOp2Click;
        else if (base == QStringLiteral("ToolButtonOp1ToOp3"))
            handler = &TFormDevavuMainCVCustom::ToolButtonOp1ToOp3Click;
        else if (base == QStringLiteral("ToolButtonClearOp2"))
            handler = &TFormDevavuMainCVCustom::ToolButtonClearOp2Click;
        else if (base == QStringLiteral("ToolButtonClearOp3"))
            handler = &TFormDevavuMainCVCustom::ToolButtonClearOp3Click;
        if (base == QStringLiteral("BitBtnP1")) button->setEnabled(true);
        // A plain push button does not follow an action, so its enabled state is copied whenever
        // ActionCalcNRes changes. The button is the context of the connection, which therefore
        // ends when the button is destroyed.
        if (base == QStringLiteral("ToolButtonCalcNRes"))
            connect(ActionCalcNRes, &QAction::changed, button,
                    [this, button] { button->setEnabled(ActionCalcNRes->isEnabled()); });
        if (handler)
            connect(button, &QPushButton::clicked, this,
                    [this, handler] { Guarded(nullptr, [this, handler] { (this->*handler)(); }); });
        made = button;
        break;
    }
    case cvkPointButtons: {
        // Two pairs of the same captions one below the other left a user guessing which point each serves: a
        // pair stands in one line after the caption naming its point.
        const QString point = name.left(3);
        // What follows the three letters of the point is passed on to the names of both buttons.
        // "Op2Overview" gives "ToolButtonOp1ToOp2Overview" and "ToolButtonClearOp2Overview", and
        // the button branch then removes "Overview" to find their handlers.
        const QString suffix = name.mid(3);
        const bool second = point == QStringLiteral("Op2");
        auto* row = new QWidget(parent);
        row->setObjectName(QStringLiteral("Panel") + name);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        auto* caption = new QLabel(Translate(QString::fromLatin1(def.Caption)), row);
        caption->setObjectName(QStringLiteral("Label") + name);
        line->addWidget(caption);
        // The definitions below hold bare character pointers into these two byte arrays, so the
        // arrays have to live until both MakeControl calls are done.
        const QByteArray copy = (QStringLiteral("ToolButtonOp1To") + point + suffix).toLatin1();
        const QByteArray clear = (QStringLiteral("ToolButtonClear") + point + suffix).toLatin1();
        const TCVControlDef buttons[] = {
            {def.Group, copy.constData(), cvkButton, "Uebernehmen", "Werte des ersten Betriebspunktes uebernehmen"},
            {def.Group, clear.constData(), cvkButton, "Loeschen",
             second ? "Werte des zweiten Betriebspunktes loeschen" : "Werte des dritten Betriebspunktes loeschen"}};
        for (const TCVControlDef& b : buttons) {
            QWidget* button = MakeControl(b, row);
            button->setFixedHeight(22);
            line->addWidget(button);
        }
        line->addStretch(1);
        // The row is not in a layout of its parent, so it gets its size here: the caller stacks
        // the controls by their height. activate() applies the inner layout at once instead of
        // waiting for the row to be shown.
        row->setFixedHeight(22);
        row->resize(row->sizeHint().width(), 22);
        line->activate();
        made = row;
        break;
    }
    case cvkListViewLiquid:
    case cvkListViewGas: {
        // The tree is only the display; its rows come later from RefreshListViewWidgets through
        // the pointer stored below. There is one pointer for each kind, so a second table entry of
        // the same kind would leave the first tree unfilled.
        auto* tree = new QTreeWidget(parent);
        tree->setObjectName(name);
        tree->setRootIsDecorated(false);
        tree->resize(560, 110);
        (def.Kind == cvkListViewLiquid ? FTreeLiquid : FTreeGas) = tree;
        made = tree;
        break;
    }
    case cvkLabel: {
        // For this kind the table's name is the text to show, not an object name.
        auto* label = new QLabel(Translate(name), parent);
        label->setObjectName(QStringLiteral("LabelColumns"));
        made = label;
        break;
    }
    case cvkAddDatas: {
        auto* panel = new TAddDatasPanel(parent);
        panel->setObjectName(name);
        panel->SetCalcSource(WindowCalcSource());
        made = panel;
        break;
    }
    }
    return made;
}

void TFormDevavuMainCVCustom::BuildViewBar()
{
    FToolBarCV = new QToolBar(Translate(QStringLiteral("Stellventil")), MainWindow());
    FToolBarCV->setObjectName(QStringLiteral("ToolBarControlValve"));
    MainWindow()->addToolBar(FToolBarCV);
    for (QAction* action : {ActionWaterInjection, ActionPressureSystem, ActionSelectValve,
                            ActionShowValveCurves, ActionSortAps, ActionChars})
        FToolBarCV->addAction(action);
    FViewList = new QComboBox(FToolBarCV);
    FViewList->setObjectName(QStringLiteral("ComboView"));
    // The entries start empty and get their texts by index from TranslateViewList. Index 0 stands
    // for the complete view and 1 for the overview, and the view actions rely on these numbers.
    FViewList->addItems({QString(), QString()});
    TranslateViewList();
    FToolBarCV->addWidget(FViewList);
    // activated is sent only when the user chooses an entry, not by setCurrentIndex.
    // SetCompleteView can therefore set the list to the new view without starting the change
    // again.
    connect(FViewList, &QComboBox::activated, this, [this](int) { ActionChangeView->trigger(); });
    FToolBarCV->addAction(ActionToggleView);
}

// Only the texts are replaced, not the entries, so the chosen index and with it the shown view
// survive a change of language.
void TFormDevavuMainCVCustom::TranslateViewList()
{
    FViewList->setItemText(0, Translate(QStringLiteral("Komplettansicht")));
    FViewList->setItemText(1, Translate(QStringLiteral("Uebersichtsansicht")));
}

// The view list's entries are texts of their own, not actions the bars retranslate.
void TFormDevavuMainCVCustom::DoAfterLanguageChanged()
{
    TFormDevavuMain::DoAfterLanguageChanged();
    if (FViewList) TranslateViewList();
}

void TFormDevavuMainCVCustom::showEvent(QShowEvent* event)
{
    TFormDevavuMain::showEvent(event);
    // A window can get several show events. A running delay is not started anew by them, and once
    // the copies are ready no timer is needed. After an attempt that gave up, the next show event
    // tries again.
    if (!FSpareReady && !FSpareTimer->isActive()) FSpareTimer->start();
}

// The copies of the first characteristics are built a slice at a time while the window waits for its user:
// about 15 ms a copy of a control-valve document, where building them on the user's request made half the
// wait. A two-phase document's copy takes several times as long, longer than a key should wait, so it is
// built on the request.
void TFormDevavuMainCVCustom::PrepareSpareCharacteristics()
{
    TCustomSCM3ControlValves* doc = GetMySCM();
    // Returning here does not start the timer again, so the preparation rests until the next show
    // event. That covers a hidden window, a missing or two-phase document, copies that are ready
    // and characteristics that already exist.
    if (!isVisible() || !doc || FSpareReady || Characteristics() || dynamic_cast<TSCMCVMixPhase*>(doc)) return;
    try {
        if (!FSpare) FSpare = CVSideWindows().NewSpareCharacteristics();
        if (!FSpare) return;
        // Each call builds one copy and returns true while another is left. With three copies the
        // first two calls start the timer again and the third sets FSpareReady, so the work is
        // spread over three waits of 300 ms.
        if (FSpare->PrepareCopy(*doc))
            FSpareTimer->start();
        else
            FSpareReady = true;
    } catch (...) {
        // Work done ahead must not trouble the user: the characteristics build their copies on the request.
        FSpare.reset();
    }
}

std::unique_ptr<ICVCharacteristics> TFormDevavuMainCVCustom::TakeCharacteristics()
{
    // The timer is stopped first, so that no further slice starts for a spare that has been given
    // away.
    FSpareTimer->stop();
    FSpareReady = false;
    // A spare with only some of its copies built is handed over too. Moving it out leaves FSpare
    // null, so the next call asks the side windows for new characteristics.
    if (FSpare) return std::move(FSpare);
    return CVSideWindows().NewCharacteristics();
}

void TFormDevavuMainCVCustom::AttachDialogs()
{
    // The fields by item name, gathered once: a search of all pages for each of the dialogs' items cost a
    // tenth of the window's construction.
    QMultiHash<QString, TCalcNumContainer*> fields;
    // Case is folded here and again in the lookup below, so the dialog table may write item names
    // in any case. An item can have fields on several pages, hence the multi-hash.
    for (TCalcNumContainer* container : DialogPageControl()->findChildren<TCalcNumContainer*>())
        if (HasProperty(container, "CalcSource"))
            fields.insert(ItemNameOfControl(container).toCaseFolded(), container);
    for (const TCVDialogDef& def : CVDialogs()) {
        std::unique_ptr<TValueDialog> dialog = CreateCVValueDialog(QString::fromLatin1(def.ClassName), this);
        if (!dialog) continue;
        dialog->setObjectName(QString::fromLatin1(def.Component));
        if (auto* calc = qobject_cast<TCalcValueDialog*>(dialog.get())) calc->SetCalcSource(WindowCalcSource());
        for (const TCVDialogName& name : def.Names) {
            const QString path = QString::fromLatin1(name.Property);
            // A path with a dot names a child of the dialog and its property; without one the
            // property belongs to the dialog itself. indexOf then gives -1, so mid(dot + 1) is
            // mid(0), the whole path.
            const qsizetype dot = path.indexOf(QLatin1Char('.'));
            QObject* target = dot < 0 ? dialog.get() : dialog->findChild<QObject*>(path.left(dot));
            // setProperty reports no error for a name the class does not declare but adds a
            // dynamic property, so a misspelt name in the table passes unnoticed.
            if (target) target->setProperty(path.mid(dot + 1).toLatin1().constData(), QString::fromLatin1(name.Value));
        }
        for (const char* item : def.Items) {
            const auto range = fields.equal_range(QString::fromLatin1(item).toCaseFolded());
            for (auto it = range.first; it != range.second; ++it) it.value()->SetDialog(dialog.get());
        }
        // Moving the unique_ptr leaves the dialog at its address, so the pointers given to the
        // fields stay good. Component has to be unique in the table: a second entry of that name
        // would destroy the first dialog while fields still refer to it.
        FDialogs[QString::fromLatin1(def.Component)] = std::move(dialog);
    }
    // The overview's operating data open the temperature dialog of the first point.
    if (TValueDialog* tv = ValueDialog(QStringLiteral("DUseTv1")))
        if (TCustomAutoAlignGroupBox* box = Group(QStringLiteral("AAGBOperatingOverview")))
            for (auto* container : box->findChildren<TCalcNumContainer*>()) container->SetDialog(tv);
}

// ---- parts

QWidget* TFormDevavuMainCVCustom::Page(const QString& name) const
{
    // Null for an unknown name. Callers that use a page directly have to allow for that.
    const auto it = FPages.find(name);
    return it == FPages.end() ? nullptr : it->second.data();
}

TCustomAutoAlignGroupBox* TFormDevavuMainCVCustom::Group(const QString& name) const
{
    const auto it = FGroups.find(name);
    return it == FGroups.end() ? nullptr : it->second.data();
}

// Searches all widgets of the pages at each call and returns every control bound to the item,
// since the same item can appear on more than one page. The order is that of findChildren, and the
// list is empty for an unknown item.
QList<QWidget*> TFormDevavuMainCVCustom::ControlsOfItem(const QString& itemName) const
{
    QList<QWidget*> out;
    for (QWidget* w : DialogPageControl()->findChildren<QWidget*>())
        if (HasProperty(w, "CalcSource") && ItemNameOfControl(w).compare(itemName, Qt::CaseInsensitive) == 0)
            out << w;
    return out;
}

QWidget* TFormDevavuMainCVCustom::Control(const QString& objectName) const
{
    return DialogPageControl()->findChild<QWidget*>(objectName);
}

TValueDialog* TFormDevavuMainCVCustom::ValueDialog(const QString& component) const
{
    const auto it = FDialogs.find(component);
    return it == FDialogs.end() ? nullptr : it->second.get();
}

TCustomSCM3ControlValves* TFormDevavuMainCVCustom::GetMySCM() const
{
    // Null both when there is no document and when it is of another kind. Main() builds on this
    // and is null in the same cases, so one test of its result is enough before the items are
    // used.
    return dynamic_cast<TCustomSCM3ControlValves*>(SuperCalcModule());
}

TCustomMCM3ControlValves* TFormDevavuMainCVCustom::Main() const
{
    TCustomSCM3ControlValves* doc = GetMySCM();
    return doc ? doc->GetMCMControlValves() : nullptr;
}

QObject* TFormDevavuMainCVCustom::GetFormCurves()
{
    return nullptr;
}

void TFormDevavuMainCVCustom::SetCurveWindow(std::unique_ptr<ICVCurveWindow> window)
{
    FCurveWindow = std::move(window);
}

ICVCharacteristics* TFormDevavuMainCVCustom::Characteristics() const
{
    // The cast is needed because CalculationList() is not a const method; the list is only read
    // here. The result is null without characteristics and also when they are of another class.
    auto& list = const_cast<TFormDevavuMainCVCustom*>(this)->CalculationList();
    return dynamic_cast<ICVCharacteristics*>(list.GetCharacteristics());
}

QWidget* TFormDevavuMainCVCustom::ActivePage() const
{
    return DialogPageControl()->currentWidget();
}

void TFormDevavuMainCVCustom::SetActivePage(QWidget* page)
{
    if (page) DialogPageControl()->setCurrentWidget(page);
}

// ---- after each calculation

void TFormDevavuMainCVCustom::CalcSourceAfterCalculate()
{
    // The try block covers only this window's own refresh. After an error the user gets a warning,
    // and the inherited part and the noise pages below still run.
    try {
        TCustomSCM3ControlValves* doc = GetMySCM();
        TCustomMCM3ControlValves* m = Main();
        if (doc && m) {
            const bool resistors = !doc->GetResistorList().empty();
            ActionShowResistors->setEnabled(resistors);
            if (QWidget* p1 = Control(QStringLiteral("BitBtnP1")))
                p1->setVisible(m->WhatToCalculate->GetSwitchStatus() == 2);
            // p1 is what this action works out, so p2, kv and Qm must all have values; p1 itself
            // is not asked for.
            ActionCalculateP1->setEnabled(Avail(m->p2) && Avail(m->kv) && Avail(m->Qm));
            const int type = m->ResistorType->GetSwitchStatus();
            // Has to be set before ActionResOptimization, which takes over this state and adds the
            // need for LaTot. The change also reaches the plain buttons connected to this action.
            ActionCalcNRes->setEnabled(m->UseResistors->GetChecked() && type != 0 && type != 6 &&
                                       Avail(m->p2) && Avail(m->p2res));
            ActionResOptimization->setEnabled(ActionCalcNRes->isEnabled() && Avail(m->LaTot));
            const Extended ops = Val(m->NoOfValidOps);
            // NA is ruled out before the comparison. One to three valid points enable the
            // characteristics; 0 or 4 do not.
            ActionChars->setEnabled(!IsNA(ops) && ops > 0 && ops < 4);
            ActionPressureSystem->setEnabled(Avail(m->P1) && Avail(m->p2) && Avail(m->Qm));
            if (TCustomAutoAlignGroupBox* details = Group(QStringLiteral("AAGBResistorDetails")))
                details->SetInvisible(!m->UseResistors->GetChecked());
            const int phase = m->Phase->GetSwitchStatus();
            // At most one list is active: phase 0 gives the liquid list, 1 to 3 the gas list, and
            // any other phase or an empty resistor list neither. Both states must be set before
            // RefreshListViewWidgets, because an inactive view is shown without rows.
            FListViewLiquid->SetActive(resistors && phase == 0);
            FListViewGas->SetActive(resistors && phase >= 1 && phase <= 3);
            const bool sigma = m->HasSigmaData->GetChecked();
            for (const char* isa : {"AAGBIsaValve", "AAGBIsaMorePoints"})
                if (TCustomAutoAlignGroupBox* box = Group(QString::fromLatin1(isa)))
                    box->SetInvisible(!sigma);
            RefreshListViewWidgets();
            ShowFlowsOfTheFurtherPoints(*m);
        }
    } catch (const std::exception& e) {
        KelMessageDlg(MxFormat(QStringLiteral("TFormDevavuMainCVCustom.CalcSourceAfterCalculate, Error: %s"),
                               {ErrorText(e)}),
                      mtWarning, MsgButtons({mbOK}), 0);
    }
    TFormDevavuMain::CalcSourceAfterCalculate();
    HandleSoundTabPages();
}

void TFormDevavuMainCVCustom::ShowFlowsOfTheFurtherPoints(TCustomMCM3ControlValves& m)
{
    // Points 2 and 3 take their flow in the kind point 1 is given in: with a volume flow there, their volume
    // flow of the same kind is the field to type into; their mass flow stays shown as its result.
    const bool volume = m.QmOrQv->GetUtilized() && m.QmOrQv->GetSwitchStatus() != 0;
    const std::pair<TCalcItem*, const char*> flows[] = {{m.Qv, "Qv"}, {m.Qn, "Qn"}};
    for (const auto& [first, name] : flows) {
        // The item names are put together from flow and point: "Qv" and "Ap2" give "QvAp2". When
        // point 1 has a mass flow, volume is false and all four are hidden; with a volume flow
        // only the kinds whose item is in use at point 1 are shown.
        const bool shown = volume && first->GetUtilized();
        for (const char* point : {"Ap2", "Ap3"})
            for (QWidget* control : ControlsOfItem(QString::fromLatin1(name) + QLatin1String(point)))
                if (HasProperty(control, "Invisible")) control->setProperty("Invisible", !shown);
    }
}

void TFormDevavuMainCVCustom::RefreshListViewWidgets()
{
    CVFillTreeWidget(FTreeLiquid, *FListViewLiquid);
    CVFillTreeWidget(FTreeGas, *FListViewGas);
}

// ---- noise pages

void TFormDevavuMainCVCustom::HandleSoundTabPages()
{
    TCustomMCM3ControlValves* m = Main();
    if (!m) return;
    QWidget* vdma89 = Page(QStringLiteral("cxTabSheetNNVDMA89"));
    QWidget* iec = Page(QStringLiteral("cxTabSheetNNIEC"));
    QWidget* vdma79 = Page(QStringLiteral("cxTabSheetNNVDMA79"));
    PageList().Refresh(DialogPageControl(), nullptr, false);
    // Stays null when no noise page applies: in the overview, in phases 4 and 5, and for a norm
    // not listed below. All three pages are hidden then.
    QWidget* shown = nullptr;
    if (FCompleteView) {
        const int phase = m->Phase->GetSwitchStatus();
        if (phase == 0) {
            // The two norm switches are numbered differently. Norm 2 means the VDMA89 page for a
            // liquid but the IEC page for a gas, while 0 leads to the VDMA79 page in both cases.
            const int norm = m->NoiseNormLiquid->GetSwitchStatus();
            shown = norm == 0 ? vdma79 : (norm == 1 || norm == 2) ? vdma89 : nullptr;
        } else if (phase != 4 && phase != 5) {
            const int norm = m->NoiseNormGas->GetSwitchStatus();
            shown = norm == 0 ? vdma79 : norm == 1 ? vdma89 : (norm == 2 || norm == 3) ? iec : nullptr;
        }
    }
    for (QWidget* page : {vdma89, iec, vdma79}) PageList().SetVisible(page, page == shown);
    // Only a noise page that was hidden hands over to the shown one; any other page stays where the user is.
    const QWidget* active = ActivePage();
    const bool onNoisePage = active == vdma89 || active == iec || active == vdma79;
    if (shown && onNoisePage && active != shown) {
        for (QWidget* page : {iec, vdma79, vdma89})
            if (PageList().GetPageVisible(page)) {
                SetActivePage(page);
                break;
            }
    }
    // The navigation groups are passed only here, once the visibility of the pages is final; the
    // first Refresh of this method gets none.
    PageList().Refresh(DialogPageControl(), NavBarGroups(), false);
}

// ---- views

void TFormDevavuMainCVCustom::SetCompleteView(bool value)
{
    // The early return also protects FRememberedPage: a second call for the overview would
    // otherwise store the overview as the page to come back to.
    if (value == FCompleteView) return;
    QWidget* overview = Page(QStringLiteral("cxTabSheetOverview"));
    PageList().Refresh(DialogPageControl(), nullptr, false);
    // Must be read before pages are hidden, since hiding the current page moves the tab control to
    // another one.
    if (!value) FRememberedPage = ActivePage();
    // HandleSoundTabPages below reads this flag to decide whether a noise page may be shown, so it
    // has to change before that call.
    FCompleteView = value;
    PageList().SetVisible(overview, !value);
    for (const char* name : cCompletePages) PageList().SetVisible(Page(QString::fromLatin1(name)), value);
    HandleSoundTabPages();
    QWidget* page = overview;
    if (value) {
        FViewList->setCurrentIndex(0);
        page = FRememberedPage;
        // The remembered page can be a noise page that no longer applies because phase or norm
        // changed while the overview was shown. The main page takes its place then.
        if (!page || page == overview || !PageList().GetPageVisible(page))
            page = Page(QStringLiteral("cxTabSheetMain"));
        SetActivePage(page);
        if (TMxMainFormPage* p = PageList().PageOfControl(page))
            for (int i = 0; i < p->GetCount(); ++i) p->GetAAGB(i)->DefaultAlign();
    } else {
        FViewList->setCurrentIndex(1);
        SetActivePage(overview);
        if (TCustomAutoAlignGroupBox* box = Group(QStringLiteral("AAGBMainOverview"))) box->DefaultAlign();
    }
    PageList().Refresh(DialogPageControl(), NavBarGroups(), false);
    // Pages shown or hidden above may have moved the current tab.
    SetActivePage(page);
}

void TFormDevavuMainCVCustom::ActionChangeViewExecute()
{
    // Only index 1 means the overview; a list without a selection, index -1, gives the complete
    // view.
    SetCompleteView(FViewList->currentIndex() != 1);
}

void TFormDevavuMainCVCustom::ActionToggleViewExecute()
{
    // 1 - index swaps 0 and 1. Setting the index by code does not send activated, so the change of
    // view has to be called afterwards.
    FViewList->setCurrentIndex(1 - FViewList->currentIndex());
    ActionChangeViewExecute();
}

void TFormDevavuMainCVCustom::DoLoadFromRegistry()
{
    TFormDevavuMain::DoLoadFromRegistry();
    // Only a stored "0" leads to the overview. A missing entry gives the default "1", and any
    // other text also means the complete view.
    SetCompleteView(GetWindowStringFromRegistry(RegKeyName(), ofCompleteView, QStringLiteral("1")) !=
                    QStringLiteral("0"));
}

void TFormDevavuMainCVCustom::DoSaveToRegistry()
{
    TFormDevavuMain::DoSaveToRegistry();
    SetWindowStringInRegistry(RegKeyName(), ofCompleteView,
                              FCompleteView ? QStringLiteral("1") : QStringLiteral("0"));
}

// ---- help

int TFormDevavuMainCVCustom::HelpContextShown(int context)
{
    TCustomMCM3ControlValves* m = Main();
    // Both limits are exclusive: contexts 1003 to 1099 move up by 300, so 1050 becomes 1350, while
    // 1002 and 1100 stay. Nothing is moved when CalculatedPhase is 1 or there is no document.
    if (context > 1002 && context < 1100 && m && m->CalculatedPhase->GetSwitchStatus() != 1)
        return context + 300;
    return context;
}

// ---- valve authority after the characteristics

void TFormDevavuMainCVCustom::SetCharIsCalculated(bool value)
{
    TCustomSCM3ControlValves* doc = GetMySCM();
    TCustomMCM3ControlValves* m = Main();
    if (value && doc && m) {
        // The messages changed below are no step of the user, so they are kept out of the undo
        // history.
        THistoryOff off(*doc);
        // Changing messages must not make the window discard the characteristics just calculated.
        // The local struct takes the flag back when the block is left, also by an exception, and
        // it does so before the history is switched on again.
        SetKeepCharacteristics(true);
        struct TClear
        {
            TFormDevavuMainCVCustom& W;
            ~TClear() { W.SetKeepCharacteristics(false); }
        } clear{*this};
        // Earlier messages of these items are taken off first, so a repeated calculation does not
        // pile them up and an outdated one disappears.
        m->RemoveMessagesOf({m->vDyn, m->RecommendedCharacteristic}, false, -1);
        const Extended vdynx = Val(m->VdynX);
        const Extended qmax = Val(m->QMax);
        // The message is created when VdynX is below 0.23 or when the flow exceeds 90 % of QMax:
        // with a QMax of 100 a Qm of 91 gives it and 89 does not. NA is tested before each
        // comparison, so a missing value does not raise it.
        const Extended qm = Val(m->Qm);
        if ((!IsNA(vdynx) && vdynx < 0.23L) || (!IsNA(qmax) && !IsNA(qm) && qm > 0.9L * qmax))
            m->CreateMessage(945, {m->vDyn, m->vDyn});
    }
    TFormDevavuMain::SetCharIsCalculated(value);
}

// ---- printing

void TFormDevavuMainCVCustom::HideForPrint(QWidget* control)
{
    // A control that is already hidden is not recorded, or AfterPrintElements would reveal it.
    // isHidden() is asked and not isVisible(), because a control on a page that is not in front is
    // not visible although nobody hid it.
    if (!control || control->isHidden()) return;
    // Bound controls and boxes govern their own visibility through "Invisible"; a plain widget is hidden.
    if (HasProperty(control, "Invisible")) {
        if (control->property("Invisible").toBool()) return;
        control->setProperty("Invisible", true);
    } else {
        control->hide();
    }
    FHiddenForPrint.emplace_back(control);
}

void TFormDevavuMainCVCustom::HideForPrint(const QString& itemName)
{
    // A switch box also holds the rows of its choices (the flow of point 1 sits in that of "QmOrQv"): only
    // the choice, its radio buttons, is hidden.
    for (QWidget* control : ControlsOfItem(itemName)) {
        if (auto* box = qobject_cast<TMultiSwitchGroupBox*>(control)) {
            // The box is recorded only when this call hides its choice. A choice hidden before
            // printing thus stays hidden afterwards.
            if (!box->ChoiceHidden()) {
                box->SetChoiceHidden(true);
                FChoicesHiddenForPrint.emplace_back(box);
            }
        } else if (!qobject_cast<TMultiSwitchGroupBox*>(control->parentWidget())) {
            // Reached only for controls that do not sit directly in a switch box; those that do
            // are left as they are.
            HideForPrint(control);
        }
    }
}

void TFormDevavuMainCVCustom::BeforePrintElements(ICalcPrintJob& job)
{
    TFormDevavuMain::BeforePrintElements(job);
    TCustomSCM3ControlValves* doc = GetMySCM();
    TCustomMCM3ControlValves* m = Main();
    if (!doc || !m) return;
    // Point 1's sized Kv stays on paper: it is the result the calculation is made for, and the characteristics'
    // value table that could carry it is printed only with the optimisation.
    for (const char* name :
         {"Optimization", "FilterValveDatabase", "Use2ndOp", "Use3rdOp", "RecommendChar", "UseResistors",
          "PrintTable", "kvsSuggMin", "KvsSuggMax", "MinDN", "QmOrQv", "QmOrQvMoist"})
        HideForPrint(QString::fromLatin1(name));
    // A limit is printed only when the user typed it in; one that comes from elsewhere is hidden.
    // The item search ignores case, so "MaxU1" finds the item behind Maxu1.
    if (m->Maxu1->GetInputState() != isUser) HideForPrint(QStringLiteral("MaxU1"));
    if (m->MaxU2->GetInputState() != isUser) HideForPrint(QStringLiteral("MaxU2"));
    // ListDN is left out only when at least one control of DNV is shown, so the page does not lose
    // both.
    bool dnvShown = false;
    for (QWidget* c : ControlsOfItem(QStringLiteral("DNV"))) dnvShown = dnvShown || !c->isHidden();
    if (dnvShown) HideForPrint(QStringLiteral("ListDN"));
    CVDocumentOperations().DoP1Calculation(*doc);
    bool tableShown = false;
    FNoChartToPrint = false;
    const bool chart = GetQueryPrintGraphics();
    if (m->Optimization->GetChecked() &&
        (chart || CVSideWindows().PrintAsksFor(true) || CVSideWindows().PrintAsksFor(false))) {
        // Calculates the characteristics only. ShowGraphics passes true as the first argument and
        // PrintGraphics as the second, so with both false the window is neither shown nor drawn.
        if (!CalculationList().GetCharIsCalculated()) HandleGraphics(false, false, true, QRect());
        // Fetched after HandleGraphics, which may just have made the characteristics. Their
        // Document() is null until Init has taken its copy, hence the test below.
        ICVCharacteristics* chars = Characteristics();
        if (CalculationList().GetCharIsCalculated() && chars && chars->Document() &&
            CVSideWindows().PrintAsksFor(false) && m->PrintTable->GetSwitchStatus() != 0 && FCurveWindow) {
            // The table is filled from the characteristics' own copy of the calculation, not from
            // the window's document. A null answer leaves tableShown false.
            if (const IDescriptionTableSource* table = FCurveWindow->FillValueTable(*chars->Document())) {
                FValveTable->ReadListView(table);
                tableShown = true;
            }
        }
    }
    // Set in every case, so rows read for an earlier print do not appear when there is no table
    // this time.
    FValveTable->SetActive(tableShown);
    // Characteristics that cannot be computed have no chart: the page keeps no room for one.
    FNoChartToPrint = chart && !CalculationList().GetCharIsCalculated();
    if (!m->LineSize->GetChecked()) {
        HideForPrint(QStringLiteral("LineValveSize"));
        for (QWidget* c : ControlsOfItem(QStringLiteral("LineSize")))
            if (qobject_cast<QWidget*>(c)) HideForPrint(c);
    }
    // Tells AfterPrintElements whether this method hid the page. In the overview the page is
    // hidden anyway and must stay so, which is why the complete view is asked for below.
    FMorePointsHiddenForPrint = false;
    if (FCompleteView && !m->Use2ndOp->GetChecked() && !m->Use3rdOp->GetChecked()) {
        PageList().Refresh(DialogPageControl(), nullptr, false);
        PageList().HidePage(Page(QStringLiteral("cxTabSheetMorePoints")));
        FMorePointsHiddenForPrint = true;
    }
}

void TFormDevavuMainCVCustom::AfterPrintElements(ICalcPrintJob& job)
{
    TFormDevavuMain::AfterPrintElements(job);
    if (FCompleteView && FMorePointsHiddenForPrint) {
        PageList().Refresh(DialogPageControl(), nullptr, false);
        PageList().ShowPage(Page(QStringLiteral("cxTabSheetMorePoints")));
    }
    FMorePointsHiddenForPrint = false;
    FNoChartToPrint = false;
    // Only what HideForPrint recorded is shown again. A control may have been destroyed in the
    // meantime; its QPointer is null then and it is skipped.
    for (const QPointer<QWidget>& control : FHiddenForPrint) {
        if (!control) continue;
        if (HasProperty(control, "Invisible"))
            control->setProperty("Invisible", false);
        else
            control->show();
    }
    FHiddenForPrint.clear();
    for (const QPointer<TMultiSwitchGroupBox>& box : FChoicesHiddenForPrint)
        if (box) box->SetChoiceHidden(false);
    FChoicesHiddenForPrint.clear();
    // The call below only refreshes the window and no new calculation stands behind it, so the
    // characteristics have to be kept. The struct takes the flag back even if the refresh throws.
    SetKeepCharacteristics(true);
    struct TClear
    {
        TFormDevavuMainCVCustom& W;
        ~TClear() { W.SetKeepCharacteristics(false); }
    } clear{*this};
    // Sets visibility from the document again, after the loop above has simply made the hidden
    // controls visible.
    CalcSourceAfterCalculate();
}

void TFormDevavuMainCVCustom::DLVOnBeforePrint(QObject* sender)
{
    // Caption and resistor type are set just before printing, so the list shows the document's
    // present choice. A sender of another class is ignored.
    auto* view = qobject_cast<tDescriptionListViewResistor*>(sender);
    TCustomMCM3ControlValves* m = Main();
    if (!view || !m) return;
    view->SetKvCaption(m->kv->GetShortCaption());
    view->SetResistorType(static_cast<teResistorType>(m->ResistorType->GetSwitchStatus()));
}

// ---- characteristics in the curve window

void TFormDevavuMainCVCustom::ActualizeCharCaption()
{
    TFormDevavuMain::ActualizeCharCaption();
    if (FCurveWindow) FCurveWindow->SetValid(CalculationList().GetCharIsCalculated());
}

void TFormDevavuMainCVCustom::IdentifierChanged()
{
    // The title is read before the inherited call, which may already replace it. The curve window
    // knows the characteristics by their former name and needs both names to rename them.
    const QString before = GetTitle();
    TFormDevavuMain::IdentifierChanged();
    TSuperCalcModule* doc = SuperCalcModule();
    if (doc && FCurveWindow && before != doc->GetIdentifier())
        FCurveWindow->RenameCharacteristic(before, doc->GetIdentifier());
}

void TFormDevavuMainCVCustom::PrintGraphics(QPainter& canvas, const QRect& rect)
{
    HandleGraphics(false, true, true, rect, &canvas);
}

void TFormDevavuMainCVCustom::ShowGraphics()
{
    HandleGraphics(true, false, false, QRect());
}

void TFormDevavuMainCVCustom::SynchronizeCharacteristics()
{
    TFormDevavuMain::SynchronizeCharacteristics();
    // A hidden curve window is left alone. Select gets false for both flags, so the
    // characteristics are only brought to the front, neither added nor redrawn.
    if (FCurveWindow && FCurveWindow->IsVisible())
        if (ICVCharacteristics* chars = Characteristics()) {
            FCurveWindow->Select(*chars, false, false);
            ActualizeCharCaption();
        }
}

void TFormDevavuMainCVCustom::RemoveCharacteristic(tCalculationDescription& description)
{
    // Takes the object out of the description first. It stays alive in this local variable while
    // the curve window removes it, and is destroyed only after the inherited call, which finds the
    // description without characteristics.
    std::unique_ptr<TObject> object = description.TakeCharacteristics();
    if (auto* chars = dynamic_cast<ICVCharacteristics*>(object.get()))
        if (FCurveWindow) FCurveWindow->Delete(*chars);
    TFormDevavuMain::RemoveCharacteristic(description);
}

bool TFormDevavuMainCVCustom::RevealControl(QWidget* control)
{
    // Returns true only when the view was really switched. In the complete view there is nothing
    // to switch, and a control on the overview or a noise page is not found in the loop, so both
    // give false.
    if (FCompleteView || !control) return false;
    for (const char* name : cCompletePages)
        if (QWidget* page = Page(QString::fromLatin1(name)); page && page->isAncestorOf(control)) {
            SetCompleteView(true);
            return true;
        }
    return false;
}
