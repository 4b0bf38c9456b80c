/*
 * Keeps names unique among the members of a namespace and joins nested names into dotted paths. A
 * member carries two references: FNamespace, the namespace it belongs to, and FHeldBy, the one
 * whose list contains it; PlugOn and PlugOff change only the second. ISetNamespace leaves the old
 * namespace, then has the new one name and enter the member. Each rename ends in SetIDNameVar,
 * which reports the old and new name to the holder. From 48 members on, the holder answers from
 * hash counts, so these reports must match the list.
 */
#include "foundation/stream/LumNamespace.h"

MX_DEFINE_CLASS(TLumNamespaceMemberImplementation, "TLumNamespaceMemberImplementation", TLumInterfacedObject)
MX_DEFINE_CLASS(TLumNamespaceImplementation, "TLumNamespaceImplementation", TLumNamespaceMemberImplementation)

// ---------------------------------------------------------------- member

TLumNamespaceMemberImplementation::~TLumNamespaceMemberImplementation()
{
    ISetNamespace(nullptr);
    // A member entered by PlugOn alone has FHeldBy but no FNamespace, so the call above does not
    // take it off the list; without this step the holder would keep a dangling pointer.
    if (FHeldBy) FHeldBy->PlugOff(this);
}

void TLumNamespaceMemberImplementation::SetIDNameVar(const QString& name)
{
    if (name == FIDName) return;
    const QString old = FIDName;
    FIDName = name;
    if (FHeldBy) {
        FHeldBy->NameRemoved(old);
        FHeldBy->NameAdded(name);
    }
}

bool TLumNamespaceMemberImplementation::SetIDName(const QString& name, bool strict)
{
    if (FNamespace) {
        FNamespace->ISetMemberIDName(this, name, strict);
        // In non-strict mode the member may have been renamed and the answer still be false:
        // asking for a taken "Tag" yields "Tag2".
        return FIDName == name;
    }
    SetIDNameVar(name);
    return true;
}

QString TLumNamespaceMemberImplementation::GetCompleteName() const
{
    if (!FNamespace) return FIDName;
    // GetPath of the namespace asks for its own complete name, so this climbs to the root: C in B
    // in A gives "A.B.C".
    return FNamespace->GetPath() + FNamespace->GetSeparaterChar() + FIDName;
}

void TLumNamespaceMemberImplementation::ISetNamespace(TLumNamespaceImplementation* ns)
{
    if (ns == FNamespace) return;
    SeparatNamespace();
    FNamespace = ns;
    ConnectNamespace();
}

void TLumNamespaceMemberImplementation::SeparatNamespace()
{
    if (FNamespace) FNamespace->IPlugOff(this);
}

void TLumNamespaceMemberImplementation::ConnectNamespace()
{
    if (FNamespace) FNamespace->IPlugOn(this);
}

// ---------------------------------------------------------------- namespace

TLumNamespaceImplementation::~TLumNamespaceImplementation()
{
    PlugOffAll();
}

TLumNamespaceMemberImplementation* TLumNamespaceImplementation::Members(int index) const
{
    if (index < 0 || index >= GetCount()) return nullptr;
    return FMembers[static_cast<std::size_t>(index)];
}

bool TLumNamespaceImplementation::CheckIDNameSyntax(QString& name, bool strict) const
{
    const QChar sep = GetSeparaterChar();
    if (name.contains(sep)) {
        if (strict) return false;
        name.remove(sep);
    }
    if (name.isEmpty()) {
        if (strict) return false;
        // The substitute must not be the separator itself. With '.', a non-strict "a.b" becomes
        // "ab" and "." becomes "_".
        name = sep == QLatin1Char('_') ? QStringLiteral("A") : QStringLiteral("_");
    }
    return true;
}

