#include "charts/ui/fShowGraphics.h"

#include "calc/document/SuperCalcModule.h"
#include "calc/items/CalcMultiSwitch.h"
#include "calc/items/CalcParameter.h"
#include "calc/items/ParameterKinds.h"
#include "calc/sources/CalcSource.h"
#include "calcui/ui/CalcNumContainer.h"
#include "charts/study/CalcModuleRange.h"
#include "charts/ui/fAxisOptions.h"
#include "controls/ui/KelBars.h"
#include "controls/ui/KelChart.h"
#include "foundation/numbers/MathUtil.h"
#include "foundation/text/BasicProc.h"
#include "foundation/text/MxFormat.h"
#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/UiService.h"

#include <QAction>
#include <QCategoryAxis>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QEventLoop>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineSeries>
#include <QProgressBar>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

constexpr int cMaxXSwitchValues = 1000;
constexpr int cMaxZSwitchValues = 100;

bool IsSwitch(const TCalcItem* item) { return dynamic_cast<const TCustomCalcMultiSwitch*>(item) != nullptr; }

// The text a switch shows for an index; empty when it has none.
QString SwitchText(const TCalcItem* item, Extended index)
{
    auto* s = dynamic_cast<const TCustomCalcMultiSwitch*>(item);
    if (!s) return QString();
    const int i = static_cast<int>(index);
    if (i < 0 || i >= s->GetValueCount()) return QString();
    return s->GetTranslatedValueList().value(i);
}

// Between the basic unit and the display unit of a numeric axis item; a switch keeps its index.
Extended ToDisplay(const TCalcItem* item, Extended value)
{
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

TFormShowGraphics::TFormShowGraphics(QWidget* owner)
    : TFormDevavu(owner), fCalcSourceX(std::make_unique<TCalcSource>()),
      fCalcSourceZ(std::make_unique<TCalcSource>()), fCalcSourceY(std::make_unique<TCalcSource>()), fCalcLink(std::make_unique<TFieldCalcLink>()),
      fPoints(std::make_unique<TCurveTable>())
{
    setObjectName(QStringLiteral("FormShowGraphics"));
    fIsoLines.fill(std::numeric_limits<double>::infinity());
    fCalcSourceX->SetName(QStringLiteral("CalcSourceX"));
    fCalcSourceZ->SetName(QStringLiteral("CalcSourceZ"));
    fCalcSourceY->SetName(QStringLiteral("CalcSourceY"));
    fCalcLink->OnDataChange = [this](TObject*) { DataChange(); };
    BuildWindow();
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
    fXFrom->SetCalcSource(nullptr);
    fXTo->SetCalcSource(nullptr);
    fZFrom->SetCalcSource(nullptr);
    fZTo->SetCalcSource(nullptr);
    fCalcSourceX.reset();
    fCalcSourceZ.reset();
    fCalcSourceY.reset();
    fCalcModuleInputX.reset();
    fCalcModuleInputZ.reset();
    fCalcModuleInputY.reset();
    fCalcSourceClone.reset();
    fCalcModuleClone.reset();
}

void TFormShowGraphics::BuildWindow()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    fToolBar = new QToolBar(this);
    fToolBar->setObjectName(QStringLiteral("ToolBarGraphics"));
    fActionCalculate = fToolBar->addAction(Translate("Berechnen"), this, [this] { DoCalculate(); });
    fActionCalculate->setObjectName(QStringLiteral("ActionCalculate"));
    fActionCancel = fToolBar->addAction(Translate("Abbrechen"), this, [this] { StopThread(); });
    fActionCancel->setObjectName(QStringLiteral("ActionCancel"));
    fActionAutomatic = fToolBar->addAction(Translate("Automatisch aktualisieren"), this,
                                           [this](bool on) { SetAutomatic(on); });
    fActionAutomatic->setObjectName(QStringLiteral("ActionAutomatic"));
    fActionAutomatic->setCheckable(true);
    fActionAutomatic->setChecked(true);
    fActionUseZAxis = fToolBar->addAction(Translate("Z-Achse"), this, [this](bool on) { SetUseZAxis(on); });
    fActionUseZAxis->setObjectName(QStringLiteral("ActionUseZAxis"));
    fActionUseZAxis->setCheckable(true);
    fActionOptions = fToolBar->addAction(Translate("Einstellungen..."), this, [this] { ActionOptionsExecute(); });
    fActionOptions->setObjectName(QStringLiteral("ActionOptions"));
    fActionOptions->setEnabled(false);
    layout->addWidget(fToolBar);

    const auto bar = [this, layout](const QString& axis, QComboBox*& list, QWidget*& range, TCalcNumContainer*& from,
                                    TCalcNumContainer*& to, TCalcSource& source) {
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
        from->setMinimumWidth(230);
        r->addWidget(from);
        r->addWidget(new QLabel(Translate("bis:"), range));
        to = new TCalcNumContainer(range);
        to->setObjectName(axis + QStringLiteral("To"));
        to->SetCalcItemName(QStringLiteral("UpperBound"));
        to->SetLabelStyle(lsShort);
        to->setMinimumWidth(230);
        r->addWidget(to);
        row->addWidget(range);
        range->hide();
        layout->addWidget(w);
        (void)source;
        return w;
    };
    fXBar = bar(QStringLiteral("X"), fComboBoxX, fXRange, fXFrom, fXTo, *fCalcSourceX);
    fZBar = bar(QStringLiteral("Z"), fComboBoxZ, fZRange, fZFrom, fZTo, *fCalcSourceZ);
    connect(fComboBoxX, &QComboBox::activated, this, [this] { ComboBoxXChange(fComboBoxX); });
    connect(fComboBoxZ, &QComboBox::activated, this, [this] { ComboBoxZChange(fComboBoxZ); });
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
    layout->addWidget(area, 1);

    fStatusBar = new TKeldxStatusBar(this);
    fStatusBar->setObjectName(QStringLiteral("StatusBar"));
    for (const int width : {120, 150, 150, 150, 100}) fStatusBar->AddPanel(width);
    layout->addWidget(fStatusBar);
    fProgressBar = new QProgressBar(this);
    fProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    fProgressBar->setTextVisible(false);
    fProgressBar->hide();
    resize(820, 560);
}

