/*
 * Drives a numeric edit bound through a calc source to one probe parameter, and checks what the
 * edit shows and what goes back to the parameter. A typical test gives the parameter a value,
 * focuses the field, sends keys or changes the unit, leaves the field, and then reads the writes
 * the parameter recorded. Values and writes are in the basic unit (bar), while the text is in the
 * display unit and in German format. Several tests clear the recorded writes just before the step
 * in question, so the count speaks for that step alone. Colours, paste handling and the hint are
 * checked on the same binding.
 */
#include "calcui/ui/CalcNumEdit.h"
#include "calcui/ui/CalcUnitButton.h"
#include "calcui/ui/tests/CalcUiFixture.h"
#include "foundation/decl/MxExceptions.h"
#include "foundation/numbers/MathUtil.h"

#include "controls/ui/MxHintWindow.h"

#include <QClipboard>
#include <QHelpEvent>
#include <gtest/gtest.h>

namespace {

class CalcNumEditTest : public TCalcUiTest
{
protected:
    // The window is the parent and so owns the edit; tests keep the plain pointer and never delete
    // it. The default item is the parameter that P() returns, so both ends of the binding can be
    // compared.
    TCalcNumEdit* MakeEdit(const QString& item = QStringLiteral("Pressure"))
    {
        auto* e = new TCalcNumEdit(&FWindow);
        FLayout->addWidget(e);
        e->setObjectName(QStringLiteral("CalcNumEdit1"));
        e->resize(260, 21);
        e->SetCalcSource(&FSource);
        e->SetCalcParameterName(item);
        return e;
    }
    TProbeParameter* P() { return FModule.Pressure; }
    // Selecting everything first makes the keys replace the shown text; without it they would go
    // in at the cursor.
    void Type(TCalcNumEdit* e, const char* text)
    {
        e->selectAll();
        QTest::keyClicks(e, QString::fromUtf8(text));
    }
};

} // namespace

TEST_F(CalcNumEditTest, ShowsTheValueInTheDisplayUnitAndBindsAsItsLinksControl)
{
    TypeValue(P(), 2.5L);
    // Set before the edit exists, so the edit has to take unit 1 over from the parameter when it
    // is bound.
    P()->SetCalcUnitNo(1); // mbar
    TCalcNumEdit* e = MakeEdit();
    EXPECT_EQ(e->CalcUnit(), 1);
    EXPECT_EQ(e->Value(), 2.5L);      // the basic unit
    // 2.5 bar times 1000 is 2500 mbar; the point groups the thousands and the comma starts the
    // decimals.
    EXPECT_EQ(e->text(), QStringLiteral("2.500,0")); // 2.5 bar in mbar, blanks removed
    // The binding is followed both ways: from the link to its control, and from the control back
    // to link and item.
    EXPECT_EQ(e->CalcLink()->GetWinControl(), e);
    EXPECT_EQ(DataLinkOfControl(e), e->CalcLink());
    EXPECT_EQ(ItemOfControl(e), P());
    EXPECT_EQ(e->DisplayState(), dsNormal);
    EXPECT_TRUE(e->isEnabled());
    EXPECT_FALSE(e->isReadOnly());

    // Unbound: disabled, read-only, empty, value state undefined.
    auto* lone = new TCalcNumEdit(&FWindow);
    EXPECT_EQ(lone->DisplayState(), dsDisabled);
    EXPECT_EQ(lone->ValueState(), vsUndefined);
    EXPECT_FALSE(lone->isEnabled());
    EXPECT_TRUE(lone->text().isEmpty());
}

