#include "calcui/forms/FormBasicUnit.h"
#include "calcui/forms/FormSelectCalcTemp.h"
#include "calcui/forms/tests/TemplateFolders.h"
#include "calcui/ui/CalcNumContParam.h"
#include "calcui/ui/tests/CalcUiFixture.h"
#include "controls/ui/KelExtCtrls.h"
#include "foundation/language/KelDictionaryFile.h"
#include "foundation/units/CalcUnit.h"
#include "testsupport/Screenshot.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <functional>

namespace {

// Runs action on the next modal dialog of class T as soon as it is shown.
template <class T> void WhenModal(std::function<void(T&)> action)
{
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, action] {
        auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) return;
        timer->stop();
        timer->deleteLater();
        action(*dialog);
    });
    timer->start();
}

// A scheme dialog that overrides nothing.
class TBareTempDlg : public TFormTempDlg
{
    Q_OBJECT
public:
    TBareTempDlg() { FormCreate(); }
};

class SchemeDialogs : public TemplateFolders
{
protected:
    SchemeDialogs() { EnsureCalcUi(); }

    static QByteArray UnitLine(std::initializer_list<std::pair<TQuantity, int>> units)
    {
        TUnitProp table;
        for (const auto& [q, u] : units) table.SetBasicUnit(q, u);
        QByteArray line;
        for (int q = 0; q < cQuantityCount; ++q)
            line += QByteArray::number(table.GetBasicUnit(static_cast<TQuantity>(q))) + ' ';
        return line;
    }
    // Chooses the unit row of the quantity in the dialog, as a click would.
    static void ChooseUnit(TFormBasicUnit& dialog, TQuantity q, int unit)
    {
        dialog.QuantityList()->setCurrentItem(dialog.QuantityRow(q));
        QTreeWidget* units = dialog.UnitList();
        for (int i = 0; i < units->topLevelItemCount(); ++i)
            if (units->topLevelItem(i)->data(0, Qt::UserRole + 1).toInt() == unit)
                units->setCurrentItem(units->topLevelItem(i));
    }
};

TEST_F(SchemeDialogs, OperationsThatAreNotOverriddenSayWhich)
{
    TBareTempDlg dialog;
    dialog.SetSchemeName(QStringLiteral("X"));
    const auto texts = MessageTexts();
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[0], QStringLiteral("Please do override procedure InitData in Class TBareTempDlg"));
    EXPECT_EQ(texts[1], QStringLiteral("Please do override procedure RefreshData in Class TBareTempDlg"));
    EXPECT_EQ(texts[2], QStringLiteral("Please do override procedure LoadFromFile in Class TBareTempDlg"));
    EXPECT_EQ(texts[3], QStringLiteral("Please do override procedure RefreshData in Class TBareTempDlg"));
    EXPECT_EQ(FScript.MessageCalls()[0].Message.DlgType, mtError);
    EXPECT_EQ(FScript.MessageCalls()[0].Message.Buttons, MsgButtons({mbOK}));
    EXPECT_EQ(dialog.GetHelpContext(), 105000);
    EXPECT_EQ(dialog.Title(), QStringLiteral("Schemata verwalten"));
}

