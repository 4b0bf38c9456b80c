// Printing the controls of a calculation window: which controls print, the dispatch by class, headings,
// labels, edits, check boxes and radio buttons, the rows of the layout and the page breaks they share.

#include "app/calcwindow/ui/FMxModule.h"
#include "app/print/DontPrint.h"
#include "calc/adddata/DescriptionListView.h"
#include "calc/items/CalcMultiSwitch.h"
#include "calc/items/CalcParameter.h"
#include "calcui/ItemControls.h"
#include "calcui/ui/AddDatasPanel.h"
#include "calcui/ui/AutoAlignGroupBox.h"
#include "calcui/ui/CalcNumContainer.h"
#include "calcui/ui/CalcNumEdit.h"
#include "calcui/ui/CalcRadioButton.h"
#include "controls/ui/KelButtonControl.h"
#include "foundation/text/MxFormat.h"
#include "foundation/ui/UiService.h"
#include "output/print/ui/CalcPrint.h"
#include "output/print/ui/PrintControlClasses.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QTabWidget>

namespace {

// The caption of the tab page the control stands on, without its accelerator mark.
QString PageCaptionOf(const QWidget* control)
{
    // Qt puts the pages of a QTabWidget into an inner stacked widget, so the tab widget is the
    // grandparent of a page. The climb tries this at each level, and indexOf confirms that w
    // really is a page. The innermost tab widget wins, and a control outside any tab page gives an
    // empty string.
    for (const QWidget* w = control; w && w->parentWidget(); w = w->parentWidget())
        if (auto* tabs = qobject_cast<const QTabWidget*>(w->parentWidget()->parentWidget()))
            if (const int i = tabs->indexOf(const_cast<QWidget*>(w)); i >= 0)
                return tabs->tabText(i).remove(u'&');
    return QString();
}

// Null for a null object, for an object that is no widget and for a widget without a parent. The
// callers feed the result to qobject_cast, which passes null through.
const QWidget* ParentOf(const QObject* control)
{
    const auto* w = qobject_cast<const QWidget*>(control);
    return w ? w->parentWidget() : nullptr;
}

// The fields of an additional-data panel are laid out in the columns of the section that holds the panel: they
// are placed in that section, not in the panel, whose width is only that of its fields.
const QWidget* LayoutParent(const QWidget* control)
{
    // Null only for a widget without a parent. A panel that has no parent itself stays the layout
    // parent of its fields.
    const QWidget* parent = control->parentWidget();
    if (qobject_cast<const TAddDatasPanel*>(parent) && parent->parentWidget()) return parent->parentWidget();
    return parent;
}

// Goes into PrinterCoord together with a position or height from the same layout parent. Width and
// position must be taken from the same widget, otherwise the column on paper shifts.
int ParentWidth(const QWidget* control)
{
    const QWidget* parent = LayoutParent(control);
    return parent ? parent->width() : 0;
}

// The panel's own x is added only where LayoutParent skipped the panel: a field at x 30 in a panel
// at x 100 stands at 130 in the section.
int XInLayoutParent(const QWidget* control)
{
    const QWidget* parent = control->parentWidget();
    return parent && parent != LayoutParent(control) ? parent->x() + control->x() : control->x();
}

// Counts the nesting of InternalWantPrint for its own duration.
class TDepthScope
{
public:
    // Holds a reference, so the counter must outlive the scope. The destructor lowers it on every
    // return path of InternalWantPrint, and a copy would lower it twice for one increment, hence
    // the deleted copy operations.
    explicit TDepthScope(int& depth) : FDepth(depth) { ++FDepth; }
    ~TDepthScope() { --FDepth; }
    TDepthScope(const TDepthScope&) = delete;
    TDepthScope& operator=(const TDepthScope&) = delete;

private:
    int& FDepth;
};

} // namespace

// ---- the layout terms ----

int TCalcPrint::LineStep(int height) const
{
    // The spacing option is a share of the line height added to the line itself: a spacing of 0.2
    // and a height of 100 give a step of 120.
    return Rnd((GetOptions().AfterLineSpc() + 1) * height);
}

