#pragma once

#include "foundation/stream/LumCollection.h"

#include <QHash>
#include <QString>
#include <vector>

class TLumNamespaceImplementation;

// A named member of at most one namespace, which keeps member names unique.
class TLumNamespaceMemberImplementation : public TLumInterfacedObject
{
    MX_DECLARE_CLASS()
public:
    TLumNamespaceMemberImplementation() = default;
    ~TLumNamespaceMemberImplementation() override;
    TLumNamespaceMemberImplementation(const TLumNamespaceMemberImplementation&) = delete;
    TLumNamespaceMemberImplementation& operator=(const TLumNamespaceMemberImplementation&) = delete;

    const QString& GetIDName() const { return FIDName; }
    // Sets the name as it stands, without any check.
    virtual void SetIDNameVar(const QString& name);
    // Through the namespace: true when the member now holds exactly name.
    virtual bool SetIDName(const QString& name, bool strict);
    bool WriteIDName(const QString& name) { return SetIDName(name, true); }
    virtual QString GetCompleteName() const;
    TLumNamespaceImplementation* IGetNamespace() const { return FNamespace; }
    virtual void ISetNamespace(TLumNamespaceImplementation* ns);

    QString IDName() const { return FIDName; }
    QString CompleteName() const { return GetCompleteName(); }

protected:
    virtual void SeparatNamespace();
    virtual void ConnectNamespace();

private:
    friend class TLumNamespaceImplementation;
    QString FIDName;
    TLumNamespaceImplementation* FNamespace = nullptr; // not owned
    TLumNamespaceImplementation* FHeldBy = nullptr;    // the namespace whose list holds it
};

// Holds members in order of entry; a namespace is itself a member, so
// namespaces nest. Names hold no separator and are compared exactly.
class TLumNamespaceImplementation : public TLumNamespaceMemberImplementation
{
    MX_DECLARE_CLASS()
public:
    TLumNamespaceImplementation() = default;
    ~TLumNamespaceImplementation() override;

    int GetCount() const { return static_cast<int>(FMembers.size()); }
    int Count() const { return GetCount(); }
    TLumNamespaceMemberImplementation* Members(int index) const;
    TLumNamespaceMemberImplementation* IGetMember(int index) const { return Members(index); }
    QChar GetSeparaterChar() const { return QLatin1Char('.'); }
    QString GetPath() const { return GetCompleteName(); }

    // Validates (and in non-strict mode repairs) a name; false when invalid.
    virtual bool CheckIDNameSyntax(QString& name, bool strict) const;
    // Gives member the requested name or, non-strict, the first free variant;
    // the resulting name, empty when refused.
    virtual QString ISetIDName(TLumNamespaceMemberImplementation* member, const QString& name, bool strict);
    QString ISetMemberIDName(TLumNamespaceMemberImplementation* member, const QString& name, bool strict);

    // Names the member (non-strict) and enters it.
    void IPlugOn(TLumNamespaceMemberImplementation* member);
    void IPlugOff(TLumNamespaceMemberImplementation* member) { PlugOff(member); }
    // Makes this the namespace of a member that is in none and enters it under the name it holds, which the
    // caller has found free and valid (CheckIDNameSyntax strict): IPlugOn without asking again.
    void PlugOnChecked(TLumNamespaceMemberImplementation* member);
    // Enters without naming / leaves; the member's namespace reference is untouched.
    void PlugOn(TLumNamespaceMemberImplementation* member);
    void PlugOff(TLumNamespaceMemberImplementation* member);
    bool DeleteMember(TLumNamespaceMemberImplementation* member);
    int IndexOfMember(const TLumNamespaceMemberImplementation* member) const;
    void PlugOffAll();
    // Lets go of every member at once, without the per-member hooks: for an owner that frees all its members
    // next, so that each need not leave the books on its own.
    void ReleaseAllMembers();

    TLumNamespaceMemberImplementation* IMemberByIDName(const QString& name) const;
    // Whether a member holds the name; constant time in large namespaces.
    bool HoldsIDName(const QString& name) const { return Holds(name); }
    // False only when no member's name equals name ignoring letter case; constant time in large namespaces
    // when the names are ASCII, true (worth a scan) otherwise.
    bool MayHoldIgnoringCase(const QString& name) const;
    TLumNamespaceMemberImplementation* IMemberByCompleteName(const QString& name) const;

private:
    friend class TLumNamespaceMemberImplementation;
    bool Holds(const QString& name) const { return Holders(name) > 0; }
    int Holders(const QString& name) const;
    void NameAdded(const QString& name);
    void NameRemoved(const QString& name);
    void SuffixFreed(const QString& name);

    std::vector<TLumNamespaceMemberImplementation*> FMembers; // not owned
    // Small namespaces (tens of attributes) are scanned. Large ones keep the
    // members per name and the next suffix worth trying per base name, so
    // naming stays linear even when a damaged file repeats one name many times.
    static constexpr std::size_t cIndexFrom = 48;
    bool FIndexed = false;
    QHash<QString, int> FNameCount;
    QHash<QString, int> FNextSuffix;
    // Hashes of the ASCII names in lower case, for the case-blind lookups of large tags; names with other
    // characters are only counted, since some of those fold onto ASCII letters.
    QHash<quint64, int> FLowerCount;
    int FNonAsciiNames = 0;
    void CountLower(const QString& name, int delta);
};
