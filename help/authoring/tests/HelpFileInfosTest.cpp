// The file-information window offscreen with a fixture page, the scripted UI service answering.

#include "help/authoring/FHelpFileInfos.h"

#include "controls/ui/KelFormatTextLists.h"
#include "foundation/tests/LocaleGuard.h"
#include "help/project/UHelpOptions.h"
#include "help/project/ui/tests/HelpSourceFixture.h"
#include "testsupport/Screenshot.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>

namespace {

// Fixture with one page in two languages under the same relative path: a German one below Hilfe
// and an English one below Help. The German page has an exact size and a title element that
// differs from its banner paragraph, so the tests can tell which of the two is displayed.
class HelpFileInfos : public THelpSourceFixture
{
protected:
    HelpFileInfos()
    {
        QByteArray page = "<html><head><title>P1</title></head><body><p class=\"banner\">Eintrittsdruck &amp; Temperatur</p>";
        // Fills the page up to exactly 1234 bytes; the 14 taken off is the length of the closing
        // tags added next. Four digits are needed for a thousands separator to show.
        page += QByteArray(1234 - page.size() - 14, 'x');
        page += "</body></html>";
        Write(QStringLiteral("Hilfe/Source/Ventil/P1.htm"), page);
        Write(QStringLiteral("Help/Source/Ventil/P1.htm"), "<html><body><p>Inlet pressure</p></body></html>");
    }
    ~HelpFileInfos() override { DoneHelpOptions(); }
    static QStringList Rows(const QListWidget& list)
    {
        QStringList out;
        for (int i = 0; i < list.count(); ++i) out << list.item(i)->text();
        return out;
    }
    QString Page() const { return Path(QStringLiteral("Hilfe/Source/Ventil/P1.htm")); }
};

TEST_F(HelpFileInfos, AnExistingPageGivesFiveRowsWithItsSizeInTheLocalesDigits)
{
    ASSERT_EQ(QFileInfo(Page()).size(), 1234);
    // The captions stay the same in both cases; only the separator follows the locale, 1.234
    // against 1,234.
    const struct { QLocale::Language language; QLocale::Territory territory; const char* size; } cases[] = {
        {QLocale::German, QLocale::Germany, "Dateigroesse: 1.234 Bytes"},
        {QLocale::English, QLocale::UnitedKingdom, "Dateigroesse: 1,234 Bytes"},
    };
    for (const auto& c : cases) {
        // The locale has to be in force before the window is built and filled, and it is set anew
        // for each case.
        TLocaleGuard locale(c.language, c.territory, "C");
        TFormHelpFileInfos form;
        form.SetFileName(Page());
        const QStringList rows = Rows(*form.ListBoxInfos);
        ASSERT_EQ(rows.size(), 5);
        EXPECT_EQ(rows[0], QStringLiteral("Dateiname: ") + Page());
        // The title is taken from the banner paragraph, not from the title element, which says P1.
        // The entity &amp; is decoded to a plain ampersand.
        EXPECT_EQ(rows[1], QStringLiteral("Titel: Eintrittsdruck & Temperatur"));
        EXPECT_EQ(rows[2], QLatin1String(c.size));
        // The creation time depends on when and where the fixture wrote the file, so just the
        // caption is compared.
        EXPECT_TRUE(rows[3].startsWith(QStringLiteral("Erstelldatum: ")));
        EXPECT_EQ(rows[4], QStringLiteral("Bearbeitungsdatum: ") +
                               QFileInfo(Page()).lastModified().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")));
        // Rows are banded: the second one, index 1, has the grey background.
        EXPECT_EQ(form.ListBoxInfos->item(1)->background().color(), QColor(0xE0, 0xE0, 0xE0));
    }
}

TEST_F(HelpFileInfos, AMissingFileOrNoFileGivesOneRow)
{
    TFormHelpFileInfos form;
    form.SetFileName(Path(QStringLiteral("Hilfe/Source/Ventil/Fehlt.htm")));
    // A missing file leaves a single row, since title, size and dates have nothing to be read
    // from.
    EXPECT_EQ(Rows(*form.ListBoxInfos).size(), 1);
    form.NoFile();
    EXPECT_EQ(Rows(*form.ListBoxInfos), QStringList{"Dateiname: Keine Datei"});
    // Without a file there is nothing a status could belong to, so the box is disabled.
    EXPECT_FALSE(form.ComboBoxFileStatus->isEnabled());
    form.SetParamName(QStringLiteral("P1"));
    form.SetControlName(QStringLiteral("CalcNumContainerP1"));
    form.SetNewFileName(QStringLiteral("CalcNumContainerP1.htm"));
    // The control's details go into a list of their own and are filled even though no file is set.
    EXPECT_EQ(Rows(*form.ListBoxControl), (QStringList{"Parametername: P1", "Name des Dialogelements: CalcNumContainerP1",
                                                       "automatischer Dateiname: CalcNumContainerP1.htm"}));
}

TEST_F(HelpFileInfos, EditsArePendingUntilTheStateIsSetAgainAndDeactivationAsks)
{
    TFormHelpFileInfos form;
    // Pins the window, so that it doesn't collapse by itself while the test works on it.
    form.SpeedButtonFix->setChecked(true);
    int applied = 0, discarded = 0;
    form.OnApply = [&](TFormHelpFileInfos*) { ++applied; };
    form.OnDiscard = [&](TFormHelpFileInfos*) { ++discarded; };
    form.SetFileName(Page());
    form.SetFileState(3);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // Setting the state from code counts as loading, not as an edit, so Apply stays disabled.
    EXPECT_FALSE(form.ButtonApply->isEnabled());
    QTest::keyClicks(form.MemoFileNote, QStringLiteral("neu"));
    EXPECT_TRUE(form.HasChanged());
    EXPECT_TRUE(form.ButtonApply->isEnabled());
    // Setting the state again also drops the pending note typed above, not just a pending change
    // of status.
    form.SetFileState(4);
    EXPECT_FALSE(form.HasChanged());
    EXPECT_FALSE(form.ButtonApply->isEnabled());

    // Unlike SetFileState, a change of the box itself counts as a user's edit, even when made from
    // code.
    form.ComboBoxFileStatus->setCurrentIndex(2);
    EXPECT_TRUE(form.HasChanged());
    // The answer must be queued first: sendEvent delivers at once, and the question is asked and
    // answered before it returns.
    FScript.ScriptResult(mrYes);
    QEvent deactivate(QEvent::WindowDeactivate);
    QApplication::sendEvent(&form, &deactivate);
    EXPECT_EQ(applied, 1);
    EXPECT_FALSE(form.HasChanged());
    ASSERT_EQ(MessageCount(), 1);
    EXPECT_EQ(FScript.MessageCalls()[0].Message.Msg, QStringLiteral("Wollen Sie die Aenderungen uebernehmen?"));
    // The index must differ from the 2 chosen above, because a combo box reports no change when
    // the same entry is set again.
    form.ComboBoxFileStatus->setCurrentIndex(1);
    FScript.ScriptResult(mrNo);
    QApplication::sendEvent(&form, &deactivate);
    EXPECT_EQ(discarded, 1);
    // Nothing pending: no question.
    QApplication::sendEvent(&form, &deactivate);
    // Three deactivations have asked two questions: one answered with yes, one with no, and none
    // for the last.
    EXPECT_EQ(MessageCount(), 2);
}

TEST_F(HelpFileInfos, DifferingNotesKeepTheirPlaceholderUnlessTheUserWantsToEdit)
{
    TFormHelpFileInfos form;
    form.SpeedButtonFix->setChecked(true);
    form.show();
    // Stands for a selection of files whose notes differ; the memo then displays a placeholder in
    // place of a note.
    form.SetFileNoteIgnore(true);
    EXPECT_EQ(form.MemoFileNote->toPlainText(), QStringLiteral("Unterschiedliche Notizen"));
    // With no as the answer the key press is swallowed: the placeholder stays, the notes are still
    // ignored and nothing becomes pending.
    FScript.ScriptResult(mrNo);
    QTest::keyClicks(form.MemoFileNote, QStringLiteral("x"));
    EXPECT_EQ(form.MemoFileNote->toPlainText(), QStringLiteral("Unterschiedliche Notizen"));
    EXPECT_TRUE(form.FileNoteIgnore());
    EXPECT_FALSE(form.HasChanged());
    SaveScreenshot(form, QStringLiteral("help_file_infos_file"));

    FScript.ScriptResult(mrYes);
    // The click goes to the viewport, the child widget that receives a text edit's mouse events.
    // It brings up the question already, and yes clears the placeholder, so the typing that
    // follows leaves just Neu.
    QTest::mouseClick(form.MemoFileNote->viewport(), Qt::LeftButton);
    QTest::keyClicks(form.MemoFileNote, QStringLiteral("Neu"));
    EXPECT_FALSE(form.FileNoteIgnore());
    EXPECT_TRUE(form.HasChanged());
    EXPECT_EQ(form.MemoFileNote->toPlainText(), QStringLiteral("Neu"));
}

TEST_F(HelpFileInfos, TheUnpinnedWindowCollapsesOnlyWithoutOpenListOrPendingChanges)
{
    TFormHelpFileInfos form;
    form.SetFileName(Page());
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const QSize full = form.size();
    // An open drop-down list is the first thing that holds the window open; the wait gives a
    // collapse the time to happen.
    form.ComboBoxFileStatus->showPopup();
    QTest::qWait(350);
    EXPECT_FALSE(form.Minimized());
    form.ComboBoxFileStatus->hidePopup();
    // The second obstacle is a pending change: with the list closed, leaving the window still must
    // not collapse it.
    form.ComboBoxFileStatus->setCurrentIndex(2);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&form, &leave);
    QTest::qWait(350);
    EXPECT_FALSE(form.Minimized());
    // Setting the state clears the pending change, so the same leave event now leads to a
    // collapse. It comes with a delay, hence the polling.
    form.SetFileState(2);
    QApplication::sendEvent(&form, &leave);
    EXPECT_TRUE(QTest::qWaitFor([&] { return form.Minimized(); }, 2000));
    EXPECT_FALSE(form.PanelMain->isVisible());
    SaveScreenshot(form, QStringLiteral("help_file_infos_collapsed"));
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(&form, &enter);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !form.Minimized(); }, 2000));
    // Expanding must bring back the exact size from before the collapse.
    EXPECT_EQ(form.size(), full);
}

