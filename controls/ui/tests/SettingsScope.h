#pragma once

#include "controls/ui/MxStyle.h"
#include "foundation/settings/uRegisterOptions.h"

// Sets the visual-styles choice for one test and puts the look back after.
class TVisualStylesScope
{
public:
    explicit TVisualStylesScope(bool active) : FClassic(MxStyle()->WantDevavu6Style())
    {
        RegWriteBool(cStyleSection, cVisualStylesValue, active);
    }
    ~TVisualStylesScope()
    {
        RegWriteBool(cStyleSection, cVisualStylesValue, true);
        MxStyle()->SetWantDevavu6Style(FClassic);
    }
    TVisualStylesScope(const TVisualStylesScope&) = delete;
    TVisualStylesScope& operator=(const TVisualStylesScope&) = delete;

private:
    bool FClassic;
};