// Each row of the write-back summary, from entering to leaving the field.
TEST_F(CalcNumEditTest, WriteBackTable)
{
    TCalcNumEdit* e = MakeEdit();
    ShowWindow();
    // The fields value, unit and empty are compared only in rows with written set; the other rows
    // just fill them with zeros. The default of asks copies written, so a row names it only where
    // asking and writing differ.
    struct TRow
    {
        const char* situation;
        const char* stored; // the parameter's text before; "" empty, "x" not a number
        std::function<void()> act;
        bool written;
        Extended value;
        int unit;
        bool empty;
        bool asks = written; // the field asks for the write (ValueChanged) before leaving
    };
    const TRow rows[] = {
        {"nothing changed", "3", [] {}, false, 0, 0, false},
        {"another value typed", "3", [&] { Type(e, "7,5"); }, true, 7.5L, 0, false},
        {"only the unit changed", "2", [&] { e->SetCalcUnit(1); }, true, 2, 1, false},
        {"the text cleared", "3", [&] { QTest::keyClick(e, Qt::Key_Delete); }, true, 0, 0, true},
        {"typed into an empty field", "", [&] { Type(e, "4"); }, true, 4, 0, false},
        {"the same value in other digits", "3", [&] { Type(e, "3,00"); }, false, 0, 0, false},
        {"not a number, pasted without typing", "x",
         [&] {
             // The one row where asking and writing differ: after the paste ValueChanged() is
             // true, yet leaving the field records no write.
             QGuiApplication::clipboard()->setText(QStringLiteral("4"));
             QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
         },
         false, 0, 0, false, true},
    };
    for (const TRow& r : rows) {
        // The text "abc" gives the parameter a faulty value, which is the state the marker "x"
        // asks for.
        P()->SetText(QString::fromLatin1(r.stored) == QStringLiteral("x") ? QStringLiteral("abc")
                                                                          : QString::fromLatin1(r.stored));
        // The unit row leaves the parameter at unit 1, so each row starts again from unit 0. The
        // writes are cleared after these resets, which must not count as the field's own.
        P()->SetCalcUnitNo(0);
        P()->Writes.clear();
        Focus(e);
        r.act();
        // Has to be read before Leave(), since it tells of the edit still in progress.
        EXPECT_EQ(e->ValueChanged(), r.asks) << r.situation;
        Leave();
        // An assertion that ends the test, because front() below must not be called on an empty
        // list.
        ASSERT_EQ(P()->Writes.size(), r.written ? 1u : 0u) << r.situation;
        if (!r.written) continue;
        const TProbeParameter::TWrite& w = P()->Writes.front();
        EXPECT_NEAR(double(w.Value), double(r.value), 1e-12) << r.situation;
        EXPECT_EQ(w.State, isUser) << r.situation;
        EXPECT_EQ(w.Unit, r.unit) << r.situation;
        EXPECT_EQ(w.Empty, r.empty) << r.situation;
    }
}

TEST_F(CalcNumEditTest, FullPrecisionIsKeptWhenNothingChanged)
{
    // Nineteen significant digits, more than the 14 of the edit text, so a value read back from
    // the text would differ from the stored one.
    const Extended stored = 1.234567890123456789L;
    TypeValue(P(), stored);
    TCalcNumEdit* e = MakeEdit();
    ShowWindow();
    ASSERT_EQ(P()->GetValue(), e->Value());
    const Extended before = e->Value();
    P()->Writes.clear();
    Focus(e);
    Leave();
    EXPECT_TRUE(P()->Writes.empty());
    EXPECT_EQ(e->Value(), before); // not the 14 digits of the edit text
}

TEST_F(CalcNumEditTest, TypedPressureKeepsItsQuantityAcrossAUnitChange)
{
    TCalcNumEdit* e = MakeEdit();
    ShowWindow();
    Focus(e);
    Type(e, "5");
    e->SetCalcUnit(1); // bar -> mbar while typing
    // 5 bar become 5000 mbar. While the field is being edited the text has no thousands point and
    // no added decimal; "5.000,0" appears after leaving.
    EXPECT_EQ(e->text(), QStringLiteral("5000"));
    P()->Writes.clear();
    Leave();
    ASSERT_EQ(P()->Writes.size(), 1u);
    EXPECT_NEAR(double(P()->Writes[0].Value), 5.0, 1e-12); // still 5 bar
    EXPECT_EQ(P()->Writes[0].Unit, 1);
    EXPECT_EQ(e->text(), QStringLiteral("5.000,0"));
}

