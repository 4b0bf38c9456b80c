#pragma once

#include "databases/loading/DataBaseModule.h"
#include "foundation/language/dmLanguage.h"

#include <QStringList>
#include <memory>

// The material database after EN 13480: materials with their DIN numbers, groups and names, the groups
// with their temperature limits and property polynomials, and the value tables the material description
// interpolates. Beside them an in-memory list of every material name of this database and of the
// earlier-format one, and the DIN numbers and names the material pick lists offer.
class TDataModuleMatDB : public TDataBaseModule, public IDataBaseLanguage
{
public:
    TDataModuleMatDB();
    ~TDataModuleMatDB() override;

    TClientDataSet& Material() const { return *FMaterial; }
    TClientDataSet& MatName() const { return *FMatName; }
    TClientDataSet& MatStandard() const { return *FMatStandard; }
    TClientDataSet& MatGroup() const { return *FMatGroup; }
    TClientDataSet& MatGroupPoly() const { return *FMatGroupPoly; }
    TClientDataSet& MatValueTab() const { return *FMatValueTab; }
    TClientDataSet& MatMainGroup() const { return *FMatMainGroup; }
    TClientDataSet& MatPropType() const { return *FMatPropType; }
    TClientDataSet& cdsAllMaterials() const { return *FAllMaterials; }

    int MatNo() const { return fMatNo; }
    int GroupNo() const { return fGroupNo; }
    const QStringList& DinNoList() const { return fDinNoList; }
    const QStringList& MatNameList() const { return fMatNameList; }

    // The form every caller uses: no lock.
    bool LoadDatabase(QString& Path, bool UseFoundFolder);
    // Finds the folder (asking unless "Material.CDS" is found and UseFoundFolder), optionally takes the
    // lock, loads the earlier-format database first (program's own module only), then reads every table
    // (only the exchange tables for any other module) and swaps them in when all were read. A failure
    // shows one box and leaves tables and lists as they were.
    bool LoadDatabase(QString& Path, bool& ReadOnly, bool UseFoundFolder, bool LockDatabase);

    void FillLists();
    void FillNamesList();
    // Positions the tables on a material found by DIN number, else by name. OldName is the earlier-format
    // name when the material is one of the earlier database.
    bool Locate(QString& DinNo, QString& Name, QString& OldName);
    // 1 a user's material, 2 a standard one (or a name of the earlier database), 0 unknown or empty.
    int IsModifiedByUser(QString Name, bool translate);
    QString TranslateEN13480Name(const QString& Name);
    int LanguageNo() const { return fLanguageNo; }
    // The lock file taken by a load with LockDatabase; -1 when none.
    int FileHandle() const { return fFileHandle; }
    void SetLanguageNo(int LanguageNo, int DefaultLanguageNo) override;

private:
    void FillOldMaterials();
    void SwitchFiltersOff();

    TClientDataSet* FMaterial = nullptr;
    TClientDataSet* FMatName = nullptr;
    TClientDataSet* FMatStandard = nullptr;
    TClientDataSet* FMatGroup = nullptr;
    TClientDataSet* FMatGroupPoly = nullptr;
    TClientDataSet* FMatValueTab = nullptr;
    TClientDataSet* FMatMainGroup = nullptr;
    TClientDataSet* FMatPropType = nullptr;
    std::unique_ptr<TClientDataSet> FAllMaterials;

    int fLanguageNo = 0;
    int fFileHandle = -1;
    int fMatNo = -1;
    int fGroupNo = -1;
    QStringList fDinNoList;
    QStringList fMatNameList;
};

// The program's module; null before InitDatabases and after DoneDatabases. Installing one hands back the
// module it replaces.
TDataModuleMatDB* DataModuleMatDB();
std::unique_ptr<TDataModuleMatDB> SetDataModuleMatDB(std::unique_ptr<TDataModuleMatDB> module);
