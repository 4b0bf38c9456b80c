#include "calcui/ui/InfoIcon.h"

#include "controls/ui/DataModuleImages.h"
#include "foundation/ui/KelDictionary.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <array>

namespace {

std::array<std::vector<QPixmap>, cCalcInfoIconCount>& Bitmaps()
{
    static std::array<std::vector<QPixmap>, cCalcInfoIconCount> bitmaps;
    return bitmaps;
}

QPixmap DropDownArrow(QSize size)
{
    QPixmap pm(size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    QStyleOption opt;
    opt.rect = QRect(QPoint(0, 0), size);
    opt.palette = QApplication::palette();
    opt.state = QStyle::State_Enabled;
    QApplication::style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &opt, &p);
    return pm;
}

} // namespace

const std::vector<QPixmap>& InfoIconBitmaps(TCalcInfoIcon icon)
{
    return Bitmaps()[icon];
}

void MakeInfoIconBitmaps()
{
    const TDataModuleImages* images = DataModuleImages();
    for (int k = 0; k < cCalcInfoIconCount; ++k) {
        const TIconText& t = IconTextTable()[static_cast<std::size_t>(k)];
        auto& list = Bitmaps()[static_cast<std::size_t>(k)];
        list.clear();
        for (int i = 0; i < t.BitmapCount; ++i) {
            QPixmap pm = images ? images->ImageListInfoIcon.Image(t.FirstImage + i) : QPixmap();
            if (pm.isNull()) {
                pm = QPixmap(9, 13);
                pm.fill(Qt::transparent);
            }
            list.push_back(pm);
        }
    }
    auto& value = Bitmaps()[iiValue];
    const QSize size = value.empty() ? QSize(9, 13) : value.front().size();
    value.assign(1, DropDownArrow(size));
}

void FreeInfoIconBitmaps()
{
    for (auto& list : Bitmaps()) list.clear();
}

// ---- TInfoIcon

TInfoIcon::TInfoIcon(QWidget* parent) : QWidget(parent)
{
    resize(21, 21);
    FBgColor = QApplication::palette().color(QPalette::Button);
    setCursor(Qt::ArrowCursor);
    setMouseTracking(true);
}

void TInfoIcon::SetInfoIconType(TCalcInfoIcon kind)
{
    if (FHasType && kind == FInfoIconType) return;
    FHasType = true;
    FInfoIconType = kind;
    const TIconText& t = IconText(kind);
    setObjectName(t.Name);
    FGlyphs = InfoIconBitmaps(kind);
    setToolTip(Translate(t.Hint));
    FButton = t.Button;
    FInfoIconAlign = t.InfoIconAlign;
    FAllocateSpace = t.AllocateSpace;
    const int glyphWidth = FGlyphs.empty() ? 9 : FGlyphs.front().width();
    resize(glyphWidth / FNumGlyphs + 4, height());
    update();
}

void TInfoIcon::SetState(int state)
{
    if (state == FState) return;
    if (state < 0 || state >= BitmapCount()) throw EPropertyRange(QStringLiteral("TInfoIcon.State invalid"));
    FState = state;
    update();
}

void TInfoIcon::SetVisible(bool value)
{
    if (value == Visible()) return;
    move(x(), value ? 0 : height() + 10);
    if (OnVisibleChange) OnVisibleChange();
}

void TInfoIcon::SetButtonDown(bool value)
{
    if (value == FButtonDown) return;
    FButtonDown = value;
    SetFrame();
}

void TInfoIcon::SetFlat(bool value)
{
    if (value == FFlat) return;
    FFlat = value;
    SetFrame();
}

void TInfoIcon::SetBgColor(const QColor& c)
{
    if (c == FBgColor) return;
    FBgColor = c;
    update();
}

void TInfoIcon::DoRefresh()
{
    FDoRefresh = true;
    update();
}

