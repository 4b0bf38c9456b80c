#pragma once

#include "databases/valves/tests/FakeValveDescription.h"
#include "databases/valves/DNSizeLookup.h"

#include <cmath>
#include <vector>

// The noise tests' valve: one taken from the database, with its series sound table open.
struct TFakeNoiseValveDescription : TFakeValveDescription
{
    TFakeNoiseValveDescription()
    {
        Found = true;
        HasdLa = true;
    }
};

// A size series: the smallest listed size at least the diameter; the
// diameter rounded when none is large enough. Records the series asked.
class TFakeDNSizes : public IDNSizeLookup
{
public:
    std::vector<Extended> Sizes{15, 20, 25, 32, 40, 50, 65, 80, 100, 125, 150, 200, 250, 300, 350, 400, 500};
    mutable std::vector<int> SeriesAsked;

    Extended DNforU(int Series, Extended U, Extended Qm, Extended Rho) const override
    {
        SeriesAsked.push_back(Series);
        const Extended d = DiameterForVelocity(U, Qm, Rho);
        if (d == NA)
            return NA;
        for (Extended s : Sizes)
            if (s >= d)
                return s;
        return std::nearbyint(d);
    }
};
