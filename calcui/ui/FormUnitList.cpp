#include "calcui/ui/FormUnitList.h"

#include "controls/ui/GreekDraw.h"
#include "foundation/settings/UMainOptions.h"

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <algorithm>

namespace {

std::function<qint64()>& Clock()
{
    static std::function<qint64()> clock;
    return clock;
}

constexpr int cTextIndent = 18;
constexpr int cMaxRows = 20;
constexpr int cFrame = 1; // the lowered panel's line on each side
const QColor cRecentColor(255, 255, 217);

enum TMark
{
    mkNone,
    mkKey,
    mkPointer,
    mkKeyPointer
};

// The marks of the standard unit (a key) and of the field's unit (a pointer), on white.
QPixmap MarkPixmap(TMark mark)
{
    QPixmap pm(13, 13);
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing, false);
    if (mark == mkKey || mark == mkKeyPointer) {
        p.setPen(QColor(128, 96, 0));
        p.setBrush(QColor(230, 190, 40));
        p.drawEllipse(QRect(0, 3, 5, 5));
        p.drawLine(5, 5, 12, 5);
        p.drawLine(10, 5, 10, 8);
        p.drawLine(12, 5, 12, 8);
    }
    if (mark == mkPointer || mark == mkKeyPointer) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 160));
        const QPoint tri[] = {QPoint(5, 6), QPoint(12, 10), QPoint(5, 14)};
        if (mark == mkPointer) {
            const QPoint big[] = {QPoint(3, 2), QPoint(11, 6), QPoint(3, 10)};
            p.drawPolygon(big, 3);
        } else {
            p.drawPolygon(tri, 3);
        }
    }
    return pm;
}

} // namespace

qint64 UnitListTickCount()
{
    if (Clock()) return Clock()();
    static QElapsedTimer timer;
    if (!timer.isValid()) timer.start();
    // Never 0: 0 means "never closed".
    return timer.elapsed() + 1;
}

void SetUnitListClock(std::function<qint64()> clock)
{
    Clock() = std::move(clock);
}

// The list box of the form; its entries carry their unit index.
class TUnitListBox : public QListWidget
{
public:
    explicit TUnitListBox(TFormUnitList* form) : QListWidget(form), FForm(form) {}

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        QListWidget::mouseReleaseEvent(event);
        if (event->button() != Qt::LeftButton) return;
        const QModelIndex i = indexAt(event->position().toPoint());
        if (i.isValid()) FForm->ChooseRow(i.row());
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        // The form sees these keys first.
        const int k = event->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Space || k == Qt::Key_Escape) {
            QApplication::sendEvent(FForm, event);
            return;
        }
        QListWidget::keyPressEvent(event);
    }

private:
    TFormUnitList* FForm;
};

namespace {

class TUnitListDelegate : public QStyledItemDelegate
{
public:
    explicit TUnitListDelegate(TFormUnitList* form) : QStyledItemDelegate(form), FForm(form) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return QSize(QStyledItemDelegate::sizeHint(option, index).width(), FForm->ItemHeight());
    }

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const int row = index.row();
        const int unit = index.data(Qt::UserRole).toInt();
        const bool selected = option.state & QStyle::State_Selected;
        const QRect r = option.rect;
        QColor bg = option.palette.color(QPalette::Base);
        QColor ink = option.palette.color(QPalette::Text);
        if (selected) {
            bg = option.palette.color(QPalette::Highlight);
            ink = option.palette.color(QPalette::HighlightedText);
        } else if (row <= FForm->LinePos()) {
            bg = cRecentColor;
        }
        p->save();
        p->fillRect(r, bg);
        const bool isStd = unit == FForm->StdUnit();
        const bool isFirst = unit == FForm->FirstCalcUnit();
        const TMark mark = isStd && isFirst ? mkKeyPointer : isStd ? mkKey : isFirst ? mkPointer : mkNone;
        QFont f = option.font;
        if (mark != mkNone) {
            QPixmap pm = MarkPixmap(mark);
            pm.setMask(pm.createMaskFromColor(Qt::white));
            p->drawPixmap(r.left() + 2, r.top() + (r.height() - 13) / 2, pm);
            f.setBold(true);
        }
        p->setFont(f);
        p->setPen(ink);
        DrawFormatText(index.data(Qt::DisplayRole).toString(), *p, r.adjusted(cTextIndent, 0, 0, 0), false, gaLeft,
                       false);
        p->setPen(option.palette.color(QPalette::Text));
        if (row == FForm->LinePos()) p->drawLine(r.left(), r.bottom(), r.right(), r.bottom());
        if (FForm->LinePos() >= 0 && row == FForm->LinePos() + 1) p->drawLine(r.left(), r.top(), r.right(), r.top());
        p->restore();
    }

private:
    TFormUnitList* FForm;
};

} // namespace

