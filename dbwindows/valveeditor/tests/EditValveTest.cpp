// The valve-data editor as a user works it: opened from the real control-valve window's "Erweiterte
// Ventildaten" on a shipped valve, started the program's way; the regression window it drives, closed as a
// user closes it.

#include "dbwindows/valveeditor/fEditValve.h"

#include "app/controlvalve/CVWindowServices.h"
#include "app/edition/ui/FMainTez.h"
#include "app/start/ProgramStart.h"
#include "calc/items/CalcMultiSwitch.h"
#include "calc/items/CalcSwitch.h"
#include "calc/items/DataSwitch.h"
#include "calc/items/ParameterKinds.h"
#include "calcui/ui/CalcNumContainer.h"
#include "calcui/ui/CalcNumEdit.h"
#include "controls/ui/KelChart.h"
#include "controlvalve/MCM3ControlValves.h"
#include "controlvalve/SCM3ControlValves.h"
#include "databases/valvedb/DataModuleVDB.h"
#include "databases/valvedesc/ValveDescriptionRecord.h"
#include "databases/valvedesc/ValveFunctionDescription.h"
#include "databases/valves/CDSValves.h"
#include "dbdialogs/regression/PointSeries.h"
#include "dbdialogs/regression/SCMRegression.h"
#include "dbwindows/regression/fMainRegression.h"
#include "dbdialogs/valvedata/SCMaValve.h"
#include "dbdialogs/valvedata/ui/fShowFunction.h"
#include "foundation/decl/Paths.h"
#include "foundation/numbers/MathUtil.h"
#include "foundation/settings/UMainOptions.h"
#include "foundation/tables/ClientDataSet.h"
#include "foundation/tables/TableField.h"
#include "foundation/ui/ScriptedUiService.h"
#include "program/libraries/ProgramLibraries.h"
#include "testsupport/ProgramWindows.h"
#include "testsupport/Screenshot.h"
#include "testsupport/ShippedValve.h"

#include <QAction>
#include <QApplication>
#include <QCategoryAxis>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineSeries>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

// Readable texts in the failure messages.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

// Both globals live as long as the suite, not a single test: SetUpTestSuite creates them and
// TearDownTestSuite deletes and nulls them. What one test changes in the program or the database
// folder is therefore still there for the next.
TProgramWithWindows* gProgram = nullptr;
QTemporaryDir* gDatabase = nullptr;

// The valve database of a copy of the program folder's: the editor writes where the database came from.
void LoadValveDatabaseCopy()
{
    // QFile::copy does not overwrite, so this counts on the temporary directory starting empty.
    const QDir shipped(GetExePath() + QStringLiteral("Daten"));
    for (const QString& f : shipped.entryList(QDir::Files))
        QFile::copy(shipped.filePath(f), gDatabase->filePath(f));
    // The trailing slash is part of the folder name: the database-mode test compares Folder() with
    // exactly this spelling.
    QString path = gDatabase->path() + u'/';
    // ADD_FAILURE records the failure without leaving the function, so the options below are
    // stored in either case.
    if (!DataModuleVDB()->LoadValveDatabase(path, true, false)) ADD_FAILURE() << "the copy does not load";
    // Each window loads the databases of the stored options' folders: the valve database's is the copy.
    MainOptions().SetUseDefaultDBPath(false);
    MainOptions().SetControlValvesDBPath(path);
    MainOptions().SaveToReg();
}

// Each test gets a fresh control-valve window with valve 1 selected, while program and database
// copy are shared by the suite. Tests either drive the editor modally through InEditor, when the
// way back into the calculation matters, or hold an unattached one from Editor.
class EditValve : public testing::Test
{
public:
    static void SetUpTestSuite()
    {
        // The directory has to exist before the program is made, because the program is handed
        // LoadValveDatabaseCopy, which copies into gDatabase.
        gDatabase = new QTemporaryDir;
        gProgram = new TProgramWithWindows(LoadValveDatabaseCopy);
    }
    static void TearDownTestSuite()
    {
        // Reverse order of creation: the program goes first, so the folder its database was loaded
        // from is not removed under it.
        delete gProgram;
        gProgram = nullptr;
        delete gDatabase;
        gDatabase = nullptr;
    }

protected:
    void SetUp() override
    {
        // FormCreate comes before the window is shown, and the valve is located only once the
        // window is exposed. A failed ASSERT in SetUp keeps the test body from running, but
        // TearDown still runs.
        Window = std::make_unique<TFormDevavuMainControlValves>();
        Window->FormCreate(nullptr);
        Window->resize(1280, 900);
        Window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
        LocateShippedValve();
    }
    void TearDown() override
    {
        // The changed mark is cleared and the documents are discarded before the window is
        // destroyed, so that a test which left edits behind does not end in a save question no one
        // answers.
        Window->SetDataChanged(false);
        Window->CloseAll(smDiscard);
        Window.reset();
        Pump();
    }

