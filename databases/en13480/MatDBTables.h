#pragma once

#include "databases/loading/DBTableLayout.h"

#include <vector>

// The tables of the EN 13480 material database, in the module's order.
const std::vector<TTableLayout>& MatDBTableLayouts();
// The tables a data-exchange copy of the database consists of.
bool IsMatDBExchangeTable(const QString& name);
// The in-memory list of every material name of both material databases.
const TTableLayout& AllMaterialsLayout();
