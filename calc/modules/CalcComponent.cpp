#include "calc/modules/CalcComponent.h"

#include <algorithm>

MX_DEFINE_CLASS(TCalcComponent, "TCalcComponent", TObject)

TCalcComponent::TCalcComponent(TObject* owner) : fOwner(dynamic_cast<TCalcComponent*>(owner))
{}

TCalcComponent::~TCalcComponent()
{
    while (!fComponents.empty()) {
        std::unique_ptr<TCalcComponent> last = std::move(fComponents.back());
        fComponents.pop_back();
        std::erase(fDocuments, last->AsDocument());
        last.reset();
    }
}

void TCalcComponent::Adopt(std::unique_ptr<TCalcComponent> component)
{
    if (!component) return;
    component->fOwner = this;
    if (TSuperCalcModule* document = component->AsDocument()) fDocuments.push_back(document);
    fComponents.push_back(std::move(component));
}

std::unique_ptr<TCalcComponent> TCalcComponent::RemoveComponent(TCalcComponent* component)
{
    const auto it = std::find_if(fComponents.begin(), fComponents.end(),
                                 [&](const auto& c) { return c.get() == component; });
    if (it == fComponents.end()) return nullptr;
    std::unique_ptr<TCalcComponent> result = std::move(*it);
    fComponents.erase(it);
    if (TSuperCalcModule* document = result->AsDocument()) std::erase(fDocuments, document);
    result->fOwner = nullptr;
    return result;
}
