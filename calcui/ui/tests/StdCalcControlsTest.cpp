/*
 * Checks the edit and label bound to calculation items, the helpers that search a tree of
 * controls, and the way parts of a numeric container share its link. The edit tests bind a control
 * to the fixture's module through FSource, send real key and focus events, and compare the shown
 * text with the item's texts and the writes it recorded. Display states and detail levels are
 * changed on the item, module or box, and the control has to follow. The tree tests use plain Qt
 * widgets and need no module.
 */
#include "calcui/ui/tests/CalcUiFixture.h"
#include "calcui/ui/CalcNumEdit.h"
#include "calcui/ui/StdCalcControls.h"
#include "foundation/decl/MxExceptions.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <gtest/gtest.h>

namespace {

// Counts the keys that reach the window past the edit.
class TKeySpy : public QObject
{
public:
    int Keys = 0;

protected:
    // Installed on the window, it sees a key press sent to the edit only if the edit ignores it,
    // because Qt then offers the event to the parent. Returning false lets the event go on, so the
    // spy changes nothing.
    bool eventFilter(QObject*, QEvent* e) override
    {
        // The modifier keys themselves pass anyway.
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() != Qt::Key_Control &&
            static_cast<QKeyEvent*>(e)->key() != Qt::Key_Alt)
            ++Keys;
        return false;
    }
};

class CalcEditTest : public TCalcUiTest
{
protected:
    // Source first, then item name; the container test below sets them the other way round, and
    // both orders have to bind. An edit with its own parent stays out of FLayout, as the caller
    // places that parent.
    TCalcEdit* MakeEdit(const QString& item, QWidget* parent = nullptr)
    {
        auto* e = new TCalcEdit(parent ? parent : &FWindow);
        if (!parent) FLayout->addWidget(e);
        e->setObjectName(QStringLiteral("CalcEdit1"));
        e->SetCalcSource(&FSource);
        e->SetCalcItemName(item);
        return e;
    }
};

} // namespace

TEST_F(CalcEditTest, EditableTextWhileFocusedDisplayTextAfter)
{
    FModule.Pressure->SetCalcUnitNo(1); // mbar: the display text differs from the text in bar
    TypeValue(FModule.Pressure, 2.5L);
    TCalcEdit* edit = MakeEdit(QStringLiteral("Pressure"));
    ShowWindow();
    EXPECT_EQ(edit->text(), FModule.Pressure->GetDisplayText());
    // Without this difference the checks on focus and leaving would pass whichever text the edit
    // showed.
    ASSERT_NE(FModule.Pressure->GetDisplayText(), FModule.Pressure->GetText());
    Focus(edit);
    EXPECT_EQ(edit->text(), FModule.Pressure->GetText());
    Leave();
    EXPECT_EQ(edit->text(), FModule.Pressure->GetDisplayText());

    // A date keeps its display text in both states.
    FModule.Date->SetText(QStringLiteral("45000"));
    TCalcEdit* date = MakeEdit(QStringLiteral("Date"));
    Pump();
    const QString shown = FModule.Date->GetDisplayText();
    EXPECT_EQ(date->text(), shown);
    Focus(date);
    EXPECT_EQ(date->text(), shown);
}

TEST_F(CalcEditTest, AnEqualNumberWritesNothingAndADifferentOneWritesOnce)
{
    TypeValue(FModule.Pressure, 3);
    // Drops whatever setting the start value has recorded, so that the counts below come from the
    // edit alone.
    FModule.Pressure->Writes.clear();
    TCalcEdit* edit = MakeEdit(QStringLiteral("Pressure"));
    ShowWindow();
    Focus(edit);
    // Makes the typed keys replace the old text instead of being inserted into it.
    edit->selectAll();
    // The text 3,0 differs from what 3 may look like, but the number is equal. The edit must
    // compare values, or just passing through a field would count as user input.
    QTest::keyClicks(edit, QStringLiteral("3,0"));
    Leave();
    EXPECT_TRUE(FModule.Pressure->Writes.empty());
    EXPECT_TRUE(FModule.Pressure->TextWrites.empty());

    Focus(edit);
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("4,5"));
    Leave();
    ASSERT_EQ(FModule.Pressure->Writes.size(), 1u);
    EXPECT_EQ(FModule.Pressure->Writes[0].Value, 4.5L);
    // The write is marked as made by the user and carries the item's current unit number, here 0.
    EXPECT_EQ(FModule.Pressure->Writes[0].State, isUser);
    EXPECT_EQ(FModule.Pressure->Writes[0].Unit, 0);
    EXPECT_FALSE(FModule.Pressure->Writes[0].Empty);

    // Text that is no number goes to the item as text.
    Focus(edit);
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("viel"));
    Leave();
    // Exactly one text write is expected, so the word is handed over once, on leaving.
    EXPECT_EQ(FModule.Pressure->TextWrites, std::vector<QString>({QStringLiteral("viel")}));
}

