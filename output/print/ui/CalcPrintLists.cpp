// Compact parameter lists: blocks of five value columns with the row captions repeated, separators lined up
// per column, and the messages of their points at the end of the printout.

#include "foundation/ui/KelDictionary.h"
#include "output/print/ValueLists.h"
#include "output/print/ui/CalcPrint.h"
#include "output/print/ui/PrintControlClasses.h"

#include <QLocale>
#include <array>

namespace {

// The columns fill the width exactly: 340 thousandths for caption and unit, then five times 132,
// make 1000. Another block size needs other widths in ProcessExportParamList. Twelve values print
// as three blocks: 0 to 4, 5 to 9, and 10 and 11.
constexpr int cBlock = 5;

// Used for measuring and for printing alike. Blanks cut off in only one of the two would push the
// separators out of line.
QString ValueText(const TELItem& row, int i)
{
    return row.Value(i).toString().trimmed();
}

} // namespace

void TCalcPrint::AddCalcElement(QObject* component)
{
    TCalcOutput::AddCalcElement(component);
    if (!qobject_cast<TExportParamList*>(component)) return;
    // A list that is added again is kept once, so its messages do not print twice. The QPointer
    // turns null when the list is destroyed, which ProcessExportListMessages checks.
    for (const QPointer<QObject>& known : FExportParamLists)
        if (known == component) return;
    FExportParamLists.emplace_back(component);
}

// Returns the width the icons take and leaves FX to the caller. With a caption height of 100 an
// icon is 120 wide and takes 168, so two icons return 336.
int TCalcPrint::PrintListIcons(TCalcInfoIcons shown, TTroubleIcon trouble)
{
    if (!GetOptions().PrintSymbols()) return 0;
    const int s = Rnd(FFontLongCaptionHeight * 1.2L);
    int r = 0;
    const QString origin = PrintOriginIcon(shown);
    if (!origin.isEmpty()) {
        PrintImageRessource(origin, TRect{FX, FY, FX + s, FY + s}, alClient);
        r += Rnd(1.4L * s);
    }
    if (shown.Contains(iiTroubleMaker)) {
        const QString icon = PrintMessageIcon(trouble);
        if (!icon.isEmpty()) PrintImageRessource(icon, TRect{FX + r, FY, FX + r + s, FY + s}, alClient);
        // The room is taken even if there is no picture for the message.
        r += Rnd(1.4L * s);
    }
    return r;
}

