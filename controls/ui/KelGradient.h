/*
 * Declares the gradient drawing functions, a list of colours that reports its changes, and a
 * widget that shows those colours as a band. The collection owns its items, and each item points
 * back to it so that a new colour can raise the collection's OnItemChange. The widget owns one
 * collection and listens there to repaint itself.
 */
#pragma once

#include <QColor>
#include <QRect>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QPainter;

// Gradients with a bent colour course (midth 1 is linear). Rectangles have
// exclusive right and bottom edges.
void InternalDrawGradient(QPainter& canvas, const QRect& rect, const QColor& from, const QColor& to, int steps,
                          bool vertical, int span, double midth);
// As InternalDrawGradient, drawn off-screen first.
void ExtDrawGradient(QPainter& canvas, const QRect& rect, const QColor& from, const QColor& to, int steps,
                     bool vertical, int span, double midth);
// A band through several colours, always left to right; vertical and span are
// not used.
void InternalArrayDrawGradient(QPainter& canvas, const QRect& rect, const std::vector<QColor>& colors, int steps,
                               bool vertical, int span, double midth);
// The off-screen form of InternalArrayDrawGradient.
void ExtDrawGradient(QPainter& canvas, const QRect& rect, const std::vector<QColor>& colors, int steps,
                     bool vertical, int span, double midth);

class TColorCollection;

class TColorCollectionItem
{
public:
    TColorCollectionItem(TColorCollection* collection, int index) : FCollection(collection), FIndex(index) {}
    QColor AColor() const { return FColor; }
    void SetAColor(const QColor& color);
    int Index() const { return FIndex; }
    QString DisplayName() const { return QStringLiteral("Item %1").arg(FIndex); }
    // Takes over the colour only; the item keeps its own collection and index.
    void Assign(const TColorCollectionItem& source) { SetAColor(source.AColor()); }

private:
    friend class TColorCollection;
    // Not owned: the collection owns the item and outlives it. SetAColor accepts null and then
    // sends no notice.
    TColorCollection* FCollection;
    // Stays equal to the position in the list, since items are appended at the end and removed
    // only all together.
    int FIndex;
    QColor FColor = Qt::black;
};

class TColorCollection
{
public:
    explicit TColorCollection(QObject* owner) : FOwner(owner) {}
    TColorCollection(const TColorCollection&) = delete;
    TColorCollection& operator=(const TColorCollection&) = delete;

    QObject* Owner() const { return FOwner; }
    // The reference stays good while more items are added, but Clear and Assign destroy the item.
    TColorCollectionItem& Add();
    // Throws std::out_of_range for an index outside 0 to Count() - 1.
    TColorCollectionItem& Items(int index) { return *FItems.at(index); }
    const TColorCollectionItem& Items(int index) const { return *FItems.at(index); }
    int Count() const { return static_cast<int>(FItems.size()); }
    void Clear();
    void Assign(const TColorCollection& source);
    std::vector<QColor> Colors() const;

    // Holds a single listener. TKelGradient installs its own here, so replacing it on the widget's
    // collection stops the repaint after an item change.
    std::function<void()> OnItemChange;

private:
    friend class TColorCollectionItem;
    void Changed();

    QObject* FOwner;
    // Held by pointer so that an item's address survives growth of the vector.
    std::vector<std::unique_ptr<TColorCollectionItem>> FItems;
};

// A colour band through a list of colours, left to right.
class TKelGradient : public QWidget
{
    Q_OBJECT
public:
    explicit TKelGradient(QWidget* parent = nullptr);
    ~TKelGradient() override;

    TColorCollection& Colors() { return *FColors; }
    void SetColors(const TColorCollection& colors);
    int AStepCount() const { return FAStepCount; }
    void SetAStepCount(int value);
    double Midth() const { return FMidth; }
    void SetMidth(double value);
    bool IsVertical() const { return FIsVertical; }
    void SetIsVertical(bool value);
    int ControlWidth() const { return FControlWidth; }
    void SetControlWidth(int value);

    void ItemChange();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::unique_ptr<TColorCollection> FColors;
    int FAStepCount = 100;
    double FMidth = 1.0;
    bool FIsVertical = false;
    int FControlWidth = 0;
};
