// A user defines fields of their own in the control-valve window, started the program's way: through
// "Extras" > "Benutzerdefinierte Felder...", typed into in the calculation's head, saved, reopened, widened by
// a scheme and removed again; and after the program's start no seam answers with a stand-in.

#include "app/calcwindow/ui/CalcWindowServices.h"
#include "app/controlvalve/CVWindowServices.h"
#include "app/edition/ui/FMainTez.h"
#include "calc/adddata/MxAdditionalData.h"
#include "calc/adddata/MxAdditionalDatas.h"
#include "calc/items/CalcMultiSwitch.h"
#include "calcui/forms/FDesignAddDataTemplate.h"
#include "calcui/forms/FNewAddData.h"
#include "calcui/ui/AddDatasPanel.h"
#include "calcui/ui/AutoAlignGroupBox.h"
#include "calcui/ui/CalcNumContainer.h"
#include "calcui/ui/CalcEditWindows.h"
#include "calcui/ui/KelPageControl.h"
#include "controlvalve/SCM3ControlValves.h"
#include "dbwindows/regression/DbDialogWindows.h"
#include "dbdialogs/valvedata/ui/ValveCurvesViewer.h"
#include "foundation/gui/HelpRouterLink.h"
#include "foundation/language/dmLanguage.h"
#include "foundation/settings/UMainOptions.h"
#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/ScriptedUiService.h"
#include "testsupport/ProgramWindows.h"
#include "testsupport/Screenshot.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

namespace {

TProgramWithWindows* gProgram = nullptr;

class UserDefinedFields : public testing::Test
{
public:
    static void SetUpTestSuite() { gProgram = new TProgramWithWindows; }
    static void TearDownTestSuite()
    {
        delete gProgram;
        gProgram = nullptr;
    }
    void SetUp() override
    {
        if (DataModuleLanguages()) DataModuleLanguages()->SetLanguageNo(0);
        // The user's own schemes go to a folder of the test; the window reads the options from the settings.
        MainOptions().SetPrivateTemplatePath(FFiles.path() + u'/');
        MainOptions().SaveToReg();
        OpenWindow();
    }
    void TearDown() override
    {
        if (Window) Window->SetDataChanged(false);
        Window.reset();
        MainOptions().SetHideAddDatas(false);
        Pump();
    }
    void OpenWindow()
    {
        if (Window) Window->SetDataChanged(false);
        Window.reset();
        Window = std::make_unique<TFormDevavuMainControlValves>();
        Window->FormCreate(nullptr);
        Window->resize(1280, 900);
        Window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
        QApplication::setActiveWindow(Window.get());
        Pump(20);
    }
    TMxAdditionalDatas& Fields() { return *Window->GetMySCM()->AdditionalDatas(); }
    // The panel of the head on the page the window shows.
    TAddDatasPanel* Panel()
    {
        QWidget* page = Window->DialogPageControl()->currentWidget();
        for (TAddDatasPanel* panel : page->findChildren<TAddDatasPanel*>()) return panel;
        return nullptr;
    }
    // The captions the panel shows, in its order.
    QStringList Captions()
    {
        QStringList texts;
        TAddDatasPanel* panel = Panel();
        for (int i = 0; panel && i < panel->SortedControlCount(); ++i)
            if (auto* label = qobject_cast<QLabel*>(panel->SortedControls(i))) texts << label->text();
        return texts;
    }
    QLineEdit* EditOf(const QString& field)
    {
        const int i = Fields().FindName(field);
        if (i < 0 || !Panel()) return nullptr;
        return qobject_cast<QLineEdit*>(Fields().Items(i)->Controls().ControlOfParent(Panel()));
    }
    void TypeInto(const QString& field, const QString& text)
    {
        QLineEdit* edit = EditOf(field);
        ASSERT_NE(edit, nullptr) << field.toStdString();
        ASSERT_TRUE(edit->isVisible()) << field.toStdString();
        // The designer was the active window until it closed.
        Window->activateWindow();
        QApplication::setActiveWindow(Window.get());
        Pump();
        QTest::mouseClick(edit, Qt::LeftButton);
        Pump();
        ASSERT_TRUE(edit->hasFocus()) << field.toStdString();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Tab);
        Pump();
    }
    // The entry of the field menu of "Extras" with that text, the menu built as it opens.
    QAction* AddDataMenuEntry(const QString& text)
    {
        QMenu* menu = Window->ActionAddDatasSubmenu->menu();
        if (!menu) return nullptr;
        emit menu->aboutToShow();
        for (QAction* a : menu->actions())
            if (a->text().remove(u'&') == text) return a;
        return nullptr;
    }
    // A new field through the field dialog, typed in as the user does.
    static void NewField(TFormDesignAddDataTemplate& designer, const TClassInfo& kind, const QString& name,
                         const QString& caption, const QString& shortCaption)
    {
        QTimer::singleShot(0, [&kind, name, caption, shortCaption] {
            auto* dialog = qobject_cast<TFormAddData*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            dialog->SetFieldType(&kind);
            QTest::keyClicks(dialog->EditName(), name);
            dialog->EditCaption()->clear();
            QTest::keyClicks(dialog->EditCaption(), caption);
            QTest::keyClicks(dialog->EditShortCaption(), shortCaption);
            QTest::mouseClick(dialog->ButtonOK(), Qt::LeftButton);
        });
        designer.ActionNewField()->trigger();
    }
    void DefineTwoFields()
    {
        QAction* edit = AddDataMenuEntry(QStringLiteral("Bearbeiten..."));
        ASSERT_NE(edit, nullptr);
        const bool shown = InModal<TFormDesignAddDataTemplate>(
            [edit] { edit->trigger(); },
            [](TFormDesignAddDataTemplate& designer) {
                NewField(designer, TMxAddDataStr::StaticClassInfo(), QStringLiteral("Kunde"),
                         QStringLiteral("Kunde"), QStringLiteral("Kd"));
                NewField(designer, TMxAddDataInt::StaticClassInfo(), QStringLiteral("Pos"),
                         QStringLiteral("Position"), QStringLiteral("Nr"));
                QTest::mouseClick(designer.ButtonOk(), Qt::LeftButton);
            });
        ASSERT_TRUE(shown);
        Pump(20);
    }

