/*
 * Keeps one object that knows which of two looks is wanted, and offers painting helpers for
 * buttons, check marks, gradients and small glyphs. The object is made on first use and filters
 * the application's events. On a style or palette change it reads the setting again and calls the
 * registered controls back, so they can adapt. The painting functions hold no state between calls
 * and work from the application's current palette and style.
 */
#include "controls/ui/MxStyle.h"

#include "foundation/settings/uRegisterOptions.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionToolBar>

#include <algorithm>

namespace {

std::unique_ptr<TMxStyle>& StyleHolder()
{
    static std::unique_ptr<TMxStyle> style;
    return style;
}

QPalette AppPalette()
{
    return QApplication::palette();
}

// Three points give two joined edges, half of a button frame. The pen stays changed afterwards, so
// the caller brackets its calls with save and restore.
void Polyline(QPainter& canvas, const QColor& color, QPoint a, QPoint b, QPoint c)
{
    canvas.setPen(QPen(color, 1));
    const QPoint points[3] = {a, b, c};
    canvas.drawPolyline(points, 3);
}

QStyle* AppStyle()
{
    return QApplication::style();
}

// Translates the two enums into Qt's flags. For example dcsPressed with cbChecked gives Enabled,
// Sunken, MouseOver and On, while dcsDisabled simply lacks the Enabled flag.
QStyle::State CheckStyleState(TDrawCheckBoxState state, TCheckBoxState checkState)
{
    QStyle::State s = QStyle::State_None;
    if (state != dcsDisabled) s |= QStyle::State_Enabled;
    if (state == dcsHover) s |= QStyle::State_MouseOver;
    if (state == dcsPressed) s |= QStyle::State_Sunken | QStyle::State_MouseOver;
    switch (checkState) {
    case cbChecked: s |= QStyle::State_On; break;
    case cbGrayed: s |= QStyle::State_NoChange; break;
    default: s |= QStyle::State_Off; break;
    }
    return s;
}

} // namespace

bool IsXPThemeActive()
{
    return RegReadBool(cStyleSection, cVisualStylesValue, true);
}

TMxStyle::TMxStyle()
{
    FWantDevavu6Style = !IsXPThemeActive();
    // Without an application object there is nothing to filter: FSeenStyle stays null and style
    // changes go unnoticed.
    if (qApp) {
        FSeenStyle = QApplication::style();
        qApp->installEventFilter(this);
    }
}

TMxStyle::~TMxStyle() = default;

void TMxStyle::SetWantDevavu6Style(bool value)
{
    // Set before the alert, so that a callback asking WantDevavu6Style() gets the new value.
    FWantDevavu6Style = value;
    AlertStyleControls();
}

void TMxStyle::AddControl(QObject* control, TMxStyleEvent styleEvent)
{
    if (!control) return;
    // One destroyed connection serves all entries of a control, so it is made only for the first
    // one. The test must therefore come before the new entry is stored.
    if (IndexOfControl(control) < 0)
        connect(control, &QObject::destroyed, this, [this](QObject* gone) { Removed(gone); });
    // The name is taken at registration; renaming the object later does not change the key.
    FControlList.emplace_back(control->objectName(), TMxStyleControl{control, std::move(styleEvent)});
}

// Takes out one entry, the first. A control added twice and deleted once keeps its second entry
// and its destroyed connection; the connection goes with the last entry.
void TMxStyle::DelControl(QObject* control)
{
    const int i = IndexOfControl(control);
    if (i < 0) return;
    FControlList.erase(FControlList.begin() + i);
    if (IndexOfControl(control) < 0) disconnect(control, &QObject::destroyed, this, nullptr);
}

int TMxStyle::IndexOfControl(const QObject* control) const
{
    for (std::size_t i = 0; i < FControlList.size(); ++i)
        if (FControlList[i].second.Control == control) return static_cast<int>(i);
    return -1;
}