TEST_F(SchemeDialogs, TheCaptionShowsNameChangesAndReadOnly)
{
    Write(Public() + QStringLiteral("SI.unt"), UnitLine({{qPressureBar, 2}}));
    TFormBasicUnit dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Vorgegebene Einheiten"));
    dialog.SetSchemeName(QStringLiteral("SI"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Vorgegebene Einheiten - SI"));
    EXPECT_EQ(dialog.UnitProp().GetBasicUnit(qPressureBar), 2);
    EXPECT_TRUE(dialog.ActionSave()->isEnabled());
    EXPECT_FALSE(dialog.ButtonApply()->isEnabled());
    ChooseUnit(dialog, qTemperature, 1);
    EXPECT_TRUE(dialog.FileChanged());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Vorgegebene Einheiten - SI *"));
    EXPECT_TRUE(dialog.ButtonApply()->isEnabled());

    // A file without write permission, and a missing one, are read-only.
    Write(Public() + QStringLiteral("Locked.unt"), UnitLine({}));
    QFile::setPermissions(Public() + QStringLiteral("Locked.unt"),
                          QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    FScript.ScriptResult(mrNo); // the save query of the open
    ASSERT_TRUE(dialog.OpenScheme(QStringLiteral("Locked"), false, false));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Vorgegebene Einheiten - Locked [nur lesen]"));
    EXPECT_FALSE(dialog.ActionSave()->isEnabled());
    dialog.SetSchemeName(QStringLiteral("Missing"));
    EXPECT_TRUE(dialog.FileReadOnly());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Vorgegebene Einheiten - Missing [nur lesen]"));
}

TEST_F(SchemeDialogs, CancelInTheSaveQueryOfNewKeepsTheSchemeAndItsChanges)
{
    Write(Public() + QStringLiteral("SI.unt"), UnitLine({}));
    TFormBasicUnit dialog;
    dialog.SetSchemeName(QStringLiteral("SI"));
    ChooseUnit(dialog, qTemperature, 1);
    FScript.ScriptResult(mrCancel);
    dialog.NewScheme();
    ASSERT_EQ(MessageTexts(),
              std::vector<QString>{QStringLiteral("Moechten Sie die Aenderungen speichern?")});
    EXPECT_EQ(FScript.MessageCalls()[0].Message.Buttons, MsgButtons({mbYes, mbNo, mbCancel}));
    EXPECT_EQ(dialog.SchemeName(), QStringLiteral("SI"));
    EXPECT_EQ(dialog.UnitProp().GetBasicUnit(qTemperature), 1);
    EXPECT_TRUE(dialog.FileChanged());

    // No discards the changes and starts the new scheme.
    FScript.ScriptResult(mrNo);
    dialog.NewScheme();
    EXPECT_EQ(dialog.SchemeName(), QStringLiteral("Neues Schema"));
    EXPECT_EQ(dialog.UnitProp().GetBasicUnit(qTemperature), 0);
    EXPECT_FALSE(dialog.FileChanged());
    EXPECT_FALSE(dialog.FileReadOnly());
    EXPECT_EQ(Read(Public() + QStringLiteral("SI.unt")), UnitLine({}));
}

TEST_F(SchemeDialogs, TheSameNameOverwritesWithoutAskingAnotherExistingNameAsks)
{
    Write(Public() + QStringLiteral("SI.unt"), UnitLine({}));
    Write(Public() + QStringLiteral("Other.unt"), UnitLine({{qDensity, 1}}));
    TFormBasicUnit dialog;
    dialog.SetSchemeName(QStringLiteral("SI"));
    ChooseUnit(dialog, qTemperature, 2);
    dialog.ActionSave()->trigger();
    EXPECT_TRUE(FScript.MessageCalls().empty());
    EXPECT_EQ(Read(Public() + QStringLiteral("SI.unt")), UnitLine({{qTemperature, 2}}));
    EXPECT_FALSE(dialog.FileChanged());

    FScript.ScriptResult(mrNo);
    EXPECT_FALSE(dialog.SaveScheme(QStringLiteral("Other"), false, false));
    ASSERT_EQ(FScript.MessageCalls().size(), 1u);
    EXPECT_TRUE(MessageTexts()[0].startsWith(QStringLiteral("Das Schema existiert bereits.")));
    EXPECT_EQ(Read(Public() + QStringLiteral("Other.unt")), UnitLine({{qDensity, 1}}));
    EXPECT_EQ(dialog.SchemeName(), QStringLiteral("SI"));

    FScript.ScriptResult(mrYes);
    EXPECT_TRUE(dialog.SaveScheme(QStringLiteral("Other"), false, false));
    EXPECT_EQ(Read(Public() + QStringLiteral("Other.unt")), UnitLine({{qTemperature, 2}}));
    EXPECT_EQ(dialog.SchemeName(), QStringLiteral("Other"));
}

TEST_F(SchemeDialogs, AMissingFileIsReadOnlyAndSaveAsProposesANewScheme)
{
    TFormBasicUnit dialog;
    dialog.SetSchemeName(QStringLiteral("Missing"));
    ChooseUnit(dialog, qPressureBar, 3);
    EXPECT_FALSE(dialog.ActionSave()->isEnabled());
    QString proposed;
    bool saveMode = false;
    WhenModal<TFormSelectCalcTemp>([&](TFormSelectCalcTemp& chooser) {
        proposed = chooser.EditFileName()->text();
        saveMode = chooser.WantSave();
        SaveScreenshot(chooser, QStringLiteral("chooser_save_scheme"));
        chooser.ButtonOk()->click();
    });
    dialog.ActionSaveAs()->trigger();
    EXPECT_EQ(proposed, QStringLiteral("Neues Schema"));
    EXPECT_TRUE(saveMode);
    EXPECT_EQ(Read(Public() + QStringLiteral("Neues Schema.unt")), UnitLine({{qPressureBar, 3}}));
    EXPECT_EQ(dialog.SchemeName(), QStringLiteral("Neues Schema"));
    EXPECT_FALSE(dialog.FileReadOnly());
    EXPECT_TRUE(dialog.ActionSave()->isEnabled());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Vorgegebene Einheiten - Neues Schema"));
}

TEST_F(SchemeDialogs, AddModeSavesUnderANewSchemeAndKeepsTheNameEmpty)
{
    TFormBasicUnit dialog;
    dialog.SetAddMode(true);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Vorgegebene Einheiten"));
    EXPECT_FALSE(dialog.FileReadOnly());
    ChooseUnit(dialog, qMassFlowrate, 1);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Vorgegebene Einheiten *"));
    dialog.ActionSave()->trigger();
    EXPECT_TRUE(FScript.MessageCalls().empty());
    EXPECT_EQ(Read(Public() + QStringLiteral("Neues Schema.unt")), UnitLine({{qMassFlowrate, 1}}));
    EXPECT_TRUE(dialog.SchemeName().isEmpty());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Vorgegebene Einheiten"));

    // The second save asks before it overwrites.
    ChooseUnit(dialog, qMassFlowrate, 2);
    FScript.ScriptResult(mrNo);
    dialog.ActionSave()->trigger();
    ASSERT_EQ(FScript.MessageCalls().size(), 1u);
    EXPECT_EQ(Read(Public() + QStringLiteral("Neues Schema.unt")), UnitLine({{qMassFlowrate, 1}}));
    EXPECT_TRUE(dialog.FileChanged());
}

TEST_F(SchemeDialogs, OpenGoesThroughTheChooser)
{
    Write(Private() + QStringLiteral("Mine.unt"), UnitLine({{qVelocity, 1}}));
    TFormBasicUnit dialog;
    WhenModal<TFormSelectCalcTemp>([&](TFormSelectCalcTemp& chooser) {
        EXPECT_FALSE(chooser.WantSave());
        EXPECT_FALSE(chooser.ButtonSelectNone()->isVisible());
        chooser.SetIsPrivate(true);
        chooser.ListView()->setCurrentItem(chooser.ListView()->item(0));
        chooser.ButtonOk()->click();
    });
    dialog.ActionOpen()->trigger();
    EXPECT_EQ(dialog.SchemeName(), QStringLiteral("Mine"));
    EXPECT_TRUE(dialog.IsPrivate());
    EXPECT_EQ(dialog.UnitProp().GetBasicUnit(qVelocity), 1);
    EXPECT_EQ(dialog.QuantityRow(qVelocity)->text(1), TQuantityArray().GetUnitName(qVelocity, 1));

    // A cancelled chooser changes nothing.
    WhenModal<TFormSelectCalcTemp>([](TFormSelectCalcTemp& chooser) { chooser.ButtonCancel()->click(); });
    EXPECT_FALSE(dialog.OpenScheme(QString(), false, true));
    EXPECT_EQ(dialog.SchemeName(), QStringLiteral("Mine"));
}

TEST_F(SchemeDialogs, TheUnitDialogListsTheShownQuantitiesAndTheirUnits)
{
    TFormBasicUnit dialog;
    const TQuantityArray quantities;
    int shown = 0;
    for (int q = 0; q < cQuantityCount; ++q) shown += quantities.GetHide(static_cast<TQuantity>(q)) ? 0 : 1;
    ASSERT_EQ(dialog.QuantityList()->topLevelItemCount(), shown);
    EXPECT_EQ(dialog.QuantityRow(qQuotPT), nullptr); // hidden from the schemes
    for (int i = 1; i < shown; ++i)
        EXPECT_LE(QString::localeAwareCompare(dialog.QuantityList()->topLevelItem(i - 1)->text(0),
                                              dialog.QuantityList()->topLevelItem(i)->text(0)),
                  0);
    EXPECT_EQ(dialog.QuantityList()->currentItem(), dialog.QuantityList()->topLevelItem(0));
    ChooseUnit(dialog, qTemperature, 0);
    EXPECT_EQ(dialog.UnitListQuantity(), qTemperature);
    ASSERT_EQ(dialog.UnitList()->topLevelItemCount(), 5);
    EXPECT_EQ(dialog.UnitList()->topLevelItem(1)->text(0), quantities.GetUnitName(qTemperature, 1));
    EXPECT_FALSE(dialog.FileChanged()); // the unit it had
    ChooseUnit(dialog, qTemperature, 1);
    EXPECT_EQ(dialog.QuantityRow(qTemperature)->text(1), QStringLiteral("K"));
    dialog.QuantityList()->clearSelection();
    EXPECT_FALSE(dialog.UnitList()->isEnabled());
    dialog.QuantityList()->setCurrentItem(dialog.QuantityRow(qTemperature));
    dialog.show();
    SaveScreenshot(dialog, QStringLiteral("scheme_units"));
}

TEST_F(SchemeDialogs, TheDigitDialogStoresAtMostEightAndFiveForNothing)
{
    TFormSigni dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Signifikante Stellen"));
    dialog.QuantityList()->setCurrentItem(dialog.QuantityRow(qDensity));
    EXPECT_EQ(dialog.DigitEdit()->text(), QStringLiteral("5"));
    dialog.DigitEdit()->selectAll();
    QTest::keyClick(dialog.DigitEdit(), Qt::Key_9);
    EXPECT_EQ(dialog.UnitProp().GetSignificantDigits(qDensity), 8);
    EXPECT_EQ(dialog.QuantityRow(qDensity)->text(1), QStringLiteral("8"));
    EXPECT_TRUE(dialog.FileChanged());
    QTest::keyClick(dialog.DigitEdit(), Qt::Key_Backspace);
    EXPECT_EQ(dialog.UnitProp().GetSignificantDigits(qDensity), 5);
    QTest::keyClick(dialog.DigitEdit(), Qt::Key_X); // not a digit: refused
    EXPECT_TRUE(dialog.DigitEdit()->text().isEmpty());
    QTest::keyClick(dialog.DigitEdit(), Qt::Key_3);
    dialog.ButtonForAll()->click();
    for (int q = 0; q < cQuantityCount; ++q)
        EXPECT_EQ(dialog.UnitProp().GetSignificantDigits(static_cast<TQuantity>(q)), 3);
    EXPECT_EQ(dialog.QuantityRow(qTemperature)->text(1), QStringLiteral("3"));
    dialog.QuantityList()->clearSelection();
    EXPECT_FALSE(dialog.DigitEdit()->isEnabled());
    EXPECT_TRUE(dialog.DigitEdit()->text().isEmpty());
    dialog.QuantityList()->setCurrentItem(dialog.QuantityRow(qDensity));
    dialog.show();
    SaveScreenshot(dialog, QStringLiteral("scheme_digits"));
}

TEST_F(SchemeDialogs, TheProgramsHookOpensTheDialogAtThePointAndOkTakesItsTable)
{
    InitSchemeDialogs();
    Write(Public() + QStringLiteral("SI.unt"), UnitLine({{qPressureBar, 1}}));
    TGlobalQuantityParams global;
    global.UnitScheme = QStringLiteral("SI");
    global.UnitProp().SetBasicUnit(qPressureBar, 4);
    global.UnitProp().SetSignificantDigits(qPressureBar, 3);
    QPoint shownAt;
    int pressureShown = -1;
    WhenModal<TFormBasicUnit>([&](TFormBasicUnit& dialog) {
        shownAt = dialog.pos();
        pressureShown = dialog.UnitProp().GetBasicUnit(qPressureBar);
        ChooseUnit(dialog, qTemperature, 1);
        dialog.ButtonOk()->click();
    });
    FScript.ScriptResult(mrYes); // the save query of OK
    global.UnitDialog(100, 120);
    EXPECT_EQ(shownAt, QPoint(100, 120));
    EXPECT_EQ(pressureShown, 1); // the scheme's file replaced the copied table
    EXPECT_EQ(global.UnitProp().GetBasicUnit(qPressureBar), 1);
    EXPECT_EQ(global.UnitProp().GetBasicUnit(qTemperature), 1);
    EXPECT_EQ(global.UnitProp().GetSignificantDigits(qPressureBar), 3); // digits untouched
    EXPECT_EQ(global.UnitScheme, QStringLiteral("SI"));
    EXPECT_EQ(Read(Public() + QStringLiteral("SI.unt")), UnitLine({{qPressureBar, 1}, {qTemperature, 1}}));

    // Outside the screen: centred. Cancel changes nothing.
    QPoint centredAt;
    WhenModal<TFormSigni>([&](TFormSigni& dialog) {
        centredAt = dialog.frameGeometry().center();
        dialog.QuantityList()->setCurrentItem(dialog.QuantityRow(qPressureBar));
        dialog.ButtonForAll()->click();
        dialog.ButtonCancel()->click();
    });
    global.SigniDialog(-5000, -5000);
    const QPoint screenCentre = QApplication::primaryScreen()->availableGeometry().center();
    EXPECT_LE((centredAt - screenCentre).manhattanLength(), 2);
    EXPECT_EQ(global.UnitProp().GetSignificantDigits(qPressureBar), 3);
    DoneSchemeDialogs();
}

} // namespace

#include "SchemeDialogsTest.moc"

TEST(SchemeTexts, ShippedDictionaryTranslatesTheDialogs)
{
    TScriptedUiService ui;
    TUiServiceScope scope(ui);
    tKelDictionary dict;
    dict.SetFileName(QCoreApplication::applicationDirPath() + QStringLiteral("/devavu.mld"));
    ASSERT_NO_THROW(dict.Open());
    dict.SetLanguage(2);
    const std::pair<const char*, const char*> entries[] = {
        {"Vorgegebene Einheiten", "Default units"},
        {"Moechten Sie die Aenderungen speichern?", "Do you want to save the changes?"},
        {"Es sind keine Vorlagen vorhanden!", "There are no templates!"},
        {"In die privaten kopieren", "Copy to the private ones"},
        {"Der Ordner kann nicht angelegt werden.", "The folder cannot be created."},
        {"Fehler beim Speichern der Einheitendefinitionen.", "Error saving the unit definitions."},
        {"S&ignifikante Stellen:", "S&ignificant digits:"},
    };
    for (const auto& [german, english] : entries)
        EXPECT_EQ(dict.Translate(QString::fromUtf8(german)), QString::fromUtf8(english)) << german;
}
