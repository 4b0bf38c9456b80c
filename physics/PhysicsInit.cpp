#include "physics/PhysicsInit.h"

#include "fluids/cm/SubstanceModulesInit.h"
#include "foundation/decl/MxClasses.h"
#include "noise/CMIEC2003.h"
#include "noise/CMIsa89.h"
#include "noise/CMVDMA89.h"
#include "noise/CMVDMA79.h"
#include "physics/CMCharacteristics.h"
#include "physics/CMControlValves.h"
#include "physics/CMFlow.h"
#include "physics/CMMixedDensity.h"
#include "physics/CMMixedPhaseCorr.h"
#include "physics/CMSuggestDN.h"
#include "physics/CMWaterInjection.h"
#include "physics/CMResistor.h"
#include "physics/CMp2Resistor.h"
#include "physics/ResistorNoiseModule.h"

void InitPhysics()
{
    // The substance modules live below physics; the resistor module clones them.
    InitSubstanceModules();
    RegisterClass(TCMp2Resistor::StaticClassInfo());
    RegisterClass(TCMResistor::StaticClassInfo());
    RegisterClass(TCMMixedDensity::StaticClassInfo());
    RegisterClass(TCMControlValves::StaticClassInfo());
    RegisterClass(TCMCustomFlow::StaticClassInfo());
    RegisterClass(TCMAllFlow::StaticClassInfo());
    RegisterClass(TCMCharacteristics::StaticClassInfo());
    RegisterClass(TCMMixedPhaseCorr::StaticClassInfo());
    RegisterClass(TCMWaterInjection::StaticClassInfo());
    RegisterClass(TCMSuggestDN::StaticClassInfo());
    // The noise modules live below physics and are made by name through it.
    RegisterClass(TCMVDMA79::StaticClassInfo());
    RegisterClass(TCMIsa89::StaticClassInfo());
    RegisterClass(TCMVDMA89::StaticClassInfo());
    RegisterClass(tCMIEC2003::StaticClassInfo());
    SetResistorNoiseModuleFactory(MakeResistorNoiseModule);
}
