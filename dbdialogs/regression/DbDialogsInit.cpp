#include "dbdialogs/regression/DbDialogsInit.h"

#include "dbdialogs/regression/CMRegression.h"
#include "dbdialogs/regression/MCMRegression.h"
#include "dbdialogs/regression/SCMRegression.h"
#include "dbdialogs/valvedata/MCMaValve.h"
#include "dbdialogs/valvedata/SCMaValve.h"
#include "foundation/decl/MxClasses.h"

void InitDbDialogsCore()
{
    RegisterClass(TCMRegression::StaticClassInfo());
    RegisterClass(TMCMRegression::StaticClassInfo());
    RegisterClass(TSCMRegression::StaticClassInfo());
    RegisterClass(TMCMaValve::StaticClassInfo());
    RegisterClass(TSCMaValve::StaticClassInfo());
}

void DoneDbDialogsCore()
{
    UnRegisterClass(TSCMaValve::StaticClassInfo());
    UnRegisterClass(TMCMaValve::StaticClassInfo());
    UnRegisterClass(TSCMRegression::StaticClassInfo());
    UnRegisterClass(TMCMRegression::StaticClassInfo());
    UnRegisterClass(TCMRegression::StaticClassInfo());
}