QString TLumNamespaceImplementation::ISetIDName(TLumNamespaceMemberImplementation* member,
                                                const QString& requested, bool strict)
{
    QString name = requested;
    if (!member || !CheckIDNameSyntax(name, strict)) return QString();
    if (!Holds(name)) {
        member->SetIDNameVar(name);
        return name;
    }
    // The first holder decides; only members entered without naming can
    // share a name, so the scan is rare.
    if (member->FIDName == name && member->FHeldBy == this) {
        if (IMemberByIDName(name) == member) return name;
    }
    if (strict) return QString();
    // The first variant tried is 2, and the hint skips those known to be taken: after "Tag2" was
    // given out, the next request for "Tag" starts at 3.
    int suffix = std::max(2, FNextSuffix.value(name, 2));
    QString candidate;
    for (;; ++suffix) {
        candidate = name + QString::number(suffix);
        if (!Holds(candidate)) break;
    }
    // Store the hint before renaming, because the rename can lower it again. A member "Tag2"
    // asking for a taken "Tag" becomes "Tag3" with the hint at 4; giving up "Tag2" then sets it to
    // 2, which a later insert would overwrite.
    FNextSuffix.insert(name, suffix + 1);
    member->SetIDNameVar(candidate);
    return candidate;
}

QString TLumNamespaceImplementation::ISetMemberIDName(TLumNamespaceMemberImplementation* member,
                                                      const QString& name, bool strict)
{
    if (!member || member->FHeldBy != this) return QString();
    return ISetIDName(member, name, strict);
}

void TLumNamespaceImplementation::IPlugOn(TLumNamespaceMemberImplementation* member)
{
    if (!member || member->FHeldBy) return;
    // Name first, enter second: once on the list the member would count as a holder of its own
    // name. As FHeldBy is still null here, the rename leaves the counts alone and PlugOn adds the
    // final name once.
    ISetIDName(member, member->FIDName, false);
    PlugOn(member);
}

void TLumNamespaceImplementation::PlugOnChecked(TLumNamespaceMemberImplementation* member)
{
    if (!member || member->FNamespace || member->FHeldBy) return;
    member->FNamespace = this;
    PlugOn(member);
}

void TLumNamespaceImplementation::PlugOn(TLumNamespaceMemberImplementation* member)
{
    if (!member || member->FHeldBy) return;
    // Must precede NameAdded, which builds the index from the list when the 48th member arrives
    // and would miss this one.
    FMembers.push_back(member);
    member->FHeldBy = this;
    NameAdded(member->FIDName);
}

void TLumNamespaceImplementation::PlugOff(TLumNamespaceMemberImplementation* member)
{
    if (!member || member->FHeldBy != this) return;
    for (auto it = FMembers.rbegin(); it != FMembers.rend(); ++it)
        if (*it == member) {
            FMembers.erase(std::next(it).base());
            break;
        }
    member->FHeldBy = nullptr;
    NameRemoved(member->FIDName);
}

bool TLumNamespaceImplementation::DeleteMember(TLumNamespaceMemberImplementation* member)
{
    if (!member || member->FHeldBy != this) return false;
    // This normally takes the member off the list through SeparatNamespace, and the PlugOff below
    // then returns early; that one serves members entered without a namespace reference.
    if (member->FNamespace == this) member->ISetNamespace(nullptr);
    PlugOff(member);
    return true;
}

int TLumNamespaceImplementation::IndexOfMember(const TLumNamespaceMemberImplementation* member) const
{
    for (std::size_t i = 0; i < FMembers.size(); ++i)
        if (FMembers[i] == member) return static_cast<int>(i);
    return -1;
}

void TLumNamespaceImplementation::PlugOffAll()
{
    while (!FMembers.empty()) DeleteMember(FMembers.back());
}

void TLumNamespaceImplementation::ReleaseAllMembers()
{
    // Both references are cleared so that the members' destructors find no namespace to leave. The
    // index is dropped too and starts again at 48 members.
    for (TLumNamespaceMemberImplementation* m : FMembers) {
        if (m->FNamespace == this) m->FNamespace = nullptr;
        m->FHeldBy = nullptr;
    }
    FMembers.clear();
    FIndexed = false;
    FNameCount.clear();
    FNextSuffix.clear();
    FLowerCount.clear();
    FNonAsciiNames = 0;
}

