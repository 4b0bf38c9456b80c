// The plant-system window as the user opens it from the calculation window ("Anlagensystem") and from the
// characteristics window, on the three-point document.

#include "app/calcwindow/CalculationList.h"
#include "app/print/PrintExport.h"
#include "charts/characteristics/ui/fKurzSchluss.h"
#include "charts/characteristics/ui/tests/CVCharacteristicsFixture.h"
#include "controls/ui/KelChart.h"
#include "controls/ui/NumEdit.h"
#include "testsupport/Screenshot.h"

#include <QAbstractSeries>
#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cmath>

namespace {

class PlantSystemWindow : public CVCharacteristicsWindow
{
protected:
    void SetUp() override
    {
        Open();
        ThreePoints();
        // Values entered one by one calculate at once; a close settles the document, as a read would.
        Doc().BeginSetValues();
        Doc().EndSetValues();
        Doc().SetUseHistory(true);
        Doc().ClearHistory();
        Doc().AddToHistory();
    }
    // Opens "Anlagensystem" of the calculation window; work runs inside the modal window.
    void Run(const std::function<void(TFormKurzSchluss&)>& work)
    {
        bool ran = false;
        QTimer::singleShot(0, [&] {
            auto* form = qobject_cast<TFormKurzSchluss*>(QApplication::activeModalWidget());
            ASSERT_NE(form, nullptr);
            ran = true;
            work(*form);
            if (form->isVisible()) form->done(mrCancel);
        });
        Window->ActionPressureSystem->trigger();
        EXPECT_TRUE(ran);
    }
    // Types a value into an edit and leaves it, as the user does.
    static void Type(TFormKurzSchluss& form, const char* edit, const QString& text)
    {
        TScienceNumEdit* e = form.Edit(edit);
        ASSERT_NE(e, nullptr);
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        e->setFocus(Qt::TabFocusReason);
        Pump();
        e->selectAll();
        QTest::keyClicks(e, text);
        form.ButtonCancel()->setFocus(Qt::TabFocusReason);
        Pump();
    }
    static Extended Value(TFormKurzSchluss& form, const char* edit) { return form.Edit(edit)->Value(); }
    QString Decimal(const char* text) { return QString::fromLatin1(text).replace(u'.', LocaleDecimalSeparator()); }
};

// The plant of the three-point document by hand: p2 = 5.2 + 5e-10 q^2 meets p1 = 10 at q(ax) = 97 980 kg/h.
TEST_F(PlantSystemWindow, OpensFromTheCalculationWindowWithTheHandValuesAndCancelLeavesNoTrace)
{
    const QByteArray before = ComparableSnapshot(Doc());
    const int steps = Doc().HistoryCount();
    Run([&](TFormKurzSchluss& form) {
        Pump(20);
        EXPECT_EQ(form.windowTitle(), QStringLiteral("DEVAVU Anlagensystem"));
        EXPECT_EQ(form.GetNoOfAps(), 3);
        EXPECT_NEAR(double(Value(form, "q1")), 60000, 1e-6);
        EXPECT_NEAR(double(Value(form, "p22")), 6, 1e-9);
        EXPECT_NEAR(double(Value(form, "qmax")) / std::sqrt(4.8 / 5e-10), 1, 1e-4);
        EXPECT_NEAR(double(Value(form, "ax")) / 1.63299, 1, 1e-4);
        EXPECT_NEAR(double(form.Plant().GetP2(30000)) / 5.41667, 1, 1e-4);
        EXPECT_TRUE(form.LabelError()->text().isEmpty());
        EXPECT_TRUE(form.ButtonOk()->isEnabled());
        EXPECT_FALSE(Doc().UseHistory());
        SaveScreenshot(form, QStringLiteral("charts_plantsystem"));
        QTest::mouseClick(form.ButtonCancel(), Qt::LeftButton);
    });
    for (const auto& box : Boxes()) ADD_FAILURE() << box.Message.Msg.toStdString();
    EXPECT_EQ(ComparableSnapshot(Doc()), before);
    EXPECT_EQ(Doc().HistoryCount(), steps);
    EXPECT_TRUE(Doc().UseHistory());
}

// The results q(ax) and ax sit in a box the window switches off: what the window shows there has the face of a
// switched-off field, while a field the user types into keeps the face of one that takes input.
TEST_F(PlantSystemWindow, TheSwitchedOffResultFieldsLookDisabled)
{
    Run([&](TFormKurzSchluss& form) {
        // No field has the focus, whose face is the selection's.
        form.ButtonCancel()->setFocus(Qt::TabFocusReason);
        Pump(20);
        const QImage shown = form.grab().toImage();
        // The colour inside a field, left of its text, as painted in the window.
        const auto face = [&form, &shown](const char* name) {
            TScienceNumEdit* e = form.Edit(name);
            const QPoint at = e->mapTo(&form, QPoint(3, e->height() / 2));
            const qreal scale = shown.devicePixelRatio();
            return shown.pixelColor(int(at.x() * scale), int(at.y() * scale));
        };
        const QPalette app = QApplication::palette();
        for (const char* name : {"qmax", "ax"}) {
            EXPECT_FALSE(form.Edit(name)->isEnabled()) << name;
            EXPECT_EQ(face(name), app.color(QPalette::Button)) << name;
        }
        for (const char* name : {"q1", "p22", "q100"}) EXPECT_EQ(face(name), app.color(QPalette::Base)) << name;
        SaveScreenshot(form, QStringLiteral("charts_plantsystem_results_off"));
    });
}

// OK after a change adds one undo step; Cancel after "Uebernehmen" returns to the applied state.
TEST_F(PlantSystemWindow, OkAddsOneStepAndCancelReturnsToTheAppliedState)
{
    const int steps = Doc().HistoryCount();
    Run([&](TFormKurzSchluss& form) {
        Type(form, "p21", Decimal("7.2"));
        EXPECT_NEAR(double(M().p2->GetValue()), 7.2, 1e-9);
        QTest::mouseClick(form.ButtonOk(), Qt::LeftButton);
        EXPECT_FALSE(form.isVisible());
    });
    EXPECT_EQ(Doc().HistoryCount(), steps + 1);
    EXPECT_NEAR(double(M().p2->GetValue()), 7.2, 1e-9);

    Run([&](TFormKurzSchluss& form) {
        Type(form, "p21", Decimal("7.4"));
        QTest::mouseClick(form.ButtonApply(), Qt::LeftButton);
        Type(form, "p21", Decimal("7.6"));
        EXPECT_NEAR(double(M().p2->GetValue()), 7.6, 1e-9);
        QTest::mouseClick(form.ButtonCancel(), Qt::LeftButton);
    });
    EXPECT_NEAR(double(M().p2->GetValue()), 7.4, 1e-9);
    EXPECT_EQ(Doc().HistoryCount(), steps + 2);
}

// A valve that does not reach q100 at full travel is questioned at OK; declined, the window stays open. A
// message in the error line disables OK and "Uebernehmen".
TEST_F(PlantSystemWindow, AValveChangeDeclinedKeepsTheWindowOpenAndTheErrorLineDisablesOk)
{
    // The flow coefficient as the sizing left it, not as the user entered it: the check may set it.
    M().kvs->SetValuesParallel(63, isCalculated, M().kvs->GetCalcUnitNo(), false);
    Run([&](TFormKurzSchluss& form) {
        const std::size_t boxes = Boxes().size();
        // The document's valve changed behind the window: it no longer passes the window's q100.
        Enter(M().kvs, 40);
        QTest::mouseClick(form.ButtonOk(), Qt::LeftButton);
        ASSERT_EQ(Boxes().size(), boxes + 1);
        EXPECT_TRUE(Boxes().back().Message.Msg.contains(QStringLiteral("Q100")));
        EXPECT_TRUE(form.isVisible());
        M().kvs->SetValuesParallel(63, isCalculated, M().kvs->GetCalcUnitNo(), false);

        // A steeper plant: the valve's full travel, which the document computes after every change, then
        // stays below the first point's flow (p2 = 3.2 + 1.75e-9 q^2 meets p1 = 10 at 62 335 kg/h).
        Type(form, "p21", Decimal("9.5"));
        EXPECT_NEAR(double(form.Plant().qmax) / std::sqrt(6.8 / 1.75e-9), 1, 1e-4);
        EXPECT_EQ(form.LabelError()->text(), QStringLiteral("Warnung: q100 < q(Ap1)")) << double(form.Plant().q100);
        EXPECT_FALSE(form.ButtonOk()->isEnabled());
        EXPECT_FALSE(form.ButtonApply()->isEnabled());
        Pump(20);
        SaveScreenshot(form, QStringLiteral("charts_plantsystem_error"));

        // Op2 left out: flat curves at op1's pressures and no short-circuit flow.
        QTest::mouseClick(form.CheckBoxHideOp2(), Qt::LeftButton);
        EXPECT_TRUE(form.GetHide2());
        EXPECT_TRUE(IsNA(form.Plant().ax));
        EXPECT_FALSE(form.Series("SeriesAp2")->isVisible());
        EXPECT_TRUE(form.LabelError()->text().isEmpty());
        EXPECT_TRUE(form.ButtonOk()->isEnabled());
        Pump(20);
        SaveScreenshot(form, QStringLiteral("charts_plantsystem_op2hidden"));
        QTest::mouseClick(form.ButtonCancel(), Qt::LeftButton);
    });
}

// Water at 150 degC (pv1 4.761 bar) in a plant whose inlet pressure falls with the flow: through (60 000 kg/h,
// 9 bar) and (40 000, 11) it is p1 = 12.6 - 1e-9 q^2. With a = 1.5, q100 = 90 000 kg/h and p1(q100) = 4.5 bar:
// the liquid flashes before the valve, so no liquid Kv exists for q100. The error line says so and no valve
// of the vapour's Kv is asked for; with a = 1.25 (p1 = 6.975 bar) the line is clear again.
TEST_F(PlantSystemWindow, AnInletThatFlashesAtQ100IsSaidInTheErrorLineAndAsksForNoValve)
{
    TCustomMCM3ControlValves& m = M();
    m.CharacteristicType->SetSwitchStatus(ctEqualPercentage);
    m.Use3rdOp->SetChecked(false);
    Enter(m.T1, 150);
    Enter(m.T1Ap2, 150);
    Enter(m.P1, 9);
    Enter(m.p2, 6);
    Enter(m.Qm, 60000);
    Enter(m.P1Ap2, 11);
    Enter(m.p2Ap2, 7.9L);
    Enter(m.QmAp2, 40000);
    Doc().BeginSetValues();
    Doc().EndSetValues();
    ASSERT_EQ(m.NoOfValidOps->GetValue(), 2);
    ASSERT_NEAR(double(m.Pv1->GetValue()), 4.761, 1e-3);
    Run([&](TFormKurzSchluss& form) {
        Pump(20);
        const std::size_t boxes = Boxes().size();
        Type(form, "a", Decimal("1.5"));
        EXPECT_NEAR(double(Value(form, "q100")), 90000, 1);
        EXPECT_NEAR(double(form.Plant().GetP1(90000)), 4.5, 1e-6);
        EXPECT_TRUE(form.LabelError()->text().contains(QStringLiteral("p1(q100) < pv")))
            << form.LabelError()->text().toStdString();
        EXPECT_FALSE(form.ButtonOk()->isEnabled());
        EXPECT_FALSE(form.ButtonApply()->isEnabled());
        for (std::size_t i = boxes; i < Boxes().size(); ++i) ADD_FAILURE() << Boxes()[i].Message.Msg.toStdString();
        Pump(20);
        SaveScreenshot(form, QStringLiteral("charts_plantsystem_inletflashes"));
        Type(form, "a", Decimal("1.25"));
        EXPECT_FALSE(form.LabelError()->text().contains(QStringLiteral("p1(q100) < pv")));
        QTest::mouseClick(form.ButtonCancel(), Qt::LeftButton);
    });
}

// A point released where it was pressed changes nothing; a drag of q100 runs the Kv check, a point's not.
TEST_F(PlantSystemWindow, DraggingThePoints)
{
    Run([&](TFormKurzSchluss& form) {
        Pump(30);
        QWidget* view = form.KelChart1()->viewport();
        QAbstractSeries* ap1 = form.Series("SeriesAp1");
        const QPoint p21 = form.PointOnScreen(ap1, 2);
        const QByteArray before = ComparableSnapshot(Doc());
        QTest::mousePress(view, Qt::LeftButton, {}, p21);
        QTest::mouseRelease(view, Qt::LeftButton, {}, p21);
        EXPECT_EQ(ComparableSnapshot(Doc()), before);

        const std::size_t boxes = Boxes().size();
        QTest::mousePress(view, Qt::LeftButton, {}, p21);
        QTest::mouseRelease(view, Qt::LeftButton, {}, p21 + QPoint(0, 20));
        EXPECT_LT(double(M().p2->GetValue()), 7);
        EXPECT_EQ(Boxes().size(), boxes);

        const QPoint q100 = form.PointOnScreen(form.Series("SeriesQ100"), 0);
        QTest::mousePress(view, Qt::LeftButton, {}, q100);
        QTest::mouseRelease(view, Qt::LeftButton, {}, q100 + QPoint(40, 0));
        EXPECT_GT(double(form.Plant().q100), 75000);
        EXPECT_EQ(Boxes().size(), boxes + 1);
        QTest::mouseClick(form.ButtonCancel(), Qt::LeftButton);
    });
}

// "Drucken": one landscape page with the chart.
TEST_F(PlantSystemWindow, PrintsOneLandscapePage)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("plant.pdf"));
    Run([&](TFormKurzSchluss& form) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setPageOrientation(QPageLayout::Portrait);
        form.PrintChart(printer);
        EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Portrait);
        QTest::mouseClick(form.ButtonCancel(), Qt::LeftButton);
    });
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    ASSERT_TRUE(info.waitForFinished(20000));
    const QString out = QString::fromUtf8(info.readAllStandardOutput());
    EXPECT_TRUE(out.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\b")))) << out.toStdString();
    const QRegularExpressionMatch size = QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+)")).match(out);
    ASSERT_TRUE(size.hasMatch()) << out.toStdString();
    EXPECT_GT(size.captured(1).toDouble(), size.captured(2).toDouble());
}

