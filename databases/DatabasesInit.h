#pragma once

// Creates the engineering databases and installs what they provide, then starts them as the program
// starts (the material module reads its language list). Called once, after InitFoundationTables().
void InitDatabases();
// Frees the databases in the reverse order of their creation.
void DoneDatabases();
