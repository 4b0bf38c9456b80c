#include "foundation/stream/LumBinaryTag.h"

#include "foundation/decl/MxCast.h"

MX_DEFINE_CREATABLE_CLASS(TLumBinaryTag, "TLumBinaryTag", TLumCollection)

namespace {

// Case-insensitive comparison folds unit by unit, so lengths must agree:
// testing them first keeps the linear look-ups cheap.
bool SameName(const QString& a, const QString& b, bool caseSensitive)
{
    if (a.size() != b.size()) return false;
    if (caseSensitive) return a == b;
    // ASCII letters fold among themselves; a name with any other character goes the full way, since some
    // (the Kelvin sign, the long s) fold onto ASCII letters.
    const char16_t* p = QStringView(a).utf16();
    const char16_t* q = QStringView(b).utf16();
    for (qsizetype i = 0; i < a.size(); ++i) {
        char16_t x = p[i], y = q[i];
        if (x >= 0x80 || y >= 0x80) return a.compare(b, Qt::CaseInsensitive) == 0;
        if (x == y) continue;
        if (x >= u'A' && x <= u'Z') x += 32;
        if (y >= u'A' && y <= u'Z') y += 32;
        if (x != y) return false;
    }
    return true;
}

// The text before the first separator, taken off the front of path.
QString GetDelFirstStr(QString& path, QChar separator)
{
    const qsizetype p = path.indexOf(separator);
    QString first;
    if (p < 0) {
        first = path;
        path.clear();
    } else {
        first = path.left(p);
        path.remove(0, p + 1);
    }
    return first;
}

// "Name[3]" -> 3; -1 when the brackets hold no number.
int IndexInBrackets(const QString& step)
{
    const qsizetype open = step.indexOf(QLatin1Char('['));
    const qsizetype close = step.indexOf(QLatin1Char(']'), open + 1);
    const QString inner = close < 0 ? step.mid(open + 1) : step.mid(open + 1, close - open - 1);
    bool ok = false;
    const int v = inner.trimmed().toInt(&ok);
    return ok ? v : -1;
}

} // namespace

TLumBinaryTag::TLumBinaryTag(TObject* owner)
    : TLumCollection(owner), FAttributes(std::make_unique<TLumBinaryAttributes>())
{}

TLumBinaryTag::~TLumBinaryTag()
{
    FreeAll();
}

void TLumBinaryTag::SetTagName(const QString& name)
{
    FTagName = name.left(255);
}

bool TLumBinaryTag::CanAddItem(const TClassInfo& cls) const
{
    return cls.InheritsFrom(TLumBinaryTag::StaticClassInfo());
}

bool TLumBinaryTag::CanAddItem(const TLumCollectionItem* item) const
{
    return MxCachedCast<const TLumBinaryTag>(item) != nullptr;
}

TLumBinaryAttribute* TLumBinaryTag::AddAttribute(const TClassInfo& cls, const QString& name,
                                                 bool keepExisting)
{
    int freedIndex = -1;
    if (!keepExisting) {
        if (TLumBinaryAttribute* old = AttributeByName(name)) {
            freedIndex = old->Index();
            FAttributes->FreeItem(old);
        }
    }
    bool named = false;
    auto* a = FAttributes->CreateNamed(cls, name, named);
    if (!a) throw EMxInternal(QStringLiteral("#LB002"));
    if (freedIndex >= 0 && freedIndex < FAttributes->Count() - 1)
        a->MoveTo(FAttributes->Items(freedIndex), TLumItemMoveMode::mmBefore);
    if (!named) a->SetItemName(name);
    return a;
}

TLumBinaryTag* TLumBinaryTag::AddTag(TObject* data)
{
    auto* t = static_cast<TLumBinaryTag*>(CreateItem(TLumBinaryTag::StaticClassInfo()));
    t->FData = data;
    return t;
}