// Counterpart to the unit row of the write-back table: without the focus no write is recorded,
// neither at once nor later, and only the parameter's unit number changes. 2 bar stay 2 and read
// 2.000,0 in mbar.
TEST_F(CalcNumEditTest, UnitChangeOutsideEditingSetsTheParametersUnitAtOnce)
{
    TypeValue(P(), 2);
    TCalcNumEdit* e = MakeEdit();
    int changes = 0;
    e->OnUnitChange = [&] { ++changes; };
    P()->Writes.clear();
    e->SetCalcUnit(1);
    EXPECT_EQ(P()->GetCalcUnitNo(), 1);
    EXPECT_TRUE(P()->Writes.empty());
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(e->Value(), 2); // the basic value is untouched
    EXPECT_EQ(e->text(), QStringLiteral("2.000,0"));
}

TEST_F(CalcNumEditTest, EscapeOnAFieldEmptyAtEntryGivesNA)
{
    TCalcNumEdit* e = MakeEdit();
    ShowWindow();
    Focus(e);
    EXPECT_TRUE(e->text().isEmpty());
    Type(e, "12");
    EXPECT_EQ(e->text(), QStringLiteral("12"));
    QTest::keyClick(e, Qt::Key_Escape);
    // NA has to compare equal to itself for this check, so it is an ordinary marker value and not
    // a NaN.
    EXPECT_EQ(e->Value(), NA);
    EXPECT_TRUE(e->text().isEmpty()) << e->text().toStdString();
    P()->Writes.clear();
    // The field is as empty as it was at entry, so leaving it has nothing to write.
    Leave();
    EXPECT_TRUE(P()->Writes.empty());
}

TEST_F(CalcNumEditTest, FaultyValueShowsEmptyAndTheFirstKeyReplacesIt)
{
    P()->SetText(QStringLiteral("abc"));
    ASSERT_EQ(P()->GetValueState(), vsFaulty);
    TCalcNumEdit* e = MakeEdit();
    ShowWindow();
    EXPECT_TRUE(e->text().isEmpty());
    Focus(e);
    EXPECT_TRUE(e->text().isEmpty());
    // Sent without the selectAll() of Type(), so the field itself has to drop the faulty text at
    // the first key.
    QTest::keyClicks(e, QStringLiteral("8"));
    EXPECT_TRUE(e->EditKeyPressed());
    EXPECT_EQ(e->text(), QStringLiteral("8"));
    Leave();
    ASSERT_EQ(P()->Writes.size(), 1u);
    EXPECT_EQ(P()->Writes[0].Value, 8);
}

