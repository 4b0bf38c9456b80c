/*
 * Lays out the children of a box from remembered gaps instead of fixed positions.
 * BuildSortedControls puts the children into reading order, marks where lines begin and measures
 * the spaces around them; AutoSpace replaces those spaces with values from the align props.
 * AlignAll replays the list from the frame's top left corner, fits the box to its content and
 * passes a change of height on to the parent box. New children wait in a pending list that is
 * flushed before the layout list is used, and a child's resize, show or hide starts the next
 * alignment. Locks, two busy flags and two program-wide depths keep the nested runs from setting
 * each other off without end.
 */
#include "calcui/ui/AutoAlignGroupBox.h"

#include "calcui/ItemControls.h"
#include "calcui/ui/CalcNumContainer.h"
#include "calcui/ui/CalcNumEdit.h"
#include "calcui/ui/CalcRadioButton.h"
#include "calcui/ui/ItemControlClasses.h"
#include "calcui/ui/StdCalcControls.h"
#include "controls/ui/KelButtonControl.h"
#include "controls/ui/KelStdCtrls.h"
#include "foundation/decl/MxExceptions.h"
#include "foundation/settings/UMainOptions.h"

#include <QAbstractButton>
#include <QApplication>
#include <QChildEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>

namespace {

// How many AlignAll and AutoSpace runs are nested at the moment, over all boxes of the program.
// Depth 1 marks the outermost box, which alone hands widths down to the boxes inside it and, after
// spacing, starts the closing alignment.
int gAlignmentDepth = 0;
int gAutoSpaceDepth = 0;

// Raises a program-wide depth for the lifetime of the scope.
class TDepthGuard
{
public:
    explicit TDepthGuard(int& depth) : FDepth(depth) { ++FDepth; }
    // Runs on an exception too, such as the one CalcWidth can throw, so the depth stays balanced.
    ~TDepthGuard() { --FDepth; }
    TDepthGuard(const TDepthGuard&) = delete;
    TDepthGuard& operator=(const TDepthGuard&) = delete;

private:
    int& FDepth;
};

// Sets a flag for the lifetime of the scope.
class TFlagGuard
{
public:
    explicit TFlagGuard(bool& flag) : FFlag(flag) { FFlag = true; }
    // Clears the flag instead of restoring its former value, so guards on one flag must not be
    // nested; AutoSpace returns early when its flag is already set.
    ~TFlagGuard() { FFlag = false; }
    TFlagGuard(const TFlagGuard&) = delete;
    TFlagGuard& operator=(const TFlagGuard&) = delete;

private:
    bool& FFlag;
};

// Asks for the widget's own state. isVisible would be false for every child of a window not yet
// shown, and the layout would then collapse.
bool Shown(const QWidget* w)
{
    return !w->isHidden();
}

TCustomAutoAlignGroupBox* AsBox(QWidget* w)
{
    return qobject_cast<TCustomAutoAlignGroupBox*>(w);
}

TCustomAutoAlignGroupBox* ParentBox(const QWidget* w)
{
    return w ? qobject_cast<TCustomAutoAlignGroupBox*>(w->parentWidget()) : nullptr;
}

void MoveTop(QWidget* w, int top)
{
    if (w->y() != top) w->move(w->x(), top);
}

void MoveLeft(QWidget* w, int left)
{
    if (w->x() != left) w->move(left, w->y());
}

void SetWidth(QWidget* w, int width)
{
    if (w->width() != width) w->resize(width, w->height());
}

void SetHeight(QWidget* w, int height)
{
    if (w->height() != height) w->resize(w->width(), height);
}

void Shift(QWidget* w, int dx, int dy)
{
    if (w && (dx || dy)) w->move(w->x() + dx, w->y() + dy);
}

// a lies before b in the designed reading order.
bool ComesBefore(const QWidget* a, const QWidget* b)
{
    // Two controls on one line are ordered by x even if the right one sits a little higher; on
    // different lines y decides, with x for equal tops.
    if (!AlignVertical(a, b)) return a->x() < b->x();
    if (a->y() != b->y()) return a->y() < b->y();
    return a->x() < b->x();
}

QLabel* LabelOf(const QWidget* c)
{
    return c->parentWidget() ? LabelOfControl(c) : nullptr;
}

} // namespace

// ---- unit functions ----

bool AlignVertical(const QWidget* a, const QWidget* b)
{
    // Answers whether the two belong on different lines, from their overlap in each direction as a
    // share of the smaller size. Two controls of 100 by 21 at (10,10) and (120,12) overlap by
    // 19/21 = 0.90 in height and by -0.1 in width, so they share a line.
    const int hMin = std::min(a->height(), b->height());
    const int wMin = std::min(a->width(), b->width());
    // An empty widget would mean a division by zero; it counts as standing on a line of its own.
    if (hMin == 0 || wMin == 0) return true;
    const double rV =
        double(std::min(a->y() + a->height(), b->y() + b->height()) - std::max(a->y(), b->y())) / hMin;
    const double rH =
        double(std::min(a->x() + a->width(), b->x() + b->width()) - std::max(a->x(), b->x())) / wMin;
    // Less than half of common height separates the lines even without any common width: with the
    // second control of the example at y 25, 6/21 = 0.29 gives two lines.
    return rV <= rH || rV < 0.5;
}

bool IsLabelOfControl(const QWidget* control)
{
    const auto* label = qobject_cast<const QLabel*>(control);
    return label && ControlOfLabel(label) != nullptr;
}

bool IsAutoSize(const QWidget* control)
{
    if (!qobject_cast<const TKelLabel*>(control) && !qobject_cast<const TCalcLabel*>(control)) return false;
    return control->property("AutoSize").toBool();
}

// No value means that the control cannot name reasons at all, which differs from an empty set,
// where nothing hides it.
std::optional<TInvisibleReason> InvisibleReasonOf(const QWidget* control)
{
    if (const auto* c = qobject_cast<const TCalcNumContainer*>(control)) return c->InvisibleReason();
    if (!control || !HasProperty(control, "InvisibleReason")) return std::nullopt;
    return InvisibleReasonOfControl(control);
}

bool IsCalcRadioButton(const QWidget* control)
{
    return qobject_cast<const TCalcRadioButton*>(control) != nullptr;
}

bool IsAutoConnectRadio(const QWidget* control)
{
    const auto* r = qobject_cast<const TCalcRadioButton*>(control);
    return r && r->AutoConnect();
}