void TFormShowGraphics::resizeEvent(QResizeEvent* event)
{
    TFormDevavu::resizeEvent(event);
    if (fProgressBar && fStatusBar) fProgressBar->setGeometry(fStatusBar->geometry());
}

// ---- opening

bool TFormShowGraphics::InitParameters(TCalcSource* calcSource, TCalcParameter* y, bool clone)
{
    if (!clone) fActionAutomatic->setVisible(false);
    StopThread();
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
    document->OnFree().Add(this, [this](TObject*) {
        fCalcModuleOriginal = nullptr;
        fCalcLink->SetCalcSource(nullptr);
    });

    TAncestorCalcModule* made = nullptr;
    std::unique_ptr<TAncestorCalcModule> holder;
    document->Clone(nullptr, made, nullptr, &holder);
    fCalcModuleClone.reset(dynamic_cast<TSuperCalcModule*>(holder.get()));
    if (!fCalcModuleClone) return false;
    holder.release();
    fCalcModuleClone->SetUseHistory(false);
    if (!fCalcModuleClone->GetActive()) fCalcModuleClone->SetActive(true);

    fCalcLink->SetCalcItemName(y->GetName());
    fCalcLink->SetCalcSource(calcSource);
    DoAfterHaveCloned();

    fYName = y->GetName();
    fYCalcParameter = dynamic_cast<TCalcParameter*>(FindItem(fCalcModuleClone.get(), fYName));
    if (!fYCalcParameter) return false;
    fYCalcParameter->SetIsUsed(true);

    fCalcSourceClone = std::make_unique<TCalcSource>();
    fCalcSourceClone->SetName(QStringLiteral("CalcSourceClone"));
    fCalcSourceClone->SetLinkedCalcModule(fCalcModuleClone.get());
    BuildCaption();
    fXCalcParameter = nullptr;
    GetXParameters(fComboBoxX, cMaxXSwitchValues, false);
    fZCalcParameter = nullptr;
    GetXParameters(fComboBoxZ, cMaxZSwitchValues, true);

    fCalcModuleInputY = std::make_unique<TCalcModuleRange>(nullptr, *fYCalcParameter);
    fCalcModuleInputY->LowerBound->SetShortCaption(fYCalcParameter->GetShortCaption() + QStringLiteral(".min"));
    fCalcModuleInputY->UpperBound->SetShortCaption(fYCalcParameter->GetShortCaption() + QStringLiteral(".max"));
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

bool TFormShowGraphics::Listed(const TCalcItem& item, bool forZ, int maxSwitchValues) const
{
    if (forZ && &item == fXCalcParameter) return false;
    if (!forZ && fUseZAxis && &item == fZCalcParameter) return false;
    if (!item.GetCanBeModified() && item.GetInputState() != isUser) return false;
    if (item.GetDisplayState() != dsNormal || !item.GetUseInGraphics()) return false;
    if (auto* p = dynamic_cast<const TCalcParameter*>(&item)) return p->GetValueState() == vsNormal;
    if (auto* s = dynamic_cast<const TCustomCalcMultiSwitch*>(&item))
        return s->GetIsUsed() && s->GetXTimesInUse() >= 1 && s->GetValueCount() >= 2 &&
               s->GetValueCount() <= maxSwitchValues;
    return false;
}

void TFormShowGraphics::GetXParameters(QComboBox* list, int maxSwitchValues, bool forZ)
{
    TCalcItem* const selected = forZ ? fZCalcParameter : fXCalcParameter;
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
        list->addItem(item->GetHint(ahAuto), QVariant::fromValue(static_cast<void*>(item)));
    }
    if (again >= 0) list->setCurrentIndex(again);
    else {
        list->setCurrentIndex(-1);
        (forZ ? fZCalcParameter : fXCalcParameter) = nullptr;
    }
}

