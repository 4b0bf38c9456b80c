/*
 * Offers the values of a calc item as radio buttons, a combo box or a list, each with its own
 * field link. DataChange carries the item's text into the control and, for a multi-switch, first
 * rebuilds the choices when they differ; UpdateData carries the selection back, and only when it
 * differs from the item. User actions call the link's Edit before they test CanModify, and a
 * choice that may not be kept is replaced by the item's value or not written. When a write throws
 * as the focus leaves, the focus is taken back and the error shown.
 */
#include "calcui/ui/CalcChoiceControls.h"

#include "calc/items/CalcMultiSwitch.h"
#include "calc/items/DataSwitch.h"
#include "calc/sources/CalcSource.h"
#include "controls/ui/GreekDraw.h"
#include "controls/ui/KelFormatTextLists.h"
#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/UiService.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFocusEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>
#include <QStylePainter>

QStringList SwitchValuesOf(const TCalcItem* item)
{
    // A null item and an item of another kind both fail the cast, so both give an empty list.
    const auto* sw = dynamic_cast<const TCustomCalcMultiSwitch*>(item);
    return sw ? sw->GetTranslatedValueList() : QStringList();
}

namespace {

bool SourceHasModule(const TCalcSource* source)
{
    return source && source->GetCalcModule();
}

bool IsListSwitch(const TCalcItem* item)
{
    return dynamic_cast<const TCalcListSwitch*>(item) || dynamic_cast<const TDataListSwitch*>(item);
}

void ApplyColors(QWidget* w, const std::pair<QColor, QColor>& colors)
{
    const auto [bg, font] = colors;
    QPalette p = w->palette();
    // Setting a palette makes the widget handle a change and repaint, so equal colors end here.
    // Base and Text are enough to compare, because Button and ButtonText are set from the same
    // pair.
    if (p.color(QPalette::Base) == bg && p.color(QPalette::Text) == font) return;
    p.setColor(QPalette::Base, bg);
    p.setColor(QPalette::Button, bg);
    p.setColor(QPalette::Text, font);
    p.setColor(QPalette::ButtonText, font);
    w->setPalette(p);
}

void ShowWriteError(const std::exception& e)
{
    KelMessageDlg(QString::fromUtf8(e.what()), mtError, MsgButtons({mbOK}), 0);
}

} // namespace

// ---------------------------------------------------------------------------------------------------------------
TCalcRadioGroup::TCalcRadioGroup(QWidget* parent) : QGroupBox(parent)
{
    FGroup = new QButtonGroup(this);
    FLayout = new QGridLayout(this);
    // buttonClicked comes from clicks and not from setChecked, so marks set by code do not reach
    // Clicked through it.
    connect(FGroup, &QButtonGroup::buttonClicked, this, [this] { Clicked(); });
    FBinding.UseLink(nullptr);
    TFieldCalcLink* link = FBinding.Link();
    link->OnDataChange = [this](TObject*) { DataChange(); };
    link->OnEditingChange = [this](TObject*) { EditingChange(); };
    link->OnUpdateData = [this](TObject*) { UpdateData(); };
    FBinding.RefreshVisible();
}

TCalcRadioGroup::~TCalcRadioGroup()
{
    // The link is destroyed with FBinding, after this body. Its callbacks capture this and are
    // taken off while the object is still whole.
    if (TFieldCalcLink* link = CalcLink()) {
        link->OnDataChange = nullptr;
        link->OnEditingChange = nullptr;
        link->OnUpdateData = nullptr;
    }
}

void TCalcRadioGroup::SetUseShortCaption(bool value)
{
    if (value == FUseShortCaption) return;
    FUseShortCaption = value;
    DataChange();
}

void TCalcRadioGroup::SetItems(const QStringList& items)
{
    // A multi-switch supplies its own list, which DataChange would put back over anything set
    // here.
    if (dynamic_cast<TCustomCalcMultiSwitch*>(CalcItem())) {
        KelMessageDlg(
            QStringLiteral("The RadioGroup is connected to a MultiSwitch. Therefore Items is readonly!"),
            mtInformation, MsgButtons({mbOK}), 0);
        return;
    }
    FItems = items;
    BuildButtons();
    DataChange();
}

void TCalcRadioGroup::SetValues(const QStringList& values)
{
    FValues = values;
    DataChange();
}