    TCustomMCM3ControlValves& M() { return *Window->GetMySCM()->GetMCMControlValves(); }
    tValveDescription& Valve()
    {
        // Hands out the calculation's own description, not a copy: what a test sets here is what
        // the next Editor() starts from, and what OK in the editor changes can be read here. The
        // cast is dereferenced unchecked, so the valve type must hold a tValveDescription.
        return *dynamic_cast<tValveDescription*>(&M().ValveType->GetValveDescription());
    }

    // Valve 1 of the demonstration series "PG 100 R": FL², xT and Fd curves, DIN sizes.
    void LocateShippedValve()
    {
        // The leading :: picks the helper from the test support; without it the name would find
        // this member, which takes no arguments.
        ASSERT_TRUE(::LocateShippedValve(Valve(), 1));
        // Maker and series as the valve selection names them.
        M().VManufacturer->SetText(Valve().Manufacturer());
        M().VSeries->SetText(Valve().Series());
        M().ValveFromDatabase->SetChecked(true);
    }

    // The editor as "Erweiterte Ventildaten" opens it, for work on it while it is modal.
    bool InEditor(const std::function<void(TFormEditValve&)>& work)
    {
        // The action does not return until the editor closes, so the work has to be handed in
        // beforehand. The tests end it with a click on OK or Cancel, and check the returned flag,
        // since expectations inside work prove nothing if it never ran.
        return InModal<TFormEditValve>([this] { Window->ActionEditValve->trigger(); }, work);
    }
    // The editor made as the action makes it, not shown.
    std::unique_ptr<TFormEditValve> Editor()
    {
        auto form = std::make_unique<TFormEditValve>();
        form->SetParQuill(false);
        // Mode 3 is neither 0 nor 1, so both the Kv and the Cv items are shown. The form is
        // initialised from the window's document, so changes to Valve() must be made before
        // Editor() is called.
        form->InitSCM(*Window->GetMySCM(), 3);
        return form;
    }
    static void Click(TFormEditValve& form, int function, const char* button)
    {
        // The button is looked up by its caption, so a wrong caption gives null and fails here.
        // Being enabled is asserted because QToolButton::click() silently does nothing on a
        // disabled button. The ASSERTs leave only this helper, not the calling test.
        QToolButton* b = form.FunctionButton(function, QString::fromLatin1(button));
        ASSERT_NE(b, nullptr) << function << button;
        ASSERT_TRUE(b->isEnabled()) << function << button;
        b->click();
        Pump();
    }
    // The count runs on over the whole suite, since the program is shared. Tests therefore take it
    // before an action and compare with before + 1, or with before where no message may come.
    static std::size_t Messages() { return gProgram->Ui.MessageCalls().size(); }
    static QString LastMessage()
    {
        const auto calls = gProgram->Ui.MessageCalls();
        return calls.empty() ? QString() : calls.back().Message.Msg;
    }

    std::unique_ptr<TFormDevavuMainControlValves> Window;
};

