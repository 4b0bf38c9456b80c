// The material-data module, driven from a document's main module through its compound module, on both
// material databases: the fixture folders loaded the program's way, with the rows each case needs written
// by the tests.

#include "calc/modules/MessageCatalogue.h"
#include "databases/calcmodules/CCMMaterialData.h"
#include "databases/en13480/DataModuleMatDB.h"
#include "databases/en13480/EN13480Description.h"
#include "databases/tests/DBTestEnv.h"
#include "databases/tests/CalcModuleEnv.h"
#include "foundation/numbers/MathUtil.h"

namespace {

// Beside the fixture's class 1 "Stahl" (materials "Baustahl" with an E curve 11.5 + 0.0125 T, "Edelstahl",
// expansion classes "Ferritisch" A 11.1 B 0.0072 and "Austenitisch", conditions "neu" 0.05 mm and
// "angerostet" 0.15 mm): the class of the EN 13480 steels, a plastics class, an expansion class
// "Hochlegiert" that is also a material's name, a material without density, and an Rp0.2 curve
// 235 - 0.2 T of "Baustahl".
void WriteMaterials()
{
    Rows("MATClasses", {{17}, {5}});
    Rows("MATClassName", {{3, 17, 2, "Stahl nach EN 13480"},
                          {4, 17, 3, "Steel to EN 13480"},
                          {5, 5, 2, "Kunststoff"},
                          {6, 5, 3, "Plastic"}});
    Rows("MATRoughness", {{1, 17, 0.045}, {2, 17, 0.1}, {1, 5, 0.0015}});
    Rows("MATExpansion", {{3, 5, 80.0, 0.0, 400.0}, {4, 1, 16.0, 0.01, 5000.0}});
    Rows("MATExpName", {{5, 3, 2, "Hart-PVC"}, {6, 3, 3, "Rigid PVC"}, {7, 4, 2, "Hochlegiert"}, {8, 4, 3, "High alloy"}});
    Rows("MATNumber", {{4, 2, TFieldValue(), "", false}, {5, 4, 7900.0, "", false}, {6, 3, 1400.0, "", false}});
    Rows("MATNrName", {{4, 4, 2, "Edelstahl ohne Dichte", 1, ""},
                       {5, 5, 2, "Hochlegiert", 1, ""},
                       {6, 6, 2, "PVC-U", 1, ""},
                       {104, 4, 3, "Stainless without density", 1, ""},
                       {105, 5, 3, "High alloy", 1, ""},
                       {106, 6, 3, "PVC-U", 1, ""}});
    Rows("MATCross", {{2, 1, 3}});
    Rows("MATCurves", {{3, 1, 20.0, 400.0, 235.0, -0.2, TFieldValue(), TFieldValue(), TFieldValue(), TFieldValue(),
                        TFieldValue(), TFieldValue(), TFieldValue(), TFieldValue(), 1, false, 0.0}});
}

class MaterialModule : public DBTest
{
protected:
    MaterialModule()
    {
        SetDataModuleMaterial(std::make_unique<TDataModuleMaterial>());
        SetDataModuleMatDB(std::make_unique<TDataModuleMatDB>());
        InstallEN13480Description();
        const QString folder = NewFolder("db");
        CopyFixture("material", folder);
        CopyFixture("en13480", folder);
        QString path = folder;
        loaded = DataModuleMatDB()->LoadDatabase(path, true);
        DataModuleMatDB()->SetLanguageNo(2, 2);
        WriteMaterials();
        doc = std::make_unique<TMaterialDocument>();
        container.SetActive(true);
        material = std::make_unique<TCCMMaterialData>();
        material->SetCalcMessageContainer(&container);
        doc->SetCalcMessages(&container);
        material->SetCalcSource(doc->Source.get());
        material->SetActive(true);
    }
    ~MaterialModule() override
    {
        material.reset();
        doc.reset();
        DescriptionFactories().EN13480Description = nullptr;
        SetDataModuleMatDB(nullptr);
        SetDataModuleMaterial(nullptr);
    }
    TCMMaterialData& cm() { return material->CalcModule(); }
    TMaterialDocument& d() { return *doc; }
    void ByDatabase(const QString& materialClass, const QString& name, const QString& condition)
    {
        d().MaterialClass->SetText(materialClass);
        d().Material->SetText(name);
        d().Condition->SetText(condition);
    }