void TCalcRadioGroup::SetColumns(int columns)
{
    // BuildButtons divides by FColumns, so zero or a negative number becomes 1.
    FColumns = std::max(1, columns);
    BuildButtons();
}

QString TCalcRadioGroup::GetButtonValue(int index) const
{
    // An empty or missing value falls back to the button's text: with items Small and Large and
    // the single value S, index 0 gives S and index 1 gives Large.
    if (index >= 0 && index < FValues.size() && !FValues[index].isEmpty()) return FValues[index];
    if (index >= 0 && index < FItems.size()) return FItems[index];
    return QString();
}

QRadioButton* TCalcRadioGroup::Button(int index) const
{
    return index >= 0 && index < static_cast<int>(FButtons.size()) ? FButtons[static_cast<std::size_t>(index)]
                                                                   : nullptr;
}

int TCalcRadioGroup::ItemIndex() const
{
    for (std::size_t i = 0; i < FButtons.size(); ++i)
        if (FButtons[i]->isChecked()) return static_cast<int>(i);
    return -1;
}

void TCalcRadioGroup::SetItemIndex(int index)
{
    // An exclusive group cannot take its last mark away: no button checked needs it off for a moment.
    FGroup->setExclusive(false);
    for (std::size_t i = 0; i < FButtons.size(); ++i) FButtons[i]->setChecked(static_cast<int>(i) == index);
    FGroup->setExclusive(true);
}

void TCalcRadioGroup::BuildButtons()
{
    // A deleted button takes itself out of both the button group and the layout, so only the
    // vector needs clearing.
    for (QRadioButton* b : FButtons) delete b;
    FButtons.clear();
    // Rounds up, and the buttons then run down each column: 7 items in 3 columns give (7 + 3 - 1)
    // / 3 = 3 rows, so item 4 lands in row 1, column 1 and item 6 in row 0, column 2.
    const int rows = (static_cast<int>(FItems.size()) + FColumns - 1) / FColumns;
    for (int i = 0; i < FItems.size(); ++i) {
        auto* b = new QRadioButton(FItems[i], this);
        // Keys and focus changes go to the buttons rather than to the group box, so the group has
        // to listen in on each of them.
        b->installEventFilter(this);
        FGroup->addButton(b, i);
        FLayout->addWidget(b, rows > 0 ? i % rows : 0, rows > 0 ? i / rows : 0);
        FButtons.push_back(b);
    }
    FInSetValue = true;
    // New buttons start unmarked. The mark is restored here because SetValue returns early when
    // the item's value has not changed.
    SetItemIndex(IndexOfValue(FValue));
    FInSetValue = false;
}

int TCalcRadioGroup::IndexOfValue(const QString& value) const
{
    // The first match wins when values repeat. No match gives -1, which SetItemIndex turns into no
    // button checked.
    for (int i = 0; i < static_cast<int>(FButtons.size()); ++i)
        if (GetButtonValue(i) == value) return i;
    return -1;
}

void TCalcRadioGroup::DataChange()
{
    const TCalcItem* item = CalcItem();
    if (const auto* sw = dynamic_cast<const TCustomCalcMultiSwitch*>(item)) {
        // The buttons must match the switch's list before SetValue runs, since it looks the value
        // up among them.
        if (sw->GetTranslatedValueList() != FItems) {
            FItems = sw->GetTranslatedValueList();
            BuildButtons();
            Changed();
        }
    }
    SetValue(item ? item->GetText() : QString());
    setTitle(!item ? QString() : FUseShortCaption ? item->GetShortCaption() : item->GetCaption());
}

void TCalcRadioGroup::EditingChange()
{
    RefreshVisible();
    if (const TCalcItem* item = CalcItem()) setEnabled(item->GetDisplayState() != dsDisabled);
    DataChange();
}

void TCalcRadioGroup::SetValue(const QString& value)
{
    if (value == FValue) return;
    FInSetValue = true;
    SetItemIndex(IndexOfValue(value));
    FInSetValue = false;
    // Stored before UpdateData, which writes FValue to the item. A DataChange that comes back from
    // that write then finds the value equal and stops, instead of going round again.
    FValue = value;
    if (CanModify() && CalcLink()) CalcLink()->UpdateData();
    Changed();
}

