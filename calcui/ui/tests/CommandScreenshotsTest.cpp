/*
 * Saves pictures of the note editor, the message panels, the trouble window and a field's menu,
 * and checks message counts and dictionary texts beside them. The fixture hangs a message
 * container on the module and binds two number fields to it; the test then fills the container
 * with six messages and hands that same container to each panel. The dictionary test stands apart
 * and uses none of this.
 */
#include "calcui/ui/CalcMessager.h"
#include "calcui/ui/CalcNumEdit.h"
#include "calcui/ui/FormNote.h"
#include "calcui/ui/FormTrouble.h"
#include "calcui/ui/tests/CalcUiFixture.h"
#include "controls/ui/KelStdCtrls.h"
#include "foundation/language/KelDictionaryFile.h"
#include "testsupport/Screenshot.h"

#include <QDir>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

namespace {

class CommandScreenshots : public TCalcUiTest
{
protected:
    CommandScreenshots()
    {
        FSaved = TCalcSource::MakeControlVisible;
        TCalcSource::MakeControlVisible = [](QObject*) { return true; };
        FModule.SetCalcMessages(&FContainer);
        FContainer.SetActive(true);
        FEdit = new TCalcNumEdit(&FWindow);
        FEdit->setMinimumWidth(300);
        FLayout->addWidget(FEdit);
        FEdit->SetCalcSource(&FSource);
        FEdit->SetCalcParameterName(QStringLiteral("Pressure"));
        auto* plain = new TCalcNumEdit(&FWindow);
        FLayout->addWidget(plain);
        plain->SetCalcSource(&FSource);
        plain->SetCalcParameterName(QStringLiteral("Plain"));
        FModule.Plain->SetCaption(QStringLiteral("Hubverhaeltnis"));
    }
    ~CommandScreenshots() override
    {
        // FContainer belongs to this class and dies before FModule in the base class, so the
        // module has to let go of it here.
        FModule.SetCalcMessages(nullptr);
        TCalcSource::MakeControlVisible = FSaved;
    }
    // Messages 1, 2, 4 and 6 name Pressure, 3 and 5 name Plain. The counts expected in the test
    // rest on this split.
    void EveryClass()
    {
        auto add = [this](const TClassInfo& cls, int no, TCalcItem* item, const char* text) {
            FContainer.CreateMessage(cls, no, no == 1 ? 7 : 0, 0, QString::fromUtf8(text), &FModule,
                                     item ? TCalcItemList{item} : TCalcItemList{}, {});
        };
        add(tceCalculationError::StaticClassInfo(), 1, FModule.Pressure, "Druck ist zu klein");
        add(tCalcFatalWarning::StaticClassInfo(), 2, FModule.Pressure, "Kavitation zu erwarten");
        add(tCalcWarning::StaticClassInfo(), 3, FModule.Plain, "Hubverhaeltnis ausserhalb 0,1 ... 0,9");
        add(tCalcHint::StaticClassInfo(), 4, FModule.Pressure, "Hinweis zum Druck");
        add(tCalcCorrect::StaticClassInfo(), 5, FModule.Plain, "Eingaben vollstaendig");
        add(tceMissingParameter::StaticClassInfo(), 6, FModule.Pressure, "Druck fehlt");
    }
    TCalcMessageContainer FContainer;
    std::function<bool(QObject*)> FSaved;
    TCalcNumEdit* FEdit = nullptr;
};

} // namespace

