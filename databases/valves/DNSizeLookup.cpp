#include "databases/valves/DNSizeLookup.h"

#include "foundation/numbers/MathUtil.h"
#include "foundation/numbers/MxMath.h"

#include <cmath>

namespace {

// 4e6 / (3600 pi), as the velocity formula carries it.
constexpr Extended cVelocityFactor = 353.67765612L;

// No size table: the database's answer when no size is large enough.
class TNoSizes : public IDNSizeLookup
{
public:
    Extended DNforU(int, Extended U, Extended Qm, Extended Rho) const override
    {
        const Extended d = DiameterForVelocity(U, Qm, Rho);
        // Halves to the even neighbour; in double, as the long double
        // rounding is many times slower and a size needs no 18 digits.
        return d == NA ? NA : static_cast<Extended>(std::nearbyint(static_cast<double>(d)));
    }
};

const TNoSizes gNoSizes;
const IDNSizeLookup* gLookup = nullptr;

} // namespace

Extended DiameterForVelocity(Extended U, Extended Qm, Extended Rho)
{
    if (!AreAvail(U, Qm, Rho) || !(U > 0) || !(Qm > 0) || !(Rho > 0))
        return NA;
    return NAIfInvalid(XSqrt(cVelocityFactor * Qm / (Rho * U)));
}

const IDNSizeLookup& DNSizeLookup()
{
    return gLookup ? *gLookup : gNoSizes;
}

void SetDNSizeLookup(const IDNSizeLookup* Lookup)
{
    gLookup = Lookup;
}

bool DNSizeLookupInstalled() { return gLookup != nullptr; }

TDNSizeLookupScope::TDNSizeLookupScope(const IDNSizeLookup& Lookup) : FPrevious(gLookup)
{
    gLookup = &Lookup;
}

TDNSizeLookupScope::~TDNSizeLookupScope()
{
    gLookup = FPrevious;
}
