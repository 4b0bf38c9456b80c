// The export wizard from the control-valve window as the program starts it, and its open dialog and frames.
#include "output/export/ui/FExportWizard.h"

#include "app/calcwindow/CalculationList.h"
#include "app/edition/ui/FMainTez.h"
#include "app/start/ProgramStart.h"
#include "bench/ThreePoints.h"
#include "calc/items/CalcParameter.h"
#include "foundation/units/CalcUnit.h"
#include "controls/ui/KelCheckTreeList.h"
#include "controls/ui/KelFormatTextLists.h"
#include "controlvalve/MCM3ControlValves.h"
#include "controlvalve/SCM3ControlValves.h"
#include "foundation/decl/CalcTypes.h"
#include "foundation/decl/Paths.h"
#include "foundation/language/dmLanguage.h"
#include "foundation/settings/UMainOptions.h"
#include "foundation/ui/ScriptedUiService.h"
#include "output/export/AsciiExpTemplate.h"
#include "output/export/ExcelExpTemplate.h"
#include "output/export/tests/ExportTestSupport.h"
#include "output/export/ui/ExportViewers.h"
#include "output/print/ui/FrameParamList.h"
#include "program/libraries/ProgramLibraries.h"
#include "testsupport/ProgramWindows.h"
#include "testsupport/Screenshot.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Shared by every test of the suite, so its log of scripted calls keeps growing from test to test.
// Nothing may use it before SetUpTestSuite has run or after TearDownTestSuite has set it back to
// null.
TProgramWithWindows* gProgram = nullptr;

QString ProgramFolder()
{
    return QFileInfo(GetExeFileName()).absolutePath();
}

// Missing parent folders are made first, so a test can write straight to a nested path such as
// private/eigene/tief.
void Write(const QString& file, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(file).absolutePath());
    WriteBytes(file, bytes);
}

// Builds the text of the .mxe file that stands beside a template. Extra is appended as it is, so
// it must bring its own section heads and line ends. Description("Alle Module", "*") gives
// "[Informations]", "Caption=Alle Module", "[Calculations]", "Modules=*", each on its own line.
QByteArray Description(const char* caption, const char* modules, const char* extra = "")
{
    return QByteArray("[Informations]\nCaption=") + caption + "\n[Calculations]\nModules=" + modules + "\n" + extra;
}

// Runs the steps on the wizard once it shows modally; they end by finishing or cancelling it.
void WhenWizardShows(std::function<void(TFormExportWizard&)> steps)
{
    // On the heap and without a parent, because the timer has to outlive this call: it fires
    // later, inside the event loop of the modal wizard. It deletes itself once the wizard is
    // found.
    auto* timer = new QTimer;
    // Steps is captured by value, as the parameter is gone by the time the timer fires. What the
    // steps themselves capture by reference lives in the test body, which is then still waiting in
    // Export().
    QObject::connect(timer, &QTimer::timeout, timer, [timer, steps] {
        auto* wizard = qobject_cast<TFormExportWizard*>(QApplication::activeModalWidget());
        // No wizard yet, or another window is modal: the timer keeps running and looks again at
        // the next tick.
        if (!wizard) return;
        // Stopped before the steps run. They can process events, and a further tick would find the
        // same wizard and start the steps a second time.
        timer->stop();
        // Deleted later and not at once, because this code runs inside the timer's own signal.
        timer->deleteLater();
        // A failing ASSERT in the steps only returns from the steps. Control comes back here, and
        // the reject below then ends the modal loop, so that Export() can return.
        steps(*wizard);
        // Whatever the steps left open ends here.
        if (wizard->isVisible()) wizard->reject();
    });
    timer->start(20);
}

// Goes through the real button, so a refusal by the wizard shows as an unchanged
// CurrentPageIndex(). On the last step the same button finishes the wizard.
void Next(TFormExportWizard& w)
{
    QTest::mouseClick(w.ButtonNext, Qt::LeftButton);
}

// The captions come in row order, so an index found in this list is also the row in
// ListBoxTemplate.
QStringList Listed(TFormExportWizard& w)
{
    QStringList items;
    for (int i = 0; i < w.ListBoxTemplate->count(); ++i) items << w.ListBoxTemplate->item(i)->text();
    return items;
}

