// The natural-gas mixture dialogs in the real control-valve window, started the program's way, on a copy of the
// shipped mixture list in a temporary template folder; opened from the mixture field with F2 as a user does.

#include "app/controlvalve/fMainCVCustom.h"
#include "app/edition/ui/FMainTez.h"
#include "app/edition/ui/ProgramShell.h"
#include "program/libraries/ProgramLibraries.h"
#include "app/start/ProgramStart.h"
#include "calc/items/DataSwitch.h"
#include "calcui/ui/AutoAlignGroupBox.h"
#include "calcui/ui/CalcNumContainer.h"
#include "calcui/ui/CalcNumEdit.h"
#include "calcui/ui/CalcTextEdit.h"
#include "controls/ui/DataSetGrid.h"
#include "controlvalve/MCM3ControlValves.h"
#include "controlvalve/SCM3ControlValves.h"
#include "databases/substance/SubstanceInterface.h"
#include "dbdialogs/valuedialogs/FEditAGAConcentration.h"
#include "dbdialogs/valuedialogs/FSelectAGAConcentrations.h"
#include "fluids/CDSAGA.h"
#include "fluids/cm/CCMSubstances.h"
#include "fluids/uExtSubstances.h"
#include "foundation/decl/Paths.h"
#include "foundation/settings/UMainOptions.h"
#include "foundation/settings/uRegisterOptions.h"
#include "foundation/tables/ClientDataSet.h"
#include "foundation/tables/TableField.h"
#include "foundation/text/StrFunc.h"
#include "foundation/ui/ScriptedUiService.h"
#include "testsupport/Screenshot.h"
#include "dbdialogs/valuedialogs/tests/ValueDialogTestSupport.h"

#include <QAction>
#include <QCheckBox>
#include <QScrollBar>
#include <QTableView>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Bound to the pointer itself and not to a copy of it, so a program started later is seen here as
// well.
TProgramWithWindows*& gProgram = TTestProgram::Current();

// Builds the path from the folder of the executable, the program's default template folder and the
// list's file name.
QString ShippedList()
{
    return QFileInfo(GetExeFileName()).absolutePath() + u'/' + QString::fromLatin1(cDefaultFolderTexts[1]) +
           QStringLiteral("AGA.CDS");
}

// A file that cannot be opened gives an empty array, the same result as an empty file.
QByteArray Bytes(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
// Read once before the program starts and compared in every TearDown, so a test that writes to the
// shipped list is noticed.
QByteArray gShippedBytes;

// The ASSERT macros return from this helper alone; the calling test records the failure and runs
// on.
void Click(QWidget* w)
{
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->isEnabled());
    QTest::mouseClick(w, Qt::LeftButton);
    // Handles the events the click has queued, so the caller can check the outcome at once.
    Pump();
}

// The toolbar button of an action, as the user clicks it.
void ClickAction(QWidget& form, QAction* action)
{
    // widgetForAction gives null for a toolbar without this action, so the search goes on to the
    // next bar and ends at the first button found.
    for (QToolBar* bar : form.findChildren<QToolBar*>())
        if (QWidget* button = bar->widgetForAction(action)) {
            Click(button);
            return;
        }
    FAIL() << "no button for " << action->text().toStdString();
}


// Returns the names in the order the grid shows them, which lets the tests check sorting as well
// as content.
QStringList Names(const TGridTableView& grid)
{
    QStringList out;
    // The column is looked up by its field name, so the helper does not depend on the column
    // order.
    const int column = grid.ItemOfField(QStringLiteral("ConcName"));
    for (int row = 0; row < grid.model()->rowCount(); ++row)
        out << grid.model()->index(row, column).data().toString();
    return out;
}

// Clicks the row of the mixture.
void ClickRow(TGridTableView& grid, const QString& name)
{
    const int row = int(Names(grid).indexOf(name));
    // indexOf gives -1 for a name that is not listed; stopping here avoids a click on an invalid
    // index, and the message shows what the grid did hold.
    ASSERT_GE(row, 0) << name.toStdString() << " in " << Names(grid).join(u'|').toStdString();
    const QModelIndex index = grid.model()->index(row, grid.ItemOfField(QStringLiteral("ConcName")));
    // The row must be inside the viewport before visualRect is used, otherwise the click would
    // land outside the visible area.
    grid.scrollTo(index);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(index).center());
    Pump();
}

