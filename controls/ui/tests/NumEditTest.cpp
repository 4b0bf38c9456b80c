/*
 * Drives the number field with real Qt events, such as keys, pastes, drops and focus changes, and
 * checks its text, value, warnings, width and painting. The fixture sets a plain edit beside it: a
 * test calls Enter(), types, and calls Leave(), and on that exit the field validates, stores the
 * value and goes from the edit format to the display format. A refused exit shows up as a box
 * counted by the scripted service and as focus that stays in the field. Number texts depend on the
 * locale, so a guard fixes it wherever a test compares them.
 */
#include "controls/ui/NumEdit.h"
#include "foundation/tests/LocaleGuard.h"
#include "foundation/ui/ScriptedUiService.h"
#include "testsupport/Screenshot.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

QString S(const char* s)
{
    return QString::fromUtf8(s);
}

// Several rounds, because handling one event can post others, as a focus change that is refused
// and taken back does.
void Pump()
{
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// Drags text over the right end of the widget and drops it there.
void DropText(QWidget* target, const QString& text)
{
    // May live on the stack, since sendEvent() returns only after the event is handled, and so
    // outlives all three events.
    QMimeData mime;
    mime.setText(text);
    // Near the right edge, behind the last character, so the dropped text lands at the end: "125"
    // and a dropped "E3" give "125E3".
    const QPoint at(target->width() - 4, target->height() / 2);
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
}

// A window with the edit under test and a plain edit that takes the focus
// when the test leaves the number field.
class NumEditTest : public testing::Test
{
protected:
    NumEditTest()
    {
        // Adding the edits to this layout makes them children of FWindow, which deletes them; the
        // raw pointers below only refer to them.
        auto* layout = new QVBoxLayout(&FWindow);
        FEdit = new TNumEdit;
        FEdit->setObjectName(S("Edit"));
        FOther = new QLineEdit;
        layout->addWidget(FEdit);
        layout->addWidget(FOther);
        FWindow.show();
        FWindow.activateWindow();
        // A widget can hold the keyboard focus only in an active window, so each test depends on
        // this wait.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&FWindow));
        // Every test starts with the focus outside the number field, which makes Enter() a true
        // focus change.
        FOther->setFocus();
        Pump();
    }
    void Enter()
    {
        // With the Tab reason the field selects its whole text, so the first key typed after
        // Enter() replaces the old content instead of adding to it.
        FEdit->setFocus(Qt::TabFocusReason);
        Pump();
        ASSERT_TRUE(FEdit->hasFocus());
    }
    // Does not check where the focus ends up, because the field may refuse the exit and take it
    // back. The tests check that themselves.
    void Leave()
    {
        FOther->setFocus(Qt::TabFocusReason);
        Pump();
    }
    // Puts text in with the caret at pos (-1: at the end).
    void Set(const char* text, int pos = -1)
    {
        // setText() also drops the selection made on entry, so the next key or paste adds to the
        // text at the caret.
        FEdit->setText(S(text));
        FEdit->setCursorPosition(pos < 0 ? static_cast<int>(FEdit->text().size()) : pos);
    }

    // The order of these members matters. Locale and service are in place before the constructor
    // body creates the edit, and since destruction runs backwards, the window and its edits go
    // while both still exist. FScope refers to FUi and must follow it.
    TLocaleGuard FLocale = GermanLocale();
    TScriptedUiService FUi;
    TUiServiceScope FScope{FUi};
    QWidget FWindow;
    TNumEdit* FEdit = nullptr;
    QLineEdit* FOther = nullptr;
};

} // namespace

TEST_F(NumEditTest, DefaultsShowZeroInTheDisplayFormat)
{
    EXPECT_EQ(FEdit->text(), S("0,00"));
    EXPECT_EQ(FEdit->maxLength(), 26);
    EXPECT_EQ(FEdit->MinValue(), -9E+99L);
    EXPECT_EQ(FEdit->MaxValue(), 9E+99L);
    EXPECT_EQ(FEdit->Warnings().NullWarning(), S("Sie duerfen keine \"0\" eingeben!"));
    // The display rounds 1234.5678 to 1234.6 and still fills up to two decimals, hence "1.234,60".
    FEdit->SetValue(1234.5678L);
    EXPECT_EQ(FEdit->text(), S("1.234,60"));
    EXPECT_EQ(FEdit->DisplayText(), S("1.234,60"));
}

