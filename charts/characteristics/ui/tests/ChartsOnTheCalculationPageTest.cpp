// The control-valve calculation's PDF export, as the program starts and a user works it, carries the four
// characteristics charts on its page once the valve's size is chosen.

#include "app/calcwindow/ui/CalcWindowServices.h"
#include "app/controlvalve/fMainCVCustom.h"
#include "app/tests/TypingIntoTheWindow.h"
#include "bench/ThreePoints.h"
#include "calc/items/CalcMultiSwitch.h"
#include "calc/items/CalcSwitch.h"
#include "controlvalve/MCM3ControlValves.h"
#include "controlvalve/SCM3ControlValves.h"
#include "foundation/language/dmLanguage.h"
#include "output/print/ui/FormNormPrintOptions.h"
#include "testsupport/ProgramWindows.h"
#include "testsupport/Screenshot.h"

#include <QCheckBox>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

// The text (or the work) of a poppler tool on a PDF.
QString RunTool(const QString& tool, const QStringList& args)
{
    QProcess run;
    run.start(QStandardPaths::findExecutable(tool), args);
    return run.waitForFinished(60000) ? QString::fromUtf8(run.readAllStandardOutput()) : QString();
}

TEST(ChartsOnTheCalculationPage, TheExportedPdfHoldsTheFourChartsOnceTheValveSizeIsChosen)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) GTEST_SKIP() << "no poppler-utils";
    TProgramWithWindows program;
    if (DataModuleLanguages()) DataModuleLanguages()->SetLanguageNo(0);
    qputenv("PELMORA_AUTOMATION", "1");
    QTemporaryDir files;
    TFormDevavuMainCVCustom window(std::make_unique<TSCM3ControlValves>());
    window.resize(1280, 900);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    TCustomSCM3ControlValves& doc = *window.GetMySCM();
    TCustomMCM3ControlValves& m = *doc.GetMCMControlValves();

    // The three operating points with the mass flow as input; the valve's size then stepped in its list, without
    // which no characteristic can be computed.
    m.QmOrQv->SetSwitchStatus(0);
    EnterThreePoints(m);
    doc.BeginUpdate();
    m.Calculate();
    doc.EndUpdate(true);
    Pump(20);
    typing::Choose(window, "ListDN", "DN 100");
    Pump(20);
    const std::size_t before = program.Ui.MessageCalls().size();

    // Exported as the user does it, once with "Grafiken drucken" ticked off and once with it on.
    QString text[2];
    for (int graphics = 0; graphics < 2; ++graphics) {
        const QString pdf = files.filePath(QStringLiteral("calculation%1.pdf").arg(graphics));
        TScriptedUiService::Answer save;
        save.Accepted = true;
        save.Text = pdf;
        program.Ui.Script(save);
        const bool seen = InModal<TFormNormPrintOptions>(
            [&] { window.ActionExportPDF->trigger(); },
            [graphics](TFormNormPrintOptions& dialog) {
                QWidget* page = dialog.Page(TFormNormPrintOptions::tpGraphics);
                for (QTabWidget* tabs : dialog.findChildren<QTabWidget*>())
                    if (tabs->indexOf(page) >= 0) tabs->setCurrentWidget(page);
                Pump();
                QCheckBox* box = dialog.CheckBoxGraphics;
                if (box->isChecked() != (graphics == 1))
                    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
                EXPECT_EQ(box->isChecked(), graphics == 1);
                QTest::mouseClick(dialog.ButtonOK(), Qt::LeftButton);
            });
        ASSERT_TRUE(seen);
        ASSERT_GT(QFileInfo(pdf).size(), 0);
        text[graphics] = RunTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        if (graphics)
            RunTool(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"), pdf,
                                                 ScreenshotFolder() + QStringLiteral("/charts_on_calculation_page")});
    }
    const auto said = program.Ui.MessageCalls();
    for (std::size_t i = before; i < said.size(); ++i) ADD_FAILURE() << said[i].Message.Msg.toStdString();

    // The charts add their bottom axis titles to what the fields print (the travel ratio's caption among them):
    // the flow chart's over the travel once, the travel three times under the other three.
    EXPECT_EQ(text[1].count(QStringLiteral("q/q100")) - text[0].count(QStringLiteral("q/q100")), 1)
        << text[1].toStdString();
    EXPECT_EQ(text[1].count(QStringLiteral("h/h100")) - text[0].count(QStringLiteral("h/h100")), 3)
        << text[1].toStdString();
    EXPECT_TRUE(text[1].contains(QStringLiteral("Druckbetriebskennlinien")));
    EXPECT_FALSE(text[0].contains(QStringLiteral("Druckbetriebskennlinien")));
    window.SetDataChanged(false);
    qunsetenv("PELMORA_AUTOMATION");
}

} // namespace