// Standard 1 lists the DN sizes, 2 the inch sizes and 3 both, DN first: 37 + 37 = 74 entries, so
// index 37 is the first inch size. For 1 and 2 index 37 would lie past the end, hence the null
// AtRow37.
TEST_F(EditValve, TheSizeListsFollowTheStandard)
{
    // 37 sizes in the shipped table, the smallest DN 6 or 1/4".
    struct TCase
    {
        int Standard;
        int Count;
        const char* First;
        const char* AtRow37;
    };
    for (const TCase& c :
         {TCase{1, 37, "DN 6", nullptr}, TCase{2, 37, "1/4\"", nullptr}, TCase{3, 74, "DN 6", "1/4\""}}) {
        Valve().SetStandardId(c.Standard);
        auto form = Editor();
        const QStringList sizes = form->SCMaValve1().GetMainCalcModuleaValve()->DNV->GetValueList();
        // An ASSERT, because first() and sizes[37] below need a list of at least this length.
        ASSERT_EQ(sizes.size(), c.Count) << c.Standard;
        EXPECT_EQ(sizes.first(), QString::fromLatin1(c.First));
        if (c.AtRow37) {
            EXPECT_EQ(sizes[37], QString::fromLatin1(c.AtRow37));
        }
        EXPECT_EQ(form->SCMaValve1().GetMainCalcModuleaValve()->DNInlet->GetValueList(), sizes);
    }
    // The loop leaves standard 3 behind, so the DN standard is set again before DN texts are
    // compared.
    Valve().SetStandardId(1);
    Valve().SetDNText(QStringLiteral("DN 50"));
    // Line and valve size count as equal only if the texts match exactly: "dn 50" against "DN 50"
    // leaves LineValveSize unchecked, and the same spelling checks it.
    Valve().SetDNInletText(QStringLiteral("dn 50"));
    EXPECT_FALSE(Editor()->SCMaValve1().GetMainCalcModuleaValve()->LineValveSize->GetChecked());
    Valve().SetDNInletText(QStringLiteral("DN 50"));
    EXPECT_TRUE(Editor()->SCMaValve1().GetMainCalcModuleaValve()->LineValveSize->GetChecked());
}

TEST_F(EditValve, TheShippedValveOpensWithItsCurvesAndAFixedWidth)
{
    const bool shown = InEditor([&](TFormEditValve& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Ventildaten"));
        const QStringList entered = form.EnteredCurves();
        for (int id : {vmFl2, vmXt, vmFd}) EXPECT_TRUE(entered.contains(form.FunctionName(id))) << id;
        EXPECT_FALSE(entered.contains(form.FunctionName(vmKc)));
        // Function ids run from 1 to 13 and each function stands in one of the two lists, so the
        // sizes add up to 13 however many curves the valve has.
        EXPECT_EQ(entered.size() + form.FreeCurves().size(), 13);
        // The buttons follow from whether a curve exists: with one, as for FL², it can be edited
        // but not created anew; without one, as for Kc, only the reverse holds.
        EXPECT_FALSE(form.FunctionButton(vmFl2, "Neu")->isEnabled());
        EXPECT_TRUE(form.FunctionButton(vmFl2, "Bearbeiten")->isEnabled());
        EXPECT_TRUE(form.FunctionButton(vmKc, "Neu")->isEnabled());
        EXPECT_FALSE(form.FunctionButton(vmKc, "Loeschen")->isEnabled());
        // The f1 ... g2 toolbars only at the high detail level of their group.
        EXPECT_TRUE(form.FunctionToolBar(vmF1)->isHidden());
        form.Group(QStringLiteral("AAGBLiquid"))->SetDetailLevel(dlHigh);
        // Then with its switch, which the document shows or hides.
        EXPECT_EQ(form.FunctionToolBar(vmF1)->isHidden(),
                  form.ControlOfItem(QStringLiteral("f1func"))->isHidden());
        EXPECT_FALSE(form.FunctionToolBar(vmFl2)->isHidden());
        // Only the liquid group has been raised to the high detail level so far, and that must not
        // bring out the toolbar of g1.
        EXPECT_TRUE(form.FunctionToolBar(vmG1)->isHidden());
        EXPECT_FALSE(form.DataChanged());
        SaveScreenshot(form, "EditValve_LowDetail");
        // Asks for 200 pixels more width and a height of 200. The width must stay as it was, and
        // the height must stop at the minimum of 320.
        const int width = form.width();
        form.resize(width + 200, 200);
        Pump();
        EXPECT_EQ(form.width(), width);
        EXPECT_EQ(form.height(), 320);
        form.Group(QStringLiteral("AAGBGas"))->SetDetailLevel(dlHigh);
        form.resize(width, 900);
        Pump();
        SaveScreenshot(form, "EditValve_HighDetail");
        QTest::mouseClick(form.ButtonCancel(), Qt::LeftButton);
    });
    EXPECT_TRUE(shown);
}

