#include "calcui/forms/tests/FormsFixture.h"

#include "calcui/ui/AutoAlignGroupBox.h"
#include "calcui/ui/CalcNumContainer.h"
#include "calcui/ui/CalcNumEdit.h"
#include "calcui/ui/KelPageControl.h"
#include "calcui/ui/StdCalcControls.h"

#include <QScrollArea>

namespace {

// A calculation window's input mask: a page control of four sheets, each a scroll area with one main box.
//   "Betrieb": EditA1, EditA2;   "Ventil": EditB1;   "Leer": a main box without fields;   "Rohr": EditD1.
class PagesTest : public testing::Test
{
protected:
    PagesTest()
    {
        EnsureCalcUi();
        FSource.SetName(QStringLiteral("CalcSource1"));
        FSource.SetCalcModule(&FModule);
        auto* layout = new QVBoxLayout(&FForm);
        FPages = new TKelcxPageControl(&FForm);
        FPages->setProperty("Tag", 1);
        layout->addWidget(FPages);
        FForm.resize(500, 400);
        MainA = Sheet(QStringLiteral("Betrieb"));
        EditA1 = Field(MainA, "EditA1", 10);
        EditA2 = Field(MainA, "EditA2", 40);
        MainB = Sheet(QStringLiteral("Ventil"));
        Field(MainB, "EditB1", 10);
        MainC = Sheet(QStringLiteral("Leer"));
        MainD = Sheet(QStringLiteral("Rohr"));
        Field(MainD, "EditD1", 10);
        // A field shown at the high level only gives each box but the empty one a level to rise to; at the
        // boxes' low level it is hidden.
        FModule.SetDetailLevel(dlHigh); // the module shows every level; the boxes choose
        FModule.Date->SetDetailLevel(dlHigh);
        for (TAutoAlignGroupBox* b : {MainA, MainB, MainD}) {
            auto* e = new TCalcEdit(b);
            e->setGeometry(10, 120, 100, 21);
            e->SetCalcItemName(QStringLiteral("Date"));
            e->SetCalcSource(&FSource);
        }
        for (TAutoAlignGroupBox* b : {MainA, MainB, MainC, MainD}) b->Loaded();
    }
    TAutoAlignGroupBox* Sheet(const QString& caption)
    {
        auto* sheet = new QWidget;
        sheet->setObjectName(QStringLiteral("TabSheet") + caption);
        auto* area = new QScrollArea(sheet);
        auto* fill = new QVBoxLayout(sheet);
        fill->setContentsMargins(0, 0, 0, 0);
        fill->addWidget(area);
        auto* box = new TAutoAlignGroupBox;
        box->setObjectName(QStringLiteral("Main") + caption);
        box->HeadProps().HeadLine().SetVisible(false);
        box->SetShowFrame(TShowFrame{});
        box->setGeometry(0, 0, 380, 300);
        area->setWidget(box);
        FPages->addTab(sheet, caption);
        return box;
    }
    QLineEdit* Field(QWidget* parent, const char* name, int y)
    {
        auto* e = new QLineEdit(parent);
        e->setObjectName(QLatin1String(name));
        e->setGeometry(10, y, 120, 21);
        return e;
    }
    void Start(QWidget* w)
    {
        ShowActive(FForm);
        FPages->setCurrentWidget(TabSheetOf(w));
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
    QString CurrentPage() const { return FPages->tabText(FPages->currentIndex()); }

    TLocaleGuard FLocale = GermanLocale();
    TScriptedUiService FUi;
    TUiServiceScope FScope{FUi};
    TProbeModule FModule;
    TCalcSource FSource;
    TTestForm FForm;
    TKelcxPageControl* FPages = nullptr;
    TAutoAlignGroupBox *MainA = nullptr, *MainB = nullptr, *MainC = nullptr, *MainD = nullptr;
    QLineEdit *EditA1 = nullptr, *EditA2 = nullptr;
};

} // namespace

TEST_F(PagesTest, TabGoesOnToTheNextPageAndWrapsAtTheEnd)
{
    Start(EditA2);
    Key(Qt::Key_Tab);
    EXPECT_EQ(Focused(), QStringLiteral("EditB1"));
    EXPECT_EQ(CurrentPage(), QStringLiteral("Ventil"));
    Key(Qt::Key_Tab); // the empty page has nothing to offer
    EXPECT_EQ(Focused(), QStringLiteral("EditD1"));
    Key(Qt::Key_Tab);
    EXPECT_EQ(Focused(), QStringLiteral("EditA1"));
    EXPECT_EQ(CurrentPage(), QStringLiteral("Betrieb"));
    Key(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(Focused(), QStringLiteral("EditD1"));
}

TEST_F(PagesTest, CtrlTabStepsThroughThePagesAndAnEmptyPageGivesItsSheet)
{
    Start(EditA2);
    Key(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(Focused(), QStringLiteral("EditB1"));
    // The page without a field: its tab sheet is the target.
    QWidget* target = FForm.MxFindNextControl(QApplication::focusWidget(), nfPageStep | nfCycle);
    EXPECT_EQ(target, FPages->widget(2));
    // Backwards from the first page with the cycle: the last page.
    FPages->setCurrentIndex(0);
    EditA1->setFocus();
    Pump();
    ASSERT_EQ(Focused(), QStringLiteral("EditA1"));
    Key(Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Focused(), QStringLiteral("EditD1"));
    EXPECT_EQ(CurrentPage(), QStringLiteral("Rohr"));
    // From the last page forwards: the first acceptable page.
    Key(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(Focused(), QStringLiteral("EditA1"));
}

TEST_F(PagesTest, APageWithAnInvisibleMainBoxIsSkipped)
{
    MainB->hide();
    Start(EditA2);
    Key(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(FForm.MxFindNextControl(EditA2, nfPageStep | nfCycle), FPages->widget(2));
    Key(Qt::Key_Tab);
    EXPECT_NE(Focused(), QStringLiteral("EditB1"));
}

TEST_F(PagesTest, SearchesThatFindNothingEnd)
{
    Start(EditA1);
    // Nothing has a missing input; the pages cycle: each is seen once more at most.
    EXPECT_EQ(FForm.MxFindNextControl(EditA1, nfMissing | nfCycle), nullptr);
    EXPECT_EQ(FForm.MxFindNextControl(FPages->widget(2), nfMissing | nfCycle), nullptr);
    EXPECT_EQ(FForm.MxFindNextControl(FPages->widget(2), nfMissing | nfCycle | nfBackward), nullptr);
    // Without the page control's tag the window is one page.
    FPages->setProperty("Tag", 0);
    EXPECT_EQ(FForm.MxFindNextControl(EditA2, nfCycle)->objectName(), QStringLiteral("EditB1"));
}

TEST_F(PagesTest, AChangedContainerCommitsBeforeThePageChanges)
{
    auto* container = new TCalcNumContainer(MainA);
    container->setObjectName(QStringLiteral("Container"));
    container->move(10, 80);
    container->SetCalcItemName(QStringLiteral("Pressure"));
    container->SetCalcSource(&FSource);
    FSource.SetActive(true);
    TCalcNumEdit* edit = container->CalcNumEdit();
    ASSERT_NE(edit, nullptr);
    edit->setObjectName(QStringLiteral("ContainerEdit"));
    Start(edit);
    QTest::keyClicks(edit, QStringLiteral("8"));
    ASSERT_FALSE(FForm.ChangesPosted());
    Key(Qt::Key_Tab);
    // The first Tab only commits; the page stays.
    EXPECT_EQ(Focused(), QStringLiteral("ContainerEdit"));
    EXPECT_EQ(CurrentPage(), QStringLiteral("Betrieb"));
    EXPECT_TRUE(FForm.ChangesPosted());
    Key(Qt::Key_Tab);
    EXPECT_EQ(Focused(), QStringLiteral("EditB1"));
}

TEST_F(PagesTest, CtrlPlusRaisesTheDetailLevelOfTheActivePageOrOfEveryPage)
{
    FForm.SetMainNavigationPageControl(FPages);
    Start(EditA1);
    ASSERT_EQ(MainA->GetDetailLevel(), dlLow);
    Key(Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(MainA->GetDetailLevel(), dlHigh);
    EXPECT_EQ(MainB->GetDetailLevel(), dlLow);
    Key(Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(MainA->GetDetailLevel(), dlLow);
    Key(Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier);
    for (TAutoAlignGroupBox* b : {MainA, MainB, MainD})
        EXPECT_EQ(b->GetDetailLevel(), dlHigh) << b->objectName().toStdString();
}
