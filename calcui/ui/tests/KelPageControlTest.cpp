/*
 * Builds a window with a navigation bar beside three sheets and checks that the bar, the page
 * control, the page list and MakeControlVisible() agree on which sheets and boxes exist, are shown
 * and have the focus. In the bar a sheet becomes a group and a box with a visible head line
 * becomes an item linked to it. Bind() joins both sides and reads the structure; later changes
 * arrive by another RefreshStructure(), by a direct notice from an outermost box, or through
 * queued events, which is why Pump() precedes many checks. The page list reads the same sheets and
 * works without the bar.
 */
#include "calcui/ui/KelPageControl.h"
#include "calcui/ui/CalcMessager.h"
#include "calcui/ui/CalcNumContainer.h"
#include "calcui/ui/CalcNumEdit.h"
#include "calcui/ui/MainFormPages.h"
#include "calcui/ui/MakeControlVisible.h"
#include "calcui/ui/tests/CalcUiFixture.h"
#include "foundation/settings/uRegisterOptions.h"
#include "testsupport/Screenshot.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>

namespace {

QString S(const char* s)
{
    return QString::fromUtf8(s);
}

// A calculation mask of three sheets, each a scroll area with one main box without head line:
//   "Betrieb":  MainA with BoxA1 ("Eintritt") and BoxA2 (no caption, head label off) holding BoxA21
//               ("Austritt");
//   "Ventil":   MainB with BoxB1 ("Kennwerte") holding a tall gap and a field;
//   "Rohr":     MainC holding a field.
class PageControlTest : public TCalcUiTest
{
protected:
    // Leaves bar and pages unbound, so that a test can alter the boxes first or bind from the
    // other side.
    PageControlTest()
    {
        auto* row = new QHBoxLayout;
        FLayout->addLayout(row);
        FBar = new TKeldxNavBar(&FWindow);
        FBar->setMinimumWidth(180);
        row->addWidget(FBar);
        FPages = new TKelcxPageControl(&FWindow);
        FPages->setObjectName(S("PageControl1"));
        FPages->setMinimumSize(420, 260);
        row->addWidget(FPages, 1);

        MainA = Sheet(S("TabSheetBetrieb"), S("Betrieb"), S("MainA"), S("Betriebsdaten"));
        BoxA1 = Box(MainA, S("BoxA1"), S("Eintritt"), 30);
        FieldA1 = Field(BoxA1, S("EditA1"));
        BoxA2 = Box(MainA, S("BoxA2"), QString(), 120);
        // With neither a caption nor a head line this box gets no entry in the bar, but the box
        // nested in it must still be found.
        BoxA2->HeadProps().HeadLine().SetVisible(false);
        BoxA21 = Box(BoxA2, S("BoxA21"), S("Austritt"), 25);
        FieldA21 = Field(BoxA21, S("EditA21"));
        MainB = Sheet(S("TabSheetVentil"), S("Ventil"), S("MainB"), S("Ventil"));
        // 900 pixels high with its field at 820, far below the 260 pixels the pages are at least
        // given, so that reaching it involves scrolling.
        BoxB1 = Box(MainB, S("BoxB1"), S("Kennwerte"), 30, 900);
        FieldB1 = Field(BoxB1, S("EditB1"), 820);
        MainC = Sheet(S("TabSheetRohr"), S("Rohr"), S("MainC"), S("Rohrleitung"));
        Field(MainC, S("EditC"));
        // Called after the whole tree stands, so that a box finds its children, captions and head
        // line settings in place.
        for (TAutoAlignGroupBox* b : {MainA, BoxA1, BoxA2, BoxA21, MainB, BoxB1, MainC}) b->Loaded();
    }