// "Drucken" of the popup prints where the calculations print: in automation into the PDF that stands in for
// the printer.
TEST_F(PlantSystemWindow, DruckenPrintsWhereTheCalculationsPrint)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("printer.pdf"));
    qputenv("PELMORA_AUTOMATION", "1");
    qputenv("PELMORA_PRINT_PDF", QFile::encodeName(pdf));
    Run([&](TFormKurzSchluss& form) {
        form.ActionPrint->trigger();
        QTest::mouseClick(form.ButtonCancel(), Qt::LeftButton);
    });
    qunsetenv("PELMORA_PRINT_PDF");
    qunsetenv("PELMORA_AUTOMATION");
    EXPECT_GT(QFileInfo(pdf).size(), 0);
}

// "Drucken" asks the calculations' printer dialog; its print to file writes the page there. A printer that
// cannot be written is said, not passed over.
TEST_F(PlantSystemWindow, DruckenPrintsThroughThePrinterDialogOrSaysWhyItCannot)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("dialog.pdf"));
    const TPrinterDialog old = PrinterDialog();
    int asked = 0;
    QString printer;
    SetPrinterDialog([&](TPrinterChoice& choice, QWidget*) {
        ++asked;
        if (printer.isEmpty())
            choice.OutputFile = pdf;
        else
            choice.PrinterName = printer;
        return true;
    });
    const std::size_t boxes = Boxes().size();
    Run([&](TFormKurzSchluss& form) { form.ActionPrint->trigger(); });
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(Boxes().size(), boxes);
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    ASSERT_TRUE(info.waitForFinished(20000));
    const QString out = QString::fromUtf8(info.readAllStandardOutput());
    EXPECT_TRUE(out.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\b")))) << out.toStdString();
    const QRegularExpressionMatch size = QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+)")).match(out);
    ASSERT_TRUE(size.hasMatch()) << out.toStdString();
    EXPECT_GT(size.captured(1).toDouble(), size.captured(2).toDouble()) << "landscape";
    QProcess render;
    render.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-png"), pdf,
                                              ScreenshotFolder() + QStringLiteral("/plant_system_print")});
    render.waitForFinished(20000);

    printer = QStringLiteral("no such printer");
    Run([&](TFormKurzSchluss& form) { form.ActionPrint->trigger(); });
    SetPrinterDialog(old);
    EXPECT_EQ(asked, 2);
    ASSERT_EQ(Boxes().size(), boxes + 1);
    EXPECT_TRUE(Boxes().back().Message.Msg.contains(QStringLiteral("Der Drucker ist nicht bereit.")))
        << Boxes().back().Message.Msg.toStdString();
}

// From the characteristics window: Cancel gives back the document and the characteristics' state.
TEST_F(PlantSystemWindow, FromTheCharacteristicsWindowCancelKeepsTheCharacteristicsUpToDate)
{
    Window->ShowGraphics();
    auto* curves = Window->findChild<TFormPressureCurves*>();
    ASSERT_NE(curves, nullptr);
    ASSERT_TRUE(Window->CalculationList().GetCharIsCalculated());
    const QByteArray before = ComparableSnapshot(Doc());
    curves->OnPlantSystemCreated = [&](TFormKurzSchluss& form) {
        QTimer::singleShot(0, &form, [&, f = &form] {
            Type(*f, "p21", Decimal("7.3"));
            EXPECT_FALSE(Window->CalculationList().GetCharIsCalculated());
            QTest::mouseClick(f->ButtonCancel(), Qt::LeftButton);
        });
    };
    curves->ActionPlantSystem->trigger();
    EXPECT_EQ(curves->LastLaunchResult(), mrCancel);
    EXPECT_EQ(ComparableSnapshot(Doc()), before);
    EXPECT_TRUE(Window->CalculationList().GetCharIsCalculated());
}

} // namespace
