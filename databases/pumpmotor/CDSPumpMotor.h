#pragma once

#include "foundation/tables/ClientDataSet.h"

#include <QString>

// The standard motor table: standard electric motors by their power, one table read from "PumpMotor.cds"
// and kept in the order of rising "Pumpenmotorleistung". Its columns are the file's.

// Finds the folder (asking unless found and UseFoundFolder), reads the table and orders it by power.
// Path: in, the dialog's start folder; out, the folder tried. False when the user cancels or the file
// cannot be read; the table then keeps its rows.
bool LoadPumpMotorDB(QString& Path, bool UseFoundFolder);
// One table file into the table; a failure is reported with the file's full name and passed on, leaving
// the table as it was.
void LoadCDS(TClientDataSet& DataSet, const QString& FileName);

// The program's motor table; null before InitDatabases and after DoneDatabases.
TClientDataSet* PumpMotorTable();
void CreatePumpMotorTable();
void FreePumpMotorTable();
