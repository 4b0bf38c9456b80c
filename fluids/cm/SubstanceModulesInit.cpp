/*
 * Adds the class infos of both substance modules to the class registry, on request.
 */
#include "fluids/cm/SubstanceModulesInit.h"

#include "fluids/cm/CCMSubstances.h"
#include "fluids/cm/CMSubstances.h"
#include "foundation/decl/MxClasses.h"

void InitSubstanceModules()
{
    RegisterClass(TCMSubstances::StaticClassInfo());
    RegisterClass(TCCMSubstances::StaticClassInfo());
}
