/*
 * Drives the database folder dialog through its boxes and buttons and compares the result with its
 * working copy of the options. The first test needs no files, just a common folder that overrides
 * the single ones. The others use a fixture with copies of the motor table in a temporary tree and
 * a scripted service that answers the file dialogs. The fixture changes the process-wide motor
 * folder and puts it back at the end.
 */
#include "app/options/fEditDBPathes.h"
#include "databases/pumpmotor/CDSPumpMotor.h"
#include "foundation/decl/Paths.h"
#include "foundation/settings/UMainOptions.h"
#include "foundation/ui/ScriptedUiService.h"
#include "testsupport/Screenshot.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QAction>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

QString S(const char* s)
{
    return QString::fromUtf8(s);
}

QStringList Items(const QComboBox& box)
{
    QStringList items;
    for (int i = 0; i < box.count(); ++i) items << box.itemText(i);
    return items;
}

// The number of these calls tells whether a folder was taken silently or the user was asked.
std::vector<TScriptedUiService::Call> FileCalls(const TScriptedUiService& ui)
{
    std::vector<TScriptedUiService::Call> calls;
    for (const auto& c : ui.Calls())
        if (c.kind == TScriptedUiService::Call::ckFile) calls.push_back(c);
    return calls;
}

TEST(EditDBPathes, WithTheCommonFolderInUseEveryRowShowsIt)
{
    TMainOptions options;
    options.SetUseDefaultDBPath(true);
    options.SetDefaultDBPath(S("/srv/devavu/common/"));
    options.SetMaterialsDBPath(S("/srv/devavu/mat/"));
    options.SetPumpMotorDBPath(S("/srv/devavu/motors/"));
    options.SetTemplatesPath(S("/srv/devavu/templates/"));
    TFormEditDBPathes dialog;
    dialog.Init(options);
    for (int r = 0; r < cDBPathRowCount; ++r) {
        QComboBox* box = dialog.Combo(static_cast<TDBPathRow>(r));
        EXPECT_EQ(box->currentText(), S("/srv/devavu/common/")) << r;
        EXPECT_EQ(box->toolTip(), S("/srv/devavu/common/")) << r;
        // The list is compared as a whole: the materials and motor folders set above must not turn
        // up while the common folder is in use.
        EXPECT_EQ(Items(*box), (QStringList{S("/srv/devavu/common/"), S("/srv/devavu/templates/")})) << r;
    }
    EXPECT_EQ(dialog.Label(dbpMaterials)->text(), S("Materialdatenbank"));
    EXPECT_EQ(dialog.Action(dbpMaterials)->toolTip(), S("Werkstoff- und Rohrklassendatenbank oeffnen"));
    EXPECT_EQ(dialog.Action(dbpMaterials)->shortcut(), QKeySequence(S("Ctrl+M")));
    EXPECT_TRUE(dialog.Action(dbpPumpMotor)->shortcut().isEmpty());
    EXPECT_EQ(dialog.DeleteButton(dbpZetaValues)->toolTip(), S("Suchpfad loeschen"));
    EXPECT_EQ(dialog.windowTitle(), S("Datenbankordner"));
}

// The standard motor table in folders of a temporary tree, the program folder there too, so that no search
// finds the shipped table.
class EditDBPathesMotors : public testing::Test
{
protected:
    EditDBPathesMotors() : FUiScope(FUi), FExe(FRoot.path() + S("/bin"))
    {
        QDir root(FRoot.path());
        root.mkpath(S("bin"));
        root.mkpath(S("motors"));
        root.mkpath(S("other motors"));
        root.mkpath(S("empty"));
        // Taken from Qt's own program folder, where the real table lies, not from the temporary
        // one given to FExe.
        const QString shipped = QCoreApplication::applicationDirPath() + S("/Daten/PumpMotor.CDS");
        QFile::copy(shipped, FRoot.path() + S("/motors/PumpMotor.CDS"));
        QFile::copy(shipped, FRoot.path() + S("/other motors/PumpMotor.CDS"));
        // The setting belongs to the whole process. It is cleared before the table is created, so
        // that a folder left there by other code has no influence, and restored by the destructor.
        FOldSetting = MainOptions().PumpMotorDBPath();
        MainOptions().SetPumpMotorDBPath(QString());
        CreatePumpMotorTable();
        FOptions.SetUseDefaultDBPath(false);
        FOptions.SetPumpMotorDBPath(Folder("motors"));
        FOptions.SetMaterialsDBPath(Folder("materials"));
    }
    ~EditDBPathesMotors() override
    {
        FreePumpMotorTable();
        MainOptions().SetPumpMotorDBPath(FOldSetting);
    }
    QString Folder(const char* name) const { return FRoot.path() + u'/' + S(name) + u'/'; }

