#include "foundation/decl/BasicDecl.h"
#include "foundation/decl/CalcTypes.h"
#include "foundation/decl/MxCast.h"
#include "foundation/decl/MxExceptions.h"
#include "foundation/decl/Paths.h"
#include "foundation/ui/KelDictionary.h"
#include "foundation/vocab/MxCaptions.h"

#include <QCoreApplication>
#include <QDir>
#include <gtest/gtest.h>
#include <thread>

namespace {

TEST(Exceptions, Texts)
{
    EXPECT_EQ(EMxInternal(QStringLiteral("#CS003")).Message(), QStringLiteral("Interner Fehler: #CS003"));
    EXPECT_EQ(EMxInternal(QStringLiteral("Valve1"), QStringLiteral("#SC001")).Message(),
              QStringLiteral("Interner Fehler: #SC001 in Valve1"));
    try {
        RaiseAbstract(QStringLiteral("TFormDevavuBasic"), QStringLiteral("DoEditHelp"));
        FAIL();
    } catch (const EAbstractError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Abstrakter Fehler: TFormDevavuBasic.DoEditHelp"));
        EXPECT_STREQ(e.what(), "Abstrakter Fehler: TFormDevavuBasic.DoEditHelp");
    }
}

TEST(Declarations, IdentityPrecisionAndPaths)
{
    EXPECT_EQ(cProgName, QStringLiteral("DEVAVU"));
    EXPECT_EQ(cProgNameVersion, QStringLiteral("DEVAVU 7.0"));
    EXPECT_EQ(cCompanyName, QStringLiteral("Zavevaz GmbH"));
    EXPECT_EQ(cDigits(), 11);
    SetCDigits(6);
    EXPECT_EQ(cDigits(), 6);
    SetCDigits(11);
    EXPECT_EQ(cGasLimits[4], 12);
    EXPECT_EQ(cGasLimits[20], 1);
    const QString exe = GetExePath();
    EXPECT_TRUE(exe.endsWith(u'/'));
    EXPECT_EQ(QDir(exe).absolutePath(), QDir(QCoreApplication::applicationDirPath()).absolutePath());
}

TEST(Vocabulary, ArraysKeepTextsAndMarkup)
{
    EXPECT_EQ(cMxCaptions.front(), std::string_view("dq^2/dh"));
    EXPECT_EQ(cMxCaptions[235], std::string_view("de"));
    EXPECT_EQ(cMxCaptions.back(), std::string_view("Excel 97-2003-Arbeitsmappe(*.xls)|*.xls|Excel-Arbeitsmappe(*.xlsx)|*.xlsx|"
                                                   "Excel-Binaerarbeitsmappe(*.xlsb)|*.xlsb|Excel-Arbeitsmappe mit "
                                                   "Makros(*.xlsm)|*.xlsm|Alle Dateien (*.*)|*.*"));
    EXPECT_EQ(cSteamStateByNumberCaptions[3], std::string_view("3: Dampffoermig (<beta> > <beta>L)"));
    EXPECT_EQ(cGasComponentsCaptions.size(), 21u);
    EXPECT_EQ(cRegressionTypeCaptions.size(), 6u);
    EXPECT_EQ(cCavitationStateCaptions.size(), 10u);
    EXPECT_EQ(EnumCaption(cYesNoCaptions, 1), QStringLiteral("ja"));
    EXPECT_EQ(EnumCaption(cYesNoCaptions, 2), QString());
    EXPECT_EQ(cDatabaseFolderTexts[3], std::string_view(" [nur lesen]"));
    EXPECT_EQ(cOldVersionImportTexts[4], std::string_view("Import von DEVAVU 4.0 "));
    EXPECT_EQ(QString::fromUtf8(cMxCaptions[189]), QStringLiteral("Mindestwert der Dehngrenze (20\u00B0C)"));
}

class UpperCaseDictionary : public IKelDictionary
{
public:
    QString Translate(const QString& t) const override { return t.toUpper(); }
    bool FindTranslation(const QString& t, QString& out) const override
    {
        out = t.toUpper();
        return true;
    }
    int LanguageIndex() const override { return 1; }
};

TEST(Dictionary, PassesTextsThroughUntilOneIsInstalled)
{
    ASSERT_EQ(KelDictionary(), nullptr);
    EXPECT_EQ(Translate("Fehler"), QStringLiteral("Fehler"));
    UpperCaseDictionary d;
    SetKelDictionary(&d);
    EXPECT_EQ(Translate("Fehler"), QStringLiteral("FEHLER"));
    EXPECT_EQ(EnumCaption(cYesNoCaptions, 0), QStringLiteral("NEIN"));
    SetKelDictionary(nullptr);
}

class TFakeSCM : public TObject
{
    MX_DECLARE_CLASS()
public:
    explicit TFakeSCM(TObject* = nullptr) {}
};
MX_DEFINE_CREATABLE_CLASS(TFakeSCM, "tSCMTez", TObject)

class TOther : public TObject
{
    MX_DECLARE_CLASS()
};
MX_DEFINE_CLASS(TOther, "TOther", TObject)

TEST(CalcKinds, NamesAndTables)
{
    EXPECT_EQ(CalcSCMName(ckTez), QStringLiteral("TSCMTez"));
    EXPECT_EQ(CalcSCMName(ckCondenser), QStringLiteral("TSCMCondenser2"));
    EXPECT_EQ(CalcSCMName(ckTrevalon), QStringLiteral("<Unknown SuperCalcModule>"));
    EXPECT_EQ(CalcSCMName(30), QStringLiteral("<Unknown SuperCalcModule>"));
    EXPECT_EQ(CalcModuleIdent(ckActuator), QStringLiteral("Antriebskraefte"));
    EXPECT_STREQ(CalcDocumentKind(24).Extension, ".MCV");
    EXPECT_STREQ(CalcDocumentKind(18).Extension, ".MVM");
    EXPECT_STREQ(CalcDocumentKind(21).Extension, "");
    EXPECT_STREQ(CalcDocumentKind(99).DocumentName, "");
}

TEST(CalcKinds, LookupsFollowTheRegistry)
{
    EXPECT_EQ(CalcSCM(ckTez), nullptr);
    EXPECT_EQ(CalcKindOfSCM(&TFakeSCM::StaticClassInfo()), cNoCalcKind);

    RegisterClass(TFakeSCM::StaticClassInfo());
    RegisterClass(TOther::StaticClassInfo());
    EXPECT_EQ(CalcSCM(ckTez), &TFakeSCM::StaticClassInfo()); // case-insensitive class name
    for (int k = 1; k < cCalcKindCount; ++k)
        EXPECT_EQ(CalcSCM(k), nullptr) << k;
    EXPECT_EQ(CalcKindOfSCM(&TFakeSCM::StaticClassInfo()), ckTez);
    EXPECT_EQ(CalcKindOfSCM(&TOther::StaticClassInfo()), cNoCalcKind);
    EXPECT_EQ(CalcKindOfSCMName(QStringLiteral("TSCMTez")), cNoCalcKind); // exact comparison
    EXPECT_EQ(CalcKindOfSCMName(QStringLiteral("tSCMTez")), ckTez);

    auto made = FindClass(QStringLiteral("TSCMTEZ")).Create();
    ASSERT_TRUE(made);
    EXPECT_EQ(made->ClassName(), QStringLiteral("tSCMTez"));
    EXPECT_TRUE(made->InheritsFrom(TObject::StaticClassInfo()));
    EXPECT_FALSE(TOther::StaticClassInfo().CanCreate());

    UnRegisterClass(TFakeSCM::StaticClassInfo());
    UnRegisterClass(TOther::StaticClassInfo());
    EXPECT_EQ(CalcSCM(ckTez), nullptr);
    EXPECT_THROW((void)FindClass(QStringLiteral("tSCMTez")), EMxException);
}

} // namespace

