#include "calcui/ui/CalcTextEdit.h"
#include "calc/items/CalcMultiSwitch.h"
#include "calc/items/DataSwitch.h"
#include "calcui/ui/CalcNumContainer.h"
#include "calcui/ui/CalcNumEdit.h"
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
    // While these are empty the switch answers for itself about modifiability and reports no
    // trouble.
    std::optional<bool> ForcedCanModify;
    std::optional<tCalcMessageType> Trouble;
    // The base call has to be qualified; unqualified it would call this override again without
    // end.
    bool GetCanModify() const override { return ForcedCanModify.value_or(Base::GetCanModify()); }
    // Setting any type makes the item a trouble maker, so the two answers cannot contradict each
    // other.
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
        // Gets no values at all, for the test of an empty list.
        Empty = NewItem<TPickSwitch>();
        Five = NewItem<TPickSwitch>();
        Gap = NewItem<TPickSwitch>();
        DeclareItem(QStringLiteral("Five"), Five);
        DeclareItem(QStringLiteral("Gap"), Gap);
        DeclareItem(QStringLiteral("Free"), Free);
        DeclareItem(QStringLiteral("Pick"), Pick);
        DeclareItem(QStringLiteral("Long"), Long);
        DeclareItem(QStringLiteral("Empty"), Empty);
        BuildParameterList();
        // Two values share the first letter, so one typed "X" can be completed in more than one
        // way.
        Free->AssignValues(QStringList{"Xa", "Xb", "Ya"});
        // "Alpha" and "Anton" have "Beta" between them, so stepping by letter has to skip an
        // entry.
        Pick->AssignValues(QStringList{"Alpha", "Beta", "Anton"});
        QStringList thirty;
        // Gives "Wert 01" to "Wert 30", padded to two digits; thirty values are more than the
        // drop-down shows at once.
        for (int i = 1; i <= 30; ++i) thirty << QStringLiteral("Wert %1").arg(i, 2, 10, QLatin1Char('0'));
        Long->AssignValues(thirty);
        Five->AssignValues(QStringList{"Eins", "Zwei", "Drei", "Vier", "<Delta>p"});
        // The leading empty string is a real entry at index 0, not a missing value.
        Gap->AssignValues(QStringList{"", "Eins", "Zwei"});
        Greek = NewItem<TPickSwitch>();
        DeclareItem(QStringLiteral("Greek"), Greek);
        // Called a second time because Greek was declared after the first call.
        BuildParameterList();
        Greek->AssignValues(QStringList{"<Delta>p", "<Delta>T", "dp"});
    }
    void Edit() override { ++Edits; }
    TFreeSwitch* Free;
    TPickSwitch* Pick;
    TPickSwitch* Long;
    TPickSwitch* Empty;
    TPickSwitch* Five;
    TPickSwitch* Gap;
    TPickSwitch* Greek;
    int Edits = 0;
};

// The base form as far as the drop-down asks it to move on.
class TStandInBaseForm : public QWidget, public IBaseFormNavigation
{
public:
    // Counts the request and, if a test has named a next widget, moves the focus there as the Tab
    // key would. Without one the focus stays where it is.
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
    // Each new edit goes in at the top, so later ones stand above earlier ones and FOther stays
    // last. The window owns them.
    TCalcTextEdit* NewEdit(const char* item)
    {
        auto* e = new TCalcTextEdit(&FWindow);
        e->SetCalcSource(&FSource);
        e->SetCalcItemName(QString::fromLatin1(item));
        FLayout->insertWidget(0, e);
        return e;
    }
    // The focus tests need an active window, so activation is waited for and not assumed.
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

