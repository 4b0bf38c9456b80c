/*
 * Shows a multi switch as a box with one radio button per value and number fields for the
 * parameters that belong to each value. Notices from the calc link arrive in DataChange or
 * EditingChange; the child widgets are rebuilt if the switch's lists differ from the remembered
 * ones, otherwise they are just laid out again, and then the marks are set from the switch. A
 * click runs the other way: the button reports to its box, the box remembers it and asks the link
 * to update, and UpdateData writes the button's index to the switch. FLayingOut and FDestroying
 * are shared by the layout and event code to stop it from re-entering itself or working on a box
 * that is being destroyed.
 */
#include "calcui/ui/CalcGroupBox.h"

#include "calc/items/CalcMultiSwitch.h"
#include "calc/items/CalcParameter.h"
#include "calcui/ui/AutoAlignGroupBox.h"
#include "calcui/ui/CalcNumContainer.h"
#include "calcui/ui/CalcNumEdit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <algorithm>

// ---- TGBRadioButton ----

TCalcGroupBox* TGBRadioButton::Box() const
{
    // Finds the box only if it is the direct parent, as it is for the buttons made in
    // BuildControls. Anywhere else the result is null and the button behaves like a plain
    // TKelRadioButton.
    return qobject_cast<TCalcGroupBox*>(parentWidget());
}

void TGBRadioButton::keyPressEvent(QKeyEvent* e)
{
    if (TCalcGroupBox* box = Box())
        box->RadioButtonKey(e);
    else
        TKelRadioButton::keyPressEvent(e);
}

void TGBRadioButton::SpaceReleased()
{
    // The base class is not called when there is a box: the mark has to follow the switch, which
    // may refuse the change, so RadioButtonClick decides.
    if (TCalcGroupBox* box = Box())
        box->RadioButtonClick(this);
    else
        TKelRadioButton::SpaceReleased();
}

void TGBRadioButton::MouseReleasedInside()
{
    if (TCalcGroupBox* box = Box())
        box->RadioButtonClick(this);
    else
        TKelRadioButton::MouseReleasedInside();
}

// ---- TCalcGroupBox ----

namespace {

// Qt's alignment is a set of flags, so each is tested by mask and vertical flags are ignored.
// Right wins over centre if both are set, and anything else counts as left.
TTextAlignment TextAlignmentOf(Qt::Alignment a)
{
    if (a & Qt::AlignRight) return talRight;
    if (a & Qt::AlignHCenter) return talCenter;
    return talLeft;
}

} // namespace

TCalcGroupBox::TCalcGroupBox(QWidget* parent) : QWidget(parent)
{
    FBinding.UseLink(nullptr);
    // These callbacks capture this as a raw pointer, which is why the destructor takes them off
    // the link again.
    CalcLink()->OnDataChange = [this](TObject*) { DataChange(); };
    CalcLink()->OnEditingChange = [this](TObject*) { EditingChange(); };
    CalcLink()->OnUpdateData = [this](TObject*) { UpdateData(); };
    FBinding.OnSourceFreed = [this] { DataChange(); };
    // The detail level is copied from the enclosing box once, at construction. A later change
    // there does not come through this line.
    if (auto* box = EnclosingAutoAlignGroupBox(this))
        FBinding.SetDetailLevel(static_cast<TEDetailLevel>(box->GetDetailLevel()));
    resize(FFixedWidth, FFixedHeight);
}

TCalcGroupBox::~TCalcGroupBox()
{
    // Set before anything else, so that a notice arriving during the teardown makes DataChange,
    // EditingChange and ReAlignControls return at once.
    FDestroying = true;
    CalcLink()->OnDataChange = nullptr;
    CalcLink()->OnEditingChange = nullptr;
    CalcLink()->OnUpdateData = nullptr;
    // The containers are children and are deleted later by the QWidget destructor, when this
    // class's part of the box is already gone. Their events must no longer be routed here by then.
    for (TCalcNumContainer* c : FCalcNumContainer) c->removeEventFilter(this);
}

