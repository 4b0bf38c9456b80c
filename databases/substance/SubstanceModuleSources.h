#pragma once

// Gives the substance calc module the substance database's fluid lists, translations and records.
void InstallSubstanceModuleSources();
void RemoveSubstanceModuleSources();