// ---- X and Z

void TFormShowGraphics::ResetInputStates(TCalcItem* item)
{
    if (!item || !fCalcModuleOriginal) return;
    TCalcItem* mine = FindItem(fCalcModuleOriginal, item->GetName());
    if (mine && mine->GetInputState() != isUser && item->GetInputState() == isUser) {
        item->SetModified(mine->GetModified());
        item->SetOverruled(mine->GetOverruled());
    }
    fCalcModuleClone->AfterClone();
}

TCalcItem* TFormShowGraphics::SetInputStates(TCalcItem* item)
{
    if (!item || item->GetInputState() == isUser) return item;
    if (item->GetCanBeOverruled()) item->SetOverruled(true);
    else if (item->GetCanBeModified()) item->SetModified(true);
    else return nullptr;
    return item;
}

void TFormShowGraphics::SetXCalcParameter(TCalcItem* item)
{
    if (item == fXCalcParameter || !fHaveAClone) return;
    StopThread();
    ResetInputStates(fXCalcParameter);
    fXCalcParameter = SetInputStates(item);
    XChange();
}

void TFormShowGraphics::SetZCalcParameter(TCalcItem* item)
{
    if (item == fZCalcParameter || !fHaveAClone) return;
    StopThread();
    ResetInputStates(fZCalcParameter);
    fZCalcParameter = SetInputStates(item);
    ZChange();
}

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
    Extended lo = 0, hi = 0;
    CalcBounds(lo, hi, *p);
    range->LowerBound->SetValue(lo);
    range->UpperBound->SetValue(hi);
    source.SetCalcModule(range.get());
    from->SetCalcSource(&source);
    to->SetCalcSource(&source);
    source.SetActive(true);
    bar->show();
}