// The click goes to the viewport, which is where an item view receives its mouse events. If no row
// has the caption nothing is clicked and the selection stays as it was, which is why callers check
// CurrentTemplate() before they go on.
void Choose(TFormExportWizard& w, const QString& caption)
{
    for (int i = 0; i < w.ListBoxTemplate->count(); ++i)
        if (w.ListBoxTemplate->item(i)->text() == caption) {
            const QRect r = w.ListBoxTemplate->visualItemRect(w.ListBoxTemplate->item(i));
            QTest::mouseClick(w.ListBoxTemplate->viewport(), Qt::LeftButton, {}, r.center());
        }
}

// The button is found by its Tag property, which holds the number of the template kind. The click
// lands 6 pixels from the left edge, on the indicator: a radio button does not react in the empty
// space right of its text, where the middle of a wide button may lie.
void ChooseFormat(TFormExportWizard& w, TEExportTemplateKind kind)
{
    for (QRadioButton* b : w.FormatButtons)
        if (b->property("Tag").toInt() == int(kind)) QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
}

// Gives each test its own window with one calculated valve, FV 105, and its own temporary template
// folders. A test queues its steps with WhenWizardShows, calls Export(), and then looks at the
// viewer and at Said().
class ExportWizard : public ::testing::Test
{
public:
    static void SetUpTestSuite() { gProgram = new TProgramWithWindows; }
    static void TearDownTestSuite()
    {
        delete gProgram;
        gProgram = nullptr;
    }

protected:
    void SetUp() override
    {
        QDir().mkpath(Path("private"));
        QDir().mkpath(Path("public"));
        // The shipped templates are copied, so that tests can put their own files beside them
        // without touching the program's folder. Only files directly in this folder are taken; the
        // subfolder en is left to the test that needs it.
        const QString shipped = ProgramFolder() + QStringLiteral("/Templates/Export/");
        for (const QString& name : QDir(shipped).entryList(QDir::Files))
            QFile::copy(shipped + name, Path("public/") + name);
        Window = std::make_unique<TFormDevavuMainControlValves>();
        Window->FormCreate(nullptr);
        Window->resize(1280, 900);
        Window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
        EnterThreePoints(M());
        // The tests look for this identifier in the exported text.
        Doc().SetIdentifier(QStringLiteral("FV 105"));
        Doc().BeginUpdate();
        M().Calculate();
        Doc().EndUpdate(true);
        QApplication::processEvents();
        // The options outlive a single test while the temporary folder does not, so both paths are
        // set anew each time.
        MainOptions().SetPrivateTemplatePath(Path("private") + u'/');
        MainOptions().SetPublicTemplatePath(Path("public") + u'/');
        // Taken last, so that Said() leaves out whatever earlier tests and this set-up have
        // logged.
        FCalls = gProgram->Ui.Calls().size();
    }
    void TearDown() override
    {
        // Viewers are found by searching the visible top-level widgets. One left open here could
        // be taken by the next test for its own.
        CloseExportViewers();
        Window->SetDataChanged(false);
        Window.reset();
    }
    // Fetched from the window at each call, so it follows the calculation that is current. After
    // NewCalculation() or a change in ComboCalc, Doc() and M() mean another calculation than
    // before.
    TCustomSCM3ControlValves& Doc() { return *Window->GetMySCM(); }
    TCustomMCM3ControlValves& M() { return *Doc().GetMCMControlValves(); }
    QString Path(const QString& name) const { return FFiles.filePath(name); }
    // The texts of the message boxes since the test began.
    QStringList Said() const
    {
        QStringList said;
        const auto& calls = gProgram->Ui.Calls();
        // With 7 calls logged at the end of SetUp the loop starts at index 7. Other kinds of call,
        // such as file dialogs, are passed over.
        for (std::size_t i = FCalls; i < calls.size(); ++i)
            if (calls[i].kind == TScriptedUiService::Call::ckMessage) said << calls[i].Message.Msg;
        return said;
    }
    // Returns only when the modal wizard has closed. WhenWizardShows therefore has to be called
    // before it, or nobody would operate the wizard.
    void Export() { Window->ActionExportExcel->trigger(); }

    QTemporaryDir FFiles;
    std::unique_ptr<TFormDevavuMainControlValves> Window;
    // Number of scripted calls already logged when the test body starts.
    std::size_t FCalls = 0;
};

