// Memos, plain panels and description tables on the page, and the word wrap that notes share.

#include "calc/adddata/DescriptionListView.h"
#include "calc/items/CalcParameter.h"
#include "foundation/settings/UMainOptions.h"
#include "foundation/tables/ClientDataSet.h"
#include "foundation/text/BasicProc.h"
#include "output/print/ValueLists.h"
#include "output/print/ui/ValueListPrintHere.h"
#include "controls/ui/KelStdCtrls.h"
#include "foundation/ui/KelDictionary.h"
#include "output/print/ui/CalcPrint.h"
#include "output/print/ui/PrintControlClasses.h"

#include <QLabel>
#include <QMap>
#include <QPlainTextEdit>

namespace {

// Wrapped lines are printed behind this indent.
const QString cIndent = QStringLiteral("     ");

bool IsBreak(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

// Dropping an empty rest keeps a split from adding a line with nothing in it.
void InsertStr(QStringList& lines, int index, const QString& text)
{
    if (!text.isEmpty()) lines.insert(index, text);
}

// Works on its own copy and keeps the other style bits, so the font in the options stays as it is.
TMxFont Italic(TMxFont font)
{
    font.Style = static_cast<TFontStyles>(font.Style | FontStyleBit(fsItalic));
    return font;
}

} // namespace

// Wraps in place: what does not fit is inserted as the next entry, and the outer loop then wraps
// that entry in turn. The width left after reserve must hold the indent and at least one
// character.
void TCalcPrint::WordWrap(QStringList& lines, int reserve)
{
    const int wd = FRect.Right - FRect.Left - reserve;
    const auto fits = [&](const QString& line, int count) { return CalcTextWidth(line.left(count) + cIndent) < wd; };
    for (int i = 0; i < lines.size(); ++i) {
        // The blank lets the last word be tested as well, and turns an empty line into " ", which
        // DoMemo looks for at the top of a page.
        lines[i] += u' ';
        int last = 0; // positions from 1
        for (int j = 1; j <= lines[i].size(); ++j) {
            // A copy, since the split below changes the list while it still reads the old text.
            // The shortened line ends before j, so the inner loop stops after a split.
            const QString line = lines[i];
            if (!IsBreak(line[j - 1])) continue;
            if (fits(line, j - 1)) {
                last = j;
                continue;
            }
            if (last > 0) {
                // In "ab  cd" broken at the second blank, last is 4: e goes back to 2 and keeps
                // "ab", b goes forward to 5 and the next line starts with "cd".
                int e = last;
                while (e > 1 && IsBreak(line[e - 1])) --e;
                int b = last;
                while (b < line.size() && IsBreak(line[b - 1])) ++b;
                InsertStr(lines, i + 1, line.mid(b - 1));
                lines[i] = line.left(e);
            } else {
                // No blank to break at: the longest start that fits, at least one character.
                int m = 1;
                while (m < line.size() && fits(line, m)) ++m;
                // m is the first count that does not fit, so m - 1 is the longest that does: if 12
                // characters fit and 13 do not, m is 13. The lower bound of 1 keeps a character on
                // the line even when none fits.
                const int keep = std::max(1, m - 1);
                InsertStr(lines, i + 1, line.mid(keep));
                lines[i] = line.left(keep);
            }
        }
    }
}

// The widget must be a QPlainTextEdit, as the cast is not checked.
void TCalcPrint::DoMemo(QWidget* memo)
{
    const TNormPrintOptions& o = GetOptions();
    SetFont(Italic(o.FontLongCaption()));
    FX = FRect.Left;
    FY += LineStep(FFontLongCaptionHeight);
    QStringList lines = static_cast<QPlainTextEdit*>(memo)->toPlainText().split(u'\n');
    WordWrap(lines);
    for (int i = 0; i < lines.size(); ++i) {
        FX = FRect.Left;
        if (FY + LineStep(FFontLongCaptionHeight) + 3000 >= BodyBottom()) {
            NextPage();
            // A new page never starts with empty lines.
            while (i < lines.size() && lines[i] == QLatin1String(" ")) ++i;
            // Only empty lines were left, so nothing more is printed.
            if (i == lines.size()) break;
            // Set again so that the lines do not depend on the font the page change leaves behind.
            SetFont(Italic(o.FontLongCaption()));
        }
        SimplePrint(cIndent + lines[i]);
        FY += LineStep(FFontLongCaptionHeight);
    }
    // Each line has already moved FY on, so no further line feed is due.
    WantNewLine = false;
}

void TCalcPrint::DoPanel(QWidget* panel)
{
    SetFont(GetOptions().FontLongCaption());
    const QWidget* parent = panel->parentWidget();
    const int pw = parent ? parent->width() : 0;
    FX = FRect.Left + PrinterCoord(pw, panel->x());
    // The panel is kept whole: the labels below are placed relative to this one FY, without a page
    // check of their own.
    if (FY + PrinterCoord(pw, panel->height()) >= BodyBottom()) NextPage();
    // Plain labels top to bottom and, on one top, left to right; greek labels and other children print not.
    QMap<QString, QLabel*> sorted;
    for (QObject* child : panel->children()) {
        auto* label = qobject_cast<QLabel*>(child);
        if (!label || qobject_cast<TKelCustomGreekLabel*>(label)) continue;
        // Padding to eight digits makes the order of the texts that of the numbers: y = 12, x = 5
        // gives "0000001200000005". Of two labels at the same position only the later one stays.
        sorted.insert(QStringLiteral("%1%2").arg(label->y(), 8, 10, QLatin1Char('0')).arg(label->x(), 8, 10, QLatin1Char('0')),
                      label);
    }
    const QList<QLabel*> labels = sorted.values();
    for (int k = 0; k < labels.size(); ++k) {
        const QLabel* l = labels[k];
        const QLabel* n = k + 1 < labels.size() ? labels[k + 1] : nullptr;
        const int rightEdge = l->x() + l->width();
        const TPrintAlignment alignment = PrintAlignmentOf(l->alignment());
        int r = FX + PrinterCoord(pw, rightEdge);
        // A left-aligned label may use the free room after it, as the printed text can be wider
        // than in the window: up to the next label on the same top, or to the page margin if it is
        // the last there. With its right edge at 50 and the next label at 90 it gets up to 90.
        // Other alignments keep the label's own edges, which their position depends on.
        if (alignment == paLeft) {
            if (n && n->y() <= l->y())
                r = FX + PrinterCoord(pw, std::max(rightEdge, n->x()));
            else
                r = std::max(r, FRect.Right);
        }
        TMxFont font = GetOptions().FontLongCaption();
        const QFont& own = l->font();
        // Only the style comes from the label; the rest of the font is that of the options.
        font.Style = PrintStyleOf(own);
        SetFont(font);
        const int top = FY + PrinterCoord(pw, l->y());
        PrintText(l->text(), TRect{FX + PrinterCoord(pw, l->x()), top, r, top + FontHeight(Font())}, alignment, false);
    }
}

// Also called by DoTable after a page change, so each page repeats caption and column titles. It
// leaves the long caption's font set for the rows.
void TCalcPrint::TableHeader(tDescriptionListView* view, int total)
{
    const TNormPrintOptions& o = GetOptions();
    FY += HeadLead(FFontLongCaptionHeight);
    SetFont(o.HeadFont4());
    if (!view->Caption().isEmpty()) {
        FX = FRect.Left;
        SimplePrint(Translate(view->Caption()));
        FY += HeadStep(FHeadFont4Height);
    }
    int x = FRect.Left;
    for (int c = 0; c < view->GetCount(); ++c) {
        if (!view->GetColumnVisible(c)) continue;
        FX = x;
        // Widths count as shares of the visible columns' total: columns of 100 and 300 take a
        // quarter and three quarters.
        const int w = PrinterCoord(total, view->GetColumnWidth(c));
        PrintText(view->GetColumnCaption(c), TRect{x, FY, x + w, FY + Rnd(FontHeight(Font()) * 1.5L)}, paLeft, false);
        x += w;
    }
    IsVerticalAligned = true;
    CheckNewLine();
    SetFont(o.FontLongCaption());
}

void TCalcPrint::DoTable(QObject* component)
{
    auto* view = static_cast<tDescriptionListView*>(component);
    // The view fills its rows in the counting pass, before they are measured.
    if (!WantPrintActPage() && view->OnBeforePrint) view->OnBeforePrint(view);
    IsVerticalAligned = true;
    if (WantNewLine) CheckNewLine();
    // Read after OnBeforePrint, which may have changed the number of rows.
    const int rows = view->RowCount();
    // Asks for room for all rows and three lines more; a table that is still too long is divided
    // in the row loop.
    RoomCheck(Rnd((GetOptions().AfterLineSpc() + 1) * FFontLongCaptionHeight * (rows + 3)));
    int total = 0;
    for (int c = 0; c < view->GetCount(); ++c)
        if (view->GetColumnVisible(c)) total += view->GetColumnWidth(c);
    TableHeader(view, total);
    for (int r = 0; r < rows; ++r) {
        if (FY + LineStep(FFontLongCaptionHeight) >= BodyBottom()) {
            NextPage();
            TableHeader(view, total);
        }
        SetFont(GetOptions().FontLongCaption());
        int x = FRect.Left;
        for (int c = 0; c < view->GetCount(); ++c) {
            if (!view->GetColumnVisible(c)) continue;
            FX = x;
            const int w = PrinterCoord(total, view->GetColumnWidth(c));
            PrintText(view->Entry(c, r), TRect{x, FY, x + w, FY + Rnd(FontHeight(Font()) * 1.5L)}, paLeft, false);
            x += w;
        }
        IsVerticalAligned = true;
        // No line feed after the last row, as WantNewLine asks for it below.
        if (r + 1 < rows) CheckNewLine();
    }
    // The break after the last row is left to whatever prints next.
    IsVerticalAligned = true;
    WantNewLine = true;
}

// Prints two lines, captions and units, and moves FY past both even if no unit was split off, so
// the header's height does not depend on the captions.
void TCalcPrint::ValueTableHeader(const TValList& list, const QStringList& names, int width)
{
    const TNormPrintOptions& o = GetOptions();
    SetFont(o.HeadFont4());
    const int h = FontHeight(Font());
    // Reads FY at each call, so the same lambda serves the unit line once FY has moved on.
    const auto cell = [&](int x) { return TRect{x, FY, x + width, FY + Rnd(h * 1.5L)}; };
    QStringList units;
    int x = FRect.Left;
    for (const QString& name : names) {
        const QString caption = list.Caption(list.IndexOfParam(name));
        const int open = static_cast<int>(caption.indexOf(u'['));
        // A caption too wide for its cell gives its unit in brackets to the second line.
        const bool shortened = open >= 0 && CalcTextWidth(caption) > width;
        // "Force [kN]" in a narrow cell prints "Force" here and "[kN]" below; in a cell wide
        // enough it stays in one piece.
        PrintText(shortened ? caption.left(open).trimmed() : caption, cell(x), paCenter, false);
        const int close = static_cast<int>(caption.indexOf(u']', open));
        // One entry per column, empty where there is no unit to move, keeps the second loop in
        // step with the columns.
        units << (shortened && close >= 0 ? caption.mid(open, close - open + 1) : QString());
        x += width;
    }
    FY += Rnd((o.AfterLineSpc() + 1.1L) * h);
    TMxFont font = Font();
    font.Style = static_cast<TFontStyles>((font.Style & ~FontStyleBit(fsBold)) | FontStyleBit(fsItalic));
    SetFont(font);
    x = FRect.Left;
    for (const QString& unit : units) {
        if (!unit.isEmpty()) PrintText(unit, cell(x), paCenter, false);
        x += width;
    }
    FY += Rnd((o.AfterLineSpc() + 1.4L) * h);
    SetFont(o.FontLongCaption());
    IsVerticalAligned = true;
}

void TCalcPrint::DoValueTable(QObject* component)
{
    const TNormPrintOptions& o = GetOptions();
    auto* here = qobject_cast<TValueListPrintHere*>(component);
    TValList* list = here ? here->ValueList() : nullptr;
    if (!o.Tables() || !list) return;
    // Refreshed before the record count is read, so an empty result is noticed before anything is
    // printed.
    list->RefreshList();
    TClientDataSet& data = list->DataSet();
    QStringList names;
    for (int i = 0; i < list->SelParamCount(); ++i)
        if (!list->IsDisabledByName(list->SelParamName(i))) names << list->SelParamName(i);
    // Also keeps the column width below from dividing by zero.
    if (data.RecordCount() == 0 || names.isEmpty()) return;
    SetFont(o.HeadFont4());
    FY += Rnd(FontHeight(Font()) * 0.7L);
    // The conversion makes the whole product long double, so a large record count does not
    // overflow while multiplying.
    RoomCheck(Rnd(static_cast<long double>(data.RecordCount()) * FFontLongCaptionHeight * 1.5L) +
              Rnd(FontHeight(Font()) * 2.0L));
    // Each column gets an equal share of 600, rounded down: seven columns take 85 each, 595
    // together, so the table may end a little short of the margin but not beyond it.
    const int width = PrinterCoord(600, 600 / static_cast<int>(names.size()));
    ValueTableHeader(*list, names, width);
    for (data.First(); !data.Eof(); data.Next()) {
        const int h = FontHeight(Font());
        int x = FRect.Left;
        for (const QString& name : names) {
            const TRect cell{x, FY, x + width, FY + Rnd(h * 1.5L)};
            const TField* field = data.FindField(name);
            // A missing or null field leaves its cell empty; x still moves on, so later values
            // stay in their columns.
            if (field && !field->IsNull()) {
                if (field->DataType() == ftBoolean) {
                    const bool ticked = field->AsBoolean();
                    // A square of the font's height, centred in the cell: from 0 to 100 with h =
                    // 20 it spans 40 to 60.
                    PrintImageRessource(ticked ? QStringLiteral("CBCHECKED") : QStringLiteral("CBUNCHECKED"),
                                        TRect{(cell.Left + cell.Right - h) / 2, cell.Top,
                                              (cell.Left + cell.Right + h) / 2, cell.Top + h},
                                        alClient);
                } else if (IsFloatType(field->DataType())) {
                    // Numbers follow the program's display digits and exponent step, not the
                    // field's own text.
                    PrintText(MxFormatFloat(DisplayDigits, false, MainOptions().ExpStep(), field->AsExtended()), cell,
                              paCenter, false);
                } else {
                    PrintText(field->AsString(), cell, paCenter, false);
                }
            }
            x += width;
        }
        IsVerticalAligned = true;
        CheckNewLine();
        // Checked after the last row too: a table ending at the foot may leave its header alone overleaf.
        if (FY + Rnd(FontHeight(Font()) * 1.5L) >= BodyBottom()) {
            NextPage();
            ValueTableHeader(*list, names, width);
        }
    }
    FY += Rnd(FontHeight(Font()) * 0.8L);
}