QWidget* ConnectedControlOfRadio(const QWidget* control)
{
    // The static cast rests on IsAutoConnectRadio, which has already checked the class.
    return IsAutoConnectRadio(control) ? static_cast<const TCalcRadioButton*>(control)->Control() : nullptr;
}

int AlignmentDepth()
{
    return gAlignmentDepth;
}

int AutoSpaceDepth()
{
    return gAutoSpaceDepth;
}

namespace {

// Goes through plain widgets as well, so boxes nested deeper inside panels or scroll areas are
// found; a box's own findings come before those of its children.
void CheckTree(const QWidget* w, bool headAbove, QStringList& out)
{
    for (QObject* o : w->children()) {
        auto* child = qobject_cast<QWidget*>(o);
        if (!child) continue;
        if (const auto* box = qobject_cast<const TCustomAutoAlignGroupBox*>(child)) {
            out += box->CheckParentForStructure();
            CheckTree(child, headAbove || box->WantHeadline(), out);
        } else {
            CheckTree(child, headAbove, out);
        }
    }
}

} // namespace

QStringList CheckAutoAlignStructure(const QWidget* root)
{
    QStringList out;
    if (!root) return out;
    // CheckTree starts with the children, so a root that is itself a box has to be checked here.
    if (const auto* box = qobject_cast<const TCustomAutoAlignGroupBox*>(root))
        out += box->CheckParentForStructure();
    CheckTree(root, false, out);
    return out;
}

// ---- TAlignProps ----

int TAlignProps::ControlWidth() const
{
    // With a parameter set the width measured by ImportCNCParamValues holds; the box's own value
    // stays stored and returns when the set goes.
    return FCalcNumContParam ? FParamControlWidth : FControlWidth;
}

int TAlignProps::LongLabelWidth() const
{
    if (!FCalcNumContParam) return FLongLabelWidth;
    // The container's gaps between its columns; the set does not govern them.
    constexpr int cSpaceWidth1 = 0, cSpaceWidth2 = 3;
    // AutoSpace adds SpaceHorz behind the label, so it is taken off here. Widths of 120 and 40
    // with a SpaceHorz of 8 give 120 + 40 + 0 + 3 - 8 = 155, and the control then starts at 163,
    // exactly the container's own column.
    return FCalcNumContParam->LongLabelWidth() + FCalcNumContParam->ShortLabelWidth() + cSpaceWidth1 +
           cSpaceWidth2 - FSpaceHorz;
}

// ---- TControlNode, TControlList ----

TControlNode::TControlNode(QWidget* control, TControlList* parentList)
    : FName(control->objectName()), FControl(control), FParentList(parentList)
{}

// The position is searched for on each call and not stored in the node, so inserting or deleting
// nodes cannot make it stale.
TControlNode* TControlNode::Next() const
{
    const int i = FParentList->IndexOf(this);
    return i >= 0 && i + 1 < FParentList->Count() ? FParentList->ControlNode(i + 1) : nullptr;
}

TControlNode* TControlNode::Prev() const
{
    const int i = FParentList->IndexOf(this);
    return i > 0 ? FParentList->ControlNode(i - 1) : nullptr;
}

// A line has no end mark of its own: it ends where the next node starts a new one or the list
// stops.
bool TControlNode::LastInLine() const
{
    const TControlNode* n = Next();
    return !n || n->Vertical();
}

// True for a control that has its line to itself, where a radio button directly before it does not
// count as company.
bool TControlNode::Lonely() const
{
    const TControlNode* p = Prev();
    return (FVertical || (p && IsCalcRadioButton(p->Control()))) && LastInLine();
}

void TControlList::Insert(int i, std::unique_ptr<TControlNode> node)
{
    FNodes.insert(FNodes.begin() + i, std::move(node));
}

int TControlList::IndexOf(const TControlNode* node) const
{
    for (int i = 0; i < Count(); ++i)
        if (FNodes[i].get() == node) return i;
    return -1;
}

int TControlList::IndexOfControl(const QWidget* control) const
{
    for (int i = 0; i < Count(); ++i)
        if (FNodes[i]->Control() == control) return i;
    return -1;
}

// ---- the box: children and the layout list ----

TCustomAutoAlignGroupBox::TCustomAutoAlignGroupBox(QWidget* parent) : QWidget(parent)
{
    FHeadLineFont = font();
    FHotHeadLineFont = font();
    // The box computes its own size, so a surrounding Qt layout must not stretch or squeeze it.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    CreateHeadButtons();
    FHeadProps.SetOnPropChange([this] { HeadPropChange(); });
    // Another look can change the sizes of controls, so the box aligns again.
    MxStyle()->AddControl(this, [this](TMxStyle*) { DefaultAlign(); });
    FFocusConnection = connect(qApp, &QApplication::focusChanged, this, [this] { FocusChanged(); });
}

TCustomAutoAlignGroupBox::~TCustomAutoAlignGroupBox()
{
    // Set first: the calls that follow can lead back into this box, and ExistChange, AlignAll,
    // AutoSpace and the event filter do nothing from here on.
    FDestroying = true;
    FOnFree.Fire(this);
    // Qt would cut the connection only in the base destructor, when the members FocusChanged may
    // need are already gone.
    disconnect(FFocusConnection);
    if (FCalcNumContParam) {
        FCalcNumContParam->RemoveControl(this);
        FCalcNumContParam->OnFree().Delete(FCalcNumContParamHandle);
    }
    // Loops over a copy, so a change to FNavBars on the way does not disturb the iteration.
    for (IGroupBoxNavBar* bar : std::vector<IGroupBoxNavBar*>(FNavBars))
        bar->OnFree().Delete(this, &TCustomAutoAlignGroupBox::MxFreeNotify);
    // Tells the parent box while this object is still a box. The later ChildRemoved event then
    // finds nothing left to remove.
    if (auto* p = ParentBox(this)) p->ExistChange(this, false);
}

// The head buttons are direct children too, but they belong to the heading and must stay out of
// the layout list.
bool TCustomAutoAlignGroupBox::IsHeadButton(const QWidget* control) const
{
    return control && (control == FSelectButton || control == FWantPrintButton ||
                       control == FMoreDetailButton || control == FLessDetailButton);
}

// Dialogs and other windows can have the box as parent without lying inside it, hence the isWindow
// test.
bool TCustomAutoAlignGroupBox::TakesChild(const QWidget* control) const
{
    return control && control->parentWidget() == this && !control->isWindow() && !IsHeadButton(control);
}