    QTemporaryDir FFiles;
    std::unique_ptr<TFormDevavuMainControlValves> Window;
};

TEST_F(UserDefinedFields, DefinedTypedSavedReopenedWidenedByASchemeAndRemoved)
{
    const int before = Fields().Count();
    DefineTwoFields();
    ASSERT_EQ(Fields().Count(), before + 2);
    ASSERT_NE(Panel(), nullptr);
    EXPECT_TRUE(Panel()->isVisible());
    const QStringList captions = Captions();
    EXPECT_TRUE(captions.contains(QStringLiteral("Kunde")));
    EXPECT_TRUE(captions.contains(QStringLiteral("Position")));
    EXPECT_TRUE(captions.contains(QStringLiteral("Nr")));
    EXPECT_TRUE(Window->GetDataChanged());
    // The head of the page holds the fields below its own rows.
    auto* head = qobject_cast<TCustomAutoAlignGroupBox*>(Panel()->parentWidget());
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->Caption(), QStringLiteral("Berechnungskopf"));
    EXPECT_LE(Panel()->geometry().bottom(), head->height());

    // Typed in, each entry one step back.
    TypeInto(QStringLiteral("Kunde"), QStringLiteral("Pelmora AG"));
    TypeInto(QStringLiteral("Pos"), QStringLiteral("42"));
    auto* kunde = static_cast<TMxAddDataStr*>(Fields().Items(Fields().FindName(QStringLiteral("Kunde"))));
    auto* pos = static_cast<TMxAddDataInt*>(Fields().Items(Fields().FindName(QStringLiteral("Pos"))));
    EXPECT_EQ(kunde->Data(), QStringLiteral("Pelmora AG"));
    EXPECT_EQ(pos->Data(), 42);
    SaveScreenshot(*head, QStringLiteral("adddata_head_with_fields"));
    SaveScreenshot(*Window, QStringLiteral("adddata_window_with_fields"));
    ASSERT_TRUE(Window->ActionUndo->isEnabled());
    Window->ActionUndo->trigger();
    Pump(20);
    pos = static_cast<TMxAddDataInt*>(Fields().Items(Fields().FindName(QStringLiteral("Pos"))));
    kunde = static_cast<TMxAddDataStr*>(Fields().Items(Fields().FindName(QStringLiteral("Kunde"))));
    EXPECT_EQ(pos->Data(), 0);
    EXPECT_EQ(kunde->Data(), QStringLiteral("Pelmora AG"));
    ASSERT_NE(EditOf(QStringLiteral("Pos")), nullptr);
    EXPECT_EQ(EditOf(QStringLiteral("Pos"))->text(), QStringLiteral("0"));
    EXPECT_EQ(EditOf(QStringLiteral("Kunde"))->text(), QStringLiteral("Pelmora AG"));
    TypeInto(QStringLiteral("Pos"), QStringLiteral("7"));

    // Saved, and shown again by another window that opens the file.
    const QString file = FFiles.filePath(QStringLiteral("Felder.MCV"));
    TScriptedUiService::Answer save;
    save.Accepted = true;
    save.Text = file;
    gProgram->Ui.Script(save);
    Window->ActionSave->trigger();
    Pump();
    ASSERT_FALSE(Window->GetDataChanged());
    OpenWindow();
    TScriptedUiService::Answer open;
    open.Accepted = true;
    open.Text = file;
    gProgram->Ui.Script(open);
    Window->ActionOpen->trigger();
    Pump(20);
    ASSERT_NE(EditOf(QStringLiteral("Kunde")), nullptr);
    EXPECT_EQ(EditOf(QStringLiteral("Kunde"))->text(), QStringLiteral("Pelmora AG"));
    ASSERT_NE(EditOf(QStringLiteral("Pos")), nullptr);
    EXPECT_EQ(EditOf(QStringLiteral("Pos"))->text(), QStringLiteral("7"));
    EXPECT_TRUE(Captions().contains(QStringLiteral("Position")));

    // A new calculation in the window list has fields of its own; choosing the saved one again shows its fields.
    QComboBox* list = Window->ComboCalc();
    const int saved = list->currentIndex();
    const int entries = list->count();
    Window->ActionNew->trigger();
    Pump(20);
    ASSERT_EQ(list->count(), entries + 1);
    ASSERT_NE(list->currentIndex(), saved);
    EXPECT_FALSE(Captions().contains(QStringLiteral("Position")));
    list->setCurrentIndex(saved);
    emit list->activated(saved);
    Pump(20);
    ASSERT_NE(EditOf(QStringLiteral("Kunde")), nullptr);
    EXPECT_EQ(EditOf(QStringLiteral("Kunde"))->text(), QStringLiteral("Pelmora AG"));

    // A scheme of the user's brings its field in; the values typed stay.
    TMxAdditionalDatas scheme;
    scheme.AddNewItem(TMxAddDataStr::StaticClassInfo(), QStringLiteral("Anlage"), QStringLiteral("Anlage"),
                      QStringLiteral("An"));
    ASSERT_TRUE(scheme.SaveToFile(FFiles.filePath(QStringLiteral("Werk.adt"))));
    QAction* werk = AddDataMenuEntry(QStringLiteral("Werk"));
    ASSERT_NE(werk, nullptr);
    werk->trigger();
    Pump(20);
    EXPECT_TRUE(Captions().contains(QStringLiteral("Anlage")));
    ASSERT_NE(EditOf(QStringLiteral("Anlage")), nullptr);
    EXPECT_EQ(EditOf(QStringLiteral("Kunde"))->text(), QStringLiteral("Pelmora AG"));

    // Removing all asks first; No keeps them, Yes takes them from the head.
    const std::size_t said = gProgram->Ui.MessageCalls().size();
    gProgram->Ui.ScriptResult(mrNo);
    Window->ActionDelAddDatas->trigger();
    Pump();
    EXPECT_TRUE(Captions().contains(QStringLiteral("Anlage")));
    gProgram->Ui.ScriptResult(mrYes);
    Window->ActionDelAddDatas->trigger();
    Pump(20);
    const auto calls = gProgram->Ui.MessageCalls();
    ASSERT_EQ(calls.size(), said + 2);
    EXPECT_EQ(calls.back().Message.Msg,
              QStringLiteral("Möchten Sie wirklich alle benutzerdefinierten Daten und Felder löschen?"));
    EXPECT_EQ(Fields().Count(), 0);
    EXPECT_TRUE(Captions().isEmpty());
    EXPECT_EQ(Panel()->height(), 0);
}

