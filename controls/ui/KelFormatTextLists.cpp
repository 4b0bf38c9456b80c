/*
 * Draws and measures list and combo items whose text carries caption markup, instead of letting Qt
 * show the raw string. One delegate does the item work for both controls: the combo box adds its
 * own painting of the closed field, and the list box adds hooks and a scroll extent. In the list
 * box, a model change leads to CalcHorzScrollBar, which measures the widest item and passes the
 * result through ExtentChanged to the delegate's ItemWidth. The virtual GetMaxLineLength must
 * measure in the same way the current delegate draws.
 */
#include "controls/ui/KelFormatTextLists.h"

#include "controls/ui/GreekDraw.h"

#include <QApplication>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStylePainter>

#include <algorithm>

void TFormatTextDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const
{
    painter->save();
    painter->setFont(option.font);
    const bool selected = option.state & QStyle::State_Selected;
    QColor text = option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
    const QColor back = selected ? option.palette.color(QPalette::Highlight) : option.palette.color(QPalette::Base);
    painter->setPen(text);
    // The hook gets the painter with font and pen already set, and runs before the background
    // fill, so it suits painter settings such as the font; whatever it draws inside the item's
    // rectangle is painted over.
    if (BeforeDraw) BeforeDraw(index.row(), *painter, option);
    // A selected row keeps the highlighted text colour even when it is grayed.
    if (IsGrayed && !selected)
        painter->setPen(IsGrayed(index.row()) ? option.palette.color(QPalette::Disabled, QPalette::Text) : text);
    painter->fillRect(option.rect, back);
    const QRect r = option.rect.adjusted(TextIndent, 0, 0, 0);
    DrawFormatText(index.data(Qt::DisplayRole).toString(), *painter, r, false, gaLeft, false);
    painter->restore();
}

QSize TFormatTextDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QSize extent = GetFormatTextExtent(index.data(Qt::DisplayRole).toString(), option.font);
    // With a text 120 wide and an indent of 2 the item is 122 wide; an ItemWidth of 200 replaces
    // that sum entirely. The height comes from the text in both cases.
    return QSize(ItemWidth > 0 ? ItemWidth : extent.width() + TextIndent, extent.height());
}

TKelFormatTextComboBox::TKelFormatTextComboBox(QWidget* parent) : TKelCustomComboBox(parent)
{
    // A view does not own its delegate, so the combo box as parent deletes it.
    setItemDelegate(new TFormatTextDelegate(this));
    setMaxVisibleItems(8);
}

int TKelFormatTextComboBox::EditHeight() const
{
    // Measures a fixed sample with a capital and a descender, so the height does not depend on the
    // current item.
    return GetFormatTextExtent(QStringLiteral("Xg"), font()).height() + 2;
}

QSize TKelFormatTextComboBox::sizeHint() const
{
    QSize s = TKelCustomComboBox::sizeHint();
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    // The base class supplies the width; the style then adds its frame around the markup height.
    const QSize field(s.width(), EditHeight());
    s.setHeight(style()->sizeFromContents(QStyle::CT_ComboBox, &opt, field, this).height());
    return s;
}

QSize TKelFormatTextComboBox::minimumSizeHint() const
{
    return sizeHint();
}

void TKelFormatTextComboBox::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    const QString current = opt.currentText;
    // Taken out of the option so that the style has no raw markup to draw; the text follows below
    // through DrawFormatText.
    opt.currentText.clear();
    painter.drawComplexControl(QStyle::CC_ComboBox, opt);
    // The line edit of an editable combo shows the text itself.
    if (isEditable()) return;
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this);
    painter.setPen(palette().color(QPalette::ButtonText));
    const int h = GetFormatTextExtent(current, font()).height();
    // Centres the text vertically: a field 20 high and a text 14 high give an offset of 3.
    DrawFormatText(current, painter, QRect(field.left() + 1, field.top() + (field.height() - h) / 2,
                                           field.width() - 1, h),
                   false, gaLeft, false);
}