// ChildAdded arrives while the child's constructor is still running, when casts to its real class
// would fail. Children are therefore noted by event() and taken in here, before the list is read
// or built.
void TCustomAutoAlignGroupBox::FlushPendingChildren()
{
    if (FPendingChildren.empty()) return;
    std::vector<QPointer<QWidget>> pending;
    // The list is emptied before the loop, so children added while it runs go into a fresh one.
    // Those destroyed since are null by now, and those moved elsewhere fail TakesChild.
    pending.swap(FPendingChildren);
    for (const QPointer<QWidget>& w : pending)
        if (w && TakesChild(w)) ExistChange(w, true);
}

void TCustomAutoAlignGroupBox::ExistChange(QWidget* control, bool inserting)
{
    if (FDestroying) return;
    auto* box = AsBox(control);
    if (inserting) {
        if (control->parentWidget() == this) {
            if (box && std::find(FAutoAlignGroupBoxes.begin(), FAutoAlignGroupBoxes.end(), box) ==
                           FAutoAlignGroupBoxes.end())
                FAutoAlignGroupBoxes.push_back(box);
            // Through this filter the child's later resize, show and hide reach AlignControls.
            control->removeEventFilter(this);
            control->installEventFilter(this);
            AddControl(control);
        } else {
            // Reported as new but already under another parent: all that is left to do is drop its
            // node.
            DeleteNode(control);
        }
    } else {
        RemoveChild(control);
    }
}

// Compares addresses and calls nothing on the child, since it may be in the middle of its
// destructor.
void TCustomAutoAlignGroupBox::RemoveChild(const QObject* child)
{
    std::erase_if(FAutoAlignGroupBoxes,
                  [child](TCustomAutoAlignGroupBox* b) { return static_cast<const QObject*>(b) == child; });
    std::erase_if(FPendingChildren, [child](const QPointer<QWidget>& w) { return w.data() == child; });
    if (!FSortedControls) return;
    for (int i = 0; i < FSortedControls->Count(); ++i)
        if (static_cast<const QObject*>(FSortedControls->ControlNode(i)->Control()) == child) {
            FSortedControls->Delete(i);
            return;
        }
}

void TCustomAutoAlignGroupBox::DeleteNode(const QWidget* control)
{
    if (!FSortedControls) return;
    const int i = FSortedControls->IndexOfControl(control);
    if (i >= 0) FSortedControls->Delete(i);
}

void TCustomAutoAlignGroupBox::AddControl(QWidget* control)
{
    // Before the first build there is no list, and BuildSortedControls will find the child by
    // itself. A label gets no node, because it moves along with its control.
    if (!FSortedControls || IsLabelOfControl(control) || FSortedControls->IndexOfControl(control) >= 0)
        return;
    int i = 0;
    while (i < FSortedControls->Count() && ComesBefore(FSortedControls->ControlNode(i)->Control(), control))
        ++i;
    auto node = std::make_unique<TControlNode>(control, FSortedControls.get());
    // The first control always opens a line. The mark of the node behind the new one is left as it
    // was; BuildSortedControls works out all marks afresh.
    node->SetVertical(FSortedControls->Count() == 0 || i == 0
                          ? true
                          : AlignVertical(control, FSortedControls->ControlNode(i - 1)->Control()));
    FSortedControls->Insert(i, std::move(node));
}

// Takes the present positions as the wanted ones, so it has to run while the children stand as
// designed. The first pass sorts them in, the second marks the line starts, and the third measures
// the gaps that AlignAll replays.
void TCustomAutoAlignGroupBox::BuildSortedControls(bool updateTrees)
{
    (void)updateTrees; // no tree views are registered with a box in this program
    FlushPendingChildren();
    if (FSortedControls)
        FSortedControls->Clear();
    else
        FSortedControls = std::make_unique<TControlList>();
    for (QObject* o : children())
        if (auto* w = qobject_cast<QWidget*>(o); TakesChild(w)) AddControl(w);
    TControlList& list = *FSortedControls;
    for (int i = 1; i < list.Count(); ++i) {
        QWidget* prev = list.ControlNode(i - 1)->Control();
        // A radio button that carries a companion is placed by that companion, so the control
        // behind it has to open a line of its own.
        list.ControlNode(i)->SetVertical(IsAutoConnectRadio(prev) ||
                                         AlignVertical(prev, list.ControlNode(i)->Control()));
    }
    if (list.Count() > 0) list.ControlNode(0)->SetVertical(true);

    // With a frame top of 15, a control at y 20 and 21 high gets SpaceTop 5 and ends at 41; the
    // next line's control at y 45 gets 4. AlignAll comes back to 15 + 5 = 20 and 20 + 21 + 4 = 45.
    int lineBottom = FFrame.Top, lineTop = FFrame.Top;
    TControlNode* last = nullptr;
    auto heightOf = [](QWidget* c) {
        auto* box = AsBox(c);
        // A nested box may have changed its height since; the gap below it is measured against the
        // first height it recorded, not the present one.
        return box && box->FOrigHeight > 0 ? box->FOrigHeight : c->height();
    };
    for (int i = 0; i < list.Count(); ++i) {
        TControlNode* n = list.ControlNode(i);
        QWidget* c = n->Control();
        if (n->Vertical()) {
            n->SpaceLeft = c->x() - FFrame.Left - SpecialIndent(c);
            n->SpaceRight = 0;
            n->SpaceTop = c->y() - lineBottom;
            n->SpaceBottom = 0;
            // The line's base is the bottom of the line before, not the top of its first control,
            // so controls of one line with different tops keep their offsets.
            lineTop = lineBottom;
        } else {
            n->SpaceLeft = 0;
            // The gap between two neighbours is stored with the left one and disappears with it
            // when it is hidden and gives up its room.
            if (last) last->SpaceRight = c->x() - last->Control()->x() - last->Control()->width();
            n->SpaceRight = 0;
            n->SpaceTop = c->y() - lineTop;
            n->SpaceBottom = 0;
        }
        // Connected radio buttons take no room of their own, so they neither extend the line nor
        // serve as left neighbour.
        if (!IsAutoConnectRadio(c)) {
            lineBottom = std::max(lineBottom, c->y() + heightOf(c));
            last = n;
        }
    }
    if (last) {
        QWidget* c = last->Control();
        // What remains between the last control and the frame is kept as its lower space; content
        // reaching past the frame counts as 0.
        last->SpaceBottom = std::max(0, height() - c->y() - heightOf(c) - FFrame.Bottom);
    }
    SetDetailValid(false);
    SetChildDetailLevel();
}

