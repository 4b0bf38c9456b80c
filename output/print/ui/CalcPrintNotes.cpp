// Notes and comments below their row, at the foot of the page and at the end, and the user-defined data.

#include "calc/adddata/MxAdditionalData.h"
#include "calc/adddata/MxAdditionalDatas.h"
#include "calc/document/SuperCalcModule.h"
#include "calc/items/CalcItem.h"
#include "calcui/ItemControls.h"
#include "calcui/ui/AddDatasPanel.h"
#include "calcui/ui/CalcNumContParam.h"
#include "foundation/ui/KelDictionary.h"
#include "output/print/ui/CalcPrint.h"
#include "output/print/ui/PrintControlClasses.h"

#include <QLabel>

namespace {

// Its width also sets the left edge of the frame in PrintFrame, so text and frame move together if
// it changes.
const QString cIndent = QStringLiteral("     ");
// Space before a framed info, after every info, and kept free above the body bottom by a frame.
constexpr int cInfoSpace = 3000;
// The frame reaches this far beyond the text, and WordWrap gets the same value to keep the lines
// clear of it. Half of cInfoSpace, so the frame stays within the gap left before and after an
// info.
constexpr int cFrameMargin = 1500;

// Works on a copy, so the font in the print options keeps its style. The old style is replaced,
// not added to.
TMxFont Styled(TMxFont font, TFontStyles style)
{
    font.Style = style;
    return font;
}

QString KindHeading(TEExtraInfoKind kind)
{
    return Translate(kind == eikNote ? "Notizen" : "Kommentare");
}

// Comments belong to the item whose own they are.
QStringList CommentLines(const TCalcItem* item)
{
    while (item->GetSourceCalcItem()) item = item->GetSourceCalcItem();
    // The loop follows the source items to the last one, which holds the comments. The item must
    // not be null.
    return item->CommentsList();
}

} // namespace

void TCalcPrint::AddExtraInfo(TEExtraInfoKind kind, const QString& headLine, const QStringList& text, bool)
{
    const TNormPrintOptions& o = GetOptions();
    const TPrintPoss positions = kind == eikNote ? o.NotesPoss() : o.CommentsPoss();
    // Has to be asked before Add raises the count. The foot position equals the count when no info
    // of this kind waits for the foot, so this one brings the kind's heading with it.
    const bool firstAtFoot = FExtraInfos.CurrentPos(kind, ppPageFoot) == FExtraInfos.KindCount(kind);
    TExtraInfo* info = FExtraInfos.Add(headLine, text, kind);
    const bool printed = kind == eikNote ? o.Notes() : o.Comments();
    // The info is stored in any case, because other positions print from the same list. Only the
    // reservation depends on the options.
    if (!(positions & PrintPosBit(ppPageFoot)) || !printed) return;
    // The foot band takes what the info will print there: the kind's heading before the first, then the
    // headline and the wrapped, maybe framed text. Counting the unwrapped lines only let foot notes run into
    // the footer.
    const TMxFont saved = Font();
    if (firstAtFoot) FFooterHeight += HeadStep(FontHeight(saved)) + HeadStep(FHeadFont3Height);
    FFooterHeight += HeadStep(FFontLongCaptionHeight) + GetExtraInfoHeight(*info);
    // GetExtraInfoHeight leaves the italic font set. The caller's row steps are taken from the
    // current font, so it has to be put back.
    SetFont(saved);
}

int TCalcPrint::GetExtraInfoHeight(const TExtraInfo& info)
{
    // Wraps a copy, the stored text keeps its own lines.
    QStringList lines = info.Text();
    const TNormPrintOptions& o = GetOptions();
    // Font and wrap margin must be those of PrintExtraInfo, otherwise the counted lines differ
    // from the printed ones and the reserved room is wrong.
    SetFont(Styled(o.FontLongCaption(), FontStyleBit(fsItalic)));
    const bool frame = info.FKind == eikNote ? o.WantNoteFrame() : o.WantCommentFrame();
    WordWrap(lines, frame ? cFrameMargin : 0);
    // Three wrapped lines in a frame take 6000 plus three line steps, without a frame 3000 plus
    // three.
    return cInfoSpace * (frame ? 2 : 1) + LineStep(FFontLongCaptionHeight) * static_cast<int>(lines.size());
}

