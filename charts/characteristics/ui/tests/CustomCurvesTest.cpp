// The characteristic-curve window base on a test descendant with one chart and fake characteristics, owned by
// a real control-valve window.

#include "app/controlvalve/tests/CVWindowFixture.h"
#include "charts/characteristics/Characteristics.h"
#include "charts/characteristics/ui/fCustomChart.h"
#include "controls/ui/KelBars.h"
#include "testsupport/Screenshot.h"

#include <QComboBox>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QProcess>
#include <QToolBar>

#include <memory>

namespace {

// Exercises TFormCustomCurves without a real chart or calculation. TTestCurves fills the base's
// hooks with a label and a log, and the fake characteristics carry just a title and a valid flag.
// The base keeps the list, the modes, the caption and the print frame and calls down into the
// overrides; the tests read the log, the label's cursor or the printed text to see what arrived.
// The characteristics belong to the fixture, and the window holds mere pointers to them.
class TFakeCharacteristic : public Charts::tCharacteristics
{
public:
    TFakeCharacteristic(const QString& title, bool valid)
    {
        SetTitle(title);
        SetValid(valid);
    }
};

// One chart: a label in the main panel; records what the base asks of it.
class TTestCurves : public TFormCustomCurves
{
public:
    explicit TTestCurves(TFormDevavuMain* owner) : TFormCustomCurves(owner)
    {
        // PanelMain() is available because the base constructor has run. The label is the panel's
        // child and is deleted with it.
        Chart = new QLabel(QStringLiteral("Chart"), PanelMain());
        Chart->setGeometry(10, 10, 300, 200);
    }
    QLabel* Chart;
    QStringList Log;
    bool FailHardCopy = false;
    // The pointer last handed to SetCharacteristic; null means that nothing is displayed.
    Charts::tCharacteristics* Shown() const { return fCharacteristic; }
    // Null is a legal argument: it stands for no selection and disables the whole window.
    void SetCharacteristic(Charts::tCharacteristics* c) override
    {
        TFormCustomCurves::SetCharacteristic(c);
        fCharacteristic = c;
        setEnabled(c != nullptr);
    }

protected:
    // Draws a word that pdftotext can find again, or throws on request so that a print broken off
    // halfway can be tested.
    void HardCopy(QPainter& painter, const QRect& rect) override
    {
        if (FailHardCopy) throw EMxException(QStringLiteral("drawing failed"));
        painter.drawRect(rect);
        painter.drawText(rect, Qt::AlignCenter, QStringLiteral("CHARTBODY"));
    }
    void DrawCrosses() override {}
    void SetChartCursor() override
    {
        // The shape comes from the base, which derives it from the zoom and ruler modes. The label
        // only makes the choice readable.
        if (Chart) Chart->setCursor(NewCursor());
    }
    void FullScreenView() override { Log << QStringLiteral("FullScreenView"); }
    void SelectCurves() override { Log << QStringLiteral("SelectCurves"); }
    // Null because no calculation module stands behind a fake characteristic.
    TSuperCalcModule* SCMOfSelectedCharacteristic() const override { return nullptr; }
    void Clear() override { Log << QStringLiteral("Clear"); }
    void Print(QPainter&, const QRect&) override {}
};

class CustomCurves : public CVWindow
{
protected:
    CustomCurves()
    {
        // The calculation window has to exist first, since it becomes the owner of the curves
        // window.
        Open();
        Curves = std::make_unique<TTestCurves>(Window.get());
    }
    // Members are destroyed in reverse order, so A, B and Bad would go before Curves. The explicit
    // reset ends the window while the characteristics it points to still exist, and before its
    // owner in the base fixture goes.
    ~CustomCurves() override { Curves.reset(); }
    std::unique_ptr<TTestCurves> Curves;
    TFakeCharacteristic A{QStringLiteral("Berechnung 1"), true};
    TFakeCharacteristic B{QStringLiteral("Berechnung 2"), true};
    TFakeCharacteristic Bad{QStringLiteral("Kaputt"), false};
};

TEST_F(CustomCurves, TheActionsMenusAndToolbarsAreThoseOfTheWindow)
{
    EXPECT_EQ(Curves->Actions().size(), 25);
    EXPECT_EQ(Curves->ActionZoomMode->shortcut(), QKeySequence(Qt::Key_F8));
    EXPECT_EQ(Curves->ActionPrint->shortcut(), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_D));
    EXPECT_EQ(Curves->ActionShowRulerValues->property("Category").toString(), QStringLiteral("Tools"));
    EXPECT_FALSE(Curves->ActionShowTable->isVisible());
    QStringList menus;
    for (QAction* a : Curves->MainMenu()->actions()) menus << a->text();
    EXPECT_EQ(menus, (QStringList{"Grafik", "Berechnung", "Ansicht", "Fenster", "Tools", "?"}));
    ASSERT_EQ(Curves->ToolBars().size(), 4);
    EXPECT_EQ(Curves->StatusBar1()->PanelCount(), 3);
    EXPECT_EQ(Curves->width(), 804);
    EXPECT_EQ(Curves->minimumSize(), QSize(400, 300));
    EXPECT_EQ(Curves->StatusText(), QStringLiteral("Lineal folgt Maus"));
    // TTestCurves has no Q_OBJECT macro, so metaObject() names the nearest base class that has
    // one. The expected text is therefore taken from the same call and not typed in.
    EXPECT_EQ(Curves->Get_PrintIdent(), QString::fromLatin1(Curves->metaObject()->className()));
    Curves->AddCharacteristic(&A);
    Curves->AddCharacteristic(&B);
    Curves->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Curves.get()));
    Pump(20);
    SaveScreenshot(*Curves, QStringLiteral("charts_customcurves"));
}

