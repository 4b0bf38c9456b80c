#pragma once

#include "foundation/process/BasicClasses.h"

class TAncestorCalcModule;
class TCalcComponent;
class TCalcMessageContainer;
class TCalcModule;
class TCalcSource;

// What modules and calc sources ask of the calculation document that owns them. The document implements it;
// the modules know it only through this.
class ISuperCalcModule
{
public:
    virtual ~ISuperCalcModule() = default;

    // The document's bracket frames all work caused by one change; modules climb to it.
    virtual void BeginUpdate() = 0;
    virtual void EndUpdate(bool refresh) = 0;
    virtual int GetUpdateCounter() const = 0;
    // Component loading, or a document file being read.
    virtual bool GetIsLoading() const = 0;
    virtual bool GetTranslating() const = 0;

    // The module that carries the document's descriptive items; calc sources linked to the document listen to
    // it.
    virtual TCalcModule* GetMainCalcModule() const = 0;
    // The document's own list of calc sources, kept beside the main module's.
    virtual void AttachCalcSource(TCalcSource* source) = 0;
    virtual void DetachCalcSource(TCalcSource* source) = 0;
    // The document as the module a calc source is linked to.
    virtual TAncestorCalcModule* AsCalcModule() = 0;

    // Cloning the main module clones the whole document.
    virtual void CloneDocument(TCalcComponent* owner, TAncestorCalcModule*& destination,
                               TCalcMessageContainer* container) = 0;

    // While the document closes a narrow bracket, a module that an input change would calculate at once is
    // calculated after the modules before it instead, once: true when the document took it so.
    virtual bool DeferCalculation(TCalcModule*) { return false; }
    // While the document returns to a new one: its items are emptied one by one, and what a module would
    // conclude from one emptied item goes by results the reset is about to drop.
    virtual bool GetResetting() const { return false; }

    // Set by the calculation window, fired by the main module around its calculation.
    virtual const TNotifyEvent& GetBeforeCalculate() const = 0;
    virtual const TNotifyEvent& GetAfterCalculate() const = 0;
};
