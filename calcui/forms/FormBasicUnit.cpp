/*
 * Edits two per-quantity tables, the display unit and the number of significant digits, in two
 * dialogs built on TFormTempDlg. Each dialog works on its own TUnitProp, so the global parameters
 * keep their values until the edited part is copied back. Rows carry their quantity number as item
 * data, and the handlers reach the table through that number, not through the row position.
 * ShowSchemeDialog, installed as a hook, runs either dialog through one template: copy in, attach
 * the global parameters, execute, copy back on acceptance.
 */
#include "calcui/forms/FormBasicUnit.h"

#include "calcui/UnitSchemes.h"
#include "calcui/ui/CalcNumContParam.h"
#include "controls/ui/GreekDraw.h"
#include "controls/ui/KelExtCtrls.h"
#include "foundation/ui/KelDictionary.h"
#include "foundation/units/CalcUnit.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Column 0 stores the quantity's enum value under this role, because sorting moves rows and the
// shown text is only a display name.
constexpr int cQuantityRole = Qt::UserRole;
constexpr int cUnitRole = Qt::UserRole + 1;

// Unit and quantity names hold caption markup ("<deg>C", "m^3/h").
class TMarkupDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The text is taken out of the option before the style draws the cell, so the style paints
    // background and selection without the raw markup. DrawFormatText then puts the formatted text
    // on top; without the clear() both texts would overlap.
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem o = option;
        initStyleOption(&o, index);
        const QString text = o.text;
        o.text.clear();
        // An option may come without a widget; the application style then draws the cell.
        const QStyle* style = o.widget ? o.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &o, p, o.widget);
        // The painter goes on to draw other cells, so its font and pen must be restored
        // afterwards.
        p->save();
        p->setFont(o.font);
        p->setPen(
            o.palette.color(o.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
        // The insets leave 3 pixels free on the left and 2 on the right: a cell 80 wide gives the
        // text 75.
        DrawFormatText(text, *p, o.rect.adjusted(3, 0, -2, 0), false, gaLeft, true);
        p->restore();
    }
};

// Makes one column per entry of widths. The delegate gets the view as its parent because
// setItemDelegate does not take ownership.
QTreeWidget* MakeReportView(QWidget* parent, const QList<int>& widths)
{
    auto* view = new QTreeWidget(parent);
    view->setItemDelegate(new TMarkupDelegate(view));
    view->setRootIsDecorated(false);
    view->setColumnCount(static_cast<int>(widths.size()));
    for (int i = 0; i < widths.size(); ++i) view->setColumnWidth(i, widths[i]);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setUniformRowHeights(true);
    return view;
}

// A null row gives qNoUnit, so callers can pass the result of Selected or RowOf unchecked.
TQuantity QuantityOfRow(const QTreeWidgetItem* row)
{
    return row ? static_cast<TQuantity>(row->data(0, cQuantityRole).toInt()) : qNoUnit;
}

// Searches by stored quantity, since the sorted position says nothing about the enum value.
// Quantities that FillQuantities skipped have no row and give null.
QTreeWidgetItem* RowOf(const QTreeWidget* list, TQuantity q)
{
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (QuantityOfRow(list->topLevelItem(i)) == q) return list->topLevelItem(i);
    return nullptr;
}

QTreeWidgetItem* Selected(const QTreeWidget* list)
{
    const auto rows = list->selectedItems();
    return rows.isEmpty() ? nullptr : rows.first();
}

// One row per quantity the schemes show, sorted by name; the first row is selected.
void FillQuantities(QTreeWidget* list, const std::function<QString(TQuantity)>& second)
{
    const TQuantityArray quantities;
    // With sorting on, each new row would be sorted in as it arrives; the rows are added in enum
    // order and sorted once at the end.
    list->setSortingEnabled(false);
    list->clear();
    for (int i = 0; i < cQuantityCount; ++i) {
        const auto q = static_cast<TQuantity>(i);
        if (quantities.GetHide(q)) continue;
        auto* row = new QTreeWidgetItem(list, {quantities.GetQuantityName(q), second(q)});
        row->setData(0, cQuantityRole, i);
    }
    list->setSortingEnabled(true);
    list->sortByColumn(0, Qt::AscendingOrder);
    // Comes after the sort, so the selected row is the first by name. This also emits
    // itemSelectionChanged to a handler that is already connected.
    if (list->topLevelItemCount() > 0) list->setCurrentItem(list->topLevelItem(0));
}

} // namespace

// ---- TFormBasicUnit

