// A calculation in the edition's main window, started the program's way, stays what was saved: opened from its
// file it has the identifier and the nominal pressures it was saved with and no modified mark; a valve
// selection left with Cancel leaves the modified mark as it was.

#include "app/edition/SCM3Tez.h"
#include "app/edition/ui/FControlValveDataBaseTez.h"
#include "app/edition/ui/FMainTez.h"
#include "calc/items/CalcParameter.h"
#include "calc/items/CalcMessage.h"
#include "calc/items/CalcSwitch.h"
#include "calcui/ui/CalcMessager.h"
#include "calcui/ui/CalcNumContainer.h"
#include "calcui/ui/CalcNumEdit.h"
#include "calcui/ui/CalcTextEdit.h"
#include "controlvalve/MCM3ControlValves.h"
#include "controlvalve/SCM3ControlValves.h"
#include "app/tests/TypingIntoTheWindow.h"
#include "testsupport/ProgramWindows.h"
#include "testsupport/Screenshot.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

class CalculationStaysAsSaved : public TGermanProgramSuite
{
protected:
    void SetUp() override { OpenWindow(); }
    // The main window as the program's start makes it.
    void OpenWindow()
    {
        Window = std::make_unique<TFormDevavuMainControlValves>();
        Window->FormCreate(nullptr);
        Window->resize(1280, 900);
        Window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
        Pump(20);
    }
    void TearDown() override
    {
        Window->SetDataChanged(false);
        Window->CloseAll(smDiscard);
        Window.reset();
        Pump();
    }
    TCustomMCM3ControlValves& M() const { return *Window->GetMySCM()->GetMCMControlValves(); }

    QTemporaryDir Dir;
    std::unique_ptr<TFormDevavuMainControlValves> Window;
};

} // namespace

// A liquid sized between pipes of the class "DIN", DN 100 after the valve and DN 80 before it, each with its
// second pressure rating, saved as a new calculation is named.
TEST_F(CalculationStaysAsSaved, AnOpenedCalculationHasItsIdentifierAndNominalPressuresAndNoModifiedMark)
{
    const QString file = Dir.filePath(QStringLiteral("Wasser.MCV"));
    int pn = -1, pn1 = -1;
    QString identifier;
    {
        tSCMTez doc;
        doc.SetActive(true);
        TCustomMCM3ControlValves& m = *doc.GetMCMControlValves();
        m.FluidName->SetText(QStringLiteral("Wasser/Wasserdampf"));
        m.Phase->SetSwitchStatus(0);
        const std::pair<TCalcParameter*, Extended> inputs[] = {
            {m.T1, 20}, {m.P1, 10}, {m.p2, 6}, {m.Qm, 60000}, {m.DNV, 80}};
        for (const auto& [p, v] : inputs) p->SetValuesParallel(v, isUser, p->GetCalcUnitNo(), false);
        m.LineSize->SetChecked(false);
        m.PipeClass->SetText(QStringLiteral("DIN"));
        m.EnterDi->SetSwitchStatus(0);
        m.EnterDi1->SetSwitchStatus(0);
        m.DN->SetText(QStringLiteral("DN 100"));
        m.DN1->SetText(QStringLiteral("DN 80"));
        m.PN->SetSwitchStatus(1);
        m.PN1->SetSwitchStatus(1);
        pn = m.PN->GetSwitchStatus();
        pn1 = m.PN1->GetSwitchStatus();
        identifier = m.Identifier()->GetText();
        ASSERT_TRUE(doc.SaveToFile(file, true));
    }
    ASSERT_EQ(pn, 1);
    ASSERT_EQ(identifier, QStringLiteral("Neue Berechnung"));

    // Opened as a file named on the command line is, in place of the start's untouched new calculation of the
    // same name.
    Window->ProcessParams(file, QString());
    Pump(20);
    ASSERT_EQ(Window->GetIndexOfFileName(file), Window->CalculationList().ItemIndex());
    EXPECT_EQ(M().Identifier()->GetText(), identifier);
    EXPECT_FALSE(Window->GetDataChanged());
    EXPECT_FALSE(Window->windowTitle().endsWith(u'*')) << Window->windowTitle().toStdString();
    // The window list names it as the field does.
    EXPECT_EQ(Window->ComboCalc()->currentText(), identifier);
    EXPECT_EQ(Window->ComboCalc()->count(), 1);
    EXPECT_EQ(M().PN->GetSwitchStatus(), pn);
    EXPECT_EQ(M().PN1->GetSwitchStatus(), pn1);
    EXPECT_EQ(M().DN->GetText(), QStringLiteral("DN 100"));
    EXPECT_EQ(M().DN1->GetText(), QStringLiteral("DN 80"));
}

