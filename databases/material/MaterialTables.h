#pragma once

#include "databases/loading/DBTableLayout.h"

#include <vector>

// The tables of the material and pipe-class database, in the module's order.
const std::vector<TTableLayout>& MaterialTableLayouts();
