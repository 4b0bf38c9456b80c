// The series and sound-level correction windows on the shipped valve database, started the program's way,
// on a cursor of the series table filtered to one manufacturer as the valve selection hands it.

#include "databases/valvedb/DataModuleVDB.h"
#include "dbdialogs/valuedialogs/tests/ValueDialogTestSupport.h"
#include "dbdialogs/valvedb/FEditManufacturer.h"
#include "dbdialogs/valvedb/FEditSeries.h"
#include "dbdialogs/valvedb/FSoundValueTable.h"
#include "dbdialogs/valvedb/ValveDbLinks.h"
#include "controls/ui/DataSetGrid.h"
#include "foundation/tables/ClientDataSet.h"
#include "foundation/tables/TableField.h"
#include "foundation/tables/TableTypes.h"
#include "testsupport/Screenshot.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

// Fixture for tests that edit the shared valve database in place. SetUp takes save points of the
// series and sound-level tables and swaps in a recording link opener; TearDown puts the opener
// back and rolls both tables back, so a test may post, insert or delete without the next one
// seeing it. A test gets a cursor from SeriesCursor or Manufacturers, hands it to a window with
// Init, calls JustRead when the window is only to view, and shows it. Results are then read from
// the cursor, the module's tables, the scripted messages and the recorded links.
class ValveDbWindows : public testing::Test
{
public:
    // The program starts once for the whole suite, so what a test changes outside the two saved
    // tables, such as the database language, stays changed until it is set back.
    static void SetUpTestSuite() { TTestProgram::Start(); }
    static void TearDownTestSuite() { TTestProgram::Stop(); }

    void SetUp() override
    {
        vdb = DataModuleVDB();
        ASSERT_NE(vdb, nullptr);
        ASSERT_TRUE(vdb->COVSeries().Active());
        // The save points must be taken before the test body touches a row, since they mark the
        // state TearDown returns to.
        seriesSave = vdb->COVSeries().SavePoint();
        correctionSave = vdb->COVSoundLevelSeries().SavePoint();
        // A fresh service drops the messages and scripted answers of the test before.
        TTestProgram::Current()->Ui = TScriptedUiService();
        opened.clear();
        oldOpener = ValveDbLinkOpener();
        // The replacement captures this fixture, so it may not outlive it. It answers true, as a
        // successful launch would, and no browser is started.
        ValveDbLinkOpener() = [this](const QUrl& url) {
            opened << url.toString();
            return true;
        };
    }
    void TearDown() override
    {
        ValveDbLinkOpener() = oldOpener;
        // Rolling back removes rows the test appended and brings back those it deleted, including
        // the whole correction table one test empties.
        vdb->COVSeries().SetSavePoint(seriesSave);
        vdb->COVSoundLevelSeries().SetSavePoint(correctionSave);
    }

    // The series of the series' manufacturer, standing on the series.
    std::unique_ptr<TClientDataSet> SeriesCursor(const QString& name)
    {
        // The clone has a filter and a position of its own but works on the module's rows. What a
        // window posts through it therefore lands in the shared table and is undone by the save
        // point.
        auto d = std::make_unique<TClientDataSet>();
        d->CloneCursor(vdb->COVSeries(), true);
        d->SetFilter(QStringLiteral("ManufacturerID=1"));
        d->SetFiltered(true);
        // An EXPECT, because the fatal ASSERT macros cannot be used in a function that returns a
        // value. A missing series is reported and the test goes on.
        EXPECT_TRUE(d->Locate(QStringLiteral("SeriesName"), TFieldValue(name)));
        return d;
    }
    // Edits and posts in one go, so the cursor is back to browsing before a window takes it over.
    static void SetField(TClientDataSet& d, const char* field, const TFieldValue& v)
    {
        d.Edit();
        d.FieldByName(QString::fromLatin1(field))->SetValue(v);
        d.Post();
    }
    // Callers compare this with a count taken just before the action, so only the messages of that
    // action are judged.
    int Messages() const { return int(TTestProgram::Current()->Ui.MessageCalls().size()); }
    // Needs at least one recorded message, since back() of an empty list is undefined. Callers
    // assert the count first.
    QString LastMessage() const { return TTestProgram::Current()->Ui.MessageCalls().back().Message.Msg; }

    TDataModuleVDB* vdb = nullptr;
    int seriesSave = 0;
    int correctionSave = 0;
    QStringList opened;
    TValveDbLinkOpener oldOpener;
};