TEST_F(CustomCurves, ALanguageChangeTranslatesTheCommandsAndTheCaption)
{
    Curves->AddCharacteristic(&A);
    // Marked out of date beforehand, so that the caption's suffix has to be translated along with
    // its first part.
    Curves->SetValid(false);
    TDataModuleLanguages* languages = DataModuleLanguages();
    ASSERT_NE(languages, nullptr);
    languages->SetLanguageNo(1);
    QEvent change(QEvent::LanguageChange);
    // sendEvent delivers at once and does not take the event over, so the texts can be read on the
    // next line and the same object serves again below.
    QCoreApplication::sendEvent(Curves.get(), &change);
    EXPECT_EQ(Curves->ActionCloseCalc->text(), QStringLiteral("Close calculation"));
    EXPECT_EQ(Curves->ActionZoomMode->toolTip(), QStringLiteral("Switch zoom mode on/off"));
    EXPECT_EQ(Curves->windowTitle(), QStringLiteral("Characteristics - Please update"));
    // Back to language 0, which the German texts expected in the other tests need.
    languages->SetLanguageNo(0);
    QCoreApplication::sendEvent(Curves.get(), &change);
    EXPECT_EQ(Curves->ActionCloseCalc->text(), QStringLiteral("Berechnung schließen"));
}

