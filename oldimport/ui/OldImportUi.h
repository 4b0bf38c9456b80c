#pragma once

// The import dialog for every old-version importer, and the importers the calculation windows attach.
void InitOldImport();
void DoneOldImport();