// The names in a list file, as it lies on the disk.
QStringList FileNames(const QString& file, QStringList* stamped = nullptr)
{
    // A table of its own reads the file, so the result shows what was really saved and not what
    // the open database holds in memory.
    TClientDataSet t;
    t.LoadFromFile(file);
    QStringList out;
    for (t.First(); !t.Eof(); t.Next()) {
        out << t.FieldByName(QStringLiteral("ConcName"))->AsString();
        // When the caller passes a second list, it receives the names whose LastUsed is filled,
        // that is, the mixtures that carry a usage stamp.
        if (stamped && !t.FieldByName(QStringLiteral("LastUsed"))->IsNull()) *stamped << out.last();
    }
    return out;
}

// The program is started once for the whole suite, while window, folders and lists are set up
// again for every test. This keeps one test's deletions out of the next.
class GasMixtureDialogs : public testing::Test
{
public:
    static void SetUpTestSuite()
    {
        // The shipped bytes are taken before the program runs, so that nothing it does can already
        // be part of the reference.
        gShippedBytes = Bytes(ShippedList());
        TTestProgram::Start();
    }
    static void TearDownTestSuite() { TTestProgram::Stop(); }
    void SetUp() override { StartLists(Full()); }
    void TearDown() override
    {
        // The window goes first, since its document works with the mixture database that is closed
        // next.
        Window.reset();
        Pump();
        // The database is closed before the folders change and opened again afterwards, so it
        // reads its lists from the original folders.
        DoneCDSAGA();
        MainOptions().SetPublicTemplatePath(fOldPublic);
        MainOptions().SetPrivateTemplatePath(fOldPrivate);
        MainOptions().SetPermissions(false, Full());
        InitCDSAGA();
        EXPECT_EQ(Bytes(ShippedList()), gShippedBytes) << "the shipped list stays as it is";
    }

    // All rights granted; this is the normal case, and a test that needs fewer calls StartLists
    // again with its own set.
    static TFilePermissions Full()
    {
        TFilePermissions p;
        p.CanReadDir = p.CanRead = p.CanWrite = p.CanRename = p.CanCreate = p.CanDelete = true;
        return p;
    }
    // The mixture database on a copy of the shipped list, then the window on a natural gas.
    void StartLists(const TFilePermissions& publicRights)
    {
        // SetUp has already opened a window when a test calls this a second time, so the old one
        // is dropped before its database is replaced.
        Window.reset();
        // An empty path means nothing has been remembered yet. Without this check a second call
        // would store the temporary folders as the original ones, and TearDown would restore the
        // wrong paths.
        if (fOldPublic.isEmpty()) {
            fOldPublic = MainOptions().PublicTemplatePath();
            fOldPrivate = MainOptions().PrivateTemplatePath();
        }
        const QString shipped = ShippedList();
        PublicPath = fRoot.path() + QStringLiteral("/public/");
        PrivatePath = fRoot.path() + QStringLiteral("/private/");
        Window = ShowControlValveWindow();
        // The window's start reads the options again: the lists' folders are set once it stands.
        QDir().mkpath(PublicPath);
        QDir().mkpath(PrivatePath);
        // QFile::copy does not overwrite, so the copy left by an earlier call has to go first.
        QFile::remove(PublicFile());
        ASSERT_TRUE(QFile::copy(shipped, PublicFile()));
        // A copy takes over the permissions of its source; this makes it writable even where the
        // shipped file is read-only.
        QFile::setPermissions(PublicFile(), QFile::ReadOwner | QFile::WriteOwner);
        // Closing and reopening the database around the new settings makes it load the copied list
        // with the rights given.
        DoneCDSAGA();
        MainOptions().SetPublicTemplatePath(PublicPath);
        MainOptions().SetPrivateTemplatePath(PrivatePath);
        MainOptions().SetPermissions(false, publicRights);
        InitCDSAGA();
        Doc().CalcItemByName(QStringLiteral("FluidName"))->SetText(QStringLiteral("Methan"));
        Doc().Calculate();
        Pump();
        // The history starts afresh after the fluid has been set, so the steps counted in the
        // tests come from the dialogs and not from this preparation.
        Doc().SetUseHistory(true);
        Doc().InitHistory();
    }
    QString PublicFile() const { return PublicPath + QStringLiteral("AGA.CDS"); }

