#include "LanguageFiles.h"
#include "LocaleGuard.h"

#include "foundation/decl/BasicDecl.h"
#include "foundation/decl/MxExceptions.h"
#include "foundation/language/KelDictionaryFile.h"
#include "foundation/settings/uLocaleSettings.h"
#include "foundation/ui/ScriptedUiService.h"
#include "foundation/vocab/MxCaptions.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

QString S(const char* text)
{
    return QString::fromUtf8(text);
}

// Every German text of the foundation that reaches the user.
QStringList FoundationTexts()
{
    QStringList texts;
    const auto add = [&texts](const auto& array) {
        for (const char* t : array)
            if (!QString::fromUtf8(t).trimmed().isEmpty()) texts.append(QString::fromUtf8(t));
    };
    add(cMxCaptions);
    add(cPhaseOfAFluidSevenCaptions);
    add(cYesNoCaptions);
    add(cSteamStateByNumberCaptions);
    add(cStandardReferenceConditionsCaptions);
    add(cPhaseOfASubstanceEightCaptions);
    add(cLiquidOrGasCaptions);
    add(cOutletEdgeCaptions);
    add(cGasFlowBasisCaptions);
    add(cPulpKindCaptions);
    add(cHumidityKindCaptions);
    add(cGasDataInputCaptions);
    add(cViscosityKindCaptions);
    add(cCavitationStateCaptions);
    add(cFlowStateCaptions);
    add(cTravelInputCaptions);
    add(cFlowDirectionCaptions);
    add(cValveTypeCaptions);
    add(cGlobeValveTrimCaptions);
    add(cRotaryPlugKindCaptions);
    add(cButterflyKindCaptions);
    add(cBallValveKindCaptions);
    add(cSizingStandardCaptions);
    add(cNoiseStandardGasesCaptions);
    add(cNoiseStandardLiquidsCaptions);
    add(cCharacteristicCaptions);
    add(cCharacteristicCalculationCaptions);
    add(cDesuperheaterKindCaptions);
    add(cDesuperheaterUseCaptions);
    add(cDesuperheaterInputCaptions);
    add(cControlledVariableCaptions);
    add(cInstalledCharacteristicCaptions);
    add(cPumpOrPressureBehaviourCaptions);
    add(cFlowMeterSignalCaptions);
    add(cInflowOrOutflowCaptions);
    add(cPressureKindCaptions);
    add(cHeatExchangerKindCaptions);
    add(cHeatExchangerControlCaptions);
    add(cOrificeInputCaptions);
    add(cPipeSideCaptions);
    add(cSteelGradeGroupCaptions);
    add(cSafetyFactorSetCaptions);
    add(cPipeShapeCaptions);
    add(cWallThicknessTargetCaptions);
    add(cPipeInputCaptions);
    add(cPipeSizeInputCaptions);
    add(cFlowMeterInputCaptions);
    add(cFlowInputTwoCaptions);
    add(cFlowInputThreeCaptions);
    add(cPipeSizingInputCaptions);
    add(cPipeSupportCaptions);
    add(cSizingTargetCaptions);
    add(cAdditionalUncertaintyCaptions);
    add(cSilencerCaptions);
    add(cNoiseSourceCaptions);
    add(cPropertyCalculationMethodCaptions);
    add(cTwoPhaseRegimeCaptions);
    add(cPipeStandardCaptions);
    add(cWallThicknessStandardCaptions);
    add(cLoadKindCaptions);
    add(cWeldKindCaptions);
    add(cEqualOrNotCaptions);
    add(cDesignOrCheckCaptions);
    add(cCreepLifeCaptions);
    add(cCalculatedQuantityCaptions);
    add(cFlowArrangementCaptions);
    add(cHeatExchangerFlowInputCaptions);
    add(cTubeArrangementCaptions);
    add(cTubeResultCaptions);
    add(cNumberOfPassesCaptions);
    add(cRegressionTypeCaptions);
    add(cCurveDataCaptions);
    add(cPrintDetailCaptions);
    add(cActuatorActionCaptions);
    add(cGasComponentsCaptions);
    add(cStartUpTexts);
    add(cDatabaseFolderTexts);
    add(cNaturalGasMethodQuestionTexts);
    add(cValveDataLabelsTexts);
    add(cFluidSelectionTexts);
    add(cOperatingPointSuffixTexts);
    add(cLanguageTexts);
    add(cOldVersionImportTexts);
    add(cChartsAndCharacteristicsTexts);
    add(cNewNamesAndVisibilityTexts);
    add(cMessageClassesTexts);
    add(cMessagePanelButtonsTexts);
    add(cInterfacesAndPhasesTexts);
    add(cNoiseCorrectionCurvesTexts);
    add(cFurtherStatesAndResultsTexts);
    texts.append(QString::fromUtf8(cOldVersionFileFilter));
    return texts;
}