    TAutoAlignGroupBox* Sheet(const QString& name, const QString& caption, const QString& boxName,
                              const QString& boxCaption)
    {
        auto* sheet = new QWidget;
        sheet->setObjectName(name);
        // Must stay the first child created in the sheet, even before the layout: a test takes
        // children().first() as the scroll area.
        auto* area = new QScrollArea(sheet);
        area->setObjectName(S("ScrollBox") + boxName);
        auto* fill = new QVBoxLayout(sheet);
        fill->setContentsMargins(0, 0, 0, 0);
        fill->addWidget(area);
        auto* box = new TAutoAlignGroupBox;
        box->setObjectName(boxName);
        // a main box shows no head: its caption is for the print only
        box->SetCaption(boxCaption);
        box->HeadProps().HeadLine().SetVisible(false);
        box->setGeometry(0, 0, 380, 1200);
        box->SetShowFrame(TShowFrame{});
        // The nesting is sheet, one scroll area, one group box. CheckStructure() reports sheets
        // that depart from it, and the scroll area now owns the box.
        area->setWidget(box);
        FPages->addTab(sheet, caption);
        return box;
    }
    TAutoAlignGroupBox* Box(QWidget* parent, const QString& name, const QString& caption, int y, int h = 80)
    {
        auto* box = new TAutoAlignGroupBox(parent);
        box->setObjectName(name);
        box->SetCaption(caption);
        box->setGeometry(5, y, 360, h);
        return box;
    }
    QLineEdit* Field(QWidget* parent, const QString& name, int y = 25)
    {
        auto* e = new QLineEdit(parent);
        e->setObjectName(name);
        e->setGeometry(10, y, 120, 21);
        return e;
    }
    // Captions of the items now linked to the group, in order. An item the bar keeps but has
    // unlinked does not appear, which is how tests tell hidden from gone.
    QStringList Linked(int group) const
    {
        QStringList captions;
        for (TNavBarItem* item : FBar->Group(group)->Links) captions.append(item->Caption);
        return captions;
    }
    void Bind()
    {
        FPages->SetNavBar(FBar);
        FBar->RefreshStructure(nullptr, false);
    }

    // Both belong to the window. A test that deletes one must replace it or set the pointer to
    // null itself.
    TKeldxNavBar* FBar = nullptr;
    TKelcxPageControl* FPages = nullptr;
    // Without initial values; the constructor assigns them all.
    TAutoAlignGroupBox *MainA, *BoxA1, *BoxA2, *BoxA21, *MainB, *BoxB1, *MainC;
    QLineEdit *FieldA1, *FieldA21, *FieldB1;
};

} // namespace

TEST_F(PageControlTest, EverySheetIsAGroupAndEveryHeadlineBoxAnItem)
{
    Bind();
    EXPECT_EQ(FBar->PageControl(), FPages);
    // Only SetNavBar() was called, yet both sides know each other.
    EXPECT_EQ(FPages->NavBar(), FBar);
    EXPECT_EQ(FBar->InvisibleStyle(), ivsInvisible);
    EXPECT_EQ(FBar->GroupBoxes().size(), 3u);
    ASSERT_EQ(FBar->GroupCount(), 3);
    EXPECT_EQ(FBar->Group(0)->Caption, S("Betrieb"));
    // The tag ties a group to its sheet widget, so a group can still be identified after its
    // position has changed.
    EXPECT_EQ(FBar->Group(0)->Tag, FPages->widget(0));
    EXPECT_FALSE(FBar->Group(0)->Expandable);
    EXPECT_TRUE(FBar->Group(0)->Expanded);
    EXPECT_FALSE(FBar->Group(1)->Expanded);
    // the box without caption gives no item, but the box inside it does
    EXPECT_EQ(Linked(0), (QStringList{S("Eintritt"), S("Austritt")}));
    // The main boxes have captions too, but their head lines are off, so "Ventil" is a group and
    // not an item of its own.
    EXPECT_EQ(Linked(1), QStringList{S("Kennwerte")});
    EXPECT_EQ(Linked(2), QStringList{});
    EXPECT_EQ(FBar->ItemCount(), 3);
    // The image index counts through all groups and does not start again for each.
    for (int i = 0; i < FBar->ItemCount(); ++i) EXPECT_EQ(FBar->Item(i)->SmallImageIndex, i);
    EXPECT_EQ(FBar->ItemOfBox(BoxA2), nullptr);
}