// Null if no item is linked or the item is of another kind. The other methods use this as their
// test for whether there is anything to show.
TCustomCalcMultiSwitch* TCalcGroupBox::CalcMultiSwitch() const
{
    return dynamic_cast<TCustomCalcMultiSwitch*>(GetCalcItem());
}

TCalcNumContainer* TCalcGroupBox::GetCalcNumContainer(int index) const
{
    return index >= 0 && index < CalcNumContainerCount() ? FCalcNumContainer[index] : nullptr;
}

void TCalcGroupBox::SetCalcNumContParam(TCalcNumContParam* param)
{
    // Remembered as well as passed on, because BuildControls hands it to containers that are
    // created later.
    FCalcNumContParam = param;
    for (TCalcNumContainer* c : FCalcNumContainer) c->SetCalcNumContParam(param);
}

void TCalcGroupBox::SetItemHeight(int value)
{
    if (value == FItemHeight) return;
    FItemHeight = value;
    ReAlignControls();
}

void TCalcGroupBox::SetSectionSpace(int value)
{
    if (value == FSectionSpace) return;
    FSectionSpace = value;
    ReAlignControls();
}

void TCalcGroupBox::SetHeadLines(bool value)
{
    if (value == FHeadLines) return;
    FHeadLines = value;
    ReAlignControls();
}

// Not to be confused with SetHeadLines: this one switches the caption drawn at the top of the
// frame and needs only a repaint, while SetHeadLines gives each radio button a row of its own and
// so moves the controls.
void TCalcGroupBox::SetHeadLine(bool value)
{
    FHeadLine = value;
    update();
}

void TCalcGroupBox::SetAutoSize(bool value)
{
    // Switching it on fits the box to its content at once. Switching it off leaves a box that
    // shows a switch at its present size.
    if (value == FAutoSize) return;
    FAutoSize = value;
    ReAlignControls();
}

void TCalcGroupBox::SetBorder(bool value)
{
    FBorder = value;
    update();
}

void TCalcGroupBox::SetBorderWidths(int left, int top, int right, int bottom)
{
    if (left == FBorderWidthLeft && top == FBorderWidthTop && right == FBorderWidthRight &&
        bottom == FBorderWidthBottom)
        return;
    FBorderWidthLeft = left;
    FBorderWidthTop = top;
    FBorderWidthRight = right;
    FBorderWidthBottom = bottom;
    ReAlignControls();
}

void TCalcGroupBox::SetUseShortCaption(bool value)
{
    FUseShortCaption = value;
    RefreshCaption();
}

bool TCalcGroupBox::CanModify() const
{
    return !FReadOnly && CalcLink() && CalcLink()->GetCanModify();
}

void TCalcGroupBox::SetEnabled(bool value)
{
    setEnabled(value);
    for (TGBRadioButton* r : FItemList) r->setEnabled(value);
    for (TCalcNumContainer* c : FCalcNumContainer) c->SetEnabled(value);
}

void TCalcGroupBox::RefreshVisible()
{
    FBinding.RefreshVisible();
}

// Compares the switch with the lists remembered at the last build. While they are equal the
// widgets survive a data change, so a field being edited keeps its focus and its text is not
// thrown away with it.
bool TCalcGroupBox::ChildrenDiffer() const
{
    const TCustomCalcMultiSwitch* sw = CalcMultiSwitch();
    return !sw || sw->RadioItemNameList() != FRadioItemNameList || sw->GetTranslatedValueList() != FValueList;
}

// The remembered lists are cleared together with the widgets. Otherwise ChildrenDiffer could find
// them equal when the same switch comes back, and the box would stay empty.
void TCalcGroupBox::RemoveChildren()
{
    for (TCalcNumContainer* c : FCalcNumContainer) delete c;
    for (TGBRadioButton* r : FItemList) delete r;
    FCalcNumContainer.clear();
    FItemList.clear();
    FRadioItemNameList.clear();
    FValueList.clear();
}

