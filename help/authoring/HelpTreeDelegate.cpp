/*
 * Paints the cells of the authoring window's node trees and answers their tooltips. The model's
 * tag and the column give a column kind, and that kind selects text, colour and drawing. Names,
 * folders and base colours come from the node, whereas states and notes are looked up in the
 * project's file list at each call, so a changed record shows at the next painting. Page titles
 * are loaded while painting and then kept in the node. The tree should have its model before the
 * delegate is installed, because column widths and order are set from it.
 */
#include "help/authoring/HelpTreeDelegate.h"

#include "calcui/ItemControls.h"
#include "controls/ui/GreekDraw.h"
#include "foundation/text/BasicProc.h"
#include "foundation/text/StrFuncMarkup.h"
#include "help/authoring/FHelpProject.h"
#include "help/authoring/HelpScreen.h"
#include "help/authoring/HelpTreeImages.h"
#include "help/project/UHelpOptions.h"
#include "help/project/ui/HelpFunc.h"
#include "help/project/ui/HelpProject.h"
#include "help/runtime/HlpFiles.h"
#include "help/runtime/ui/HelpContextIDs.h"
#include "help/runtime/ui/HlpInfos.h"

#include <algorithm>

#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>
#include <QTreeView>

using TNode = THelpNodeModel::TNode;

namespace {

const QColor clGreyText(119, 119, 119);

// Now as the nodes keep their file times: days since 30.12.1899.
QColor Banded(const QColor& colour) { return ScreenColor(MultiColor(ColorOfScreen(colour), 0.97L)); }

// Delphi's rectangles end one pixel beyond the last one drawn; these helpers speak the same way.
int RightOf(const QRect& r) { return r.x() + r.width(); }
// A cell at y 20 with height 18 gives 38, where QRect::bottom() gives 37.
int BottomOf(const QRect& r) { return r.y() + r.height(); }

QRect TextRect(const QRect& cell) { return cell.adjusted(2, 2, 0, 0); }

// Plain text (no markup, one line) is drawn as the markup renderer draws it, cut the same way (characters
// off its end until it fits with "..."), but with a bisection instead of a measure per character: a page
// has hundreds of cells, many of them cut.
void DrawText(QPainter& painter, const QString& text, const QRect& rect, int alignment = gaLeft)
{
    if (text.isEmpty() || rect.width() <= 0) return;
    const QFontMetrics fm(painter.font());
    // Markup, line breaks and rows lower than the font are left to the markup renderer; the quick
    // way below handles one plain line.
    if (text.contains(u'<') || text.contains(u'\n') || text.contains(u'\r') || fm.height() > rect.height()) {
        DrawFormatText(text, painter, rect, false, alignment, true);
        return;
    }
    QString shown = text;
    int width = fm.horizontalAdvance(shown);
    if (width > rect.width()) {
        const QString dots = QStringLiteral("...");
        // Finds the largest number of characters that fits together with the dots. The search
        // starts at one less than the full length, which is already known to be too wide. mid is
        // rounded up, or low would stand still once high is low + 1. With 10 characters of which 6
        // fit: mid 5 fits, 7 does not, 6 fits, and low ends at 6.
        qsizetype low = 0, high = text.size() - 1;
        while (low < high) {
            const qsizetype mid = (low + high + 1) / 2;
            if (fm.horizontalAdvance(text.left(mid) + dots) <= rect.width())
                low = mid;
            else
                high = mid - 1;
        }
        // low can be 0 in a very narrow cell; then the dots stand alone and are clipped.
        shown = text.left(low) + dots;
        width = fm.horizontalAdvance(shown);
    }
    const int right = rect.x() + rect.width();
    // std::max keeps the start inside the cell when the text is still wider than it, so the
    // beginning stays visible.
    const int left = alignment == gaRight    ? std::max(rect.x(), right - width)
                     : alignment == gaCenter ? std::max(rect.x(), (rect.x() + right - width) / 2)
                                             : rect.x();
    painter.save();
    painter.setClipRect(rect, Qt::IntersectClip);
    // drawText with a point expects the baseline, hence the ascent added to the top edge.
    painter.drawText(QPoint(left, rect.y() + fm.ascent()), shown);
    painter.restore();
}

// Finds the file's record by its relative path. Without a project, a node or a stored file name
// there is none, so callers must expect null.
const THelpFile* FileRecord(const TFormHelpProject& form, const TNode* node)
{
    THelpProject* project = form.HelpProject();
    if (!project || !node || node->Data.FileName.isEmpty()) return nullptr;
    const THelpFileList& list = project->HelpFileList();
    return list.HelpFile(list.IndexOfHelpFile(TFormHelpProject::FNRelPathOfData(node->Data)));
}

// Searches by the node's key, not by its control. A copy under a switch state therefore has a
// record apart from the original's.
const TControlForList* ControlRecord(const TFormHelpProject& form, const TNode* node)
{
    THelpProject* project = form.HelpProject();
    if (!project || !node || node->Data.Ident.isEmpty()) return nullptr;
    const THelpFileList& list = project->HelpFileList();
    return list.Control(list.IndexOfControl(node->Data.Ident));
}

// The editing state of a status cell and whether its record has a note, from one look-up.
struct TStatus
{
    int State = 0;
    bool Note = false;
};

// A node without a record gives the same result as state 0 without a note.
TStatus StatusOf(const TFormHelpProject& form, const TNode* node, TEColKind kind)
{
    if (kind == ckFileStatus) {
        if (const THelpFile* r = FileRecord(form, node)) return {r->State(), !r->Note().isEmpty()};
    } else if (kind == ckCtrlStatus) {
        if (const TControlForList* r = ControlRecord(form, node)) return {r->State(), !r->Note().isEmpty()};
    }
    return {};
}

// State 0 is white whatever colours the settings hold.
QColor StateColour(int state) { return state == 0 ? clNodeWhite : HelpStateColor(state); }

// The design widths of the columns by kind; "Ext." has none.
constexpr int cDesignWidth[ColKindCount] = {281, 200, 189, 150, 30, 0, 200, 100, 200, 50, 50, 50, 50};

} // namespace

