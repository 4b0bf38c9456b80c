#pragma once

// The valve database's smallest nominal size of its size table that is at least D mm; the engines below the
// database ask through this seam.

#include "foundation/decl/misctype.h"

class IDNSuggestion
{
public:
    virtual ~IDNSuggestion() = default;
    // DNUnit: 1 ANSI sizes, another non-negative number DN sizes, a negative one the standard of the current
    // pipe class.
    virtual Extended SuggestDN(int DNUnit, Extended D) const = 0;
};

// The installed suggestion; without one, D rounded to a whole millimetre. Not owned; main thread.
const IDNSuggestion& DNSuggestion();
void SetDNSuggestion(const IDNSuggestion* Suggestion);
// False while the stand-in (the diameter rounded) answers.
bool DNSuggestionInstalled();

class TDNSuggestionScope
{
public:
    explicit TDNSuggestionScope(const IDNSuggestion& Suggestion);
    ~TDNSuggestionScope();
    TDNSuggestionScope(const TDNSuggestionScope&) = delete;
    TDNSuggestionScope& operator=(const TDNSuggestionScope&) = delete;

private:
    const IDNSuggestion* FPrevious;
};