TEST_F(UserDefinedFields, BothViewsShowTheFieldsAndTheOptionHidesThemInTheMinusView)
{
    DefineTwoFields();
    for (const bool complete : {false, true}) {
        Window->SetCompleteView(complete);
        Pump(20);
        if (complete) Window->DialogPageControl()->setCurrentWidget(Window->Page(QStringLiteral("cxTabSheetMain")));
        Pump(20);
        ASSERT_NE(Panel(), nullptr) << complete;
        EXPECT_TRUE(Captions().contains(QStringLiteral("Position"))) << complete;
        EXPECT_TRUE(Panel()->isVisible()) << complete;
    }
    // "Benutzerdefinierte Daten in der Minus-Ansicht ausblenden": gone with fewer details, back with more.
    MainOptions().SetHideAddDatas(true);
    Window->ActionViewNoDetails->trigger();
    Pump(20);
    EXPECT_FALSE(Panel()->isVisible());
    Window->ActionViewDetails->trigger();
    Pump(20);
    EXPECT_TRUE(Panel()->isVisible());
    MainOptions().SetHideAddDatas(false);
    Window->ActionViewNoDetails->trigger();
    Pump(20);
    EXPECT_TRUE(Panel()->isVisible());
}

// As main starts the program: the shell, then the windows' libraries. Every seam then has its real part.
TEST_F(UserDefinedFields, AfterTheProgramsStartNoSeamAnswersWithAStandIn)
{
    EXPECT_EQ(StandInsLeft(), QStringList());
    EXPECT_EQ(CalcWindowStandInsLeft(), QStringList());
    EXPECT_EQ(CVWindowStandInsLeft(), QStringList());
    EXPECT_EQ(DbDialogWindowsStandInsLeft(), QStringList());
    EXPECT_NE(ChooseMSItems(), nullptr);
    EXPECT_NE(CalcEditCalculatorFactory(), nullptr);
    EXPECT_NE(CalcEditChartFactory(), nullptr);
    EXPECT_NE(ValveCurvesViewer(), nullptr);
    EXPECT_NE(HelpRouter(), nullptr);
    EXPECT_NE(KelDictionary(), nullptr);
}