TEST_F(EditValve, ShowingACurveScalesItsOwnAxis)
{
    auto form = Editor();
    form->show();
    Pump();
    const bool seen =
        InModal<TFormShowFunction>([&] { Click(*form, vmFd, "Anzeigen"); },
                                   [](TFormShowFunction& f) {
                                       // An axis that is not fixed scales to the curve. With a
                                       // highest value of 0.46 it ends below 0.6, which an axis
                                       // running to 1 would fail.
                                       EXPECT_FALSE(f.Chart()->LeftAxis()->property("Fixed").toBool());
                                       EXPECT_EQ(f.SeriesFunction()->count(), 101);
                                       // The Fd curve of the series rises from 0.05 to 0.46 over the opening.
                                       EXPECT_LT(f.Chart()->LeftAxis()->max(), 0.6);
                                       EXPECT_EQ(f.Chart()->LeftAxis()->titleText(),
                                                 QStringLiteral("Ventilformfaktor (Betriebspunkt) - Fd [-]"));
                                       QTest::mouseClick(f.ButtonOk(), Qt::LeftButton);
                                   });
    EXPECT_TRUE(seen);
}

TEST_F(EditValve, NewWithoutACurveLeavesEverythingAsItWas)
{
    auto form = Editor();
    form->show();
    Pump();
    // Both lists are kept from before the click, since opening "Neu" moves the function between
    // them and closing without a curve has to move it back.
    const QStringList entered = form->EnteredCurves(), free = form->FreeCurves();
    const bool seen =
        InModal<TFormMainRegression>([&] { Click(*form, vmKc, "Neu"); },
                                     [](TFormMainRegression& r) {
                                         // A new function is fitted to measured values.
                                         EXPECT_EQ(r.GetCurrentSCM()->MCM()->InputOf->GetSwitchStatus(), 1);
                                         ASSERT_NE(r.ActionProgramOptions, nullptr);
                                         EXPECT_FALSE(r.ActionProgramOptions->isEnabled());
                                         EXPECT_TRUE(r.ActionSaveAndClose->isVisible());
                                         r.close();
                                     });
    EXPECT_TRUE(seen);
    // The function goes back to the free ones (at their end).
    EXPECT_EQ(form->EnteredCurves(), entered);
    // Compared sorted, because the returned function need not stand where it stood before; only
    // the set of names has to be the same.
    QStringList sorted = form->FreeCurves(), expected = free;
    sorted.sort();
    expected.sort();
    EXPECT_EQ(sorted, expected);
    EXPECT_TRUE(form->FunctionButton(vmKc, "Neu")->isEnabled());
    EXPECT_FALSE(form->FunctionButton(vmKc, "Bearbeiten")->isEnabled());
    EXPECT_FALSE(form->DataChanged());
}

// The characteristic type keeps the standard law even while a measured curve stands for it, and
// deleting the curve brings that law back. The last case has no law behind it, only
// ctMeasuredValues, and falls back to equal percentage.
TEST_F(EditValve, DeletingTheMeasuredCharacteristicGivesBackItsStandardLaw)
{
    const std::pair<teCharacteristicType, const char*> cases[] = {{ctMVLin, "Linear"},
                                                                  {ctMVOO, "Auf/Zu"},
                                                                  {ctMVMODEQ, "Modifiziert"},
                                                                  {ctMVEQ, "Gleichprozentig"},
                                                                  {ctMeasuredValues, "Gleichprozentig"}};
    for (const auto& [type, expected] : cases) {
        // Coefficients 0 and 1 are the line y = x. The curve only has to exist, so that the
        // function counts as entered and "Loeschen" is enabled; its shape does not matter here.
        Valve().LoadByHand(vmCharacteristic, false, tPolynom{0, 1}, 1, 0, 1);
        Valve().SetCharacteristicType(type);
        auto form = Editor();
        TMCMaValve& m = *form->SCMaValve1().GetMainCalcModuleaValve();
        ASSERT_TRUE(form->EnteredCurves().contains(form->FunctionName(vmCharacteristic)));
        ASSERT_EQ(m.CharacteristicType->GetSwitchStatus(), int(type));
        // The answer is scripted before the click, because the question is asked and answered
        // while the click is still being handled.
        gProgram->Ui.ScriptResult(mrYes);
        const std::size_t before = Messages();
        Click(*form, vmCharacteristic, "Loeschen");
        ASSERT_EQ(Messages(), before + 1);
        EXPECT_EQ(LastMessage(), QStringLiteral("Soll die ausgewaehlte Funktion geloescht werden?"));
        EXPECT_EQ(m.CharacteristicType->GetText(), QString::fromLatin1(expected)) << int(type);
        EXPECT_TRUE(form->FreeCurves().contains(form->FunctionName(vmCharacteristic)));
        EXPECT_TRUE(form->DataChanged());
    }
}