// Placeholders and caption markup, which a translation must keep.
QStringList Tokens(const QString& text)
{
    static const QRegularExpression re(QStringLiteral(R"(%[sd]|%[0-9]|<[A-Za-z]+>|\^2|\|)"));
    QStringList tokens;
    for (auto it = re.globalMatch(text); it.hasNext();) tokens.append(it.next().captured());
    tokens.sort();
    return tokens;
}

class KelDictionaryFileTest : public testing::Test
{
protected:
    KelDictionaryFileTest() : FUi(), FScope(FUi) {}
    QString Write(const QByteArray& content, const QString& name = QStringLiteral("devavu.mld"))
    {
        return WriteTestFile(FDir.path(), name, content);
    }
    void OpenSmall()
    {
        FDict.SetFileName(Write(cSmallDictionary));
        FDict.Open();
    }

    QTemporaryDir FDir;
    TScriptedUiService FUi;
    TUiServiceScope FScope;
    tKelDictionary FDict;
};

TEST_F(KelDictionaryFileTest, ShippedDictionaryTranslatesEveryFoundationTextKeepingItsTokens)
{
    FDict.SetFileName(ShippedDictionaryPath());
    ASSERT_NO_THROW(FDict.Open());
    EXPECT_TRUE(FDict.MalformedLines().empty());
    EXPECT_TRUE(FUi.MessageCalls().empty());
    ASSERT_EQ(FDict.LanguageCount(), 3);
    EXPECT_EQ(FDict.LanguageName(1), S("Deutsch"));
    EXPECT_EQ(FDict.LanguageName(2), S("English"));
    FDict.SetLanguage(2);

    for (const QString& text : FoundationTexts()) {
        QString english;
        EXPECT_TRUE(FDict.FindTranslation(text, english)) << text.toStdString();
        EXPECT_EQ(Tokens(english), Tokens(text)) << text.toStdString() << " -> " << english.toStdString();
    }
    EXPECT_EQ(FDict.Translate(S("Fluessig")), S("Liquid"));
    EXPECT_EQ(FDict.Translate(S("Das Ventil ist zu klein gewaehlt: %s (%s) < %s (%s)")),
              S("The valve chosen is too small: %s (%s) < %s (%s)"));
    EXPECT_EQ(FDict.Translate(S(" [nur lesen]")), S(" [read only]"));
    // The German column shows the program's German with umlauts; the key keeps its own spelling.
    FDict.SetLanguage(1);
    EXPECT_EQ(FDict.Translate(S("Fluessig")), QStringLiteral("Flüssig"));
}

TEST_F(KelDictionaryFileTest, TranslatesWithAndWithoutEntryAndFollowsTheLanguageAtRunTime)
{
    OpenSmall();
    ASSERT_TRUE(FDict.IsOpen());
    EXPECT_EQ(FDict.ActiveLanguage(), 0);
    EXPECT_EQ(FDict.Translate(S("Fluessig")), S("Fluessig")) << "the key language translates nothing";

    FDict.SetLanguage(2);
    EXPECT_EQ(FDict.Translate(S("Fluessig")), S("Liquid"));
    EXPECT_EQ(FDict.Translate(S("Unbekannt")), S("Unbekannt"));
    EXPECT_EQ(FDict.Translate(S("Nur Deutsch")), S("Nur Deutsch")) << "an entry without this language";
    EXPECT_EQ(FDict.Translate(S("Zeile\neins")), S("Line\tone\\two"));
    EXPECT_EQ(FDict.Translate(S("#Raute")), S("Hash"));
    QString t;
    EXPECT_FALSE(FDict.FindTranslation(S("Unbekannt"), t));
    EXPECT_EQ(FDict.LanguageIndex(), 1);

    FDict.SetLanguage(1);
    EXPECT_EQ(FDict.Translate(S("Fluessig")), S("Fl\xC3\xBCssig"));
    EXPECT_EQ(FDict.Translate(S("Gas")), S("Gas")) << "an empty cell keeps the key";
    EXPECT_EQ(FDict.LanguageIndex(), 0);

    FDict.SetLanguage(-2);
    EXPECT_EQ(FDict.Translate(S("Fluessig")), S("Fluessig"));

    FDict.SetLanguage(2);
    FDict.Close();
    EXPECT_EQ(FDict.Translate(S("Fluessig")), S("Fluessig")) << "a closed dictionary translates nothing";
}

TEST_F(KelDictionaryFileTest, InstalledAsTheSeamItServesTranslate)
{
    OpenSmall();
    IKelDictionary* previous = KelDictionary();
    SetKelDictionary(&FDict);
    FDict.SetLanguage(2);
    EXPECT_EQ(Translate("Fluessig"), S("Liquid"));
    EXPECT_EQ(EnumCaption(cPhaseOfAFluidSevenCaptions, 0), S("Liquid"));
    SetKelDictionary(previous);
}

