// The edition's actuator and order-code dialogs, opened from the fields of its order data as a user does,
// on the edition's main window started the program's way.

#include "app/edition/TezDialogRules.h"
#include "app/edition/ui/FEditionDialogsTez.h"
#include "calc/items/CalcMultiSwitch.h"
#include "calcui/ui/CalcNumContainer.h"
#include "controlvalve/MCM3ControlValves.h"
#include "controlvalve/SCM3ControlValves.h"
#include "dbdialogs/valuedialogs/tests/ValueDialogTestSupport.h"
#include "testsupport/Screenshot.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace {

class EditionOrderDialogs : public testing::Test
{
public:
    static void SetUpTestSuite() { TTestProgram::Start(); }
    static void TearDownTestSuite() { TTestProgram::Stop(); }
    void SetUp() override
    {
        // The program is shared by the whole suite, so the scripted answers and recorded calls are
        // replaced before each test.
        TTestProgram::Current()->Ui = TScriptedUiService();
        Window = ShowControlValveWindow();
        Doc().SetUseHistory(true);
        Doc().InitHistory();
    }
    void TearDown() override
    {
        Window.reset();
        Pump();
    }
    TCustomSCM3ControlValves& Doc() { return *Window->GetMySCM(); }
    TCalcItem* Item(const char* name) { return Doc().CalcItemByName(QString::fromLatin1(name)); }
    // The field's dialog, as F2 in it opens it.
    TValueDialog* DialogOf(const char* item)
    {
        // Takes the first number field whose item name matches regardless of case and that has a
        // dialog attached. Null means there is none, which is why the tests assert the result
        // before using it.
        for (QWidget* w : Window->findChildren<QWidget*>())
            if (auto* c = qobject_cast<TCalcNumContainer*>(w);
                c && c->CalcItemName().compare(QString::fromLatin1(item), Qt::CaseInsensitive) == 0 && c->Dialog())
                return c->Dialog();
        return nullptr;
    }
    std::unique_ptr<TFormDevavuMainControlValves> Window;
};

// Runs two cases. "C45 2B" is split into its known parts and cancelled, so the text stays. "X1 Y2"
// has no known part, so the lists open on "C20" and "2A2B", and Ok writes "C20 2A2B".
TEST_F(EditionOrderDialogs, TheActuatorOpensWithTheCodesPartsOrTheFirstEntriesAndShowsTheConstruction)
{
    TValueDialog* dialog = DialogOf("TezActuatorCode");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog, static_cast<TValueDialog*>(Window->ActuatorDialog()));
    struct TCase
    {
        const char* Code;
        const char* Type;
        const char* Configuration;
        const char* SizeCode; // the valve's: "VB..." a segmented ball, "RB..." a segmented seat
        bool Ball;
        bool Ok;
        const char* Written;
    };
    const TCase cases[] = {
        {"C45 2B", "C45", "2B", "VB65", true, false, "C45 2B"},
        {"X1 Y2", "C20", "2A2B", "RB80", false, true, "C20 2A2B"},
    };
    for (const TCase& c : cases) {
        Item("TezActuatorCode")->SetText(QString::fromLatin1(c.Code));
        auto* construction = dynamic_cast<TCustomCalcMultiSwitch*>(Item("TezConstruction"));
        ASSERT_NE(construction, nullptr);
        Item("SndDN")->SetText(QString::fromLatin1(c.SizeCode));
        // The construction follows from the size code only once the document is calculated; the
        // assertion below makes sure the case really has the construction it is meant to test.
        Doc().Calculate();
        ASSERT_EQ(construction->GetSwitchStatus() == 0, c.Ball) << c.SizeCode;
        // Restarts the history after the preparation, so the count checked at the end reflects the
        // dialog alone: 1 after Cancel, 2 after Ok.
        Doc().InitHistory();
        const bool seen = InModal<TFormActuatorTez>([&] { dialog->Execute(nullptr); }, [&](TFormActuatorTez& form) {
            EXPECT_EQ(form.TypeList()->currentText(), QString::fromLatin1(c.Type));
            EXPECT_EQ(form.ConfigurationList()->currentText(), QString::fromLatin1(c.Configuration));
            // The picture follows the document's construction.
            const bool ball = c.Ball;
            EXPECT_EQ(form.BallPicture()->isVisible(), ball);
            EXPECT_EQ(form.SeatPicture()->isVisible(), !ball);
            EXPECT_FALSE((ball ? form.BallPicture() : form.SeatPicture())->pixmap().isNull());
            SaveScreenshot(form, ball ? QStringLiteral("edition_actuator_ball") : QStringLiteral("edition_actuator_seat"));
            QTest::mouseClick(c.Ok ? form.ButtonOk() : form.ButtonCancel(), Qt::LeftButton);
        });
        // The expectations on the form sit in a callback; without this check a dialog that never
        // opened would let them be skipped unnoticed.
        ASSERT_TRUE(seen) << c.Code;
        EXPECT_EQ(Item("TezActuatorCode")->GetText(), QString::fromLatin1(c.Written));
        EXPECT_EQ(Doc().HistoryCount(), c.Ok ? 2 : 1) << c.Code;
    }
}