int TCalcPrint::HeadStep(int height) const
{
    return Rnd((GetOptions().AfterHeadSpc() + 1) * height);
}

// Only the gap above a heading. Unlike HeadStep it does not contain the height of the heading
// line, so both are needed around one heading.
int TCalcPrint::HeadLead(int height) const
{
    return Rnd(GetOptions().BeforeHeadSpc() * height);
}

void TCalcPrint::RoomCheck(int height)
{
    // A row that would end exactly on the body bottom also moves to the next page. The check has
    // to come before a row takes coordinates from FY, because the page change moves the print
    // position.
    if (FY + height >= BodyBottom()) NextPage();
}

void TCalcPrint::ControlPosition(const QWidget* control)
{
    // Sets the column only. FY stays where it is, so controls of one row printed one after the
    // other land side by side.
    FX = FRect.Left + PrinterCoord(ParentWidth(control), XInLayoutParent(control));
}

void TCalcPrint::PrintBoxImage(const QString& name, bool ticked, int h)
{
    // A ticked image sits a tenth of its height lower than an empty one: with FY 1000 and h 100 it
    // spans 1010 to 1110 instead of 1000 to 1100. FX is left alone, the caller moves it past the
    // box.
    const TRect rect = ticked ? TRect{FX, FY + Rnd(0.1L * h), FX + h, FY + Rnd(1.1L * h)}
                              : TRect{FX, FY, FX + h, FY + h};
    PrintImageRessource(name, rect, alClient);
}

void TCalcPrint::CheckNewLine()
{
    // IsVerticalAligned says that the current control ends its row. If it does not, FY stays and
    // the step is only owed through WantNewLine, which a later control or heading settles. The
    // step uses the font that is current now, so a control has to set its font before it gets
    // here.
    if (IsVerticalAligned) {
        FY += LineStep(FontHeight(Font()));
        WantNewLine = false;
    } else {
        WantNewLine = true;
    }
}

// Adds up the height of the announced lines and changes the page if they do not fit. It prints
// nothing itself, and an unknown kind is reported and adds no height.
void TCalcPrint::NextPage(std::initializer_list<TPrintLines> lines)
{
    const TNormPrintOptions& o = GetOptions();
    const int heads[] = {FHeadFont1Height, FHeadFont2Height, FHeadFont3Height, FHeadFont4Height};
    int needed = 0;
    for (const TPrintLines& l : lines) {
        // The length test comes first so that the fifth character exists. Its digit picks the font
        // height: "Head3" gives index 2, which is FHeadFont3Height.
        if (l.Kind.size() == 5 && l.Kind.startsWith(QLatin1String("Head")) && l.Kind[4] >= u'1' &&
            l.Kind[4] <= u'4')
            needed += Rnd((o.AfterHeadSpc() + 1) * heads[l.Kind[4].unicode() - u'1'] * l.Count);
        else if (l.Kind == QLatin1String("Text"))
            needed += Rnd((o.AfterLineSpc() + 1) * FontHeight(Font()) * l.Count);
        else if (l.Kind == QLatin1String("LongCaption"))
            needed += Rnd((o.AfterLineSpc() + 1) * FFontLongCaptionHeight * l.Count);
        else
            KelMessageDlg(MxFormat(QStringLiteral("Internal Error: Unknown LineKind \"%s\""), {l.Kind}), mtError,
                          MsgButtons({mbOK}), 0);
    }
    // Keeps 2000 units free beyond the announced lines, so this check breaks earlier than
    // RoomCheck does for the same height.
    if (BodyBottom() < FY + needed + 2000) NextPage();
}

// ---- which controls print ----

bool TCalcPrint::IsExcluded(const QObject* control) const
{
    // The exclusion list is a direct child of the window and knows controls by object name.
    // Without a window or a list nothing is excluded.
    if (!FWindow) return false;
    const auto* list = FWindow->findChild<TDontPrint*>(QString(), Qt::FindDirectChildrenOnly);
    return list && list->Contains(control->objectName());
}

