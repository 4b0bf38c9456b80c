#include "controlvalve/ControlValveInit.h"

#include "controlvalve/CCMAllFlow.h"
#include "foundation/decl/MxClasses.h"

void InitControlValve()
{
    RegisterClass(TCCMAllFlow::StaticClassInfo());
}
