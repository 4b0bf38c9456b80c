/*
 * Operates the main options dialog through its widgets and checks the TMainOptions it hands back.
 * The usual path is to fill a TMainOptions, pass it in with SetOptions, work the controls and read
 * the result with GetOptions; the tests that press OK or Cancel also look at the registry, the
 * association file or the caller's own options. Message boxes take answers scripted in advance in
 * TScriptedUiService, while dialog windows are handled by steps that WhenModal queues before the
 * blocking click or exec. Files go to a temporary folder, and the locale is German unless a test
 * opens an inner scope.
 */
#include "app/fileassoc/MimeAppsList.h"
#include "app/fileassoc/ui/FrameFileExtensions.h"
#include "app/options/FMainOptions.h"
#include "app/options/fPageFormat.h"
#include "app/options/fEditDBPathes.h"
#include "databases/material/DataModuleMaterial.h"
#include "controls/ui/KelBars.h"
#include "controls/ui/KelCheckListBox.h"
#include "controls/ui/KelExtCtrls.h"
#include "controls/ui/NumEdit.h"
#include "foundation/decl/Paths.h"
#include "foundation/settings/UMainOptions.h"
#include "foundation/settings/uRegisterOptions.h"
#include "foundation/ui/ScriptedUiService.h"
#include "testsupport/Screenshot.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// The texts are decoded as UTF-8 because some of them hold characters outside ASCII, such as é and
// §.
QString S(const char* s)
{
    return QString::fromUtf8(s);
}

// Puts the folders used for file associations under one root, so a test writes to its temporary
// folder and not to the user's own settings.
class TFolderEnvironment : public IFileAssocEnvironment
{
public:
    explicit TFolderEnvironment(const QString& root) : FRoot(root) {}
    QString DataHome() const override { return FRoot + S("/data"); }
    QString ConfigHome() const override { return FRoot + S("/config"); }
    QString ProgramPath() const override { return FRoot + S("/bin/pelmora"); }
    QString IconFolder() const override { return FRoot + S("/bin"); }
    // Starts no tool and reports success, so the result does not depend on the desktop tools
    // installed on the machine.
    TToolResult RunTool(const QString&, const QStringList&, QString&) override { return trOk; }

private:
    QString FRoot;
};

// The one association kind the dialogs are given. Its extension and module id are the same as
// those of TOneKindDocument further down.
const TAssocKind cMcv{1, S("PelmoraValveSizer"), S("PelmoraValveSizer"), S("MCV")};
const QString cLayout = S("Toolbars/MainBar");

// Sets the default locale for a scope and puts the earlier one back at its end. Scopes can be
// nested: an English one inside a test returns to the fixture's German. Copying is ruled out
// because each copy would restore the locale once more.
class TLocaleScope
{
public:
    // FOld is initialised before the body runs, so it holds the locale from before the change.
    explicit TLocaleScope(const QLocale& locale) : FOld(QLocale()) { QLocale::setDefault(locale); }
    ~TLocaleScope() { QLocale::setDefault(FOld); }
    TLocaleScope(const TLocaleScope&) = delete;
    TLocaleScope& operator=(const TLocaleScope&) = delete;

private:
    QLocale FOld;
};

class MainOptionsDlg : public testing::Test
{
protected:
    // FTemp and FUi are declared before FExe and FUiScope, which are built from them. Moving those
    // members around would hand over objects that do not exist yet.
    MainOptionsDlg() : FUiScope(FUi), FExe(FTemp.path() + S("/bin")), FLocale(QLocale(QLocale::German, QLocale::Germany))
    {
        FEnv = std::make_unique<TFolderEnvironment>(FTemp.path());
        QDir().mkpath(FTemp.path() + S("/bin"));
        QDir().mkpath(FTemp.path() + S("/config"));
        // A stand-alone stub at the path that ProgramPath names. A newly written file is not
        // executable, so the owner's execute bit is added afterwards.
        QFile program(FEnv->ProgramPath());
        if (program.open(QIODevice::WriteOnly)) program.write("#!/bin/sh\n");
        program.close();
        program.setPermissions(program.permissions() | QFileDevice::ExeOwner);
        // What the program's start installs (InitControlsUi).
        TMainOptions::SetRestoreToolBarsHandler(RestoreDefaultToolBars);
        // The options start from the program's defaults and are not loaded from the registry, so
        // what another test stored has no influence.
        FOptions.SetDefaultDialogOptions();
        FOptions.SetDefaultFolders();
        FOptions.SetDefaultSchemes();
        FOptions.SetDefaultPageFormats();
    }
    ~MainOptionsDlg() override
    {
        // Runs also when a test stops early at an ASSERT, so neither the handler nor the tool bar
        // layout reaches the next test.
        TMainOptions::SetRestoreToolBarsHandler({});
        RegDeleteKey(cLayout);
    }
    // Each call builds a new dialog with its own association frame. The dialog uses FEnv and,
    // through ChooseColor, the fixture itself, so it must not outlive the test.
    std::unique_ptr<TFormMainOptions> MakeDialog()
    {
        const std::vector<TAssocKind> kinds{cMcv};
        auto frame = std::make_unique<TFrameFileExtensions>(
            std::make_unique<TFileAssociations>(*FEnv, [kinds] { return kinds; }));
        auto dialog = std::make_unique<TFormMainOptions>(nullptr, std::move(frame));
        // Takes the place of the colour dialog. A valid FNextColor is handed over as the user's
        // choice; an invalid one, which is also the start value, plays Cancel and leaves the
        // colour as it was. Both count as one opened dialog.
        dialog->ChooseColor = [this](QColor& color) {
            ++FColorDialogs;
            if (!FNextColor.isValid()) return false;
            color = FNextColor;
            return true;
        };
        return dialog;
    }
    // A modal dialog's next step, run once the dialog is up.
    static void WhenModal(const std::function<void(QWidget*)>& step)
    {
        // The step is copied into the timer, since the reference may no longer be valid when it
        // fires. Call this before the click or exec that blocks, because the timer needs the
        // running event loop. If no modal widget is up by then, the step is dropped without a
        // failure, which is why some tests keep a flag.
        QTimer::singleShot(0, [step] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal) step(modal);
        });
    }
    std::vector<TScriptedUiService::Call> Messages() const { return FUi.MessageCalls(); }

    QTemporaryDir FTemp;
    TScriptedUiService FUi;
    TUiServiceScope FUiScope;
    TExePathScope FExe;
    TLocaleScope FLocale;
    std::unique_ptr<TFolderEnvironment> FEnv;
    TMainOptions FOptions;
    QColor FNextColor;
    int FColorDialogs = 0;
};

