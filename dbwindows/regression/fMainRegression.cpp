/*
 * Ties one regression document to its chart, quick bar and point list. Point edits go through the
 * document: a handler copies the measured points, changes the copy and hands it back, then
 * RefreshSeries redraws from the document. In the other direction, the calculation override
 * redraws the series, and the data change override picks the Refresh method for the changed item.
 * Mouse input reaches the handlers through an event filter on the chart's viewport, and they share
 * the selected index, the last position and two move flags. The document must be set before the
 * page is built, and the actions before both menus and toolbars use them.
 */
#include "dbwindows/regression/fMainRegression.h"

#include "calc/items/CalcParameter.h"
#include "calc/items/CalcSwitch.h"
#include "calc/sources/CalcSource.h"
#include "calcui/ui/AddDatasPanel.h"
#include "calcui/ui/AutoAlignGroupBox.h"
#include "calcui/ui/ItemControlClasses.h"
#include "controls/ui/KelChart.h"
#include "dbdialogs/regression/DescriptionListViewMeasuredValues.h"
#include "dbdialogs/regression/PointSeries.h"
#include "dbdialogs/regression/SCMRegression.h"
#include "dbwindows/regression/RegressionTables.h"
#include "dbwindows/regression/fEditXYProperties.h"
#include "dbwindows/regression/fStartValueTable.h"
#include "dbdialogs/valvedata/ui/RegressionQuickBar.h"
#include "foundation/decl/MxExceptions.h"
#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/UiService.h"
#include "app/calcwindow/ui/CalcWindowServices.h"

#include <QAction>
#include <QCategoryAxis>
#include <QCheckBox>
#include <QGraphicsEllipseItem>
#include <QLineSeries>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QScatterSeries>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <QScopeGuard>

#include <cmath>

namespace {

constexpr int cCurvePoints = 101;
// In viewport pixels; PointAt compares squared distances against it, so no square root is needed.
constexpr int cHitRadius = 6;

// Long hint and unit, as the axis and the list show a parameter.
QString TitleOf(const TCalcParameter& p)
{
    return p.GetHint(ahAuto) + QStringLiteral(" [") + p.GetUnitName() + QStringLiteral("]");
}

// Copies the points into Qt's type, narrowing each coordinate to double. An empty series gives an
// empty list, which clears a chart series when passed to replace.
QList<QPointF> PointsOf(const TPointSeries& s)
{
    QList<QPointF> out;
    out.reserve(s.Count());
    for (int i = 0; i < s.Count(); ++i)
        out.append(QPointF(static_cast<double>(s.XValue(i)), static_cast<double>(s.YValue(i))));
    return out;
}

} // namespace

// The order is binding: BuildPage dereferences the document and puts the actions into a toolbar,
// so both must exist by then. The Refresh calls at the end bring the new widgets to the document's
// present state, since change notices that came before the chart existed were dropped by the null
// tests.
TFormMainRegression::TFormMainRegression(QWidget* owner) : TFormDevavuMain(owner)
{
    setObjectName(QStringLiteral("FormMainRegression"));
    setWindowTitle(Translate("Kurvenregression"));
    auto document = std::make_unique<TSCMRegression>();
    // All items of the new document are marked as used before the window takes it over.
    for (TCalcItem* item : document->MCM()->CalcItemsInDeclarationOrder()) item->SetIsUsed(true);
    SetSuperCalcModule(std::move(document));
    AttachVa4Interface(QStringLiteral("MxIRegression1"));
    BuildActions();
    BuildPage();
    FormCreate();
    RefreshInputMode();
    RefreshAxisTitle(true);
    RefreshAxisTitle(false);
    RefreshQuickButtons();
    SetQuickToolButtonsEnabled(!GetCurrentSCM()->MCM()->Automatic->GetChecked());
    RefreshSeries();
}

TFormMainRegression::~TFormMainRegression()
{
    // The list is held by this class, so it is destroyed after this body and before the base
    // class. Taking it off the window's calc source first means it is no longer attached when it
    // goes.
    if (FListMeasuredValues) FListMeasuredValues->SetCalcSource(nullptr);
}

TSCMRegression* TFormMainRegression::GetCurrentSCM() const
{
    // Gives null when no document is set or when it is of another type. Methods that can run while
    // the window is being set up test for this; the user's commands dereference the result
    // directly.
    return dynamic_cast<TSCMRegression*>(SuperCalcModule());
}

// ---- building