namespace {

struct TCastBase
{
    virtual ~TCastBase() = default;
};
struct TCastOther
{
    virtual ~TCastOther() = default;
    int Mark = 7;
};
struct TCastBoth : TCastBase, TCastOther
{
};

// Made before the thread's first cached cast, so destroyed after its cache, as statics are at exit.
struct TLateCaster
{
    TCastBoth* Object = nullptr;
    int* Seen = nullptr;
    ~TLateCaster()
    {
        if (TCastOther* o = MxCachedCast<TCastOther>(static_cast<TCastBase*>(Object))) *Seen = o->Mark;
    }
};

} // namespace

TEST(CachedCast, FindsThePartAndStillCastsAfterItsThreadsCacheIsGone)
{
    TCastBoth both;
    TCastBase plain;
    int seen = 0;
    std::thread([&] {
        thread_local TLateCaster late;
        late.Object = &both;
        late.Seen = &seen;
        for (int i = 0; i < 2; ++i) { // the second time from the cache
            EXPECT_EQ(MxCachedCast<TCastOther>(static_cast<TCastBase*>(&both)), static_cast<TCastOther*>(&both));
            EXPECT_EQ(MxCachedCast<TCastOther>(&plain), nullptr);
        }
    }).join();
    EXPECT_EQ(seen, 7);
}
