/*
 * Checks what a parameter set hands on to its clients, using fakes in place of real containers and
 * boxes. The fakes record what they are given, so a test inserts them, changes the set, the global
 * tables or a main option, and then compares the records. A client gets values on insertion, on a
 * later change of the set, and when the set is attached to the global tables.
 */
#include "calcui/ui/CalcNumContParam.h"
#include "calcui/ui/tests/CalcUiFixture.h"
#include "foundation/settings/UMainOptions.h"

#include <QApplication>
#include <stdexcept>

namespace {

// A container as far as its set reaches it: it records what it was given, taking the width rule of its parent.
class TFakeContainer : public QWidget, public ICalcNumContParamClient
{
public:
    TFakeContainer(QWidget* parent, TQuantity q) : QWidget(parent), Quantity(q) {}
    QWidget* ClientWidget() override { return this; }
    void ApplyNumContParam(TNumContParamOp op, const TCalcNumContParam& p) override
    {
        // The parent decides which of two widths applies: with the defaults a container in the
        // plain window gets 200, one in the widget with the UseIndent property gets 184.
        const bool grouped = UseIndent(parentWidget());
        if (op == npoLongLabelWidth) LongLabelWidth = p.GetLongLabelWidth(grouped);
        if (op == npoChangedFont) ChangedFont = p.UnitButtonChangedFont();
        // Counts operations the fake doesn't store as well, so an unchanged count means that no
        // operation of any kind arrived.
        ++Applied;
    }
    TQuantity ClientQuantity() const override { return Quantity; }
    void SetBasicUnit(int u) override { BasicUnit = u; }
    void SetCalcUnit(int u) override
    {
        // Throws before storing, so a failing container keeps its CalcUnit of -1.
        if (Raise) throw std::runtime_error("broken");
        CalcUnit = u;
    }
    void SetSignificantDigits(int d) override { Digits = d; }

    TQuantity Quantity;
    // Starting at -1 tells "not pushed yet" apart from a pushed 0, which is a valid unit here.
    int LongLabelWidth = -1, BasicUnit = -1, CalcUnit = -1, Digits = -1, Applied = 0;
    QFont ChangedFont;
    bool Raise = false;
};

class TFakeBox : public QWidget, public ICalcNumContParamListener
{
public:
    using QWidget::QWidget;
    void CalcNumContParamChanged(TCalcNumContParam*) override { ++Told; }
    int Told = 0;
};

} // namespace

TEST(CalcNumContParam, ALabelWidthReachesEveryContainerAndEachControlOnce)
{
    EnsureCalcUi();
    // The child widgets are stack objects declared after their parent, so they are destroyed first
    // and the window doesn't try to delete them.
    QWidget window;
    QWidget indenting(&window);
    indenting.setProperty("UseIndent", true); // stands in for an indenting group box
    TCalcNumContParam set;
    TFakeContainer a(&window, qPressureBar), b(&window, qTemperature), inner(&indenting, qDensity);
    TFakeBox box1(&window), box2(&window);
    for (auto* c : {&a, &b, &inner}) set.InsertCalcNumContainer(c);
    set.InsertControl(&box1);
    set.InsertControl(&box2);
    EXPECT_EQ(a.LongLabelWidth, 200);
    EXPECT_EQ(inner.LongLabelWidth, 184);

    set.SetLongLabelWidth(220);
    EXPECT_EQ(a.LongLabelWidth, 220);
    EXPECT_EQ(b.LongLabelWidth, 220);
    EXPECT_EQ(inner.LongLabelWidth, 184);
    // One change with three containers gives a count of 1: a box is told once per change, not once
    // per container, and inserting it adds nothing.
    EXPECT_EQ(box1.Told, 1);
    EXPECT_EQ(box2.Told, 1);

    // The two widths are independent: 150 goes to the indented container, while the others keep
    // 220.
    set.SetGroupLongLabelWidth(150);
    EXPECT_EQ(inner.LongLabelWidth, 150);
    EXPECT_EQ(a.LongLabelWidth, 220);

    const int applied = a.Applied;
    set.SetSignificantDigits(9);
    EXPECT_EQ(set.SignificantDigits(), 0);
    EXPECT_EQ(a.Applied, applied); // nothing pushed
}

