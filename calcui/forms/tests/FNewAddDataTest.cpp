// The settings dialog of one additional-data field.

#include "calcui/forms/FNewAddData.h"

#include "calc/adddata/MxAddDataParameter.h"
#include "calc/adddata/MxAdditionalDatas.h"
#include "calcui/ui/tests/CalcUiFixture.h"
#include "foundation/language/KelDictionaryFile.h"
#include "foundation/ui/ScriptedUiService.h"
#include "testsupport/Screenshot.h"

#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

// The caption follows the name for as long as both are equal. Typing "Kunde" fills both; after the
// caption was changed to "Auftraggeber", typing on changes only the name.
TEST(FormAddData, TheNameFillsTheLongCaptionUntilTheCaptionIsEdited)
{
    EnsureCalcUi();
    TFormAddData dialog;
    EXPECT_EQ(dialog.windowTitle(), "Feldeinstellungen");
    // The text kind is chosen first.
    EXPECT_EQ(dialog.FieldType(), &TMxAddDataStr::StaticClassInfo());
    QTest::keyClicks(dialog.EditName(), QStringLiteral("Kunde"));
    EXPECT_EQ(dialog.FieldCaption(), "Kunde");
    dialog.EditCaption()->setText(QStringLiteral("Auftraggeber"));
    QTest::keyClicks(dialog.EditName(), QStringLiteral("nr"));
    EXPECT_EQ(dialog.FieldName(), "Kundenr");
    EXPECT_EQ(dialog.FieldCaption(), "Auftraggeber");
    // A caption brought back to the name follows it again.
    dialog.EditCaption()->setText(QStringLiteral("Kundenr"));
    // Name and caption are both "Kundenr" at this point, which restores the link, and the next
    // character goes into both.
    QTest::keyClicks(dialog.EditName(), QStringLiteral("1"));
    EXPECT_EQ(dialog.FieldCaption(), "Kundenr1");
}

