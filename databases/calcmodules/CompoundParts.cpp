#include "databases/calcmodules/CompoundParts.h"

#include "calc/items/CalcSwitch.h"

#include <vector>

namespace {

// The number a numbered form of the base name carries: digits without a leading zero; 0 for anything else.
std::size_t NumberAfter(QStringView rest)
{
    if (rest.isEmpty() || rest.size() > 9 || rest.front() == u'0') return 0;
    std::size_t n = 0;
    for (QChar c : rest) {
        if (c < u'0' || c > u'9') return 0;
        n = n * 10 + (c.unicode() - u'0');
    }
    return n;
}

bool IsAscii(const QString& text)
{
    for (QChar c : text)
        if (c.unicode() >= 0x80) return false;
    return true;
}

bool NameTaken(const TCalcComponent& owner, const TCalcComponent& component, const QString& name)
{
    for (const TCalcComponent* o = &owner; o; o = o->GetOwner())
        for (int i = 0; i < o->ComponentCount(); ++i) {
            const TCalcComponent* c = o->Component(i);
            // Names of other lengths never match: most are passed over without folding a character.
            if (c != &component && SameNoCase(c->Name(), name)) return true;
        }
    return false;
}

} // namespace

void NickName(const QString& baseName, TCalcComponent& component, const TCalcComponent& owner)
{
    if (!component.Name().isEmpty()) return;
    if (!IsAscii(baseName)) {
        QString candidate = baseName;
        for (int i = 1; NameTaken(owner, component, candidate); ++i) candidate = baseName + QString::number(i);
        return component.SetName(candidate);
    }
    // One pass over the names in reach marks which of the base name and its numbered forms are taken, instead
    // of a pass per number tried.
    const qsizetype length = baseName.size();
    // With m names in reach the smallest free number is at most m + 1: larger numbers cannot block it, and a
    // document's odd name with a nine-digit number costs no memory.
    std::size_t inReach = 0;
    for (const TCalcComponent* o = &owner; o; o = o->GetOwner()) inReach += std::size_t(o->ComponentCount());
    bool baseTaken = false;
    std::vector<bool> taken;
    for (const TCalcComponent* o = &owner; o; o = o->GetOwner())
        for (int i = 0; i < o->ComponentCount(); ++i) {
            const TCalcComponent* c = o->Component(i);
            const QString& name = c->Name();
            if (c == &component || name.size() < length || !SameNoCase(QStringView(name).left(length), baseName))
                continue;
            if (name.size() == length) {
                baseTaken = true;
                continue;
            }
            if (const std::size_t n = NumberAfter(QStringView(name).mid(length)); n > 0 && n <= inReach) {
                if (n >= taken.size()) taken.resize(n + 1, false);
                taken[n] = true;
            }
        }
    if (!baseTaken) return component.SetName(baseName);
    std::size_t free = 1;
    while (free < taken.size() && taken[free]) ++free;
    component.SetName(baseName + QString::number(free));
}

void ForwardSourceEvents(TCalcSource& source, TCompoundCalcModule& compound, const TCompoundEvents& events)
{
    // The handlers are read when the event comes: the owner may assign them after creation.
    const TCompoundEvents* e = &events;
    TCompoundCalcModule* sender = &compound;
    source.OnAfterCalculate = [e, sender](TObject*) {
        if (e->OnAfterCalculate) e->OnAfterCalculate(sender);
    };
    source.OnAfterDataChange = [e, sender](TObject*, TCalcItem* item) {
        if (e->OnAfterDataChange) e->OnAfterDataChange(sender, item);
    };
    source.OnBeforeCalculate = [e, sender](TObject*) {
        if (e->OnBeforeCalculate) e->OnBeforeCalculate(sender);
    };
    source.OnBeforeDataChange = [e, sender](TObject*, TCalcItem* item) {
        if (e->OnBeforeDataChange) e->OnBeforeDataChange(sender, item);
    };
    source.OnUpdateData = [e, sender](TObject*) {
        if (e->OnUpdateData) e->OnUpdateData(sender);
    };
}
