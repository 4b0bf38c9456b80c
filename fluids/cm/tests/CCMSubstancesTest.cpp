// The compound substance module, and the substance module's reactions that reach the mixture list, the
// language and the document load.

#include "calc/items/ParameterKinds.h"
#include "calc/modules/CalcDecl.h"
#include "calc/modules/CalcModule.h"
#include "calc/sources/CalcSource.h"
#include "fluids/CDSAGA.h"
#include "fluids/cm/CCMSubstances.h"
#include "fluids/cm/tests/SubstanceModuleFixture.h"
#include "foundation/settings/UMainOptions.h"

#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <stdexcept>

using namespace fixture;

namespace {

TEST(CompoundSubstanceModule, ConnectorsAndTheirSource)
{
    // Declared before the module in these tests: it swaps the record factory and the name list,
    // and reverse destruction removes the module before the originals return.
    TSubstanceWorld world;
    TCCMSubstances c;
    EXPECT_TRUE(c.MainConnector().GetEnabled());
    EXPECT_FALSE(c.EnterMConnector().GetEnabled());
    EXPECT_FALSE(c.EnterRhoNConnector().GetEnabled());
    EXPECT_FALSE(c.EnterRiConnector().GetEnabled());
    // The counts pin the whole pair tables, so publishing or withdrawing an item of the compound
    // module has to be followed here.
    EXPECT_EQ(c.MainConnector().InConnections().Count(), 33);
    EXPECT_EQ(c.MainConnector().OutConnections().Count(), 26);
    // A pair reads inner name, bar, outer name: the inner PvW goes out as PvW1.
    EXPECT_TRUE(c.MainConnector().OutConnections().ConnectionList().contains(QStringLiteral("PvW|PvW1")));
    EXPECT_TRUE(c.MainConnector().OutConnections().ConnectionList().contains(QStringLiteral("xMv|xMv1")));
    EXPECT_EQ(c.CMSubstances().Name(), QStringLiteral("fCMSubstancesX"));
    EXPECT_EQ(c.CMSubstances().SaturatedPhase->GetSwitchStatus(), 1);

    // Passing through 0 makes the step to 2 a real change, whatever the switch stood on. Of the
    // three entry connectors just the one for M opens.
    c.CMSubstances().RhoNRiM->SetSwitchStatus(0);
    c.CMSubstances().RhoNRiM->SetSwitchStatus(2);
    EXPECT_TRUE(c.EnterMConnector().GetEnabled());
    EXPECT_FALSE(c.EnterRhoNConnector().GetEnabled());
    EXPECT_FALSE(c.EnterRiConnector().GetEnabled());

    TCalcSource outer;
    c.SetCalcSource(&outer);
    EXPECT_EQ(c.GetCalcSource(), &outer);
    // The source has to reach the entry connectors as well, including the two that are disabled at
    // this moment.
    for (TCalcConnector* k : {&c.EnterMConnector(), &c.EnterRhoNConnector(), &c.EnterRiConnector()})
        EXPECT_EQ(k->GetCalcSource(), &outer);
    // outer was declared after c and is destroyed first, so c has to let go of it here.
    c.SetCalcSource(nullptr);
}

TEST(CompoundSubstanceModule, PropertiesAndTheirRenamings)
{
    TSubstanceWorld world;
    TCCMSubstances c;
    TCMSubstances& m = c.CMSubstances();
    // A null inner marks a name the compound module must not answer to: three items it holds back,
    // and Lambda1, which goes by Lambda outside.
    const struct
    {
        const char* property;
        TCalcItem* inner;
    } cases[] = {{"P1", m.p1},       {"Rho1", m.rho1}, {"Lambda", m.Lambda1}, {"H", m.H1},     {"S", m.S1},
                 {"Cp", m.cp1},      {"Cv", m.cv1},    {"Fluidname", m.FluidName}, {"PvW", m.PvW}, {"T1", m.T1},
                 {"Range", nullptr}, {"Rho25", nullptr}, {"RhoLDeviation", nullptr}, {"Lambda1", nullptr}};
    for (const auto& k : cases)
        EXPECT_EQ(c.Property(QString::fromLatin1(k.property)), k.inner) << k.property;
    EXPECT_EQ(c.GetChangePhase(), m.ChangePhase);
}

TEST(CompoundSubstanceModule, AfterCalculateNamesTheCompoundModule)
{
    TSubstanceWorld world;
    TCCMSubstances c;
    TObject* sender = nullptr;
    int calls = 0;
    // The calculation runs on the inner module, yet a listener must be told of the compound one,
    // the object it subscribed to.
    c.OnAfterCalculate = [&](TObject* s) {
        sender = s;
        ++calls;
    };
    TCMSubstances& m = c.CMSubstances();
    m.FluidName->SetText(QStringLiteral("*Wasser/Wasserdampf"));
    m.Phase->SetSwitchStatus(phLiquid);
    m.T1->SetValue(20);
    m.p1->SetValue(5);
    m.SetActive(true);
    m.Calculate();
    // Bounded from below, so a calculation that reports more than once still passes; the sender of
    // the last report is what is compared.
    EXPECT_GE(calls, 1);
    EXPECT_EQ(sender, &c);
}

// A document's side of the main connector: only the names of the pairs under test, plus the three items the
// compound module does not publish.
class TOuterModule : public TCalcModule
{
public:
    // The names given to DeclareItem are what the connector pairs are matched against, so they
    // follow the outer spelling, PvW1 and not PvW. The source is linked last, when the items are
    // declared and the module is active.
    TOuterModule() : TCalcModule(nullptr)
    {
        SetName(QStringLiteral("Outer"));
        T1 = NewItem<TInputParameter>(qTemperature);
        P1 = NewItem<TInputParameter>(qPressureBar);
        PvW1 = NewItem<TOutputParameter>(qPressureBar);
        Range = NewItem<TOutputParameter>(qPortion);
        Rho25 = NewItem<TOutputParameter>(qPortion);
        RhoLDeviation = NewItem<TOutputParameter>(qPortion);
        DeclareItem(QStringLiteral("T1"), T1);
        DeclareItem(QStringLiteral("P1"), P1);
        DeclareItem(QStringLiteral("PvW1"), PvW1);
        DeclareItem(QStringLiteral("Range"), Range);
        DeclareItem(QStringLiteral("Rho25"), Rho25);
        DeclareItem(QStringLiteral("RhoLDeviation"), RhoLDeviation);
        BuildParameterList();
        SetActive(true);
        Source = std::make_unique<TCalcSource>();
        Source->SetName(QStringLiteral("OuterSource"));
        Source->SetLinkedCalcModule(this);
    }
    // Drops the source while the module it is linked to is still whole; the base class is taken
    // down afterwards.
    ~TOuterModule() override { Source.reset(); }