TLumBinaryTag* TLumBinaryTag::AddTag(const QString& name, TObject* data, bool reuseExisting, bool clearReused)
{
    if (reuseExisting) {
        if (TLumBinaryTag* found = FindFirstTag(name, nullptr, false, true)) {
            if (clearReused) found->Clear();
            return found;
        }
    }
    TLumBinaryTag* t = AddTag(data);
    t->SetTagName(name);
    return t;
}

TLumBinaryTag* TLumBinaryTag::FindFirstTag(const QString& name, TObject* data, bool create,
                                           bool caseSensitive)
{
    for (int i = 0; i < Count(); ++i) {
        TLumBinaryTag* t = GetTags(i);
        if (t && SameName(t->FTagName, name, caseSensitive)) {
            if (data) t->FData = data;
            return t;
        }
    }
    return create ? AddTag(name, data, false, true) : nullptr;
}

TLumBinaryTag* TLumBinaryTag::TagByPath(const QString& path, QChar separator, bool create, bool caseSensitive)
{
    QString rest = path;
    TLumBinaryTag* current = this;
    while (!rest.isEmpty() && current) {
        const QString step = GetDelFirstStr(rest, separator);
        if (!step.contains(QLatin1Char('['))) {
            current = current->FindFirstTag(step, nullptr, create, caseSensitive);
            continue;
        }
        const int index = IndexInBrackets(step);
        if (index < 0) continue;
        const QString name = step.left(step.indexOf(QLatin1Char('[')));
        std::vector<TLumBinaryTag*> named;
        for (int i = 0; i < current->Count(); ++i)
            if (TLumBinaryTag* t = current->GetTags(i); t && t->FTagName == name) named.push_back(t);
        if (create)
            while (static_cast<int>(named.size()) < index + 1) named.push_back(current->AddTag(name));
        current = index < static_cast<int>(named.size()) ? named[static_cast<std::size_t>(index)] : nullptr;
    }
    return current;
}

void TLumBinaryTag::FillListByName(TLumBinaryTagList& list, const QString& name, bool recursive) const
{
    for (int i = 0; i < Count(); ++i) {
        TLumBinaryTag* t = GetTags(i);
        if (!t) continue;
        if (t->FTagName == name) list.FTags.push_back(t);
        if (recursive) t->FillListByName(list, name, true);
    }
}

std::unique_ptr<TLumBinaryTagList> TLumBinaryTag::FindTagsByName(const QString& name, bool recursive) const
{
    auto list = std::make_unique<TLumBinaryTagList>();
    FillListByName(*list, name, recursive);
    return list;
}

void TLumBinaryTag::Clear()
{
    FreeAll();
    FAttributes->FreeAll();
}

TLumBinaryAttribute* TLumBinaryTag::AttributeByName(const QString& name) const
{
    // Every new attribute asks this of its tag: the length is tested here, before any call.
    // A large tag knows its names, so that adding thousands of new attributes stays linear.
    if (!FAttributes->Namespace().MayHoldIgnoringCase(name)) return nullptr;
    const qsizetype size = name.size();
    const int count = FAttributes->Count();
    for (int i = 0; i < count; ++i) {
        TLumBinaryAttribute* a = FAttributes->Items(i);
        if (a && a->ItemName().size() == size && SameName(a->ItemName(), name, false)) return a;
    }
    return nullptr;
}

bool TLumBinaryTag::AttributeExists(const QString& name) const
{
    const TLumBinaryAttribute* a = AttributeByName(name);
    return a && !a->IsNull();
}

namespace {

template <class Kind> const Kind* ValueOf(const TLumBinaryTag& tag, const QString& name)
{
    const TLumBinaryAttribute* a = tag.AttributeByName(name);
    if (!a || a->IsNull()) return nullptr;
    return dynamic_cast<const Kind*>(a);
}

const TLumBinaryAttribute* PresentAttribute(const TLumBinaryTag& tag, const QString& name)
{
    const TLumBinaryAttribute* a = tag.AttributeByName(name);
    return a && !a->IsNull() ? a : nullptr;
}

} // namespace

