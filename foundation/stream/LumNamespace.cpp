#include "foundation/stream/LumNamespace.h"

MX_DEFINE_CLASS(TLumNamespaceMemberImplementation, "TLumNamespaceMemberImplementation", TLumInterfacedObject)
MX_DEFINE_CLASS(TLumNamespaceImplementation, "TLumNamespaceImplementation", TLumNamespaceMemberImplementation)

// ---------------------------------------------------------------- member

TLumNamespaceMemberImplementation::~TLumNamespaceMemberImplementation()
{
    ISetNamespace(nullptr);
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
        return FIDName == name;
    }
    SetIDNameVar(name);
    return true;
}

QString TLumNamespaceMemberImplementation::GetCompleteName() const
{
    if (!FNamespace) return FIDName;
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
    int suffix = std::max(2, FNextSuffix.value(name, 2));
    QString candidate;
    for (;; ++suffix) {
        candidate = name + QString::number(suffix);
        if (!Holds(candidate)) break;
    }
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
    for (TLumNamespaceMemberImplementation* m : FMembers) {
        if (m->FNamespace == this) m->FNamespace = nullptr;
        m->FHeldBy = nullptr;
    }
    FMembers.clear();
    FIndexed = false;
    FNameCount.clear();
    FNextSuffix.clear();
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
    } else if (FMembers.size() >= cIndexFrom) {
        FIndexed = true;
        for (const TLumNamespaceMemberImplementation* m : FMembers) ++FNameCount[m->FIDName];
    }
}

void TLumNamespaceImplementation::NameRemoved(const QString& name)
{
    if (!FNextSuffix.isEmpty()) SuffixFreed(name);
    if (!FIndexed) return;
    auto it = FNameCount.find(name);
    if (it == FNameCount.end()) return;
    if (--it.value() <= 0) FNameCount.erase(it);
}

void TLumNamespaceImplementation::SuffixFreed(const QString& name)
{
    // A freed variant base + k may be the first free one of its base again.
    // Only the bases the name can end in are touched, so that a stream of
    // renames stays linear.
    qsizetype digitsFrom = name.size();
    while (digitsFrom > 0 && name[digitsFrom - 1].isDigit() && name[digitsFrom - 1].unicode() < 128)
        --digitsFrom;
    for (qsizetype at = std::max<qsizetype>(digitsFrom, name.size() - 9); at < name.size(); ++at) {
        if (name[at] == u'0') continue;
        const int suffix = QStringView(name).mid(at).toInt();
        auto it = FNextSuffix.find(name.left(at));
        if (suffix >= 2 && it != FNextSuffix.end() && suffix < it.value()) it.value() = suffix;
    }
}
