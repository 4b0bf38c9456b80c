// The edit commands of the operating-characteristics window: the input panels on the calculation window's
// document, with one undo step for a confirmed edit and the document put back for any other ending.

#include "app/calcwindow/CalculationList.h"
#include "app/controlvalve/fMainCVCustom.h"
#include "calc/document/SuperCalcModule.h"
#include "charts/characteristics/Characteristics.h"
#include "charts/characteristics/ui/fEditCVCurves.h"
#include "charts/characteristics/ui/fKurzSchluss.h"
#include "charts/characteristics/ui/fPressureCurves.h"
#include "controls/ui/KelChart.h"
#include "controlvalve/SCM3ControlValves.h"
#include "foundation/decl/MxExceptions.h"
#include "foundation/tables/TableTypes.h"
#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/UiService.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// Picks the text for the message box: the exception's own QString message for EMxException,
// otherwise what() read as UTF-8.
QString FailureText(const std::exception& e)
{
    if (const auto* mx = dynamic_cast<const EMxException*>(&e)) return mx->Message();
    return QString::fromUtf8(e.what());
}

} // namespace

void TFormPressureCurves::CreateEditCommands()
{
    struct TDef
    {
        // Address of the window's action member, through which the loop below stores each action
        // it creates.
        QAction** Target;
        const char *Name, *Caption, *Hint;
    };
    const TDef defs[] = {
        {&ActionPlantSystem, "ActionPlantSystem", "Anlagensystem", "Anlagensystem"},
        {&ActionEditOp1, "ActionEditOp1", "Betriebspunkte", "Daten der Betriebspunkts aendern"},
        {&ActionEditValveData, "ActionEditValveData", "Ventil", "Daten des Ventils aendern"},
        {&ActionEditOptimization, "ActionEditOptimization", "Regelung", "Regelungsparameter aendern"},
        {&ActionEditResistor, "ActionEditResistor", "Widerstaende", "Daten der Widerstandsstruktur aendern"},
        {&ActionEditFluid, "ActionEditFluid", "Medium", "Auswahl und Zustand des Mediums"},
        {&ActionEditNoise, "ActionEditNoise", "Schall", "Daten der Geraeschberechnung aendern"},
    };
    for (const TDef& d : defs) {
        auto* a = new QAction(Translate(QLatin1String(d.Caption)), this);
        a->setObjectName(QLatin1String(d.Name));
        a->setToolTip(Translate(QLatin1String(d.Hint)));
        a->setStatusTip(a->toolTip());
        a->setProperty("Category", QStringLiteral("Bearbeiten"));
        // The untranslated texts stay on the action beside the translated ones, since the source
        // text cannot be recovered from a translation.
        a->setProperty("OriginalCaption", QString::fromLatin1(d.Caption));
        a->setProperty("OriginalHint", QString::fromLatin1(d.Hint));
        addAction(a);
        *d.Target = a;
    }
    // PlantSystem lets exceptions through, and Qt does not support one leaving a slot, so it is
    // caught here. The other commands need no such block, as EditWith catches for them.
    connect(ActionPlantSystem, &QAction::triggered, this, [this] {
        try {
            PlantSystem();
        } catch (const std::exception& e) {
            KelMessageDlg(FailureText(e), mtError, MsgButtons({mbOK}), 0);
        }
    });
    // Each command differs only in its panel class. The template's body stands further down and
    // has to stay in this source file, because these uses instantiate it.
    connect(ActionEditOp1, &QAction::triggered, this, [this] { EditWith<TFormEditCVCurves1>(); });
    connect(ActionEditValveData, &QAction::triggered, this, [this] { EditWith<TFormEditCVCurvesValveData>(); });
    connect(ActionEditOptimization, &QAction::triggered, this, [this] { EditWith<TFormEditCVCurvesControl>(); });
    connect(ActionEditResistor, &QAction::triggered, this, [this] { EditWith<TFormEditCVCurvesResistor>(); });
    connect(ActionEditFluid, &QAction::triggered, this, [this] { EditWith<TFormEditCVCurvesMedium>(); });
    connect(ActionEditNoise, &QAction::triggered, this, [this] { EditWith<TFormEditCVCurvesNoise>(); });

    // The toolbar in a row of its own, below the others, its buttons with caption and glyph.
    FToolBarEdit = new QToolBar(Translate("Bearbeiten"), this);
    FToolBarEdit->setObjectName(QStringLiteral("ToolBarBearbeiten"));
    FToolBarEdit->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    for (QAction* a : {ActionPlantSystem, ActionEditOp1, ActionEditValveData, ActionEditOptimization, ActionEditFluid,
                       ActionEditNoise, ActionEditResistor})
        FToolBarEdit->addAction(a);
    if (auto* column = qobject_cast<QVBoxLayout*>(layout())) column->insertWidget(1, FToolBarEdit);

    FMenuEdit = new QMenu(Translate("Bearbeiten"), this);
    FMenuEdit->setObjectName(QStringLiteral("MenuBearbeiten"));
    FMenuEdit->addAction(ActionPlantSystem);
    FMenuEdit->addSeparator();
    FMenuEdit->addAction(ActionEditOp1);
    FMenuEdit->addSeparator();
    FMenuEdit->addAction(ActionEditValveData);
    FMenuEdit->addSeparator();
    for (QAction* a : {ActionEditOptimization, ActionEditResistor, ActionEditFluid, ActionEditNoise})
        FMenuEdit->addAction(a);
    // The chart's popup: full screen, the calculation form, the plant system, then the others.
    QMenu* popup = PopupMenu1();
    popup->removeAction(ActionFullScreenView);
    // Read after the full-screen action has been taken out; otherwise that action could itself be
    // the anchor. In an empty popup the anchor is null, and inserting before null appends. Since
    // each insertion goes before the same anchor, the entries end up in the order of the calls.
    QAction* first = popup->actions().isEmpty() ? nullptr : popup->actions().first();
    popup->insertAction(first, ActionFullScreenView);
    popup->insertAction(first, ActionShowCalcForm);
    popup->insertSeparator(first);
    popup->insertAction(first, ActionPlantSystem);
    // Between the calculation's menu and the view's.
    const QList<QAction*> menus = MainMenu()->actions();
    // With three or more menus the new one becomes the third, and the former third moves right.
    // With fewer, null appends it at the end.
    MainMenu()->insertMenu(menus.size() > 2 ? menus[2] : nullptr, FMenuEdit);

    // The view menu's curve chooser per chart, each button naming its chart.
    auto* curves = new QMenu(Translate("Kurven..."), this);
    curves->setObjectName(QStringLiteral("MenuKurven"));
    // This order is the order in the menu, and it differs from the order of the chart numbers; the
    // chart beside each name makes the link.
    const std::pair<const char*, Charts::tPQChart> buttons[] = {{"dxBarButtonQ1", Charts::pcDynamicPressure},
                                                               {"dxBarButtonQ2", Charts::pcCharacteristics},
                                                               {"dxBarButtonQ3", Charts::pcModifiers},
                                                               {"dxBarButtonQ4", Charts::pcStaticPressure}};
    for (const auto& [name, chart] : buttons) {
        // The leading ampersand makes the title's first letter the menu's mnemonic. The titles
        // must have their text before this runs.
        auto* button = new QAction(u'&' + FTitles[chart]->text(), curves);
        button->setObjectName(QLatin1String(name));
        // The chart is copied into the lambda under its own name, because the loop variable is
        // gone when the button is triggered.
        connect(button, &QAction::triggered, this, [this, c = chart] {
            if (FCharts[c]) FCharts[c]->SelectSeries();
        });
        FCurveButtons[chart] = button;
    }
    for (const auto& [name, chart] : buttons) curves->addAction(FCurveButtons[chart]);
    // The list of actions is a copy, so changing the menus inside the loop does not disturb it.
    // The submenu goes in before the old action comes out, because that action marks the place.
    for (QAction* menu : MainMenu()->actions())
        if (menu->menu() && menu->menu()->actions().contains(ActionSelectCurves)) {
            menu->menu()->insertMenu(ActionSelectCurves, curves);
            menu->menu()->removeAction(ActionSelectCurves);
        }
}

