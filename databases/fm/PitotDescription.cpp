/*
 * Copies, saves and loads the description of one flow probe. A single attribute list,
 * PD_TAG_VALUES, is expanded once each in Assign, SaveToTag and LoadFromTag, so the three treat
 * the same members in the same order. The coefficients over the diameter are not in that list:
 * each method handles them separately, and in the document they lie in a child tag of their own
 * with one numbered tag per item.
 */
#include "databases/fm/PitotDescription.h"

#include "databases/zeta/ZetaListTag.h"
#include "foundation/stream/LumBinaryTag.h"
#include "foundation/stream/UMxFile.h"

MX_DEFINE_CLASS(tPitotDescription, "tPitotDescription", IZetaDescription)

namespace {

// Both names are part of the stored document. Saving and loading share them, and after a change
// the coefficient lists of documents already saved would no longer be found. The item number is
// appended to the second one, starting with Value_0.
const QString cList = QStringLiteral("ZetaList");
const QString cItem = QStringLiteral("Value_");

} // namespace

// The document's attributes in their order, each read with the current value as default.
#define PD_TAG_VALUES(X)                                                                                     \
    X(Ext, "pMax", pMax)                                                                                     \
    X(Ext, "pMin", pMin)                                                                                     \
    X(Ext, "DiMax", DiMax)                                                                                   \
    X(Ext, "DiOS", DiOS)                                                                                     \
    X(Ext, "DiMin", DiMin)                                                                                   \
    X(Ext, "BsAn", BsAn)                                                                                     \
    X(Ext, "UnCAn", UnCAn)                                                                                   \
    X(Bool, "Liquid", Liquid)                                                                                \
    X(Bool, "Gas", Gas)                                                                                      \
    X(Bool, "Vapour", Vapour)                                                                                \
    X(Int, "OffSupport", OffSupport)                                                                         \
    X(Int, "EpsilonCalculationAn", EpsilonCalculationAn)                                                     \
    X(Ext, "ProbeSizeAn", ProbeSizeAn)                                                                       \
    X(Ext, "MinReynoldsNoAn", MinReynoldsNoAn)                                                               \
    X(Ext, "A0dpMax", A0dpMax)                                                                               \
    X(Ext, "A1dpMax", A1dpMax)                                                                               \
    X(Ext, "A2dpMax", A2dpMax)                                                                               \
    X(Ext, "A3dpMax", A3dpMax)                                                                               \
    X(Bool, "DpMaxMatDependent", DpMaxMatDependent)                                                          \
    X(Str, "Info", Info)                                                                                     \
    X(Str, "InfoE", InfoE)                                                                                   \
    X(Str, "Manufacturer", Manufacturer)                                                                     \
    X(Str, "Series", Series)                                                                                 \
    X(Bool, "FMFound", FMFound)                                                                              \
    X(Int, "SeriesID", SeriesID)                                                                             \
    X(Int, "ManufacturerID", ManufacturerID)

// These macros work only inside the methods below, since they use the local names File, Tag and s.
// A new member needs one line in PD_TAG_VALUES; without it the value is neither saved, loaded nor
// copied.
#define PD_SAVE_Str(N, F) File.AddAnsiStrAttr(Tag, QStringLiteral(N), F);
#define PD_SAVE_Bool(N, F) File.AddBooleanAttr(Tag, QStringLiteral(N), F);
#define PD_SAVE_Int(N, F) File.AddLongIntAttr(Tag, QStringLiteral(N), F);
#define PD_SAVE_Ext(N, F) File.AddExtendedAttr(Tag, QStringLiteral(N), F);
// The kind is pasted onto the macro name and so selects the attribute type: X(Ext, "pMax", pMax)
// becomes PD_SAVE_Ext("pMax", pMax), which calls File.AddExtendedAttr with pMax. A new kind needs
// both a save and a load macro.
#define PD_SAVE(Kind, N, F) PD_SAVE_##Kind(N, F)
// The member itself is the default, so an attribute absent from the document leaves the value as
// it was before loading. In a freshly constructed object that is the initial value from the class,
// such as NA for pMax or 2 for OffSupport.
#define PD_LOAD_Str(N, F) F = File.AttributeAsString(Tag, QStringLiteral(N), F);
#define PD_LOAD_Bool(N, F) F = File.AttributeAsBoolean(Tag, QStringLiteral(N), F);
#define PD_LOAD_Int(N, F) F = static_cast<int>(File.AttributeAsInteger(Tag, QStringLiteral(N), F));
#define PD_LOAD_Ext(N, F) F = File.AttributeAsFloat(Tag, QStringLiteral(N), F);
#define PD_LOAD(Kind, N, F) PD_LOAD_##Kind(N, F)
#define PD_COPY(Kind, N, F) F = s->F;