    bool loaded = false;
    TCalcMessageContainer container;
    std::unique_ptr<TMaterialDocument> doc;
    std::unique_ptr<TCCMMaterialData> material;
};

TEST_F(MaterialModule, ItemsComponentsAndWiring)
{
    ASSERT_TRUE(loaded);
    const char* names[] = {"NormInput", "EN13480Name", "EN13480No", "Material", "ExpansionClass", "MaterialClass",
                           "Condition", "SteelType", "T1", "e", "hz", "Alpha", "Alin", "Blin", "CM", "K", "EM",
                           "RhoM", "SChar", "RM", "Rp02", "Rp10", "SrTt", "Rp02_20", "Rp10_20", "Rm_20", "SrTt_20",
                           "LambdaM", "CPM", "A", "tMatMin", "tMatMax"};
    ASSERT_EQ(cm().GetParameterCount(), 32);
    for (int i = 0; i < 32; ++i)
        EXPECT_EQ(cm().CalcItemsInDeclarationOrder()[i]->GetName(), QString::fromLatin1(names[i]));
    EXPECT_EQ(cm().Name(), "fCMMaterialData1");
    EXPECT_EQ(material->OwnCalcSource().Name(), "fCalcSourceMaterialData1");
    EXPECT_EQ(material->Connector().Name(), "fCalcConnectorMaterialData1");
    EXPECT_TRUE(material->Connector().GetEnabled());
    EXPECT_EQ(material->Connector().InConnections().Count(), 11);
    EXPECT_EQ(material->Connector().OutConnections().Count(), 20);
    EXPECT_EQ(material->Connector().OutConnections().ConnectionList().last(), "tMatMax|tMatMax");
    EXPECT_EQ(material->GetCalcSource(), doc->Source.get());
    // Names reach their items without regard to case; the document's Tp feeds e.
    EXPECT_EQ(cm().SteelType->GetSourceCalcItem(), d().SteelType);
    EXPECT_EQ(cm().hz->GetSourceCalcItem(), d().Hz);
    EXPECT_EQ(cm().e->GetSourceCalcItem(), d().Tp);
    EXPECT_EQ(d()["EM"]->GetSourceCalcItem(), cm().EM);

    // The lists of a module on its own.
    TCMMaterialData alone;
    EXPECT_EQ(alone.MaterialClass->GetValueList(), (QStringList{"Kunststoff", "Stahl", "Stahl nach EN 13480"}));
    EXPECT_EQ(alone.ExpansionClass->GetValueList(),
              (QStringList{"Austenitisch", "Ferritisch", "Hart-PVC", "Hochlegiert"}));
    EXPECT_TRUE(alone.Material->GetValueList().contains("Baustahl"));
    EXPECT_EQ(alone.EN13480No->GetValueList(), (QStringList{"1.0038", "1.0345", "1.4571", "1.7335"}));
    EXPECT_TRUE(alone.EN13480Name->GetValueList().contains("P235GH Rohr"));
    EXPECT_EQ(alone.SteelType->GetValueCount(), 6);
    EXPECT_EQ(alone.NormInput->GetValueList(), (QStringList{"EN 13480", "VDI/VDE 2040-2", ""}));
}

TEST_F(MaterialModule, NewCompoundModuleTakesTheMaterialDatabase)
{
    TCCMMaterialData fresh;
    EXPECT_EQ(fresh.CalcModule().NormInput->GetSwitchStatus(), 2);
    EXPECT_EQ(fresh.CalcModule().NormInput->GetText(), QString());

    d().T1->SetValue(220);
    ByDatabase("Stahl", "Baustahl", "neu");
    EXPECT_EQ(d()["RhoM"]->GetValue(), 7850);
    // The fixture's curves at 220 C: 11.5 + 0.0125 x 220 = 14.25 and 235 - 0.2 x 220 = 191.
    EXPECT_NEAR(double(d()["EM"]->GetValue()), 14.25, 1e-12);
    EXPECT_NEAR(double(d()["Rp02"]->GetValue()), 191, 1e-12);
    EXPECT_EQ(d()["RM"]->GetValue(), NA) << "no curve: no value, no message";
    EXPECT_EQ(d().ExpansionClass->GetText(), "Ferritisch") << "the material's expansion class";
    // 1e-6 x (11.1 + 0.0072 x (220 - 20)) = 1.254e-5 1/K.
    EXPECT_NEAR(double(d()["Alpha"]->GetValue()), 1.254e-5, 1e-17);
    EXPECT_EQ(d().K->GetValue(), 0.05L);
    EXPECT_EQ(cm().Material->GetInputState(), isDataBase);
    EXPECT_EQ(CountOf(container, cMsgApproximated), 0);
    EXPECT_TRUE(Table("MATCross").Filtered()) << "left on the last material";
}

TEST_F(MaterialModule, ExpansionCoefficientAtTheTemperature)
{
    d().T1->SetValue(220);
    d().ExpansionClass->SetText("Hochlegiert");
    // 1e-6 x (16.0 + 0.01 x (220 - 20)) = 1.8e-5 1/K.
    EXPECT_EQ(d()["Alin"]->GetValue(), 16.0L);
    EXPECT_EQ(d()["Blin"]->GetValue(), 0.01L);
    EXPECT_NEAR(double(d()["Alpha"]->GetValue()), 1.8e-5, 1e-18);
    EXPECT_EQ(d()["CM"]->GetValue(), 5000);
}

TEST_F(MaterialModule, WithoutTemperatureNoTemperatureValues)
{
    ByDatabase("Stahl", "Baustahl", "neu");
    for (const char* name : {"EM", "Rp02", "RM", "Alpha"}) EXPECT_EQ(d()[name]->GetValue(), NA) << name;
    EXPECT_EQ(d()["RhoM"]->GetValue(), 7850);
    EXPECT_EQ(d()["Alin"]->GetValue(), 11.1L);
}

TEST_F(MaterialModule, UnknownMaterialKeepsOnlyWhatTheUserEntered)
{
    d().T1->SetValue(220);
    d().MaterialClass->SetText("Stahl");
    // A looked-up value goes: to the class's default, here none.
    d().Material->SetText("Baustahl");
    ASSERT_EQ(d()["RhoM"]->GetValue(), 7850);
    d().Material->SetText("Unbekannt");
    EXPECT_EQ(cm().Material->GetInputState(), isUser);
    EXPECT_EQ(d()["RhoM"]->GetValue(), NA);
    EXPECT_EQ(d()["EM"]->GetValue(), NA);
    // An entered one stays.
    Enter(d()["RhoM"], 8000);
    d().Material->SetText("Auch unbekannt");
    EXPECT_EQ(d()["RhoM"]->GetValue(), 8000);
}

// A newly chosen EN 13480 material brings its own values, not the user's earlier ones.
TEST_F(MaterialModule, NewEN13480MaterialCancelsUserValues)
{
    Enter(d()["RhoM"], 8000);
    ASSERT_EQ(cm().RhoM->GetInputState(), isUser);
    d().EN13480No->SetText("1.0345");
    EXPECT_EQ(d()["RhoM"]->GetValue(), 7850);
    EXPECT_NE(cm().RhoM->GetInputState(), isUser);
}

TEST_F(MaterialModule, ApproximatedElasticModulusIsReported)
{
    d().T1->SetValue(220);
    ByDatabase("Stahl", "Baustahl", "neu");
    EXPECT_EQ(CountOf(container, 107), 0);
    cm().EM->SetIsApproximated(true);
    d().T1->SetValue(230);
    EXPECT_EQ(MessagesOn(container, d()["EM"]), std::vector<int>{107});
}

TEST_F(MaterialModule, MissingDensityDefaultsOnlyForTheEN13480Class)
{
    struct Case
    {
        const char* materialClass;
        Extended rho;
        std::vector<int> messages;
    } cases[] = {{"Stahl nach EN 13480", 7850, {cMsgApproximated}}, {"Stahl", NA, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.materialClass);
        d().Material->SetText("Edelstahl ohne Dichte");
        d().MaterialClass->SetText(QString::fromLatin1(c.materialClass));
        EXPECT_EQ(d()["RhoM"]->GetValue(), c.rho);
        EXPECT_EQ(MessagesOn(container, d()["RhoM"]), c.messages);
    }
    EXPECT_EQ(TCMMaterialData::DefaultRhoM(17), 7850);
    EXPECT_EQ(TCMMaterialData::DefaultRhoM(1), NA);
}

// No material chosen: the pipe is of its class's first material that has a density (the fixture's class "Stahl"
// holds "Baustahl", 7850 kg/m3, id 1; "Kunststoff" only "PVC-U", 1400 kg/m3), marked approximated. Without a class,
// or of a class the table lacks, it has no default material.
TEST_F(MaterialModule, APipeWithoutAChosenMaterialIsOfItsClassDefaultMaterial)
{
    const struct
    {
        const char* materialClass;
        Extended rho;
        std::vector<int> messages;
    } cases[] = {{"Stahl", 7850, {cMsgApproximated}},
                 {"Kunststoff", 1400, {cMsgApproximated}},
                 {"", NA, {}},
                 {"Unbekannte Klasse", NA, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.materialClass);
        d().Material->SetText(QString());
        d().MaterialClass->SetText(QString::fromLatin1(c.materialClass));
        EXPECT_EQ(d()["RhoM"]->GetValue(), c.rho);
        EXPECT_EQ(MessagesOn(container, d()["RhoM"]), c.messages);
    }
}

// Each choice selects the names that belong to it.
TEST_F(MaterialModule, SelectionCascade)
{
    d().Material->SetText("Baustahl");
    EXPECT_EQ(d().ExpansionClass->GetText(), "Ferritisch");
    EXPECT_EQ(d().MaterialClass->GetText(), "Stahl");

    // An expansion class that is also a material's name selects that material: the current one is ferritic.
    d().ExpansionClass->SetText("Hochlegiert");
    EXPECT_EQ(d().Material->GetText(), "Hochlegiert");
    EXPECT_EQ(d().MaterialClass->GetText(), "Stahl");
    // Back to an expansion class of the current material's own: the material stays.
    d().Material->SetText("Edelstahl");
    EXPECT_EQ(d().ExpansionClass->GetText(), "Austenitisch");
    EXPECT_EQ(d().Material->GetText(), "Edelstahl");

    // Another class: the looked-up expansion class of a different class goes, the condition list is the
    // class's own, and a condition it holds is kept.
    d().Condition->SetText("neu");
    EXPECT_EQ(d().Condition->GetValueList(), (QStringList{"angerostet", "neu"}));
    EXPECT_EQ(d().K->GetValue(), 0.05L);
    d().MaterialClass->SetText("Kunststoff");
    EXPECT_EQ(d().ExpansionClass->GetText(), QString());
    EXPECT_EQ(d().Condition->GetValueList(), QStringList{"neu"});
    EXPECT_EQ(d().Condition->GetText(), "neu");
    EXPECT_EQ(d().K->GetValue(), 0.0015L);
    // A condition the new list lacks is left unselected.
    d().MaterialClass->SetText("Stahl");
    d().Condition->SetText("angerostet");
    d().MaterialClass->SetText("Kunststoff");
    EXPECT_EQ(d().Condition->GetSwitchStatus(), -1);
}

TEST_F(MaterialModule, EN13480NumberTheDatabaseLacks)
{
    d().Condition->SetText("neu");
    d().EN13480No->SetText("9.9999");
    EXPECT_EQ(d().NormInput->GetSwitchStatus(), 2) << "not found: the material database";
    d().NormInput->SetText("EN 13480");
    for (const char* name : {"Rp02", "RM", "EM", "Alpha", "RhoM", "CM", "Rp10", "SrTt", "Rp02_20", "LambdaM", "A"})
        EXPECT_EQ(d()[name]->GetValue(), NA) << name;
    EXPECT_NE(cm().SteelType->GetInputState(), isDataBase);
    EXPECT_EQ(d().MaterialClass->GetText(), "Stahl nach EN 13480");
    EXPECT_EQ(d().K->GetValue(), 0.045L) << "the roughness of class 17";
    EXPECT_FALSE(cm().Material->GetUtilized());
}

TEST_F(MaterialModule, EntriesOfTheCombinedList)
{
    // 1.0038 is a material of the earlier database in the EN 13480 list.
    d().EN13480No->SetText("1.0038");
    EXPECT_EQ(d().NormInput->GetSwitchStatus(), 1);
    EXPECT_EQ(d().Material->GetText(), "Baustahl");
    EXPECT_EQ(d().EN13480Name->GetText(), "S235JR");
    // An EN 13480 material: its name completed, the earlier database's material emptied.
    d().EN13480No->SetText("1.0345");
    EXPECT_EQ(d().NormInput->GetSwitchStatus(), 0);
    EXPECT_EQ(d().Material->GetText(), QString());
    EXPECT_EQ(d().EN13480Name->GetText(), "P235GH Rohr");
    EXPECT_EQ(cm().EN13480No->GetInputState(), isDataBase);
    ASSERT_NE(cm().Description(), nullptr);
    EXPECT_TRUE(cm().Description()->GetMaterialFound());
    EXPECT_EQ(d()["RhoM"]->GetValue(), 7850) << "rho20 of 1.0345";
    EXPECT_EQ(d().SteelType->GetSwitchStatus(), int(stNonAustenitic));
    EXPECT_EQ(cm().SteelType->GetInputState(), isDataBase);
    // By name, the same.
    d().EN13480Name->SetText("X6CrNiMoTi17-12-2");
    EXPECT_EQ(d().EN13480No->GetText(), "1.4571");
    EXPECT_EQ(d().NormInput->GetSwitchStatus(), 0);
}

TEST_F(MaterialModule, LanguageChangeTranslatesTheNames)
{
    d().T1->SetValue(100);
    ByDatabase("Stahl", "Baustahl", "neu");
    ASSERT_EQ(d().ExpansionClass->GetText(), "Ferritisch");
    DataModuleMatDB()->SetLanguageNo(3, 2);
    material->AfterTranslate();
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(d().Material->GetText(), "Structural steel");
    EXPECT_EQ(d().MaterialClass->GetText(), "Steel");
    EXPECT_EQ(d().ExpansionClass->GetText(), "Ferritic");
    EXPECT_EQ(d().Condition->GetText(), "new");
    EXPECT_EQ(d().K->GetValue(), 0.05L);
    EXPECT_TRUE(cm().MaterialClass->GetValueList().contains("Steel")) << "the lists in the new language";

    // The next choice is handled in the new language.
    d().Material->SetText("High alloy");
    EXPECT_EQ(d().ExpansionClass->GetText(), "High alloy");
    EXPECT_EQ(d()["Alin"]->GetValue(), 16.0L);
}

TEST_F(MaterialModule, LanguageChangeTranslatesTheEN13480Name)
{
    d().Condition->SetText("neu");
    d().EN13480Name->SetText("P235GH Rohr");
    ASSERT_EQ(d().NormInput->GetSwitchStatus(), 0);
    DataModuleMatDB()->SetLanguageNo(3, 2);
    material->AfterTranslate();
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(d().EN13480Name->GetText(), "P235GH tube");
    EXPECT_EQ(d().EN13480No->GetText(), "1.0345");
    EXPECT_EQ(d().NormInput->GetSwitchStatus(), 0);
    EXPECT_EQ(d().MaterialClass->GetText(), "Steel to EN 13480");
    EXPECT_EQ(d().Condition->GetText(), "new");
    EXPECT_EQ(d().K->GetValue(), 0.045L);
}

TEST_F(MaterialModule, FailedLanguageChangeShowsItsBox)
{
    SetDataModuleMaterial(nullptr);
    EXPECT_NO_THROW(material->AfterTranslate());
    const auto messages = Messages();
    ASSERT_EQ(messages.size(), 2u) << "the lists' box, then the translation's";
    EXPECT_TRUE(messages.back().startsWith("Internal Error in TCMMaterialData.DoAfterTranslate.\r"));
    EXPECT_EQ(FScript.MessageCalls().back().Message.DlgType, mtWarning);
    SetDataModuleMaterial(std::make_unique<TDataModuleMaterial>());
}

TEST_F(MaterialModule, MissingDatabaseFailsTheCreationWithOneBox)
{
    for (int which = 0; which < 2; ++which) {
        SCOPED_TRACE(which);
        auto kept = SetDataModuleMatDB(nullptr);
        std::unique_ptr<TDataModuleMaterial> keptMaterial;
        if (which == 1) {
            SetDataModuleMatDB(std::move(kept));
            SetDataModuleMaterial(nullptr);
        }
        const auto before = Messages().size();
        EXPECT_ANY_THROW(TCCMMaterialData made);
        const auto messages = Messages();
        ASSERT_EQ(messages.size(), before + 1);
        EXPECT_EQ(messages.back(), "Die Materialdatenbank wurde nicht geladen.");
        if (which == 0)
            SetDataModuleMatDB(std::move(kept));
        else
            SetDataModuleMaterial(std::make_unique<TDataModuleMaterial>());
    }
}

} // namespace