void TCalcRadioGroup::Clicked()
{
    if (FInSetValue) return;
    // Edit comes before the test below, so CanModify reads the display state as Edit leaves it.
    if (CalcLink() && SourceHasModule(CalcSource())) CalcLink()->Edit();
    const int index = ItemIndex();
    if (!CanModify() && CalcItem()) {
        // A group that may not change its item shows the item's value again.
        FInSetValue = true;
        SetItemIndex(IndexOfValue(FValue));
        FInSetValue = false;
        return;
    }
    // Index -1 means that no button is checked, and then the value stays as it was.
    if (index >= 0) SetValue(GetButtonValue(index));
}

void TCalcRadioGroup::Changed()
{
    if (OnChange) OnChange();
}

void TCalcRadioGroup::UpdateData()
{
    TCalcItem* item = CalcItem();
    // When SetValue was called from DataChange the text is already equal, so showing a value does
    // not write it back as a user's change.
    if (item && item->GetText() != FValue) item->SetValuesParallel(FValue, isUser);
}

bool TCalcRadioGroup::CanModify() const
{
    return !FReadOnly && CalcLink() && CalcLink()->GetDisplayState() == dsNormal;
}

bool TCalcRadioGroup::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyPress && CalcLink()) {
        const auto* key = static_cast<QKeyEvent*>(e);
        if (key->key() == Qt::Key_Escape) {
            CalcLink()->Reset();
        } else if ((key->key() == Qt::Key_Space || key->key() == Qt::Key_Backspace) &&
                   SourceHasModule(CalcSource())) {
            CalcLink()->Edit();
        }
    } else if (e->type() == QEvent::FocusOut && !isAncestorOf(QApplication::focusWidget()) && CalcLink()) {
        // At this point the application already names the new focus widget. A move from one button
        // of the group to another therefore writes nothing; only leaving the group does.
        try {
            CalcLink()->UpdateData();
        } catch (const std::exception& err) {
            // The write failed: the selected button (or the first) keeps the focus.
            QRadioButton* b = Button(std::max(0, ItemIndex()));
            // Without any buttons there is nothing to focus, and just the message appears.
            if (b) b->setFocus(Qt::OtherFocusReason);
            ShowWriteError(err);
        }
    }
    // The event is passed on even after Reset or Edit, so the button still reacts to its keys.
    return QGroupBox::eventFilter(watched, e);
}

bool TCalcRadioGroup::event(QEvent* e)
{
    if (e->type() == QEvent::ToolTip) SetHintOfControl(this);
    return QGroupBox::event(e);
}

// ---------------------------------------------------------------------------------------------------------------
TCalcComboBox::TCalcComboBox(QWidget* parent) : QComboBox(parent)
{
    resize(210, height());
    FFocusColors.SetNormBgColor(QColor(255, 255, 225));
    FBinding.UseLink(nullptr);
    TFieldCalcLink* link = FBinding.Link();
    link->OnDataChange = [this](TObject*) { DataChange(); };
    link->OnEditingChange = [this](TObject*) { EditingChange(); };
    link->OnUpdateData = [this](TObject*) { UpdateData(); };
    setItemDelegate(new TFormatTextDelegate(this));
    SetDropDownCount(8);
    // activated is sent for a user's choice, also when the same entry is chosen again, but not for
    // setCurrentIndex.
    connect(this, qOverload<int>(&QComboBox::activated), this, [this] { Activated(); });
    SetStyle(csOwnerDrawVariable);
    FBinding.RefreshVisible();
    SetEnabled(true);
    ColorChange();
}

TCalcComboBox::~TCalcComboBox()
{
    if (TFieldCalcLink* link = CalcLink()) {
        link->OnDataChange = nullptr;
        link->OnEditingChange = nullptr;
        link->OnUpdateData = nullptr;
    }
}

void TCalcComboBox::SetCalcSource(TCalcSource* source)
{
    FBinding.SetCalcSource(source);
    // The request is applied again because a new source, or none, changes whether it can be
    // granted.
    SetEnabled(FUserEnabled);
}

void TCalcComboBox::SetEnabled(bool value)
{
    FUserEnabled = value;
    const bool was = isEnabled();
    bool enabled = value && SourceHasModule(CalcSource());
    if (const TCalcItem* item = CalcItem()) enabled = enabled && item->GetDisplayState() != dsDisabled;
    setEnabled(enabled);
    // The colors are renewed when the state changed and also when the request was refused, as with
    // true and no source.
    if (isEnabled() != was || isEnabled() != value) ColorChange();
}