void TFormMainRegression::BuildActions()
{
    const auto make = [this](const char* name, const char* caption, const char* hint) {
        auto* a = new QAction(Translate(caption), this);
        a->setObjectName(QString::fromLatin1(name));
        if (hint) a->setToolTip(Translate(hint));
        return a;
    };
    ActionValuesTable = make("ActionValuesTable", "Wertetabelle", nullptr);
    ActionParamX = make("ActionParamX", "Eigenschaften X", "Bezeichnung, Einheit und phys. Groesse des x-Parameters");
    ActionParamY = make("ActionParamY", "Eigenschaften Y", "Bezeichnung, Einheit und phys. Groesse des y-Parameters");
    ActionMeasuredValues = make("ActionMeasuredValues", "Messwerte bearbeiten", "Messwerte anzeigen und erfassen");
    ActionNewValue = make("ActionNewValue", "Stuetzpunkt einfuegen", nullptr);
    ActionMovePoint = make("ActionMovePoint", "Messwert verschieben", nullptr);
    ActionDeletePoint = make("ActionDeletePoint", "Messwert loeschen", nullptr);
    ActionFullScreen = make("ActionFullScreen", "Vollbildansicht", nullptr);
    // Connects an action to a method without arguments and runs it inside Guarded. The two
    // parameter actions share one method that takes a flag, so they are connected separately
    // below.
    const auto on = [this](QAction* a, void (TFormMainRegression::*handler)()) {
        connect(a, &QAction::triggered, this, [this, handler] { Guarded(nullptr, [this, handler] { (this->*handler)(); }); });
    };
    on(ActionValuesTable, &TFormMainRegression::ActionValuesTableExecute);
    on(ActionMeasuredValues, &TFormMainRegression::ToolButtonEditMeasuredValuesClick);
    on(ActionNewValue, &TFormMainRegression::ActionNewValueExecute);
    on(ActionMovePoint, &TFormMainRegression::ActionMovePointExecute);
    on(ActionDeletePoint, &TFormMainRegression::ActionDeletePointExecute);
    on(ActionFullScreen, &TFormMainRegression::ActionCharsExecute);
    connect(ActionParamX, &QAction::triggered, this, [this] { Guarded(nullptr, [this] { ActionParamExecute(true); }); });
    connect(ActionParamY, &QAction::triggered, this, [this] { Guarded(nullptr, [this] { ActionParamExecute(false); }); });

    FPopupMenuValues = new QMenu(this);
    FPopupMenuValues->setObjectName(QStringLiteral("PopupMenuValues"));
    FPopupMenuValues->addActions({ActionMovePoint, ActionDeletePoint});
    FPopupMenuChart = new QMenu(this);
    FPopupMenuChart->setObjectName(QStringLiteral("PopupMenuChart"));
    FPopupMenuChart->addActions({ActionParamX, ActionParamY, ActionMeasuredValues});
    FPopupMenuChart->addSeparator();
    FPopupMenuChart->addAction(ActionNewValue);
    FPopupMenuChart->addSeparator();
    FPopupMenuChart->addAction(ActionFullScreen);
    connect(FPopupMenuChart, &QMenu::aboutToShow, this,
            [this] { ActionFullScreen->setText(Translate("Vollbildansicht")); });

    // The calculation menu: the characteristics command shows the chart full screen.
    QMenu* calc = MainMenu(QStringLiteral("MenuCalculate"), Translate("&Berechnung"));
    if (ActionChars) calc->addAction(ActionChars);
    calc->addActions({ActionMeasuredValues, ActionValuesTable});
    if (ActionUndo) calc->addAction(ActionUndo);
    // Takes the first toolbar found below the main window. This form's own bars, the quick bar and
    // the one above the point list, are created later in BuildPage, so the search cannot pick
    // them.
    if (QToolBar* bar = MainWindow()->findChild<QToolBar*>()) bar->addAction(ActionValuesTable);
    if (ActionChars) {
        // Drops all existing connections of this signal before adding the new one. Without that, a
        // reaction connected earlier would run as well as the full screen chart.
        disconnect(ActionChars, &QAction::triggered, nullptr, nullptr);
        connect(ActionChars, &QAction::triggered, this, [this] { Guarded(nullptr, [this] { ActionCharsExecute(); }); });
    }
}