TEST_F(CalcEditTest, EscapeRestoresAndSelectsEnterIsSwallowedAltEnterPasses)
{
    FModule.Text->SetText(QStringLiteral("Ventil"));
    TCalcEdit* edit = MakeEdit(QStringLiteral("Text"));
    // Lives on the stack; Qt removes an event filter by itself when the filter object is
    // destroyed.
    TKeySpy spy;
    FWindow.installEventFilter(&spy);
    ShowWindow();
    Focus(edit);
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("Klappe"));
    // Nothing was written yet, so the item still holds the old text and the edit can take it back
    // from there. The whole text is selected, ready to be typed over.
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_EQ(edit->text(), QStringLiteral("Ventil"));
    EXPECT_EQ(edit->selectedText(), QStringLiteral("Ventil"));
    EXPECT_EQ(spy.Keys, 0);

    // Return alone and with Ctrl must stop at the edit, which also keeps the focus. Only the Alt
    // combination below raises the count to 1.
    QTest::keyClick(edit, Qt::Key_Return);
    QTest::keyClick(edit, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(spy.Keys, 0);
    EXPECT_TRUE(edit->hasFocus());
    QTest::keyClick(edit, Qt::Key_Return, Qt::AltModifier);
    EXPECT_EQ(spy.Keys, 1);
    EXPECT_EQ(edit->text(), QStringLiteral("Ventil"));
}

TEST_F(CalcEditTest, AHighItemHidesInALowBoxAndActivateShowsIt)
{
    auto* box = new TStandInBox(&FWindow);
    FLayout->addWidget(box);
    FModule.SetDetailLevel(dlHigh); // the detailed view: the item is shown by the module
    FModule.Text->SetDetailLevel(dlHigh);
    TCalcEdit* edit = MakeEdit(QStringLiteral("Text"), box);
    ShowWindow();
    EXPECT_FALSE(edit->isHidden());
    // Only the box changes; item and module stay high. The edit therefore has to take the level of
    // its parent box into account as well.
    box->SetDetailLevel(dlLow);
    EXPECT_TRUE(edit->isHidden());
    EXPECT_EQ(edit->InvisibleReason(), TInvisibleReason{irDetailLevel});
    // The property gives the same set of reasons as an integer of bits.
    EXPECT_EQ(edit->property("InvisibleReason").toInt(), TInvisibleReason{irDetailLevel}.Bits());
    EXPECT_GT(box->Invalidated, 0);
    // A control hidden by the detail level alone can be brought back, since raising the level of
    // the box is enough.
    EXPECT_TRUE(edit->CanActivate());

    // Setting this property to true works as a command: the box is raised to the level the item
    // needs, and the edit shows again.
    edit->setProperty("Activate", true);
    EXPECT_EQ(box->Level, dlHigh);
    EXPECT_FALSE(edit->isHidden());
    EXPECT_TRUE(edit->InvisibleReason().IsEmpty());

    // Invisible hides whatever the item says, also without an item.
    auto* lone = new TCalcEdit(&FWindow);
    lone->setProperty("Invisible", true);
    EXPECT_TRUE(lone->isHidden());
    EXPECT_EQ(lone->InvisibleReason(), TInvisibleReason{irInvisible});
    // Invisible is a setting of the control itself, which a higher detail level would not lift, so
    // activating is refused.
    EXPECT_FALSE(lone->CanActivate());
}

TEST_F(CalcEditTest, ColoursOfTheStatesAndAnUnknownState)
{
    TCalcEdit* edit = MakeEdit(QStringLiteral("Pressure"));
    // The expected colours come from the running application's palette, so the table holds under
    // any style.
    const QPalette app = QApplication::palette();
    struct
    {
        tDisplayState state;
        QColor bg, font;
    } const rows[] = {
        {dsNormal, app.color(QPalette::Base), app.color(QPalette::Text)},
        {dsReadOnly, app.color(QPalette::Button), app.color(QPalette::ButtonText)},
        {dsDisabled, app.color(QPalette::Button), app.color(QPalette::Disabled, QPalette::Text)},
        {dsCutOff, app.color(QPalette::Button), app.color(QPalette::Disabled, QPalette::Text)},
    };
    for (const auto& r : rows) {
        FModule.Pressure->ForcedDisplayState = r.state;
        // Forcing the state alone does not reach the edit; this update makes it fetch the state
        // and recolour.
        FModule.UpdateState(FModule.Pressure);
        EXPECT_EQ(edit->palette().color(QPalette::Base), r.bg) << int(r.state);
        EXPECT_EQ(edit->palette().color(QPalette::Text), r.font) << int(r.state);
    }
    // A value outside the known states must raise an error and not fall back to some colour
    // unnoticed.
    FModule.Pressure->ForcedDisplayState = static_cast<tDisplayState>(7);
    try {
        FModule.UpdateState(FModule.Pressure);
        FAIL() << "an unknown display state passed";
    } catch (const EMxInternal& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("#SC001"))) << e.what();
    }
    // While the forced value is set, a further update of this item would meet it again.
    FModule.Pressure->ForcedDisplayState.reset();

    // Without an item: disabled colours, and no text.
    auto* unbound = new TCalcEdit(&FWindow);
    EXPECT_EQ(unbound->DisplayState(), dsDisabled);
    EXPECT_EQ(unbound->palette().color(QPalette::Base), app.color(QPalette::Button));
    EXPECT_TRUE(unbound->text().isEmpty());
}

