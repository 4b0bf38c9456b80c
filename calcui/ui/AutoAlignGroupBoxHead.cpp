// The head line, the detail levels and the visibility of the auto-align group box.
#include "calcui/ui/AutoAlignGroupBox.h"

#include "calcui/ItemControls.h"
#include "calcui/ui/CalcCheckBox.h"
#include "controls/ui/DataModuleImages.h"
#include "controls/ui/KelStdCtrls.h"
#include "controls/ui/MxStyle.h"
#include "foundation/decl/MxExceptions.h"
#include "foundation/ui/KelDictionary.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace {

// The hint texts are source strings that go through Translate() before they are shown. cMoreHint
// and cLessHint also serve as fallbacks in PlaceHeadButtons when the head properties carry no hint
// of their own.
const char* const cSelectHint = "Details ein- bzw. ausblenden (Gilt auch fuer den Ausdruck)";
const char* const cMoreHint = "Mehr Details (Gilt auch fuer den Ausdruck)";
const char* const cLessHint = "Weniger Details (Gilt auch fuer den Ausdruck)";
const char* const cWantPrintHint = "Abschnitt drucken";

bool ClassicLook()
{
    return MxStyle()->WantDevavu6Style();
}

// Looks at the direct parent only and yields null for a null widget or another parent class. A
// plain widget between two boxes therefore ends the upward chain of notifications that use this
// function.
TCustomAutoAlignGroupBox* ParentBoxOf(const QWidget* w)
{
    return w ? qobject_cast<TCustomAutoAlignGroupBox*>(w->parentWidget()) : nullptr;
}

// The reason set must be exactly {irDetailLevel}. A control hidden for its detail level and for a
// second reason yields false, because a change of level alone would not bring it back. No known
// reason also yields false.
bool HiddenOnlyForDetail(const QWidget* w)
{
    const std::optional<TInvisibleReason> r = InvisibleReasonOf(w);
    return r && *r == TInvisibleReason{irDetailLevel};
}

void PaintSign(QPainter& p, const QRect& r, bool plus)
{
    if (plus)
        PaintPlus(p, r);
    else
        PaintMinus(p, r);
}

} // namespace

// The box is the Qt parent of the buttons, so they are destroyed with it. They also turn up in
// children(), which is why the loops over the content skip them with IsHeadButton().
void TCustomAutoAlignGroupBox::CreateHeadButtons()
{
    auto make = [this](const char* hint) {
        auto* b = new TPaintButton(this);
        b->setToolTip(Translate(QString::fromLatin1(hint)));
        return b;
    };
    FSelectButton = make(cSelectHint);
    FSelectButton->OnPaint = [this](TPaintButton* b, QPainter& p) { PaintSelectButton(p, b->height()); };
    FSelectButton->OnClick = [this](TPaintButton*) {
        // Holds alignment back until the whole step through the levels is done.
        TAlignLock lock(this);
        NextDetailLevel(true, true);
    };
    FMoreDetailButton = make(cMoreHint);
    FMoreDetailButton->OnPaint = [this](TPaintButton* b, QPainter& p) {
        PaintDetailButton(p, b->height(), true);
    };
    FMoreDetailButton->OnClick = [this](TPaintButton*) { MoreDetails(); };
    // Both detail buttons start hidden; PlaceHeadButtons shows them once the head properties and
    // the state of the content ask for it.
    FMoreDetailButton->hide();
    FLessDetailButton = make(cLessHint);
    FLessDetailButton->OnPaint = [this](TPaintButton* b, QPainter& p) {
        PaintDetailButton(p, b->height(), false);
    };
    FLessDetailButton->OnClick = [this](TPaintButton*) { LessDetails(); };
    FLessDetailButton->hide();
    FWantPrintButton = make(cWantPrintHint);
    FWantPrintButton->OnPaint = [this](TPaintButton* b, QPainter& p) {
        PaintWantPrintButton(p, b->height());
    };
    FWantPrintButton->OnClick = [this](TPaintButton*) { SetWantPrint(!FWantPrint); };
}

// ---- head properties ----

void TCustomAutoAlignGroupBox::SetCaption(const QString& value)
{
    if (value == FCaption) return;
    FCaption = value;
    CaptionChange(this);
}

// Climbs to the outermost directly nested box before repainting, so each box on that chain redraws
// its head. The sender stays the box whose caption really changed.
void TCustomAutoAlignGroupBox::CaptionChange(TCustomAutoAlignGroupBox* sender)
{
    if (auto* p = ParentBoxOf(this)) p->CaptionChange(sender);
    update(0, 0, width(), FFrame.Top);
}

void TCustomAutoAlignGroupBox::SetIcon(const QPixmap& value)
{
    // Compares cache keys, not pixels: a copy of the current pixmap is ignored, while a separately
    // loaded one with the same picture counts as new.
    if (value.cacheKey() == FIcon.cacheKey()) return;
    FIcon = value;
    IconChange(this);
}

