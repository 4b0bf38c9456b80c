#include "SettingsSandbox.h"

#include "foundation/decl/MxExceptions.h"
#include "foundation/settings/RegComp.h"
#include "foundation/settings/uRegisterOptions.h"

#include <QFile>
#include <QLocale>
#include <gtest/gtest.h>

namespace {

const QString cBase = QStringLiteral("Software/Zavevaz GmbH/DEVAVU 7.0/");

class Settings : public testing::Test
{
protected:
    TSettingsSandbox FSandbox;
};

TEST_F(Settings, UserValueBeatsMachineValue)
{
    FSandbox.SetMachineValue(cBase + QStringLiteral("MainOptions/UnitScheme"), QStringLiteral("US:public"));
    FSandbox.SetMachineValue(cBase + QStringLiteral("MainOptions/UndoCount"), 30);
    EXPECT_EQ(RegReadStr(QStringLiteral("MainOptions"), QStringLiteral("UnitScheme"), QStringLiteral("SI")),
              QStringLiteral("US:public"));
    EXPECT_EQ(RegReadInt(QStringLiteral("MainOptions"), QStringLiteral("UndoCount"), 20), 30);
    EXPECT_FALSE(KeyExists(QStringLiteral("MainOptions"), QStringLiteral("UnitScheme")));

    RegWriteStr(QStringLiteral("MainOptions"), QStringLiteral("UnitScheme"), QStringLiteral("Mine:private"));
    RegWriteBool(QStringLiteral("MainOptions"), QStringLiteral("PDFLock"), false);
    EXPECT_EQ(RegReadStr(QStringLiteral("MainOptions"), QStringLiteral("UnitScheme"), QStringLiteral("SI")),
              QStringLiteral("Mine:private"));
    EXPECT_FALSE(RegReadBool(QStringLiteral("MainOptions"), QStringLiteral("PDFLock"), true));
    EXPECT_TRUE(KeyExists(QStringLiteral("MainOptions"), QStringLiteral("UnitScheme")));
    // Backslashes separate key parts as well.
    EXPECT_EQ(RegReadStr(QStringLiteral("\\MainOptions\\"), QStringLiteral("UnitScheme"), QString()),
              QStringLiteral("Mine:private"));
    // Nothing anywhere, or not an integer: the default.
    EXPECT_EQ(RegReadInt(QStringLiteral("MainOptions"), QStringLiteral("Missing"), 7), 7);
    EXPECT_EQ(RegReadInt(QStringLiteral("MainOptions"), QStringLiteral("UnitScheme"), 7), 7);
    EXPECT_EQ(FSandbox.UserValue(cBase + QStringLiteral("MainOptions/UnitScheme")).toString(),
              QStringLiteral("Mine:private"));
}

TEST_F(Settings, DeletingValuesAndKeys)
{
    const QString s = QStringLiteral("Section");
    RegWriteInt(s, QStringLiteral("A"), 1);
    RegWriteInt(s, QStringLiteral("pxB"), 2);
    RegWriteInt(s + QStringLiteral("/Sub"), QStringLiteral("C"), 3);
    EXPECT_TRUE(SectionExists(s));
    EXPECT_FALSE(SectionExists(QStringLiteral("Other")));
    RegDelAllValuesIdent(s, QStringLiteral("px"));
    EXPECT_TRUE(KeyExists(s, QStringLiteral("A")));
    EXPECT_FALSE(KeyExists(s, QStringLiteral("pxB")));
    RegWriteInt(s, QStringLiteral("pxB"), 2);
    RegWriteInt(s, QStringLiteral("pxBC"), 4);
    RegDeleteValue(s, QStringLiteral("pxB"));
    RegDeleteValue(s, QStringLiteral("Missing")); // no error
    EXPECT_FALSE(KeyExists(s, QStringLiteral("pxB")));
    EXPECT_TRUE(KeyExists(s, QStringLiteral("pxBC")));
    EXPECT_TRUE(KeyExists(s, QStringLiteral("A")));
    RegDelAllValues(s);
    EXPECT_FALSE(KeyExists(s, QStringLiteral("A")));
    EXPECT_EQ(RegReadInt(s + QStringLiteral("/Sub"), QStringLiteral("C"), 0), 3);
    RegDeleteKey(QString()); // nothing, not everything
    EXPECT_TRUE(SectionExists(s));
    RegDeleteKey(cBase + s);
    EXPECT_FALSE(SectionExists(s));
    EXPECT_TRUE(RegCreateKey(QStringLiteral("Software/Other")));

    FSandbox.SetMachineValue(QStringLiteral("Elsewhere/Path/Value"), QStringLiteral("m"));
    EXPECT_EQ(GetRegStr(rrLocalMachine, QStringLiteral("\\Elsewhere\\Path"), QStringLiteral("Value")),
              QStringLiteral("m"));
    EXPECT_TRUE(
        GetRegStr(rrCurrentUser, QStringLiteral("Elsewhere/Path"), QStringLiteral("Value")).isEmpty());
}

TEST_F(Settings, EnumeratedNamesAndModes)
{
    EXPECT_EQ(RegistryKeyName(rkMainOptions), QStringLiteral("MainOptions"));
    EXPECT_EQ(RegistryKeyName(rkGraphics), QStringLiteral("GraphicsOptions"));
    EXPECT_EQ(RegistryFieldName(ofVa4ProjectPath), QStringLiteral("Va4 Project Path"));
    EXPECT_EQ(RegistryFieldName(ofShowToolBar), QStringLiteral("Show ToolBar"));
    EXPECT_EQ(RegistryFieldName(ofShowToolCaptions), QStringLiteral("Show ToolCaptions"));
    EXPECT_EQ(RegistryFieldName(ofTemplatePath), QStringLiteral("TemplatesPath"));
    EXPECT_EQ(RegistryFieldName(ofInfoTemplatePath), QStringLiteral("InfoTemplatePath"));
    EXPECT_TRUE(RegistryFieldName(static_cast<teMxRegistryFields>(67)).isEmpty());

    const QString key = cBase + QStringLiteral("MainOptions/UnitScheme");
    FSandbox.SetMachineValue(key, QStringLiteral("machine"));
    EXPECT_EQ(GetStringFromRegistry(rkMainOptions, ofUnitScheme, 0), QStringLiteral("machine"));
    EXPECT_TRUE(GetStringFromRegistry(rkMainOptions, ofUnitScheme, 1).isEmpty());
    SetStringInRegistry(rkMainOptions, ofUnitScheme, QStringLiteral("user"));
    EXPECT_EQ(GetStringFromRegistry(rkMainOptions, ofUnitScheme, 0), QStringLiteral("user"));
    EXPECT_EQ(GetStringFromRegistry(rkMainOptions, ofUnitScheme, 2), QStringLiteral("machine"));
    EXPECT_TRUE(GetStringFromRegistry(rkMainOptions, ofUnitScheme, 3).isEmpty());

    // A user value equal to the default does not hide the machine's.
    FSandbox.SetMachineValue(cBase + QStringLiteral("LanguageSettings/StartLanguageNo"), 3);
    SetIntInRegistry(rkLanguages, ofStartLangNo, -1);
    EXPECT_EQ(GetIntFromRegistry(rkLanguages, ofStartLangNo, -1, 0), 3);
    EXPECT_EQ(GetIntFromRegistry(rkLanguages, ofStartLangNo, -1, 1), -1);
    SetIntInRegistry(rkLanguages, ofStartLangNo, 5);
    EXPECT_EQ(GetIntFromRegistry(rkLanguages, ofStartLangNo, -1, 0), 5);

    SetWindowIntInRegistry(QStringLiteral("FormMain"), ofWinPosShowCmd, 2);
    EXPECT_EQ(GetWindowIntFromRegistry(QStringLiteral("FormMain"), ofWinPosShowCmd, 0), 2);
    EXPECT_EQ(FSandbox.UserValue(cBase + QStringLiteral("Windows/FormMain/ShowCmd")).toInt(), 2);
    EXPECT_EQ(GetWindowStringFromRegistry(QStringLiteral("FormMain"), ofWinPosNormPos, QStringLiteral("d")),
              QStringLiteral("d"));
}

TEST_F(Settings, LineBreaksAreStoredAsCarets)
{
    const QString text = QStringLiteral("first\r\nsecond\r\n\r\nthird, with comma");
    SetStringInRegistry(rkFileDialog, ofInitialDir, text);
    EXPECT_EQ(FSandbox.UserValue(cBase + QStringLiteral("Dialogs/Initial Directory")).toString(),
              QStringLiteral("first^^second^^^^third, with comma"));
    EXPECT_EQ(GetStringFromRegistry(rkFileDialog, ofInitialDir, 1), text);
}

TEST_F(Settings, FloatsWrittenWithPointReadWithEither)
{
    struct Case
    {
        Extended Value;
        const char* Text;
    };
    const Case cases[] = {{0, "0"},
                          {0.1L, "0.1"},
                          {-2.5L, "-2.5"},
                          {123456.789L, "123456.789"},
                          {1e20L, "1E20"},
                          {1.5e-7L, "1.5E-7"},
                          {1.0L / 3.0L, "0.333333333333333"},
                          {1e14L, "100000000000000"},
                          {1e15L, "1E15"},
                          {0.0001L, "0.0001"},
                          {0.00001L, "1E-5"}};
    for (const QLocale& locale : {QLocale(QLocale::German, QLocale::Germany), QLocale::c()}) {
        QLocale::setDefault(locale);
        for (const Case& c : cases) {
            EXPECT_EQ(RegFloatToStr(c.Value), QString::fromLatin1(c.Text)) << c.Text;
            Extended v = -1;
            ASSERT_TRUE(RegStrToFloat(QString::fromLatin1(c.Text), v)) << c.Text;
            EXPECT_NEAR(static_cast<double>(v), static_cast<double>(c.Value),
                        1e-14 * std::fabs(double(c.Value)));
        }
        Extended v = 0;
        EXPECT_TRUE(RegStrToFloat(QStringLiteral("1,25"), v));
        EXPECT_EQ(v, 1.25L);
        EXPECT_TRUE(RegStrToFloat(QStringLiteral(" -3.5E+02 "), v));
        EXPECT_EQ(v, -350);
        EXPECT_FALSE(RegStrToFloat(QStringLiteral("1,234.5"), v));
        EXPECT_FALSE(RegStrToFloat(QStringLiteral("abc"), v));
        EXPECT_FALSE(RegStrToFloat(QString(), v));
    }
    QLocale::setDefault(QLocale::c());
}

// A path below a regular file can be created by nobody, root included.
TEST_F(Settings, RefusedWritesRaiseOrAreSwallowedAsDocumented)
{
    const QString blocker = FSandbox.Root() + QStringLiteral("/blocker");
    {
        QFile f(blocker);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, blocker + QStringLiteral("/user"));
    EXPECT_THROW(RegWriteStr(QStringLiteral("MainOptions"), QStringLiteral("X"), QStringLiteral("1")),
                 ERegistryError);
    EXPECT_THROW(RegWriteInt(QStringLiteral("MainOptions"), QStringLiteral("X"), 1), ERegistryError);
    EXPECT_NO_THROW(SetStringInRegistry(rkMainOptions, ofUnitScheme, QStringLiteral("x")));
    EXPECT_NO_THROW(SetWindowIntInRegistry(QStringLiteral("F"), ofWinPosFlags, 1));
    EXPECT_FALSE(RegCreateKey(QStringLiteral("Software/X")));
    EXPECT_EQ(RegReadStr(QStringLiteral("MainOptions"), QStringLiteral("X"), QStringLiteral("d")),
              QStringLiteral("d"));
}

// ---- registry-backed components ----

enum TTestMode : int
{
    tmOne,
    tmTwo,
    tmThree
};
constexpr unsigned cKindA = 1, cKindB = 2, cKindC = 4;

class TTestOptions : public TRegComp
{
    MX_DECLARE_CLASS()
public:
    explicit TTestOptions(TObject* owner = nullptr, const QString& section = QString(),
                          const QString& key = QString())
        : TRegComp(owner, section, key)
    {
        Init();
    }
    const TPropTable& PublishedProperties() const override
    {
        using T = TTestOptions;
        static const TPropTable table(
            TRegComp::PublishedProperties(),
            {OrdProp<T>(QStringLiteral("Count"), pkInteger, &T::Count, &T::SetCount),
             BoolProp<T>(QStringLiteral("Flag"), &T::Flag, &T::SetFlag),
             EnumProp<T>(QStringLiteral("Mode"), &T::Mode, &T::SetMode,
                         {QStringLiteral("tmOne"), QStringLiteral("tmTwo"), QStringLiteral("tmThree")}),
             FloatProp<T>(QStringLiteral("Factor"), &T::Factor, &T::SetFactor),
             StrProp<T>(QStringLiteral("Text"), &T::Text, &T::SetText),
             SetProp<T>(QStringLiteral("Kinds"), &T::Kinds, &T::SetKinds,
                        {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}),
             ListProp<T>(QStringLiteral("Lines"), &T::Lines, &T::SetLines),
             OrdProp<T>(QStringLiteral("Doubled"), pkInteger, &T::Doubled, nullptr)});
        return table;
    }
    std::unique_ptr<TRegComp> NewInstance(TObject* owner, const QString& section,
                                          const QString& key) const override
    {
        return std::make_unique<TTestOptions>(owner, section, key);
    }
    void Init() override
    {
        TRegUpdateGuard guard(*this);
        SetCount(12);
        SetFlag(true);
        SetMode(tmTwo);
        SetFactor(1.5L);
        SetText(QStringLiteral("default"));
        SetKinds(cKindA | cKindB);
        SetLines({QStringLiteral("l1"), QStringLiteral("l2")});
    }

