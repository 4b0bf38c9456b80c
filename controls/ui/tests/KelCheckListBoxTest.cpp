/*
 * Drives two check list boxes with simulated clicks, keys and direct calls, and compares their
 * item states, callbacks and drawn pixels. The fixture shows a list of five items and logs each
 * OnCheck as index plus sign, while OnClickCheck is only counted; tests read both beside the
 * states. Mouse positions come from the list's own item and glyph rectangles, so the list has to
 * be on the screen first. Radio mode, the grey step, disabled items and headlines are tried
 * through the same clicks, and the last test covers the second, simpler box.
 */
#include "controls/ui/KelCheckListBox.h"
#include "controls/ui/GreekDraw.h"
#include "foundation/decl/MxExceptions.h"
#include "testsupport/Screenshot.h"

#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QString S(const char* s)
{
    return QString::fromUtf8(s);
}

// Five items "0".."4", shown.
class ExtCheckList : public testing::Test
{
protected:
    void SetUp() override
    {
        FList.setGeometry(0, 0, 220, 160);
        for (const char* text : {"Druck", "Temperatur <theta>", "Durchfluss", "Dichte", "Viskositaet <eta>"})
            FList.AddItem(S(text));
        // Checking item 1 is logged as "1+", unchecking it as "1-", so one string list shows
        // order, index and direction at once.
        FList.OnCheck = [this](TKelExtCheckListBox*, int index, bool checked) {
            FChecks.append(QStringLiteral("%1%2").arg(index).arg(checked ? '+' : '-'));
        };
        FList.OnClickCheck = [this](TKelExtCheckListBox*) { ++FClicks; };
        FList.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&FList));
    }
    QPoint OnGlyph(int i) const { return FList.GlyphRect(FList.visualItemRect(FList.item(i))).center(); }
    // The middle of the row lies well to the right of the check column, which is only 15 wide, so
    // a click here misses the glyph.
    QPoint OnText(int i) const { return FList.visualItemRect(FList.item(i)).center(); }
    void ClickGlyph(int i)
    {
        QTest::mouseClick(FList.viewport(), Qt::LeftButton, Qt::NoModifier, OnGlyph(i));
    }
    // Asks every item instead of CheckedItemIndex(), so a second checked item in radio mode would
    // show up.
    QList<int> CheckedItems() const
    {
        QList<int> result;
        for (int i = 0; i < FList.count(); ++i)
            if (FList.Checked(i)) result.append(i);
        return result;
    }

    TKelExtCheckListBox FList;
    QStringList FChecks;
    int FClicks = 0;
};

} // namespace

TEST_F(ExtCheckList, StartsAsTheDefaultsSay)
{
    EXPECT_TRUE(FList.IsFormatedListBox());
    EXPECT_TRUE(FList.Flat());
    EXPECT_FALSE(FList.IsRadio());
    EXPECT_FALSE(FList.AllowAllUnselected());
    EXPECT_FALSE(FList.AllowGrayed());
    EXPECT_EQ(FList.CheckedItemIndex(), -1);
    EXPECT_EQ(TKelExtCheckListBox::CheckColumnWidth(), 15);
    // An item without a wrapper still answers with defaults: data 0, enabled, no headline,
    // unchecked. Setting a value, as for item 2 below, gives it one.
    EXPECT_FALSE(FList.HasWrapper(0));
    EXPECT_EQ(FList.ItemData(0), 0);
    EXPECT_TRUE(FList.ItemEnabled(0));
    EXPECT_FALSE(FList.IsHeadline(0));
    EXPECT_FALSE(FList.Checked(0));
    FList.SetItemData(2, 77);
    EXPECT_TRUE(FList.HasWrapper(2));
    EXPECT_EQ(FList.ItemData(2), 77);
    // With five items, 5 is just past the end. Reading data or asking for a wrapper outside the
    // list raises, whereas SetChecked outside it is ignored.
    EXPECT_THROW(FList.ItemData(5), EMxException);
    EXPECT_THROW(FList.Wrapper(-1), EMxException);
}

