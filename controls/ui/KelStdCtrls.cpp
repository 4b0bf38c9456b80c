/*
 * Implements small controls and helpers: hidden selections in line edits, a menu that announces
 * its end, a label with markup and shadow, a label that fits a file path to its width, and an
 * owner-drawn button. They share no state, but most follow one pattern, in which a setter ignores
 * an equal value, stores a new one and then repaints or rebuilds. The button keeps the mouse press
 * apart from its pressed look, and both feed PaintState, which picks the frame to draw.
 */
#include "controls/ui/KelStdCtrls.h"

#include "controls/ui/GreekDraw.h"

#include <QApplication>
#include <QEnterEvent>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>

namespace {

// Applies the inactive selection colours for the flag an edit holds; run again whenever the edit's colours change,
// since the edits set their own background and text colours.
void ApplySelectionColors(QLineEdit* edit)
{
    // An edit without the property counts as not hiding.
    const bool hide = edit->property("HideSelection").toBool();
    QPalette pal = edit->palette();
    // Hiding gives the inactive selection the colours of ordinary text and background, so it
    // vanishes when the window is inactive. Otherwise the active selection colours are copied.
    const QColor highlight = hide ? pal.color(QPalette::Inactive, QPalette::Base) : pal.color(QPalette::Active, QPalette::Highlight);
    const QColor text = hide ? pal.color(QPalette::Inactive, QPalette::Text)
                             : pal.color(QPalette::Active, QPalette::HighlightedText);
    // Ends the recursion: setPalette raises another PaletteChange, the keeper calls this function
    // again, and that second run finds the colours in place.
    if (pal.color(QPalette::Inactive, QPalette::Highlight) == highlight &&
        pal.color(QPalette::Inactive, QPalette::HighlightedText) == text)
        return;
    pal.setColor(QPalette::Inactive, QPalette::Highlight, highlight);
    pal.setColor(QPalette::Inactive, QPalette::HighlightedText, text);
    edit->setPalette(pal);
}

// Lives as a child of the edit it watches and is deleted with it. It is installed on that edit
// alone, which is what the cast in eventFilter relies on.
class TSelectionColorKeeper : public QObject
{
public:
    explicit TSelectionColorKeeper(QLineEdit* edit) : QObject(edit) { edit->installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::PaletteChange) ApplySelectionColors(static_cast<QLineEdit*>(watched));
        // The edit still has to handle the event itself.
        return false;
    }
};

} // namespace

void SetHideSelection(QLineEdit* edit, bool hide)
{
    // The property is invalid only before the first call, so an edit gets one keeper however often
    // the flag changes. This test must therefore stay ahead of setProperty.
    if (!edit->property("HideSelection").isValid()) new TSelectionColorKeeper(edit);
    edit->setProperty("HideSelection", hide);
    ApplySelectionColors(edit);
}

bool HidesSelection(const QLineEdit* edit)
{
    // Judges by the palette and not by the property, so an edit whose inactive colours happen to
    // match also counts as hiding.
    const QPalette& pal = edit->palette();
    return pal.color(QPalette::Inactive, QPalette::Highlight) == pal.color(QPalette::Inactive, QPalette::Base) &&
           pal.color(QPalette::Inactive, QPalette::HighlightedText) == pal.color(QPalette::Inactive, QPalette::Text);
}

TKelPopupMenu::TKelPopupMenu(QWidget* parent) : QMenu(parent) {}

TKelPopupMenu::~TKelPopupMenu()
{
    // Listeners are called while the QMenu part is still whole, but parts of a class derived from
    // this one are already gone.
    FOnFree.Fire(this);
}