void TCalcGroupBox::BuildControls()
{
    RemoveChildren();
    TCustomCalcMultiSwitch* sw = CalcMultiSwitch();
    if (sw) {
        FRadioItemNameList = sw->RadioItemNameList();
        FValueList = sw->GetTranslatedValueList();
        std::vector<QWidget*> tabs;
        for (int i = 0; i < FValueList.size(); ++i) {
            std::vector<QWidget*> containers;
            for (const QString& entry : FRadioItemNameList) {
                // Each entry names a parameter together with the number of its value. Fields keep
                // the order of the entries within a value, and an entry whose number matches no
                // value gets no field.
                if (TCustomCalcMultiSwitch::GetValueNoFromParameter(entry) != i) continue;
                auto* c = new TCalcNumContainer(this);
                if (FCalcNumContParam) c->SetCalcNumContParam(FCalcNumContParam);
                c->SetCalcSource(CalcSource());
                c->SetCalcItemName(TCustomCalcMultiSwitch::GetParameterName(entry));
                // Can be tested only now, since the item is looked up from the source and name set
                // just above. An entry that leads to no parameter is dropped before the callback
                // and the event filter are attached.
                if (!dynamic_cast<TCalcParameter*>(c->CalcItem())) {
                    delete c;
                    continue;
                }
                c->OnLabelChange = [this] { ContainerChanged(); };
                c->installEventFilter(this);
                c->show();
                FCalcNumContainer.push_back(c);
                // The tab stop is the edit field inside the container; the container itself stands
                // in only if it has none.
                containers.push_back(c->CalcNumEdit() ? static_cast<QWidget*>(c->CalcNumEdit()) : c);
            }
            auto* r = new TGBRadioButton(this);
            r->setObjectName(QStringLiteral("GBRadioButton%1").arg(i));
            r->show();
            FItemList.push_back(r);
            // Each value's radio button comes first in the tab order, then the fields of its parameters.
            tabs.push_back(r);
            tabs.insert(tabs.end(), containers.begin(), containers.end());
        }
        // Links neighbours pair by pair. Two values with one field each give the chain radio 0,
        // field 0, radio 1, field 1.
        for (size_t i = 1; i < tabs.size(); ++i) QWidget::setTabOrder(tabs[i - 1], tabs[i]);
    }
    ReAlignControls();
}

void TCalcGroupBox::ReAlignControls()
{
    // Resizing children and the box raises resize events that lead back here, so a nested call is
    // dropped.
    if (FLayingOut || FDestroying) return;
    FLayingOut = true;
    // Clears the flag on every way out, including the early return for a box without a switch. A
    // flag left set would block all later layouts.
    struct TEnd
    {
        bool& Flag;
        ~TEnd() { Flag = false; }
    } end{FLayingOut};

    if (!CalcMultiSwitch()) {
        resize(150, 50);
        return;
    }
    const int glyph = GetRadioWidth(font());
    int y = FBorderWidthTop, lastRadioY = 0;
    int right = FBorderWidthLeft, bottom = FBorderWidthTop;
    TTextAlignment captionAlign = talLeft;
    // The label width and alignment are declared outside the loop and carry over, so a value
    // without a visible field takes those of the value before it. The starting width is that of
    // the first container, or 120 if there are none.
    int captionWidth = FCalcNumContainer.empty() ? 120 : FCalcNumContainer.front()->width();
    for (int i = 0; i < RadioButtonCount(); ++i) {
        TGBRadioButton* r = FItemList[i];
        // True if the previous value used no row of its own. With item height 20, section space 5
        // and no top border, the first button lands at 20, without the space because 20 is not
        // above 20. If it has no field, the next lands at 20 + 20 + 5 = 45; with one field y is
        // already 40 and the next button goes there.
        if (y == lastRadioY) {
            y += FItemHeight;
            if (y > FItemHeight) y += FSectionSpace;
        }
        r->move(FBorderWidthLeft, y);
        lastRadioY = y;
        if (FHeadLines) y += FItemHeight;
        QString caption = i < FValueList.size() ? FValueList[i] : QString();
        bool first = true;
        for (TCalcNumContainer* c : FCalcNumContainer) {
            // isHidden is true only for a container hidden in its own right. isVisible would also
            // be false while the whole box is not yet shown, and the layout would then leave out
            // every field.
            if (c->isHidden()) continue;
            if (!FRadioItemNameList.contains(TCustomCalcMultiSwitch::ParameterEntry(c->CalcItemName(), i)))
                continue;
            c->move(FBorderWidthLeft + glyph, y - 2);
            y += FItemHeight;
            right = std::max(right, c->x() + c->width());
            bottom = std::max(bottom, c->y() + c->height());
            // Without head lines the button shares the row of its first visible field, so it takes
            // over that field's caption, label width and alignment. Further fields of the same
            // value do not change it.
            if (!FHeadLines && first) {
                switch (c->LabelStyle()) {
                case lsShort:
                    caption = c->ShortCaption();
                    captionWidth = c->ShortLabelWidth();
                    captionAlign = TextAlignmentOf(c->ShortLabelAlignment());
                    break;
                case lsNone:
                    caption.clear();
                    captionWidth = 0;
                    captionAlign = talLeft;
                    break;
                default:
                    caption = c->LongCaption();
                    captionWidth = c->LongLabelWidth();
                    captionAlign = TextAlignmentOf(c->LongLabelAlignment());
                    break;
                }
            }
            first = false;
        }
        r->SetCaption(caption);
        r->SetAlignmentText(captionAlign);
        // The size hint is read after the caption is set, as it may depend on the text. The height
        // is never below 17.
        r->resize(glyph + captionWidth, std::max(r->sizeHint().height(), 17));
        right = std::max(right, r->x() + r->width());
        bottom = std::max(bottom, r->y() + r->height());
    }
    if (FAutoSize) {
        FFixedWidth = right + FBorderWidthRight;
        FFixedHeight = bottom + FBorderWidthBottom;
        resize(FFixedWidth, FFixedHeight);
    }
}