void TFormShowGraphics::XChange()
{
    GetXParameters(fComboBoxZ, cMaxZSwitchValues, true);
    if (!fXCalcParameter) {
        fComboBoxX->setCurrentIndex(-1);
        return;
    }
    StopThread();
    fComboBoxX->setCurrentIndex(fComboBoxX->findText(fXCalcParameter->GetHint(ahAuto)));
    SuspendThread();
    fFilling = true;
    ReplaceRange(fCalcModuleInputX, *fCalcSourceX, fXCalcParameter, fXRange);
    fFilling = false;
    BuildCaption();
    auto* p = dynamic_cast<TCalcParameter*>(fXCalcParameter);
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
    fComboBoxZ->setCurrentIndex(fComboBoxZ->findText(fZCalcParameter->GetHint(ahAuto)));
    SuspendThread();
    fFilling = true;
    ReplaceRange(fCalcModuleInputZ, *fCalcSourceZ, fZCalcParameter, fZRange);
    fFilling = false;
    BuildCaption();
    try {
        StartCalculation();
    } catch (...) {
        SuspendThread();
        throw;
    }
}

void TFormShowGraphics::ComboBoxXChange(QComboBox* list)
{
    if (fXCalcParameter && fXCalcParameter->GetHint(ahAuto) == list->currentText()) return;
    auto* item = static_cast<TCalcItem*>(list->currentData().value<void*>());
    if (item && fCalcModuleClone) item = FindItem(fCalcModuleClone.get(), item->GetName());
    SetXCalcParameter(item);
}

void TFormShowGraphics::ComboBoxZChange(QComboBox* list)
{
    StopThread();
    if (fZCalcParameter && fZCalcParameter->GetHint(ahAuto) == list->currentText()) return;
    auto* item = static_cast<TCalcItem*>(list->currentData().value<void*>());
    if (item && fCalcModuleClone) item = FindItem(fCalcModuleClone.get(), item->GetName());
    SetZCalcParameter(item);
}

QString TFormShowGraphics::XParameterName() const { return fXCalcParameter ? fXCalcParameter->GetName() : QString(); }
QString TFormShowGraphics::ZParameterName() const { return fZCalcParameter ? fZCalcParameter->GetName() : QString(); }
QString TFormShowGraphics::YParameterName() const { return fYCalcParameter ? fYCalcParameter->GetName() : QString(); }

void TFormShowGraphics::SetXParameterName(const QString& name)
{
    if (fCalcModuleClone) SetXCalcParameter(FindItem(fCalcModuleClone.get(), name));
}

void TFormShowGraphics::SetZParameterName(const QString& name)
{
    if (fCalcModuleClone) SetZCalcParameter(FindItem(fCalcModuleClone.get(), name));
}

Extended TFormShowGraphics::Xmin() const { return fCalcModuleInputX ? fCalcModuleInputX->LowerBound->GetValue() : NA; }
Extended TFormShowGraphics::Xmax() const { return fCalcModuleInputX ? fCalcModuleInputX->UpperBound->GetValue() : NA; }
Extended TFormShowGraphics::Zmin() const { return fCalcModuleInputZ ? fCalcModuleInputZ->LowerBound->GetValue() : NA; }
Extended TFormShowGraphics::Zmax() const { return fCalcModuleInputZ ? fCalcModuleInputZ->UpperBound->GetValue() : NA; }
void TFormShowGraphics::SetXmin(Extended v) { if (fCalcModuleInputX) fCalcModuleInputX->LowerBound->SetValue(v); }
void TFormShowGraphics::SetXmax(Extended v) { if (fCalcModuleInputX) fCalcModuleInputX->UpperBound->SetValue(v); }
void TFormShowGraphics::SetZmin(Extended v) { if (fCalcModuleInputZ) fCalcModuleInputZ->LowerBound->SetValue(v); }
void TFormShowGraphics::SetZmax(Extended v) { if (fCalcModuleInputZ) fCalcModuleInputZ->UpperBound->SetValue(v); }

