#include "LanguageFiles.h"
#include "SettingsSandbox.h"

#include "foundation/language/dmLanguage.h"
#include "foundation/settings/uLocaleSettings.h"
#include "foundation/ui/ScriptedUiService.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

QString S(const char* text)
{
    return QString::fromUtf8(text);
}

const QString cSection = QStringLiteral("Software/Zavevaz GmbH/DEVAVU 7.0/LanguageSettings/");

struct TDbCall
{
    int Slot;
    int LanguageId;
    int DataBaseLanguageNo;
    bool operator==(const TDbCall&) const = default;
};

class TFakeDataBase : public IDataBaseLanguage
{
public:
    TFakeDataBase(int slot, std::vector<TDbCall>& log) : FSlot(slot), FLog(log) {}
    void SetLanguageNo(int languageId, int dataBaseLanguageNo) override
    {
        FLog.push_back({FSlot, languageId, dataBaseLanguageNo});
    }

private:
    int FSlot;
    std::vector<TDbCall>& FLog;
};

class LanguageModuleTest : public testing::Test
{
protected:
    LanguageModuleTest() : FScope(FUi), FOldLocale(QLocale()), FOldFormats(FormatSettings())
    {
        WriteTestFile(FDir.path(), QStringLiteral("devavu.mld"), cSmallDictionary);
        NewDictionary();
        // Registered out of order: they are told in slot order.
        for (int slot : {dlZeta, dlValves, dlMaterials}) {
            FDataBases.push_back(std::make_unique<TFakeDataBase>(slot, FLog));
            RegisterDataBaseLanguage(static_cast<TDataBaseLanguageSlot>(slot), FDataBases.back().get());
        }
    }
    ~LanguageModuleTest() override
    {
        FModule.reset();
        for (int slot = 0; slot < cDataBaseLanguageSlotCount; ++slot)
            RegisterDataBaseLanguage(static_cast<TDataBaseLanguageSlot>(slot), nullptr);
        QLocale::setDefault(FOldLocale);
        FormatSettings() = FOldFormats;
    }
    void NewDictionary()
    {
        FDict = std::make_unique<tKelDictionary>();
        FDict->SetProgramFolder(FDir.path());
        FDict->SetSystemLocale(QLocale(QLocale::German, QLocale::Germany));
    }
    TDataModuleLanguages& Start()
    {
        FModule = std::make_unique<TDataModuleLanguages>(*FDict);
        return *FModule;
    }
    // Ends the run (storing the settings) and starts the next one.
    TDataModuleLanguages& Restart()
    {
        FModule.reset();
        NewDictionary();
        return Start();
    }
    void SetStored(const char* name, const QVariant& value) const
    {
        FSandbox.SetUserValue(cSection + S(name), value);
    }
    QVariant Stored(const char* name) const { return FSandbox.UserValue(cSection + S(name)); }

    TSettingsSandbox FSandbox;
    QTemporaryDir FDir;
    TScriptedUiService FUi;
    TUiServiceScope FScope;
    QLocale FOldLocale;
    TFormatSettings FOldFormats;
    std::vector<TDbCall> FLog;
    std::vector<std::unique_ptr<TFakeDataBase>> FDataBases;
    std::unique_ptr<tKelDictionary> FDict;
    std::unique_ptr<TDataModuleLanguages> FModule;
};

TEST_F(LanguageModuleTest, LanguageNumbersSkipTheKeyLanguage)
{
    TDataModuleLanguages& m = Start();
    ASSERT_TRUE(m.LanguageFilesOK());
    EXPECT_EQ(m.LanguageCount(), 3);
    EXPECT_EQ(m.LanguageNames(0), S("Deutsch"));
    EXPECT_EQ(m.LanguageNames(1), S("English"));
    EXPECT_EQ(m.LanguageNames(-1), QString());
    EXPECT_EQ(m.LanguageNames(m.LanguageCount()), QString());
    EXPECT_EQ(m.LocaleCount(), 5);
    EXPECT_EQ(m.LocaleNames(5), QString());
    EXPECT_EQ(m.LocaleLanguageNames(0), S("Deutsch"));

    // System mode: start number -2 gives the dictionary -1, the system's language.
    EXPECT_EQ(m.StartLanguageNo(), -2);
    EXPECT_EQ(FDict->Language(), -1);
    EXPECT_EQ(m.LanguageNo(), -2);
    EXPECT_EQ(m.ActiveLanguageNo(), 0);

    FLog.clear();
    m.SetLanguageNo(1);
    EXPECT_EQ(FDict->Language(), 2);
    EXPECT_EQ(m.LanguageNo(), 1);
    EXPECT_EQ(m.ActiveLanguageNo(), 1);
    EXPECT_EQ(FDict->Translate(S("Fluessig")), S("Liquid"));
    // The databases get ActiveLanguageNo + 2, in slot order.
    EXPECT_EQ(FLog, (std::vector<TDbCall>{{dlValves, 3, 3}, {dlMaterials, 3, 3}, {dlZeta, 3, 3}}));
    EXPECT_TRUE(m.CharSet());
}

