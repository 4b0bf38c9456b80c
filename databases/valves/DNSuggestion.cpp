#include "databases/valves/DNSuggestion.h"

#include "foundation/numbers/MathUtil.h"

#include <cmath>

namespace {

class TRoundedDN : public IDNSuggestion
{
public:
    Extended SuggestDN(int, Extended D) const override { return IsAvail(D) ? std::round(D) : NA; }
};

const IDNSuggestion*& InstalledSuggestion()
{
    static const IDNSuggestion* installed = nullptr;
    return installed;
}

} // namespace

const IDNSuggestion& DNSuggestion()
{
    static const TRoundedDN rounded;
    const IDNSuggestion* s = InstalledSuggestion();
    return s ? *s : rounded;
}

void SetDNSuggestion(const IDNSuggestion* Suggestion)
{
    InstalledSuggestion() = Suggestion;
}

TDNSuggestionScope::TDNSuggestionScope(const IDNSuggestion& Suggestion) : FPrevious(InstalledSuggestion())
{
    SetDNSuggestion(&Suggestion);
}

TDNSuggestionScope::~TDNSuggestionScope()
{
    SetDNSuggestion(FPrevious);
}

bool DNSuggestionInstalled() { return InstalledSuggestion() != nullptr; }