THelpTreeDelegate::THelpTreeDelegate(TFormHelpProject& form, QTreeView& tree)
    : QStyledItemDelegate(&tree), FForm(form), FTree(tree)
{
}

// Numbers the buttons from the right edge, 1 to 4, and gives 0 beside them. With buttons 20 wide
// and a right edge at 200, x 190 gives 1, x 165 gives 2 and x 100 gives 0.
int THelpTreeDelegate::CellButtonAt(const QRect& cell, int x)
{
    const int right = RightOf(cell);
    const int width = ButtonWidth(cell);
    if (x >= right || x < cell.x()) return 0;
    for (int i = 1; i <= 4; ++i)
        if (x > right - i * width) return i;
    return 0;
}

// index.column() is the logical column, so a section moved in the header keeps its kind. A model
// of another type is treated as tag 1.
TEColKind THelpTreeDelegate::KindOf(const QModelIndex& index) const
{
    const auto* model = qobject_cast<const THelpNodeModel*>(index.model());
    return ColKindOfIndex(model ? model->Tag() : 1, index.column());
}

int THelpTreeDelegate::FileState(const TNode* node) const { return StatusOf(FForm, node, ckFileStatus).State; }

int THelpTreeDelegate::ControlState(const TNode* node) const { return StatusOf(FForm, node, ckCtrlStatus).State; }

// The title and file colours were stored when the node was coloured; the state colours are worked
// out from the record on every call.
QColor THelpTreeDelegate::CellColor(const TNode* node, TEColKind kind) const
{
    switch (kind) {
    case ckTitel: return node->Data.BgColorControl;
    case ckHtmlFileName: return node->Data.BgColorFile;
    case ckFileStatus:
    case ckCtrlStatus: return StateColour(StatusOf(FForm, node, kind).State);
    default: return clNodeWhite;
    }
}

bool THelpTreeDelegate::RecentlyChanged(const TCtrlData& d) const
{
    // A time of 0 means there is no file, so it must not count as a change. With a marker of 3
    // days and now at 45000.5, a file of 44998.0 is recent and one of 44997.0 is not.
    return d.FileChanged > 0 && d.FileChanged >= HelpNowDays() - static_cast<double>(HelpOptions().FileChangeMarker());
}