TEST_F(CustomCurves, OnlyValidCharacteristicsAreListedAndTheLastOneClosesTheWindow)
{
    Curves->show();
    // An invalid characteristic is refused altogether: not listed, not selected, not shown.
    Curves->AddCharacteristic(&Bad);
    EXPECT_EQ(Curves->CharacteristicCount(), 0);
    EXPECT_EQ(Curves->Shown(), nullptr);
    // Switched on first to show that adding a characteristic ends zoom mode.
    Curves->SetZoomMode(true);
    Curves->AddCharacteristic(&A);
    EXPECT_EQ(Curves->SelectedCharacteristic(), &A);
    EXPECT_EQ(Curves->Shown(), &A);
    EXPECT_FALSE(Curves->ZoomMode());
    // With a single entry there is nothing to fall back to, so closing is disabled; the second
    // entry enables it.
    EXPECT_FALSE(Curves->ActionCloseCalc->isEnabled());
    Curves->AddCharacteristic(&B);
    EXPECT_EQ(Curves->SelectedCharacteristic(), &B);
    EXPECT_TRUE(Curves->ActionCloseCalc->isEnabled());
    Curves->DeleteCharacteristic(&B);
    EXPECT_TRUE(Curves->isVisible());
    // With one entry "Berechnung schliessen" keeps the calculation and selects the last entry again.
    Curves->ActionCloseCalc->setEnabled(true);
    Curves->ActionCloseCalc->trigger();
    EXPECT_EQ(Curves->CharacteristicCount(), 1);
    EXPECT_EQ(Window->CalculationList().GetCount(), 1);
    Curves->DeleteCharacteristic(&A);
    EXPECT_FALSE(Curves->isVisible());
}

TEST_F(CustomCurves, SelectingAgainActsOnlyWhenForcedAndRenamingTakesTheNewTitle)
{
    Curves->AddCharacteristic(&A);
    Curves->AddCharacteristic(&B);
    // Adding B has selected it, so A is selected again before the log is emptied.
    Curves->SelectCharacteristic(&A, false);
    Curves->Log.clear();
    // The title changes behind the window's back. The unforced selection of the same entry returns
    // without work, so the combo box keeps the old text until the forced one clears the chart once
    // and reads the title anew.
    A.SetTitle(QStringLiteral("Neu"));
    Curves->SelectCharacteristic(&A, false);
    EXPECT_TRUE(Curves->Log.isEmpty());
    EXPECT_EQ(Curves->ComboBoxChars()->currentText(), QStringLiteral("Berechnung 1"));
    Curves->SelectCharacteristic(&A, true);
    EXPECT_EQ(Curves->Log, QStringList{"Clear"});
    EXPECT_EQ(Curves->ComboBoxChars()->currentText(), QStringLiteral("Neu"));
    // Not listed: nothing shown.
    TFakeCharacteristic other(QStringLiteral("X"), true);
    // Selecting a characteristic that is not in the list ends in the empty state and does not keep
    // the previous one.
    Curves->SelectCharacteristic(&other, false);
    EXPECT_EQ(Curves->Shown(), nullptr);

    Curves->SelectCharacteristic(&B, false);
    Curves->Log.clear();
    // Passing the title B already has changes nothing; the different one below reaches both B and
    // the combo box. Neither clears the chart, as the empty log shows.
    Curves->RenameCharacteristic(QStringLiteral("Berechnung 2"), QString());
    EXPECT_EQ(B.GetTitle(), QStringLiteral("Berechnung 2"));
    Curves->RenameCharacteristic(QStringLiteral("Anders"), QString());
    EXPECT_EQ(B.GetTitle(), QStringLiteral("Anders"));
    EXPECT_EQ(Curves->ComboBoxChars()->currentText(), QStringLiteral("Anders"));
    EXPECT_TRUE(Curves->Log.isEmpty());
}

TEST_F(CustomCurves, TheCaptionAsksForARefreshOnlyWithACharacteristicSelected)
{
    // Without a characteristic nothing can be out of date: the call is ignored and GetValid()
    // stays true.
    Curves->SetValid(false);
    EXPECT_EQ(Curves->windowTitle(), QStringLiteral("Kennlinien"));
    EXPECT_TRUE(Curves->GetValid());
    Curves->AddCharacteristic(&A);
    Curves->SetValid(false);
    EXPECT_EQ(Curves->windowTitle(), QStringLiteral("Kennlinien - Bitte aktualisieren"));
    // The refresh command is enabled just while the selected characteristic is out of date.
    EXPECT_TRUE(Curves->ActionActualize->isEnabled());
    Curves->SetValid(true);
    EXPECT_EQ(Curves->windowTitle(), QStringLiteral("Kennlinien"));
    EXPECT_FALSE(Curves->ActionActualize->isEnabled());
}

