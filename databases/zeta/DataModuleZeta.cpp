#include "databases/zeta/DataModuleZeta.h"

#include "databases/loading/DBLanguage.h"
#include "foundation/settings/UMainOptions.h"
#include "foundation/tables/TableTypes.h"
#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/UiService.h"

namespace {

using namespace LayoutFields;

TTableLayout Layout(const char* name, std::vector<TFieldDef> fields)
{
    return TTableLayout{QString::fromLatin1(name), std::move(fields), {}};
}

TDataBaseKind ZetaKind()
{
    return TDataBaseKind{QStringLiteral("Widerstand-Datenbank oeffnen"),
                         QStringLiteral("Die Widerstand-Datenbank ist unvollstaendig"), QStringLiteral("ZETA.Loc"),
                         QStringLiteral("ZetaValue"), [] { return MainOptions().ZetaValuesDBPath(); }};
}

std::unique_ptr<TDataModuleZeta>& TheModule()
{
    static std::unique_ptr<TDataModuleZeta> module;
    return module;
}

} // namespace

TDataModuleZeta::TDataModuleZeta() : TDataBaseModule(ZetaKind())
{
    FZetaValue = &AddTable(Layout("ZetaValue", {I32("ZGroupId"), I32("ZvalueID"), F64("ZetaValue"),
                                               Str("ZetaName", 50), I32("ZetaNo"), Str("Flag", 1),
                                               LayoutField(QStringLiteral("Modified"), ftDate)}));
    FZetaItems = &AddTable(Layout("ZetaItems", {I32("ZINumber"), Str("Group", 50), Str("Name", 50), I32("Count"),
                                               F64("Value")}),
                           TTableSource::tsBuiltIn);
    FZgName = &AddTable(
        Layout("ZgName", {I32("ZetaGroupNameId"), I32("ZGroupId"), I16("LanguageId"), Str("ZetaGroupName", 50)}));
    FZvName = &AddTable(Layout("ZvName", {I32("ZetaValueNameId"), I32("ZGroupId"), I32("ZvalueID"),
                                         I16("LanguageId"), Str("ZetaValueName", 50)}));
    FLanguages = &AddTable(Layout("DevavuLanguages", {I16("LANGUAGEID"), Str("LANGUAGETEXT", 25)}));

    FZetaValue->SetIndexFieldNames(QStringLiteral("ZGroupId;ZvalueID"));
    FZvName->SetIndexFieldNames(QStringLiteral("ZGroupId;ZetaValueName"));

    FZetaItems->AddField(QStringLiteral("Sum"), ftFloat, 0, TFieldKind::fkCalculated);
    FZetaItems->OnCalcFields = [](TClientDataSet& ds) {
        const TField* count = ds.FieldByName(QStringLiteral("Count"));
        const TField* value = ds.FieldByName(QStringLiteral("Value"));
        if (count->IsNull() || value->IsNull()) return; // no sum without both
        ds.FieldByName(QStringLiteral("Sum"))->SetAsFloat(count->AsInteger() * value->AsFloat());
    };
    FZetaItems->SetIndexFieldNames(QStringLiteral("Group"));
    FZetaItems->BeforePost = [this](TClientDataSet&) {
        if (!CheckData()) Abort();
    };
    FZetaItems->AfterPost = [this](TClientDataSet&) { CalculateZetaSum(); };
    FZetaItems->AfterDelete = [this](TClientDataSet&) { CalculateZetaSum(); };
    SetUseMasterSources(true);
}

TDataModuleZeta::~TDataModuleZeta() = default;

bool TDataModuleZeta::LoadResistanceDatabase(QString& Path, bool UseFoundFolder)
{
    bool readOnly = false;
    return DoLoadResistanceDatabase(Path, readOnly, UseFoundFolder, false);
}

bool TDataModuleZeta::LoadResistanceDatabase(QString& Path, bool& ReadOnly, bool UseFoundFolder,
                                             bool LockDatabase)
{
    return DoLoadResistanceDatabase(Path, ReadOnly, UseFoundFolder, LockDatabase);
}

bool TDataModuleZeta::DoLoadResistanceDatabase(QString& Path, bool& ReadOnly, bool UseFoundFolder,
                                               bool LockDatabase)
{
    return DoLoadDatabase(Path, UseFoundFolder, false, ReadOnly, LockDatabase);
}

bool TDataModuleZeta::IsDBCDS(const TClientDataSet* Table) const
{
    return Table && Table != FZetaItems && FindTable(Table->Name()) == Table;
}

void TDataModuleZeta::SetLanguageNo(int LanguageId, int DefaultLanguageId)
{
    if (LanguageId == FLanguageNo) return;
    const std::vector<TClientDataSet*> names{FZgName, FZvName};
    try {
        const std::optional<int> chosen = ChooseLanguageId(*FLanguages, LanguageId, DefaultLanguageId);
        if (chosen) {
            FLanguageNo = *chosen;
            FilterOnLanguage(names, *chosen);
            return;
        }
    } catch (const EMxException&) {
        // the names then show every language
    }
    SwitchLanguageFilterOff(names);
}

void TDataModuleZeta::SetUseMasterSources(bool On)
{
    if (On == FUseMasterSources) return;
    FUseMasterSources = On;
    if (On) {
        FZvName->SetMasterFields(QStringLiteral("ZGroupID"));
        FZvName->SetMasterSource(FZgName);
        FZetaValue->SetMasterFields(QStringLiteral("ZGroupId;ZvalueID"));
        FZetaValue->SetMasterSource(FZvName);
    } else {
        FZvName->SetMasterSource(nullptr);
        FZetaValue->SetMasterSource(nullptr);
    }
}

void TDataModuleZeta::CalculateZetaSum()
{
    FZetaSum = 0;
    TClientDataSet& t = *FZetaItems;
    if (!t.Active() || t.IsEmpty()) return;
    const TBookmark mark = t.GetBookmark();
    t.DisableControls();
    for (t.First(); !t.Eof(); t.Next()) FZetaSum += t.FieldByName(QStringLiteral("Sum"))->AsFloat();
    if (t.BookmarkValid(mark)) t.GotoBookmark(mark);
    t.EnableControls();
}

bool TDataModuleZeta::CheckData()
{
    if (CheckDataNoMessage(*FZetaItems)) return true;
    KelMessageDlg(Translate(QStringLiteral("Die Daten des Widerstands sind fehlerhaft!")), mtWarning,
                  MsgButtons({mbOK}), 0);
    return false;
}

bool CheckDataNoMessage(TClientDataSet& ZetaItems)
{
    const TField* sum = ZetaItems.FieldByName(QStringLiteral("Sum"));
    return !sum->IsNull() && sum->AsFloat() > 0 && !ZetaItems.FieldByName(QStringLiteral("Name"))->AsString().isEmpty() &&
           !ZetaItems.FieldByName(QStringLiteral("Group"))->AsString().isEmpty();
}

TDataModuleZeta* DataModuleZeta()
{
    return TheModule().get();
}

void SetDataModuleZeta(std::unique_ptr<TDataModuleZeta> module)
{
    TheModule() = std::move(module);
}