void TCustomAutoAlignGroupBox::IconChange(TCustomAutoAlignGroupBox* sender)
{
    if (auto* p = ParentBoxOf(this)) p->IconChange(sender);
    update(0, 0, width(), FFrame.Top);
}

void TCustomAutoAlignGroupBox::HeadPropChange()
{
    update(0, 0, width(), FFrame.Top);
}

void TCustomAutoAlignGroupBox::SetHeadLineFont(const QFont& value)
{
    // While both fonts are equal the hot font follows the normal one. Giving the hot font a
    // different value ends this coupling, and setting it equal again restores it.
    if (FEqualHeadFonts) FHotHeadLineFont = value;
    FHeadLineFont = value;
    update(0, 0, width(), FFrame.Top);
}

void TCustomAutoAlignGroupBox::SetHotHeadLineFont(const QFont& value)
{
    FHotHeadLineFont = value;
    FEqualHeadFonts = EqualFonts(FHotHeadLineFont, FHeadLineFont);
    update(0, 0, width(), FFrame.Top);
}

void TCustomAutoAlignGroupBox::SetShowFrame(TShowFrame value)
{
    if (value == FShowFrame) return;
    FShowFrame = value;
    update();
}

void TCustomAutoAlignGroupBox::SetWantPrint(bool value)
{
    if (value == FWantPrint) return;
    FWantPrint = value;
    // The handler runs after the new value is stored, so it can read the new state from the box.
    if (OnWantPrintChange) OnWantPrintChange(this);
    FWantPrintButton->update();
}

bool TCustomAutoAlignGroupBox::WantHeadline() const
{
    return FShowFrame.Contains(sfHeadLine) && FHeadProps.HeadLine().Visible() && FFrame.Top > 0;
}

// The hot head belongs to the nearest enclosing box of the focused widget that shows a head line.
// Boxes without one are passed over, so focus in a headless inner box makes the outer head hot.
// The search starts at the parent of the focused widget and ignores focus in another window.
bool TCustomAutoAlignGroupBox::WantHotHead() const
{
    QWidget* focus = QApplication::focusWidget();
    if (!focus || focus->window() != window()) return false;
    for (QWidget* p = focus->parentWidget(); p; p = p->parentWidget())
        if (auto* box = qobject_cast<TCustomAutoAlignGroupBox*>(p))
            if (box->FShowFrame.Contains(sfHeadLine) && box->FHeadProps.HeadLine().Visible())
                return box == this;
    return false;
}

void TCustomAutoAlignGroupBox::FocusChanged()
{
    if (FDestroying) return;
    // FIsHot is the state that was last painted, not the current one. A repaint is needed only
    // when the two differ, and this check skips it when both fonts are equal.
    if (WantHotHead() != FIsHot && !EqualFonts(FHeadLineFont, FHotHeadLineFont))
        repaint(0, 0, width(), FFrame.Top);
}

void TCustomAutoAlignGroupBox::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    if (e->type() == QEvent::FontChange) {
        // Direct radio button children take over the font family of the active window but keep
        // their own size and style. Without an active window they stay as they are.
        if (QWidget* main = QApplication::activeWindow())
            for (QObject* o : children())
                if (auto* w = qobject_cast<QWidget*>(o); w && IsCalcRadioButton(w)) {
                    QFont f = w->font();
                    f.setFamily(main->font().family());
                    w->setFont(f);
                }
    } else if (e->type() == QEvent::EnabledChange) {
        update();
    }
}

// ---- painting ----

int TCustomAutoAlignGroupBox::HeadTextHeight(const QFont& font) const
{
    // The non-classic look adds two pixels because its caption starts at y = 1 instead of 0.
    // Painting and button placement both rely on this height, so a change here moves the frame
    // line, caption and buttons together.
    return QFontMetrics(font).height() + (ClassicLook() ? 0 : 2);
}

void TCustomAutoAlignGroupBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // PaintHead must come first: it stores FIsHot, from which PlaceHeadButtons picks the font for
    // its measurements.
    PaintHead(p);
    PlaceHeadButtons();
}

