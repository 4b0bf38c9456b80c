// The edition's valve selection on the shipped valve database, opened from the edition's main window started
// the program's way: the maker's limits at the operating points, its trim types and pressure classes.

#include "app/controlvalve/CVWindowServices.h"
#include "app/edition/ui/FControlValveDataBaseTez.h"
#include "calcui/ui/CalcNumContainer.h"
#include "controlvalve/MCM3ControlValves.h"
#include "controlvalve/SCM3ControlValves.h"
#include "databases/valvedb/DataModuleVDB.h"
#include "dbdialogs/valuedialogs/tests/ValueDialogTestSupport.h"
#include "foundation/tables/TableField.h"
#include "testsupport/Screenshot.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QScopeGuard>

namespace {

// Clicks a check box on its indicator, as a user does (its middle may lie beyond its text).
inline void ClickBox(QCheckBox* box)
{
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    // Lets the reaction to the click run before the caller reads the form again.
    QApplication::processEvents();
}

class EditionValveSelection : public testing::Test
{
public:
    static void SetUpTestSuite() { TTestProgram::Start(); }
    static void TearDownTestSuite() { TTestProgram::Stop(); }
    void SetUp() override
    {
        // A fresh scripted service for each test, so the messages read in the last test come from
        // its own run.
        TTestProgram::Current()->Ui = TScriptedUiService();
        Window = ShowControlValveWindow();
    }
    void TearDown() override
    {
        Window.reset();
        Pump();
    }
    TCustomMCM3ControlValves& M() { return *Window->GetMySCM()->GetMCMControlValves(); }

    // Water, 20 degC (liquid) or 180 degC (steam), at the pressures in bar.
    void Operate(int phase, Extended p1, Extended p2)
    {
        // Enters the number as a user input in the parameter's own calculation unit, so no
        // conversion is involved.
        const auto enter = [](TCalcParameter* p, Extended v) {
            p->SetValuesParallel(v, isUser, p->GetCalcUnitNo(), false);
        };
        TCustomMCM3ControlValves& m = M();
        m.FluidName->SetText(QStringLiteral("Wasser"));
        // Phase 0 is the liquid and 1 the steam; temperature and mass flow below are chosen to go
        // with it, 20 and 20000 or 180 and 2000.
        m.Phase->SetSwitchStatus(phase);
        enter(m.T1, phase == 0 ? 20 : 180);
        enter(m.P1, p1);
        enter(m.p2, p2);
        enter(m.Qm, phase == 0 ? 20000 : 2000);
        // Calculated once, after all inputs are in, so that the selection opens on a complete
        // operating point.
        Window->GetMySCM()->Calculate();
        Pump();
    }
    // The selection through the window's "Ventil waehlen", as the user opens it; closed afterwards.
    bool OpenSelection(const std::function<void(TFormControlValveDataBaseTez&)>& work)
    {
        return InModal<TFormControlValveDataBaseTez>([this] { Window->ActionSelectValve->trigger(); },
                                                      [&](TFormControlValveDataBaseTez& form) {
                                                          // A failed ASSERT in the callback returns early and
                                                          // would leave the modal form open. The guard closes
                                                          // it on every way out, and leaves it alone if the
                                                          // callback has already closed it.
                                                          const auto close = qScopeGuard([&form] {
                                                              if (form.isVisible()) form.reject();
                                                          });
                                                          work(form);
                                                      });
    }
    // The size codes of every valve the form's narrowing leaves, over all series.
    static QStringList SizeCodes(TFormControlValveDataBase& form)
    {
        // Walks the form's own search cursor from first to last, so just the rows passing its
        // current filter are collected, and the cursor is left at the end.
        QStringList out;
        TClientDataSet& d = form.SearchBase();
        for (d.First(); !d.Eof(); d.Next()) out << d.FieldByName(QStringLiteral("SND_DN"))->AsString();
        return out;
    }
    static bool AnyStartsWith(const QStringList& codes, const char* prefix)
    {
        return std::any_of(codes.begin(), codes.end(),
                           [prefix](const QString& c) { return c.startsWith(QLatin1String(prefix)); });
    }
    // Picks an entry as a user would. The ASSERT leaves only this helper when the text is missing;
    // the calling test goes on.
    static void Choose(QComboBox* list, const QString& text)
    {
        const int index = list->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        list->setCurrentIndex(index);
        // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user,
        // so the signal is sent by hand.
        emit list->activated(index);
        Pump();
    }

