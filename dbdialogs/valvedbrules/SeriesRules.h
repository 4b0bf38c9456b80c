#pragma once

// What the series, manufacturer and sound-level correction windows of the valve database compute without a
// window: the list encodings of the series fields, the conversion of the reference values between the two
// reference units, the choice of one description and one link by language, and which links may be opened.

#include "foundation/decl/misctype.h"

#include <QString>
#include <QStringList>
#include <QUrl>

enum class TSeriesList
{
    FlowDirection, // "Gegen Schliessrichtung", "In Schliessrichtung", "Anstroemung beliebig"
    KvOrCv,        // "Kv", "Cv", "Kv + Cv"
    VFStandard,    // "IEC", "ISA"
    ReferenceUnit  // "Kv, mm, bar", "Cv, inch, psi"
};

// The entries of a list, translated where the list's texts are not fixed.
QStringList SeriesListEntries(TSeriesList list);
// The entry shown for a stored value (list position + 1); a value outside the list shows the list's fallback.
int SeriesListIndex(TSeriesList list, int stored);
inline int SeriesStoredValue(int index) { return index + 1; }

// The throttle type: stored as valve type x 10 + list position; a position the list lacks shows the first entry.
int ValveTypeDetailsIndex(int stored, int entries);
inline int ValveTypeDetailsValue(int valveType, int index) { return valveType * 10 + index; }

// The reference values "cvr", "dr", "pr" converted from one reference unit (1 "Kv, mm, bar", 2 "Cv, inch, psi")
// to the other; the same unit, and a value of 0 or not available, stay as they are.
struct TReferenceValues
{
    Extended Cvr = 0;
    Extended Dr = 0;
    Extended Pr = 0;
};
TReferenceValues CalcReferenceValues(const TReferenceValues& values, int fromUnit, int toUnit);
// The three labels of the reference values in a unit.
QStringList ReferenceLabels(int unit);

// The German text when it holds more than blanks and either the English one is empty or the database speaks
// German; else the English one.
QString ChooseByLanguage(const QString& german, const QString& english, bool germanDatabase);

// What a link opens: http, https and mailto only; a link without a scheme is "https://" + link. Anything else
// (another scheme, a path, a web address without a host) gives an empty URL.
QUrl SafeLinkUrl(const QString& link);