    TInputParameter* T1;
    TInputParameter* P1;
    TOutputParameter* PvW1;
    TOutputParameter* Range;
    TOutputParameter* Rho25;
    TOutputParameter* RhoLDeviation;
    std::unique_ptr<TCalcSource> Source;
};

TEST(CompoundSubstanceModule, TheWaterVapourPressureReachesTheDocumentAsPvW1)
{
    TSubstanceWorld world;
    // Lives outside the inner block, so the document side outlasts the compound module connected
    // to it.
    TOuterModule outer;
    {
        TCCMSubstances c;
        TCMSubstances& m = c.CMSubstances();
        for (TCalcItem* item : m.CalcItemsInDeclarationOrder())
            item->SetIsUsed(true);
        c.SetCalcSource(outer.Source.get());
        // Data runs both ways over one connector: the inner T1 and p1 take the outer items as
        // their source, while the outer PvW1 takes the inner PvW.
        EXPECT_EQ(m.T1->GetSourceCalcItem(), outer.T1);
        EXPECT_EQ(m.p1->GetSourceCalcItem(), outer.P1);
        EXPECT_EQ(outer.PvW1->GetSourceCalcItem(), m.PvW);
        // Both sides own an item of each of these names, so an empty source proves that no pair
        // joins them, not that one end was absent.
        for (TCalcItem* notPublished : {static_cast<TCalcItem*>(outer.Range), static_cast<TCalcItem*>(outer.Rho25),
                                        static_cast<TCalcItem*>(outer.RhoLDeviation)})
            EXPECT_EQ(notPublished->GetSourceCalcItem(), nullptr) << notPublished->GetName().toStdString();
        EXPECT_EQ(m.Range->GetSourceCalcItem(), nullptr);
        EXPECT_EQ(m.Rho25->GetSourceCalcItem(), nullptr);
        EXPECT_EQ(m.RhoLDeviation->GetSourceCalcItem(), nullptr);

        // Saturated moist nitrogen at 60 C: the water vapour holds its saturation pressure, 0.19946 bar
        // (IF97 saturation table, 333.15 K: 19.946 kPa).
        m.FluidName->SetText(QStringLiteral("Stickstoff"));
        // With the automatic change off, the phase stays the gas chosen on the next line.
        m.ChangePhase->SetChecked(false);
        m.Phase->SetSwitchStatus(phGas);
        m.GasMedium->SetSwitchStatus(1);
        m.HumidityType->SetSwitchStatus(0);
        // At 100 % the partial pressure of the vapour equals its saturation pressure, so the table
        // value can be expected directly. The total of 1.5 bar lies well above 0.19946 bar, which
        // keeps the state possible.
        m.PhiRel->SetUserValue(100);
        // Temperature and pressure are entered on the outer items alone; the 60 read back from
        // m.T1 below shows that they came through the connection.
        outer.T1->SetValue(60);
        outer.P1->SetValue(1.5L);
        m.SetActive(true);
        m.Calculate();
        EXPECT_NEAR(static_cast<double>(m.T1->GetCalcValue()), 60.0, 1e-9);
        EXPECT_NEAR(static_cast<double>(outer.PvW1->GetCalcValue()), 0.19946, 0.19946 * 1e-3);
        c.SetCalcSource(nullptr);
    }
}

TEST(SubstanceModuleReactions, AFailingLanguageSwitchShowsOneBox)
{
    TSubstanceWorld world;
    TCMSubstances m;
    // The hook is global. The world's destructor puts the whole list source back, even when an
    // ASSERT leaves the test early.
    SubstanceListSource().FollowLanguage = [] { throw std::runtime_error("kaputt"); };
    m.DoAfterTranslate();
    const auto calls = world.Ui.MessageCalls();
    ASSERT_EQ(calls.size(), 1u);
    // The box text is a fixed head naming the method, a carriage return, and then the text of the
    // exception.
    EXPECT_EQ(calls[0].Message.Msg, QStringLiteral("Internal Error in TCMSubstances.DoAfterTranslate.\rkaputt"));
    EXPECT_EQ(calls[0].Message.DlgType, mtWarning);
    // Still usable.
    SubstanceListSource().FollowLanguage = nullptr;
    for (TCalcItem* item : m.CalcItemsInDeclarationOrder())
        item->SetIsUsed(true);
    m.FluidName->SetText(QStringLiteral("Stickstoff"));
    m.Phase->SetSwitchStatus(phGas);
    m.T1->SetValue(20);
    m.p1->SetValue(5);
    m.SetActive(true);
    m.Calculate();
    EXPECT_TRUE(IsAvail(m.rho1->GetCalcValue()));
}

// The program's mixture database on a folder of its own.
class MixtureWorld : public testing::Test
{
protected:
    // The paths are redirected before InitCDSAGA, so the database starts from the temporary
    // folders. The old template paths are read first, because TearDown has to return them.
    void SetUp() override
    {
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, fRoot.path() + QStringLiteral("/user"));
        QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, fRoot.path() + QStringLiteral("/system"));
        const QString pub = fRoot.path() + QStringLiteral("/public/");
        const QString priv = fRoot.path() + QStringLiteral("/private/");
        QDir().mkpath(pub);
        QDir().mkpath(priv);
        fOldPublic = MainOptions().PublicTemplatePath();
        fOldPrivate = MainOptions().PrivateTemplatePath();
        MainOptions().SetPublicTemplatePath(pub);
        MainOptions().SetPrivateTemplatePath(priv);
        InitCDSAGA();
    }
    // Closes the database before the template paths change back. The module of the test body is
    // already gone at this point.
    void TearDown() override
    {
        DoneCDSAGA();
        MainOptions().SetPublicTemplatePath(fOldPublic);
        MainOptions().SetPrivateTemplatePath(fOldPrivate);
    }
    QTemporaryDir fRoot;
    QString fOldPublic, fOldPrivate;
    TSubstanceWorld world;
};

