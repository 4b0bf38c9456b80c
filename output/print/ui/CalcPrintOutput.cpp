// Measuring and arranging on the page: text widths, numbers aligned at their decimal separator, text over
// several lines, the printable graphics with the window's chart, the legend and the end of the visit.

#include "controls/NumFormat.h"
#include "foundation/ui/KelDictionary.h"
#include "output/print/ui/CalcPrint.h"

#include <QLocale>

namespace {

// Stands in for n digits when a column is measured: a run of eights gives a width that does not
// depend on the real digits. A count of zero or below gives an empty text, so callers may pass a
// difference such as b - a without checking its sign.
QString Eights(int n)
{
    return n > 0 ? QString(n, u'8') : QString();
}

QString DecimalSeparator()
{
    return QLocale().decimalPoint();
}

QString ThousandsSeparator()
{
    return QLocale().groupSeparator();
}

// Line ends and tabs count as plain blanks, so a line end inside a text is a possible place to
// wrap and not a forced new line.
bool IsBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

struct TLegendEntry
{
    // Both the key looked up in FPrintedIconList and the name of the image that DoLegend prints.
    const char* Icon;
    // Goes through Translate before printing; an empty text leaves the icon without words.
    const char* Text;
};

// The order of the legend.
constexpr TLegendEntry cLegend[] = {
    {"PEN", "Eingegebener Wert"},
    {"CALCULATOR", "Berechneter Wert"},
    {"NOCALCULATOR", "Ueberschriebener berechneter Wert"},
    {"BOOK", "Nachgeschlagener Wert"},
    {"NOBOOK", "Ueberschriebener nachgeschlagener Wert"},
    {"ERROR", "Fehler"},
    {"FATALWARNING", ""},
    {"WARNING", "Warnung"},
    {"HINT", "Hinweis"},
    {"CORRECT", ""},
    {"MISSING", "Fehlender Wert"},
};

} // namespace

int TCalcPrint::CalcTextWidth(const QString& text, const TMxFont& font)
{
    // Ten times the size keeps the rounding of small fonts out of the micrometres.
    TMxFont large = font;
    // The absolute value lets a negative size through as its magnitude. The added 5 is half a unit
    // after the division by ten: size 8 is measured at 85, so the result is that of 8.5 and errs
    // towards the wide side.
    large.Size = 10 * std::abs(font.Size) + 5;
    FHelpCanvas.SetFont(large);
    return TransformToNorm(FHelpCanvas, FHelpCanvas.TextWidth(text)) / 10;
}

// Room for the widest number the format is expected to show: sign, exponent and leading digits,
// then the separator with its digits if the format has significant digits. DoCalcNumContainer sets
// these to 8 first, so rows with different settings get comparable columns.
int TCalcPrint::NumberMinWidth(const TCustomNumFormat& format)
{
    int w = CalcTextWidth(QStringLiteral("+E+88") + Eights(format.MaxPosFloatDigits()));
    if (format.SignificantDigits() > 0) w += CalcTextWidth(DecimalSeparator() + Eights(format.SignificantDigits()));
    return w;
}