bool TCalcPrint::WantPrint(QObject* control)
{
    // A judgement inside a judgement (a row's other controls) counts its own depth.
    const int outer = FWantPrintDepth;
    // Labels are refused from depth 2 on. Judging a group box reaches its number rows at depth 2,
    // and these ask WantPrint about their neighbours; starting again at 0 lets a label there be
    // judged as a control of its own.
    FWantPrintDepth = 0;
    bool r = InternalWantPrint(control);
    FWantPrintDepth = outer;
    // A group box itself prints only as its heading, so it needs a visible one. The nested
    // judgement in InternalWantPrint does not ask this, so a box without a heading still makes the
    // box around it printable.
    if (auto* box = qobject_cast<TCustomAutoAlignGroupBox*>(control))
        r = r && box->ShowFrame().Contains(sfHeadLine) && box->HeadProps().HeadLine().Visible();
    // With the calculation switched off, only the user-defined data, marked by
    // FPrintingNonCalculation while PrintAddDatas runs, and the tables are left.
    return r && (GetOptions().PrintCalculation() || FPrintingNonCalculation || IsPrintTable(control));
}

bool TCalcPrint::InternalWantPrint(QObject* control)
{
    // The control asked about has depth 1, the controls of a group box under judgement depth 2 or
    // more.
    TDepthScope depth(FWantPrintDepth);
    const auto* widget = qobject_cast<const QWidget*>(control);
    const TPrintControlClass kind = PrintControlClass(control);
    // The conditions shared by most classes. A disabled radio button still passes, since it shows
    // a choice that was not taken.
    const bool base = widget && !IsExcluded(control) && IsVisible(widget) &&
                      (IsEnabled(widget) || kind == pccRadioButton) && !IsPrintButton(control);
    // A table the printables list does not know has index -1 and prints. One that is listed
    // follows its check mark.
    const auto listed = [this, control](bool active) {
        const TPrintableList& printables = GetOptions().Printables();
        const int i = printables.IndexOf(control);
        return active && (i < 0 || printables.Checked(i));
    };
    switch (kind) {
    case pccNumContainer: {
        auto* c = static_cast<TCalcNumContainer*>(control);
        if (!base || c->isHidden()) return false;
        const TCNCCalcCheckBox* check = c->CheckBox();
        // An empty row is dropped unless empty values are wanted, but one filled value keeps all
        // number containers of its row. An enabled check box in the container keeps it printable
        // even if the row has no text.
        return (c->UserEnabled() && (GetOptions().PrintEmpty() || IsAnyTextInLine(c))) ||
               (check && check->isEnabled());
    }
    case pccGroupBox: {
        auto* box = static_cast<TCustomAutoAlignGroupBox*>(control);
        if (!base || box->Invisible()) return false;
        // One printable control is enough, and nested boxes are searched the same way. A box whose
        // controls all fail, or that holds only labels, gets no heading.
        for (int i = 0; i < box->GetSortedControlCount(); ++i)
            if (InternalWantPrint(box->GetSortControl(i))) return true;
        return false;
    }
    case pccValueListPrintHere:
        // The tables ignore base: visibility, the enabled state and the exclusion list play no
        // part for them.
        return listed(true);
    case pccDescriptionList:
        return listed(static_cast<tDescriptionListView*>(control)->Active());
    case pccRadioButton:
        return base && (GetOptions().PrintEmpty() || IsNotEmpty(static_cast<TCalcRadioButton*>(control)));
    default:
        // Labels alone never make a group box printable.
        if (IsPrintLabel(control)) return base && FWantPrintDepth < 2;
        return base;
    }
}

bool TCalcPrint::IsEmptyText(TCalcNumContainer* container) const
{
    // A container without an item counts as empty.
    TCalcItem* item = container->CalcItem();
    if (!item) return true;
    // For a parameter with an edit field the text on screen decides, for other items the text of
    // the item.
    const bool useNumEdit = dynamic_cast<TCalcParameter*>(item) && container->CalcNumEdit();
    const QString text = useNumEdit ? container->CalcNumEdit()->text() : item->GetText();
    if (!text.trimmed().isEmpty()) return false;
    // A note that prints below its row counts as content, otherwise the row would vanish and leave
    // the note without its place.
    return !(item->GetHasNotes() && (GetOptions().NotesPoss() & PrintPosBit(ppParameter)));
}