TEST_F(KelDictionaryFileTest, LanguageChangeNotifiesTranslatorsThenTheEventOnlyOnAChange)
{
    struct TCounter : tKelDictionary::ITranslator
    {
        int Count = 0;
        void LanguageChanged() override { ++Count; }
    } translator;
    OpenSmall();
    FDict.AddTranslator(&translator);
    std::vector<int> translatorCountAtEvent;
    FDict.OnLanguageChange = [&] { translatorCountAtEvent.push_back(translator.Count); };
    FDict.SetLanguage(2);
    FDict.SetLanguage(2);
    EXPECT_EQ(translatorCountAtEvent, std::vector<int>{1});
    FDict.RemoveTranslator(&translator);
    FDict.SetLanguage(1);
    EXPECT_EQ(translatorCountAtEvent, (std::vector<int>{1, 1}));
}

TEST_F(KelDictionaryFileTest, LanguageNumbersOutsideTheFileAreRefusedAndChangeNothing)
{
    OpenSmall();
    FDict.SetLanguage(2);
    for (int n : {-3, 4, 100}) {
        EXPECT_THROW(FDict.SetLanguage(n), EMxException) << n;
        EXPECT_EQ(FDict.Language(), 2);
    }
    FDict.Close();
    EXPECT_THROW(FDict.SetLanguage(0), EMxException) << "a closed dictionary has no languages";
    EXPECT_NO_THROW(FDict.SetLanguage(-2));
}

TEST_F(KelDictionaryFileTest, SystemLanguageSelectsTheMatchingColumnOrTheKeys)
{
    OpenSmall();
    struct Case
    {
        const char* system;
        int active;
    };
    for (const Case c : {Case{"en_US", 2}, Case{"en_GB", 2}, Case{"de_AT", 1}, Case{"fr_FR", 0}}) {
        FDict.SetSystemLocale(QLocale(S(c.system)));
        FDict.SetLanguage(-1);
        EXPECT_EQ(FDict.ActiveLanguage(), c.active) << c.system;
        FDict.SetLanguage(-2);
    }
}

TEST_F(KelDictionaryFileTest, MalformedLinesAreReportedOnceByNumberAndTheRestLoads)
{
    const QByteArray content = "Original|de_DE\tEnglish|en_GB\n" // 1
                               "Eins\tOne\n"                     // 2
                               "Zwei\tTwo\tZu viel\n"            // 3: too many cells
                               "\tLeer\n"                        // 4: empty key
                               "# Kommentar\n"                   // 5
                               "Eins\tUno\n"                     // 6: key given twice
                               "Drei\tThree\\q\n"                // 7: unknown escape
                               "Vier\t\xFF\xFE\n"                // 8: not UTF-8
                               "\n"                              // 9
                               "Fuenf\tFive\r\n";                // 10
    FDict.SetProgramFolder(FDir.path());
    Write(content);
    ASSERT_TRUE(FDict.LoadLanguangeFiles(true));
    ASSERT_TRUE(FDict.IsOpen());
    EXPECT_EQ(FDict.MalformedLines(), (std::vector<int>{3, 4, 6, 7, 8}));

    const auto calls = FUi.MessageCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(calls[0].Message.Msg.contains(S("3, 4, 6, 7, 8"))) << calls[0].Message.Msg.toStdString();
    EXPECT_TRUE(calls[0].Message.Msg.contains(FDir.path()));

    FDict.SetLanguage(1);
    EXPECT_EQ(FDict.Translate(S("Eins")), S("One")) << "the first of two entries holds";
    EXPECT_EQ(FDict.Translate(S("Fuenf")), S("Five"));
    EXPECT_EQ(FDict.Translate(S("Zwei")), S("Zwei"));

    EXPECT_TRUE(FDict.LoadLanguangeFiles(true));
    EXPECT_EQ(FUi.MessageCalls().size(), 1u) << "the file open already is not read again";
}

TEST_F(KelDictionaryFileTest, MissingDictionaryLeavesTextsGermanSilently)
{
    FDict.SetProgramFolder(FDir.path());
    EXPECT_FALSE(FDict.LoadLanguangeFiles(true));
    EXPECT_FALSE(FDict.IsOpen());
    EXPECT_TRUE(FUi.MessageCalls().empty());
    EXPECT_EQ(FDict.Translate(S("Fluessig")), S("Fluessig"));
    EXPECT_EQ(FDict.LanguageCount(), 0);
}