TEST_F(CommandScreenshots, NoteEditorPanelsMessagesWindowAndFieldMenu)
{
    EveryClass();
    // These states are forced on the probe and do not come from the messages in FContainer; the
    // two are set up side by side.
    FModule.Pressure->Trouble = cmWarning;
    FModule.Pressure->ForcedModified = true;
    TypeValue(FModule.Pressure, 5.0L);
    FModule.Pressure->AssignNotes({QStringLiteral("vom Kunden")});
    ShowWindow();

    TFormNote note;
    note.SetNoteStr(QStringLiteral("Auslegung nach Angabe des Kunden.\nDruck am Eintritt gemessen."));
    note.show();
    Pump();
    // Asks only that saving gave a non-empty result; the picture is not compared with another.
    EXPECT_FALSE(SaveScreenshot(note, QStringLiteral("calcnote_editor")).isEmpty());
    note.hide();

    TCalcMessager panel;
    panel.resize(700, 120);
    panel.SetWantMessageClassToggler(true);
    panel.SetMessageContainer(&FContainer);
    // The id comes in by reference, and for numbers other than 1 the handler leaves it as it was.
    panel.OnGetHelpContextID = [](TCalcMessager*, int& id, int no, TCalcItem*) {
        if (no == 1) id = 7;
    };
    // No calculation runs in this test, so the panel's step after one is called by hand, once the
    // container is set.
    panel.DoAfterCalculate();
    panel.show();
    Pump();
    EXPECT_EQ(panel.NoOfMessages(), 6);
    EXPECT_FALSE(SaveScreenshot(panel, QStringLiteral("calcmessager_full")).isEmpty());
    // Hides number 4, the hint, and number 5, the tCalcCorrect message, for the second picture of
    // the same panel.
    panel.SetWantMessageClassVisible(tiHint, false);
    panel.SetWantMessageClassVisible(tiCorrect, false);
    Pump();
    EXPECT_FALSE(SaveScreenshot(panel, QStringLiteral("calcmessager_hidden_classes")).isEmpty());

    TFilteredCalcMessager filtered;
    filtered.resize(400, 117);
    filtered.SetMessageContainer(&FContainer);
    filtered.SetCalcItem(FModule.Pressure);
    filtered.DoAfterCalculate();
    filtered.show();
    Pump();
    // Of the six messages, 1, 2, 4 and 6 name Pressure. The hint counts here too, as the classes
    // were hidden on the other panel only.
    EXPECT_EQ(filtered.NoOfMessages(), 4);
    EXPECT_FALSE(SaveScreenshot(filtered, QStringLiteral("calcmessager_filtered")).isEmpty());

    auto* trouble = new TFormTrouble(FEdit);
    trouble->FilteredCalcMessager()->SetMessageContainer(&FContainer);
    trouble->FilteredCalcMessager()->SetCalcItem(FModule.Pressure);
    // Execute has to return while the window is open, because the picture and the reject that
    // closes it come after.
    trouble->Execute(FEdit);
    Pump();
    EXPECT_FALSE(SaveScreenshot(*trouble, QStringLiteral("calcmessages_window")).isEmpty());
    trouble->reject();

    FEdit->setFocus();
    Pump();
    FEdit->UpdatePopup();
    // Opens below the field's lower left corner. Unlike exec, popup returns at once, so the open
    // menu can be saved and then hidden.
    FEdit->InhPopupMenu()->popup(FEdit->mapToGlobal(QPoint(0, FEdit->height())));
    Pump();
    EXPECT_FALSE(SaveScreenshot(*FEdit->InhPopupMenu(), QStringLiteral("calcnumedit_menu")).isEmpty());
    FEdit->InhPopupMenu()->hide();
}

TEST(CalcUiTexts, ShippedDictionaryTranslatesTheCommandTexts)
{
    TScriptedUiService ui;
    TUiServiceScope scope(ui);
    tKelDictionary dict;
    // The path climbs four levels from the test data directory, and cleanPath folds the ".." parts
    // away.
    dict.SetFileName(QDir::cleanPath(QStringLiteral(PEL_TEST_DATA_DIR "/../../../../data/devavu.mld")));
    ASSERT_NO_THROW(dict.Open());
    dict.SetLanguage(2);
    const std::pair<const char*, const char*> entries[] = {
        {"Notizen", "Notes"},
        {"Moechten Sie die Notiz wirklich loeschen?", "Do you really want to delete the note?"},
        {"Berechneten Wert wiederherstellen?", "Restore the calculated value?"},
        {"Textdatei (*.txt)|*.txt", "Text file (*.txt)|*.txt"},
        {"%s kann nicht direkt geaendert werden.", "%s cannot be changed directly."},
        {"Meldungen", "Messages"},
        {"Fehlende Eingabe", "Missing input"},
    };
    // The German text is streamed into the check, so a failure names the entry it belongs to.
    for (const auto& [german, english] : entries)
        EXPECT_EQ(dict.Translate(QString::fromUtf8(german)), QString::fromUtf8(english)) << german;
}
