#include "calc/modules/CalcModuleSnapshot.h"

#include "calc/items/CalcItem.h"
#include "foundation/stream/LumBinaryAttribute.h"
#include "foundation/stream/LumBinaryTag.h"

namespace {

const QString cModuleTag = QStringLiteral("@Module");

const QString cItemPrefix = QStringLiteral("Item_");

QString ItemTagName(const TCalcItem& item)
{
    return cItemPrefix + item.GetName().toLower();
}

} // namespace

TLumBinaryTag* TCalcModuleSnapshot::ModuleTag()
{
    return fFile.ItemsTag()->FindFirstTag(cModuleTag, nullptr, true, false);
}

TLumBinaryTag* TCalcModuleSnapshot::ItemTag(const TCalcItem& item, bool create)
{
    TLumBinaryTag* items = fFile.ItemsTag();
    if (!fIndexed) {
        // The first tag of a name wins, as the search among the tags found it.
        for (int i = 0; i < items->Count(); ++i)
            if (TLumBinaryTag* t = items->GetTags(i)) {
                const QString key = t->TagName().toLower();
                if (!fItemTags.contains(key)) fItemTags.insert(key, t);
            }
        fIndexed = true;
    }
    const QString name = ItemTagName(item);
    const QString key = name.toLower();
    if (TLumBinaryTag* found = fItemTags.value(key)) return found;
    if (!create) return nullptr;
    TLumBinaryTag* tag = items->AddTag(name);
    fItemTags.insert(key, tag);
    return tag;
}

void TCalcModuleSnapshot::SaveItem(TCalcItem& item)
{
    const bool fresh = !ItemTag(item, false);
    TLumBinaryTag* tag = ItemTag(item, true);
    // The file form first, then what it leaves out.
    item.SaveToTag(fFile, tag);
    // No file form writes an "@" name, so on a tag made here the search for an earlier one is spared. The file's
    // name table and default dropping are off in a snapshot, so nothing else would differ.
    const bool direct = fresh && !fFile.WantAttrRefs() && !fFile.WantAttrDefaults();
    const auto addLong = [&](const QString& name, std::int32_t value) {
        if (direct) TLumBinaryLongint::AddToTag(*tag, name, value, true);
        else fFile.AddLongIntAttr(tag, name, value);
    };
    const auto addBool = [&](const QString& name, bool value) {
        if (direct) TLumBinaryBoolean::AddToTag(*tag, name, value, true);
        else fFile.AddBooleanAttr(tag, name, value);
    };
    addLong(QStringLiteral("@InputState"), item.GetInputState());
    addBool(QStringLiteral("@ReadOnly"), item.GetReadOnly());
    addBool(QStringLiteral("@Enabled"), item.GetEnabled());
    addBool(QStringLiteral("@Utilized"), item.GetUtilized());
    addBool(QStringLiteral("@ShowAlways"), item.GetShowAlways());
    addLong(QStringLiteral("@DetailLevel"), item.GetDetailLevel());
    addBool(QStringLiteral("@Important"), item.GetImportant());
    addBool(QStringLiteral("@UseInGraphics"), item.GetUseInGraphics());
    addBool(QStringLiteral("@CanBeOverRuled"), item.GetCanBeOverruled());
    addBool(QStringLiteral("@CanBeModified"), item.GetCanBeModified());
    addBool(QStringLiteral("@SetByProgram"), item.GetSetByProgram());
    addLong(QStringLiteral("@XTimesInUse"), item.GetXTimesInUse());
}

bool TCalcModuleSnapshot::LoadItem(TCalcItem& item)
{
    TLumBinaryTag* tag = ItemTag(item, false);
    if (!tag) return false;
    item.LoadFromTag(fFile, tag);
    item.SetInputState(static_cast<tInputState>(
        fFile.AttributeAsInteger(tag, QStringLiteral("@InputState"), item.GetInputState())));
    item.SetReadOnly(fFile.AttributeAsBoolean(tag, QStringLiteral("@ReadOnly"), item.GetReadOnly()));
    item.SetEnabled(fFile.AttributeAsBoolean(tag, QStringLiteral("@Enabled"), item.GetEnabled()));
    item.SetUtilized(fFile.AttributeAsBoolean(tag, QStringLiteral("@Utilized"), item.GetUtilized()));
    item.SetShowAlways(fFile.AttributeAsBoolean(tag, QStringLiteral("@ShowAlways"), item.GetShowAlways()));
    item.SetDetailLevel(static_cast<TEDetailLevel>(
        fFile.AttributeAsInteger(tag, QStringLiteral("@DetailLevel"), item.GetDetailLevel())));
    item.SetImportant(fFile.AttributeAsBoolean(tag, QStringLiteral("@Important"), item.GetImportant()));
    item.SetUseInGraphics(
        fFile.AttributeAsBoolean(tag, QStringLiteral("@UseInGraphics"), item.GetUseInGraphics()));
    item.SetCanBeOverruled(
        fFile.AttributeAsBoolean(tag, QStringLiteral("@CanBeOverRuled"), item.GetCanBeOverruled()));
    item.SetCanBeModified(
        fFile.AttributeAsBoolean(tag, QStringLiteral("@CanBeModified"), item.GetCanBeModified()));
    item.SetSetByProgram(fFile.AttributeAsBoolean(tag, QStringLiteral("@SetByProgram"), item.GetSetByProgram()));
    return true;
}
