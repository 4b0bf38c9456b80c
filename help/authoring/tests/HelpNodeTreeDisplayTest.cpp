// The node trees' owner-drawn cells, from grabbed pixels and the texts drawn, on a hand-built tree over a
// help source folder in a temporary program folder.

#include "help/authoring/FHelpProject.h"
#include "help/authoring/HelpTreeDelegate.h"

#include "help/project/UHelpOptions.h"
#include "help/project/ui/HelpFunc.h"
#include "help/project/ui/HelpProject.h"
#include "help/project/ui/HelpTopic.h"
#include "help/project/ui/tests/HelpSourceFixture.h"
#include "help/runtime/ui/HelpContextIDs.h"
#include "testsupport/Screenshot.h"

#include <QApplication>
#include <QDateTime>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLineEdit>
#include <QPainter>
#include <QTabWidget>
#include <QTest>
#include <QToolTip>
#include <QTreeView>

namespace {

using TNode = THelpNodeModel::TNode;

// Gives a time in the form FileChanged uses: days since 30 December 1899 with the time of day as
// fraction, so DaysAgo(0.5) is twelve hours before now. 86400000 is the number of milliseconds in
// a day.
double DaysAgo(double days)
{
    const QDateTime epoch(QDate(1899, 12, 30), QTime(0, 0));
    return static_cast<double>(epoch.msecsTo(QDateTime::currentDateTime())) / 86400000.0 - days;
}

class HelpNodeTreeDisplay : public THelpSourceFixture
{
protected:
    HelpNodeTreeDisplay()
    {
        AllowEditing(true);
        Write(QStringLiteral("Hilfe/Source/Ventil.hhp"), "[OPTIONS]\r\n");
        Write(QStringLiteral("Hilfe/Source/Ventil/Druck.htm"),
              "<html><head><title>Druck &amp; Temperatur</title></head><body></body></html>");
        Write(QStringLiteral("Hilfe/Source/Ventil/EditP2.htm"), "<html></html>");
        FProject.SetFileName(Path(QStringLiteral("Hilfe/Source/Ventil.hhp")));
        FWindow.setObjectName(QStringLiteral("FormVentil"));
        for (const char* name : {"EditP1", "EditP2", "EditP3"}) {
            auto* field = new QLineEdit(&FWindow);
            field->setObjectName(QLatin1String(name));
            FFields << field;
        }
        FProject.SetRootControl(&FWindow);
        FForm.AttachHelpProject(&FProject);
        FForm.resize(1100, 420);
    }
    ~HelpNodeTreeDisplay() override
    {
        // The options outlive the fixture, so a marker changed by one test is set back for the
        // next.
        HelpOptions().SetFileChangeMarker(1);
        FreeHelpContextLists();
    }

    // Adds a node to the control tree, filled the way the delegate needs it. A null control gives
    // a plain group node without a key; an empty file leaves the name to be derived from the
    // control.
    TNode* Add(TNode* parent, const QString& caption, QWidget* control, const QString& file = {})
    {
        TNode* node = FForm.NodeModel(1).AddNode(parent);
        TCtrlData& d = node->Data;
        d.Caption = caption;
        d.WinControl = control;
        d.ImageIndex = 3;
        d.HelpTopic = std::make_unique<THelpTopic>(nullptr);
        d.HelpTopic->SetHlpProj(&FProject);
        if (control) d.Ident = CtrlNodeKey(control->objectName(), -1, QString(), -1);
        // The file is assigned after topic and key are in place, and the colour is worked out
        // last, from the completed data.
        if (!file.isEmpty()) FForm.FNPathToData(Path(QStringLiteral("Hilfe/Source/Ventil/") + file), d);
        FForm.RefreshColor(d);
        return node;
    }
    QRect CellRect(const TNode* node, TEColKind kind) const
    {
        // Columns are looked up by kind, because their index depends on the tree; 1 is the control
        // tree here.
        return FForm.VSTreeCtrls->visualRect(FForm.NodeModel(1).IndexOf(node, ColIndexOfKind(1, kind)));
    }
    THelpTreeDelegate& Delegate() const { return *HelpTreeDelegateOf(FForm.VSTreeCtrls); }
    QImage Grab() const { return FForm.VSTreeCtrls->viewport()->grab().toImage(); }

