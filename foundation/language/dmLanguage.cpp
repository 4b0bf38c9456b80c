#include "foundation/language/dmLanguage.h"

#include "foundation/decl/MxExceptions.h"
#include "foundation/settings/uRegisterOptions.h"
#include "foundation/ui/UiService.h"

#include <algorithm>
#include <array>

namespace {

std::array<IDataBaseLanguage*, cDataBaseLanguageSlotCount> gDataBases{};
TDataModuleLanguages* gModule = nullptr;

std::function<bool(TDataModuleLanguages&)>& LanguageDialog()
{
    static std::function<bool(TDataModuleLanguages&)> dialog;
    return dialog;
}

constexpr int cFallbackLanguage = 2;

// Switches a table's filter off for a look-up in the whole table and puts
// filter and position back however the look-up ends.
class TUnfilteredScope
{
public:
    explicit TUnfilteredScope(ILanguageDataSet& ds)
        : FDs(ds), FFiltered(ds.Filtered()), FMark(ds.GetBookmark())
    {
        FDs.SetFiltered(false);
    }
    ~TUnfilteredScope()
    {
        FDs.SetFiltered(FFiltered);
        if (!FDs.IsEmpty() && !FDs.GotoBookmark(FMark)) FDs.First();
    }
    TUnfilteredScope(const TUnfilteredScope&) = delete;
    TUnfilteredScope& operator=(const TUnfilteredScope&) = delete;

private:
    ILanguageDataSet& FDs;
    bool FFiltered;
    quint64 FMark;
};

} // namespace

void RegisterDataBaseLanguage(TDataBaseLanguageSlot slot, IDataBaseLanguage* module)
{
    if (slot < 0 || slot >= cDataBaseLanguageSlotCount) return;
    gDataBases[static_cast<std::size_t>(slot)] = module;
    // A database made after the start language was set learns it now, not at the next change.
    if (module && gModule && gModule->LanguageFilesOK() && gModule->Dictionary().IsOpen())
        module->SetLanguageNo(gModule->ActiveLanguageNo() + 2, gModule->DataBaseLanguageNo());
}

IDataBaseLanguage* DataBaseLanguage(TDataBaseLanguageSlot slot)
{
    return slot >= 0 && slot < cDataBaseLanguageSlotCount ? gDataBases[static_cast<std::size_t>(slot)]
                                                          : nullptr;
}

TDataModuleLanguages* DataModuleLanguages()
{
    return gModule;
}

TDataModuleLanguages::TDataModuleLanguages(tKelDictionary& dictionary) : FDictionary(dictionary)
{
    if (!gModule) gModule = this;
    FDictionary.OnLanguageChange = [this] { LanguageChange(); };
    FLanguageFilesOK = FDictionary.LoadLanguangeFiles(FDictionary.CheckLevel() != tKelDictionary::ivclNone);
    GetFromRegistry();
    if (FLanguageFilesOK) {
        FDictionary.SetLanguage(-2);
        SetLanguageNo(StartLanguageNo());
    }
}

TDataModuleLanguages::~TDataModuleLanguages()
{
    try {
        StoreInRegistry();
    } catch (...) {
        // Ending the program must not fail on the settings store.
    }
    FDictionary.OnLanguageChange = nullptr;
    if (gModule == this) gModule = nullptr;
}

int TDataModuleLanguages::LanguageCount() const
{
    return std::max(FDictionary.LanguageCount() - 1, 0);
}

QString TDataModuleLanguages::LanguageNames(int i) const
{
    return i >= 0 && i < LanguageCount() ? FDictionary.LanguageName(i + 1) : QString();
}

int TDataModuleLanguages::LocaleCount() const
{
    return FDictionary.LocaleCount();
}

const tKelDictionary::TLocaleInfo* TDataModuleLanguages::Locale(int i) const
{
    return FDictionary.Locale(i);
}

QString TDataModuleLanguages::LocaleNames(int i) const
{
    const auto* l = Locale(i);
    return l ? l->Name : QString();
}

QString TDataModuleLanguages::LocaleLanguageNames(int i) const
{
    const auto* l = Locale(i);
    return l ? l->LanguageName : QString();
}

int TDataModuleLanguages::LanguageNo() const
{
    return FDictionary.Language() - 1;
}

int TDataModuleLanguages::ActiveLanguageNo() const
{
    return FDictionary.ActiveLanguage() - 1;
}

int TDataModuleLanguages::StartLanguageNo() const
{
    return FStartLanguageMode == slSystem ? -2 : FStartLanguageNo;
}

int TDataModuleLanguages::CheckLanguageSupport() const
{
    return FDictionary.CheckLevel();
}

void TDataModuleLanguages::SetCheckLanguageSupport(int level)
{
    FDictionary.SetCheckLevel(level);
}

bool TDataModuleLanguages::CharSet() const
{
    return FDictionary.ActiveLanguage() != 6;
}

void TDataModuleLanguages::ShowFailure(const QString& message) const
{
    KelMessageDlg(Translate(message), mtError, MsgButtons({mbOK}), 0);
}