TEST_F(CalculationStaysAsSaved, CancelInTheValveSelectionLeavesTheModifiedMarkAsItWas)
{
    for (bool changed : {false, true}) {
        SCOPED_TRACE(changed ? "a changed calculation" : "an unchanged calculation");
        Window->SetDataChanged(changed);
        const bool seen = InModal<TFormControlValveDataBaseTez>([&] { Window->ActionSelectValve->trigger(); },
                                                                [](TFormControlValveDataBaseTez& form) {
                                                                    QTest::mouseClick(form.ButtonCancel(),
                                                                                      Qt::LeftButton);
                                                                });
        ASSERT_TRUE(seen);
        Pump(20);
        EXPECT_EQ(Window->GetDataChanged(), changed);
    }
}

// "Datei > Oeffnen..." in a fresh window, on a calculation saved under the name a new one is given: the tool bar's
// list of calculations and the identifier field name it alike, and no second entry stays beside it.
TEST_F(CalculationStaysAsSaved, OpenedInAFreshWindowTheListNamesItAsItsField)
{
    const QString file = Dir.filePath(QStringLiteral("Gespeichert.MCV"));
    {
        tSCMTez doc;
        doc.SetActive(true);
        TCustomMCM3ControlValves& m = *doc.GetMCMControlValves();
        m.T1->SetValuesParallel(20, isUser, m.T1->GetCalcUnitNo(), false);
        ASSERT_TRUE(doc.SaveToFile(file, true));
    }
    ASSERT_EQ(Window->CalculationList().GetCount(), 1);
    TScriptedUiService::Answer pick;
    pick.Accepted = true;
    pick.Text = file;
    Ui().Script(pick);
    Window->ActionOpen->trigger();
    Pump(20);
    ASSERT_EQ(Window->GetIndexOfFileName(file), Window->CalculationList().ItemIndex());
    QLineEdit* field = typing::EditOf(*Window, QStringLiteral("Identifier"));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->text(), QStringLiteral("Neue Berechnung"));
    EXPECT_EQ(Window->ComboCalc()->currentText(), field->text());
    EXPECT_EQ(Window->ComboCalc()->count(), 1);
    SaveScreenshot(*Window, QStringLiteral("opened-in-a-fresh-window"));
}

namespace {

// What the window shows of its calculation: each field of the pages, shown or not, with its text, and the
// messages, of the calculation and in the window's panel, as a set.
QStringList WhatTheWindowShows(TFormDevavuMainControlValves& window)
{
    QStringList lines;
    for (TCalcNumContainer* c : window.DialogPageControl()->findChildren<TCalcNumContainer*>()) {
        const QLineEdit* edit = c->CalcNumEdit() && !c->UseCalcTextEdit() ? static_cast<QLineEdit*>(c->CalcNumEdit())
                                                                           : c->CalcTextEdit();
        lines << QStringLiteral("%1/%2 %3 %4")
                     .arg(c->parentWidget()->objectName(), c->CalcItemName(),
                          c->isHidden() ? QStringLiteral("hidden") : QStringLiteral("shown"),
                          edit ? edit->text().trimmed() : QString());
    }
    if (const TCalcMessageContainer* messages = window.GetMySCM()->GetCalcMessages())
        for (int i = 0; i < messages->MessageCount(); ++i) {
            const auto m = messages->MessageItem(i);
            lines << QStringLiteral("message %1 at %2: %3")
                         .arg(m->No())
                         .arg(m->CalcItem() ? m->CalcItem()->GetName() : QString(), m->CalcMessage());
        }
    if (const TCalcMessager* panel = window.MessagePanel())
        for (const QString& line : panel->LineTexts()) lines << QStringLiteral("message panel: ") + line;
    lines.sort();
    return lines;
}

} // namespace

