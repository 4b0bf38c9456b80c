#pragma once

#include <cstdint>

// Counts the changes of the ties between items (sources and targets, data sources) in the process: a narrow
// bracket of set values in which connectors tied anew closes as a full one.
std::uint64_t CalcItemTiesGeneration();