TEST(CalcNumContParam, AttachingToTheGlobalTablesShowsTheirUnitAndDigits)
{
    EnsureCalcUi();
    QWidget window;
    TGlobalQuantityParams global;
    global.UnitProp().SetBasicUnit(qPressureBar, 3);
    global.UnitProp().SetSignificantDigits(qPressureBar, 4);
    TCalcNumContParam set;
    TFakeContainer p1(&window, qPressureBar), p2(&window, qPressureBar), t(&window, qTemperature);
    for (auto* c : {&p1, &p2, &t}) set.InsertCalcNumContainer(c);
    int told = 0;
    global.COMUnitSigniChange = [&](TGlobalQuantityParams*) { ++told; };
    set.SetGlobalQuantityParams(&global);
    for (auto* c : {&p1, &p2}) {
        EXPECT_EQ(c->CalcUnit, 3);
        EXPECT_EQ(c->BasicUnit, 3);
        EXPECT_EQ(c->Digits, 4);
    }
    // Nothing was set for temperature, yet its container goes from -1 to unit 0 and 5 digits, so
    // attaching pushes the table's values for untouched quantities too.
    EXPECT_EQ(t.CalcUnit, 0);
    EXPECT_EQ(t.Digits, 5);
    EXPECT_GE(told, 1);
}

TEST(CalcNumContParam, AFailingSetWarnsAndTheOthersAreStillReset)
{
    EnsureCalcUi();
    TScriptedUiService ui;
    TUiServiceScope scope{ui};
    QWidget window;
    TGlobalQuantityParams global;
    global.UnitProp().SetBasicUnit(qPressureBar, 2);
    TCalcNumContParam first, second;
    TFakeContainer broken(&window, qPressureBar), fine(&window, qPressureBar);
    broken.Raise = true;
    second.InsertCalcNumContainer(&broken);
    first.InsertCalcNumContainer(&fine);
    first.SetGlobalQuantityParams(&global);
    // Qt returns the top of its override cursor stack, or null if it is empty. The same pointer
    // afterwards means the failing path left no extra cursor behind.
    const QCursor* before = QApplication::overrideCursor();
    second.SetGlobalQuantityParams(&global); // reset runs the sets last to first: the broken one first
    EXPECT_EQ(fine.CalcUnit, 2);
    EXPECT_EQ(QApplication::overrideCursor(), before);
    ASSERT_FALSE(ui.MessageCalls().empty());
    EXPECT_EQ(ui.MessageCalls().back().Message.Msg, QStringLiteral("Error resetting units"));
    EXPECT_EQ(ui.MessageCalls().back().Message.DlgType, mtWarning);
}

TEST(CalcNumContParam, BoldUnitsChangeTheChangedFontAtOnce)
{
    EnsureCalcUi();
    QWidget window;
    const bool saved = MainOptions().BoldUnits();
    // The option is shared by the whole process, so it is put into a known state here and restored
    // at the end. The checks between are EXPECT, which carry on after a failure, so the restoring
    // line is still reached.
    MainOptions().SetBoldUnits(false);
    TCalcNumContParam set;
    TFakeContainer c(&window, qPressureBar);
    set.InsertCalcNumContainer(&c);
    EXPECT_FALSE(c.ChangedFont.bold());
    MainOptions().SetBoldUnits(true);
    EXPECT_TRUE(c.ChangedFont.bold());
    MainOptions().SetBoldUnits(false);
    EXPECT_FALSE(c.ChangedFont.bold());
    MainOptions().SetBoldUnits(saved);
}

TEST(CalcNumContParam, AFreedSetTellsItsHoldersAndLeavesTheGlobalTables)
{
    EnsureCalcUi();
    TGlobalQuantityParams global;
    int freed = 0;
    {
        // The inner block ends the set's life while the tables and the counter, which the handler
        // captures by reference, are still there.
        TCalcNumContParam set;
        set.OnFree().Add(nullptr, [&](TObject*) { ++freed; });
        set.SetGlobalQuantityParams(&global);
    }
    EXPECT_EQ(freed, 1);
    global.ResetAllUnits(); // would reach the freed set if it were still listed
}