// Shortcuts reach the active window only, as on a desktop.
void Activate(QWidget& window)
{
    QApplication::setActiveWindow(&window);
    Pump();
}

// Reads a dynamic property of the field. A property that was never set reads as false too, so
// false means greyed or not yet initialised.
bool Active(QLineEdit* field) { return field->property("correctionsActive").toBool(); }

// Viewing locks the cursor it was handed and must release it on closing. The correction windows
// opened from it work on the module's sound-level table, so its filter, filter state and row count
// are compared before and after.
TEST_F(ValveDbWindows, AViewedSeriesShowsItsCorrectionsReadOnlyAndLeavesTheModuleTableAsItWas)
{
    TClientDataSet& module = vdb->COVSoundLevelSeries();
    const QString filterBefore = module.Filter();
    const bool filteredBefore = module.Filtered();
    const int countBefore = module.RecordCount();

    auto d = SeriesCursor(QStringLiteral("PG 400 S"));
    TFormEditSeries form;
    form.Init(*d);
    form.JustRead();
    form.show();
    Pump();
    // The lock is on the data set, not only on the controls of the window.
    EXPECT_TRUE(d->ReadOnly());
    EXPECT_TRUE(Active(form.CorrectionField(1)));
    EXPECT_TRUE(Active(form.CorrectionField(2)));
    EXPECT_EQ(form.NameEdit()->text(), QStringLiteral("PG 400 S"));
    // "Ventiltyp:" names the series' type even before the database has a language chosen.
    auto* valveType = form.findChild<QLineEdit*>(QStringLiteral("EditValveType"));
    ASSERT_NE(valveType, nullptr);
    EXPECT_TRUE(valveType->text() == QStringLiteral("Hubventil") || valveType->text() == QStringLiteral("Globe valve"))
        << valveType->text().toStdString();
    // Viewing leaves OK as the one way to close: the name cannot be typed into and Cancel is
    // hidden.
    EXPECT_TRUE(form.NameEdit()->isReadOnly());
    EXPECT_FALSE(form.ButtonCancel()->isVisible());
    EXPECT_TRUE(form.ButtonOk()->isEnabled());
    EXPECT_EQ(form.ReferenceLabel(0)->text(), QStringLiteral("Cv des Referenzventils:")) << "no unit stored";
    SaveScreenshot(form, QStringLiteral("series_viewing"));

    // State 1 is the liquid table with xF in its first column, state 2 the gas table with xG.
    for (int state : {1, 2}) {
        // The click blocks until the modal window closes, so the checks run in the second function
        // while it is up. The result tells whether the window appeared at all; without checking
        // it, a window that never opened would skip these checks unnoticed.
        bool seen = InModal<TFormSoundValueTable>(
            [&] { QTest::mouseClick(form.CorrectionField(state), Qt::LeftButton); },
            [&](TFormSoundValueTable& table) {
                EXPECT_EQ(table.windowTitle(), form.CorrectionField(state)->text());
                // The 24 shipped rows split into 12 for each state, so 12 shows that only the rows
                // of the clicked state are listed.
                EXPECT_EQ(table.Rows().RecordCount(), 12);
                EXPECT_TRUE(table.Rows().ReadOnly());
                EXPECT_FALSE(table.ActionNew()->isEnabled());
                EXPECT_FALSE(table.ActionDelete()->isEnabled());
                EXPECT_FALSE(table.ButtonCancel()->isVisible());
                auto* model = table.Grid()->DataModel();
                EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), state == 1 ? "xF" : "xG");
                // Columns 2 to 12 are the eleven corrections from 0% to 100%; the two ends show
                // that none is missing or shifted.
                EXPECT_EQ(model->headerData(2, Qt::Horizontal).toString(), QStringLiteral("dL(0%)"));
                EXPECT_EQ(model->headerData(12, Qt::Horizontal).toString(), QStringLiteral("dL(100%)"));
                // The first liquid row of the shipped table: standard 1, x 0.2, dL(0%) -3.6.
                if (state == 1) {
                    EXPECT_EQ(model->data(model->index(0, 1)).toString(), QStringLiteral("VDMA 24422-05.79"));
                    EXPECT_EQ(model->data(model->index(0, 2)).toString(), QStringLiteral("-3.6"));
                }
                table.resize(900, 360);
                SaveScreenshot(table, state == 1 ? QStringLiteral("corrections_liquid")
                                                 : QStringLiteral("corrections_gas"));
                QTest::mouseClick(table.ButtonOk(), Qt::LeftButton);
                EXPECT_EQ(table.result(), int(mrCancel)) << "a viewer keeps nothing";
            });
        EXPECT_TRUE(seen) << state;
    }
    QTest::mouseClick(form.ButtonOk(), Qt::LeftButton);
    // The module's cursor state is checked only after the viewing window has closed, because that
    // is when the lock and the filters have to be undone.
    EXPECT_FALSE(d->ReadOnly());
    EXPECT_EQ(module.Filter(), filterBefore);
    EXPECT_EQ(module.Filtered(), filteredBefore);
    EXPECT_EQ(module.RecordCount(), countBefore);
}