void TFormShowGraphics::SetUseZAxis(bool value)
{
    const bool changed = value != fUseZAxis;
    fUseZAxis = value;
    fActionUseZAxis->setChecked(value);
    fChart->SetLegendVisible(fShowLegend && value);
    fChart->SetLegendCaptionVisible(fShowLegend && value);
    if (!value && fStatusBar->PanelCount() > 3) fStatusBar->Panel(3)->clear();
    fZBar->setVisible(value && fZVisible);
    GetXParameters(fComboBoxX, cMaxXSwitchValues, false);
    GetXParameters(fComboBoxZ, cMaxZSwitchValues, true);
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
    if (auto* p = dynamic_cast<const TCalcParameter*>(&item)) s += QStringLiteral(" [") + p->GetUnitName() + u']';
    return s;
}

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
    if (auto* calling = qobject_cast<TFormDevavuMainAbstract*>(parentWidget())) calling->AfterBuildCaption();
}

QString TFormShowGraphics::ModifyCaption(const QString& caption)
{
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
    if (!item) return false;
    const tCalcMessageType t = item->GetTroubleType();
    return t != cmCalculationError && t != cmOutOfBounds;
}

void TFormShowGraphics::StartCalculation()
{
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
    fXValueStore = fXCalcParameter->GetText();
    if (fUseZAxis) fZValueStore = fZCalcParameter->GetText();
    const Extended lowerX = fCalcModuleInputX ? fCalcModuleInputX->LowerBound->GetValue() : 0;
    const Extended upperX = fCalcModuleInputX ? fCalcModuleInputX->UpperBound->GetValue() : 0;
    Extended lowerZ = 0, upperZ = 0;
    if (fUseZAxis && fCalcModuleInputZ) {
        lowerZ = fCalcModuleInputZ->LowerBound->GetValue();
        upperZ = fCalcModuleInputZ->UpperBound->GetValue();
    }
    if (fThreadFinished) {
        BeginCalculate();
        fThreadFinished = false;
        fThreadSuccessful = false;
        TStudyProgress progress;
        progress.SetMaximum = [this](int v) { fProgressBar->setMaximum(v); };
        progress.SetPosition = [this](int v) { fProgressBar->setValue(v); };
        fThreadGraphics = new TThreadGraphics(fYCalcParameter, fXCalcParameter, lowerX, upperX, fMaxNoOfPoints,
                                              fUseZAxis ? fZCalcParameter : nullptr, lowerZ, upperZ, fMaxNoOfCurves,
                                              fPoints.get(), progress, fUseZAxis, fUseIsoLines, fIsoLines, this,
                                              [this](TThreadGraphics* t) { ThreadDone(t); });
    } else {
        fThreadGraphics->SetBounds(fMaxNoOfPoints, fMaxNoOfCurves, lowerX, upperX, lowerZ, upperZ);
        fThreadGraphics->Reset();
        ResumeThread();
    }
    fActionCalculate->setEnabled(false);
    fActionAutomatic->setEnabled(false);
    fActionCancel->setEnabled(true);
}

void TFormShowGraphics::BeginCalculate()
{
    fProgressBar->setGeometry(fStatusBar->geometry());
    fProgressBar->setValue(0);
    fProgressBar->show();
    fProgressBar->raise();
    ClearGraph();
}

void TFormShowGraphics::ThreadDone(TThreadGraphics* sender)
{
    if (sender != fThreadGraphics) return;
    // The copy takes back the values it held before the sweep.
    if (fXCalcParameter) fXCalcParameter->SetText(fXValueStore);
    if (fUseZAxis && fZCalcParameter) fZCalcParameter->SetText(fZValueStore);
    fThreadSuccessful = sender->GetSuccessful();
    if (fThreadSuccessful) {
        fNoOfCurves = sender->GetCount();
        DoAfterCalculation();
        fChart->SetActiveSeriesStyle(fNoOfCurves >= 2);
        FillGraphics();
    }
    EndCalculate();
    fThreadFinished = sender->GetFinished();
    fThreadGraphics = nullptr;
}