    // Types into the row's box and moves the focus on, as the user leaves it.
    void TypeAndLeave(TFormEditDBPathes& dialog, TDBPathRow row, const QString& text)
    {
        QComboBox* box = dialog.Combo(row);
        box->setFocus(Qt::TabFocusReason);
        // With the old text selected, the first key replaces it; otherwise the new path would be
        // typed into the old one.
        box->lineEdit()->selectAll();
        QTest::keyClicks(box->lineEdit(), text);
        // The focus must go to a different row, or the box would not be left: the motor row hands
        // it to the zeta values, the others to the motor row.
        dialog.Combo(row == dbpPumpMotor ? dbpZetaValues : dbpPumpMotor)->setFocus(Qt::TabFocusReason);
    }

    // Members are built in this order and destroyed in reverse: the tree must exist before FExe
    // takes its path, and FUi before the scope that refers to it.
    QTemporaryDir FRoot;
    TScriptedUiService FUi;
    TUiServiceScope FUiScope;
    TExePathScope FExe;
    QString FOldSetting;
    TMainOptions FOptions;
};

TEST_F(EditDBPathesMotors, LeavingABoxOnAFolderWithoutTheTableAsksAndCancelKeepsTheOldFolder)
{
    // Shows that the fixture's copy worked; without the table the failures further down would seem
    // to come from the dialog.
    ASSERT_TRUE(QFile::exists(Folder("motors") + S("PumpMotor.CDS")));
    TFormEditDBPathes dialog;
    dialog.Init(FOptions);
    dialog.show();
    dialog.activateWindow();
    // Focus events reach the boxes only in an active window, and leaving a box is what starts its
    // check.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    EXPECT_EQ(dialog.Combo(dbpPumpMotor)->currentText(), Folder("motors"));

    TScriptedUiService::Answer cancel;
    cancel.Accepted = false;
    // The answer has to be queued first, because the question comes up while the focus is moving.
    FUi.Script(cancel);
    TypeAndLeave(dialog, dbpPumpMotor, Folder("empty"));
    const auto asked = FileCalls(FUi);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].File.Title, S("Normmotorentabelle oeffnen"));
    EXPECT_EQ(dialog.Options().PumpMotorDBPath(), Folder("motors"));
    EXPECT_EQ(dialog.Combo(dbpPumpMotor)->currentText(), Folder("motors"));
    // The refused folder stays on offer, and in the other rows too, since the history of typed
    // texts is shared.
    EXPECT_TRUE(Items(*dialog.Combo(dbpPumpMotor)).contains(Folder("empty")));
    EXPECT_TRUE(Items(*dialog.Combo(dbpMaterials)).contains(Folder("empty")));
    SaveScreenshot(dialog, S("EditDBPathes_after_cancel"));

    // A folder that holds the table is taken without asking.
    TypeAndLeave(dialog, dbpPumpMotor, Folder("other motors"));
    // The calls add up over the test, so 1 means that no further question came.
    EXPECT_EQ(FileCalls(FUi).size(), 1u);
    EXPECT_EQ(dialog.Options().PumpMotorDBPath(), Folder("other motors"));
    EXPECT_EQ(dialog.Combo(dbpPumpMotor)->currentText(), Folder("other motors"));
    EXPECT_EQ(dialog.Combo(dbpPumpMotor)->toolTip(), Folder("other motors"));

    // The folder button always asks; the chosen file's folder is taken.
    TScriptedUiService::Answer choose;
    choose.Accepted = true;
    // The answer names the file, while the options must receive its folder with the closing slash.
    choose.Text = Folder("motors") + S("PumpMotor.CDS");
    FUi.Script(choose);
    QTest::mouseClick(dialog.FolderButton(dbpPumpMotor), Qt::LeftButton);
    EXPECT_EQ(FileCalls(FUi).size(), 2u);
    EXPECT_EQ(dialog.Options().PumpMotorDBPath(), Folder("motors"));
    // An answer left over would mean that an expected question was never asked.
    EXPECT_EQ(FUi.PendingAnswers(), 0u);
}

TEST_F(EditDBPathesMotors, DeletingARowStoresAnEmptyFolder)
{
    TFormEditDBPathes dialog;
    dialog.Init(FOptions);
    ASSERT_EQ(dialog.Combo(dbpMaterials)->currentText(), Folder("materials"));
    QTest::mouseClick(dialog.DeleteButton(dbpMaterials), Qt::LeftButton);
    EXPECT_EQ(dialog.Options().MaterialsDBPath(), QString());
    EXPECT_EQ(dialog.Combo(dbpMaterials)->currentText(), QString());
    // The deleted folder must also leave the drop-down list, not just the edit line.
    EXPECT_FALSE(Items(*dialog.Combo(dbpMaterials)).contains(Folder("materials")));
    EXPECT_EQ(dialog.Options().PumpMotorDBPath(), Folder("motors"));
    // The caller's options are not touched.
    EXPECT_EQ(FOptions.MaterialsDBPath(), Folder("materials"));
    // Deleting empties the row without running into a file dialog.
    EXPECT_TRUE(FileCalls(FUi).empty());
}

} // namespace