// Stacks the group boxes by hand: row is the next free y inside a box, top the next free y on the
// page. Controls are created from item names, so a group is changed by editing the table of names.
// The chart, the point list and the additional fields are not items and are added by comparing the
// box name.
void TFormMainRegression::BuildPage()
{
    TSCMRegression& doc = *GetCurrentSCM();
    auto* sheet = new QWidget;
    sheet->setObjectName(QStringLiteral("cxTabSheetRegression"));
    auto* fill = new QVBoxLayout(sheet);
    fill->setContentsMargins(0, 0, 0, 0);
    auto* area = new QScrollArea(sheet);
    area->setObjectName(QStringLiteral("ScrollBoxRegression"));
    fill->addWidget(area);
    auto* main = new TAutoAlignGroupBox;
    main->setObjectName(QStringLiteral("AAGBMainRegression"));
    main->HeadProps().HeadLine().SetVisible(false);
    main->SetShowFrame(TShowFrame{});
    main->SetCalcNumContParam(CalcNumContParam());
    main->setGeometry(0, 0, 620, 400);
    area->setWidget(main);
    FGroups[main->objectName()] = main;

    struct TGroupDef
    {
        const char* Name;
        const char* Caption;
        QStringList Items;
    };
    QStringList coefficients;
    for (int i = 0; i < 10; ++i) coefficients << QStringLiteral("k%1").arg(i);
    const TGroupDef groups[] = {
        {"AAGBHead", "Berechnungskopf",
         {"Identifier", "Author", "Revisor", "WhenCreated", "WhenModified"}},
        {"AAGBSelection", "Auswahl", {"InputOf", "Level", "RegressionType", "yAxisLog", "PreventYAxisLog"}},
        {"AAGBCoefficients", "Koeffizienten", coefficients},
        {"AAGBRange", "Definitionsbereich", {"minX", "maxX"}},
        {"AAGBFunction", "Funktion", {"MaxDeviation", "AvDeviation", "Roughness"}},
        {"AAGBMeasuredValues", "Messwerte", {}},
    };
    int top = 4;
    for (const TGroupDef& def : groups) {
        auto* box = new TAutoAlignGroupBox(main);
        box->setObjectName(QString::fromLatin1(def.Name));
        box->SetCaption(Translate(def.Caption));
        box->SetCalcNumContParam(CalcNumContParam());
        box->setGeometry(4, top, 600, 120);
        FGroups[box->objectName()] = box;
        int row = 20;
        for (const QString& name : def.Items) {
            // A name the document doesn't know is skipped without taking up a row, so the items
            // after it move up.
            if (!doc.HasCalcItem(name)) continue;
            TCalcItem* item = doc.CalcItemByName(name);
            QWidget* control = NewDefaultControlOfItem(item, WindowCalcSource(), QString(), box, this, CalcNumContParam());
            if (!control) continue;
            control->move(8, row);
            // Low controls still get 21 pixels, plus a gap of 5. From row 20, a control 24 high
            // leads to row 49 and one 18 high to row 46.
            row += std::max(control->height(), 21) + 5;
            // Keys are in lower case because ControlOfItem lowers the name it is asked for; a key
            // stored as written would not be found.
            FItemControls[name.toLower()] = control;
            // The text items of the head: dates are shown, not typed.
            if (name.startsWith(QLatin1String("When"))) control->setEnabled(false);
        }
        if (def.Name == QLatin1String("AAGBHead")) {
            // The user-defined fields below the head's items; empty, the panel takes no room.
            auto* fields = new TAddDatasPanel(box);
            fields->setObjectName(QStringLiteral("AddDatasPanelHead"));
            fields->SetCalcSource(WindowCalcSource());
            fields->move(8, row);
        }
        if (def.Name == QLatin1String("AAGBFunction")) {
            BuildChart(box);
            FChartPanel->move(8, row);
            row += FChartPanel->height() + 5;
        }
        if (def.Name == QLatin1String("AAGBMeasuredValues")) {
            auto* bar = new QToolBar(box);
            bar->setObjectName(QStringLiteral("ToolBarMeasuredValues"));
            bar->addActions({ActionParamX, ActionParamY, ActionMeasuredValues});
            bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
            bar->move(8, row);
            bar->resize(560, 26);
            row += 30;
            auto* tree = new QTreeWidget(box);
            tree->setObjectName(QStringLiteral("DescriptionListViewMeasuredValues1"));
            tree->setRootIsDecorated(false);
            tree->resize(560, 150);
            tree->move(8, row);
            row += tree->height() + 5;
            // The tree is registered among the groups under its object name; RefreshSeries fetches
            // it from there to fill it.
            FGroups[tree->objectName()] = tree;
        }
        // The box ends where its content ends, and the next one starts 10 pixels lower. If the
        // first box, at 4, ends with row 150, the second is placed at 164.
        box->resize(box->width(), row);
        top += row + 10;
    }
    FListMeasuredValues = std::make_unique<TDescriptionListViewMeasuredValues>();
    FListMeasuredValues->SetName(QStringLiteral("DescriptionListViewMeasuredValues1"));
    FListMeasuredValues->SetCalcSource(WindowCalcSource());
    // The captions of the x and y columns depend on hint and unit, which can change at run time,
    // so they are set anew before a print.
    FListMeasuredValues->OnBeforePrint = [this](TObject*) { PrintListCaptions(); };
    // The check box of Automatic is never shown: the quick bar's "Automatik" stands for it.
    main->Loaded();
    DialogPageControl()->addTab(sheet, Translate("Kurvenregression"));
    PageList().Refresh(DialogPageControl(), NavBarGroups(), false);
}