void TDataModuleLanguages::SetLanguageNo(int n)
{
    if (n + 1 == FDictionary.Language()) return;
    try {
        try {
            FDictionary.SetLanguage(n + 1);
        } catch (const EMxException& e) {
            try {
                FDictionary.SetLanguage(-2);
            } catch (const EMxException&) {
                FDictionary.SetLanguage(cFallbackLanguage);
            }
            ShowFailure(e.Message());
        }
        SetLocaleNo(FLocaleNo);
    } catch (const EMxException& e) {
        FDictionary.Close();
        ShowFailure(e.Message());
    }
}

void TDataModuleLanguages::SetLocaleNo(int n)
{
    FLocaleNo = n;
    try {
        FDictionary.SetLocale(n);
        return;
    } catch (const EMxException& e) {
        if (FDictionary.CheckLevel() == tKelDictionary::ivclCodePage) {
            FDictionary.SetCheckLevel(tKelDictionary::ivclSystem);
            try {
                FDictionary.SetLocale(n);
                return;
            } catch (const EMxException&) {
            }
        }
        try {
            FDictionary.SetLocale(FDictionary.NativeLocale());
        } catch (const EMxException&) {
            // The key language's locale is unknown here too: the formats stay as they are.
        }
        ShowFailure(e.Message());
    }
}

void TDataModuleLanguages::SetDataBaseLanguageNo(int n)
{
    if (n == FDataBaseLanguageNo) return;
    FDataBaseLanguageNo = n;
    TriggerTranslators();
    LanguageChange();
}

void TDataModuleLanguages::TriggerTranslators()
{
    FDictionary.TriggerTranslators();
}

void TDataModuleLanguages::LanguageChange() const
{
    const int id = ActiveLanguageNo() + 2;
    for (IDataBaseLanguage* db : gDataBases)
        if (db) db->SetLanguageNo(id, FDataBaseLanguageNo);
}

void TDataModuleLanguages::SetLanguageDialog(std::function<bool(TDataModuleLanguages&)> dialog)
{
    LanguageDialog() = std::move(dialog);
}

bool TDataModuleLanguages::ActionLanguangeExecute()
{
    return LanguageDialog() ? LanguageDialog()(*this) : false;
}

QString TDataModuleLanguages::TranslateName(ILanguageDataSet& dataSet, const QString& idField,
                                            const QString& nameField, const QString& name, int languageId,
                                            const QString& languageField) const
{
    return TranslateTableName(dataSet, idField, nameField, name, languageId, languageField);
}

QString TranslateTableName(ILanguageDataSet& dataSet, const QString& idField, const QString& nameField,
                           const QString& name, int languageId, const QString& languageField)
{
    if (!dataSet.Active() || name.isEmpty()) return name;
    if (dataSet.Locate(nameField, {name}, true)) return name;
    TUnfilteredScope scope(dataSet);
    if (!dataSet.Locate(nameField, {name}, true)) return name;
    const int id = dataSet.FieldAsInteger(idField);
    if (!dataSet.Locate(QStringLiteral("%1;%2").arg(languageField, idField), {languageId, id}, false))
        return name;
    return dataSet.FieldAsString(nameField);
}

void TDataModuleLanguages::GetFromRegistry()
{
    const int mode = GetIntFromRegistry(rkLanguages, ofStartLangMode, slSystem, 0);
    FStartLanguageMode =
        mode >= slSystem && mode <= slUser ? static_cast<TStartLanguageMode>(mode) : slSystem;
    FStartLanguageNo = GetIntFromRegistry(rkLanguages, ofStartLangNo, -2, 0);
    SetDataBaseLanguageNo(GetIntFromRegistry(rkLanguages, ofStartDBLangNo, 3, 0));
    SetCheckLanguageSupport(GetIntFromRegistry(rkLanguages, ofLangCheck, tKelDictionary::ivclSystem, 0));
    int locale;
    if (FStartLanguageMode == slSystem) {
        // The system's formats, under the file's number for them when it lists them.
        locale = FDictionary.LocaleOf(FDictionary.SystemLocale());
        if (locale < 0) locale = tKelDictionary::cSystemLocale;
    } else
        locale = GetIntFromRegistry(rkLanguages, ofLocale, FDictionary.NativeLocale(), 0);
    SetLocaleNo(locale);
}

void TDataModuleLanguages::StoreInRegistry() const
{
    SetIntInRegistry(rkLanguages, ofStartLangMode, FStartLanguageMode);
    SetIntInRegistry(rkLanguages, ofStartDBLangNo, FDataBaseLanguageNo);
    SetIntInRegistry(rkLanguages, ofLangCheck, CheckLanguageSupport());
    if (FStartLanguageMode != slSystem) SetIntInRegistry(rkLanguages, ofLocale, FLocaleNo);
    if (FStartLanguageMode == slLast)
        SetIntInRegistry(rkLanguages, ofStartLangNo, LanguageNo());
    else if (FStartLanguageMode == slUser)
        SetIntInRegistry(rkLanguages, ofStartLangNo, StartLanguageNo());
}