TEST_F(PageControlTest, ASecondRefreshDuplicatesNothingAndUnlinksAHiddenBox)
{
    Bind();
    // Kept to show by pointer that a refresh reuses the item instead of making an equal one.
    TNavBarItem* entry = FBar->ItemOfBox(BoxA1);
    FBar->RefreshStructure(nullptr, false);
    EXPECT_EQ(FBar->GroupCount(), 3);
    EXPECT_EQ(FBar->ItemCount(), 3);
    EXPECT_EQ(FBar->ItemOfBox(BoxA1), entry);

    BoxA1->SetInvisible(true);
    FBar->RefreshStructure(nullptr, false);
    EXPECT_EQ(FBar->ItemOfBox(BoxA1), entry); // kept, but no longer linked
    EXPECT_EQ(Linked(0), QStringList{S("Austritt")});
    EXPECT_EQ(FBar->ItemCount(), 3);

    // a headline label switched off takes the item away as well
    BoxA21->HeadProps().HeadLine().SetVisible(false);
    FBar->RefreshStructure(nullptr, false);
    EXPECT_EQ(Linked(0), QStringList{});

    // the outermost box of a sheet tells the bar when it hides
    MainC->SetInvisible(true);
    // No refresh in between: the outermost box reports to the bar directly.
    EXPECT_FALSE(FBar->Group(2)->Visible);

    // a nested box that shows again is linked once the events have settled
    BoxA1->SetInvisible(false);
    Pump();
    // "Austritt" is still missing because its head line stays switched off from the step above.
    EXPECT_EQ(Linked(0), QStringList{S("Eintritt")});
    // a new caption shows when the bar is drawn
    BoxA1->SetCaption(S("Zulauf"));
    (void)FBar->grab();
    EXPECT_EQ(FBar->ItemOfBox(BoxA1)->Caption, S("Zulauf"));
}

TEST_F(PageControlTest, ASheetWithAHiddenMainBoxIsAHiddenGroup)
{
    // Hidden before binding, so the group has to start out hidden without any notice of a change.
    MainC->SetInvisible(true);
    Bind();
    EXPECT_TRUE(FBar->Group(0)->Visible);
    EXPECT_FALSE(FBar->Group(2)->Visible);
    // A hidden group takes no room in the bar and cannot be hit by the mouse.
    EXPECT_TRUE(FBar->GroupHeaderRect(FBar->Group(2)).isEmpty());

    // the page list with the only-visible flag leaves it out
    TMxMainFormPageList pages;
    ASSERT_TRUE(pages.Refresh(FPages, FBar, true));
    EXPECT_EQ(pages.GetCount(), 2);
    ASSERT_TRUE(pages.Refresh(FPages, FBar, false));
    EXPECT_EQ(pages.GetCount(), 3);
}

TEST_F(PageControlTest, ClickingANestedItemOnAnotherSheetShowsItsBoxAndFocusesItsField)
{
    Bind();
    ShowWindow();
    FBar->resize(180, 400);
    QScrollArea* area = qobject_cast<QScrollArea*>(FPages->widget(1)->children().first());
    ASSERT_NE(area, nullptr);
    TNavBarItem* field = FBar->ItemOfBox(BoxB1);
    ASSERT_TRUE(FBar->ItemRect(field).isEmpty()); // its group is collapsed

    FBar->ItemClick(field);
    Pump();
    EXPECT_EQ(FPages->currentIndex(), 1);
    EXPECT_TRUE(FBar->Group(1)->Expanded);
    EXPECT_FALSE(FBar->Group(0)->Expanded);
    // The top of the box decides the scroll position. The field lies 820 pixels further down and
    // takes the focus without the view following it.
    EXPECT_EQ(area->verticalScrollBar()->value(), BoxB1->mapTo(MainB, QPoint(0, 0)).y());
    EXPECT_TRUE(FieldB1->hasFocus());

    // by mouse: the item of a nested box of the first sheet
    FBar->RefreshActiveGroup(FBar->Group(0));
    Pump();
    const QRect rect = FBar->ItemRect(FBar->ItemOfBox(BoxA21));
    ASSERT_FALSE(rect.isEmpty());
    QTest::mouseClick(FBar, Qt::LeftButton, Qt::NoModifier, rect.center());
    Pump();
    EXPECT_EQ(FPages->currentIndex(), 0);
    EXPECT_TRUE(FieldA21->hasFocus());
}