// The regression window of a function, its document given the coefficients c and saved with "Speichern und
// schliessen"; the regression type as given.
void FitAndSave(TFormEditValve& form, int function, const tPolynom& c, tRegressionType type,
                const char* button = "Bearbeiten")
{
    // The click runs inside the first callback and returns only when the regression window has
    // closed; the second works on the open window and closes it through the save action.
    const bool seen = InModal<TFormMainRegression>(
        [&] {
            QToolButton* b = form.FunctionButton(function, QString::fromLatin1(button));
            ASSERT_TRUE(b && b->isEnabled());
            b->click();
        },
        [&](TFormMainRegression& r) {
            TMCMRegression& m = *r.GetCurrentSCM()->MCM();
            {
                // The guard lives only in this inner block. It has to be gone before the save
                // action is triggered, so that the document is no longer in the middle of an
                // update when it is saved.
                const TCalcUpdateGuard update(r.GetCurrentSCM());
                m.InputOf->SetSwitchStatus(0);
                m.RegressionType->SetSwitchStatus(int(type));
                // A polynomial of level 9 has ten coefficients, so all ten are written and none of
                // the earlier curve remains. Callers name only the first ones and count on the
                // rest of c being zero.
                m.Level->SetValue(9);
                for (int i = 0; i < 10; ++i) m.K[std::size_t(i)]->SetValue(c[std::size_t(i)]);
                m.minX->OverruleValue(0, false);
                m.maxX->OverruleValue(1, false);
            }
            r.ActionSaveAndClose->trigger();
        });
    EXPECT_TRUE(seen);
}

// Values at 0.75 (1.0 for Fd) to 3 significant digits, clamped to 0 .. 1 for the valve factors: a constant
// 1.0234 stores 1 as xT and 1.02 as F1; 0.5 x stores 0.5 as Fd (0.375 would be its value at 0.75).
TEST_F(EditValve, TakingCurvesOverStoresTheirValues)
{
    auto form = Editor();
    form->show();
    Pump();
    // The editor's own description, into which each saved fit is written; the calculation's
    // description behind Valve() is not looked at here.
    tValveDescription& v = *form->SCMaValve1().GetMainCalcModuleaValve()->Description();
    FitAndSave(*form, vmXt, tPolynom{1.0234L}, tRegressionType::rtPolynomial);
    EXPECT_EQ(v.Xt75(), 1);
    form->Group(QStringLiteral("AAGBLiquid"))->SetDetailLevel(dlHigh);
    // The valve starts without an F1 curve, so only "Neu" is enabled for it, while xT, Fd and FL²
    // come with curves and are edited.
    FitAndSave(*form, vmF1, tPolynom{1.0234L}, tRegressionType::rtPolynomial, "Neu");
    EXPECT_NEAR(double(v.InterceptLiq()), 1.02, 1e-15);
    FitAndSave(*form, vmFd, tPolynom{0, 0.5L}, tRegressionType::rtPolynomial);
    EXPECT_NEAR(double(v.Fd100()), 0.5, 1e-15);
    EXPECT_TRUE(form->DataChanged());
    EXPECT_TRUE(v.GetValveFunction(vmFd).HasChanged());

    // A spline is stored as function type 2 and opens as a polynomial fit.
    FitAndSave(*form, vmFl2, tPolynom{0.8L, 0.1L}, tRegressionType::rtSpline);
    EXPECT_EQ(v.GetValveFunction(vmFl2).FunctionType(), 2);
    const bool seen = InModal<TFormMainRegression>([&] { Click(*form, vmFl2, "Bearbeiten"); },
                                                   [](TFormMainRegression& r) {
                                                       TMCMRegression& m = *r.GetCurrentSCM()->MCM();
                                                       EXPECT_EQ(m.RegressionType->GetSwitchStatus(),
                                                                 int(tRegressionType::rtPolynomial));
                                                       EXPECT_EQ(m.InputOf->GetSwitchStatus(), 0);
                                                       r.close();
                                                   });
    EXPECT_TRUE(seen);
}