// Creates the chart, its two series, the move mark and the quick bar on top. It runs from within
// BuildPage, and FChart stays null until then, which is what the null tests in the Refresh methods
// look for.
void TFormMainRegression::BuildChart(QWidget* parent)
{
    FChartPanel = new QWidget(parent);
    FChartPanel->setObjectName(QStringLiteral("PanelVorschaufenster"));
    FChartPanel->resize(580, 380);
    auto* layout = new QVBoxLayout(FChartPanel);
    layout->setContentsMargins(0, 0, 0, 0);
    FChart = new TKelChart(FChartPanel);
    FChart->setObjectName(QStringLiteral("KelChart1"));
    FChart->Chart()->setTitle(QString());
    layout->addWidget(FChart);

    FSeriesCalc = new QLineSeries(FChart);
    FSeriesCalc->setName(Translate("Funktion"));
    FSeriesCalc->setPen(QPen(QColor(0, 160, 0), 2));
    FSeriesValues = new QScatterSeries(FChart);
    FSeriesValues->setName(Translate("Messwerte"));
    FSeriesValues->setMarkerSize(10);
    FSeriesValues->setColor(Qt::red);
    FSeriesValues->setLightMarker(CrossImage(Qt::red, 10));
    FSeriesValues->setPen(Qt::NoPen);
    FChart->AddSeries(FSeriesCalc);
    FChart->AddSeries(FSeriesValues);
    // The point being moved stays out of the legend: a mark over the plot, not a series of the chart.
    FSeriesSelected = new QGraphicsEllipseItem(-6, -6, 12, 12);
    FSeriesSelected->setPen(QPen(Qt::darkGray, 1.5));
    FSeriesSelected->setBrush(QColor(160, 160, 160, 140));
    FSeriesSelected->setZValue(10);
    FSeriesSelected->setVisible(false);
    FChart->Chart()->scene()->addItem(FSeriesSelected);
    FChart->BottomAxis()->setTitleText(Translate("Parameter x"));
    FChart->LeftAxis()->setTitleText(Translate("Parameter y"));
    FChart->Loaded();
    // A graphics view receives its mouse events on the viewport, not on the view itself, so the
    // filter belongs there. Mouse tracking delivers moves with no button held, which a move
    // started from the menu needs.
    FChart->viewport()->installEventFilter(this);
    FChart->viewport()->setMouseTracking(true);
    FChart->OnBeforeFullScreenZoom = [this](TKelChart*) { SetChartMargins(); };
    FChart->OnAfterFullScreenZoom = [this](TKelChart*) { SetChartMargins(); };

    // The quick bar lies over the chart's top.
    FToolBarQuick = new QToolBar(Translate("Auswahl"), FChart);
    FToolBarQuick->setObjectName(QStringLiteral("ToolBarQuick"));
    FToolBarQuick->setWindowTitle(Translate("Auswahl"));
    FCheckAutomatic = new QCheckBox(Translate("Automatik"), FToolBarQuick);
    FCheckAutomatic->setObjectName(QStringLiteral("CheckBoxAutomatic"));
    FToolBarQuick->addWidget(FCheckAutomatic);
    // The clicked signal comes from the user and not from setChecked, so updating the box from the
    // document doesn't write the value back.
    connect(FCheckAutomatic, &QCheckBox::clicked, this, [this](bool on) {
        Guarded(nullptr, [this, on] { GetCurrentSCM()->MCM()->Automatic->SetChecked(on); });
    });
    FQuick = AddQuickButtons(*FToolBarQuick);
    // The caption is the key of the button and also tells QuickClick what to do. The copy in the
    // capture keeps it valid after the loop.
    for (auto& [caption, b] : FQuick)
        connect(b, &QToolButton::clicked, this,
                [this, caption = caption] { Guarded(nullptr, [this, caption] { QuickClick(caption); }); });
    FToolBarQuick->adjustSize();
    FToolBarQuick->move(0, 0);
}

// ---- the reactions