TEST_F(LanguageModuleTest, SwitchingAtRunTimeRetranslatesAndTheSameLanguageDoesNothing)
{
    TDataModuleLanguages& m = Start();
    IKelDictionary* previous = KelDictionary();
    SetKelDictionary(FDict.get());
    m.SetLanguageNo(1);
    EXPECT_EQ(Translate("Fluessig"), S("Liquid"));

    FLog.clear();
    FormatSettings().DecimalSeparator = u'x';
    m.SetLanguageNo(1);
    EXPECT_TRUE(FLog.empty()) << "no language-change event";
    EXPECT_EQ(FormatSettings().DecimalSeparator, u'x') << "the locale is not applied again";

    m.SetLanguageNo(0);
    EXPECT_EQ(Translate("Fluessig"), S("Fl\xC3\xBCssig"));
    EXPECT_EQ(FLog.size(), 3u);
    EXPECT_EQ(FLog.front().LanguageId, 2);
    EXPECT_EQ(FormatSettings().DecimalSeparator, u',') << "the current locale applied anew";
    SetKelDictionary(previous);
}

TEST_F(LanguageModuleTest, RefusedLanguageFallsBackToTheKeysWithAnErrorBox)
{
    TDataModuleLanguages& m = Start();
    m.SetLanguageNo(1);
    m.SetLanguageNo(7);
    EXPECT_EQ(FDict->Language(), -2);
    EXPECT_EQ(FDict->Translate(S("Fluessig")), S("Fluessig"));
    const auto calls = FUi.MessageCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].Message.DlgType, mtError);
    EXPECT_EQ(calls[0].Message.Msg, S("Der Nummer [8] ist keine Sprache zugeordnet"));
}

TEST_F(LanguageModuleTest, StartLanguageFollowsTheMode)
{
    struct Case
    {
        TStartLanguageMode mode;
        int storedStart; // before the run
        int activeAtStart;
        int chosen;      // during the run
        int storedAfter; // StartLanguageNo at the end
        int activeNext;  // ActiveLanguageNo of the next run
    };
    const Case cases[] = {
        {slSystem, 1, 0, 2, 1, 0}, // left unchanged; the next start uses the system's language again
        {slLast, 2, 2, 1, 1, 1},   // the language active at the end
        {slUser, 2, 2, 1, 2, 2},   // the fixed language
    };
    for (const Case& c : cases) {
        FModule.reset(); // the last run stores its settings first
        SetStored("StartLanguageMode", int(c.mode));
        SetStored("StartLanguageNo", c.storedStart);
        TDataModuleLanguages& m = Restart();
        EXPECT_EQ(m.ActiveLanguageNo(), c.activeAtStart) << c.mode;
        m.SetLanguageNo(c.chosen);
        TDataModuleLanguages& next = Restart();
        EXPECT_EQ(Stored("StartLanguageNo").toInt(), c.storedAfter) << c.mode;
        EXPECT_EQ(next.ActiveLanguageNo(), c.activeNext) << c.mode;
        EXPECT_EQ(Stored("StartLanguageMode").toInt(), int(c.mode));
        EXPECT_EQ(FSandbox.UserHas(cSection + S("Locale")), c.mode != slSystem) << c.mode;
    }
}

TEST_F(LanguageModuleTest, MissingOrUnreadableSettingsTakeTheDefaults)
{
    SetStored("StartLanguageMode", S("zwei"));
    SetStored("DataBaseLanguageNo", S(""));
    SetStored("CheckLanguageSupport", S("x"));
    TDataModuleLanguages& m = Start();
    EXPECT_EQ(m.StartLanguageMode(), slSystem);
    EXPECT_EQ(m.DataBaseLanguageNo(), 3);
    EXPECT_EQ(m.CheckLanguageSupport(), 1);
    EXPECT_EQ(m.LocaleNo(), 0) << "the system's locale, de_DE";
    EXPECT_TRUE(FUi.MessageCalls().empty());
}