int TCustomAutoAlignGroupBox::GetSortedControlCount()
{
    FlushPendingChildren();
    // The list is built at the first request, so callers need not have loaded the box before.
    if (!FSortedControls) BuildSortedControls(false);
    return FSortedControls ? FSortedControls->Count() : 0;
}

TControlNode* TCustomAutoAlignGroupBox::GetSortedControlNode(int i)
{
    const int n = GetSortedControlCount();
    return i >= 0 && i < n ? FSortedControls->ControlNode(i) : nullptr;
}

QWidget* TCustomAutoAlignGroupBox::GetSortControl(int i)
{
    TControlNode* node = GetSortedControlNode(i);
    return node ? node->Control() : nullptr;
}

// Unlike GetSortedControlCount this does not build the list; without one the answer is -1.
int TCustomAutoAlignGroupBox::IndexOf(const QWidget* control)
{
    FlushPendingChildren();
    return FSortedControls ? FSortedControls->IndexOfControl(control) : -1;
}

QWidget* TCustomAutoAlignGroupBox::GetLastAAGroupBox(QWidget* control)
{
    // Called for its side effect alone, so that the list exists. The search starts at the control
    // itself, and an unknown control yields -1 and so null.
    GetSortedControlCount();
    for (int i = IndexOf(control); i >= 0; --i)
        if (QWidget* c = FSortedControls->ControlNode(i)->Control(); AsBox(c)) return c;
    return nullptr;
}

// ---- alignment ----

void TCustomAutoAlignGroupBox::LockAlign()
{
    ++FAlignLock;
}

// A postponed alignment runs if the box's AutoAlign is among the reasons gathered so far. While
// outer locks remain, AlignAll merely notes the wish again.
void TCustomAutoAlignGroupBox::UnLockAlign(TEAutoAlign reason)
{
    FWhyAlign.Include(reason);
    if (FAlignLock > 0) --FAlignLock;
    if (FWantAlign && FWhyAlign.Contains(FAutoAlign)) {
        // All arguments can be false here, because AlignAll adds the options saved while the box
        // was locked.
        AlignAll(false, false, false, false, false);
        FWhyAlign = TEAutoAligns{aaAlways};
    }
}

// Replays the measured gaps in two loops, first the ordinary controls and then the radio buttons
// tied to them, and finally fits the box's height and width. Positions depend on the nodes and the
// present sizes, not on where a control stood before.
void TCustomAutoAlignGroupBox::AlignAll(bool rebuildSortedControls, bool recurse, bool useSpaceProperty,
                                        bool childSpaceHided, bool doExport)
{
    if (FDestroying) return;
    // Requests made under a lock are merged: each option once asked for stays set, so a single run
    // later serves them all.
    if (FAlignLock > 0) {
        FWantAlign = true;
        FAlignRebuildSortedControls |= rebuildSortedControls;
        FAlignRecurse |= recurse;
        FAlignUseSpaceProperty |= useSpaceProperty;
        FAlignChildSpaceHided |= childSpaceHided;
        FAlignDoExport |= doExport;
        return;
    }
    rebuildSortedControls |= FAlignRebuildSortedControls;
    recurse |= FAlignRecurse;
    useSpaceProperty |= FAlignUseSpaceProperty;
    childSpaceHided |= FAlignChildSpaceHided;
    doExport |= FAlignDoExport;
    FAlignRebuildSortedControls = FAlignRecurse = FAlignUseSpaceProperty = FAlignChildSpaceHided =
        FAlignDoExport = false;
    // Moving children or asking the parent to resize can lead back here; the run in progress
    // already covers that request.
    if (FAligning) return;

    // Resets both marks however the run ends, by exception as well. Otherwise the box would refuse
    // every later alignment.
    struct TEnd
    {
        TCustomAutoAlignGroupBox* Box;
        ~TEnd()
        {
            Box->FAligning = false;
            Box->FWantAlign = false;
        }
    };
    FAligning = true;
    TDepthGuard depth(gAlignmentDepth);
    TEnd end{this};
    FlushPendingChildren();

    bool canAlign = true;
    // A handler may veto the layout; the event after the alignment is fired all the same.
    TriggerBeforeAlignEvent(canAlign);
    if (canAlign) {
        if (rebuildSortedControls) BuildSortedControls(doExport);
        if (FSortedControls) {
            TControlList& list = *FSortedControls;
            // Nested boxes are aligned first, because their final heights and widths enter the
            // lines of this box.
            if (recurse)
                for (int i = 0; i < list.Count(); ++i)
                    if (auto* child = AsBox(list.ControlNode(i)->Control())) {
                        if (childSpaceHided) {
                            child->SetSpaceHidedHorz(FSpaceHidedHorz);
                            child->SetSpaceHidedVert(FSpaceHidedVert);
                        }
                        child->AlignAll(rebuildSortedControls, recurse, useSpaceProperty, childSpaceHided,
                                        doExport);
                    }

            int y = FFrame.Top, lineTop = y, x = FFrame.Left;
            for (int i = 0; i < list.Count(); ++i) {
                TControlNode* n = list.ControlNode(i);
                QWidget* c = n->Control();
                QLabel* l = LabelOf(c);
                // A hidden control gives up its room only if the caller honours visibility and the
                // box does not reserve space for hidden ones. Height and width are decided
                // separately.
                const bool takesVert = FSpaceHidedVert || !useSpaceProperty || Shown(c);
                const bool takesHorz = FSpaceHidedHorz || !useSpaceProperty || Shown(c);
                if (n->Vertical()) {
                    x = FFrame.Left;
                    lineTop = y;
                }
                // The radio button's own place follows in the second loop. The line start set
                // above still counts for the controls after it.
                if (ConnectedControlOfRadio(c)) continue;
                if (n->Vertical()) {
                    x += SpecialIndent(c);
                    if (takesVert) {
                        y += n->SpaceTop;
                        // The label moves by the same distance as its control, so this must come
                        // before the control moves: from 45 to 60 both go down by 15.
                        Shift(l, 0, y - c->y());
                        MoveTop(c, y);
                        y += n->SpaceBottom + c->height();
                    }
                } else if (takesVert) {
                    const int top = lineTop + n->SpaceTop;
                    Shift(l, 0, top - c->y());
                    MoveTop(c, top);
                    // The tallest control decides where the next line begins. On a line based at
                    // 41 with SpaceTop 4, heights of 21 and 50 give 66 and then 95.
                    y = std::max(y, top + c->height() + n->SpaceBottom);
                }
                if (takesHorz) {
                    x += n->SpaceLeft;
                    Shift(l, x - c->x(), 0);
                    MoveLeft(c, x);
                    x += n->SpaceRight + c->width();
                }
            }
            // Runs after the first loop because it needs the companions' final places. A companion
            // at (40,60) with a glyph of 16 and a lift of 1 puts its radio button at (24,59).
            const int glyph = GetRadioWidth(font());
            const int lift = IsXPThemeActive() ? 1 : 0;
            for (int i = 0; i < list.Count(); ++i) {
                QWidget* r = list.ControlNode(i)->Control();
                if (QWidget* k = ConnectedControlOfRadio(r)) {
                    const QPoint at(k->x() - glyph, k->y() - lift);
                    if (r->pos() != at) r->move(at);
                }
            }
            // Recorded once, before the first change; 0 stands for not yet recorded.
            if (FOrigHeight == 0) FOrigHeight = height();
            if (!FAlignProps.FixedHeight()) {
                const int h = std::max(y + FFrame.Bottom, 5);
                if (h != height()) {
                    SetHeight(this, h);
                    // The parent has to move whatever follows this box. Since it is asked only
                    // after a real change, the chain upwards comes to an end, and a parent that is
                    // itself aligning ignores the call.
                    if (auto* p = ParentBox(this)) p->RequestResize();
                }
            }
            if (FOrigWidth == 0) FOrigWidth = width();
            SetWidth(this, CalcWidth(gAlignmentDepth));
            // Boxes as wide as their parent need the parent's final width, which is known only
            // when the outermost run has set its own.
            if (gAlignmentDepth == 1) SetNewWidthOfChildGroupBoxes(recurse);
        }
        RefreshVisible();
    }
    TriggerAfterAlignEvent();
}