TLumNamespaceMemberImplementation* TLumNamespaceImplementation::IMemberByIDName(const QString& name) const
{
    if (FIndexed && !Holds(name)) return nullptr;
    for (TLumNamespaceMemberImplementation* m : FMembers)
        if (m->FIDName == name) return m;
    return nullptr;
}

TLumNamespaceMemberImplementation*
TLumNamespaceImplementation::IMemberByCompleteName(const QString& name) const
{
    for (TLumNamespaceMemberImplementation* m : FMembers)
        if (m->GetCompleteName() == name) return m;
    return nullptr;
}

int TLumNamespaceImplementation::Holders(const QString& name) const
{
    if (FIndexed) return FNameCount.value(name, 0);
    int n = 0;
    for (const TLumNamespaceMemberImplementation* m : FMembers) n += m->FIDName == name ? 1 : 0;
    return n;
}

void TLumNamespaceImplementation::NameAdded(const QString& name)
{
    if (FIndexed) {
        ++FNameCount[name];
        CountLower(name, 1);
    } else if (FMembers.size() >= cIndexFrom) {
        FIndexed = true;
        for (const TLumNamespaceMemberImplementation* m : FMembers) {
            ++FNameCount[m->FIDName];
            CountLower(m->FIDName, 1);
        }
    }
}

namespace {

// A hash of the name in lower case when it is all ASCII, without making the lower-case text; false otherwise.
bool AsciiLowerHash(const QString& name, quint64& hash)
{
    quint64 h = 14695981039346656037ull;
    for (const QChar c : name) {
        char16_t u = c.unicode();
        if (u >= 0x80) return false;
        if (u >= u'A' && u <= u'Z') u += 32;
        h = (h ^ u) * 1099511628211ull;
    }
    hash = h;
    return true;
}

} // namespace

void TLumNamespaceImplementation::CountLower(const QString& name, int delta)
{
    quint64 hash = 0;
    if (!AsciiLowerHash(name, hash)) {
        FNonAsciiNames += delta;
        return;
    }
    auto it = FLowerCount.find(hash);
    if (it == FLowerCount.end()) {
        if (delta > 0) FLowerCount.insert(hash, delta);
    } else if ((it.value() += delta) <= 0) {
        // Entries at zero are removed because the lookup tests only whether the hash is present.
        FLowerCount.erase(it);
    }
}

bool TLumNamespaceImplementation::MayHoldIgnoringCase(const QString& name) const
{
    if (!FIndexed || FNonAsciiNames > 0) return true;
    quint64 hash = 0;
    // Names that share a hash only cost the caller its scan.
    return !AsciiLowerHash(name, hash) || FLowerCount.contains(hash);
}

void TLumNamespaceImplementation::NameRemoved(const QString& name)
{
    // Suffix hints exist in small namespaces too, so this comes before the index test.
    if (!FNextSuffix.isEmpty()) SuffixFreed(name);
    if (!FIndexed) return;
    auto it = FNameCount.find(name);
    if (it == FNameCount.end()) return;
    if (--it.value() <= 0) FNameCount.erase(it);
    CountLower(name, -1);
}

void TLumNamespaceImplementation::SuffixFreed(const QString& name)
{
    // A freed variant base + k may be the first free one of its base again.
    // Only the bases the name can end in are touched, so that a stream of
    // renames stays linear.
    qsizetype digitsFrom = name.size();
    while (digitsFrom > 0 && name[digitsFrom - 1].isDigit() && name[digitsFrom - 1].unicode() < 128)
        --digitsFrom;
    // Tries each split of the trailing digits into base and number. Freeing "Tag12" looks at base
    // "Tag" with 12 and base "Tag1" with 2, lowering a hint only if it is higher. At most nine
    // digits are used, so the number fits an int.
    for (qsizetype at = std::max<qsizetype>(digitsFrom, name.size() - 9); at < name.size(); ++at) {
        // Generated suffixes have no leading zero: "Tag05" can only be "Tag0" plus 5.
        if (name[at] == u'0') continue;
        const int suffix = QStringView(name).mid(at).toInt();
        auto it = FNextSuffix.find(name.left(at));
        if (suffix >= 2 && it != FNextSuffix.end() && suffix < it.value()) it.value() = suffix;
    }
}