void TCalcPrint::PrintFrame(TEExtraInfoKind kind, int top, int bottom, bool foot)
{
    // The caller passes the bottom of the whole remaining text, even if it runs over the page. The
    // limit cuts the frame off above the body bottom, and the rest gets a new frame after the
    // break.
    const TNormPrintOptions& o = GetOptions();
    // At the page foot the band lies below the body bottom: the frame keeps to its text there.
    const int limit = foot ? bottom + cFrameMargin : std::min(bottom + cFrameMargin, BodyBottom() - cInfoSpace);
    // The left edge is measured with the current font, so the font of the info text must be set
    // before the call.
    PrintRectangle(kind == eikNote ? o.NoteFrameColor() : o.CommentFrameColor(),
                   kind == eikNote ? o.NoteFrameFillColor() : o.CommentFrameFillColor(), 1, psSolid,
                   // The frame keeps inside the margins; the text is wrapped to leave its margin free.
                   TRect{FRect.Left + CalcTextWidth(cIndent) - cFrameMargin, top - cFrameMargin, FRect.Right, limit},
                   false);
}

void TCalcPrint::ExtraInfoContinuation(TEExtraInfoKind kind)
{
    // Leaves the upright caption font set. PrintExtraInfo goes back to italic after the call.
    FY += HeadStep(FontHeight(Font()));
    FX = FRect.Left;
    SetFont(GetOptions().HeadFont3());
    SimplePrint(KindHeading(kind) + QStringLiteral(" - ") + Translate("Fortsetzung") + u':');
    FY += HeadStep(FHeadFont3Height);
    SetFont(GetOptions().FontLongCaption());
}

void TCalcPrint::ExtraInfoNewPage(const TExtraInfo& info, bool withHeading)
{
    // Measuring changes the font, and ExtraInfoContinuation takes its first step from the current
    // one.
    const TMxFont saved = Font();
    const int height = GetExtraInfoHeight(info);
    SetFont(saved);
    const int needed = height + HeadStep(FFontLongCaptionHeight);
    if (FY + needed < BodyBottom()) return;
    // An info taller than a whole page breaks line by line where it stands; moving it would leave its
    // heading alone on a page.
    if (needed >= BodyBottom() - FRect.Top - FHeaderHeight) return;
    NextPage();
    if (withHeading) ExtraInfoContinuation(info.FKind);
}

void TCalcPrint::PrintExtraInfo(const TExtraInfo& info, QStringList lines, bool withHeading, bool foot)
{
    const TNormPrintOptions& o = GetOptions();
    const TMxFont italic = Styled(o.FontLongCaption(), FontStyleBit(fsItalic));
    SetFont(italic);
    const bool frame = info.FKind == eikNote ? o.WantNoteFrame() : o.WantCommentFrame();
    WordWrap(lines, frame ? cFrameMargin : 0);
    const int step = LineStep(FFontLongCaptionHeight);
    const int n = static_cast<int>(lines.size());
    // The frame comes before the text, since its filling would otherwise cover the lines.
    if (frame) PrintFrame(info.FKind, FY, FY + step * n, foot);
    for (int i = 0; i < n; ++i) {
        FX = FRect.Left;
        // The same space that PrintFrame keeps free, so that no line prints below the lower edge
        // of its frame. In the foot band nothing breaks.
        if (!foot && FY + step + cInfoSpace >= BodyBottom()) {
            // The rest of the info continues on the next page, in a frame of its own.
            NextPage();
            if (withHeading) ExtraInfoContinuation(info.FKind);
            SetFont(italic);
            FX = FRect.Left;
            if (frame) {
                FY += cInfoSpace;
                // Only the lines still to come count: with ten lines and a break before index 4,
                // the new frame is six lines high.
                PrintFrame(info.FKind, FY, FY + step * (n - i), foot);
            }
        }
        SimplePrint(cIndent + lines[i]);
        FY += step;
    }
    // The last line has already moved FY on. A line step still owed by the row would leave a gap.
    WantNewLine = false;
}

