#pragma once

#include "calc/items/CalcInfoIcons.h"
#include "calcui/UnitProp.h"
#include "foundation/decl/MxClasses.h"
#include "foundation/process/BasicClasses.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <memory>
#include <vector>

class QWidget;
class TCalcNumContParam;

enum TLabelStyle : int
{
    lsLong = 0,
    lsShort = 1,
    lsNone = 2,
    lsBoth = 3
};

enum TUnitButtonStyle : int
{
    ubsNone = 0,
    ubsEdit = 1,
    ubsSingle = 2
};

// The settings a set pushes, one operation each.
enum TNumContParamOp : int
{
    npoCalcEditVisible,
    npoEditTabStop,
    npoForceMinWidth,
    npoGraphicEnabled,
    npoLabelStyle,
    npoLongLabelAlignment,
    npoLongLabelWidth,
    npoNumberOfTopUnits,
    npoShortLabelAlignment,
    npoShortLabelWidth,
    npoShowHint,
    npoChangedFont,
    npoDefaultFont,
    npoUnitButtonStyle,
    npoUnitButtonWidth,
    npoUseMinWidth,
    npoAutoSelect,
    npoBorderStyle,
    npoCalcInfoIcons,
    npoCheckBoxUseShortCaption,
    npoEditAlign,
    npoFlat,
    npoFlatButtons,
    npoFlatInfoIcons,
    npoHideSelection,
    npoSimpleBorder,
    npoSpaceWidths,
    npoTransparent,
    npoUnitButtonColor,
    npoUnitButtonParentFont
};

// The border of the edits.
enum TEditBorderStyle : int
{
    ebsNone = 0,
    ebsSingle = 1
};

// A numeric container as its parameter set sees it; the container applies each operation through its own
// setter, so its acceptance rules hold for the set's values too.
class ICalcNumContParamClient
{
public:
    virtual ~ICalcNumContParamClient() = default;
    virtual QWidget* ClientWidget() = 0;
    virtual void ApplyNumContParam(TNumContParamOp op, const TCalcNumContParam& param) = 0;
    virtual TQuantity ClientQuantity() const = 0;
    virtual void SetBasicUnit(int unit) = 0;
    virtual void SetCalcUnit(int unit) = 0;
    virtual void SetSignificantDigits(int digits) = 0;
    virtual bool ClientDestroying() const { return false; }
};

// A control told of every change of a set (the self-laying-out group boxes lay themselves out again).
class ICalcNumContParamListener
{
public:
    virtual ~ICalcNumContParamListener() = default;
    virtual void CalcNumContParamChanged(TCalcNumContParam* param) = 0;
};

// Whether a container's parent indents its rows, so that the group widths apply. The group boxes answer it
// through the property "UseIndent".
bool UseIndent(const QWidget* parent);

class TGlobalQuantityParams;

// Every info icon but the one of a unit other than the default.
inline TCalcInfoIcons AllButNotDefaultUnit()
{
    TCalcInfoIcons icons = TCalcInfoIcons::FromBits(0xFF);
    icons.Exclude(iiNotDefaultUnit);
    return icons;
}

// The shared layout settings of a window's numeric containers.
class TCalcNumContParam : public QObject, public TObject
{
    Q_OBJECT
public:
    explicit TCalcNumContParam(QObject* owner = nullptr);
    ~TCalcNumContParam() override;

    TEventList& OnFree() { return FOnFree; }

    void InsertCalcNumContainer(ICalcNumContParamClient* container);
    void RemoveCalcNumContainer(ICalcNumContParamClient* container);
    void InsertControl(ICalcNumContParamListener* control);
    void RemoveControl(ICalcNumContParamListener* control);
    const std::vector<ICalcNumContParamClient*>& Containers() const { return FContainers; }

    TGlobalQuantityParams* GlobalQuantityParams() const { return FGlobal; }
    void SetGlobalQuantityParams(TGlobalQuantityParams* global);
    // Only the global parameters call this when they go.
    void ForgetGlobalQuantityParams() { FGlobal = nullptr; }

