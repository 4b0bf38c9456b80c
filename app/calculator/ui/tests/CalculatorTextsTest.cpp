#include "foundation/language/KelDictionaryFile.h"
#include "foundation/ui/ScriptedUiService.h"

#include <QDir>
#include <gtest/gtest.h>

// The calculator window's German texts have their English entries.
TEST(CalculatorTexts, ShippedDictionaryTranslatesTheWindowsTexts)
{
    TScriptedUiService ui;
    TUiServiceScope scope(ui);
    tKelDictionary dict;
    dict.SetFileName(QDir::cleanPath(QStringLiteral(PEL_TEST_DATA_DIR "/../../../../../data/devavu.mld")));
    ASSERT_NO_THROW(dict.Open());
    dict.SetLanguage(2);
    const std::pair<const char*, const char*> entries[] = {
        {"Taschenrechner", "Calculator"},
        {"Abbrechen", "Cancel"},
        {"Neu", "New"},
        {"Loeschen", "Delete"},
        {"Rechnen", "Calculate"},
        {"Name", "Name"},
        {"Wert", "Value"},
        {"Formel", "Formula"},
        {"Ungueltiger Variablenname", "Invalid variable name"},
        {"Ungueltige Gleitkommaoperation", "Invalid floating point operation"},
        {"DEVAVU Taschenrechner", "DEVAVU Calculator"},
        {"DEVAVU-Taschenrechner", "DEVAVU calculator"},
        {"Auswahl", "Selection"},
        {"Speicher-Gruppen auswaehlen", "Select memory groups"},
        {"Hinzufuegen", "Add"},
        {"Aktuellen Eintrag loeschen", "Delete current entry"},
        {"Standard", "Standard"},
    };
    for (const auto& [german, english] : entries)
        EXPECT_EQ(dict.Translate(QString::fromUtf8(german)), QString::fromUtf8(english)) << german;
}
