/*
 * Runs the language options dialog against a real dictionary and language module, built on a small
 * dictionary file and on registry values written beforehand. The tests operate the dialog's
 * controls and follow a setting through three stages: shown in the dialog, taken over by the
 * module on apply, and stored in the registry when the module is destroyed. Modal runs are steered
 * by a timer that is queued before the blocking call. The dictionary, the database language
 * source, the default locale and the format settings outlive a test, so the fixture resets them
 * afterwards.
 */
#include "app/options/OptionsUi.h"
#include "app/options/fSelectLanguage.h"
#include "databases/material/DataModuleMaterial.h"
#include "foundation/language/dmLanguage.h"
#include "foundation/settings/uRegisterOptions.h"
#include "foundation/settings/uLocaleSettings.h"
#include "foundation/ui/ScriptedUiService.h"
#include "testsupport/Screenshot.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

QString S(const char* s)
{
    return QString::fromUtf8(s);
}

// Two languages with their locales, and two further locales of the same languages.
const QByteArray cDictionary = "Original|de_DE\tDeutsch|de_DE\tEnglish|en_GB\n"
                               "@locales\tde_CH\ten_US\n"
                               "Windowssystemeinstellung\t\tSystem setting\n"
                               "Spracheinstellungen\t\tLanguage settings\n";
// Locale ids: the dictionary's locales in file order without repeats.
constexpr int cDeDE = 0, cEnGB = 1, cDeCH = 2, cEnUS = 3;

// Reads the ids kept as item data, not the texts, so the expectations hold whichever language
// fills the box. The entry for the system setting appears as -1.
QList<int> LocaleIds(const QComboBox& box)
{
    QList<int> ids;
    for (int i = 0; i < box.count(); ++i) ids << box.itemData(i).toInt();
    return ids;
}

void Choose(QComboBox* box, int index)
{
    box->setCurrentIndex(index);
}

// For an id that is not in the box findData gives -1, and setCurrentIndex(-1) leaves the box
// without a selection.
void ChooseData(QComboBox* box, int data)
{
    box->setCurrentIndex(box->findData(data));
}

class LanguageOptions : public testing::Test
{
protected:
    // The members are built in the order of their declaration, so FUi exists before FScope refers
    // to it, and the old locale and formats are saved before the body runs.
    LanguageOptions() : FScope(FUi), FOldLocale(QLocale()), FOldFormats(FormatSettings())
    {
        QFile f(QDir(FDir.path()).filePath(S("devavu.mld")));
        if (f.open(QIODevice::WriteOnly)) f.write(cDictionary);
        f.close();
        FDict = std::make_unique<tKelDictionary>();
        FDict->SetProgramFolder(FDir.path());
        FDict->SetSystemLocale(QLocale(QLocale::German, QLocale::Germany));
        FPrevious = KelDictionary();
        SetKelDictionary(FDict.get());
        // Gives each field a known start, so values stored by an earlier test cannot leak in. The
        // mode gets 1, the others 0, and the next two writes then replace two of the zeros. All
        // this has to happen before the module is built.
        for (int field : {ofStartLangMode, ofStartLangNo, ofStartDBLangNo, ofLangCheck, ofLocale})
            SetIntInRegistry(rkLanguages, static_cast<teMxRegistryFields>(field), field == ofStartLangMode ? 1 : 0);
        SetIntInRegistry(rkLanguages, ofStartDBLangNo, 3);
        SetIntInRegistry(rkLanguages, ofLangCheck, 1);
        FModule = std::make_unique<TDataModuleLanguages>(*FDict);
        SetDataBaseLanguageSource([] { return TDataBaseLanguageList{{S("Deutsch"), 2}, {S("English"), 3}}; });
    }
    ~LanguageOptions() override
    {
        // The module goes first: it was built on FDict and stores its settings as it dies. FDict
        // itself is freed later, as a member, when it is no longer the installed dictionary.
        FModule.reset();
        SetDataBaseLanguageSource({});
        SetKelDictionary(FPrevious);
        QLocale::setDefault(FOldLocale);
        FormatSettings() = FOldFormats;
    }

    QTemporaryDir FDir;
    TScriptedUiService FUi;
    TUiServiceScope FScope;
    QLocale FOldLocale;
    TFormatSettings FOldFormats;
    IKelDictionary* FPrevious = nullptr;
    std::unique_ptr<tKelDictionary> FDict;
    std::unique_ptr<TDataModuleLanguages> FModule;
};

