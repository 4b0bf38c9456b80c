/*
 * Steps a template loop through its elements; -1 means none is current.
 */
#include "output/export/ExpTempLoop.h"

void TExpTempLoop::Next()
{
    if (FCurrentPos < 0)
        FCurrentPos = FElements.empty() ? -1 : 0;
    else if (FCurrentPos >= static_cast<int>(FElements.size()) - 1)
        FCurrentPos = -1;
    else
        ++FCurrentPos;
}