TEST_F(KelDictionaryFileTest, DefaultFileIsTakenWhenTheConfiguredOneIsGone)
{
    FDict.SetFileName(FDir.filePath(S("gone.mld")));
    FDict.SetProgramFolder(FDir.path());
    Write(cSmallDictionary);
    EXPECT_TRUE(FDict.LoadLanguangeFiles(false));
    EXPECT_EQ(FDict.FileName(), FDir.filePath(S("devavu.mld")));
    EXPECT_TRUE(FDict.IsOpen());
    EXPECT_EQ(FDict.CheckLevel(), tKelDictionary::ivclNone);
}

TEST_F(KelDictionaryFileTest, FileWithoutValidHeaderIsReportedAndLeavesTheDictionaryClosed)
{
    FDict.SetProgramFolder(FDir.path());
    Write("# nur Kommentar\nOriginal\tEnglish\nEins\tOne\n");
    EXPECT_TRUE(FDict.LoadLanguangeFiles(true));
    EXPECT_FALSE(FDict.IsOpen());
    EXPECT_EQ(FDict.Language(), -2);
    const auto calls = FUi.MessageCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].Message.DlgType, mtError);
    EXPECT_TRUE(calls[0].Message.Msg.contains(S("(Zeile 2)"))) << calls[0].Message.Msg.toStdString();
}

TEST_F(KelDictionaryFileTest, LocalesComeFromTheFileAndApplyTheirFormats)
{
    TLocaleGuard guard(QLocale::C, QLocale::AnyTerritory, "C");
    OpenSmall();
    // The languages' locales first, then the further ones, each once.
    ASSERT_EQ(FDict.LocaleCount(), 5);
    EXPECT_EQ(FDict.Locale(0)->Code, S("de_DE"));
    EXPECT_EQ(FDict.Locale(3)->Code, S("de_CH"));
    EXPECT_EQ(FDict.Locale(0)->LanguageName, S("Deutsch"));
    EXPECT_EQ(FDict.Locale(5), nullptr);
    EXPECT_EQ(FDict.Locale(-1), nullptr);
    EXPECT_EQ(FDict.NativeLocale(), 0);
    EXPECT_EQ(FDict.LocaleOf(QLocale(S("en_US"))), 4);
    EXPECT_EQ(FDict.LocaleOf(QLocale(S("en_AU"))), 1);
    EXPECT_EQ(FDict.LocaleOf(QLocale(S("fr_FR"))), -1);

    FDict.SetLocale(0);
    EXPECT_EQ(FormatSettings().DecimalSeparator, u',');
    EXPECT_EQ(QLocale().decimalPoint(), S(","));
    FDict.SetLocale(4);
    EXPECT_EQ(FormatSettings().DecimalSeparator, u'.');
    EXPECT_EQ(FDict.LocaleNo(), 4);

    EXPECT_THROW(FDict.SetLocale(9), EMxException);
    FDict.SetCheckLevel(tKelDictionary::ivclCodePage);
    EXPECT_THROW(FDict.SetLocale(2), EMxException) << "Cyrillic does not fit the program's code page";
    EXPECT_EQ(FDict.LocaleNo(), 4);
    FDict.SetCheckLevel(tKelDictionary::ivclSystem);
    EXPECT_NO_THROW(FDict.SetLocale(2));
    LoadFormatSettings(QLocale::c());
}

TEST_F(KelDictionaryFileTest, RefreshLocaleAppliesTheCurrentLocaleAgain)
{
    TLocaleGuard guard(QLocale::C, QLocale::AnyTerritory, "C");
    OpenSmall();
    FDict.SetLocale(0);
    // Something else switches the program's formats behind the dictionary's back.
    LoadFormatSettings(QLocale(S("en_US")));
    QLocale::setDefault(QLocale(S("en_US")));
    ASSERT_EQ(FDict.LocaleNo(), 0);
    FDict.RefreshLocale(0);
    EXPECT_EQ(FDict.LocaleNo(), 0);
    EXPECT_EQ(FormatSettings().DecimalSeparator, u',');
    EXPECT_EQ(QLocale().decimalPoint(), S(","));
    EXPECT_THROW(FDict.RefreshLocale(9), EMxException);
    EXPECT_EQ(FDict.LocaleNo(), 0) << "a refused refresh keeps the locale";
    LoadFormatSettings(QLocale::c());
}

TEST(KelDictionaryStartTest, TheProgramsDictionaryIsInstalledAsTheSeamUntilDone)
{
    IKelDictionary* previous = KelDictionary();
    InitKelDictionary();
    ASSERT_NE(GlobalKelDictionary(), nullptr);
    EXPECT_EQ(KelDictionary(), GlobalKelDictionary());
    EXPECT_EQ(GlobalKelDictionary()->CheckLevel(), tKelDictionary::ivclSystem);
    EXPECT_EQ(Translate("Fluessig"), S("Fluessig"));
    DoneKelDictionary();
    EXPECT_EQ(GlobalKelDictionary(), nullptr);
    EXPECT_EQ(KelDictionary(), nullptr);
    SetKelDictionary(previous);
}

} // namespace
