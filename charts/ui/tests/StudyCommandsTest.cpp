// The study's freezing and value table on the real control-valve document, the program started its way.

#include "charts/ui/fShowGraphics.h"
#include "charts/ui/fValueTable.h"
#include "charts/ui/tests/StudyFixture.h"

#include "app/controlvalve/fMainCVCustom.h"
#include "bench/ThreePoints.h"
#include "calc/document/SuperCalcModule.h"
#include "calc/items/CalcMultiSwitch.h"
#include "calc/items/CalcParameter.h"
#include "charts/study/StudyTag.h"
#include "controls/ui/DataSetGrid.h"
#include "controls/ui/KelBars.h"
#include "controls/ui/KelChart.h"
#include "controlvalve/MCM3ControlValves.h"
#include "controlvalve/SCM3ControlValves.h"
#include "foundation/numbers/MathUtil.h"
#include "foundation/stream/LumBinaryAttribute.h"
#include "foundation/stream/LumBinaryTag.h"
#include "foundation/stream/UMxFile.h"
#include "foundation/tables/TableProcs.h"
#include "foundation/text/StrFunc.h"
#include "foundation/text/StrFuncMarkup.h"
#include "testsupport/Screenshot.h"
#include <QLabel>
#include <QLocale>

#include <QAction>
#include <QFile>
#include <QTemporaryDir>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// Each test gets a fresh main window with three points entered, while the program behind it is
// started once for the suite by the base class. A test opens a study form on that window, sets its
// axes, waits for the worker with WaitForStudy and then compares the form, its chart, the value
// table or the document with what it expects.
class StudyCommands : public TStudyProgramTest
{
protected:
    void SetUp() override
    {
        // The calculation module is moved into the window, which owns it from here on; M() reaches
        // it through the window.
        Window = std::make_unique<TFormDevavuMainCVCustom>(std::make_unique<TSCM3ControlValves>());
        // Has to follow the line above, because M() dereferences Window.
        EnterThreePoints(M());
    }
    // Runs before the suite deletes Program, so the window never outlives the program it was built
    // in.
    void TearDown() override { Window.reset(); }
    // The reference belongs to the window's module and is invalid once TearDown has reset the
    // window.
    TCustomMCM3ControlValves& M() { return *Window->GetMySCM()->GetMCMControlValves(); }
    // The value table as the user opens it (Ctrl+T), handed to the checks while it is open.
    void WithValueTable(TFormShowGraphics& form, const std::function<void(TFormValueTable&)>& check)
    {
        // Tells a check that ran from a table that never opened; without it, the expectations
        // inside the check would be skipped unnoticed.
        bool shown = false;
        // The table is modal, so the key press below does not return while it is open. A timer
        // still fires in the table's own event loop and can reach it there.
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            // The cast gives null while no modal window is up or another kind is; the next tick,
            // 10 ms later, looks again.
            auto* t = qobject_cast<TFormValueTable*>(QApplication::activeModalWidget());
            if (!t) return;
            // Stopped before the check, since a check that pumps events would otherwise be entered
            // a second time by the next tick.
            poll.stop();
            shown = true;
            check(*t);
            // A failed ASSERT in the check leaves just the check, so the table is still closed
            // here and the key press can return.
            t->ButtonClose()->click();
        });
        poll.start();
        form.activateWindow();
        // A failed ASSERT here ends this helper, not the calling test.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        // Comes back after the timer's handler has closed the table, so shown is final on the next
        // line.
        QTest::keyClick(&form, Qt::Key_T, Qt::ControlModifier);
        EXPECT_TRUE(shown);
    }

    // kv over Qm for p2 from 5 to 8 bar, 11 points a curve.
    static void Family(TFormShowGraphics& form, int curves)
    {
        // Automatic goes off before the first setting and on again after the last, so the setters
        // in between all work with it off.
        form.SetAutomatic(false);
        form.SetUseZAxis(true);
        form.SetXParameterName(QStringLiteral("Qm"));
        form.SetZParameterName(QStringLiteral("p2"));
        form.SetZmin(5);
        form.SetZmax(8);
        form.SetMaxNoOfPoints(11);
        // Z values are spread evenly from end to end: 3 curves stand at 5, 6.5 and 8 bar, 4 curves
        // at 5, 6, 7 and 8.
        form.SetMaxNoOfCurves(curves);
        form.SetAutomatic(true);
    }

    // Owns the module and the document that the study forms read, so a form has to be deleted
    // before it is reset.
    std::unique_ptr<TFormDevavuMainCVCustom> Window;
};

