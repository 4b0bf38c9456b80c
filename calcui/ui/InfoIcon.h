#pragma once

#include "calc/items/CalcInfoIcons.h"
#include "controls/ui/MxStyle.h"
#include "foundation/decl/MxExceptions.h"
#include "foundation/process/BasicClasses.h"

#include <QColor>
#include <QPixmap>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

// A property set to a value outside its range.
class EPropertyRange : public EMxException
{
public:
    using EMxException::EMxException;
};

// The pictures of an icon kind, made by InitCalcUi; empty before.
const std::vector<QPixmap>& InfoIconBitmaps(TCalcInfoIcon icon);
// Makes them from the info-icon image list; the value icon gets the style's drop-down arrow.
void MakeInfoIconBitmaps();
void FreeInfoIconBitmaps();

// A small state icon beside a number that acts as a button. Hidden by moving it below its parent's client
// area (top = height + 10), so that it keeps its place among the children.
class TInfoIcon : public QWidget
{
    Q_OBJECT
public:
    explicit TInfoIcon(QWidget* parent = nullptr);

    bool HasType() const { return FHasType; }
    TCalcInfoIcon InfoIconType() const { return FInfoIconType; }
    void SetInfoIconType(TCalcInfoIcon kind);
    int State() const { return FState; }
    // Raises EPropertyRange "TInfoIcon.State invalid" outside 0 .. BitmapCount - 1.
    void SetState(int state);
    int BitmapCount() const { return static_cast<int>(FGlyphs.size()); }
    bool Visible() const { return y() < 10; }
    void SetVisible(bool value);
    bool AllocateSpace() const { return FAllocateSpace; }
    bool Button() const { return FButton; }
    bool ButtonDown() const { return FButtonDown; }
    void SetButtonDown(bool value);
    bool Flat() const { return FFlat; }
    void SetFlat(bool value);
    bool SimpleBorder() const { return FSimpleBorder; }
    void SetSimpleBorder(bool value) { FSimpleBorder = value; }
    TInfoIconAlign InfoIconAlign() const { return FInfoIconAlign; }
    QColor BgColor() const { return FBgColor; }
    void SetBgColor(const QColor& c);
    int NumGlyphs() const { return FNumGlyphs; }
    void SetNumGlyphs(int n) { FNumGlyphs = std::max(1, n); }
    bool MouseInControl() const { return FMouseInControl; }
    TDrawButtonState GetDrawButtonState() const;
    // Painting off while the icon is set up.
    void DoNoRefresh() { FDoRefresh = false; }
    void DoRefresh();
    // A popup menu opens over the icon.
    void DoPopup();

    TNotifyEvent OnClick;
    // The icon was shown or hidden: the owner places its icons again.
    std::function<void()> OnVisibleChange;
    // A right press: the owner rebuilds its menu.
    std::function<void()> OnRightPress;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void SetFrame();
    void SetHover(bool value);

    bool FAllocateSpace = false;
    QColor FBgColor;
    bool FButton = false;
    bool FButtonDown = false;
    bool FDoRefresh = true;
    bool FFlat = false;
    std::vector<QPixmap> FGlyphs;
    TInfoIconAlign FInfoIconAlign = iiaLeft;
    TCalcInfoIcon FInfoIconType = iiNote;
    bool FHasType = false;
    TDrawButtonState FLastButtonState = dbsUp;
    bool FMouseButtonDown = false;
    bool FMouseInControl = false;
    int FNumGlyphs = 1;
    bool FPopping = false;
    bool FSimpleBorder = false;
    int FState = 0;
};

enum TEUserButtonPos : int
{
    ubpVeryLeft,
    ubpLeft,
    ubpRight,
    ubpVeryRight
};

// The description of a button the form adds beside a field; the field stores it and draws nothing.
class TUserButton
{
public:
    explicit TUserButton(int index) : FIndex(index) {}
    QString GetDisplayName() const { return QStringLiteral("UserButton %1").arg(FIndex); }
    void Assign(const TUserButton& other);
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int v) { Set(FImageIndex, v); }
    QString Hint() const { return FHint; }
    void SetHint(const QString& v) { Set(FHint, v); }
    bool Visible() const { return FVisible; }
    void SetVisible(bool v) { Set(FVisible, v); }
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool v) { Set(FEnabled, v); }
    TEUserButtonPos Position() const { return FPosition; }
    void SetPosition(TEUserButtonPos v) { Set(FPosition, v); }
    bool ParentHint() const { return FParentHint; }
    void SetParentHint(bool v) { Set(FParentHint, v); }
    bool ParentShowHint() const { return FParentShowHint; }
    void SetParentShowHint(bool v) { Set(FParentShowHint, v); }
    bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool v) { Set(FShowHint, v); }
    std::function<void(TUserButton*)> OnClick;
    std::function<void(TUserButton*)> OnChanged;

private:
    template <class T> void Set(T& field, const T& v)
    {
        if (field == v) return;
        field = v;
        if (OnChanged) OnChanged(this);
    }
    int FIndex;
    int FImageIndex = 0;
    QString FHint;
    bool FVisible = false;
    bool FEnabled = false;
    TEUserButtonPos FPosition = ubpVeryLeft;
    bool FParentHint = false;
    bool FParentShowHint = false;
    bool FShowHint = false;
};

class TUserButtons
{
public:
    explicit TUserButtons(QObject* owner) : FOwner(owner) {}
    QObject* GetOwner() const { return FOwner; }
    TUserButton& Add();
    int Count() const { return static_cast<int>(FItems.size()); }
    TUserButton& Item(int i) { return *FItems.at(static_cast<std::size_t>(i)); }
    void Assign(const TUserButtons& other);

private:
    QObject* FOwner;
    std::vector<std::unique_ptr<TUserButton>> FItems;
};