TEST_F(EditValve, EditingTheFl2CurveWritesTheRefittedValveIntoTheCalculation)
{
    TFormMainRegression* regression = nullptr;
    // Starts as not available, so that the check after the editor has closed fails if the
    // regression callback never got as far as the fit.
    Extended fitted75 = NA;
    const bool shown = InEditor([&](TFormEditValve& form) {
        const bool seen = InModal<TFormMainRegression>(
            [&] { Click(form, vmFl2, "Bearbeiten"); },
            [&](TFormMainRegression& r) {
                regression = &r;
                TSCMRegression& doc = *r.GetCurrentSCM();
                // The 21 points of the shipped curve 12 and its coefficients.
                EXPECT_EQ(doc.GetMeasuredValues().Count(), 21);
                EXPECT_EQ(doc.MCM()->InputOf->GetSwitchStatus(), 0);
                EXPECT_NEAR(double(doc.MCM()->K[0]->GetCalcValue()), 0.9448202913728009, 1e-15);
                SaveScreenshot(r, "EditValve_Regression");
                // One point moved down; the offer to fit the curve to it taken.
                TPointSeries points = doc.GetMeasuredValues();
                points.SetXY(15, points.XValue(15), points.YValue(15) - 0.05L);
                // The offer to fit is made within AssignMeasuredValues, so the yes must be
                // scripted before that call. Accepting it turns the input from coefficients (0) to
                // measured values (1).
                gProgram->Ui.ScriptResult(mrYes);
                doc.AssignMeasuredValues(points, true);
                EXPECT_EQ(doc.MCM()->InputOf->GetSwitchStatus(), 1);
                // Read before the save action, which closes the window the document belongs to.
                fitted75 = doc.yValue(0.75L);
                r.ActionSaveAndClose->trigger();
            });
        EXPECT_TRUE(seen);
        EXPECT_TRUE(form.DataChanged());
        QTest::mouseClick(form.ButtonOk(), Qt::LeftButton);
    });
    ASSERT_TRUE(shown);
    ASSERT_TRUE(IsAvail(fitted75));
    // The new curve's value at 0.75 to 3 digits, now the calculation's FL².
    EXPECT_NEAR(double(Valve().FlSquare75()), double(RoundSignificant(fitted75, 3)), 1e-12);
    EXPECT_NEAR(double(M().fl2_75->GetCalcValue()), double(Valve().FlSquare75()), 1e-12);
    EXPECT_TRUE(M().ValveFromVa4Database->GetChecked());
}

TEST_F(EditValve, TheCloseBoxAsksWhetherToTakeTheChangesOver)
{
    struct TCase
    {
        int Answer;
        bool StaysOpen;
        int Result;
    };
    // Cancel keeps the editor open, No closes it as rejected and Yes as accepted. The result of 0
    // given for Cancel is not compared, since that round ends before the check.
    for (const TCase& c : {TCase{mrCancel, true, 0}, TCase{mrNo, false, QDialog::Rejected},
                           TCase{mrYes, false, QDialog::Accepted}}) {
        auto form = Editor();
        form->show();
        Pump();
        TMCMaValve& m = *form->SCMaValve1().GetMainCalcModuleaValve();
        // Entered as a user value, so that the editor counts as changed; the assertion below makes
        // sure of it before the question is expected.
        m.Seat->SetValuesParallel(42, isUser, m.Seat->GetCalcUnitNo(), false);
        Pump();
        ASSERT_TRUE(form->DataChanged());
        gProgram->Ui.ScriptResult(c.Answer);
        const std::size_t before = Messages();
        form->close();
        Pump();
        ASSERT_EQ(Messages(), before + 1);
        EXPECT_EQ(LastMessage(), QStringLiteral("Wollen Sie die Aenderungen uebernehmen?"));
        EXPECT_EQ(form->isVisible(), c.StaysOpen) << c.Answer;
        if (c.Answer == mrCancel) {
            SaveScreenshot(*form, "EditValve_CloseQuestion");
            continue;
        }
        EXPECT_EQ(form->result(), c.Result);
        if (c.Answer == mrYes) {
            EXPECT_EQ(m.Description()->Seat(), 42);
        }
    }
}