TFormBasicUnit::TFormBasicUnit(QWidget* owner) : TFormTempDlg(owner)
{
    SetFileExt(cUnitSchemeExt);
    SetImageIndex(1);
    auto* layout = new QHBoxLayout(ContentPanel());
    layout->setContentsMargins(6, 6, 6, 6);
    FQuantityList = MakeReportView(ContentPanel(), {210, 80});
    FUnitList = MakeReportView(ContentPanel(), {146});
    FUnitList->setFixedWidth(170);
    layout->addWidget(FQuantityList, 1);
    layout->addWidget(FUnitList);
    SetHeaders();
    // Connected before the list is filled, so the handlers must cope with selections made by code;
    // FFilling exists for that.
    connect(FQuantityList, &QTreeWidget::itemSelectionChanged, this, &TFormBasicUnit::QuantityChange);
    connect(FUnitList, &QTreeWidget::itemSelectionChanged, this, &TFormBasicUnit::UnitChange);
    FormCreate();
    FillQuantityList();
    FUnitListQuantity = qNoUnit;
    // An empty quantity list emits no selection signal, so this explicit call is what disables the
    // unit list in that case. With a selected row it sets FUnitListQuantity again.
    QuantityChange();
    SetTitle(Translate("Vorgegebene Einheiten"));
}

void TFormBasicUnit::SetHeaders()
{
    FQuantityList->setHeaderLabels({Translate("Groesse"), Translate("Einheit")});
    FUnitList->setHeaderLabels({Translate("Einheit")});
}

void TFormBasicUnit::FillQuantityList()
{
    const TQuantityArray quantities;
    FillQuantities(FQuantityList,
                   [&](TQuantity q) { return quantities.GetUnitName(q, FUnitProp.GetBasicUnit(q)); });
}

QTreeWidgetItem* TFormBasicUnit::QuantityRow(TQuantity q) const
{
    return RowOf(FQuantityList, q);
}
TQuantity TFormBasicUnit::SelectedQuantity() const
{
    return QuantityOfRow(Selected(FQuantityList));
}

// Rebuilds the unit list for the selected quantity and marks the unit stored in FUnitProp.
// FFilling stays true throughout, because setCurrentItem emits the same signal as a click and
// UnitChange would take it for a user's choice. Each way out must reset it, or later clicks would
// be ignored.
void TFormBasicUnit::QuantityChange()
{
    const QTreeWidgetItem* row = Selected(FQuantityList);
    FFilling = true;
    FUnitList->clear();
    if (!row) {
        FUnitList->setEnabled(false);
        FFilling = false;
        return;
    }
    FUnitListQuantity = QuantityOfRow(row);
    TUnitList units;
    TQuantityArray().UnitStringList(FUnitListQuantity, units, ulmTable);
    QTreeWidgetItem* current = nullptr;
    for (const TUnitListEntry& entry : units) {
        auto* unitRow = new QTreeWidgetItem(FUnitList, {entry.Text});
        unitRow->setData(0, cUnitRole, entry.Ref.Number());
        // If no listed unit has the stored number, current stays null and the list opens without a
        // selection.
        if (entry.Ref.Number() == FUnitProp.GetBasicUnit(FUnitListQuantity)) current = unitRow;
    }
    FUnitList->setEnabled(true);
    if (current) {
        FUnitList->setCurrentItem(current);
        FUnitList->scrollToItem(current);
    }
    FFilling = false;
}

// Stores the clicked unit and updates column 1 of the quantity's row. If the table holds unit 3
// and the user picks 5, then 5 is stored and the scheme counts as changed; picking 5 again does
// nothing.
void TFormBasicUnit::UnitChange()
{
    if (FFilling) return;
    const QTreeWidgetItem* unitRow = Selected(FUnitList);
    QTreeWidgetItem* row = Selected(FQuantityList);
    if (!unitRow || !row) return;
    const TQuantity q = QuantityOfRow(row);
    const int unit = unitRow->data(0, cUnitRole).toInt();
    if (unit == FUnitProp.GetBasicUnit(q)) return;
    FUnitProp.SetBasicUnit(q, unit);
    row->setText(1, TQuantityArray().GetUnitName(q, unit));
    SetFileChanged(true);
}

// Rewrites column 1 in place instead of refilling, which keeps the selected quantity.
// QuantityChange then moves the mark in the unit list to match the new table.
void TFormBasicUnit::RefreshData()
{
    const TQuantityArray quantities;
    for (int i = 0; i < FQuantityList->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = FQuantityList->topLevelItem(i);
        const TQuantity q = QuantityOfRow(row);
        row->setText(1, quantities.GetUnitName(q, FUnitProp.GetBasicUnit(q)));
    }
    QuantityChange();
}