void TFormMainRegression::CalcSourceAfterCalculate()
{
    // The base class reacts first. The rest needs the chart, which is missing while the window is
    // still being constructed.
    TFormDevavuMain::CalcSourceAfterCalculate();
    TSCMRegression* doc = GetCurrentSCM();
    if (!doc || !FChart) return;
    // The characteristics command depends on the first coefficient: with no value for it there is
    // no curve to show full screen.
    if (ActionChars) ActionChars->setEnabled(IsAvail(doc->MCM()->K[0]->GetCalcValue()));
    RefreshSeries();
    if (FListMeasuredValues) FListMeasuredValues->SetActive(doc->GetMeasuredValues().Count() > 0);
}

// Redraws both series and refills the point list from the document. Without an available first
// coefficient the curve stays empty, and replacing the old points with none removes the old line.
void TFormMainRegression::RefreshSeries()
{
    TSCMRegression* doc = GetCurrentSCM();
    // Filling the curve opens and closes the document's update bracket, which calls back here.
    if (!doc || !FChart || FRefreshingSeries) return;
    FRefreshingSeries = true;
    // The guard clears the flag on every way out, exceptions included. A flag left on would turn
    // all later refreshes into no-ops.
    const auto done = qScopeGuard([this] { FRefreshingSeries = false; });
    TPointSeries curve;
    if (IsAvail(doc->MCM()->K[0]->GetCalcValue())) doc->FillSeries(curve, cCurvePoints);
    QList<QPointF> pts;
    // Points whose y is infinite, not a number or at least 1e300 in size are dropped before they
    // reach the chart, where they would spoil the axis range. The line then joins the neighbours
    // of a dropped point.
    for (const QPointF& p : PointsOf(curve))
        if (std::isfinite(p.y()) && std::fabs(p.y()) < 1e300) pts.append(p);
    FSeriesCalc->replace(pts);
    // While the value table is open the flag is off and the drawn points stay as they were;
    // ToolButtonEditMeasuredValuesClick refreshes them afterwards.
    if (FSeriesAttached) FSeriesValues->replace(PointsOf(doc->GetMeasuredValues()));
    // Both axes are set after the two series have been replaced, so they work on the new points
    // and not on the old ones.
    FChart->SetAxisValues(FChart->BottomAxis(), true);
    FChart->SetAxisValues(FChart->LeftAxis(), true);
    if (auto* tree = qobject_cast<QTreeWidget*>(Group(QStringLiteral("DescriptionListViewMeasuredValues1")))) {
        tree->clear();
        QStringList headers;
        for (int c = 0; c < FListMeasuredValues->GetCount(); ++c) headers << FListMeasuredValues->GetColumnCaption(c);
        tree->setHeaderLabels(headers);
        const int rows = doc->GetMeasuredValues().Count();
        for (int r = 0; r < rows; ++r) {
            QStringList cells;
            for (int c = 0; c < FListMeasuredValues->GetCount(); ++c) cells << FListMeasuredValues->GetEntry(c, r);
            tree->addTopLevelItem(new QTreeWidgetItem(cells));
        }
    }
}

// Compares the changed item by identity with those the chart area mirrors and updates just the
// part that depends on it. Other items need nothing here, as their effect on the curve arrives
// with the next calculation.
void TFormMainRegression::CalcSourceAfterDataChange(TCalcItem* item)
{
    TSCMRegression* doc = GetCurrentSCM();
    if (!doc || !item || !FChart) return;
    TMCMRegression& m = *doc->MCM();
    if (item == m.x) RefreshAxisTitle(true);
    else if (item == m.y) RefreshAxisTitle(false);
    else if (item == m.Automatic) {
        const QSignalBlocker quiet(FCheckAutomatic);
        FCheckAutomatic->setChecked(m.Automatic->GetChecked());
        // With the automatic choice on, the buttons for the kind of function are locked; switching
        // it off releases them.
        SetQuickToolButtonsEnabled(!m.Automatic->GetChecked());
    } else if (item == m.yAxisLog || item == m.RegressionType || item == m.Level) RefreshQuickButtons();
    else if (item == m.InputOf) RefreshInputMode();
}

void TFormMainRegression::RefreshAxisTitle(bool X)
{
    TSCMRegression* doc = GetCurrentSCM();
    if (!doc || !FChart) return;
    TCalcParameter& p = X ? *doc->MCM()->x : *doc->MCM()->y;
    (X ? FChart->BottomAxis() : FChart->LeftAxis())->setTitleText(TitleOf(p));
}

void TFormMainRegression::RefreshQuickButtons()
{
    TSCMRegression* doc = GetCurrentSCM();
    if (!doc || FQuick.empty()) return;
    TMCMRegression& m = *doc->MCM();
    // One caption at most matches the kind of function, so those buttons exclude each other. The
    // y-log button is a separate option and follows its own item.
    const QString down = QuickButtonDown(m);
    for (auto& [caption, button] : FQuick) {
        if (caption == QLatin1String("y-log")) button->setChecked(m.yAxisLog->GetChecked());
        else button->setChecked(caption == down);
    }
}