TEST_F(CalcEditTest, LabelShowsTheCaptionAndAnswersWithItsLink)
{
    auto* label = new TCalcLabel(&FWindow);
    label->SetCalcSource(&FSource);
    label->SetCalcItemName(QStringLiteral("Pressure"));
    EXPECT_EQ(label->text(), QStringLiteral("Druck"));
    // The text has to follow at once, without binding the label again.
    label->SetUseShortCaption(true);
    EXPECT_EQ(label->text(), QStringLiteral("p1"));
    // The helpers go from a control to its link and item, and the link in turn names the control
    // it serves.
    EXPECT_EQ(DataLinkOfControl(label), label->CalcLink());
    EXPECT_EQ(label->CalcLink()->GetWinControl(), label);
    EXPECT_EQ(ItemOfControl(label), FModule.Pressure);
    EXPECT_EQ(label->AutoHint(), ahNo);

    // The source goes: the label forgets it.
    {
        TCalcSource brief;
        brief.SetCalcModule(&FModule);
        // The label moves from FSource to a source that dies at the end of this block. Both its
        // source and its item must be null afterwards, or it would keep pointers to a destroyed
        // object.
        label->SetCalcSource(&brief);
    }
    EXPECT_EQ(label->CalcSource(), nullptr);
    EXPECT_EQ(label->CalcItem(), nullptr);
}

// ---- control-tree helpers

TEST(ControlTree, ParentsChildrenAndCounts)
{
    QWidget form;
    // The tree by depth below the form: page at 1, box and e1 at 2, inner and e2 at 3, e3 at 4.
    // The counts further down follow from this.
    auto* page = new QWidget(&form);
    auto* box = new QGroupBox(page);
    auto* inner = new QGroupBox(box);
    auto* e1 = new QLineEdit(page);
    auto* e2 = new QLineEdit(box);
    auto* e3 = new QLineEdit(inner);
    (void)e1;
    (void)e2;

    EXPECT_TRUE(IsParent(e3, box));
    EXPECT_TRUE(IsParent(e3, &form));
    // IsParent leaves out the control itself, while IsWinControlOrParent includes it. A null
    // control has no parent and gives false.
    EXPECT_FALSE(IsParent(e3, e3));
    EXPECT_FALSE(IsParent(nullptr, &form));
    EXPECT_TRUE(IsWinControlOrParent(e3, e3));
    EXPECT_FALSE(IsWinControlOrParent(e1, box));
    EXPECT_EQ(CheckParent(e3, QGroupBox::staticMetaObject), inner);
    // The search starts above the control, so inner finds box and not itself; the AndSelf variant
    // starts at the control.
    EXPECT_EQ(CheckParent(inner, QGroupBox::staticMetaObject), box);
    EXPECT_EQ(CheckParentAndSelf(inner, QGroupBox::staticMetaObject), inner);
    EXPECT_EQ(CheckParent(e1, QGroupBox::staticMetaObject), nullptr);
    // e1 is a direct child of the page. A search that went down into box first would have met e3
    // or e2.
    EXPECT_EQ(CheckParentChild(page, QLineEdit::staticMetaObject), e1);
    EXPECT_EQ(CheckParentChild(nullptr, QLineEdit::staticMetaObject), nullptr);

    struct
    {
        int depth;
        // Depth -1 means no limit and 0 finds nothing. Depth 2 reaches e1, 3 adds e2 and 4 adds
        // e3.
        int edits;
    } const counts[] = {{-1, 3}, {0, 0}, {1, 0}, {2, 1}, {3, 2}, {4, 3}};
    for (const auto& c : counts)
        EXPECT_EQ(CountChildControls(&form, QLineEdit::staticMetaObject, c.depth), c.edits) << c.depth;
    // Depth 1 from the page: its own edit only.
    EXPECT_EQ(CountChildControls(page, QLineEdit::staticMetaObject, 1), 1);
}