TEST_F(CustomCurves, ShiftZoomsForItsDurationAndTheModesSetCursorAndStatus)
{
    Curves->AddCharacteristic(&A);
    Curves->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Curves.get()));
    // Hands the key events straight to the chart handlers, so this part does not depend on which
    // widget has the focus.
    const auto shift = [&](bool down) {
        QKeyEvent e(down ? QEvent::KeyPress : QEvent::KeyRelease, Qt::Key_Shift, Qt::ShiftModifier);
        down ? Curves->ChartKeyDown(&e) : Curves->ChartKeyUp(&e);
    };
    shift(true);
    EXPECT_TRUE(Curves->ZoomMode());
    shift(false);
    EXPECT_FALSE(Curves->ZoomMode());
    // F8 first, then Shift: releasing it still ends zoom mode.
    QTest::keyClick(Curves.get(), Qt::Key_F8);
    EXPECT_TRUE(Curves->ZoomMode());
    EXPECT_TRUE(Curves->ActionZoomMode->isChecked());
    shift(true);
    // Releasing Shift ends zoom mode however it began: F8 turns it on, pressing Shift leaves it
    // on, releasing turns it off.
    shift(false);
    EXPECT_FALSE(Curves->ZoomMode());
    // The wheel belongs to the chart only in zoom mode.
    EXPECT_TRUE(Curves->ChartWheelHandled());
    Curves->SetZoomMode(true);
    EXPECT_FALSE(Curves->ChartWheelHandled());
    // Zoom and a fixed ruler together: zoom wins.
    QTest::keyClick(Curves.get(), Qt::Key_F7);
    EXPECT_TRUE(Curves->FixedRuler());
    EXPECT_EQ(Curves->StatusBar1()->Panel(0)->text(), QStringLiteral("Zoom eingeschaltet"));
    // The cursor follows the same precedence as the status text: a cross while zooming, else an
    // arrow for a fixed ruler, else the split cursor for a ruler that follows the mouse.
    EXPECT_EQ(Curves->Chart->cursor().shape(), Qt::CrossCursor);
    Curves->SetZoomMode(false);
    EXPECT_EQ(Curves->StatusBar1()->Panel(0)->text(), QStringLiteral("Lineal fixiert"));
    EXPECT_EQ(Curves->Chart->cursor().shape(), Qt::ArrowCursor);
    Curves->SetFixedRuler(false);
    EXPECT_EQ(Curves->Chart->cursor().shape(), Qt::SplitHCursor);
}

TEST_F(CustomCurves, TheRulerValuesAreRefreshedOnceAfterTheLastMove)
{
    Curves->SetRefreshTime(30);
    // Two moves in a row share one timer, and its interval is the refresh time set before.
    Curves->SetRulerH(10);
    Curves->SetRulerH(20);
    EXPECT_TRUE(Curves->Timer1()->isActive());
    EXPECT_EQ(Curves->Timer1()->interval(), 30);
    // 80 ms is well past the 30 ms interval. A timer found stopped then has fired and not started
    // over.
    QTest::qWait(80);
    EXPECT_FALSE(Curves->Timer1()->isActive());
}