TEST_F(HelpFileInfos, ThePreviewShowsBothLanguagesAfterItsTimer)
{
    TFormHelpFileInfos form;
    form.SpeedButtonFix->setChecked(true);
    form.SetParamName(QStringLiteral("P1"));
    form.show();
    form.cxPageControlMain->setCurrentWidget(form.cxTabSheetControl);
    SaveScreenshot(form, QStringLiteral("help_file_infos_control"));
    form.cxPageControlMain->setCurrentWidget(form.cxTabSheetPreview);
    form.cxPageControlIE->setCurrentIndex(2);
    // Just the German path is given; the English page is found under the same relative path below
    // Help.
    form.SetFileName(Page());
    // Still empty right after the call, since the pages are loaded later by a timer. The next line
    // polls for up to three seconds.
    EXPECT_TRUE(form.WebBrowserPreviewDiffE->toPlainText().isEmpty());
    EXPECT_TRUE(QTest::qWaitFor([&] { return form.WebBrowserPreviewDiffE->toPlainText().contains(QStringLiteral("Inlet pressure")); }, 3000));
    // Needs no wait of its own: once the English text is there, the German page has been loaded as
    // well.
    EXPECT_TRUE(form.WebBrowserPreviewDiffD->toPlainText().contains(QStringLiteral("Eintrittsdruck")));
    SaveScreenshot(form, QStringLiteral("help_file_infos_preview"));
}

} // namespace