void TCalcPrint::PrintExtraInfos(TEExtraInfoKind kind, bool withHeading, bool showHeadLines, TEPrintPos pos)
{
    const TNormPrintOptions& o = GetOptions();
    if (!(kind == eikNote ? o.Notes() : o.Comments())) return;
    // The foot band was reserved: nothing breaks the page there.
    const bool foot = pos == ppPageFoot;
    // Each kind keeps a position of its own for every print place, so a note printed below its row
    // can come again at the foot or at the end. GetNextItem moves that position on.
    const auto pending = [&] { return FExtraInfos.CurrentPos(kind, pos) < FExtraInfos.KindCount(kind); };
    FX = FRect.Left;
    if (withHeading && pending()) {
        if (!foot) {
            const TMxFont saved = Font();
            // The first info is measured before the heading prints, so that the heading moves to
            // the next page together with it.
            const int first = GetExtraInfoHeight(*FExtraInfos.CurrentItem(kind, pos));
            SetFont(saved);
            RoomCheck(first + HeadStep(FHeadFont3Height) + HeadStep(FFontLongCaptionHeight));
        }
        FY += HeadStep(FontHeight(Font()));
        SetFont(o.HeadFont3());
        SimplePrint(KindHeading(kind) + u':');
        FY += HeadStep(FHeadFont3Height);
    }
    SetFont(o.FontLongCaption());
    // Skips infos equal to one already printed by this call. The list starts empty with each call,
    // so the same text can come again at another place or on a later page.
    std::vector<const TExtraInfo*> printed;
    while (pending()) {
        const TExtraInfo* info = FExtraInfos.GetNextItem(kind, pos);
        if (!info) break;
        const bool again = std::any_of(printed.begin(), printed.end(),
                                       [info](const TExtraInfo* p) { return p->CompareWith(*info); });
        if (again) continue;
        // Before the headline, so that headline and text change the page together.
        if (!foot) ExtraInfoNewPage(*info, withHeading);
        FX = FRect.Left;
        if (showHeadLines) {
            SetFont(Styled(o.FontLongCaption(), FontStyleBit(fsBold)));
            SimplePrint(info->FHeadLine);
            FY += HeadStep(FFontLongCaptionHeight);
            SetFont(o.FontLongCaption());
        }
        // The frame starts above its text, so it needs this space below the headline or the row
        // before it.
        if (info->FKind == eikNote ? o.WantNoteFrame() : o.WantCommentFrame()) FY += cInfoSpace;
        PrintExtraInfo(*info, info->Text(), withHeading, foot);
        FY += cInfoSpace;
        printed.push_back(info);
    }
}

void TCalcPrint::DoItemExtraInfos(QObject* control)
{
    // Infos are collected even if their printing is switched off; AddExtraInfo and PrintExtraInfos
    // check the options. Comments come from the source item, notes from the item itself.
    if (TCalcItem* item = ItemOfControl(control)) {
        const QString hint = item->GetHint(ahAuto);
        if (item->GetHasNotes()) AddExtraInfo(eikNote, hint, item->NotesList(), true);
        if (item->GetHasComments()) AddExtraInfo(eikComment, hint, CommentLines(item), true);
    }
    // Inside a row the infos only wait, because text printed now would run across the values still
    // to come.
    if (!IsVerticalAligned) return;
    const TNormPrintOptions& o = GetOptions();
    for (const auto& [kind, poss] : {std::pair{eikNote, o.NotesPoss()}, std::pair{eikComment, o.CommentsPoss()}}) {
        // Several infos can pile up in one row. Then each one gets its headline to tell them
        // apart, while a single one stands below its row without.
        const int waiting = FExtraInfos.KindCount(kind) - FExtraInfos.CurrentPos(kind, ppParameter);
        if ((poss & PrintPosBit(ppParameter)) && waiting > 0) PrintExtraInfos(kind, false, waiting > 1, ppParameter);
    }
}

