#include "calc/items/CalcMultiSwitch.h"
#include "calc/items/DataSwitch.h"
#include "calcui/ui/CalcNumContainer.h"
#include "calcui/ui/CalcNumEdit.h"
#include "calcui/ui/CalcTextEdit.h"
#include "calcui/ui/FormDropDownList.h"
#include "calcui/ui/tests/CalcUiFixture.h"
#include "controls/ui/KelStdCtrls.h"
#include "foundation/decl/MxExceptions.h"
#include "testsupport/Screenshot.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QListWidget>
#include <QScreen>

namespace {

// A switch whose modifiability and trouble a test can force.
template <class Base> class TProbeSwitchOf : public Base
{
public:
    using Base::Base;
    std::optional<bool> ForcedCanModify;
    std::optional<tCalcMessageType> Trouble;
    bool GetCanModify() const override { return ForcedCanModify.value_or(Base::GetCanModify()); }
    bool GetTroubleMaker() const override { return Trouble.has_value(); }
    tCalcMessageType GetTroubleType() const override { return Trouble.value_or(cmNoError); }
};
using TFreeSwitch = TProbeSwitchOf<TDataMultiSwitch>;
using TPickSwitch = TProbeSwitchOf<TCalcListSwitch>;

// A free switch (any text, completion) and list switches (values only).
class TSwitchesModule : public TProbeModule
{
public:
    TSwitchesModule()
    {
        Free = NewItem<TFreeSwitch>();
        Pick = NewItem<TPickSwitch>();
        Long = NewItem<TPickSwitch>();
        Empty = NewItem<TPickSwitch>();
        DeclareItem(QStringLiteral("Free"), Free);
        DeclareItem(QStringLiteral("Pick"), Pick);
        DeclareItem(QStringLiteral("Long"), Long);
        DeclareItem(QStringLiteral("Empty"), Empty);
        BuildParameterList();
        Free->AssignValues(QStringList{"Xa", "Xb", "Ya"});
        Pick->AssignValues(QStringList{"Alpha", "Beta", "Anton"});
        QStringList thirty;
        for (int i = 1; i <= 30; ++i) thirty << QStringLiteral("Wert %1").arg(i, 2, 10, QLatin1Char('0'));
        Long->AssignValues(thirty);
    }
    void Edit() override { ++Edits; }
    TFreeSwitch* Free;
    TPickSwitch* Pick;
    TPickSwitch* Long;
    TPickSwitch* Empty;
    int Edits = 0;
};

// The base form as far as the drop-down asks it to move on.
class TStandInBaseForm : public QWidget, public IBaseFormNavigation
{
public:
    void Navigate(QWidget* control) override
    {
        ++Navigations;
        (void)control;
        if (Next) Next->setFocus(Qt::TabFocusReason);
    }
    int Navigations = 0;
    QWidget* Next = nullptr;
};

class CalcTextEditTest : public testing::Test
{
protected:
    CalcTextEditTest()
    {
        EnsureCalcUi();
        FSource.SetName(QStringLiteral("CalcSource1"));
        FSource.SetCalcModule(&FModule);
        FLayout = new QVBoxLayout(&FWindow);
        FOther = new QLineEdit(&FWindow);
        FLayout->addWidget(FOther);
    }
    TCalcTextEdit* NewEdit(const char* item)
    {
        auto* e = new TCalcTextEdit(&FWindow);
        e->SetCalcSource(&FSource);
        e->SetCalcItemName(QString::fromLatin1(item));
        FLayout->insertWidget(0, e);
        return e;
    }
    void Show()
    {
        FWindow.show();
        FWindow.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&FWindow));
        Pump();
    }
    void Focus(QWidget* w)
    {
        w->setFocus(Qt::TabFocusReason);
        Pump();
    }

    TLocaleGuard FLocale = GermanLocale();
    TScriptedUiService FUi;
    TUiServiceScope FScope{FUi};
    TSwitchesModule FModule;
    TCalcSource FSource;
    TStandInBaseForm FWindow;
    QVBoxLayout* FLayout = nullptr;
    QLineEdit* FOther = nullptr;
};

} // namespace