// Typed key by key, also characters outside ASCII, which QTest cannot type.
void TypeText(QWidget* widget, const QString& text)
{
    for (const QChar ch : text) {
        // For ASCII letters and digits Qt's key code is the code of the upper-case character, so
        // "m" is sent as 0x4D, Key_M. Other characters go out as Key_unknown, and the event's text
        // carries what was typed.
        const int key = ch.isLetterOrNumber() && ch.unicode() < 128 ? int(ch.toUpper().unicode()) : int(Qt::Key_unknown);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(widget, &release);
    }
}

// Reads the top-level rows from top to bottom, so a comparison checks the order as well as the
// texts.
QStringList TreeTexts(const QTreeWidget& tree, int column)
{
    QStringList texts;
    for (int i = 0; i < tree.topLevelItemCount(); ++i) texts << tree.topLevelItem(i)->text(column);
    return texts;
}

TEST_F(MainOptionsDlg, SixPagesInTreeModeAtTheFixedWidth)
{
    auto dialog = MakeDialog();
    dialog->SetOptions(FOptions);
    EXPECT_TRUE(dialog->WantTree());
    EXPECT_EQ(dialog->windowTitle(), S("Programmoptionen"));
    EXPECT_EQ(TreeTexts(*dialog->TreeViewMain(), 0),
              (QStringList{S("Dialogeinstellungen"), S("Schemata (Voreinstellung)"), S("Ordner"), S("Seitenformate"),
                           S("Dateierweiterungen"), S("Vorlagen")}));
    EXPECT_EQ(dialog->PageControlMain()->currentWidget(), dialog->TabSheetDialog());
    EXPECT_EQ(dialog->HelpContextId(), 103000);
    EXPECT_FALSE(dialog->ButtonHelp()->isHidden());
    // The two states must be equal: the compatibility box is enabled exactly when the lock box is
    // ticked.
    EXPECT_FALSE(dialog->CheckPDF4compatible()->isEnabled() != dialog->CheckPDFLock()->isChecked());
    dialog->show();
    // The designed width, or more where the captions need it; the walks of both languages see them whole.
    EXPECT_GE(dialog->width(), 618);
    // Equal minimum and maximum pin the width, while the height has only its lower bound of 630
    // and may grow.
    EXPECT_EQ(dialog->minimumWidth(), dialog->maximumWidth());
    EXPECT_GE(dialog->height(), 630);
    EXPECT_EQ(dialog->minimumHeight(), 630);
    const char* const names[] = {"MainOptions_1_Dialogeinstellungen", "MainOptions_2_Schemata", "MainOptions_3_Ordner",
                                 "MainOptions_4_Seitenformate",       "MainOptions_5_Dateierweiterungen",
                                 "MainOptions_6_Vorlagen"};
    for (int i = 0; i < 6; ++i) {
        // The tree rows and the pages share their order, so selecting row i must bring up page i.
        dialog->TreeViewMain()->setCurrentItem(dialog->TreeViewMain()->topLevelItem(i));
        EXPECT_EQ(dialog->PageControlMain()->currentIndex(), i);
        SaveScreenshot(*dialog, S(names[i]));
    }
}

TEST_F(MainOptionsDlg, StoredValuesTheListsCannotTakeAndTheCallersSwitches)
{
    // The values 2 and 7 have no entry in their boxes. The dialog has to settle on an entry it
    // does have, and further down both are read back as 1.
    FOptions.SetExpStep(2);
    FOptions.SetMenuStyle(7);
    FOptions.SetUseDefaultDBPath(false);
    FOptions.SetOldFileWarning(true);
    // An empty template folder is shown as the default folder below the program's folder, and
    // GetOptions then returns that full path.
    FOptions.SetTemplatesPath(QString());
    FOptions.SetInfoTemplatesPath(QString());
    auto dialog = MakeDialog();
    dialog->SetOptions(FOptions);
    EXPECT_EQ(dialog->ComboExpStep()->currentText(), S("1 Stelle"));
    EXPECT_EQ(dialog->ComboMenuStyle()->currentText(), S("Erhoeht"));
    const QString exe = GetExePath();
    // The expected folders are put together from this path, trailing separator included, so the
    // test stops here if it differs.
    ASSERT_EQ(exe, FTemp.path() + S("/bin/"));
    EXPECT_EQ(dialog->ComboTemplatesPath()->currentText(), exe + S("Templates/"));
    EXPECT_EQ(dialog->ComboInfoTemplatesPath()->currentText(), exe + S("InfoTemplates/"));
    // With separate folders in use the button for them is enabled and the box for the common
    // folder is locked.
    EXPECT_FALSE(dialog->CheckUseDefaultDBPath()->isChecked());
    EXPECT_TRUE(dialog->ButtonExtended()->isEnabled());
    EXPECT_FALSE(dialog->ComboDefaultDBPath()->isEnabled());

    // The edition's main window: the common folder only, no old-file notice, no one-for-all panel.
    dialog->SetShowOnlyOneADS(false);
    dialog->SetShowOnlyDefaultPath(true);
    dialog->SetShowOldFileWarning(false);
    EXPECT_FALSE(dialog->ShowOnlyOneADS());
    EXPECT_TRUE(dialog->CheckUseDefaultDBPath()->isHidden());
    EXPECT_TRUE(dialog->ButtonExtended()->isHidden());
    EXPECT_TRUE(dialog->ComboDefaultDBPath()->isEnabled());
    // The switches also decide what is read back. The options came in with separate folders and
    // the old-file warning on; with those controls hidden, the common folder counts as used and
    // the warning as off.
    const TMainOptions& read = dialog->GetOptions();
    EXPECT_EQ(read.ExpStep(), 1);
    EXPECT_EQ(read.MenuStyle(), 1);
    EXPECT_TRUE(read.UseDefaultDBPath());
    EXPECT_FALSE(read.OldFileWarning());
    EXPECT_TRUE(read.TrayIcon());
    EXPECT_EQ(read.TemplatesPath(), exe + S("Templates/"));
    EXPECT_EQ(read.InfoTemplatesPath(), exe + S("InfoTemplates/"));
}