TEST_F(CalcNumEditTest, PastedLettersAreRefused)
{
    TypeValue(P(), 3);
    TCalcNumEdit* e = MakeEdit();
    ShowWindow();
    Focus(e);
    const QString before = e->text();
    QGuiApplication::clipboard()->setText(QStringLiteral("abc"));
    QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(e->text(), before);
    // Moving the cursor drops the selection, so the second paste shortcut is tried as an insertion
    // and not as a replacement.
    e->setCursorPosition(0);
    QTest::keyClick(e, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(e->text(), before);
}

// A field of a normal item that its window switches off, itself or through the panel it sits on, looks as one of a
// disabled item, and as before once on again.
TEST_F(CalcNumEditTest, AFieldSwitchedOffLooksDisabled)
{
    TypeValue(P(), 3);
    TCalcNumEdit* e = MakeEdit();
    ShowWindow();
    const QPalette app = QApplication::palette();
    // The trace text names the phase in a failure message, as the expectations sit on the same two
    // lines for each call.
    const auto looks = [e](const QColor& bg, const QColor& font, const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(e->palette().color(QPalette::Base), bg);
        EXPECT_EQ(e->palette().color(QPalette::Text), font);
    };
    looks(app.color(QPalette::Base), app.color(QPalette::Text), "on");
    e->SetEnabled(false);
    looks(app.color(QPalette::Button), app.color(QPalette::Disabled, QPalette::Text), "switched off");
    e->SetEnabled(true);
    looks(app.color(QPalette::Base), app.color(QPalette::Text), "on again");
    // Qt passes the disabled state on to child widgets, so the edit has to react to that change
    // too and not just to its own SetEnabled().
    FWindow.setEnabled(false);
    looks(app.color(QPalette::Button), app.color(QPalette::Disabled, QPalette::Text), "its window off");
    FWindow.setEnabled(true);
    looks(app.color(QPalette::Base), app.color(QPalette::Text), "its window on again");
}

TEST_F(CalcNumEditTest, ColoursOfEachDisplayState)
{
    TypeValue(P(), 3);
    TCalcNumEdit* e = MakeEdit();
    const QPalette app = QApplication::palette();
    // An invisible item keeps the normal colours and differs only by its empty text; disabled and
    // cut-off items look alike.
    struct
    {
        tDisplayState state;
        QColor bg, font;
        bool textShown;
    } const rows[] = {
        {dsNormal, app.color(QPalette::Base), app.color(QPalette::Text), true},
        {dsReadOnly, app.color(QPalette::Button), app.color(QPalette::ButtonText), true},
        {dsDisabled, app.color(QPalette::Button), app.color(QPalette::Disabled, QPalette::Text), false},
        {dsCutOff, app.color(QPalette::Button), app.color(QPalette::Disabled, QPalette::Text), false},
        {dsInvisible, app.color(QPalette::Base), app.color(QPalette::Text), false},
    };
    for (const auto& r : rows) {
        P()->ForcedDisplayState = r.state;
        // Setting the forced state alone tells nobody; this call makes the bound edit take it up.
        FModule.UpdateState(P());
        EXPECT_EQ(e->ColorOfElement(elBg), r.bg) << int(r.state);
        EXPECT_EQ(e->ColorOfElement(elFont), r.font) << int(r.state);
        EXPECT_EQ(e->palette().color(QPalette::Base), r.bg) << int(r.state);
        EXPECT_EQ(!e->text().isEmpty(), r.textShown) << int(r.state);
    }
    P()->ForcedDisplayState.reset();
    FModule.UpdateState(P());
    ShowWindow();
    Focus(e);
    EXPECT_EQ(e->ColorOfElement(elBg), QColor(255, 255, 225)); // the focused field
    Leave();

    // No valid state has the number 9. The update has to throw, and FAIL() records its failure
    // without throwing, so the handler below cannot swallow it.
    P()->ForcedDisplayState = static_cast<tDisplayState>(9);
    try {
        FModule.UpdateState(P());
        FAIL() << "an unknown display state passed";
    } catch (const EMxInternal& ex) {
        EXPECT_TRUE(ex.Message().contains(QStringLiteral("#EC001"))) << ex.what();
    }
    P()->ForcedDisplayState.reset();
}

TEST_F(CalcNumEditTest, TheHintIsComposedWhenTheProgramsHintWindowShowsIt)
{
    TypeValue(P(), 5);
    TCalcNumEdit* e = MakeEdit();
    ShowWindow();
    ASSERT_NE(TMxHintWindow::Installed(), nullptr);
    // The tooltip event is sent directly, which spares the wait for the hover delay.
    QHelpEvent tip(QEvent::ToolTip, QPoint(20, 5), e->mapToGlobal(QPoint(20, 5)));
    QApplication::sendEvent(e, &tip);
    EXPECT_EQ(e->toolTip(), QStringLiteral("Druck - p1:\r5,0 bar(a)"));
    EXPECT_EQ(TMxHintWindow::Installed()->Hint(), e->toolTip());
    // The hint window is shared by the whole program, so it is hidden again before the next test.
    TMxHintWindow::Installed()->HideHint();
}
