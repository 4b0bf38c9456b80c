/*
 * Puts a frameless window over a field, offers the values of a multi switch there, and reports the
 * end of the choice through OnClose. Notifications from the binding's link keep the entries, text,
 * enabled state and colours of the list in step with its item. A pick runs through SelectItem and
 * PushUpdateData into the window's hook, which keeps the text, stops the write and posts DoClose.
 * Source and switch name have to be set before ShowOver, which fills and measures the list.
 * FClosing turns a repeated DoClose into a no-op.
 */
#include "calcui/ui/FormDropDownList.h"

#include "calc/items/CalcMultiSwitch.h"
#include "calc/sources/CalcSource.h"

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

// ---------------------------------------------------------------------------------------------------------------
TCalcIconEditForEditList::TCalcIconEditForEditList(QWidget* parent) : TCalcIconEdit(parent) {}

void TCalcIconEditForEditList::ValueButtonClick()
{
    if (OnValueClick) OnValueClick();
}

void TCalcIconEditForEditList::contextMenuEvent(QContextMenuEvent* event)
{
    // With FWantPopup off the event still counts as accepted, so Qt does not offer it to the
    // parent either.
    if (FWantPopup) TCalcIconEdit::contextMenuEvent(event);
}

void TCalcIconEditForEditList::focusInEvent(QFocusEvent* event)
{
    if (!FFormKeyPreview) {
        // A window without a KeyPreview property leaves FSavedKeyPreview invalid, which
        // focusOutEvent takes as nothing to restore.
        if (QWidget* w = window(); w && w->property("KeyPreview").isValid()) {
            FSavedKeyPreview = w->property("KeyPreview");
            w->setProperty("KeyPreview", false);
        }
    }
    TCalcIconEdit::focusInEvent(event);
}

void TCalcIconEditForEditList::focusOutEvent(QFocusEvent* event)
{
    // The saved value decides here, not FFormKeyPreview, so changing that flag while the edit has
    // the focus still gives the window its old setting back.
    if (FSavedKeyPreview.isValid()) {
        if (QWidget* w = window()) w->setProperty("KeyPreview", FSavedKeyPreview);
        FSavedKeyPreview = QVariant();
    }
    TCalcIconEdit::focusOutEvent(event);
}

void TCalcIconEditForEditList::resizeEvent(QResizeEvent* event)
{
    TCalcIconEdit::resizeEvent(event);
    if (OnSize) OnSize();
}

void TCalcIconEditForEditList::changeEvent(QEvent* event)
{
    TCalcIconEdit::changeEvent(event);
    if (event->type() == QEvent::PaletteChange && OnColorChanged) OnColorChanged();
    if (event->type() == QEvent::FontChange && OnFontChanged) OnFontChanged();
}

// ---------------------------------------------------------------------------------------------------------------
TCalcEditList::TCalcEditList(QWidget* parent) : TKelEditList(parent, TDeferCreate{})
{
    FBinding.UseLink(nullptr);
    TFieldCalcLink* link = FBinding.Link();
    link->OnDataChange = [this](TObject*) { DataChange(); };
    link->OnEditingChange = [this](TObject*) { EditingChange(); };
    link->OnUpdateData = [this](TObject*) { UpdateData(); };
    // The base constructor was told to defer creation, because a virtual call from there would not
    // yet reach this class's CreateEdit.
    Setup();
    SetSpace(0);
    ListBox()->setMouseTracking(true);
    ListBox()->viewport()->setMouseTracking(true);
    FBinding.RefreshVisible();
}

TCalcEditList::~TCalcEditList()
{
    // FBinding is destroyed after this body, and the callbacks capture this; clearing them keeps a
    // late notification from reaching a half-destroyed control.
    if (TFieldCalcLink* link = CalcLink()) {
        link->OnDataChange = nullptr;
        link->OnEditingChange = nullptr;
        link->OnUpdateData = nullptr;
    }
}

QLineEdit* TCalcEditList::CreateEdit()
{
    auto* edit = new TCalcIconEditForEditList(this);
    edit->move(0, 0);
    edit->OnSize = [this] { DoResize(); };
    edit->installEventFilter(this);
    return edit;
}

TCalcIconEditForEditList* TCalcEditList::IconEdit() const
{
    // The cast holds because CreateEdit builds exactly this type.
    return static_cast<TCalcIconEditForEditList*>(Edit());
}

TCalcInfoIcons TCalcEditList::CalcInfoIcons() const
{
    return IconEdit() ? IconEdit()->CalcInfoIcons() : TCalcInfoIcons();
}

void TCalcEditList::SetCalcInfoIcons(TCalcInfoIcons icons)
{
    if (IconEdit()) IconEdit()->SetCalcInfoIcons(icons);
}

void TCalcEditList::SetCalcSource(TCalcSource* source)
{
    FBinding.SetCalcSource(source);
    // The inner edit keeps its own source and item name, so it has to be told along with the
    // binding or the two would refer to different items.
    if (IconEdit()) IconEdit()->SetCalcSource(source);
}

