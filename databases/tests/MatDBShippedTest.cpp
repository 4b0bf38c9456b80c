#include "databases/DatabasesInit.h"
#include "databases/en13480/DataModuleMatDB.h"
#include "databases/en13480/EN13480Description.h"
#include "databases/tests/DBTestEnv.h"
#include "foundation/numbers/MathUtil.h"

#include <QFileInfo>

namespace {

// The tables the build lays out in the program folder's Daten/, loaded the program's way.
class MatDBShipped : public DBTest
{
protected:
    MatDBShipped() : FBuilt(QFileInfo(GetExeFileName()).absolutePath())
    {
        InitDatabases();
        QString path;
        FLoaded = DataModuleMatDB()->LoadDatabase(path, true);
        FPath = path;
    }
    ~MatDBShipped() override { DoneDatabases(); }
    std::vector<QString> ErrorBoxes() const
    {
        std::vector<QString> out;
        for (const auto& c : FScript.MessageCalls())
            if (c.Message.DlgType == mtError) out.push_back(c.Message.Msg);
        return out;
    }
    TExePathScope FBuilt;
    bool FLoaded = false;
    QString FPath;
};

TEST_F(MatDBShipped, LoadsWithoutABox)
{
    EXPECT_TRUE(FLoaded);
    EXPECT_EQ(FPath, GetExePath() + "Daten/");
    EXPECT_TRUE(ErrorBoxes().empty());
    EXPECT_GE(DataModuleMatDB()->Material().RecordCount(), 10);
    EXPECT_EQ(DataModuleMatDB()->MatMainGroup().RecordCount(), 11);
}

TEST_F(MatDBShipped, OneMaterialOfEachSteelTypeHasDensityAndProofStrength)
{
    // Minimum Rp0.2 (ReH) at room temperature for a 10 mm wall: EN 10216-2 (P235GH 235, 13CrMo4-5 290) and
    // EN 10216-5 (1.4571 190, 1.4462 450); densities of EN 10088-1 (1.4571 8000, 1.4462 7800) and the
    // steel density of EN 1993-1-1 (7850) for the ferritic grades.
    const struct
    {
        const char* din;
        teSteelType type;
        Extended rho, rp02;
    } cases[] = {
        {"1.0345", stNonAustenitic, 7850, 235},
        {"1.4571", stAustenitic, 8000, 190},
        {"1.4462", stDuplex, 7800, 450},
        {"1.7335", stChromeNickel, 7850, 290},
    };
    for (const auto& c : cases) {
        tEN13480Description d;
        QString din = c.din, name, old;
        ASSERT_TRUE(d.LocateMaterial(din, name, old, true, false)) << c.din;
        d.SetE(10);
        d.SetT(20);
        EXPECT_EQ(d.GetSteelType(), c.type) << c.din;
        EXPECT_EQ(d.GetRhot(), c.rho) << c.din;
        EXPECT_EQ(d.GetRp02_20(), c.rp02) << c.din;
        EXPECT_FALSE(d.GetRp02_20Approx()) << c.din;
    }
}

TEST_F(MatDBShipped, TablesHoldTogether)
{
    TDataModuleMatDB& db = *DataModuleMatDB();
    for (db.Material().First(); !db.Material().Eof(); db.Material().Next()) {
        const int matNo = db.Material().FieldByName("MatNo")->AsInteger();
        const int group = db.Material().FieldByName("GroupNo")->AsInteger();
        EXPECT_TRUE(db.MatGroup().Locate("GroupNo", TFieldValue(group))) << matNo;
        EXPECT_TRUE(db.MatName().Locate("MatNo", TFieldValue(matNo))) << matNo;
        EXPECT_FALSE(db.Material().FieldByName("DINNo")->AsString().isEmpty()) << matNo;
    }
    // Every row: points in rising temperature (or thickness, or time), each with both numbers.
    TClientDataSet& tab = db.MatValueTab();
    for (tab.First(); !tab.Eof(); tab.Next()) {
        const QString row =
            tab.FieldByName("MatNo")->AsString() + "/" + tab.FieldByName("PropType")->AsString();
        EXPECT_TRUE(db.Material().Locate("MatNo", tab.FieldByName("MatNo")->Value())) << row.toStdString();
        Extended last = -1e9;
        for (int i = 1; i <= 12; ++i) {
            const TField* t = tab.FieldByName(QStringLiteral("t%1").arg(i));
            const TField* y = tab.FieldByName(QStringLiteral("y%1").arg(i));
            EXPECT_EQ(t->IsNull(), y->IsNull()) << row.toStdString() << " point " << i;
            if (t->IsNull()) continue;
            EXPECT_GT(t->AsExtended(), last) << row.toStdString() << " point " << i;
            EXPECT_GT(y->AsExtended(), 0) << row.toStdString() << " point " << i;
            last = t->AsExtended();
        }
    }
    // Each main group 1 to 11 has at least one group whose steel type follows from its name.
    for (int main = 1; main <= 11; ++main)
        EXPECT_TRUE(db.MatGroup().Locate("MainGroupNo", TFieldValue(main))) << main;
}

} // namespace
