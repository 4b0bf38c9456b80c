#pragma once

// The control-valve window on a real control-valve document, started the program's way on the build's
// program folder (shipped databases, message catalogue, registrations), with the scripted UI service.

#include "app/calcwindow/ui/CalcWindowServices.h"
#include "app/calcwindow/ui/FMxModule.h"
#include "app/controlvalve/CVWindowServices.h"
#include "app/controlvalve/fMainCVCustom.h"
#include "app/help/ProgramHelp.h"
#include "app/start/ProgramStart.h"
#include "calc/items/CalcMultiSwitch.h"
#include "calc/items/CalcParameter.h"
#include "calc/items/CalcSwitch.h"
#include "calc/items/DataSwitch.h"
#include "calcui/ui/CalcCheckBox.h"
#include "calcui/ui/CalcUi.h"
#include "controls/ui/ControlsUi.h"
#include "controlvalve/MCM3ControlValves.h"
#include "controlvalve/SCM3ControlValves.h"
#include "foundation/decl/MxExceptions.h"
#include "foundation/decl/Paths.h"
#include "foundation/language/dmLanguage.h"
#include "foundation/settings/UMainOptions.h"
#include "foundation/ui/ScriptedUiService.h"
#include "testsupport/CVLiquidExample.h"
#include "testsupport/ProgramSandbox.h"
#include "testsupport/Pump.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

// A user's entry of a value in the basic unit.
inline void Enter(TCalcParameter* p, Extended value)
{
    p->SetValuesParallel(value, isUser, p->GetCalcUnitNo(), false);
}

inline void EnterLiquidExample(TCustomMCM3ControlValves& m)
{
    EnterIecLiquidExample(m);
}

// IEC 60534-2-1, gas example: carbon dioxide at 433 K, 3800 m3/h at 0 degC and 1.01325 bar, p1 6.8 bar,
// p2 3.1 bar, kappa 1.30, Z 0.988, nu 1.743e-5 m2/s; rotary valve DN 50 (FL 0.85, xT 0.60, Fd 0.42) between an
// 80 and a 100 line.
inline void EnterGasExample(TCustomMCM3ControlValves& m)
{
    const Extended rho = 6.8e5L * 44.01L / (0.988L * 8314.51L * 433);
    const Extended rhoN = 101325 * 44.01L / (8314.51L * 273.15L);
    m.FluidName->SetText(QStringLiteral("Kohlendioxid"));
    m.Phase->SetSwitchStatus(2);
    m.GasMedium->SetSwitchStatus(2);
    Enter(m.T1, 159.85L);
    Enter(m.P1, 6.8L);
    Enter(m.p2, 3.1L);
    m.Rho1->OverruleValue(rho, false);
    m.Kappa1->OverruleValue(1.3L, false);
    m.Eta1->OverruleValue(1.743e-5L * rho, false);
    Enter(m.Qm, 3800 * rhoN);
    m.ValveType->SetSwitchStatus(1);
    Enter(m.fl2_75, 0.85L * 0.85L);
    Enter(m.xt_75, 0.6L);
    Enter(m.fd_75, 0.42L);
    Enter(m.DNV, 50);
    m.EnterDi->SetSwitchStatus(2);
    Enter(m.DiP, 100);
    m.EnterDi1->SetSwitchStatus(2);
    Enter(m.DiP1, 80);
    m.LineSize->SetChecked(false);
    m.WhatToCalculate->SetSwitchStatus(0);
}

// Rejects the next modal dialog that opens (a real one, not through the UI service).
inline void RejectNextModal()
{
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, timer, [timer] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            dialog->reject();
            timer->deleteLater();
        }
    });
    timer->start(20);
}

// The window with its protected steps callable.
class TTestCVWindow : public TFormDevavuMainCVCustom
{
public:
    using TFormDevavuMainCVCustom::TFormDevavuMainCVCustom;
    void AfterCalculate() { CalcSourceAfterCalculate(); }
    int Shown(int context) { return HelpContextShown(context); }
    using TFormDevavuMainCVCustom::KeepCharacteristics;
    // Set: the document cannot be reached (a fault injected into the window's work).
    bool FailDocument = false;
    TCustomSCM3ControlValves* GetMySCM() const override
    {
        if (FailDocument) throw EMxException(QStringLiteral("Dokument fehlt"));
        return TFormDevavuMainCVCustom::GetMySCM();
    }
    // Whether the after-calculation handling ran with the keep flag set, for each run.
    std::vector<bool> AfterRuns;
    bool RecordAfterRuns = false;

protected:
    void CalcSourceAfterCalculate() override
    {
        if (RecordAfterRuns) AfterRuns.push_back(KeepCharacteristics());
        TFormDevavuMainCVCustom::CalcSourceAfterCalculate();
    }
};

class CVWindow : public testing::Test, protected TProgramSandbox
{
protected:
    CVWindow()
    {
        // The program's start, in its order.
        InitProgram();
        if (TDataModuleLanguages* languages = DataModuleLanguages()) languages->SetLanguageNo(0);
        // Each test starts and ends the windows' libraries: another test's program end takes them down too.
        InitControlsUi();
        InitCalcUi();
        InitProgramHelp();
        InitCalcWindow();
        InitCVWindow();
        ResetNotAvailableReports();
    }
    ~CVWindow() override
    {
        Window.reset();
        DoneCVWindow();
        DoneCalcWindow();
        DoneProgramHelp();
        DoneCalcUi();
        DoneControlsUi();
        DoneProgram();
        FreeMainOptions();
    }
    void Open()
    {
        Window = std::make_unique<TTestCVWindow>(std::make_unique<TSCM3ControlValves>());
        Window->resize(1100, 760);
        FBoxesAtOpen = Ui.MessageCalls().size();
    }
    void Show()
    {
        Window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
        Pump(20);
    }
    TCustomSCM3ControlValves& Doc() { return *Window->GetMySCM(); }
    // Ticks "Rohrleitungsnennweiten wie Ventil" off with a click on the pipe page, as a user does.
    void ClickLineSizeOff()
    {
        QWidget* page = Window->findChild<QWidget*>(QStringLiteral("cxTabSheetPipelines"));
        Window->DialogPageControl()->setCurrentWidget(page);
        Pump(20);
        auto* lineSize = Window->findChild<TCalcCheckBox*>(QStringLiteral("CalcCheckBoxLineSize"));
        ASSERT_NE(lineSize, nullptr);
        ASSERT_TRUE(lineSize->Checked());
        QTest::mouseClick(lineSize, Qt::LeftButton, {}, QPoint(8, lineSize->height() / 2));
        Pump(20);
        ASSERT_FALSE(lineSize->Checked());
    }
    TCustomMCM3ControlValves& M() { return *Doc().GetMCMControlValves(); }
    std::vector<TScriptedUiService::Call> Messages() const { return Ui.MessageCalls(); }
    // The boxes shown since the window opened (the start's own notices left out).
    std::vector<TScriptedUiService::Call> Boxes() const
    {
        std::vector<TScriptedUiService::Call> all = Ui.MessageCalls();
        return std::vector<TScriptedUiService::Call>(all.begin() + std::min(all.size(), FBoxesAtOpen), all.end());
    }
    std::size_t FBoxesAtOpen = 0;
    bool Visible(const char* page)
    {
        Window->PageList().Refresh(Window->DialogPageControl(), nullptr, false);
        return Window->PageList().GetPageVisible(Window->Page(QString::fromLatin1(page)));
    }

    TScriptedUiService& Ui = FScript;
    std::unique_ptr<TTestCVWindow> Window;
};