TEST_F(ValveDbWindows, ASeriesWithoutCorrectionsShowsThemGreyedAndAClickOpensNothing)
{
    auto d = SeriesCursor(QStringLiteral("PK 500"));
    TFormEditSeries form;
    form.Init(*d);
    form.JustRead();
    form.show();
    Pump();
    EXPECT_FALSE(Active(form.CorrectionField(1)));
    EXPECT_FALSE(Active(form.CorrectionField(2)));
    // A window that opened anyway is closed again and counted.
    auto opened = std::make_shared<int>(0);
    // The timer has to be set before the clicks: a window opened by one of them would block the
    // test, and only a timer running in its event loop could close it. The counter is shared so
    // that it stays valid however late the timer fires.
    QTimer::singleShot(50, [opened] {
        if (auto* w = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            ++*opened;
            w->reject();
        }
    });
    // One click goes to the button and one to the field, so both ways into the window are covered,
    // on different states.
    QTest::mouseClick(form.CorrectionButton(1), Qt::LeftButton);
    QTest::mouseClick(form.CorrectionField(2), Qt::LeftButton);
    // Waits longer than the 50 ms of the timer, so its look for a modal window is done before the
    // counter is read.
    Pump(100);
    EXPECT_EQ(*opened, 0);
}

TEST_F(ValveDbWindows, OnlyWebAndMailLinksReachTheOpener)
{
    EXPECT_TRUE(OpenValveDbLink(QStringLiteral("  www.example.org ")));
    EXPECT_TRUE(OpenValveDbLink(QStringLiteral("mailto:")));
    EXPECT_EQ(opened, (QStringList{QStringLiteral("https://www.example.org"), QStringLiteral("mailto:")}));
    const int before = Messages();
    EXPECT_FALSE(OpenValveDbLink(QStringLiteral("/bin/sh")));
    EXPECT_FALSE(OpenValveDbLink(QStringLiteral("file:///etc/passwd")));
    EXPECT_EQ(opened.size(), 2);
    // Each refused text gives one message of its own and adds nothing to the opened list.
    EXPECT_EQ(Messages(), before + 2);

    // The viewer's one link and "Gehe zu", German text empty: the English one shows with a German database.
    auto d = SeriesCursor(QStringLiteral("PG 100 R"));
    // Only the English link is filled and the German description is emptied, so a German database
    // has to fall back on English for the text.
    SetField(*d, "EnglishLink", TFieldValue(QStringLiteral("www.example.org")));
    SetField(*d, "GermanDescription", TFieldValue(QString()));
    // Language 2 is German. The old number is kept because the module lives on after this test,
    // and the new one is set before the window reads its texts.
    const int language = vdb->LanguageNo();
    vdb->SetLanguageNo(2, 2);
    TFormEditSeries form;
    form.Init(*d);
    form.JustRead();
    form.show();
    Pump();
    EXPECT_EQ(form.Description(0)->toPlainText(), d->FieldByName("EnglishDescription")->AsString());
    ASSERT_TRUE(form.GoTo(0)->isVisible());
    QTest::mouseClick(form.GoTo(0), Qt::LeftButton);
    EXPECT_EQ(opened.last(), QStringLiteral("https://www.example.org"));
    vdb->SetLanguageNo(language, 2);
}

