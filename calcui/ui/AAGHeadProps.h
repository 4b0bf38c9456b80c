#pragma once

#include "controls/ui/KelStdCtrls.h"

#include <QColor>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

enum THeadAlignment : int
{
    haLeft = 0,
    haRight = 1,
    haCenter = 2
};

// One element of a group box's head line: where it goes and whether it shows.
class THeadElementProps
{
public:
    THeadElementProps(QString name, THeadAlignment alignment, int margin, bool visible);
    virtual ~THeadElementProps() = default;
    const QString& Name() const { return FName; }
    THeadAlignment Alignment() const { return FAlignment; }
    void SetAlignment(THeadAlignment value);
    int Margin() const { return FMargin; }
    void SetMargin(int value);
    bool Visible() const { return FVisible; }
    void SetVisible(bool value);
    // The element's place in its owner's order list; -1 without owner.
    int Order() const { return FOrder; }
    std::function<void()> OnChange;

protected:
    void Changed()
    {
        if (OnChange) OnChange();
    }

private:
    friend class TAAGHeadProps;
    QString FName;
    THeadAlignment FAlignment;
    int FMargin;
    bool FVisible;
    int FOrder = -1;
};

class TButtonProps : public THeadElementProps
{
public:
    using THeadElementProps::THeadElementProps;
    bool Flat() const { return FFlat; }
    void SetFlat(bool value);

private:
    bool FFlat = false;
};

class TDetailButtonProps : public TButtonProps
{
public:
    using TButtonProps::TButtonProps;
    QString HintMinus() const { return FHintMinus; }
    void SetHintMinus(const QString& value);
    QString HintPlus() const { return FHintPlus; }
    void SetHintPlus(const QString& value);

private:
    QString FHintMinus, FHintPlus;
};

class TIconProps : public THeadElementProps
{
public:
    using THeadElementProps::THeadElementProps;
    bool Stretch() const { return FStretch; }
    void SetStretch(bool value);

private:
    bool FStretch = false;
};

class TLabelProps : public THeadElementProps
{
public:
    TLabelProps(QString name, THeadAlignment alignment, int margin, bool visible);
    QColor ShadowColor() const { return FShadowColor; }
    void SetShadowColor(const QColor& value);
    int ShadowOffset() const { return FShadowOffset; }
    void SetShadowOffset(int value);
    TShadowStyle ShadowStyle() const { return FShadowStyle; }
    void SetShadowStyle(TShadowStyle value);

private:
    QColor FShadowColor;
    int FShadowOffset = 1;
    TShadowStyle FShadowStyle = sstNoShadow;
};

// Index of the five head elements in the order list.
enum THeadElement : int
{
    heSelectButton = 0,
    heDetailButton = 1,
    heWantPrintButton = 2,
    heSymbol = 3,
    heHeadLine = 4
};
constexpr int cHeadElementCount = 5;

// The head line's five elements, in their left-to-right order within one alignment.
class TAAGHeadProps
{
public:
    TAAGHeadProps();
    TAAGHeadProps(const TAAGHeadProps&) = delete;
    TAAGHeadProps& operator=(const TAAGHeadProps&) = delete;

    TButtonProps& SelectButton() { return *FSelectButton; }
    TDetailButtonProps& DetailButton() { return *FDetailButton; }
    TButtonProps& WantPrintButton() { return *FWantPrintButton; }
    TIconProps& Symbol() { return *FSymbol; }
    TLabelProps& HeadLine() { return *FHeadLine; }
    const TLabelProps& HeadLine() const { return *FHeadLine; }
    THeadElementProps& Element(THeadElement e) { return *FOrderList.at(e); }
    const THeadElementProps& Element(THeadElement e) const { return *FOrderList.at(e); }

    // The x of every visible element for a head of totalWidth, the elements being widths[] wide; none for an
    // invisible one. Raises EMxInternal "#AG002"/"#AG003" for an alignment outside the three; owner names the
    // box.
    std::array<std::optional<int>, cHeadElementCount>
    CalcPositions(int totalWidth, const std::array<int, cHeadElementCount>& widths,
                  const QString& owner = {}) const;

    // The change handler of the props and of every element.
    void SetOnPropChange(std::function<void()> handler);

private:
    std::unique_ptr<TButtonProps> FSelectButton;
    std::unique_ptr<TDetailButtonProps> FDetailButton;
    std::unique_ptr<TButtonProps> FWantPrintButton;
    std::unique_ptr<TIconProps> FSymbol;
    std::unique_ptr<TLabelProps> FHeadLine;
    std::vector<THeadElementProps*> FOrderList;
    std::function<void()> FOnPropChange;
};