// Walks the shortest way through the wizard: format, template, calculations, finish. It then reads
// the page from the browser of the viewer.
TEST_F(ExportWizard, DiverseFormatsToAnHtmlSampleOfTheCurrentCalculationOpensTheViewerWithItsIdentifierAndKv)
{
    // The expectations inside the steps count for nothing if the wizard never appears, so each run
    // of the steps is itself recorded and checked.
    bool ran = false;
    WhenWizardShows([&](TFormExportWizard& w) {
        ran = true;
        SaveScreenshot(w, QStringLiteral("export_wizard_1_format"));
        // No format is chosen yet, so this Next is refused. It leaves the page unchanged and
        // produces the one message expected at the end.
        Next(w);
        EXPECT_EQ(w.CurrentPageIndex(), int(TFormExportWizard::piFormat));
        ChooseFormat(w, etkHtml);
        Next(w);
        ASSERT_EQ(w.CurrentPageIndex(), int(TFormExportWizard::piTemplate));
        Choose(w, QStringLiteral("Datenblatt Stellventil (HTML)"));
        ASSERT_NE(w.CurrentTemplate(), nullptr) << Listed(w).join(u'|').toStdString() << " row " << w.ListBoxTemplate->currentRow();
        Next(w);
        ASSERT_EQ(w.CurrentPageIndex(), int(TFormExportWizard::piCalculations));
        // The template asks for nothing more: this is the last step.
        EXPECT_EQ(w.ButtonNext->text(), QStringLiteral("&Fertigstellen"));
        Next(w);
    });
    Export();
    ASSERT_TRUE(ran);
    // The null pointer is cast to the viewer type because both returns of the lambda must have the
    // same type.
    auto* viewer = [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* v = qobject_cast<TFormExportHtml*>(w); v && v->isVisible()) return v;
        return static_cast<TFormExportHtml*>(nullptr);
    }();
    ASSERT_NE(viewer, nullptr);
    const QString page = viewer->Browser->toPlainText();
    EXPECT_TRUE(page.contains(QStringLiteral("Stellventil FV 105"))) << page.toStdString();
    EXPECT_TRUE(page.contains(M().kv->GetDisplayText())) << M().kv->GetDisplayText().toStdString();
    // Compares the whole list, so any further message box during the export fails the test too.
    EXPECT_EQ(Said(), QStringList{QStringLiteral("Bitte waehlen Sie ein Zielformat aus!")});
}