void TCalcEditList::SetCalcMultiSwitchName(const QString& name)
{
    if (IconEdit()) IconEdit()->SetCalcItemName(name);
    FBinding.SetItemName(name);
}

TCustomCalcMultiSwitch* TCalcEditList::GetCalcMultiSwitch() const
{
    // Null both when nothing is bound and when the bound item is not a multi switch.
    return dynamic_cast<TCustomCalcMultiSwitch*>(FBinding.Item());
}

bool TCalcEditList::CanModify() const
{
    return !ReadOnly() && CalcLink() && CalcLink()->GetCanModify();
}

tDisplayState TCalcEditList::DisplayState() const
{
    if (!CalcLink()) return dsDisabled;
    if (ReadOnly()) return dsReadOnly;
    return CalcLink()->GetDisplayState();
}

void TCalcEditList::RefreshItemList()
{
    QStringList items;
    if (const TCustomCalcMultiSwitch* sw = GetCalcMultiSwitch()) {
        // A list switch with visible indexes offers just those values; with none marked, the full
        // translated list is shown.
        const auto* ls = dynamic_cast<const TCalcListSwitch*>(sw);
        items =
            ls && ls->GetVisibleIndexes().any() ? ls->CreateVisibleValueList() : sw->GetTranslatedValueList();
    }
    if (items != Items()) SetItems(items);
}

void TCalcEditList::DataChange()
{
    RefreshItemList();
    const TCalcItem* item = FBinding.Item();
    const QString shown = item ? item->GetText() : QString();
    if (shown != Text()) SetText(shown);
}

void TCalcEditList::EditingChange()
{
    FBinding.RefreshVisible();
    if (const TCalcItem* item = FBinding.Item()) {
        setEnabled(item->GetDisplayState() != dsDisabled);
        RefreshItemList();
    }
    ListBox()->SetIsFormatedListBox(IconEdit() && IconEdit()->DrawsMarkup());
    ColorChange();
}

void TCalcEditList::ColorChange()
{
    if (!IconEdit()) return;
    TCalcEditColors colors = FFocused ? IconEdit()->FocusColors() : IconEdit()->NormColors();
    const auto [bg, font] = colors.PairOf(DisplayState(), QStringLiteral("#EC001"));
    QPalette p = ListBox()->palette();
    // Setting a palette sends change events and repaints, so an unchanged pair ends here.
    if (p.color(QPalette::Base) == bg && p.color(QPalette::Text) == font) return;
    p.setColor(QPalette::Base, bg);
    p.setColor(QPalette::Text, font);
    ListBox()->setPalette(p);
}

void TCalcEditList::UpdateData()
{
    TCalcItem* item = FBinding.Item();
    if (!item) return;
    item->SetValuesParallel(Text(), isUser);
    if (OnUpdate) OnUpdate();
}

void TCalcEditList::PushUpdateData()
{
    // Without a hook the write goes through; a hook stops it by setting update to false. The link
    // gets back to UpdateData through OnUpdateData.
    bool update = true;
    if (OnWantUpdateData) OnWantUpdateData(Text(), update);
    if (update && CalcLink()) CalcLink()->UpdateData();
}

void TCalcEditList::SelectItem()
{
    const int s = Selection();
    if (s < 0 || !IconEdit()) return;
    IconEdit()->setText(ListBox()->item(s)->text());
    const TCalcItem* item = FBinding.Item();
    // Picking the value the item already has normally writes nothing. With a hook it is still
    // pushed: if the item shows "A" and the user picks "A", the drop-down must hear of it in order
    // to close.
    if (!ReadOnly() && (!item || Text() != item->GetText() || OnWantUpdateData)) PushUpdateData();
}

bool TCalcEditList::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Edit()) {
        if (event->type() == QEvent::FocusIn && !FFocused) {
            FFocused = true;
            if (CalcLink()) CalcLink()->Reset();
            // Saved before the next line overwrites it; the edit is then read-only for as long as
            // it has the focus if the link allows no change.
            FOriginalReadOnly = ReadOnly();
            SetReadOnly(!CanModify());
            ColorChange();
        } else if (event->type() == QEvent::FocusOut && FFocused &&
                   !Edit()->isAncestorOf(QApplication::focusWidget())) {
            const TCalcItem* item = FBinding.Item();
            // Runs before the read-only state is put back, since ReadOnly still tells here whether
            // this session was allowed to change the text.
            if (item && Text() != item->GetText() && !ReadOnly()) PushUpdateData();
            SetReadOnly(FOriginalReadOnly);
            FFocused = false;
            ColorChange();
        }
    }
    return TKelEditList::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------------------------
