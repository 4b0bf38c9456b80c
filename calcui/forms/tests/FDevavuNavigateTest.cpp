#include "calcui/forms/tests/FormsFixture.h"

#include "calcui/ui/CalcNumContainer.h"
#include "calcui/ui/AutoAlignGroupBox.h"
#include "calcui/ui/CalcNumEdit.h"
#include "calcui/ui/CalcTextEdit.h"
#include "calcui/ui/FormDropDownList.h"
#include "calc/items/CalcMultiSwitch.h"

#include <QListWidget>

#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

namespace {

class NavigateTest : public testing::Test
{
protected:
    NavigateTest()
    {
        EnsureCalcUi();
        FSource.SetName(QStringLiteral("CalcSource1"));
        FSource.SetCalcModule(&FModule);
        FLayout = new QVBoxLayout(&FForm);
    }
    QLineEdit* Edit(const char* name, QWidget* parent = nullptr)
    {
        auto* e = new QLineEdit(parent ? parent : &FForm);
        e->setObjectName(QLatin1String(name));
        if (parent)
            parent->layout()->addWidget(e);
        else
            FLayout->addWidget(e);
        return e;
    }
    TCalcNumEdit* Bound(const char* item)
    {
        auto* e = new TCalcNumEdit(&FForm);
        e->setObjectName(QLatin1String(item));
        FLayout->addWidget(e);
        e->SetCalcSource(&FSource);
        e->SetCalcParameterName(QLatin1String(item));
        return e;
    }
    void Start(QWidget* w)
    {
        ShowActive(FForm);
        w->setFocus(Qt::OtherFocusReason);
        Pump();
        ASSERT_TRUE(w->hasFocus());
    }
    void Key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key), mods);
        Pump();
    }
    QString Focused() const
    {
        QWidget* w = QApplication::focusWidget();
        return w ? w->objectName() : QStringLiteral("<none>");
    }

    TLocaleGuard FLocale = GermanLocale();
    TScriptedUiService FUi;
    TUiServiceScope FScope{FUi};
    TProbeModule FModule;
    TCalcSource FSource;
    TTestForm FForm;
    QVBoxLayout* FLayout = nullptr;
};

} // namespace