// Tab steps through the user-defined fields in their order and from the last one on to the page's next row, the
// fluid, as from any row of the page: none leads to another page.
TEST_F(UserDefinedFields, TabFromTheLastFieldGoesOnToTheNextRowOfThePage)
{
    DefineTwoFields();
    ASSERT_NE(Panel(), nullptr);
    QWidget* page = Window->DialogPageControl()->currentWidget();
    TypeInto(QStringLiteral("Kunde"), QStringLiteral("Pelmora AG"));
    EXPECT_EQ(QApplication::focusWidget(), EditOf(QStringLiteral("Pos")));
    QLineEdit* last = EditOf(QStringLiteral("Pos"));
    ASSERT_NE(last, nullptr);
    QTest::mouseClick(last, Qt::LeftButton);
    Pump();
    ASSERT_TRUE(last->hasFocus());
    QTest::keyClick(last, Qt::Key_Tab);
    Pump();
    EXPECT_EQ(Window->DialogPageControl()->currentWidget(), page);
    QWidget* now = QApplication::focusWidget();
    ASSERT_NE(now, nullptr);
    EXPECT_TRUE(page->isAncestorOf(now)) << now->metaObject()->className();
    TCalcNumContainer* row = nullptr;
    for (QWidget* w = now; w && !row; w = w->parentWidget()) row = qobject_cast<TCalcNumContainer*>(w);
    ASSERT_NE(row, nullptr) << now->metaObject()->className();
    EXPECT_EQ(row->CalcItemName(), QStringLiteral("Fluidname"));
}

} // namespace