// The window edits the row it was given: changing the unit converts the stored reference values at
// once, and OK posts only when the name is free. The name check ignores case and looks only at the
// series of the same manufacturer.
TEST_F(ValveDbWindows, EditingConvertsTheReferenceValuesAndRefusesANameTheManufacturerHasAlready)
{
    // A series of another manufacturer, whose name the edited series may take.
    vdb->COVSeries().AppendRecord({TFieldValue(900), TFieldValue(1), TFieldValue(1), TFieldValue(2),
                                   TFieldValue(QStringLiteral("Other"))});
    auto d = SeriesCursor(QStringLiteral("PG 100 V"));
    // Unit 1 goes with Kv, mm and bar, unit 2 with Cv, inch and psi. The start values keep the
    // results easy to follow: 10 Kv become 11.56 Cv, 25.4 mm become 1 inch and 1 bar becomes 14.50
    // psi.
    SetField(*d, "ReferenceUnit", TFieldValue(1));
    SetField(*d, "cvr", TFieldValue(Extended(10)));
    SetField(*d, "dr", TFieldValue(Extended(25.4L)));
    SetField(*d, "pr", TFieldValue(Extended(1)));
    TFormEditSeries form;
    // Without JustRead the window opens for editing.
    form.Init(*d);
    form.show();
    Pump();
    EXPECT_EQ(form.ReferenceLabel(1)->text(), QStringLiteral("d [mm] des Referenzventils:"));
    SaveScreenshot(form, QStringLiteral("series_editing_kv"));

    QComboBox* units = form.ReferenceUnitBox();
    units->setFocus();
    // One step down in the list moves the unit from 1 to 2; the later step up moves it back.
    QTest::keyClick(units, Qt::Key_Down);
    Pump();
    EXPECT_EQ(d->FieldByName("ReferenceUnit")->AsInteger(), 2);
    // 1 Kv = 1.15609922074612 Cv, 1 inch = 25.4 mm, 1 bar = 14.50377396900938 psi.
    EXPECT_NEAR(double(d->FieldByName("cvr")->AsExtended()), 11.5609922074612, 1e-11);
    EXPECT_NEAR(double(d->FieldByName("dr")->AsExtended()), 1.0, 1e-12);
    EXPECT_NEAR(double(d->FieldByName("pr")->AsExtended()), 14.50377396900938, 1e-11);
    EXPECT_EQ(form.ReferenceLabel(1)->text(), QStringLiteral("d [inch] des Referenzventils:"));
    SaveScreenshot(form, QStringLiteral("series_editing_cv"));
    QTest::keyClick(units, Qt::Key_Up);
    Pump();
    // Converting back must return the start values without drift. The tolerances are 1e-12 of the
    // value: 1e-11 for 10 and 25.4e-12 for 25.4.
    EXPECT_NEAR(double(d->FieldByName("cvr")->AsExtended()), 10.0, 1e-11);
    EXPECT_NEAR(double(d->FieldByName("dr")->AsExtended()), 25.4, 25.4e-12);
    EXPECT_NEAR(double(d->FieldByName("pr")->AsExtended()), 1.0, 1e-12);

    // Differs from the existing "PG 100 R" of the same manufacturer only in case, and so counts as
    // taken.
    TypeInto(form.NameEdit(), QStringLiteral("pg 100 r"));
    const int before = Messages();
    QTest::mouseClick(form.ButtonOk(), Qt::LeftButton);
    ASSERT_EQ(Messages(), before + 1);
    EXPECT_EQ(LastMessage(), QStringLiteral("Eine Baureihe mit gleichem Namen ist dem Hersteller bereits zugeordnet"));
    // After a refusal the window stays up and the row stays in edit, so the user can correct the
    // name without losing the rest.
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(d->State(), TDataSetState::dsEdit);

    // The name "Other" exists too, but at manufacturer 2, so it does not stand in the way.
    TypeInto(form.NameEdit(), QStringLiteral("other"));
    QTest::mouseClick(form.ButtonOk(), Qt::LeftButton);
    EXPECT_EQ(Messages(), before + 1);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), int(mrOk));
    EXPECT_EQ(d->FieldByName("SeriesName")->AsString(), QStringLiteral("other"));
}

