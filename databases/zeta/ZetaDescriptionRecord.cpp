#include "databases/zeta/ZetaDescriptionRecord.h"

#include "databases/fm/PitotDescription.h"
#include "databases/zeta/DataModuleZeta.h"
#include "databases/zeta/ZetaListTag.h"
#include "foundation/numbers/FloatDecimal.h"
#include "foundation/stream/LumBinaryTag.h"
#include "foundation/stream/UMxFile.h"
#include "foundation/tables/ClientDataSet.h"
#include "foundation/text/StrFunc.h"

MX_DEFINE_CLASS(tZetaDescription, "tZetaDescription", IZetaDescription)

namespace {

const QString cList = QStringLiteral("ZetaList");
const QString cItem = QStringLiteral("Zeta_");

// Switches a table's language filter off and its master link away for a look-up among all languages, and
// back on however the look-up ends.
class TAllLanguagesScope
{
public:
    TAllLanguagesScope(TClientDataSet& ds, bool dropMaster)
        : FDs(ds), FFiltered(ds.Filtered()), FMaster(ds.MasterSource()), FMasterFields(ds.MasterFields()),
          FDropMaster(dropMaster && FMaster)
    {
        FDs.SetFiltered(false);
        if (FDropMaster) FDs.SetMasterSource(nullptr);
    }
    ~TAllLanguagesScope()
    {
        try {
            if (FDropMaster) {
                FDs.SetMasterFields(FMasterFields);
                FDs.SetMasterSource(FMaster);
            }
            FDs.SetFiltered(FFiltered);
        } catch (const EMxException&) {
            // the filter and link were the table's own a moment ago
        }
    }
    TAllLanguagesScope(const TAllLanguagesScope&) = delete;
    TAllLanguagesScope& operator=(const TAllLanguagesScope&) = delete;

private:
    TClientDataSet& FDs;
    bool FFiltered;
    TClientDataSet* FMaster;
    QString FMasterFields;
    bool FDropMaster;
};

QString Translated(TClientDataSet& names, const QString& nameField, const QStringList& idFields,
                   const QString& Name, bool dropMaster)
{
    TDataModuleZeta* db = DataModuleZeta();
    if (!db || !names.Active()) return Name;
    try {
        if (names.Locate(nameField, TFieldValue(Name), loCaseInsensitive)) return Name;
        TAllLanguagesScope all(names, dropMaster);
        if (!names.Locate(nameField, TFieldValue(Name), loCaseInsensitive)) return Name;
        std::vector<TFieldValue> key{TFieldValue(db->LanguageNo())};
        for (const QString& f : idFields) key.push_back(TFieldValue(names.FieldByName(f)->AsInteger()));
        if (names.Locate(QStringLiteral("LanguageId;") + idFields.join(u';'), key))
            return names.FieldByName(nameField)->AsString();
    } catch (const EMxException&) {
        // a name that cannot be looked up stays as it is
    }
    return Name;
}

QString GeneralText(Extended v)
{
    const QString sep = LocaleDecimalSeparator();
    return FloatToStrGeneral(v, 15, sep.isEmpty() ? QChar(u'.') : sep.at(0));
}

} // namespace

tZetaDescription::tZetaDescription() = default;
tZetaDescription::~tZetaDescription() = default;

tZetaListItem& tZetaDescription::AddZetaListItem(const QString& ZGroup, const QString& ZType, std::int32_t ZCount,
                                                 Extended ZValue)
{
    auto item = std::make_unique<tZetaListItem>();
    item->ZGroup = ZGroup;
    item->ZType = ZType;
    item->ZCount = ZCount;
    item->ZValue = ZValue;
    fZetaList.push_back(std::move(item));
    return *fZetaList.back();
}

void tZetaDescription::ClearAndFree()
{
    fZetaList.clear();
}

Extended tZetaDescription::GetZetaSum() const
{
    if (fZetaList.empty()) return NA;
    Extended sum = 0;
    for (const auto& item : fZetaList) sum += item->ZCount * item->ZValue;
    return sum;
}

QString tZetaDescription::GetAsString() const
{
    QStringList lines;
    for (const auto& item : fZetaList)
        lines << QStringLiteral("%1 %2, %3 (%4)")
                     .arg(QString::number(item->ZCount), TranslateZGroup(item->ZGroup), TranslateZType(item->ZType),
                          GeneralText(item->ZCount * item->ZValue));
    return lines.join(u'\n');
}

void tZetaDescription::DoTranslate()
{
    for (const auto& item : fZetaList) {
        item->ZGroup = TranslateZGroup(item->ZGroup);
        item->ZType = TranslateZType(item->ZType);
    }
}

QString tZetaDescription::TranslateZGroup(const QString& Name)
{
    TDataModuleZeta* db = DataModuleZeta();
    if (!db) return Name;
    return Translated(db->ZgName(), QStringLiteral("ZetaGroupName"), {QStringLiteral("ZGroupId")}, Name, false);
}

QString tZetaDescription::TranslateZType(const QString& Name)
{
    TDataModuleZeta* db = DataModuleZeta();
    if (!db) return Name;
    return Translated(db->ZvName(), QStringLiteral("ZetaValueName"),
                      {QStringLiteral("ZGroupId"), QStringLiteral("ZValueId")}, Name, true);
}

void tZetaDescription::SaveToTag(TMxFile& File, TLumBinaryTag* Tag)
{
    if (!Tag) return;
    File.AddExtendedAttr(Tag, QStringLiteral("ZetaSum"), GetZetaSum());
    TLumBinaryTag* list = File.FindFirstTag(Tag, cList, nullptr, true, true);
    list->Clear();
    list->SetTagName(cList);
    File.AddLongIntAttr(list, QStringLiteral("Count"), static_cast<std::int32_t>(fZetaList.size()));
    for (std::size_t i = 0; i < fZetaList.size(); ++i) {
        const tZetaListItem& item = *fZetaList[i];
        TLumBinaryTag* t = File.FindFirstTag(list, cItem + QString::number(i), nullptr, true, true);
        File.AddAnsiStrAttr(t, QStringLiteral("ZGroup"), item.ZGroup);
        File.AddAnsiStrAttr(t, QStringLiteral("ZType"), item.ZType);
        File.AddLongIntAttr(t, QStringLiteral("ZCount"), item.ZCount);
        File.AddExtendedAttr(t, QStringLiteral("ZValue"), item.ZValue);
    }
}

void tZetaDescription::LoadFromTag(TMxFile& File, TLumBinaryTag* Tag)
{
    ClearAndFree();
    if (!Tag) return;
    TLumBinaryTag* list = File.FindFirstTag(Tag, cList, nullptr, false, true);
    if (!list) return;
    const std::int64_t n = File.AttributeAsInteger(list, QStringLiteral("Count"), 0);
    for (TLumBinaryTag* t : IndexedChildTags(*list, cItem, n))
        AddZetaListItem(File.AttributeAsString(t, QStringLiteral("ZGroup"), QString()),
                        File.AttributeAsString(t, QStringLiteral("ZType"), QString()),
                        static_cast<std::int32_t>(File.AttributeAsInteger(t, QStringLiteral("ZCount"), 0)),
                        File.AttributeAsFloat(t, QStringLiteral("ZValue"), NA));
}

void InstallZetaDescriptionFactory()
{
    SetZetaDescriptionFactory([](TEZetaDescriptionKind kind) -> std::unique_ptr<IZetaDescription> {
        if (kind == zdkPitot) return std::make_unique<tPitotDescription>();
        return std::make_unique<tZetaDescription>();
    });
}