TEST_F(EditValve, TheDescriptionKeepsOnlyDeviationsFromTheTypicalValues)
{
    // From the control-valve document: F1 overwritten with the typical value, F2 with another.
    {
        // Switch status 0 is type 1 in the table of typical values, which counts from 1; the
        // second half of the test adds the 1 to the status itself.
        M().ValveType->SetSwitchStatus(0);
        tValveDescription written;
        written.SetInwardFlow(Valve().InwardFlow());
        // The first refresh is needed to fill in the trim and Kvs by which the typical values are
        // looked up. The second one, after F1 and F2 have been overwritten, is the one being
        // tested.
        TFormEditValve::RefreshValveDescription(written, *Window->GetMySCM());
        tTypicalSoundValues typical;
        DataModuleCDSValves().GetTypicalValues7(1, written.ValveTrim(), written.InwardFlow() + 1,
                                                written.kvs(), typical);
        ASSERT_TRUE(IsAvail(typical.f1));
        // F1 equal to the typical value must be stored as not available, whereas F2, one above its
        // typical value, must be stored as it is.
        M().f1->ModifyValue(typical.f1);
        M().f2->ModifyValue(typical.f2 + 1);
        TFormEditValve::RefreshValveDescription(written, *Window->GetMySCM());
        EXPECT_TRUE(IsNA(written.InterceptLiq()));
        EXPECT_NEAR(double(written.InclinationLiq()), double(typical.f2 + 1), 1e-12);
    }
    // From the valve-data document.
    auto form = Editor();
    TSCMaValve& doc = form->SCMaValve1();
    TMCMaValve& m = *doc.GetMainCalcModuleaValve();
    tValveDescription written;
    written.SetInwardFlow(Valve().InwardFlow());
    TFormEditValve::RefreshValveDescription(written, doc);
    // The typical values of the type, trim, flow direction and Kvs the description holds.
    tTypicalSoundValues typical;
    DataModuleCDSValves().GetTypicalValues7(m.ValveType->GetSwitchStatus() + 1, written.ValveTrim(),
                                            written.InwardFlow() + 1, written.kvs(), typical);
    ASSERT_TRUE(IsAvail(typical.f1));
    m.f1->SetValue(typical.f1);
    m.f2->SetValue(typical.f2 + 1);
    ASSERT_NEAR(double(m.f1->GetCalcValue()), double(typical.f1), 1e-12);
    // Read back from the item rather than computed, so the description can be compared for exact
    // equality; the next line makes sure it still differs from the typical value.
    const Extended f2 = m.f2->GetCalcValue();
    ASSERT_NE(f2, typical.f2);
    TFormEditValve::RefreshValveDescription(written, doc);
    EXPECT_TRUE(IsNA(written.InterceptLiq()));
    EXPECT_EQ(written.InclinationLiq(), f2);
}

// Last of the suite: the insert stays in the loaded tables (nothing is saved), where valve 1 is then replaced
// by a new row.
// A catalogue valve of Kvs 630 m3/h (its row holds Cvs 728 US gpm, 1.156 Kvs to three digits) shows Cvs
// 630 * 1.15609922 = 728.34 US gpm: 1 US gpm/psi^0.5 = 0.864978 m3/h/bar^0.5 (IEC 60534-1). 0.1 %.
TEST_F(EditValve, TheCvsOfACatalogueValveIsItsKvsInUsGallons)
{
    ASSERT_TRUE(::LocateShippedValve(Valve(), 23));
    M().VManufacturer->SetText(Valve().Manufacturer());
    M().VSeries->SetText(Valve().Series());
    M().ValveFromDatabase->SetChecked(true);
    const auto shown = [](TFormEditValve& form, const char* item) {
        // Gives -1 if the item is not shown or is not a number field, a value no capacity can
        // have, so the comparison fails instead of crashing.
        auto* field = qobject_cast<TCalcNumContainer*>(form.ControlOfItem(QString::fromLatin1(item)));
        if (!field || !field->CalcNumEdit()) return -1.0;
        return field->CalcNumEdit()->text().trimmed().remove(u',').toDouble();
    };
    const bool seen = InEditor([&](TFormEditValve& form) {
        EXPECT_NEAR(shown(form, "kvs"), 630, 1e-9);
        EXPECT_NEAR(shown(form, "Cvs"), 630 * 1.15609922, 0.001 * 728.34);
        SaveScreenshot(form, "EditValve_Cvs");
        QTest::mouseClick(form.ButtonCancel(), Qt::LeftButton);
    });
    EXPECT_TRUE(seen);
}