TEST_F(StudyCommands, AFrozenCurveStandsBesideTheActiveOneInTheTableAndGoesWithAnotherX)
{
    auto* form = new TFormShowGraphics(Window.get());
    ASSERT_TRUE(form->InitParameters(Window->WindowCalcSource(), M().kv, true));
    form->SetMaxNoOfPoints(11);
    form->SetXParameterName(QStringLiteral("Qm"));
    // Freezing keeps the curve that is there, so the first run must have ended before the action
    // is triggered.
    ASSERT_TRUE(WaitForStudy(*form));
    form->resize(900, 600);
    form->show();
    form->ActionFreezeGraphics()->trigger();
    ASSERT_TRUE(form->MemoryFilled());
    // A changed input brings a new active curve; the frozen one stays.
    M().P1->SetValuesParallel(12, isUser, M().P1->GetCalcUnitNo(), false);
    // No run is asked for here: the changed input in the document is enough to start one.
    ASSERT_TRUE(WaitForStudy(*form));
    QApplication::processEvents();
    // The active curve comes first and the frozen one second; the table's columns c0 and c1 follow
    // the same order.
    ASSERT_EQ(form->Chart()->Chart()->series().size(), 2);
    EXPECT_EQ(form->Chart()->Chart()->series()[1]->name(), QStringLiteral("Store"));
    SaveScreenshot(*form, QStringLiteral("study_frozen_curve"));

    WithValueTable(*form, [&](TFormValueTable& t) {
        TClientDataSet& ds = t.ClientDataSet1();
        // One column for X and one for each of the two curves.
        ASSERT_EQ(ds.FieldCount(), 3);
        EXPECT_EQ(ds.Fields(1)->FieldName(), QStringLiteral("c0"));
        EXPECT_EQ(ds.Fields(2)->FieldName(), QStringLiteral("c1"));
        EXPECT_EQ(t.Grid()->ItemCaption(1), form->ShortLegendEntry(*form->YCalcParameter()));
        EXPECT_EQ(t.Grid()->ItemCaption(2), QStringLiteral("Store"));
        EXPECT_TRUE(t.Grid()->ItemCaption(0).startsWith(form->XCalcParameter()->GetHint(ahShort)));
        // One row per X; the frozen curve's kv lies above the new one's (P1 12 bar: more pressure drop).
        ASSERT_EQ(ds.RecordCount(), 11);
        // Both curves have a value in the same row, so they are compared at the same X, point by
        // point.
        for (ds.First(); !ds.Eof(); ds.Next())
            EXPECT_GT(double(GetDBExtValue(ds.FieldByName(QStringLiteral("c1")))),
                      double(GetDBExtValue(ds.FieldByName(QStringLiteral("c0")))));
    });

    // A curve frozen over Qm has no place on a p2 axis. The memory is emptied by the setter
    // itself, which is why the next line checks it before waiting for the new run.
    form->SetXParameterName(QStringLiteral("p2"));
    EXPECT_FALSE(form->MemoryFilled());
    ASSERT_TRUE(WaitForStudy(*form));
    QApplication::processEvents();
    EXPECT_EQ(form->Chart()->Chart()->series().size(), 1);
    delete form;
}