void TCalcComboBox::SetStyle(TComboBoxStyle style)
{
    // A list switch is not given a box with free typing, so the editable drop-down becomes a pure
    // list.
    if (style == csDropDown && IsListSwitch(CalcItem())) style = csDropDownList;
    FStyle = style;
    const bool editable = style == csDropDown || style == csSimple;
    if (editable != isEditable()) setEditable(editable);
    // The line edit is looked up after setEditable, which creates or deletes it.
    if (lineEdit()) lineEdit()->setReadOnly(!CanModify());
    update();
}

QString TCalcComboBox::GetComboText() const
{
    // In the two editable styles the text may be typed and match no entry; the others can only
    // show an entry, or nothing when the index is -1.
    if (FStyle == csDropDown || FStyle == csSimple) return currentText();
    return currentIndex() >= 0 ? itemText(currentIndex()) : QString();
}

void TCalcComboBox::SetComboText(const QString& text)
{
    if (text == GetComboText()) return;
    FSettingText = true;
    // Styles other than csDropDown look for a matching entry first. With entries A, B, C the text
    // B selects index 1, while X gives -1 and leaves a non-editable box empty. An editable
    // csSimple box goes on and puts X into its edit field.
    if (FStyle != csDropDown) {
        const int index = text.isEmpty() ? -1 : findText(text, Qt::MatchExactly);
        setCurrentIndex(index);
        update();
        if (index >= 0 || !isEditable()) {
            FSettingText = false;
            return;
        }
    }
    if (isEditable()) setEditText(text);
    FSettingText = false;
}

tDisplayState TCalcComboBox::DisplayState() const
{
    if (!CalcLink()) return dsDisabled;
    // Read-only outranks the link's state, so the box takes the read-only colors even when the
    // link reports dsDisabled or dsNormal.
    if (FReadOnly) return dsReadOnly;
    return CalcLink()->GetDisplayState();
}

bool TCalcComboBox::CanModify() const
{
    return !FReadOnly && CalcLink() && CalcLink()->GetDisplayState() == dsNormal;
}

void TCalcComboBox::ColorChange()
{
    const TCalcEditColors& colors = FFocused ? FFocusColors : FNormColors;
    ApplyColors(this, colors.PairOf(DisplayState(), QStringLiteral("#SC001")));
}

void TCalcComboBox::DataChange()
{
    const TCalcItem* item = CalcItem();
    if (!item) return SetComboText(QString());
    if (dynamic_cast<const TCustomCalcMultiSwitch*>(item)) {
        const QStringList values = SwitchValuesOf(item);
        QStringList current;
        for (int i = 0; i < count(); ++i) current << itemText(i);
        // The list is rebuilt only when it differs, so a plain change of value leaves the entries
        // alone.
        if (values != current) {
            FSettingText = true;
            clear();
            addItems(values);
            // Adding entries to an empty combo box can make Qt select the first one. The selection
            // is removed so that SetComboText starts from nothing and picks the item's own text.
            setCurrentIndex(-1);
            FSettingText = false;
        }
    }
    SetComboText(item->GetText());
}

void TCalcComboBox::EditingChange()
{
    RefreshVisible();
    SetEnabled(FUserEnabled);
    // The item may have changed its kind.
    SetStyle(FStyle);
    ColorChange();
}

void TCalcComboBox::UpdateData()
{
    TCalcItem* item = CalcItem();
    // A text equal to the item's is not written, so leaving an untouched box does not count as a
    // user's change.
    if (item && CanModify() && item->GetText() != GetComboText())
        item->SetValuesParallel(GetComboText(), isUser);
}

void TCalcComboBox::Activated()
{
    // Ignores an activation that arrives while SetComboText or DataChange is still filling the
    // box.
    if (FSettingText) return;
    if (CalcLink() && SourceHasModule(CalcSource())) CalcLink()->Edit();
    if (!CanModify()) {
        // Nothing may change the item here: the choice goes back to the item's value.
        hidePopup();
        DataChange();
        return;
    }
    // The edit styles write back on leaving.
    if (FStyle != csDropDown && FStyle != csSimple && CalcLink()) CalcLink()->UpdateData();
}

void TCalcComboBox::showPopup()
{
    if (CalcLink() && SourceHasModule(CalcSource())) CalcLink()->Edit();
    QComboBox::showPopup();
}