void TMxStyle::AlertStyleControls()
{
    // A callback may register or remove controls: walk a snapshot and skip the gone ones.
    const auto snapshot = FControlList;
    // Entries that a callback adds are not in the snapshot and wait for the next alert.
    for (const auto& item : snapshot) {
        const auto& entry = item.second;
        const bool still = std::any_of(FControlList.begin(), FControlList.end(),
                                       [&](const auto& e) { return e.second.Control == entry.Control; });
        // Calling an empty std::function would throw, so an entry without a handler is passed
        // over.
        if (still && entry.StyleEvent) entry.StyleEvent(this);
    }
}

void TMxStyle::ThemeChange(QObject*)
{
    // The setting wins here: a look chosen earlier through SetWantDevavu6Style is replaced by what
    // the settings say.
    SetWantDevavu6Style(!IsXPThemeActive());
}

bool TMxStyle::eventFilter(QObject* watched, QEvent* event)
{
    // The filter sits on the application and so sees the events of other objects too; the test on
    // watched limits this to the application's own notice.
    if (event->type() == QEvent::ApplicationPaletteChange && watched == qApp) {
        ThemeChange(watched);
    } else if (event->type() == QEvent::StyleChange && QApplication::style() != FSeenStyle) {
        // Every widget hears of a new application style; one call is enough.
        FSeenStyle = QApplication::style();
        // FSeenStyle is updated first, so style events raised by the callbacks themselves do not
        // start another round.
        ThemeChange(watched);
    }
    // The base class filters nothing out, so the event still reaches its receiver.
    return QObject::eventFilter(watched, event);
}

// Drops every entry of the control, unlike DelControl. The object is already being destroyed, so
// its pointer is only compared and not followed.
void TMxStyle::Removed(QObject* control)
{
    FControlList.erase(std::remove_if(FControlList.begin(), FControlList.end(),
                                      [control](const auto& e) { return e.second.Control == control; }),
                       FControlList.end());
}

TMxStyle* MxStyle()
{
    auto& style = StyleHolder();
    // The constructor installs its event filter only if the application object exists, so the
    // first call belongs after that.
    if (!style) style = std::make_unique<TMxStyle>();
    return style.get();
}

QColor ToQColor(TMxRGB c)
{
    return QColor(c.R, c.G, c.B);
}

TMxRGB FromQColor(const QColor& c)
{
    // Converted first, so that a colour held as HSV or in another model also yields RGB parts.
    const QColor rgb = c.toRgb();
    return TMxRGB{rgb.red(), rgb.green(), rgb.blue()};
}

QColor GetMxColor(int index, int parameter)
{
    return ToQColor(::GetMxColor(index, parameter, MxStyle()->WantDevavu6Style(),
                                 FromQColor(AppPalette().color(QPalette::Button))));
}

void DrawGradient(QPainter& canvas, const QRect& rect, const QColor& from, const QColor& to, int steps,
                  bool vertical, int span)
{
    // Alpha is lost on the way through TMxRGB: the bands are painted opaque.
    for (const auto& band : GradientBands(rect, FromQColor(from), FromQColor(to), steps, vertical, span))
        canvas.fillRect(band.Rect, ToQColor(band.Color));
}