    // The window is declared after source and module and is therefore destroyed before them,
    // together with the edits bound to them.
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
    // The completed "a" is selected and the cursor stays behind the typed "X", so the next key
    // replaces the suggestion. EditText() returns only the typed part.
    EXPECT_EQ(e->selectedText(), QStringLiteral("a"));
    EXPECT_EQ(e->cursorPosition(), 1);
    EXPECT_EQ(e->SwitchStatus(), 0);
    EXPECT_EQ(e->EditText(), QStringLiteral("X"));
    // Typing on edits the typed part: "Xb" is a value, "Xbq" is not and stays as typed.
    QTest::keyClick(e, 'b');
    EXPECT_EQ(e->text(), QStringLiteral("Xb"));
    EXPECT_EQ(e->SwitchStatus(), 1);
    // "Xbq" is not in the list; a free switch keeps it, and it is written on leaving just like a
    // listed value.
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
    // The request for free typing is refused because the bound switch is a list switch.
    e->SetStyle(esDropDown);
    EXPECT_EQ(e->Style(), esDropDownList); // a list switch takes no free text
    Focus(e);
    QTest::keyClick(e, Qt::Key_A);
    EXPECT_EQ(e->text(), QStringLiteral("Alpha"));
    // The search goes on from the current entry: from "Alpha" at 0 it passes "Beta" and stops at
    // "Anton", index 2.
    QTest::keyClick(e, Qt::Key_A);
    EXPECT_EQ(e->text(), QStringLiteral("Anton"));
    EXPECT_EQ(e->SwitchStatus(), 2);
    QTest::keyClick(e, Qt::Key_A);
    EXPECT_EQ(e->text(), QStringLiteral("Alpha")); // round again
    QTest::keyClick(e, Qt::Key_Z);                 // no value: nothing changes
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
    // From an empty text, Down begins at the first value and Up at the last.
    for (const TCase& c : {TCase{Qt::Key_Down, "Alpha"}, TCase{Qt::Key_Up, "Anton"}}) {
        e->setText(QString());
        QTest::keyClick(e, c.Key);
        EXPECT_EQ(e->text(), QString::fromLatin1(c.Expected)) << c.Expected;
        // The whole text is selected after a step, unlike after a completion, where only the added
        // part is.
        EXPECT_EQ(e->selectedText(), e->text());
    }
    QTest::keyClick(e, Qt::Key_Up);
    EXPECT_EQ(e->text(), QStringLiteral("Beta"));
    // One page reaches past the three values and stops at the last one.
    QTest::keyClick(e, Qt::Key_PageDown);
    EXPECT_EQ(e->text(), QStringLiteral("Anton"));

    e->SetDropDownCount(0);
    // Counts below 1 are raised to 1, for zero as well as for negative numbers.
    EXPECT_EQ(e->DropDownCount(), 1);
    e->SetDropDownCount(-5);
    EXPECT_EQ(e->DropDownCount(), 1);
}

// A list opening with a blank entry: Down from the blank goes on to the next value, not back to the blank.
TEST_F(CalcTextEditTest, DownLeavesALeadingBlankEntry)
{
    TCalcTextEdit* e = NewEdit("Gap");
    Show();
    Focus(e);
    e->setText(QString());
    // The first Down moves from no position to the blank entry, so the text stays empty. The next
    // two reach "Eins" and "Zwei", and the fourth stays there, as the list does not wrap.
    for (const char* expected : {"", "Eins", "Zwei", "Zwei"}) {
        QTest::keyClick(e, Qt::Key_Down);
        EXPECT_EQ(e->text(), QString::fromLatin1(expected));
    }
    QTest::keyClick(e, Qt::Key_Up);
    QTest::keyClick(e, Qt::Key_Up);
    EXPECT_EQ(e->text(), QString());
    // The text is empty again, but this time the edit stands on the blank entry and so goes on to
    // "Eins".
    QTest::keyClick(e, Qt::Key_Down);
    EXPECT_EQ(e->text(), QStringLiteral("Eins"));
}

