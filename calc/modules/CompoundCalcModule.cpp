#include "calc/modules/CompoundCalcModule.h"

#include "calc/modules/CalcModule.h"
#include "foundation/decl/MxCast.h"

MX_DEFINE_CLASS(TCompoundCalcModule, "TCompoundCalcModule", TCalcComponent)

TCompoundCalcModule::TCompoundCalcModule(TObject* owner) : TCalcComponent(owner)
{}

void TCompoundCalcModule::SetActive(bool value)
{
    fActive = value;
    for (int i = 0; i < ComponentCount(); ++i) {
        if (auto* m = MxCachedCast<TAncestorCalcModule>(Component(i)))
            m->SetActive(value);
        else if (auto* c = MxCachedCast<TCompoundCalcModule>(Component(i)))
            c->SetActive(value);
    }
}

void TCompoundCalcModule::SetReadOnly(bool value)
{
    if (value == fReadOnly) return;
    fReadOnly = value;
    for (int i = 0; i < ComponentCount(); ++i) {
        if (auto* m = MxCachedCast<TAncestorCalcModule>(Component(i)))
            m->SetReadOnly(value);
        else if (auto* c = MxCachedCast<TCompoundCalcModule>(Component(i)))
            c->SetReadOnly(value);
    }
}

bool TCompoundCalcModule::GetTranslating() const
{
    TCalcComponent* o = GetOwner();
    if (const auto* m = dynamic_cast<const TAncestorCalcModule*>(o)) return m->GetTranslating();
    if (const auto* c = dynamic_cast<const TCompoundCalcModule*>(o)) return c->GetTranslating();
    return fTranslating > 0;
}

void TCompoundCalcModule::Calculate()
{
    if (!fActive) return;
    for (int i = 0; i < ComponentCount(); ++i) {
        if (auto* c = MxCachedCast<TCompoundCalcModule>(Component(i)))
            c->Calculate();
        else if (auto* m = MxCachedCast<TAncestorCalcModule>(Component(i)))
            m->Calculate();
    }
}

void TCompoundCalcModule::AfterTranslate()
{
    for (int i = 0; i < ComponentCount(); ++i) {
        if (auto* c = MxCachedCast<TCompoundCalcModule>(Component(i)))
            c->AfterTranslate();
        else if (auto* m = MxCachedCast<TAncestorCalcModule>(Component(i)))
            m->DoAfterTranslate();
    }
}

void TCompoundCalcModule::Loaded()
{
    for (int i = 0; i < ComponentCount(); ++i) Component(i)->Loaded();
}