TEST_F(StudyCommands, ASwitchXGivesARowPerSwitchText)
{
    auto* form = new TFormShowGraphics(Window.get());
    ASSERT_TRUE(form->InitParameters(Window->WindowCalcSource(), M().fl2, true));
    form->SetXParameterName(QStringLiteral("ValveType"));
    ASSERT_TRUE(WaitForStudy(*form));
    form->show();
    // The cast is null for an item that is no switch; the text list below needs the switch type.
    auto* valveType = dynamic_cast<TCustomCalcMultiSwitch*>(form->XCalcParameter());
    ASSERT_NE(valveType, nullptr);
    // A point's x is an index into this list.
    const QStringList texts = valveType->GetTranslatedValueList();
    WithValueTable(*form, [&](TFormValueTable& t) {
        TClientDataSet& ds = t.ClientDataSet1();
        // A row per computed step with its text, in order; the stair's added end is none.
        const tValueArrayItem& curve = form->Points()[0];
        QStringList expected;
        // An index past the end gives a default string instead of failing: with 5 texts, x = 5 has
        // no entry, and the removal below drops it.
        for (int i = 0; i < curve.nop; ++i) expected << texts.value(int(curve.vc[i].x));
        expected.removeAll(QString());
        // Keeps the comparison from passing on an empty or single-row table.
        ASSERT_GT(expected.size(), 1);
        QStringList rows;
        for (ds.First(); !ds.Eof(); ds.Next()) rows << ds.FieldByName(QStringLiteral("x"))->AsString();
        EXPECT_EQ(rows, expected);
    });
    delete form;
}

TEST_F(StudyCommands, TheDocumentsFileKeepsTheStudyAndALoadGivesItBack)
{
    auto* form = new TFormShowGraphics(Window.get());
    ASSERT_TRUE(form->InitParameters(Window->WindowCalcSource(), M().kv, true));
    form->SetMaxNoOfPoints(11);
    form->SetXParameterName(QStringLiteral("Qm"));
    ASSERT_TRUE(WaitForStudy(*form));
    TSuperCalcModule& doc = *Window->GetMySCM();
    TMxFile* file = MxFileList()->FileOfGUID(doc.GUID(), true);
    // Saving the document is enough to have the open study written along with it; the form is not
    // called.
    doc.SaveToTag(*file, file->CalculationTag());
    // The tag is found by the study's item names, X first and Y last. The place between them is
    // empty because no Z was chosen.
    TLumBinaryTag* tag = StudyTag(*file, QStringLiteral("Qm -  - kv"), false);
    ASSERT_NE(tag, nullptr);
    // Changes whenever a stored setting is added or dropped, so this number has to be kept in
    // step.
    EXPECT_EQ(tag->Attributes().Count(), 20);
    // The last argument is the fallback for a missing attribute; 0 differs from the expected
    // value, so a missing one fails.
    EXPECT_EQ(file->AttributeAsInteger(tag, QStringLiteral("MaxNoOfPoints"), 0), 11);
    // The test never set this limit; it is the one the form chose for Qm.
    EXPECT_NEAR(double(file->AttributeAsFloat(tag, QStringLiteral("XMin"), 0)), 30000, 1E-9);

    // Changed afterwards, the study takes back what the file holds when the document loads it; 5000 points
    // stored run as many as the table holds.
    form->SetXmin(40000);
    // Form and file now differ in both values, so what is read after the load can have come from
    // the file alone.
    file->AddLongIntAttr(tag, QStringLiteral("MaxNoOfPoints"), 5000);
    doc.LoadFromTag(*file, file->CalculationTag());
    // Lets the event loop run what the load may have left queued before the form is read.
    QTest::qWait(0);
    QApplication::processEvents();
    EXPECT_NEAR(double(form->Xmin()), 30000, 1E-9);
    // The setting keeps the stored 5000; the limit shows in the run's result below, which has 1000
    // points.
    EXPECT_EQ(form->MaxNoOfPoints(), 5000);
    form->DoCalculate();
    ASSERT_TRUE(WaitForStudy(*form));
    EXPECT_EQ(form->Points()[0].nop, 1000);
    delete form;
}

