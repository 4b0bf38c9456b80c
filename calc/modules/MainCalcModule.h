#pragma once

#include "calc/items/ParameterKinds.h"
#include "calc/modules/CalcModule.h"

// The one module of a document that carries its descriptive items and raises the document's before- and
// after-calculation events around its calculation.
class TMainCalcModule : public TCalcModule
{
    MX_DECLARE_CLASS()
public:
    explicit TMainCalcModule(TObject* owner = nullptr);
    // Lets the document forget the sources linked to it while this is still a main module.
    ~TMainCalcModule() override;

    bool IsMainCalcModule() const override { return true; }
    ISuperCalcModule* GetSuperCalcModule() const { return fSuperCalcModule; }
    // Only the document calls this, when it takes the module as its main module.
    void SetSuperCalcModule(ISuperCalcModule* document) { fSuperCalcModule = document; }
    ISuperCalcModule* GetOwnerSuperCalcModule() const override;

    int GetUpdateCounter() const override;
    void Calculate() override;
    void AddCalcSource(TCalcSource* source) override;
    void RemoveCalcSource(TCalcSource* source) override;
    void Clone(TCalcComponent* owner, TAncestorCalcModule*& destination, TCalcMessageContainer* container,
               std::unique_ptr<TAncestorCalcModule>* made = nullptr) override;

    tCalcString* Identifier() const { return fIdentifier; }
    tCalcString* Author() const { return fAuthor; }
    tCalcString* Revisor() const { return fRevisor; }
    TInputParameter* WhenCreated() const { return fWhenCreated; }
    tCalcString* WhenModified2() const { return fWhenModified2; }
    TInputParameter* WhenModified() const { return fWhenModified; }

private:
    void DeclareMainItems();

    ISuperCalcModule* fSuperCalcModule = nullptr;
    tCalcString* fIdentifier;
    tCalcString* fAuthor;
    tCalcString* fRevisor;
    TInputParameter* fWhenCreated = nullptr;
    tCalcString* fWhenModified2;
    TInputParameter* fWhenModified = nullptr;
};

// A module with one free input, for dialogs that bind a single value.
class TCalcModuleDummy : public TCalcModule
{
    MX_DECLARE_CLASS()
public:
    explicit TCalcModuleDummy(TObject* owner = nullptr);
    ~TCalcModuleDummy() override;
    TInputParameter* Parameter() const { return fParameter; }

private:
    TInputParameter* fParameter = nullptr;
};