tPitotDescription::tPitotDescription() = default;
tPitotDescription::~tPitotDescription() = default;

// Items are kept in the order of the calls, with no sorting and no check for a diameter already
// present. Each is allocated on its own, so the returned reference survives growth of the vector
// and ends only when the list is cleared.
tPitotZetaListItem& tPitotDescription::AddZetaListItem(Extended Di, Extended Zeta)
{
    auto item = std::make_unique<tPitotZetaListItem>();
    item->Di = Di;
    item->Zeta = Zeta;
    fZetaList.push_back(std::move(item));
    return *fZetaList.back();
}

void tPitotDescription::ClearAndFree()
{
    fZetaList.clear();
}

// The type is checked before anything is changed, so a source of another class raises the
// exception and leaves this object untouched.
void tPitotDescription::Assign(const TObject& Source)
{
    const auto* s = dynamic_cast<const tPitotDescription*>(&Source);
    if (!s)
        throw EMxException(QStringLiteral("Cannot assign a %1 to a %2").arg(Source.ClassName(), ClassName()));
    // Without this return, assigning an object to itself would clear the list it is about to copy
    // from.
    if (s == this) return;
    ClearAndFree();
    // Each item is created anew, so the two descriptions share no coefficients and can be changed
    // or destroyed independently.
    for (const auto& item : s->fZetaList) AddZetaListItem(item->Di, item->Zeta);
    PD_TAG_VALUES(PD_COPY)
}

void tPitotDescription::SaveToTag(TMxFile& File, TLumBinaryTag* Tag)
{
    if (!Tag) return;
    PD_TAG_VALUES(PD_SAVE)
    TLumBinaryTag* list = File.FindFirstTag(Tag, cList, nullptr, true, true);
    // A tag that already exists from an earlier save is emptied first. Otherwise, going from five
    // items to three would leave Value_3 and Value_4 behind. The name is set after the clearing.
    list->Clear();
    list->SetTagName(cList);
    // The loader takes the number of items from this attribute. Three items give a Count of 3 and
    // the tags Value_0 to Value_2.
    File.AddLongIntAttr(list, QStringLiteral("Count"), static_cast<std::int32_t>(fZetaList.size()));
    for (std::size_t i = 0; i < fZetaList.size(); ++i) {
        TLumBinaryTag* t = File.FindFirstTag(list, cItem + QString::number(i), nullptr, true, true);
        File.AddExtendedAttr(t, QStringLiteral("Di"), fZetaList[i]->Di);
        File.AddExtendedAttr(t, QStringLiteral("Zeta"), fZetaList[i]->Zeta);
    }
}

// A null tag changes nothing. With a tag, the members and the list behave differently: absent
// attributes keep their current values, while the old coefficients are dropped in every case, so a
// document without a list tag yields an empty list.
void tPitotDescription::LoadFromTag(TMxFile& File, TLumBinaryTag* Tag)
{
    if (!Tag) return;
    PD_TAG_VALUES(PD_LOAD)
    ClearAndFree();
    TLumBinaryTag* list = File.FindFirstTag(Tag, cList, nullptr, false, true);
    if (!list) return;
    const std::int64_t n = File.AttributeAsInteger(list, QStringLiteral("Count"), 0);
    // A missing diameter or coefficient is read as NA, which keeps it distinct from a stored 0.
    for (TLumBinaryTag* t : IndexedChildTags(*list, cItem, n))
        AddZetaListItem(File.AttributeAsFloat(t, QStringLiteral("Di"), NA),
                        File.AttributeAsFloat(t, QStringLiteral("Zeta"), NA));
}