// A looked-up value that may not be overwritten: neither the arrows nor a typed letter show another value (it
// would be dropped on leaving).
TEST_F(CalcTextEditTest, ALookedUpValueThatMayNotBeOverwrittenKeepsItsText)
{
    // The text is set while the switch is still free; input state and lock follow.
    FModule.Gap->SetText(QStringLiteral("Eins"));
    FModule.Gap->SetInputState(isDataBase);
    FModule.Gap->SetCanBeModified(false);
    TCalcTextEdit* e = NewEdit("Gap");
    Show();
    Focus(e);
    // The keys below prove nothing unless the value is shown first.
    ASSERT_EQ(e->text(), QStringLiteral("Eins"));
    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_Up, Qt::Key_PageDown, Qt::Key_Z}) {
        QTest::keyClick(e, key);
        EXPECT_EQ(e->text(), QStringLiteral("Eins")) << key;
    }
    Focus(FOther);
    EXPECT_EQ(FModule.Gap->GetText(), QStringLiteral("Eins"));
    FModule.Gap->SetCanBeModified(true);
    // With the lock lifted the same key moves on and leaving writes, which shows that the lock
    // alone held the text before.
    Focus(e);
    QTest::keyClick(e, Qt::Key_Down);
    EXPECT_EQ(e->text(), QStringLiteral("Zwei"));
    Focus(FOther);
    EXPECT_EQ(FModule.Gap->GetText(), QStringLiteral("Zwei"));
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
    // Asking for the drop-down without values creates no form, so the pointer stays null.
    e->DoDropDown();
    EXPECT_FALSE(e->DroppedDown());
    EXPECT_EQ(e->FormDropDownList(), nullptr);
    // The menu is filled by this call, and the value entry is then looked up by its object name.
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
    // With field and item both closed to input, a missing parameter gets no icon, while a
    // calculation error still does.
    FModule.Free->ForcedCanModify = false;
    e->setReadOnly(true);
    FModule.Free->Trouble = cmMissingParameter;
    // A changed trouble does not refresh the icons by itself, so a refresh precedes each check.
    e->RefreshInfoIcons();
    EXPECT_FALSE(e->VisibleInfoIcons().Contains(iiTroubleMaker));
    FModule.Free->Trouble = cmCalculationError;
    e->RefreshInfoIcons();
    EXPECT_TRUE(e->VisibleInfoIcons().Contains(iiTroubleMaker));
    // Stops the test on null, since the next line uses the icon.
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
    // The limit lies between two and three lines: one or two are cleared at once, three bring up a
    // question. With "No" the note stays; with "Yes" it goes.
    const TCase cases[] = {
        {1, mrNone, false, true}, {2, mrNone, false, true}, {3, mrNo, true, false}, {3, mrYes, true, true}};
    for (const TCase& c : cases) {
        QStringList note;
        for (int i = 0; i < c.Lines; ++i) note << QStringLiteral("Zeile %1").arg(i + 1);
        e->SetNote(note);
        ASSERT_EQ(FModule.Free->NotesList(), note);
        // The service keeps a running list of messages, so each row counts only what was added
        // since.
        const std::size_t before = FUi.MessageCalls().size();
        // An answer is queued only where a question is due; otherwise it would be left over for a
        // later row.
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
    // Ctrl+Shift+C copies the whole value list, one value per line, and not the text of the field.
    QTest::keyClick(e, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Alpha\nBeta\nAnton"));

    TCalcIconEdit plain(&FWindow);
    try {
        plain.ValueButtonClick();
        // Returns from the test with a failure if the call comes back without the expected
        // exception.
        FAIL() << "the icon edit has no value button of its own";
    } catch (const EAbstractError& err) {
        EXPECT_TRUE(QString::fromUtf8(err.what()).contains(QStringLiteral("ValueButtonClick"))) << err.what();
    }
}

TEST_F(CalcTextEditTest, ContainerShowsATextEditForASwitchAndANumericEditForAParameter)
{
    auto* c = new TCalcNumContainer(&FWindow);
    // The name is set before the source here, the other way round from NewEdit(); the container
    // has to create its edit in this order too.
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
    // The edit begins after the long label, the first space, the short label and the second space.
    EXPECT_EQ(c->CalcTextEdit()->x(),
              c->LongLabelWidth() + c->SpaceWidth1() + c->ShortLabelWidth() + c->SpaceWidth2());

    // A choice in the container's text edit reaches the switch when the edit is left.
    Focus(c->CalcTextEdit());
    QTest::keyClick(c->CalcTextEdit(), Qt::Key_B);
    FOther->setFocus();
    Pump();
    EXPECT_EQ(FModule.Pick->GetText(), QStringLiteral("Beta"));
    SaveScreenshot(*c, QStringLiteral("numcontainer_textedit"));

    // A QPointer turns null when its object is deleted, so the test can watch the old edit go
    // without touching freed memory.
    QPointer<TCalcTextEdit> text = c->CalcTextEdit();
    c->SetCalcItemName(QStringLiteral("Pressure"));
    // Lets a deletion that waits in the event queue take place before the check.
    Pump();
    EXPECT_TRUE(text.isNull()); // freed
    ASSERT_NE(c->CalcNumEdit(), nullptr);
    EXPECT_FALSE(c->UseCalcTextEdit());
}

namespace {

// Whole rows in view: the integer division drops a partly visible one. The list needs at least one
// row, as Qt gives a height hint of -1 for a row that does not exist.
int ShownRows(TFormDropDownList* form)
{
    QListWidget* box = form->CalcEditList()->ListBox();
    return box->viewport()->height() / box->sizeHintForRow(0);
}

} // namespace

TEST_F(CalcTextEditTest, TheDropDownShowsAtMostItsCountOfRowsAndStaysOnTheScreen)
{
    TCalcTextEdit* longEdit = NewEdit("Long");
    TCalcTextEdit* fiveEdit = NewEdit("Five");
    Show();
    struct TCase
    {
        TCalcTextEdit* Edit;
        int Rows;
    };
    // Thirty values are cut to 20 rows, while five values get just five.
    for (const TCase& c : {TCase{longEdit, 20}, TCase{fiveEdit, 5}}) {
        Focus(c.Edit);
        c.Edit->DoDropDown();
        Pump();
        TFormDropDownList* form = c.Edit->FormDropDownList();
        ASSERT_NE(form, nullptr);
        EXPECT_TRUE(c.Edit->DroppedDown());
        EXPECT_EQ(ShownRows(form), c.Rows);
        // The list covers the edit from its top left corner at the same width and does not hang
        // below it.
        EXPECT_EQ(form->geometry().topLeft(), c.Edit->mapToGlobal(QPoint(0, 0)));
        EXPECT_EQ(form->width(), c.Edit->width());
        if (c.Rows == 5) SaveScreenshot(*form, QStringLiteral("calctextedit_dropdown"));
        // Keys go to the edit inside the drop-down, not to the one that opened it.
        QTest::keyClick(form->CalcEditList()->Edit(), Qt::Key_Escape);
        Pump();
        EXPECT_FALSE(c.Edit->DroppedDown());
    }

    // Near the bottom of the screen the window is cut there.
    const QRect avail = FWindow.screen()->availableGeometry();
    // Only about 120 pixels remain below the window's top, too few for the long list.
    FWindow.move(FWindow.x(), avail.bottom() - 120);
    Pump();
    Focus(longEdit);
    longEdit->DoDropDown();
    Pump();
    TFormDropDownList* form = longEdit->FormDropDownList();
    ASSERT_NE(form, nullptr);
    // WantedHeight() is the height before the cut, so it exceeds the real one here.
    EXPECT_GT(form->WantedHeight(), form->height());
    EXPECT_EQ(form->geometry().bottom(), avail.bottom());
    form->RequestClose();
}

TEST_F(CalcTextEditTest, TheDropDownListsVisibleValuesAndTakesItsRowHeightFromAFilledRow)
{
    // Indexes 0 and 2 leave "Alpha" and "Anton"; "Beta" stays in the switch but is not listed.
    FModule.Pick->SetVisibleIndexes(TVisibleIndexes().set(0).set(2));
    TCalcTextEdit* pick = NewEdit("Pick");
    TCalcTextEdit* gap = NewEdit("Gap");
    TCalcTextEdit* five = NewEdit("Five");
    Show();
    Focus(pick);
    pick->DoDropDown();
    Pump();
    ASSERT_NE(pick->FormDropDownList(), nullptr);
    EXPECT_EQ(pick->FormDropDownList()->CalcEditList()->Items(), (QStringList{"Alpha", "Anton"}));
    pick->FormDropDownList()->RequestClose();
    Pump();

    // Three rows of "", "Eins", "Zwei" are as high as three filled rows of the same font.
    auto wanted = [this](TCalcTextEdit* e) {
        // Opens the list, takes its height and row count, and closes it again. Both are read
        // before RequestClose(), after which the form must not be relied on. If no form opens, the
        // result is -1 and 0.
        Focus(e);
        e->DoDropDown();
        Pump();
        TFormDropDownList* f = e->FormDropDownList();
        const int h = f ? f->WantedHeight() : -1;
        const int rows = f ? f->CalcEditList()->ListBox()->count() : 0;
        if (f) f->RequestClose();
        Pump();
        return std::pair{h, rows};
    };
    const auto [gapHeight, gapRows] = wanted(gap);
    // Cut to three entries so that both lists have the same row count; equal heights then show
    // that the blank first row did not set the row height.
    FModule.Five->SetVisibleIndexes(TVisibleIndexes().set(0).set(1).set(2));
    const auto [fullHeight, fullRows] = wanted(five);
    EXPECT_EQ(gapRows, 3);
    EXPECT_EQ(fullRows, 3);
    EXPECT_EQ(gapHeight, fullHeight);
}

TEST_F(CalcTextEditTest, AChoiceByMouseStaysAndOneByKeyboardMovesOn)
{
    TCalcTextEdit* e = NewEdit("Five");
    FWindow.Next = FOther;
    Show();

    // Mouse: the focus stays in the edit.
    Focus(e);
    e->DoDropDown();
    Pump();
    TFormDropDownList* form = e->FormDropDownList();
    ASSERT_NE(form, nullptr);
    QListWidget* box = form->CalcEditList()->ListBox();
    // Item views receive mouse events in their viewport, and visualItemRect() uses its
    // coordinates. Row 2 is "Drei".
    QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, box->visualItemRect(box->item(2)).center());
    Pump();
    EXPECT_FALSE(e->DroppedDown());
    EXPECT_EQ(e->text(), QStringLiteral("Drei"));
    // The mouse choice is written at once, although the edit keeps the focus.
    EXPECT_EQ(FModule.Five->GetText(), QStringLiteral("Drei"));
    EXPECT_EQ(FWindow.Navigations, 0);
    EXPECT_TRUE(e->hasFocus());

    // Keyboard: Enter takes the walked-to value and the form moves on.
    e->DoDropDown();
    Pump();
    // Fetched anew, since the pointer from the first opening may no longer be valid.
    form = e->FormDropDownList();
    ASSERT_NE(form, nullptr);
    box = form->CalcEditList()->ListBox();
    QTest::keyClick(form->CalcEditList()->Edit(), Qt::Key_Down);
    QTest::keyClick(form->CalcEditList()->Edit(), Qt::Key_Down);
    // The row reached is read and not presumed, so the test does not depend on where the selection
    // starts.
    const int walked = form->CalcEditList()->Selection();
    ASSERT_GE(walked, 0);
    // Copied before Enter, which closes the list.
    const QString chosen = box->item(walked)->text();
    EXPECT_NE(chosen, QStringLiteral("Drei"));
    QTest::keyClick(form->CalcEditList()->Edit(), Qt::Key_Return);
    Pump();
    EXPECT_EQ(FModule.Five->GetText(), chosen);
    EXPECT_EQ(FWindow.Navigations, 1);
    EXPECT_TRUE(FOther->hasFocus());
}