TEST_F(MainOptionsDlg, WithFewerThanTwoKindsOneSchemeServesAll)
{
    // Stored as false on purpose. With fewer than two kinds in the list the dialog must tick the
    // box itself, lock it, and return true.
    FOptions.SetOnlyOneDefaultADS(false);
    auto dialog = MakeDialog();
    dialog->SetOptions(FOptions);
    ASSERT_LT(dialog->ListAddData()->topLevelItemCount(), 2);
    EXPECT_TRUE(dialog->CheckOnlyOneDefaultADS()->isChecked());
    EXPECT_FALSE(dialog->CheckOnlyOneDefaultADS()->isEnabled());
    EXPECT_EQ(dialog->PageControlADS()->currentWidget()->objectName(), S("Ein Schema"));
    // The fields show a scheme's name with its area in brackets. The unit scheme, for example, is
    // stored as "SI:public" and appears as "SI [Oeffentlich]".
    EXPECT_EQ(dialog->EditAddDataScheme()->text(), S("Tag [Oeffentlich]"));
    EXPECT_EQ(dialog->EditUnitScheme()->text(), S("SI [Oeffentlich]"));
    EXPECT_EQ(dialog->EditSigniScheme()->text(), S("Standard [Oeffentlich]"));
    EXPECT_TRUE(dialog->GetOptions().OnlyOneDefaultADS());
}

TEST_F(MainOptionsDlg, ColoursGoThroughTheSampleFields)
{
    auto dialog = MakeDialog();
    dialog->SetOptions(FOptions);
    // Important has no background button.
    EXPECT_EQ(dialog->ColorButton(TFormMainOptions::crImportant, true), nullptr);
    // Set before the click, because the click asks for the colour at once. Red 10, green 20 and
    // blue 30 are 0A, 14 and 1E in hex, which gives 0x1E140A below.
    FNextColor = QColor(10, 20, 30);
    QTest::mouseClick(dialog->ColorButton(TFormMainOptions::crMissing, true), Qt::LeftButton);
    FNextColor = QColor(1, 2, 3);
    // The second argument picks the text colour with false and the background with true, so this
    // choice ends up in the text colour of the focused field.
    QTest::mouseClick(dialog->ColorButton(TFormMainOptions::crNormalActive, false), Qt::LeftButton);
    // An invalid colour plays Cancel: the count still rises to 3, but the normal background keeps
    // its 0xFFFFFF.
    FNextColor = QColor();
    QTest::mouseClick(dialog->ColorButton(TFormMainOptions::crNormal, true), Qt::LeftButton);
    EXPECT_EQ(FColorDialogs, 3);
    const TMainOptions& read = dialog->GetOptions();
    // Colours as the options keep them: blue, green, red from the high byte down.
    EXPECT_EQ(read.EditBgColorMissing(), 0x1E140A);
    EXPECT_EQ(read.EditTxColorFocus(), 0x030201);
    EXPECT_EQ(read.EditBgColorNormal(), 0xFFFFFF);
    EXPECT_EQ(read.EditBgColorCalc(), clBtnFace);
    EXPECT_EQ(read.EditTxColorImportant(), 0xFF0000);
}

TEST_F(MainOptionsDlg, PageFormatsInCentimetresUnderBothSeparators)
{
    // An entry is name;width;height in micrometres, with 10000 to the centimetre. The list shows
    // the height before the width, so A4 reads 29,70 cm and then 21,00 cm, and the 12345000 of
    // Banner becomes 1.234,50 cm.
    FOptions.SetPageFormatList({S("A4;210000;297000"), S("Banner;500000;12345000")});
    {
        auto dialog = MakeDialog();
        dialog->SetOptions(FOptions);
        QTreeWidget* list = dialog->ListPageFormats();
        EXPECT_EQ(TreeTexts(*list, 0), (QStringList{S("A4"), S("Banner")}));
        EXPECT_EQ(TreeTexts(*list, 1), (QStringList{S("29,70 cm"), S("1.234,50 cm")}));
        EXPECT_EQ(TreeTexts(*list, 2), (QStringList{S("21,00 cm"), S("50,00 cm")}));
        EXPECT_EQ(dialog->GetOptions().PageFormatList(),
                  (QStringList{S("A4;210000;297000"), S("Banner;500000;12345000")}));
    }
    {
        // Created before the dialog, so the list is filled with English separators. The entries
        // read back must be the same as under German, since the stored form does not depend on the
        // locale.
        const TLocaleScope english(QLocale(QLocale::English, QLocale::UnitedStates));
        auto dialog = MakeDialog();
        dialog->SetOptions(FOptions);
        EXPECT_EQ(TreeTexts(*dialog->ListPageFormats(), 1), (QStringList{S("29.70 cm"), S("1,234.50 cm")}));
        EXPECT_EQ(dialog->GetOptions().PageFormatList(),
                  (QStringList{S("A4;210000;297000"), S("Banner;500000;12345000")}));
    }
    // The English scope has ended, so the text is read by German rules: the dot groups thousands
    // and the comma starts the decimals. That makes 1234.5 cm, or 12345000 micrometres.
    qint64 micrometres = 0;
    EXPECT_TRUE(PageSizeOfText(S("1.234,50 cm"), micrometres));
    EXPECT_EQ(micrometres, 12345000);
    EXPECT_FALSE(PageSizeOfText(S("abc cm"), micrometres));
}

