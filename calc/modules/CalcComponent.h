#pragma once

#include "foundation/decl/MxClasses.h"

#include <QString>
#include <memory>
#include <vector>

class TSuperCalcModule;

// An owned component: a name, a non-owning link to its owner and the components it owns. Modules, compound
// modules and documents form the owner tree through which brackets climb and loading and translation are
// asked.
class TCalcComponent : public TObject
{
    MX_DECLARE_CLASS()
public:
    explicit TCalcComponent(TObject* owner = nullptr);
    // Frees the owned components, the last first.
    ~TCalcComponent() override;
    TCalcComponent(const TCalcComponent&) = delete;
    TCalcComponent& operator=(const TCalcComponent&) = delete;

    const QString& Name() const { return fName; }
    void SetName(const QString& name) { fName = name; }
    TCalcComponent* GetOwner() const { return fOwner; }

    // Takes ownership; the component's owner becomes this one.
    template <class T> T* InsertComponent(std::unique_ptr<T> component)
    {
        T* raw = component.get();
        Adopt(std::unique_ptr<TCalcComponent>(std::move(component)));
        return raw;
    }
    // Gives ownership back to the caller; null when the component is not owned here.
    std::unique_ptr<TCalcComponent> RemoveComponent(TCalcComponent* component);
    int ComponentCount() const { return static_cast<int>(fComponents.size()); }
    TCalcComponent* Component(int index) const { return fComponents.at(index).get(); }

    // The component-loading state: set while a snapshot is read into the component.
    bool GetComponentLoading() const { return fLoading; }
    void SetComponentLoading(bool value) { fLoading = value; }
    // Called once a component has been filled from a snapshot.
    virtual void Loaded() {}
    // The component as a document, none for any other.
    virtual TSuperCalcModule* AsDocument() { return nullptr; }
    // The owned components that are documents, in component order: a document's every bracket passes to
    // them, and asking each of a few hundred components at every bracket cost more than the bracket itself.
    const std::vector<TSuperCalcModule*>& OwnedDocuments() const { return fDocuments; }

private:
    void Adopt(std::unique_ptr<TCalcComponent> component);

    QString fName;
    TCalcComponent* fOwner = nullptr;
    std::vector<std::unique_ptr<TCalcComponent>> fComponents;
    std::vector<TSuperCalcModule*> fDocuments;
    bool fLoading = false;
};
