#pragma once

#include "databases/loading/DBTableLayout.h"

#include <vector>

// The tables of the control-valve database in the module's order: the key tables first (read first by every
// load), then the others.
const std::vector<TTableLayout>& VDBTableLayouts();
const TTableLayout& VDBTableLayout(const QString& name);

// The earlier layouts the conversion module holds, in its order.
const std::vector<TTableLayout>& Mx6TableLayouts();