TFormDropDownList::TFormDropDownList(QWidget* owner) : QWidget(owner, Qt::Popup | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("FormDropDownList"));
    resize(197, 46);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    FList = new TCalcEditList(this);
    FList->setFrameShape(QFrame::Box);
    FList->setLineWidth(1);
    FList->SetSelectOnClick(true);
    FList->SetFormKeyPreview(true);
    TCalcInfoIcons icons = TCalcInfoIcons::FromBits(0xFF);
    icons.Exclude(iiNotDefaultUnit);
    FList->SetCalcInfoIcons(icons);
    FList->ListBox()->setFrameShape(QFrame::NoFrame);
    layout->addWidget(FList);
    // The close is posted because this hook runs inside the list's own selection or focus
    // handling, which should finish before OnClose runs and the window hides.
    FList->OnWantUpdateData = [this](const QString& text, bool& update) {
        // The edit writes the choice itself, after the window is gone.
        FNewValue = text;
        FEscape = false;
        update = false;
        QTimer::singleShot(0, this, [this] { DoClose(); });
    };
    // Qt calls the filter installed last first, so this window sees the edit's events before the
    // list's own filter does.
    FList->Edit()->installEventFilter(this);
    FList->ListBox()->viewport()->installEventFilter(this);
}

TFormDropDownList::~TFormDropDownList()
{
    qApp->removeEventFilter(this);
}

int TFormDropDownList::WantedHeight() const
{
    QListWidget* box = FList->ListBox();
    const int count = box->count();
    int row = count > 0 ? box->sizeHintForRow(0) : box->fontMetrics().height();
    // An empty first value has no height of its own to go by.
    if (count > 1 && box->item(0)->text().isEmpty()) row = box->sizeHintForRow(1);
    const int chrome = FList->Edit()->sizeHint().height() + 2 * FList->frameWidth() + 2 * box->frameWidth();
    // With 30 entries, a limit of 20, rows of 16, an edit of 20 and a list frame of 1 this gives
    // 20 * 16 + 22 = 342; an empty list leaves just the 22.
    return std::min(FDropDownCount, count) * row + chrome;
}

void TFormDropDownList::ShowOver(QWidget* owner)
{
    FClosing = false;
    FEscape = false;
    FClosedByMouse = false;
    FList->setFont(font());
    FList->ListBox()->setFont(font());
    // Fonts and entries come before WantedHeight, which measures real rows.
    FList->RefreshItemList();
    const QPoint topLeft = owner ? owner->mapToGlobal(QPoint(0, 0)) : pos();
    int height = WantedHeight();
    QScreen* screen = owner ? owner->screen() : this->screen();
    // QRect::bottom() is the last line inside, hence the + 1: with a bottom of 1039 and the owner
    // at 900, at most 140 remain. An owner below the area gives zero or less, which the lower
    // bound of 1 catches.
    if (screen) height = std::min(height, screen->availableGeometry().bottom() + 1 - topLeft.y());
    setGeometry(topLeft.x(), topLeft.y(), owner ? owner->width() : width(), std::max(height, 1));
    FList->SetWalkOnMove(true);
    FList->SetSelection(-1);
    // A press anywhere else closes the window, whether or not the platform runs popups itself.
    qApp->installEventFilter(this);
    show();
    FList->Edit()->setFocus(Qt::PopupFocusReason);
}

void TFormDropDownList::RequestClose()
{
    // Set before hide(), so the DoClose called from hideEvent returns at once and OnClose is not
    // run on this path.
    FClosing = true;
    qApp->removeEventFilter(this);
    hide();
    deleteLater();
}

void TFormDropDownList::DoClose()
{
    if (FClosing) return;
    // Set first because hide() comes back here through hideEvent. OnClose runs while the window
    // still exists, so its handler can read NewValue, Escape and ClosedByMouse.
    FClosing = true;
    qApp->removeEventFilter(this);
    if (OnClose) OnClose(this);
    hide();
    deleteLater();
}

void TFormDropDownList::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // A click elsewhere closes a popup: that is a close without a choice.
    DoClose();
}

bool TFormDropDownList::eventFilter(QObject* watched, QEvent* event)
{
    // As a filter on the application this sees events for every object; the widget test skips the
    // QWindow that gets the same press.
    if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType() && isVisible()) {
        auto* w = static_cast<QWidget*>(watched);
        if (w != this && !isAncestorOf(w)) {
            QTimer::singleShot(0, this, [this] { DoClose(); });
            // Swallowing the press makes the click close the drop-down without also acting on the
            // widget under it.
            return true;
        }
    }
    if (watched == FList->Edit() && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape) {
            // Set before DoClose, since OnClose runs inside that call.
            FEscape = true;
            DoClose();
            return true;
        }
    } else if (watched == FList->ListBox()->viewport() && event->type() == QEvent::MouseButtonRelease) {
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) FClosedByMouse = true;
    } else if (watched == FList->Edit() && event->type() == QEvent::MouseButtonRelease) {
        FClosedByMouse = true;
    }
    return QWidget::eventFilter(watched, event);
}