void TCustomAutoAlignGroupBox::PaintHead(QPainter& p)
{
    const int headHeight = FFrame.Top;
    if (headHeight <= 0 || width() <= 0) return;
    const bool classic = ClassicLook();
    const bool hot = WantHotHead();
    const QColor boxColour = palette().color(QPalette::Window);
    const QColor gradient = GetMxColor(hot ? cciActiveCaption1 : cciInactiveCaption1, -1);
    p.save();
    // The clip confines all painting below, including the frame lines, to the top FFrame.Top rows.
    p.setClipRect(0, 0, width(), headHeight);
    p.fillRect(0, 0, width(), headHeight, boxColour);

    QFont f = hot ? FHotHeadLineFont : FHeadLineFont;
    QColor textColour = palette().color(QPalette::WindowText);
    if (!classic) textColour = GetMxColor(hot ? cciActiveCaptionFont : cciInactiveCaptionFont, -1);
    // Remembered for FocusChanged and PlaceHeadButtons, which must work with the state on screen.
    FIsHot = hot;
    p.setFont(f);
    const int th = HeadTextHeight(f);
    const int tw = QFontMetrics(f).horizontalAdvance(FCaption);

    // Frame lines, inclusive coordinates.
    QRect r(QPoint(0, th / 2 - 1), QPoint(width() - 1, height() - 1));
    auto drawFrame = [&](const QColor& pen) {
        p.setPen(pen);
        if (FShowFrame.Contains(sfLeft) && FShowFrame.Contains(sfRight) && FShowFrame.Contains(sfTop) &&
            FShowFrame.Contains(sfBottom)) {
            // With a one pixel pen drawRect covers one pixel more than the width and height of the
            // rectangle. Taking one off keeps the right and bottom lines on the inclusive edges
            // that the single lines below use.
            p.drawRect(r.adjusted(0, 0, -1, -1));
            return;
        }
        if (FShowFrame.Contains(sfLeft)) p.drawLine(r.left(), r.top(), r.left(), r.bottom());
        if (FShowFrame.Contains(sfRight)) p.drawLine(r.right(), r.top(), r.right(), r.bottom());
        if (FShowFrame.Contains(sfTop)) p.drawLine(r.left(), r.top(), r.right(), r.top());
        if (FShowFrame.Contains(sfBottom)) p.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
    };
    // The classic frame is etched in two passes, light first and then dark one pixel up and left.
    // With th = 18 the light top line lies at y = 9 and the dark one at y = 8, so the frame meets
    // the caption at about half its height.
    r.adjust(1, 1, 0, 0);
    if (classic) drawFrame(palette().color(QPalette::Light));
    r.translate(-1, -1);
    if (classic)
        drawFrame(palette().color(QPalette::Dark));
    else if (FShowFrame.Contains(sfTop)) {
        DrawGradient(p, QRect(0, 0, width() - 1, th), gradient, boxColour, 200, false, 0);
        DrawRoundEdge(p, gradient, boxColour, QPoint(0, 0));
    }

    if (FShowFrame.Contains(sfHeadLine)) {
        const TLabelProps& hl = FHeadProps.HeadLine();
        QColor t = textColour, s = Qt::white;
        int offset = 0;
        switch (hl.ShadowStyle()) {
        case sstRaised:
            offset = -1;
            break;
        case sstLowered:
            offset = 1;
            break;
        case sstHasShadow:
            offset = hl.ShadowOffset();
            s = hl.ShadowColor();
            break;
        // Draws a shadow only while the box is disabled: light text one pixel down and right
        // beneath dark text. When enabled, the offset stays 0 and the caption is plain.
        case sstNormalWithDisable:
            if (!isEnabled()) {
                offset = 1;
                t = palette().color(QPalette::Dark);
                s = palette().color(QPalette::Light);
            }
            break;
        case sstNoShadow:
            offset = 0;
            break;
        default:
            // The painter state has to be restored before the throw, since the restore at the end
            // is not reached.
            p.restore();
            throw EMxInternal(objectName(), QStringLiteral("#AG004"));
        }
        // Rounds the text height down to an even number for the square buttons, so 17 gives 16 and
        // 18 stays 18. PlaceHeadButtons repeats this calculation and must stay in step with it.
        const int sq = (th / 2) * 2;
        const int symbolWidth = FIcon.isNull() ? 0 : FHeadProps.Symbol().Stretch() ? th : FIcon.width();
        // The widths stand for select button, the pair of 16 pixel detail buttons, print button,
        // symbol and caption, in that order. An element without a position comes back empty, hence
        // the tests before each dereference.
        const auto pos =
            FHeadProps.CalcPositions(width(), {sq, 32, sq, symbolWidth, tw + offset}, objectName());
        if (hl.Visible() && pos[heHeadLine]) {
            const int x = *pos[heHeadLine];
            // Clears the frame line behind the caption so that the text interrupts it. With x =
            // 10, a text width of 50 and offset 1, columns 9 to 60 are filled.
            if (classic)
                p.fillRect(QRect(QPoint(x - 1, 0), QPoint(x + tw + offset - 1, th + offset - 1)), boxColour);
            const int y = classic ? 0 : 1;
            // The shadow goes first so that the caption covers it where they overlap.
            if (offset != 0) {
                p.setPen(s);
                p.drawText(QRect(x + offset, offset, tw + 1, th), Qt::AlignLeft | Qt::AlignTop, FCaption);
            }
            p.setPen(t);
            p.drawText(QRect(x, y, tw + 1, th), Qt::AlignLeft | Qt::AlignTop, FCaption);
        }
        // The height test also protects the division below, as a null pixmap has height 0.
        if (FHeadProps.Symbol().Visible() && pos[heSymbol] && FIcon.height() > 0) {
            QPixmap icon = FIcon;
            if (FHeadProps.Symbol().Stretch())
                icon = FIcon.scaled(qRound(double(FIcon.width()) / FIcon.height() * th), th,
                                    Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            p.drawPixmap(*pos[heSymbol], 0, icon);
        }
    }
    p.restore();
    FHeadPainted = true;
}

// Runs from paintEvent as well as from RefreshVisible, so it also has to work while the box is
// hidden. It repeats the measurements of PaintHead and then applies position, flat state,
// visibility and hints to the four buttons.
void TCustomAutoAlignGroupBox::PlaceHeadButtons()
{
    const bool classic = ClassicLook();
    const int th = HeadTextHeight(FIsHot ? FHotHeadLineFont : FHeadLineFont);
    const int sq = (th / 2) * 2;
    const int tw = QFontMetrics(FIsHot ? FHotHeadLineFont : FHeadLineFont).horizontalAdvance(FCaption);
    const int symbolWidth = FIcon.isNull() ? 0 : FHeadProps.Symbol().Stretch() ? th : FIcon.width();
    std::array<std::optional<int>, cHeadElementCount> pos;
    // Without a head line all positions stay empty, and placeAs then hides the buttons.
    if (FShowFrame.Contains(sfHeadLine))
        pos = FHeadProps.CalcPositions(width(), {sq, 32, sq, symbolWidth, tw}, objectName());
    auto placeAs = [](TPaintButton* b, const TButtonProps& e, bool visible, std::optional<int> x, int top, int h) {
        const QRect g(x.value_or(0), top, h, h);
        // Changes are applied only where something differs, because this runs during painting and
        // a needless change could trigger further paints.
        if (b->geometry() != g) b->setGeometry(g);
        if (b->Flat() != e.Flat()) b->SetFlat(e.Flat());
        // A button without a place in the head (no head line) is not shown.
        const bool show = visible && x.has_value();
        // isHidden() reports the button's own flag. isVisible() would also be false whenever the
        // box or one of its ancestors is hidden, and would give the wrong comparison then.
        if (b->isHidden() == show) b->setVisible(show);
    };
    auto place = [&placeAs](TPaintButton* b, const TButtonProps& e, std::optional<int> x, int top, int h) {
        placeAs(b, e, e.Visible(), x, top, h);
    };
    place(FSelectButton, FHeadProps.SelectButton(), pos[heSelectButton], 0,
          FHeadProps.SelectButton().Visible() ? sq : 0);
    place(FWantPrintButton, FHeadProps.WantPrintButton(), pos[heWantPrintButton], 0,
          FHeadProps.WantPrintButton().Visible() && WantHeadline() ? sq : 0);
    const TDetailButtonProps& d = FHeadProps.DetailButton();
    const int dh = d.Visible() ? 16 : 0;
    const std::optional<int> dx = pos[heDetailButton];
    place(FLessDetailButton, d, dx, classic ? 0 : 1, dh);
    // A box that shows nothing but its head offers its more-details button, left of the print button, so that it
    // reads as a section whose fields are folded away, not as an empty one.
    const bool onlyHead = !d.Visible() && FShowFrame.Contains(sfHeadLine) && ShowsOnlyItsHead();
    // The two detail buttons share one 32 pixel slot: less on the left, more 16 pixels to its
    // right.
    std::optional<int> moreX = dx ? std::optional<int>(*dx + 16) : std::nullopt;
    if (onlyHead) {
        const std::optional<int> print = pos[heWantPrintButton];
        // Leaves a gap of 5 pixels and room for the 16 pixel button. In a box 300 wide without a
        // print button x is 279; with a print button at 280 it is 259. The print button must
        // already be placed at this point, since its visibility is read here.
        moreX = (print && FWantPrintButton->isVisibleTo(this) ? *print : width()) - 5 - 16;
    }
    placeAs(FMoreDetailButton, d, d.Visible() || onlyHead, moreX, classic ? 0 : 1, onlyHead ? 16 : dh);
    const QString plus = d.HintPlus().isEmpty() ? Translate(QString::fromLatin1(cMoreHint)) : d.HintPlus();
    const QString minus = d.HintMinus().isEmpty() ? Translate(QString::fromLatin1(cLessHint)) : d.HintMinus();
    if (FMoreDetailButton->toolTip() != plus) FMoreDetailButton->setToolTip(plus);
    if (FLessDetailButton->toolTip() != minus) FLessDetailButton->setToolTip(minus);
}

// The number runs against the order of the enum: dlHigh, the smaller value, is shown as 2 and
// dlLow as 1. Any other level raises an internal error.
void TCustomAutoAlignGroupBox::PaintSelectButton(QPainter& p, int h)
{
    p.setPen(Qt::black);
    p.setFont(FHeadLineFont);
    int number = 0;
    if (FDetailLevel == dlHigh)
        number = 2;
    else if (FDetailLevel == dlLow)
        number = 1;
    else
        throw EMxInternal(objectName(), QStringLiteral("#AG005"));
    PaintNumber(p, QRect(2, 2, h - 4, h - 4), number);
}

void TCustomAutoAlignGroupBox::PaintDetailButton(QPainter& p, int h, bool more)
{
    const int e = h - 4;
    const TPaintButton* b = more ? FMoreDetailButton : FLessDetailButton;
    // A box fixed at high detail draws its signs in the disabled colours even if the button itself
    // is still enabled.
    if (b->isEnabled() && !FFixedHighDetail) {
        p.setPen(Qt::black);
        PaintSign(p, QRect(QPoint(4, 4), QPoint(e - 1, e - 1)), more);
        return;
    }
    p.setPen(Qt::white);
    PaintSign(p, QRect(QPoint(6, 6), QPoint(e - 1, e - 1)), more);
    p.setPen(ClassicLook() ? QColor(128, 128, 128) : QColor(192, 192, 192));
    PaintSign(p, QRect(QPoint(4, 4), QPoint(e - 1, e - 1)), more);
}

void TCustomAutoAlignGroupBox::PaintWantPrintButton(QPainter& p, int h)
{
    const TDataModuleImages* images = DataModuleImages();
    if (!images) return;
    QImage glyph = images->Bitmap(FWantPrint ? QStringLiteral("WANTPRINT") : QStringLiteral("WANTNOTPRINT"));
    if (glyph.isNull() || h <= 4) return;
    // In this format each pixel holds its full colour with alpha, so pixels can be compared
    // directly and made transparent one by one.
    glyph = glyph.convertToFormat(QImage::Format_ARGB32);
    // The top left pixel defines the background colour; every pixel of exactly that colour becomes
    // transparent.
    const QRgb transparent = glyph.pixel(0, 0);
    for (int y = 0; y < glyph.height(); ++y)
        for (int x = 0; x < glyph.width(); ++x)
            if (glyph.pixel(x, y) == transparent) glyph.setPixel(x, y, qRgba(0, 0, 0, 0));
    // Source and target have the same size, so the glyph is cropped and not scaled. A button 18
    // high shows the top left 14 x 14 pixels.
    p.drawImage(QRect(2, 2, h - 4, h - 4), glyph, QRect(0, 0, h - 4, h - 4));
}

// ---- detail levels ----

void TCustomAutoAlignGroupBox::SetFixedHighDetail(bool value)
{
    // The flag is set before the level, so from here on SetDetailLevel accepts nothing but dlHigh.
    // Clearing the flag leaves the current level as it is.
    FFixedHighDetail = value;
    if (value) {
        SetDetailLevel(dlHigh);
        update();
    }
}

// The scoped locks collect the work that the level change causes in this box. They are released in
// reverse order: first the level refresh, then the button state, and the alignment last, when
// levels and visibility have settled.
void TCustomAutoAlignGroupBox::SetDetailLevel(TEDetailLevel level)
{
    if (FFixedHighDetail && level != dlHigh) return;
    TAlignLock align(this);
    TDetailButtonStateLock buttons(this);
    TRefreshDetailLevelLock refresh(this);
    if (level != FDetailLevel) SetNewDetailLevel(level);
    // Runs even if the level of this box is unchanged, so children that were switched individually
    // return to the common level.
    SetChildDetailLevel();
    if (FAutoAlign != aaNever) RequestResize();
}

void TCustomAutoAlignGroupBox::SetNewDetailLevel(TEDetailLevel level)
{
    TAlignLock align(this);
    const TEDetailLevel old = FDetailLevel;
    FDetailLevel = level;
    FSelectButton->update();
    RefreshDetailLevel();
    // Reports the requested level. Under the refresh lock of SetDetailLevel the refresh above is
    // only noted, and the limit set by the fields of the box is applied after this event.
    if (OnDetailLevelChange) OnDetailLevelChange(this, old, level);
}

void TCustomAutoAlignGroupBox::SetChildDetailLevel()
{
    // Each child box reports its change upwards through SetDetailValid. The flag makes this box
    // ignore those reports while it is itself changing the children; one button refresh after the
    // loop replaces them.
    FDetailValidChange = false;
    {
        TAlignLock align(this);
        TRefreshDetailLevelLock refresh(this);
        for (QObject* o : children())
            if (auto* w = qobject_cast<QWidget*>(o); w && !IsHeadButton(w) && HasProperty(w, "DetailLevel"))
                SetDetailLevelOfControl(w, FDetailLevel);
    }
    RefreshDetailButtonState();
    FDetailValidChange = true;
}

// Moves to the next level at which something would change and skips levels without effect. When
// cycling, the direction given by "more" is ignored and the two levels alternate.
void TCustomAutoAlignGroupBox::NextDetailLevel(bool more, bool cycle)
{
    auto step = [&](TEDetailLevel l) {
        if (cycle) return l == dlHigh ? dlLow : dlHigh;
        // Levels count downwards: a smaller value means more detail, so "more" subtracts and stops
        // at dlHigh, while "less" adds and stops at dlLow.
        return more ? std::max(static_cast<TEDetailLevel>(l - 1), dlHigh)
                    : std::min(static_cast<TEDetailLevel>(l + 1), dlLow);
    };
    TEDetailLevel level = FDetailLevel;
    TEDetailLevel next = level;
    for (;;) {
        next = step(level);
        // The loop ends at the limit, on return to the starting level, or at a level with an
        // effect. From dlLow with nothing to gain, a plain step still ends at dlHigh, whereas a
        // cycling step comes back to dlLow.
        if (next == level || next == FDetailLevel || HasDetailChanges(next)) break;
        level = next;
    }
    SetDetailLevel(next);
}

void TCustomAutoAlignGroupBox::MoreDetails()
{
    TAlignLock lock(this);
    NextDetailLevel(true, false);
}

void TCustomAutoAlignGroupBox::LessDetails()
{
    NextDetailLevel(false, false);
}

// The recursive form asks whether any more detail can be had, not whether the level is dlHigh. A
// box whose own fields offer no more than dlLow can therefore be at its most while on dlLow.
bool TCustomAutoAlignGroupBox::IsMostDetail(bool recursive)
{
    if (FFixedHighDetail) return true;
    if (!recursive) return FDetailLevel == dlHigh;
    if (GetMostDetails() < FDetailLevel) return false;
    for (TCustomAutoAlignGroupBox* child : FAutoAlignGroupBoxes) {
        if (!child->isHidden()) {
            if (!child->IsMostDetail(true)) return false;
        } else if (child->inherits("TMultiSwitchGroupBox")) {
            const std::optional<TInvisibleReason> r = InvisibleReasonOf(child);
            if (r && r->Contains(irDetailLevel) && !child->IsMostDetail(true)) return false;
        }
    }
    return true;
}

bool TCustomAutoAlignGroupBox::IsLeastDetail(bool recursive)
{
    // A fixed box reports both most and least detail, which makes RefreshDetailButtonState disable
    // both buttons.
    if (FFixedHighDetail) return true;
    if (FDetailLevel != dlLow) return false;
    if (!recursive) return true;
    for (TCustomAutoAlignGroupBox* child : FAutoAlignGroupBoxes)
        if (!child->isHidden() && !child->IsLeastDetail(true)) return false;
    return true;
}

// Child boxes are asked in turn and compare against their own current level. Controls that are
// hidden for reasons other than detail are left out, as a change of level would not show them.
bool TCustomAutoAlignGroupBox::HasDetailChanges(TEDetailLevel level)
{
    bool any = false;
    const TEDetailLevel c = FDetailLevel;
    for (QObject* o : children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || IsHeadButton(w)) continue;
        any = true;
        if (auto* box = qobject_cast<TAutoAlignGroupBox*>(w)) {
            if (!box->isHidden() && box->HasDetailChanges(level)) return true;
            continue;
        }
        const TCalcItem* item = ItemOfControl(w);
        if (!item || (w->isHidden() && !HiddenOnlyForDetail(w))) continue;
        const TEDetailLevel d = item->GetDetailLevel();
        // Going from dlLow to dlHigh, an item at dlHigh counts because it is newly reached, and an
        // item at dlLow does not.
        if ((level <= d && d < c) || (c < d && d <= level)) return true;
    }
    // A box without any content reports a change, so NextDetailLevel does not skip a level on its
    // account.
    return !any;
}