TEST_F(EditionOrderDialogs, TheOrderCodeShowsThePatternAndTypedPositionsStayInPlace)
{
    TValueDialog* dialog = DialogOf("TezValveCode");
    ASSERT_NE(dialog, nullptr);
    TCustomMCM3ControlValves& m = *Doc().GetMCMControlValves();
    m.DNV->SetValuesParallel(25, isUser, m.DNV->GetCalcUnitNo(), false);
    Item("TezValveCode")->SetText(QString());
    Doc().Calculate();
    const TTezOrderDialogData data = TezOrderDialogData(Doc());
    // Checks the starting point first: a width of 25 must yield the size code "10", on which the
    // later expectations rest.
    ASSERT_EQ(data.Pattern.Chars.left(2), QStringLiteral("10"));
    bool seen = InModal<TFormValveCodeTez>([&] { dialog->Execute(nullptr); }, [&](TFormValveCodeTez& form) {
        QLineEdit* edit = form.CodeEdit();
        const QString shown = edit->displayText();
        // The highest index read below is 20, so the text needs at least 21 characters.
        ASSERT_GE(shown.size(), 21);
        EXPECT_EQ(shown.left(2), QStringLiteral("10"));
        EXPECT_EQ(shown.mid(2, 1), QStringLiteral("."));
        // Counting from 0, the separators stand at 2, 8, 15 and 20, and the six open positions
        // between 8 and 15 are shown as dots.
        EXPECT_EQ(shown.mid(8, 1), QStringLiteral("-"));
        EXPECT_EQ(shown.mid(9, 6), QStringLiteral("......"));
        EXPECT_EQ(shown.mid(15, 1), QStringLiteral("/"));
        EXPECT_EQ(shown.mid(20, 1), QStringLiteral("-"));
        // "ab12" at positions 10 to 13, as the user types them.
        edit->setFocus();
        // Cursor position 9 is the tenth character. The four keys fill indexes 9 to 12 in capitals
        // and leave 13 and 14 as dots, hence "AB12..".
        edit->setCursorPosition(9);
        QTest::keyClicks(edit, QStringLiteral("ab12"));
        Pump();
        EXPECT_EQ(edit->displayText().mid(9, 6), QStringLiteral("AB12.."));
        SaveScreenshot(form, QStringLiteral("edition_order_code"));
        QTest::mouseClick(form.ButtonOk(), Qt::LeftButton);
    });
    ASSERT_TRUE(seen);
    // The stored text is checked by index as well: positions left open must not be squeezed out,
    // or "AB12" and the "/" at 15 would move to the left.
    const QString code = Item("TezValveCode")->GetText();
    EXPECT_EQ(code.mid(9, 4), QStringLiteral("AB12"));
    EXPECT_EQ(code.left(2), QStringLiteral("10"));
    EXPECT_EQ(code.mid(8, 1), QStringLiteral("-"));
    EXPECT_EQ(code.mid(15, 1), QStringLiteral("/")) << code.toStdString();

    // 240 mm has no size code; Cancel leaves the code.
    m.DNV->SetValuesParallel(240, isUser, m.DNV->GetCalcUnitNo(), false);
    Doc().Calculate();
    seen = InModal<TFormValveCodeTez>([&] { dialog->Execute(nullptr); }, [&](TFormValveCodeTez& form) {
        EXPECT_EQ(form.CodeEdit()->displayText().left(2), QStringLiteral("??"));
        QTest::keyClicks(form.CodeEdit(), QStringLiteral("zz"));
        QTest::mouseClick(form.ButtonCancel(), Qt::LeftButton);
    });
    ASSERT_TRUE(seen);
    // Compared with the text kept from the first round: neither the typed "zz" nor the changed
    // width may reach the item after Cancel.
    EXPECT_EQ(Item("TezValveCode")->GetText(), code);
}

} // namespace
