// The help options dialog and its editable list offscreen, settings in a temporary folder.

#include "help/authoring/FHelpOptions.h"
#include "help/authoring/FInput.h"
#include "help/authoring/FrSingleList.h"

#include "controls/ui/KelFormatTextLists.h"
#include "foundation/tests/LocaleGuard.h"
#include "help/project/UHelpOptions.h"
#include "help/project/ui/tests/HelpSourceFixture.h"
#include "testsupport/Screenshot.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

namespace {

// Answers the next prompt of the list by typing the text and pressing Return (or Escape for none).
void AnswerPrompt(const QString& text, bool* okEnabled = nullptr)
{
    // Must be called before the action that opens the prompt. The prompt blocks its caller, and
    // the queued call then runs inside the prompt's own event loop. okEnabled is written at that
    // later time, so the variable behind it has to live until then.
    QTimer::singleShot(0, [text, okEnabled] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* input = qobject_cast<TFormInput*>(w); input && input->isVisible()) {
                // The old text is selected so that typing replaces it instead of adding to it.
                input->Edit->selectAll();
                // Typing an empty string sends no key and would leave the old text in place;
                // Backspace deletes the selected text.
                if (text.isEmpty()) QTest::keyClick(input->Edit, Qt::Key_Backspace);
                else QTest::keyClicks(input->Edit, text);
                // Read before Return, which closes the prompt when the text is accepted.
                if (okEnabled) *okEnabled = input->ButtonOK->isEnabled();
                QTest::keyClick(input->Edit, Qt::Key_Return);
                // A refused Return leaves the prompt open, and the caller would wait for it
                // forever. Rejecting it lets the test go on with the list unchanged.
                if (input->isVisible()) input->reject();
                return;
            }
    });
}

class HelpOptionsDialog : public THelpSourceFixture
{
protected:
    // Runs before the base fixture's destructor, so the options are finished while the fixture is
    // still whole.
    ~HelpOptionsDialog() override { DoneHelpOptions(); }
};

TEST_F(HelpOptionsDialog, TheBuiltInEditorsAreOfferedButNeverStoredAndAChosenOneIs)
{
    THelpOptions options(nullptr, QStringLiteral("HelpOptions"), QString());
    // Only the user's own editor is put into the list; the three built-in names offered before it
    // below come from the dialog.
    options.SetHTMLEditors({"/usr/bin/bluefish"});
    options.SetHTMLEditor(QStringLiteral("/usr/bin/bluefish"));
    TFormHelpOptions form;
    form.SetOptions(options);
    form.show();
    QStringList offered;
    for (int i = 0; i < form.ComboBoxHTMLEdit->count(); ++i) offered << form.ComboBoxHTMLEdit->itemText(i);
    EXPECT_EQ(offered, (QStringList{"Standard", "Frontpage", "Homesite", "/usr/bin/bluefish"}));
    EXPECT_EQ(form.ComboBoxHTMLEdit->currentText(), QStringLiteral("/usr/bin/bluefish"));
    SaveScreenshot(form, QStringLiteral("help_options_editor"));

    TScriptedUiService::Answer chosen;
    chosen.Accepted = true;
    chosen.Text = QStringLiteral("/opt/kompozer/kompozer");
    // Queued before the click, because the file choice is answered while the click is still being
    // handled.
    FScript.Script(chosen);
    QTest::mouseClick(form.ButtonSelect, Qt::LeftButton);
    const auto& call = FScript.Calls().back();
    EXPECT_EQ(call.File.Title, QStringLiteral("HTML-Editor wählen"));
    EXPECT_FALSE(call.File.Filter.contains(QStringLiteral("*.exe")));
    const THelpOptions& result = form.Options();
    // The chosen program is added behind the known ones and becomes the current editor at once.
    EXPECT_EQ(result.HTMLEditors(), (QStringList{"/usr/bin/bluefish", "/opt/kompozer/kompozer"}));
    EXPECT_EQ(result.HTMLEditor(), QStringLiteral("/opt/kompozer/kompozer"));
    // A built-in editor is stored by name as the chosen one, but it must not enter the list of own
    // editors, or it would be offered twice the next time.
    form.ComboBoxHTMLEdit->setCurrentIndex(0);
    EXPECT_EQ(form.Options().HTMLEditor(), QStringLiteral("Standard"));
    form.ComboBoxHTMLEdit->setCurrentIndex(1);
    EXPECT_EQ(form.Options().HTMLEditor(), QStringLiteral("Frontpage"));
    EXPECT_FALSE(form.Options().HTMLEditors().contains(QStringLiteral("Frontpage")));
    EXPECT_FALSE(form.Options().HTMLEditors().contains(QStringLiteral("Standard")));
}

TEST_F(HelpOptionsDialog, DaysRoundTripUnderBothDecimalSeparators)
{
    const struct { QLocale::Language language; QLocale::Territory territory; const char* shown; } cases[] = {
        {QLocale::German, QLocale::Germany, "1,5"}, {QLocale::English, QLocale::UnitedKingdom, "1.5"}};
    for (const auto& c : cases) {
        // Set before the form exists and put back at the end of each round, so the second case
        // doesn't inherit the first one's separator. 1.5 has an exact binary form, so the
        // comparison after the round trip can be exact.
        TLocaleGuard locale(c.language, c.territory, "C");
        THelpOptions options(nullptr, QStringLiteral("HelpOptions"), QString());
        options.SetFileChangeMarker(1.5L);
        TFormHelpOptions form;
        form.SetOptions(options);
        EXPECT_EQ(form.EditFileChangeMarker->text(), QLatin1String(c.shown));
        EXPECT_EQ(form.Options().FileChangeMarker(), 1.5L);
    }
}