// The result is cached until SetDetailValid(false) discards it.
TEDetailLevel TCustomAutoAlignGroupBox::GetMostDetails()
{
    if (!FDetailValid) RecalcMostAndLeastDetails();
    return FMostDetails;
}

// Finds the highest detail among the items of this box's own controls. Visible nested boxes are
// skipped, as they keep their own level, but they still count as content: a box holding nothing
// else gets dlLow.
void TCustomAutoAlignGroupBox::RecalcMostAndLeastDetails()
{
    TEDetailLevel most = dlLow;
    bool any = false;
    for (QObject* o : children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || IsHeadButton(w)) continue;
        any = true;
        // Nothing exceeds dlHigh, so the search can stop.
        if (most == dlHigh) break;
        if (qobject_cast<TCustomAutoAlignGroupBox*>(w) && !w->isHidden()) continue;
        const TCalcItem* item = ItemOfControl(w);
        if (!item) continue;
        if (w->isHidden() && !(HiddenOnlyForDetail(w) && item->GetDetailLevel() != dlInvisible)) continue;
        most = MaxDetail(most, item->GetDetailLevel());
    }
    // An empty box gets dlHigh so that its level is not limited by fields it does not have.
    FMostDetails = any ? most : dlHigh;
    FDetailValid = true;
}

