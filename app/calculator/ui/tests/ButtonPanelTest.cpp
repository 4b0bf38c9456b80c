// The flat key: its bevel under every combination of keep-down, flat, pressed and the cursor's place, the
// toggle before the mouse-down handler, and the edges of the key's own rectangle.

#include "app/calculator/ui/ButtonPanel.h"

#include <QCursor>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Places a key of 60 by 30 pixels at (20, 10) in a shown host window. The host is the key's parent
// and deletes it, so FButton is never freed by the tests.
class ButtonPanel : public testing::Test
{
protected:
    void SetUp() override
    {
        FHost.resize(200, 100);
        FButton = new TButtonPanel(&FHost);
        FButton->setGeometry(20, 10, 60, 30);
        FHost.show();
        // The tests map points to global coordinates, which needs the window on screen; if it does
        // not appear, the test body is not run.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&FHost));
    }
    void CursorOn(bool Inside) const
    {
        // (-15, -5) from the key's corner is (5, 5) in the host: off the key but still within the
        // window.
        QCursor::setPos(FButton->mapToGlobal(Inside ? QPoint(5, 5) : QPoint(-15, -5)));
    }

    QWidget FHost;
    TButtonPanel* FButton = nullptr;
};

TEST_F(ButtonPanel, StartsRaisedAndUnpressed)
{
    EXPECT_EQ(FButton->Bevel(), TButtonPanel::bvRaised);
    EXPECT_FALSE(FButton->Flat());
    EXPECT_FALSE(FButton->Down());
    EXPECT_FALSE(FButton->KeepDown());
    EXPECT_FALSE(FButton->MouseIsPressed());
}

TEST_F(ButtonPanel, MouseInControlIncludesTheLastRowAndColumn)
{
    const QPoint origin = FButton->mapToGlobal(QPoint(0, 0));
    // Width 60 and height 30 make (59, 29) the last pixel inside; 60 across or 30 down is already
    // outside.
    const struct
    {
        QPoint At;
        bool Inside;
    } cases[] = {
        {{0, 0}, true},    {{59, 29}, true}, {{60, 29}, false},
        {{59, 30}, false}, {{-1, 0}, false}, {{30, 15}, true},
    };
    for (const auto& c : cases) {
        QCursor::setPos(origin + c.At);
        // Where setPos() has no effect the cursor tests would say nothing about the key, so the
        // test is skipped instead of failing.
        if (QCursor::pos() != origin + c.At) GTEST_SKIP() << "the platform does not place the cursor";
        EXPECT_EQ(FButton->MouseInControl(), c.Inside) << c.At.x() << "," << c.At.y();
    }
}

TEST_F(ButtonPanel, LookFollowsFlatPressedAndTheCursor)
{
    // All eight combinations. Pressed with the cursor inside is lowered; flat, unpressed and
    // outside has no bevel; the other five are raised.
    const struct
    {
        bool Flat;
        bool Pressed;
        bool Inside;
        TButtonPanel::TBevel Bevel;
    } cases[] = {
        {false, false, true, TButtonPanel::bvRaised},  {false, true, true, TButtonPanel::bvLowered},
        {false, false, false, TButtonPanel::bvRaised}, {false, true, false, TButtonPanel::bvRaised},
        {true, false, true, TButtonPanel::bvRaised},   {true, true, true, TButtonPanel::bvLowered},
        {true, false, false, TButtonPanel::bvNone},    {true, true, false, TButtonPanel::bvRaised},
    };
    for (const auto& c : cases) {
        CursorOn(c.Inside);
        FButton->SetFlat(c.Flat);
        if (c.Pressed) QTest::mousePress(FButton, Qt::LeftButton, {}, QPoint(5, 5));
        // The test's mouse events may move the cursor: put it back and let the key look again.
        CursorOn(c.Inside);
        FButton->SetFlat(c.Flat);
        EXPECT_EQ(FButton->Bevel(), c.Bevel)
            << "flat " << c.Flat << " pressed " << c.Pressed << " inside " << c.Inside;
        // Ends the press so that the next case starts with an unpressed key.
        if (c.Pressed) QTest::mouseRelease(FButton, Qt::LeftButton, {}, QPoint(5, 5));
    }
}

TEST_F(ButtonPanel, KeepDownTogglesBeforeTheHandlerAndStaysLowered)
{
    FButton->SetKeepDown(true);
    std::vector<bool> seen;
    // Records Down() at the moment the signal arrives: true on the first press means the toggle
    // came before the handler.
    QObject::connect(FButton, &TButtonPanel::MouseDown,
                     [&](Qt::MouseButton) { seen.push_back(FButton->Down()); });
    int clicks = 0;
    QObject::connect(FButton, &TButtonPanel::Click, [&] { ++clicks; });
    CursorOn(false);
    QTest::mouseClick(FButton, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(FButton->Down());
    // The mouse button is up again and the cursor was put outside, so the lowered bevel comes from
    // the kept state and not from a press.
    EXPECT_EQ(FButton->Bevel(), TButtonPanel::bvLowered);
    QTest::mouseClick(FButton, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(FButton->Down());
    EXPECT_EQ(FButton->Bevel(), TButtonPanel::bvRaised);
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    EXPECT_EQ(clicks, 2);

    // Another mouse button reports its press but does not toggle.
    QTest::mousePress(FButton, Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_FALSE(FButton->Down());
    // The third entry is the right button's press; the click count below stays at 2, so its
    // release gives no Click.
    EXPECT_EQ(seen.size(), 3u);
    QTest::mouseRelease(FButton, Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonPanel, ClickNeedsTheReleaseOverTheKey)
{
    int clicks = 0;
    QObject::connect(FButton, &TButtonPanel::Click, [&] { ++clicks; });
    QTest::mousePress(FButton, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(FButton->MouseIsPressed());
    // x = 100 lies beyond the 60 pixel wide key: the release ends the press without a Click.
    QTest::mouseRelease(FButton, Qt::LeftButton, {}, QPoint(100, 5));
    EXPECT_FALSE(FButton->MouseIsPressed());
    EXPECT_EQ(clicks, 0);
    // A full click afterwards counts once, so the abandoned press left nothing behind.
    QTest::mouseClick(FButton, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(clicks, 1);
}

} // namespace