TEST_F(NavigateTest, TabWrapsOnceAndASingleControlKeepsTheFocus)
{
    Edit("A");
    Edit("B");
    QLineEdit* c = Edit("C");
    Start(c);
    Key(Qt::Key_Tab);
    EXPECT_EQ(Focused(), QStringLiteral("A"));
    Key(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(Focused(), QStringLiteral("C"));
    Key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(Focused(), QStringLiteral("B"));
}

TEST_F(NavigateTest, ASingleControlKeepsTheFocus)
{
    QLineEdit* only = Edit("Only");
    Start(only);
    Key(Qt::Key_Tab);
    EXPECT_EQ(Focused(), QStringLiteral("Only"));
    EXPECT_EQ(FForm.Navigate(nkControl, true, true), nullptr);
}

TEST_F(NavigateTest, EnterOpensAClosedComboBoxAndMovesOnFromAnEdit)
{
    QLineEdit* a = Edit("A");
    auto* combo = new QComboBox(&FForm);
    combo->setObjectName(QStringLiteral("Combo"));
    combo->addItems({QStringLiteral("Wasser"), QStringLiteral("Dampf")});
    FLayout->addWidget(combo);
    Edit("B");
    Start(a);
    Key(Qt::Key_Return);
    EXPECT_EQ(Focused(), QStringLiteral("Combo"));
    Key(Qt::Key_Return);
    EXPECT_TRUE(combo->view()->isVisible());
    combo->hidePopup();
    Pump();
}

TEST_F(NavigateTest, EnterOpensAnEmptySwitchsListAndMovesOnFromOneWithText)
{
    auto* sw = new TDropEdit(&FForm);
    sw->setObjectName(QStringLiteral("Switch"));
    FLayout->addWidget(sw);
    Edit("B");
    Start(sw);
    Key(Qt::Key_Return);
    EXPECT_EQ(sw->Drops, 1);
    EXPECT_EQ(Focused(), QStringLiteral("Switch"));
    sw->Drops = 0;
    sw->setText(QStringLiteral("Wasser"));
    Key(Qt::Key_Return);
    EXPECT_EQ(sw->Drops, 0);
    EXPECT_EQ(Focused(), QStringLiteral("B"));
}

TEST_F(NavigateTest, ShiftEnterGoesToAMissingInputElseToAnEmptyField)
{
    TCalcNumEdit* first = Bound("Date");
    Edit("Free");
    Bound("Plain");
    Bound("Pressure");
    FModule.Date->SetValuesParallel(QStringLiteral("1"), isUser);
    FModule.Pressure->Trouble = cmMissingParameter;
    Start(first);
    Key(Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(Focused(), QStringLiteral("Pressure"));

    // No missing input: the next empty field.
    FModule.Pressure->Trouble.reset();
    first->setFocus();
    Pump();
    Key(Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(Focused(), QStringLiteral("Plain"));
}

TEST_F(NavigateTest, PageDownLeavesTheHeadedGroupAndSkipsButtons)
{
    auto* box = new TAutoAlignGroupBox(&FForm);
    box->SetCaption(QStringLiteral("Eintritt"));
    box->setMinimumSize(300, 100);
    FLayout->addWidget(box);
    QLineEdit* in1 = new QLineEdit(box);
    in1->setObjectName(QStringLiteral("In1"));
    in1->setGeometry(10, 25, 120, 21);
    auto* in2 = new QLineEdit(box);
    in2->setObjectName(QStringLiteral("In2"));
    in2->setGeometry(10, 50, 120, 21);
    box->Loaded();
    ASSERT_TRUE(box->WantHeadline());
    auto* button = new QPushButton(QStringLiteral("Knopf"), &FForm);
    button->setObjectName(QStringLiteral("Button"));
    FLayout->addWidget(button);
    Edit("After");
    Start(in1);
    Key(Qt::Key_PageDown);
    EXPECT_EQ(Focused(), QStringLiteral("After"));
    Key(Qt::Key_PageUp);
    EXPECT_EQ(Focused(), QStringLiteral("In2"));
}

TEST_F(NavigateTest, ATallControlIsScrolledToItsTop)
{
    auto* area = new QScrollArea(&FForm);
    area->setFixedSize(300, 400);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget;
    content->setFixedSize(280, 2000);
    auto* top = new QLineEdit(content);
    top->setObjectName(QStringLiteral("Top"));
    top->setGeometry(0, 0, 200, 20);
    auto* tall = new QPlainTextEdit(content);
    tall->setObjectName(QStringLiteral("Tall"));
    tall->setGeometry(0, 600, 200, 1000);
    area->setWidget(content);
    FLayout->addWidget(area);
    Start(top);
    EXPECT_EQ(area->verticalScrollBar()->value(), 0);
    Key(Qt::Key_Tab);
    EXPECT_EQ(Focused(), QStringLiteral("Tall"));
    // Its top less the 5-pixel margin at the top of the box.
    EXPECT_EQ(area->verticalScrollBar()->value(), 595);
    EXPECT_EQ(FForm.PendingScroll(), QPoint(0, 0));
}

TEST_F(NavigateTest, ScrollsInsideABracketAddUpToOneMovement)
{
    auto* area = new QScrollArea(&FForm);
    area->setFixedSize(300, 400);
    auto* content = new QWidget;
    content->setFixedSize(280, 2000);
    auto* low = new QLineEdit(content);
    low->setGeometry(0, 1000, 200, 20);
    area->setWidget(content);
    FLayout->addWidget(area);
    ShowActive(FForm);
    {
        TScrollScope scope(FForm);
        FForm.ScrollToVisible(low);
        FForm.ScrollToVisible(low); // already counted: no second movement
        EXPECT_EQ(area->verticalScrollBar()->value(), 0);
    }
    // The bottom with its 30-pixel margin at the bottom of the viewport.
    EXPECT_EQ(area->verticalScrollBar()->value(), 1000 + 20 + 30 - area->viewport()->height());
}

TEST_F(NavigateTest, ASearchFromOutsideTheListEnds)
{
    Edit("A");
    Edit("B");
    ShowActive(FForm);
    // No control has a missing input, and the start (the form) is not in its own list.
    EXPECT_EQ(FForm.MxFindNextControl(&FForm, nfMissing | nfCycle), nullptr);
    EXPECT_EQ(FForm.MxFindNextControl(&FForm, nfMissing | nfCycle | nfBackward), nullptr);
    // Every control matches without criteria: the first.
    EXPECT_EQ(FForm.MxFindNextControl(&FForm, 0)->objectName(), QStringLiteral("A"));
}

TEST_F(NavigateTest, CommentAndHelpKeysWorkWithoutNavigation)
{
    QLineEdit* a = Edit("A");
    Edit("B");
    FForm.SetKeyNavigate(false);
    Start(a);
    Key(Qt::Key_W, Qt::ControlModifier);
    EXPECT_EQ(FForm.Comments, 1);
    EXPECT_TRUE(FForm.LastArgument);
    Key(Qt::Key_W, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(FForm.Comments, 2);
    EXPECT_FALSE(FForm.LastArgument);
    Key(Qt::Key_F2, Qt::ControlModifier);
    EXPECT_EQ(FForm.Helps, 1);
    EXPECT_TRUE(FForm.LastArgument);
    Key(Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(FForm.Helps, 2);
    EXPECT_FALSE(FForm.LastArgument);
    // Enter is the edit's own without navigation.
    Key(Qt::Key_Return);
    EXPECT_EQ(Focused(), QStringLiteral("A"));
}

namespace {

class TMediumModule : public TProbeModule
{
public:
    TMediumModule()
    {
        Medium = NewItem<TCalcListSwitch>();
        DeclareItem(QStringLiteral("Medium"), Medium);
        BuildParameterList();
        Medium->AssignValues(QStringList{"Wasser", "Dampf", "Luft"});
    }
    TCalcListSwitch* Medium;
};

} // namespace

// The real switch edit on a base form: Enter opens its empty list, a choice by keyboard writes the switch and
// moves on to the next field; a choice by mouse stays.
TEST_F(NavigateTest, AKeyboardChoiceInASwitchListMovesOnToTheNextField)
{
    TMediumModule module;
    TCalcSource source;
    source.SetName(QStringLiteral("CalcSource2"));
    source.SetCalcModule(&module);
    auto* sw = new TCalcTextEdit(&FForm);
    sw->setObjectName(QStringLiteral("Medium"));
    FLayout->addWidget(sw);
    sw->SetCalcSource(&source);
    sw->SetCalcItemName(QStringLiteral("Medium"));
    TCalcInfoIcons icons = sw->CalcInfoIcons();
    icons.Include(iiValue);
    sw->SetCalcInfoIcons(icons);
    Edit("B");
    Start(sw);
    ASSERT_TRUE(sw->text().isEmpty());
    ASSERT_TRUE(sw->CanDropDown());

    Key(Qt::Key_Return);
    TFormDropDownList* list = sw->FormDropDownList();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(sw->DroppedDown());
    QTest::keyClick(list->CalcEditList()->Edit(), Qt::Key_Down);
    const int walked = list->CalcEditList()->Selection();
    ASSERT_GE(walked, 0);
    const QString chosen = list->CalcEditList()->ListBox()->item(walked)->text();
    QTest::keyClick(list->CalcEditList()->Edit(), Qt::Key_Return);
    Pump();
    EXPECT_EQ(module.Medium->GetText(), chosen);
    EXPECT_EQ(Focused(), QStringLiteral("B"));

    sw->setFocus(Qt::OtherFocusReason);
    Pump();
    sw->DoDropDown();
    Pump();
    list = sw->FormDropDownList();
    ASSERT_NE(list, nullptr);
    QListWidget* box = list->CalcEditList()->ListBox();
    QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, box->visualItemRect(box->item(2)).center());
    Pump();
    EXPECT_EQ(module.Medium->GetText(), QStringLiteral("Luft"));
    EXPECT_EQ(Focused(), QStringLiteral("Medium"));
}