bool TLumBinaryTag::AttributeAsBoolean(const QString& name, bool def) const
{
    const auto* a = ValueOf<TLumBinaryBoolean>(*this, name);
    return a ? a->GetValue() : def;
}

QChar TLumBinaryTag::AttributeAsChar(const QString& name, QChar def) const
{
    const auto* a = ValueOf<TLumBinaryChar>(*this, name);
    return a ? a->GetChar() : def;
}

TDateTime TLumBinaryTag::AttributeAsDateTime(const QString& name, TDateTime def) const
{
    const auto* a = ValueOf<TLumBinaryDateTime>(*this, name);
    return a ? a->GetValue() : def;
}

std::int64_t TLumBinaryTag::AttributeAsInteger(const QString& name, std::int64_t def) const
{
    std::int64_t v = 0;
    const TLumBinaryAttribute* a = PresentAttribute(*this, name);
    return a && a->IntegerValue(v) ? v : def;
}

Extended TLumBinaryTag::AttributeAsFloat(const QString& name, Extended def) const
{
    // Integer kinds read as their value, 2147483647 included: presence is
    // tested, no value serves as "missing".
    const TLumBinaryAttribute* a = PresentAttribute(*this, name);
    if (!a) return def;
    Extended f = 0;
    if (a->FloatValue(f)) return f;
    std::int64_t i = 0;
    if (a->IntegerValue(i)) return static_cast<Extended>(i);
    return def;
}

QString TLumBinaryTag::AttributeAsString(const QString& name, const QString& def) const
{
    const TLumBinaryAttribute* a = PresentAttribute(*this, name);
    if (!a) return def;
    if (dynamic_cast<const TLumBinaryAnsiString*>(a) || dynamic_cast<const TLumBinaryShortString*>(a) ||
        dynamic_cast<const TLumBinaryWideString*>(a))
        return a->GetValueAsWideString();
    std::int64_t i = 0;
    if (a->IntegerValue(i)) return QString::number(i);
    Extended f = 0;
    if (a->FloatValue(f)) return LumFloatToStr(f);
    // Another kind: the default, as a number's float text when it is one.
    Extended d = 0;
    if (LumTextToFloat(def, d)) return LumFloatToStr(d);
    return def;
}

void TLumBinaryTag::DoAssign(const TLumCollection& source)
{
    TLumCollection::DoAssign(source);
    if (const auto* src = dynamic_cast<const TLumBinaryTag*>(&source)) {
        FTagName = src->FTagName;
        FAttributes->Assign(*src->FAttributes);
    }
}

void TLumBinaryTag::SwapContent(TLumBinaryTag& other)
{
    SwapEntries(other);
    std::swap(FTagName, other.FTagName);
    std::swap(FAttributes, other.FAttributes);
}

void TLumBinaryTag::SaveToStreamNow(TLumByteWriter& w)
{
    w.WriteShortString(FTagName);
    FAttributes->SaveToStream(w);
    // Empty entries (left by SetCount) are no tags and are not written.
    std::uint32_t n = 0;
    for (int i = 0; i < Count(); ++i) n += GetTags(i) ? 1 : 0;
    w.WriteU32(n);
    for (int i = 0; i < Count(); ++i)
        if (TLumBinaryTag* t = GetTags(i)) t->SaveToStreamNow(w);
}

void TLumBinaryTag::LoadFromStreamNow(TLumByteReader& r, std::int64_t& nodeBudget, int depth)
{
    if (depth > cMaxDepth || --nodeBudget < 0) throw ELumStreamCorrupt();
    SetTagName(r.ReadShortString());
    FAttributes->LoadFromStream(r, nodeBudget);
    FreeAll();
    // Each child takes at least its name length and two counts.
    const std::uint32_t n = r.ReadCount(9);
    for (std::uint32_t i = 0; i < n; ++i) AddTag(nullptr)->LoadFromStreamNow(r, nodeBudget, depth + 1);
}