void TCalcPrint::PrintPageFootInfos()
{
    const TNormPrintOptions& o = GetOptions();
    // PrintExtraInfos checks whether the kind prints at all, so only the place is asked here. The
    // order of notes and comments holds for the end of the printout too.
    if (o.NotesPoss() & PrintPosBit(ppPageFoot)) PrintExtraInfos(eikNote, true, true, ppPageFoot);
    if (o.CommentsPoss() & PrintPosBit(ppPageFoot)) PrintExtraInfos(eikComment, true, true, ppPageFoot);
}

void TCalcPrint::PrintEndExtraInfos()
{
    const TNormPrintOptions& o = GetOptions();
    if (o.Notes() && (o.NotesPoss() & PrintPosBit(ppEnd))) PrintExtraInfos(eikNote, true, true, ppEnd);
    if (o.Comments() && (o.CommentsPoss() & PrintPosBit(ppEnd))) PrintExtraInfos(eikComment, true, true, ppEnd);
}

void TCalcPrint::PrintAddDatas()
{
    // Set when the visit reaches the panel, so a call before that prints nothing.
    auto* panel = qobject_cast<TAddDatasPanel*>(FAddDatasPanel.data());
    TNormPrintOptions& o = Options();
    const TMxAdditionalDatas* data = FSuperCalcModule ? FSuperCalcModule->AdditionalDatas() : nullptr;
    if (!panel || !o.AddData() || !data) return;
    // Without empty values only the filled ones are counted, which matches the skipping in the
    // loop below.
    const int count = o.PrintEmpty() ? data->Count() : data->CountNotEmpty();
    if (count == 0) return;
    RoomCheck(Rnd((o.AfterLineSpc() + 1) * FFontLongCaptionHeight * count + HeadStep(FHeadFont3Height)));
    // In the mask position the data print at the place of the panel and get no heading of their
    // own.
    if (o.AddDataPos() != ppMask) {
        SetFont(o.HeadFont3());
        FX = FRect.Left;
        FY += HeadLead(FHeadFont3Height);
        SimplePrint(Translate("Benutzerdefinierte Daten") + u':');
        FY += HeadStep(FHeadFont3Height);
    }
    SetFont(o.FontLongCaption());
    // The loop below changes the row flag and the caption font of the options. Both are put back
    // at the end, or the controls visited next would print with the wrong font and row ends.
    const bool verticalAligned = IsVerticalAligned;
    const TMxFont caption = o.FontLongCaption();
    const int n = panel->SortedControlCount();
    for (int i = 0; i < n; ++i) {
        QWidget* c = panel->SortedControls(i);
        const TMxAdditionalData* datum = data->AddDataOfControl(c);
        // A control that belongs to no datum stays in even if empty data are left out.
        if (!o.PrintEmpty() && datum && datum->GetDataStr().isEmpty()) continue;
        const auto* label = qobject_cast<const QLabel*>(c);
        // A caption label shares its line with the value after it; a bold label and every value end it.
        IsVerticalAligned = !(label && !label->font().bold());
        const TPrintControlClass k = PrintControlClass(c);
        const bool value = !label && k != pccNumContainer && k != pccCheckBox && k != pccKelCheckBox;
        // DoEdit and its siblings take their font from the caption font of the options. Swapping
        // it for one control prints values in the value font without a special case in those
        // methods.
        o.SetFont(pfoFontLongCaption, value ? o.FontValue() : caption);
        // Lets WantPrint accept the control even if the calculation itself is not printed. It is
        // cleared right after the control, so it does not reach the rest of the visit.
        FPrintingNonCalculation = true;
        DoBeforeComponent(c, i + 1 < n ? panel->SortedControls(i + 1) : nullptr);
        FPrintingNonCalculation = false;
    }
    o.SetFont(pfoFontLongCaption, caption);
    IsVerticalAligned = verticalAligned;
}
