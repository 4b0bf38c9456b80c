#include "calcui/ui/CalcGroupBox.h"
#include "calcui/ui/CalcNumContainer.h"
#include "calcui/ui/tests/SwitchModule.h"
#include "controls/ui/KelButtonControl.h"
#include "testsupport/Screenshot.h"

#include <QApplication>

namespace {

class CalcGroupBoxTest : public TCalcUiTest
{
protected:
    CalcGroupBoxTest()
    {
        FSwitchSource.SetName(QStringLiteral("SwitchSource"));
        FSwitchSource.SetCalcModule(&FSwitches);
        FSwitchSource.SetActive(true);
    }
    TCalcGroupBox* Bound(const QString& name)
    {
        auto* box = new TCalcGroupBox(&FWindow);
        FLayout->addWidget(box);
        box->SetCalcMultiSwitchName(name);
        box->SetCalcSource(&FSwitchSource);
        return box;
    }
    std::vector<int> RadioTops(const TCalcGroupBox* box) const
    {
        std::vector<int> tops;
        for (int i = 0; i < box->RadioButtonCount(); ++i) tops.push_back(box->RadioButton(i)->y());
        return tops;
    }
    std::vector<bool> Checks(const TCalcGroupBox* box) const
    {
        std::vector<bool> checks;
        for (int i = 0; i < box->RadioButtonCount(); ++i) checks.push_back(box->RadioButton(i)->Checked());
        return checks;
    }