TEST_F(CustomCurves, ThePrintFrameIsOneLandscapePageWithDateTitleAndCharts)
{
    Curves->AddCharacteristic(&A);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("frame.pdf"));
    {
        QPdfWriter pdf(file);
        pdf.setPageOrientation(QPageLayout::Landscape);
        Curves->DoPrint(pdf);
    }
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {file});
    ASSERT_TRUE(info.waitForFinished());
    const QString infoText = QString::fromUtf8(info.readAllStandardOutput());
    EXPECT_TRUE(infoText.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n")))) << infoText.toStdString();
    // Captures width and height. A landscape A4 page reads about 842 x 595, so the first number
    // has to be the larger.
    const QRegularExpression size(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+)"));
    const auto m = size.match(infoText);
    ASSERT_TRUE(m.hasMatch());
    EXPECT_GT(m.captured(1).toDouble(), m.captured(2).toDouble());
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {file, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished());
    const QString content = QString::fromUtf8(text.readAllStandardOutput());
    // The date in front changes from day to day, so only the separator and the title are compared.
    EXPECT_TRUE(content.contains(QStringLiteral(" - Berechnung 1"))) << content.toStdString();
    EXPECT_TRUE(content.contains(QStringLiteral("CHARTBODY")));
}

TEST_F(CustomCurves, ThePdfExportOfTheFormBasePrintsTheFrame)
{
    Curves->AddCharacteristic(&A);
    QTemporaryDir dir;
    QString written;
    Curves->SaveAsPDF(dir.filePath(QStringLiteral("export.pdf")), QString(), false, written);
    // The path is taken from the output argument, which names the file really written, and not
    // from the one asked for.
    ASSERT_TRUE(QFileInfo::exists(written));
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {written, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished());
    const QString content = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(content.contains(QStringLiteral(" - Berechnung 1"))) << content.toStdString();
    EXPECT_TRUE(content.contains(QStringLiteral("CHARTBODY")));
}

// Accepts the next modal dialog that opens.
void AcceptNextModal()
{
    // PrintGraphics blocks while its dialog is open, so the answer has to come from a timer
    // started beforehand. It looks every 20 ms and goes on until a dialog appears; call this
    // directly before the step that opens one.
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, timer, [timer] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            dialog->accept();
            // The timer has no parent and ends itself here. deleteLater is needed because its own
            // signal is still being handled.
            timer->deleteLater();
        }
    });
    timer->start(20);
}

TEST_F(CustomCurves, PrintingFromTheDialogLeavesThePrintersOrientationAsItWas)
{
    Curves->AddCharacteristic(&A);
    QTemporaryDir dir;
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("p.pdf")));
    // Portrait differs from the landscape page that is printed, so an orientation not put back
    // would show. The three runs cover a rejected dialog, a completed print and one that throws.
    printer.setPageOrientation(QPageLayout::Portrait);
    RejectNextModal();
    Curves->PrintGraphics(printer);
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Portrait);
    AcceptNextModal();
    Curves->PrintGraphics(printer);
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Portrait);
    Curves->FailHardCopy = true;
    AcceptNextModal();
    // The exception has to reach the caller, and the orientation has to be restored on that way
    // out too.
    EXPECT_THROW(Curves->PrintGraphics(printer), EMxException);
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Portrait);
}

TEST_F(CustomCurves, AHiddenCalculationWindowIsShownOffScreenForItsCommand)
{
    Show();
    Window->move(100, 120);
    Pump(20);
    Window->hide();
    QAction command;
    bool seenVisible = false;
    int seenLeft = 0;
    // Records the window's state at the moment the command runs, since afterwards it is hidden and
    // moved back again.
    QObject::connect(&command, &QAction::triggered, [&] {
        seenVisible = Window->isVisible();
        seenLeft = Window->x();
    });
    Curves->RunOnCalcForm(&command);
    EXPECT_TRUE(seenVisible);
    // A window 800 wide would stand at x = -810, its right edge 10 pixels to the left of
    // coordinate 0.
    EXPECT_EQ(seenLeft, -(Window->width() + 10));
    EXPECT_FALSE(Window->isVisible());
    // Position, hidden state and SavePos are all as before, so the brief showing leaves no trace
    // for the next opening.
    EXPECT_EQ(Window->x(), 100);
    EXPECT_EQ(Window->SavePos(), spClose);
}

} // namespace