TEST_F(MixtureWorld, SubstanceTypeSwitchesTheMixtureList)
{
    TCMSubstances m;
    ASSERT_NE(CDSAGA(), nullptr);
    // The switch acts on the shared database, not just on the module: 4 turns its AGA8 mode on, 5
    // (shown as GERG-2004) turns it off, and the choice list then has to match.
    m.SubstanceType->SetSwitchStatus(4);
    EXPECT_TRUE(CDSAGA()->AGA8());
    m.SubstanceType->SetSwitchStatus(5);
    EXPECT_FALSE(CDSAGA()->AGA8());
    EXPECT_EQ(m.Concentration->GetValueList(), CDSAGA()->ConcentrationList());
    EXPECT_TRUE(m.Pl1->GetUtilized());
    EXPECT_TRUE(m.tl1->GetUtilized());
    EXPECT_TRUE(m.xMv->GetUtilized());
}

TEST_F(MixtureWorld, AnUnknownMixtureEmptiesTheChoiceAndTheComposition)
{
    TCMSubstances m;
    auto* record = dynamic_cast<TFakeRecord*>(&m.FluidName->GetPropertyDescription());
    ASSERT_NE(record, nullptr);
    // A share of 0.9 is planted so that the emptying can be seen.
    record->Composition()->SetC(0, 0.9L);
    m.Concentration->SetText(QStringLiteral("Gibt es nicht"));
    EXPECT_TRUE(m.Concentration->GetText().isEmpty());
    // Either NA or 0 counts as emptied; the check fails for an available value other than 0, such
    // as the 0.9 left in place.
    EXPECT_FALSE(IsAvail(record->Composition()->GetC(0)) && record->Composition()->GetC(0) != 0);
}