TEST_F(MainOptionsDlg, PageFormatToolBar)
{
    FOptions.SetPageFormatList({S("A4;210000;297000"), S("A5;148000;210000")});
    auto dialog = MakeDialog();
    dialog->SetOptions(FOptions);
    QTreeWidget* list = dialog->ListPageFormats();

    // "Neu": the name field takes only its characters; ";" never.
    WhenModal([](QWidget* modal) {
        auto* form = qobject_cast<TFormPageFormat*>(modal);
        // Closing an unexpected dialog ends its event loop, so the test fails at a later check and
        // does not hang. The close() result is bool, hence the matching return true at the end of
        // the step.
        if (!form) return modal->close();
        EXPECT_EQ(form->windowTitle(), S("Seitenformat definieren"));
        // The field drops ";" and "é" and keeps the blank, the digit and "§", which leaves
        // "MeinFormat 1§". A ";" in the name would break the stored entry apart, since it
        // separates the fields.
        TypeText(form->EditName(), S("Mein;Format é1§"));
        form->EditWidth()->SetValue(10);
        form->EditHeight()->SetValue(20.5L);
        SaveScreenshot(*form, S("PageFormat_new"));
        QTest::mouseClick(form->ButtonOK(), Qt::LeftButton);
        return true;
    });
    QTest::mouseClick(dialog->PageFormatButton(TFormMainOptions::pfNew), Qt::LeftButton);
    // Stops the test if the row is missing, because the next lines use the item at index 2
    // directly.
    ASSERT_EQ(list->topLevelItemCount(), 3);
    EXPECT_EQ(list->topLevelItem(2)->text(0), S("MeinFormat 1§"));
    EXPECT_EQ(list->topLevelItem(2)->text(1), S("20,50 cm"));
    EXPECT_EQ(list->topLevelItem(2)->text(2), S("10,00 cm"));
    EXPECT_EQ(list->currentItem(), list->topLevelItem(2));

    // "Nach oben" twice stops at the top and keeps the row selected.
    for (int i = 0; i < 3; ++i) QTest::mouseClick(dialog->PageFormatButton(TFormMainOptions::pfUp), Qt::LeftButton);
    // Two of the clicks bring the row from index 2 to 0. The remaining one finds it at the top and
    // must change nothing.
    EXPECT_EQ(TreeTexts(*list, 0), (QStringList{S("MeinFormat 1§"), S("A4"), S("A5")}));
    EXPECT_EQ(list->currentItem()->text(0), S("MeinFormat 1§"));
    QTest::mouseClick(dialog->PageFormatButton(TFormMainOptions::pfDown), Qt::LeftButton);
    EXPECT_EQ(TreeTexts(*list, 0), (QStringList{S("A4"), S("MeinFormat 1§"), S("A5")}));

    // "Eigenschaften" shows the row's values; Cancel changes nothing.
    WhenModal([](QWidget* modal) {
        auto* form = qobject_cast<TFormPageFormat*>(modal);
        if (!form) return modal->close();
        EXPECT_EQ(form->FormatName(), S("MeinFormat 1§"));
        // The dialog is filled from the row, so the width of 10 and the height of 20.5 must come
        // back in their own fields and not swapped. Both numbers have an exact binary form and can
        // be compared directly.
        EXPECT_EQ(form->FormatWidth(), 10);
        EXPECT_EQ(form->FormatHeight(), 20.5L);
        QTest::mouseClick(form->ButtonCancel(), Qt::LeftButton);
        return true;
    });
    QTest::mouseClick(dialog->PageFormatButton(TFormMainOptions::pfProperties), Qt::LeftButton);
    EXPECT_EQ(list->topLevelItem(1)->text(1), S("20,50 cm"));

    // "Loeschen" asks with the name; No keeps the row.
    FUi.ScriptResult(mrNo);
    QTest::mouseClick(dialog->PageFormatButton(TFormMainOptions::pfDelete), Qt::LeftButton);
    // The earlier steps must not have asked anything, so the question about deleting is the first
    // message. The ASSERT also guards the access to element 0.
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].Message.Msg, S("Moechten Sie das Seitenformat [MeinFormat 1§] loeschen?"));
    EXPECT_EQ(list->topLevelItemCount(), 3);
    // After the No the row is still the current one, so the same click asks again and now removes
    // it.
    FUi.ScriptResult(mrYes);
    QTest::mouseClick(dialog->PageFormatButton(TFormMainOptions::pfDelete), Qt::LeftButton);
    EXPECT_EQ(TreeTexts(*list, 0), (QStringList{S("A4"), S("A5")}));

    // The tool bar's "Standard": the maker's 14 formats, only after Yes.
    FUi.ScriptResult(mrNo);
    QTest::mouseClick(dialog->PageFormatButton(TFormMainOptions::pfStandard), Qt::LeftButton);
    EXPECT_EQ(list->topLevelItemCount(), 2);
    EXPECT_EQ(Messages().back().Message.Msg,
              S("Moechten Sie die Herstellereinstellungen wiederherstellen?\r\rAchtung: Ihre eigenen Seitenformate "
                "werden unwiderruflich geloescht."));
    FUi.ScriptResult(mrYes);
    QTest::mouseClick(dialog->PageFormatButton(TFormMainOptions::pfStandard), Qt::LeftButton);
    EXPECT_EQ(list->topLevelItemCount(), 14);
    // Four answers were scripted for four questions. One left over would mean that a deletion or a
    // restore went ahead without asking.
    EXPECT_EQ(FUi.PendingAnswers(), 0u);
}