// Kvs and Cvs are one capacity whichever is typed: Kvs 500 m3/h is Cvs 500 x 1.15609922 = 578.05 US gpm, and
// then Cvs 100 US gpm is Kvs 100 / 1.15609922 = 86.498 m3/h (IEC 60534-1); what OK writes agrees. 0.01 %.
TEST_F(EditValve, KvsAndCvsStayOneCapacityWhicheverIsTyped)
{
    ASSERT_TRUE(::LocateShippedValve(Valve(), 23));
    M().VManufacturer->SetText(Valve().Manufacturer());
    M().VSeries->SetText(Valve().Series());
    M().ValveFromDatabase->SetChecked(true);
    const auto field = [](TFormEditValve& form, const char* item) {
        auto* c = qobject_cast<TCalcNumContainer*>(form.ControlOfItem(QString::fromLatin1(item)));
        return c ? c->CalcNumEdit() : nullptr;
    };
    const auto shown = [&](TFormEditValve& form, const char* item) {
        QLineEdit* edit = field(form, item);
        return edit ? edit->text().trimmed().remove(u',').toDouble() : -1.0;
    };
    const auto type = [&](TFormEditValve& form, const char* item, const char* text) {
        QLineEdit* edit = field(form, item);
        ASSERT_NE(edit, nullptr) << item;
        // Enters the field as a user does: focus as by the Tab key, old text selected so that
        // typing replaces it, then Tab to leave the field, which makes the entry count.
        edit->setFocus(Qt::TabFocusReason);
        Pump();
        edit->selectAll();
        QTest::keyClicks(edit, QString::fromLatin1(text));
        QTest::keyClick(edit, Qt::Key_Tab);
        Pump();
    };
    const bool seen = InEditor([&](TFormEditValve& form) {
        type(form, "kvs", "500");
        EXPECT_NEAR(shown(form, "kvs"), 500, 1e-9);
        EXPECT_NEAR(shown(form, "Cvs"), 578.05, 1e-4 * 578.05);
        type(form, "Cvs", "100");
        EXPECT_NEAR(shown(form, "Cvs"), 100, 1e-9);
        // The earlier 500 must be gone: the last field typed decides, and the other follows from
        // it.
        EXPECT_NEAR(shown(form, "kvs"), 86.498, 1e-4 * 86.498);
        SaveScreenshot(form, "EditValve_KvsCvs");
        QTest::mouseClick(form.ButtonOk(), Qt::LeftButton);
    });
    ASSERT_TRUE(seen);
    // After OK the calculation's description holds the pair from the second entry, the Cvs as
    // typed and the Kvs converted from it.
    EXPECT_NEAR(double(Valve().kvs()), 86.498, 1e-4 * 86.498);
    EXPECT_NEAR(double(Valve().Cvs()), 100, 1e-9);
}

// Replacing means a new row with the next free id and the old row removed: if the largest id were
// 40, valve 41 appears, valve 1 is gone and the row count stays. Afterwards the shared database
// has no valve 1, which SetUp looks for, so tests have to be defined before this one.
TEST_F(EditValve, InDatabaseModeOkWritesTheValveInPlaceOfTheEditedOne)
{
    // Asserted first, because OK writes to the folder the database was loaded from, which has to
    // be the temporary copy.
    ASSERT_EQ(DataModuleVDB()->Folder(), gDatabase->path() + u'/');
    TClientDataSet& valves = DataModuleVDB()->COVBase();
    // With a filter on, the row count and the search for the largest id would see only part of the
    // table.
    valves.SetFiltered(false);
    const int rows = valves.RecordCount();
    int largest = 0;
    for (valves.First(); !valves.Eof(); valves.Next())
        largest = std::max(largest, valves.FieldByName("VALVEID")->AsInteger());
    auto form = Editor();
    form->show();
    Pump();
    // The valve-database window's rows: valve 1 and its series.
    ASSERT_TRUE(DataModuleVDB()->COVSeries().Locate("SeriesID", TFieldValue(1)));
    // The loop above ran the table to its end, so the row to be replaced has to be made the
    // current one again before OK.
    ASSERT_TRUE(valves.Locate("VALVEID", TFieldValue(1)));
    form->SetDatabaseMode(true);
    const std::size_t before = Messages();
    QTest::mouseClick(form->ButtonOk(), Qt::LeftButton);
    Pump();
    EXPECT_EQ(Messages(), before);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_FALSE(form->DataChanged());
    // Taken off again before counting, so that no filter set in the meantime can hide rows.
    valves.SetFiltered(false);
    EXPECT_EQ(valves.RecordCount(), rows);
    EXPECT_FALSE(valves.Locate("VALVEID", TFieldValue(1)));
    EXPECT_TRUE(valves.Locate("VALVEID", TFieldValue(largest + 1)));
    // Kept for the next start of the database.
    TDataModuleVDB again;
    QString path = gDatabase->path() + u'/';
    ASSERT_TRUE(again.LoadValveDatabase(path, true, false));
    TClientDataSet& stored = again.COVBase();
    stored.SetFiltered(false);
    EXPECT_EQ(stored.RecordCount(), rows);
    EXPECT_TRUE(stored.Locate("VALVEID", TFieldValue(largest + 1)));
}

} // namespace