void TCalcPrint::PrintNumber(const QString& text, const TRect& r, const TCustomNumFormat& format, bool wholeText)
{
    if (!WantPrintActPage()) return;
    const int y = r.Top + 1;
    // Pieces run to the page margin, not to the cell's right edge, so a number wider than its cell
    // is not cut there.
    const auto at = [&](const QString& piece, int x) {
        PrintText(piece, TRect{x, y, FRect.Right, FRect.Bottom}, paLeft, false);
    };
    // Right alignment needs no columns for mantissa and exponent; the text ends one digit's width
    // before the cell's edge.
    if (GetOptions().NumberAlignment() == naRight) {
        QString spaced = text;
        spaced.replace(u'E', QStringLiteral(" E "));
        PrintText(spaced, TRect{r.Left, y, r.Right - CalcTextWidth(QStringLiteral("8")), FRect.Bottom}, paRight,
                  false);
        return;
    }
    const int e = text.indexOf(u'E', 0, Qt::CaseInsensitive);
    const QString m = e < 0 ? text : text.left(e);
    const QString x = e < 0 ? QString() : text.mid(e + 1);
    const TNumberFormat kind = format.NumberFormat();
    // An exponent under a fixed format has no column of its own: the number prints as one text, never as a
    // mantissa with its exponent lost.
    if (kind != nfScientific && !x.isEmpty()) wholeText = true;

    // a is the number of decimals kept free before the exponent, b the most that may be needed.
    // With MinDigits 2, MaxDigits 6, S = 4 and N = 3, a is 3 + 1 = 4 and b is min(6, max(3, 6)) =
    // 6. With S = 0 both stay at MaxDigits.
    const int S = format.SignificantDigits();
    const int N = format.MaxNegFloatDigits();
    int a = format.MaxDigits();
    int b = format.MaxDigits();
    if (S != 0) {
        a = std::max(format.MinDigits(), std::min(format.MaxDigits(), S - 1)) + 1;
        b = std::max(format.MinDigits(), std::min(format.MaxDigits(), std::max(S - 1, S + N - 1)));
    }
    // The exponent's right edge leaves the cell's edge only when b - a digits are wider than
    // "E+88".
    const int xe = std::min(r.Right - 2, r.Right - 2 + CalcTextWidth(QStringLiteral("E+88")) - CalcTextWidth(Eights(b - a)));
    // This start value is not printed at: a non-scientific number with an exponent has wholeText
    // set above, and the last line needs an exponent and separate pieces.
    int xm = -2;
    if (kind == nfScientific) {
        if (!wholeText && !x.isEmpty()) at(x, xe - CalcTextWidth(x));
        xm = xe - CalcTextWidth(QStringLiteral("E+88"));
    }

    const QString ds = DecimalSeparator();
    // Counts from 1, so 0 means that the text has no separator and m.left(d) includes it.
    const int d = text.indexOf(ds) + 1;
    int L = 0;
    if (d > 0) {
        if (kind == nfScientific) {
            // Each character before the separator takes one off the pattern, so separators meet:
            // "1,5" has d = 2 and starts behind 10 pattern characters, "12,5" has d = 3 and starts
            // behind 9. The next line makes up for a minus being narrower than a digit.
            L = r.Left + CalcTextWidth((QStringLiteral("   -888") + ThousandsSeparator() + QStringLiteral("888")).left(12 - d));
            if (text.startsWith(u'-')) L += CalcTextWidth(QStringLiteral("8")) - CalcTextWidth(QStringLiteral("-"));
        } else {
            // Puts the separator MaxDigits digits before the right edge, whatever number of
            // decimals the text has.
            L = r.Right - 2 - CalcTextWidth(m.left(d) + Eights(format.MaxDigits()));
        }
    } else if (kind == nfScientific) {
        // A mantissa without separator is placed as if one followed, so its last digit stands in
        // the units column.
        L = xm - CalcTextWidth(m + ds + Eights(a));
    } else if (kind == nfFloat) {
        L = r.Right - 2 - CalcTextWidth(m + ds + Eights(format.MaxDigits()));
    } else {
        // Shorter integers start further right: "12" starts behind six characters of the pattern,
        // and texts of eight or more characters start at the cell's left edge.
        L = r.Left + CalcTextWidth((QStringLiteral("-888") + ThousandsSeparator() + QStringLiteral("888"))
                                       .left(std::max(0, 8 - static_cast<int>(text.size()))));
    }
    const int left = std::max(L, 1);
    if (wholeText) {
        at(x.isEmpty() ? m : m + QStringLiteral(" E") + x, left);
        return;
    }
    at(m, left);
    if (!x.isEmpty()) at(QStringLiteral("E"), xm);
}

// Breaks greedily at the last blank that still fits. The prefix is part of each measurement
// because PrintMultiLineText puts it before every line.
QStringList TCalcPrint::MultiLineText(const QString& text, const QString& prefix)
{
    const int W = FRect.Right - FRect.Left;
    // The added blank ends the last word, so the loop tests that word like the others. It also
    // makes an empty text yield one line holding a blank.
    const QString t = text + u' ';
    const int n = static_cast<int>(t.size());
    const auto fits = [&](int from, int count) { return CalcTextWidth(t.mid(from, count) + prefix) < W; };
    QStringList lines;
    int start = 0;
    int lastFit = -1;
    for (int i = 0; i < n; ++i) {
        if (!IsBlank(t[i])) continue;
        if (fits(start, i - start + 1)) {
            lastFit = i;
            continue;
        }
        if (lastFit >= 0) {
            int end = lastFit - 1;
            while (end >= start && IsBlank(t[end])) --end;
            lines << t.mid(start, end - start + 1);
            start = lastFit + 1;
            while (start < n && IsBlank(t[start])) ++start;
        } else {
            // No blank to break at: as many characters as fit, at least one.
            int count = 1;
            while (start + count < n && fits(start, count + 1)) ++count;
            lines << t.mid(start, count);
            start += count;
        }
        lastFit = -1;
        // The loop's increment brings i back to start, so the words after the break are measured
        // again as a new line.
        i = start - 1;
    }
    if (start < n) lines << t.mid(start);
    return lines;
}

// Asks for no page break itself, and steps by the long caption's height whatever font is set; the
// caller has to provide for room.
void TCalcPrint::PrintMultiLineText(const QString& text, const QString& prefix)
{
    for (const QString& line : MultiLineText(text, prefix)) {
        SimplePrint(prefix + line);
        FY += LineStep(FFontLongCaptionHeight);
    }
}

void TCalcPrint::RecordGraphic(std::unique_ptr<TPrintElement> element, const TRect& rect)
{
    // The element is destroyed here if the page is not wanted. Callers still move FY themselves,
    // so the layout is the same in both cases.
    if (!WantPrintActPage()) return;
    element->FPaintRect = rect;
    Record(std::move(element));
}