    TCustomSCM3ControlValves& Doc() { return *Window->GetMySCM(); }
    QString Concentration() { return Doc().CalcItemByName(QStringLiteral("Concentration"))->GetText(); }
    // The methane fraction of the calculation's fluid.
    Extended Methane()
    {
        // Component 0 is methane, and GetC gives a fraction: 90.6724 percent reads as 0.906724. A
        // fluid without such a record gives NA.
        TCMSubstances& s = Doc().GetCCMSubstances1()->CMSubstances();
        auto* record = dynamic_cast<tPropertyDescription*>(&s.FluidName->GetPropertyDescription());
        return record ? record->Concentration().GetC(0) : NA;
    }

    // Finds the mixture field's container inside the medium group, or null when the group or the
    // field is absent.
    TCalcNumContainer* Field()
    {
        TCustomAutoAlignGroupBox* box = Window->Group(QStringLiteral("AAGBMedium"));
        if (!box) return nullptr;
        QTabWidget* pages = Window->DialogPageControl();
        // The page that holds the group is brought to the front before its fields are searched.
        for (int i = 0; i < pages->count(); ++i)
            if (pages->widget(i)->isAncestorOf(box)) pages->setCurrentIndex(i);
        Pump();
        // Item names are compared without regard to case.
        for (TCalcNumContainer* c : box->findChildren<TCalcNumContainer*>())
            if (c->CalcItemName().compare(QStringLiteral("Concentration"), Qt::CaseInsensitive) == 0) return c;
        return nullptr;
    }
    // The mixture field's value button. The program ships no natural-gas property library, so the field of a
    // natural gas never shows: its button is clicked as F2 would click it.
    void PressF2()
    {
        TCalcNumContainer* c = Field();
        ASSERT_NE(c, nullptr);
        ASSERT_NE(c->CalcTextEdit(), nullptr);
        c->CalcTextEdit()->ValueButtonClick();
    }
    // Presses the field's button and hands the dialog that opens to the given work. The tests
    // expect true as the sign that the dialog did appear.
    bool InSelection(const std::function<void(TFormSelectAGAConcentrations&)>& work)
    {
        return InModal<TFormSelectAGAConcentrations>([this] { PressF2(); }, work);
    }
    // The same for the editor, opened from within the selection dialog, so two modal dialogs are
    // nested while the work runs.
    static bool InEditor(TFormSelectAGAConcentrations& form, QAction* action,
                         const std::function<void(TFormEditAGAConcentration&)>& work)
    {
        return InModal<TFormEditAGAConcentration>([&] { ClickAction(form, action); }, work);
    }
    // The tests compare this count before and after a step, since messages from earlier steps stay
    // in it.
    static std::size_t Messages() { return gProgram->Ui.MessageCalls().size(); }
    static QString LastMessage()
    {
        const auto calls = gProgram->Ui.MessageCalls();
        return calls.empty() ? QString() : calls.back().Message.Msg;
    }

    // A new fixture object, and with it a new temporary folder, is made for each test;
    // QTemporaryDir removes the folder when the object goes.
    QTemporaryDir fRoot;
    QString fOldPublic, fOldPrivate;
    QString PublicPath, PrivatePath;
    // Declared last and therefore destroyed first, ahead of the temporary folder its lists lie in.
    std::unique_ptr<TFormDevavuMainControlValves> Window;
};

// Written as it stands in the list, because ClickRow looks for an exact match.
const QString cAmarillo = QStringLiteral("Amarillo (AGA8)");

} // namespace

