/*
 * Spreads shared display settings, units and digit counts over the numeric containers of a window.
 * A setter in TCalcNumContParam stores its value and calls ParamChange, which hands the operation
 * to each container and then notifies the listening controls. TGlobalQuantityParams holds the unit
 * table and drives the attached sets, which pass its values on to their containers, and it
 * finishes a reset with BasicUnitChange. The sets, containers and controls are held as plain
 * pointers, so both sides have to sign off: the destructors here cut the link between a set and
 * its global parameters.
 */
#include "calcui/ui/CalcNumContParam.h"

#include "foundation/settings/UMainOptions.h"
#include "foundation/ui/UiService.h"

#include <QApplication>
#include <QCursor>
#include <QWidget>
#include <algorithm>

namespace {

// The hourglass for the length of a scope, given back however the scope ends.
class TBusyCursor
{
public:
    TBusyCursor()
    {
        // Without an application object there is no cursor to override. Qt stacks override
        // cursors, so nested scopes are fine as long as each push meets one pop.
        if (qApp) QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
    ~TBusyCursor()
    {
        if (qApp) QApplication::restoreOverrideCursor();
    }
    // A copy would restore the cursor a second time and pop an override that belongs to an outer
    // scope.
    TBusyCursor(const TBusyCursor&) = delete;
    TBusyCursor& operator=(const TBusyCursor&) = delete;
};

TSchemeDialogHook& SchemeDialogHook()
{
    // Created at the first call, so the hook can be installed whatever the order of static
    // initialisation.
    static TSchemeDialogHook hook;
    return hook;
}

} // namespace

bool UseIndent(const QWidget* parent)
{
    // A parent that never set the property yields an invalid variant, which reads as false, as
    // does a null parent.
    return parent && parent->property("UseIndent").toBool();
}

void SetSchemeDialogHook(TSchemeDialogHook hook) { SchemeDialogHook() = std::move(hook); }

// ---- TCalcNumContParam

TCalcNumContParam::TCalcNumContParam(QObject* owner) : QObject(owner)
{
    FNumberOfTopUnits = MainOptions().RecentUnitCount();
    // The listener captures this, so its id is kept for the destructor to remove it.
    FOptionsListener = MainOptions().OnChange().Add([this](TObject*) { MainOptionsChange(); });
}

TCalcNumContParam::~TCalcNumContParam()
{
    MainOptions().OnChange().Remove(FOptionsListener);
    // Fired while the set is still attached, so a handler can still read its settings and global
    // parameters.
    FOnFree.Fire(this);
    if (FGlobal) FGlobal->DelCalcNumContParam(this);
}

void TCalcNumContParam::InsertCalcNumContainer(ICalcNumContParamClient* c)
{
    if (!c || std::find(FContainers.begin(), FContainers.end(), c) != FContainers.end()) return;
    FContainers.push_back(c);
    // A newcomer receives the whole state, one operation at a time. The list is kept by hand: an
    // operation added to the enum must be added here, or new containers miss it until its setter
    // is next called.
    for (TNumContParamOp op :
         {npoAutoSelect, npoBorderStyle, npoCalcInfoIcons, npoCalcEditVisible, npoCheckBoxUseShortCaption,
          npoEditAlign, npoEditTabStop, npoFlat, npoFlatButtons, npoFlatInfoIcons, npoForceMinWidth,
          npoGraphicEnabled, npoHideSelection, npoLabelStyle, npoLongLabelAlignment, npoLongLabelWidth,
          npoNumberOfTopUnits, npoShortLabelAlignment, npoShortLabelWidth, npoShowHint, npoSimpleBorder,
          npoSpaceWidths, npoTransparent, npoChangedFont, npoUnitButtonColor, npoDefaultFont, npoUnitButtonStyle,
          npoUnitButtonWidth, npoUnitButtonParentFont, npoUseMinWidth})
        c->ApplyNumContParam(op, *this);
}

void TCalcNumContParam::RemoveCalcNumContainer(ICalcNumContParamClient* c)
{
    FContainers.erase(std::remove(FContainers.begin(), FContainers.end(), c), FContainers.end());
}

void TCalcNumContParam::InsertControl(ICalcNumContParamListener* w)
{
    if (w && std::find(FControls.begin(), FControls.end(), w) == FControls.end()) FControls.push_back(w);
}

void TCalcNumContParam::RemoveControl(ICalcNumContParamListener* w)
{
    FControls.erase(std::remove(FControls.begin(), FControls.end(), w), FControls.end());
}

void TCalcNumContParam::SetGlobalQuantityParams(TGlobalQuantityParams* global)
{
    if (global == FGlobal) return;
    if (FGlobal) FGlobal->DelCalcNumContParam(this);
    // Null detaches the set; its containers keep the units and digits they have.
    FGlobal = global;
    if (FGlobal) FGlobal->AddCalcNumContParam(this);
}

QFont TCalcNumContParam::UnitButtonChangedFont() const
{
    QFont f = FChangedFont;
    // Overrides the weight of the stored font: a bold font set while BoldUnits is off comes back
    // not bold.
    f.setBold(MainOptions().BoldUnits());
    return f;
}

void TCalcNumContParam::SetUnitButtonChangedFont(const QFont& font)
{
    FChangedFont = font;
    ParamChange(npoChangedFont);
}

void TCalcNumContParam::SetUnitButtonDefaultFont(const QFont& font)
{
    FDefaultFont = font;
    ParamChange(npoDefaultFont);
}

void TCalcNumContParam::ParamChange(TNumContParamOp op)
{
    // Copies: a container may leave the set while it applies a setting.
    const auto containers = FContainers;
    for (ICalcNumContParamClient* c : containers) c->ApplyNumContParam(op, *this);
    // Copied only after the containers have run, so a control that one of them removed is no
    // longer notified.
    const auto controls = FControls;
    for (ICalcNumContParamListener* w : controls) w->CalcNumContParamChanged(this);
}

// Sent whichever option changed, because the bold state is read from the options on demand.
void TCalcNumContParam::MainOptionsChange() { ParamChange(npoChangedFont); }

void TCalcNumContParam::BasicUnitChange(const TUnitProp& table)
{
    for (auto it = FContainers.rbegin(); it != FContainers.rend(); ++it)
        (*it)->SetBasicUnit(table.GetBasicUnit((*it)->ClientQuantity()));
}

void TCalcNumContParam::ResetAllUnits(const TUnitProp& table)
{
    TBusyCursor busy;
    const auto containers = FContainers;
    for (auto it = containers.rbegin(); it != containers.rend(); ++it)
        if (!(*it)->ClientDestroying()) (*it)->SetCalcUnit(table.GetBasicUnit((*it)->ClientQuantity()));
}

void TCalcNumContParam::ResetAllSigni(const TUnitProp& table)
{
    TBusyCursor busy;
    const auto containers = FContainers;
    for (auto it = containers.rbegin(); it != containers.rend(); ++it)
        (*it)->SetSignificantDigits(table.GetSignificantDigits((*it)->ClientQuantity()));
}

// ---- TGlobalQuantityParams

TGlobalQuantityParams::TGlobalQuantityParams(QObject* owner) : QObject(owner) {}

TGlobalQuantityParams::~TGlobalQuantityParams()
{
    // Otherwise a set that outlives this object would call DelCalcNumContParam on it later.
    for (TCalcNumContParam* p : FParams) p->ForgetGlobalQuantityParams();
}

void TGlobalQuantityParams::SetUnitProp(const TUnitProp& table)
{
    FUnitProp.CopyUnitsFrom(table);
    FUnitProp.CopySigniFrom(table);
    ResetAllUnits();
}

void TGlobalQuantityParams::AddCalcNumContParam(TCalcNumContParam* param)
{
    // No check for duplicates here; SetGlobalQuantityParams returns early for the same object.
    // Both resets run over all attached sets, not just the new one, and COMUnitSigniChange fires
    // twice, once per reset.
    FParams.push_back(param);
    ResetAllUnits();
    ResetAllSigni();
}

void TGlobalQuantityParams::DelCalcNumContParam(TCalcNumContParam* param)
{
    FParams.erase(std::remove(FParams.begin(), FParams.end(), param), FParams.end());
}

void TGlobalQuantityParams::BasicUnitChange()
{
    const auto params = FParams;
    for (auto it = params.rbegin(); it != params.rend(); ++it) (*it)->BasicUnitChange(FUnitProp);
    if (COMUnitSigniChange) COMUnitSigniChange(this);
}

void TGlobalQuantityParams::ResetAllUnits()
{
    {
        TBusyCursor busy;
        const auto params = FParams;
        for (auto it = params.rbegin(); it != params.rend(); ++it) {
            // Caught per set: a container that throws ends the reset of its own set, and the loop
            // goes on with the next.
            try {
                (*it)->ResetAllUnits(FUnitProp);
            } catch (const std::exception&) {
                KelMessageDlg(QStringLiteral("Error resetting units"), mtWarning, MsgButtons({mbOK}), 0);
            }
        }
    }
    // Runs after the block above, so the busy cursor is already released when COMUnitSigniChange
    // is called.
    BasicUnitChange();
}

void TGlobalQuantityParams::ResetAllSigni()
{
    const auto params = FParams;
    for (auto it = params.rbegin(); it != params.rend(); ++it) (*it)->ResetAllSigni(FUnitProp);
    BasicUnitChange();
}

void TGlobalQuantityParams::ReadBasicUnits(const std::vector<int>& values)
{
    FUnitProp.ReadBasicUnits(values);
    ResetAllUnits();
}

void TGlobalQuantityParams::ReadSignificantDigits(const std::vector<int>& values)
{
    FUnitProp.ReadSignificantDigits(values);
    ResetAllUnits();
}

void TGlobalQuantityParams::UnitDialog(int x, int y)
{
    if (SchemeDialogHook()) SchemeDialogHook()(this, 0, x, y);
}

void TGlobalQuantityParams::SigniDialog(int x, int y)
{
    if (SchemeDialogHook()) SchemeDialogHook()(this, 1, x, y);
}