TEST_F(LanguageModuleTest, MissingDictionaryLeavesEverythingGermanAndSilent)
{
    QFile::remove(FDir.filePath(S("devavu.mld")));
    FLog.clear();
    TDataModuleLanguages& m = Start();
    EXPECT_FALSE(m.LanguageFilesOK());
    EXPECT_EQ(m.LanguageCount(), 0);
    EXPECT_EQ(FDict->Language(), -2);
    EXPECT_EQ(FDict->Translate(S("Fluessig")), S("Fluessig"));
    EXPECT_TRUE(FUi.MessageCalls().empty());
    EXPECT_TRUE(FLog.empty());
}

TEST_F(LanguageModuleTest, LocaleSettingAndItsFallbacks)
{
    SetStored("StartLanguageMode", int(slUser));
    SetStored("StartLanguageNo", 1);
    SetStored("Locale", 4);
    TDataModuleLanguages& m = Start();
    EXPECT_EQ(m.LocaleNo(), 4);
    EXPECT_EQ(FormatSettings().DecimalSeparator, u'.') << "en_US";

    // A locale the file does not have: the key language's locale and an error box.
    m.SetLocaleNo(9);
    EXPECT_EQ(FDict->LocaleNo(), FDict->NativeLocale());
    EXPECT_EQ(FormatSettings().DecimalSeparator, u',');
    ASSERT_EQ(FUi.MessageCalls().size(), 1u);
    EXPECT_EQ(FUi.MessageCalls()[0].Message.DlgType, mtError);

    // Refused at the code-page level, taken at the system level.
    m.SetCheckLanguageSupport(tKelDictionary::ivclCodePage);
    m.SetLocaleNo(2);
    EXPECT_EQ(m.CheckLanguageSupport(), tKelDictionary::ivclSystem);
    EXPECT_EQ(FDict->LocaleNo(), 2);
    EXPECT_EQ(FUi.MessageCalls().size(), 1u);
}

TEST_F(LanguageModuleTest, SystemModeTakesTheSystemFormatsListedOrNot)
{
    struct Case
    {
        QLocale system;
        int localeNo;
        QChar decimal;
    };
    const Case cases[] = {{QLocale(QLocale::English, QLocale::UnitedStates), 4, u'.'},
                          {QLocale(QLocale::German, QLocale::Switzerland), 3, u'.'},
                          {QLocale(QLocale::French, QLocale::France), tKelDictionary::cSystemLocale, u','}};
    for (const Case& c : cases) {
        FModule.reset();
        NewDictionary();
        FDict->SetSystemLocale(c.system);
        TDataModuleLanguages& m = Start();
        EXPECT_EQ(m.LocaleNo(), c.localeNo) << c.system.name().toStdString();
        EXPECT_EQ(FormatSettings().DecimalSeparator, c.decimal) << c.system.name().toStdString();
        EXPECT_EQ(FormatSettings().SysLocale.DefaultLocale, c.system.name());
    }
    EXPECT_TRUE(FUi.MessageCalls().empty());
}

TEST_F(LanguageModuleTest, DataBaseLanguageChangeRetranslatesAndTellsTheDataBases)
{
    struct TCounter : tKelDictionary::ITranslator
    {
        int Count = 0;
        void LanguageChanged() override { ++Count; }
    } translator;
    TDataModuleLanguages& m = Start();
    FDict->AddTranslator(&translator);
    FLog.clear();
    m.SetDataBaseLanguageNo(3);
    EXPECT_TRUE(FLog.empty());
    m.SetDataBaseLanguageNo(5);
    EXPECT_EQ(translator.Count, 1);
    EXPECT_EQ(FLog, (std::vector<TDbCall>{{dlValves, 2, 5}, {dlMaterials, 2, 5}, {dlZeta, 2, 5}}));
    FDict->RemoveTranslator(&translator);
}

// A table of names in several languages, filtered to one language.
class TFakeLanguageTable : public ILanguageDataSet
{
public:
    struct TRow
    {
        int Lang;
        int Id;
        QString Name;
    };
    std::vector<TRow> Rows;
    int FilterLang = 2;
    bool FilterOn = true;
    int Cursor = 0;