    QWidget FWindow;
    // Plain pointers: the fields belong to FWindow, their parent, which deletes them.
    QList<QLineEdit*> FFields;
    THelpProject FProject{nullptr};
    // Declared last and so destroyed first, while the project and the window it is attached to
    // still exist.
    TFormHelpProject FForm;
};

TEST(HelpTreeCellButtons, TheButtonUnderAClickCountsFromTheRightEdge)
{
    // A cell 100 wide and 17 high: buttons of 18 pixels, the rightmost from x 82 to 99 (relative to 10).
    const QRect cell(10, 40, 100, 17);
    // The cell covers x 10 to 109. The results follow (110 - x) / 18 + 1 in whole numbers: x 93
    // gives 17 / 18 + 1 = 1, x 92 gives 18 / 18 + 1 = 2 and x 39 gives 71 / 18 + 1 = 4. At x 38
    // the result would be 5, which is no button and counts as 0, as do 110 and 5 outside the cell.
    const struct { int x, button; } cases[] = {
        {109, 1}, {93, 1}, {92, 2}, {75, 2}, {74, 3}, {57, 3}, {56, 4}, {39, 4}, {38, 0}, {110, 0}, {5, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(THelpTreeDelegate::CellButtonAt(cell, c.x), c.button) << c.x;
    // State 0 means that none is set and is written as a dash instead of a number.
    EXPECT_EQ(THelpTreeDelegate::StateText(0), QStringLiteral("-"));
    EXPECT_EQ(THelpTreeDelegate::StateText(4), QStringLiteral("4"));
}

TEST_F(HelpNodeTreeDisplay, DerivedNamesAreGreyInBracketsWithAStarForAMissingFile)
{
    TNode* top = Add(nullptr, QStringLiteral("Betriebsdaten"), nullptr);
    // The three children cover the cases: a file assigned by hand, a derived name whose file
    // exists, and a derived name without a file.
    TNode* assigned = Add(top, QStringLiteral("Eintrittsdruck"), FFields[0], QStringLiteral("Druck.htm"));
    TNode* present = Add(top, QStringLiteral("Austrittsdruck"), FFields[1]);
    TNode* missing = Add(top, QStringLiteral("Differenzdruck"), FFields[2]);
    const THelpTreeDelegate& delegate = Delegate();
    // Starts as true, so the first EXPECT_FALSE proves that CellText sets the flag and doesn't
    // just leave it.
    bool grey = true;
    EXPECT_EQ(delegate.CellText(assigned, ckHtmlFileName, &grey), QStringLiteral("Druck.htm"));
    EXPECT_FALSE(grey);
    EXPECT_EQ(delegate.CellText(assigned, ckGeneral, &grey), QStringLiteral("Ventil"));
    EXPECT_FALSE(grey);
    EXPECT_EQ(delegate.CellText(present, ckHtmlFileName, &grey), QStringLiteral("[EditP2.htm]"));
    EXPECT_TRUE(grey);
    EXPECT_EQ(delegate.CellText(missing, ckHtmlFileName, &grey), QStringLiteral("[ * EditP3.htm]"));
    EXPECT_TRUE(grey);
    // The folder column follows the same rule: brackets and grey as long as the file name is
    // derived.
    EXPECT_EQ(delegate.CellText(missing, ckGeneral, &grey), QStringLiteral("[Ventil]"));
    EXPECT_TRUE(grey);

    // Pixels: the grey of derived names shows in their cells only.
    FForm.show();
    // Children of a collapsed node have no rectangle, so the tree must be expanded before cells
    // are measured and grabbed.
    FForm.VSTreeCtrls->expandAll();
    const QImage image = Grab();
    // Looks for one exact colour in the text part of the cell. Four times the row height is left
    // out on the right, where the four buttons are.
    const auto hasInk = [&](const TNode* node, const QColor& ink) {
        const QRect r = CellRect(node, ckHtmlFileName);
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x < r.right() - 4 * r.height(); ++x)
                if (image.pixelColor(x, y) == ink) return true;
        return false;
    };
    EXPECT_TRUE(hasInk(missing, QColor(119, 119, 119)));
    EXPECT_FALSE(hasInk(assigned, QColor(119, 119, 119)));
    EXPECT_TRUE(hasInk(assigned, QColor(0, 0, 0)));
    // Once assigned, the name is black.
    FForm.FNPathToData(Path(QStringLiteral("Hilfe/Source/Ventil/EditP2.htm")), present->Data);
    // EditP2.htm is the same name that was derived before; being assigned is what takes away
    // brackets and grey.
    EXPECT_EQ(delegate.CellText(present, ckHtmlFileName, &grey), QStringLiteral("EditP2.htm"));
    EXPECT_FALSE(grey);
}

TEST_F(HelpNodeTreeDisplay, EverySecondRowIsThreePercentDarkerAlsoInAStateColour)
{
    TNode* first = Add(nullptr, QStringLiteral("Eintrittsdruck"), FFields[0], QStringLiteral("Druck.htm"));
    TNode* second = Add(nullptr, QStringLiteral("Austrittsdruck"), FFields[1], QStringLiteral("Druck.htm"));
    // The list's key is the path below the source folder, written with a backslash. Both nodes use
    // this file, so one state colours both rows.
    FProject.HelpFileList().HelpFileByName(QStringLiteral("Ventil\\Druck.htm"))->SetState(1);
    FForm.show();
    const QImage image = Grab();
    // A point of the status cell away from its number (right-aligned) and the grid line.
    const auto background = [&](const TNode* node) {
        const QRect r = CellRect(node, ckFileStatus);
        return image.pixelColor(r.left() + 3, r.top() + 3);
    };
    // Counting starts at 0 and the even rows are the darker ones: 255 * 0.97 gives 247 and 192 *
    // 0.97 gives 186. The second row has the state colour unchanged.
    EXPECT_EQ(background(first), QColor(247, 186, 186));
    EXPECT_EQ(background(second), QColor(255, 192, 192));
    const auto contextCell = [&](const TNode* node) {
        const QRect r = CellRect(node, ckHtmlTitle);
        // The title column has no state colour, so banding shows there on plain white. The point
        // lies near the right edge, away from the start of the text.
        return image.pixelColor(r.right() - 3, r.top() + 3);
    };
    EXPECT_EQ(contextCell(first), QColor(247, 247, 247));
    EXPECT_EQ(contextCell(second), QColor(255, 255, 255));
}

// The dark pixels of one painted file-name cell.
int Ink(THelpTreeDelegate& delegate, const QModelIndex& index, const QRect& cell, QRect* bounds = nullptr)
{
    QImage image(cell.size() + QSize(1, 1), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QStyleOptionViewItem option;
    // The band follows from the row's position, so the cell is placed one row height down, at y 18
    // for a height of 18.
    option.rect = QRect(QPoint(0, cell.height()), cell.size()); // an odd row: not banded
    option.font = QApplication::font();
    option.palette = QApplication::palette();
    // Moves the cell back up, so that it lands at the top of the image although its rectangle
    // starts one row lower.
    painter.translate(0, -cell.height());
    delegate.paint(&painter, option, index);
    // The painter must be finished before the pixels of its image are read.
    painter.end();
    int ink = 0;
    // Starts as a null rectangle; uniting it with the first dark pixel gives just that pixel, so
    // no special first case is needed.
    QRect box;
    for (int y = 0; y < cell.height(); ++y)
        for (int x = 0; x < cell.width() - 4 * cell.height() - 2; ++x)
            if (qGray(image.pixel(x, y)) < 100) {
                ++ink;
                box |= QRect(x, y, 1, 1);
            }
    if (bounds) *bounds = box;
    return ink;
}

TEST_F(HelpNodeTreeDisplay, ARecentlyChangedFileIsBoldAndALongNameIsCutWithDots)
{
    // Files changed within the last two days count as recent: one day ago is inside, three days
    // ago outside.
    HelpOptions().SetFileChangeMarker(2);
    TNode* node = Add(nullptr, QStringLiteral("Eintrittsdruck"), FFields[0], QStringLiteral("Druck.htm"));
    const QModelIndex index = FForm.NodeModel(1).IndexOf(node, ColIndexOfKind(1, ckHtmlFileName));
    // The four buttons take 4 * 18 = 72 of the 189 pixels, which leaves 117 for the name.
    const QRect cell(0, 0, 189, 18);
    node->Data.FileChanged = DaysAgo(1);
    const int recent = Ink(Delegate(), index, cell);
    node->Data.FileChanged = DaysAgo(3);
    const int older = Ink(Delegate(), index, cell);
    // Bold strokes cover more pixels. Asking for over a fifth more keeps small differences in
    // rendering from passing as bold.
    EXPECT_GT(recent, older + older / 5) << recent << " " << older;

    // A name wider than its part of the cell ends in dots at the text rectangle's right edge.
    node->Data.FileName = QStringLiteral("Eintrittsdruck_und_Austrittsdruck_des_Ventils.htm");
    QRect bounds;
    EXPECT_GT(Ink(Delegate(), index, cell, &bounds), 0);
    const int textRight = cell.width() - 4 * cell.height() - 1;
    EXPECT_LT(bounds.right(), textRight);
    // The text rectangle ends at 189 - 72 - 1 = 116, so ink must reach beyond 104. The name is cut
    // close to the edge and not much earlier.
    EXPECT_GT(bounds.right(), textRight - 12);
}

TEST_F(HelpNodeTreeDisplay, ColumnsStayAtLeastTenPixelsWide)
{
    QHeaderView* header = FForm.VSTreeCtrls->header();
    for (int i : {0, 2, 9}) {
        // Asks for 3 pixels, as a user dragging the divider might; the header has to hold the
        // column at 10 or more.
        header->resizeSection(i, 3);
        EXPECT_GE(header->sectionSize(i), 10) << i;
    }
    EXPECT_TRUE(header->isSectionHidden(ColIndexOfKind(1, ckExt)));
    // logicalIndex turns a position on screen into a column: the status column is displayed first,
    // whatever its index in the model.
    EXPECT_EQ(header->logicalIndex(0), ColIndexOfKind(1, ckFileStatus));
}

TEST_F(HelpNodeTreeDisplay, TheStatusHintNamesTheStateAndTheNote)
{
    TNode* node = Add(nullptr, QStringLiteral("Eintrittsdruck"), FFields[0], QStringLiteral("Druck.htm"));
    THelpFile* record = FProject.HelpFileList().HelpFileByName(QStringLiteral("Ventil\\Druck.htm"));
    record->SetState(2);
    record->SetNote({QStringLiteral("Bild fehlt noch")});
    FForm.show();
    QTreeView* tree = FForm.VSTreeCtrls;
    const QRect r = CellRect(node, ckFileStatus);
    // The event takes the position twice, in viewport and in screen coordinates: the first finds
    // the cell, the second places the hint.
    QHelpEvent event(QEvent::ToolTip, r.center(), tree->viewport()->mapToGlobal(r.center()));
    QApplication::sendEvent(tree->viewport(), &event);
    // The hint is the name of the state, a blank line and then the note.
    EXPECT_EQ(QToolTip::text(), HelpOptions().EditStates().at(2) + QStringLiteral("\n\nBild fehlt noch"));
    // Qt's tooltip label is a private class, so it is found by its class name among the top-level
    // widgets.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits("QTipLabel") && w->isVisible()) SaveScreenshot(*w, QStringLiteral("HelpNodeTree_StatusHint"));
    // The tooltip belongs to the application, not to this window, and would otherwise stay for the
    // next test.
    QToolTip::hideText();
}

TEST_F(HelpNodeTreeDisplay, ScreenshotsOfTheControlAndMessageTrees)
{
    HelpOptions().SetFileChangeMarker(2);
    TNode* top = Add(nullptr, QStringLiteral("Betriebsdaten"), &FWindow);
    TNode* a = Add(top, QStringLiteral("Eintrittsdruck p1"), FFields[0], QStringLiteral("Druck.htm"));
    // Half a day is within the marker of two days, so this name is drawn bold in the picture.
    a->Data.FileChanged = DaysAgo(0.5);
    a->Data.Changed = true;
    a->Data.IsTopic = true;
    Add(top, QStringLiteral("Austrittsdruck p2"), FFields[1]);
    TNode* c = Add(top, QStringLiteral("Differenzdruck mit einem sehr langen Titel des Dialogelements"), FFields[2]);
    TNode* d = Add(c, QStringLiteral("Zustand 1"), nullptr, QStringLiteral("EditP2.htm"));
    // Replaces the name that Add has set, to get one too long for its cell; no such file is needed
    // on disk.
    d->Data.FileName = QStringLiteral("Ein_sehr_langer_Dateiname_der_nicht_passt.htm");
    THelpFileList& list = FProject.HelpFileList();
    list.HelpFileByName(QStringLiteral("Ventil\\Druck.htm"))->SetState(3);
    list.HelpFileByName(QStringLiteral("Ventil\\Druck.htm"))->SetNote({QStringLiteral("Bild fehlt")});
    list.HelpFileByName(QStringLiteral("Ventil\\Ein_sehr_langer_Dateiname_der_nicht_passt.htm"))->SetState(1);
    // States and notes of controls are kept apart from those of files and are found by the node's
    // key.
    list.ControlByName(a->Data.Ident)->SetState(5);
    list.ControlByName(c->Data.Ident)->SetNote({QStringLiteral("Pruefen")});
    // Returns the bookmark slot of a node, or -1 for none. The nodes are captured as pointers, so
    // they must stay in the tree as long as it is painted.
    Delegate().BookmarkSlotOf = [a, c](const TNode* n) { return n == a ? 1 : n == c ? 7 : -1; };
    FForm.show();
    FForm.VSTreeCtrls->expandAll();
    // Selects a whole row, so the picture also has the selection over a long caption and a note.
    FForm.VSTreeCtrls->selectionModel()->select(FForm.NodeModel(1).IndexOf(c),
                                                QItemSelectionModel::Select | QItemSelectionModel::Rows);
    EXPECT_FALSE(SaveScreenshot(FForm, QStringLiteral("HelpNodeTree_Controls")).isEmpty());

    // Model 2 belongs to the message tree; its nodes have no control and are filled directly,
    // without Add.
    THelpNodeModel& messages = FForm.NodeModel(2);
    TNode* group = messages.AddNode(nullptr);
    group->Data.DataKind = htdkNoHelp;
    group->Data.Caption = QStringLiteral("Meldungen fuer alle Module");
    for (int i = 0; i < 3; ++i) {
        TNode* m = messages.AddNode(group);
        m->Data.DataKind = htdkMsg;
        // The three messages get the keys for 100 to 102, the images 7 to 9 and the help contexts
        // 5000 to 5002.
        m->Data.Ident = MsgNodeKey(100 + i);
        m->Data.Caption = QStringLiteral("Meldung %1: der Wert liegt ausserhalb der Grenzen").arg(100 + i);
        m->Data.ImageIndex = 7 + i;
        m->Data.HelpContext = 5000 + i;
        FForm.RefreshColor(m->Data);
    }
    FForm.VSTreeMsg->expandAll();
    // The message page has to be in front, or the picture would have the control tree again.
    FForm.cxPageControlCat->setCurrentWidget(FForm.cxTabSheetMessages);
    EXPECT_FALSE(SaveScreenshot(FForm, QStringLiteral("HelpNodeTree_Messages")).isEmpty());
}

} // namespace