TEST_F(PageControlTest, GroupsDraggedIntoAnotherOrderGoBackByResetOrder)
{
    Bind();
    ShowWindow();
    FBar->resize(180, 400);
    // The third sheet has no linked items, so all three headers lie close together within the 400
    // pixels.
    FBar->RefreshActiveGroup(FBar->Group(2)); // only headers and one short group
    const QPoint from = FBar->GroupHeaderRect(FBar->Group(0)).center();
    const QPoint to = FBar->GroupHeaderRect(FBar->Group(2)).center();
    QTest::mousePress(FBar, Qt::LeftButton, Qt::NoModifier, from);
    // A short first move starts the drag; the second one carries the group to its target.
    QTest::mouseMove(FBar, from + QPoint(0, 10));
    QTest::mouseMove(FBar, to);
    QTest::mouseRelease(FBar, Qt::LeftButton, Qt::NoModifier, to);
    // Dropped on the last header, the group takes the last place and the others move up.
    ASSERT_EQ(FBar->Group(2)->Caption, S("Betrieb"));
    EXPECT_EQ(FBar->Group(0)->Caption, S("Ventil"));
    FBar->ResetOrder();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(FBar->Group(i)->Tag, FPages->widget(i)) << i;

    // a click on a header without dragging shows its page
    QTest::mouseClick(FBar, Qt::LeftButton, Qt::NoModifier, FBar->GroupHeaderRect(FBar->Group(1)).center());
    EXPECT_EQ(FPages->currentIndex(), 1);
    EXPECT_TRUE(FBar->Group(1)->Expanded);
}

TEST_F(PageControlTest, StructureReport)
{
    EXPECT_EQ(FPages->CheckStructure(), QString());
    auto* sheet = new QWidget;
    sheet->setObjectName(S("TabSheetFalsch"));
    new QLabel(S("Hinweis"), sheet);
    new QScrollArea(sheet);
    FPages->addTab(sheet, S("Falsch"));
    // A head line inside a box that shows one itself is what the report complains about; the main
    // boxes of the fixture avoid this by having theirs off.
    MainB->SetShowFrame(TShowFrame{sfHeadLine, sfTop}); // BoxB1's head line is inside MainB's now
    MainB->HeadProps().HeadLine().SetVisible(true);
    const QString report = FPages->CheckStructure();
    // The report separates its lines with a carriage return and names a box by object name, but a
    // page by caption and object name. The extra sheet is listed because it holds two controls, a
    // label and a scroll area.
    EXPECT_EQ(report,
              S("Uebergeordnete Group mit Ueberschrift gefunden! Das fuehrt zu Fehlern im Ausdruck "
                "etc.!\r[BoxB1]\r\r"
                "Seite mit mehreren oder gar keinen Controls gefunden: [Falsch, TabSheetFalsch]\r\r"));

    auto* bare = new QWidget;
    bare->setObjectName(S("TabSheetLeer"));
    auto* area = new QScrollArea(bare);
    area->setObjectName(S("ScrollBoxLeer"));
    // QTabWidget::clear() takes the pages out without deleting them. What follows reports on the
    // new sheet alone.
    FPages->clear();
    FPages->addTab(bare, S("Leer"));
    EXPECT_EQ(FPages->CheckStructure(),
              S("Scrollbox mit mehreren oder gar keinen Controls gefunden: [ScrollBoxLeer]\r\r"));
    // One control is the right number now, but a label is no group box, so a different message
    // must come.
    area->setWidget(new QLabel(S("x")));
    EXPECT_EQ(FPages->CheckStructure(), S("Scrollbox ohne Groupbox gefunden: [ScrollBoxLeer]\r\r"));
}

TEST_F(PageControlTest, FreeingEitherSideUnbindsTheOther)
{
    Bind();
    TObject* freedBar = nullptr;
    // The handler runs while the bar is being destroyed and gets the bar as sender.
    FBar->OnFree().Add(nullptr, [&](TObject* sender) { freedBar = sender; });
    delete FBar;
    EXPECT_EQ(freedBar, static_cast<TObject*>(FBar));
    EXPECT_EQ(FPages->NavBar(), nullptr);
    // The boxes keep their own list of bars, which has to be emptied as well.
    EXPECT_EQ(MainA->NavBarCount(), 0);
    FBar = new TKeldxNavBar(&FWindow);
    // Bound from the bar's side this time, with the same result as SetNavBar().
    FBar->SetPageControl(FPages);
    EXPECT_EQ(FPages->NavBar(), FBar);
    delete FPages;
    // The sheets and their boxes went with the page control, so MainA and the others must not be
    // used after this.
    FPages = nullptr;
    EXPECT_EQ(FBar->PageControl(), nullptr);
    EXPECT_EQ(FBar->GroupCount(), 0);
    EXPECT_TRUE(FBar->GroupBoxes().empty());
}