bool TCalcPrint::IsAnyTextInLine(TCalcNumContainer* container)
{
    // A row starts at a control whose node is Vertical and runs up to the next such control. With
    // the flags 1, 0, 0, 1 and the container at index 2, the search goes back to 0 and then looks
    // at 0, 1 and 2. A container outside a group box, or unknown to it, is judged by its own text
    // alone.
    auto* box = qobject_cast<TCustomAutoAlignGroupBox*>(container->parentWidget());
    if (!box) return !IsEmptyText(container);
    const int n = box->GetSortedControlCount();
    int first = box->IndexOf(container);
    if (first < 0) return !IsEmptyText(container);
    while (first > 0 && !box->GetSortedControlNode(first)->Vertical()) --first;
    for (int i = first; i < n; ++i) {
        if (i > first && box->GetSortedControlNode(i)->Vertical()) break;
        QWidget* control = box->GetSortControl(i);
        if (auto* other = qobject_cast<TCalcNumContainer*>(control)) {
            // Containers are judged by their text and not through WantPrint, which would come back
            // here for the same row and, with only empty values, never end.
            if (!IsEmptyText(other)) return true;
        } else if (WantPrint(control)) {
            return true;
        }
    }
    return false;
}

QList<QWidget*> TCalcPrint::AssociatedControls(TCalcRadioButton* button) const
{
    QList<QWidget*> controls;
    // The switch ties a radio button to other controls: siblings belong to the button if the
    // switch assigns their item to the button's state. Siblings without an item are passed over,
    // and a button without switch or parent has none.
    const TCustomCalcMultiSwitch* sw = button->CalcMultiSwitch();
    const QWidget* parent = button->parentWidget();
    if (!sw || !parent) return controls;
    for (QObject* child : parent->children()) {
        auto* sibling = qobject_cast<QWidget*>(child);
        if (!sibling || sibling == button) continue;
        const TCalcItem* item = ItemOfControl(sibling);
        if (item && sw->StateOfRadioItem(item->GetName()) == button->CalcMultiSwitchStateI()) controls << sibling;
    }
    return controls;
}

bool TCalcPrint::IsNotEmpty(TCalcRadioButton* button)
{
    const QList<QWidget*> controls = AssociatedControls(button);
    // A button without associated controls prints its own caption and so always has something to
    // show. Otherwise one printable associated control is enough.
    if (controls.isEmpty()) return true;
    for (QWidget* c : controls)
        if (WantPrint(c)) return true;
    return false;
}

// ---- the visit ----

void TCalcPrint::DoBeforeComponent(QObject* component, QObject*)
{
    if (!IsPrintControl(component) || !WantPrint(component)) {
        // A row whose last control does not print still ends its line.
        if (WantNewLine && IsVerticalAligned) {
            // The open line came from an earlier control of the row that was not its last one.
            // Without this step the next row would print over it.
            FY += LineStep(FontHeight(Font()));
            WantNewLine = false;
        }
    } else {
        auto* widget = qobject_cast<QWidget*>(component);
        switch (PrintControlClass(component)) {
        case pccGroupBox:
            DoGroupBoxHeading(static_cast<TCustomAutoAlignGroupBox*>(component));
            break;
        case pccRadioButton:
            DoRadioButton(static_cast<TCalcRadioButton*>(component));
            break;
        case pccNumContainer:
            DoCalcNumContainer(static_cast<TCalcNumContainer*>(component));
            break;
        case pccMemo:
            DoMemo(widget);
            break;
        case pccDateTimePicker:
        case pccEdit:
            DoEdit(widget);
            break;
        case pccLabel:
            DoLabel(widget);
            break;
        case pccCheckBox: {
            auto* box = static_cast<QCheckBox*>(component);
            // Only a fully checked box prints as ticked, a partially checked one prints as empty.
            // The same holds for the other check box class below, which has its own state type.
            DoCheckBox(box, box->checkState() == Qt::Checked, box->text());
            break;
        }
        case pccKelCheckBox: {
            auto* box = static_cast<TKelCheckBox*>(component);
            DoCheckBox(box, box->CheckState() == cbChecked, box->Caption());
            break;
        }
        case pccAddDatasPanel:
            // The panel is remembered in any case, because PrintAddDatas reads it from
            // FAddDatasPanel. For the mask and begin positions it prints right here, for other
            // positions this call leaves it alone.
            FAddDatasPanel = widget;
            if (GetOptions().AddDataPos() == ppMask || GetOptions().AddDataPos() == ppBegin) PrintAddDatas();
            break;
        case pccValueListPrintHere:
            DoValueTable(component);
            break;
        case pccDescriptionList:
            DoTable(component);
            break;
        case pccPanel:
            DoPanel(widget);
            break;
        case pccOther:
            // Such a control prints nothing, but as the last of its row it must still end the line
            // that is open.
            if (IsVerticalAligned && WantNewLine) CheckNewLine();
            break;
        }
        // Has to follow the control's own output: notes printed at the parameter start at FY,
        // which the control has moved below its row by then.
        DoItemExtraInfos(component);
    }
    // Stands outside the decision above, so graphic and messages come at the place of the message
    // panel even if the panel does not print as a control.
    if (IsMessagePanel(component)) {
        PrintGraphic();
        PrintMessageList(component);
    }
    ProcessExportParamList(component);
}