TEST_F(LanguageOptions, OpeningShowsTheModulesSettings)
{
    // Language 0 is Deutsch, so the locale box holds the system setting (-1), de_DE (0) and de_CH
    // (2). The two English locales, 1 and 3, stay out.
    FModule->SetLanguageNo(0);
    FModule->SetLocaleNo(cDeCH);
    TFormLangageOptions dialog(*FModule);
    EXPECT_EQ(dialog.ComboBoxLanguage()->count(), 2);
    EXPECT_EQ(dialog.ComboBoxLanguage()->currentText(), S("Deutsch"));
    EXPECT_EQ(LocaleIds(*dialog.ComboBoxLocale()), (QList<int>{-1, cDeDE, cDeCH}));
    EXPECT_EQ(dialog.ComboBoxLocale()->itemText(0), S("Windowssystemeinstellung"));
    EXPECT_EQ(dialog.ComboBoxLocale()->currentData().toInt(), cDeCH);
    EXPECT_EQ(dialog.ComboBoxCheck()->currentText(), S("Standard"));
    // The fixture stored database language 3. It is matched by number, not by position, and 3
    // belongs to English, the second entry.
    EXPECT_EQ(dialog.ComboBoxDataBaseLanguage()->currentText(), S("English"));
    EXPECT_TRUE(dialog.RadioLast()->isChecked());
    EXPECT_FALSE(dialog.ComboBoxStartLanguage()->isEnabled());
    EXPECT_FALSE(dialog.ButtonApply()->isEnabled());
    EXPECT_FALSE(dialog.LanguageChanged());
    dialog.show();
    SaveScreenshot(dialog, S("LanguageOptions"));

    QTest::mouseClick(dialog.RadioUser(), Qt::LeftButton);
    EXPECT_TRUE(dialog.ComboBoxStartLanguage()->isEnabled());
    EXPECT_TRUE(dialog.ButtonApply()->isEnabled());
}

TEST_F(LanguageOptions, AnotherLanguageRefillsTheLocalesAndALostOneFallsBackToTheSystemSetting)
{
    FModule->SetLanguageNo(0);
    TFormLangageOptions dialog(*FModule);
    // de_CH does not exist in the English list, so the refilled box has to fall back to its first
    // entry.
    ChooseData(dialog.ComboBoxLocale(), cDeCH);
    Choose(dialog.ComboBoxLanguage(), 1);
    EXPECT_EQ(LocaleIds(*dialog.ComboBoxLocale()), (QList<int>{-1, cEnGB, cEnUS}));
    EXPECT_EQ(dialog.ComboBoxLocale()->currentIndex(), 0);
    EXPECT_EQ(dialog.ComboBoxLocale()->currentText(), S("Windowssystemeinstellung"));
    EXPECT_TRUE(dialog.ButtonApply()->isEnabled());
    // Nothing reaches the module before an apply.
    EXPECT_EQ(FModule->ActiveLanguageNo(), 0);

    ChooseData(dialog.ComboBoxLocale(), cEnUS);
    Choose(dialog.ComboBoxLanguage(), 0);
    EXPECT_EQ(LocaleIds(*dialog.ComboBoxLocale()), (QList<int>{-1, cDeDE, cDeCH}));
    EXPECT_EQ(dialog.ComboBoxLocale()->currentData().toInt(), -1);
}

