// A new calculation starts with a pipe class the shipped pipe data hold, so the pipes have inner diameters and
// velocities from the first calculation on. Started the program's way, typed into the real window.

#include "app/edition/ui/FMainTez.h"
#include "app/edition/ui/ProgramShell.h"
#include "program/libraries/ProgramLibraries.h"
#include "app/tests/TypingIntoTheWindow.h"
#include "app/start/ProgramStart.h"
#include "calc/items/CalcMessage.h"
#include "calc/items/CalcParameter.h"
#include "calcui/ui/CalcCheckBox.h"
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
#include "testsupport/ProgramWindows.h"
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

TProgramWithWindows* gProgram = nullptr;

class NewCalculationPipeClass : public testing::Test
{
public:
    static void SetUpTestSuite()
    {
        gProgram = new TProgramWithWindows;
    }
    static void TearDownTestSuite()
    {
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

    void Type(const QString& item, const QString& text, Qt::Key leave = Qt::Key_Tab)
    {
        typing::Type(*Window, item, text, leave);
    }
    void Choose(const QString& item, const QString& value) { typing::Choose(*Window, item, value); }
    double ShownNumber(const QString& item) { return typing::ShownNumber(*Window, item); }
    // The messages the calculation holds on the item named, one a line.
    std::string MessagesOn(const char* itemName)
    {
        std::string text;
        TCalcMessageContainer* messages = Window->GetMySCM()->GetCalcMessages();
        for (int i = 0; messages && i < messages->MessageCount(); ++i) {
            const auto m = messages->MessageItem(i);
            if (m->CalcItem() && m->CalcItem()->GetName().compare(QLatin1String(itemName), Qt::CaseInsensitive) == 0)
                text.append(1, '\n').append(m->CalcMessage().toStdString());
        }
        return text;
    }

    std::unique_ptr<TFormDevavuMainControlValves> Window;
};

// Water at 90 degC, 6.8 to 5 bar, 360 m3/h. The edition's valve comes with its size from the valve selection,
// so the user sizes the pipes: off with "Rohrleitungsnennweiten wie Ventil", each pipe's DN chosen with the
// arrow keys, all details shown. The starting class "ANSI" is the STD wall of ASME B36.10M, so by hand
// Di = 219.1 - 2 * 8.18 = 202.74 mm for 8" and 168.3 - 2 * 7.11 = 154.08 mm for 6", shown in the class's inches.
TEST_F(NewCalculationPipeClass, ANewWaterCalculationHasThePipesOfItsStartingClass)
{
    EXPECT_EQ(M().PipeClass->GetText(), QStringLiteral("ANSI"));
    Type("Fluidname", "*Wasser/Wasserdampf");
    Type("T1", "90");
    Type("P1", "6.8");
    Type("p2", "5", Qt::Key_Return);
    Type("Qv", "360");
    Window->SetCompleteView(true);
    Window->DialogPageControl()->setCurrentWidget(Window->findChild<QWidget*>(QStringLiteral("cxTabSheetPipelines")));
    Pump(20);
    auto* lineSize = Window->findChild<TCalcCheckBox*>(QStringLiteral("CalcCheckBoxLineSize"));
    ASSERT_NE(lineSize, nullptr);
    ASSERT_TRUE(lineSize->isVisible());
    ASSERT_TRUE(lineSize->Checked());
    QTest::mouseClick(lineSize, Qt::LeftButton, {}, QPoint(8, lineSize->height() / 2));
    Pump(20);
    ASSERT_FALSE(lineSize->Checked());

    Choose("DN", "8\"");
    Choose("DN1", "6\"");
    SaveScreenshot(*Window, "new-calculation-pipes-few-details");
    Window->ActionViewDetails->trigger();
    Pump(20);
    EXPECT_NEAR(ShownNumber("DiP"), 202.74 / 25.4, 0.00005);
    EXPECT_NEAR(ShownNumber("DiP1"), 154.08 / 25.4, 0.00005);
    EXPECT_EQ(MessagesOn("PipeClass"), "");
    SaveScreenshot(*Window, "new-calculation-pipes");
}

} // namespace
