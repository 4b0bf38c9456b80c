#pragma once

// A computed characteristic of a calculation: its title, the identity of the document it was computed from
// and whether it holds valid curves. The operating characteristics derive from it. The calculation engine
// has a class of the same name; this one lives in the charts' namespace.

#include "foundation/decl/MxClasses.h"

#include <QString>
#include <QUuid>

class TSuperCalcModule;

namespace Charts {

class tCharacteristics : public TObject
{
public:
    tCharacteristics() = default;
    ~tCharacteristics() override = default;

    // Not valid, the document's identity taken; true.
    virtual bool Init(TSuperCalcModule& document);
    // Sets the title; descendants compute.
    virtual void CalculateCurves(const QString& title, bool silent);

    const QString& GetTitle() const { return fTitle; }
    void SetTitle(const QString& title) { fTitle = title; }
    const QUuid& GetGUID() const { return fGUID; }
    bool GetValid() const { return fValid; }
    void SetValid(bool value) { fValid = value; }

protected:
    QString fTitle;
    QUuid fGUID;
    bool fValid = false;
};

} // namespace Charts
