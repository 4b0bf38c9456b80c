#pragma once

#include "databases/loading/DataBaseModule.h"
#include "foundation/decl/misctype.h"
#include "foundation/language/dmLanguage.h"

#include <memory>

// The resistance database: coefficients of pipe fittings in groups and types, with the group and type names
// per language; and the working list of fittings (`ZetaItems`) that the resistance dialog edits.
class TDataModuleZeta : public TDataBaseModule, public IDataBaseLanguage
{
public:
    TDataModuleZeta();
    ~TDataModuleZeta() override;

    TClientDataSet& ZetaValue() const { return *FZetaValue; }
    TClientDataSet& ZetaItems() const { return *FZetaItems; }
    TClientDataSet& ZgName() const { return *FZgName; }
    TClientDataSet& ZvName() const { return *FZvName; }
    TClientDataSet& DevavuLanguages() const { return *FLanguages; }

    // Loads the tables from the folder where "ZetaValue.CDS" is found or chosen; all or nothing.
    bool LoadResistanceDatabase(QString& Path, bool UseFoundFolder);
    bool LoadResistanceDatabase(QString& Path, bool& ReadOnly, bool UseFoundFolder, bool LockDatabase);
    bool DoLoadResistanceDatabase(QString& Path, bool& ReadOnly, bool UseFoundFolder, bool LockDatabase);

    // A table read from the folder (every one but the working list).
    bool IsDBCDS(const TClientDataSet* Table) const;

    // Filters the group and type names to the language; without a language row they show every language,
    // silently.
    void SetLanguageNo(int LanguageId, int DefaultLanguageId) override;
    int LanguageNo() const { return FLanguageNo; }

    bool UseMasterSources() const { return FUseMasterSources; }
    void SetUseMasterSources(bool On);

    // The working list's rules.
    Extended ZetaSum() const { return FZetaSum; }
    void CalculateZetaSum();
    // Warns about an invalid row; false for it.
    bool CheckData();

private:
    TClientDataSet* FZetaValue = nullptr;
    TClientDataSet* FZetaItems = nullptr;
    TClientDataSet* FZgName = nullptr;
    TClientDataSet* FZvName = nullptr;
    TClientDataSet* FLanguages = nullptr;
    Extended FZetaSum = 0;
    int FLanguageNo = 0;
    bool FUseMasterSources = false;
};

// A row of the working list is valid when its sum is above 0 and it has a group and a name.
bool CheckDataNoMessage(TClientDataSet& ZetaItems);

// The program's resistance database; null before InitDatabases and after DoneDatabases.
TDataModuleZeta* DataModuleZeta();
void SetDataModuleZeta(std::unique_ptr<TDataModuleZeta> module);