TEST_F(MixtureWorld, ACancelledComparisonEndsTheLoad)
{
    TCMSubstances m;
    auto* record = dynamic_cast<TFakeRecord*>(&m.FluidName->GetPropertyDescription());
    ASSERT_NE(record, nullptr);
    ASSERT_FALSE(CDSAGA()->ConcentrationList().isEmpty());
    const QString stored = CDSAGA()->ConcentrationList().first();
    // The document's composition under a stored name differs from the list's; the question is not answered.
    m.Concentration->SetText(stored);
    ASSERT_EQ(m.Concentration->GetText(), stored);
    tAGAConcentration& c = *record->Composition();
    // Written after the name is chosen, so that a composition taken over with the choice cannot
    // replace it. Zeroing everything first leaves exactly two halves, which add up to 1.
    for (int i = 0; i < tAGAConcentration::cCount; ++i)
        c.SetC(i, 0);
    c.SetC(0, 0.5L);
    c.SetC(1, 0.5L);
    bool aborted = false;
    try {
        m.Loaded();
    } catch (const EUserAbort&) {
        aborted = true;
    }
    EXPECT_TRUE(aborted);
    // The exception leaves Loaded halfway, and the update counter must be back at 0 all the same.
    EXPECT_EQ(m.GetUpdateCounter(), 0);
}

} // namespace
