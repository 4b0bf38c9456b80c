/*
 * Paints the trees' icons in code and keeps each finished picture for reuse. The three public
 * functions go through Cached, which calls the matching maker only when an index and size pair is
 * asked for the first time. The makers place their shapes as fractions of the side length or at
 * sizes derived from it, so one routine serves different icon sizes. An action index without a
 * glyph of its own falls back to the numbered tile.
 */
#include "help/authoring/HelpTreeImages.h"

#include <QHash>
#include <QPainter>

namespace {

QPixmap Blank(int size)
{
    QPixmap pixmap(size, size);
    // A new QPixmap holds undefined pixels, so without this fill the areas left unpainted would
    // show garbage instead of the cell's background.
    pixmap.fill(Qt::transparent);
    return pixmap;
}

// A closed outline given in fractions of the picture's side.
void DrawShape(QPainter& p, int size, std::initializer_list<QPointF> corners, const QColor& line, const QColor& fill)
{
    QPolygonF shape;
    for (const QPointF& c : corners) shape << c * size;
    p.setPen(line);
    p.setBrush(fill);
    p.drawPolygon(shape);
}

void DrawPage(QPainter& p, int s, const QColor& fill)
{
    p.setPen(QColor(90, 90, 90));
    p.setBrush(fill);
    p.drawRect(QRectF(s * 0.2, s * 0.1, s * 0.6, s * 0.8));
}

QPixmap Tile(int index, int size)
{
    // A node: a coloured tile with its index.
    static const QColor colours[] = {{70, 130, 180}, {60, 160, 90}, {200, 140, 40}, {150, 80, 170},
                                     {190, 70, 70},  {90, 90, 90},  {40, 150, 160}, {210, 90, 30}};
    QPixmap pixmap = Blank(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // Negative indexes take the first colour and large ones wrap round the eight: index 9 gives 9
    // % 8 = 1, the green. The number drawn on the tile is still the unclamped index.
    p.setBrush(colours[static_cast<unsigned>(std::max(index, 0)) % std::size(colours)]);
    p.drawRoundedRect(QRectF(1, 1, size - 2, size - 2), 3, 3);
    QFont font = p.font();
    font.setPixelSize(size / 2);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, size, size), Qt::AlignCenter, QString::number(index));
    return pixmap;
}

QPixmap Drawn(int index, int size)
{
    QPixmap pixmap = Blank(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const int s = size;
    switch (index) {
    case 14: // edit: a pencil over a page
        DrawPage(p, s, Qt::white);
        p.setPen(QPen(QColor(200, 120, 20), s / 6.0, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(s * 0.3, s * 0.8), QPointF(s * 0.85, s * 0.25));
        break;
    case 6: // new: a page with a green plus
        DrawPage(p, s, Qt::white);
        p.setPen(QPen(QColor(20, 150, 40), s / 7.0));
        p.drawLine(QPointF(s * 0.5, s * 0.3), QPointF(s * 0.5, s * 0.7));
        p.drawLine(QPointF(s * 0.3, s * 0.5), QPointF(s * 0.7, s * 0.5));
        break;
    case 22: // choose: an open folder
        DrawShape(p, s, {{0.1, 0.3}, {0.4, 0.3}, {0.5, 0.4}, {0.9, 0.4}, {0.9, 0.8}, {0.1, 0.8}}, QColor(120, 90, 20),
                  QColor(240, 200, 80));
        break;
    case 23: // delete the assignment: a red cross
        p.setPen(QPen(QColor(200, 30, 30), s / 6.0, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(s * 0.25, s * 0.25), QPointF(s * 0.75, s * 0.75));
        p.drawLine(QPointF(s * 0.75, s * 0.25), QPointF(s * 0.25, s * 0.75));
        break;
    case 10: // note: a yellow sheet with lines
        DrawPage(p, s, QColor(255, 240, 120));
        p.setPen(QColor(120, 100, 40));
        for (double y : {0.35, 0.5, 0.65}) p.drawLine(QPointF(s * 0.3, s * y), QPointF(s * 0.7, s * y));
        break;
    default:
        // An index without a glyph gets the tile, so 7 yields a tile marked 7. This painter is
        // ended first because its pixmap is dropped.
        p.end();
        return Tile(index, size);
    }
    return pixmap;
}

// Each picture is drawn once per size.
template <QPixmap (*Make)(int, int)>
const QPixmap& Cached(int key, int size)
{
    // The static belongs to one instantiation of the template, so each maker has its own cache and
    // control image 6 cannot collide with action glyph 6. Entries stay until the program ends. The
    // reference points into the hash, where a later insert can move it; the public functions
    // therefore return a copy, which is cheap because QPixmap shares its data.
    static QHash<QPair<int, int>, QPixmap> cache;
    auto it = cache.find({key, size});
    if (it == cache.end()) it = cache.insert({key, size}, Make(key, size));
    return *it;
}

QPixmap DrawnBookmark(int slot, int size)
{
    QPixmap pixmap = Blank(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    DrawShape(p, size, {{0.2, 0.05}, {0.8, 0.05}, {0.8, 0.95}, {0.5, 0.7}, {0.2, 0.95}}, QColor(30, 60, 140),
              QColor(90, 140, 230));
    QFont font = p.font();
    font.setPixelSize(size * 9 / 16);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    // The digit is centred in the upper three quarters, at size 16 the top 12 pixels with a
    // 9-pixel font, to keep it above the ribbon's notch.
    p.drawText(QRect(0, 0, size, size * 3 / 4), Qt::AlignCenter, QString::number(slot));
    return pixmap;
}

} // namespace

QPixmap HelpMainImage(int index, int size) { return Cached<&Drawn>(index, size); }
QPixmap HelpControlImage(int index, int size) { return Cached<&Tile>(index, size); }
QPixmap HelpBookmarkImage(int slot, int size) { return Cached<&DrawnBookmark>(slot, size); }