TFormUnitList::TFormUnitList(QWidget* owner)
    : QWidget(owner, Qt::Popup | Qt::FramelessWindowHint), FCalcUnit(std::make_unique<TCalcUnits>(qNoUnit))
{
    setAttribute(Qt::WA_DeleteOnClose);
    resize(214, 153);
    FList = new TUnitListBox(this);
    FList->setFrameShape(QFrame::Panel);
    FList->setFrameShadow(QFrame::Sunken);
    FList->setLineWidth(cFrame);
    FList->setUniformItemSizes(true);
    FList->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    FList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FList->setItemDelegate(new TUnitListDelegate(this));
    FList->setGeometry(rect());
    ComputeItemHeight();
}

TFormUnitList::~TFormUnitList() = default;

QListWidget* TFormUnitList::ListBoxUnits() const
{
    return FList;
}

void TFormUnitList::ComputeItemHeight()
{
    // The text height of "AÄgy": the font's full height, accents and descenders included.
    FItemHeight = QFontMetrics(font()).height();
}

void TFormUnitList::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) ComputeItemHeight();
}

void TFormUnitList::SetQuantity(TQuantity quantity)
{
    FCalcUnit->SetQuantity(quantity);
}

void TFormUnitList::SetCalcUnit(int unit)
{
    FCalcUnit->SetCalcUnit(unit);
    if (!FFirstSet) {
        FFirstSet = true;
        FFirstCalcUnit = unit;
    }
    for (int i = 0; i < FList->count(); ++i)
        if (UnitOfRow(i) == unit) {
            FList->setCurrentRow(i);
            return;
        }
    FList->setCurrentRow(-1);
}

int TFormUnitList::UnitOfRow(int row) const
{
    const QListWidgetItem* item = FList->item(row);
    return item ? item->data(Qt::UserRole).toInt() : -1;
}

QRect TFormUnitList::ScreenRect() const
{
    if (FScreenRect.isValid()) return FScreenRect;
    const QWidget* owner = parentWidget();
    const QScreen* s = owner ? owner->screen() : QApplication::primaryScreen();
    return s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
}

int TFormUnitList::GetMinWidth() const
{
    QFont bold = font();
    bold.setBold(true);
    int widest = 0;
    for (int i = 0; i < FList->count(); ++i)
        widest = std::max(widest, GetFormatTextExtent(FList->item(i)->text(), bold).width());
    int w = widest + 26;
    if (FList->count() > 8) w += style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    return w;
}

void TFormUnitList::FormShow()
{
    FList->clear();
    FLinePos = -1;
    const TQuantity q = Quantity();
    const TQuantityArray units;
    int top = FNumberOfTopUnits;
    try {
        top = MainOptions().RecentUnitCount();
    } catch (...) {
        // The form's own number stands in.
    }
    const int count = units.GetCount(q);
    auto add = [this](const QString& text, int unit) {
        auto* item = new QListWidgetItem(text, FList);
        item->setData(Qt::UserRole, unit);
    };
    if (count > top + 2) {
        for (const int unit : units.RecentUnits(q)) {
            if (unit < 0) continue;
            const QString name = units.GetUnitName(q, unit);
            if (!name.isEmpty()) add(name, unit);
        }
        while (FList->count() > top) delete FList->takeItem(FList->count() - 1);
        FLinePos = FList->count() - 1;
    }
    TUnitList all;
    const int mode = FUnitSort == smNormal ? ulmTable : FUnitSort == smAlphabet ? ulmSorted : ulmDisplay;
    units.UnitStringList(q, all, mode);
    for (const TUnitListEntry& e : all) add(e.Text, e.Ref.Number());

    const int rows = std::min(FList->count(), cMaxRows);
    const int h = rows * FItemHeight + 2 * cFrame + 2;
    QRect g = geometry();
    g.setHeight(h);
    if (const int w = GetMinWidth(); w > g.width()) g.setLeft(g.right() - w + 1);
    const QRect screen = ScreenRect();
    if (g.bottom() > screen.bottom()) g.moveBottom(screen.bottom());
    if (g.right() > screen.right()) g.moveRight(screen.right());
    setGeometry(g);
    FList->setGeometry(rect());

    const int unit = CalcUnit();
    FList->setCurrentRow(-1);
    for (int i = 0; i < FList->count(); ++i)
        if (UnitOfRow(i) == unit) {
            FList->setCurrentRow(i);
            const int topIndex = std::max(0, i - (height() / FItemHeight) / 2);
            FList->verticalScrollBar()->setValue(topIndex);
            break;
        }
}

void TFormUnitList::ShowAt(const QPoint& topLeft, int width)
{
    setGeometry(QRect(topLeft, QSize(width, height())));
    FormShow();
    show();
    // The scroll position again, now that the list has its final size and range.
    FList->doItemsLayout();
    if (const int row = FList->currentRow(); row >= 0)
        FList->verticalScrollBar()->setValue(std::max(0, row - (height() / FItemHeight) / 2));
    FList->setFocus();
}

void TFormUnitList::ChooseRow(int row)
{
    const int unit = UnitOfRow(row);
    if (unit >= 0) {
        FCalcUnit->SetCalcUnit(unit);
        FList->setCurrentRow(row);
    }
    close();
}

void TFormUnitList::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        ChooseRow(FList->currentRow());
        return;
    case Qt::Key_Escape:
        close();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void TFormUnitList::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    if (FClosed) return;
    FClosed = true;
    if (OnClose) OnClose(this);
}