// A radio button may show the label of its first field, so a changed label changes the button's
// text and width too.
void TCalcGroupBox::ContainerChanged()
{
    ReAlignControls();
}

// Watches the containers for a new size, then lays out again and asks a directly enclosing
// TAutoAlignGroupBox to adapt. Sizes changed by the layout itself are skipped through FLayingOut,
// and the event is passed on in either case.
bool TCalcGroupBox::eventFilter(QObject* watched, QEvent* e)
{
    if (!FDestroying && e->type() == QEvent::Resize && watched->parent() == this && !FLayingOut) {
        ReAlignControls();
        if (auto* box = qobject_cast<TAutoAlignGroupBox*>(parentWidget())) box->RequestResize();
    }
    return QWidget::eventFilter(watched, e);
}

void TCalcGroupBox::resizeEvent(QResizeEvent* e)
{
    // An auto-sized box keeps the size its content needs.
    if (FAutoSize && CalcMultiSwitch() && !FLayingOut && size() != QSize(FFixedWidth, FFixedHeight)) {
        resize(FFixedWidth, FFixedHeight);
        return;
    }
    QWidget::resizeEvent(e);
}

// Takes the mark from the switch and not from the clicked button. Without a switch the index is
// -1, which matches no button, so none is marked.
void TCalcGroupBox::RefreshChecks()
{
    const TCustomCalcMultiSwitch* sw = CalcMultiSwitch();
    const int index = sw ? sw->GetSwitchStatus() : -1;
    // The qualified name calls the TKelButtonControl version directly and bypasses any override in
    // a derived class.
    for (int i = 0; i < RadioButtonCount(); ++i) FItemList[i]->TKelButtonControl::SetChecked(i == index);
}

void TCalcGroupBox::DataChange()
{
    if (FDestroying) return;
    if (CalcMultiSwitch()) {
        if (ChildrenDiffer())
            BuildControls();
        else
            ReAlignControls();
        // Has to follow the rebuild, because the new buttons know nothing of the switch's status
        // yet.
        RefreshChecks();
    } else {
        RemoveChildren();
        resize(150, 50);
    }
    RefreshCaption();
}

