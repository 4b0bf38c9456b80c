#pragma once

#include "calc/items/CalcInfoIcons.h"
#include "calc/modules/CalcDecl.h"
#include "calcui/ui/AAGHeadProps.h"
#include "calcui/ui/CalcNumContParam.h"
#include "calcui/ui/ControlTree.h"
#include "foundation/process/BasicClasses.h"

#include <QFont>
#include <QPixmap>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QLabel;
class TPaintButton;
class TCustomAutoAlignGroupBox;

enum TEAutoAlign : int
{
    aaAlways = 0,
    aaDetailLevelChange = 1,
    aaNever = 2
};
using TEAutoAligns = TSmallSet<TEAutoAlign>;

enum TEAAGBVisibleMode : int
{
    vmEver = 0,
    vmInvisibleReason = 1,
    vmControlVisible = 2
};

enum TEFixedWidth : int
{
    fwNo = 0,
    fwDesigned = 1,
    fwParent = 2
};

enum TResizeLabel : int
{
    rlAll = 0,
    rlUserSize = 1,
    rlNone = 2
};

enum TShowFrameSide : int
{
    sfHeadLine = 0,
    sfLeft = 1,
    sfRight = 2,
    sfTop = 3,
    sfBottom = 4
};
using TShowFrame = TSmallSet<TShowFrameSide>;

// Inner margins of a box in pixels; Top is the height of the head area.
struct TFrame
{
    int Left = 0;
    int Top = 20;
    int Right = 0;
    int Bottom = 0;
};

// Extra vertical gaps of auto spacing.
struct TAlignSpaces
{
    int AfterCalcGroupBox = 0;
    int AfterCalcRadioGroup = 5;
    int BeforeAutoAlignGroupBox = 5;
    void AssignSpaces(const TAlignSpaces& other) { *this = other; }
};

// The layout settings of one box. With container parameters the control and long-label widths are theirs.
class TAlignProps
{
public:
    explicit TAlignProps(TCustomAutoAlignGroupBox* box) : FAAGroupBox(box) {}
    int ControlWidth() const;
    void SetControlWidth(int value) { FControlWidth = value; }
    bool FixedHeight() const { return FFixedHeight; }
    void SetFixedHeight(bool value) { FFixedHeight = value; }
    TEFixedWidth FixedWidth() const { return FFixedWidth; }
    void SetFixedWidth(TEFixedWidth value) { FFixedWidth = value; }
    bool Locked() const { return FLocked; }
    void SetLocked(bool value) { FLocked = value; }
    int LongLabelWidth() const;
    void SetLongLabelWidth(int value) { FLongLabelWidth = value; }
    bool ResizeCalcControls() const { return FResizeCalcControls; }
    void SetResizeCalcControls(bool value) { FResizeCalcControls = value; }
    bool ResizeHorzControls() const { return FResizeHorzControls; }
    void SetResizeHorzControls(bool value) { FResizeHorzControls = value; }
    TResizeLabel ResizeLabel() const { return FResizeLabel; }
    void SetResizeLabel(TResizeLabel value) { FResizeLabel = value; }
    int ShortLabelWidth() const { return FShortLabelWidth; }
    void SetShortLabelWidth(int value) { FShortLabelWidth = value; }
    int SpaceHorz() const { return FSpaceHorz; }
    void SetSpaceHorz(int value) { FSpaceHorz = value; }
    int SpaceVert() const { return FSpaceVert; }
    void SetSpaceVert(int value) { FSpaceVert = value; }
    TAlignSpaces& Spaces() { return FSpaces; }
    const TAlignSpaces& Spaces() const { return FSpaces; }
    TCalcNumContParam* CalcNumContParam() const { return FCalcNumContParam; }
    void SetCalcNumContParam(TCalcNumContParam* value) { FCalcNumContParam = value; }

private:
    friend class TCustomAutoAlignGroupBox;
    TCustomAutoAlignGroupBox* FAAGroupBox;
    TCalcNumContParam* FCalcNumContParam = nullptr;
    int FControlWidth = 226;
    int FParamControlWidth = 226; // computed from the container parameters when they change
    bool FFixedHeight = false;
    TEFixedWidth FFixedWidth = fwParent;
    bool FLocked = false;
    int FLongLabelWidth = 211;
    bool FResizeCalcControls = true;
    bool FResizeHorzControls = false;
    TResizeLabel FResizeLabel = rlUserSize;
    int FShortLabelWidth = 60;
    int FSpaceHorz = 5;
    TAlignSpaces FSpaces;
    int FSpaceVert = 1;
};