// Draws the border for the state and returns what is left inside it. For a 20 by 10 rectangle at
// 0,0 a two-line dbsUp frame leaves left 1, top 1, right 18 and bottom 8, returned as QRect(1, 1,
// 17, 7).
QRect DrawButtonFrame(QPainter& canvas, const QRect& rect, TDrawButtonState state, bool singleLine, bool fill)
{
    const QPalette pal = AppPalette();
    const QColor face = pal.color(QPalette::Button);
    const QColor shadow = pal.color(QPalette::Dark);
    const QColor highlight = pal.color(QPalette::Light);
    const QColor dark = pal.color(QPalette::Shadow);
    const int L = rect.left();
    const int T = rect.top();
    // Not QRect::right(), which is one less. The outer lines run on R and B themselves, hence the
    // + 1 in the fill below.
    const int R = rect.left() + rect.width();
    const int B = rect.top() + rect.height();
    int l = L, t = T, r = R, b = B;
    canvas.save();
    canvas.setBrush(face);
    canvas.setPen(face);
    if (fill && state != dbsBlackFlat) canvas.fillRect(QRect(L, T, R - L + 1, B - T + 1), face);
    switch (state) {
    case dbsDown:
        if (singleLine) {
            Polyline(canvas, shadow, {L, B}, {L, T}, {R, T});
            Polyline(canvas, highlight, {L, B}, {R, B}, {R, T});
            // The content shifts as the button sinks: by 2 pixels against dbsUp with a single
            // line, by 1 with a double one.
            l += 3, t += 3, r -= 1, b -= 1;
        } else {
            Polyline(canvas, dark, {L, B}, {L, T}, {R, T});
            Polyline(canvas, shadow, {L + 1, B - 1}, {L + 1, T + 1}, {R - 1, T + 1});
            Polyline(canvas, highlight, {L, B}, {R, B}, {R, T});
            l += 2, t += 2, r -= 1, b -= 1;
        }
        break;
    case dbsUp:
        if (singleLine) {
            Polyline(canvas, highlight, {L, B}, {L, T}, {R, T});
            Polyline(canvas, shadow, {L, B}, {R, B}, {R, T});
            l += 1, t += 1, r -= 1, b -= 1;
        } else {
            Polyline(canvas, shadow, {L + 1, B - 1}, {R - 1, B - 1}, {R - 1, T + 1});
            Polyline(canvas, highlight, {L, B}, {L, T}, {R, T});
            // Drawn last, so the dark line takes the two corners it shares with the highlight.
            Polyline(canvas, dark, {L, B}, {R, B}, {R, T - 1});
            l += 1, t += 1, r -= 2, b -= 2;
        }
        break;
    case dbsFlat:
    case dbsBlackFlat:
        if (state == dbsBlackFlat && fill) {
            canvas.setPen(QPen(Qt::black, 1, Qt::DotLine));
            canvas.setBrush(Qt::NoBrush);
            // With a one pixel pen drawRect reaches one pixel beyond the given size, so the dots
            // also end on R and B.
            canvas.drawRect(QRect(L, T, R - L, B - T));
        }
        // With double lines these are the margins of dbsUp, so the content stays in place when a
        // flat button becomes raised.
        l += 1, t += 1;
        if (!singleLine) r -= 2, b -= 2;
        break;
    }
    canvas.restore();
    return QRect(l, t, r - l, b - t);
}

void DrawXPButton(QPainter& canvas, TDrawButtonState state, const QRect& rect)
{
    if (state == dbsFlat || state == dbsBlackFlat) {
        DrawGradient(canvas, rect, QColor(247, 249, 247), QColor(243, 242, 235), 16, true, 0);
        return;
    }
    // Two layers: the style's tool bar background first, then the tool button panel over it.
    QStyleOptionToolBar bar;
    bar.rect = rect;
    bar.palette = AppPalette();
    bar.state = QStyle::State_Enabled | QStyle::State_Horizontal;
    AppStyle()->drawControl(QStyle::CE_ToolBar, &bar, &canvas);
    QStyleOption button;
    button.rect = rect;
    button.palette = AppPalette();
    button.state = QStyle::State_Enabled | QStyle::State_AutoRaise;
    if (state == dbsDown)
        button.state |= QStyle::State_Sunken | QStyle::State_On;
    else
        button.state |= QStyle::State_MouseOver | QStyle::State_Raised;
    AppStyle()->drawPrimitive(QStyle::PE_PanelButtonTool, &button, &canvas);
}