void TCalcPrint::DoAfterComponent(QObject* component)
{
    // Only boxes that went through DoGroupBoxHeading are on the stack, so the box is compared
    // before popping. A box that was not printed leaves the stack untouched.
    if (!FOpenSections.empty() && FOpenSections.back().Box == component) FOpenSections.pop_back();
    if (PrintControlClass(component) != pccPanel || !WantPrint(component)) return;
    const auto* panel = static_cast<const QWidget*>(component);
    // The height is scaled by the width of the parent like the horizontal positions, which keeps
    // the proportions of the panel.
    FY += PrinterCoord(ParentWidth(panel), panel->height());
}

void TCalcPrint::DoGroupBoxHeading(TCustomAutoAlignGroupBox* box)
{
    // A heading starts a line of its own, so a row that is still open is ended first.
    if (WantNewLine) {
        FY += LineStep(FontHeight(Font()));
        WantNewLine = false;
    }
    const QString caption = box->Caption();
    // The section before had the same heading: its rows go on under it.
    if (!caption.isEmpty() && caption == FLastHeading) {
        // Pushed although nothing prints, so that DoAfterComponent finds its box again. The text
        // is the heading as printed, including a page caption.
        FOpenSections.push_back({box, FLastHeadingText});
        return;
    }
    // A box without caption overwrites this too, so a heading that comes again after such a box is
    // printed again.
    FLastHeading = caption;
    QString heading = caption;
    // The simulated run counts the headings and the real run reads the counts, so it must come
    // after the simulation. A caption counted twice gets its tab page in brackets; sections merged
    // under one heading are not counted again.
    if (FSimulate)
        ++FHeadingCount[caption];
    else if (FHeadingCount.value(caption) > 1 && !caption.isEmpty()) {
        // Sections of different pages that share a heading: paper has no pages to tell them apart.
        const QString page = PageCaptionOf(box);
        if (!page.isEmpty() && page != caption) heading += QStringLiteral(" (") + page + u')';
    }
    SetFont(GetOptions().HeadFont3());
    // Three heading lines must fit, so a heading never stands alone at the foot of a page.
    RoomCheck(Rnd((GetOptions().AfterLineSpc() + 1) * FHeadFont3Height * 3));
    // The lead comes after the room check, so it is applied on the page where the heading really
    // prints.
    FY += HeadLead(FHeadFont3Height);
    FX = FRect.Left;
    PrintText(heading, TRect{FX, FY, FRect.Right, FRect.Bottom}, paLeft, false);
    FY += HeadStep(FHeadFont3Height);
    FLastHeadingText = heading;
    FOpenSections.push_back({box, heading});
}