void TCalcPrint::ProcessExportParamList(QObject* component)
{
    auto* list = qobject_cast<TExportParamList*>(component);
    // The visit calls this for every component; all but parameter lists leave here.
    if (!list) return;
    const TNormPrintOptions& o = GetOptions();
    const TExportListPrintOptions& po = list->FPrintOptions;
    const QString ds = QLocale().decimalPoint();
    // Turns thousandths of the full width into printer units.
    const auto pc = [this](int thousandths) { return PrinterCoord(1000, thousandths); };
    for (int b = 0; b < list->FValueCount; b += cBlock) {
        const int end = std::min(b + cBlock, list->FValueCount);
        QString caption = list->FCaption;
        if (b > 0) caption += u' ' + Translate("Forts.");
        // Rows advance before they print, so FY still stands on the last printed line and has to
        // leave it first.
        FY += LineStep(FontHeight(Font()));
        TMxFont heading = o.HeadFont3();
        heading.Style = static_cast<TFontStyles>(heading.Style | FontStyleBit(fsItalic));
        SetFont(heading);
        // The line between two blocks is drawn only if the block stays on the page. A wanted
        // break, or no room for three heading lines, takes its place.
        if (po.WantNewPageBefore) {
            NextPage();
        } else if (FY + Rnd((o.AfterLineSpc() + 1) * FHeadFont3Height * 3) >= BodyBottom()) {
            NextPage();
        } else if (po.WantLine && b > 0) {
            const int y = FY + Rnd((o.AfterLineSpc() + 1) * FontHeight(Font()) * 0.5L);
            PrintLine(0x808080, 200, psSolid, TRect{FRect.Left, y, FRect.Right, y});
        }
        FY += HeadLead(FHeadFont3Height);
        FX = FRect.Left;
        PrintText(caption, TRect{FX, FY, FRect.Right, FRect.Bottom}, paLeft, false);

        // The decimal positions of the block's columns.
        std::array<int, cBlock> P;
        // Each column starts at its full width as an upper limit, which stays only if no measured
        // value has a decimal separator.
        P.fill(pc(132));
        for (int k = 0; k < list->Count(); ++k) {
            const auto* row = dynamic_cast<const TELParameter*>(list->Items(k));
            if (!row || !row->FChecked) continue;
            for (int i = b; i < end; ++i) {
                const QString t = ValueText(*row, i);
                const int d = static_cast<int>(t.indexOf(ds));
                // The separator must stand far enough left for the longest fraction to end within
                // 122: if the widest one measures 30, the separator goes to 92. The remainder maps
                // the value to its column, so value 7 is column 2.
                if (d >= 0) P[i % cBlock] = std::min(P[i % cBlock], pc(122) - CalcTextWidth(t.mid(d), o.FontValue()));
            }
        }

        FX = FRect.Left + pc(340);
        for (int i = b; i < end; ++i) {
            PrintText(list->ColHeaders(i), TRect{FX, FY, FX + pc(132), FRect.Bottom}, paCenter, false);
            FX += pc(132);
        }
        FX = FRect.Left;
        for (int k = 0; k < list->Count(); ++k) {
            TELBase* e = list->Items(k);
            if (e->IsHeadline()) {
                // A headline without a checked row below it is left out unless it is forced.
                if (!list->HasCheckedChilds(k) && !static_cast<TELHeadline*>(e)->FForceExport) continue;
                // Directly after another headline no extra line is added.
                if (k > 0 && !list->Items(k - 1)->IsHeadline()) FY += LineStep(FontHeight(Font()));
                SetFont(o.HeadFont3());
                NextPage({{QStringLiteral("Head3"), 3}});
                FY += HeadLead(FHeadFont3Height);
                FX = FRect.Left;
                PrintText(e->FCaption, TRect{FX, FY, FRect.Right, FRect.Bottom}, paLeft, false);
                // Less than a full line, because the next row adds its own line step before it
                // prints.
                FY += Rnd(FHeadFont3Height * 0.4L);
                continue;
            }
            const auto* row = dynamic_cast<const TELItem*>(e);
            if (!row || !row->FChecked) continue;
            FX = FRect.Left;
            FY += LineStep(FontHeight(Font()));
            SetFont(o.FontLongCaption());
            PrintText(row->FCaption, TRect{FX, FY, FX + pc(250), FY + FRect.Bottom}, paLeft, false);
            FX += pc(250);
            SetFont(o.FontUnit());
            SimplePrint(row->CalcUnitName(0));
            FX += pc(90);
            SetFont(o.FontValue());
            const int w = pc(122);
            for (int i = b; i < end; ++i) {
                // The icons take their room from the value's own column.
                const int iw = PrintListIcons(row->ShownIcons(i), row->TroubleIcon(i));
                FX += iw;
                const QString t = ValueText(*row, i);
                const int d = static_cast<int>(t.indexOf(ds));
                // Puts the separator of the value on the column's position. With P at 92, an
                // integer part 20 wide and icons 30 wide, the text starts 42 behind the icons,
                // which is 72 from the column start, and the separator lands on 92. The max keeps
                // a long number from running back over the icons.
                const int x = d >= 0 ? FX + std::max(0, P[i % cBlock] - CalcTextWidth(t.left(d)) - iw) : FX;
                PrintText(t, TRect{x, FY, FX + w - iw, FRect.Bottom}, paLeft, false);
                // Together with the icon width added above, this makes 132 for the column with or
                // without icons, so the next value starts under its heading.
                FX += pc(10) + w - iw;
            }
            NextPage({{QStringLiteral("LongCaption"), 2}});
        }
        if (po.WantNewPageAfter) {
            // Between two blocks the page changes here only if the next block does not do so
            // itself. After the last block one line step follows instead.
            if (end < list->FValueCount) {
                if (!po.WantNewPageBefore) NextPage();
            } else {
                FY += LineStep(FontHeight(Font()));
            }
        }
    }
}

void TCalcPrint::ProcessExportListMessages()
{
    const TNormPrintOptions& o = GetOptions();
    if (!o.Messages()) return;
    const TMessageClasses& chosen = o.MessageClasses();
    const int lc = FFontLongCaptionHeight;
    for (const QPointer<QObject>& p : FExportParamLists) {
        auto* list = qobject_cast<TExportParamList*>(p.data());
        if (!list) continue;
        for (int v = 0; v < list->FValueCount; ++v) {
            const TExportMessageList* ml = list->Messages(v);
            if (!ml || ml->Count() == 0) continue;
            // Asks for room for the heading and one line per message, so that the messages of a
            // value stay together where possible.
            NextPage({{QStringLiteral("LongCaption"), ml->Count()}, {QStringLiteral("Head3")}});
            // The column heading waits for the first message that really prints. A value whose
            // messages are all filtered out gets no heading.
            bool first = true;
            for (int c = 0; c < ml->MsgClassCount(); ++c) {
                const TClassInfo* cls = ml->ClassOfMsgClasses(c);
                // A chosen class also covers the classes derived from it.
                const bool printed = cls && std::any_of(chosen.begin(), chosen.end(), [cls](const TMessageClassEntry& e) {
                                         return e.Class && cls->InheritsFrom(*e.Class);
                                     });
                if (!printed || ml->MessageCount(c) == 0) continue;
                SetFont(o.FontLongCaption());
                for (int j = 0; j < ml->MessageCount(c); ++j) {
                    if (first) {
                        FX = FRect.Left;
                        SetFont(o.HeadFont3());
                        SimplePrint(list->ColHeaders(v));
                        FY += HeadStep(FHeadFont3Height);
                        SetFont(o.FontLongCaption());
                        first = false;
                    }
                    // Twice the icon step of 1.4, so the messages are indented below the column
                    // heading with or without symbols.
                    FX = FRect.Left + Rnd(lc * 2.8L);
                    if (o.PrintSymbols()) {
                        const QString icon = PrintMessageIcon(c);
                        if (!icon.isEmpty()) PrintImageRessource(icon, TRect{FX, FY, FX + lc, FY + lc}, alClient);
                        FX += Rnd(lc * 1.4L);
                    }
                    PrintMultiLineText(ml->Messages(c, j), QString());
                    NextPage({{QStringLiteral("LongCaption")}});
                }
            }
        }
    }
}