void TFormMainRegression::RefreshInputMode()
{
    TSCMRegression* doc = GetCurrentSCM();
    if (!doc || !FToolBarQuick) return;
    // Switch position 1 shows the quick bar and hides the page's own control for the logarithmic
    // axis, as the bar carries a y-log button. Any other position does the reverse. The margin is
    // recomputed because it depends on whether the bar is showing.
    const bool measured = doc->MCM()->InputOf->GetSwitchStatus() == 1;
    FToolBarQuick->setVisible(measured);
    if (QWidget* log = ControlOfItem(QStringLiteral("yAxisLog"))) log->setVisible(!measured);
    SetChartMargins();
}

void TFormMainRegression::SetQuickToolButtonsEnabled(bool Enabled)
{
    for (auto& [caption, button] : FQuick) button->setEnabled(Enabled);
}

// Keeps the plot clear of the quick bar that lies over it. The bar's height is turned into a whole
// percentage of the chart height plus 1, then back into pixels: a 30 pixel bar on a chart 380 high
// gives 8 + 1 = 9 percent, a top margin of 34. Without the bar it is 1 percent, here 3 pixels.
void TFormMainRegression::SetChartMargins()
{
    if (!FChart) return;
    int top = 1;
    // isHidden asks whether the bar was hidden explicitly. isVisible would be false as long as the
    // window itself isn't shown, and the margin set during construction would be too small.
    if (FToolBarQuick && !FToolBarQuick->isHidden()) {
        // Avoids a division by zero before the chart has a height.
        const int height = FChart->height() > 0 ? FChart->height() : 1;
        top = static_cast<int>(std::lround(100.0 * FToolBarQuick->sizeHint().height() / height)) + 1;
    }
    QMargins margins = FChart->Chart()->margins();
    margins.setTop(top * FChart->height() / 100);
    FChart->Chart()->setMargins(margins);
}

void TFormMainRegression::QuickClick(const QString& caption)
{
    TMCMRegression& m = *GetCurrentSCM()->MCM();
    if (caption == QLatin1String("y-log")) m.yAxisLog->SetChecked(!m.yAxisLog->GetChecked());
    else if (caption == QLatin1String("Spline")) m.RegressionType->SetSwitchStatus(int(tRegressionType::rtSpline));
    else if (caption == QLatin1String("Ex")) m.RegressionType->SetSwitchStatus(int(tRegressionType::rtExponential));
    else if (caption == QLatin1String("Lg")) m.RegressionType->SetSwitchStatus(int(tRegressionType::rtLogarithmic));
    else if (caption == QLatin1String("Pot")) m.RegressionType->SetSwitchStatus(int(tRegressionType::rtPower));
    else {
        // The remaining captions are the degrees, such as \" 3 \", trimmed and read as 3. Degree
        // and type change inside one update guard, so the pair is treated as a single change and
        // not as two with a mixed state between them.
        const TCalcUpdateGuard update(GetCurrentSCM());
        m.Level->SetValuesParallel(caption.trimmed().toInt(), isUser, m.Level->GetCalcUnitNo(), false);
        m.RegressionType->SetSwitchStatus(int(tRegressionType::rtPolynomial));
    }
    // A click toggles a checkable button by itself. Clicking the kind already in force would leave
    // its button up although nothing changed, so the states are read back from the document.
    RefreshQuickButtons();
}

// ---- editing the points

QToolButton* TFormMainRegression::QuickButton(const QString& caption) const
{
    const auto it = FQuick.find(caption);
    return it == FQuick.end() ? nullptr : it->second;
}

QList<QToolButton*> TFormMainRegression::QuickButtons() const
{
    QList<QToolButton*> out;
    for (const QString& c : QuickCaptions()) out << QuickButton(c);
    return out;
}

QWidget* TFormMainRegression::Group(const QString& name) const
{
    const auto it = FGroups.find(name);
    // The map holds QPointers, so a widget deleted in the meantime gives null, just like an
    // unknown name.
    return it == FGroups.end() ? nullptr : it->second.data();
}

QWidget* TFormMainRegression::ControlOfItem(const QString& itemName) const
{
    const auto it = FItemControls.find(itemName.toLower());
    return it == FItemControls.end() ? nullptr : it->second.data();
}

QPoint TFormMainRegression::PositionOf(Extended X, Extended Y) const
{
    // Maps through the series of measured points and ends in whole viewport pixels. ValueAt takes
    // the opposite way, so a value sent through both can differ by the rounding to a pixel.
    const QPointF scene = FChart->Chart()->mapToPosition(QPointF(double(X), double(Y)), FSeriesValues);
    return FChart->mapFromScene(scene);
}