// Chooses the same mixture twice with an edit in between. The second choice leaves the name
// unchanged, yet the calculation must take up the new composition.
TEST_F(GasMixtureDialogs, AChosenMixtureIsWrittenOnceStampedSavedAndReadAgainAfterAnEdit)
{
    const int steps = Doc().HistoryCount();
    EXPECT_TRUE(InSelection([&](TFormSelectAGAConcentrations& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Erdgaszusammensetzungen"));
        EXPECT_EQ(form.Tabs()->currentIndex(), 0);
        // Before any mixture is stamped, the grid shows the file's own order.
        EXPECT_EQ(Names(*form.Grid()), FileNames(PublicFile()));
        ClickRow(*form.Grid(), cAmarillo);
        Click(form.ButtonOk());
    }));
    EXPECT_EQ(Concentration(), cAmarillo);
    // The whole visit to the dialog counts as one step, however many changes it made inside.
    EXPECT_EQ(Doc().HistoryCount(), steps + 1);
    EXPECT_NEAR(double(Methane()), 0.906724, 1e-12);
    QStringList stamped;
    FileNames(PublicFile(), &stamped);
    // The stamp is checked in the file, which shows that OK saved the list as well as writing the
    // name.
    EXPECT_EQ(stamped, QStringList{cAmarillo});

    // One percent of the methane becomes nitrogen; chosen again, the calculation reads the new composition.
    EXPECT_TRUE(InSelection([&](TFormSelectAGAConcentrations& form) {
        // Opened again, the dialog places its cursor on the mixture the calculation already uses.
        EXPECT_EQ(Names(*form.Grid()).at(form.Grid()->DataModel()->CurrentRow()), cAmarillo);
        // "Datum" newest first: the mixture just used stands on top, the never used ones keep their order below.
        QStringList rest = FileNames(PublicFile());
        rest.removeAll(cAmarillo);
        EXPECT_EQ(Names(*form.Grid()), QStringList{cAmarillo} + rest);
        SaveScreenshot(form, QStringLiteral("gasmix-selection-newest-first"));
        EXPECT_TRUE(InEditor(form, form.ActionEdit(), [&](TFormEditAGAConcentration& editor) {
            EXPECT_EQ(editor.NameEdit()->text(), cAmarillo);
            // The boxes expect the decimal separator of the locale, so the numbers are put
            // together with it.
            const QString sep = LocaleDecimalSeparator();
            // Methane goes from 90.6724 down to 89.6724 and nitrogen gains the same one percent,
            // which keeps the sum at 100 and lets the editor accept the values.
            TypeInto(editor.Box(0), QStringLiteral("89") + sep + QStringLiteral("6724"));
            TypeInto(editor.Box(1), QStringLiteral("4") + sep + QStringLiteral("1284"));
            EXPECT_EQ(editor.SumEdit()->text(), QStringLiteral("100"));
            Click(editor.ButtonOk());
        }));
        Click(form.ButtonOk());
    }));
    EXPECT_EQ(Concentration(), cAmarillo);
    EXPECT_NEAR(double(Methane()), 0.896724, 1e-12);
    // Choosing the same name again still adds a step, because the composition behind it has
    // changed.
    EXPECT_EQ(Doc().HistoryCount(), steps + 2);
    // The database's own order is back once the dialog is closed.
    EXPECT_EQ(CDSAGA()->ClientDataSetAGA().IndexFieldNames(), QStringLiteral("ConcNo"));
}