TEST_F(CalcTextEditTest, FreeTypingCompletesTheTypedPart)
{
    TCalcTextEdit* e = NewEdit("Free");
    Show();
    Focus(e);
    EXPECT_EQ(e->Style(), esDropDown); // a free switch keeps free typing
    e->selectAll();
    QTest::keyClick(e, 'X');
    EXPECT_EQ(e->text(), QStringLiteral("Xa"));
    EXPECT_EQ(e->selectedText(), QStringLiteral("a"));
    EXPECT_EQ(e->cursorPosition(), 1);
    EXPECT_EQ(e->SwitchStatus(), 0);
    EXPECT_EQ(e->EditText(), QStringLiteral("X"));
    // Typing on edits the typed part: "Xb" is a value, "Xbq" is not and stays as typed.
    QTest::keyClick(e, 'b');
    EXPECT_EQ(e->text(), QStringLiteral("Xb"));
    EXPECT_EQ(e->SwitchStatus(), 1);
    QTest::keyClick(e, 'q');
    EXPECT_EQ(e->text(), QStringLiteral("Xbq"));
    EXPECT_EQ(FModule.Free->GetText(), QString()); // nothing written before the edit is left
    FOther->setFocus();
    Pump();
    EXPECT_EQ(FModule.Free->GetText(), QStringLiteral("Xbq"));
}

TEST_F(CalcTextEditTest, PickOnlyStyleCyclesThroughTheValuesOfALetter)
{
    TCalcTextEdit* e = NewEdit("Pick");
    Show();
    e->SetStyle(esDropDown);
    EXPECT_EQ(e->Style(), esDropDownList); // a list switch takes no free text
    Focus(e);
    QTest::keyClick(e, Qt::Key_A);
    EXPECT_EQ(e->text(), QStringLiteral("Alpha"));
    QTest::keyClick(e, Qt::Key_A);
    EXPECT_EQ(e->text(), QStringLiteral("Anton"));
    EXPECT_EQ(e->SwitchStatus(), 2);
    QTest::keyClick(e, Qt::Key_A);
    EXPECT_EQ(e->text(), QStringLiteral("Alpha")); // round again
    QTest::keyClick(e, Qt::Key_Z); // no value: nothing changes
    EXPECT_EQ(e->text(), QStringLiteral("Alpha"));
    EXPECT_TRUE(e->DrawsMarkup());
    SaveScreenshot(FWindow, QStringLiteral("calctextedit_picklist"));
}

TEST_F(CalcTextEditTest, ArrowsStepAndAnEmptyTextStartsAtAnEnd)
{
    TCalcTextEdit* e = NewEdit("Pick");
    Show();
    Focus(e);
    struct TCase
    {
        Qt::Key Key;
        const char* Expected;
    };
    for (const TCase& c : {TCase{Qt::Key_Down, "Alpha"}, TCase{Qt::Key_Up, "Anton"}}) {
        e->setText(QString());
        QTest::keyClick(e, c.Key);
        EXPECT_EQ(e->text(), QString::fromLatin1(c.Expected)) << c.Expected;
        EXPECT_EQ(e->selectedText(), e->text());
    }
    QTest::keyClick(e, Qt::Key_Up);
    EXPECT_EQ(e->text(), QStringLiteral("Beta"));
    QTest::keyClick(e, Qt::Key_PageDown);
    EXPECT_EQ(e->text(), QStringLiteral("Anton"));

    e->SetDropDownCount(0);
    EXPECT_EQ(e->DropDownCount(), 1);
    e->SetDropDownCount(-5);
    EXPECT_EQ(e->DropDownCount(), 1);
}

TEST_F(CalcTextEditTest, AnEmptyValueListOffersNothing)
{
    TCalcTextEdit* e = NewEdit("Empty");
    Show();
    Focus(e);
    e->setText(QString());
    QTest::keyClick(e, Qt::Key_Down);
    QTest::keyClick(e, Qt::Key_Up);
    EXPECT_EQ(e->text(), QString());
    EXPECT_FALSE(e->CanDropDown());
    EXPECT_FALSE(e->GetValueButtonInPopup());
    e->DoDropDown();
    EXPECT_FALSE(e->DroppedDown());
    EXPECT_EQ(e->FormDropDownList(), nullptr);
    e->UpdatePopup();
    EXPECT_EQ(e->InhPopupMenu()->findChild<QAction*>(QStringLiteral("PopupDialog")), nullptr);

    // With values the menu has the value entry.
    TCalcTextEdit* pick = NewEdit("Pick");
    pick->UpdatePopup();
    EXPECT_NE(pick->InhPopupMenu()->findChild<QAction*>(QStringLiteral("PopupDialog")), nullptr);
}