// Types values on both sides of each bound and leaves the field, which is what sets off the check.
// The last value typed into each field is an accepted one, and these are read back at the end.
TEST_F(MainOptionsDlg, NumberFieldsRefuseZeroAndValuesOutsideTheirBounds)
{
    auto dialog = MakeDialog();
    dialog->SetOptions(FOptions);
    dialog->show();
    dialog->activateWindow();
    // Focus changes reach the fields only in an active window. Without it no check would run, so
    // the test stops here if the window does not become active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    struct TCase
    {
        TNumEdit* Edit;
        const char* Typed;
        const char* Warning; // empty: taken
    };
    const TCase cases[] = {
        {dialog->EditFileHistoryCount(), "0", "Sie duerfen keine \"0\" eingeben!"},
        {dialog->EditFileHistoryCount(), "51", "Ungueltiger Wert!"},
        {dialog->EditFileHistoryCount(), "50", ""},
        {dialog->EditRecentUnitCount(), "1", "Ungueltiger Wert!"},
        {dialog->EditRecentUnitCount(), "11", "Ungueltiger Wert!"},
        {dialog->EditRecentUnitCount(), "2", ""},
        {dialog->EditUndoCount(), "101", "Ungueltiger Wert!"},
        {dialog->EditUndoCount(), "100", ""},
    };
    for (const TCase& c : cases) {
        const std::size_t before = Messages().size();
        // Scripted before the value is known to be refused, so that a warning finds its answer.
        // For accepted values the answer stays unused and is dropped below.
        FUi.ScriptResult(mrOk);
        // selectAll makes the typed text replace the old value, and moving the focus to another
        // control then leaves the field. The short wait lets events that are still queued be
        // handled before the messages are counted.
        c.Edit->setFocus(Qt::TabFocusReason);
        c.Edit->selectAll();
        QTest::keyClicks(c.Edit, S(c.Typed));
        dialog->ComboMenuStyle()->setFocus(Qt::TabFocusReason);
        QTest::qWait(5);
        const auto messages = Messages();
        if (*c.Warning) {
            ASSERT_EQ(messages.size(), before + 1) << c.Typed;
            EXPECT_EQ(messages.back().Message.Msg, S(c.Warning)) << c.Typed;
        } else {
            EXPECT_EQ(messages.size(), before) << c.Typed;
            // Drops the unused answer together with the recorded messages. The object is assigned
            // in place, so FUiScope still refers to it, and the next round counts its messages
            // afresh.
            FUi = TScriptedUiService();
        }
    }
    const TMainOptions& read = dialog->GetOptions();
    // The refused values left no trace: 51, 11 and 101 were typed, but the accepted 50, 2 and 100
    // are what remains.
    EXPECT_EQ(read.FileHistoryCount(), 50);
    EXPECT_EQ(read.RecentUnitCount(), 2);
    EXPECT_EQ(read.UndoCount(), 100);
}

TEST_F(MainOptionsDlg, CancelKeepsTheProgramOptionsAndTheToolBarLayoutOkDeletesIt)
{
    // Makes the layout section exist, so the test can tell whether the dialog has deleted it.
    RegWriteStr(cLayout, S("Visible"), S("1"));
    TMainOptions program;
    program.Assign(FOptions);
    {
        auto dialog = MakeDialog();
        dialog->SetOptions(program);
        dialog->CheckDefaultToolBars()->setChecked(true);
        dialog->EditUndoCount()->SetValue(55);
        // A chooser reads the controls; that must not act yet.
        dialog->GetOptions();
        EXPECT_TRUE(SectionExists(cLayout));
        // The step is queued before exec and runs inside it, so capturing the local dialog by
        // reference is fine here.
        WhenModal([&](QWidget*) { QTest::mouseClick(dialog->ButtonCancel(), Qt::LeftButton); });
        EXPECT_EQ(dialog->exec(), QDialog::Rejected);
    }
    EXPECT_TRUE(SectionExists(cLayout));
    // After Cancel the caller's object still has the box unticked and the undo count of 20, not
    // the 55 entered in the dialog.
    EXPECT_FALSE(program.DefaultToolBars());
    EXPECT_EQ(program.UndoCount(), 20);
    {
        auto dialog = MakeDialog();
        dialog->SetOptions(program);
        EXPECT_FALSE(dialog->CheckDefaultToolBars()->isChecked());
        dialog->CheckDefaultToolBars()->setChecked(true);
        WhenModal([&](QWidget*) { QTest::mouseClick(dialog->ButtonOK(), Qt::LeftButton); });
        ASSERT_EQ(dialog->exec(), QDialog::Accepted);
        const TMainOptions& chosen = dialog->GetOptions();
        EXPECT_TRUE(chosen.DefaultToolBars());
        // Only the accepted dialog removes the stored layout; the cancelled one above left the
        // section in place with the same box ticked.
        EXPECT_FALSE(SectionExists(cLayout));
        program.Assign(chosen);
        program.SetDefaultToolBars(chosen.DefaultToolBars());
    }
    // Ticked for the rest of the run: the next dialog shows it, and its Cancel leaves it and a new layout.
    RegWriteStr(cLayout, S("Visible"), S("1"));
    {
        auto dialog = MakeDialog();
        dialog->SetOptions(program);
        EXPECT_TRUE(dialog->CheckDefaultToolBars()->isChecked());
        dialog->GetOptions();
        WhenModal([&](QWidget*) { QTest::mouseClick(dialog->ButtonCancel(), Qt::LeftButton); });
        EXPECT_EQ(dialog->exec(), QDialog::Rejected);
    }
    // The box was ticked from the start this time, yet Cancel must still not delete the layout
    // written since the last OK.
    EXPECT_TRUE(SectionExists(cLayout));
    EXPECT_TRUE(program.DefaultToolBars());
}

TEST_F(MainOptionsDlg, OkWritesTheFileAssociations)
{
    auto dialog = MakeDialog();
    dialog->SetOptions(FOptions);
    TKelCheckListBox* list = dialog->FrameFileExtensions()->CheckList();
    ASSERT_EQ(list->count(), 1);
    // Ticks the kind in the model behind the list; the association file is examined only after OK.
    dialog->FrameFileExtensions()->Model().SetChecked(0, true);
    WhenModal([&](QWidget*) { QTest::mouseClick(dialog->ButtonOK(), Qt::LeftButton); });
    ASSERT_EQ(dialog->exec(), QDialog::Accepted);
    // ConfigHome of the test environment points into the temporary folder, so this is the file the
    // dialog wrote and not the user's own.
    QFile apps(FEnv->ConfigHome() + S("/mimeapps.list"));
    ASSERT_TRUE(apps.open(QIODevice::ReadOnly));
    EXPECT_TRUE(apps.readAll().contains(AssocMimeType(cMcv.ModuleId).toUtf8() + "=devavu7.desktop"));
}