// Never finishes the wizard: the steps stop at the last page and the helper cancels it. Only page
// changes, button texts and refusals are checked.
TEST_F(ExportWizard, StepsRefuseWhatIsMissingListTheWindowsTemplatesAndFinishWhereTheTemplateEnds)
{
    const QByteArray doc = "<p>{Param(Identifier, DisplayText)}</p>";
    Write(Path("private/eigene/tief/Eigen.html"), doc);
    // Parameters=Sections is what makes the wizard add the parameters page for this template. The
    // nested folder shows that subfolders are searched as well.
    Write(Path("private/eigene/tief/Eigen.html.mxe"), Description("Eigene", "*", "[Selections]\nParameters=Sections\n"));
    Write(Path("public/Fremd.html"), doc);
    // Made for another module than the ones this window offers, so the wizard must leave it out of
    // the list.
    Write(Path("public/Fremd.html.mxe"), Description("Fremde Module", "TSCMRegression"));
    // Has no .mxe file beside it and must not be listed, not even under its file name.
    Write(Path("public/Ohne.html"), doc);
    Write(Path("public/Alle.html"), doc);
    Write(Path("public/Alle.html.mxe"), Description("Alle Module", "*"));
    // A link back up the tree ends the search.
    QFile::link(Path("public"), Path("public/zurueck"));
    bool ran = false;
    WhenWizardShows([&](TFormExportWizard& w) {
        ran = true;
        ChooseFormat(w, etkHtml);
        Next(w);
        const QStringList listed = Listed(w);
        // The template of the private folder is expected in the first row, ahead of the public
        // ones.
        EXPECT_EQ(listed.value(0), QStringLiteral("Eigene")) << listed.join(u'|').toStdString();
        EXPECT_TRUE(listed.contains(QStringLiteral("Alle Module")));
        EXPECT_TRUE(listed.contains(QStringLiteral("Datenblatt Stellventil (HTML)")));
        EXPECT_FALSE(listed.contains(QStringLiteral("Fremde Module")));
        EXPECT_FALSE(listed.contains(QStringLiteral("Ohne.html")));
        // The link zurueck leads back into the public folder. If the search followed it, Alle.html
        // would be met again as zurueck/Alle.html and be listed twice.
        EXPECT_EQ(listed.count(QStringLiteral("Alle Module")), 1);
        // Next without a template.
        Next(w);
        EXPECT_EQ(w.CurrentPageIndex(), int(TFormExportWizard::piTemplate));
        Choose(w, QStringLiteral("Eigene"));
        EXPECT_EQ(w.ButtonNext->text(), QStringLiteral("&Weiter >"));
        SaveScreenshot(w, QStringLiteral("export_wizard_2_template"));
        Next(w);
        // The template wants sections: the calculations are not the last step, until another template is taken.
        EXPECT_EQ(w.ButtonNext->text(), QStringLiteral("&Weiter >"));
        QTest::mouseClick(w.RadioSelection, Qt::LeftButton, {}, QPoint(6, w.RadioSelection->height() / 2));
        // Selected calculations are asked for but none has been added, so this Next is refused
        // with the second of the two messages.
        Next(w);
        EXPECT_EQ(w.CurrentPageIndex(), int(TFormExportWizard::piCalculations));
        QTest::mouseClick(w.ButtonMaximize, Qt::LeftButton);
        SaveScreenshot(w, QStringLiteral("export_wizard_3_calculations_maximised"));
        QTest::mouseClick(w.RadioCurrent, Qt::LeftButton, {}, QPoint(6, w.RadioCurrent->height() / 2));
        Next(w);
        EXPECT_EQ(w.CurrentPageIndex(), int(TFormExportWizard::piParameters));
        EXPECT_GT(w.FrameParamList->TreeList->topLevelItemCount(), 0);
        SaveScreenshot(w, QStringLiteral("export_wizard_4_parameters"));
        // Two steps back lead from the parameters over the calculations to the templates, where
        // another choice must change what counts as the last step.
        QTest::mouseClick(w.ButtonBack, Qt::LeftButton);
        QTest::mouseClick(w.ButtonBack, Qt::LeftButton);
        Choose(w, QStringLiteral("Alle Module"));
        EXPECT_EQ(w.CurrentPageIndex(), int(TFormExportWizard::piTemplate));
        Next(w);
        EXPECT_EQ(w.ButtonNext->text(), QStringLiteral("&Fertigstellen"));
    });
    Export();
    ASSERT_TRUE(ran);
    const QStringList said = Said();
    ASSERT_EQ(said.size(), 2) << said.join(u'|').toStdString();
    EXPECT_EQ(said[0], QStringLiteral("Bitte waehlen Sie eine Vorlage aus!"));
    EXPECT_EQ(said[1], QStringLiteral("Sie haben keine Berechnung ausgewaehlt!"));
}

} // namespace