// Both honour the visibility of the children: aligning without it would give hidden controls their space back
// after every look change or size change of a nested box.
void TCustomAutoAlignGroupBox::DefaultAlign()
{
    AlignAll(false, true, true, false, true);
}

void TCustomAutoAlignGroupBox::RequestResize(bool)
{
    AlignAll(false, true, true, false, true);
}

void TCustomAutoAlignGroupBox::TriggerBeforeAlignEvent(bool& canAlign)
{
    if (OnBeforeAlign) OnBeforeAlign(this, canAlign);
}

void TCustomAutoAlignGroupBox::TriggerAfterAlignEvent()
{
    if (OnAfterAlign) OnAfterAlign(this);
}

// The answer to a child's changed size or visibility. Changes that the box causes itself while
// aligning or spacing are left out, as is a box without a list.
void TCustomAutoAlignGroupBox::AlignControls()
{
    if (FDestroying) return;
    RefreshVisible();
    // Inside a locked section (a detail-level change) the wish is recorded whatever AutoAlign says; the final
    // unlock decides by AutoAlign whether it runs.
    if ((FAutoAlign == aaAlways || FAlignLock > 0) && !FAutoSpacing && !FAligning && !FImporting &&
        FSortedControls)
        AlignAll(false, false, true, false, true);
}

void TCustomAutoAlignGroupBox::Loaded()
{
    // The boxes inside first, so that this box sees their laid-out sizes.
    for (QObject* o : children())
        if (auto* child = qobject_cast<TCustomAutoAlignGroupBox*>(o)) child->Loaded();
    FDetailValid = false;
    // The gaps are measured before this box moves anything. The boxes inside may have new heights
    // by now, which is why their recorded first heights are used.
    BuildSortedControls(false);
    if (!FAutoSpacing && !FAligning && !FImporting && FSortedControls)
        AlignAll(false, false, true, false, true);
    RefreshDetailLevel();
    RefreshVisible();
}

// aaAlways takes effect at once; other values wait for an unlock that brings the matching reason.
void TCustomAutoAlignGroupBox::SetAutoAlign(TEAutoAlign value)
{
    FAutoAlign = value;
    if (value == aaAlways) AlignAll(false, false, false, false, true);
}

void TCustomAutoAlignGroupBox::SetSpaceHidedHorz(bool value)
{
    FSpaceHidedHorz = value;
    if (FAutoAlign == aaAlways) AlignAll(false, false, false, false, true);
}

void TCustomAutoAlignGroupBox::SetSpaceHidedVert(bool value)
{
    FSpaceHidedVert = value;
    if (FAutoAlign == aaAlways) AlignAll(false, false, false, false, true);
}

// This just repaints. Because the gaps are stored relative to the frame, the next alignment shifts
// the content to the new one.
void TCustomAutoAlignGroupBox::SetFrame(const TFrame& value)
{
    FFrame = value;
    update();
}

// ---- widths ----

int TCustomAutoAlignGroupBox::GetMinWidth()
{
    // The widest line plus the right frame. With a frame of 8 on both sides, a control with left
    // space 2, width 100 and right space 6 followed by one of 50 gives 8 + 108 + 50 + 8 = 174.
    if (!FSortedControls) return 0;
    int lineX = FFrame.Left, result = FFrame.Left;
    for (int i = 0; i < FSortedControls->Count(); ++i) {
        TControlNode* n = FSortedControls->ControlNode(i);
        QWidget* c = n->Control();
        if (n->Vertical()) lineX = FFrame.Left;
        // Connected radio buttons count through their companions, and hidden controls count only
        // when their room is kept.
        if (ConnectedControlOfRadio(c) || (!Shown(c) && !FSpaceHidedHorz)) continue;
        if (n->Vertical()) lineX += SpecialIndent(c);
        int w = c->width();
        // A nested box alone on its line counts with its own minimum. Its present width may come
        // from this box, and counting that would keep both from ever shrinking.
        if (auto* box = AsBox(c); box && n->Lonely()) {
            const int m = box->GetMinWidth();
            if (n->Vertical() || (qobject_cast<TAutoAlignGroupBox*>(c) && m != 0)) w = m;
        }
        lineX += n->SpaceLeft + w + n->SpaceRight;
        result = std::max(result, lineX);
    }
    return result + FFrame.Right;
}

