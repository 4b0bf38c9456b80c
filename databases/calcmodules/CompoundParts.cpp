#include "databases/calcmodules/CompoundParts.h"

#include "calc/items/CalcSwitch.h"

namespace {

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
    QString candidate = baseName;
    for (int i = 1; NameTaken(owner, component, candidate); ++i) candidate = baseName + QString::number(i);
    component.SetName(candidate);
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