void TFormBasicUnit::InitData()
{
    FUnitProp.Init();
}
bool TFormBasicUnit::SaveToFile(const QString& fileName, int mode)
{
    return SaveUnitScheme(fileName, FUnitProp, mode);
}
bool TFormBasicUnit::LoadFromFile(const QString& fileName)
{
    return LoadUnitScheme(fileName, FUnitProp);
}

// The QPointer turns null when the global object is destroyed, so a dialog that outlives it
// applies nothing. Only the unit part of the table is copied; the digits belong to TFormSigni.
void TFormBasicUnit::ApplyValues()
{
    if (!FGlobalQuantityParams) return;
    FGlobalQuantityParams->UnitProp().CopyUnitsFrom(FUnitProp);
    FGlobalQuantityParams->ResetAllUnits();
    FGlobalQuantityParams->UnitScheme = SchemeName();
    FGlobalQuantityParams->IsPrivateUnitScheme = IsPrivate();
}

void TFormBasicUnit::SetGlobalQuantityParams(TGlobalQuantityParams* global)
{
    if (!global) return;
    FGlobalQuantityParams = global;
    SetIsPrivate(global->IsPrivateUnitScheme);
    SetSchemeName(global->UnitScheme);
}

void TFormBasicUnit::changeEvent(QEvent* event)
{
    // Header captions are stored as finished text, so a language change needs them set again.
    TFormTempDlg::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) SetHeaders();
}

// ---- TFormSigni

TFormSigni::TFormSigni(QWidget* owner) : TFormTempDlg(owner)
{
    SetFileExt(cSigniSchemeExt);
    SetImageIndex(2);
    auto* layout = new QVBoxLayout(ContentPanel());
    layout->setContentsMargins(6, 6, 6, 6);
    FQuantityList = MakeReportView(ContentPanel(), {282, 75});
    layout->addWidget(FQuantityList, 1);
    auto* row = new QHBoxLayout;
    auto* label = new QLabel(Translate("S&ignifikante Stellen:"), ContentPanel());
    FEdit = new TKelFilteredEdit(ContentPanel());
    // Filter and length limits together admit a single digit, so the field holds at most one
    // character from 0 to 9.
    FEdit->SetAllowed(QStringLiteral("0123456789"));
    FEdit->SetMaxLength(1);
    FEdit->SetMinLength(1);
    FEdit->setMaxLength(1);
    FEdit->setFixedWidth(40);
    label->setBuddy(FEdit);
    FButtonForAll = new QPushButton(Translate("Fuer &alle"), ContentPanel());
    FButtonForAll->setAutoDefault(false);
    row->addWidget(label);
    row->addWidget(FEdit);
    row->addWidget(FButtonForAll);
    row->addStretch(1);
    layout->addLayout(row);
    SetHeaders();
    connect(FQuantityList, &QTreeWidget::itemSelectionChanged, this, &TFormSigni::SelectionChange);
    // textEdited fires for typing but not for setText, so SelectionChange can fill the field
    // without DigitEdited storing the value back.
    connect(FEdit, &QLineEdit::textEdited, this, &TFormSigni::DigitEdited);
    connect(FButtonForAll, &QPushButton::clicked, this, &TFormSigni::ForAllClick);
    FormCreate();
    FillQuantityList();
    SelectionChange();
    SetTitle(Translate("Signifikante Stellen"));
}

void TFormSigni::SetHeaders()
{
    FQuantityList->setHeaderLabels({Translate("Groesse"), Translate("Sign. Stellen")});
}

void TFormSigni::FillQuantityList()
{
    FillQuantities(FQuantityList,
                   [&](TQuantity q) { return QString::number(FUnitProp.GetSignificantDigits(q)); });
}

QTreeWidgetItem* TFormSigni::QuantityRow(TQuantity q) const
{
    return RowOf(FQuantityList, q);
}
TQuantity TFormSigni::SelectedQuantity() const
{
    return QuantityOfRow(Selected(FQuantityList));
}

// Without a selected row the field is emptied and disabled, since there is no quantity the digit
// could belong to.
void TFormSigni::SelectionChange()
{
    const QTreeWidgetItem* row = Selected(FQuantityList);
    FEdit->setEnabled(row != nullptr);
    FEdit->setText(row ? QString::number(FUnitProp.GetSignificantDigits(QuantityOfRow(row))) : QString());
}