TEST_F(PageControlTest, ColoursComeFromThePalette)
{
    // The colours are there without Bind(), since they depend on the base colour and not on pages.
    const TKeldxNavBar::TColors& c = FBar->Colors();
    EXPECT_EQ(c.Background1, ToQColor(cMxBaseColor));
    EXPECT_EQ(c.GroupBackground, ToQColor(ColLighten(cMxBaseColor, 0.9)));
    EXPECT_EQ(c.GroupCaption1, QColor(Qt::white));
    EXPECT_EQ(c.GroupCaption2, ToQColor(ColLighten(cMxBaseColor, 0.5)));
    EXPECT_GE(ColContrast(FromQColor(c.GroupBackground), FromQColor(c.Font)), 0.5);
}

TEST_F(PageControlTest, Screenshots)
{
    Bind();
    ShowWindow();
    FWindow.resize(640, 420);
    Pump();
    EXPECT_FALSE(SaveScreenshot(FWindow, S("KelPageControl_navbar_expanded")).isEmpty());
    // Hovering is enough to mark an item as hot, which changes its drawing for the next picture.
    QTest::mouseMove(FBar, FBar->ItemRect(FBar->ItemOfBox(BoxA1)).center());
    Pump();
    EXPECT_EQ(FBar->HotItem(), FBar->ItemOfBox(BoxA1));
    EXPECT_FALSE(SaveScreenshot(*FBar, S("KelPageControl_navbar_hot_item")).isEmpty());
    FPages->setCurrentIndex(2);
    Pump();
    EXPECT_FALSE(SaveScreenshot(FWindow, S("KelPageControl_navbar_collapsed")).isEmpty());
}

// ---- the page list

TEST_F(PageControlTest, PageListFindsThePagesAndTheirBoxes)
{
    TMxMainFormPageList list;
    int refreshed = 0;
    list.AfterRefresh = [&](QObject* sender) {
        EXPECT_EQ(sender, FPages);
        ++refreshed;
    };
    // A field deep inside a sheet will do as the starting point; the callback shows that the page
    // control was found from it.
    ASSERT_TRUE(list.Refresh(FieldA1, nullptr, false));
    EXPECT_EQ(refreshed, 1);
    ASSERT_EQ(list.GetCount(), 3);
    const TMxMainFormPage* a = list.GetPage(0);
    EXPECT_EQ(a->MainAAGB(), MainA);
    // Counts the boxes inside the main box at any depth, and includes BoxA2, which the bar leaves
    // out for want of a caption.
    ASSERT_EQ(a->GetCount(), 3);
    EXPECT_EQ(a->GetAAGB(0), BoxA1);
    EXPECT_EQ(a->GetAAGB(1), BoxA2);
    EXPECT_EQ(a->GetAAGB(2), BoxA21);
    EXPECT_EQ(list.IndexOf(FieldB1), 1);
    EXPECT_EQ(list.IndexOf(FPages->widget(2)), 2);
    // The bar lies beside the pages and not in one of them.
    EXPECT_EQ(list.IndexOf(FBar), -1);
    EXPECT_EQ(list.IndexOfGroup(S("MainC")), 2);
    // Object names are compared with their case.
    EXPECT_EQ(list.IndexOfGroup(S("mainc")), -1);
    EXPECT_EQ(list.GetCurrentPage(), list.GetPage(0));
    FPages->setCurrentIndex(1);
    EXPECT_EQ(list.GetCurrentPage(), list.GetPage(1));

    list.HidePage(FieldB1);
    EXPECT_FALSE(list.GetPageVisible(FieldB1));
    // Visible pages are numbered without the hidden ones: with page 1 hidden, visible index 1 is
    // page 2 and index 2 is past the end, which gives null.
    EXPECT_EQ(list.GetVisiblePage(1), list.GetPage(2));
    EXPECT_EQ(list.GetVisiblePage(2), nullptr);
    list.ShowPage(MainB);
    EXPECT_TRUE(list.GetPageVisible(FieldB1));
    EXPECT_EQ(list.GetAsList(), (QList<QWidget*>{FPages->widget(0), FPages->widget(1), FPages->widget(2)}));
}