    TSwitchModule FSwitches;
    TCalcSource FSwitchSource;
};

TEST_F(CalcGroupBoxTest, WithoutSwitchTheBoxIsEmptyAndFixed)
{
    auto* box = new TCalcGroupBox(&FWindow);
    EXPECT_EQ(box->size(), QSize(150, 50));
    EXPECT_EQ(box->RadioButtonCount(), 0);
    box->SetCalcSource(&FSwitchSource);
    box->SetCalcMultiSwitchName(QStringLiteral("Mass")); // a parameter, no multi switch
    EXPECT_EQ(box->size(), QSize(150, 50));
    EXPECT_EQ(box->RadioButtonCount(), 0);
    EXPECT_TRUE(box->property("UseIndent").toBool());
}

TEST_F(CalcGroupBoxTest, ThreeValuesWithoutRadioItemsGiveThreeRows)
{
    TCalcGroupBox* box = Bound(QStringLiteral("Three"));
    ASSERT_EQ(box->RadioButtonCount(), 3);
    EXPECT_EQ(box->CalcNumContainerCount(), 0);
    EXPECT_EQ(box->Caption(), QStringLiteral("Phase"));
    // From BorderWidthTop 20 on, ItemHeight 22 + SectionSpace 0 apart.
    EXPECT_EQ(RadioTops(box), (std::vector<int>{20, 42, 64}));
    EXPECT_EQ(box->RadioButton(1)->Caption(), QStringLiteral("Fluessig"));
    EXPECT_EQ(box->RadioButton(0)->x(), 10);
    box->SetSectionSpace(2);
    EXPECT_EQ(RadioTops(box), (std::vector<int>{20, 44, 68}));
    box->SetBorderWidths(10, 0, 10, 10);
    EXPECT_EQ(RadioTops(box), (std::vector<int>{22, 46, 70}));
    // Auto size: the last row's bottom plus the bottom border; the widest radio button plus the right border.
    const TGBRadioButton* last = box->RadioButton(2);
    EXPECT_EQ(box->height(), last->y() + last->height() + 10);
    EXPECT_EQ(box->width(), 10 + GetRadioWidth(box->font()) + 120 + 10);
}

TEST_F(CalcGroupBoxTest, OnlyCalcParametersGetContainers)
{
    TCalcGroupBox* box = Bound(QStringLiteral("Flow"));
    ASSERT_EQ(box->RadioButtonCount(), 3);
    ASSERT_EQ(box->CalcNumContainerCount(), 2); // the text item makes none
    EXPECT_EQ(box->GetCalcNumContainer(0)->CalcItemName(), QStringLiteral("Mass"));
    EXPECT_EQ(box->GetCalcNumContainer(1)->CalcItemName(), QStringLiteral("Volume"));
    EXPECT_EQ(box->GetCalcNumContainer(2), nullptr);
    EXPECT_EQ(box->GetCalcNumContainer(-1), nullptr);
    // Each container sits 2 px above its radio button, one glyph in; the text's value leaves no gap.
    EXPECT_EQ(RadioTops(box), (std::vector<int>{20, 42, 64}));
    EXPECT_EQ(box->GetCalcNumContainer(0)->pos(), QPoint(10 + GetRadioWidth(box->font()), 18));
    EXPECT_EQ(box->GetCalcNumContainer(1)->y(), 40);
    // The radio button takes the container's long caption and long-label width.
    EXPECT_EQ(box->RadioButton(0)->Caption(), QStringLiteral("Massenstrom"));
    EXPECT_EQ(box->RadioButton(0)->width(),
              GetRadioWidth(box->font()) + box->GetCalcNumContainer(0)->LongLabelWidth());
    EXPECT_EQ(box->RadioButton(2)->Caption(), QStringLiteral("Bemerkung"));
}

TEST_F(CalcGroupBoxTest, ChecksFollowTheSwitchAndClicksWriteIt)
{
    TCalcGroupBox* box = Bound(QStringLiteral("Flow"));
    ShowWindow();
    ASSERT_EQ(FSwitches.Flow->GetSwitchStatus(), -1);
    EXPECT_EQ(Checks(box), (std::vector<bool>{false, false, false}));
    FSwitches.Flow->SetSwitchStatus(1);
    Pump();
    EXPECT_EQ(Checks(box), (std::vector<bool>{false, true, false}));

    QTest::mouseClick(box->RadioButton(2), Qt::LeftButton, {}, QPoint(5, box->RadioButton(2)->height() / 2));
    EXPECT_EQ(FSwitches.Flow->GetSwitchStatus(), 2);
    EXPECT_EQ(Checks(box), (std::vector<bool>{false, false, true}));

    box->SetReadOnly(true);
    QTest::mouseClick(box->RadioButton(0), Qt::LeftButton, {}, QPoint(5, box->RadioButton(0)->height() / 2));
    EXPECT_EQ(FSwitches.Flow->GetSwitchStatus(), 2);
    EXPECT_EQ(Checks(box), (std::vector<bool>{false, false, true}));
}

TEST_F(CalcGroupBoxTest, EnterMovesOnToTheNextFieldThatIsNoRadioButton)
{
    TCalcGroupBox* box = Bound(QStringLiteral("Flow"));
    ShowWindow();
    Focus(box->RadioButton(0));
    QTest::keyClick(box->RadioButton(0), Qt::Key_Return);
    Pump();
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    EXPECT_TRUE(box->GetCalcNumContainer(0)->isAncestorOf(focus)) << focus->metaObject()->className();
    // Other keys change nothing.
    Focus(box->RadioButton(1));
    QTest::keyClick(box->RadioButton(1), Qt::Key_A);
    EXPECT_TRUE(box->RadioButton(1)->hasFocus());
}

TEST_F(CalcGroupBoxTest, ChangedValuesRebuildTheButtons)
{
    TCalcGroupBox* box = Bound(QStringLiteral("Three"));
    ASSERT_EQ(box->RadioButtonCount(), 3);
    FSwitches.Three->AssignValues(QStringList{QStringLiteral("A"), QStringLiteral("B")});
    FSwitchSource.CalcEvent(ceParametersChange, FSwitches.Three);
    Pump();
    ASSERT_EQ(box->RadioButtonCount(), 2);
    EXPECT_EQ(box->RadioButton(1)->Caption(), QStringLiteral("B"));
}

TEST_F(CalcGroupBoxTest, Screenshot)
{
    TCalcGroupBox* box = Bound(QStringLiteral("Flow"));
    FSwitches.Flow->SetSwitchStatus(0);
    ShowWindow();
    EXPECT_FALSE(SaveScreenshot(*box, QStringLiteral("calcgroupbox_flow")).isEmpty());
}

} // namespace
