#include "foundation/settings/RegComp.h"

#include "foundation/decl/MxExceptions.h"
#include "foundation/settings/uRegisterOptions.h"

#include <utility>
#include <vector>

namespace {

QString ElimT(const QString& className)
{
    if (className.startsWith(u'T') || className.startsWith(u't')) return className.mid(1);
    return className;
}

QString ListText(const QStringList& list)
{
    return list.join(u'|');
}

// Same value for the purpose of storing: lists compare by their text.
bool SameValue(TPropKind kind, const TPropValue& a, const TPropValue& b)
{
    if (kind == pkStringList)
        return std::get<QStringList>(a).join(QStringLiteral("\r\n")) ==
               std::get<QStringList>(b).join(QStringLiteral("\r\n"));
    return a == b;
}

void WriteProp(const QString& section, const QString& name, const TPropInfo& p, const TPropValue& v)
{
    switch (p.Kind) {
    case pkInteger:
    case pkChar:
    case pkEnumeration:
        RegWriteInt(section, name, static_cast<int>(std::get<qint64>(v)));
        break;
    case pkFloat:
        RegWriteStr(section, name, RegFloatToStr(std::get<Extended>(v)));
        break;
    case pkString:
        RegWriteStr(section, name, std::get<QString>(v));
        break;
    case pkSet:
        RegWriteStr(section, name, SetToText(p, std::get<qint64>(v)));
        break;
    case pkStringList:
        RegWriteStr(section, name, ListText(std::get<QStringList>(v)));
        break;
    case pkClass:
        break;
    }
}

// The stored value of a property, or the current one when nothing usable is stored.
TPropValue ReadProp(const QString& section, const QString& name, const TPropInfo& p,
                    const TPropValue& current)
{
    switch (p.Kind) {
    case pkInteger:
    case pkChar:
    case pkEnumeration:
        return static_cast<qint64>(RegReadInt(section, name, static_cast<int>(std::get<qint64>(current))));
    case pkFloat: {
        const Extended def = std::get<Extended>(current);
        Extended v = def;
        if (!RegStrToFloat(RegReadStr(section, name, RegFloatToStr(def)), v)) v = def;
        return v;
    }
    case pkString:
        return RegReadStr(section, name, std::get<QString>(current));
    case pkSet: {
        const QString text = RegReadStr(section, name, SetToText(p, std::get<qint64>(current)));
        try {
            return SetFromText(p, text);
        } catch (const EPropertyError&) {
            return current; // a name this version does not know
        }
    }
    case pkStringList: {
        const QStringList& def = std::get<QStringList>(current);
        const QString text = RegReadStr(section, name, ListText(def));
        return text.isEmpty() ? QStringList() : text.split(u'|');
    }
    case pkClass:
        break;
    }
    return current;
}

// The properties a settings object stores and loads, ordered by name: a
// read-only one could never be loaded again.
std::vector<const TPropInfo*> StoredProps(const TRegComp& comp)
{
    std::vector<const TPropInfo*> list = GetPropList(&comp);
    std::erase_if(list, [](const TPropInfo* p) {
        return !p->Stored || !p->Set || p->Kind == pkClass || p->Name == QLatin1String("Name") ||
               p->Name == QLatin1String("Tag");
    });
    return list;
}

struct TLoadingFlag
{
    explicit TLoadingFlag(bool& flag) : FFlag(flag) { FFlag = true; }
    ~TLoadingFlag() { FFlag = false; }
    bool& FFlag;
};

} // namespace

MX_DEFINE_CLASS(TRegComp, "TRegComp", TObject)

int TRegChangeListeners::Add(Listener listener)
{
    const int id = FNextId++;
    FListeners.emplace_back(id, std::move(listener));
    return id;
}

void TRegChangeListeners::Remove(int id)
{
    std::erase_if(FListeners, [id](const auto& l) { return l.first == id; });
}

void TRegChangeListeners::Notify(TObject* sender) const
{
    // A copy: a listener may add or remove listeners.
    const auto listeners = FListeners;
    for (const auto& l : listeners) l.second(sender);
}

TRegComp::TRegComp(TObject* owner, const QString& section, const QString& key)
    : FOwner(owner), FSection(section), FKey(key)
{}

TRegComp::~TRegComp() = default;

QString TRegComp::Section() const
{
    // The class name is known only once construction is over, so the default
    // section is taken when asked.
    return FSection.isEmpty() ? ElimT(ClassName()) : FSection;
}

const TPropTable& TRegComp::PublishedProperties() const
{
    static const TPropTable table{
        StrProp<TRegComp>(QStringLiteral("Name"), &TRegComp::Name, &TRegComp::SetName),
        OrdProp<TRegComp>(QStringLiteral("Tag"), pkInteger, &TRegComp::Tag, &TRegComp::SetTag, 0, false),
    };
    return table;
}

std::unique_ptr<TRegComp> TRegComp::NewInstance(TObject*, const QString&, const QString&) const
{
    RaiseAbstract(ClassName(), QStringLiteral("Create"));
}

void TRegComp::DoChange()
{
    if (FUpdateCounter > 0) {
        FWantUpdate = true;
        return;
    }
    BeforeChangeEvent();
    FOnChange.Notify(this);
    AfterChangeEvent();
}

void TRegComp::BeginUpdate()
{
    ++FUpdateCounter;
}

void TRegComp::EndUpdate()
{
    --FUpdateCounter;
    if (FUpdateCounter < 1) {
        FUpdateCounter = 0;
        if (FWantUpdate) {
            FWantUpdate = false;
            DoChange();
        }
    }
}

void TRegComp::Init()
{
    RaiseAbstract(ClassName(), QStringLiteral("Init"));
}

void TRegComp::Assign(const TRegComp& source)
{
    if (&source.ClassInfo() != &ClassInfo())
        throw EMxException(QStringLiteral("Unterschiedliche Klassen koennen nicht kopiert werden!"));
    TRegUpdateGuard guard(*this);
    for (const TPropInfo* p : StoredProps(source)) p->Set(*this, p->Get(source));
}

void TRegComp::SaveToReg()
{
    BeforeSave();
    const std::unique_ptr<TRegComp> fresh = NewInstance(this, Section(), FKey);
    const QString section = Section();
    TRegBatch batch;
    std::vector<std::pair<const TPropInfo*, TPropValue>> changed;
    QStringList written;
    for (const TPropInfo* p : StoredProps(*this)) {
        TPropValue mine = p->Get(*this);
        if (SameValue(p->Kind, mine, p->Get(*fresh)) || p->Kind == pkClass) continue;
        written << FKey + p->Name;
        changed.emplace_back(p, std::move(mine));
    }
    // The values written now stay: unchanged, they leave the file as it is.
    RegDelAllValuesIdent(section, FKey, written);
    for (const auto& [p, mine] : changed) WriteProp(section, FKey + p->Name, *p, mine);
    batch.Commit();
    AfterSave();
}

void TRegComp::LoadFromReg()
{
    if (FLoading) return;
    TLoadingFlag loading(FLoading);
    Init();
    BeforeLoad();
    const QString section = Section();
    {
        TRegBatch batch;
        for (const TPropInfo* p : StoredProps(*this))
            p->Set(*this, ReadProp(section, FKey + p->Name, *p, p->Get(*this)));
    }
    AfterLoad();
}