int TCustomAutoAlignGroupBox::CalcWidth(int level)
{
    int w = 0;
    switch (FAlignProps.FixedWidth()) {
    case fwNo:
        w = GetMinWidth();
        break;
    case fwDesigned:
        w = width();
        break;
    case fwParent:
        // Inside a nested run the present width is kept, since the outermost box hands out the
        // final one afterwards. At level 1 the parent box's inner width is used, or the minimum if
        // there is no parent box.
        if (level != 1)
            w = width();
        else if (auto* p = ParentBox(this))
            w = p->width() - p->FFrame.Left - p->FFrame.Right;
        else
            w = GetMinWidth();
        break;
    default:
        throw EMxInternal(objectName(), QStringLiteral("#AG001"));
    }
    // Also catches the 0 that GetMinWidth returns without a list.
    return std::max(w, 50);
}

void TCustomAutoAlignGroupBox::SetNewWidthOfChildGroupBoxes(bool recurse)
{
    if (!FSortedControls) return;
    for (int i = 0; i < FSortedControls->Count(); ++i) {
        auto* child = AsBox(FSortedControls->ControlNode(i)->Control());
        if (!child) continue;
        // Works from the outside in: a child must have its new width before the descent, because
        // its own children derive theirs from it. Boxes with other width rules keep theirs but are
        // still passed through.
        if (child->FAlignProps.FixedWidth() == fwParent)
            SetWidth(child, width() - FFrame.Left - FFrame.Right);
        child->SetNewWidthOfChildGroupBoxes(recurse);
    }
}

// Under rlUserSize a label that sizes itself keeps its width, while the rest fall through to the
// common column widths, short or long by the caption they show.
int TCustomAutoAlignGroupBox::LabelWidth(QLabel* label)
{
    switch (FAlignProps.ResizeLabel()) {
    case rlNone:
        return label->width();
    case rlUserSize:
        if (IsAutoSize(label)) return label->width();
        [[fallthrough]];
    case rlAll:
    default: {
        const auto* calcLabel = qobject_cast<const TCalcLabel*>(label);
        return calcLabel && calcLabel->UseShortCaption() ? FAlignProps.ShortLabelWidth()
                                                         : FAlignProps.LongLabelWidth();
    }
    }
}

// BuildSortedControls subtracts this indent from the measured gap and AlignAll adds it again, so
// the answer for a control has to be the same both times.
int TCustomAutoAlignGroupBox::SpecialIndent(QWidget*)
{
    return 0;
}

// Stretches each connected radio button over its glyph and its companion, matching the place
// AlignAll gives it to the left of the companion.
void TCustomAutoAlignGroupBox::OtherAlignments()
{
    if (!FSortedControls) return;
    for (int i = 0; i < FSortedControls->Count(); ++i) {
        TControlNode* n = FSortedControls->ControlNode(i);
        QWidget* r = n->Control();
        if (!IsAutoConnectRadio(r)) continue;
        QWidget* k = ConnectedControlOfRadio(r);
        // A disabled radio button, or one without a companion, shrinks to its glyph. Otherwise a
        // companion part of 120 and a glyph of 16 make 136.
        const int companion = r->isEnabled() && k ? RadioButtonWidth(k) : 0;
        SetWidth(r, companion + GetRadioWidth(r->font()));
        if (k && (FSortedControls->IndexOfControl(k) >= 0 || qobject_cast<QLabel*>(k))) n->SpaceLeft = 0;
        if (k) SetHeight(r, k->height());
    }
}

// ---- auto spacing ----