TEST_F(CalcTextEditTest, EscapeAndAClickElsewhereChangeNothing)
{
    TCalcTextEdit* e = NewEdit("Five");
    FModule.Five->SetText(QStringLiteral("Vier"));
    // The text was set on the switch directly; the refresh brings it to the edit.
    FSource.Refresh();
    Show();
    Focus(e);
    EXPECT_EQ(e->text(), QStringLiteral("Vier"));
    // The first pass closes the list by Escape, the second by a click outside it.
    for (int way = 0; way < 2; ++way) {
        e->DoDropDown();
        Pump();
        TFormDropDownList* form = e->FormDropDownList();
        ASSERT_NE(form, nullptr);
        // Moves the selection away from "Vier", so that closing has something to discard.
        QTest::keyClick(form->CalcEditList()->Edit(), Qt::Key_Down);
        if (way == 0)
            QTest::keyClick(form->CalcEditList()->Edit(), Qt::Key_Escape);
        else
            QTest::mouseClick(&FWindow, Qt::LeftButton, {},
                              QPoint(FWindow.width() / 2, 2)); // above the window
        Pump();
        EXPECT_FALSE(e->DroppedDown()) << way;
        EXPECT_EQ(e->text(), QStringLiteral("Vier")) << way;
        EXPECT_EQ(FModule.Five->GetText(), QStringLiteral("Vier")) << way;
        EXPECT_EQ(FWindow.Navigations, 0) << way;
        // Gives the edit the focus again, so the second pass starts like the first.
        Focus(e);
    }
}