    bool CalcEditVisible() const { return FCalcEditVisible; }
    void SetCalcEditVisible(bool v) { Set(FCalcEditVisible, v, npoCalcEditVisible); }
    bool EditTabStop() const { return FEditTabStop; }
    void SetEditTabStop(bool v) { Set(FEditTabStop, v, npoEditTabStop); }
    bool ForceMinWidth() const { return FForceMinWidth; }
    void SetForceMinWidth(bool v) { Set(FForceMinWidth, v, npoForceMinWidth); }
    bool GraphicEnabled() const { return FGraphicEnabled; }
    void SetGraphicEnabled(bool v) { Set(FGraphicEnabled, v, npoGraphicEnabled); }
    int GroupLongLabelWidth() const { return FGroupLongLabelWidth; }
    void SetGroupLongLabelWidth(int v) { Set(FGroupLongLabelWidth, v, npoLongLabelWidth); }
    int GroupShortLabelWidth() const { return FGroupShortLabelWidth; }
    void SetGroupShortLabelWidth(int v) { Set(FGroupShortLabelWidth, v, npoShortLabelWidth); }
    TLabelStyle LabelStyle() const { return FLabelStyle; }
    void SetLabelStyle(TLabelStyle v) { Set(FLabelStyle, v, npoLabelStyle); }
    Qt::Alignment LongLabelAlignment() const { return FLongLabelAlignment; }
    void SetLongLabelAlignment(Qt::Alignment v) { Set(FLongLabelAlignment, v, npoLongLabelAlignment); }
    int LongLabelWidth() const { return FLongLabelWidth; }
    void SetLongLabelWidth(int v) { Set(FLongLabelWidth, v, npoLongLabelWidth); }
    int NumberOfTopUnits() const { return FNumberOfTopUnits; }
    void SetNumberOfTopUnits(int v) { Set(FNumberOfTopUnits, v, npoNumberOfTopUnits); }
    Qt::Alignment ShortLabelAlignment() const { return FShortLabelAlignment; }
    void SetShortLabelAlignment(Qt::Alignment v) { Set(FShortLabelAlignment, v, npoShortLabelAlignment); }
    int ShortLabelWidth() const { return FShortLabelWidth; }
    void SetShortLabelWidth(int v) { Set(FShortLabelWidth, v, npoShortLabelWidth); }
    bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool v) { Set(FShowHint, v, npoShowHint); }
    // Accepted and without effect: the digits come from the global tables.
    int SignificantDigits() const { return 0; }
    void SetSignificantDigits(int) {}
    TUnitButtonStyle UnitButtonStyle() const { return FUnitButtonStyle; }
    void SetUnitButtonStyle(TUnitButtonStyle v) { Set(FUnitButtonStyle, v, npoUnitButtonStyle); }
    int UnitButtonWidth() const { return FUnitButtonWidth; }
    void SetUnitButtonWidth(int v) { Set(FUnitButtonWidth, v, npoUnitButtonWidth); }
    bool UseMinWidth() const { return FUseMinWidth; }
    void SetUseMinWidth(bool v) { Set(FUseMinWidth, v, npoUseMinWidth); }
    bool AutoSelect() const { return FAutoSelect; }
    void SetAutoSelect(bool v) { Set(FAutoSelect, v, npoAutoSelect); }
    TEditBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TEditBorderStyle v) { Set(FBorderStyle, v, npoBorderStyle); }
    TCalcInfoIcons CalcInfoIcons() const { return FCalcInfoIcons; }
    void SetCalcInfoIcons(TCalcInfoIcons v) { Set(FCalcInfoIcons, v, npoCalcInfoIcons); }
    bool CheckBoxUseShortCaption() const { return FCheckBoxUseShortCaption; }
    void SetCheckBoxUseShortCaption(bool v) { Set(FCheckBoxUseShortCaption, v, npoCheckBoxUseShortCaption); }
    bool EditAlign() const { return FEditAlign; }
    void SetEditAlign(bool v) { Set(FEditAlign, v, npoEditAlign); }
    bool Flat() const { return FFlat; }
    void SetFlat(bool v) { Set(FFlat, v, npoFlat); }
    bool FlatButtons() const { return FFlatButtons; }
    void SetFlatButtons(bool v) { Set(FFlatButtons, v, npoFlatButtons); }
    bool FlatInfoIcons() const { return FFlatInfoIcons; }
    void SetFlatInfoIcons(bool v) { Set(FFlatInfoIcons, v, npoFlatInfoIcons); }
    bool HideSelection() const { return FHideSelection; }
    void SetHideSelection(bool v) { Set(FHideSelection, v, npoHideSelection); }
    bool SimpleBorder() const { return FSimpleBorder; }
    void SetSimpleBorder(bool v) { Set(FSimpleBorder, v, npoSimpleBorder); }
    int SpaceWidth1() const { return FSpaceWidth1; }
    void SetSpaceWidth1(int v) { Set(FSpaceWidth1, v, npoSpaceWidths); }
    int SpaceWidth2() const { return FSpaceWidth2; }
    void SetSpaceWidth2(int v) { Set(FSpaceWidth2, v, npoSpaceWidths); }
    int SpaceWidth3() const { return FSpaceWidth3; }
    void SetSpaceWidth3(int v) { Set(FSpaceWidth3, v, npoSpaceWidths); }
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool v) { Set(FTransparent, v, npoTransparent); }
    QColor UnitButtonColor() const { return FUnitButtonColor; }
    void SetUnitButtonColor(const QColor& v) { Set(FUnitButtonColor, v, npoUnitButtonColor); }
    bool UnitButtonParentFont() const { return FUnitButtonParentFont; }
    void SetUnitButtonParentFont(bool v) { Set(FUnitButtonParentFont, v, npoUnitButtonParentFont); }
    // Bold exactly while the options' BoldUnits holds.
    QFont UnitButtonChangedFont() const;
    void SetUnitButtonChangedFont(const QFont& font);
    QFont UnitButtonDefaultFont() const { return FDefaultFont; }
    void SetUnitButtonDefaultFont(const QFont& font);

    // The long or short width for a container under this parent.
    int GetLongLabelWidth(bool grouped) const { return grouped ? FGroupLongLabelWidth : FLongLabelWidth; }
    int GetShortLabelWidth(bool grouped) const { return grouped ? FGroupShortLabelWidth : FShortLabelWidth; }

    void BasicUnitChange(const TUnitProp& table);
    void ResetAllUnits(const TUnitProp& table);
    void ResetAllSigni(const TUnitProp& table);

    virtual void ParamChange(TNumContParamOp op);
    virtual void MainOptionsChange();