TEST_F(PageControlTest, PageListWithoutPageControlIsEmpty)
{
    TMxMainFormPageList list;
    // The bar is not inside a page control, so the refresh fails and leaves an empty list whose
    // queries answer null instead of raising an error.
    EXPECT_FALSE(list.Refresh(FBar, nullptr, false));
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.GetCurrentPage(), nullptr);
    EXPECT_EQ(list.GetVisiblePage(0), nullptr);
}

TEST_F(PageControlTest, StoredPageOrderIsAppliedAndSaved)
{
    // The order is stored under the window's object name, so it must match the name used below to
    // write and read the setting.
    FWindow.setObjectName(S("FormPageOrderTest"));
    struct TCase
    {
        const char* Stored;
        QStringList Start;
        QStringList Result;
    };
    // Stored names come first in their order, and the remaining pages follow in the order they
    // had. For "MainX|MainC" the unknown name is skipped, MainC moves to the front, and MainA and
    // MainB follow. A repeated name counts once, and an empty entry changes nothing.
    const TCase cases[] = {
        {"MainA|MainB", {S("MainB"), S("MainA"), S("MainC")}, {S("MainA"), S("MainB"), S("MainC")}},
        {"MainX|MainC", {S("MainA"), S("MainB"), S("MainC")}, {S("MainC"), S("MainA"), S("MainB")}},
        {"", {S("MainB"), S("MainA"), S("MainC")}, {S("MainB"), S("MainA"), S("MainC")}},
        {"MainC|MainC|MainA", {S("MainA"), S("MainB"), S("MainC")}, {S("MainC"), S("MainA"), S("MainB")}},
    };
    for (const TCase& c : cases) {
        TMxMainFormPageList list;
        list.WantReorderTabs = false;
        ASSERT_TRUE(list.Refresh(FPages, nullptr, false));
        // Puts the pages into the case's start order whatever the refresh found, filling the
        // places from the front. For B, A, C the first move brings MainB to 0, which leaves MainA
        // at 1 already.
        for (int i = 0; i < 3; ++i) list.MovePage(list.IndexOfGroup(c.Start[i]), i);
        SetWindowStringInRegistry(S("FormPageOrderTest"), ofPageOrder, QString::fromUtf8(c.Stored));
        list.LoadPageOrderFromReg();
        QStringList names;
        for (int i = 0; i < list.GetCount(); ++i) names.append(list.GetPage(i)->MainAAGB()->objectName());
        EXPECT_EQ(names, c.Result) << c.Stored;
        // All three names are written, even where the stored entry had only two or an unknown one.
        list.SavePageOrderToReg();
        EXPECT_EQ(GetWindowStringFromRegistry(S("FormPageOrderTest"), ofPageOrder, QString()),
                  c.Result.join(u'|'));
    }
}

// ---- bringing a control into view

namespace {

// The first sheet's box "Eintritt" also holds the date, shown only at the high detail level, and the
// pressure, whose item a test may cut off.
class MakeVisibleTest : public PageControlTest
{
protected:
    // Module and date stand at the high detail level and the box at the low one, so the date is
    // hidden by the level alone. The box is made 110 high to hold the new rows, the lower of which
    // ends at 75 + 21 = 96, and is loaded again for its new children.
    MakeVisibleTest()
    {
        FModule.SetDetailLevel(dlHigh);
        FModule.Pressure->SetDetailLevel(dlLow);
        FModule.Date->SetDetailLevel(dlHigh);
        Date = Container(BoxA1, S("Date"), 50);
        Pressure = Container(BoxA1, S("Pressure"), 75);
        BoxA1->setGeometry(5, 30, 360, 110);
        BoxA1->Loaded();
        BoxA1->SetDetailLevel(dlLow);
        Bind();
        ShowWindow();
    }
    TCalcNumContainer* Container(QWidget* parent, const QString& item, int y)
    {
        auto* c = new TCalcNumContainer(parent);
        c->setObjectName(S("Container") + item);
        c->setGeometry(10, y, 300, 21);
        c->SetCalcItemName(item);
        c->SetCalcSource(&FSource);
        return c;
    }
    TCalcNumContainer* Date = nullptr;
    TCalcNumContainer* Pressure = nullptr;
};

} // namespace

