/*
 * Exercises the popup list of units and the button that opens it, with real widgets on the
 * fixture's window. One part builds the list directly and checks its rows, colours and place on
 * the screen; another goes through a numeric field, whose button opens the list and whose unit
 * changes when a row is chosen. Two things outlive a single widget and are therefore set by the
 * tests: the record of recently used units with its count, and the clock that decides whether a
 * press may reopen the list.
 */
#include "calcui/ui/CalcNumEdit.h"
#include "calcui/ui/CalcUnitButton.h"
#include "calcui/ui/FormUnitList.h"
#include "calcui/ui/tests/CalcUiFixture.h"
#include "foundation/settings/UMainOptions.h"
#include "foundation/units/CalcUnit.h"

#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <gtest/gtest.h>

namespace {

// The first quantity whose table has exactly (or more than) n units.
TQuantity QuantityWithUnits(int n, bool orMore = false)
{
    // Searching the table keeps the tests free of a fixed quantity: the first one in enum order
    // that fits is taken.
    const TQuantityArray a;
    for (int q = 0; q < cQuantityCount; ++q) {
        const int c = a.GetCount(static_cast<TQuantity>(q));
        if (c == n || (orMore && c > n)) return static_cast<TQuantity>(q);
    }
    // ADD_FAILURE marks the test as failed but lets it run on, so a value must still be returned.
    ADD_FAILURE() << "no quantity with " << n << " units";
    return qNoUnit;
}

// The clock of the reopening guard, set by the test.
struct TClockScope
{
    // The installed function reads this member through the captured this, so a test moves time by
    // assigning Now. The destructor installs an empty function, because the captured object is
    // gone afterwards.
    qint64 Now = 5000;
    TClockScope() { SetUnitListClock([this] { return Now; }); }
    ~TClockScope() { SetUnitListClock({}); }
};

class UnitListTest : public TCalcUiTest
{
protected:
    // The fixture is built anew for each test, so the count of 5 that one test sets does not reach
    // the next.
    UnitListTest() { MainOptions().SetRecentUnitCount(6); }
    // Records the first six units of the quantity as used, the last one most recently.
    static void UseSixUnits(TQuantity q)
    {
        // The object is local, yet lists built later see what is recorded here: the records are
        // kept outside it. Emptying them first removes what earlier tests used.
        const TQuantityArray a;
        a.SetTop5(q, std::vector<int>{});
        // Counting down makes unit 0 the last one added and so the most recent; recent row n then
        // shows unit n.
        for (int u = 5; u >= 0; --u) a.AddToTop5(q, u);
    }
    std::unique_ptr<TFormUnitList> List(TQuantity q, int unit)
    {
        auto list = std::make_unique<TFormUnitList>(&FWindow);
        // The unique_ptr owns the list. With the attribute left on, close() would delete it as
        // well and the pointer would delete it a second time.
        list->setAttribute(Qt::WA_DeleteOnClose, false);
        list->SetQuantity(q);
        list->SetCalcUnit(unit);
        list->setGeometry(100, 100, 214, 153);
        list->SetScreenRect(QRect(0, 0, 1024, 768));
        list->FormShow();
        return list;
    }
    static QImage Render(QWidget& w)
    {
        QImage img(w.size(), QImage::Format_RGB32);
        w.render(&img);
        return img;
    }
};

} // namespace

TEST_F(UnitListTest, RecentSectionOnlyWhenTheQuantityHasMoreUnitsThanRecentPlusTwo)
{
    // No quantity of the table has nine units: eight units with five recent ones stand for the case one
    // past the bound (8 > 5 + 2), eight with six for the bound itself (8 = 6 + 2).
    const TQuantity eight = QuantityWithUnits(8);
    UseSixUnits(eight);
    auto list8 = List(eight, 0);
    EXPECT_EQ(list8->LinePos(), -1);
    EXPECT_EQ(list8->ListBoxUnits()->count(), 8);

    MainOptions().SetRecentUnitCount(5);
    auto list9 = List(eight, 0);
    // The line position is the index of the last recent row: five recent rows are 0 to 4. With no
    // recent section it is -1.
    EXPECT_EQ(list9->LinePos(), 4);
    ASSERT_EQ(list9->ListBoxUnits()->count(), 5 + 8);
    // Most recent first, then the whole list (a recent unit stands twice).
    for (int row = 0; row < 5; ++row) EXPECT_EQ(list9->UnitOfRow(row), row) << row;

    // The recent rows are yellow unless selected, and a line separates them from the full list.
    list9->ListBoxUnits()->setCurrentRow(-1);
    // A current row would be painted as selected and hide the yellow, hence no row is current
    // before the list is shown and rendered.
    list9->show();
    Pump();
    const QImage img = Render(*list9->ListBoxUnits());
    const int h = list9->ItemHeight();
    const int x = img.width() - 30;
    const QRect lastRecent = list9->ListBoxUnits()->visualItemRect(list9->ListBoxUnits()->item(4));
    EXPECT_EQ(img.pixelColor(x, lastRecent.center().y() + 1), QColor(255, 255, 217));
    // One row height further down lies the middle of row 5, the first of the full list.
    EXPECT_NE(img.pixelColor(x, lastRecent.center().y() + h), QColor(255, 255, 217));
    // QRect::bottom() is the last pixel line inside the rectangle, so one more is the first line
    // of the row below.
    const QRgb line = img.pixel(x, lastRecent.bottom() + 1);
    EXPECT_LT(qGray(line), 80) << "no separating line";
    list9->close();
}