TEST_F(ExtCheckList, ClickOnTheGlyphTogglesAndOnTheTextSelectsOnly)
{
    ClickGlyph(1);
    EXPECT_TRUE(FList.Checked(1));
    EXPECT_EQ(FChecks, QStringList{S("1+")});
    EXPECT_EQ(FClicks, 1);
    // The click on the text makes item 2 current without checking it; Space then toggles the
    // current item and counts as a click, just as the mouse does.
    QTest::mouseClick(FList.viewport(), Qt::LeftButton, Qt::NoModifier, OnText(2));
    EXPECT_FALSE(FList.Checked(2));
    EXPECT_EQ(FList.currentRow(), 2);
    QTest::keyClick(&FList, Qt::Key_Space);
    EXPECT_TRUE(FList.Checked(2));
    EXPECT_EQ(FClicks, 2);
    FList.SetChecked(2, true); // same value: nothing
    // Still the two entries "1+" and "2+": setting a value that is already there is not reported.
    EXPECT_EQ(FChecks.size(), 2);
    FList.SetChecked(9, true); // outside: nothing
}

TEST_F(ExtCheckList, GreyCycleOutsideRadioMode)
{
    // The cycle is unchecked, grey, checked, unchecked. Every step counts as a click, but only
    // arriving at checked or unchecked is logged, hence three clicks and two entries.
    FList.SetAllowGrayed(true);
    ClickGlyph(0);
    EXPECT_EQ(FList.State(0), cbGrayed);
    ClickGlyph(0);
    EXPECT_EQ(FList.State(0), cbChecked);
    ClickGlyph(0);
    EXPECT_EQ(FList.State(0), cbUnchecked);
    EXPECT_EQ(FChecks, (QStringList{S("0+"), S("0-")})); // grey tells nothing
    EXPECT_EQ(FClicks, 3);
}

TEST_F(ExtCheckList, RadioModeWithoutAllUnselected)
{
    FList.SetIsRadio(true);
    FList.SetAllowGrayed(true); // no grey step in radio mode
    ClickGlyph(1);
    EXPECT_EQ(CheckedItems(), QList<int>{1});
    EXPECT_EQ(FList.CheckedItemIndex(), 1);
    ClickGlyph(1);
    EXPECT_EQ(CheckedItems(), QList<int>{1}); // the checked item stays checked
    ClickGlyph(3);
    EXPECT_EQ(CheckedItems(), QList<int>{3});
    EXPECT_EQ(FList.CheckedItemIndex(), 3);
    FList.SetCheckedItemIndex(0);
    EXPECT_EQ(CheckedItems(), QList<int>{0});
    // Setting grey directly does not uncheck the radio item either.
    FList.SetState(0, cbGrayed);
    EXPECT_EQ(CheckedItems(), QList<int>{0});
    EXPECT_TRUE(FChecks.isEmpty()); // radio mode tells OnCheck nothing
    // The clicks on 1, 1 and 3. The second counts although it changed nothing, and
    // SetCheckedItemIndex() adds none.
    EXPECT_EQ(FClicks, 3);
}

TEST_F(ExtCheckList, RadioModeWithAllUnselected)
{
    FList.SetIsRadio(true);
    FList.SetAllowAllUnselected(true);
    ClickGlyph(2);
    // The second click on the checked item takes the check away, which radio mode allows only with
    // AllowAllUnselected.
    ClickGlyph(2);
    EXPECT_TRUE(CheckedItems().isEmpty());
    EXPECT_EQ(FList.CheckedItemIndex(), -1);
}

TEST_F(ExtCheckList, SwitchingRadioOnKeepsOnlyTheSelectedCheckedItem)
{
    FList.SetChecked(1, true);
    FList.SetChecked(3, true);
    // Items 1 and 3 are both checked, so the current row decides which one survives the switch to
    // radio mode.
    FList.setCurrentRow(3);
    FList.SetIsRadio(true);
    EXPECT_EQ(CheckedItems(), QList<int>{3});

    FList.SetIsRadio(false);
    FList.SetChecked(1, true);
    FList.setCurrentRow(2); // selected, but not checked
    // The current item 2 is unchecked, so nothing is kept. Radio mode does not fall back to
    // another checked item, even without AllowAllUnselected.
    FList.SetIsRadio(true);
    EXPECT_TRUE(CheckedItems().isEmpty());
}