class TControlList;

// One laid-out child and the gaps the box recorded around it when the list was built.
class TControlNode
{
public:
    TControlNode(QWidget* control, TControlList* parentList);
    QString Name() const { return FName; }
    QWidget* Control() const { return FControl; }
    TControlList* ParentList() const { return FParentList; }
    bool Vertical() const { return FVertical; }
    void SetVertical(bool value) { FVertical = value; }
    int SpaceLeft = 0;
    int SpaceRight = 0;
    int SpaceTop = 0;
    int SpaceBottom = 0;
    TControlNode* Next() const;
    TControlNode* Prev() const;
    bool LastInLine() const;
    // Alone on its line apart from a leading radio button.
    bool Lonely() const;

private:
    QString FName;
    QWidget* FControl;
    TControlList* FParentList;
    bool FVertical = false;
};

// The layout list; it owns its nodes.
class TControlList
{
public:
    int Count() const { return static_cast<int>(FNodes.size()); }
    TControlNode* ControlNode(int i) const { return FNodes.at(i).get(); }
    void Insert(int i, std::unique_ptr<TControlNode> node);
    void Delete(int i) { FNodes.erase(FNodes.begin() + i); }
    void Clear() { FNodes.clear(); }
    int IndexOf(const TControlNode* node) const;
    int IndexOfControl(const QWidget* control) const;

private:
    std::vector<std::unique_ptr<TControlNode>> FNodes;
};

// A navigation bar as a box sees it; the bar registers itself with the outermost box it shows.
class IGroupBoxNavBar
{
public:
    virtual ~IGroupBoxNavBar() = default;
    virtual void RefreshGroupBox(TCustomAutoAlignGroupBox* box) = 0;
    virtual void DelGroupBox(TCustomAutoAlignGroupBox* box) = 0;
    // Fired with the bar (a TObject that is also this interface) when it goes.
    virtual TEventList& OnFree() = 0;
};

// ---- unit functions ----
// True: a and b lie on different lines.
bool AlignVertical(const QWidget* a, const QWidget* b);
// The label belongs to another control (its buddy): it moves with that control and gets no node.
bool IsLabelOfControl(const QWidget* control);
// A label that sizes itself: a TKelLabel or TCalcLabel whose "AutoSize" property is set.
bool IsAutoSize(const QWidget* control);
// The reasons a control is hidden; nullopt for a control that cannot tell.
std::optional<TInvisibleReason> InvisibleReasonOf(const QWidget* control);
// The radio button's connected control when control is a multi-switch radio button with AutoConnect; else
// null.
QWidget* ConnectedControlOfRadio(const QWidget* control);
bool IsAutoConnectRadio(const QWidget* control);
bool IsCalcRadioButton(const QWidget* control);
// The structure warnings of every box under root: a box with a head line inside another one with a head line,
// and more than one box on one scroll area.
QStringList CheckAutoAlignStructure(const QWidget* root);

// Both counters are program-wide (all boxes share them); guards keep them balanced through exceptions.
int AlignmentDepth();
int AutoSpaceDepth();

