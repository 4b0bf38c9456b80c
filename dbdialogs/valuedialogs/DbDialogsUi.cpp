/*
 * Connects the database dialogs to the rest of the program by registering their classes and
 * installing the valve curves window as viewer. Both functions walk one shared table, so whatever
 * is registered is also withdrawn.
 */
#include "dbdialogs/valuedialogs/DbDialogsUi.h"

#include "dbdialogs/valuedialogs/DValueDialogs.h"
#include "dbdialogs/valvedata/ui/ValveCurvesViewer.h"
#include "dbdialogs/valvedb/DControlValves.h"

namespace {

const TClassInfo* const* Classes()
{
    // The closing nullptr ends the loops below, so new classes go before it.
    static const TClassInfo* const classes[] = {&TDPipeClass::StaticClassInfo(), &TDSubstances::StaticClassInfo(),
                                                &TDMaterial::StaticClassInfo(), &TDConcentration::StaticClassInfo(), &TDUseTv::StaticClassInfo(),
                                                &TDUsePv::StaticClassInfo(), &TDUsePnc::StaticClassInfo(),
                                                &TDControlValves::StaticClassInfo(),
                                                nullptr};
    return classes;
}

} // namespace

void InitDbDialogs()
{
    for (const TClassInfo* const* c = Classes(); *c; ++c) RegisterClass(**c);
    SetValveCurvesViewer(&ValveCurvesWindow());
}

void DoneDbDialogs()
{
    // Undone in reverse order of InitDbDialogs: the viewer goes first, then the classes.
    SetValveCurvesViewer(nullptr);
    for (const TClassInfo* const* c = Classes(); *c; ++c) UnRegisterClass(**c);
}