QPointF TFormMainRegression::ValueAt(const QPoint& position) const
{
    return FChart->Chart()->mapToValue(FChart->mapToScene(position), FSeriesValues);
}

int TFormMainRegression::PointAt(const QPoint& position) const
{
    const TPointSeries& s = GetCurrentSCM()->GetMeasuredValues();
    int best = -1;
    // Starts one above the squared radius, 37, so that a distance of exactly 6 pixels still
    // counts. An offset of (4, 4) gives 32 and is a hit, (5, 4) gives 41 and is not. At equal
    // distances the lower index wins.
    int bestDistance = cHitRadius * cHitRadius + 1;
    for (int i = 0; i < s.Count(); ++i) {
        const QPoint d = PositionOf(s.XValue(i), s.YValue(i)) - position;
        const int distance = d.x() * d.x() + d.y() * d.y();
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

// Switches the move state together with its mark and cursor. Ending a move also clears the menu
// flag, so it can be called for both kinds of move. Starting leaves that flag alone and places the
// mark on the selected point if the index is within the series.
void TFormMainRegression::SetMoving(bool Moving)
{
    FMoving = Moving;
    if (!Moving) {
        FMovingByMenu = false;
        FSeriesSelected->setVisible(false);
        FChart->viewport()->unsetCursor();
        return;
    }
    const TPointSeries& s = GetCurrentSCM()->GetMeasuredValues();
    if (FSelectedPoint >= 0 && FSelectedPoint < s.Count()) {
        FSeriesSelected->setPos(FChart->Chart()->mapToPosition(
            QPointF(double(s.XValue(FSelectedPoint)), double(s.YValue(FSelectedPoint))), FSeriesValues));
        FSeriesSelected->setVisible(true);
    }
    FChart->viewport()->setCursor(Qt::DragMoveCursor);
}

void TFormMainRegression::HandOver(const TPointSeries& Series)
{
    // The editor behind the mouse gives the points back as they are, in series order.
    GetCurrentSCM()->AssignMeasuredValues(Series, true);
    RefreshSeries();
}

// Returns true when the press was used, which keeps it from the chart. A press on a point selects
// it and starts a move at once, even with the right button; the menu's commands then work on that
// selection.
bool TFormMainRegression::ChartMousePress(QMouseEvent* e)
{
    const QPoint pos = e->position().toPoint();
    // A move still open from an earlier press, for instance after the point menu was dismissed, is
    // ended before the new press is looked at.
    if (FMoving && !FMovingByMenu) SetMoving(false);
    if (FMoving) return true; // a move by menu ends at the release
    const int point = PointAt(pos);
    if (point >= 0) {
        FSelectedPoint = point;
        FLastMouse = pos;
        FMovingByMenu = false;
        SetMoving(true);
        if (e->button() == Qt::RightButton) FPopupMenuValues->popup(FChart->viewport()->mapToGlobal(pos));
        return true;
    }
    if (e->button() == Qt::RightButton) {
        // Remembered for ActionNewValueExecute, which inserts the point where the menu was opened.
        FLastMouse = pos;
        FPopupMenuChart->popup(FChart->viewport()->mapToGlobal(pos));
        return true;
    }
    return false;
}

bool TFormMainRegression::ChartMouseMove(QMouseEvent* e)
{
    if (!FMoving) return false;
    FSeriesSelected->setPos(FChart->mapToScene(e->position().toPoint()));
    FSeriesSelected->setVisible(true);
    return true;
}

bool TFormMainRegression::ChartMouseRelease(QMouseEvent* e)
{
    if (!FMoving) return false;
    const QPoint pos = e->position().toPoint();
    // In a move begun from the menu, the release of the right button doesn't drop the point;
    // another button has to do that.
    if (FMovingByMenu && e->button() == Qt::RightButton) return true;
    // Released at the very pixel of the press, it was a plain click and the point keeps its exact
    // values. Converting the pixel back would shift them by the rounding.
    if (pos != FLastMouse) {
        TPointSeries s;
        s.Assign(GetCurrentSCM()->GetMeasuredValues());
        if (FSelectedPoint >= 0 && FSelectedPoint < s.Count()) {
            const QPointF v = ValueAt(pos);
            s.SetXY(FSelectedPoint, v.x(), v.y());
            // The move ends before the hand-over, so mark, cursor and flags are already reset when
            // the document takes the points and the chart is redrawn.
            SetMoving(false);
            HandOver(s);
            return true;
        }
    }
    SetMoving(false);
    return true;
}

bool TFormMainRegression::eventFilter(QObject* watched, QEvent* event)
{
    if (FChart && watched == FChart->viewport()) {
        // Qt doesn't support exceptions leaving an event handler, so they are caught here, the
        // move is ended and the text is shown. The program's own exception type supplies its own
        // message; others go through what().
        try {
            switch (event->type()) {
            case QEvent::MouseButtonPress: return ChartMousePress(static_cast<QMouseEvent*>(event));
            case QEvent::MouseButtonRelease: return ChartMouseRelease(static_cast<QMouseEvent*>(event));
            case QEvent::MouseMove: return ChartMouseMove(static_cast<QMouseEvent*>(event));
            // Wheel events are swallowed, so the wheel doesn't act on the chart.
            case QEvent::Wheel: return true;
            default: break;
            }
        } catch (const std::exception& e) {
            SetMoving(false);
            const auto* mx = dynamic_cast<const EMxException*>(&e);
            KelMessageDlg(mx ? mx->Message() : QString::fromUtf8(e.what()), mtError, MsgButtons({mbOK}), 0);
            return true;
        }
    }
    return TFormDevavuMain::eventFilter(watched, event);
}

// The press that opened the menu already selected the point and began a move. The menu flag turns
// it into one that follows the mouse without a button held and ends at a later click.
void TFormMainRegression::ActionMovePointExecute()
{
    FMovingByMenu = true;
    SetMoving(true);
    FMovingByMenu = true;
}

void TFormMainRegression::ActionNewValueExecute()
{
    TPointSeries s;
    s.Assign(GetCurrentSCM()->GetMeasuredValues());
    const QPointF v = ValueAt(FLastMouse);
    // The new point goes to the end of the copy and is named by its number: with 4 points present
    // it is called 5.
    s.AddXY(v.x(), v.y(), QString::number(s.Count() + 1));
    HandOver(s);
}

void TFormMainRegression::ActionDeletePointExecute()
{
    TPointSeries s;
    s.Assign(GetCurrentSCM()->GetMeasuredValues());
    // The index can be -1 or beyond a series that has become shorter, in which case nothing is
    // deleted. The move begun by the press on the point is ended below either way.
    if (FSelectedPoint >= 0 && FSelectedPoint < s.Count()) {
        s.Delete(FSelectedPoint);
        HandOver(s);
    }
    FChart->update();
    SetMoving(false);
}

void TFormMainRegression::ToolButtonEditMeasuredValuesClick()
{
    TSCMRegression& doc = *GetCurrentSCM();
    // The table works on a copy, and the drawn points are held still while it is open. The
    // document gets the copy back if the editor reports a change; the final refresh redraws the
    // points in both cases.
    FSeriesAttached = false;
    TPointSeries s;
    s.Assign(doc.GetMeasuredValues());
    const QString caption = doc.MCM()->Identifier()->GetText() + QStringLiteral(" - ") + Translate("Messwerte");
    const bool changed = RegressionTables().EditMeasuredValues(this, caption, s, *doc.MCM()->x, *doc.MCM()->y);
    FSeriesAttached = true;
    if (changed) doc.AssignMeasuredValues(s, true);
    RefreshSeries();
}

void TFormMainRegression::ActionParamExecute(bool X)
{
    TFormXYProperties dialog(this);
    dialog.setWindowTitle(Translate(X ? "Eigenschaften von Parameter X" : "Eigenschaften von Parameter Y"));
    dialog.Initialize(X ? GetCurrentSCM()->MCM()->x : GetCurrentSCM()->MCM()->y);
    dialog.exec();
}

void TFormMainRegression::ActionValuesTableExecute()
{
    TFormSelection dialog(this);
    dialog.Init(GetCurrentSCM());
    dialog.exec();
}

void TFormMainRegression::ActionCharsExecute()
{
    // The margin is a share of the chart's height, which differs between full screen and the page,
    // so it is computed before and again after.
    SetChartMargins();
    FChart->FullScreenZoom();
    SetChartMargins();
}

void TFormMainRegression::PrintGraphics(QPainter& painter, const QRect& Rect, int pageWidth)
{
    FChart->PrintScaled(painter, Rect, pageWidth);
}

void TFormMainRegression::PrintListCaptions()
{
    TSCMRegression* doc = GetCurrentSCM();
    if (!doc || !FListMeasuredValues) return;
    // Columns 1 and 2 carry x and y; the caption of column 0 is left as it is.
    FListMeasuredValues->SetColumnCaption(1, TitleOf(*doc->MCM()->x));
    FListMeasuredValues->SetColumnCaption(2, TitleOf(*doc->MCM()->y));
}
