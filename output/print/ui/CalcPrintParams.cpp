// Printing a parameter row: check box or long caption, symbol, state icons, value and unit in the columns of
// the container's own layout, scaled onto the page.

#include "calc/items/CalcParameter.h"
#include "calcui/ui/AutoAlignGroupBox.h"
#include "calcui/ui/CalcNumContainer.h"
#include "calcui/ui/CalcNumEdit.h"
#include "calcui/ui/CalcTextEdit.h"
#include "controls/NumFormat.h"
#include "foundation/text/StrFuncMarkup.h"
#include "output/print/ui/CalcPrint.h"
#include "output/print/ui/PrintControlClasses.h"

#include <QLocale>

#include <algorithm>

namespace {

bool HasLong(TLabelStyle s)
{
    return s == lsLong || s == lsBoth;
}

bool HasShort(TLabelStyle s)
{
    return s == lsShort || s == lsBoth;
}

// The section whose rows share the container's columns: its group box, which holds the switch boxes of its
// choices too.
const QWidget* SectionOf(const QWidget* control)
{
    for (const QWidget* w = control->parentWidget(); w; w = w->parentWidget())
        if (qobject_cast<const TCustomAutoAlignGroupBox*>(w) && !w->inherits("TMultiSwitchGroupBox")) return w;
    return control->parentWidget();
}

// The row whose columns a row prints in: a row of a box nested in the section (the values of a switch box)
// takes those of the section's own rows, so its caption, value and unit line up with theirs.
const TCalcNumContainer* ColumnsOf(const TCalcNumContainer* c)
{
    const QWidget* section = SectionOf(c);
    if (c->parentWidget() == section) return c;
    for (const QObject* o : section->children())
        if (const auto* row = qobject_cast<const TCalcNumContainer*>(o);
            row && !row->isHidden() && row->LabelStyle() == c->LabelStyle())
            return row;
    return c;
}

} // namespace

int TCalcPrint::PrintIcons(TCalcNumContainer* container)
{
    TCalcInfoIcons shown;
    TTroubleIcon trouble = tiError;
    if (const TCalcNumEdit* edit = container->CalcNumEdit()) {
        shown = edit->ShownInfoIcons();
        trouble = edit->TroubleIcon();
    } else if (const TCalcTextEdit* edit = container->CalcTextEdit()) {
        shown = edit->ShownInfoIcons();
        trouble = edit->GetTroubleIcon();
    }
    const int s = Rnd(FFontLongCaptionHeight * 1.2L);
    const QString origin = PrintOriginIcon(shown);
    if (!origin.isEmpty()) PrintImageRessource(origin, TRect{FX, FY, FX + s, FY + s}, alClient);
    // Both columns take their width with or without an icon, so the values of all rows line up.
    FX += Rnd(1.4L * s);
    if (shown.Contains(iiTroubleMaker)) {
        const QString message = PrintMessageIcon(trouble);
        if (!message.isEmpty()) PrintImageRessource(message, TRect{FX, FY, FX + s, FY + s}, alClient);
    }
    FX += Rnd(1.4L * s);
    return Rnd(2.8L * s);
}

