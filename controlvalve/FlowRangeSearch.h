#pragma once

// The searches of a valve's flow range on its installed characteristic, apart from the calculation that
// answers a trial: a probe gives the Kv and the travel h/h100 (100 full travel) the valve needs at a mass
// flow, NA where it cannot be sized. A doubling or stepping phase brackets the answer, a bisection ends it.

#include "foundation/decl/BasicDecl.h"
#include "foundation/numbers/MathUtil.h"

#include <functional>

using TStrokeProbe = std::function<void(Extended q, Extended& kv, Extended& h)>;

// The best trial of the maximum search: it only grows, and never lies beyond kvs or full travel by more than
// the working precision.
struct TFlowHit
{
    Extended Q = 0;
    Extended Kv = 0;
    Extended H = 0;
};
bool IsBetterFlowHit(const TFlowHit& best, Extended q, Extended kv, Extended h, Extended kvs);

struct TQMaxSearch
{
    Extended Kvs = NA;   // the valve's, calculated
    Extended Qm = NA;    // point 1's flow, the start
    Extended Ax = NA;    // the characteristic's bounds of the search as multiples of Qm
    Extended A1 = NA;
    Extended KvRed = NA; // Kv of the pipe reducers
};
// The flow at which the Kv reaches kvs; Qm when no probe below the start answers. Raises what a probe raises.
Extended SearchQMax(const TQMaxSearch& s, const TStrokeProbe& probe);
// Bisection of [qA, qB] for the flow whose Kv is kvs to 3 digits.
Extended LookForH100(const TStrokeProbe& probe, Extended kvs, Extended qA, Extended qB);

struct TQMinSearch
{
    Extended MinKv = NA;     // smallest controllable Kv
    Extended QMax = NA;
    Extended QmA1 = NA;      // a1 times Qm, the lowest flow searched; NA for none
    Extended StartFlow = NA; // the smallest flow of a point with an opening
};
// Upward steps of the minimum search before it gives up: twice the steps of QMax / 200 that reach QMax.
constexpr int cMaxQMinSteps = 400;
// The flow at which the Kv falls to MinKv; the start flow when the search finds nothing. Raises what a probe
// raises.
Extended SearchQMin(const TQMinSearch& s, const TStrokeProbe& probe);
// Bisection of [qA, qB] for the flow whose Kv is minKv to 3 digits.
Extended LookForH0(const TStrokeProbe& probe, Extended minKv, Extended qA, Extended qB);