TEST_F(CalcTextEditTest, ScreenshotOfTheThreeStylesWithIcons)
{
    FModule.Free->Trouble = cmWarning;
    FModule.Free->SetText(QStringLiteral("Xa"));
    FModule.Pick->SetText(QStringLiteral("Beta"));
    FModule.Five->SetText(QStringLiteral("<Delta>p"));
    FModule.Five->AssignNotes(QStringList{QStringLiteral("Notiz")});
    TCalcTextEdit* free = NewEdit("Free");
    TCalcTextEdit* listEdit = NewEdit("Pick");
    // Set explicitly; the styles of the other two edits follow from the kind of switch they are
    // bound to.
    listEdit->SetStyle(esDropDownListEdit);
    TCalcTextEdit* pick = NewEdit("Five");
    for (TCalcTextEdit* e : {free, listEdit, pick}) {
        // Works on a copy of the set, so adding the value icon keeps the others, and the copy has
        // to be handed back.
        TCalcInfoIcons icons = e->CalcInfoIcons();
        icons.Include(iiValue);
        e->SetCalcInfoIcons(icons);
    }
    FSource.Refresh();
    FWindow.resize(260, 130);
    Show();
    EXPECT_EQ(free->Style(), esDropDown);
    EXPECT_EQ(pick->Style(), esDropDownList);
    EXPECT_TRUE(free->VisibleInfoIcons().Contains(iiTroubleMaker));
    EXPECT_TRUE(pick->VisibleInfoIcons().Contains(iiNote));
    EXPECT_TRUE(pick->VisibleInfoIcons().Contains(iiValue));
    SaveScreenshot(FWindow, QStringLiteral("calctextedit_styles"));
    Focus(pick);
    SaveScreenshot(FWindow, QStringLiteral("calctextedit_styles_focused"));
}

