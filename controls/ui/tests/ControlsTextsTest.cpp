#include "foundation/language/KelDictionaryFile.h"
#include "foundation/ui/ScriptedUiService.h"

#include <QDir>
#include <gtest/gtest.h>

// The component library's own German texts have their English entries.
TEST(ControlsTexts, ShippedDictionaryTranslatesTheNumericEditsTexts)
{
    TScriptedUiService ui;
    TUiServiceScope scope(ui);
    tKelDictionary dict;
    dict.SetFileName(QDir::cleanPath(QStringLiteral(PEL_TEST_DATA_DIR "/../../../../data/devavu.mld")));
    ASSERT_NO_THROW(dict.Open());
    dict.SetLanguage(2);
    const std::pair<const char*, const char*> entries[] = {
        {"Sie duerfen keine \"0\" eingeben!", "You must not enter \"0\"!"},
        {"Ungueltiger Wert!", "Invalid value!"},
        {"'%s' ist kein gueltiger Gleitkommawert", "'%s' is not a valid floating point value"},
    };
    for (const auto& [german, english] : entries)
        EXPECT_EQ(dict.Translate(QString::fromUtf8(german)), QString::fromUtf8(english)) << german;
}

TEST(ControlsTexts, ShippedDictionaryTranslatesTheTreeMenu)
{
    TScriptedUiService ui;
    TUiServiceScope scope(ui);
    tKelDictionary dict;
    dict.SetFileName(QDir::cleanPath(QStringLiteral(PEL_TEST_DATA_DIR "/../../../../data/devavu.mld")));
    ASSERT_NO_THROW(dict.Open());
    dict.SetLanguage(2);
    EXPECT_EQ(dict.Translate(QStringLiteral("&Kopieren")), QStringLiteral("&Copy"));
    EXPECT_EQ(dict.Translate(QStringLiteral("&Ausschneiden")), QStringLiteral("Cu&t"));
    EXPECT_EQ(dict.Translate(QStringLiteral("&Einfuegen")), QStringLiteral("&Paste"));
}