    bool Visible(int i) const { return !FilterOn || Rows[std::size_t(i)].Lang == FilterLang; }
    bool Active() const override { return true; }
    bool IsEmpty() const override
    {
        for (int i = 0; i < int(Rows.size()); ++i)
            if (Visible(i)) return false;
        return true;
    }
    bool Filtered() const override { return FilterOn; }
    void SetFiltered(bool on) override { FilterOn = on; }
    quint64 GetBookmark() const override { return quint64(Cursor); }
    bool GotoBookmark(quint64 b) override
    {
        if (b >= Rows.size() || !Visible(int(b))) return false;
        Cursor = int(b);
        return true;
    }
    void First() override
    {
        for (int i = 0; i < int(Rows.size()); ++i)
            if (Visible(i)) {
                Cursor = i;
                return;
            }
    }
    bool Locate(const QString& keyFields, const QVariantList& values, bool caseInsensitive) override
    {
        const QStringList fields = keyFields.split(u';');
        for (int i = 0; i < int(Rows.size()); ++i) {
            if (!Visible(i)) continue;
            bool match = true;
            for (qsizetype f = 0; f < fields.size(); ++f) {
                const TRow& r = Rows[std::size_t(i)];
                const QString& v = values[f].toString();
                if (fields[f] == QLatin1String("Name"))
                    match = match &&
                            r.Name.compare(v, caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive) == 0;
                else if (fields[f] == QLatin1String("LanguageID"))
                    match = match && r.Lang == values[f].toInt();
                else
                    match = match && r.Id == values[f].toInt();
            }
            if (match) {
                Cursor = i;
                return true;
            }
        }
        return false;
    }
    QString FieldAsString(const QString&) const override { return Rows[std::size_t(Cursor)].Name; }
    int FieldAsInteger(const QString&) const override { return Rows[std::size_t(Cursor)].Id; }
};

TEST_F(LanguageModuleTest, TranslateNameFindsTheRecordInTheWantedLanguage)
{
    TDataModuleLanguages& m = Start();
    TFakeLanguageTable t;
    t.Rows = {
        {2, 1, S("Wasser")}, {3, 1, S("Water")}, {2, 2, S("Luft")}, {3, 2, S("Air")}, {2, 3, S("Erdgas")}};
    t.FilterLang = 3; // English names shown

    t.Cursor = 3;
    EXPECT_EQ(m.TranslateName(t, S("ID"), S("Name"), S("water"), 3, S("LanguageID")), S("water"))
        << "already in the current language";
    EXPECT_EQ(t.Cursor, 1) << "the table stays on the record that holds it";

    t.Cursor = 3;
    EXPECT_EQ(m.TranslateName(t, S("ID"), S("Name"), S("LUFT"), 3, S("LanguageID")), S("Air"));
    EXPECT_EQ(t.Cursor, 3) << "back on the record current before";
    EXPECT_TRUE(t.FilterOn);

    EXPECT_EQ(m.TranslateName(t, S("ID"), S("Name"), S("Erdgas"), 3, S("LanguageID")), S("Erdgas"))
        << "no translation";
    EXPECT_EQ(m.TranslateName(t, S("ID"), S("Name"), S("Unbekannt"), 3, S("LanguageID")), S("Unbekannt"));
    EXPECT_EQ(m.TranslateName(t, S("ID"), S("Name"), QString(), 3, S("LanguageID")), QString());
    EXPECT_TRUE(t.FilterOn);
    EXPECT_EQ(t.Cursor, 3);
}

} // namespace

namespace {

// The program makes its databases after the language module has set the start language: one registered then
// is told that language at once, not first at the next change.
TEST_F(LanguageModuleTest, ADatabaseRegisteredAfterTheStartLearnsTheLanguage)
{
    TDataModuleLanguages& m = Start();
    m.SetLanguageNo(1);
    FLog.clear();
    TFakeDataBase substances(dlSubstances, FLog);
    RegisterDataBaseLanguage(dlSubstances, &substances);
    EXPECT_EQ(FLog, (std::vector<TDbCall>{{dlSubstances, 3, 3}}));
    RegisterDataBaseLanguage(dlSubstances, nullptr);
    EXPECT_EQ(FLog.size(), 1u);
}

} // namespace
