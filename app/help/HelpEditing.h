#pragma once

// Whether help pages can be edited in this program: false until help authoring is built.
inline bool CanEditHelp()
{
    return false;
}
