#pragma once

#include "databases/loading/DataBaseModule.h"
#include "foundation/decl/misctype.h"

// The material and pipe-class database of the earlier table format: materials, material classes,
// surface conditions with roughness, expansion coefficients, material curves and the pipe classes with
// their diameters, pressure classes and wall thicknesses, plus the language list the EN 13480 database
// resolves language numbers with.
class TDataModuleMaterial : public TDataBaseModule
{
public:
    TDataModuleMaterial();

    TClientDataSet& DEVAVULanguages() const { return *FLanguages; }
    TClientDataSet& MATNrName() const { return *FNrName; }
    TClientDataSet& MATClassName() const { return *FClassName; }
    TClientDataSet& MATExpName() const { return *FExpName; }
    TClientDataSet& MATCondName() const { return *FCondName; }
    TClientDataSet& MATNumber() const { return *FNumber; }
    TClientDataSet& MATRoughness() const { return *FRoughness; }
    TClientDataSet& MATExpansion() const { return *FExpansion; }
    TClientDataSet& MATCurves() const { return *FCurves; }
    // Any table by its name.
    TClientDataSet& TableNamed(const QString& name) const;
    // The folder the tables were last read from by either load; empty before.
    const QString& MaterialFolder() const { return FMaterialFolder; }

    // Loads the language table alone: at start, and from the program options with the folder typed there.
    bool LoadLanguageCDS(QString& Path, bool UseFoundFolder);
    // Loads every table from the folder where "MATClasses.CDS" is found or chosen; all or none: a file that
    // cannot be read is reported (one box each) and the tables and folder stay as they were.
    bool LoadOldMaterialDatabase(QString& Path, bool UseFoundFolder);
    // One table file into one table; a failure is reported and passed on.
    void LoadCDS(TClientDataSet& DataSet, const QString& FileName);

    int OldLanguageNo() const { return FOldLanguageNo; }
    void SetOldLanguageNo(int LanguageNo, int DefaultLanguageNo);
    QString TranslateMaterialName(const QString& Name);
    QString TranslateMaterialClassName(const QString& Name);
    QString TranslateExpansionClassName(const QString& Name);
    QString TranslateConditionName(const QString& Name);
    // The expansion class of the name, translated, when the database holds it; else the database's first
    // class (the lowest id: the steel of the shipped data), so that a pipe without a chosen material still has
    // the wall data of the default one. Empty when the database holds no class.
    QString ExpansionClassOrFirst(const QString& Name);

    // The material curve's polynomial K0 + K1 x + ... + K9 x^9 (empty coefficients 0); NA for an
    // unknown id.
    Extended CurveValue(int CurveId, Extended x);

private:
    std::vector<TClientDataSet*> NameTables() const;
    QString TranslateIn(TClientDataSet& table, const char* idField, const char* nameField,
                        const QString& name);
    void SetFolder(const QString& folder) { FMaterialFolder = folder; }

    TClientDataSet* FLanguages = nullptr;
    TClientDataSet* FNrName = nullptr;
    TClientDataSet* FClassName = nullptr;
    TClientDataSet* FExpName = nullptr;
    TClientDataSet* FCondName = nullptr;
    TClientDataSet* FNumber = nullptr;
    TClientDataSet* FRoughness = nullptr;
    TClientDataSet* FExpansion = nullptr;
    TClientDataSet* FCurves = nullptr;
    int FOldLanguageNo = 0;
    QString FMaterialFolder;
};

// The next free key of a table: in the order of the index fields, the last record's first field + 1 (at
// least 1), regardless of the table's filter; filter and order are restored in every case.
int MoveToLastRecord(TClientDataSet& DataSet, const QString& IndexFieldNames);

// The program's module; null before InitDatabases and after DoneDatabases.
TDataModuleMaterial* DataModuleMaterial();
void SetDataModuleMaterial(std::unique_ptr<TDataModuleMaterial> module);