TEST_F(MakeVisibleTest, AFieldOnTheSecondTabIsShownAndFocused)
{
    EXPECT_EQ(FindForm(FieldB1), &FWindow);
    // An object without a window around it has no form.
    QObject loose;
    EXPECT_EQ(FindForm(&loose), nullptr);
    ASSERT_EQ(FPages->currentIndex(), 0);

    // The second argument asks for the focus; the third decides whether anything is carried out or
    // the call only answers if the control can be reached.
    EXPECT_TRUE(MakeControlVisible(FieldB1, true, false)); // reachable, but nothing changes
    Pump();
    EXPECT_EQ(FPages->currentIndex(), 0);
    EXPECT_FALSE(FieldB1->hasFocus());

    EXPECT_TRUE(MakeControlVisible(FieldB1, false, true)); // shown, not focused
    Pump();
    EXPECT_EQ(FPages->currentIndex(), 1);
    EXPECT_FALSE(FieldB1->hasFocus());

    FPages->setCurrentIndex(0);
    EXPECT_TRUE(MakeControlVisible(FieldB1, true, true));
    Pump();
    EXPECT_EQ(FPages->currentIndex(), 1);
    EXPECT_TRUE(FieldB1->hasFocus());
    EXPECT_TRUE(FBar->Group(1)->Expanded);
}

TEST_F(MakeVisibleTest, AFieldHiddenOnlyByItsDetailLevelOpensTheBox)
{
    ASSERT_TRUE(Date->isHidden());
    // The level must be the sole reason: it is one the call can lift by raising the box's level,
    // unlike the cut-off state in the next test.
    ASSERT_EQ(Date->InvisibleReason(), TInvisibleReason{irDetailLevel});
    EXPECT_TRUE(CanFocusControl(Date));
    EXPECT_TRUE(MakeControlVisible(Date, true, false));
    EXPECT_EQ(BoxA1->GetDetailLevel(), dlLow);
    EXPECT_TRUE(Date->isHidden());

    EXPECT_TRUE(MakeControlVisible(Date, true, true));
    Pump();
    EXPECT_EQ(BoxA1->GetDetailLevel(), dlHigh);
    EXPECT_FALSE(Date->isHidden());
    ASSERT_NE(Date->CalcNumEdit(), nullptr);
    // The focus lands in the edit inside the container, not on the container.
    EXPECT_TRUE(Date->CalcNumEdit()->hasFocus());
}

TEST_F(MakeVisibleTest, ACutOffItemCannotBeReached)
{
    FModule.Pressure->ForcedDisplayState = dsCutOff;
    FSource.Refresh();
    Pump();
    // Moves away from the pressure's sheet first, so that a wrongly opened way to it would show as
    // a change back to page 0.
    FPages->setCurrentIndex(1);
    EXPECT_FALSE(MakeControlVisible(Pressure, true, true));
    EXPECT_FALSE(MakeControlVisible(Pressure, false, false));
    Pump();
    EXPECT_EQ(FPages->currentIndex(), 1); // the way to it was not opened
    EXPECT_FALSE(MakeControlVisible(nullptr, true, true));
}

// Two hooks use the same reachability rules in different ways: the one for sources only answers,
// so the page stays at 0, while the one for the message panel switches the page and sets the
// focus.
TEST_F(MakeVisibleTest, TheProgramsStartInstallsItForSourcesAndTheMessagePanel)
{
    ASSERT_TRUE(TCalcSource::MakeControlVisible);
    ASSERT_TRUE(TCalcMessager::JumpToControl);
    EXPECT_TRUE(TCalcSource::MakeControlVisible(FieldB1));
    EXPECT_EQ(FPages->currentIndex(), 0); // the sources only ask
    EXPECT_TRUE(TCalcMessager::JumpToControl(FieldB1));
    Pump();
    EXPECT_EQ(FPages->currentIndex(), 1);
    EXPECT_TRUE(FieldB1->hasFocus());
}
