#pragma once

#include "calc/modules/CalcDecl.h"

#include <QString>
#include <array>
#include <cstdint>
#include <initializer_list>

// The state icons of a bound number field.
enum TCalcInfoIcon : std::uint8_t
{
    iiNote = 0,
    iiLookOverwritten = 1,
    iiLookedUp = 2,
    iiCalcOverwritten = 3,
    iiCalculated = 4,
    iiNotDefaultUnit = 5,
    iiTroubleMaker = 6,
    iiValue = 7
};
constexpr int cCalcInfoIconCount = 8;

// The pictures of the trouble icon, one per message kind.
enum TTroubleIcon : std::uint8_t
{
    tiError = 0,
    tiFatalWarning = 1,
    tiWarning = 2,
    tiHint = 3,
    tiCorrect = 4,
    tiMissingParameter = 5
};

enum TInfoIconAlign : std::uint8_t
{
    iiaLeft = 0,
    iiaRight = 1,
    iiaLeftOfUnitButton = 2
};

// A small set over an enumeration of at most 16 members.
template <class E> class TSmallSet
{
public:
    constexpr TSmallSet() = default;
    constexpr TSmallSet(std::initializer_list<E> members)
    {
        for (const E m : members) Include(m);
    }
    static constexpr TSmallSet FromBits(std::uint16_t bits)
    {
        TSmallSet s;
        s.FBits = bits;
        return s;
    }
    constexpr bool Contains(E m) const { return (FBits & Bit(m)) != 0; }
    constexpr void Include(E m) { FBits |= Bit(m); }
    constexpr void Exclude(E m) { FBits &= static_cast<std::uint16_t>(~Bit(m)); }
    constexpr bool IsEmpty() const { return FBits == 0; }
    constexpr std::uint16_t Bits() const { return FBits; }
    constexpr bool operator==(const TSmallSet&) const = default;

private:
    static constexpr std::uint16_t Bit(E m) { return static_cast<std::uint16_t>(1u << static_cast<int>(m)); }
    std::uint16_t FBits = 0;
};

using TCalcInfoIcons = TSmallSet<TCalcInfoIcon>;

// Why a bound control is hidden.
enum TInvisibleReasonKind : std::uint8_t
{
    irInvisible = 0,
    irDetailLevel = 1,
    irDisplayState = 2
};
using TInvisibleReason = TSmallSet<TInvisibleReasonKind>;

// One row of the icon table: what every field's icon of that kind looks like and does. The pictures are the
// info-icon image list's, from FirstImage on, in table order; the GUI makes them.
struct TIconText
{
    int BitmapCount;
    int FirstImage;
    QString Name;
    QString Hint; // German; translated when shown
    bool Button;
    bool AllocateSpace;
    TInfoIconAlign InfoIconAlign;
};

const std::array<TIconText, cCalcInfoIconCount>& IconTextTable();
inline const TIconText& IconText(TCalcInfoIcon icon)
{
    return IconTextTable()[icon];
}

// The trouble icon's picture for a message kind.
TTroubleIcon TroubleIconOf(tCalcMessageType type);