TEST_F(UnitListTest, AtMostTwentyRowsKeptOnTheScreenAndTheSelectionCentred)
{
    const TQuantity many = QuantityWithUnits(30, true);
    const int count = TQuantityArray().GetCount(many);
    UseSixUnits(many);
    auto list = std::make_unique<TFormUnitList>(&FWindow);
    list->setAttribute(Qt::WA_DeleteOnClose, false);
    list->SetQuantity(many);
    list->SetCalcUnit(20);
    const QRect screen(0, 0, 400, 300);
    list->SetScreenRect(screen);
    list->setGeometry(350, 250, 214, 153); // past the bottom and the right edge
    // Unmoved, the popup would reach x = 350 + 214 = 564 on a screen 400 wide. The assertions want
    // it pushed back until its edges meet the screen's.
    list->ShowAt(QPoint(350, 250), 214);
    Pump();
    EXPECT_TRUE(screen.contains(list->geometry())) << list->geometry().x() << "," << list->geometry().y();
    EXPECT_EQ(list->geometry().bottom(), screen.bottom());
    EXPECT_EQ(list->geometry().right(), screen.right());
    QListWidget* box = list->ListBoxUnits();
    EXPECT_EQ(box->viewport()->height() / list->ItemHeight(), 20);
    EXPECT_GT(box->count(), 20);
    // The field's unit stands in the middle of the twenty rows.
    const int first = box->indexAt(QPoint(5, 2)).row();
    // Index 10 of the visible rows 0 to 19. Unit 20 is not among the recent units 0 to 5, so the
    // current row lies in the full list.
    EXPECT_EQ(box->currentRow() - first, 10);
    EXPECT_EQ(list->UnitOfRow(box->currentRow()), 20);
    EXPECT_GT(count, 30);
    list->close();
}

TEST_F(UnitListTest, NoReopenWithin100msOfClosing)
{
    TClockScope clock;
    auto* e = new TCalcNumEdit(&FWindow);
    FLayout->addWidget(e);
    e->resize(260, 21);
    e->SetCalcSource(&FSource);
    e->SetCalcParameterName(QStringLiteral("Pressure"));
    ShowWindow();
    TCalcUnitButton* button = e->CalcUnitButton();
    const QPoint middle = button->rect().center();

    QTest::mouseClick(button, Qt::LeftButton, {}, middle);
    ASSERT_NE(e->FormUnitList(), nullptr);
    // The close is stamped with the test's clock, which gives the presses below a known starting
    // point.
    clock.Now = 6000;
    e->FormUnitList()->close(); // as the press outside the popup closes it
    Pump();
    EXPECT_EQ(e->FormUnitList(), nullptr);
    EXPECT_EQ(e->FormUnitListCloseTime(), 6000);

    struct
    {
        qint64 at;
        bool opens;
    } const presses[] = {{6000, false}, {6100, false}, {6101, true}};
    for (const auto& p : presses) {
        clock.Now = p.at;
        QTest::mouseClick(button, Qt::LeftButton, {}, middle);
        EXPECT_EQ(e->FormUnitList() != nullptr, p.opens) << p.at;
        if (e->FormUnitList()) {
            // Turned back so that this close is stamped 6000 again, the moment the table's times
            // count from.
            clock.Now = 6000;
            e->FormUnitList()->close();
            Pump();
        }
    }
}