void TCustomAutoAlignGroupBox::SetDetailValid(bool valid)
{
    // An already invalid box stops here, which also ends the climb to its ancestors. While
    // FDetailValidChange is off, reports from the children have no effect.
    if (valid == FDetailValid || !FDetailValidChange) return;
    FDetailValid = valid;
    if (!valid) {
        RefreshDetailLevel();
        if (auto* p = ParentBoxOf(this)) p->SetDetailValid(false);
    }
}

void TCustomAutoAlignGroupBox::RefreshDetailLevel()
{
    // While locked, only the wish is recorded; UnlockRefreshDetailLevel carries it out.
    if (FRefreshDetailLevelLock > 0) {
        FWantRefreshDetailLevel = true;
        return;
    }
    // The button refresh below notifies the parent boxes, and handlers may call back into this
    // box. The flag breaks such a circle, and TClear resets it on every way out, including an
    // exception.
    if (FRefreshing) return;
    FRefreshing = true;
    struct TClear
    {
        TCustomAutoAlignGroupBox* Box;
        ~TClear()
        {
            Box->FRefreshing = false;
            Box->FWantRefreshDetailLevel = false;
        }
    } clear{this};
    {
        TAlignLock align(this);
        // Limits the level to what the fields offer: a box set to dlHigh whose fields all stand at
        // dlLow falls back to dlLow. The fixed high level is applied afterwards and therefore
        // wins.
        FDetailLevel = MinDetail(FDetailLevel, GetMostDetails());
        if (FFixedHighDetail) FDetailLevel = dlHigh;
    }
    RefreshDetailButtonState();
}