// An edit, a deletion and an insert are all posted to the shared rows before Cancel is clicked, so
// Cancel has to take back finished changes and not merely an open edit.
TEST_F(ValveDbWindows, CancelInTheCorrectionWindowUndoesItsInsertChangeAndDeletion)
{
    TClientDataSet& module = vdb->COVSoundLevelSeries();
    const int countBefore = module.RecordCount();
    auto d = SeriesCursor(QStringLiteral("PG 400 S"));
    TFormEditSeries form;
    form.Init(*d);
    form.show();
    Pump();
    bool seen = InModal<TFormSoundValueTable>(
        [&] { QTest::mouseClick(form.CorrectionButton(1), Qt::LeftButton); },
        [&](TFormSoundValueTable& table) {
            TClientDataSet& rows = table.Rows();
            rows.First();
            rows.Edit();
            rows.FieldByName("dL(0%)")->SetAsExtended(99);
            rows.Post();
            // Ctrl+Delete and Insert are shortcuts of the window and need it active.
            Activate(table);
            table.Grid()->setFocus();
            QTest::keyClick(table.Grid(), Qt::Key_Delete, Qt::ControlModifier);
            QTest::keyClick(table.Grid(), Qt::Key_Insert);
            // Twelve rows less the deleted one plus the inserted one are twelve again, so the
            // count alone proves nothing. The new key does: the highest was 24, so the new row
            // gets 25.
            EXPECT_EQ(rows.RecordCount(), 12);
            // The shipped table holds SLCID 1 to 24 over two states.
            EXPECT_TRUE(rows.Locate(QStringLiteral("SLCID"), TFieldValue(25)));
            QTest::mouseClick(table.ButtonCancel(), Qt::LeftButton);
        });
    EXPECT_TRUE(seen);
    EXPECT_EQ(module.RecordCount(), countBefore);
    // A separate clone reads the shared rows without the filter of the correction window. Key 25
    // must be gone, and key 1 must hold its old -3.6 and not the 99 written above.
    TClientDataSet check;
    check.CloneCursor(module, true);
    EXPECT_FALSE(check.Locate(QStringLiteral("SLCID"), TFieldValue(25)));
    ASSERT_TRUE(check.Locate(QStringLiteral("SLCID"), TFieldValue(1)));
    EXPECT_NEAR(double(check.FieldByName("dL(0%)")->AsExtended()), -3.6, 1e-12);
}

TEST_F(ValveDbWindows, TheFirstCorrectionRowOfAnEmptyTableIsOne)
{
    TClientDataSet& module = vdb->COVSoundLevelSeries();
    // Empties the table row by row, so that there is no highest key to count on from.
    for (module.First(); !module.IsEmpty();) module.Delete();
    auto d = SeriesCursor(QStringLiteral("PK 500"));
    TFormEditSeries form;
    form.Init(*d);
    form.show();
    Pump();
    // In an editing window the button opens the table even when the series has no corrections; a
    // viewing window refuses that.
    bool seen = InModal<TFormSoundValueTable>(
        [&] { QTest::mouseClick(form.CorrectionButton(2), Qt::LeftButton); },
        [&](TFormSoundValueTable& table) {
            // With no row there is nothing to delete; the action comes on with the first inserted
            // row.
            EXPECT_FALSE(table.ActionDelete()->isEnabled());
            Activate(table);
            QTest::keyClick(table.Grid(), Qt::Key_Insert);
            // With no keys in the table numbering starts at 1, and the row takes the state of the
            // button that was clicked.
            EXPECT_EQ(table.Rows().FieldByName("SLCID")->AsInteger(), 1);
            EXPECT_EQ(table.Rows().FieldByName("StateID")->AsInteger(), 2);
            EXPECT_TRUE(table.ActionDelete()->isEnabled());
            QTest::mouseClick(table.ButtonOk(), Qt::LeftButton);
        });
    EXPECT_TRUE(seen);
    EXPECT_EQ(module.RecordCount(), 1) << "OK keeps the new row";
    // The field was greyed before; after OK it follows the row just added.
    EXPECT_TRUE(Active(form.CorrectionField(2)));
}

// Two manufacturers of a fixture table: "Acme" and "Bolt".
std::unique_ptr<TClientDataSet> Manufacturers()
{
    // A table in memory, independent of the valve database, so no save point is needed for what
    // the windows write to it.
    auto d = std::make_unique<TClientDataSet>();
    for (const char* f : {"ManufacturerName", "EnglishDescription", "GermanDescription", "EnglishLink", "GermanLink"})
        d->FieldDefs().Add(QString::fromLatin1(f), TFieldType::ftString, 255);
    // The definition order sets the order of values in AppendRecord: name, both descriptions, both
    // links and the ID last.
    d->FieldDefs().Add(QStringLiteral("ManufacturerID"), TFieldType::ftInteger);
    d->CreateDataSet();
    d->AppendRecord({TFieldValue(QStringLiteral("Acme")), TFieldValue(QStringLiteral("Valves")),
                     TFieldValue(QStringLiteral("Ventile")), TFieldValue(QStringLiteral("www.acme.example")),
                     TFieldValue(QString()), TFieldValue(1)});
    d->AppendRecord({TFieldValue(QStringLiteral("Bolt")), TFieldValue(QString()), TFieldValue(QString()),
                     TFieldValue(QString()), TFieldValue(QString()), TFieldValue(2)});
    return d;
}