void TCalcPrint::DoLabel(QWidget* widget)
{
    auto* label = static_cast<QLabel*>(widget);
    TMxFont font = GetOptions().FontLongCaption();
    SetFont(font);
    RoomCheck(LineStep(FFontLongCaptionHeight));
    const QFont& own = label->font();
    // Only the style comes from the label on screen. The rest of the font stays that of the print
    // options.
    font.Style = PrintStyleOf(own);
    SetFont(font);
    ControlPosition(label);
    const bool inAddData = qobject_cast<const TAddDatasPanel*>(ParentOf(label)) != nullptr;
    // A label of the user-defined data shares its line with the value after it and must keep to
    // its own width. Other labels may run to the right margin.
    const int right = inAddData ? FX + PrinterCoord(ParentWidth(label), label->width()) : FRect.Right;
    PrintText(label->text(), TRect{FX, FY, right, FRect.Bottom}, PrintAlignmentOf(label->alignment()), false);
    CheckNewLine();
}

void TCalcPrint::DoEdit(QWidget* edit)
{
    SetFont(GetOptions().FontLongCaption());
    RoomCheck(LineStep(FFontLongCaptionHeight));
    // Sets FX afresh, so the shift for the icons has to follow it. The factor 3.36 is 2 * 1.2 *
    // 1.4, the room that two icons take in PrintListIcons.
    ControlPosition(edit);
    // Values of user-defined data line up with the values of parameter rows behind their icon columns.
    if (GetOptions().PrintSymbols() && qobject_cast<const TAddDatasPanel*>(ParentOf(edit)))
        FX += Rnd(FFontLongCaptionHeight * 3.36L);
    // A date prints in the short format of the default locale. A widget that is neither kind
    // prints no text but still takes its place in the row.
    if (auto* date = qobject_cast<QDateEdit*>(edit))
        SimplePrint(QLocale().toString(date->date(), QLocale::ShortFormat));
    else if (auto* line = qobject_cast<QLineEdit*>(edit))
        SimplePrint(line->text());
    CheckNewLine();
}

void TCalcPrint::DoCheckBox(QWidget* checkBox, bool checked, const QString& caption)
{
    SetFont(GetOptions().FontLongCaption());
    RoomCheck(LineStep(FFontLongCaptionHeight));
    ControlPosition(checkBox);
    const int h = FontHeight(Font());
    PrintBoxImage(checked ? QStringLiteral("CBCHECKED") : QStringLiteral("CBUNCHECKED"), checked, h);
    // One box width plus half of it as a gap before the caption.
    FX += Rnd(1.5L * h);
    SetFont(GetOptions().FontLongCaption());
    PrintText(caption, TRect{FX, FY, FRect.Right, FRect.Bottom}, paLeft, false);
    CheckNewLine();
}

void TCalcPrint::DoRadioButton(TCalcRadioButton* button)
{
    if (!GetOptions().PrintEmpty() && !IsNotEmpty(button)) return;
    SetFont(GetOptions().FontLongCaption());
    RoomCheck(LineStep(FFontLongCaptionHeight));
    ControlPosition(button);
    const int h = FontHeight(Font());
    const TCustomCalcMultiSwitch* sw = button->CalcMultiSwitch();
    // Without a switch the button prints as not chosen. If an associated control follows, the
    // method leaves FY and WantNewLine alone, so that this control lands on the same row.
    const bool checked = sw && sw->GetSwitchStatus() == button->CalcMultiSwitchStateI();
    PrintBoxImage(checked ? QStringLiteral("RBCHECKED") : QStringLiteral("RBUNCHECKED"), checked, h);
    // The associated control carries the caption and prints itself on this row.
    if (!AssociatedControls(button).isEmpty()) return;
    FX += Rnd(1.5L * h);
    SetFont(GetOptions().FontLongCaption());
    PrintText(button->CalcMultiSwitchState(), TRect{FX, FY, FRect.Right, FRect.Bottom}, paLeft, false);
    CheckNewLine();
}

bool TCalcPrint::WindowHasGraphics() const
{
    return CalcWindow() && CalcWindow()->GetQueryPrintGraphics();
}

bool TCalcPrint::WindowGraphicsFitToPageWidth() const
{
    // Without a window the graphics count as fitted to the page width.
    return !CalcWindow() || CalcWindow()->fPrintGraphicsFitToPageWidth;
}