TKelCustomGreekLabel::TKelCustomGreekLabel(QWidget* parent) : TKelCustomLabel(parent)
{
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void TKelCustomGreekLabel::SetShadowColor(const QColor& value)
{
    if (FShadowColor == value) return;
    FShadowColor = value;
    update();
}

void TKelCustomGreekLabel::SetShadowOffset(int value)
{
    if (FShadowOffset == value) return;
    FShadowOffset = value;
    update();
}

void TKelCustomGreekLabel::SetShadowStyle(TShadowStyle value)
{
    if (FShadowStyle == value) return;
    FShadowStyle = value;
    update();
}

void TKelCustomGreekLabel::SetTransparent(bool value)
{
    if (FTransparent == value) return;
    FTransparent = value;
    update();
}

void TKelCustomGreekLabel::SetUseGreek(bool value)
{
    if (FUseGreek == value) return;
    FUseGreek = value;
    update();
}

void TKelCustomGreekLabel::paintEvent(QPaintEvent* event)
{
    if (!FUseGreek) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter canvas(this);
    canvas.setFont(font());
    const QSize size = GetFormatTextExtent(text(), font());
    if (!FTransparent) canvas.fillRect(rect(), palette().color(backgroundRole()));
    QColor textColor = palette().color(foregroundRole());
    QColor shadowColor = Qt::white;
    // Offset of the shadow from the text, both right and down; 0 means no shadow. A raised text
    // has its white copy one pixel up and left, a lowered one has it down and right.
    int o = 0;
    switch (FShadowStyle) {
    case sstRaised: o = -1; break;
    case sstLowered: o = 1; break;
    case sstHasShadow:
        o = FShadowOffset;
        shadowColor = FShadowColor;
        break;
    case sstNormalWithDisable:
        // An enabled label of this style keeps offset 0 and is drawn plain.
        if (!isEnabled()) {
            o = 1;
            textColor = QApplication::palette().color(QPalette::Dark);
            shadowColor = QApplication::palette().color(QPalette::Light);
        }
        break;
    case sstNoShadow: break;
    }
    const Qt::Alignment a = alignment();
    // The offset counts as part of the text's size. With a height of 40, a text of 16 and an
    // offset of 2, centring gives 11 and bottom alignment gives 22, where the shadow ends exactly
    // at 40.
    int y = 0;
    if (a & Qt::AlignVCenter)
        y = (height() - size.height() - o) / 2;
    else if (a & Qt::AlignBottom)
        y = height() - size.height() - o;
    int x = 0;
    if (a & Qt::AlignHCenter)
        x = (width() - size.width() - o) / 2;
    else if (a & Qt::AlignRight)
        x = width() - size.width() - o;
    // The shadow comes first so that the text lies over it.
    if (o != 0) {
        canvas.setPen(shadowColor);
        DrawFormatText(text(), canvas, QRect(x + o, y + o, width() - x - o, height() - y - o), false, gaLeft, true);
    }
    canvas.setPen(textColor);
    DrawFormatText(text(), canvas, QRect(x, y, width() - x, height() - y), false, gaLeft, true);
}

TKelFileLabel::TKelFileLabel(QWidget* parent) : TKelCustomLabel(parent)
{
    // The caption is shortened to fit one line, so it must not wrap.
    setWordWrap(false);
}

void TKelFileLabel::SetFileName(const QString& value)
{
    if (FFileName == value) return;
    FFileName = value;
    Rebuild();
}

void TKelFileLabel::SetDirection(TDirection value)
{
    if (FDirection == value) return;
    FDirection = value;
    Rebuild();
}

void TKelFileLabel::SetSeparator(const QString& value)
{
    if (FSeparator == value) return;
    FSeparator = value;
    Rebuild();
}

void TKelFileLabel::resizeEvent(QResizeEvent* event)
{
    TKelCustomLabel::resizeEvent(event);
    Rebuild();
}

void TKelFileLabel::changeEvent(QEvent* event)
{
    TKelCustomLabel::changeEvent(event);
    // A new font changes the measured widths, so the caption has to be fitted again.
    if (event->type() == QEvent::FontChange) Rebuild();
}

void TKelFileLabel::Rebuild()
{
    FParts = SplitFilePath(FFileName, FSeparator);
    const TFontTextMetric metric(font());
    const QString caption = ShortenFilePath(FFileName, FSeparator, FDirection, width(), metric);
    // An unchanged caption is not set again, since setText can start a new layout, whose resize
    // would come back here.
    if (caption != text()) setText(caption);
}

TPaintButton::TPaintButton(QWidget* parent) : QWidget(parent)
{
    // Read once; a later change of the application palette leaves the button's colour alone.
    FColor = QApplication::palette().color(QPalette::Button);
    setMouseTracking(true);
}

void TPaintButton::SetButtonDown(bool value)
{
    if (FButtonDown == value) return;
    FButtonDown = value;
    update();
}

void TPaintButton::SetColor(const QColor& value)
{
    if (FColor == value) return;
    FColor = value;
    update();
}

void TPaintButton::SetFlat(bool value)
{
    if (FFlat == value) return;
    FFlat = value;
    update();
}

void TPaintButton::SetSimpleBorder(bool value)
{
    if (FSimpleBorder == value) return;
    FSimpleBorder = value;
    update();
}

TDrawButtonState TPaintButton::PaintState() const
{
    // A disabled button is not shown pressed, even when FButtonDown is set.
    if (FButtonDown && isEnabled()) return dbsDown;
    // A flat button gets a raised frame while the mouse is over it. It also keeps one while a
    // press is held outside it, since FMouseButtonDown is still set then.
    if (FFlat && !FMouseButtonDown && (!FMouseInControl || !isEnabled())) return dbsFlat;
    return dbsUp;
}

void TPaintButton::paintEvent(QPaintEvent*)
{
    const int w = width();
    const int h = height();
    if (w <= 0 || h <= 0) return;
    QImage picture(w, h, QImage::Format_ARGB32_Premultiplied);
    picture.fill(palette().color(QPalette::Window));
    const TDrawButtonState state = PaintState();
    const bool classic = MxStyle()->WantDevavu6Style();
    {
        QPainter p(&picture);
        // The classic style draws its frame in two passes; this one comes before the pen and brush
        // are set and is one pixel smaller each way than the second.
        if (classic) DrawButtonFrame(p, QRect(0, 0, w - 2, h - 2), state, FSimpleBorder, true);
        p.setPen(QPen(Qt::black, 1, Qt::SolidLine));
        p.setBrush(FColor);
        if (classic)
            DrawButtonFrame(p, QRect(0, 0, w - 1, h - 1), state, FSimpleBorder, false);
        else
            DrawXPButton(p, state, QRect(0, 0, w - 1, h - 1));
        // Called last, so the handler draws on top of the finished frame.
        if (OnPaint) OnPaint(this, p);
    }
    // The last column and row are not the button's.
    QPainter canvas(this);
    // A widget of 80 x 25 shows 79 x 24 pixels of the picture.
    canvas.drawImage(QPoint(0, 0), picture, QRect(0, 0, w - 1, h - 1));
}

void TPaintButton::enterEvent(QEnterEvent* event)
{
    // Hovering is noted only for a flat, enabled button in the active application, as PaintState
    // uses it for flat buttons alone.
    if (FFlat && isEnabled() && QGuiApplication::applicationState() == Qt::ApplicationActive) {
        FMouseInControl = true;
        update();
    }
    QWidget::enterEvent(event);
}

void TPaintButton::leaveEvent(QEvent* event)
{
    if (FFlat && isEnabled()) {
        FMouseInControl = false;
        update();
    }
    QWidget::leaveEvent(event);
}

void TPaintButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        // FMouseButtonDown lasts until the release, while FButtonDown follows the pointer during
        // the drag.
        FMouseButtonDown = true;
        FButtonDown = true;
        update();
    }
    QWidget::mousePressEvent(event);
}

void TPaintButton::mouseMoveEvent(QMouseEvent* event)
{
    if (FMouseButtonDown) {
        const QPoint p = event->position().toPoint();
        // Dragging off the button lifts it and dragging back presses it again. At a width of 80, x
        // from 0 to 79 counts as inside.
        SetButtonDown(p.x() >= 0 && p.x() < width() && p.y() >= 0 && p.y() < height());
    }
    QWidget::mouseMoveEvent(event);
}

void TPaintButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && FMouseButtonDown) {
        FMouseButtonDown = false;
        // Still pressed means the pointer was last inside, so this is a click; a release outside
        // only ends the press.
        if (FButtonDown) {
            FButtonDown = false;
            // The state is already reset, so the handler sees the button up. It must not delete
            // the button directly, because members are still used after the call.
            if (OnClick) OnClick(this);
        }
        update();
    }
    QWidget::mouseReleaseEvent(event);
}

void TPaintButton::changeEvent(QEvent* event)
{
    // PaintState depends on the enabled state.
    if (event->type() == QEvent::EnabledChange) update();
    QWidget::changeEvent(event);
}
