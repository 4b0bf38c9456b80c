/*
 * Holds the properties of five head elements and works out where they stand side by side. Setters
 * report real changes through Changed, which reaches the handler given to SetOnPropChange.
 * CalcPositions goes through the elements in the order of FOrderList, and its widths and result
 * use the same index.
 */
#include "calcui/ui/AAGHeadProps.h"

#include "foundation/decl/MxExceptions.h"

#include <QPalette>

THeadElementProps::THeadElementProps(QString name, THeadAlignment alignment, int margin, bool visible)
    : FName(std::move(name)), FAlignment(alignment), FMargin(margin), FVisible(visible)
{}

void THeadElementProps::SetAlignment(THeadAlignment value)
{
    // An equal value ends here without a notification; otherwise the value is stored before
    // Changed, so a handler already reads the new one.
    if (value == FAlignment) return;
    FAlignment = value;
    Changed();
}

void THeadElementProps::SetMargin(int value)
{
    if (value == FMargin) return;
    FMargin = value;
    Changed();
}

void THeadElementProps::SetVisible(bool value)
{
    if (value == FVisible) return;
    FVisible = value;
    Changed();
}

void TButtonProps::SetFlat(bool value)
{
    if (value == FFlat) return;
    FFlat = value;
    Changed();
}

void TDetailButtonProps::SetHintMinus(const QString& value)
{
    if (value == FHintMinus) return;
    FHintMinus = value;
    Changed();
}

void TDetailButtonProps::SetHintPlus(const QString& value)
{
    if (value == FHintPlus) return;
    FHintPlus = value;
    Changed();
}

void TIconProps::SetStretch(bool value)
{
    if (value == FStretch) return;
    FStretch = value;
    Changed();
}

TLabelProps::TLabelProps(QString name, THeadAlignment alignment, int margin, bool visible)
    : THeadElementProps(std::move(name), alignment, margin, visible),
      FShadowColor(QPalette().color(QPalette::Dark))
{}

void TLabelProps::SetShadowColor(const QColor& value)
{
    if (value == FShadowColor) return;
    FShadowColor = value;
    Changed();
}

void TLabelProps::SetShadowOffset(int value)
{
    if (value == FShadowOffset) return;
    FShadowOffset = value;
    Changed();
}

void TLabelProps::SetShadowStyle(TShadowStyle value)
{
    if (value == FShadowStyle) return;
    FShadowStyle = value;
    Changed();
}

TAAGHeadProps::TAAGHeadProps()
    : FSelectButton(std::make_unique<TButtonProps>(QStringLiteral("SelectButton"), haRight, 5, false)),
      FDetailButton(std::make_unique<TDetailButtonProps>(QStringLiteral("DetailButton"), haRight, 5, false)),
      FWantPrintButton(std::make_unique<TButtonProps>(QStringLiteral("WantPrintButton"), haRight, 5, true)),
      FSymbol(std::make_unique<TIconProps>(QStringLiteral("Symbol"), haLeft, 10, false)),
      FHeadLine(std::make_unique<TLabelProps>(QStringLiteral("HeadLine"), haLeft, 10, true))
{
    // These pointers do not own the elements, the unique_ptr members do. FOrder repeats the index
    // in this list, so the two must be changed together.
    FOrderList = {FSelectButton.get(), FDetailButton.get(), FWantPrintButton.get(), FSymbol.get(),
                  FHeadLine.get()};
    for (int i = 0; i < cHeadElementCount; ++i) FOrderList[i]->FOrder = i;
}

std::array<std::optional<int>, cHeadElementCount>
TAAGHeadProps::CalcPositions(int totalWidth, const std::array<int, cHeadElementCount>& widths,
                             const QString& owner) const
{
    std::array<std::optional<int>, cHeadElementCount> pos;
    for (int i = 0; i < cHeadElementCount; ++i) {
        const THeadElementProps& e = *FOrderList[i];
        // A hidden element keeps an empty position and takes no room.
        if (!e.Visible()) continue;
        const int w = widths[i];
        const int m = e.Margin();
        int shift = 0;
        switch (e.Alignment()) {
        case haLeft:
            shift = 0;
            break;
        case haRight:
            // A new right-aligned element goes to the edge and pushes earlier ones left: with
            // total width 200, margins 5 and widths 20 and 30, the first stands at 175, then moves
            // by -35 to 140 while the second gets 165.
            shift = -(w + m);
            break;
        case haCenter:
            // Half the added room moves the earlier ones left, so the group stays centred. At
            // total width 200 with margins 10 and widths 40 and 20, the first at 85 moves to 70
            // and the second gets (50 + 200 - 20 + 10) / 2 = 120.
            shift = -(w + m) / 2;
            break;
        default:
            throw EMxInternal(owner, QStringLiteral("#AG002"));
        }
        int sum = 0;
        for (int j = 0; j < i; ++j) {
            const THeadElementProps& before = *FOrderList[j];
            if (!pos[j] || before.Alignment() != e.Alignment()) continue;
            sum += before.Margin() + widths[j];
            *pos[j] += shift;
        }
        switch (e.Alignment()) {
        case haLeft:
            pos[i] = sum + m;
            break;
        case haRight:
            pos[i] = totalWidth - m - w;
            break;
        case haCenter:
            pos[i] = (sum + totalWidth - w + m) / 2;
            break;
        default:
            throw EMxInternal(owner, QStringLiteral("#AG003"));
        }
    }
    return pos;
}

void TAAGHeadProps::SetOnPropChange(std::function<void()> handler)
{
    // The elements look the handler up at call time, so it may be replaced or empty. They keep
    // this object's address, which must stay valid as long as they can report.
    FOnPropChange = std::move(handler);
    for (THeadElementProps* e : FOrderList)
        e->OnChange = [this] {
            if (FOnPropChange) FOnPropChange();
        };
}