void TFormShowGraphics::DoAfterCalculation()
{
    fYMax = -1E200L;
    fYMin = 1E200L;
}

void TFormShowGraphics::EndCalculate()
{
    fProgressBar->hide();
    if (!fThreadSuccessful) return;
    bool any = false;
    for (int c = 0; c < fNoOfCurves; ++c) any = any || (*fPoints)[c].nop > 0;
    if (any) {
        SetCalculationChanged(false);
        fChart->show();
    }
    SetActionEnabled(true);
}

void TFormShowGraphics::SetActionEnabled(bool value)
{
    if (value) {
        fActionCalculate->setEnabled(true);
        fActionAutomatic->setEnabled(true);
        fActionCancel->setEnabled(false);
    }
}

void TFormShowGraphics::SuspendThread()
{
    if (!fThreadFinished && fThreadGraphics) fThreadGraphics->Suspend();
}

void TFormShowGraphics::ResumeThread()
{
    if (!fThreadFinished && fThreadGraphics) fThreadGraphics->Resume();
}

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
        if (fThreadFinished) break;
        if (since.elapsed() > fStopTimeoutMs) {
            if (KelMessageDlg(Translate("Die Grafikberechnung reagiert nicht auf die Abbruchaufforderung."),
                              mtConfirmation, MsgButtons({mbAbort, mbRetry}), 0) == mrAbort)
                break;
            since.restart();
        }
    }
}

void TFormShowGraphics::ClearGraph()
{
    fChart->Chart()->removeAllSeries();
    fChart->hide();
}

// ---- filling the chart

void TFormShowGraphics::FillCurve(const tValueArrayItem& curve, const QString& title, int index)
{
    QList<QPointF> pts;
    QStringList labels;
    const bool switchX = IsSwitch(fXCalcParameter);
    for (int i = 0; i < curve.nop; ++i) {
        const tExtPoint& p = curve.vc[i];
        if (switchX && SwitchText(fXCalcParameter, p.x).isEmpty()) continue;
        const Extended y = fYCalcParameter->ConvertToUnit(p.y);
        pts.append(QPointF(double(ToDisplay(fXCalcParameter, p.x)), double(y)));
        fYMax = std::max(fYMax, y);
        fYMin = std::min(fYMin, y);
    }
    if (pts.isEmpty()) return;
    // The last step of a stair gets its width.
    if (fStairs) pts.append(QPointF(pts.last().x() + 1, pts.last().y()));
    QLineSeries* s = fChart->AddLine(title, pts, fStairs);
    s->setObjectName(index == 0 ? QStringLiteral("SeriesActive") : QStringLiteral("Series%1").arg(index));
    if (fUseZAxis) s->setColor(index == 0 ? fChart->ClSelectedSeries : fChart->ClAnySeries);
}