TEST_F(CalcTextEditTest, TroubleIconsOfAReadOnlyEditOfAnUnmodifiableItem)
{
    TCalcTextEdit* e = NewEdit("Free");
    Show();
    FModule.Free->ForcedCanModify = false;
    e->setReadOnly(true);
    FModule.Free->Trouble = cmMissingParameter;
    e->RefreshInfoIcons();
    EXPECT_FALSE(e->VisibleInfoIcons().Contains(iiTroubleMaker));
    FModule.Free->Trouble = cmCalculationError;
    e->RefreshInfoIcons();
    EXPECT_TRUE(e->VisibleInfoIcons().Contains(iiTroubleMaker));
    ASSERT_NE(e->GetInfoIcon(iiTroubleMaker), nullptr);
    EXPECT_TRUE(e->GetInfoIcon(iiTroubleMaker)->Visible());
    // An editable field shows the missing input.
    FModule.Free->ForcedCanModify.reset();
    e->setReadOnly(false);
    FModule.Free->Trouble = cmMissingParameter;
    e->RefreshInfoIcons();
    EXPECT_TRUE(e->VisibleInfoIcons().Contains(iiTroubleMaker));
    EXPECT_GT(e->textMargins().left() + e->textMargins().right(), 2); // room for the icon
}

TEST_F(CalcTextEditTest, ClearingALongNoteAsksFirst)
{
    TCalcTextEdit* e = NewEdit("Free");
    Show();
    struct TCase
    {
        int Lines;
        int Answer;
        bool Asked;
        bool Cleared;
    };
    const TCase cases[] = {{1, mrNone, false, true}, {2, mrNone, false, true}, {3, mrNo, true, false}, {3, mrYes, true, true}};
    for (const TCase& c : cases) {
        QStringList note;
        for (int i = 0; i < c.Lines; ++i) note << QStringLiteral("Zeile %1").arg(i + 1);
        e->SetNote(note);
        ASSERT_EQ(FModule.Free->NotesList(), note);
        const std::size_t before = FUi.MessageCalls().size();
        if (c.Answer != mrNone) FUi.ScriptResult(c.Answer);
        e->ClearNote();
        EXPECT_EQ(FUi.MessageCalls().size() - before, c.Asked ? 1u : 0u) << c.Lines;
        EXPECT_EQ(FModule.Free->NotesList().isEmpty(), c.Cleared) << c.Lines << " " << c.Answer;
    }
}

TEST_F(CalcTextEditTest, CopyOfTheValuesAndTheAbstractValueButton)
{
    TCalcTextEdit* e = NewEdit("Pick");
    Show();
    Focus(e);
    QTest::keyClick(e, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Alpha\nBeta\nAnton"));

    TCalcIconEdit plain(&FWindow);
    try {
        plain.ValueButtonClick();
        FAIL() << "the icon edit has no value button of its own";
    } catch (const EAbstractError& err) {
        EXPECT_TRUE(QString::fromUtf8(err.what()).contains(QStringLiteral("ValueButtonClick"))) << err.what();
    }
}

TEST_F(CalcTextEditTest, ContainerShowsATextEditForASwitchAndANumericEditForAParameter)
{
    auto* c = new TCalcNumContainer(&FWindow);
    c->SetCalcItemName(QStringLiteral("Pick"));
    c->SetCalcSource(&FSource);
    FLayout->addWidget(c);
    Show();
    ASSERT_NE(c->CalcTextEdit(), nullptr);
    EXPECT_EQ(c->CalcNumEdit(), nullptr);
    EXPECT_TRUE(c->UseCalcTextEdit());
    EXPECT_EQ(c->CalcTextEdit()->CalcLink(), c->GetCalcLink()); // it borrows the container's link
    EXPECT_EQ(c->CalcTextEdit()->Style(), esDropDownList);
    EXPECT_TRUE(c->CalcTextEdit()->isVisible());
    EXPECT_EQ(c->CalcTextEdit()->x(), c->LongLabelWidth() + c->SpaceWidth1() + c->ShortLabelWidth() + c->SpaceWidth2());

    // A choice in the container's text edit reaches the switch when the edit is left.
    Focus(c->CalcTextEdit());
    QTest::keyClick(c->CalcTextEdit(), Qt::Key_B);
    FOther->setFocus();
    Pump();
    EXPECT_EQ(FModule.Pick->GetText(), QStringLiteral("Beta"));
    SaveScreenshot(*c, QStringLiteral("numcontainer_textedit"));

    QPointer<TCalcTextEdit> text = c->CalcTextEdit();
    c->SetCalcItemName(QStringLiteral("Pressure"));
    Pump();
    EXPECT_TRUE(text.isNull()); // freed
    ASSERT_NE(c->CalcNumEdit(), nullptr);
    EXPECT_FALSE(c->UseCalcTextEdit());
}