void TCalcGroupBox::EditingChange()
{
    if (FDestroying) return;
    RefreshVisible();
    if (const TCalcItem* item = GetCalcItem()) SetEnabled(item->GetDisplayState() != dsDisabled);
    DataChange();
}

// Keeps the drawn text in FCaption and repaints only if it has changed, so it can be called on
// every data change at little cost.
void TCalcGroupBox::RefreshCaption()
{
    const TCalcItem* item = GetCalcItem();
    const QString caption = !item              ? QString()
                            : FUseShortCaption ? item->GetShortCaption()
                                               : item->GetCaption();
    if (caption == FCaption) return;
    FCaption = caption;
    update();
}

void TCalcGroupBox::RadioButtonClick(TGBRadioButton* button)
{
    if (CanModify()) {
        // The link's callback carries no button, so the click is left here for UpdateData to pick
        // up.
        FClickedRadioButton = button;
        CalcLink()->Edit();
        CalcLink()->UpdateData();
    }
    // A refused change shows the switch's actual value again.
    RefreshChecks();
}

void TCalcGroupBox::UpdateData()
{
    TCustomCalcMultiSwitch* sw = CalcMultiSwitch();
    // An update may be requested before any button was clicked; there is nothing to write then.
    if (!sw || !FClickedRadioButton) return;
    // The position in FItemList is the value's index. A button no longer in the list, for instance
    // after a rebuild, is not found and changes nothing.
    const auto it = std::find(FItemList.begin(), FItemList.end(), FClickedRadioButton.data());
    if (it == FItemList.end()) return;
    const int index = static_cast<int>(it - FItemList.begin());
    // A click on the value that is already active does not set the switch again.
    if (sw->GetSwitchStatus() != index) sw->SetSwitchStatus(index);
}

// Return and Enter move the focus to the next number field; the box gives other keys no action.
// The walk follows the focus ring of the whole window until it is back at the start, so the second
// part is reached only if the box has no other field that can take the focus.
void TCalcGroupBox::RadioButtonKey(QKeyEvent* e)
{
    if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter) return;
    QWidget* start = QApplication::focusWidget();
    for (QWidget* w = start ? start->nextInFocusChain() : nullptr; w && w != start;
         w = w->nextInFocusChain()) {
        if (!isAncestorOf(w)) continue;
        if (qobject_cast<TGBRadioButton*>(w) || !(w->focusPolicy() & Qt::TabFocus) || !w->isEnabled() ||
            !w->isVisible())
            continue;
        w->setFocus(Qt::TabFocusReason);
        return;
    }
    // Back at the start: the form moves on past the box.
    QWidget* last = this;
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain())
        if (isAncestorOf(w)) last = w;
    for (QWidget* w = last->nextInFocusChain(); w && w != last; w = w->nextInFocusChain())
        if (!isAncestorOf(w) && w != this && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() &&
            w->isVisible()) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
}

void TCalcGroupBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QFontMetrics fm(font());
    const int h = fm.height();
    // The top line runs through the middle of the caption's height: with a text height of 16 the
    // frame starts at 7.
    const QRect frame(QPoint(0, h / 2 - 1), QPoint(width() - 1, height() - 1));
    if (FBorder) {
        // Etched, as a 3-D box is: the light line one pixel right and down, then the dark one.
        p.setPen(palette().color(QPalette::Light));
        // drawRect covers one pixel more than the rectangle's width and height. In a box 100 wide
        // the light lines run from 1 to 99 and the dark ones from 0 to 98, so both stay inside the
        // widget.
        p.drawRect(frame.adjusted(1, 1, -1, -1));
        p.setPen(palette().color(QPalette::Dark));
        p.drawRect(frame.adjusted(0, 0, -2, -2));
    }
    if (FHeadLine && !FCaption.isEmpty()) {
        const int w = fm.horizontalAdvance(FCaption);
        // Wipes the frame line behind the text, so it must come after the border and before the
        // text.
        p.fillRect(QRect(8, 0, w, h), palette().color(QPalette::Window));
        p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
        p.drawText(QRect(8, 0, w + 1, h), Qt::AlignLeft | Qt::AlignTop, FCaption);
    }
}