TEST_F(CalcTextEditTest, SteppingLeftTakesAMarkupTokenAsAWhole)
{
    TCalcTextEdit* greek = NewEdit("Greek");
    Show();
    ASSERT_TRUE(greek->DrawsMarkup());
    Focus(greek);
    greek->setText(QStringLiteral("<Delta>T"));
    // "<Delta>" has seven characters, so position 7 lies right behind the token.
    greek->setCursorPosition(7); // after the token, before "T"
    QTest::keyClick(greek, Qt::Key_Left);
    // The whole token went: nothing is left to look up, and the edit is empty.
    EXPECT_EQ(greek->text(), QString());
    EXPECT_EQ(greek->SwitchStatus(), -1);

    // Right steps the typed prefix on by one character and looks it up.
    QTest::keyClick(greek, 'd');
    // "dp" is the only value that begins with "d", as the other two begin with the token.
    EXPECT_EQ(greek->text(), QStringLiteral("dp"));
    // Leaves "d" as the typed part; Right extends it to "dp", which is found at index 2.
    greek->setCursorPosition(1);
    QTest::keyClick(greek, Qt::Key_Right);
    EXPECT_EQ(greek->text(), QStringLiteral("dp"));
    EXPECT_EQ(greek->SwitchStatus(), 2);
}