// Takes the write rights from the public list and checks which actions remain there and on the
// private list.
TEST_F(GasMixtureDialogs, WithoutWritePermissionThePublicListOnlyMovesAndThePrivateListCannotMove)
{
    TFilePermissions readOnly;
    // Reading stays allowed, so the list can still be loaded and shown.
    readOnly.CanReadDir = readOnly.CanRead = true;
    // SetUp opened the lists with full rights; this second start replaces them with a read-only
    // public list.
    StartLists(readOnly);
    EXPECT_TRUE(InSelection([&](TFormSelectAGAConcentrations& form) {
        ASSERT_EQ(form.Tabs()->currentIndex(), 0);
        for (QAction* a : {form.ActionDelete(), form.ActionEdit(), form.ActionCopy(), form.ActionNew()})
            EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
        EXPECT_TRUE(form.ActionMove()->isEnabled());
        EXPECT_EQ(form.ActionMove()->toolTip(), QStringLiteral("In die privaten verschieben"));
        SaveScreenshot(form, QStringLiteral("gasmix-selection-public"));
        // The tab is clicked at the centre of its rectangle, so the switch runs through the tab
        // bar's own mouse handling.
        QTest::mouseClick(form.Tabs(), Qt::LeftButton, {}, form.Tabs()->tabRect(1).center());
        Pump();
        ASSERT_EQ(form.Tabs()->currentIndex(), 1);
        // Changing the tab must also switch the database to the private list, not just the look of
        // the dialog.
        EXPECT_TRUE(CDSAGA()->PrivateStored());
        EXPECT_FALSE(form.ActionMove()->isEnabled());
        for (QAction* a : {form.ActionDelete(), form.ActionEdit(), form.ActionCopy(), form.ActionNew()})
            EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();
        // The same action serves both directions, and its hint follows the list being shown.
        EXPECT_EQ(form.ActionMove()->toolTip(), QStringLiteral("In die oeffentlichen verschieben"));
        // Without the component columns.
        form.ActionOptions()->trigger();
        Pump();
        // The box was on from the start, so one click takes the component columns away.
        Click(form.DetailsBox());
        EXPECT_FALSE(form.ShowDetailColumns());
        EXPECT_FALSE(form.ActionApplyBestFit()->isVisible());
        SaveScreenshot(form, QStringLiteral("gasmix-selection-private-no-components"));
        form.reject();
    }));
    // Read after the dialog has closed: the details box was switched off, the date box was left
    // alone.
    EXPECT_EQ(GetStringFromRegistry(rkFileDialog, ofAGAShowDetails, 1), QStringLiteral("0"));
    EXPECT_EQ(GetStringFromRegistry(rkFileDialog, ofAGAShowDate, 1), QStringLiteral("1"));
}

// Deletes a mixture in three visits and leaves in a different way each time: discarding, saving,
// and failing to save.
TEST_F(GasMixtureDialogs, UnsavedChangesAreSavedDiscardedOrKeptAsTheUserAnswers)
{
    TScriptedUiService& ui = gProgram->Ui;
    // The names on the disk are the reference for the first two visits.
    const QStringList shipped = FileNames(PublicFile());
    const int steps = Doc().HistoryCount();
    const QString before = Concentration();
    // Deleted, then Cancel: the question's Cancel stays, its No reloads the list and closes.
    EXPECT_TRUE(InSelection([&](TFormSelectAGAConcentrations& form) {
        ClickRow(*form.Grid(), cAmarillo);
        // The answer is laid ready before the click, because the question comes up while the click
        // is still being handled.
        ui.ScriptResult(mrOk);
        ClickAction(form, form.ActionDelete());
        EXPECT_EQ(LastMessage(), QStringLiteral("Moechten Sie die Werte von ") + cAmarillo + QStringLiteral(" loeschen?"));
        EXPECT_FALSE(Names(*form.Grid()).contains(cAmarillo));
        // Cancel in the question returns to the dialog with the deletion still pending, so the
        // second attempt asks again.
        ui.ScriptResult(mrCancel);
        Click(form.ButtonCancel());
        EXPECT_TRUE(form.isVisible());
        ui.ScriptResult(mrNo);
        Click(form.ButtonCancel());
        EXPECT_FALSE(form.isVisible());
    }));
    // Neither the file nor the list in memory may have lost the mixture, hence both are checked.
    EXPECT_EQ(FileNames(PublicFile()), shipped);
    EXPECT_TRUE(CDSAGA()->ConcentrationList().contains(cAmarillo));
    EXPECT_EQ(Concentration(), before);
    // Cancelling leaves the calculation alone, so no history step appears.
    EXPECT_EQ(Doc().HistoryCount(), steps);

    // Yes saves.
    EXPECT_TRUE(InSelection([&](TFormSelectAGAConcentrations& form) {
        ClickRow(*form.Grid(), cAmarillo);
        ui.ScriptResult(mrOk);
        ClickAction(form, form.ActionDelete());
        ui.ScriptResult(mrYes);
        Click(form.ButtonCancel());
        EXPECT_FALSE(form.isVisible());
    }));
    QStringList left = shipped;
    // The expected file is the shipped list without the deleted name, in the same order.
    left.removeAll(cAmarillo);
    EXPECT_EQ(FileNames(PublicFile()), left);

    // The list's file taken by a folder: OK cannot save and the dialog stays; the file's place is left alone.
    QFile::remove(PublicFile());
    // A folder bearing the file's name makes writing fail, whatever rights the user running the
    // test has.
    ASSERT_TRUE(QDir().mkpath(PublicFile()));
    EXPECT_TRUE(InSelection([&](TFormSelectAGAConcentrations& form) {
        ClickRow(*form.Grid(), QStringLiteral("Standard"));
        ui.ScriptResult(mrOk);
        ClickAction(form, form.ActionDelete());
        // Counted after the deletion has been confirmed, so a higher number below can come only
        // from the failed save.
        const std::size_t seen = Messages();
        Click(form.ButtonOk());
        EXPECT_TRUE(form.isVisible());
        EXPECT_GT(Messages(), seen) << "the failure is told";
        // No gives up the unsaved deletion and lets the dialog close without another attempt to
        // write.
        ui.ScriptResult(mrNo);
        Click(form.ButtonCancel());
        EXPECT_FALSE(form.isVisible());
    }));
    // The failed save must not have removed or replaced the folder.
    EXPECT_TRUE(QFileInfo(PublicFile()).isDir());
    EXPECT_EQ(Concentration(), before);
    EXPECT_EQ(Doc().HistoryCount(), steps);
}