void DrawXPCheckBox(QPainter& canvas, TDrawCheckBoxState state, TCheckBoxState checkState, const QRect& rect)
{
    QStyleOptionButton opt;
    opt.rect = rect;
    opt.palette = AppPalette();
    opt.state = CheckStyleState(state, checkState);
    AppStyle()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &opt, &canvas);
}

void DrawXPRadioButton(QPainter& canvas, TDrawCheckBoxState state, TCheckBoxState checkState, const QRect& rect)
{
    QStyleOptionButton opt;
    opt.rect = rect;
    opt.palette = AppPalette();
    // A radio button has no third state, so cbGrayed is drawn as unchecked.
    opt.state = CheckStyleState(state, checkState == cbChecked ? cbChecked : cbUnchecked);
    AppStyle()->drawPrimitive(QStyle::PE_IndicatorRadioButton, &opt, &canvas);
}

// Centres the number: text 14 wide in a rectangle 30 wide starts 8 from its left. Wider text gets
// a negative offset and is clipped at both sides. The pen is the caller's.
void PaintNumber(QPainter& canvas, const QRect& rect, int number)
{
    const QString text = QString::number(number);
    const QFontMetrics fm(canvas.font());
    const int x = rect.left() + (rect.width() - fm.horizontalAdvance(text)) / 2;
    const int y = rect.top() + (rect.height() - fm.height()) / 2;
    canvas.save();
    canvas.setClipRect(rect);
    canvas.drawText(QRect(x, y, fm.horizontalAdvance(text), fm.height()), Qt::AlignLeft | Qt::AlignTop, text);
    canvas.restore();
}

void PaintMinus(QPainter& canvas, const QRect& rect)
{
    // The bar is two pixels thick: a height of 10 from top 0 gives y = 5 and fills rows 4 and 5.
    const int y = rect.top() + rect.height() / 2;
    const int right = rect.left() + rect.width() - 1;
    canvas.drawLine(rect.left(), y - 1, right, y - 1);
    canvas.drawLine(rect.left(), y, right, y);
}

void PaintPlus(QPainter& canvas, const QRect& rect)
{
    const int x = rect.left() + rect.width() / 2;
    const int bottom = rect.top() + rect.height() - 1;
    canvas.drawLine(x - 1, rect.top(), x - 1, bottom);
    canvas.drawLine(x, rect.top(), x, bottom);
    PaintMinus(canvas, rect);
}

// Paints a rounded corner that opens to the right and down from the given point: three pixels in
// the outer colour and nine mixed ones, mirrored about the diagonal, with factors that fall as the
// distance grows.
void DrawRoundEdge(QPainter& canvas, const QColor& inner, const QColor& outer, QPoint corner)
{
    const TMxRGB a = FromQColor(inner);
    const TMxRGB b = FromQColor(outer);
    const int x = corner.x();
    const int y = corner.y();
    const auto put = [&canvas](int px, int py, const QColor& c) {
        canvas.setPen(QPen(c, 1));
        canvas.drawPoint(px, py);
    };
    canvas.save();
    // With antialiasing a point could spread over its neighbours and spoil the mix.
    canvas.setRenderHint(QPainter::Antialiasing, false);
    put(x, y, outer);
    put(x + 1, y, outer);
    put(x, y + 1, outer);
    const struct
    {
        int dx, dy;
        double f;
    } mixed[] = {{2, 0, 0.865}, {0, 2, 0.865}, {3, 0, 0.531}, {0, 3, 0.531}, {4, 0, 0.245},
                 {0, 4, 0.245}, {1, 1, 0.776}, {2, 1, 0.31},  {1, 2, 0.31}};
    for (const auto& m : mixed) put(x + m.dx, y + m.dy, ToQColor(ColMix(b, a, m.f)));
    canvas.restore();
}

int ScrollBarWidth()
{
    // Qt's scroll bar arrows are as wide as the bar's extent in every style.
    return AppStyle()->pixelMetric(QStyle::PM_ScrollBarExtent);
}