void TCalcPrint::DoCalcNumContainer(TCalcNumContainer* c)
{
    const TNormPrintOptions& o = GetOptions();
    SetFont(o.FontLongCaption());
    RoomCheck(LineStep(FFontLongCaptionHeight));
    if (!c->parentWidget()) return;
    const TCalcNumContainer* cols = ColumnsOf(c);
    int W = cols->parentWidget()->width();
    FX = FRect.Left + PrinterCoord(W, cols->x());
    const TLabelStyle style = c->LabelStyle();

    // Where the row's caption ends on paper: a symbol too wide for its column may begin there.
    int captionEnd = FX;
    const TCNCCalcCheckBox* check = c->CheckBox();
    if (check && !check->isHidden()) {
        // The check box's caption stands in place of the long caption.
        SetFont(o.FontLongCaption());
        RoomCheck(LineStep(FFontLongCaptionHeight));
        W = check->parentWidget()->width();
        FX = FRect.Left + PrinterCoord(W, check->x());
        const int h = FontHeight(Font());
        const bool ticked = check->CheckState() == cbChecked;
        PrintBoxImage(ticked ? QStringLiteral("CBCHECKED") : QStringLiteral("CBUNCHECKED"), ticked, h);
        FX += Rnd(1.5L * h);
        SetFont(o.FontLongCaption());
        PrintText(check->Caption(), TRect{FX, FY, FRect.Right, FRect.Bottom}, paLeft, false);
        captionEnd = FX + WholeTextWidth(check->Caption());
        FX += PrinterCoord(W, cols->LongLabelWidth() + cols->SpaceWidth1()) - Rnd(1.5L * h);
    } else if (HasLong(style)) {
        SetFont(o.FontLongCaption());
        // An empty symbol leaves its column to the caption.
        const int b = PrinterCoord(W, cols->LongLabelWidth() +
                                          (c->ShortCaption().isEmpty() ? cols->ShortLabelWidth() : 0));
        if (FSimulate) {
            // The window's column is cut to the window's language; paper measures the caption itself.
            const int needed = WholeTextWidth(c->LongCaption());
            int& lack = FCaptionLack[SectionOf(c)];
            lack = std::max(lack, needed - b);
        }
        PrintText(c->LongCaption(), TRect{FX, FY, FX + b + CaptionShift(c), FY + PrinterCoord(W, c->height())},
                  PrintAlignmentOf(c->LongLabelAlignment()), false);
        captionEnd = FX + std::min(WholeTextWidth(c->LongCaption()), b + CaptionShift(c));
        FX += PrinterCoord(W, cols->LongLabelWidth() + cols->SpaceWidth1());
    }
    // The section's other columns make room for its widest caption.
    FX += CaptionShift(c);

    if (HasShort(style)) {
        SetFont(o.FontShortCaption());
        const int w = PrinterCoord(W, cols->ShortLabelWidth());
        if (FSimulate) {
            // A symbol wider on paper than the window's column (a point's travel, "h/h100,Op2") is printed
            // whole: the section's later columns make room for its widest symbol.
            int& lack = FSymbolLack[SectionOf(c)];
            lack = std::max(lack, WholeTextWidth(c->ShortCaption()) - w);
        }
        const int shift = SymbolShift(c);
        // What the room on the right leaves wanting is taken from the room after the caption on the left.
        const int rest = FSimulate ? 0 : WholeTextWidth(c->ShortCaption()) - w - shift;
        const int left = rest > 0 ? std::max(captionEnd, FX - rest) : FX;
        PrintText(c->ShortCaption(), TRect{left, FY, FX + w + shift, FY + PrinterCoord(W, c->height())},
                  left < FX ? paLeft : PrintAlignmentOf(c->ShortLabelAlignment()), false);
        FX += PrinterCoord(W, cols->ShortLabelWidth() + cols->SpaceWidth2()) + shift;
    }

    const int icons = HasLong(style) && o.PrintSymbols() ? PrintIcons(c) : 0;

    TCalcItem* item = c->CalcItem();
    const bool parameter = dynamic_cast<TCalcParameter*>(item) != nullptr;
    const TCalcNumEdit* edit = parameter ? c->CalcNumEdit() : nullptr;
    int V = 0;
    if (edit) {
        // Measured in the font in use here: the symbol's after a symbol, else the caption's.
        TDisplayNumFormat format = edit->DisplayFormat();
        format.OnChange = nullptr;
        format.SetSignificantDigits(8);
        V = NumberMinWidth(format) + FontHeight(Font());
    } else {
        const int l = HasLong(style) ? cols->LongLabelWidth() : 0;
        const int s = HasShort(style) ? cols->ShortLabelWidth() : 0;
        const int gaps = cols->SpaceWidth1() + cols->SpaceWidth2() + cols->SpaceWidth3();
        V = PrinterCoord(W, cols->width() - l - s - gaps) - icons;
    }

    if (c->CalcEditVisible()) {
        TMxFont font = o.FontValue();
        SetFont(font);
        TRect cell{FX, FY, FX + V, FY + PrinterCoord(W, c->height())};
        if (edit) {
            // The window's text, without the zeros its minimum of decimals adds that are no digit of the value.
            const QString shown = edit->DisplayFormat().NumberFormat() == nfInteger
                                      ? edit->DisplayText()
                                      : WithoutPaddedZeros(edit->DisplayText(), edit->DisplayFormat().SignificantDigits(),
                                                           QLocale().decimalPoint());
            PrintNumber(shown, cell, edit->DisplayFormat(), !c->ForceMinWidth());
        } else {
            const QString text = item ? item->GetText() : QString();
            // The window's column fits the window's language; the last text of a row may take the row's
            // free room up to the margin, which the section's caption shift leaves it.
            if (IsVerticalAligned) {
                const int needed = WholeTextWidth(text);
                if (needed > V) cell.Right = std::max(cell.Right, std::min(FX + needed, FRect.Right));
                if (FSimulate) {
                    int& reach = FRowReach[SectionOf(c)];
                    reach = std::max(reach, FX + needed - FRect.Left);
                }
            }
            PrintText(text, cell, paLeft, false);
        }
        font.Style = 0;
        SetFont(font);
        FX += PrinterCoord(W, cols->SpaceWidth3()) + V + FontHeight(Font());
    }

    if (parameter && c->UnitButtonStyle() != ubsNone && c->GetCalcUnits()) {
        SetFont(o.FontUnit());
        PrintText(
            c->GetCalcUnits()->GetUnitName(),
            TRect{FX, FY, FX + PrinterCoord(W, cols->UnitButtonWidth()), FY + PrinterCoord(W, c->height())},
            paLeft, false);
        FX += PrinterCoord(W, cols->UnitButtonWidth());
    }
    if (FSimulate) {
        int& reach = FRowReach[SectionOf(c)];
        reach = std::max(reach, FX - FRect.Left);
    }
    CheckNewLine();
}

int TCalcPrint::WholeTextWidth(const QString& text)
{
    // Two blanks to spare, so rounding on the device never cuts the last letter.
    return CalcTextWidth(MarkupAsUnicode(text) + QStringLiteral("  "));
}

int TCalcPrint::CaptionShift(const TCalcNumContainer* c) const
{
    if (FSimulate) return 0;
    const QWidget* section = SectionOf(c);
    const int room = FRect.Right - FRect.Left - FRowReach.value(section);
    return std::max(0, std::min(FCaptionLack.value(section), room));
}

int TCalcPrint::SymbolShift(const TCalcNumContainer* c) const
{
    if (FSimulate) return 0;
    const QWidget* section = SectionOf(c);
    const int room = FRect.Right - FRect.Left - FRowReach.value(section) - CaptionShift(c);
    return std::max(0, std::min(FSymbolLack.value(section), room));
}