namespace {

// Covers two templates that both ask for the external application: one that allows nothing else
// and one that leaves the choice to the user.
TEST_F(ExportWizard, ASpreadsheetTemplateThatNeedsTheMissingApplicationIsGreyAndRefused)
{
    // The probe is replaced for the whole program. Answering 0 stands for an application that is
    // not installed, so the result does not depend on the machine the test runs on.
    const TExcelVersionProbe previous = SetExcelVersionProbe([] { return 0; });
    // These two bytes are enough, because the wizard is cancelled on its last page and the
    // template is never run.
    Write(Path("public/Extern.xlsx"), "PK");
    Write(Path("public/Extern.xlsx.mxe"),
          Description("Nur mit Tabellenprogramm", "*", "[Other]\nUseInternalGUI=0\nWantIntExtSelect=0\n"));
    Write(Path("public/Wahl.xlsx"), "PK");
    Write(Path("public/Wahl.xlsx.mxe"),
          Description("Mit Auswahl", "*", "[Other]\nUseInternalGUI=0\nWantIntExtSelect=1\n[Selections]\nGraphics=Pages\n"));
    bool ran = false;
    WhenWizardShows([&](TFormExportWizard& w) {
        ran = true;
        ChooseFormat(w, etkExcel);
        Next(w);
        const QStringList listed = Listed(w);
        const int grey = static_cast<int>(listed.indexOf(QStringLiteral("Nur mit Tabellenprogramm")));
        ASSERT_GE(grey, 0) << listed.join(u'|').toStdString();
        EXPECT_TRUE(w.ListBoxTemplateIsGrayed(grey));
        EXPECT_FALSE(w.ListBoxTemplateIsGrayed(static_cast<int>(listed.indexOf(QStringLiteral("Mit Auswahl")))));
        SaveScreenshot(w, QStringLiteral("export_wizard_2_template_grey"));
        Choose(w, QStringLiteral("Nur mit Tabellenprogramm"));
        // The grey row can be clicked, but Next treats it as if no template were chosen: the same
        // message appears and the page stays.
        Next(w);
        EXPECT_EQ(w.CurrentPageIndex(), int(TFormExportWizard::piTemplate));
        // The one with a choice falls back to the internal mode and offers its further steps.
        Choose(w, QStringLiteral("Mit Auswahl"));
        // The file says UseInternalGUI=0, so the internal mode seen here comes from the missing
        // application. The check box is locked because there is nothing left to choose.
        EXPECT_TRUE(w.CurrentTemplate()->UseInternalGUI());
        EXPECT_FALSE(w.CheckBoxInternal->isEnabled());
        Next(w);
        // The first Next leads to the calculations, the second to the elements page, which this
        // template gets through Graphics=Pages.
        Next(w);
        EXPECT_EQ(w.CurrentPageIndex(), int(TFormExportWizard::piElements));
        SaveScreenshot(w, QStringLiteral("export_wizard_5_elements"));
        Next(w);
        EXPECT_EQ(w.CurrentPageIndex(), int(TFormExportWizard::piSettings));
        EXPECT_EQ(w.ButtonNext->text(), QStringLiteral("&Fertigstellen"));
        SaveScreenshot(w, QStringLiteral("export_wizard_6_settings"));
    });
    Export();
    // Put back before the first ASSERT after the wizard, so that a failure there cannot leave the
    // replaced probe to later tests.
    SetExcelVersionProbe(previous);
    ASSERT_TRUE(ran);
    EXPECT_EQ(Said(), QStringList{QStringLiteral("Bitte waehlen Sie eine Vorlage aus!")});
}

TEST_F(ExportWizard, AnOlderFileWarnsOnceStaysWithTheOtherPictureIsNotExportedAndTheFolderIsKept)
{
    // The angle brackets mark where each calculation's output begins and ends, so an extra or an
    // empty entry would show in the result.
    Write(Path("public/Liste.txt"), "<{Param(Identifier, DisplayText)}>");
    Write(Path("public/Liste.txt.mxe"), Description("Liste", "*", "[Calculations]\nCount=Continous\n"));
    QDir().mkpath(Path("calcs"));
    ASSERT_TRUE(Doc().SaveToFile(Path("calcs/neu.MCV"), true));
    // The length is given in full: the text has 15 characters, and no terminating zero gets into
    // the file.
    Write(Path("calcs/alt.MCV"), QByteArray("DEVAVU 5 record", 15));
    bool ran = false;
    WhenWizardShows([&](TFormExportWizard& w) {
        ran = true;
        ChooseFormat(w, etkText);
        Next(w);
        Choose(w, QStringLiteral("Liste"));
        Next(w);
        QTest::mouseClick(w.RadioSelection, Qt::LeftButton, {}, QPoint(6, w.RadioSelection->height() / 2));
        // Stands in for the user's choice in the open dialog. It has to be queued before ButtonAdd
        // is clicked, since the click asks for it at once.
        TScriptedUiService::Answer files;
        files.Accepted = true;
        files.Text = Path("calcs/alt.MCV");
        // The rows of the list follow this order: the older file becomes row 0, the current one
        // row 1.
        files.Texts = {Path("calcs/alt.MCV"), Path("calcs/neu.MCV")};
        gProgram->Ui.Script(files);
        QTest::mouseClick(w.ButtonAdd, Qt::LeftButton);
        ASSERT_EQ(w.ListCalculations->topLevelItemCount(), 2);
        EXPECT_FALSE(w.ListCalculations->topLevelItem(0)->data(0, TFormExportWizard::ExportableRole).toBool());
        EXPECT_TRUE(w.ListCalculations->topLevelItem(1)->data(0, TFormExportWizard::ExportableRole).toBool());
        SaveScreenshot(w, QStringLiteral("export_wizard_3_calculations"));
        Next(w);
    });
    Export();
    ASSERT_TRUE(ran);
    const QStringList said = Said();
    EXPECT_EQ(said.count(QStringLiteral("Dateien im DEVAVU 5/6 Format koennen nicht hinzugefuegt werden!")), 1);
    auto* viewer = [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* v = qobject_cast<TFormExportTxt*>(w); v && v->isVisible()) return v;
        return static_cast<TFormExportTxt*>(nullptr);
    }();
    ASSERT_NE(viewer, nullptr);
    // The refused file leaves no trace: only the entry of neu.MCV is written, without an empty
    // pair of brackets beside it.
    EXPECT_EQ(viewer->MemoResult->toPlainText(), QStringLiteral("<FV 105>"));
    // The next wizard's open dialog starts where this one was left.
    bool again = false;
    // These steps only read the folder. The wizard is still open when they end, so the helper
    // cancels it.
    WhenWizardShows([&](TFormExportWizard& w) {
        again = true;
        EXPECT_EQ(w.OpenDialog().InitialDir, Path("calcs") + u'/');
    });
    Export();
    EXPECT_TRUE(again);
}