// For each page the button is answered first with No and then with Yes. No must leave the page's
// part alone, and Yes must restore that part without touching what was entered on the other pages.
TEST_F(MainOptionsDlg, StandardRestoresTheActivePageOnlyAfterYes)
{
    struct TCase
    {
        const char* Page;
        // Tells whether the part of the options that belongs to the page has its default values
        // again.
        std::function<bool(const TMainOptions&)> Restored;
    };
    // Each value differs from its default, so a restored part can be told apart: 30 entries of
    // file history against 12, or one page format against 14.
    const auto differentStart = [](TMainOptions& o) {
        o.SetFileHistoryCount(30);
        o.SetUseDefaultDBPath(false);
        o.SetDefaultDBPath(S("/srv/db/"));
        o.SetUnitScheme(S("Mine:private"));
        o.SetPageFormatList({S("A4;210000;297000")});
    };
    // For "Vorlagen" the predicate stays false, as no value of that page is examined. The case
    // checks the question and that the four other parts keep their values.
    const TCase cases[] = {
        {"Dialogeinstellungen", [](const TMainOptions& o) { return o.FileHistoryCount() == 12; }},
        {"Ordner", [](const TMainOptions& o) { return o.UseDefaultDBPath() && o.DefaultDBPath().isEmpty(); }},
        {"Schemata (Voreinstellung)", [](const TMainOptions& o) { return o.UnitScheme() == S("SI:public"); }},
        {"Seitenformate", [](const TMainOptions& o) { return o.PageFormatList().size() == 14; }},
        {"Vorlagen", [](const TMainOptions&) { return false; }},
    };
    for (const TCase& c : cases) {
        TMainOptions start;
        start.Assign(FOptions);
        differentStart(start);
        auto dialog = MakeDialog();
        dialog->SetOptions(start);
        // The page is found by its caption, which the question must then repeat between quotes.
        for (int i = 0; i < dialog->PageControlMain()->count(); ++i)
            if (dialog->PageControlMain()->tabText(i) == S(c.Page)) dialog->PageControlMain()->setCurrentIndex(i);
        FUi.ScriptResult(mrNo);
        dialog->ButtonStandardClick();
        ASSERT_FALSE(Messages().empty());
        EXPECT_EQ(Messages().back().Message.Msg,
                  S("Moechten Sie wirklich die Standardeinstellungen der Programmoptionen \"") + S(c.Page) +
                      S("\" wiederherstellen?"));
        // GetOptions returns a reference, so the state after No is copied before the button is
        // pressed again.
        TMainOptions after;
        after.Assign(dialog->GetOptions());
        EXPECT_FALSE(c.Restored(after)) << c.Page;
        FUi.ScriptResult(mrYes);
        dialog->ButtonStandardClick();
        const TMainOptions& read = dialog->GetOptions();
        // The page's part is restored, the others keep what the user entered.
        const bool dialogPage = read.FileHistoryCount() == 12;
        const bool folders = read.UseDefaultDBPath() && read.DefaultDBPath().isEmpty();
        const bool schemes = read.UnitScheme() == S("SI:public");
        const bool formats = read.PageFormatList().size() == 14;
        // Each part may be at its default only if the case names its page. So one of the four
        // comparisons expects true, and for "Vorlagen" none does.
        EXPECT_EQ(dialogPage, S(c.Page) == S("Dialogeinstellungen")) << c.Page;
        EXPECT_EQ(folders, S(c.Page) == S("Ordner")) << c.Page;
        EXPECT_EQ(schemes, S(c.Page) == S("Schemata (Voreinstellung)")) << c.Page;
        EXPECT_EQ(formats, S(c.Page) == S("Seitenformate")) << c.Page;
        if (S(c.Page) == S("Seitenformate")) { EXPECT_EQ(dialog->ListPageFormats()->topLevelItemCount(), 14); }
    }
    EXPECT_EQ(FUi.PendingAnswers(), 0u);
}

TEST_F(MainOptionsDlg, StandardOnTheAssociationPageAssociatesAll)
{
    auto dialog = MakeDialog();
    dialog->SetOptions(FOptions);
    // The button works on the page in front, so the association page has to be chosen before it is
    // pressed.
    dialog->PageControlMain()->setCurrentWidget(dialog->TabSheetFileExt());
    FUi.ScriptResult(mrYes);
    dialog->ButtonStandardClick();
    EXPECT_TRUE(dialog->FrameFileExtensions()->CheckList()->Checked(0));
}

} // namespace

