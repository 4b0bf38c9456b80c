// The pipes before and after the valve, measured against the valve's sizes.

#include "controlvalve/MCM3ControlValves.h"

bool TCustomMCM3ControlValves::DN1EqualDNV() const
{
    if (LineSize->GetChecked()) return true;
    return EnterDi1->GetSwitchStatus() == 0 && DN1->GetText() == fListDN1Item->GetText() &&
           !fListDN1Item->GetModified();
}

bool TCustomMCM3ControlValves::DN2EqualDNV() const
{
    if (LineSize->GetChecked()) return true;
    return EnterDi->GetSwitchStatus() == 0 && DN->GetText() == ListDN->GetText() && !DNV->GetModified();
}
