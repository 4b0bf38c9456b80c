#pragma once

// The name pairs of the two-phase document's connectors. A list entry is one name (the same name on both
// sides), or "first|second"; an entry ending in "+" stands for itself and its forms for points 2, 3 and X,
// the suffix added to both names ("P1+" is "P1|P1", "P1Ap2|P1Ap2", "P1Ap3|P1Ap3", "P1ApX|P1ApX"); one ending in
// "+x" the same with the suffix of point X written "Apx".
//
// In the lists of the correction connectors of points 2, 3 and X, "@" is the point's suffix ("Ap2", "Ap3",
// "ApX", or "Apx" where the entry says so).

#include <QStringList>

#include <initializer_list>

// The pairs an entry list stands for, in order.
QStringList MixExpandPairs(std::initializer_list<const char*> entries);

struct TMixPointPair
{
    const char* Text;
    bool NotAtX = false;     // the free point has no such pair
    bool LowerXAtX = false;  // at the free point the suffix is written "Apx"
};
// The pairs of one point (2, 3 or 4 for X) from the lists of point 2 written with "@".
QStringList MixPointPairs(std::initializer_list<TMixPointPair> entries, int point);

namespace MixLists {

extern const std::initializer_list<const char*> cLiquidIn;
extern const std::initializer_list<const char*> cLiquidInPump;
extern const std::initializer_list<const char*> cLiquidOut;
extern const std::initializer_list<const char*> cGasIn;
extern const std::initializer_list<const char*> cGasOut;
extern const std::initializer_list<const char*> cGasInPump;
// Changes that turn a copy of the gas lists into the vapour lists.
extern const std::initializer_list<const char*> cVapourInDeleted;
extern const std::initializer_list<const char*> cVapourInPumpAdded;
extern const std::initializer_list<const char*> cVapourOutPumpAdded;
// The correction connector of point 1.
extern const std::initializer_list<const char*> cCorrectionIn;
extern const std::initializer_list<const char*> cCorrectionOut;
// Points 2, 3 and X: the switches pumped, the rest written for point 2.
extern const std::initializer_list<const char*> cCorrectionPointInPump;
extern const std::initializer_list<TMixPointPair> cCorrectionPointIn;
extern const std::initializer_list<TMixPointPair> cCorrectionPointOut;

} // namespace MixLists