void TCalcPrint::PrintGraphic()
{
    const TNormPrintOptions& o = GetOptions();
    const int Wf = FRect.Right - FRect.Left;
    // Two graphics share a row: a width of 220 gives 100 for each and leaves 20 between them.
    const int Wg = Rnd(Wf / 2.2L);
    const int Hg = Rnd(Wg / 1.41L);
    const int Hc = HeadStep(FHeadFont3Height);
    int n = 0;
    const TPrintableList& printables = o.Printables();
    for (int i = 0; i < printables.Count(); ++i) {
        if (printables.Item(i).Kind != pkGraphic || printables.WantPrintDefault(i) || !printables.IsAssigned(i) ||
            !printables.Checked(i))
            continue;
        ++n;
        const bool odd = n % 2 == 1;
        if (odd) FY += 2 * LineStep(FFontLongCaptionHeight);
        // The right graphic repeats the check its left partner has passed, at the same FY, so a
        // pair stays on one page.
        if (BodyBottom() <= FY + Hg + Hc) NextPage();
        FX = odd ? FRect.Left : FRect.Right - Wg;
        FX += Wg / 12;
        SetFont(o.FontLongCaption());
        PrintText(printables.Captions(i), TRect{FX, FY, FX + Wg, FRect.Bottom}, paLeft, true);
        FY += Hc;
        FX -= Wg / 12;
        auto element = std::make_unique<TOtherGraphicElement>();
        element->FIndex = i;
        element->FOptions = &o;
        RecordGraphic(std::move(element), TRect{FX, FY, FX + Wg, FY + Hg});
        // The left graphic returns FY to the caption's height for its partner; only the right one
        // moves on below the row.
        if (odd)
            FY -= Hc;
        else
            FY += Hg;
    }
    // A last graphic without partner has left FY at its caption, so caption and picture are
    // skipped here.
    if (n % 2 == 1) FY += Hg + Hc;

    if (!o.Graphics() || !WindowHasGraphics()) return;
    FY += 2 * LineStep(FFontLongCaptionHeight);
    int H = 0;
    int W = 0;
    if (WindowGraphicsFitToPageWidth()) {
        H = Rnd(Wf / 1.8L);
        W = Wf;
        if (FY + H >= BodyBottom()) NextPage();
    } else {
        // Shrinks the chart to the room left, keeping the ratio 1.8. With Wf = 180 and 60 left it
        // is 108 wide and stays; with 40 left it would be 72, less than half, so it moves to a new
        // page and is sized again from the new FY.
        const auto size = [&] {
            H = std::min(Rnd(Wf / 1.8L), BodyBottom() - FY);
            W = Rnd(H * 1.8L);
        };
        size();
        if (W < Wf / 2.0L) {
            NextPage();
            size();
        }
    }
    auto element = std::make_unique<TGraphicElement>();
    element->FSuperCalcModule = SuperCalcModule();
    RecordGraphic(std::move(element), TRect{FRect.Left, FY, FRect.Left + W, FY + H});
    FY += H;
}

void TCalcPrint::DoLegend()
{
    const TNormPrintOptions& o = GetOptions();
    const int h = FFontLongCaptionHeight;
    const int L = LineStep(h);
    int n = 0;
    for (const TLegendEntry& e : cLegend)
        if (FPrintedIconList.contains(QLatin1String(e.Icon))) ++n;
    if (n == 0) return;
    FY += 2 * L;
    // Room for the heading and all entries is secured at once, because the loop below makes no
    // page break.
    if (BodyBottom() <= FY + Rnd(n * (o.AfterLineSpc() + 1) * h) + HeadStep(FHeadFont3Height)) NextPage();
    FX = FRect.Left;
    SetFont(o.HeadFont3());
    SimplePrint(Translate("Legende"));
    FY += HeadStep(FHeadFont3Height);
    SetFont(o.FontLongCaption());
    const int s = Rnd(1.2L * h);
    for (const TLegendEntry& e : cLegend) {
        const QString icon = QLatin1String(e.Icon);
        if (!FPrintedIconList.contains(icon)) continue;
        FX = FRect.Left + Rnd(1.4L * h);
        PrintImageRessource(icon, TRect{FX, FY, FX + s, FY + s}, alClient);
        FX += Rnd(1.4L * h);
        SimplePrint(*e.Text ? Translate(e.Text) : QString());
        FY += L;
    }
}

// The order matters: the legend follows the added data and the extra infos, and the foot comes
// last because it moves FY to the bottom of the body.
void TCalcPrint::DoAfterIterate()
{
    const TNormPrintOptions& o = GetOptions();
    ProcessExportListMessages();
    if (o.AddData() && o.AddDataPos() == ppEnd && FAddDatasPanel) PrintAddDatas();
    PrintEndExtraInfos();
    if (o.Legend() && o.PrintSymbols()) DoLegend();
    // The infos collected for the foot of the last page: no page break prints them there.
    const auto footPending = [this](TEExtraInfoKind kind) {
        return FExtraInfos.CurrentPos(kind, ppPageFoot) < FExtraInfos.KindCount(kind);
    };
    if (footPending(eikNote) || footPending(eikComment)) {
        FY = BodyBottom();
        PrintPageFootInfos();
    }
}