// The second calculation is changed but neither recalculated nor saved, so its expected value can
// only come from what the window holds.
TEST_F(ExportWizard, AllOpenCalculationsAreExportedAsTheWindowHoldsThem)
{
    Write(Path("public/Alle.txt"), "<{Param(Identifier, DisplayText)} {Param(P1, DisplayText)}>");
    Write(Path("public/Alle.txt.mxe"), Description("Alle offenen", "*", "[Calculations]\nCount=Continous\n"));
    // Read now, because after NewCalculation() M() no longer means this calculation.
    const QString first = M().P1->GetDisplayText();
    Window->NewCalculation();
    QApplication::processEvents();
    EnterThreePoints(M());
    Doc().SetIdentifier(QStringLiteral("FV 106"));
    // Changed in the second, then back to the first: the second is exported as changed.
    M().P1->SetValuesParallel(9.5L, isUser, M().P1->GetCalcUnitNo(), false);
    const QString second = M().P1->GetDisplayText();
    // With equal texts the final comparison could not tell the two calculations apart.
    ASSERT_NE(first, second);
    // Emitting the signal by hand plays the user picking the first entry. The check of the
    // identifier below makes sure that the window really switched.
    Window->ComboCalc()->activated(0);
    QApplication::processEvents();
    ASSERT_EQ(Doc().GetIdentifier(), QStringLiteral("FV 105"));
    bool ran = false;
    WhenWizardShows([&](TFormExportWizard& w) {
        ran = true;
        ChooseFormat(w, etkText);
        Next(w);
        Choose(w, QStringLiteral("Alle offenen"));
        Next(w);
        QTest::mouseClick(w.RadioAllOpen, Qt::LeftButton, {}, QPoint(6, w.RadioAllOpen->height() / 2));
        Next(w);
    });
    Export();
    ASSERT_TRUE(ran);
    auto* viewer = [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* v = qobject_cast<TFormExportTxt*>(w); v && v->isVisible()) return v;
        return static_cast<TFormExportTxt*>(nullptr);
    }();
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->MemoResult->toPlainText(),
              QStringLiteral("<FV 105 %1>\n<FV 106 %2>").arg(first, second));
}

} // namespace