void TCustomAutoAlignGroupBox::RefreshDetailButtonState()
{
    if (FDetailButtonStateLock > 0) {
        FWantDetailButtonState = true;
        return;
    }
    FWantDetailButtonState = false;
    const bool most = IsMostDetail(true);
    const bool least = IsLeastDetail(true);
    // The event fires before the buttons are switched, and only if at least one of them is about
    // to change.
    if ((FMoreDetailButton->isEnabled() != !most || FLessDetailButton->isEnabled() != !least) &&
        OnInternalDetailLevelChange)
        OnInternalDetailLevelChange(this);
    FMoreDetailButton->setEnabled(!most);
    FLessDetailButton->setEnabled(!least);
    // The parent is told even if nothing changed here, because its own answer depends on its child
    // boxes. The refresh climbs in this way up to the outermost box.
    if (auto* p = ParentBoxOf(this)) {
        p->SetDetailValid(false);
        p->RefreshDetailButtonState();
    }
}

void TCustomAutoAlignGroupBox::LockRefreshDetailLevel()
{
    ++FRefreshDetailLevelLock;
}

void TCustomAutoAlignGroupBox::UnlockRefreshDetailLevel()
{
    if (FRefreshDetailLevelLock > 0) --FRefreshDetailLevelLock;
    // This also works for nested locks: if an outer lock is still held, RefreshDetailLevel finds
    // the counter above zero and records the wish again for the next unlock.
    if (FWantRefreshDetailLevel) {
        FWantRefreshDetailLevel = false;
        RefreshDetailLevel();
    }
}