TEST_F(StudyCommands, TheRulersValuesGoIntoTheUsersDocumentAsOneUndoStep)
{
    auto* form = new TFormShowGraphics(Window.get());
    ASSERT_TRUE(form->InitParameters(Window->WindowCalcSource(), M().kv, true));
    Family(*form, 4);
    form->DoCalculate();
    ASSERT_TRUE(WaitForStudy(*form));
    form->resize(900, 600);
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    // The ruler follows the mouse to about 50 000 kg/h.
    TKelChart& chart = *form->Chart();
    // Just the x of the mapped point is used. The mouse's height comes from the middle of the
    // plot, so the 0 passed for y does not matter.
    const QPointF at = chart.Chart()->mapToPosition(QPointF(50000, 0), chart.Chart()->series()[0]);
    QTest::mouseMove(chart.viewport(), QPoint(int(at.x()), int(chart.Chart()->plotArea().center().y())));
    QApplication::processEvents();
    ASSERT_TRUE(chart.ValidRulerPosition());
    const double ruler = double(chart.RulerXValue());
    // The mouse stands on whole pixels. With 90000 kg/h across fewer than 900 pixels, one pixel is
    // worth more than 100 kg/h, hence the wide tolerance.
    ASSERT_NEAR(ruler, 50000, 500);
    // The read-out: X and Y at the ruler to five digits, the highlighted curve's Z.
    TKeldxStatusBar& status = *form->StatusBar();
    const QString xPrefix = M().Qm->GetHint(ahShort) + QStringLiteral(": ");
    ASSERT_TRUE(status.Panel(1)->text().startsWith(xPrefix)) << status.Panel(1)->text().toStdString();
    // Group separators are taken out so that a text such as "50.123" in a German locale parses as
    // 50123.
    const QString shown = status.Panel(1)->text().mid(xPrefix.size()).remove(QLocale().groupSeparator());
    Extended read = 0;
    ASSERT_TRUE(TryStrToFloat(shown, LocaleDecimalSeparator(), read)) << shown.toStdString();
    EXPECT_NEAR(double(read), ruler, 5.0) << "five significant digits";
    EXPECT_TRUE(status.Panel(2)->text().startsWith(M().kv->GetHint(ahShort) + QStringLiteral(": ")));
    // In a family, a curve's series is named by its Z value, and the first curve is the
    // highlighted one.
    EXPECT_EQ(status.Panel(3)->text(),
              M().p2->GetHint(ahShort) + QStringLiteral(": ") + chart.Chart()->series()[0]->name());
    EXPECT_EQ(status.Panel(0)->text(), QStringLiteral("Automatik"));
    EXPECT_EQ(status.Panel(4)->text(), QStringLiteral("Lineal folgt Maus"));
    SaveScreenshot(*form, QStringLiteral("study_status_read_out"));
    TSuperCalcModule& doc = *Window->GetMySCM();
    // Taken before the key press, so the difference counts the steps made by applying the values.
    const int steps = doc.HistoryCount();
    QTest::keyClick(form, Qt::Key_F7, Qt::ControlModifier);
    EXPECT_NEAR(double(M().Qm->GetValue()), ruler, 1E-6);
    // The first curve of the family carries the lower Z limit, 5 bar.
    EXPECT_NEAR(double(M().p2->GetValue()), 5, 1E-12) << "the highlighted curve's Z";
    // Two inputs were changed, yet a single undo takes both back.
    EXPECT_EQ(doc.HistoryCount(), steps + 1);
    delete form;
}

