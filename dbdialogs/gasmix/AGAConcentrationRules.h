#pragma once

// The arithmetic and checks of the natural-gas mixture editor: 21 components in mole or mass percent, the
// conversion between the two keeping the sum, normalising, and the tests a mixture passes before it is stored.

#include "foundation/decl/misctype.h"

#include <QString>
#include <array>

class TClientDataSet;

constexpr int cAGAComponentCount = 21;
using TAGAValues = std::array<Extended, cAGAComponentCount>;

struct TAGAComponent
{
    const char* Label;   // the resource text, translated when shown
    const char* Formula;
    Extended MolarMass;  // kg/kmol
    Extended AGA8Limit;  // mole %
};

const std::array<TAGAComponent, cAGAComponentCount>& AGAComponents();
// The translated label, " - " and the formula.
QString AGAComponentLabel(int index);
// n-nonane, n-decane and hydrogen sulfide: outside the GERG-2004 range of these lists.
bool AGAOutsideGERG(int index);

// Rounded to 10 decimal places.
Extended AGARound10(Extended value);
Extended AGASum(const TAGAValues& values);
// Converts to mole percent (toMole) or to mass percent with the molar masses, keeping the sum.
void AGAConvert(TAGAValues& values, bool toMole);
// In GERG mode the components outside its range first go to 0; then every value is scaled to a sum of 100.
void AGANormalize(TAGAValues& values, bool gerg);

// A record of the list other than ownNo (for a new mixture every record, ownNo < 0) with the name, compared in
// upper case over the whole list, whatever its filter shows. The name is compared as a value, never as part of
// a filter.
bool AGANameDouble(const TClientDataSet& list, const QString& name, qint64 ownNo);

// Empty when the mixture may be stored, else the message: the name taken, a sum other than 100, a component
// above its AGA8 limit (AGA8 mode only). `values` are as the boxes show them; `mass` says they are mass percent.
QString AGACheckValues(const TAGAValues& values, bool mass, bool aga8, const QString& name, bool nameTaken);