TEST_F(NumEditTest, EveryPrefixOfAScientificNumberCanBeTyped)
{
    Enter();
    const QString typed = S("12,5E-7");
    // Unfinished texts such as "12,", "12,5E" and "12,5E-" are no numbers yet but have to be let
    // through, or the full one could never be typed.
    for (qsizetype i = 0; i < typed.size(); ++i) {
        QTest::keyClick(FEdit, typed[i].toLatin1());
        EXPECT_EQ(FEdit->text(), typed.left(i + 1));
    }
    EXPECT_EQ(FEdit->Value(), 12.5E-7L) << "the value follows the text while typing";
}

TEST_F(NumEditTest, KeysThatCannotLeadToANumberAreRefused)
{
    // Under the German locale: a second decimal comma, a point behind the decimals, a letter, an
    // exponent growing to three digits (1E10 to 1E100), a minus behind a digit and a second E.
    struct
    {
        const char* Text;
        char Key;
    } const cases[] = {
        {"12,5", ','}, {"12,5", '.'}, {"12", 'a'}, {"1E10", '0'}, {"1E-10", '0'}, {"1", '-'}, {"1,5E-7", 'E'},
    };
    Enter();
    for (const auto& c : cases) {
        Set(c.Text);
        QTest::keyClick(FEdit, c.Key);
        EXPECT_EQ(FEdit->text(), S(c.Text)) << c.Text << " + " << c.Key;
    }
    // The same keys where they fit are taken.
    Set("12");
    QTest::keyClick(FEdit, ',');
    EXPECT_EQ(FEdit->text(), S("12,"));
    // The minus refused behind the 1 above is taken in front of it, so the check looks at the
    // caret position and not just at the key.
    Set("1", 0);
    QTest::keyClick(FEdit, '-');
    EXPECT_EQ(FEdit->text(), S("-1"));
}

TEST_F(NumEditTest, DeletingTheExponentLetterTakesTheExponentAlong)
{
    Enter();
    // Position 3 is just before the E and position 4 just behind it. Taking only the letter would
    // leave "1,5-7", which is no number, so "E-7" goes as a whole.
    Set("1,5E-7", 3);
    QTest::keyClick(FEdit, Qt::Key_Delete);
    EXPECT_EQ(FEdit->text(), S("1,5"));
    EXPECT_EQ(FEdit->cursorPosition(), 3);
    EXPECT_EQ(FEdit->Value(), 1.5L);
    // Backspace right after the letter does the same.
    Set("1,5E-7", 4);
    QTest::keyClick(FEdit, Qt::Key_Backspace);
    EXPECT_EQ(FEdit->text(), S("1,5"));
    // An ordinary Delete still works.
    Set("1,5E-7", 0);
    QTest::keyClick(FEdit, Qt::Key_Delete);
    EXPECT_EQ(FEdit->text(), S(",5E-7"));
}