TEST(ControlTree, NamesLabelsFontsAndReadOnly)
{
    QObject inlet, plain;
    inlet.setObjectName(QStringLiteral("AutoAlignGroupBoxInlet"));
    plain.setObjectName(QStringLiteral("GroupBoxInlet"));
    // The known class prefix is cut off and the rest is the identifier. The second name ends the
    // same way but yields an empty string.
    EXPECT_EQ(GetIdentFromCompName(&inlet), QStringLiteral("Inlet"));
    EXPECT_EQ(GetIdentFromCompName(&plain), QString());

    QWidget form;
    auto* left = new QWidget(&form);
    auto* right = new QWidget(&form);
    auto* edit = new QLineEdit(left);
    // Comes first on the panel but has no buddy, so the label must be found by its buddy and not
    // by its position.
    auto* other = new QLabel(QStringLiteral("other"), left);
    auto* near = new QLabel(QStringLiteral("p1"), left);
    auto* far = new QLabel(QStringLiteral("far"), right);
    near->setBuddy(edit);
    EXPECT_EQ(LabelOfControl(edit), near);
    EXPECT_EQ(ControlOfLabel(near), edit);
    EXPECT_EQ(ControlOfLabel(other), nullptr);
    near->setBuddy(nullptr);
    // The buddy is right, but the label has a different parent from the edit, and this alone must
    // rule it out.
    far->setBuddy(edit);
    EXPECT_EQ(LabelOfControl(edit), nullptr); // on another panel

    QFont a(QStringLiteral("DejaVu Sans"), 9);
    QFont b = a;
    EXPECT_TRUE(EqualFonts(a, b));
    b.setBold(true);
    EXPECT_FALSE(EqualFonts(a, b));

    edit->setReadOnly(true);
    EXPECT_TRUE(ReadOnlyOfControl(edit));
    // A plain object that is no edit counts as not read-only instead of raising an error.
    EXPECT_FALSE(ReadOnlyOfControl(&plain));
}

namespace {

// The numeric container as its parts see it: it owns the link they borrow.
class TStandInContainer : public QWidget, public ICalcNumContainer
{
public:
    explicit TStandInContainer(QWidget* parent) : QWidget(parent) {}
    // The getter is const, but the parts need to work with the link, hence the cast. The pointer
    // is lent: the container keeps ownership and the parts must not delete it.
    TFieldCalcLink* GetCalcLink() const override { return const_cast<TFieldCalcLink*>(&Link); }
    TCalcUnits* GetCalcUnits() const override { return const_cast<TCalcUnits*>(&Units); }
    void SetQuantity(TQuantity q) override { Units.SetQuantity(q); }
    void SetCalcUnit(int unit) override { Units.SetCalcUnit(unit); }
    qint64 GetFormUnitListCloseTime() const override { return 0; }
    // Only counts the calls, so a test can see that a request for the unit list arrived here.
    void ChooseUnit(bool) override { ++Lists; }
    bool IsNotDefaultUnit() const override { return false; }
    void LayoutParts() override {}
    // Members are destroyed before the QWidget base deletes its children. Parts that borrow Link
    // or Units therefore have to be deleted before the container, as the test does.
    TFieldCalcLink Link;
    TCalcUnits Units{qPressureBar};
    int Lists = 0;
};

} // namespace

TEST_F(CalcEditTest, PartsOfANumericContainerBorrowItsLinkAndLeaveIt)
{
    auto* container = new TStandInContainer(&FWindow);
    container->Link.SetCalcItemName(QStringLiteral("Pressure"));
    container->Link.SetCalcSource(&FSource);
    container->Link.SetWinControl(container);
    // No source or item name is set on the parts. Having the container as parent is enough for
    // them to pick up its link when they are constructed.
    auto* label = new TCalcLabel(container);
    auto* edit = new TCalcEdit(container);
    EXPECT_EQ(label->CalcLink(), &container->Link);
    EXPECT_EQ(edit->CalcLink(), &container->Link);
    EXPECT_EQ(label->CalcItem(), FModule.Pressure);
    EXPECT_EQ(container->Link.GetWinControl(), container); // the container stays the link's control
    // Deleting a part must leave the borrowed link as it was, with item and source still set for
    // the others.
    delete label;
    delete edit;
    EXPECT_EQ(container->Link.GetCalcItem(), FModule.Pressure);
    EXPECT_EQ(container->Link.GetCalcSource(), &FSource);

    // The number field borrows it too, and leaves the unit list to the container.
    auto* number = new TCalcNumEdit(container);
    EXPECT_EQ(number->CalcLink(), &container->Link);
    EXPECT_EQ(number->CalcUnits(), &container->Units);
    // The request goes on to the container, whose counter rises to 1, and the field creates no
    // list of its own.
    number->ChooseUnit();
    EXPECT_EQ(container->Lists, 1);
    EXPECT_EQ(number->FormUnitList(), nullptr);
    delete number;
    EXPECT_EQ(container->Link.GetCalcItem(), FModule.Pressure);
}
