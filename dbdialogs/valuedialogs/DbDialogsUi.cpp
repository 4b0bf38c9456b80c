#include "dbdialogs/valuedialogs/DbDialogsUi.h"

#include "dbdialogs/valuedialogs/DValueDialogs.h"

namespace {

const TClassInfo* const* Classes()
{
    static const TClassInfo* const classes[] = {&TDPipeClass::StaticClassInfo(), &TDSubstances::StaticClassInfo(),
                                                &TDMaterial::StaticClassInfo(), &TDUseTv::StaticClassInfo(),
                                                &TDUsePv::StaticClassInfo(), &TDUsePnc::StaticClassInfo(),
                                                nullptr};
    return classes;
}

} // namespace

void InitDbDialogs()
{
    for (const TClassInfo* const* c = Classes(); *c; ++c) RegisterClass(**c);
}

void DoneDbDialogs()
{
    for (const TClassInfo* const* c = Classes(); *c; ++c) UnRegisterClass(**c);
}
