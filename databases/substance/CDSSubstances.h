#pragma once

#include "databases/loading/DataBaseModule.h"
#include "fluids/SubstanceServices.h"
#include "foundation/language/dmLanguage.h"
#include "foundation/tables/ClientDataSet.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

struct TDBCurve;

enum tUserModified : int
{
    umNotFound,
    umModified,
    umOriginal
};

// The substance database: names per language, constants, property curves and their points, the built-in
// list of outside-library fluids, and the list of external substances (water and steam, pulp) that compute
// their properties themselves. It decides for every fluid name which kind of fluid it is.
class TDataModuleCDSSubstance : public TDataBaseModule,
                                public IDataBaseLanguage,
                                public ISubstanceDataModule,
                                public IExtSubstanceList
{
public:
    // Global: the program's own module (its dialog title, the water-row check); any other module is an
    // exchange copy.
    explicit TDataModuleCDSSubstance(bool Global = true);
    ~TDataModuleCDSSubstance() override;

    TClientDataSet& PROName() const { return *FPROName; }
    TClientDataSet& PROBase() const { return *FPROBase; }
    TClientDataSet& PROCross() const { return *FPROCross; }
    TClientDataSet& PROCurve() const { return *FPROCurve; }
    TClientDataSet& PROCPoints() const { return *FPROCPoints; }
    TClientDataSet& DevavuLanguages() const { return *FLanguages; }
    TClientDataSet& PROThermodyn2() const { return *FThermodyn2; }

    // The public load: no lock. A missing table file is reported and the table left empty; a damaged one
    // fails the load and the earlier database stays.
    bool LoadDatabase(QString& Path, bool UseFoundFolder, bool ForCalculation);
    bool LoadDatabase(QString& Path, bool& ReadOnly, bool UseFoundFolder, bool ForCalculation,
                      bool LockDatabase);

    void SetLanguageNo(int LanguageNo, int DefaultLanguageNo) override;
    int LanguageNo() const { return fLanguageNo; }

    void FillNamesList();
    void CheckWaterAndPulp(const QString& Folder);
    void InitializeExtSubstancesList();
    void FillExtSubstances();
    void ClearExtSubstances();
    void ClearRUBDLLList() {}

    // The kind of a fluid name; the first form replaces Ext by a copy of the prototype.
    teSubstanceType CheckExtSubstances(const QString& Name, std::unique_ptr<tExtSubstances>& Ext) override;
    teSubstanceType CheckExtSubstances(const QString& Name, int& Index);
    tExtSubstances* GetExtSubstance(int Index) const;
    bool InNegativeList(const QString& Name) const { return fNegativeList.contains(Name); }

    // The external-substance list.
    int Count() const override { return static_cast<int>(fExtSubstances.size()); }
    QString Name(int Index) const override;
    const tExtSubstances* Object(int Index) const override { return GetExtSubstance(Index); }

    // The name a substance has in a language; Name itself when the substance has none there.
    QString GetFirstName(const QString& Name, int LanguageNo);
    QString GetFirstName(const QString& Name) { return GetFirstName(Name, fLanguageNo); }
    // The name of the same substance in the current language.
    QString TranslatedSubstanceName(const QString& Name);
    tUserModified IsModifiedByUser(const QString& Name, bool Translate);
    bool FluidDoesExist(const QString& Name) const { return fFluidNameValueList.contains(Name); }
    const QStringList& FluidNames() const { return fFluidNameValueList; }
    // The outside-library fluid objects: none in this program.
    tExtSubstances* GetRUBochumDLLByName(const QString&) const { return nullptr; }
    tExtSubstances* GetWaterTable() const { return nullptr; }
    // The column of the built-in fluid list the dialogs show.
    QString GetFluidFieldName() const;
    bool ExtSubstancesExist() const { return fExtSubstancesExist; }
    bool IsGlobal() const { return fGlobal; }

protected:
    bool ReadTables(TScratchLoad& load, bool ForCalculation) override;
    void TablesSwapped() override;

private:
    teSubstanceType MyCheckExtSubstances(const QString& Name, bool DoCopy,
                                         std::unique_ptr<tExtSubstances>* Ext, int& Index);
    // Reads one table file: a missing file warns and reads as empty.
    bool ReadTable(TScratchLoad& load, TClientDataSet& table);
    bool ConvertMx6ProBase(TScratchLoad& load);
    // Every fluid of a document asks for its names again on each read, recalculation and language pass; a
    // look-up filters and sorts the name table twice. The answers hold while the names and the language do.
    void ValidateNameCache();
    std::optional<QString> LookUpTranslatedName(const QString& Name);
    void ForgetNames();

    bool fGlobal;
    TClientDataSet* FPROName = nullptr;
    TClientDataSet* FPROBase = nullptr;
    TClientDataSet* FPROCross = nullptr;
    TClientDataSet* FPROCurve = nullptr;
    TClientDataSet* FPROCPoints = nullptr;
    TClientDataSet* FLanguages = nullptr;
    TClientDataSet* FThermodyn2 = nullptr;
    std::unique_ptr<TClientDataSet> fProNameClone;
    QStringList fFluidNameValueList; // sorted
    int fLanguageNo = 0;
    // The language last asked for (id, fallback): a load applies it to the names it brings.
    std::optional<std::pair<int, int>> fAskedLanguage;
    QHash<QString, QString> fTranslatedNames;
    QHash<QString, QString> fFirstNames; // the key: language number, a tab, the name asked for
    TClientDataSet::TDataVersion fNamesVersion;
    int fNamesLanguageNo = 0;
    struct TExtEntry
    {
        QString Name;
        tExtSubstances* Object; // shared entries hold the same object
    };
    std::vector<TExtEntry> fExtSubstances;
    std::vector<std::unique_ptr<tExtSubstances>> fExtObjects;
    QStringList fNegativeList;
    bool fExtSubstancesExist = false;
    bool fUseRUBSubstances = false;
    QString fLoadFolder;
};

// The curve of the current row of any table with the curve fields: null coefficients 0, null bounds
// unbounded, the argument clamped (Clipped set), 10^y with Ylog, NA for an unknown type or a fault.
Extended CalculateCurveValue(TClientDataSet& DataSet, Extended X, bool& Clipped);
// The current row of a curve table as a curve record.
TDBCurve CurveOfRow(TClientDataSet& DataSet);

// The program's module; null before InitDatabases and after DoneDatabases. Installing one hands back the
// module it replaces.
TDataModuleCDSSubstance* DataModuleCDSSubstance();
std::unique_ptr<TDataModuleCDSSubstance>
SetDataModuleCDSSubstance(std::unique_ptr<TDataModuleCDSSubstance> module);
// Loads the program's module from the folder the search finds without asking (the setting's folder, the
// program's "Daten/"); false, with nothing shown, when there is none.
bool LoadShippedSubstances();