// Gives the text of a cell without drawing it. The optional grey is always set when passed: true
// marks a name that is derived, not stored in the node.
QString THelpTreeDelegate::CellText(const TNode* node, TEColKind kind, bool* grey) const
{
    if (grey) *grey = false;
    const TCtrlData& d = node->Data;
    const bool grouping = d.DataKind == htdkNoHelp;
    const auto derived = [&](const QString& text) {
        if (grey) *grey = true;
        return u'[' + text + u']';
    };
    switch (kind) {
    case ckTitel: return d.Caption;
    // The title may still be empty here, since paint loads it when the cell is first drawn with
    // titles switched on.
    case ckHtmlTitle: return HTMLReplaceSpecChars(d.FileTitle, true, false, false, cCodePageWestern);
    case ckHtmlFileName:
        if (!d.FileName.isEmpty()) return d.FileName;
        if (grouping) return {};
        // A derived name stands in brackets, with a star while its page is missing: "[name]" or "[
        // * name]".
        return derived((d.FileExists ? QString() : QStringLiteral(" * ")) + FForm.GetTopicFNOfData(d, fnkFileName));
    case ckGeneral:
        // The file name decides, not the folder: CopyNode sets SubDir on a copy that has no file
        // yet, and such a copy must show the derived path.
        if (!d.FileName.isEmpty()) return d.SubDir;
        if (grouping) return {};
        return derived(FForm.GetTopicFNOfData(d, fnkRelPath));
    case ckCtrlKind: return d.WinControl ? HlpInfos().GetCtrlClassName(d.WinControl) : QString();
    case ckContextId: return grouping ? QString() : QString::number(d.HelpContext);
    case ckCtrlName: return d.WinControl ? d.WinControl->objectName() : QString();
    case ckDefSwitches:
        return d.WinControl && FForm.HelpProject()
                   ? DsgHelpContextIDs(FForm.HelpProject()->ProjectName()).DepSwitchesOfCtrlText(d.WinControl)
                   : QString();
    case ckItemName: return d.WinControl ? ItemNameOfControl(d.WinControl) : QString();
    case ckFileStatus: return StateText(FileState(node));
    case ckCtrlStatus: return StateText(ControlState(node));
    default: return {};
    }
}

// Places the buttons from the right edge leftwards with ButtonWidth, as CellButtonAt counts them.
// A change of width or number must be made in both, or clicks hit the wrong button.
void THelpTreeDelegate::PaintButtons(QPainter& painter, const QRect& cell) const
{
    // In the order of the button numbers, so the first picture is the rightmost one.
    static const int images[] = {14, 6, 22, 23};
    const QPalette& palette = FTree.palette();
    const int width = ButtonWidth(cell);
    const int size = std::max(4, std::min(16, cell.height() - 2));
    painter.save();
    for (int i = 1; i <= 4; ++i) {
        const QRect button(RightOf(cell) - i * width, cell.y(), width, cell.height());
        painter.fillRect(button.adjusted(1, 1, -1, -1), palette.color(QPalette::Button));
        painter.setPen(palette.color(QPalette::Light));
        painter.drawLine(button.topLeft(), button.topRight());
        painter.drawLine(button.topLeft(), button.bottomLeft());
        painter.setPen(palette.color(QPalette::Dark));
        painter.drawLine(button.bottomLeft(), button.bottomRight());
        painter.drawLine(button.topRight(), button.bottomRight());
        painter.drawPixmap(button.topLeft() + QPoint(1, 1), HelpMainImage(images[i - 1], size));
    }
    painter.restore();
}

// Draws a square box centred across the cell. For a cell at 0,0 of 50 by 18 the side is 13, x runs
// from 18 to 30 and y from 3 to 15.
void THelpTreeDelegate::PaintCheckBox(QPainter& painter, const QRect& cell, bool checked, bool enabled) const
{
    const int side = cell.height() - 5;
    const int x1 = cell.x() + (cell.width() - side) / 2;
    const int x2 = cell.x() + (cell.width() + side) / 2 - 1;
    const int y1 = cell.y() + 3;
    const int y2 = BottomOf(cell) - 3;
    // Rows of height 7 or less have no room for a box. The return comes before save, so the
    // painter's state stays balanced.
    if (side <= 2) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(enabled ? QColor(128, 128, 128) : QColor(192, 192, 192));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(QRect(x1, y1, x2 - x1, y2 - y1), 2, 2);
    painter.setPen(enabled ? Qt::black : QColor(128, 128, 128));
    painter.drawLine(x1 + 1, y1 + 1, x2 - 1, y1 + 1);
    painter.drawLine(x1 + 1, y1 + 1, x1 + 1, y2 - 1);
    if (checked) {
        painter.setPen(QPen(enabled ? Qt::black : QColor(128, 128, 128), 2));
        painter.drawLine(x1 + 3, y1 + 3, x2 - 3, y2 - 3);
        painter.drawLine(x2 - 3, y1 + 3, x1 + 3, y2 - 3);
    }
    painter.restore();
}