// A gas at three points, each choked (10 to 2 bar), typed in the complete view and saved; the program started
// anew opens it: every field and row of its pages and every message of the three points are as when it was saved,
// the fluid data of point 1 too.
TEST_F(CalculationStaysAsSaved, AThreePointGasReopenedInAFreshWindowShowsWhatItShowedWhenSaved)
{
    QApplication::setActiveWindow(Window.get());
    Window->SetCompleteView(true);
    Pump(20);
    typing::Type(*Window, QStringLiteral("Fluidname"), QStringLiteral("Stickstoff"));
    M().Phase->SetSwitchStatus(phGas);
    Pump(20);
    const struct
    {
        const char* Point;
        const char* Flow;
    } points[] = {{"", "800"}, {"Ap2", "500"}, {"Ap3", "200"}};
    for (const auto& p : points) {
        const QString at = QString::fromLatin1(p.Point);
        if (at == QLatin1String("Ap2")) typing::Tick(*Window, QStringLiteral("cxTabSheetMorePoints"), "Use2ndOp");
        if (at == QLatin1String("Ap3")) typing::Tick(*Window, QStringLiteral("cxTabSheetMorePoints"), "Use3rdOp");
        typing::Type(*Window, "T1" + at, QStringLiteral("20"));
        typing::Type(*Window, "P1" + at, QStringLiteral("10"));
        typing::Type(*Window, "p2" + at, QStringLiteral("2"));
        typing::Type(*Window, "Qn" + at, QString::fromLatin1(p.Flow));
        ASSERT_FALSE(HasFatalFailure()) << p.Point;
    }
    ASSERT_EQ(M().NoOfEnteredOps->GetValue(), 3);
    // The message panel lists the messages a moment after the calculation.
    Pump(500);
    SaveScreenshot(*Window, QStringLiteral("three-point-gas-before-save"));
    const QStringList saved = WhatTheWindowShows(*Window);
    for (const char* choked : {"message 916 at kv:", "message 916 at kvAp2:", "message 916 at kvAp3:"})
        EXPECT_TRUE(saved.filter(QString::fromLatin1(choked)).size() == 1) << choked;
    EXPECT_TRUE(saved.contains(QStringLiteral("AAGBFluidOp1/Kappa1 shown 1.3998")));
    EXPECT_GE(saved.filter(QStringLiteral("message panel: Verblockte Strömung")).size(), 3) << saved.join(u'\n').toStdString();
    const QString file = Dir.filePath(QStringLiteral("Stickstoff.MCV"));
    ASSERT_TRUE(Window->SaveFile(false, false, file));
    Window->SetDataChanged(false);
    Window->CloseAll(smDiscard);
    Window.reset();
    Pump();

    OpenWindow();
    ASSERT_FALSE(HasFatalFailure());
    QApplication::setActiveWindow(Window.get());
    Window->SetCompleteView(true);
    Pump(20);
    Window->ProcessParams(file, QString());
    Pump(500);
    QStringList gone = saved, came = WhatTheWindowShows(*Window);
    for (const QString& line : saved)
        if (came.removeOne(line)) gone.removeOne(line);
    EXPECT_TRUE(gone.isEmpty() && came.isEmpty()) << "went:\n" << gone.join(u'\n').toStdString() << "\ncame:\n"
                                                  << came.join(u'\n').toStdString();
    SaveScreenshot(*Window, QStringLiteral("reopened-three-point-gas"));
}