TKelCustomListBox::TKelCustomListBox(QWidget* parent) : QListWidget(parent)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The call is virtual, so a derived class measures in its own way.
    const auto recalc = [this] { CalcHorzScrollBar(); };
    connect(model(), &QAbstractItemModel::rowsInserted, this, recalc);
    connect(model(), &QAbstractItemModel::rowsRemoved, this, recalc);
    connect(model(), &QAbstractItemModel::modelReset, this, recalc);
    connect(model(), &QAbstractItemModel::dataChanged, this, recalc);
    connect(this, &QListWidget::currentRowChanged, this, [this] {
        if (OnChange) OnChange(this);
    });
}

TKelCustomListBox::~TKelCustomListBox()
{
    // The items go after this object's own parts: no more measuring then.
    disconnect(model(), nullptr, this, nullptr);
}

void TKelCustomListBox::SetHorzScrollBar(bool value)
{
    // An equal value costs no new measuring.
    if (FHorzScrollBar == value) return;
    FHorzScrollBar = value;
    setHorizontalScrollBarPolicy(value ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    CalcHorzScrollBar();
}

void TKelCustomListBox::SetIsTabListBox(bool value)
{
    if (FIsTabListBox == value) return;
    FIsTabListBox = value;
    viewport()->update();
}

void TKelCustomListBox::CalcHorzScrollBar()
{
    // A widest item of 120 gives 126. An empty list with the bar switched on gives 6.
    FHorizontalExtent = FHorzScrollBar ? GetMaxLineLength() + 6 : 0;
    ExtentChanged();
}

int TKelCustomListBox::GetMaxLineLength() const
{
    const QFontMetrics fm(font());
    int widest = 0;
    // Measures the raw text, as the plain delegate draws it.
    for (int i = 0; i < count(); ++i) widest = std::max(widest, fm.horizontalAdvance(item(i)->text()));
    return widest;
}

// The plain delegate is fetched before setItemDelegate replaces it, so that SetIsFormatedListBox
// can switch back to it. Both delegates stay alive throughout.
TKelFormatTextListBox::TKelFormatTextListBox(QWidget* parent)
    : TKelCustomListBox(parent), FDelegate(new TFormatTextDelegate(this)), FPlainDelegate(itemDelegate())
{
    FDelegate->TextIndent = 2;
    // The owner's hooks are looked up at each call, so they can be set or replaced after
    // construction.
    FDelegate->BeforeDraw = [this](int index, QPainter& canvas, const QStyleOptionViewItem& option) {
        if (OnBeforeDraw) OnBeforeDraw(this, index, canvas, option);
    };
    FDelegate->IsGrayed = [this](int index) { return OnIsGrayed && OnIsGrayed(this, index); };
    setItemDelegate(FDelegate);
}

void TKelFormatTextListBox::SetIsFormatedListBox(bool value)
{
    if (FIsFormatedListBox == value) return;
    // The flag must change before CalcHorzScrollBar runs, because GetMaxLineLength chooses its way
    // of measuring by it.
    FIsFormatedListBox = value;
    setItemDelegate(value ? static_cast<QAbstractItemDelegate*>(FDelegate) : FPlainDelegate);
    CalcHorzScrollBar();
    viewport()->update();
}

int TKelFormatTextListBox::GetMaxLineLength() const
{
    if (!FIsFormatedListBox) return TKelCustomListBox::GetMaxLineLength();
    int widest = 0;
    for (int i = 0; i < count(); ++i)
        widest = std::max(widest, GetFormatTextExtent(item(i)->text(), font()).width());
    return widest;
}

void TKelFormatTextListBox::ExtentChanged()
{
    // Items as wide as the extent give the scroll bar its range.
    FDelegate->ItemWidth = HorizontalExtent();
    doItemsLayout();
}