void TFormPressureCurves::SelectCurves()
{
    if (FSelectedChart) FSelectedChart->SelectSeries();
}

template <class TPanel> void TFormPressureCurves::EditWith()
{
    // The panel lives on the stack, so it is destroyed on each way out of the block, before a
    // handler shows its message.
    try {
        TPanel panel(this);
        // A hook that gets the panel before it has a document and before it is shown.
        if (OnPanelCreated) OnPanelCreated(panel);
        Launch(panel);
    } catch (const EAbort&) {
        // Silent by its nature.
    } catch (const std::exception& e) {
        KelMessageDlg(FailureText(e), mtError, MsgButtons({mbOK}), 0);
    }
}

// Runs one panel on the calculation window's document and returns the panel's result, or 0 when
// there is no calculation window or no document. FLastLaunchResult is cleared first, so it does
// not keep the result of an earlier panel in those cases.
int TFormPressureCurves::Launch(TFormCustomEditCVCurves& panel)
{
    auto* calc = dynamic_cast<TFormDevavuMainCVCustom*>(CalcForm());
    FLastLaunchResult = 0;
    if (!calc) return 0;
    // The calculation of the selected characteristic first: the document edited is the one it shows then.
    SynchronizeEditForm(true);
    TCustomSCM3ControlValves* doc = calc->GetMySCM();
    if (!doc) return 0;
    const bool history = doc->UseHistory();
    // Puts the history setting back on each way out, also when Initialize or exec throws. It takes
    // the value read before the history is switched off.
    struct THistoryBack
    {
        TCustomSCM3ControlValves& Doc;
        bool History;
        ~THistoryBack() { Doc.SetUseHistory(History); }
    } back{*doc, history};
    bool wasCalculated = false;
    {
        // The inner block ends the busy cursor before exec, so the user does not work in the panel
        // under it.
        TBusyCursorGuard busy;
        doc->SetUseHistory(false);
        // Read before the panel touches the document, since this is the state a cancelled edit has
        // to return to.
        wasCalculated = calc->CalculationList().GetCharIsCalculated();
        const Charts::tCharacteristics* selected = SelectedCharacteristic();
        panel.Initialize(doc, selected ? selected->GetTitle() : doc->GetIdentifier());
    }
    const int result = panel.exec();
    FLastLaunchResult = result;
    // Only 1 counts as confirmed. The history setting comes back before AddToHistory, so the whole
    // edit is entered as one step; the guard's later call sets the same value again.
    if (result == 1) {
        doc->SetUseHistory(history);
        doc->AddToHistory();
    } else {
        // The document is put back while the history is still switched off. The calculated mark
        // follows last, so that it has the final word over anything the restoring did to it.
        panel.Restore();
        calc->SetCharIsCalculated(wasCalculated);
    }
    return result;
}

// Works like Launch with the plant system's own form, but neither synchronizes the calculation
// window first nor touches the history here. Any result other than mrOk puts the document and its
// calculated mark back.
int TFormPressureCurves::PlantSystem()
{
    auto* calc = dynamic_cast<TFormDevavuMainCVCustom*>(CalcForm());
    TCustomSCM3ControlValves* doc = calc ? calc->GetMySCM() : nullptr;
    if (!doc) return 0;
    const bool wasCalculated = calc->CalculationList().GetCharIsCalculated();
    TFormKurzSchluss form(this);
    if (OnPlantSystemCreated) OnPlantSystemCreated(form);
    form.SetSCM(doc);
    FLastLaunchResult = form.exec();
    if (FLastLaunchResult != mrOk) {
        form.Restore();
        calc->SetCharIsCalculated(wasCalculated);
    }
    return FLastLaunchResult;
}