// A group box that lays its children out by itself and shows them at a chosen detail level.
class TCustomAutoAlignGroupBox : public QWidget,
                                 public TObject,
                                 public IAutoAlignGroupBox,
                                 public ICalcNumContParamListener
{
    Q_OBJECT
    Q_PROPERTY(int DetailLevel READ GetDetailLevel WRITE SetDetailLevel)
    Q_PROPERTY(bool UseIndent READ UseIndentValue)
    Q_PROPERTY(bool Invisible READ Invisible WRITE SetInvisible)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
public:
    explicit TCustomAutoAlignGroupBox(QWidget* parent = nullptr);
    ~TCustomAutoAlignGroupBox() override;

    // ---- properties ----
    TAlignProps& AlignProps() { return FAlignProps; }
    const TAlignProps& AlignProps() const { return FAlignProps; }
    TEAutoAlign AutoAlign() const { return FAutoAlign; }
    void SetAutoAlign(TEAutoAlign value);
    TCalcNumContParam* CalcNumContParam() const { return FCalcNumContParam; }
    void SetCalcNumContParam(TCalcNumContParam* value);
    const TFrame& Frame() const { return FFrame; }
    void SetFrame(const TFrame& value);
    TShowFrame ShowFrame() const { return FShowFrame; }
    void SetShowFrame(TShowFrame value);
    bool ShowInTreeView() const { return FShowInTreeView; }
    void SetShowInTreeView(bool value) { FShowInTreeView = value; }
    bool SpaceHidedHorz() const { return FSpaceHidedHorz; }
    void SetSpaceHidedHorz(bool value);
    bool SpaceHidedVert() const { return FSpaceHidedVert; }
    void SetSpaceHidedVert(bool value);
    QString Caption() const { return FCaption; }
    void SetCaption(const QString& value);
    const QPixmap& Icon() const { return FIcon; }
    void SetIcon(const QPixmap& value);
    TAAGHeadProps& HeadProps() { return FHeadProps; }
    const TAAGHeadProps& HeadProps() const { return FHeadProps; }
    QFont HeadLineFont() const { return FHeadLineFont; }
    void SetHeadLineFont(const QFont& value);
    QFont HotHeadLineFont() const { return FHotHeadLineFont; }
    void SetHotHeadLineFont(const QFont& value);
    bool WantPrint() const { return FWantPrint; }
    void SetWantPrint(bool value);
    bool Invisible() const { return FInvisible; }
    virtual void SetInvisible(bool value);
    TEAAGBVisibleMode VisibleMode() const { return FVisibleMode; }
    void SetVisibleMode(TEAAGBVisibleMode value);
    bool FixedHighDetail() const { return FFixedHighDetail; }
    void SetFixedHighDetail(bool value);
    int OrigHeight() const { return FOrigHeight; }
    int OrigWidth() const { return FOrigWidth; }
    // The present size becomes the designed one: a box made at run time and filled after its first alignment
    // is taken by its parent's layout at the size of its content, as a form file would give it.
    void TakeSizeAsDesigned()
    {
        FOrigHeight = height();
        FOrigWidth = width();
    }
    virtual bool UseIndentValue() const { return false; }
    // The box sizes itself: layouts take its size as it is.
    QSize sizeHint() const override { return size(); }

    // ---- events ----
    TEventList& OnFree() { return FOnFree; }
    std::function<void(TCustomAutoAlignGroupBox*)> OnAfterAlign;
    std::function<void(TCustomAutoAlignGroupBox*, bool& canAlign)> OnBeforeAlign;
    std::function<void(TCustomAutoAlignGroupBox*, TEDetailLevel oldLevel, TEDetailLevel newLevel)>
        OnDetailLevelChange;
    std::function<void(TCustomAutoAlignGroupBox*)> OnInternalDetailLevelChange;
    std::function<void(TCustomAutoAlignGroupBox*)> OnBeforeAControlBecomesVisible;
    std::function<void(TCustomAutoAlignGroupBox*)> OnWantPrintChange;

    // ---- layout list ----
    int GetSortedControlCount();
    QWidget* GetSortControl(int i);
    TControlNode* GetSortedControlNode(int i);
    int IndexOf(const QWidget* control);
    QWidget* GetLastAAGroupBox(QWidget* control);
    int AutoAlignGroupBoxCount() const { return static_cast<int>(FAutoAlignGroupBoxes.size()); }
    TCustomAutoAlignGroupBox* AutoAlignGroupBox(int i) const { return FAutoAlignGroupBoxes.at(i); }
    bool HasSortedControls() const { return FSortedControls != nullptr; }
    void BuildSortedControls(bool updateTrees);

    // ---- alignment ----
    void AlignAll(bool rebuildSortedControls, bool recurse, bool useSpaceProperty, bool childSpaceHided,
                  bool doExport);
    void DefaultAlign();
    void RequestResize(bool unused = false);
    virtual void AutoSpace(bool vertical, bool horizontal, bool setTabOrder, bool recurseChildren,
                           bool useSpaceProperty, bool copyPropsToChildren, bool oneControlPerLine);
    void LockAlign();
    void UnLockAlign(TEAutoAlign reason);
    bool AlignLocked() const { return FAlignLock > 0; }
    int GetMinWidth();
    virtual int CalcWidth(int level);
    virtual void SetNewWidthOfChildGroupBoxes(bool recurse);
    virtual int LabelWidth(QLabel* label);
    virtual int SpecialIndent(QWidget* control);
    virtual void OtherAlignments();
    // Builds the list and runs the first alignment, once a form has built the box's children; the boxes
    // inside it first.
    void Loaded();
    bool Aligning() const { return FAligning; }
    bool AutoSpacing() const { return FAutoSpacing; }

    // ---- scrolling and focus ----
    void AlignTop(bool toTop);
    bool SelectFirstFocusable();

    // ---- structure ----
    // The warnings for this box's place in the tree; empty when it is sound.
    virtual QStringList CheckParentForStructure() const;
    virtual bool WantHeadline() const;
    bool WantHotHead() const;

    // ---- head line and detail levels ----
    int GetDetailLevel() const override { return FDetailLevel; }
    void SetDetailLevel(int level) override { SetDetailLevel(static_cast<TEDetailLevel>(level)); }
    virtual void SetDetailLevel(TEDetailLevel level);
    virtual void SetNewDetailLevel(TEDetailLevel level);
    void SetChildDetailLevel();
    void NextDetailLevel(bool more, bool cycle);
    void MoreDetails();
    void LessDetails();
    bool IsMostDetail(bool recursive);
    bool IsLeastDetail(bool recursive);
    bool HasDetailChanges(TEDetailLevel level);
    TEDetailLevel GetMostDetails();
    TEDetailLevel GetLeastDetails() const { return dlLow; }
    virtual void RecalcMostAndLeastDetails();
    void SetDetailValid(bool valid) override;
    bool DetailValid() const { return FDetailValid; }
    void RefreshDetailLevel() override;
    void RefreshDetailButtonState();
    void LockRefreshDetailLevel();
    void UnlockRefreshDetailLevel();
    void LockDetailButtonState();
    void UnlockDetailButtonState();
    void GetDetailInformation(QString& text) const;
    // Only the digits "0" and "1", one per box of the structure; anything else changes nothing. True:
    // applied.
    bool SetDetailInformation(const QString& text);
    void GetStructureInformation(std::vector<std::pair<QString, TCustomAutoAlignGroupBox*>>& list) const;
    virtual void RefreshVisible();
    void RequestVisibleChanged() { RefreshVisible(); }
    bool GetChildVisible() const;
    // Nothing of the box shows but its head, and more details would show its content.
    bool ShowsOnlyItsHead() const;
    void MakeVisible();
    virtual void CaptionChange(TCustomAutoAlignGroupBox* sender);
    virtual void IconChange(TCustomAutoAlignGroupBox* sender);
    virtual void HeadPropChange();

    // ---- navigation bars ----
    void AddNavBar(IGroupBoxNavBar* navBar);
    void DelNavBar(IGroupBoxNavBar* navBar);
    void UpdateNavBars(bool recursive);
    int NavBarCount() const { return static_cast<int>(FNavBars.size()); }

    // ---- head buttons ----
    TPaintButton* SelectButton() const { return FSelectButton; }
    TPaintButton* WantPrintButton() const { return FWantPrintButton; }
    TPaintButton* MoreDetailButton() const { return FMoreDetailButton; }
    TPaintButton* LessDetailButton() const { return FLessDetailButton; }
    bool IsHeadButton(const QWidget* control) const;
    // Places the head buttons as the head painting does.
    void PlaceHeadButtons();
    // The text height of "0" in the head font, plus 2 in the coloured look.
    int HeadTextHeight(const QFont& font) const;
    bool IsHot() const { return FIsHot; }

    void MxFreeNotify(TObject* sender);
    void CalcNumContParamChanged(TCalcNumContParam*) override { ImportCNCParamValues(); }
    virtual void ImportCNCParamValues();

protected:
    virtual void TriggerBeforeAlignEvent(bool& canAlign);
    virtual void TriggerAfterAlignEvent();
    virtual void ParentChange();
    virtual void ExistChange(QWidget* control, bool inserting);
    // The platform asks the box to lay its children out again (a child changed size or visibility).
    virtual void AlignControls();
    virtual void HeadClick(const QPoint& pos);

    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

    // The level stored as it is, without hand-down or event.
    void StoreDetailLevel(TEDetailLevel level) { FDetailLevel = level; }

    bool FImporting = false;
    bool FUseIndent = false;

private:
    friend class TAlignProps;
    void AddControl(QWidget* control);
    void DeleteNode(const QWidget* control);
    void RemoveChild(const QObject* child);
    void FlushPendingChildren();
    bool TakesChild(const QWidget* control) const;
    void PaintHead(QPainter& p);
    void PaintSelectButton(QPainter& p, int h);
    void PaintDetailButton(QPainter& p, int h, bool more);
    void PaintWantPrintButton(QPainter& p, int h);
    void FocusChanged();
    void CreateHeadButtons();

    TAlignProps FAlignProps{this};
    TEAutoAlign FAutoAlign = aaDetailLevelChange;
    bool FAligning = false;
    bool FAutoSpacing = false;
    std::vector<TCustomAutoAlignGroupBox*> FAutoAlignGroupBoxes;
    TCalcNumContParam* FCalcNumContParam = nullptr;
    TEventHandle FCalcNumContParamHandle = TEventHandle::None;
    TEDetailLevel FDetailLevel = dlLow;
    bool FDetailValidChange = true;
    bool FFixedHighDetail = false;
    TFrame FFrame;
    QFont FHeadLineFont, FHotHeadLineFont;
    bool FEqualHeadFonts = true;
    TAAGHeadProps FHeadProps;
    QPixmap FIcon;
    QString FCaption;
    int FOrigHeight = 0, FOrigWidth = 0;
    TPaintButton* FSelectButton = nullptr;
    TPaintButton* FWantPrintButton = nullptr;
    TPaintButton* FMoreDetailButton = nullptr;
    TPaintButton* FLessDetailButton = nullptr;
    TShowFrame FShowFrame{sfHeadLine, sfTop};
    bool FShowInTreeView = true;
    std::unique_ptr<TControlList> FSortedControls;
    std::vector<QPointer<QWidget>> FPendingChildren;
    bool FSpaceHidedHorz = false, FSpaceHidedVert = false;
    std::vector<IGroupBoxNavBar*> FNavBars;
    bool FInvisible = false;
    TEAAGBVisibleMode FVisibleMode = vmInvisibleReason;
    bool FDetailValid = false;
    TEDetailLevel FMostDetails = dlLow;
    bool FWantPrint = true;
    bool FIsHot = false, FRefreshing = false;
    int FAlignLock = 0;
    TEAutoAligns FWhyAlign{aaAlways};
    bool FWantAlign = false;
    int FRefreshDetailLevelLock = 0, FDetailButtonStateLock = 0;
    bool FWantRefreshDetailLevel = false, FWantDetailButtonState = false;
    bool FAlignRebuildSortedControls = false, FAlignRecurse = false, FAlignUseSpaceProperty = false,
         FAlignChildSpaceHided = false, FAlignDoExport = false;
    bool FHeadPainted = false;
    bool FDestroying = false;
    TEventList FOnFree;
    QMetaObject::Connection FFocusConnection;
};