// Four clicks on OK meet, in turn, a blank name, a taken name, a failing post and success. The
// window and the edited row have to survive the first three.
TEST_F(ValveDbWindows, TheManufacturerWindowRefusesABlankOrExistingNameAndKeepsARefusedPost)
{
    auto d = Manufacturers();
    ASSERT_TRUE(d->Locate(QStringLiteral("ManufacturerID"), TFieldValue(2)));
    TFormEditManufacturer form;
    form.Init(*d);
    form.show();
    Pump();
    EXPECT_FALSE(form.GoTo(0)->isVisible()) << "no link";
    SaveScreenshot(form, QStringLiteral("manufacturer_editing"));

    const int before = Messages();
    // Three blanks count as an empty name.
    TypeInto(form.NameEdit(), QStringLiteral("   "));
    QTest::mouseClick(form.ButtonOk(), Qt::LeftButton);
    ASSERT_EQ(Messages(), before + 1);
    EXPECT_EQ(LastMessage(), QStringLiteral("Der Herstellername darf nicht leer bleiben."));
    EXPECT_TRUE(form.isVisible());

    // Trimmed and compared without case this is "Acme". The message quotes the typed name in its
    // trimmed form.
    TypeInto(form.NameEdit(), QStringLiteral("ACME "));
    QTest::mouseClick(form.ButtonOk(), Qt::LeftButton);
    ASSERT_EQ(Messages(), before + 2);
    EXPECT_EQ(LastMessage(), QStringLiteral("Der Hersteller ACME existiert bereits in der Datenbank."));
    EXPECT_TRUE(form.isVisible());

    // A table that refuses the post: the error is shown, the row and its edits stay.
    d->BeforePost = [](TClientDataSet&) { throw EDatabaseError(QStringLiteral("Schreibfehler")); };
    // This name passes the checks, so the post is reached and the hook throws there.
    TypeInto(form.NameEdit(), QStringLiteral("Crane"));
    TypeInto(form.Link(1), QStringLiteral("www.crane.example"));
    QTest::mouseClick(form.ButtonOk(), Qt::LeftButton);
    ASSERT_EQ(Messages(), before + 3);
    EXPECT_TRUE(LastMessage().contains(QStringLiteral("Schreibfehler")));
    EXPECT_TRUE(form.isVisible());
    // Still in edit with the typed name and link, which lets the next OK post them without typing
    // again.
    EXPECT_EQ(d->State(), TDataSetState::dsEdit);
    EXPECT_EQ(d->FieldByName("ManufacturerName")->AsString(), QStringLiteral("Crane"));
    EXPECT_EQ(d->FieldByName("GermanLink")->AsString(), QStringLiteral("www.crane.example"));

    // With the hook gone the same window posts the same input.
    d->BeforePost = nullptr;
    QTest::mouseClick(form.ButtonOk(), Qt::LeftButton);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(d->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(d->FieldByName("ManufacturerName")->AsString(), QStringLiteral("Crane"));
}

// When viewing, the two languages share the first link and description; the second link is hidden.
// Acme has only an English link, so that one is shown whatever the database language.
TEST_F(ValveDbWindows, AViewedManufacturerShowsOneLinkThatOpensThroughTheOpener)
{
    auto d = Manufacturers();
    d->First();
    TFormEditManufacturer form;
    form.Init(*d);
    form.JustRead();
    form.show();
    Pump();
    EXPECT_TRUE(form.NameEdit()->isReadOnly());
    EXPECT_FALSE(form.ButtonCancel()->isVisible());
    EXPECT_FALSE(form.Link(1)->isVisible());
    // The description follows the database language, which this test reads but does not set.
    EXPECT_EQ(form.Description(0)->toPlainText(), QString::fromLatin1(vdb->LanguageNo() == 2 ? "Ventile" : "Valves"));
    SaveScreenshot(form, QStringLiteral("manufacturer_viewing"));
    ASSERT_TRUE(form.GoTo(0)->isVisible());
    QTest::mouseClick(form.GoTo(0), Qt::LeftButton);
    EXPECT_EQ(opened, QStringList{QStringLiteral("https://www.acme.example")});
    QTest::mouseClick(form.ButtonOk(), Qt::LeftButton);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(d->FieldByName("ManufacturerName")->AsString(), QStringLiteral("Acme"));
}

} // namespace