// The module's dialog the program's way: its hook runs the dialog modally.
TEST_F(LanguageOptions, ApplyingTwiceThenCancelKeepsTheLastAppliedSettingsUntilTheModuleStoresThem)
{
    // The database languages as the program finds them: the material database's table.
    SetDataModuleMaterial(std::make_unique<TDataModuleMaterial>());
    InitOptionsUi();
    FModule->SetLanguageNo(0);
    bool ran = false;
    // The call below blocks in the dialog's own event loop. A timer queued now fires inside that
    // loop, when the dialog is the active modal widget.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<TFormLangageOptions*>(QApplication::activeModalWidget());
        if (!dialog) {
            QApplication::activeModalWidget()->close();
            return;
        }
        ran = true;
        // First apply: English and check value 0. The dialog stays open afterwards, so the
        // refilled lists can be examined.
        Choose(dialog->ComboBoxLanguage(), 1);
        Choose(dialog->ComboBoxCheck(), 0);
        QTest::mouseClick(dialog->ButtonApply(), Qt::LeftButton);
        EXPECT_FALSE(dialog->ButtonApply()->isEnabled());
        // The lists are refilled in the new language.
        EXPECT_EQ(dialog->ComboBoxLocale()->itemText(0), S("System setting"));
        EXPECT_EQ(dialog->ComboBoxLanguage()->currentIndex(), 1);

        // Second apply, now with the settings that must survive the Cancel: locale 3, start
        // language 1 chosen by the user, and the first database language.
        ChooseData(dialog->ComboBoxLocale(), cEnUS);
        QTest::mouseClick(dialog->RadioUser(), Qt::LeftButton);
        Choose(dialog->ComboBoxStartLanguage(), 1);
        Choose(dialog->ComboBoxDataBaseLanguage(), 0);
        QTest::mouseClick(dialog->ButtonApply(), Qt::LeftButton);
        SaveScreenshot(*dialog, S("LanguageOptions_applied_English"));
        // This change back to Deutsch is never applied, so the module must still report language 1
        // after the Cancel.
        Choose(dialog->ComboBoxLanguage(), 0);
        QTest::mouseClick(dialog->ButtonCancel(), Qt::LeftButton);
    });
    // The result is true although the dialog ends with Cancel, because settings were applied
    // before it.
    EXPECT_TRUE(FModule->ActionLanguangeExecute());
    EXPECT_TRUE(ran);
    EXPECT_EQ(FModule->ActiveLanguageNo(), 1);
    EXPECT_EQ(FModule->LocaleNo(), cEnUS);
    EXPECT_EQ(FModule->CheckLanguageSupport(), 0);
    EXPECT_EQ(FModule->StartLanguageMode(), slUser);
    EXPECT_EQ(FModule->StartLanguageNo(), 1);
    // Index 0 of the box is Deutsch, whose number is 2. The module keeps the number, not the
    // index.
    EXPECT_EQ(FModule->DataBaseLanguageNo(), 2);
    DoneOptionsUi();
    SetDataModuleMaterial(nullptr);

    // Destroying the module writes the registry, so the values can be checked only after this
    // reset. The fixture's own reset later finds an empty pointer and does nothing.
    FModule.reset();
    EXPECT_EQ(GetIntFromRegistry(rkLanguages, ofStartLangMode, -9, 0), slUser);
    EXPECT_EQ(GetIntFromRegistry(rkLanguages, ofStartLangNo, -9, 0), 1);
    EXPECT_EQ(GetIntFromRegistry(rkLanguages, ofLocale, -9, 0), cEnUS);
    EXPECT_EQ(GetIntFromRegistry(rkLanguages, ofStartDBLangNo, -9, 0), 2);
    EXPECT_EQ(GetIntFromRegistry(rkLanguages, ofLangCheck, -9, 0), 0);
}

TEST_F(LanguageOptions, CancelWithoutApplyChangesNothing)
{
    InitOptionsUi();
    FModule->SetLanguageNo(0);
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<TFormLangageOptions*>(QApplication::activeModalWidget());
        if (!dialog) return;
        Choose(dialog->ComboBoxLanguage(), 1);
        // Escape rejects a QDialog, so it stands for Cancel here, with the chosen English still
        // unapplied.
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    EXPECT_FALSE(FModule->ActionLanguangeExecute());
    EXPECT_EQ(FModule->ActiveLanguageNo(), 0);
    DoneOptionsUi();
}

// Does without the fixture, whose hand-made language source would hide where the list comes from.
// Here only InitOptionsUi and the material module can supply it.
TEST(LanguageOptionsProgram, TheDataBaseLanguagesComeFromTheMaterialDatabase)
{
    TScriptedUiService ui;
    TUiServiceScope scope(ui);
    SetDataModuleMaterial(std::make_unique<TDataModuleMaterial>());
    InitOptionsUi();
    const TDataBaseLanguageList expected{{S("Deutsch"), 2}, {S("English"), 3}};
    EXPECT_EQ(DataBaseLanguageList(), expected);
    DoneOptionsUi();
    SetDataModuleMaterial(nullptr);
    EXPECT_TRUE(DataBaseLanguageList().empty());
}

} // namespace