TEST_F(HelpOptionsDialog, DaysThatAreNoNumberKeepTheDialogOpenWithEverythingTyped)
{
    TFormHelpOptions form;
    form.show();
    form.ComboBoxHTMLEdit->setEditText(QStringLiteral("/usr/bin/bluefish"));
    // Not a number in any locale, so OK must refuse it. The other field is filled as well to show
    // that the refusal loses nothing.
    form.EditFileChangeMarker->setText(QStringLiteral("zwei"));
    FScript.ScriptResult(mrOk);
    QTest::mouseClick(form.ButtonOK(), Qt::LeftButton);
    EXPECT_TRUE(form.isVisible());
    // 0 is the result of a dialog that hasn't been accepted; after the correction below it becomes
    // 1.
    EXPECT_EQ(form.result(), 0);
    ASSERT_EQ(MessageCount(), 1);
    EXPECT_EQ(FScript.MessageCalls()[0].Message.DlgType, mtError);
    // The page with the faulty field is in front, so the user sees what has to be corrected.
    EXPECT_EQ(form.PageControlMain()->currentWidget(), form.TabSheet1);
    EXPECT_EQ(form.ComboBoxHTMLEdit->currentText(), QStringLiteral("/usr/bin/bluefish"));
    form.EditFileChangeMarker->setText(QStringLiteral("2"));
    QTest::mouseClick(form.ButtonOK(), Qt::LeftButton);
    EXPECT_EQ(form.result(), 1);
    EXPECT_EQ(form.Options().FileChangeMarker(), 2.0L);
}

TEST_F(HelpOptionsDialog, TheNoteLooksAsChosenAndTheStatesAreEdited)
{
    TFormHelpOptions form;
    // These hooks stand in for the system's font and colour dialogs. Each changes the value passed
    // in and returns true for "chosen".
    form.ChooseFont = [](QFont& font) {
        font.setBold(true);
        font.setPointSize(12);
        return true;
    };
    form.ChooseColor = [](QColor& color) {
        color = QColor(255, 255, 200);
        return true;
    };
    form.show();
    form.PageControlMain()->setCurrentWidget(form.TabSheet2);
    QTest::mouseClick(form.ButtonNoteFont, Qt::LeftButton);
    QTest::mouseClick(form.ButtonNoteBgColor, Qt::LeftButton);
    TFrameSingleList& states = *form.FrameSingleList1;
    states.ListBox->setCurrentRow(1);
    // Queued before the trigger, since the edit action opens the prompt and returns only when it
    // is closed.
    AnswerPrompt(QStringLiteral("Erstellt (neu)"));
    states.ActionEdit->trigger();
    SaveScreenshot(form, QStringLiteral("help_options_notes"));
    const THelpOptions& result = form.Options();
    EXPECT_EQ(result.NoteFont().Size, 12);
    EXPECT_TRUE(result.NoteFont().HasStyle(fsBold));
    EXPECT_EQ(result.NoteBgColor(), static_cast<TColor>(0xC8FFFF)); // blue 200, green 255, red 255
    // Row 1 of the list is index 1 of the states, so the edit replaces that line and moves no
    // other.
    EXPECT_EQ(result.EditStates()[1], QStringLiteral("Erstellt (neu)"));
    EXPECT_EQ(states.ListBox->item(3)->background().color(), QColor(192, 255, 192));
    form.PageControlMain()->setCurrentWidget(form.TabSheet1);
    SaveScreenshot(form, QStringLiteral("help_options_more"));
}

TEST_F(HelpOptionsDialog, TheListMovesLinesButNotPastItsEndsAndRefusesAnEmptyLine)
{
    TFrameSingleList list;
    list.SetLines({"a", "b", "c"});
    list.show();
    list.ListBox->setCurrentRow(0);
    EXPECT_FALSE(list.ActionUp->isEnabled());
    EXPECT_TRUE(list.ActionDown->isEnabled());
    // The selection travels with the moved line: "a" goes from row 0 to row 1 and stays current,
    // so repeated presses carry the same line on.
    list.ActionDown->trigger();
    EXPECT_EQ(list.Lines(), (QStringList{"b", "a", "c"}));
    EXPECT_EQ(list.CurrIndex(), 1);
    list.ListBox->setCurrentRow(2);
    EXPECT_FALSE(list.ActionDown->isEnabled());
    // "c" moves up to row 1 and stays selected, so the deletion that follows removes "c" and not
    // "a", which is now last.
    list.ActionUp->trigger();
    EXPECT_EQ(list.Lines(), (QStringList{"b", "c", "a"}));
    list.ActionDel->trigger();
    EXPECT_EQ(list.Lines(), (QStringList{"b", "a"}));

    // Starts as true, so the false expected below can only come from the prompt.
    bool okEnabled = true;
    AnswerPrompt(QString(), &okEnabled);
    list.ActionAdd->trigger();
    EXPECT_FALSE(okEnabled);
    EXPECT_EQ(list.Lines(), (QStringList{"b", "a"}));
    // With empty lines allowed the same answer is accepted. okEnabled is still false from the
    // first round, so the true expected here is again the prompt's own.
    list.SetAllowEmpty(true);
    AnswerPrompt(QString(), &okEnabled);
    list.ActionAdd->trigger();
    EXPECT_TRUE(okEnabled);
    EXPECT_EQ(list.Lines(), (QStringList{"b", "a", ""}));
}

} // namespace