void TCustomAutoAlignGroupBox::LockDetailButtonState()
{
    ++FDetailButtonStateLock;
}

void TCustomAutoAlignGroupBox::UnlockDetailButtonState()
{
    if (FDetailButtonStateLock > 0) --FDetailButtonStateLock;
    if (FWantDetailButtonState) {
        FWantDetailButtonState = false;
        RefreshDetailButtonState();
    }
}

// Writes one digit per entry, the level value minus 1. A child is written here and once more by
// its own call, so a box with level value 1 and one childless child with value 2 gives "011".
void TCustomAutoAlignGroupBox::GetDetailInformation(QString& text) const
{
    text += QChar(u'0' + (FDetailLevel - 1));
    for (QObject* o : children())
        if (auto* child = qobject_cast<TCustomAutoAlignGroupBox*>(o)) {
            text += QChar(u'0' + (child->FDetailLevel - 1));
            child->GetDetailInformation(text);
        }
}

// Must list the boxes in the same order and with the same repetitions as GetDetailInformation,
// since SetDetailInformation matches digits to boxes by position alone.
void TCustomAutoAlignGroupBox::GetStructureInformation(
    std::vector<std::pair<QString, TCustomAutoAlignGroupBox*>>& list) const
{
    list.emplace_back(objectName(), const_cast<TCustomAutoAlignGroupBox*>(this));
    for (QObject* o : children())
        if (auto* child = qobject_cast<TCustomAutoAlignGroupBox*>(o)) {
            list.emplace_back(child->objectName(), child);
            child->GetStructureInformation(list);
        }
}

bool TCustomAutoAlignGroupBox::SetDetailInformation(const QString& text)
{
    std::vector<std::pair<QString, TCustomAutoAlignGroupBox*>> list;
    GetStructureInformation(list);
    // A different number of entries means that the string belongs to another box structure, so
    // nothing is applied.
    if (static_cast<int>(list.size()) != text.size()) return false;
    // The string comes from the settings, where anyone can edit it: refuse it whole unless every digit is a
    // level.
    for (const QChar ch : text)
        if (ch != u'0' && ch != u'1') return false;
    // A parent comes before its children in the list. That order matters, because SetDetailLevel
    // passes the parent's level down and the later entries then give the children their own.
    for (size_t i = 0; i < list.size(); ++i)
        list[i].second->SetDetailLevel(
            static_cast<TEDetailLevel>(text[static_cast<int>(i)].unicode() - u'0' + 1));
    return true;
}

// ---- visibility ----

void TCustomAutoAlignGroupBox::SetInvisible(bool value)
{
    if (value == FInvisible) return;
    FInvisible = value;
    RefreshVisible();
    // The parent has to align again, as this box now takes up space or gives it free.
    if (auto* p = ParentBoxOf(this)) p->AlignControls();
}