void TCalcComboBox::hidePopup()
{
    QComboBox::hidePopup();
    // With the list closed, a box that may not be changed shows the item's value again, whatever
    // was picked in it.
    if (!CanModify() && CalcItem()) DataChange();
}

void TCalcComboBox::paintEvent(QPaintEvent* event)
{
    // Only the two owner-draw styles need the painting below; the rest show plain text and leave
    // it to Qt.
    if (FStyle != csOwnerDrawFixed && FStyle != csOwnerDrawVariable) return QComboBox::paintEvent(event);
    // The frame as the platform draws it, the shown value with caption markup.
    QStylePainter p(this);
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    // The text is blanked for the platform's drawing, because the value is drawn further down by
    // DrawFormatText.
    opt.currentText.clear();
    p.drawComplexControl(QStyle::CC_ComboBox, opt);
    const QRect r = style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this);
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    DrawFormatText(GetComboText(), p, r.adjusted(2, 0, -2, 0), false, 0, true);
}

void TCalcComboBox::keyPressEvent(QKeyEvent* e)
{
    const int key = e->key();
    // Escape is finished here and kept from the base class: the link is reset, and then the
    // restored text is selected.
    if (key == Qt::Key_Escape) {
        if (CalcLink()) CalcLink()->Reset();
        if (lineEdit()) lineEdit()->selectAll();
        e->accept();
        return;
    }
    const QString t = e->text();
    // Only keys that can alter the text start an edit. A letter such as A has code 65 and counts,
    // Enter has 13 and does not, and arrow keys carry no text at all.
    const bool typing = key == Qt::Key_Backspace || e->matches(QKeySequence::Paste) ||
                        e->matches(QKeySequence::Cut) ||
                        (t.size() == 1 && t.at(0).unicode() >= 32 && t.at(0).unicode() <= 255);
    if (typing && CalcLink() && SourceHasModule(CalcSource())) CalcLink()->Edit();
    QComboBox::keyPressEvent(e);
}

void TCalcComboBox::SetFocused(bool value)
{
    // Repeated calls with the same value must not reach Reset below; focusOutEvent depends on this
    // when a write fails.
    if (value == FFocused) return;
    FFocused = value;
    ColorChange();
    if (CalcLink()) CalcLink()->Reset();
}

void TCalcComboBox::focusInEvent(QFocusEvent* e)
{
    QComboBox::focusInEvent(e);
    SetFocused(true);
}

void TCalcComboBox::focusOutEvent(QFocusEvent* e)
{
    // The list of the box takes the focus while it is open.
    if (e->reason() == Qt::PopupFocusReason) return QComboBox::focusOutEvent(e);
    // The write has to come before SetFocused(false), which calls the link's Reset.
    if (CalcLink()) {
        try {
            CalcLink()->UpdateData();
        } catch (const std::exception& err) {
            if (lineEdit()) lineEdit()->selectAll();
            // FFocused is still true here, so the returning focus makes SetFocused leave at once.
            // No Reset follows, and the user can correct the rejected text.
            setFocus(Qt::OtherFocusReason);
            ShowWriteError(err);
            return;
        }
    }
    SetFocused(false);
    QComboBox::focusOutEvent(e);
}

bool TCalcComboBox::event(QEvent* e)
{
    if (e->type() == QEvent::ToolTip) SetHintOfControl(this);
    return QComboBox::event(e);
}

// ---------------------------------------------------------------------------------------------------------------
TCalcListBox::TCalcListBox(QWidget* parent) : QListWidget(parent)
{
    resize(210, height());
    FFocusColors.SetNormBgColor(QColor(255, 255, 225));
    ColorChange();
    FBinding.UseLink(nullptr);
    TFieldCalcLink* link = FBinding.Link();
    link->OnDataChange = [this](TObject*) { DataChange(); };
    link->OnEditingChange = [this](TObject*) { EditingChange(); };
    link->OnUpdateData = [this](TObject*) { UpdateData(); };
    // itemClicked comes from mouse clicks only, so the setCurrentRow call in DataChange does not
    // start a write.
    connect(this, &QListWidget::itemClicked, this, [this] { Clicked(); });
    FBinding.RefreshVisible();
    SetEnabled(true);
}

