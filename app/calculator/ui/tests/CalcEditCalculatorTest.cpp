/*
 * Checks the route from a number field to the calculator: the installed factory creates a
 * calculator, a value is set, the modal form changes it, and Execute() reports whether it was
 * accepted.
 */
#include "app/calculator/ui/CalcEditCalculator.h"
#include "app/calculator/ui/FMxCalculator.h"
#include "calcui/ui/CalcEditWindows.h"
#include "foundation/ui/ScriptedUiService.h"

#include <QApplication>
#include <QTimer>
#include <gtest/gtest.h>

// The program's start lets the number fields open the calculator; the value goes in and comes back on OK.
TEST(CalcEditCalculator, StartInstallsTheCalculatorOfTheFields)
{
    TScriptedUiService ui;
    TUiServiceScope scope(ui);
    InitCalcEditCalculator();
    ICalcEditCalculatorFactory* factory = CalcEditCalculatorFactory();
    ASSERT_NE(factory, nullptr);
    for (const bool ok : {true, false}) {
        std::unique_ptr<ICalcEditCalculator> calculator = factory->Create(nullptr);
        calculator->SetValue(12.5L);
        calculator->SetAutoAlignGroupBox(nullptr);
        EXPECT_EQ(calculator->GetValue(), 12.5L);
        // Queued before Execute(), which blocks while the form is open; the timer fires inside
        // that modal loop, when the form is the active modal widget.
        QTimer::singleShot(0, [ok] {
            // The bound calculator, here with no section.
            auto* form = qobject_cast<TFormMxCalculator*>(QApplication::activeModalWidget());
            ASSERT_NE(form, nullptr);
            EXPECT_EQ(form->AutoAlignGroupBox(), nullptr);
            EXPECT_EQ(form->GetValue(), 12.5L);
            form->SetValue(25.0L);
            if (ok)
                form->accept();
            else
                form->reject();
        });
        EXPECT_EQ(calculator->Execute(), ok);
        // After a rejection only the false result of Execute() is checked, not the value.
        if (ok) {
            EXPECT_EQ(calculator->GetValue(), 25.0L);
        }
    }
    DoneCalcEditCalculator();
    // Removing the calculator clears the factory pointer again.
    EXPECT_EQ(CalcEditCalculatorFactory(), nullptr);
}