void TCustomAutoAlignGroupBox::SetVisibleMode(TEAAGBVisibleMode value)
{
    FVisibleMode = value;
    RefreshVisible();
}

// Tests isHidden(), not isVisible(): the children of a hidden box are never visible, so the box
// could not reappear otherwise. Separate windows and head buttons do not count, and a box without
// content is treated as visible.
bool TCustomAutoAlignGroupBox::GetChildVisible() const
{
    bool any = false;
    for (QObject* o : children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w->isWindow() || IsHeadButton(w)) continue;
        any = true;
        if (!w->isHidden()) return true;
        // In this mode the box stays on screen although its fields are folded away, so the user
        // can still unfold them from the head.
        if (FVisibleMode == vmInvisibleReason && HiddenOnlyForDetail(w)) return true;
    }
    return !any;
}

// True if all content is hidden and at least one control is hidden for its detail level alone. An
// empty box yields false, because more detail would reveal nothing there.
bool TCustomAutoAlignGroupBox::ShowsOnlyItsHead() const
{
    bool detail = false;
    for (QObject* o : children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w->isWindow() || IsHeadButton(w)) continue;
        if (!w->isHidden()) return false;
        detail = detail || HiddenOnlyForDetail(w);
    }
    return detail;
}

void TCustomAutoAlignGroupBox::RefreshVisible()
{
    if (FDestroying) return;
    bool visible = false;
    if (FInvisible)
        visible = false;
    else if (FVisibleMode == vmEver)
        visible = true;
    else
        visible = GetChildVisible();
    // Has to run before the early return: hiding the last field can bring up the more-details
    // button while the visibility of the box stays the same.
    PlaceHeadButtons();
    if (isHidden() == !visible) return;
    setVisible(visible);
    UpdateNavBars(true);
}

void TCustomAutoAlignGroupBox::MakeVisible()
{
    if (OnBeforeAControlBecomesVisible) OnBeforeAControlBecomesVisible(this);
}

// ---- navigation bars ----

void TCustomAutoAlignGroupBox::AddNavBar(IGroupBoxNavBar* navBar)
{
    // Null and already registered bars are ignored, so there is one free notification per bar.
    if (!navBar || std::find(FNavBars.begin(), FNavBars.end(), navBar) != FNavBars.end()) return;
    FNavBars.push_back(navBar);
    navBar->OnFree().Add(this, &TCustomAutoAlignGroupBox::MxFreeNotify);
}

void TCustomAutoAlignGroupBox::DelNavBar(IGroupBoxNavBar* navBar)
{
    auto it = std::find(FNavBars.begin(), FNavBars.end(), navBar);
    if (it == FNavBars.end()) return;
    // The entry is removed before the bar is told, so a call back into DelNavBar from there finds
    // nothing and returns.
    FNavBars.erase(it);
    navBar->OnFree().Delete(this, &TCustomAutoAlignGroupBox::MxFreeNotify);
    navBar->DelGroupBox(this);
}

void TCustomAutoAlignGroupBox::UpdateNavBars(bool)
{
    // Iterates over a copy, so the list may change while a bar refreshes itself.
    for (IGroupBoxNavBar* bar : std::vector<IGroupBoxNavBar*>(FNavBars)) bar->RefreshGroupBox(this);
}

// ---- mouse ----

void TCustomAutoAlignGroupBox::mousePressEvent(QMouseEvent* e)
{
    if (ShowControlInfosOnPress(this, e->button(), e->buttons(), e->modifiers())) return;
    // A press that a head button did not take comes up to the box; the button has handled it.
    for (const TPaintButton* b : {FSelectButton, FWantPrintButton, FMoreDetailButton, FLessDetailButton})
        if (b->isVisible() && b->geometry().contains(e->position().toPoint())) return;
    // Only a left press within the head height counts, and only if the box has a top edge; other
    // presses take the normal Qt path.
    if (e->button() == Qt::LeftButton && FShowFrame.Contains(sfTop) && e->position().y() < FFrame.Top) {
        HeadClick(e->position().toPoint());
        return;
    }
    QWidget::mousePressEvent(e);
}

void TCustomAutoAlignGroupBox::HeadClick(const QPoint& pos)
{
    // The first click on a head that is not hot merely moves the focus into the box. The level
    // changes with a click on a hot head, or if there is nothing to focus.
    if (!WantHotHead() && SelectFirstFocusable()) return;
    if ((FMoreDetailButton->isVisible() && FMoreDetailButton->geometry().contains(pos)) ||
        (FLessDetailButton->isVisible() && FLessDetailButton->geometry().contains(pos)))
        return;
    // More detail comes first; once the box shows the most it can, the same click folds it again.
    if (FMoreDetailButton->isEnabled())
        MoreDetails();
    else if (FLessDetailButton->isEnabled())
        LessDetails();
    // Unfolding may have revealed a first field that can take the focus, so it is tried again.
    if (!WantHotHead()) SelectFirstFocusable();
}