namespace {

// Picks the file dialogs out of the recorded calls and keeps their order, so messages do not
// disturb the count.
std::vector<TScriptedUiService::Call> FileCalls(const TScriptedUiService& ui)
{
    std::vector<TScriptedUiService::Call> calls;
    for (const auto& c : ui.Calls())
        if (c.kind == TScriptedUiService::Call::ckFile) calls.push_back(c);
    return calls;
}

QStringList ComboItems(const QComboBox& box)
{
    QStringList items;
    for (int i = 0; i < box.count(); ++i) items << box.itemText(i);
    return items;
}

// The common database folder is checked against the material database's language table, the program's way.
TEST_F(MainOptionsDlg, LeavingTheCommonFolderChecksItAgainstTheMaterialDatabase)
{
    // Two folders that differ in one point: the first gets a copy of the language table, the
    // second stays empty and must be refused.
    const QString db = FTemp.path() + S("/db/");
    const QString empty = FTemp.path() + S("/empty/");
    QDir().mkpath(db);
    QDir().mkpath(empty);
    // The table is taken from the Daten folder next to the test program. Without that file the
    // test cannot say anything, so it stops.
    ASSERT_TRUE(QFile::copy(QCoreApplication::applicationDirPath() + S("/Daten/DEVAVULanguages.CDS"),
                            db + S("DEVAVULanguages.CDS")));
    SetDataModuleMaterial(std::make_unique<TDataModuleMaterial>());
    FOptions.SetUseDefaultDBPath(true);
    FOptions.SetDefaultDBPath(QString());
    auto dialog = MakeDialog();
    dialog->SetOptions(FOptions);
    dialog->show();
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    dialog->PageControlMain()->setCurrentWidget(dialog->TabSheetDatabasePath());
    QComboBox* box = dialog->ComboDefaultDBPath();
    // Types into the box as a user would and then moves to a control on the same page. The check
    // runs when the box is left, so setting the text alone would not be enough.
    const auto typeAndLeave = [&](const QString& text) {
        box->setFocus(Qt::TabFocusReason);
        box->lineEdit()->selectAll();
        QTest::keyClicks(box->lineEdit(), text);
        dialog->ComboTemplatesPath()->setFocus(Qt::TabFocusReason);
    };

    // The folder with the table is accepted without a file dialog and becomes the value the box
    // returns to later.
    typeAndLeave(db);
    EXPECT_TRUE(FileCalls(FUi).empty());
    EXPECT_EQ(dialog->GetOptions().DefaultDBPath(), db);

    // Plays Cancel in the file dialog that the empty folder brings up. It has to be scripted
    // first, as the dialog opens while the box is being left.
    TScriptedUiService::Answer cancel;
    cancel.Accepted = false;
    FUi.Script(cancel);
    typeAndLeave(empty);
    // After the Cancel the box is back at the last accepted folder and the options still hold it.
    // The refused folder stays in the drop-down list all the same.
    EXPECT_EQ(FileCalls(FUi).size(), 1u);
    EXPECT_EQ(box->currentText(), db);
    EXPECT_TRUE(ComboItems(*box).contains(empty));
    EXPECT_EQ(dialog->GetOptions().DefaultDBPath(), db);
    // The material module is shared by the whole program, so it is removed again and later tests
    // start without it.
    SetDataModuleMaterial(nullptr);
}

// The folders dialog opens from the main dialog and is accepted, so its change must show up in
// GetOptions, while the caller's FOptions keeps the old folder.
TEST_F(MainOptionsDlg, TheFoldersDialogWorksOnTheWorkingCopy)
{
    FOptions.SetUseDefaultDBPath(false);
    FOptions.SetMaterialsDBPath(S("/srv/mat/"));
    auto dialog = MakeDialog();
    dialog->SetOptions(FOptions);
    ASSERT_TRUE(dialog->ButtonExtended()->isEnabled());
    WhenModal([](QWidget* modal) {
        auto* folders = qobject_cast<TFormEditDBPathes*>(modal);
        if (!folders) return modal->close();
        EXPECT_EQ(folders->Combo(dbpMaterials)->currentText(), S("/srv/mat/"));
        // Deleting empties the materials folder. The path then has to vanish from the options and
        // also from the list offered for the common folder.
        QTest::mouseClick(folders->DeleteButton(dbpMaterials), Qt::LeftButton);
        SaveScreenshot(*folders, S("EditDBPathes"));
        folders->accept();
        return true;
    });
    QTest::mouseClick(dialog->ButtonExtended(), Qt::LeftButton);
    EXPECT_EQ(dialog->GetOptions().MaterialsDBPath(), QString());
    EXPECT_FALSE(ComboItems(*dialog->ComboDefaultDBPath()).contains(S("/srv/mat/")));
    // The program's options are the caller's business.
    EXPECT_EQ(FOptions.MaterialsDBPath(), S("/srv/mat/"));
}

TEST_F(MainOptionsDlg, TheCallersProtocolStoresOnlyOnOk)
{
    TMainOptions program;
    program.SetUndoCount(33);
    // Stored first, because the caller's function below must find this 33 in the dialog.
    program.SaveToReg();
    bool adjusted = false;
    // Returning false from the function gives up before the dialog is run. No closing step is
    // queued here, so a dialog that did open would block the test.
    EXPECT_FALSE(ExecuteMainOptions(program, nullptr, [&](TFormMainOptions& dialog) {
        adjusted = true;
        EXPECT_EQ(dialog.EditUndoCount()->Value(), 33);
        return false;
    }));
    EXPECT_TRUE(adjusted);
    EXPECT_TRUE(ExecuteMainOptions(program, nullptr, [&](TFormMainOptions& dialog) {
        dialog.EditUndoCount()->SetValue(44);
        // Queued inside the function, where the dialog is first available. It fires after true has
        // been returned and the dialog is running.
        WhenModal([&dialog](QWidget*) { QTest::mouseClick(dialog.ButtonOK(), Qt::LeftButton); });
        return true;
    }));
    EXPECT_EQ(program.UndoCount(), 44);
    // Loads into a new object, which proves that OK wrote the value to the registry as well as to
    // the caller's options.
    TMainOptions stored;
    stored.LoadFromReg();
    EXPECT_EQ(stored.UndoCount(), 44);
}

} // namespace

#include "calc/document/SuperCalcModule.h"
#include "calc/modules/MainCalcModule.h"
#include "calcui/forms/FormSelectCalcTemp.h"