namespace {

// Both files come from the same document, saved twice under different names. Then all is closed
// and the files are read back, so nothing changed by hand in the window can reach the export.
TEST_F(ExportWizard, EveryShippedSampleOverTwoCalculationsJustOpenedCarriesEachOnesValuesAndFileName)
{
    // Two calculations saved and opened again, the second with another inlet pressure.
    QDir().mkpath(Path("calcs"));
    const QString files[] = {Path("calcs/first.MCV"), Path("calcs/second.MCV")};
    QString p1[2];
    double p1Value[2];
    // The first pass saves the calculation as SetUp left it; the second changes identifier and
    // inlet pressure, recalculates and saves it under the other name.
    for (int i = 0; i < 2; ++i) {
        if (i == 1) {
            Doc().SetIdentifier(QStringLiteral("FV 106"));
            M().P1->SetValuesParallel(9.5L, isUser, M().P1->GetCalcUnitNo(), false);
            Doc().BeginUpdate();
            M().Calculate();
            Doc().EndUpdate(true);
            QApplication::processEvents();
        }
        p1[i] = M().P1->GetDisplayText();
        // The workbook and the XML file carry the number itself and not its display text, so the
        // value is also kept as a number in the unit of the parameter.
        p1Value[i] = double(GetUnitValue(M().P1->GetCalcUnitNo(), M().P1->GetCalcQuantity(), M().P1->GetValue()));
        TScriptedUiService::Answer save;
        save.Accepted = true;
        save.Text = files[i];
        gProgram->Ui.Script(save);
        ASSERT_TRUE(Window->SaveFile(true, false, files[i]));
    }
    ASSERT_NE(p1[0], p1[1]);
    ASSERT_TRUE(Window->CloseAll(smDiscard));
    // The window keeps a new calculation when all are closed: it goes, the two files are opened.
    const int fresh = Window->CalculationList().GetCount();
    for (const QString& file : files) ASSERT_TRUE(Window->ReadFromFile(file, 0, true, true, false, false));
    QApplication::processEvents();
    // The calculations that were there before stand ahead of the two opened files, so entry 0 is
    // closed as many times as there were. With one fresh calculation the list goes from three to
    // two.
    for (int i = 0; i < fresh; ++i) {
        Window->ComboCalc()->activated(0);
        QApplication::processEvents();
        ASSERT_TRUE(Window->CloseCalculation(smDiscard));
    }
    QApplication::processEvents();
    ASSERT_EQ(Window->CalculationList().GetCount(), 2);

    const struct
    {
        TEExportTemplateKind Kind;
        const char* Caption;
    } samples[] = {
        {etkText, "Textbericht Stellventil"},
        {etkHtml, "Datenblatt Stellventil (HTML)"},
        {etkXml, "Datenexport Stellventile (XML)"},
        {etkExcel, "Tabelle Stellventil"},
    };
    for (const auto& sample : samples) {
        const std::string name = sample.Caption;
        bool ran = false;
        WhenWizardShows([&](TFormExportWizard& w) {
            ran = true;
            ChooseFormat(w, sample.Kind);
            Next(w);
            Choose(w, QString::fromLatin1(sample.Caption));
            ASSERT_NE(w.CurrentTemplate(), nullptr) << name;
            Next(w);
            QTest::mouseClick(w.RadioAllOpen, Qt::LeftButton, {}, QPoint(6, w.RadioAllOpen->height() / 2));
            // How many pages follow depends on the template, so the loop goes on until the button
            // offers to finish. The limit of five keeps a refused step from looping for ever.
            for (int step = 0; step < 5 && w.isVisible() && w.ButtonNext->text() != QStringLiteral("&Fertigstellen"); ++step)
                Next(w);
            Next(w);
        });
        Export();
        ASSERT_TRUE(ran) << name;
        if (sample.Kind == etkExcel) {
            TFormExportXLS* viewer = nullptr;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* v = qobject_cast<TFormExportXLS*>(w); v && v->isVisible()) viewer = v;
            ASSERT_NE(viewer, nullptr) << name;
            const TWorkbook& book = viewer->ResultBook();
            ASSERT_EQ(book.Sheets.size(), 2u);
            for (int i = 0; i < 2; ++i) {
                bool file = false, pressure = false;
                for (const auto& [key, cell] : book.Sheets[std::size_t(i)].Cells) {
                    file = file || (cell.Kind == TCellKind::Text && cell.Text == QFileInfo(files[i]).fileName());
                    // The tolerance is relative, as the number may pass through a file and a unit
                    // conversion: for 9.5 it allows a difference of 9.5e-9.
                    pressure = pressure || (cell.Kind == TCellKind::Number &&
                                            std::fabs(cell.Number - p1Value[i]) <= 1e-9 * std::fabs(p1Value[i]));
                    if (cell.Kind == TCellKind::Text) {
                        EXPECT_NE(cell.Text, p1[i]) << name << ": a number written as text";
                        EXPECT_FALSE(cell.Text.contains(u'^') || cell.Text.contains(QLatin1String("deg>")))
                            << name << ": " << cell.Text.toStdString();
                    }
                }
                EXPECT_TRUE(file) << name << " sheet " << i;
                EXPECT_TRUE(pressure) << name << " sheet " << i;
            }
        } else {
            // One lookup serves text, HTML and XML, because qobject_cast also accepts classes
            // derived from TFormExportTxt.
            TFormExportTxt* viewer = nullptr;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* v = qobject_cast<TFormExportTxt*>(w); v && v->isVisible()) viewer = v;
            ASSERT_NE(viewer, nullptr) << name;
            ASSERT_NE(viewer->AsciiTemplate(), nullptr) << name;
            const QString result = viewer->AsciiTemplate()->ResultText();
            for (int i = 0; i < 2; ++i) {
                // For i = 0 and 1 this gives FV 105 and FV 106.
                EXPECT_TRUE(result.contains(QStringLiteral("FV 10%1").arg(5 + i))) << name << "\n" << result.toStdString();
                EXPECT_TRUE(result.contains(QFileInfo(files[i]).fileName())) << name << " " << files[i].toStdString() << "\n"
                                                                              << result.toStdString();
                // Each one's own inlet pressure: the values of the one not shown come from its file too; the data
                // document writes the number itself.
                const QString shown = sample.Kind == etkXml ? QString::number(p1Value[i], 'g', 15) : p1[i];
                EXPECT_TRUE(result.contains(shown)) << name << " " << shown.toStdString() << "\n" << result.toStdString();
            }
            EXPECT_FALSE(result.contains(u'^') || result.contains(QLatin1String("deg>")) ||
                         result.contains(QLatin1String("deg&gt;")))
                << name << "\n" << result.toStdString();
            // "Speichern unter" names what is written.
            const QString ext = sample.Kind == etkHtml ? QStringLiteral("*.html") : sample.Kind == etkXml ? QStringLiteral("*.xml") : QStringLiteral("*.txt");
            EXPECT_TRUE(viewer->SaveFilter().contains(ext)) << name << " " << viewer->SaveFilter().toStdString();
        }
        // Closed before the next sample, whose lookup would otherwise find this viewer as well.
        CloseExportViewers();
    }
}

