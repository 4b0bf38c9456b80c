#pragma once

#include "foundation/language/KelDictionaryFile.h"

#include <QString>
#include <QVariant>
#include <functional>

// The choice of the user-interface language, the locale of number and date
// formats, the language of database texts and the dictionary's check level:
// restored from the settings at start, stored at the end, and passed on to
// the engineering databases after every language change.

enum TStartLanguageMode : int
{
    slSystem = 0, // the system's language
    slLast = 1,   // the language used last
    slUser = 2    // a fixed language chosen by the user
};

// A database module whose translated tables follow the language. Databases
// register theirs under their slot; they are told in slot order.
class IDataBaseLanguage
{
public:
    virtual ~IDataBaseLanguage() = default;
    // Filters the module's translated tables on "LanguageID = <languageId>".
    virtual void SetLanguageNo(int languageId, int dataBaseLanguageNo) = 0;
};

enum TDataBaseLanguageSlot : int
{
    dlValves,       // TDataModuleVDB
    dlSubstances,   // TDataModuleCDSSubstance
    dlMaterials,    // TDataModuleMatDB
    dlSafetyValves, // TDataModuleSIVDB
    dlFlowMeters,   // TDataModuleFMDB
    dlZeta,         // TDataModuleZeta
    cDataBaseLanguageSlotCount
};

// Not owned; null clears the slot.
void RegisterDataBaseLanguage(TDataBaseLanguageSlot slot, IDataBaseLanguage* module);
IDataBaseLanguage* DataBaseLanguage(TDataBaseLanguageSlot slot);

// What TranslateName needs of a table whose records carry a language field,
// an id field and a name field, filtered to the current language. The table
// layer's client dataset provides it through a small adapter.
class ILanguageDataSet
{
public:
    virtual ~ILanguageDataSet() = default;
    virtual bool Active() const = 0;
    virtual bool IsEmpty() const = 0;
    virtual bool Filtered() const = 0;
    virtual void SetFiltered(bool on) = 0;
    virtual quint64 GetBookmark() const = 0;
    // False when the record is no longer visible.
    virtual bool GotoBookmark(quint64 bookmark) = 0;
    virtual void First() = 0;
    // keyFields separated by ";", one value each; moves to the record found
    // and stays put otherwise.
    virtual bool Locate(const QString& keyFields, const QVariantList& values, bool caseInsensitive) = 0;
    virtual QString FieldAsString(const QString& field) const = 0;
    virtual int FieldAsInteger(const QString& field) const = 0;
};

class TDataModuleLanguages
{
public:
    // Loads the language file, restores the settings and sets the start
    // language. The dictionary must outlive the module.
    explicit TDataModuleLanguages(tKelDictionary& dictionary);
    // Stores the settings.
    ~TDataModuleLanguages();
    TDataModuleLanguages(const TDataModuleLanguages&) = delete;
    TDataModuleLanguages& operator=(const TDataModuleLanguages&) = delete;

    tKelDictionary& Dictionary() const { return FDictionary; }

    // Language numbers count the dictionary's languages from its second
    // one: number n is the dictionary's language n + 1.
    int LanguageCount() const;
    QString LanguageNames(int i) const;
    int LocaleCount() const;
    const tKelDictionary::TLocaleInfo* Locale(int i) const;
    QString LocaleNames(int i) const;
    QString LocaleLanguageNames(int i) const;

    int LanguageNo() const;
    // What the rest of the program asks for the current language.
    int ActiveLanguageNo() const;
    int StartLanguageNo() const;
    void SetStartLanguageNo(int n) { FStartLanguageNo = n; }
    TStartLanguageMode StartLanguageMode() const { return FStartLanguageMode; }
    void SetStartLanguageMode(TStartLanguageMode mode) { FStartLanguageMode = mode; }
    int DataBaseLanguageNo() const { return FDataBaseLanguageNo; }
    int LocaleNo() const { return FLocaleNo; }
    bool LanguageFilesOK() const { return FLanguageFilesOK; }
    int CheckLanguageSupport() const;
    void SetCheckLanguageSupport(int level);
    // False for the sixth language, whose texts need another font character set.
    bool CharSet() const;

    void SetLanguageNo(int n);
    void SetLocaleNo(int n);
    void SetDataBaseLanguageNo(int n);
    void TriggerTranslators();

    // The language options dialog lives with the shell; it answers whether
    // the language changed.
    static void SetLanguageDialog(std::function<bool(TDataModuleLanguages&)> dialog);
    bool ActionLanguangeExecute();

    // The name of a record in the language languageId: the name itself when
    // it is in the current language already (the table then stays on its
    // record) or has no translation; the table's position and filter are
    // kept otherwise.
    QString TranslateName(ILanguageDataSet& dataSet, const QString& idField, const QString& nameField,
                          const QString& name, int languageId, const QString& languageField) const;

    void GetFromRegistry();
    void StoreInRegistry() const;

private:
    void LanguageChange() const;
    void ShowFailure(const QString& message) const;

    tKelDictionary& FDictionary;
    bool FLanguageFilesOK = false;
    int FStartLanguageNo = -2;
    int FDataBaseLanguageNo = 3;
    int FLocaleNo = 0;
    TStartLanguageMode FStartLanguageMode = slSystem;
};

// What TDataModuleLanguages::TranslateName does, for readers that run before the module exists.
QString TranslateTableName(ILanguageDataSet& dataSet, const QString& idField, const QString& nameField,
                           const QString& name, int languageId, const QString& languageField);

// The module of the running program (the first one made), or null.
TDataModuleLanguages* DataModuleLanguages();