namespace {

// The edition's one calculation kind, as its document class registers it.
class TOneKindDocument : public TSuperCalcModule
{
    // With this kind registered the dialog has one real entry to list; the tests above run without
    // it.
    MX_DECLARE_CLASS()
public:
    explicit TOneKindDocument(TObject* owner = nullptr) : TSuperCalcModule(owner)
    {
        // Ownership of the calculation part passes to the document, and the returned pointer
        // serves to name it as the main part. That is done before Init and AfterCreate, so both
        // find the main part in place.
        auto* main = AddPart(std::make_unique<TMainCalcModule>(this));
        SetMainCalcModule(main);
        Init();
        AfterCreate();
    }
    QString FileExtension() const override { return QStringLiteral("MCV"); }
    QString GetModuleId() const override { return QStringLiteral("PelmoraValveSizer"); }
    QString ModuleDescription() const override { return QString(); }
    QString Va4FileName() const override { return QString(); }
};

// The class name given here is also the key under which the test below stores the default
// template.
MX_DEFINE_CREATABLE_CLASS(TOneKindDocument, "TSCMTez", TSuperCalcModule)

class TRegisteredKind
{
public:
    // Registers the class for the lifetime of the object. The destructor takes it back, also when
    // a test stops early, so other tests do not see the kind.
    TRegisteredKind() { RegisterClass(TOneKindDocument::StaticClassInfo()); }
    ~TRegisteredKind() { UnRegisterClass(TOneKindDocument::StaticClassInfo()); }
    TRegisteredKind(const TRegisteredKind&) = delete;
    TRegisteredKind& operator=(const TRegisteredKind&) = delete;
};

TEST_F(MainOptionsDlg, TheEditionsOneKindHasOneRowInEachList)
{
    // Declared before the dialog, so the kind is known while the lists are filled and is withdrawn
    // only after the dialog is gone.
    const TRegisteredKind kind;
    FOptions.SetOnlyOneDefaultADS(false);
    // The last argument marks the template as private, which the list shows as "Mine [Privat]".
    FOptions.SetADefaultTemplate(S("TSCMTez"), S("Mine"), true);
    auto dialog = MakeDialog();
    dialog->SetOptions(FOptions);
    EXPECT_EQ(TreeTexts(*dialog->ListAddData(), 0), QStringList{S("PelmoraValveSizer")});
    EXPECT_TRUE(dialog->CheckOnlyOneDefaultADS()->isChecked());
    EXPECT_FALSE(dialog->CheckOnlyOneDefaultADS()->isEnabled());
    EXPECT_EQ(dialog->PageControlADS()->currentWidget()->objectName(), S("Ein Schema"));
    EXPECT_EQ(TreeTexts(*dialog->ListCalcTemp(), 0), QStringList{S("PelmoraValveSizer")});
    EXPECT_EQ(TreeTexts(*dialog->ListCalcTemp(), 1), QStringList{S("Mine [Privat]")});
    dialog->show();
    // Index 5 is the sixth page, the one with the templates.
    dialog->TreeViewMain()->setCurrentItem(dialog->TreeViewMain()->topLevelItem(5));
    SaveScreenshot(*dialog, S("MainOptions_6_Vorlagen_one_kind"));

    // The row is made current before the button is pressed, so that there is a row whose default
    // can be deleted. The button itself is looked up by its caption.
    dialog->ListCalcTemp()->setCurrentItem(dialog->ListCalcTemp()->topLevelItem(0));
    for (QPushButton* b : dialog->TabSheetCalcTemplates()->findChildren<QPushButton*>())
        if (b->text() == S("Voreinstellung loeschen")) QTest::mouseClick(b, Qt::LeftButton);
    EXPECT_EQ(TreeTexts(*dialog->ListCalcTemp(), 1), QStringList{S("<Keine Vorlage>")});
    const TMainOptions& read = dialog->GetOptions();
    // No default template is stored as an empty string; "<Keine Vorlage>" is only the text the
    // list shows for it.
    EXPECT_EQ(read.GetADefaultTemplate(S("TSCMTez")), QString());
    EXPECT_TRUE(read.OnlyOneDefaultADS());
}

// Clicking the scheme field opens the chooser. It has to come up on the private side, as
// "Mine:private" says, and without the choices to save or to select nothing.
TEST_F(MainOptionsDlg, TheSchemeChooserOpensOnTheCurrentScheme)
{
    FOptions.SetUnitScheme(S("Mine:private"));
    auto dialog = MakeDialog();
    dialog->SetOptions(FOptions);
    EXPECT_EQ(dialog->EditUnitScheme()->text(), S("Mine [Privat]"));
    // WhenModal drops its step if no dialog opens, so this flag shows that the checks inside
    // really ran.
    bool seen = false;
    WhenModal([&](QWidget* modal) {
        auto* chooser = qobject_cast<TFormSelectCalcTemp*>(modal);
        if (!chooser) return modal->close();
        seen = true;
        EXPECT_EQ(chooser->FileExt(), S("unt"));
        EXPECT_FALSE(chooser->WantSave());
        EXPECT_FALSE(chooser->WantSelectNone());
        EXPECT_TRUE(chooser->IsPrivate());
        // Rejecting must leave the scheme as it was, which is checked after the click.
        chooser->reject();
        return true;
    });
    QTest::mouseClick(dialog->EditUnitScheme(), Qt::LeftButton);
    EXPECT_TRUE(seen);
    EXPECT_EQ(dialog->GetOptions().UnitScheme(), S("Mine:private"));
}

} // namespace

namespace {

TEST_F(MainOptionsDlg, TheTemplateFolderButtonsTakeTheChosenFolderWithItsSeparator)
{
    const QString chosen = FTemp.path() + S("/my templates");
    // Created on disk, so that the folder dialog has an existing folder to accept.
    QDir().mkpath(chosen);
    auto dialog = MakeDialog();
    dialog->SetOptions(FOptions);
    // Entered without a trailing separator. The folder dialog is accepted as it opens, so it
    // returns this folder, and the separator expected below must have been added by the main
    // dialog.
    dialog->ComboTemplatesPath()->setEditText(chosen);
    bool seen = false;
    WhenModal([&](QWidget* modal) {
        seen = true;
        // The cast relies on the modal window being a QDialog; accepting it stands for the user
        // confirming the folder shown.
        static_cast<QDialog*>(modal)->accept();
    });
    // The argument false means the button for the calculation templates, whose path is checked
    // below.
    QTest::mouseClick(dialog->TemplatesFolderButton(false), Qt::LeftButton);
    ASSERT_TRUE(seen);
    EXPECT_EQ(dialog->GetOptions().TemplatesPath(), chosen + S("/"));
    EXPECT_EQ(dialog->ComboTemplatesPath()->currentText(), chosen + S("/"));

    // The delete button clears the folder.
    for (QToolButton* b : dialog->TabSheetDatabasePath()->findChildren<QToolButton*>())
        if (b->toolTip() == S("Suchpfad loeschen") && b->parentWidget() == dialog->ComboInfoTemplatesPath()->parentWidget())
            QTest::mouseClick(b, Qt::LeftButton);
    // The button was found by its tool tip and by sharing its parent with the info templates box,
    // so it is this folder that must now be empty, in the box and in the options.
    EXPECT_EQ(dialog->ComboInfoTemplatesPath()->currentText(), QString());
    EXPECT_EQ(dialog->GetOptions().InfoTemplatesPath(), QString());
}

} // namespace