void THelpTreeDelegate::PaintTitleColumn(QPainter& painter, const QRect& cell, const TNode* node, bool selected) const
{
    const TCtrlData& d = node->Data;
    // x moves right past every picture drawn and ends where the caption starts. With both pictures
    // 16 wide and the cell at 0 it goes from 1 to 19 to 37; a missing picture leaves no gap.
    int x = cell.x() + 1;
    const int size = std::min(16, cell.height() - 2);
    const int top = cell.y() + (cell.height() - size) / 2;
    // The look-up of bookmarks is a callable that may be unset; no bookmark is drawn then.
    const int slot = BookmarkSlotOf ? BookmarkSlotOf(node) : -1;
    if (slot >= 0) {
        painter.drawPixmap(x, top, HelpBookmarkImage(slot, size));
        x += size + 2;
    }
    if (d.ImageIndex >= 0) {
        painter.drawPixmap(x, top, HelpControlImage(d.ImageIndex, size));
        x += size + 2;
    }
    QFont font = painter.font();
    font.setBold(d.Changed);
    painter.setFont(font);
    // The light text colour is needed here alone, because paint fills just the title cell with the
    // selection colour.
    painter.setPen(selected ? FTree.palette().color(QPalette::HighlightedText) : Qt::black);
    DrawText(painter, d.Caption, QRect(x, cell.y() + 2, RightOf(cell) - x, cell.height() - 2));
}

// Works from back to front: state colour or white, selection, content, grid lines. The painter is
// saved and restored around it, so pen and font do not leak into the next cell.
void THelpTreeDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    TNode* node = THelpNodeModel::NodeOf(index);
    if (!node) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    TCtrlData& d = node->Data;
    const TEColKind kind = KindOf(index);
    const QRect cell = option.rect;
    const bool selected = option.state & QStyle::State_Selected;
    const bool grouping = d.DataKind == htdkNoHelp;
    painter->save();
    painter->setFont(option.font);
    const bool status = kind == ckFileStatus || kind == ckCtrlStatus;
    // One look-up serves colour, text and note picture; going through CellColor and CellText would
    // search the list several times per cell.
    const TStatus cellStatus = status ? StatusOf(FForm, node, kind) : TStatus();
    QColor colour = status ? StateColour(cellStatus.State) : CellColor(node, kind);
    // The band follows the position in the view: with height 18, the rows at y 0 and 36 are banded
    // and the one at 18 is not. This needs equal row heights, which sizeHint provides. The height
    // test avoids a division by zero.
    if (cell.height() > 0 && (cell.y() / cell.height()) % 2 == 0) colour = Banded(colour);
    painter->fillRect(cell, colour);
    // The other cells of a selected row keep their colours, so the editing states stay readable.
    if (selected && kind == ckTitel) {
        QColor highlight = option.palette.color(QPalette::Highlight);
        painter->fillRect(cell, highlight);
    }
    painter->setPen(Qt::black);
    switch (kind) {
    case ckTitel: PaintTitleColumn(*painter, cell, node, selected); break;
    case ckHtmlTitle:
        // Reading the title here, for a cell that is really drawn, lets the trees be filled
        // without opening every page.
        if (!d.FileName.isEmpty() && d.FileTitle.isEmpty() && FShowTitles)
            d.FileTitle = HTMLTitle(TFormHelpProject::FNPathFromData(d, -1));
        DrawText(*painter, CellText(node, kind), TextRect(cell));
        break;
    case ckHtmlFileName: {
        if (!grouping) PaintButtons(*painter, cell);
        QFont font = option.font;
        font.setBold(RecentlyChanged(d));
        // Set before DrawText, which measures with the painter's font; bold text is wider and must
        // be cut earlier.
        painter->setFont(font);
        bool grey = false;
        const QString text = CellText(node, kind, &grey);
        painter->setPen(grey ? clGreyText : Qt::black);
        QRect rect = TextRect(cell);
        // Leaves four cell heights free for the buttons. setRight takes the last pixel inside,
        // hence the -1: a cell at 0 of 200 by 18 gives 127.
        rect.setRight(RightOf(cell) - 4 * cell.height() - 1);
        DrawText(*painter, text, rect);
        break;
    }
    case ckGeneral: {
        bool grey = false;
        const QString text = CellText(node, kind, &grey);
        painter->setPen(grey ? clGreyText : Qt::black);
        DrawText(*painter, text, TextRect(cell));
        break;
    }
    // Without a stored file there is no page to enter in the contents, so the box is drawn pale.
    case ckTOC: PaintCheckBox(*painter, cell, d.IsTopic, !d.FileName.isEmpty()); break;
    case ckFileStatus:
    case ckCtrlStatus: {
        const int size = std::min(16, cell.height() - 2);
        if (cellStatus.Note)
            painter->drawPixmap(cell.x() + 1, cell.y() + (cell.height() - size) / 2, HelpMainImage(10, size));
        DrawText(*painter, StateText(cellStatus.State), cell.adjusted(0, 2, -3, 0), gaRight);
        break;
    }
    case ckExt: break;
    default: DrawText(*painter, CellText(node, kind), TextRect(cell)); break;
    }
    // Last, so that no fill covers the lines. The right and bottom edges suffice, as the
    // neighbours supply the other two.
    if (FShowGrid) {
        painter->setPen(QColor(212, 208, 200));
        painter->drawLine(cell.bottomLeft(), cell.bottomRight());
        painter->drawLine(cell.topRight(), cell.bottomRight());
    }
    painter->restore();
}