void TFormSigni::DigitEdited()
{
    const TQuantity q = SelectedQuantity();
    // qNoUnit can mean "no row" or be the value a row carries, so the selection is tested as well
    // before giving up.
    if (q == qNoUnit && !Selected(FQuantityList)) return;
    const int digits = SigniOfText(FEdit->text());
    if (digits == FUnitProp.GetSignificantDigits(q)) return;
    FUnitProp.SetSignificantDigits(q, digits);
    SetFileChanged(true);
    RefreshData();
}

// Runs over the whole enum, not over the rows, so hidden quantities receive the digits too. The
// scheme is marked as changed even if the values were the same before.
void TFormSigni::ForAllClick()
{
    const int digits = SigniOfText(FEdit->text());
    for (int i = 0; i < cQuantityCount; ++i)
        FUnitProp.SetSignificantDigits(static_cast<TQuantity>(i), digits);
    SetFileChanged(true);
    RefreshData();
}

void TFormSigni::RefreshData()
{
    for (int i = 0; i < FQuantityList->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = FQuantityList->topLevelItem(i);
        row->setText(1, QString::number(FUnitProp.GetSignificantDigits(QuantityOfRow(row))));
    }
}

void TFormSigni::InitData()
{
    FUnitProp.Init();
}
bool TFormSigni::SaveToFile(const QString& fileName, int mode)
{
    return SaveSigniScheme(fileName, FUnitProp, mode);
}
bool TFormSigni::LoadFromFile(const QString& fileName)
{
    return LoadSigniScheme(fileName, FUnitProp);
}

void TFormSigni::ApplyValues()
{
    // As in the unit dialog, a destroyed global object leaves nothing to apply to. Here only the
    // digits are copied, and the units stay as they are.
    if (!FGlobalQuantityParams) return;
    FGlobalQuantityParams->UnitProp().CopySigniFrom(FUnitProp);
    FGlobalQuantityParams->ResetAllSigni();
    FGlobalQuantityParams->SigniScheme = SchemeName();
    FGlobalQuantityParams->IsPrivateSigniScheme = IsPrivate();
}

void TFormSigni::SetGlobalQuantityParams(TGlobalQuantityParams* global)
{
    if (!global) return;
    FGlobalQuantityParams = global;
    SetIsPrivate(global->IsPrivateSigniScheme);
    SetSchemeName(global->SigniScheme);
}

void TFormSigni::changeEvent(QEvent* event)
{
    TFormTempDlg::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) SetHeaders();
}

// ---- the hook

namespace {

// The member pointer copy selects which part of the table travels, units or digits, and serves
// both directions: into the dialog before it opens and back after acceptance. The other part of
// the global table is not touched by these two copies.
template <class TDialog>
void RunSchemeDialog(TGlobalQuantityParams* global, int x, int y, void (TUnitProp::*copy)(const TUnitProp&))
{
    TDialog dialog;
    (dialog.UnitProp().*copy)(global->UnitProp());
    dialog.SetGlobalQuantityParams(global);
    const QScreen* screen = dialog.screen();
    if (screen) {
        const QRect area = screen->availableGeometry();
        // Right and bottom bounds are exclusive: with left 0 and width 1920, x = 1919 is accepted
        // and 1920 is not. A point outside leaves the dialog at its default position.
        if (area.left() <= x && x < area.left() + area.width() && area.top() <= y &&
            y < area.top() + area.height())
            dialog.SetShowPosition(QPoint(x, y));
    }
    if (dialog.exec() != QDialog::Accepted) return;
    (global->UnitProp().*copy)(dialog.UnitProp());
    // Follows the copy, so that whatever reacts to the change finds the new table.
    global->BasicUnitChange();
}

} // namespace

void ShowSchemeDialog(TGlobalQuantityParams* global, int kind, int x, int y)
{
    if (!global) return;
    // Kind 0 opens the unit dialog; every other value, not just 1, opens the digit dialog.
    if (kind == 0)
        RunSchemeDialog<TFormBasicUnit>(global, x, y, &TUnitProp::CopyUnitsFrom);
    else
        RunSchemeDialog<TFormSigni>(global, x, y, &TUnitProp::CopySigniFrom);
}

void InitSchemeDialogs()
{
    SetSchemeDialogHook(&ShowSchemeDialog);
}
void DoneSchemeDialogs()
{
    SetSchemeDialogHook({});
}
