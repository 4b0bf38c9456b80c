#pragma once

#include "foundation/decl/BasicDecl.h"
#include "oldimport/uVa4Interface.h"

#include <QStringList>

class TCustomSCM3ControlValves;
class MRV_typ;

// Switch states of the old calculation kind and noise methods.
int WhatToCalculateOfDEVAVU4(Byte Code);
int NoiseNormLiquidOfDEVAVU4(Byte Code);
int NoiseNormGasOfDEVAVU4(Byte Code);

// Every document item the import writes or reads back, by the name the copy into the served documents uses.
QStringList Va4ControlValveTargets();

// Turns one old control-valve calculation, with its valve and curves from the old files, into the importer's
// own control-valve document. Every target is found by name, so a name the document lacks fails loudly.
class TMxI3ControlValves : public tVa4InterfacePoly
{
public:
    explicit TMxI3ControlValves(TObject* owner = nullptr);
    ~TMxI3ControlValves() override;

    // The general control-valve document, made directly: an edition may unregister its class name.
    void CreateSCM() override;
    // Control-valve documents only (the edition's too); another kind gets the error box and stays out.
    void AddSuperCalcModule(TSuperCalcModule* document) override;
    void ImportData(QByteArrayView Record) override;

private:
    void CheckValveFunctions(TCustomSCM3ControlValves& Doc);
    void ImportValveData(TCustomSCM3ControlValves& Doc, const MRV_typ& Rec);
};