QSize THelpTreeDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    // The height depends on the font alone and not on the cell's content, so the rows stay equal:
    // a font height of 13 gives 18, one of 16 gives 20.
    size.setHeight(std::max(18, QFontMetrics(option.font).height() + 4));
    return size;
}

// Shows a tooltip of its own only in the two status columns of the tree with tag 1. Other cells,
// and those without a hint, go to the base class.
bool THelpTreeDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                  const QModelIndex& index)
{
    const TNode* node = THelpNodeModel::NodeOf(index);
    const auto* model = qobject_cast<const THelpNodeModel*>(index.model());
    const TEColKind kind = KindOf(index);
    if (event->type() == QEvent::ToolTip && node && model && model->Tag() == 1 &&
        (kind == ckFileStatus || kind == ckCtrlStatus)) {
        QString hint;
        if (kind == ckFileStatus) {
            const THelpFile* record = FileRecord(FForm, node);
            const QStringList states = HelpOptions().EditStates();
            const int state = record ? record->State() : 0;
            // A state beyond the list of names gives an empty name. The file column shows the
            // state's name even without a record, the control column just the note.
            hint = (state >= 0 && state < states.size() ? states[state] : QString()) + QStringLiteral("\n\n") +
                   (record ? record->Note().join(u'\n') : QString());
        } else if (const TControlForList* record = ControlRecord(FForm, node))
            hint = record->Note().join(u'\n');
        // The file hint always contains two line breaks, so emptiness has to be tested on the
        // trimmed text.
        if (!hint.trimmed().isEmpty()) {
            QToolTip::showText(event->globalPos(), hint, view);
            return true;
        }
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

THelpTreeDelegate* InstallHelpTreeDelegate(TFormHelpProject& form, QTreeView& tree)
{
    // The view does not take ownership of a delegate; the tree frees it as its parent, which the
    // constructor sets.
    auto* delegate = new THelpTreeDelegate(form, tree);
    tree.setItemDelegate(delegate);
    const auto* model = qobject_cast<const THelpNodeModel*>(tree.model());
    const int tag = model ? model->Tag() : 1;
    QHeaderView* header = tree.header();
    // Set before the widths, since a larger minimum would widen the narrowest columns.
    header->setMinimumSectionSize(10);
    header->setFixedHeight(21);
    for (int i = 0; i < header->count(); ++i) {
        const TEColKind kind = ColKindOfIndex(tag, i);
        if (kind == ckExt)
            header->setSectionHidden(i, true);
        else {
            // The design width, or the heading's in the language shown where it is wider.
            const QString heading = tree.model() ? tree.model()->headerData(i, Qt::Horizontal).toString() : QString();
            // A column designed for 30 whose heading measures 40 becomes 52 wide.
            header->resizeSection(i, std::max(cDesignWidth[kind], header->fontMetrics().horizontalAdvance(heading) + 12));
        }
    }
    // The file's state is the first thing a writer looks for.
    const int status = ColIndexOfKind(tag, ckFileStatus);
    // Moves the section on screen only; the logical columns, from which the kinds are derived,
    // keep their numbers. moveSection takes visual positions, hence visualIndex.
    if (status >= 0) header->moveSection(header->visualIndex(status), 0);
    tree.setAllColumnsShowFocus(true);
    return delegate;
}

// Null for no tree as well as for a tree with another delegate.
THelpTreeDelegate* HelpTreeDelegateOf(const QTreeView* tree)
{
    return tree ? qobject_cast<THelpTreeDelegate*>(tree->itemDelegate()) : nullptr;
}
