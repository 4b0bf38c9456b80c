// The characteristics window's companion windows, view commands, renaming and the four-chart hard copy, on
// the three-point document as the calculation window shows it.

#include "app/controlvalve/fVDMA89.h"
#include "charts/characteristics/PQCharacteristics.h"
#include "charts/characteristics/ui/fRulerPos.h"
#include "charts/characteristics/ui/tests/CVCharacteristicsFixture.h"
#include "controls/ui/KelBars.h"
#include "testsupport/Screenshot.h"

#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>

namespace {

class CurvesCompanions : public CVCharacteristicsWindow
{
protected:
    TFormPressureCurves* Curves()
    {
        Open();
        ThreePoints();
        // The spectrum needs the 1989 norm for liquids.
        M().NoiseNormLiquid->SetSwitchStatus(1);
        Window->ShowGraphics();
        auto* curves = Window->findChild<TFormPressureCurves*>();
        if (curves) Pump(30);
        return curves;
    }
};

TEST_F(CurvesCompanions, NoiseAndRulerWindowsFollowTheirCommandsAndTheWindowsHiding)
{
    TFormPressureCurves* curves = Curves();
    ASSERT_NE(curves, nullptr);
    ASSERT_TRUE(curves->CheckForVDMA89());
    curves->ActionShowNoise->trigger();
    curves->ActionShowRulerValues->trigger();
    Pump(30);
    ASSERT_TRUE(curves->NoiseWindow()->isVisible());
    ASSERT_TRUE(curves->RulerPos()->isVisible());
    EXPECT_EQ(curves->RulerPos()->CalcSourceRuler().GetLinkedCalcModule(), curves->PQCharacteristics()->SCMClone());
    EXPECT_EQ(curves->NoiseWindow()->CalcSourceRuler().GetLinkedCalcModule(),
              curves->PQCharacteristics()->SCMClone());
    SaveScreenshot(*curves->NoiseWindow(), QStringLiteral("charts_companion_noise"));
    SaveScreenshot(*curves->RulerPos(), QStringLiteral("charts_companion_rulervalues"));

    // Hidden and shown again, the window brings its companions back.
    curves->hide();
    EXPECT_FALSE(curves->NoiseWindow()->isVisible());
    EXPECT_FALSE(curves->RulerPos()->isVisible());
    curves->show();
    Pump(20);
    EXPECT_TRUE(curves->NoiseWindow()->isVisible());
    EXPECT_TRUE(curves->RulerPos()->isVisible());
    EXPECT_TRUE(curves->ShowNoise());

    // The noise window's close icon clears the flag and the check mark, and unlinks it.
    curves->NoiseWindow()->close();
    EXPECT_FALSE(curves->ShowNoise());
    EXPECT_FALSE(curves->ActionShowNoise->isChecked());
    EXPECT_EQ(curves->NoiseWindow()->CalcSourceRuler().GetLinkedCalcModule(), nullptr);
    curves->RulerPos()->close();
    EXPECT_FALSE(curves->ShowRuler());
    EXPECT_FALSE(curves->ActionShowRulerValues->isChecked());
}

TEST_F(CurvesCompanions, RenamingStatusBarsAndTheHardCopy)
{
    TFormPressureCurves* curves = Curves();
    ASSERT_NE(curves, nullptr);
    const QString before = Doc().GetIdentifier();
    curves->RenameCharacteristic(QStringLiteral("Neu"), QStringLiteral("Neu"));
    EXPECT_EQ(curves->PQCharacteristics()->SCMOriginal()->GetIdentifier(), QStringLiteral("Neu"));
    EXPECT_EQ(Doc().GetIdentifier(), before);

    // Status bars off and on: the inherited bar directly below the characteristic's.
    ASSERT_TRUE(curves->StatusBarChar()->isVisible());
    curves->ActionShowStatusBar->trigger();
    Pump();
    EXPECT_FALSE(curves->StatusBarChar()->isVisible());
    EXPECT_FALSE(curves->StatusBar1()->isVisible());
    curves->ActionShowStatusBar->trigger();
    Pump(20);
    EXPECT_TRUE(curves->StatusBar1()->isVisible());
    EXPECT_TRUE(curves->StatusBarChar()->isVisible());
    EXPECT_EQ(curves->StatusBar1()->y(), curves->StatusBarChar()->y() + curves->StatusBarChar()->height());

    // The hard copy on one page: the titles and the axis labels as text, the flow chart's once, the
    // travel's three times.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("charts.pdf"));
    {
        QPdfWriter pdf(file);
        pdf.setPageOrientation(QPageLayout::Landscape);
        curves->DoPrint(pdf);
    }
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {file});
    ASSERT_TRUE(info.waitForFinished(20000));
    EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput()).contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))));
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {file, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(20000));
    const QString words = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_EQ(words.count(QStringLiteral("q/q100")), 1) << words.toStdString();
    EXPECT_EQ(words.count(QStringLiteral("h/h100")), 3) << words.toStdString();
    EXPECT_TRUE(words.contains(curves->TitleBar(Charts::pcStaticPressure)->text()));

    QImage page(1600, 1100, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        QPainter painter(&page);
        curves->DoPrint(painter, page.rect());
    }
    EXPECT_TRUE(page.save(ScreenshotFolder() + QStringLiteral("/charts_hardcopy.png")));
}

} // namespace