TEST_F(StudyCommands, SwappingXAndZSwapsTheirRanges)
{
    auto* form = new TFormShowGraphics(Window.get());
    ASSERT_TRUE(form->InitParameters(Window->WindowCalcSource(), M().kv, true));
    // Without a Z axis there is nothing to swap X with.
    EXPECT_FALSE(form->ActionFlipParameters()->isEnabled());
    Family(*form, 3);
    ASSERT_TRUE(form->ActionFlipParameters()->isEnabled());
    form->ActionFlipParameters()->trigger();
    EXPECT_EQ(form->XParameterName(), QStringLiteral("p2"));
    EXPECT_EQ(form->ZParameterName(), QStringLiteral("Qm"));
    EXPECT_NEAR(double(form->Xmin()), 5, 1E-12);
    EXPECT_NEAR(double(form->Xmax()), 8, 1E-12);
    // The family helper sets no X range, so 30000 to 120000 is the form's own choice for Qm,
    // carried over to Z.
    EXPECT_NEAR(double(form->Zmin()), 30000, 1E-6);
    EXPECT_NEAR(double(form->Zmax()), 120000, 1E-6);
    form->DoCalculate();
    ASSERT_TRUE(WaitForStudy(*form));
    ASSERT_EQ(form->NoOfCurves(), 3);
    // Three curves over the swapped range: both ends and the middle, (30000 + 120000) / 2 = 75000.
    const double z[] = {30000, 75000, 120000};
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(double(form->Points()[c].zValue), z[c], 1E-6) << c;
    delete form;
}

} // namespace

namespace {

// Caption markup as the user reads it: the X list and the value table name the items in letters and
// superscripts, on screen and in the text file saved from the table.
TEST_F(StudyCommands, TheXListAndTheValueTableShowLettersNotMarkup)
{
    auto* form = new TFormShowGraphics(Window.get());
    ASSERT_TRUE(form->InitParameters(Window->WindowCalcSource(), M().kv, true));
    form->SetMaxNoOfPoints(11);
    form->SetXParameterName(QStringLiteral("Qm"));
    ASSERT_TRUE(WaitForStudy(*form));
    form->show();
    QStringList listed;
    for (int i = 0; i < form->ComboBoxX()->count(); ++i) listed << form->ComboBoxX()->itemText(i);
    // An empty list would let the loop below pass without looking at a text.
    ASSERT_GT(listed.size(), 5);
    for (const QString& text : listed)
        EXPECT_FALSE(text.contains(u'<') || text.contains(u'>') || text.contains(u'^')) << text.toStdString();
    // Point 1's density, "<rho>1" in markup.
    EXPECT_TRUE(std::any_of(listed.begin(), listed.end(),
                            [](const QString& t) { return t.contains(QStringLiteral("\u03C11")); }))
        << listed.join(u'|').toStdString();
    // Picking an entry still picks its item.
    const int rho = int(std::find_if(listed.begin(), listed.end(),
                                     [](const QString& t) { return t.contains(QStringLiteral("\u03C11")); }) -
                        listed.begin());
    // The position in the copied list is also the combo box index, because the list was filled in
    // that order.
    form->ComboBoxX()->setCurrentIndex(rho);
    // The change handler is called directly, in place of the user's pick.
    form->ComboBoxXChange(form->ComboBoxX());
    ASSERT_NE(form->XCalcParameter(), nullptr);
    // The item's own hint still holds markup, so it is converted before the comparison.
    EXPECT_TRUE(MarkupAsUnicode(form->XCalcParameter()->GetHint(ahAuto)).contains(QStringLiteral("\u03C11")));
    form->SetXParameterName(QStringLiteral("Qm"));
    ASSERT_TRUE(WaitForStudy(*form));

    QTemporaryDir dir;
    const QString txt = dir.filePath(QStringLiteral("table.txt"));
    WithValueTable(*form, [&](TFormValueTable& t) {
        EXPECT_EQ(t.Grid()->ItemCaption(1), QStringLiteral("Kv [m\u00B3/h]"));
        SaveScreenshot(t, QStringLiteral("study_value_table"));
        // Saved while the table is still open; the helper closes it right after this check.
        t.SaveTable(txt);
    });
    QFile saved(txt);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(saved.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("Kv [m\u00B3/h]"))) << text.toStdString();
    EXPECT_FALSE(text.contains(u'^')) << text.toStdString();
    delete form;
}

} // namespace