TCalcListBox::~TCalcListBox()
{
    if (TFieldCalcLink* link = CalcLink()) {
        link->OnDataChange = nullptr;
        link->OnEditingChange = nullptr;
        link->OnUpdateData = nullptr;
    }
}

void TCalcListBox::SetCalcSource(TCalcSource* source)
{
    FBinding.SetCalcSource(source);
    SetEnabled(FUserEnabled);
}

void TCalcListBox::SetEnabled(bool value)
{
    FUserEnabled = value;
    const bool was = isEnabled();
    bool enabled = value && SourceHasModule(CalcSource());
    if (const TCalcItem* item = CalcItem()) enabled = enabled && item->GetDisplayState() != dsDisabled;
    setEnabled(enabled);
    // A refused request renews the colors too, not just a real change of state.
    if (isEnabled() != was || isEnabled() != value) ColorChange();
}

QStringList TCalcListBox::Items() const
{
    QStringList items;
    for (int i = 0; i < count(); ++i) items << item(i)->text();
    return items;
}

tDisplayState TCalcListBox::DisplayState() const
{
    if (!CalcLink()) return dsDisabled;
    if (FReadOnly) return dsReadOnly;
    return CalcLink()->GetDisplayState();
}

bool TCalcListBox::CanModify() const
{
    return !FReadOnly && CalcLink() && CalcLink()->GetDisplayState() == dsNormal;
}

void TCalcListBox::ColorChange()
{
    const TCalcEditColors& colors = FFocused ? FFocusColors : FNormColors;
    ApplyColors(this, colors.PairOf(DisplayState(), QStringLiteral("#SC001")));
    // The entries are painted on the viewport, which an update of the list widget itself would not
    // redraw.
    viewport()->update();
}

void TCalcListBox::DataChange()
{
    const TCalcItem* item = CalcItem();
    if (!item) {
        // Without an item the entries stay and only the mark is removed.
        setCurrentRow(-1);
        clearSelection();
        return;
    }
    if (dynamic_cast<const TCustomCalcMultiSwitch*>(item)) {
        const QStringList values = SwitchValuesOf(item);
        // Refilling only on a difference keeps the scroll position when just the value changed.
        if (values != Items()) {
            clear();
            addItems(values);
        }
    }
    // The first of several equal entries is taken. With entries A and B the text C gives -1, and
    // no row stays marked.
    const int row = static_cast<int>(Items().indexOf(item->GetText()));
    setCurrentRow(row);
    if (row < 0) clearSelection();
}

void TCalcListBox::EditingChange()
{
    RefreshVisible();
    SetEnabled(FUserEnabled);
    ColorChange();
}

void TCalcListBox::UpdateData()
{
    TCalcItem* item = CalcItem();
    const QList<QListWidgetItem*> selected = selectedItems();
    // No selection means that the item's text matches no entry or that nothing was chosen; the
    // item then keeps its text.
    if (!item || selected.isEmpty() || !CanModify()) return;
    const QString text = selected.front()->text();
    if (text != item->GetText()) item->SetValuesParallel(text, isUser);
}

void TCalcListBox::Clicked()
{
    if (CalcLink() && SourceHasModule(CalcSource())) CalcLink()->Edit();
    // A click is written at once, without waiting for the focus to leave.
    if (CanModify() && CalcLink()) CalcLink()->UpdateData();
}

void TCalcListBox::SetFocused(bool value)
{
    if (value == FFocused) return;
    FFocused = value;
    // Reset runs on entering as well as on leaving, so focusOutEvent must have written the
    // selection before this.
    if (CalcLink()) CalcLink()->Reset();
    ColorChange();
}

void TCalcListBox::focusInEvent(QFocusEvent* e)
{
    QListWidget::focusInEvent(e);
    SetFocused(true);
}

void TCalcListBox::focusOutEvent(QFocusEvent* e)
{
    if (CalcLink()) {
        try {
            CalcLink()->UpdateData();
        } catch (const std::exception& err) {
            // As FFocused was not cleared, the focus coming back causes no Reset, and the refused
            // row can stay selected behind the message.
            setFocus(Qt::OtherFocusReason);
            ShowWriteError(err);
            return;
        }
    }
    SetFocused(false);
    QListWidget::focusOutEvent(e);
}

bool TCalcListBox::event(QEvent* e)
{
    if (e->type() == QEvent::ToolTip) SetHintOfControl(this);
    return QListWidget::event(e);
}