// The box that forms place.
class TAutoAlignGroupBox : public TCustomAutoAlignGroupBox
{
    Q_OBJECT
public:
    explicit TAutoAlignGroupBox(QWidget* parent = nullptr) : TCustomAutoAlignGroupBox(parent) {}
};

// Scope guards for the box's brackets.
class TAlignLock
{
public:
    explicit TAlignLock(TCustomAutoAlignGroupBox* box, TEAutoAlign reason = aaDetailLevelChange)
        : FBox(box), FReason(reason)
    {
        FBox->LockAlign();
    }
    ~TAlignLock() { FBox->UnLockAlign(FReason); }
    TAlignLock(const TAlignLock&) = delete;
    TAlignLock& operator=(const TAlignLock&) = delete;

private:
    TCustomAutoAlignGroupBox* FBox;
    TEAutoAlign FReason;
};

class TRefreshDetailLevelLock
{
public:
    explicit TRefreshDetailLevelLock(TCustomAutoAlignGroupBox* box) : FBox(box)
    {
        FBox->LockRefreshDetailLevel();
    }
    ~TRefreshDetailLevelLock() { FBox->UnlockRefreshDetailLevel(); }
    TRefreshDetailLevelLock(const TRefreshDetailLevelLock&) = delete;
    TRefreshDetailLevelLock& operator=(const TRefreshDetailLevelLock&) = delete;

private:
    TCustomAutoAlignGroupBox* FBox;
};

class TDetailButtonStateLock
{
public:
    explicit TDetailButtonStateLock(TCustomAutoAlignGroupBox* box) : FBox(box)
    {
        FBox->LockDetailButtonState();
    }
    ~TDetailButtonStateLock() { FBox->UnlockDetailButtonState(); }
    TDetailButtonStateLock(const TDetailButtonStateLock&) = delete;
    TDetailButtonStateLock& operator=(const TDetailButtonStateLock&) = delete;

private:
    TCustomAutoAlignGroupBox* FBox;
};

// MaxDetail: the more detailed of two levels (numerically smaller); MinDetail: the less detailed.
inline TEDetailLevel MaxDetail(TEDetailLevel a, TEDetailLevel b)
{
    return a < b ? a : b;
}
inline TEDetailLevel MinDetail(TEDetailLevel a, TEDetailLevel b)
{
    return a > b ? a : b;
}