TEST_F(GasMixtureDialogs, TheDescriptionStaysAtTheLeftWhileTheComponentsScroll)
{
    // These settings outlast a dialog, and another test switches the details off, so both are set
    // here to make the result independent of the test order.
    SetStringInRegistry(rkFileDialog, ofAGAShowDetails, QStringLiteral("1"));
    SetStringInRegistry(rkFileDialog, ofAGAShowDate, QStringLiteral("1"));
    EXPECT_TRUE(InSelection([&](TFormSelectAGAConcentrations& form) {
        TGridTableView* grid = form.Grid();
        QTableView* fixed = form.FixedColumns();
        ASSERT_NE(fixed, nullptr);
        QScrollBar* sideways = grid->horizontalScrollBar();
        // The rest of the test needs something to scroll; without it the checks below would say
        // nothing.
        ASSERT_GT(sideways->maximum(), 0) << "the components are wider than the dialog";
        EXPECT_TRUE(fixed->isVisible());
        // Only the description's columns, as wide as in the grid.
        const int name = grid->ItemOfField(QStringLiteral("ConcName"));
        const int date = grid->ItemOfField(QStringLiteral("LastUsed"));
        const int methane = grid->ItemOfField(QStringLiteral("X0"));
        EXPECT_FALSE(fixed->isColumnHidden(name));
        EXPECT_FALSE(fixed->isColumnHidden(date));
        // The fixed view has the same columns as the grid and hides those that are to scroll.
        EXPECT_TRUE(fixed->isColumnHidden(methane));
        EXPECT_EQ(fixed->columnWidth(name), grid->columnWidth(name));
        const QRect before = fixed->geometry();
        sideways->setValue(sideways->maximum());
        Pump();
        // Scrolled to the last component: the names stand where they stood, over the scrolled columns.
        EXPECT_EQ(fixed->geometry(), before);
        // A negative position means the grid's own name column has left the view at the left, so
        // the name still visible is the one in the fixed view.
        EXPECT_LT(grid->columnViewportPosition(name), 0);
        SaveScreenshot(form, QStringLiteral("gasmix-selection-scrolled"));
        // A click on a name in the fixed part chooses that row.
        const QModelIndex third = fixed->model()->index(2, name);
        QTest::mouseClick(fixed->viewport(), Qt::LeftButton, {}, fixed->visualRect(third).center());
        Pump();
        // Rows count from 0, so the third row is row 2. The grid's data model must follow a click
        // made in the fixed view.
        EXPECT_EQ(grid->DataModel()->CurrentRow(), 2);
        // Without the components nothing scrolls, and the grid shows every column itself.
        form.ActionOptions()->trigger();
        Pump();
        Click(form.DetailsBox());
        Pump();
        EXPECT_FALSE(fixed->isVisible());
        form.reject();
    }));
}