TDrawButtonState TInfoIcon::GetDrawButtonState() const
{
    if (FButton && FButtonDown && isEnabled()) return dbsDown;
    if (!FFlat) return dbsUp;
    if (FMouseInControl) return FButton && isEnabled() ? dbsUp : dbsFlat;
    return isEnabled() && FSimpleBorder ? dbsUp : dbsFlat;
}

void TInfoIcon::SetFrame()
{
    const TDrawButtonState s = GetDrawButtonState();
    if (s == FLastButtonState) return;
    FLastButtonState = s;
    update();
}

void TInfoIcon::SetHover(bool value)
{
    if (value == FMouseInControl) return;
    FMouseInControl = value;
    SetFrame();
}

void TInfoIcon::DoPopup()
{
    if (!FMouseInControl || !isEnabled()) return;
    FPopping = true;
    SetHover(false);
    QApplication::processEvents();
    FPopping = false;
}

void TInfoIcon::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        FMouseButtonDown = true;
        SetButtonDown(true);
    } else if (event->button() == Qt::RightButton && OnRightPress) {
        OnRightPress();
    }
    QWidget::mousePressEvent(event);
}

void TInfoIcon::mouseMoveEvent(QMouseEvent* event)
{
    if (FMouseButtonDown) SetButtonDown(rect().contains(event->position().toPoint()));
    else if (isEnabled() && OnClick) SetHover(rect().contains(event->position().toPoint()));
    QWidget::mouseMoveEvent(event);
}

void TInfoIcon::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        FMouseButtonDown = false;
        if (FButtonDown) {
            SetButtonDown(false);
            if (OnClick) OnClick(nullptr);
        }
        SetFrame();
        update();
    }
    QWidget::mouseReleaseEvent(event);
}

void TInfoIcon::enterEvent(QEnterEvent* event)
{
    if (isEnabled() && OnClick) SetHover(true);
    QWidget::enterEvent(event);
}

void TInfoIcon::leaveEvent(QEvent* event)
{
    SetHover(false);
    QWidget::leaveEvent(event);
}

void TInfoIcon::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) update();
}

void TInfoIcon::paintEvent(QPaintEvent*)
{
    if (!FDoRefresh) return;
    QPixmap buffer(size());
    buffer.fill(FBgColor);
    {
        QPainter p(&buffer);
        p.setFont(font());
        QRect inside = rect();
        if (OnClick) {
            if (MxStyle()->WantDevavu6Style()) {
                inside = DrawButtonFrame(p, rect().adjusted(0, 0, -1, -1), GetDrawButtonState(), FSimpleBorder, true);
                p.fillRect(inside, FBgColor);
            } else {
                DrawXPButton(p, GetDrawButtonState(), rect());
            }
        }
        if (FState >= 0 && FState < BitmapCount()) {
            const QPixmap& g = FGlyphs[static_cast<std::size_t>(FState)];
            const QPoint at(inside.left() + (inside.width() - g.width()) / 2,
                            inside.top() + (inside.height() - g.height()) / 2);
            p.drawPixmap(at, g);
        }
    }
    QPainter(this).drawPixmap(0, 0, buffer);
}

// ---- TUserButton(s)

void TUserButton::Assign(const TUserButton& other)
{
    FImageIndex = other.FImageIndex;
    FHint = other.FHint;
    FVisible = other.FVisible;
    FEnabled = other.FEnabled;
    FPosition = other.FPosition;
    FParentHint = other.FParentHint;
    FParentShowHint = other.FParentShowHint;
    FShowHint = other.FShowHint;
    if (OnChanged) OnChanged(this);
}

TUserButton& TUserButtons::Add()
{
    FItems.push_back(std::make_unique<TUserButton>(Count()));
    return *FItems.back();
}

void TUserButtons::Assign(const TUserButtons& other)
{
    FItems.clear();
    for (const auto& b : other.FItems) Add().Assign(*b);
}