TEST_F(ExtCheckList, DisabledItemIgnoresClicksAndSpaceAndHeadlineHasNoGlyph)
{
    FList.Wrapper(3).SetDisabled(true);
    EXPECT_FALSE(FList.ItemEnabled(3));
    ClickGlyph(3);
    // The row is made current from code, so that Space reaches the disabled item whatever the
    // click before it did.
    FList.setCurrentRow(3);
    QTest::keyClick(&FList, Qt::Key_Space);
    EXPECT_FALSE(FList.Checked(3));
    EXPECT_EQ(FClicks, 0);

    FList.Wrapper(0).SetIsHeadline(true);
    // Clicks where the glyph would be if item 0 were no headline.
    ClickGlyph(0);
    EXPECT_FALSE(FList.Checked(0));
    EXPECT_EQ(FClicks, 0);
}

// A headline is drawn bold from the left edge, without a glyph; a disabled item grey. Each item is as
// high as its text.
TEST_F(ExtCheckList, DrawingOfHeadlinesDisabledItemsAndFlatRadioGlyphs)
{
    QFont font(S("DejaVu Sans"), 10);
    FList.setFont(font);
    FList.Wrapper(0).SetIsHeadline(true);
    FList.Wrapper(3).SetDisabled(true);
    FList.SetIsRadio(true);
    FList.SetCheckedItemIndex(2);
    // The selection goes to the last row, away from rows 0 to 3, whose pixels are compared with
    // the normal background below.
    FList.setCurrentRow(4);
    // Lays the rows out now, so the rectangles read next already fit the new font and the
    // headline.
    FList.doItemsLayout();
    // The expected height is that of the formatted text, markup included, measured in the font
    // that was given to the list.
    EXPECT_EQ(FList.visualItemRect(FList.item(1)).height(),
              GetFormatTextExtent(S("Temperatur <theta>"), font).height());
    EXPECT_FALSE(SaveScreenshot(FList, S("KelExtCheckListBox_radio_headline_disabled")).isEmpty());

    const QImage shot = FList.grab().toImage();
    const QRect headline = FList.visualItemRect(FList.item(0));
    const QRect glyphOfHeadline = FList.GlyphRect(headline);
    const QColor base = FList.palette().color(QPalette::Base);
    // the headline's text starts at the left edge + 2, where other items have their glyph
    bool inkInGlyphColumn = false;
    // One pixel that differs from the background is enough: a headline has no glyph, so ink in
    // this column can only be its text.
    for (int y = headline.top(); y <= headline.bottom(); ++y)
        for (int x = glyphOfHeadline.left(); x <= glyphOfHeadline.right(); ++x)
            if (shot.pixelColor(x, y) != base) inkInGlyphColumn = true;
    EXPECT_TRUE(inkInGlyphColumn);

    // the unchecked flat radio glyph: a grey circle, nothing black inside
    const QRect g1 = FList.GlyphRect(FList.visualItemRect(FList.item(1)));
    const QRect g2 = FList.GlyphRect(FList.visualItemRect(FList.item(2)));
    const QColor shadow = FList.palette().color(QPalette::Dark);
    bool sawCircle = false;
    bool sawBlack = false;
    for (int y = g1.top(); y <= g1.bottom(); ++y)
        for (int x = g1.left(); x <= g1.right(); ++x) {
            // Colours are compared exactly. The circle must contain the palette's dark colour, and
            // a single black pixel would mean a dot.
            if (shot.pixel(x, y) == shadow.rgb()) sawCircle = true;
            if (shot.pixelColor(x, y) == QColor(Qt::black)) sawBlack = true;
        }
    EXPECT_TRUE(sawCircle);
    EXPECT_FALSE(sawBlack);
    // The centres tell the two states apart: background for unchecked item 1, a black dot for
    // checked item 2.
    EXPECT_EQ(shot.pixelColor(g1.center()), base);
    EXPECT_EQ(shot.pixelColor(g2.center()), QColor(Qt::black));

    // disabled text is drawn in the disabled text colour
    const QColor grey = FList.palette().color(QPalette::Disabled, QPalette::Text);
    const QColor normal = FList.palette().color(QPalette::Text);
    const QRect disabled = FList.visualItemRect(FList.item(3));
    bool sawGrey = false;
    bool sawNormal = false;
    // Starts to the right of the check column, so that pixels of the glyph are not taken for text.
    for (int y = disabled.top(); y <= disabled.bottom(); ++y)
        for (int x = disabled.left() + TKelExtCheckListBox::CheckColumnWidth(); x <= disabled.right(); ++x) {
            if (shot.pixelColor(x, y) == grey) sawGrey = true;
            if (shot.pixelColor(x, y) == normal) sawNormal = true;
        }
    EXPECT_TRUE(sawGrey);
    EXPECT_FALSE(sawNormal);
}

