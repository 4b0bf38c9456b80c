#pragma once

#include "foundation/decl/BasicDecl.h"
#include "foundation/decl/misctype.h"

// The class functions of the restriction orifice plate. They need no
// instance and no noise engine: the sizing engine calls the Reynolds-number
// functions for a valve with its own edition, the resistor engine the curve
// functions for its bores. The plate engine itself (physics/OrificePlate.h)
// derives from this and sits above the noise library.
class tOrificePlateFormulas
{
public:
    // FL squared of a bore of d mm from the system curve of orifices
    // (Orifice) or of silencers; zy of an orifice bore. NA for a missing d, a
    // missing curve or any fault.
    static void Fl2OfOrifice(Extended& Fl2, bool Orifice, Extended D);
    static void ZYOfOrifice(Extended& Zy, Extended D);

    // Valve Reynolds number by edition. Engine units: D in mm, Eta in Pa s,
    // Qm in kg/h, Rho in kg/m3, Dp in bar, Kv in m3/h; Fl2 is FL squared.
    // NA when an input the edition needs is missing or the result is not
    // above 0.
    static void CalculateRe(Extended& Re, teCvViscosityNorm Edition, Extended D, Extended Eta, Extended Qm,
                            Extended Fd, Extended Fl2, Extended Rho, Extended Dp, Extended Kv);
    // Reynolds-number factor and flow type by edition; Kvs is accepted and
    // not used. NoCorrection gives Fr 1 and ftUndefined; so does a missing
    // Re. A failed computation gives Fr NA and leaves the type ftUndefined.
    // The 1989 edition reads the system curve "Viscosity F(Re)".
    static void CalculatefrQm(Extended& Fr, TECVFlowType& FlowType, Extended Re, Extended Kv, Extended Kvs,
                              Extended D, Extended Fl2, teCvViscosityNorm Edition, bool NoCorrection);
};