TEST_F(UnitListTest, ChoosingAUnitAndChoosingThePresentOne)
{
    TClockScope clock; // each press comes well after the last close
    TypeValue(FModule.Pressure, 2);
    auto* e = new TCalcNumEdit(&FWindow);
    FLayout->addWidget(e);
    e->SetCalcSource(&FSource);
    e->SetCalcParameterName(QStringLiteral("Pressure"));
    int changes = 0;
    e->OnUnitChange = [&] { ++changes; };
    ShowWindow();
    QTest::mouseClick(e->CalcUnitButton(), Qt::LeftButton);
    TFormUnitList* list = e->FormUnitList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->UnitOfRow(list->ListBoxUnits()->currentRow()), 0);
    // Typing the value has written to the parameter already; only writes caused by the choice may
    // count.
    FModule.Pressure->Writes.clear();
    QTest::keyClick(list->ListBoxUnits(), Qt::Key_Return); // the present unit
    Pump();
    EXPECT_EQ(e->FormUnitList(), nullptr);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(e->CalcUnit(), 0);
    EXPECT_TRUE(FModule.Pressure->Writes.empty());

    // The list was closed at 5000, so a press at 6000 is well past the 100 ms.
    clock.Now += 1000;
    QTest::mouseClick(e->CalcUnitButton(), Qt::LeftButton);
    list = e->FormUnitList();
    ASSERT_NE(list, nullptr);
    int mbarRow = -1;
    // There is no break, so the last row with unit 1 wins: when the unit also stands among the
    // recent ones, that is the row in the full list.
    for (int r = 0; r < list->ListBoxUnits()->count(); ++r)
        if (list->UnitOfRow(r) == 1) mbarRow = r;
    ASSERT_GE(mbarRow, 0);
    const QRect cell = list->ListBoxUnits()->visualItemRect(list->ListBoxUnits()->item(mbarRow));
    QTest::mouseClick(list->ListBoxUnits()->viewport(), Qt::LeftButton, {}, cell.center());
    Pump();
    EXPECT_EQ(e->CalcUnit(), 1);
    EXPECT_EQ(changes, 1);

    // Escape closes without choosing.
    clock.Now += 1000;
    QTest::mouseClick(e->CalcUnitButton(), Qt::LeftButton);
    ASSERT_NE(e->FormUnitList(), nullptr);
    // Moves the current row away first, so that Escape has a different row it could wrongly take.
    QTest::keyClick(e->FormUnitList()->ListBoxUnits(), Qt::Key_Down);
    QTest::keyClick(e->FormUnitList()->ListBoxUnits(), Qt::Key_Escape);
    Pump();
    EXPECT_EQ(e->FormUnitList(), nullptr);
    EXPECT_EQ(e->CalcUnit(), 1);
}

TEST_F(UnitListTest, OneUnitButtonDoesNotPressAndTheMessages)
{
    TCalcUnitButton button(&FWindow);
    button.SetQuantity(qNoUnit);
    ASSERT_EQ(button.UnitCount(), 1);
    int clicks = 0;
    button.OnClick = [&](TObject*) { ++clicks; };
    QTest::mousePress(&button, Qt::LeftButton);
    EXPECT_FALSE(button.ButtonDown());
    QTest::mouseRelease(&button, Qt::LeftButton);
    EXPECT_EQ(clicks, 0);

    button.SetQuantity(qPressureBar);
    QTest::mousePress(&button, Qt::LeftButton);
    EXPECT_TRUE(button.ButtonDown());
    QTest::mouseRelease(&button, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);

    // A unit outside the quantity's table is not taken.
    button.SetCalcUnit(1);
    button.SetCalcUnit(40);
    EXPECT_EQ(button.CalcUnit(), 1);
    button.SetCalcUnit(-1);
    EXPECT_EQ(button.CalcUnit(), 1);

    ShowNoMoreUnitsMessage(qNoUnit, QStringLiteral("ohne Einheit"));
    ShowNoMoreUnitsMessage(qTemperature, QStringLiteral("Temperatur"));
    const auto calls = FUi.MessageCalls();
    // Asserted rather than expected, since the lines below index both entries.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].Message.Msg, QStringLiteral("Es sind keine weiteren Einheiten verfuegbar."));
    EXPECT_EQ(calls[1].Message.Msg,
              QStringLiteral("Fuer die Groesse Temperatur sind keine weiteren Einheiten verfuegbar."));
    EXPECT_EQ(calls[1].Message.DlgType, mtInformation);
    EXPECT_EQ(calls[1].Message.Buttons, MsgButtons({mbOK}));
    EXPECT_EQ(calls[1].Message.HelpCtx, 0);
}