TEST_F(ExtCheckList, BeforeDrawMayChangeTheTextAndDeletingAnItemFreesItsWrapper)
{
    QStringList seen;
    FList.OnBeforeDraw = [&](TKelExtCheckListBox*, int index, QString& text, QPainter&,
                             const QStyleOptionViewItem&) {
        // The text is noted before it is replaced, so the list holds the original "Druck" although
        // "geaendert" is what the handler hands back.
        seen.append(text);
        if (index == 0) text = S("geaendert");
    };
    // repaint() draws before it returns, so the handler has run when the list is examined.
    FList.viewport()->repaint();
    EXPECT_TRUE(seen.contains(S("Druck")));

    FList.Wrapper(1).SetChecked(true);
    // takeItem() hands the item over to the caller, who must delete it. The check set on it must
    // not stay behind at index 1, where the next item moves up.
    delete FList.takeItem(1);
    EXPECT_EQ(FList.count(), 4);
    EXPECT_FALSE(FList.Checked(1)); // the former item 2
    FList.clear();
    // After clear() even index 0 lies outside the list.
    EXPECT_THROW(FList.ItemData(0), EMxException);
}

TEST(KelCheckListBox, UnCheckAllAndDisabledItems)
{
    TKelCheckListBox list;
    list.resize(200, 120);
    for (const char* text : {"MCV (*.MCV)", "MVM (*.MVM)", "MRE (*.MRE)"}) list.AddItem(S(text));
    list.SetChecked(0, true);
    list.SetChecked(2, true);
    list.SetItemEnabled(2, false);
    EXPECT_FALSE(list.ItemEnabled(2));
    int changes = 0;
    list.OnChange = [&](TKelCheckListBox*) { ++changes; };
    QList<int> clicked;
    list.OnClickCheck = [&](TKelCheckListBox*, int index) { clicked.append(index); };
    int drawn = 0;
    list.OnBeforeDraw = [&](TKelCheckListBox*, int, QPainter&, const QStyleOptionViewItem&) { ++drawn; };
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    list.viewport()->repaint();
    // At least once for each of the three items; further paints may come from showing the window,
    // so no exact number is expected.
    EXPECT_GE(drawn, 3);
    // Counting starts afresh here, so changes from filling and showing the list do not disturb the
    // exact count below.
    changes = 0;
    list.setCurrentRow(1);
    EXPECT_EQ(changes, 1);
    QTest::keyClick(&list, Qt::Key_Space);
    EXPECT_TRUE(list.Checked(1));
    EXPECT_EQ(clicked, QList<int>{1});
    // Also clears item 2, which is disabled: disabling keeps the user out, not the program.
    list.UnCheckAll();
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(list.Checked(i)) << i;
    EXPECT_EQ(clicked, QList<int>{1}); // programmatic changes are no clicks
}
