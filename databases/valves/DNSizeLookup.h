#pragma once

// The smallest nominal size of a size series through which a flow passes at
// no more than a given velocity. The valve database answers it from its size
// table; the engines below it ask through this seam.

#include "foundation/decl/misctype.h"

class IDNSizeLookup
{
public:
    virtual ~IDNSizeLookup() = default;
    // Series: 1 ANSI sizes, another non-negative number DN sizes, a negative
    // one the database's default standard. U m/s, Qm kg/h, Rho kg/m3; mm, or
    // NA.
    virtual Extended DNforU(int Series, Extended U, Extended Qm, Extended Rho) const = 0;
};

// The inside diameter, mm, at which Qm of density Rho flows at U;
// NA unless all three are available and positive.
Extended DiameterForVelocity(Extended U, Extended Qm, Extended Rho);

// The installed size table; without one, a look-up without sizes, which
// gives the diameter rounded to a whole millimetre. Not owned; main thread.
const IDNSizeLookup& DNSizeLookup();
void SetDNSizeLookup(const IDNSizeLookup* Lookup);
// False while the stand-in (the diameter rounded) answers.
bool DNSizeLookupInstalled();

// Installs a size look-up for the lifetime of the scope.
class TDNSizeLookupScope
{
public:
    explicit TDNSizeLookupScope(const IDNSizeLookup& Lookup);
    ~TDNSizeLookupScope();
    TDNSizeLookupScope(const TDNSizeLookupScope&) = delete;
    TDNSizeLookupScope& operator=(const TDNSizeLookupScope&) = delete;

private:
    const IDNSizeLookup* FPrevious;
};