    std::unique_ptr<TFormDevavuMainControlValves> Window;
};

TEST_F(EditionValveSelection, TheWindowsFieldsAndCommandOpenTheMakersSelection)
{
    EXPECT_FALSE(CVWindowStandInsLeft().contains(QStringLiteral("TDControlValves")));
    // These three items must share one dialog object. Controls of an item that are not number
    // containers are passed over.
    for (const char* item : {"VManufacturer", "VSeries", "OnlyFittingValves"})
        for (QWidget* w : Window->ControlsOfItem(QString::fromLatin1(item)))
            if (auto* c = qobject_cast<TCalcNumContainer*>(w)) {
                EXPECT_EQ(c->Dialog(), Window->ValveChoiceDialog()) << item;
            }
    EXPECT_EQ(Window->ValveChoiceDialog()->Caption(), QStringLiteral("Ventilauswahl"));
}

TEST_F(EditionValveSelection, ALiquidAtSevenBarLeavesTheSegmentedBallOutAndTheTypeAndClassFiltersNarrow)
{
    // From 8 to 1 bar is a drop of 7 bar, which puts entry 0 out of range but not entry 1. The
    // next test uses 37 to 1 bar, a drop of 36, to rule out entry 1 too.
    Operate(0, 8, 1);
    bool seen = OpenSelection([&](TFormControlValveDataBaseTez& form) {
        EXPECT_TRUE(form.ManufacturerPanel()->isHidden());
        EXPECT_TRUE(form.OutOfRange(0));
        EXPECT_FALSE(form.OutOfRange(1));
        EXPECT_FALSE(form.ValveTypeBox()->isVisible());
        EXPECT_FALSE(form.StandardBox()->isVisible());
        EXPECT_FALSE(form.EmptySeriesBox()->isVisible());
        EXPECT_FALSE(form.TezTypeIsFiltered());
        EXPECT_FALSE(form.PNisFiltered());
        SaveScreenshot(form, QStringLiteral("edition_selection_liquid"));
        // The whole range the maker's limits leave, without the recommendation.
        if (form.KvsIsFiltered()) ClickBox(form.KvsBox());
        QStringList codes = SizeCodes(form);
        EXPECT_FALSE(AnyStartsWith(codes, "VB"));
        EXPECT_FALSE(AnyStartsWith(codes, "SB"));
        // With "VB" and "SB" excluded above, "V" and "S" can be met only by other codes that begin
        // with these letters.
        for (const char* kept : {"R", "V", "S"}) EXPECT_TRUE(AnyStartsWith(codes, kept)) << kept;

        Choose(form.TezTypeList(), QStringLiteral("V-shape (equal%)"));
        EXPECT_TRUE(form.TezTypeIsFiltered());
        codes = SizeCodes(form);
        // The loop below would pass on an empty list without checking anything.
        ASSERT_FALSE(codes.isEmpty());
        for (const QString& c : codes) EXPECT_TRUE(c.startsWith(u'V')) << c.toStdString();
        // Switches the type filter off again, so that the pressure class is then tested on its
        // own.
        ClickBox(form.TezTypeBox());
        EXPECT_FALSE(form.TezTypeIsFiltered());

        Choose(form.PNList(), QStringLiteral("class 300"));
        EXPECT_TRUE(form.PNisFiltered());
        SaveScreenshot(form, QStringLiteral("edition_selection_filters"));
        // Exactly the valves the pressure-class field's expression passes (the ball's sizes left out).
        tPressureClassField& field = DataModuleVDB()->PressureClassField();
        field.SetPN(QStringLiteral("class 300"));
        // An empty expression would not narrow the expected list, and the comparison would lose
        // its meaning.
        ASSERT_FALSE(field.PNFilter().isEmpty());
        TClientDataSet expected;
        // The expected list is read through a separate cursor with its own filter, so the form's
        // view and position stay untouched.
        expected.CloneCursor(DataModuleVDB()->COVBase(), true);
        expected.SetFilter(field.PNFilter());
        expected.SetFiltered(true);
        QStringList passing;
        for (expected.First(); !expected.Eof(); expected.Next()) {
            const QString code = expected.FieldByName(QStringLiteral("SND_DN"))->AsString();
            // The pressure-class expression knows nothing of the operating point, so the sizes
            // already excluded by the 7 bar drop are taken out here by prefix.
            if (!code.startsWith(QLatin1String("VB")) && !code.startsWith(QLatin1String("SB"))) passing << code;
        }
        codes = SizeCodes(form);
        // Both lists are sorted because the two cursors may run in different orders. Comparing
        // lists and not sets also checks that repeated codes occur equally often.
        codes.sort();
        passing.sort();
        EXPECT_EQ(codes, passing);
    });
    EXPECT_TRUE(seen);
}

TEST_F(EditionValveSelection, AtThirtySixBarNoSeriesAndTheMessageSteamLeavesTheBallOut)
{
    Operate(0, 37, 1);
    bool seen = OpenSelection([&](TFormControlValveDataBaseTez& form) {
        EXPECT_TRUE(form.OutOfRange(1));
        // With no entry in range, series and valves are both empty, and Ok is disabled because
        // there is nothing to choose.
        EXPECT_TRUE(form.CDSSeries().IsEmpty());
        EXPECT_TRUE(form.CDSBase().IsEmpty());
        EXPECT_FALSE(form.ButtonOk()->isEnabled());
        SaveScreenshot(form, QStringLiteral("edition_selection_out_of_range"));
    });
    EXPECT_TRUE(seen);
    const auto messages = TTestProgram::Current()->Ui.MessageCalls();
    // Must stop the test here, since back() on an empty list is undefined.
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back().Message.Msg,
              QStringLiteral("There are no control valves in the database that meet the process requirements.\r\n\r\n"
                             "Please contact Pelmora"));

    // The drop is only 0.5 bar, yet entry 0 must be out of range: steam rules it out at a far
    // smaller drop than the 7 bar used with the liquid.
    Operate(1, 10, 9.5);
    seen = OpenSelection([&](TFormControlValveDataBaseTez& form) {
        EXPECT_TRUE(form.OutOfRange(0));
        if (form.KvsIsFiltered()) ClickBox(form.KvsBox());
        const QStringList codes = SizeCodes(form);
        EXPECT_FALSE(AnyStartsWith(codes, "VB"));
        // Shows that the selection still offers other valves, so the missing "VB" codes are not
        // merely the result of an empty list.
        EXPECT_TRUE(AnyStartsWith(codes, "R"));
    });
    EXPECT_TRUE(seen);
}

} // namespace