// The shipped samples carry their fixed texts in the language shown: the English program lists and runs their
// English translations, the German one the German samples only.
TEST_F(ExportWizard, TheShippedSamplesSpeakTheLanguageShown)
{
    // SetUp has copied only the files of the folder above, so the English samples are added here
    // in a subfolder of the same name.
    const QString shipped = ProgramFolder() + QStringLiteral("/Templates/Export/en/");
    QDir().mkpath(Path("public/en"));
    for (const QString& name : QDir(shipped).entryList(QDir::Files)) QFile::copy(shipped + name, Path("public/en/") + name);
    // The language belongs to the program that all tests share, so it is remembered here and set
    // back at the end.
    const int language = DataModuleLanguages()->LanguageNo();
    struct
    {
        int Language;
        QStringList Listed, NotListed, Written, NotWritten;
    } const cases[] = {
        {1,
         {"Text report control valve"},
         {"Textbericht Stellventil"},
         {"Control valve FV 105", "File:", "Kv (point 1):"},
         {"Stellventil", "Datei", "Kennung", "Punkt"}},
        {0,
         {"Textbericht Stellventil"},
         {"Text report control valve"},
         {"Stellventil FV 105", "Datei:", "Kv (Punkt 1):"},
         {"Control valve", "File:", "point"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Language);
        // Switched before the wizard opens, so that its template list is built in this language.
        DataModuleLanguages()->SetLanguageNo(c.Language);
        QStringList listed;
        WhenWizardShows([&](TFormExportWizard& w) {
            ChooseFormat(w, etkText);
            Next(w);
            listed = Listed(w);
            Choose(w, c.Listed.constFirst());
            ASSERT_NE(w.CurrentTemplate(), nullptr);
            Next(w);
            // The second Next already finishes, as this template adds no page after the
            // calculations.
            Next(w);
        });
        Export();
        for (const QString& t : c.Listed) EXPECT_TRUE(listed.contains(t)) << listed.join(u'|').toStdString();
        for (const QString& t : c.NotListed) EXPECT_FALSE(listed.contains(t)) << listed.join(u'|').toStdString();
        TFormExportTxt* viewer = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* v = qobject_cast<TFormExportTxt*>(w); v && v->isVisible()) viewer = v;
        ASSERT_NE(viewer, nullptr);
        ASSERT_NE(viewer->AsciiTemplate(), nullptr);
        // The fixed texts before the pages' values, which are the calculation's own.
        const QString head = viewer->AsciiTemplate()->ResultText().section(u'[', 0, 0);
        for (const QString& t : c.Written) EXPECT_TRUE(head.contains(t)) << head.toStdString();
        for (const QString& t : c.NotWritten) EXPECT_FALSE(head.contains(t)) << head.toStdString();
        CloseExportViewers();
    }
    DataModuleLanguages()->SetLanguageNo(language);
}

} // namespace
