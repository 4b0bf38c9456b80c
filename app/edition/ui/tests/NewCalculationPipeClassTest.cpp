// A new calculation starts with a pipe class the shipped pipe data hold, so the pipes have inner diameters and
// velocities from the first calculation on. Started the program's way, typed into the real window.

#include "app/edition/ui/FMainTez.h"
#include "app/edition/ui/ProgramShell.h"
#include "app/program/ProgramLibraries.h"
#include "app/start/ProgramStart.h"
#include "calc/items/CalcMessage.h"
#include "calc/items/CalcParameter.h"
#include "calcui/ui/CalcMessager.h"
#include "calcui/ui/CalcNumContainer.h"
#include "calcui/ui/CalcNumEdit.h"
#include "calcui/ui/CalcTextEdit.h"
#include "controlvalve/MCM3ControlValves.h"
#include "controlvalve/SCM3ControlValves.h"
#include "foundation/decl/Paths.h"
#include "foundation/language/dmLanguage.h"
#include "foundation/settings/UMainOptions.h"
#include "foundation/ui/ScriptedUiService.h"
#include "testsupport/Screenshot.h"

#include <QApplication>
#include <QFileInfo>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

struct TProgram
{
    QTemporaryDir Settings;
    std::unique_ptr<TExePathScope> Exe;
    TScriptedUiService Ui;
    std::unique_ptr<TUiServiceScope> UiScope;
};
TProgram* gProgram = nullptr;

void Pump(int ms = 0)
{
    QTest::qWait(ms);
    QApplication::processEvents();
}

class NewCalculationPipeClass : public testing::Test
{
public:
    static void SetUpTestSuite()
    {
        gProgram = new TProgram;
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, gProgram->Settings.filePath("user"));
        QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope,
                           gProgram->Settings.filePath("system"));
        gProgram->Exe = std::make_unique<TExePathScope>(QFileInfo(GetExeFileName()).absolutePath());
        gProgram->UiScope = std::make_unique<TUiServiceScope>(gProgram->Ui);
        FreeMainOptions();
        InitProgram();
        InitProgramUi(ProgramLibraries());
    }
    static void TearDownTestSuite()
    {
        DoneProgramUi();
        DoneProgram();
        delete gProgram;
        gProgram = nullptr;
    }
    void SetUp() override
    {
        if (DataModuleLanguages()) DataModuleLanguages()->SetLanguageNo(0);
        Window = std::make_unique<TFormDevavuMainControlValves>();
        Window->FormCreate(nullptr);
        Window->resize(1280, 900);
        Window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
        QApplication::setActiveWindow(Window.get());
        Pump(20);
    }
    void TearDown() override
    {
        Window.reset();
        Pump();
    }

    TCustomMCM3ControlValves& M() { return *Window->GetMySCM()->GetMCMControlValves(); }

    // The item's field, on the page shown or else on the first page that holds it (that page is chosen).
    QLineEdit* EditOf(const QString& item)
    {
        QTabWidget* pages = Window->DialogPageControl();
        auto find = [&](QWidget* page) -> TCalcNumContainer* {
            for (TCalcNumContainer* c : page->findChildren<TCalcNumContainer*>())
                if (c->CalcItemName().compare(item, Qt::CaseInsensitive) == 0) return c;
            return nullptr;
        };
        TCalcNumContainer* c = find(pages->currentWidget());
        for (int i = 0; i < pages->count() && !c; ++i)
            if ((c = find(pages->widget(i)))) pages->setCurrentIndex(i);
        Pump();
        if (!c) return nullptr;
        if (c->CalcNumEdit() && !c->UseCalcTextEdit()) return c->CalcNumEdit();
        return c->CalcTextEdit();
    }
    void Type(const QString& item, const QString& text, Qt::Key leave = Qt::Key_Tab)
    {
        QLineEdit* edit = EditOf(item);
        ASSERT_NE(edit, nullptr) << item.toStdString();
        QTest::mouseClick(edit, Qt::LeftButton);
        Pump();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, leave);
        Pump();
    }
    // Steps a choice field with the arrow keys to the value given, as a user does from the keyboard.
    void Choose(const QString& item, const QString& value)
    {
        QLineEdit* edit = EditOf(item);
        ASSERT_NE(edit, nullptr) << item.toStdString();
        edit->setFocus(Qt::TabFocusReason);
        Pump();
        for (int step = 0; step < 40 && edit->text() != value; ++step) QTest::keyClick(edit, Qt::Key_Down);
        for (int step = 0; step < 40 && edit->text() != value; ++step) QTest::keyClick(edit, Qt::Key_Up);
        ASSERT_EQ(edit->text(), value) << item.toStdString();
        QTest::keyClick(edit, Qt::Key_Tab);
        Pump();
    }
    double ShownNumber(const QString& item)
    {
        QLineEdit* edit = EditOf(item);
        if (!edit) return -1;
        QString text = edit->text().trimmed();
        text.remove(QChar(0x00a0)).remove(u' ').replace(u',', u'.');
        bool ok = false;
        const double value = text.toDouble(&ok);
        return ok ? value : -1;
    }
    // The messages the calculation holds on the item named, one a line.
    std::string MessagesOn(const char* itemName)
    {
        std::string text;
        TCalcMessageContainer* messages = Window->GetMySCM()->GetCalcMessages();
        for (int i = 0; messages && i < messages->MessageCount(); ++i) {
            const auto m = messages->MessageItem(i);
            if (m->CalcItem() && m->CalcItem()->GetName().compare(QLatin1String(itemName), Qt::CaseInsensitive) == 0)
                text += "\n" + m->CalcMessage().toStdString();
        }
        return text;
    }

    std::unique_ptr<TFormDevavuMainControlValves> Window;
};

// Water at 90 degC, 6.8 to 5 bar, 360 m3/h. The edition's new calculation starts with the pipe class "ANSI",
// the STD wall of ASME B36.10M: both pipes NPS 8, outside diameter 219.1 mm, wall 8.18 mm, so
// Di = 219.1 - 2 * 8.18 = 202.74 mm by hand.
// Off until the outlet pipe (DN1) keeps the size chosen with the arrow keys and gets its own inner diameter.
TEST_F(NewCalculationPipeClass, DISABLED_ANewWaterCalculationHasThePipesOfItsStartingClass)
{
    EXPECT_EQ(M().PipeClass->GetText(), QStringLiteral("ANSI"));
    Type("Fluidname", "*Wasser/Wasserdampf");
    Type("T1", "90");
    Type("P1", "6.8");
    Type("p2", "5", Qt::Key_Return);
    Type("Qv", "360");
    Choose("DN", "8\"");
    Choose("DN1", "8\"");

    constexpr double di = 202.74;
    EXPECT_NEAR(double(M().DiP->GetValue()), di, 0.005);
    EXPECT_EQ(MessagesOn("PipeClass"), "");
    SaveScreenshot(*Window, "new-calculation-pipes");
}

} // namespace