void TFormShowGraphics::FillGraphics()
{
    SuspendThread();
    fFilling = true;
    DoAfterCalculation();
    fChart->Chart()->removeAllSeries();
    QCategoryAxis* bottom = fChart->BottomAxis();
    bottom->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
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
                if (std::fabs(z) < 1E-12L) z = 0;
                title = MxFormatFloat(4, false, 3, RoundSignificant(z, 4));
            }
        }
        FillCurve(curve, title, c);
    }
    if (IsSwitch(fXCalcParameter) && fNoOfCurves > 0) {
        // The switch's texts stand under their steps.
        // The switch's texts stand under their steps, each from its index to the next.
        auto* s = dynamic_cast<TCustomCalcMultiSwitch*>(fXCalcParameter);
        for (const QString& label : bottom->categoriesLabels()) bottom->remove(label);
        bottom->setLabelsPosition(QCategoryAxis::AxisLabelsPositionCenter);
        bottom->setStartValue(0);
        for (int i = 0; i < s->GetValueCount(); ++i) bottom->append(SwitchText(s, i), i + 1);
        bottom->setRange(0, s->GetValueCount());
    }
    QCategoryAxis* left = fChart->LeftAxis();
    left->setProperty("Fixed", fUseYBounds && fCalcModuleInputY);
    if (fUseYBounds && fCalcModuleInputY) {
        left->setProperty("Minimum", double(fYCalcParameter->ConvertToUnit(fCalcModuleInputY->LowerBound->GetValue())));
        left->setProperty("Maximum", double(fYCalcParameter->ConvertToUnit(fCalcModuleInputY->UpperBound->GetValue())));
    }
    fChart->SetAxisValues(left, true);
    if (!IsSwitch(fXCalcParameter)) fChart->SetAxisValues(bottom, true);
    DoAfterFillGraphics();
    fFilling = false;
    ResumeThread();
}

// ---- changes of the document

void TFormShowGraphics::UpdateClone()
{
    if (!fCalcModuleOriginal || !fCalcModuleClone) return;
    const QString x = XParameterName();
    const QString z = ZParameterName();
    TAncestorCalcModule* destination = fCalcModuleClone.get();
    fCalcModuleOriginal->Clone(nullptr, destination, nullptr);
    fCalcModuleClone->SetUseHistory(false);
    DoAfterHaveCloned();
    fXCalcParameter = SetInputStates(FindItem(fCalcModuleClone.get(), x));
    fZCalcParameter = SetInputStates(FindItem(fCalcModuleClone.get(), z));
    fYCalcParameter = dynamic_cast<TCalcParameter*>(FindItem(fCalcModuleClone.get(), fYName));
}

void TFormShowGraphics::DataChange()
{
    // The copy's own update closes a bracket of the user's document, which tells this link again.
    if (!fHaveAClone || !fYCalcParameter || fUpdatingClone || InitializingPDF()) return;
    if (!GetAutomatic()) {
        SetCalculationChanged(true);
        return;
    }
    RenewClone();
    StartCalculation();
}

void TFormShowGraphics::RenewClone()
{
    // A new state may bring new items: a worker holding the old ones ends first, and the next run starts a new
    // one on the items the copy has now.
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
    GetXParameters(fComboBoxX, cMaxXSwitchValues, false);
    GetXParameters(fComboBoxZ, cMaxZSwitchValues, true);
}

void TFormShowGraphics::RefreshParameterList()
{
    if (GetAutomatic()) {
        DataChange();
        return;
    }
    RenewClone();
    SetCalculationChanged(true);
}

void TFormShowGraphics::SetAutomatic(bool value)
{
    fAutomatic = value;
    fActionAutomatic->setChecked(value);
    BuildCaption();
    if (value && fCalculationChanged) DataChange();
}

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
    if (fFilling) return;
    if (z) fUseIsoLines = false;
    StopThread();
    StartCalculation();
}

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
    fUseYBounds = value;
}

void TFormShowGraphics::ActionOptionsExecute()
{
    if (!fYCalcParameter) return;
    StopThread();
    {
        fUpdatingOptions = true;
        struct TDone
        {
            bool& Flag;
            ~TDone() { Flag = false; }
        } done{fUpdatingOptions};
        DoBeforeAxisOptions();
        TFormAxisOptions dialog(this);
        dialog.Init(this, fCalcSourceClone.get(), fCalcSourceY.get());
        dialog.SetAutomatic(!fUseYBounds);
        if (dialog.exec() == QDialog::Accepted) SetUseYBounds(!dialog.GetAutomatic());
    }
    StartCalculation();
}

void TFormShowGraphics::closeEvent(QCloseEvent* event)
{
    StopThread();
    if (fThreadFinished) {
        event->accept();
        deleteLater();
        return;
    }
    // The worker did not end: the window goes when it does.
    event->ignore();
}
