/*
 * Paints colour gradients as rows of filled bands and keeps the editable colour list behind the
 * gradient widget. The Internal functions paint straight to the canvas, while the Ext functions
 * run them on an off-screen picture and copy it over in one step. A changed item colour reaches
 * the widget through the collection's Changed and OnItemChange, which ends in a repaint that takes
 * a new copy of the colours.
 */
#include "controls/ui/KelGradient.h"

#include "controls/MxColors.h"
#include "controls/ui/MxStyle.h"

#include <QImage>
#include <QPainter>

namespace {

void Fill(QPainter& canvas, const std::vector<TGradientBand>& bands)
{
    for (const auto& band : bands) canvas.fillRect(band.Rect, ToQColor(band.Color));
}

std::vector<TMxRGB> ToRGB(const std::vector<QColor>& colors)
{
    std::vector<TMxRGB> out;
    out.reserve(colors.size());
    for (const QColor& c : colors) out.push_back(FromQColor(c));
    return out;
}

// The off-screen picture starts as a fresh bitmap would: white, with the
// default black pen's outline of (0, 0, width - 1, height - 1).
template <class Draw> void OffScreen(QPainter& canvas, const QRect& rect, Draw draw)
{
    // The picture is one pixel larger each way than QRect's own size. The widget's default 250 x
    // 21 arrives as a rectangle of 249 x 20, becomes a picture of 250 x 21 and so covers the whole
    // widget, while draw gets 249 x 20 at the origin.
    const int w = rect.width() + 1;
    const int h = rect.height() + 1;
    if (w <= 0 || h <= 0) return;
    QImage picture(w, h, QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
        // The inner block ends this painter before the picture is copied to the canvas.
        QPainter p(&picture);
        p.setPen(Qt::black);
        p.setBrush(Qt::white);
        p.drawRect(0, 0, w - 2, h - 2);
        draw(p, QRect(0, 0, w - 1, h - 1));
    }
    canvas.drawImage(rect.topLeft(), picture);
}

} // namespace

void InternalDrawGradient(QPainter& canvas, const QRect& rect, const QColor& from, const QColor& to, int steps,
                          bool vertical, int span, double midth)
{
    Fill(canvas, GradientBands(rect, FromQColor(from), FromQColor(to), steps, vertical, span, midth));
}

void ExtDrawGradient(QPainter& canvas, const QRect& rect, const QColor& from, const QColor& to, int steps,
                     bool vertical, int span, double midth)
{
    OffScreen(canvas, rect, [&](QPainter& p, const QRect& r) {
        InternalDrawGradient(p, r, from, to, steps, vertical, span, midth);
    });
}

void InternalArrayDrawGradient(QPainter& canvas, const QRect& rect, const std::vector<QColor>& colors, int steps,
                               bool, int, double midth)
{
    Fill(canvas, ArrayGradientBands(rect, ToRGB(colors), steps, midth));
}

void ExtDrawGradient(QPainter& canvas, const QRect& rect, const std::vector<QColor>& colors, int steps,
                     bool vertical, int span, double midth)
{
    OffScreen(canvas, rect, [&](QPainter& p, const QRect& r) {
        InternalArrayDrawGradient(p, r, colors, steps, vertical, span, midth);
    });
}

void TColorCollectionItem::SetAColor(const QColor& color)
{
    // Setting the same colour again sends no notice, so it causes no repaint.
    if (FColor == color) return;
    FColor = color;
    if (FCollection) FCollection->Changed();
}

TColorCollectionItem& TColorCollection::Add()
{
    // Count() is read before the item is added, so the first item gets index 0. The listener hears
    // of the new item while it is still black; a colour set afterwards sends a second notice.
    FItems.push_back(std::make_unique<TColorCollectionItem>(this, Count()));
    Changed();
    return *FItems.back();
}

void TColorCollection::Clear()
{
    FItems.clear();
    Changed();
}

void TColorCollection::Assign(const TColorCollection& source)
{
    // Clearing the items first would empty the source when a collection is assigned to itself.
    if (&source == this) return;
    FItems.clear();
    for (int i = 0; i < source.Count(); ++i) {
        FItems.push_back(std::make_unique<TColorCollectionItem>(this, i));
        // Writes the field directly rather than through SetAColor, so the listener gets one notice
        // at the end, with the list complete.
        FItems.back()->FColor = source.Items(i).AColor();
    }
    Changed();
}

std::vector<QColor> TColorCollection::Colors() const
{
    std::vector<QColor> out;
    for (const auto& item : FItems) out.push_back(item->AColor());
    return out;
}

void TColorCollection::Changed()
{
    if (OnItemChange) OnItemChange();
}

TKelGradient::TKelGradient(QWidget* parent) : QWidget(parent), FColors(std::make_unique<TColorCollection>(this))
{
    // The white and black defaults go in before the listener is set, so they trigger no
    // ItemChange.
    FColors->Add().SetAColor(Qt::white);
    FColors->Add().SetAColor(Qt::black);
    FColors->OnItemChange = [this] { ItemChange(); };
    resize(250, 21);
}

TKelGradient::~TKelGradient()
{
    // Detached first, so that no change to the collection can call back into a widget being
    // destroyed.
    FColors->OnItemChange = nullptr;
}

void TKelGradient::SetColors(const TColorCollection& colors)
{
    FColors->Assign(colors);
    update();
}

void TKelGradient::SetAStepCount(int value)
{
    FAStepCount = value;
    update();
}

void TKelGradient::SetMidth(double value)
{
    FMidth = value;
    update();
}

void TKelGradient::SetIsVertical(bool value)
{
    FIsVertical = value;
    update();
}

void TKelGradient::SetControlWidth(int value)
{
    FControlWidth = value;
    update();
}

void TKelGradient::ItemChange()
{
    update();
}

void TKelGradient::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // One less each way, as OffScreen adds that pixel back.
    ExtDrawGradient(p, QRect(0, 0, width() - 1, height() - 1), FColors->Colors(), FAStepCount, FIsVertical,
                    FControlWidth, FMidth);
}
