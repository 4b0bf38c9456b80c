/*
 * Registers the calculation class before the document class that creates instances of it, and
 * unregisters them in reverse order.
 */
#include "app/edition/EditionInit.h"

#include "app/edition/SCM3Tez.h"
#include "foundation/decl/MxClasses.h"

void InitEdition()
{
    RegisterClass(tMCMTez::StaticClassInfo());
    RegisterClass(tSCMTez::StaticClassInfo());
}

void DoneEdition()
{
    UnRegisterClass(tSCMTez::StaticClassInfo());
    UnRegisterClass(tMCMTez::StaticClassInfo());
}