    int Count() const { return FCount; }
    void SetCount(int v) { SetField(FCount, v); }
    bool Flag() const { return FFlag; }
    void SetFlag(bool v) { SetField(FFlag, v); }
    TTestMode Mode() const { return FMode; }
    void SetMode(TTestMode v) { SetField(FMode, v); }
    Extended Factor() const { return FFactor; }
    void SetFactor(Extended v) { SetField(FFactor, v); }
    QString Text() const { return FText; }
    void SetText(const QString& v) { SetField(FText, v); }
    unsigned Kinds() const { return FKinds; }
    void SetKinds(unsigned v) { SetField(FKinds, v); }
    const QStringList& Lines() const { return FLines; }
    void SetLines(const QStringList& v) { SetField(FLines, v); }
    // Read-only: neither stored nor loaded.
    int Doubled() const { return 2 * FCount; }

    std::function<void()> OnBeforeLoad;
    int Changes = 0;

protected:
    void BeforeLoad() override
    {
        if (OnBeforeLoad) OnBeforeLoad();
    }
    void AfterChangeEvent() override { ++Changes; }

private:
    int FCount = 0;
    bool FFlag = false;
    TTestMode FMode = tmOne;
    Extended FFactor = 0;
    QString FText;
    unsigned FKinds = 0;
    QStringList FLines;
};

MX_DEFINE_CLASS(TTestOptions, "TTestOptions", TRegComp)

class RegComp : public Settings
{
protected:
    QString Stored(const QString& name) const
    {
        return FSandbox.UserValue(cBase + QStringLiteral("TestOptions/") + name).toString();
    }
    bool Has(const QString& name) const
    {
        return FSandbox.UserHas(cBase + QStringLiteral("TestOptions/") + name);
    }
};

TEST_F(RegComp, StoresOnlyWhatDiffersAndDeletesWhatItStoredBefore)
{
    TTestOptions o;
    EXPECT_EQ(o.Section(), QStringLiteral("TestOptions"));
    o.SetCount(30);
    o.SetFactor(0.25L);
    o.SetLines({QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")});
    o.SetMode(tmThree);
    o.SetName(QStringLiteral("named"));
    o.SaveToReg();
    EXPECT_EQ(Stored(QStringLiteral("Count")), QStringLiteral("30"));
    EXPECT_EQ(Stored(QStringLiteral("Factor")), QStringLiteral("0.25"));
    EXPECT_EQ(Stored(QStringLiteral("Lines")), QStringLiteral("x|y|z"));
    EXPECT_EQ(Stored(QStringLiteral("Mode")), QStringLiteral("2"));
    for (const char* n : {"Flag", "Text", "Kinds", "Name", "Tag", "Doubled"})
        EXPECT_FALSE(Has(QString::fromLatin1(n))) << n;

    // Back to the defaults: the section is empty again, a stranger's value too.
    FSandbox.SetUserValue(cBase + QStringLiteral("TestOptions/Stale"), 1);
    o.Init();
    o.SaveToReg();
    EXPECT_FALSE(SectionExists(QStringLiteral("TestOptions")));
}

TEST_F(RegComp, RoundTripAndMachineDefaults)
{
    TTestOptions o;
    o.SetFlag(false);
    o.SetText(QStringLiteral("a text | with bar? no: ") + QString::fromUtf8("\xC3\xA4\xE2\x82\xAC"));
    o.SetKinds(0);
    o.SetFactor(-1e-7L);
    o.SaveToReg();

    FSandbox.SetMachineValue(cBase + QStringLiteral("TestOptions/Count"), 99);
    FSandbox.SetMachineValue(cBase + QStringLiteral("TestOptions/Flag"), 1);
    TTestOptions r;
    r.LoadFromReg();
    EXPECT_FALSE(r.Flag());   // the user's value wins
    EXPECT_EQ(r.Count(), 99); // the machine's where the user has none
    EXPECT_EQ(r.Text(), o.Text());
    EXPECT_EQ(r.Kinds(), 0u);
    EXPECT_NEAR(static_cast<double>(r.Factor()), -1e-7, 1e-21);
    EXPECT_EQ(r.Lines(), o.Lines());
    EXPECT_FALSE(r.Loading());
}

// Sets are stored by the names of their elements; a name the set does not
// know leaves the set as it is.
TEST_F(RegComp, SetsAreStoredByTheirNames)
{
    TTestOptions o;
    o.SetKinds(cKindC | cKindA);
    o.SaveToReg();
    EXPECT_EQ(Stored(QStringLiteral("Kinds")), QStringLiteral("a,c"));
    TTestOptions r;
    r.LoadFromReg();
    EXPECT_EQ(r.Kinds(), cKindA | cKindC);

    FSandbox.SetUserValue(cBase + QStringLiteral("TestOptions/Kinds"), QStringLiteral("[c, B]"));
    r.LoadFromReg();
    EXPECT_EQ(r.Kinds(), cKindB | cKindC);
    FSandbox.SetUserValue(cBase + QStringLiteral("TestOptions/Kinds"), QStringLiteral("a,x"));
    r.LoadFromReg();
    EXPECT_EQ(r.Kinds(), cKindA | cKindB); // the default
}

TEST_F(RegComp, FloatsOfEitherSeparatorLoadUnderAnyLocale)
{
    for (const QLocale& locale : {QLocale(QLocale::German, QLocale::Germany), QLocale::c()}) {
        QLocale::setDefault(locale);
        FSandbox.SetUserValue(cBase + QStringLiteral("TestOptions/Factor"), QStringLiteral("2,75"));
        TTestOptions o;
        o.LoadFromReg();
        EXPECT_EQ(o.Factor(), 2.75L);
        FSandbox.SetUserValue(cBase + QStringLiteral("TestOptions/Factor"), QStringLiteral("0.5"));
        o.LoadFromReg();
        EXPECT_EQ(o.Factor(), 0.5L);
        FSandbox.SetUserValue(cBase + QStringLiteral("TestOptions/Factor"), QStringLiteral("n/a"));
        o.LoadFromReg();
        EXPECT_EQ(o.Factor(), 1.5L); // not a number: the default
        o.SetFactor(0.125L);
        o.SaveToReg();
        EXPECT_EQ(Stored(QStringLiteral("Factor")), QStringLiteral("0.125"));
    }
    QLocale::setDefault(QLocale::c());
}

TEST_F(RegComp, KeyPrefixLeavesOtherValuesOfTheSection)
{
    FSandbox.SetUserValue(cBase + QStringLiteral("Shared/Other"), QStringLiteral("keep"));
    FSandbox.SetUserValue(cBase + QStringLiteral("Shared/pCount"), 5);
    TTestOptions o(nullptr, QStringLiteral("Shared"), QStringLiteral("p"));
    o.LoadFromReg();
    EXPECT_EQ(o.Count(), 5);
    o.SetText(QStringLiteral("t"));
    o.SetCount(12);
    o.SaveToReg();
    EXPECT_EQ(FSandbox.UserValue(cBase + QStringLiteral("Shared/Other")).toString(), QStringLiteral("keep"));
    EXPECT_EQ(FSandbox.UserValue(cBase + QStringLiteral("Shared/pText")).toString(), QStringLiteral("t"));
    EXPECT_FALSE(FSandbox.UserHas(cBase + QStringLiteral("Shared/pCount")));
    EXPECT_FALSE(FSandbox.UserHas(cBase + QStringLiteral("Shared/Text")));
}

TEST_F(RegComp, BracketsNestedLoadsAndCopies)
{
    TTestOptions o;
    int heard = 0;
    const int id = o.OnChange().Add([&heard, &o](TObject* sender) {
        EXPECT_EQ(sender, &o);
        ++heard;
    });
    o.BeginUpdate();
    o.BeginUpdate();
    o.SetCount(1);
    o.SetCount(2);
    o.EndUpdate();
    o.SetCount(3);
    EXPECT_EQ(heard, 0);
    o.EndUpdate();
    EXPECT_EQ(heard, 1);
    o.EndUpdate(); // unbalanced: ignored
    o.SetCount(3); // unchanged: silent
    EXPECT_EQ(heard, 1);
    o.SetCount(4);
    EXPECT_EQ(heard, 2);
    o.OnChange().Remove(id);
    o.SetCount(5);
    EXPECT_EQ(heard, 2);

    int nested = 0;
    o.OnBeforeLoad = [&] {
        ++nested;
        o.LoadFromReg(); // returns at once
    };
    o.LoadFromReg();
    EXPECT_EQ(nested, 1);

    TTestOptions copy;
    copy.SetName(QStringLiteral("keep"));
    o.SetName(QStringLiteral("source"));
    o.SetText(QStringLiteral("copied"));
    copy.Changes = 0;
    copy.Assign(o);
    EXPECT_EQ(copy.Text(), QStringLiteral("copied"));
    EXPECT_EQ(copy.Name(), QStringLiteral("keep"));
    EXPECT_EQ(copy.Changes, 1);
}

class TBareComp : public TRegComp
{
public:
    TBareComp() : TRegComp(nullptr, QStringLiteral("Bare"), QString()) {}
};

TEST_F(RegComp, InitAndCreateOfTheBaseAreAbstract)
{
    TBareComp b;
    EXPECT_THROW(b.Init(), EAbstractError);
    EXPECT_THROW(b.SaveToReg(), EAbstractError);
    TTestOptions o;
    EXPECT_THROW(o.Assign(b), EMxException);
}

TEST_F(RegComp, SaveIntoAnUnwritableStoreRaises)
{
    const QString blocker = FSandbox.Root() + QStringLiteral("/blocker");
    {
        QFile f(blocker);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, blocker + QStringLiteral("/user"));
    TTestOptions o;
    o.SetCount(1);
    EXPECT_THROW(o.SaveToReg(), ERegistryError);
}

} // namespace