void TCustomAutoAlignGroupBox::AutoSpace(bool vertical, bool horizontal, bool setTabOrder,
                                         bool recurseChildren, bool useSpaceProperty,
                                         bool copyPropsToChildren, bool oneControlPerLine)
{
    // Writes new gaps into the nodes, moves the controls to match, and lets the outermost call
    // align at the end. A locked box, a box already being spaced or one without a list is left
    // alone.
    if (FDestroying || FAlignProps.Locked() || FAutoSpacing) return;
    TFlagGuard spacing(FAutoSpacing);
    TDepthGuard depth(gAutoSpaceDepth);
    FlushPendingChildren();
    if (!FSortedControls) return;
    TControlList& list = *FSortedControls;
    const TAlignProps& ap = FAlignProps;

    // The marks stay in the list until the next rebuild, so later alignments keep one control per
    // line as well.
    if (oneControlPerLine)
        for (int i = 0; i < list.Count(); ++i) list.ControlNode(i)->SetVertical(true);

    // Children go first because their resulting sizes are used in the lines below, and the props
    // are copied before the child spaces itself by them.
    if (recurseChildren)
        for (int i = 0; i < list.Count(); ++i)
            if (auto* child = AsBox(list.ControlNode(i)->Control())) {
                if (copyPropsToChildren) {
                    TAlignProps& cp = child->FAlignProps;
                    cp.SetSpaceHorz(ap.SpaceHorz());
                    cp.SetSpaceVert(ap.SpaceVert());
                    // The getters answer the widths derived from a parameter set if this box has
                    // one, so a child without its own set gets the same columns.
                    cp.SetControlWidth(ap.ControlWidth());
                    cp.SetLongLabelWidth(ap.LongLabelWidth());
                    cp.SetShortLabelWidth(ap.ShortLabelWidth());
                    cp.Spaces().AssignSpaces(ap.Spaces());
                }
                child->AutoSpace(vertical, horizontal, setTabOrder, recurseChildren, useSpaceProperty,
                                 copyPropsToChildren, oneControlPerLine);
            }

    if (vertical) {
        // y is the base of the current line. With a frame top of 15 and a SpaceVert of 4, a
        // control 21 high goes to 19, maxBottom becomes 36 and the next line is based at 40, so
        // its control goes to 44.
        int y = FFrame.Top, maxBottom = 0;
        const int controlWidth = ap.ControlWidth();
        for (int i = 0; i < list.Count(); ++i) {
            TControlNode* n = list.ControlNode(i);
            QWidget* c = n->Control();
            if (IsAutoConnectRadio(c)) continue;
            const int extraTop =
                qobject_cast<TAutoAlignGroupBox*>(c) ? ap.Spaces().BeforeAutoAlignGroupBox : 0;
            n->SpaceTop = ap.SpaceVert() + extraTop;
            const int top = y + n->SpaceTop;
            MoveTop(c, top);
            if (QLabel* l = LabelOf(c)) {
                MoveTop(l, top + 3);
                SetWidth(l, LabelWidth(l));
            }
            int extraBottom = UseIndent(c) ? ap.Spaces().AfterCalcGroupBox : 0;
            if (c->inherits("TCalcRadioGroup")) extraBottom += ap.Spaces().AfterCalcRadioGroup;
            // Group boxes keep their widths. A control sharing its line is resized only when the
            // props ask for that too.
            if (ap.ResizeCalcControls() && !qobject_cast<QGroupBox*>(c) && !AsBox(c) &&
                (n->Lonely() || ap.ResizeHorzControls()))
                SetWidth(c, controlWidth);
            maxBottom = std::max(maxBottom, y + extraTop + c->height() + extraBottom);
            // The base moves on at the end of a line only, so that all controls of a line are set
            // from the same height.
            if (n->LastInLine()) y = maxBottom + ap.SpaceVert();
            n->SpaceBottom = extraBottom;
            if (c->inherits("TCalcGroupBox")) c->setProperty("ItemHeight", ap.SpaceVert() + 21);
        }
        if (FOrigHeight == 0) FOrigHeight = height();
        if (!ap.FixedHeight()) SetHeight(this, std::max(FFrame.Bottom + maxBottom, 5));
    }

    // Follows the vertical part because it adds up control widths, which may have been set there.
    if (horizontal) {
        int x = FFrame.Left;
        for (int i = 0; i < list.Count(); ++i) {
            TControlNode* n = list.ControlNode(i);
            QWidget* c = n->Control();
            if (IsAutoConnectRadio(c)) continue;
            TControlNode* prev = n->Prev();
            QWidget* pc = prev ? prev->Control() : nullptr;
            // A control behind a radio button that opens a line is moved to a line of its own.
            if (pc && IsCalcRadioButton(pc) && prev->Vertical()) n->SetVertical(true);
            if (n->Vertical())
                x = FFrame.Left;
            else if (pc && !IsCalcRadioButton(pc))
                x += pc->width() + ap.SpaceHorz();
            n->SpaceLeft = 0;
            if (QLabel* l = LabelOf(c)) {
                MoveLeft(l, x + SpecialIndent(c));
                const int lw = LabelWidth(l);
                SetWidth(l, lw);
                x += lw + ap.SpaceHorz();
                // The label's room becomes part of the control's left gap: a label of 155 and a
                // space of 8 give 163, which AlignAll adds again when it replays the line.
                n->SpaceLeft = lw + ap.SpaceHorz();
            }
            MoveLeft(c, x + SpecialIndent(c));
            n->SpaceRight = n->LastInLine() ? 0 : ap.SpaceHorz();
        }
        if (FOrigWidth == 0) FOrigWidth = width();
        SetWidth(this, CalcWidth(gAutoSpaceDepth));
        if (gAutoSpaceDepth == 1) SetNewWidthOfChildGroupBoxes(recurseChildren);
    }

    // Needs the companions' final widths and heights, so it comes after both parts.
    OtherAlignments();

    if (setTabOrder && !ap.Locked()) {
        std::vector<QWidget*> order;
        // The first pass takes the standard radio buttons, the second the remaining controls, so
        // the radio buttons lead the Tab order. Paint buttons and controls that take no focus are
        // left out.
        for (int pass = 0; pass < 2; ++pass)
            for (int i = 0; i < list.Count(); ++i) {
                QWidget* c = list.ControlNode(i)->Control();
                const bool standardRadio = qobject_cast<QRadioButton*>(c) != nullptr;
                if ((pass == 0) == standardRadio && !qobject_cast<TPaintButton*>(c) &&
                    c->focusPolicy() != Qt::NoFocus)
                    order.push_back(c);
            }
        for (size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
    }

    // Nested calls leave the alignment to the outermost one, which then covers the boxes inside if
    // it recurses. FAutoSpacing is still set, so resize events of the children start no further
    // run.
    if (gAutoSpaceDepth == 1) AlignAll(false, recurseChildren, useSpaceProperty, false, true);
}

// ---- container parameters ----

void TCustomAutoAlignGroupBox::SetCalcNumContParam(TCalcNumContParam* value)
{
    // The box is taken off the old set completely before the new one is entered. With null the
    // align props return to the box's own widths.
    if (value == FCalcNumContParam) return;
    if (FCalcNumContParam) {
        FCalcNumContParam->RemoveControl(this);
        FCalcNumContParam->OnFree().Delete(FCalcNumContParamHandle);
        FCalcNumContParamHandle = TEventHandle::None;
    }
    FCalcNumContParam = value;
    FAlignProps.SetCalcNumContParam(value);
    if (value) {
        value->InsertControl(this);
        FCalcNumContParamHandle = value->OnFree().Add(this, &TCustomAutoAlignGroupBox::MxFreeNotify);
        ImportCNCParamValues();
    }
}

void TCustomAutoAlignGroupBox::ImportCNCParamValues()
{
    if (!FCalcNumContParam) return;
    // The smallest numeric edit of the set's containers in this box's font: its unit button inside (edit
    // style) or not, and its icons' reserved room. A probe edit is costly to build and every box of a window
    // asks at each change of the set, so the widths found are kept by what they depend on.
    struct TKnown
    {
        QString Font;
        QString Locale;
        int ExpStep;
        bool UnitButtonInside;
        int UnitButtonWidth;
        int Width;
    };
    // Shared by all boxes of the program. It holds at most 32 entries, and the oldest goes first.
    static std::vector<TKnown> known;
    const QString fontKey = font().key();
    const QString locale = QLocale().name();
    const int expStep = MainOptions().ExpStep();
    const bool inside = FCalcNumContParam->UnitButtonStyle() == ubsEdit;
    const int buttonWidth = FCalcNumContParam->UnitButtonWidth();
    for (const TKnown& k : known)
        if (k.Font == fontKey && k.Locale == locale && k.ExpStep == expStep && k.UnitButtonInside == inside &&
            k.UnitButtonWidth == buttonWidth) {
            FAlignProps.FParamControlWidth = k.Width;
            return;
        }
    TCalcNumEdit probe;
    // The font has to be set before MinWidth is asked, as it is part of the key under which the
    // result is kept.
    probe.setFont(font());
    probe.SetUnitButtonVisible(inside);
    probe.SetUnitButtonWidth(buttonWidth);
    FAlignProps.FParamControlWidth = probe.MinWidth();
    if (known.size() >= 32) known.erase(known.begin());
    known.push_back(TKnown{fontKey, locale, expStep, inside, buttonWidth, FAlignProps.FParamControlWidth});
}

void TCustomAutoAlignGroupBox::MxFreeNotify(TObject* sender)
{
    if (sender && sender == static_cast<TObject*>(FCalcNumContParam)) {
        FCalcNumContParam = nullptr;
        // The handler goes with the dying set, so the handle is dropped; with the pointer cleared
        // too, the destructor leaves the set alone.
        FCalcNumContParamHandle = TEventHandle::None;
        FAlignProps.SetCalcNumContParam(nullptr);
        return;
    }
    if (auto* bar = dynamic_cast<IGroupBoxNavBar*>(sender)) std::erase(FNavBars, bar);
}

// ---- scrolling and focus ----

void TCustomAutoAlignGroupBox::AlignTop(bool toTop)
{
    QScrollArea* area = nullptr;
    for (QWidget* p = parentWidget(); p && !area; p = p->parentWidget()) area = qobject_cast<QScrollArea*>(p);
    if (!area) return;
    QWidget* view = area->viewport();
    // Both mappings go through the window, which gives the box's corner in the viewport's
    // coordinates, negative when it is scrolled out to the left or the top.
    const QPoint tl0 = mapTo(view->window(), QPoint(0, 0));
    const QPoint tl = view->mapFrom(view->window(), tl0);
    QPoint br = tl + QPoint(width(), height());
    auto scroll = [](QScrollBar* bar, int delta) {
        if (bar && delta) bar->setValue(bar->value() + delta);
    };
    if (tl.x() < 0 || toTop)
        scroll(area->horizontalScrollBar(), tl.x());
    else if (br.x() > view->width()) {
        if (width() > view->width()) br.setX(tl.x() + view->width());
        scroll(area->horizontalScrollBar(), br.x() - view->width());
    }
    if (tl.y() < 0 || toTop)
        scroll(area->verticalScrollBar(), tl.y());
    else if (br.y() > view->height()) {
        // A box higher than the view is brought to the view's top instead of its bottom. In a view
        // of 400 a box at 300 and 200 high scrolls by 100, but one 600 high scrolls by 300.
        if (height() > view->height()) br.setY(tl.y() + view->height());
        scroll(area->verticalScrollBar(), br.y() - view->height());
    }
}

bool TCustomAutoAlignGroupBox::SelectFirstFocusable()
{
    QWidget* target = nullptr;
    // Starts at the box and follows the ring of the focus chain until it comes round again.
    // isVisibleTo is used so that a target is also found while the window is still hidden.
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
        if (!isAncestorOf(w)) continue;
        if (IsHeadButton(w)) continue;
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(window())) {
            target = w;
            break;
        }
    }
    if (!target) return false;
    QWidget* form = window();
    // The window is brought up before the focus is set, and only once a target is known; without
    // one it stays untouched.
    if (form->isHidden()) form->show();
    if (form->isMinimized()) form->showNormal();
    target->setFocus(Qt::OtherFocusReason);
    return true;
}