TEST_F(NumEditTest, PastedOrDroppedTextIsTakenOnlyWhenItIsANumber)
{
    Enter();
    Set("12");
    QGuiApplication::clipboard()->setText(S("abc"));
    QTest::keyClick(FEdit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(FEdit->text(), S("12")) << "Ctrl+V";
    QTest::keyClick(FEdit, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(FEdit->text(), S("12")) << "Shift+Insert";
    QTest::mouseClick(FEdit, Qt::MiddleButton, Qt::NoModifier, QPoint(5, FEdit->height() / 2));
    EXPECT_EQ(FEdit->text(), S("12")) << "middle click";
    FEdit->paste();
    EXPECT_EQ(FEdit->text(), S("12")) << "menu paste";

    DropText(FEdit, S("abc"));
    EXPECT_EQ(FEdit->text(), S("12")) << "drop";

    // A number is taken by every road.
    QGuiApplication::clipboard()->setText(S("5"));
    Set("12");
    QTest::keyClick(FEdit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(FEdit->text(), S("125"));
    // "E3" is no number by itself. What is judged is the text that would result, here "125E3",
    // while "abc" on "12" would give "12abc".
    DropText(FEdit, S("E3"));
    EXPECT_EQ(FEdit->text(), S("125E3"));
    EXPECT_EQ(FEdit->Value(), 125000.0L);
}

TEST_F(NumEditTest, EscapeRestoresTheValueFromBeforeTheEditing)
{
    FEdit->SetValue(2.5L);
    Enter();
    EXPECT_EQ(FEdit->text(), S("2,5")) << "the edit format while focused";
    // Entry selected the "2,5", so the two digits replace it. Value() follows at once, yet the 2.5
    // from entry is kept aside for Escape.
    QTest::keyClicks(FEdit, S("77"));
    EXPECT_EQ(FEdit->Value(), 77.0L);
    QTest::keyClick(FEdit, Qt::Key_Escape);
    EXPECT_EQ(FEdit->Value(), 2.5L);
    EXPECT_EQ(FEdit->text(), S("2,5"));
    EXPECT_EQ(FEdit->selectedText(), S("2,5"));
    EXPECT_TRUE(FEdit->hasFocus());
}

TEST_F(NumEditTest, LeavingWithAValueOutOfRangeWarnsAndKeepsTheFocus)
{
    // The field starts at 0, inside the limits, so only the typed 7 breaks them. The callback does
    // not replace the message box: both report the same refusal.
    FEdit->SetMinValue(-5);
    FEdit->SetMaxValue(5);
    std::vector<TNumEditWarning> warnings;
    FEdit->OnWarning = [&](TCustomNumEdit*, TNumEditWarning w) { warnings.push_back(w); };
    Enter();
    QTest::keyClick(FEdit, '7');
    Leave();
    const auto boxes = FUi.MessageCalls();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Message.Msg, S("Ungueltiger Wert!"));
    EXPECT_EQ(boxes[0].Message.DlgType, mtError);
    EXPECT_EQ(boxes[0].Message.Buttons, MsgButtons({mbOK}));
    EXPECT_EQ(warnings, std::vector<TNumEditWarning>{nwValidate});
    EXPECT_TRUE(FEdit->hasFocus());
    EXPECT_TRUE(FEdit->Active());
    EXPECT_EQ(FEdit->text(), S("7")) << "what was typed stays";
    // Escape still knows the value from before the editing, not the refused one.
    QTest::keyClick(FEdit, Qt::Key_Escape);
    EXPECT_EQ(FEdit->Value(), 0.0L);
    // Escape has put back 0, which is within -5 to 5, so this exit succeeds and the count of boxes
    // stays at 1.
    Leave();
    EXPECT_FALSE(FEdit->Active());
    EXPECT_EQ(FEdit->text(), S("0,00"));
    EXPECT_EQ(FUi.MessageCalls().size(), 1u);
}

TEST_F(NumEditTest, AForbiddenZeroGetsTheZeroWarning)
{
    // Null = false forbids zero. The field still holds its starting 0, so entering and leaving
    // without a key is enough for the refusal.
    FEdit->Null = false;
    FEdit->Warn = true;
    Enter();
    Leave();
    const auto boxes = FUi.MessageCalls();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Message.Msg, S("Sie duerfen keine \"0\" eingeben!"));
    EXPECT_TRUE(FEdit->hasFocus());
    // Without Warn the refusal is silent but holds.
    FEdit->Warn = false;
    Leave();
    EXPECT_EQ(FUi.MessageCalls().size(), 1u);
    EXPECT_TRUE(FEdit->hasFocus());
}

TEST_F(NumEditTest, AValidExitStoresTheValueAndShowsTheDisplayFormat)
{
    int changes = 0;
    FEdit->OnValueChange = [&] { ++changes; };
    bool asked = false;
    FEdit->OnValidate = [&](TCustomNumEdit*, Extended v, bool& valid) {
        asked = true;
        // The callback decides through the reference: 1234.5678 passes, and the 13 typed later is
        // refused although it is a number within the limits.
        valid = v != 13;
    };
    Enter();
    QTest::keyClicks(FEdit, S("1234,5678"));
    Leave();
    EXPECT_TRUE(asked);
    EXPECT_FALSE(FEdit->Active());
    // The display format shortens only the text; the stored value keeps its full precision.
    EXPECT_EQ(FEdit->Value(), 1234.5678L);
    EXPECT_EQ(FEdit->text(), S("1.234,60"));
    EXPECT_GE(changes, 1) << "every exit tells";
    EXPECT_TRUE(FUi.MessageCalls().empty());
    // The validation callback can refuse.
    Enter();
    QTest::keyClicks(FEdit, S("13"));
    Leave();
    EXPECT_EQ(FUi.MessageCalls().size(), 1u);
    EXPECT_TRUE(FEdit->hasFocus());
}

TEST_F(NumEditTest, ReturnMovesTheFocusOn)
{
    Enter();
    // Return acts like Tab here: the focus goes to the next widget in the window's tab order,
    // which is the plain edit.
    QTest::keyClick(FEdit, Qt::Key_Return);
    Pump();
    EXPECT_TRUE(FOther->hasFocus());
}

TEST_F(NumEditTest, FormatChangeNarrowsTheEditFormatAndItsClamps)
{
    // The display format can only narrow the edit format, in the order scientific, float, integer,
    // and the limits follow the edit format. So integer pulls editing down to ±2147483647 (2^31 -
    // 1), scientific afterwards leaves that as it is, and only setting the edit format itself
    // widens it again.
    FEdit->DisplayFormat().SetNumberFormat(nfInteger);
    EXPECT_EQ(FEdit->EditFormat().NumberFormat(), nfInteger);
    EXPECT_EQ(FEdit->MinValue(), -2147483647.0L);
    EXPECT_EQ(FEdit->MaxValue(), 2147483647.0L);
    FEdit->DisplayFormat().SetNumberFormat(nfScientific);
    EXPECT_EQ(FEdit->EditFormat().NumberFormat(), nfInteger) << "never widened by the display format";
    EXPECT_EQ(FEdit->MinValue(), -2147483647.0L);
    FEdit->EditFormat().SetNumberFormat(nfScientific);
    EXPECT_EQ(FEdit->MinValue(), -9.999999999999999E+99L);
    EXPECT_EQ(FEdit->MaxValue(), 9.999999999999999E+99L);
    FEdit->DisplayFormat().SetNumberFormat(nfFloat);
    EXPECT_EQ(FEdit->EditFormat().NumberFormat(), nfFloat);
    EXPECT_EQ(FEdit->MinValue(), -9999999999999999.0L);
    // Integer typing takes no separator.
    FEdit->DisplayFormat().SetNumberFormat(nfInteger);
    Enter();
    Set("12");
    QTest::keyClick(FEdit, ',');
    EXPECT_EQ(FEdit->text(), S("12"));
}

TEST(NumEditWidth, MinimumWidthRules)
{
    TLocaleGuard locale = GermanLocale();
    TNumEdit edit;
    edit.show();
    Pump();
    const int minimum = edit.MinWidth();
    const QFontMetrics fm(edit.font());
    // Measured with the field's own font, so the expectation holds on systems with different
    // fonts.
    EXPECT_EQ(minimum, fm.horizontalAdvance(S("+E+88888888")) + fm.horizontalAdvance(S(",88888")) + 2 + 4);
    EXPECT_GE(edit.width(), minimum) << "made at least as wide";
    // Too narrow a size is corrected up to the minimum, while a wider one is left alone until
    // SetForceMinWidth(true) turns the minimum into the exact width.
    edit.resize(20, edit.height());
    Pump();
    EXPECT_EQ(edit.width(), minimum) << "grows to the minimum";
    edit.resize(minimum + 100, edit.height());
    Pump();
    EXPECT_EQ(edit.width(), minimum + 100) << "wider stays";
    edit.SetForceMinWidth(true);
    Pump();
    EXPECT_EQ(edit.width(), minimum) << "forced back";
    // Margins widen it.
    edit.SetMaxLeftMargin(30);
    // The largest left margin is reserved in full, even though no current margin was set: 30 more
    // pixels.
    EXPECT_EQ(edit.MinWidth(), minimum + 30);
}

TEST(NumEditWidth, TheMinimumFollowsTheFontAndTheDecimalPoint)
{
    TNumEdit edit;
    // Reads the font at each call, so the same lambda serves before and after the font grows.
    const auto expected = [&edit](const QString& point) {
        const QFontMetrics fm(edit.font());
        return fm.horizontalAdvance(S("+E+88888888")) + fm.horizontalAdvance(point + S("88888")) + 2 + 4;
    };
    {
        // The block ends the German guard before the English one starts. The edit is older than
        // both, so its minimum must be worked out from the locale in force when it is asked for.
        TLocaleGuard locale = GermanLocale();
        EXPECT_EQ(edit.MinWidth(), expected(S(",")));
        QFont large = edit.font();
        large.setPointSize(large.pointSize() * 3);
        edit.setFont(large);
        EXPECT_EQ(edit.MinWidth(), expected(S(",")));
    }
    TLocaleGuard locale = EnglishLocale();
    EXPECT_EQ(edit.MinWidth(), expected(S(".")));
}

TEST_F(NumEditTest, MarginsKeepTheirMaxima)
{
    // The maximum is never less than the margin: 4 fits under 10 and changes nothing, 12 lifts the
    // maximum to 12, and a maximum of 3 is held at 12.
    FEdit->SetMaxLeftMargin(10);
    FEdit->SetLeftMargin(4);
    EXPECT_EQ(FEdit->MaxLeftMargin(), 10);
    FEdit->SetLeftMargin(12);
    EXPECT_EQ(FEdit->MaxLeftMargin(), 12);
    FEdit->SetMaxLeftMargin(3);
    EXPECT_EQ(FEdit->MaxLeftMargin(), 12) << "never below the margin";
}

TEST(NumEditScience, ScienceEditDefaults)
{
    TLocaleGuard locale = GermanLocale();
    TScienceNumEdit edit;
    EXPECT_EQ(edit.Alignment(), eaDecimalJustify);
    EXPECT_EQ(edit.DisplayFormat().MinDigits(), 1);
    EXPECT_EQ(edit.DisplayFormat().MaxDigits(), 8);
    EXPECT_EQ(edit.EditFormat().MaxDigits(), 19);
    // The maximum comes out three above the digits asked for: 7 gives 10.
    edit.SetSignificantDigits(7);
    EXPECT_EQ(edit.DisplayFormat().MaxDigits(), 10);
    // The exponent goes in steps of three: 0.000123456 is 1.23456E-4 and is shown as 123,456 E-6.
    edit.SetValue(0.000123456L);
    EXPECT_EQ(edit.text(), S("123,456 E-6"));
}

// Pictures for a person to look at: each alignment focused and unfocused,
// and a decimal-aligned column.
TEST(NumEditPictures, AlignmentsAndADecimalColumn)
{
    TLocaleGuard locale = GermanLocale();
    TScriptedUiService ui;
    TUiServiceScope scope(ui);
    QWidget w;
    w.setStyleSheet(QString());
    auto* layout = new QVBoxLayout(&w);
    const char* names[] = {"left", "right", "center", "decimal"};
    std::vector<TNumEdit*> edits;
    // The index is cast straight to the alignment, so the names above must stay in the order of
    // the enum, or the labels and file names would be wrong.
    for (int a = 0; a < 4; ++a) {
        auto* e = new TNumEdit;
        e->SetAlignment(static_cast<TEditAlignment>(a));
        e->resize(220, e->sizeHint().height());
        e->setMinimumWidth(220);
        e->SetValue(1234.5678L);
        layout->addWidget(new QLabel(S(names[a])));
        layout->addWidget(e);
        edits.push_back(e);
    }
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    for (int a = 0; a < 4; ++a) {
        edits[static_cast<std::size_t>(a)]->setFocus(Qt::TabFocusReason);
        Pump();
        EXPECT_FALSE(SaveScreenshot(w, QStringLiteral("numedit_%1_focused").arg(S(names[a]))).isEmpty());
    }
    // Takes the focus from the last field, so the final picture shows all four unfocused.
    auto* sink = new QLineEdit;
    layout->addWidget(sink);
    sink->setFocus();
    Pump();
    EXPECT_FALSE(SaveScreenshot(w, S("numedit_unfocused")).isEmpty());

    QWidget column;
    auto* col = new QVBoxLayout(&column);
    col->setSpacing(0);
    // Mixes signs, sizes, very small values and zero, so that the decimal points have something to
    // line up against. Only the saving is checked; the alignment is judged by eye.
    for (Extended v : {1234.5678L, 0.000123456L, 1234567.0L, -12.5L, 0.0L, 7.0L, -0.00456L, 98765432.1L}) {
        auto* e = new TScienceNumEdit;
        e->setMinimumWidth(180);
        e->SetValue(v);
        col->addWidget(e);
    }
    column.show();
    Pump();
    EXPECT_FALSE(SaveScreenshot(column, S("numedit_decimal_column")).isEmpty());
}

TEST_F(NumEditTest, ActiveColoursApplyWhileFocused)
{
    FEdit->Colors().SetActiveBgColor(QColor(255, 255, 200));
    FEdit->Colors().SetActiveFontColor(QColor(0, 0, 160));
    const QColor normalBg = FEdit->Colors().BgColor();
    EXPECT_EQ(FEdit->ColorOfElement(elBg), normalBg);
    Enter();
    EXPECT_EQ(FEdit->ColorOfElement(elBg), QColor(255, 255, 200));
    EXPECT_EQ(FEdit->palette().color(QPalette::Base), QColor(255, 255, 200));
    EXPECT_EQ(FEdit->palette().color(QPalette::Text), QColor(0, 0, 160));
    Leave();
    EXPECT_EQ(FEdit->palette().color(QPalette::Base), normalBg);
    // The inactive background shows in the own painting.
    FEdit->Colors().SetBgColor(QColor(200, 255, 200));
    const QImage img = FEdit->grab().toImage();
    // A spot inside the frame and clear of the text, so only the background colour can be there.
    EXPECT_EQ(QColor(img.pixel(img.width() - 3, img.height() / 2)), QColor(200, 255, 200));
    EXPECT_EQ(QColor(img.pixel(0, img.height() / 2)), QColor(Qt::black)) << "the flat frame";
}

TEST_F(NumEditTest, ReadOnlyEditTakesNoKeysAndIsAlwaysValid)
{
    FEdit->SetMaxValue(5);
    // Setting a value from code is not held to the limits: 7 stays although the maximum is 5. A
    // read-only field is not validated on exit, so it cannot trap the user with a value that
    // cannot be edited.
    FEdit->SetValue(7);
    FEdit->setReadOnly(true);
    Enter();
    QTest::keyClick(FEdit, '1');
    EXPECT_EQ(FEdit->text(), S("7"));
    Leave();
    EXPECT_TRUE(FUi.MessageCalls().empty());
    EXPECT_FALSE(FEdit->Active());
}

TEST_F(NumEditTest, ABlankTextLeavesAsEmptyZero)
{
    FEdit->SetValue(3);
    Enter();
    QTest::keyClick(FEdit, Qt::Key_Delete); // the whole text was selected on entry
    EXPECT_EQ(FEdit->text(), QString());
    Leave();
    // Value and text are those of a zero; Empty() is what still tells that the field was left
    // blank.
    EXPECT_TRUE(FEdit->Empty());
    EXPECT_EQ(FEdit->Value(), 0.0L);
    EXPECT_EQ(FEdit->text(), S("0,00"));
}

TEST(NumEditTexts, WarningsTurnAtSignsIntoLineBreaks)
{
    TNumEdit edit;
    edit.Warnings().SetValidateWarning(S("Zeile eins@Zeile zwei"));
    // The break is a carriage return, \r, not \n.
    EXPECT_EQ(edit.Warnings().ValidateWarning(), S("Zeile eins\rZeile zwei"));
}

// Another window takes the focus from the edit; a click into the first window while it is not active moves its
// focus on without telling the edit. Once the first window is active again the editing has ended: the value
// typed is taken and shown in the display format. When the focus comes back to the edit itself, the editing
// goes on where it was.
TEST_F(NumEditTest, FocusThatComesBackElsewhereAfterAnotherWindowEndsTheEditing)
{
    // Both passes share one fixture. The second starts from the stored 1234,5, which the selection
    // on entry lets the typed text replace.
    for (const bool elsewhere : {true, false}) {
        SCOPED_TRACE(elsewhere ? "back on the other field" : "back on the edit");
        Enter();
        QTest::keyClicks(FEdit, S("1234,5"));
        QWidget other;
        other.show();
        QApplication::setActiveWindow(&other);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
        Pump();
        ASSERT_TRUE(FEdit->Active()) << "another window is no exit from the field";
        // Goes to the first window while another one is active, so the focus widget changes there
        // without a normal focus-out for the number field.
        if (elsewhere) QTest::mouseClick(FOther, Qt::LeftButton);
        other.hide();
        QApplication::setActiveWindow(&FWindow);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&FWindow));
        Pump();
        EXPECT_EQ(FEdit->hasFocus(), !elsewhere);
        EXPECT_EQ(FEdit->Active(), !elsewhere);
        EXPECT_EQ(FEdit->text(), elsewhere ? S("1.234,50") : S("1234,5"));
        // In the first pass the editing is already over and this changes nothing; in the second it
        // is the real exit. Both must end with the same value and text.
        Leave();
        EXPECT_EQ(FEdit->Value(), 1234.5L);
        EXPECT_EQ(FEdit->text(), S("1.234,50"));
    }
}
