#pragma once

// What the tests of the noise calc modules share: a valve record the switch can carry, a message container and
// a consumer of LpAa, as the control-valve document's main module is one.

#include "FakeNoiseValveDescription.h"
#include "calc/items/CalcMessage.h"
#include "calc/items/DataSwitch.h"
#include "calc/items/ParameterKinds.h"
#include "calc/modules/MessageCatalogue.h"
#include "foundation/numbers/MathUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace NoiseModuleTesting
{
inline double D(Extended v) { return static_cast<double>(v); }

// Values pass through the items' texts (15 significant digits).
inline void ExpectSame(Extended Actual, Extended Expected, const char* What)
{
    if (Expected == NA) {
        EXPECT_EQ(Actual, NA) << What;
        return;
    }
    ASSERT_NE(Actual, NA) << What;
    EXPECT_NEAR(D(Actual), D(Expected), 1e-12 * std::max(1.0, std::abs(D(Expected)))) << What;
}

// The valve of the valve database as the valve switch carries it.
struct TValveRecord : IValveDescriptionRecord, TFakeNoiseValveDescription
{
    void Assign(const IDescriptionRecord&) override {}
    void SaveToTag(TMxFile&, TLumBinaryTag*) override {}
    void LoadFromTag(TMxFile&, TLumBinaryTag*) override {}
    bool GetFound() const override { return Found; }
    void SetFound(bool Value) override { Found = Value; }
    void Clear() override {}
};

// The velocities of a case whose valve and pipe sizes on both sides differ, worked by hand as
// 353.67765612 qm / (rho d^2) with d in mm: the inlet one in the inlet size and pipe, the outlet ones in the
// outlet size and pipe.
struct TPairedVelocities
{
    double Qm, Rho1, Rho2, DNV, DNV1, DiP, DiP1;
};

template <class M> void ExpectPairedVelocities(const M& m, const TPairedVelocities& c)
{
    const double k = 353.67765612 * c.Qm;
    const struct
    {
        const char* Name;
        const TCalcParameter* Item;
        double Expected;
    } velocities[] = {
        {"u: inlet size", m.u, k / (c.Rho1 * c.DNV1 * c.DNV1)},
        {"u2: valve outlet", m.u2, k / (c.Rho2 * c.DNV * c.DNV)},
        {"uDiP1: inlet pipe", m.uDiP1, k / (c.Rho1 * c.DiP1 * c.DiP1)},
        {"uDiP2: outlet pipe", m.uDiP2, k / (c.Rho2 * c.DiP * c.DiP)},
    };
    for (const auto& v : velocities) {
        SCOPED_TRACE(v.Name);
        ASSERT_TRUE(IsAvail(v.Item->GetValue()));
        EXPECT_NEAR(D(v.Item->GetValue()), v.Expected, 1e-12 * v.Expected);
    }
}

inline std::vector<int> MessageNumbers(const TCalcMessageContainer& Container)
{
    std::vector<int> r;
    for (int i = 0; i < Container.MessageCount(); ++i)
        r.push_back(Container.MessageItem(i)->No());
    std::sort(r.begin(), r.end());
    return r;
}

inline int CountOf(const std::vector<int>& Numbers, int Number)
{
    return static_cast<int>(std::count(Numbers.begin(), Numbers.end(), Number));
}
// Some message of the container is about the item.
inline bool Names(const TCalcMessageContainer& Container, const TCalcItem* Item)
{
    for (int i = 0; i < Container.MessageCount(); ++i) {
        const TCalcItemList items = Container.MessageItem(i)->CalcItems();
        if (std::find(items.begin(), items.end(), Item) != items.end() || Container.MessageItem(i)->CalcItem() == Item)
            return true;
    }
    return false;
}
} // namespace NoiseModuleTesting