// An incomplete entry must keep the dialog open with one error message, so that nothing typed so
// far is lost. Completing it lets the same button close the dialog.
TEST(FormAddData, OkNeedsANameAndALongCaption)
{
    EnsureCalcUi();
    TScriptedUiService ui;
    TUiServiceScope scope(ui);
    TFormAddData dialog;
    dialog.show();
    dialog.SetFieldName(QStringLiteral("PN"));
    // Cleared after the name was set, so that exactly one of the two required entries is missing.
    dialog.EditCaption()->clear();
    // The answer to the message is queued before the click, because the message is shown during
    // the click.
    ui.ScriptResult(mrOk);
    QTest::mouseClick(dialog.ButtonOK(), Qt::LeftButton);
    ASSERT_EQ(ui.MessageCalls().size(), 1u);
    EXPECT_EQ(ui.MessageCalls()[0].Message.Msg, "Die Daten sind nicht vollstaendig.");
    EXPECT_EQ(ui.MessageCalls()[0].Message.DlgType, mtError);
    EXPECT_TRUE(dialog.isVisible());
    // 0 is the result before a decision; the refused OK must not have set one.
    EXPECT_EQ(dialog.result(), 0);

    dialog.SetFieldCaption(QStringLiteral("Nenndruck"));
    QTest::mouseClick(dialog.ButtonOK(), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
    // Still the one message from the first attempt: the successful OK said nothing.
    EXPECT_EQ(ui.MessageCalls().size(), 1u);

    // Cancel closes without a word, whatever is missing.
    TFormAddData second;
    second.show();
    QTest::mouseClick(second.ButtonCancel(), Qt::LeftButton);
    EXPECT_FALSE(second.isVisible());
    EXPECT_EQ(ui.MessageCalls().size(), 1u);
}

TEST(FormAddData, NineKindsMakeA201PixelRadioAreaAndTheParameterKindItsQuantityChoice)
{
    EnsureCalcUi();
    TFormAddData dialog;
    ASSERT_EQ(AddDataTypes().size(), 9u);
    // 9 rows of 19 pixels and 30 for the frame.
    EXPECT_EQ(dialog.RadioGroupDataType()->height(), 201);
    EXPECT_EQ(dialog.PanelSpecial()->height(), 0);
    // Measured while the panel is empty, as the base for the comparisons with and without the
    // quantity choice.
    const int plainHeight = dialog.height();

    dialog.SetFieldType(&TMxAddDataParameter::StaticClassInfo());
    auto* list = dialog.PanelSpecial()->findChild<QComboBox*>();
    ASSERT_NE(list, nullptr);
    // The panel takes the height of the list and 10 pixels more. The dialog grows by just that
    // amount, so the radio area keeps its 201 pixels and moves below the panel.
    EXPECT_EQ(dialog.PanelSpecial()->height(), list->height() + 10);
    EXPECT_EQ(dialog.RadioGroupDataType()->height(), 201);
    EXPECT_EQ(dialog.height(), plainHeight + dialog.PanelSpecial()->height());
    EXPECT_GE(dialog.RadioGroupDataType()->y(), dialog.PanelSpecial()->geometry().bottom());
    dialog.SetFieldName(QStringLiteral("pA"));
    dialog.show();
    EXPECT_FALSE(SaveScreenshot(dialog, QStringLiteral("adddata_field_dialog_quantity")).isEmpty());

    // Left untouched, the field has no unit.
    TMxAdditionalDatas fields;
    // The cast holds because the field type was set to the parameter kind above. The panel is
    // handed over as well, since it contains the quantity choice that belongs to the new field.
    auto* field = static_cast<TMxAddDataParameter*>(
        fields.AddNewItem(*dialog.FieldType(), dialog.FieldName(), dialog.FieldCaption(),
                          dialog.FieldShortCaption(), dialog.PanelSpecial()));
    EXPECT_EQ(field->Data()->GetCalcQuantity(), qNoUnit);
    EXPECT_EQ(field->Name(), "pA");

    // Another kind empties the panel again.
    dialog.SetFieldType(&TMxAddDataDate::StaticClassInfo());
    // Runs the deletions that were put off with deleteLater. Without this the old list could still
    // be found as a child of the panel.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(dialog.PanelSpecial()->findChild<QComboBox*>(), nullptr);
    EXPECT_EQ(dialog.PanelSpecial()->height(), 0);
    // The dialog has to shrink by what it had grown, or it would get taller with each change of
    // kind.
    EXPECT_EQ(dialog.height(), plainHeight);
}

TEST(FormAddData, ShippedDictionaryTranslatesTheAdditionalDataTexts)
{
    TScriptedUiService ui;
    TUiServiceScope scope(ui);
    tKelDictionary dict;
    // The path climbs four folders from the test data to the dictionary that is delivered with the
    // program; cleanPath resolves the ".." parts.
    dict.SetFileName(QDir::cleanPath(QStringLiteral(PEL_TEST_DATA_DIR "/../../../../data/devavu.mld")));
    ASSERT_NO_THROW(dict.Open());
    dict.SetLanguage(2);
    const std::pair<const char*, const char*> entries[] = {
        {"Feldeinstellungen", "Field settings"},
        {"Die Daten sind nicht vollstaendig.", "The data are not complete."},
        {"Groesse:", "Quantity:"},
        {"Benutzerdefinierte Daten verwalten", "Manage user-defined data"},
        {"Feld um eine Position nach unten verschieben", "Move the field down one position"},
        {"Ueberschrift", "Heading"},
        {"Ganze Zahl", "Whole number"},
    };
    // The German text is the key, so rewording one in the program without the dictionary breaks
    // its translation. The entry is added to the failure text to show which one it was.
    for (const auto& [german, english] : entries)
        EXPECT_EQ(dict.Translate(QString::fromUtf8(german)), QString::fromUtf8(english)) << german;
}
