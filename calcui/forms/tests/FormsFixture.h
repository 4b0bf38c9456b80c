#pragma once

#include "calcui/forms/FDevavu.h"
#include "calcui/forms/FormsUi.h"
#include "calcui/ui/tests/CalcUiFixture.h"

#include <QTest>

// A base form as a window of the program: with a calc source on the probe module.
class TTestForm : public TFormDevavu
{
    Q_OBJECT
public:
    explicit TTestForm(QWidget* owner = nullptr) : TFormDevavu(owner)
    {
        setWindowTitle(QStringLiteral("Ventil V-101"));
        resize(400, 300);
    }
    std::function<void(TPdfPrintTarget&)> Print;
    int Comments = 0;
    int Helps = 0;
    bool LastArgument = false;
    void PrintAsPDF() override
    {
        if (Print) Print(*PrintTarget());
    }
    void DoEditComment(bool value) override
    {
        ++Comments;
        LastArgument = value;
    }
    void DoEditHelp(bool value) override
    {
        ++Helps;
        LastArgument = value;
    }
};

inline void ShowActive(QWidget& w)
{
    w.show();
    w.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
    Pump();
}