// Follows one new mixture from input by mass through conversion, refusals and saving to the
// exported files, then checks which components the other mode allows.
TEST_F(GasMixtureDialogs, TheEditorConvertsChecksAndStoresANewMixtureThatTheExportWrites)
{
    TScriptedUiService& ui = gProgram->Ui;
    const QString sep = LocaleDecimalSeparator();
    // Holds the characters that XML and HTML have to escape, so an export that wrote them raw
    // would not read back.
    const QString odd = QStringLiteral("Gas <A&B> \"x\"");
    // The list in the mode of an AGA8 calculation, with the component columns.
    CDSAGA()->SetAGA8(true);
    SetStringInRegistry(rkFileDialog, ofAGAShowDetails, QStringLiteral("1"));
    EXPECT_TRUE(InSelection([&](TFormSelectAGAConcentrations& form) {
        EXPECT_TRUE(form.ShowDetailColumns());
        EXPECT_TRUE(form.ActionApplyBestFit()->isVisible());
        SaveScreenshot(form, QStringLiteral("gasmix-selection-components"));
        EXPECT_TRUE(InEditor(form, form.ActionNew(), [&](TFormEditAGAConcentration& editor) {
            EXPECT_EQ(editor.windowTitle(), QStringLiteral("Gemisch bearbeiten"));
            EXPECT_TRUE(editor.Box(12)->isEnabled()) << "AGA8 mode";
            // 90 % methane and 10 % nitrogen by mass are 94.0173776850 and 5.9826223150 mole %.
            Click(editor.MassButton());
            // Differs from an existing name in case alone, which sets up the refusal below.
            TypeInto(editor.NameEdit(), QStringLiteral("AMARILLO (aga8)"));
            TypeInto(editor.Box(0), QStringLiteral("90"));
            TypeInto(editor.Box(1), QStringLiteral("10"));
            SaveScreenshot(editor, QStringLiteral("gasmix-editor-mass"));
            Click(editor.MoleButton());
            // With molar masses near 16.04 and 28.01, 90 g of methane are about 5.61 mol and 10 g
            // of nitrogen about 0.357 mol, so methane holds 5.61 / 5.967, or 94.02 percent. The
            // box rounds to eight decimals.
            EXPECT_EQ(editor.Box(0)->text(), QStringLiteral("94") + sep + QStringLiteral("01737769"));
            EXPECT_EQ(editor.Box(1)->text(), QStringLiteral("5") + sep + QStringLiteral("98262232"));
            EXPECT_EQ(editor.SumEdit()->text(), QStringLiteral("100"));
            SaveScreenshot(editor, QStringLiteral("gasmix-editor-mole"));
            // Another mixture's name in other letters is refused, and so is a sum of 99.9.
            Click(editor.ButtonApply());
            EXPECT_TRUE(LastMessage().contains(QStringLiteral("'AMARILLO (aga8)'"))) << LastMessage().toStdString();
            TypeInto(editor.NameEdit(), odd);
            // Together with 94.01737769 this makes 99.90000001, which the message shows as 99.90%.
            TypeInto(editor.Box(1), QStringLiteral("5") + sep + QStringLiteral("88262232"));
            Click(editor.ButtonOk());
            // A refused sum keeps the editor open with what was typed, so the test can go on
            // correcting it.
            EXPECT_TRUE(editor.isVisible());
            EXPECT_TRUE(LastMessage().contains(QStringLiteral("99") + sep + QStringLiteral("90%")))
                << LastMessage().toStdString();
            // "Rest zuweisen" gives the focused box what is missing.
            editor.Box(1)->setFocus();
            Pump();
            // The action depends on the focus, which is why the events are handled before it is
            // used.
            ASSERT_TRUE(editor.ActionRemains()->isEnabled());
            editor.ActionRemains()->trigger();
            // The missing 0.1 has gone to nitrogen, bringing it back from about 5.88 to 5.98.
            EXPECT_NEAR(double(editor.GetXSum()), 100, 1e-9);
            Click(editor.ButtonOk());
            EXPECT_FALSE(editor.isVisible());
        }));
        EXPECT_TRUE(Names(*form.Grid()).contains(odd));
        // Saves while the dialog stays open; the file is therefore checked before any closing step
        // could have written it.
        Click(form.ButtonApply());
        EXPECT_TRUE(FileNames(PublicFile()).contains(odd)) << "Uebernehmen saves";

        struct TCase
        {
            // The suffix asked for and the one found on the disk: xls is written as xlsx, and a
            // null pointer stands for a format that is refused and leaves no file.
            const char* Suffix;
            const char* Written;
        };
        for (const TCase& c : {TCase{"htm", "htm"}, TCase{"txt", "txt"}, TCase{"xml", "xml"},
                               TCase{"xls", "xlsx"}, TCase{"csv", nullptr}}) {
            const QString file = fRoot.path() + QStringLiteral("/mixtures.") + QLatin1String(c.Suffix);
            // Stands in for the user's choice in the file dialog and has to be queued before the
            // export is clicked.
            TScriptedUiService::Answer choose;
            choose.Accepted = true;
            choose.Text = file;
            ui.Script(choose);
            const std::size_t seen = Messages();
            ClickAction(form, form.ActionExport());
            const QString written = c.Written ? fRoot.path() + QStringLiteral("/mixtures.") + QLatin1String(c.Written)
                                              : file;
            EXPECT_EQ(QFileInfo::exists(written), c.Written != nullptr) << c.Suffix;
            if (!c.Written) {
                EXPECT_EQ(LastMessage(), QStringLiteral("Die Dateiendung .csv wird nicht unterstuetzt."));
            } else {
                // A successful export shows no message.
                EXPECT_EQ(Messages(), seen) << c.Suffix;
            }
        }
        // The XML reads back, the odd name among its texts.
        QFile xml(fRoot.path() + QStringLiteral("/mixtures.xml"));
        ASSERT_TRUE(xml.open(QIODevice::ReadOnly));
        QXmlStreamReader reader(&xml);
        QStringList texts;
        // The reader also reports its end after an error, so the loop stops on malformed XML and
        // hasError() below tells the two cases apart.
        while (!reader.atEnd())
            if (reader.readNext() == QXmlStreamReader::Characters && !reader.isWhitespace()) texts << reader.text().toString();
        EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
        EXPECT_TRUE(texts.contains(odd));
        // The new mixture was already saved by the apply button, so no answer about unsaved
        // changes is prepared here.
        form.reject();
    }));

    // GERG mode: n-nonane, n-decane and hydrogen sulfide cannot be entered; 15 % propane is accepted.
    CDSAGA()->SetAGA8(false);
    EXPECT_TRUE(InSelection([&](TFormSelectAGAConcentrations& form) {
        EXPECT_TRUE(InEditor(form, form.ActionNew(), [&](TFormEditAGAConcentration& editor) {
            // Of the 21 boxes, those at index 12, 13 and 18 are locked in this mode; the index is
            // printed when a box differs.
            for (int i = 0; i < 21; ++i) EXPECT_EQ(editor.Box(i)->isEnabled(), i != 12 && i != 13 && i != 18) << i;
            TypeInto(editor.NameEdit(), QStringLiteral("Propanreich"));
            TypeInto(editor.Box(0), QStringLiteral("85"));
            // 85 and 15 add up to 100, so the sum cannot be the reason for a refusal.
            TypeInto(editor.Box(4), QStringLiteral("15"));
            SaveScreenshot(editor, QStringLiteral("gasmix-editor-gerg"));
            // An empty text means the values are accepted.
            EXPECT_EQ(editor.CheckValues(), QString());
            // The same values are checked again in the other mode, where the 15 percent are
            // refused with a text naming 12.00%. This shows that the limits depend on the mode and
            // not on the input alone.
            editor.SetAGA8(true);
            EXPECT_TRUE(editor.CheckValues().contains(QStringLiteral("12") + sep + QStringLiteral("00%")));
            // Both dialogs are left without saving, so this mixture does not reach the list.
            editor.reject();
        }));
        form.reject();
    }));
}
