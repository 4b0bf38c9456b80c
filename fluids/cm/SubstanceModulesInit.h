#pragma once

// Registers the substance calc module and its compound module by name.
void InitSubstanceModules();