// ---- structure ----

QStringList TCustomAutoAlignGroupBox::CheckParentForStructure() const
{
    QStringList out;
    // Just the nearest box with a heading above this one is reported, and only if this box has a
    // heading as well.
    for (QWidget* p = parentWidget(); p; p = p->parentWidget())
        if (auto* box = qobject_cast<TCustomAutoAlignGroupBox*>(p);
            box && box->WantHeadline() && WantHeadline()) {
            out << QStringLiteral("Uebergeordnete Group mit Ueberschrift gefunden! Das fuehrt zu Fehlern im "
                                  "Ausdruck etc.! [") +
                       objectName() + QStringLiteral(", ") + box->objectName() + QStringLiteral("]");
            break;
        }
    // A scroll area holds its content in a widget of its own; that widget is the box's parent.
    const QWidget* content = parentWidget();
    const QScrollArea* area = nullptr;
    for (const QWidget* p = content; p && !area; p = p->parentWidget())
        area = qobject_cast<const QScrollArea*>(p);
    if (area && content == area->widget()) {
        int boxes = 0;
        const TCustomAutoAlignGroupBox* first = nullptr;
        for (QObject* o : content->children())
            if (auto* b = qobject_cast<const TCustomAutoAlignGroupBox*>(o)) {
                if (!first) first = b;
                ++boxes;
            }
        // Only the first of the boxes reports, so several boxes on one scroll area produce a
        // single message.
        if (boxes > 1 && first == this)
            out << QStringLiteral(
                       "Mehrere Groups auf der ScrollBox! Das fuehrt zu Fehlern bei der Navigation!\n[") +
                       area->objectName() + QStringLiteral("]");
    }
    return out;
}

// ---- events ----

bool TCustomAutoAlignGroupBox::event(QEvent* e)
{
    switch (e->type()) {
    case QEvent::ChildAdded:
        if (auto* w = qobject_cast<QWidget*>(static_cast<QChildEvent*>(e)->child()))
            FPendingChildren.emplace_back(w);
        break;
    case QEvent::ChildPolished:
        // At this point the new child is fully constructed and can be asked for its real class.
        FlushPendingChildren();
        break;
    case QEvent::ChildRemoved:
        // A child being destroyed is no longer a widget here: it is known by its address alone.
        if (QObject* o = static_cast<QChildEvent*>(e)->child()) RemoveChild(o);
        break;
    case QEvent::ParentChange:
        ParentChange();
        break;
    default:
        break;
    }
    return QWidget::event(e);
}

bool TCustomAutoAlignGroupBox::eventFilter(QObject* watched, QEvent* e)
{
    if (!FDestroying && watched->parent() == this && !IsHeadButton(static_cast<QWidget*>(watched))) {
        switch (e->type()) {
        case QEvent::Resize:
        case QEvent::ShowToParent:
        case QEvent::HideToParent:
            // During the box's own alignment or spacing these events come from its own moves and
            // must not start another run.
            if (!FAligning && !FAutoSpacing) AlignControls();
            break;
        default:
            break;
        }
    }
    // The event is only watched; it goes on to the child as usual.
    return QWidget::eventFilter(watched, e);
}

void TCustomAutoAlignGroupBox::ParentChange()
{
    // The new parent box hears of this box through its own child notification.
}