private:
    template <class T> void Set(T& field, const T& value, TNumContParamOp op)
    {
        field = value;
        ParamChange(op);
    }

    std::vector<ICalcNumContParamClient*> FContainers;
    std::vector<ICalcNumContParamListener*> FControls;
    TGlobalQuantityParams* FGlobal = nullptr;
    TEventList FOnFree;
    int FOptionsListener = 0;

    bool FCalcEditVisible = true;
    bool FEditTabStop = true;
    bool FForceMinWidth = true;
    bool FGraphicEnabled = true;
    int FGroupLongLabelWidth = 184;
    int FGroupShortLabelWidth = 50;
    TLabelStyle FLabelStyle = lsBoth;
    Qt::Alignment FLongLabelAlignment = Qt::AlignLeft;
    int FLongLabelWidth = 200;
    int FNumberOfTopUnits = 0;
    Qt::Alignment FShortLabelAlignment = Qt::AlignRight;
    int FShortLabelWidth = 50;
    bool FShowHint = false;
    TUnitButtonStyle FUnitButtonStyle = ubsEdit;
    int FUnitButtonWidth = 80;
    bool FAutoSelect = true;
    TEditBorderStyle FBorderStyle = ebsSingle;
    TCalcInfoIcons FCalcInfoIcons = AllButNotDefaultUnit();
    bool FCheckBoxUseShortCaption = false;
    bool FEditAlign = false;
    bool FFlat = false;
    bool FFlatButtons = true;
    bool FFlatInfoIcons = true;
    bool FHideSelection = true;
    bool FSimpleBorder = true;
    int FSpaceWidth1 = 0;
    int FSpaceWidth2 = 3;
    int FSpaceWidth3 = 0;
    bool FTransparent = false;
    QColor FUnitButtonColor = QColor(240, 240, 240);
    bool FUnitButtonParentFont = true;
    bool FUseMinWidth = true;
    QFont FChangedFont;
    QFont FDefaultFont;
};

// The window's tables of display unit and digits per quantity, followed by its parameter sets.
class TGlobalQuantityParams : public QObject, public TObject
{
    Q_OBJECT
public:
    explicit TGlobalQuantityParams(QObject* owner = nullptr);
    ~TGlobalQuantityParams() override;

    TUnitProp& UnitProp() { return FUnitProp; }
    void SetUnitProp(const TUnitProp& table);

    void AddCalcNumContParam(TCalcNumContParam* param);
    void DelCalcNumContParam(TCalcNumContParam* param);

    void BasicUnitChange();
    // An error in one set is shown as a warning and the others go on; the cursor comes back in any case.
    void ResetAllUnits();
    void ResetAllSigni();

    // The two stored lists the window hands over; a short list follows the table's early-end rule.
    void ReadBasicUnits(const std::vector<int>& values);
    void ReadSignificantDigits(const std::vector<int>& values);

    // The scheme dialogs, through the hook the scheme dialogs install; without one nothing happens.
    void UnitDialog(int x, int y);
    void SigniDialog(int x, int y);

    QString UnitScheme, SigniScheme;
    bool IsPrivateUnitScheme = false, IsPrivateSigniScheme = false;
    std::function<void(TGlobalQuantityParams*)> COMUnitSigniChange;

private:
    std::vector<TCalcNumContParam*> FParams;
    TUnitProp FUnitProp;
};

// The scheme dialogs: kind 0 units, 1 digits; opened at (x, y) when that point lies on the dialog's screen.
using TSchemeDialogHook = std::function<void(TGlobalQuantityParams* global, int kind, int x, int y)>;
void SetSchemeDialogHook(TSchemeDialogHook hook);
